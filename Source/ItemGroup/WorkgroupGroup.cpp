#include "ItemGroup/WorkgroupGroup.h"

WorkgroupGroup::WorkgroupGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

WorkgroupGroup::~WorkgroupGroup() = default;

