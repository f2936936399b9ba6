#pragma once
// The base of the group kinds department, workgroup and role: an item with
// members. So far only what the item base needs; the member collection and
// its operations follow.

#include "Items/Item.h"

class Group : public Item
{
    Q_OBJECT

public:
    Group(ORGA_ITEM_TYPE eItemType, const QString& strName, OrganizationDB* pOrgaDB, const QColor& aBkdColor);
    ~Group() override = default;

    // Whether one of the group's members speaks one of the languages, or
    // belongs to one of the countries.
    bool hasMemberSpeakingOneOfTheseLanguages(const QList<Language*>& aListLanguages) const;
    bool hasMemberFromOneOfTheseCountries(const QList<Country*>& aListCountries) const;
};
