#include "ItemGroup/ItemGroup.h"

#include "Items/Item.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>

ItemGroup::ItemGroup(OrganizationDB* pNewOrgaDB) : pOrgaDB(pNewOrgaDB) {}

int ItemGroup::compareKeys(const QString& strKey1, const QString& strKey2)
{
    const int iResult = QString::compare(strKey1, strKey2, Qt::CaseInsensitive);
    return iResult != 0 ? iResult : QString::compare(strKey1, strKey2, Qt::CaseSensitive);
}

bool ItemGroup::insert(Item* pItem, bool bCheckMembership)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    if (bCheckMembership && hasMember(pItem))
        return true;
    const QString strKey = pItem->getSortKey();
    // Equal keys go behind the ones already there.
    auto itPos = std::upper_bound(aListMembers.begin(), aListMembers.end(), strKey,
                                  [](const QString& strValue, const QPair<QString, Item*>& rPair) {
                                      return compareKeys(strValue, rPair.first) < 0;
                                  });
    aListMembers.insert(itPos, qMakePair(strKey, pItem));
    return true;
    QM_GUARD_END(false)
}

bool ItemGroup::remove(const QString& strKey, Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    const QString strSearchKey = strKey.isEmpty() ? pItem->getSortKey() : strKey;
    auto itPos = std::lower_bound(aListMembers.begin(), aListMembers.end(), strSearchKey,
                                  [](const QPair<QString, Item*>& rPair, const QString& strValue) {
                                      return compareKeys(rPair.first, strValue) < 0;
                                  });
    for (; itPos != aListMembers.end() && compareKeys(itPos->first, strSearchKey) == 0; ++itPos)
    {
        if (itPos->second == pItem)
        {
            aListMembers.erase(itPos);
            return true;
        }
    }
    QM_LOG_WARN(QStringLiteral("Item has not been removed: ") + strSearchKey + QStringLiteral(". Trying while search:"));
    for (int i = 0; i < aListMembers.count(); ++i)
    {
        if (aListMembers.at(i).second == pItem)
        {
            aListMembers.removeAt(i);
            return true;
        }
    }
    return false;
    QM_GUARD_END(false)
}

int ItemGroup::nameChanged(Item* pItem, const QString&, const QString& strOldKey)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return -1;
    }
    remove(strOldKey, pItem);
    return insert(pItem, false) ? 1 : 0;
    QM_GUARD_END(-1)
}

bool ItemGroup::hasMember(const Item* pItem) const
{
    for (const auto& rPair : aListMembers)
        if (rPair.second == pItem)
            return true;
    return false;
}

QList<Item*> ItemGroup::getMembersAsList(bool) const
{
    QList<Item*> aList;
    aList.reserve(aListMembers.count());
    for (const auto& rPair : aListMembers)
        aList.append(rPair.second);
    return aList;
}
