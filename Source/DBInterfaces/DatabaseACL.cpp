#include "DBInterfaces/DatabaseACL.h"

DatabaseACL::DatabaseACL(OrganizationDB* pNewOrgaDB) : pOrgaDB(pNewOrgaDB)
{
}

void DatabaseACL::setValues(int iAccessLevel, int iNewAccessFlags)
{
    eAccessLevel = iAccessLevel;
    iAccessFlags = iNewAccessFlags;
}
