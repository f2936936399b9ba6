#include "Items/Group/Workgroup.h"

Workgroup::Workgroup(OrganizationDB* pOrgaDB, const QString& strName, int iNewWorkgroupType)
    : GroupWithSubGroups(strName, ORGA_ITEM_WORKGROUP, QColor(Qt::white), QColor(Qt::black), pOrgaDB), iWorkgroupType(iNewWorkgroupType)
{
}
