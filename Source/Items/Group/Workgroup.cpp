#include "Items/Group/Workgroup.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

Workgroup::Workgroup(OrganizationDB* pOrgaDB, const QString& strName, int iNewWorkgroupType)
    : GroupWithSubGroups(strName, ORGA_ITEM_WORKGROUP, QColor(Qt::white), QColor(Qt::black), pOrgaDB), iWorkgroupType(iNewWorkgroupType)
{
}

QStringList Workgroup::getWorkgroupPathsStringList(QList<Item*>) const
{
    QM_GUARD_BEGIN
    const QChar cDelimiter = getOrgaDB() ? getOrgaDB()->getWorkgroupPathDelimiter() : QLatin1Char('\\');
    return QStringList(getName(false, false, false) + cDelimiter);
    QM_GUARD_END(QStringList())
}
