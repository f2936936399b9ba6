#pragma once
// A workgroup (item kind 3). So far only its type; members, hierarchy and
// storage follow.

#include "Items/Group/GroupWithSubGroups.h"

class Workgroup : public GroupWithSubGroups
{
    Q_OBJECT

public:
    Workgroup(OrganizationDB* pOrgaDB, const QString& strName, int iWorkgroupType);
    ~Workgroup() override = default;

    // 1 mail group, 2 access-control group, 3 deny-access group, 4 server
    // group; other values are plain workgroups.
    int getWorkgroupType() const { return iWorkgroupType; }

private:
    int iWorkgroupType = 0;
};
