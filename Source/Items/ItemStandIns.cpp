// Item: its stand-ins, set from names at once (the property pages) or kept
// as names until the database resolves them after loading.

#include "Items/Item.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

bool Item::setStandIns(const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    aStandIns.setStandIns(pOrgaDB, strListNames);
    markModified();
    updatePropertyBox();
    return true;
    QM_GUARD_END(false)
}

bool Item::setTempStandIns(const QStringList& strListNames, const QStringList& strListGroupNames)
{
    QM_GUARD_BEGIN
    if (hasOrgaDBNotLoading())
    {
        setDirty();
        updatePropertyBox();
    }
    aStandIns.setTempStandIns(strListNames, strListGroupNames);
    return true;
    QM_GUARD_END(false)
}
