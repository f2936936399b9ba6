/*
 * Each item a helper creates goes onto one ownership list, has its dirty mark cleared and is
 * inserted sorted into a database. Without a database argument that is the first one; the second
 * serves tests that need a database other than the source. The fixture owns the databases and the
 * items, so tests pass raw pointers around and delete nothing themselves.
 */
#pragma once
// Two fresh empty databases per test, with helpers that create items in
// them and free them again at the end.

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QList>
#include <memory>

class ClipboardFixture
{
public:
    ClipboardFixture()
        : pFirst(new OrganizationDB(nullptr, nullptr, true, true)),
          pSecond(new OrganizationDB(nullptr, nullptr, true, true))
    {
    }
    ~ClipboardFixture() { freeAll(); }

    // Items go before the databases they were created with, so none outlives its database.
    // Clearing the list lets the destructor run this again after an earlier call without deleting
    // twice; first() and second() return null from then on.
    void freeAll()
    {
        qDeleteAll(listItems);
        listItems.clear();
        pFirst.reset();
        pSecond.reset();
    }

    OrganizationDB* first() const { return pFirst.get(); }
    OrganizationDB* second() const { return pSecond.get(); }

    Person* person(const QString& strFirst, const QString& strLast, OrganizationDB* pDB = nullptr)
    {
        pDB = pDB ? pDB : first();
        const QString strFullName = strFirst + QLatin1Char(' ') + strLast;
        Person* pPerson = new Person(pDB, strFirst, QString(), strLast, QStringList(strFullName), nullptr, nullptr,
                                     false, true, -1);
        listItems.append(pPerson);
        pPerson->resetDirty();
        pDB->insertPersonSorted(pPerson, false, false);
        return pPerson;
    }
    Material* material(const QString& strName, OrganizationDB* pDB = nullptr)
    {
        pDB = pDB ? pDB : first();
        Material* pMaterial = new Material(pDB, strName, QStringList());
        listItems.append(pMaterial);
        pMaterial->resetDirty();
        pDB->insertMaterialSorted(pMaterial, false, false);
        return pMaterial;
    }
    // The parent is linked after the insertion and the dirty mark is cleared last, so neither step
    // can leave the new department marked as changed.
    Department* department(const QString& strName, Department* pParent = nullptr, OrganizationDB* pDB = nullptr)
    {
        pDB = pDB ? pDB : first();
        Department* pDepartment = new Department(pDB, strName, QString());
        listItems.append(pDepartment);
        pDB->insertDepartmentSorted(pDepartment, false, false);
        if (pParent)
            pDepartment->setParentDepartment(pParent, -1);
        pDepartment->resetDirty();
        return pDepartment;
    }
    Workgroup* workgroup(const QString& strName, OrganizationDB* pDB = nullptr)
    {
        pDB = pDB ? pDB : first();
        Workgroup* pWorkgroup = new Workgroup(pDB, strName, 0);
        listItems.append(pWorkgroup);
        pWorkgroup->resetDirty();
        pDB->insertWorkgroupSorted(pWorkgroup, false, false);
        return pWorkgroup;
    }
    Role* role(const QString& strName, const QString& strParameter = QString(), OrganizationDB* pDB = nullptr)
    {
        pDB = pDB ? pDB : first();
        Role* pRole = new Role(pDB, strName, strParameter);
        listItems.append(pRole);
        pRole->resetDirty();
        pDB->insertRoleSorted(pRole, false, false);
        return pRole;
    }
    // Hands over an item the test created itself. It must come from new and must not be deleted
    // elsewhere; it is not inserted into a database here.
    template <typename T>
    T* keep(T* pItem)
    {
        listItems.append(pItem);
        return pItem;
    }

private:
    std::unique_ptr<OrganizationDB> pFirst;
    std::unique_ptr<OrganizationDB> pSecond;
    QList<Item*> listItems;
};
