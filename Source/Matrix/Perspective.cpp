#include "Matrix/Perspective.h"

Perspective::Perspective(OrganizationDB* pOrganizationDB, const QString& strName, const QString& strPerspectiveKey)
    : strKey(strPerspectiveKey), pOrgaDB(pOrganizationDB), strDisplayName(strName)
{
    bValid = true;
    setNew();
}
