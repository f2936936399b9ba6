/*
 * Answers from an access level and two flag bits whether documents may be created or deleted.
 * setValues stores what the back end reports, and both questions read it afresh on each call.
 * Before that the level is 0 and both answer false, so a caller has to ask hasBeenLoaded first.
 */
#include "DBInterfaces/DatabaseACL.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

DatabaseACL::DatabaseACL(OrganizationDB* pNewOrgaDB) : pOrgaDB(pNewOrgaDB)
{
}

void DatabaseACL::setValues(int iAccessLevel, int iNewAccessFlags)
{
    eAccessLevel = iAccessLevel;
    iAccessFlags = iNewAccessFlags;
    bLoaded = true;
}

bool DatabaseACL::isUnknownLevelAllowed() const
{
    QM_LOG_WARN(QStringLiteral("Unhandled eAccessLevel: ") + QString::number(eAccessLevel));
    return pOrgaDB && pOrgaDB->getInterfaceType() == INTF_XML;
}

bool DatabaseACL::canCreateDocuments() const
{
    QM_GUARD_BEGIN
    switch (eAccessLevel)
    {
    case ACL_NOT_EVALUATED:
    case ACL_NO_ACCESS:
    case ACL_READER:
        return false;
    case ACL_DEPOSITOR:
    case ACL_EDITOR:
    case ACL_DESIGNER:
    case ACL_MANAGER:
        return true;
    case ACL_AUTHOR:
        // Only at author level does the flag decide: flags 0x0001 refuse creation at level 4 but
        // not at level 5.
        return (iAccessFlags & ACL_FLAG_NO_CREATE_DOCUMENTS) == 0;
    default:
        return isUnknownLevelAllowed();
    }
    QM_GUARD_END(false)
}

bool DatabaseACL::canDeleteDocuments() const
{
    QM_GUARD_BEGIN
    switch (eAccessLevel)
    {
    case ACL_NOT_EVALUATED:
    case ACL_NO_ACCESS:
    case ACL_DEPOSITOR:
    case ACL_READER:
        return false;
    case ACL_AUTHOR:
    case ACL_EDITOR:
    case ACL_DESIGNER:
    case ACL_MANAGER:
        // Here the flag binds every level from author up, managers included.
        return (iAccessFlags & ACL_FLAG_NO_DELETE_DOCUMENTS) == 0;
    default:
        return isUnknownLevelAllowed();
    }
    QM_GUARD_END(false)
}
