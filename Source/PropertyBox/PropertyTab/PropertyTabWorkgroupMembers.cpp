/*
 * Adapts the general group members page to workgroups. The base class holds the group and calls
 * the overrides here, which fill the pickers and pass each added or removed person or material on
 * to that object's own workgroup methods.
 */
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupMembers.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAddSomething.h"
#include "DragAndDrop/DragMode.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"

#include <QLabel>

PropertyTabWorkgroupMembers::PropertyTabWorkgroupMembers(PropertyBox* pPropertyBox, Workgroup* pNewWorkgroup)
    : PropertyTabGroupMembers(pPropertyBox, 92, true, false)
{
    // Set before setWorkgroup(), so that loading the group has the last word on the label.
    pLabelOverall->setText(tr("Members: %L1").arg(0));
    setWorkgroup(pNewWorkgroup);
}

void PropertyTabWorkgroupMembers::setWorkgroup(Workgroup* pNewWorkgroup)
{
    setGroup(pNewWorkgroup);
}

Workgroup* PropertyTabWorkgroupMembers::getWorkgroup() const
{
    // static_cast checks nothing at run time: the page may only ever be given a Workgroup, as
    // setWorkgroup() ensures.
    return static_cast<Workgroup*>(getGroup());
}

void PropertyTabWorkgroupMembers::fillPersonsPicker(DlgAddSomething& rDialog)
{
    rDialog.setWorkgroupPersons(getWorkgroup());
}

void PropertyTabWorkgroupMembers::fillMaterialsPicker(DlgAddSomething& rDialog)
{
    rDialog.setWorkgroupMaterials(getWorkgroup());
}

bool PropertyTabWorkgroupMembers::addPerson(Person* pPerson, bool bAsManager)
{
    return pPerson->addToWorkgroup(getWorkgroup(), bAsManager, true, false);
}

bool PropertyTabWorkgroupMembers::removePerson(Person* pPerson)
{
    return pPerson->removeFromWorkgroup(getWorkgroup(), true);
}

bool PropertyTabWorkgroupMembers::addMaterial(Material* pMaterial)
{
    return pMaterial->addToWorkgroup(getWorkgroup(), true, false);
}

bool PropertyTabWorkgroupMembers::removeMaterial(Material* pMaterial)
{
    return pMaterial->removeFromWorkgroup(getWorkgroup(), true);
}

void PropertyTabWorkgroupMembers::membersApplied()
{
    // Without a main window or a workgroup there is nothing to update.
    if (pAppWin && getWorkgroup())
        pAppWin->updateDragDropBoxes(DRAG_MODE_PERSONS, getWorkgroup()->getOrgaDB(), false, true, true, false, false,
                                     false);
}
