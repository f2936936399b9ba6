#pragma once
// The workgroups of one person or material resource: those it belongs to,
// or (owner-manages flag) those it manages. While a database loads only the
// names read from the record are known; extractTempWorkgroups resolves them
// and sets the relation on both sides.

#include "ItemGroup/WorkgroupGroup.h"

class WorkgroupMemberships : public WorkgroupGroup
{
    Q_OBJECT

public:
    WorkgroupMemberships(OrganizationDB* pOrgaDB, Item* pOwnerItem, bool bOwnerManages);
    ~WorkgroupMemberships() override;

    void setTempNames(const QStringList& strListNames) { strListTempNames = strListNames; }
    QStringList getTempNames() const { return strListTempNames; }
    Item* getOwnerItem() const { return pOwner; }
    bool isOwnerManaging() const { return bManages; }

    // Resolves the names read at load and empties them; answers the names
    // that no workgroup carries.
    QStringList extractTempWorkgroups();
    // Takes every workgroup out of the list; each drops the owner.
    bool removeFromAllWorkgroups(bool bUnused);
    // Takes out every workgroup that the list does not contain; with
    // bTellGroups each of them drops the owner.
    bool removeFromWorkgroupsNotInThisList(const QList<Item*>& aListKeep, bool bTellGroups);

private:
    Item* pOwner = nullptr; // Not owned: the owner holds this list.
    QStringList strListTempNames;
    bool bManages = false;
};
