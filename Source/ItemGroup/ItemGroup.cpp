/*
 * Keeps items sorted by the key each had when it was filed, and finds them by key, name or id.
 * Single entries come and go through insert and removeEntryAt; both update the sorted entries, the
 * count per item, the count per first letter and the count of keys that fold unusually, and these
 * must stay in step. Key searches narrow the range by the letter counts and then probe by
 * estimate, while searches by name or id walk the entries. An item whose key changes has to be
 * filed anew, as nameChanged does, or it stays under the old key.
 */
#include "ItemGroup/ItemGroup.h"

#include "AppWin/AppWin.h"
#include "ItemGroup/SortKeyOrder.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

#include <QSet>

ItemGroup::ItemGroup(OrganizationDB* pNewOrgaDB) : QObject(nullptr), pOrgaDB(pNewOrgaDB)
{
}

ItemGroup::~ItemGroup() = default;

int ItemGroup::countPersons() const
{
    return countItems(ORGA_ITEM_PERSON);
}

int ItemGroup::countMaterials() const
{
    return countItems(ORGA_ITEM_MATERIAL);
}

Item* ItemGroup::at(int iPosition) const
{
    if (iPosition < 0 || iPosition >= aMembers.size())
        return nullptr;
    return aMembers.itemAt(iPosition);
}

// This is the key the entry was filed under, which can differ from the item's present one after a
// rename.
QString ItemGroup::keyAt(int iPosition) const
{
    if (iPosition < 0 || iPosition >= aMembers.size())
        return QString();
    return aMembers.keyAt(iPosition);
}

// ---------------------------------------------------------------------------
// Storage

bool ItemGroup::reserve(int iSize)
{
    QM_GUARD_BEGIN
    if (iSize < 0)
    {
        QM_LOG_WARN(QStringLiteral("Value makes no sense. iSize = ") + QString::number(iSize));
        return false;
    }
    aMembers.reserve(iSize);
    aHashMemberCounts.reserve(iSize);
    return true;
    QM_GUARD_END(false)
}

bool ItemGroup::reserveAdditional(int iSize)
{
    QM_GUARD_BEGIN
    if (iSize < 0)
    {
        QM_LOG_WARN(QStringLiteral("Value makes no sense. iSize = ") + QString::number(iSize));
        return false;
    }
    return reserve(aMembers.size() + iSize);
    QM_GUARD_END(false)
}

// Drops the entries but not the items, which live on; deleteAllMembers is the method that destroys
// them.
void ItemGroup::clear()
{
    QM_GUARD_BEGIN
    aMembers.clear();
    ++iChangeCount;
    aHashMemberCounts.clear();
    aListFirstLetterCounts.clear();
    strListSavedMembers.clear();
    iKeysFoldingApart = 0;
    QM_GUARD_END_VOID
}

// Fits a collection that owns its items: pointers to them held elsewhere are left dangling. A
// large collection at application close is left untouched, and that also counts as success.
bool ItemGroup::deleteAllMembers()
{
    try
    {
        // Destroying thousands of items while the application closes only
        // costs time: the process ends anyway.
        if (aMembers.size() > 500 && pAppWin && pAppWin->bClosing)
            return true;

        // Empty the collection first, so that an item whose destructor looks
        // at the collection finds it consistent; destroy each item once even
        // when it was inserted twice.
        QVector<Item*> aItems;
        aItems.reserve(aMembers.size());
        QSet<Item*> aSetSeen;
        aMembers.forEach([&](const MemberEntry& rEntry) {
            if (rEntry.pItem && !aSetSeen.contains(rEntry.pItem))
            {
                aSetSeen.insert(rEntry.pItem);
                aItems.append(rEntry.pItem);
            }
            return true;
        });
        aMembers.clear();
        ++iChangeCount;
        aHashMemberCounts.clear();
        aListFirstLetterCounts.clear();
        iKeysFoldingApart = 0;
        // The walk runs over the local vector, so a destructor that changes the collection does
        // not disturb it.
        for (Item* pItem : aItems)
            delete pItem;
        return true;
    }
    catch (const std::exception& rException)
    {
        QM_LOG_ERROR(QString::fromLocal8Bit(rException.what()));
        return false;
    }
}

