// A person's workgroup and role memberships beyond the single joins and
// leaves: lists of them, replacements by name, the membership queries, the
// list widgets and the refresh after a rename.

#include "Items/Person.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>

namespace
{
// The list is taken by value, so sorting does not touch the caller's list. Unlike sortedGroupNames
// in the saving code, case is ignored here: "a" comes before "B".
QStringList sortedNames(QStringList strListNames)
{
    strListNames.sort(Qt::CaseInsensitive);
    return strListNames;
}
} // namespace

// Null entries and items of other types are skipped without counting as failures. The join stands
// to the left of &&, so it is carried out even after an earlier one failed; the result is true
// only if every attempted join succeeded. An empty list returns true and still marks the person as
// modified.
bool Person::addToWorkgroups(const QList<Item*>& aListWorkgroups, bool bTell)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (Item* pItem : aListWorkgroups)
        if (pItem && pItem->getItemType() == ORGA_ITEM_WORKGROUP)
            bResult = addToWorkgroup(static_cast<Workgroup*>(pItem), false, bTell, true) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Clears memberships first and then managed workgroups; the second pass reaches those the person
// manages without being a member. Results of the single leaves are not collected, so the method
// returns true even if one of them reports a failure.
bool Person::removeFromAllWorkgroups(bool bTell)
{
    QM_GUARD_BEGIN
    // Snapshots: each leave takes the workgroup out of the list walked.
    for (Item* pItem : aWorkgroups.getMembersAsArray())
        removeFromWorkgroup(static_cast<Workgroup*>(pItem), bTell);
    // Drops whatever the single leaves did not take out, so the list is empty from here on in any
    // case.
    aWorkgroups.clear();
    for (Item* pItem : aManagedWorkgroups.getMembersAsArray())
        removeFromWorkgroup(static_cast<Workgroup*>(pItem), bTell);
    aManagedWorkgroups.clear();
    markModified();
    return true;
    QM_GUARD_END(false)
}

// Follows the same pattern as addToWorkgroups: other item types are skipped, and one failed role
// does not keep the following ones from being tried.
bool Person::addToRoles(const QList<Item*>& aListNewRoles, bool bTell)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (Item* pItem : aListNewRoles)
        if (pItem && pItem->getItemType() == ORGA_ITEM_ROLE)
            bResult = addToRole(static_cast<Role*>(pItem), bTell) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// With bTell each role is asked to drop the person; without it only the person's own list is
// emptied and the roles are not informed. The list has to be cleared after the loop, since the
// loop takes the roles to inform from it.
bool Person::removeAllRoles(bool bTell)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    if (bTell)
    {
        for (Item* pItem : aListRoles.getMembersAsArray())
            bResult = static_cast<Role*>(pItem)->removeMember(this, false) && bResult;
    }
    aListRoles.clear();
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Asks the membership list only. Managed workgroups are kept in a second list, so a manager who is
// not listed as a member gets false here and true from isManagerOfThisWorkgroup. A null pointer
// gives false.
bool Person::belongsToThisWorkgroup(const Workgroup* pWorkgroup) const
{
    return pWorkgroup && aWorkgroups.hasMember(pWorkgroup);
}

bool Person::isManagerOfThisWorkgroup(const Workgroup* pWorkgroup) const
{
    return pWorkgroup && aManagedWorkgroups.hasMember(pWorkgroup);
}

bool Person::holdsRole(const Role* pRole) const
{
    return pRole && aListRoles.hasMember(pRole);
}

// Searches by text instead of by pointer, passing the path for both arguments of hasMember. An
// empty path is answered with false before any search.
bool Person::holdsRole(const QString& strRolePath) const
{
    QM_GUARD_BEGIN
    if (strRolePath.isEmpty())
    {
        QM_LOG_DEBUG(QStringLiteral("strRolePath is empty"));
        return false;
    }
    return aListRoles.hasMember(strRolePath, strRolePath);
    QM_GUARD_END(false)
}

