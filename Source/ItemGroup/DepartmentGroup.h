#pragma once
// All departments of a database; the base of a person's department memberships.
// The kind's own searches and passes grow here; the sorted storage is
// ItemGroup's.

#include "ItemGroup/ItemGroup.h"

class DepartmentGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit DepartmentGroup(OrganizationDB* pOrgaDB);
    ~DepartmentGroup() override;

};
