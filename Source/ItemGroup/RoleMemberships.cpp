/*
 * Turns the role names stored with one owner into role pointers and enters the owner in each role
 * found, so that both sides of the membership agree.
 */
#include "ItemGroup/RoleMemberships.h"

#include "Items/Group/Role.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

RoleMemberships::RoleMemberships(OrganizationDB* pOrgaDB, Item* pOwnerItem) : RoleGroup(pOrgaDB), pOwner(pOwnerItem)
{
}

RoleMemberships::~RoleMemberships()
{
    strListTempNames.clear();
}

QStringList RoleMemberships::extractTempRoles()
{
    QStringList strListUnresolved;
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return strListUnresolved;
    }
    if (!pOwner)
    {
        QM_LOG_NULL(pOwner);
        return strListUnresolved;
    }
    for (const QString& strRawName : qAsConst(strListTempNames))
    {
        // Outer blanks go and inner runs shrink to one, so " Team  Lead " is looked up as "Team
        // Lead".
        const QString strName = strRawName.simplified();
        Role* pRole = pOrgaDB->getRoleByName(strName);
        if (!pRole)
        {
            strListUnresolved.append(strName);
            continue;
        }
        // The check keeps a role from being entered twice.
        if (!hasMember(pRole))
            insert(pRole, false);
        pRole->addMember(pOwner, false, false);
    }
    return strListUnresolved;
    QM_GUARD_END(strListUnresolved)
}
