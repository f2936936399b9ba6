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
    // The routes from a top-level workgroup down to this one, each name
    // followed by the path delimiter. Without known parents the only path is
    // the workgroup's own name.
    QStringList getWorkgroupPathsStringList(QList<Item*> aListVisited) const;

private:
    int iWorkgroupType = 0;
};
