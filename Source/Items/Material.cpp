#include "Items/Material.h"

#include "log4cxx/LogMacros.h"

Material::Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames)
    : Item(QPixmap(), ORGA_ITEM_MATERIAL, QColor(Qt::lightGray), QString(), QColor(Qt::black), strName, pOrgaDB,
           QString(), QString(), true, true, QStringList(), QStringList(), QString(), QString(), QList<Tag*>(),
           QList<Tag*>(), -1, QList<Language*>(), nullptr, QString(), QStringList(), strListShortNames,
           QStringList())
{
}

QString Material::computePhotoFileName() const
{
    QM_GUARD_BEGIN
    return QStringLiteral("Material.") + getName(false, false, false);
    QM_GUARD_END(QString())
}
