// The questions a collection answers about its members: selection,
// languages and countries, modification marks, member lists, and the few
// changes the views make through it. None of them changes the order.

#include "ItemGroup/ItemGroup.h"

#include "Functions/Functions.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QSet>

namespace
{
// Appends to the caller's list in collection order, or by sorted insertion.
// The sort key of the list's last item is kept from one item to the next:
// the members mostly come in sort order, each is appended, and the key of
// the one before, which every insertion compares with, is not made again.
class ResultList
{
public:
    // Only keeps the pointer: the caller's list must outlive this object, and nobody else may
    // change it between two sorted additions, or strLastKey no longer belongs to its last item.
    ResultList(QList<Item*>* pNewList, bool bNewSorted) : pList(pNewList), bSorted(bNewSorted) {}

    // Unsorted additions always succeed and do not look for duplicates; sorted ones pass on the
    // result of insertItemSorted.
    bool add(Item* pItem)
    {
        if (!bSorted)
        {
            pList->append(pItem);
            return true;
        }
        // The caller's list may already hold items, so the key of its last one is fetched once, at
        // the first sorted addition. An unsorted run, or one that finds no match, builds no key at
        // all. For an empty list any text will do.
        if (!bLastKeyKnown)
        {
            strLastKey = pList->isEmpty() ? QString() : pList->last()->getSortKey();
            bLastKeyKnown = true;
        }
        return ItemGroup::insertItemSorted(pItem, pList, &strLastKey);
    }

private:
    QList<Item*>* pList;
    bool bSorted;
    // Needs a flag of its own, because an empty strLastKey is also the valid state for an empty
    // list.
    bool bLastKeyKnown = false;
    // Brought up to date by insertItemSorted through the pointer, not by add.
    QString strLastKey;
};
} // namespace

// ---------------------------------------------------------------------------
// Selection

Item* ItemGroup::getFirstSelected() const
{
    QM_GUARD_BEGIN
    Item* pFound = nullptr;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->isSelected())
        {
            pFound = rEntry.pItem;
            // A visitor that returns false ends the walk, and true asks for the next entry.
            // Stopping here is what makes the result the first selected member in collection
            // order.
            return false;
        }
        return true;
    });
    return pFound;
    QM_GUARD_END(nullptr)
}

int ItemGroup::countSelectedItems() const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->isSelected())
            ++iCount;
        return true;
    });
    return iCount;
    QM_GUARD_END(0)
}

// Ends at the first selected member instead of counting them all.
bool ItemGroup::areThereSelectedItems() const
{
    return getFirstSelected() != nullptr;
}

// With bSorted the items are placed by their present sort keys; without it they keep collection
// order, which follows the keys they were filed under. The two differ only after a key changed
// without the collection being told.
QList<Item*> ItemGroup::getSelectedItemsAsList(bool bSorted) const
{
    QList<Item*> aList;
    QM_GUARD_BEGIN
    ResultList aResult(&aList, bSorted);
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->isSelected())
            aResult.add(rEntry.pItem);
        return true;
    });
    return aList;
    QM_GUARD_END(aList)
}

// Carries membership over to the rows of a widget. With bUnselectOthers false, rows that are not
// members keep the selection they had, so calls on several collections can add up.
bool ItemGroup::selectMembers(QListWidget* pListWidget, bool bUnselectOthers) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_WARN_NULL(pListWidget);
        return false;
    }
    // No selection signal of the widget reaches its listeners while the rows change; callers that
    // depend on one have to update themselves afterwards.
    const QSignalBlocker aBlocker(pListWidget);
    for (int iRow = 0; iRow < pListWidget->count(); ++iRow)
    {
        QListWidgetItem* pEntry = pListWidget->item(iRow);
        // Reads back the pointer that the list fillers store. A row without such data gives null
        // and is treated as a row that is not a member.
        Item* pItem = static_cast<Item*>(pEntry->data(Qt::UserRole).value<void*>());
        // Membership is by identity and answered from the hash of member counts, so the cost grows
        // with the rows and not with rows times members.
        if (pItem && hasMember(pItem))
            pEntry->setSelected(true);
        else if (bUnselectOthers)
            pEntry->setSelected(false);
    }
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Languages and countries

bool ItemGroup::hasMemberWithAssignedLanguage() const
{
    QM_GUARD_BEGIN
    bool bFound = false;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        // Plain assignment is enough, because the walk stops at the first hit and no later member
        // can overwrite it with false. The other yes-or-no questions below work the same way.
        bFound = rEntry.pItem && !rEntry.pItem->getLanguages().isEmpty();
        return !bFound;
    });
    return bFound;
    QM_GUARD_END(false)
}

