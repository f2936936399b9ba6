/*
 * Sets up an OrganizationDB for one test and fills it with items that count as stored. Each helper
 * that makes an item constructs it, records it in listItems, clears its changed mark and inserts
 * it into the sorted collection of its kind. Tests use the returned pointers but do not own them.
 */
#pragma once
// A fresh empty database per test, with helpers that make persons and
// groups in it and free everything at the end of the test.

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QList>
#include <memory>

class PersonsFixture
{
public:
    PersonsFixture() : pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true)) {}
    ~PersonsFixture()
    {
        // The items go first, while the database they were constructed with still exists.
        qDeleteAll(listItems);
        listItems.clear();
        pOrgaDB.reset();
    }

    // A stored person: in the collection, nothing marked.
    Person* person(const QString& strFirst, const QString& strLast, const QStringList& strListFullNames = {})
    {
        QStringList strListNames = strListFullNames;
        // Without given full names, one is built from first and last name; trimming drops the
        // blank if either is empty.
        if (strListNames.isEmpty())
            strListNames << QString(strFirst + QLatin1Char(' ') + strLast).trimmed();
        Person* pPerson =
            new Person(pOrgaDB.get(), strFirst, QString(), strLast, strListNames, nullptr, nullptr, false, true, -1);
        listItems.append(pPerson);
        // Clears the mark set up to this point, so a person found changed later was changed by the
        // test.
        pPerson->resetDirty();
        pOrgaDB->insertPersonSorted(pPerson, false, false);
        return pPerson;
    }
    Material* material(const QString& strName)
    {
        Material* pMaterial = new Material(pOrgaDB.get(), strName, QStringList());
        listItems.append(pMaterial);
        pMaterial->resetDirty();
        pOrgaDB->insertMaterialSorted(pMaterial, false, false);
        return pMaterial;
    }
    Department* department(const QString& strName, const QString& strPath = QString())
    {
        Department* pDepartment = new Department(pOrgaDB.get(), strName, strPath);
        listItems.append(pDepartment);
        pDepartment->resetDirty();
        pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
        return pDepartment;
    }
    Workgroup* workgroup(const QString& strName)
    {
        Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), strName, 0);
        listItems.append(pWorkgroup);
        pWorkgroup->resetDirty();
        pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
        return pWorkgroup;
    }
    Role* role(const QString& strName, const QString& strParameter = QString())
    {
        Role* pRole = new Role(pOrgaDB.get(), strName, strParameter);
        listItems.append(pRole);
        pRole->resetDirty();
        pOrgaDB->insertRoleSorted(pRole, false, false);
        return pRole;
    }
    // Takes ownership of an item the test made itself, without inserting it into the database.
    // Hand over each item once and do not delete it elsewhere.
    template <typename T>
    T* keep(T* pItem)
    {
        listItems.append(pItem);
        return pItem;
    }

    OrganizationDB* db() const { return pOrgaDB.get(); }

private:
    std::unique_ptr<OrganizationDB> pOrgaDB;
    QList<Item*> listItems;
};