int ItemGroup::countItems(ORGA_ITEM_TYPE eItemType) const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    // Entries are counted, not distinct items, so an item filed twice counts as 2.
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->getItemType() == eItemType)
            ++iCount;
        return true;
    });
    return iCount;
    QM_GUARD_END(0)
}

// ---------------------------------------------------------------------------
// Insertion

bool ItemGroup::insert(Item* pNewItem, bool bCheckFirst)
{
    QM_GUARD_BEGIN
    if (!pNewItem)
    {
        QM_WARN_NULL(pNewItem);
        return false;
    }
    // With the check, an item already present is a success and gets no second entry; without it
    // the same item may be filed again.
    if (bCheckFirst && hasMember(pNewItem))
        return true;

    // The key is stored with the entry and later searches compare that copy, so the order holds
    // even while an item's own key changes.
    const QString strKey = pNewItem->getSortKey();
    if (strKey.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("pNewItem has no suitable key"));
        return false;
    }

    MemberEntry aEntry{strKey, pNewItem};
    // Read after the key: making it may name an unnamed person.
    if (pNewItem->getItemType() == ORGA_ITEM_PERSON)
    {
        aEntry.iKeyStamp = static_cast<const Person*>(pNewItem)->getSortKeyStamp();
        aEntry.bStamped = true;
    }
    // An equal key also goes to the end here, whereas the search below puts the new entry in front
    // of the equal one it meets.
    if (aMembers.isEmpty() || SortKeyOrder::compare(strKey, aMembers.last().strKey) >= 0)
    {
        // Loading inserts mostly in sort order: the append path.
        aMembers.append(aEntry);
        ++iChangeCount;
    }
    else
    {
        int iLow = 0;
        int iHigh = 0;
        computeSearchRange(strKey, &iLow, &iHigh);
        bool bFirstProbe = true;
        int iInsertAt = -1;
        while (iLow <= iHigh)
        {
            int iProbe;
            // Neighbouring keys may arrive one after the other, so the last insertion place is
            // tried first. It may date from before a removal or a clear, hence the test against
            // the range.
            if (bFirstProbe && iLastInsertPosition >= iLow && iLastInsertPosition <= iHigh)
                iProbe = iLastInsertPosition;
            else
                iProbe = computeMostLikelyPosition(iLow, iHigh, strKey);
            bFirstProbe = false;

            const int iComparison = SortKeyOrder::compare(strKey, aMembers.keyAt(iProbe));
            if (iComparison > 0)
                iLow = iProbe + 1;
            else if (iComparison < 0)
                iHigh = iProbe - 1;
            else
            {
                iInsertAt = iProbe; // in front of the equal member
                break;
            }
        }
        // Without an equal key the bounds have crossed: the entries before iLow are smaller and
        // the one at iLow is larger. With keys A, C and E, a new D ends with iLow at 2.
        if (iInsertAt < 0)
            iInsertAt = iLow;
        aMembers.insert(iInsertAt, aEntry);
        ++iChangeCount;
        iLastInsertPosition = iInsertAt;
    }
    // Counts the entries per item: filed twice, an item stands at 2 and is still a member after
    // one removal.
    ++aHashMemberCounts[pNewItem];
    // While this count is 0, getItemByKeyIgnoringCase may bisect; a single such key forces it to
    // walk.
    if (!SortKeyOrder::foldsWithCase(strKey))
        ++iKeysFoldingApart;
    itemInserted(strKey.at(0));
    return true;
    QM_GUARD_END(false)
}