bool ItemGroup::hasItemAssignedToACountry() const
{
    QM_GUARD_BEGIN
    bool bFound = false;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        bFound = rEntry.pItem && rEntry.pItem->getCountry();
        return !bFound;
    });
    return bFound;
    QM_GUARD_END(false)
}

// Stops at the first speaker, so prefer it to comparing countItemsSpeakingThisLanguage with zero.
// A null language is answered with false and a warning.
bool ItemGroup::hasMemberSpeakingThisLanguage(Language* pLanguage) const
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_WARN_NULL(pLanguage);
        return false;
    }
    bool bFound = false;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        bFound = rEntry.pItem && rEntry.pItem->speaksThisLanguage(pLanguage, false);
        return !bFound;
    });
    return bFound;
    QM_GUARD_END(false)
}

// A null language counts as 0, while the guard's value is -1, so a caller should not take a
// negative result for a count.
int ItemGroup::countItemsSpeakingThisLanguage(Language* pLanguage) const
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_WARN_NULL(pLanguage);
        return 0;
    }
    int iCount = 0;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->speaksThisLanguage(pLanguage, false))
            ++iCount;
        return true;
    });
    return iCount;
    QM_GUARD_END(-1)
}

// Adds to what the list already holds. With bSorted that list must already be in sort-key order,
// since each speaker is placed by an ordered insertion.
bool ItemGroup::addMembersSpeakingThisLanguage(QList<Item*>* pList, Language* pLanguage, bool bSorted) const
{
    QM_GUARD_BEGIN
    if (!pList)
    {
        QM_WARN_NULL(pList);
        return false;
    }
    if (!pLanguage)
    {
        QM_WARN_NULL(pLanguage);
        return false;
    }
    bool bResult = true;
    ResultList aResult(pList, bSorted);
    aMembers.forEach([&](const MemberEntry& rEntry) {
        // The addition stands left of && so that it still runs after an earlier one returned
        // false; the other way round, one failure would drop all later matches. The fillers below
        // keep this order too.
        if (rEntry.pItem && rEntry.pItem->speaksThisLanguage(pLanguage, false))
            bResult = aResult.add(rEntry.pItem) && bResult;
        return true;
    });
    return bResult;
    QM_GUARD_END(false)
}

// An empty list of languages matches nobody and is logged, although the adding counterpart treats
// it as success.
bool ItemGroup::hasMemberSpeakingOneOfTheseLanguages(const QList<Language*>& aListLanguages) const
{
    QM_GUARD_BEGIN
    if (aListLanguages.isEmpty())
    {
        QM_WARN_EMPTY(aListLanguages);
        return false;
    }
    bool bFound = false;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        bFound = rEntry.pItem && rEntry.pItem->speaksOneOfTheseLanguages(aListLanguages, false);
        return !bFound;
    });
    return bFound;
    QM_GUARD_END(false)
}

// pLeaveOut is compared by identity, so another item with the same name is still added, and null
// leaves out nobody. An empty language list gives true with nothing added; as it is tested first,
// that holds even when pList is null.
bool ItemGroup::addMembersSpeakingOneOfTheseLanguages(QList<Item*>* pList, const QList<Language*>& aListLanguages,
                                                      const Item* pLeaveOut, bool bSorted) const
{
    QM_GUARD_BEGIN
    if (aListLanguages.isEmpty())
    {
        QM_WARN_EMPTY(aListLanguages);
        return true;
    }
    if (!pList)
    {
        QM_WARN_NULL(pList);
        return false;
    }
    bool bResult = true;
    ResultList aResult(pList, bSorted);
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem != pLeaveOut
            && rEntry.pItem->speaksOneOfTheseLanguages(aListLanguages, false))
            bResult = aResult.add(rEntry.pItem) && bResult;
        return true;
    });
    return bResult;
    QM_GUARD_END(false)
}

// A null country is not a way to ask for members without a country: it gives false and a warning.
bool ItemGroup::hasMemberFromThisCountry(Country* pCountry) const
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return false;
    }
    bool bFound = false;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        bFound = rEntry.pItem && rEntry.pItem->belongsToThisCountry(pCountry, false);
        return !bFound;
    });
    return bFound;
    QM_GUARD_END(false)
}

