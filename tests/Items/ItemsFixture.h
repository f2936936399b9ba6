/*
 * Gives a test its own OrganizationDB and builds items in it that begin without a modified mark.
 * The helpers for the item kinds share one path: create, note in listItems for deletion, clear the
 * mark, file into the sorted list of the database. A window is made on request and shows whether
 * the database was told of a change. The fixture deletes what it lists, so a test gives up an item
 * early through free().
 */
#pragma once
// A fresh empty database per test, with helpers that create items in it
// and free them again at the end of the test.

#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QList>
#include <memory>

class ItemsFixture
{
public:
    ItemsFixture() : pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true)) {}
    ~ItemsFixture() { freeAll(); }

    // Items first: they detach from the tags of the database's trees.
    void freeAll()
    {
        qDeleteAll(listItems);
        listItems.clear();
        // The database lets go of the window before the window is destroyed, or it would keep a
        // dangling pointer during its own destruction.
        pOrgaDB->setExplorerMDI(nullptr);
        pExplorerMDI.reset();
        pOrgaDB.reset();
    }

    // A document window, so that the database's "modified" shows.
    ExplorerMDI* openWindow()
    {
        pExplorerMDI.reset(new ExplorerMDI(nullptr, pOrgaDB.get(), false));
        pOrgaDB->setExplorerMDI(pExplorerMDI.get());
        return pExplorerMDI.get();
    }
    // Also false when there is no window, so a test that expects "not modified" must call
    // openWindow() first or it proves nothing.
    bool isWindowModified() const { return pExplorerMDI && pExplorerMDI->isWindowModified(); }
    void resetWindowModified()
    {
        if (pExplorerMDI)
            pExplorerMDI->setWindowModified(false);
    }

    Person* person(const QString& strFirst, const QString& strLast, const QStringList& strListShortNames = {})
    {
        // Trimmed so that an empty part leaves no stray blank: "" and "Doe" give "Doe", not "
        // Doe".
        const QString strFullName = QString(strFirst + QLatin1Char(' ') + strLast).trimmed();
        Person* pPerson = new Person(pOrgaDB.get(), strFirst, QString(), strLast, QStringList(strFullName), nullptr,
                                     nullptr, false, true, -1);
        listItems.append(pPerson);
        pOrgaDB->bLoading = true; // as the loaders do: nothing marked
        pPerson->setShortNames(strListShortNames, false);
        pOrgaDB->bLoading = false;
        // Must follow the end of loading: while bLoading is set, resetDirty() leaves the mark
        // standing.
        pPerson->resetDirty();
        pOrgaDB->insertPersonSorted(pPerson, false, false);
        return pPerson;
    }
    Material* material(const QString& strName, const QStringList& strListShortNames = {})
    {
        Material* pMaterial = new Material(pOrgaDB.get(), strName, strListShortNames);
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
    Workgroup* workgroup(const QString& strName, int iType = 0)
    {
        Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), strName, iType);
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
    // Takes over an item made by the test.
    template <typename T>
    T* keep(T* pItem)
    {
        // Listed for deletion, not filed into the database. The item must come from new and be
        // listed once, as every entry is deleted.
        listItems.append(pItem);
        return pItem;
    }
    // Frees one item before the end of the test.
    void free(Item* pItem)
    {
        // Unlisted first, or freeAll() would delete the item a second time.
        listItems.removeAll(pItem);
        delete pItem;
    }

    OrganizationDB* db() const { return pOrgaDB.get(); }

private:
    std::unique_ptr<OrganizationDB> pOrgaDB;
    std::unique_ptr<ExplorerMDI> pExplorerMDI;
    QList<Item*> listItems;
};
