// A person's side of its group relations: the departments and workgroups it
// belongs to or manages and the roles it holds, kept in step with the
// groups' member lists. The department side is PersonDepartments.cpp.

#include "Items/Person.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragMode.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

// Hands on bDepartments and its negation, so exactly one of the two list flags is set: true gives
// (true, false) for the departments, false gives (false, true) for the workgroups.
void Person::refreshGroupLists(bool bDepartments) const
{
    // Without a main window there is nothing to redraw, and the call does nothing.
    if (pAppWin)
        pAppWin->updateDragDropBoxes(DRAG_MODE_PERSONS, getOrgaDB(), bDepartments, !bDepartments, false, false, false,
                                     false);
}

// Picks the add method by the item type; the static_casts rely on that type matching the real
// class. Workgroups and roles are called with their tell flag off, so only the person's lists
// change and the group's member list is left to the caller. bRefresh matters only for workgroups,
// bAsk only for departments.
bool Person::addToGroup(Group* pGroup, bool /*bUnused1*/, bool /*bUnused2*/, bool bRefresh, bool bAsk)
{
    QM_GUARD_BEGIN
    if (!pGroup)
    {
        // A null group is logged but counts as success, whereas addToWorkgroup and addToRole
        // answer false for null.
        QM_WARN_NULL(pGroup);
        return true;
    }
    bool bResult = false;
    switch (pGroup->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        bResult = addToWorkgroup(static_cast<Workgroup*>(pGroup), false, false, bRefresh);
        break;
    case ORGA_ITEM_DEPARTMENT:
        bResult = addToDepartment(static_cast<Department*>(pGroup), false, false, true, bAsk);
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        // A role the person already holds gives false here, while adding a workgroup twice gives
        // true.
        bResult = addToRole(static_cast<Role*>(pGroup), false);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pGroup->getItemType())));
        bResult = false;
        break;
    }
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Counterpart of addToGroup, but bTell is handed on, so the caller decides whether the group
// updates its side too. Null is accepted silently as success; an unknown item type is logged and
// gives false.
bool Person::removeFromGroup(Group* pGroup, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pGroup)
        return true;
    bool bResult = false;
    switch (pGroup->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        bResult = removeFromWorkgroup(static_cast<Workgroup*>(pGroup), bTell);
        break;
    case ORGA_ITEM_DEPARTMENT:
        bResult = removeFromDepartment(static_cast<Department*>(pGroup), bTell);
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        bResult = removeRole(static_cast<Role*>(pGroup), bTell);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pGroup->getItemType())));
        bResult = false;
        break;
    }
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Membership and management are two separate lists, and a manager is entered in both. For someone
// who is already a plain member, bAsManager skips the first block and runs only the second, which
// promotes the person. Passing false does not take away an existing manager entry.
bool Person::addToWorkgroup(Workgroup* pWorkgroup, bool bAsManager, bool bTellWorkgroup, bool bRefresh)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return false;
    bool bResult = true;
    if (!aWorkgroups.hasMember(pWorkgroup))
    {
        // The own list is filled before the workgroup is told, so a call back into this method
        // would find the member and stop. The calls stand left of "&& bResult" so that each one
        // runs even after an earlier failure.
        bResult = aWorkgroups.insert(pWorkgroup, false) && bResult;
        if (bTellWorkgroup)
            bResult = pWorkgroup->addMember(this, false, false) && bResult;
    }
    if (bAsManager && !aManagedWorkgroups.hasMember(pWorkgroup))
    {
        bResult = aManagedWorkgroups.insert(pWorkgroup, false) && bResult;
        if (bTellWorkgroup)
            bResult = pWorkgroup->setManager(this, true, true) && bResult;
    }
    if (bRefresh)
        refreshGroupLists(false);
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// False means either a null role, a role already held or a failed insert, so callers cannot read
// it as an error alone.
bool Person::addToRole(Role* pRole, bool bTellRole)
{
    QM_GUARD_BEGIN
    if (!pRole || aListRoles.hasMember(pRole))
        return false;
    bool bResult = aListRoles.insert(pRole, false);
    // During loading the role is not told even if bTellRole is set; only the person's list is
    // filled.
    if (bTellRole && !isOrgaDBLoading())
        bResult = pRole->addMember(this, false, false) && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Ends management and membership together: a manager loses both entries in one call. The answer is
// true even if the person was in neither list.
bool Person::removeFromWorkgroup(Workgroup* pWorkgroup, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_WARN_NULL(pWorkgroup);
        return true;
    }
    // The manager entry goes first, and from the own list before the workgroup is told, so that a
    // call back finds nothing left to remove.
    if (aManagedWorkgroups.hasMember(pWorkgroup))
    {
        aManagedWorkgroups.remove(QString(), pWorkgroup);
        if (bTell)
            pWorkgroup->setManager(static_cast<Person*>(nullptr), false, false);
    }
    if (aWorkgroups.hasMember(pWorkgroup))
        aWorkgroups.remove(QString(), pWorkgroup);
    // The workgroup is told even when it was not in aWorkgroups, so an entry held only on its side
    // is addressed as well.
    if (bTell)
        pWorkgroup->removeMember(this, false);
    refreshGroupLists(false);
    markModified();
    return true;
    QM_GUARD_END(false)
}

