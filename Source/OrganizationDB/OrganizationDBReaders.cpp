// The record readers of workgroups and roles: one stored record into a new
// item, relations kept as names for the relation pass.

#include "OrganizationDB/OrganizationDB.h"

#include "DBInterfaces/DataSet.h"
#include "Functions/Functions.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "log4cxx/LogMacros.h"

Workgroup* OrganizationDB::loadWorkgroup(DataSet* pDataSet, const QString&, DBDatabase*)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    const QString strName = Functions::abbreviateHierName(pDataSet->loadTextField(2));
    if (strName.isEmpty())
        return nullptr;
    return new Workgroup(this, strName, pDataSet->loadTextField(28).toInt());
    QM_GUARD_END(nullptr)
}

Role* OrganizationDB::loadRole(bool, DataSet* pDataSet, const QString&, DBDatabase*)
{
    QM_GUARD_BEGIN
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    const QString strName = pDataSet->loadTextField(3);
    if (strName.isEmpty())
        return nullptr;
    return new Role(this, strName, pDataSet->loadTextField(4));
    QM_GUARD_END(nullptr)
}
