#pragma once
// The "&Members" page of a department: its persons and material resources,
// and how many members the department and everything below it has.

#include "PropertyBox/PropertyTab/PropertyTabGroupMembers.h"

class Department;

class PropertyTabDepartmentMembers : public PropertyTabGroupMembers
{
    Q_OBJECT

public:
    PropertyTabDepartmentMembers(PropertyBox* pPropertyBox, Department* pDepartment);

    void setDepartment(Department* pNewDepartment);
    Department* getDepartment() const;

protected:
    void fillPersonsPicker(DlgAddSomething& rDialog) override;
    void fillMaterialsPicker(DlgAddSomething& rDialog) override;
    bool addPerson(Person* pPerson, bool bAsManager) override;
    bool removePerson(Person* pPerson) override;
    bool addMaterial(Material* pMaterial) override;
    bool removeMaterial(Material* pMaterial) override;
    // Taken when the page fills; it does not follow unapplied edits.
    int countOverallMembers() const override;
};
