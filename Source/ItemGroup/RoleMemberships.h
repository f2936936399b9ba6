#pragma once
// The roles one person holds. While a database loads only the role names
// read from the record are known; extractTempRoles resolves them.

#include "ItemGroup/RoleGroup.h"

class RoleMemberships : public RoleGroup
{
    Q_OBJECT

public:
    RoleMemberships(OrganizationDB* pOrgaDB, Item* pOwnerItem);
    ~RoleMemberships() override;

    void setTempNames(const QStringList& strListNames) { strListTempNames = strListNames; }
    QStringList getTempNames() const { return strListTempNames; }
    Item* getOwnerItem() const { return pOwner; }

    // Resolves the names read at load; answers the names that no role
    // carries. The names read at load stay.
    QStringList extractTempRoles();

private:
    Item* pOwner = nullptr; // Not owned: the owner holds this list.
    QStringList strListTempNames;
};
