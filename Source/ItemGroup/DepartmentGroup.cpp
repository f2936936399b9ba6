#include "ItemGroup/DepartmentGroup.h"

DepartmentGroup::DepartmentGroup(OrganizationDB* pOrgaDB) : ItemGroup(pOrgaDB)
{
}

DepartmentGroup::~DepartmentGroup() = default;

