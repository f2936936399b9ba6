#pragma once
// The "&Members" page of a workgroup: its persons and material resources,
// and how many entries the two lists hold.

#include "PropertyBox/PropertyTab/PropertyTabGroupMembers.h"

class Workgroup;

class PropertyTabWorkgroupMembers : public PropertyTabGroupMembers
{
    Q_OBJECT

public:
    PropertyTabWorkgroupMembers(PropertyBox* pPropertyBox, Workgroup* pWorkgroup);

    void setWorkgroup(Workgroup* pNewWorkgroup);
    Workgroup* getWorkgroup() const;

protected:
    void fillPersonsPicker(DlgAddSomething& rDialog) override;
    void fillMaterialsPicker(DlgAddSomething& rDialog) override;
    // The listed manager is added as manager: both sides keep the relation.
    bool addPerson(Person* pPerson, bool bAsManager) override;
    bool removePerson(Person* pPerson) override;
    bool addMaterial(Material* pMaterial) override;
    bool removeMaterial(Material* pMaterial) override;
    // The drag-and-drop tool windows list the persons anew.
    void membersApplied() override;
};
