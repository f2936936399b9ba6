#include "Items/Group/Workgroup.h"

Workgroup::Workgroup(OrganizationDB* pOrgaDB, const QString& strName, int iNewWorkgroupType)
    : GroupWithSubGroups(ORGA_ITEM_WORKGROUP, strName, pOrgaDB, QColor(Qt::white)), iWorkgroupType(iNewWorkgroupType)
{
}
