#pragma once
// The "&Workgroups" page of a material resource.

#include "PropertyBox/PropertyTab/PropertyTabMaterialGroups.h"

class PropertyTabMaterialWorkgroups : public PropertyTabMaterialGroups
{
    Q_OBJECT

public:
    PropertyTabMaterialWorkgroups(PropertyBox* pPropertyBox, Material* pMaterial);

protected:
    void fillList(Material* pShown) override;
    void fillPicker(DlgAddSomething& rDialog, Material* pShown) override;
    QList<Item*> getStoredGroups(Material* pShown) const override;
    bool join(Material* pShown, Item* pGroup) override;
    bool leave(Material* pShown, Item* pGroup) override;
    // The database and the drag-and-drop tool windows are told.
    void groupsApplied(Material* pShown) override;
    bool needsDatabaseToOpen() const override { return true; }
};
