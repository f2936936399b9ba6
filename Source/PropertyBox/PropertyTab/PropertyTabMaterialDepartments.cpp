/*
 * Supplies the department side of a group list page. The base class drives it: setMaterial() calls
 * fillList(), the Add button calls fillPicker(), and apply() compares getStoredGroups() with the
 * list, calls join() and leave(), and ends with groupsApplied().
 */
#include "PropertyBox/PropertyTab/PropertyTabMaterialDepartments.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAddSomething.h"
#include "DragAndDrop/DragMode.h"
#include "Items/Group/Department.h"
#include "Items/Material.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"

#include <QListWidget>

PropertyTabMaterialDepartments::PropertyTabMaterialDepartments(PropertyBox* pPropertyBox, Material* pNewMaterial)
    : PropertyTabMaterialGroups(pPropertyBox, PropertyTabControls::departmentColor())
{
    // Called here and not in the base constructor, because it uses the virtual fillList(), which
    // is still pure while the base is being built.
    setMaterial(pNewMaterial);
}

void PropertyTabMaterialDepartments::fillList(Material* pShown)
{
    pShown->addDepartments(getList(), false);
}

void PropertyTabMaterialDepartments::fillPicker(DlgAddSomething& rDialog, Material* pShown)
{
    rDialog.setMaterialDepartments(pShown);
}

QList<Item*> PropertyTabMaterialDepartments::getStoredGroups(Material* pShown) const
{
    return pShown->getDepartments().getMembersAsList(false);
}

bool PropertyTabMaterialDepartments::join(Material* pShown, Item* pGroup)
{
    auto* pDepartment = qobject_cast<Department*>(pGroup);
    // An entry that is not a department is passed over and counts as success, so it cannot make
    // apply() fail.
    return !pDepartment || pShown->addToDepartment(pDepartment, true, false, true);
}

bool PropertyTabMaterialDepartments::leave(Material* pShown, Item* pGroup)
{
    auto* pDepartment = qobject_cast<Department*>(pGroup);
    return !pDepartment || pShown->removeFromDepartment(pDepartment, true);
}

void PropertyTabMaterialDepartments::groupsApplied(Material* pShown)
{
    if (pAppWin)
        pAppWin->updateDragDropBoxes(DRAG_MODE_MATERIALS, pShown->getOrgaDB(), true, false, true, false, false, false);
}
