#pragma once
// Groups that have sub-groups: departments and workgroups. The sub-group
// operations follow.

#include "Items/Group/GroupWithManagers.h"

class GroupWithSubGroups : public GroupWithManagers
{
    Q_OBJECT

public:
    using GroupWithManagers::GroupWithManagers;
    ~GroupWithSubGroups() override = default;
};
