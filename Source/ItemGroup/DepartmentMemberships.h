#pragma once
// The departments of one person or material resource: those it belongs to,
// or (owner-manages flag) those it manages. While a database loads only the
// names read from the record are known; extractTempDepartments turns them
// into departments and sets the relation on both sides.

#include "ItemGroup/DepartmentGroup.h"

class DepartmentMemberships : public DepartmentGroup
{
    Q_OBJECT

public:
    DepartmentMemberships(OrganizationDB* pOrgaDB, Item* pOwnerItem, bool bOwnerManages);
    ~DepartmentMemberships() override;

    void setTempNames(const QStringList& strListNames) { strListTempNames = strListNames; }
    QStringList getTempNames() const { return strListTempNames; }
    Item* getOwnerItem() const { return pOwner; }
    bool isOwnerManaging() const { return bManages; }

    // Resolves the names read at load; answers the names that no department
    // carries. The names read at load stay.
    QStringList extractTempDepartments();

private:
    Item* pOwner = nullptr; // Not owned: the owner holds this list.
    QStringList strListTempNames;
    bool bManages = false;
};
