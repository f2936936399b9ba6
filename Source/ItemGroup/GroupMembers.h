#pragma once
// The member list of one group (department, workgroup or role), kept
// sorted by sort key. Held by value in Group; refers to the member items,
// which the organisation database owns.

#include "ItemGroup/ItemGroup.h"

class Group;

class GroupMembers : public ItemGroup
{
    Q_OBJECT

public:
    GroupMembers(OrganizationDB* pOrgaDB, Group* pOwnerGroup);
    ~GroupMembers() override;

    // Replaces the members by the persons and material resources of these
    // names; with bUpdateItems the items that join or leave are told.
    virtual bool setMembers(QStringList strListPersonNames, QStringList strListMaterialNames, bool bUpdateItems);
    // Empties the list; with bUpdateItems each member first drops the group
    // from its own side.
    void removeAllMembers(bool bUpdateItems);
    // Tells every member that the owner group's name changed.
    bool groupNameChanged();

    Group* getOwnerGroup() const { return pGroup; }

private:
    Group* pGroup = nullptr; // Not owned: the group holds this list.
};
