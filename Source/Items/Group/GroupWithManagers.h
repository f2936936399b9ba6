#pragma once
// Groups that have a manager: departments and workgroups. The manager
// operations follow.

#include "Items/Group/Group.h"

class GroupWithManagers : public Group
{
    Q_OBJECT

public:
    using Group::Group;
    ~GroupWithManagers() override = default;
};
