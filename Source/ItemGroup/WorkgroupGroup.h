#pragma once
// All workgroups of a database; the base of the workgroup memberships.
// The kind's own searches and passes grow here; the sorted storage is
// ItemGroup's.

#include "ItemGroup/ItemGroup.h"

class QListWidget;

class WorkgroupGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit WorkgroupGroup(OrganizationDB* pOrgaDB);
    ~WorkgroupGroup() override;

    QStringList getWorkgroupNamesAsStringList() const;
    // The paths of every workgroup, workgroup after workgroup.
    QStringList getWorkgroupPathsAsStringList() const;
    // Every workgroup drops the item; a workgroup without it answers true.
    bool removeItemFromWorkgroups(Item* pItem, bool bUnused);
    bool updateMemberName(Item* pUnused);
    bool addWorkgroups(QListWidget* pListWidget) const;
};
