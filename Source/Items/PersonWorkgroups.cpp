// A person's workgroup and role memberships beyond the single joins and
// leaves: lists of them, the membership queries and the refresh after a
// rename.

#include "Items/Person.h"

#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "log4cxx/LogMacros.h"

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

bool Person::removeFromAllWorkgroups(bool bTell)
{
    QM_GUARD_BEGIN
    // Snapshots: each leave takes the workgroup out of the list walked.
    for (Item* pItem : aWorkgroups.getMembersAsArray())
        removeFromWorkgroup(static_cast<Workgroup*>(pItem), bTell);
    aWorkgroups.clear();
    for (Item* pItem : aManagedWorkgroups.getMembersAsArray())
        removeFromWorkgroup(static_cast<Workgroup*>(pItem), bTell);
    aManagedWorkgroups.clear();
    markModified();
    return true;
    QM_GUARD_END(false)
}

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

bool Person::updateNameInWorkgroupLists(const QString&)
{
    QM_GUARD_BEGIN
    aWorkgroups.setMembersChanged();
    aManagedWorkgroups.setManagerNameChanged();
    return true;
    QM_GUARD_END(false)
}
