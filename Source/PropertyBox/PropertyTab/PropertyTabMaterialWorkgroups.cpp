/*
 * Supplies the workgroup side of a group list page. The base class fills the list and the picker
 * through these overrides, and its apply() calls join() for each listed group, leave() for those
 * no longer listed, and groupsApplied() last.
 */
#include "PropertyBox/PropertyTab/PropertyTabMaterialWorkgroups.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAddSomething.h"
#include "DragAndDrop/DragMode.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"

#include <QListWidget>

PropertyTabMaterialWorkgroups::PropertyTabMaterialWorkgroups(PropertyBox* pPropertyBox, Material* pNewMaterial)
    : PropertyTabMaterialGroups(pPropertyBox, PropertyTabControls::workgroupColor())
{
    // Has to wait until the base is built, because setMaterial() calls the fillList() of this
    // class.
    setMaterial(pNewMaterial);
}

void PropertyTabMaterialWorkgroups::fillList(Material* pShown)
{
    pShown->addWorkgroups(getList(), false);
}

void PropertyTabMaterialWorkgroups::fillPicker(DlgAddSomething& rDialog, Material* pShown)
{
    rDialog.setMaterialWorkgroups(pShown);
}

QList<Item*> PropertyTabMaterialWorkgroups::getStoredGroups(Material* pShown) const
{
    return pShown->getWorkgroups().getMembersAsList(false);
}

bool PropertyTabMaterialWorkgroups::join(Material* pShown, Item* pGroup)
{
    auto* pWorkgroup = qobject_cast<Workgroup*>(pGroup);
    // Anything but a workgroup is skipped as a success; a real one returns the result of the
    // write.
    return !pWorkgroup || pShown->addToWorkgroup(pWorkgroup, true, false);
}

bool PropertyTabMaterialWorkgroups::leave(Material* pShown, Item* pGroup)
{
    auto* pWorkgroup = qobject_cast<Workgroup*>(pGroup);
    return !pWorkgroup || pShown->removeFromWorkgroup(pWorkgroup, true);
}

void PropertyTabMaterialWorkgroups::groupsApplied(Material* pShown)
{
    OrganizationDB* pOrgaDB = pShown->getOrgaDB();
    // The change is reported before the tool windows are updated, and only if the material
    // resource still has a database.
    if (pOrgaDB)
        pOrgaDB->itemChanged(pShown);
    if (pAppWin)
        pAppWin->updateDragDropBoxes(DRAG_MODE_MATERIALS, pOrgaDB, false, true, true, false, false, false);
}