bool ItemGroup::insert(const QList<Item*>& aListNewItems, bool bCheckFirst)
{
    QM_GUARD_BEGIN
    bool bResult = reserveAdditional(aListNewItems.size());
    // The insertion is called before the result is joined, so one refused item does not keep the
    // rest out.
    for (Item* pItem : aListNewItems)
        bResult = insert(pItem, bCheckFirst) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool ItemGroup::insert(const ItemArray& aNewItems, bool bCheckFirst)
{
    QM_GUARD_BEGIN
    bool bResult = reserveAdditional(aNewItems.size());
    for (Item* pItem : aNewItems)
        bResult = insert(pItem, bCheckFirst) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool ItemGroup::insertItemSorted(Item* pNewItem, QList<Item*>* pList)
{
    QM_GUARD_BEGIN
    if (!pList)
    {
        QM_WARN_NULL(pList);
        return false;
    }
    QString strLastKey = pList->isEmpty() ? QString() : pList->last()->getSortKey();
    return insertItemSorted(pNewItem, pList, &strLastKey);
    QM_GUARD_END(false)
}

// pLastKey spares making the last item's key on each call. It has to match the list's last item on
// entry, and it is rewritten only when an item is appended, since an insertion further up leaves
// the last item in place. On an empty list its old value is ignored.
bool ItemGroup::insertItemSorted(Item* pNewItem, QList<Item*>* pList, QString* pLastKey)
{
    QM_GUARD_BEGIN
    if (!pNewItem)
    {
        QM_WARN_NULL(pNewItem);
        return false;
    }
    if (!pList)
    {
        QM_WARN_NULL(pList);
        return false;
    }
    if (!pLastKey)
    {
        QM_WARN_NULL(pLastKey);
        return false;
    }
    const QString strKey = pNewItem->getSortKey();
    if (pList->isEmpty() || SortKeyOrder::compare(strKey, *pLastKey) >= 0)
    {
        pList->append(pNewItem);
        *pLastKey = strKey;
        return true;
    }
    // Inserted before the last item, which stays last.
    int iLow = 0;
    int iHigh = pList->size() - 1;
    while (iLow <= iHigh)
    {
        const int iProbe = iLow + (iHigh - iLow) / 2;
        Item* pProbed = pList->at(iProbe);
        // Keys are read from the items themselves, not from filed entries, so the list must be in
        // order under the present keys.
        const int iComparison = SortKeyOrder::compare(strKey, pProbed->getSortKey());
        if (iComparison == 0)
        {
            if (pProbed == pNewItem)
                return true;
            pList->insert(iProbe + 1, pNewItem);
            return true;
        }
        if (iComparison > 0)
            iLow = iProbe + 1;
        else
            iHigh = iProbe - 1;
    }
    pList->insert(iLow, pNewItem);
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Removal and re-sorting

void ItemGroup::removeEntryAt(int iPosition)
{
    // A copy, because the counts below still need the key and item once the entry is gone. The
    // position is not checked; callers pass one they have just found.
    const MemberEntry aEntry = aMembers.at(iPosition);
    aMembers.removeAt(iPosition);
    ++iChangeCount;
    auto it = aHashMemberCounts.find(aEntry.pItem);
    // At 0 the item leaves the hash altogether, because hasMember asks only whether it is
    // contained.
    if (it != aHashMemberCounts.end() && --it.value() <= 0)
        aHashMemberCounts.erase(it);
    if (!SortKeyOrder::foldsWithCase(aEntry.strKey))
        --iKeysFoldingApart;
    // Count out under the key the entry was filed with, so that the letter
    // counts stay in step even when the item's key has changed since.
    if (!aEntry.strKey.isEmpty())
        itemRemoved(aEntry.strKey.at(0));
}

// Answers -1 also for a member filed under another key, so a miss does not prove that the item is
// absent; remove goes on with a walk for that reason.
int ItemGroup::findEntryOf(const Item* pItem, const QString& strKey) const
{
    if (!strKey.isEmpty())
    {
        const int iPosition = getPosition(strKey);
        if (iPosition >= 0)
        {
            // Duplicates: look through the whole run of identical keys.
            for (int i = iPosition; i < aMembers.size() && aMembers.keyAt(i) == strKey; ++i)
                if (aMembers.itemAt(i) == pItem)
                    return i;
            for (int i = iPosition - 1; i >= 0 && aMembers.keyAt(i) == strKey; --i)
                if (aMembers.itemAt(i) == pItem)
                    return i;
        }
    }
    return -1;
}

bool ItemGroup::remove(const QString& strKey, Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // A key given by the caller is the one the item was filed under, as after a rename; an empty
    // one means the present key.
    const QString strSearchKey = strKey.isEmpty() ? pItem->getSortKey() : strKey;
    const bool bIsMember = aHashMemberCounts.contains(pItem);

    if (bIsMember)
    {
        const int iPosition = findEntryOf(pItem, strSearchKey);
        if (iPosition >= 0)
        {
            removeEntryAt(iPosition);
            return true;
        }
    }

    // A member filed under a key it no longer has (its name or path changed
    // before it left) is found by the whole search: no fault to report.
    QM_LOG_DEBUG(QStringLiteral("Item has not been removed: ") + strSearchKey + QStringLiteral(". Trying while search:"));
    if (bIsMember)
    {
        for (int i = 0; i < aMembers.size(); ++i)
        {
            if (aMembers.itemAt(i) == pItem)
            {
                removeEntryAt(i);
                return true;
            }
        }
    }
    QM_LOG_WARN(QStringLiteral("Although having done a while search: Item has not been removed: ") + strSearchKey);
    return false;
    QM_GUARD_END(false)
}

int ItemGroup::nameChanged(Item* pItem, const QString& /*strUnused*/, const QString& strOldKey)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return -1;
    }
    // Taken out under the old key first, then filed under the new one; the result is 1 when the
    // filing succeeds and 0 when insert refuses the item. An item that was not a member before is
    // filed all the same.
    remove(strOldKey, pItem);
    return insert(pItem, false) ? 1 : 0;
    QM_GUARD_END(-1)
}

// ---------------------------------------------------------------------------
// Search machinery

bool ItemGroup::computeInitialBounds(QChar cLetter, int* pLow, int* pHigh) const
{
    QM_GUARD_BEGIN
    if (!pLow || !pHigh)
        return false;
    if (aMembers.size() <= 4)
        return true;

    const QChar cFolded(SortKeyOrder::fold(cLetter));
    // iSum is the number of entries in the letter groups walked so far, and so the position at
    // which the next group starts.
    int iSum = 0;
    int iNewLow = 0;
    for (const QPair<QChar, int>& rPair : aListFirstLetterCounts)
    {
        const int iComparison = SortKeyOrder::compareLetters(cFolded, rPair.first);
        if (iComparison == 0)
            iSum += rPair.second;
        else if (iComparison > 0)
        {
            iNewLow = iSum;
            iSum += rPair.second;
        }
        else
        {
            // The whole letter group after the key's group is included.
            iSum += rPair.second;
            break;
        }
    }
    // Take counts A 3, B 5, C 4, D 2 and a key with C: iNewLow is 3, the start of B, and iSum
    // reaches 14 with D. Lowered by one each, the range is 2 to 13; the C entries lie at 8 to 11.
    int iNewHigh = iSum;
    if (iNewLow > 0)
        --iNewLow;
    if (iNewHigh > 0)
        --iNewHigh;
    if (iNewHigh < iNewLow)
        iNewHigh = iNewLow;

    // Counts that fell out of step must not lead outside the members.
    const int iLast = aMembers.size() - 1;
    *pLow = qBound(0, iNewLow, iLast);
    *pHigh = qBound(0, iNewHigh, iLast);
    return true;
    QM_GUARD_END(false)
}

// On an empty collection the bounds become 0 and -1, so the callers' loops do not run. With an
// empty key, or when the narrowed range fails its test, the whole collection is the range, which
// costs more probes but misses nothing.
void ItemGroup::computeSearchRange(const QString& strKey, int* pLow, int* pHigh) const
{
    *pLow = 0;
    *pHigh = aMembers.size() - 1;
    if (strKey.isEmpty() || aMembers.isEmpty())
        return;
    int iLow = *pLow;
    int iHigh = *pHigh;
    if (!computeInitialBounds(strKey.at(0), &iLow, &iHigh))
        return;
    // The narrowed range is only trusted when its outer neighbours lie
    // strictly on either side of the key; then, the members being sorted,
    // every position the key can have lies inside it.
    if (iLow > 0 && SortKeyOrder::compare(aMembers.keyAt(iLow - 1), strKey) >= 0)
        return;
    if (iHigh < aMembers.size() - 1 && SortKeyOrder::compare(aMembers.keyAt(iHigh + 1), strKey) <= 0)
        return;
    *pLow = iLow;
    *pHigh = iHigh;
}

// Guesses where the key lies from its distance to the two boundary keys, as one opens a dictionary
// near the right letter. The answer only chooses the next probe: the callers compare there and
// shrink the range by at least that position, so a poor guess costs time but not the result. It
// must stay within iLow and iHigh, or their loops would leave the range.
int ItemGroup::computeMostLikelyPosition(int iLow, int iHigh, const QString& strKey) const
{
    const int iMiddle = iLow + ((iHigh - iLow) / 2);
    try
    {
        if (iHigh - iLow <= 3 || iLow < 0 || iHigh >= aMembers.size())
            return iMiddle;
        const QString& strLowKey = aMembers.keyAt(iLow);
        const QString& strHighKey = aMembers.keyAt(iHigh);
        // The first unit at which the boundary keys differ, in the folded
        // form that the order compares first.
        int i = 0;
        const int iCommon = qMin(strLowKey.size(), strHighKey.size());
        // Identical units fold alike: the folding starts behind them.
        while (i < iCommon && strLowKey.at(i) == strHighKey.at(i))
            ++i;
        while (i < iCommon && SortKeyOrder::fold(strLowKey.at(i)) == SortKeyOrder::fold(strHighKey.at(i)))
            ++i;
        if (i >= iCommon || i >= strKey.size())
            return iMiddle;

        const ushort uLow = SortKeyOrder::fold(strLowKey.at(i));
        const ushort uHigh = SortKeyOrder::fold(strHighKey.at(i));
        const ushort uKey = SortKeyOrder::fold(strKey.at(i));
        // A key that shares a boundary's unit gives no distance to measure, and the middle halves
        // the range for certain. This also keeps the divisor below from being 0.
        if (uKey == uLow || uKey == uHigh)
            return iMiddle;
        if (uLow > uKey)
            return iLow;
        if (uHigh < uKey)
            return iHigh;
        const int iSpread = int(uHigh) - int(uLow);
        if (iSpread < 2)
            return iMiddle;
        // For positions 0 to 100 with units 100 and 110 and a key unit of 102, the ratio is 10 / 2
        // = 5 and the estimate 100 / 5 = 20, so position 20 is probed.
        const float fRatio = float(iSpread) / float(int(uKey) - int(uLow));
        const float fEstimate = float(iHigh - iLow) / fRatio;
        return qBound(iLow, iLow + int(fEstimate), iHigh);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return iMiddle;
    }
}

// Keeps one count per folded first letter, sorted by compareLetters, because computeInitialBounds
// adds the counts up in that order. A new letter enters at the place where the search ends, an
// existing one is raised by 1.
bool ItemGroup::itemInserted(QChar cLetter)
{
    QM_GUARD_BEGIN
    const QChar cFolded(SortKeyOrder::fold(cLetter));
    if (aListFirstLetterCounts.isEmpty())
    {
        aListFirstLetterCounts.append(qMakePair(cFolded, 1));
        return true;
    }
    int iLow = 0;
    int iHigh = aListFirstLetterCounts.size() - 1;
    bool bFirstProbe = true;
    while (iLow <= iHigh)
    {
        int iProbe = iLow + (iHigh - iLow) / 2;
        // Loading in sort order brings the same letter many times over, so the last one is tried
        // first.
        if (bFirstProbe && iLastLetterIndex >= iLow && iLastLetterIndex <= iHigh)
            iProbe = iLastLetterIndex;
        bFirstProbe = false;

        QPair<QChar, int>& rPair = aListFirstLetterCounts[iProbe];
        const int iComparison = SortKeyOrder::compareLetters(rPair.first, cFolded);
        if (iComparison == 0)
        {
            ++rPair.second;
            iLastLetterIndex = iProbe;
            return true;
        }
        if (iComparison < 0)
            iLow = iProbe + 1;
        else
            iHigh = iProbe - 1;
    }
    aListFirstLetterCounts.insert(iLow, qMakePair(cFolded, 1));
    iLastLetterIndex = iLow;
    return true;
    QM_GUARD_END(false)
}

bool ItemGroup::itemRemoved(QChar cLetter)
{
    QM_GUARD_BEGIN
    const QChar cFolded(SortKeyOrder::fold(cLetter));
    int iLow = 0;
    int iHigh = aListFirstLetterCounts.size() - 1;
    while (iLow <= iHigh)
    {
        const int iProbe = iLow + (iHigh - iLow) / 2;
        QPair<QChar, int>& rPair = aListFirstLetterCounts[iProbe];
        const int iComparison = SortKeyOrder::compareLetters(rPair.first, cFolded);
        if (iComparison == 0)
        {
            // The entry stays, even at 0.
            --rPair.second;
            return true;
        }
        if (iComparison < 0)
            iLow = iProbe + 1;
        else
            iHigh = iProbe - 1;
    }
    QM_LOG_WARN(QStringLiteral("aChar not found: ") + cFolded);
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Look-ups

int ItemGroup::getPosition(const QString& strKey) const
{
    QM_GUARD_BEGIN
    if (strKey.isEmpty())
    {
        QM_WARN_EMPTY(strKey);
        return -1;
    }
    if (aMembers.isEmpty())
        return -1;
    // With several equal keys any of their positions can be the answer; callers that need one
    // particular item look to both sides from it.
    int iLow = 0;
    int iHigh = 0;
    computeSearchRange(strKey, &iLow, &iHigh);
    while (iLow <= iHigh)
    {
        const int iProbe = computeMostLikelyPosition(iLow, iHigh, strKey);
        const int iComparison = SortKeyOrder::compare(strKey, aMembers.keyAt(iProbe));
        if (iComparison > 0)
            iLow = iProbe + 1;
        else if (iComparison < 0)
            iHigh = iProbe - 1;
        else
            return iProbe;
    }
    return -1;
    QM_GUARD_END(-1)
}

// pExclude lets a caller ask for another item with the same key. As the search may land on the
// excluded one, or in the middle of a run, both directions are tried.
Item* ItemGroup::getItemBySortKey(const QString& strKey, const Item* pExclude) const
{
    QM_GUARD_BEGIN
    if (strKey.isEmpty())
    {
        QM_WARN_EMPTY(strKey);
        return nullptr;
    }
    const int iPosition = getPosition(strKey);
    if (iPosition < 0)
        return nullptr;
    for (int i = iPosition; i < aMembers.size() && aMembers.keyAt(i) == strKey; ++i)
        if (aMembers.itemAt(i) != pExclude)
            return aMembers.itemAt(i);
    for (int i = iPosition - 1; i >= 0 && aMembers.keyAt(i) == strKey; --i)
        if (aMembers.itemAt(i) != pExclude)
            return aMembers.itemAt(i);
    return nullptr;
    QM_GUARD_END(nullptr)
}

namespace
{
// The first level of the key order alone: folded units, then length.
int compareFolded(const QString& strKeyA, const QString& strKeyB)
{
    const int iCommon = qMin(strKeyA.size(), strKeyB.size());
    // Identical units fold alike: the folding starts behind them.
    int iStart = 0;
    while (iStart < iCommon && strKeyA.at(iStart) == strKeyB.at(iStart))
        ++iStart;
    for (int i = iStart; i < iCommon; ++i)
    {
        const ushort uA = SortKeyOrder::fold(strKeyA.at(i));
        const ushort uB = SortKeyOrder::fold(strKeyB.at(i));
        if (uA != uB)
            return int(uA) - int(uB);
    }
    // Where all common units fold alike the shorter key comes first: ab against abc gives 2 - 3 =
    // -1.
    return strKeyA.size() - strKeyB.size();
}
} // namespace

Item* ItemGroup::getItemByKeyIgnoringCase(const QString& strKey, const Item* pExclude) const
{
    QM_GUARD_BEGIN
    if (strKey.isEmpty())
        return nullptr;
    if (iKeysFoldingApart > 0 || !SortKeyOrder::foldsWithCase(strKey))
    {
        // Keys equal with case ignored may lie apart in the order: the walk.
        Item* pFound = nullptr;
        aMembers.forEach([&](const MemberEntry& rEntry) {
            if (rEntry.pItem && rEntry.pItem != pExclude && rEntry.strKey.compare(strKey, Qt::CaseInsensitive) == 0)
            {
                pFound = rEntry.pItem;
                return false;
            }
            return true;
        });
        return pFound;
    }
    // Finds the first entry not below the key. iHigh starts behind the last entry, so iLow can end
    // there when every key is smaller, and the loop below then does not run.
    int iLow = 0;
    int iHigh = aMembers.size();
    while (iLow < iHigh)
    {
        const int iMiddle = iLow + (iHigh - iLow) / 2;
        if (compareFolded(aMembers.keyAt(iMiddle), strKey) < 0)
            iLow = iMiddle + 1;
        else
            iHigh = iMiddle;
    }
    for (int i = iLow; i < aMembers.size() && compareFolded(aMembers.keyAt(i), strKey) == 0; ++i)
    {
        Item* pItem = aMembers.itemAt(i);
        if (pItem && pItem != pExclude && aMembers.keyAt(i).compare(strKey, Qt::CaseInsensitive) == 0)
            return pItem;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

Item* ItemGroup::getItemByName(const QString& strName, Qt::CaseSensitivity eCase) const
{
    QM_GUARD_BEGIN
    Item* pFound = nullptr;
    // Names are compared in their full form, so a department matches by name and path and a role
    // by name and parameter; for plain names getItemsByName takes flags.
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && getItemName(rEntry.pItem, true, true).compare(strName, eCase) == 0)
        {
            pFound = rEntry.pItem;
            return false;
        }
        return true;
    });
    return pFound;
    QM_GUARD_END(nullptr)
}

QList<Item*> ItemGroup::getItemsByName(const QString& strName, bool bWithPath, bool bWithParameter,
                                       Qt::CaseSensitivity eCase) const
{
    QList<Item*> aListFound;
    QM_GUARD_BEGIN
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && getItemName(rEntry.pItem, bWithPath, bWithParameter).compare(strName, eCase) == 0)
            aListFound.append(rEntry.pItem);
        return true;
    });
    return aListFound;
    QM_GUARD_END(aListFound)
}