// Follows countItemsSpeakingThisLanguage in its special values: 0 for a null country, -1 from the
// guard.
int ItemGroup::countMembersFromThisCountry(Country* pCountry) const
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return 0;
    }
    int iCount = 0;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->belongsToThisCountry(pCountry, false))
            ++iCount;
        return true;
    });
    return iCount;
    QM_GUARD_END(-1)
}

// Appends to the caller's list under the same rules as the language version: the list is not
// cleared, must be in key order if bSorted is set, and pLeaveOut is matched by identity. Here
// either null argument gives false.
bool ItemGroup::addMembersFromThisCountry(QList<Item*>* pList, Country* pCountry, bool bSorted,
                                          const Item* pLeaveOut) const
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return false;
    }
    if (!pList)
    {
        QM_WARN_NULL(pList);
        return false;
    }
    bool bResult = true;
    ResultList aResult(pList, bSorted);
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem != pLeaveOut && rEntry.pItem->belongsToThisCountry(pCountry, false))
            bResult = aResult.add(rEntry.pItem) && bResult;
        return true;
    });
    return bResult;
    QM_GUARD_END(false)
}

// One matching country is enough; an empty list is logged and matches no member.
bool ItemGroup::hasMemberFromOneOfTheseCountries(const QList<Country*>& aListCountries) const
{
    QM_GUARD_BEGIN
    if (aListCountries.isEmpty())
    {
        QM_WARN_EMPTY(aListCountries);
        return false;
    }
    bool bFound = false;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        bFound = rEntry.pItem && rEntry.pItem->belongsToOneOfTheseCountries(aListCountries, false);
        return !bFound;
    });
    return bFound;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Modification marks

bool ItemGroup::hasDirtyOrNewMember() const
{
    QM_GUARD_BEGIN
    bool bFound = false;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        // A deletion mark is not asked for here, so a member that is only marked deleted does not
        // count as a change, while countNewDirtyAndDeletedItems does report it.
        bFound = rEntry.pItem && (rEntry.pItem->isDirty() || rEntry.pItem->isNew());
        return !bFound;
    });
    return bFound;
    QM_GUARD_END(false)
}

// Marks every member, including those without changes. The members and their order stay as they
// are, and iChangeCount is not advanced here.
bool ItemGroup::setAllItemsDirty()
{
    QM_GUARD_BEGIN
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem)
            rEntry.pItem->setDirty();
        return true;
    });
    return true;
    QM_GUARD_END(false)
}

// The caller sets the counters to zero before the first collection. If any of the three pointers
// is null, nothing is counted and false is returned.
bool ItemGroup::countNewDirtyAndDeletedItems(int* pNew, int* pDirty, int* pDeleted) const
{
    QM_GUARD_BEGIN
    if (!pNew || !pDirty || !pDeleted)
        return false;
    // The counters are added to, so several collections can be summed up.
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (!rEntry.pItem)
            return true;
        // Each member goes into one counter at most, with deleted before new before dirty. An item
        // both new and dirty raises *pNew from 2 to 3, say, and leaves *pDirty alone, so the three
        // sums never count an item twice.
        if (rEntry.pItem->isDeleted())
            ++*pDeleted;
        else if (rEntry.pItem->isNew())
            ++*pNew;
        else if (rEntry.pItem->isDirty())
            ++*pDirty;
        return true;
    });
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Member lists

QList<Item*> ItemGroup::getMembersAsList(bool bSorted) const
{
    QList<Item*> aList;
    QM_GUARD_BEGIN
    aList.reserve(aMembers.size());
    // Collection order as it stands, without asking whether the filed keys are still current.
    if (!bSorted)
    {
        aMembers.forEach([&](const MemberEntry& rEntry) {
            if (rEntry.pItem)
                aList.append(rEntry.pItem);
            return true;
        });
        return aList;
    }
    // The members stand in the order of the keys they were filed under.
    // While each of those is still its item's key, that order is the sorted
    // one, and the list is made without comparing or building any key.
    if (appendWhileFiledKeysHold(&aList, false, ORGA_ITEM_UNKNOWN))
        return aList;
    // A key changed without the collection being told: sorted insertion by
    // the keys as they are now.
    aList.clear();
    // The failed attempt left the members before the first outdated key in the list. They had to
    // go, because the walk below starts again from the first member; the room is reserved anew
    // since clearing may give it up.
    aList.reserve(aMembers.size());
    ResultList aResult(&aList, true);
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem)
            aResult.add(rEntry.pItem);
        return true;
    });
    return aList;
    QM_GUARD_END(aList)
}

