#pragma once
// The "&Departments" page of a material resource.

#include "PropertyBox/PropertyTab/PropertyTabMaterialGroups.h"

class PropertyTabMaterialDepartments : public PropertyTabMaterialGroups
{
    Q_OBJECT

public:
    PropertyTabMaterialDepartments(PropertyBox* pPropertyBox, Material* pMaterial);

protected:
    void fillList(Material* pShown) override;
    void fillPicker(DlgAddSomething& rDialog, Material* pShown) override;
    QList<Item*> getStoredGroups(Material* pShown) const override;
    // Joining while in another department asks whether it moves.
    bool join(Material* pShown, Item* pGroup) override;
    bool leave(Material* pShown, Item* pGroup) override;
    void groupsApplied(Material* pShown) override;
    bool needsDatabaseToOpen() const override { return false; }
};
