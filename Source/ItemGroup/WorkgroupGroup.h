#pragma once
// All workgroups of a database; the base of the workgroup memberships.
// The kind's own searches and passes grow here; the sorted storage is
// ItemGroup's.

#include "ItemGroup/ItemGroup.h"

class WorkgroupGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit WorkgroupGroup(OrganizationDB* pOrgaDB);
    ~WorkgroupGroup() override;

};
