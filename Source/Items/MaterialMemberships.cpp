// Material resource memberships in departments and workgroups.

#include "Items/Material.h"

// The department and workgroup fields of the record follow the membership
// collections; until then a material keeps no memberships to write or read.
bool Material::writeMemberships(DataSet*, int, int, int, int)
{
    return true;
}

bool Material::loadMembershipsFromRecord(QStringList, const QStringList&)
{
    return true;
}