Item* ItemGroup::getItemById(const QString& strId) const
{
    // An empty id is refused, as it would match an item that has none.
    QM_GUARD_BEGIN
    if (strId.isEmpty())
    {
        QM_WARN_EMPTY(strId);
        return nullptr;
    }
    Item* pFound = nullptr;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->getId() == strId)
        {
            pFound = rEntry.pItem;
            return false;
        }
        return true;
    });
    return pFound;
    QM_GUARD_END(nullptr)
}

Item* ItemGroup::getItemByUniversalID(const QString& strUniversalID) const
{
    QM_GUARD_BEGIN
    if (strUniversalID.isEmpty())
    {
        QM_WARN_EMPTY(strUniversalID);
        return nullptr;
    }
    Item* pFound = nullptr;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->getUNID() == strUniversalID)
        {
            pFound = rEntry.pItem;
            return false;
        }
        return true;
    });
    return pFound;
    QM_GUARD_END(nullptr)
}

bool ItemGroup::hasMember(const Item* pSearchItem) const
{
    QM_GUARD_BEGIN
    if (!pSearchItem)
    {
        QM_WARN_NULL(pSearchItem);
        return false;
    }
    // Asks for this very object, through the hash; an equal item that is another object is not
    // found.
    return aHashMemberCounts.contains(pSearchItem);
    QM_GUARD_END(false)
}