bool Person::carriesThisRolePath(const QString& strRolePath) const
{
    QM_GUARD_BEGIN
    if (strRolePath.isEmpty())
    {
        QM_LOG_DEBUG(QStringLiteral("strRolePath is empty"));
        return false;
    }
    return aListRoles.isThereARoleCarryingThisRolePath(strRolePath);
    QM_GUARD_END(false)
}

// The new name in the parameter is not needed: the method only flags the two lists as changed and
// stores no name itself.
bool Person::updateNameInWorkgroupLists(const QString&)
{
    QM_GUARD_BEGIN
    aWorkgroups.setMembersChanged();
    aManagedWorkgroups.setManagerNameChanged();
    return true;
    QM_GUARD_END(false)
}

// Leaving must come before joining; the other way round, the new workgroups would be removed again
// at once. A workgroup that is in both the old and the new list is left and joined anew, whereas
// setWorkgroups leaves such a one untouched.
bool Person::moveToWorkgroups(const QList<Item*>& aListWorkgroups, bool bTell)
{
    QM_GUARD_BEGIN
    bool bResult = removeFromAllWorkgroups(bTell);
    bResult = addToWorkgroups(aListWorkgroups, bTell) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// The second parameter has no effect, and the workgroups are always told. A null workgroup is
// allowed and leaves the person without any.
bool Person::moveToWorkgroup(Workgroup* pWorkgroup, bool)
{
    QM_GUARD_BEGIN
    bool bResult = removeFromAllWorkgroups(true);
    if (pWorkgroup)
        bResult = addToWorkgroup(pWorkgroup, false, true, true) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Replaces the memberships by comparing old and new instead of starting over. With A and B before
// and the names B and C given, A is removed, B is not touched and C is added. With bTell the
// workgroups are updated as well; without it only the person's list changes. The list of managed
// workgroups is not edited here.
bool Person::setWorkgroups(const QStringList& strListNames, bool bTell)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    if (pOrgaDB->isLoading())
    {
        QM_LOG_ERROR(QStringLiteral("Person::setWorkgroups() should not be called while database is being loaded."));
        return false;
    }
    QStringList strListKept = sortedNames(strListNames);
    if (bTell)
    {
        // Names without a workgroup are dealt with before the lookup, so strListKept may differ
        // from the list passed in. Without bTell the names go to the lookup as given.
        bool bGenerateMissing = false;
        strListKept = pOrgaDB->buildOrRemoveUnknownWorkgroups(pAppWin, strListKept, &bGenerateMissing);
    }
    const QList<Item*> aListNew = pOrgaDB->getWorkgroupsByNameAsList(strListKept);
    const QSet<Item*> aSetNew(aListNew.begin(), aListNew.end());
    bool bResult = true;
    // Walks a snapshot because the body removes entries from aWorkgroups.
    for (Item* pItem : aWorkgroups.getMembersAsArray())
    {
        if (aSetNew.contains(pItem))
            continue;
        aWorkgroups.remove(QString(), pItem);
        if (bTell)
            bResult = static_cast<Workgroup*>(pItem)->removeMember(this, false) && bResult;
    }
    for (Item* pItem : aListNew)
    {
        // Skips workgroups kept from before, and also a workgroup found twice in the new list,
        // since its first insertion is already visible here.
        if (aWorkgroups.hasMember(pItem))
            continue;
        bResult = aWorkgroups.insert(pItem, false) && bResult;
        if (bTell)
            bResult = static_cast<Workgroup*>(pItem)->addMember(this, false, false) && bResult;
    }
    refreshGroupLists(false);
    setDirty();
    if (!bResult)
        QM_LOG_ERROR(QStringLiteral("setWorkgroups failed for this person: ") + getFirstFullName());
    return bResult;
    QM_GUARD_END(false)
}

// Works by difference as setWorkgroups does, but on the managed workgroups, and it resolves
// unknown names whatever bTell says. With bTell, management and membership go together: a
// workgroup no longer managed also loses this person as a member, and a newly managed one gains
// it.
bool Person::setManagerOfWorkgroups(const QStringList& strListNames, bool bTell, bool bManagerFlag)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    bool bGenerateMissing = false;
    const QStringList strListKept =
        pOrgaDB->buildOrRemoveUnknownWorkgroups(pAppWin, sortedNames(strListNames), &bGenerateMissing);
    const QList<Item*> aListNew = pOrgaDB->getWorkgroupsByNameAsList(strListKept);
    const QSet<Item*> aSetNew(aListNew.begin(), aListNew.end());
    bool bResult = true;
    for (Item* pItem : aManagedWorkgroups.getMembersAsArray())
    {
        if (aSetNew.contains(pItem))
            continue;
        Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
        aManagedWorkgroups.remove(QString(), pWorkgroup);
        // Without bTell only the person's list of managed workgroups changes; its memberships and
        // the workgroup objects stay as they are.
        if (!bTell)
            continue;
        if (pWorkgroup->getMembers().hasMember(this))
            bResult = pWorkgroup->removeMember(this, false) && bResult;
        if (aWorkgroups.hasMember(pWorkgroup))
            aWorkgroups.remove(QString(), pWorkgroup);
        // Only this person's management ends: a workgroup managed by
        // someone else keeps its manager.
        if (pWorkgroup->getManager() == this)
            bResult = pWorkgroup->setManager(static_cast<Person*>(nullptr), false, false) && bResult;
    }
    for (Item* pItem : aListNew)
    {
        if (aManagedWorkgroups.hasMember(pItem))
            continue;
        Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
        bResult = aManagedWorkgroups.insert(pWorkgroup, false) && bResult;
        if (!bTell)
            continue;
        // The workgroup lists the manager as member: the person lists the
        // workgroup too, so that both sides agree.
        bResult = pWorkgroup->addMember(this, false, false) && bResult;
        if (!aWorkgroups.hasMember(pWorkgroup))
            bResult = aWorkgroups.insert(pWorkgroup, false) && bResult;
        // Read before setManager changes it. If this person was already the manager, both flags
        // are passed as false; bManagerFlag takes effect only where the manager really changes.
        const bool bWasManager = pWorkgroup->getManager() == this;
        bResult = pWorkgroup->setManager(this, bWasManager ? false : bManagerFlag, bWasManager ? false : bManagerFlag) &&
                  bResult;
    }
    refreshGroupLists(false);
    markModified();
    if (!bResult)
        QM_LOG_ERROR(QStringLiteral("setManagerOfWorkgroups failed for this person: ") + getFirstFullName());
    return bResult;
    QM_GUARD_END(false)
}

