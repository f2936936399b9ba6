/*
 * Each item is mapped to its positions in the vector, and iLive counts the filled slots; the three
 * must stay in step, or a later removal would blank another item's slot.
 */
#include "Tagging/TaggedItems.h"

void TaggedItems::append(Item* pItem)
{
    hashPositions[pItem].append(vecItems.count());
    vecItems.append(pItem);
    ++iLive;
}

void TaggedItems::removeAll(Item* pItem)
{
    auto itPositions = hashPositions.find(pItem);
    if (itPositions == hashPositions.end())
        return;
    for (const int iPosition : qAsConst(*itPositions))
        vecItems[iPosition] = nullptr;
    iLive -= itPositions->count();
    hashPositions.erase(itPositions);
    const int iGaps = vecItems.count() - iLive;
    // 20 slots with 3 live items have 17 gaps, which exceeds both limits, so the vector is
    // rebuilt; 40 slots with 23 live also have 17 gaps but stay.
    if (iGaps > 16 && iGaps > iLive)
        compact();
}

void TaggedItems::clear()
{
    vecItems.clear();
    hashPositions.clear();
    iLive = 0;
}

QList<Item*> TaggedItems::toList() const
{
    QList<Item*> aList;
    aList.reserve(iLive);
    for (Item* pItem : vecItems)
        if (pItem)
            aList.append(pItem);
    return aList;
}

void TaggedItems::compact()
{
    QVector<Item*> vecCompacted;
    vecCompacted.reserve(iLive);
    hashPositions.clear();
    for (Item* pItem : qAsConst(vecItems))
    {
        if (!pItem)
            continue;
        hashPositions[pItem].append(vecCompacted.count());
        vecCompacted.append(pItem);
    }
    vecItems.swap(vecCompacted);
}