bool ItemGroup::hasMember(const QString& strName, const QString& strKey) const
{
    QM_GUARD_BEGIN
    if (!strKey.isEmpty() && getItemBySortKey(strKey, nullptr))
        return true;
    if (!strName.isEmpty() && getItemByName(strName, Qt::CaseInsensitive))
        return true;
    return false;
    QM_GUARD_END(false)
}

bool ItemGroup::hasEqualMember(const Item* pSearchItem) const
{
    QM_GUARD_BEGIN
    if (!pSearchItem)
    {
        QM_WARN_NULL(pSearchItem);
        return false;
    }
    if (aMembers.isEmpty())
        return false;
    const QString strKey = pSearchItem->getSortKey();
    // The item itself counts here if it is a member, unlike in hasIdenticalMember.
    if (!strKey.isEmpty() && getPosition(strKey) >= 0)
        return true;
    // A department is settled by its key, which holds name and path: the same name under another
    // parent is a different department.
    if (pSearchItem->getItemType() == ORGA_ITEM_DEPARTMENT)
        return false;
    return getItemByName(pSearchItem->getName(false, true, false), Qt::CaseInsensitive) != nullptr;
    QM_GUARD_END(false)
}

bool ItemGroup::hasIdenticalMember(const Item* pSearchItem) const
{
    QM_GUARD_BEGIN
    if (!pSearchItem)
    {
        QM_WARN_NULL(pSearchItem);
        return false;
    }
    const QString strKey = pSearchItem->getSortKey();
    if (strKey.isEmpty() || aMembers.isEmpty())
        return false;
    // Passing the item as the one to leave out makes sure that only another item with the same key
    // counts.
    return getItemBySortKey(strKey, pSearchItem) != nullptr;
    QM_GUARD_END(false)
}

QString ItemGroup::getItemName(const Item* pItem, bool bWithPath, bool bWithParameter)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return QString();
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        if (const Person* pPerson = qobject_cast<const Person*>(pItem))
            return pPerson->getFirstFullName();
        return pItem->getName(false, false, false);
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
        return pItem->getName(false, false, false);
    case ORGA_ITEM_DEPARTMENT:
        // A department's sort key is its name and path.
        return bWithPath ? pItem->getSortKey() : pItem->getName(false, false, false);
    case ORGA_ITEM_ROLE:
        // A role's sort key is its name and parameter.
        return bWithParameter ? pItem->getSortKey() : pItem->getName(false, false, false);
    case ORGA_ITEM_DUMMY_ROLE:
        return pItem->getName(false, false, false);
    default:
        // An unknown type is logged but still gets an answer, so comparisons by name go on.
        QM_LOG_WARN(QStringLiteral("Unsupported ORGA_ITEM_xxx: %1").arg(int(pItem->getItemType())));
        return pItem->getName(false, false, false);
    }
    QM_GUARD_END(QString())
}
