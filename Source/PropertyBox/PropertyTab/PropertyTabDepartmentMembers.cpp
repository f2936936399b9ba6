/*
 * Adapts the general group members page to a department: the base class runs the page, and the
 * overrides here fill its pickers and add, remove and count members. The department is held by the
 * base as its group, and each override fetches it anew through getDepartment.
 */
#include "PropertyBox/PropertyTab/PropertyTabDepartmentMembers.h"

#include "Dialogs/DlgAddSomething.h"
#include "Items/Group/Department.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

PropertyTabDepartmentMembers::PropertyTabDepartmentMembers(PropertyBox* pPropertyBox, Department* pNewDepartment)
    : PropertyTabGroupMembers(pPropertyBox, 95, false, true)
{
    setDepartment(pNewDepartment);
}

void PropertyTabDepartmentMembers::setDepartment(Department* pNewDepartment)
{
    setGroup(pNewDepartment);
}

// The unchecked cast holds as long as the group comes in through setDepartment. Null stays null.
Department* PropertyTabDepartmentMembers::getDepartment() const
{
    return static_cast<Department*>(getGroup());
}

void PropertyTabDepartmentMembers::fillPersonsPicker(DlgAddSomething& rDialog)
{
    rDialog.setDepartmentPersons(getDepartment());
}

void PropertyTabDepartmentMembers::fillMaterialsPicker(DlgAddSomething& rDialog)
{
    rDialog.setDepartmentMaterials(getDepartment());
}

// The unnamed flag asks for a manager; it is ignored here, so people join through this page as
// plain members.
bool PropertyTabDepartmentMembers::addPerson(Person* pPerson, bool)
{
    // A member already (the manager among them) keeps what it is; another
    // department of the person may be left after the question.
    return pPerson->addToDepartment(getDepartment(), false, true, false, true);
}

bool PropertyTabDepartmentMembers::removePerson(Person* pPerson)
{
    return pPerson->removeFromDepartment(getDepartment(), true);
}

bool PropertyTabDepartmentMembers::addMaterial(Material* pMaterial)
{
    return pMaterial->addToDepartment(getDepartment(), true, false, true);
}

bool PropertyTabDepartmentMembers::removeMaterial(Material* pMaterial)
{
    return pMaterial->removeFromDepartment(getDepartment(), true);
}

// Without a department the count is 0.
int PropertyTabDepartmentMembers::countOverallMembers() const
{
    const Department* pDepartment = getDepartment();
    return pDepartment ? pDepartment->countMembers(true) : 0;
}