// Only adds and never removes, in contrast to setWorkgroups. No result is returned, so failures of
// the single insertions are not reported to the caller.
void Person::addWorkgroups(QWidget* pParent, const QStringList& strListNames, bool bAsManager, bool bTell)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return;
    QStringList strListKept = sortedNames(strListNames);
    if (bTell)
    {
        bool bGenerateMissing = false;
        strListKept = pOrgaDB->buildOrRemoveUnknownWorkgroups(pParent, strListKept, &bGenerateMissing);
    }
    // Up to 256 items are held inside the array object itself; a longer result moves to the heap,
    // so 256 is not a limit on the number of workgroups.
    const QVarLengthArray<Item*, 256> aFound = pOrgaDB->getWorkgroupsByNameAsArray(strListKept);
    for (Item* pItem : aFound)
    {
        Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
        if (aWorkgroups.hasMember(pWorkgroup))
            continue;
        aWorkgroups.insert(pWorkgroup, false);
        if (bTell)
            pWorkgroup->addMember(this, false, false);
        if (bAsManager && !aManagedWorkgroups.hasMember(pWorkgroup))
        {
            aManagedWorkgroups.insert(pWorkgroup, false);
            if (bTell)
                pWorkgroup->setManager(this, false, false);
        }
    }
    refreshGroupLists(false);
    markModified();
    QM_GUARD_END_VOID
}

