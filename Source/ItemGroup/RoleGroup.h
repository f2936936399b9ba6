#pragma once
// All roles of a database; the base of a person's role memberships.
// The kind's own searches and passes grow here; the sorted storage is
// ItemGroup's.

#include "ItemGroup/ItemGroup.h"

class RoleGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit RoleGroup(OrganizationDB* pOrgaDB);
    ~RoleGroup() override;

};
