#pragma once
// A material resource (item kind 2): a room, a device, an online meeting.
// So far only what the item base needs; the record and memberships follow.

#include "Items/Item.h"

class Material : public Item
{
    Q_OBJECT

public:
    Material(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListShortNames);
    ~Material() override = default;

    QString computePhotoFileName() const override;
};