// On false the list is left partly filled, so callers clear it before they try another way. Checks
// run 16 entries behind the walk but in the same order, so the appended items keep collection
// order.
bool ItemGroup::appendWhileFiledKeysHold(QList<Item*>* pList, bool bOfOneKind, ORGA_ITEM_TYPE eKind) const
{
    QM_GUARD_BEGIN
    // A person filed at its present stamp still has its filed key; only a
    // changed stamp, or another kind, has its key compared. 100,000 persons
    // do not fit in the caches: each one's stamp is asked for iAhead
    // entries before it is read, so that the misses overlap.
    constexpr int iAhead = 16;
    // Holds addresses, not copies, so the collection must not change during the walk. The slots
    // start uninitialised; each is read only after an entry was stored in it.
    const MemberEntry* arrRing[iAhead];
    int iSeen = 0;
    bool bHold = true;
    // True means "go on", both for an appended member and for one passed over as null or of
    // another kind; only an outdated key gives false.
    auto holds = [&](const MemberEntry* pEntry) {
        if (!pEntry->pItem)
            return true;
        // A stamped entry is known to be a person from the entry alone, which spares touching the
        // item just to learn its kind.
        if (bOfOneKind && (pEntry->bStamped ? ORGA_ITEM_PERSON : pEntry->pItem->getItemType()) != eKind)
            return true;
        // The static_cast relies on bStamped being set for persons only. An equal stamp settles
        // the matter without looking at the key; a different one does not prove a new key, so the
        // filed key is then compared with the item's.
        const bool bKept = pEntry->bStamped &&
                           static_cast<const Person*>(pEntry->pItem)->getSortKeyStamp() == pEntry->iKeyStamp;
        if (!bKept && !pEntry->pItem->hasSortKey(pEntry->strKey))
            return false;
        pList->append(pEntry->pItem);
        return true;
    };
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.bStamped)
            static_cast<const Person*>(rEntry.pItem)->prefetchSortKeyStamp();
        // With 20 members, entries 0 to 15 only fill the ring. Entry 16 falls on slot 0, so entry
        // 0 is checked before its slot is reused; entry 19 likewise checks entry 3.
        const int iSlot = iSeen % iAhead;
        if (iSeen >= iAhead)
            bHold = holds(arrRing[iSlot]);
        arrRing[iSlot] = &rEntry;
        ++iSeen;
        return bHold;
    });
    // Checks the entries still waiting in the ring, oldest first: 4 to 19 in the case of 20
    // members, 0 to 4 if there are only 5. Without this loop the last 16 members would be missing.
    // After a failure it does nothing.
    for (int i = qMax(0, iSeen - iAhead); bHold && i < iSeen; ++i)
        bHold = holds(arrRing[i % iAhead]);
    return bHold;
    QM_GUARD_END(false)
}

// An outdated key of a member of another kind does not force the slower way, because
// appendWhileFiledKeysHold passes over such members before it looks at their keys.
QList<Item*> ItemGroup::getMembersAsList(ORGA_ITEM_TYPE eItemType, bool bSorted) const
{
    QList<Item*> aList;
    QM_GUARD_BEGIN
    // The members of one kind in collection order are sorted as the whole
    // collection is, as long as their own filed keys hold.
    if (bSorted && appendWhileFiledKeysHold(&aList, true, eItemType))
        return aList;
    // Removes what a failed attempt appended; otherwise those members would be met a second time
    // by the walk below.
    aList.clear();
    ResultList aResult(&aList, bSorted);
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && rEntry.pItem->getItemType() == eItemType)
            aResult.add(rEntry.pItem);
        return true;
    });
    return aList;
    QM_GUARD_END(aList)
}

// Null entries are kept, unlike in getMembersAsList, so an index into the array is also the
// position in the collection; callers must be ready for null.
ItemArray ItemGroup::getMembersAsArray() const
{
    try
    {
        ItemArray aArray;
        // Up to 256 members fit without an allocation; beyond that this makes a single one instead
        // of growing step by step.
        aArray.reserve(aMembers.size());
        aMembers.forEach([&](const MemberEntry& rEntry) {
            aArray.append(rEntry.pItem);
            return true;
        });
        return aArray;
    }
    catch (const std::exception& rException)
    {
        // The array being filled belongs to the try block, so a failure hands out an empty array
        // and not a partial one.
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return ItemArray();
    }
}