void Person::addWorkgroups(QListWidget* pListWidget, bool bAll)
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return;
    }
    // Filling and selecting would otherwise fire the list's selection signals as if the user had
    // clicked. The blocker restores the earlier signal state when the method returns.
    const QSignalBlocker aBlocker(pListWidget);
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (bAll && pOrgaDB)
    {
        // All workgroups must be in the list before the person's own can be selected in it.
        // Without bAll, or without an organization database, only the person's own workgroups are
        // listed.
        pOrgaDB->getWorkgroups().addWorkgroups(pListWidget);
        aWorkgroups.selectMembers(pListWidget, false);
    }
    else
        aWorkgroups.addItemsToListWidget(pListWidget);
    QM_GUARD_END_VOID
}

bool Person::setRoles(const QStringList& strListNames, bool bTell)
{
    QM_GUARD_BEGIN
    const QList<Item*> aListBefore = aListRoles.getMembersAsList(false);
    QStringList strListKept = sortedNames(strListNames);
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB)
        strListKept = pOrgaDB->buildOrRemoveUnknownRoles(nullptr, strListKept, nullptr);
    // The list is rebuilt from nothing, so without an organization database the person ends up
    // with no roles. Names for which no role is found are passed over and do not make the result
    // false.
    aListRoles.clear();
    bool bResult = true;
    if (pOrgaDB)
    {
        for (QString strName : qAsConst(strListKept))
        {
            // Only leading spaces go: "  Clerk" is looked up as "Clerk", while trailing spaces
            // stay part of the name. The loop variable is a copy, so strListKept is not altered.
            while (strName.startsWith(QLatin1Char(' ')))
                strName.remove(0, 1);
            if (Role* pRole = pOrgaDB->getRoleByName(strName))
                bResult = aListRoles.insert(pRole, true) && bResult;
        }
    }
    // The roles themselves are told only now, when aListRoles is complete; called earlier, the
    // comparison would treat kept roles as lost.
    if (bTell)
        updateRoleLists(aListBefore);
    roleChanged();
    if (!bResult)
        QM_LOG_ERROR(QStringLiteral("setRoles failed for this person: ") + getFirstFullName());
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Drops all roles and adds the given ones, without comparing. With bTell, a role in both lists is
// therefore told to remove the person and then joined again.
bool Person::setRoles(const QList<Item*>& aListNewRoles, bool bTell)
{
    QM_GUARD_BEGIN
    bool bResult = removeAllRoles(bTell);
    bResult = addToRoles(aListNewRoles, bTell) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Brings the roles in line with the person's list, which must already hold the new state. With A
// and B before and B and C now, A loses the person, C gains it and B is not called. The person's
// own list is only read.
void Person::updateRoleLists(const QList<Item*>& aListRolesBefore)
{
    QM_GUARD_BEGIN
    const QSet<Item*> aSetBefore(aListRolesBefore.begin(), aListRolesBefore.end());
    for (Item* pItem : aListRolesBefore)
        if (pItem && !aListRoles.hasMember(pItem))
            static_cast<Role*>(pItem)->removeMember(this, false);
    for (Item* pItem : aListRoles.getMembersAsArray())
        if (!aSetBefore.contains(pItem))
            static_cast<Role*>(pItem)->addMember(this, false, false);
    QM_GUARD_END_VOID
}

// Does nothing without an organization database. The choice of roles is left to the database's
// role group, which gets this person for the comparison.
void Person::addRolesThisPersonDoesNotHold(QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    if (OrganizationDB* pOrgaDB = getOrgaDB())
        pOrgaDB->getRoles().addRolesThisPersonDoesNotHold(pListWidget, this);
    QM_GUARD_END_VOID
}

void Person::workgroupsChanged()
{
    QM_GUARD_BEGIN
    // Whatever the loading state: a renamed workgroup changes what the
    // person's record stores.
    refreshGroupLists(false);
    // The memberships themselves stay as they are. The mark set here is taken back by save() after
    // a successful write that is not a save-as.
    setDirty();
    QM_GUARD_END_VOID
}
