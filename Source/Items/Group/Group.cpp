#include "Items/Group/Group.h"

Group::Group(ORGA_ITEM_TYPE eItemType, const QString& strName, OrganizationDB* pOrgaDB, const QColor& aBkdColor)
    : Item(QPixmap(), eItemType, aBkdColor, QString(), QColor(Qt::black), strName, pOrgaDB, QString(), QString(),
           true, true, QStringList(), QStringList(), QString(), QString(), QList<Tag*>(), QList<Tag*>(), -1,
           QList<Language*>(), nullptr, QString(), QStringList(), QStringList(), QStringList())
{
}

// No member collection yet, so no group has members.
bool Group::hasMemberSpeakingOneOfTheseLanguages(const QList<Language*>&) const
{
    return false;
}

bool Group::hasMemberFromOneOfTheseCountries(const QList<Country*>&) const
{
    return false;
}