// Merges the members into the caller's list by sort key and leaves out items already there:
// members A and B added to the list A, C give A, B, C. Both flags are ignored, and the results of
// the single insertions do not affect the return value.
bool ItemGroup::addMembers(QList<Item*>* pList, bool /*bUnused1*/, bool /*bUnused2*/) const
{
    QM_GUARD_BEGIN
    if (!pList)
    {
        QM_WARN_NULL(pList);
        return false;
    }
    pList->reserve(pList->size() + aMembers.size());
    // insertItemSorted leaves out an item it meets under its own key; the
    // set catches the rest (a list that is not in sort order).
    QSet<const Item*> aSetPresent;
    aSetPresent.reserve(pList->size());
    for (const Item* pItem : qAsConst(*pList))
        aSetPresent.insert(pItem);
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (rEntry.pItem && !aSetPresent.contains(rEntry.pItem))
        {
            // Recorded before the insertion so that an item filed twice in this collection is
            // added only once.
            aSetPresent.insert(rEntry.pItem);
            insertItemSorted(rEntry.pItem, pList);
        }
        return true;
    });
    return true;
    QM_GUARD_END(false)
}

// Empty names are dropped and equal ones kept, so an index into the result need not be a member
// position. Sorting compares the finished texts by character code, not by sort key.
QStringList ItemGroup::getMembersAsStringList(bool bSorted, bool bWithPath, bool bWithParameter) const
{
    QStringList strList;
    QM_GUARD_BEGIN
    aMembers.forEach([&](const MemberEntry& rEntry) {
        if (!rEntry.pItem)
            return true;
        const QString strName = getItemName(rEntry.pItem, bWithPath, bWithParameter);
        if (!strName.isEmpty())
            strList.append(strName);
        return true;
    });
    if (bSorted)
        strList.sort(Qt::CaseSensitive);
    return strList;
    QM_GUARD_END(strList)
}

// With 5 members a position from 0 to 4 is asked for. The test for an empty collection comes first
// because the upper bound would otherwise be -1.
Item* ItemGroup::getRandomItem() const
{
    QM_GUARD_BEGIN
    if (aMembers.isEmpty())
        return nullptr;
    return at(Functions::getRandomInt(0, aMembers.size() - 1));
    QM_GUARD_END(nullptr)
}

// ---------------------------------------------------------------------------
// Changes

bool ItemGroup::removeAllButTheseMembers(const QList<Item*>& aListKeep)
{
    // The set makes each membership test independent of the length of aListKeep. Items in that
    // list that are not members are ignored, not added, and the removed items themselves are not
    // destroyed.
    QM_GUARD_BEGIN
    QSet<const Item*> aSetKeep;
    aSetKeep.reserve(aListKeep.size());
    for (const Item* pItem : aListKeep)
        aSetKeep.insert(pItem);
    // Walk from the back so that the positions still to visit stay valid;
    // the remaining members keep their order.
    for (int i = aMembers.size() - 1; i >= 0; --i)
    {
        if (!aSetKeep.contains(aMembers.itemAt(i)))
            removeEntryAt(i);
    }
    return true;
    QM_GUARD_END(false)
}

// Removes the first exact match only, with case respected. A name that is not in the list is no
// error: the result is true as well.
bool ItemGroup::removeSavedMember(const QString& strName)
{
    QM_GUARD_BEGIN
    strListSavedMembers.removeOne(strName);
    return true;
    QM_GUARD_END(false)
}

bool ItemGroup::addCategoriesToSelectedItems(const QList<Tag*>& aListTags, bool bTellWindow)
{
    return addTagsToSelectedItems(aListTags, bTellWindow, false);
}

bool ItemGroup::addKeywordsToSelectedItems(const QList<Tag*>& aListTags, bool bTellWindow)
{
    return addTagsToSelectedItems(aListTags, bTellWindow, true);
}

bool ItemGroup::extractStandIns()
{
    QM_GUARD_BEGIN
    bool bResult = true;
    aMembers.forEach([&](const MemberEntry& rEntry) {
        // Each item is computed with its own database rather than the collection's. The call
        // stands left of && so that one failure does not keep the remaining members from being
        // computed.
        if (rEntry.pItem)
            bResult = rEntry.pItem->getStandIns().computeStandIns(rEntry.pItem->getOrgaDB()) && bResult;
        return true;
    });
    return bResult;
    QM_GUARD_END(false)
}