// Each early exit answers true and leaves the list untouched, also when there is no database.
// After the role is taken out, false can only come from the role's own removeMember.
bool Person::removeRole(Role* pRole, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pRole)
    {
        QM_WARN_NULL(pRole);
        return true;
    }
    if (!getOrgaDB())
    {
        QM_LOG_WARN(QStringLiteral("pOrgaDB is NULL"));
        return true;
    }
    // Unlike in removeFromWorkgroup, a role that is not in the list is logged, and the role is not
    // told.
    if (!aListRoles.hasMember(pRole))
    {
        QM_LOG_WARN(QStringLiteral("pRole not found in aListRoles"));
        return true;
    }
    aListRoles.remove(QString(), pRole);
    bool bResult = true;
    if (bTell && !isOrgaDBLoading())
        bResult = pRole->removeMember(this, false);
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Ends only the management; the entry in aWorkgroups stays, so the person remains a plain member.
// The refresh and the modified mark follow even if the person was not the manager.
void Person::removeAsWorkgroupManager(Workgroup* pWorkgroup, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return;
    if (aManagedWorkgroups.hasMember(pWorkgroup))
    {
        aManagedWorkgroups.remove(QString(), pWorkgroup);
        if (bTell)
            pWorkgroup->setManager(static_cast<Person*>(nullptr), false, false);
    }
    refreshGroupLists(false);
    markModified();
    QM_GUARD_END_VOID
}

void Person::roleChanged()
{
    markModified();
}

bool Person::extractTempMemberships()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Checked before any list is asked for its names, so without a database nothing has been
    // extracted when false is returned.
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Names that no group carries go to the missing-objects collection,
    // whose dialog later lets the user define, rename or drop them.
    MissingObjectsOnStart& rMissing = pOrgaDB->getMissingObjectsOnStart();
    // For an unnamed person this call also creates and stores the full name, so the missing
    // objects are recorded under a name that stays.
    const QString strPersonName = getFirstFullName();
    const QStringList strListDepartments = aDepartments.extractTempDepartments();
    // Both department lists travel in one call, so one of them may be empty there. Workgroups take
    // two calls instead, told apart by the last flag, which is true for managed ones.
    const QStringList strListManagedDepartments = aManagedDepartments.extractTempDepartments();
    if (!strListDepartments.isEmpty() || !strListManagedDepartments.isEmpty())
        rMissing.insertDepartmentsReferencedByPerson(strListDepartments, strListManagedDepartments, strPersonName);
    const QStringList strListWorkgroups = aWorkgroups.extractTempWorkgroups();
    if (!strListWorkgroups.isEmpty())
        rMissing.insertWorkgroupsReferencedByPerson(strListWorkgroups, strPersonName, false);
    const QStringList strListManagedWorkgroups = aManagedWorkgroups.extractTempWorkgroups();
    if (!strListManagedWorkgroups.isEmpty())
        rMissing.insertWorkgroupsReferencedByPerson(strListManagedWorkgroups, strPersonName, true);
    const QStringList strListRoles = aListRoles.extractTempRoles();
    if (!strListRoles.isEmpty())
        rMissing.insertRolesReferencedByPerson(strListRoles, strPersonName);
    return true;
    QM_GUARD_END(false)
}

bool Person::removeSavedDepartment(const QString& strName)
{
    QM_GUARD_BEGIN
    bool bResult = aDepartments.removeSavedMember(strName);
    // The name may stand in both lists, so the second removal runs whatever the first one
    // returned; the result is true only if both succeeded.
    bResult = aManagedDepartments.removeSavedMember(strName) && bResult;
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool Person::removeSavedWorkgroup(const QString& strName)
{
    QM_GUARD_BEGIN
    bool bResult = aWorkgroups.removeSavedMember(strName);
    bResult = aManagedWorkgroups.removeSavedMember(strName) && bResult;
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Roles have a single list, so its result is returned as it is; the person is set dirty either
// way.
bool Person::removeSavedRole(const QString& strName)
{
    QM_GUARD_BEGIN
    const bool bResult = aListRoles.removeSavedMember(strName);
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}
