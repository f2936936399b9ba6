#pragma once
// The program's own clipboard of organisation items (the system clipboard is
// not used). It holds detached copies of persons, material resources, roles,
// workgroups or departments, one kind at a time: every copy operation
// empties it first. Each copy is marked as a clipboard copy, points to the
// item it was made from (its clipboard source) and carries that item's
// relations as names, for the paste operations of the organisation
// database. The main window owns the one instance.
//
// Ownership: the clipboard owns every copy in its lists. The source
// database and the copies' sources are borrowed. Copies of persons and
// material resources belong to no database; copies of roles, workgroups
// and departments are built in their source database and cannot outlive it.
//
// When the source database frees its items (OrganizationDB's
// itemsAboutToBeFreed, or its destruction) the clipboard calls
// forgetDatabase itself; an item destroyed on its own must be passed to
// forgetItem. Afterwards the clipboard holds no pointer into that database
// or to that item: copies of persons and material resources stay and can
// still be pasted (as new items), copies of groups of that database go.
// An item that is only marked deleted (a cut) stays known to its copy, so
// that a paste can take it back.

#include <QHash>
#include <QList>
#include <QMetaObject>

class Department;
class Item;
class Material;
class OrganizationDB;
class Person;
class Role;
class Workgroup;

// What the clipboard holds (the first non-empty list).
enum CLIPBOARD_ITEM_TYPE
{
    CIT_PERSONS = 0,
    CIT_NOTHING = 1,
    CIT_ROLES = 2,
    CIT_WORKGROUPS = 3,
    CIT_DEPARTMENTS = 4,
    CIT_MATERIALS = 5
};

// The place where a paste is tried.
enum CLIPBOARD_FOCUS
{
    CF_DEPARTMENT_TABLE = 0,
    CF_DEPARTMENT_GRAPH = 1,
    CF_WORKGROUP_TABLE = 2,
    CF_WORKGROUP_GRAPH = 3,
    CF_PERSON_TABLE = 4,
    CF_ROLE_TABLE = 5,
    CF_MATERIAL_TABLE = 6,
    CF_ANYWHERE = 7,
    CF_DEPARTMENT_BOX = 8,
    CF_WORKGROUP_BOX = 9,
    CF_BUSINESS_CARD = 10,
    CF_ITEM_GRAPH_BUSINESS_CARD = 11,
    CF_ITEM_GRAPH_BUSINESS_CARD_MENU = 12
};

class MyClipboard
{
public:
    MyClipboard();
    ~MyClipboard();
    MyClipboard(const MyClipboard&) = delete;
    MyClipboard& operator=(const MyClipboard&) = delete;

    // ---- copying ----
    // One item of any kind; its database becomes the source.
    bool copyItem(Item* pItem);
    // The items of one kind from one database. The answer tells whether every
    // item was copied: a cut deletes its sources only when it is true.
    bool copyPersons(const QList<Item*>& aListItems, OrganizationDB* pOrgaDB);
    bool copyMaterials(const QList<Item*>& aListItems, OrganizationDB* pOrgaDB);
    bool copyRoles(const QList<Item*>& aListItems, OrganizationDB* pOrgaDB);
    // These two also link the copies among themselves (parents copied
    // together become the copies' parents).
    bool copyWorkgroups(const QList<Item*>& aListItems, OrganizationDB* pOrgaDB);
    bool copyDepartments(const QList<Item*>& aListItems, OrganizationDB* pOrgaDB);
    void copyPerson(Person* pPerson);
    void copyMaterial(Material* pMaterial);
    void copyRole(Role* pRole);
    void copyWorkgroup(Workgroup* pWorkgroup);
    void copyDepartment(Department* pDepartment);
    void computeWorkgroupRelations(const QList<Item*>& aListSources);
    void computeDepartmentRelations(const QList<Item*>& aListSources);

    // ---- emptying ----
    void clearList(QList<Item*>* pList);
    void clearAllLists();
    // Also disables the main window's Paste action.
    void clear();

    // ---- a database or an item goes away ----
    // Before a database releases its items (called by itself for the source).
    void forgetDatabase(OrganizationDB* pOrgaDB);
    // Before an item is destroyed: copies of it no longer name it as source.
    void forgetItem(Item* pItem);

    // ---- content ----
    Person* getFirstPerson() const;
    Material* getFirstMaterial() const;
    Role* getFirstRole() const;
    Workgroup* getFirstWorkgroup() const;
    Department* getFirstDepartment() const;
    QList<Item*> getPersons() const { return aListPersons; }
    QList<Item*> getMaterials() const { return aListMaterials; }
    QList<Item*> getRoles() const { return aListRoles; }
    QList<Item*> getWorkgroups() const { return aListWorkgroups; }
    QList<Item*> getDepartments() const { return aListDepartments; }
    // The database of the last copy; null before the first copy and after
    // that database closed.
    OrganizationDB* getSourceOrgaDB() const { return pOrgaDB; }
    CLIPBOARD_ITEM_TYPE whatIsIn() const;
    bool isEmpty() const { return whatIsIn() == CIT_NOTHING; }
    bool canSatisfyThis(CLIPBOARD_FOCUS eFocus) const;
    // The paste test of a business card of the item relations graph.
    bool canSatisfyThis(Item* pItem) const;

    // ---- do the sources still exist in a database ----
    bool doesItemExistInThisDatabase(Item* pCopy, OrganizationDB* pOrgaDB) const;
    bool doAllPersonsExist(OrganizationDB* pOrgaDB) const;
    bool doAllMaterialsExist(OrganizationDB* pOrgaDB) const;
    bool doAllRolesExist(OrganizationDB* pOrgaDB) const;
    bool doAllWorkgroupsExist(OrganizationDB* pOrgaDB) const;
    bool doAllDepartmentsExist(OrganizationDB* pOrgaDB) const;

private:
    enum LIST_FLAGS
    {
        LF_PERSONS = 1,
        LF_ROLES = 2,
        LF_DEPARTMENTS = 4,
        LF_WORKGROUPS = 8,
        LF_MATERIALS = 16,
        LF_ALL = 31
    };
    // Whether one of the lists named by the flags holds a copy.
    bool holdsOneOf(int iFlags) const;
    bool doAllExist(const QList<Item*>& aList, OrganizationDB* pOrgaDB) const;
    // The copy of each source in a list, by source.
    static QHash<Item*, Item*> copiesBySource(const QList<Item*>& aListCopies);
    // The steps every kind shares after its own adjustments: tag paths, then
    // into the list.
    static void finishCopy(Item* pCopy, Item* pSource, QList<Item*>* pList);
    // Sets the source database and follows it until it frees its items.
    void setSourceOrgaDB(OrganizationDB* pNewOrgaDB);
    void stopWatching();

    OrganizationDB* pOrgaDB = nullptr; // Not owned.
    QList<Item*> aListPersons;         // Owned copies.
    QList<Item*> aListRoles;
    QList<Item*> aListDepartments;
    QList<Item*> aListWorkgroups;
    QList<Item*> aListMaterials;
    QList<QMetaObject::Connection> aListConnections;
};
