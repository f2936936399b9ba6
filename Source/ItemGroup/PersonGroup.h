#pragma once
// All persons of a database, or a temporary list of persons.
// The kind's own searches and passes grow here; the sorted storage is
// ItemGroup's.

#include "ItemGroup/ItemGroup.h"

#include <functional>

class Department;
class QListWidget;
class Role;
class Workgroup;

class PersonGroup : public ItemGroup
{
    Q_OBJECT

public:
    explicit PersonGroup(OrganizationDB* pOrgaDB);
    ~PersonGroup() override;
    int countPersons() const override;

    // The pickers of the add-members dialogs: the persons that are not yet
    // in the group. Without a department or role all persons are listed.
    bool addPersonsNotInThisWorkgroup(QListWidget* pListWidget, const Workgroup* pWorkgroup) const;
    bool addPersonsNotInThisDepartment(QListWidget* pListWidget, const Department* pDepartment) const;
    bool addPersonsNotInThisRole(QListWidget* pListWidget, const Role* pRole, bool bLastNameFirst) const;

private:
    bool fillPersons(QListWidget* pListWidget, const std::function<bool(const Person*)>& rChoose,
                     bool bLastNameFirst) const;
};
