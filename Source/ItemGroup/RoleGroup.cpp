#include "ItemGroup/RoleGroup.h"

RoleGroup::RoleGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

RoleGroup::~RoleGroup() = default;

