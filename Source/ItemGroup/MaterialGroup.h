#pragma once
// All material resources (and servers) of a database, or a temporary list of them.
// The kind's own searches and passes grow here; the sorted storage is
// ItemGroup's.

#include "ItemGroup/ItemGroup.h"

#include <functional>

class Department;
class Material;
class QListWidget;
class Workgroup;

class MaterialGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit MaterialGroup(OrganizationDB* pOrgaDB);
    ~MaterialGroup() override;
    int countMaterials() const override;

    // The pickers of the add-members dialogs: the material resources that
    // are not yet in the group.
    bool addMaterialsNotInThisWorkgroup(QListWidget* pListWidget, const Workgroup* pWorkgroup) const;
    bool addMaterialsNotInThisDepartment(QListWidget* pListWidget, const Department* pDepartment) const;

    // After loading: every material resolves the group names it read.
    bool computeMembershipsOnStart();
    // The name of the first member other than pExcept with that short name.
    QString getFullNameForThisShortName(const QString& strShortName, const Item* pExcept) const;

private:
    bool fillMaterials(QListWidget* pListWidget, const std::function<bool(const Material*)>& rChoose) const;
};
