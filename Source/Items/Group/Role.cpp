#include "Items/Group/Role.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

Role::Role(OrganizationDB* pOrgaDB, const QString& strName, const QString& strNewParameter)
    : Group(QPixmap(), ORGA_ITEM_ROLE, QColor(Qt::gray), QString(), QColor(Qt::black), strName, pOrgaDB, QString(),
            QString(), true, true, QStringList(), QStringList(), QString(), QString(), QList<Tag*>(), QList<Tag*>(),
            -1, QList<Language*>(), nullptr, QString(), QStringList(), QStringList(), QStringList()), strParameter(strNewParameter)
{
}

// A role has holders, no manager.
bool Role::removeManager(Person*, bool)
{
    return false;
}

QString Role::getNameAndParameter() const
{
    QM_GUARD_BEGIN
    const QString strRoleName = getName(false, false, false);
    if (strParameter.isEmpty())
        return strRoleName;
    const QChar cDelimiter = getOrgaDB() ? getOrgaDB()->getRolePathDelimiter() : QLatin1Char('/');
    return strRoleName + cDelimiter + strParameter;
    QM_GUARD_END(QString())
}

QString Role::computePhotoFileName(const QString& strName, const QString& strParameter)
{
    QM_GUARD_BEGIN
    QString strFileName = QStringLiteral("Role.") + strName;
    if (!strParameter.isEmpty())
        strFileName += QLatin1Char('.') + strParameter;
    return strFileName;
    QM_GUARD_END(QString())
}

QString Role::computePhotoFileName() const
{
    return computePhotoFileName(getName(false, false, false), strParameter);
}
