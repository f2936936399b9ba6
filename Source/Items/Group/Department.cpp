#include "Items/Group/Department.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

Department::Department(const QString& strName, OrganizationDB* pOrgaDB)
    : GroupWithSubGroups(strName, ORGA_ITEM_DEPARTMENT, QColor(Qt::lightGray), QColor(Qt::black), pOrgaDB), bIsDummy(true)
{
}

Department::Department(OrganizationDB* pOrgaDB, const QString& strName, const QString& strParentPath)
    : GroupWithSubGroups(strName, ORGA_ITEM_DEPARTMENT, QColor(Qt::lightGray), QColor(Qt::black), pOrgaDB),
      strDepartmentPath(strParentPath)
{
}

QString Department::getDepartmentPath(bool bAddDelimiter) const
{
    QM_GUARD_BEGIN
    const QChar cDelimiter = getOrgaDB() ? getOrgaDB()->getDepartmentPathDelimiter() : QLatin1Char('\\');
    QString strPath = strDepartmentPath;
    while (strPath.endsWith(cDelimiter))
        strPath.chop(1);
    if (bAddDelimiter && !strPath.isEmpty())
        strPath += cDelimiter;
    return strPath;
    QM_GUARD_END(QString())
}

QString Department::getNameAndPath() const
{
    QM_GUARD_BEGIN
    if (bIsDummy)
        return QString();
    return getDepartmentPath(true) + getName(false, false, false);
    QM_GUARD_END(QString())
}

QString Department::computePhotoFileName() const
{
    QM_GUARD_BEGIN
    return QStringLiteral("Department.") + getName(false, false, false);
    QM_GUARD_END(QString())
}
