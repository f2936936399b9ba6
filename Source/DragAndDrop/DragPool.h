#pragma once
// The one payload of every drag and drop inside the program. A drag never
// carries organisation data in its MIME data: the sender fills this pool,
// the drop handler reads it (whatIsIn tells what it holds). The main window
// owns the one instance.
//
// The pool borrows what it holds: items, languages, the country and the
// source database are not owned. Only the address-book connection (back-end
// interface and the address book opened last) belongs to it.
//
// Every fill empties the pool first, so nothing of an earlier drag is left
// for a later drop to act on; a refused fill leaves the pool empty. When the
// source database frees its items (or is destroyed) the pool calls
// forgetDatabase itself and empties; forgetItem drops one item that is
// destroyed on its own.

#include "DBInterfaces/InterfaceType.h"
#include "Items/Item.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QStringList>

class Country;
class DBDatabase;
class DBInterface;
class Department;
class Language;
class OrganizationDB;
class Workgroup;

// What the pool holds. The numbers are compared as integers by the drop
// handlers; the gaps are part of the numbering, and 4, 5, 6, 17 and 19 are
// set by no sender.
enum DRAG_POOL_MODE
{
    DP_DEPARTMENTS = 0,
    DP_WORKGROUPS = 1,
    DP_PERSONS = 2,
    DP_CARD_PERSON = 3,
    DP_UNUSED_4 = 4,
    DP_UNUSED_5 = 5,
    DP_UNUSED_6 = 6,
    DP_ROLES = 7,
    DP_NEW_DEPARTMENT = 8,
    DP_NEW_WORKGROUP = 9,
    DP_ADDRESS_BOOK_PERSONS = 10,
    DP_ADDRESS_BOOK_WORKGROUPS = 11,
    DP_EMPTY = 12,
    DP_TILE_PERSON = 13,
    DP_COLOR = 14,
    DP_MATERIALS = 15,
    DP_TILE_MATERIAL = 16,
    DP_UNUSED_17 = 17,
    DP_CARD_MATERIAL = 18,
    DP_UNUSED_19 = 19,
    DP_KEYWORDS = 20,
    DP_CATEGORIES = 21,
    DP_COUNTRY = 22,
    DP_LANGUAGES = 23
};

// The form of the content: items, names the target database looks up, or a
// country. Languages travel as items.
enum DRAG_POOL_CONTENT_FORM
{
    DPCF_NOT_SET = -1,
    DPCF_ITEMS = 0,
    DPCF_NAMES = 1,
    DPCF_COUNTRY = 3
};

class DragPool : public QObject
{
    Q_OBJECT

public:
    DragPool();
    ~DragPool() override;
    DragPool(const DragPool&) = delete;
    DragPool& operator=(const DragPool&) = delete;

    // ---- filling ----
    // Mode DP_EMPTY takes the mode from the first item's kind.
    bool insertItems(OrganizationDB* pOrgaDB, DRAG_POOL_MODE eMode, const QList<Item*>& aListItems,
                     const QPoint& aDropPoint);
    // One item; DP_EMPTY is not derived here.
    bool setItem(OrganizationDB* pOrgaDB, DRAG_POOL_MODE eMode, Item* pItem, const QPoint& aDropPoint);
    // Names (and one key per name) for the target database to look up;
    // address-book entries (modes 10 and 11) belong to no open database.
    bool insertStrings(OrganizationDB* pOrgaDB, DRAG_POOL_MODE eMode, const QStringList& strListNames,
                       const QStringList& strListKeys, const QPoint& aDropPoint);
    bool insertKeywords(OrganizationDB* pOrgaDB, const QStringList& strListPaths, const QPoint& aDropPoint);
    bool insertCategories(OrganizationDB* pOrgaDB, const QStringList& strListPaths, const QPoint& aDropPoint);
    bool insertNewDepartment(OrganizationDB* pOrgaDB, const QPoint& aDropPoint);
    bool insertNewWorkgroup(OrganizationDB* pOrgaDB, const QPoint& aDropPoint);
    bool setCountry(Country* pNewCountry);
    // A colour dragged onto a graph; an invalid colour leaves the pool empty.
    bool setColor(const QColor& aNewColor);
    // Each language once, in the order given.
    bool insertLanguages(const QList<Language*>& aListNewLanguages);
    // Written by the member-tile drag after its insertItems.
    void setSourceWorkgroup(Workgroup* pWorkgroup) { pSourceWorkgroup = pWorkgroup; }
    // Empties everything and closes the address-book connection.
    void clear();

    // ---- a database or an item goes away ----
    // Before a database releases its items: the pool empties itself when it
    // holds that database's items or names (called by itself for its source).
    void forgetDatabase(OrganizationDB* pOrgaDB);
    // Before an item is destroyed: it leaves the pool.
    void forgetItem(Item* pItem);

    // ---- reading (no checks) ----
    DRAG_POOL_MODE whatIsIn() const { return eMode; }
    int getContentForm() const { return iContentForm; }
    // Whether the drop handlers must look names up instead of taking items.
    bool holdsNames() const { return iContentForm == DPCF_NAMES; }
    QPoint getDropPoint() const { return aDropPoint; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    QStringList getDepartmentNames() const { return strListDepartmentNames; }
    QStringList getWorkgroupNames() const { return strListWorkgroupNames; }
    QStringList getPersonNames() const { return strListPersonNames; }
    QStringList getRoleNames() const { return strListRoleNames; }
    QStringList getMaterialNames() const { return strListMaterialNames; }
    QStringList getKeywords() const { return strListKeywords; }
    QStringList getCategories() const { return strListCategories; }
    QStringList getEntryKeys() const { return strListEntryKeys; }
    // The address-book entries ("note ID;address book") and the names at
    // the same positions: the name list of the pool's mode.
    QStringList getAddressbookEntries() const { return strListEntryKeys; }
    QStringList getNames() const;
    QList<Language*> getLanguages() const { return aListLanguages; }
    Country* getCountry() const { return pCountry; }
    QColor getColor() const { return aColor; }
    Workgroup* getSourceWorkgroup() const { return pSourceWorkgroup; }
    QList<Item*> getItems() const { return aListItems; }

    // ---- queries over the items ----
    QList<Item*> getItemsAsList(ORGA_ITEM_TYPE eType) const;
    // The dropped items of one kind as items of the given database: its own
    // items as they are, those of another database (and names) by their
    // namesakes there; what it does not have is left out.
    QList<Item*> getItemsOf(const OrganizationDB* pOrgaDB, ORGA_ITEM_TYPE eType) const;
    QList<Item*> getPersons() const { return getItemsAsList(ORGA_ITEM_PERSON); }
    QList<Item*> getMaterials() const { return getItemsAsList(ORGA_ITEM_MATERIAL); }
    QList<Item*> getWorkgroupsAsList() const { return getItemsAsList(ORGA_ITEM_WORKGROUP); }
    QList<Item*> getDepartments() const { return getItemsAsList(ORGA_ITEM_DEPARTMENT); }
    QList<Item*> getRoles() const { return getItemsAsList(ORGA_ITEM_ROLE); }
    Item* getFirstItem(ORGA_ITEM_TYPE eType) const;
    int countItems(ORGA_ITEM_TYPE eType) const;
    // Without items the size of the name list of that kind; -1 on failure.
    int countPersons() const;
    int countMaterials() const;
    int countWorkgroups() const;
    int countDepartments() const;
    bool isThisWorkgroupIn(Workgroup* pWorkgroup) const;
    bool isLotusNotesAddressbook() const;

    // ---- hierarchical drops of departments and workgroups ----
    bool areThereRelations(DRAG_POOL_MODE eWhat) const;
    bool areThereDepartmentRelations() const;
    bool areThereWorkgroupRelations() const;
    // Removed from the pool and returned; null when none is left.
    Department* takeFirstDepartmentWithoutParent();
    Workgroup* takeFirstWorkgroupWithoutParent();
    bool exchangeParentDepartment(Department* pOld, Department* pNew);
    bool exchangeParentWorkgroup(Workgroup* pOld, Workgroup* pNew);
    bool setDropParentDepartments(Department* pDepartment);
    bool setDropParentWorkgroups(Workgroup* pWorkgroup);

    // ---- address-book connection ----
    // The open address book of that name ("server!!path" or a local path),
    // opened on first need and kept while the same one is asked for.
    DBDatabase* getDBDatabase(INTERFACE_TYPE eUnused, const QString& strAddressbook);
    bool clearDatabaseConnections();

private:
    // The start of every fill: no connection, nothing held, the new source.
    void beginFill(OrganizationDB* pNewOrgaDB, const QPoint& aNewDropPoint);
    // The mode-dependent end of insertItems and setItem.
    bool finishItemFill();
    void logUnhandledMode(DRAG_POOL_MODE eWhat) const;
    bool holdsItemsOf(OrganizationDB* pOrgaDB) const;
    void watch(OrganizationDB* pWatchedOrgaDB);

    DRAG_POOL_MODE eMode = DP_EMPTY;
    int iContentForm = DPCF_NOT_SET;
    QPoint aDropPoint;
    OrganizationDB* pOrgaDB = nullptr;      // Not owned.
    DBInterface* pDBInterface = nullptr;    // Owned.
    DBDatabase* pDBDatabase = nullptr;      // Owned.
    QStringList strListDepartmentNames;
    QStringList strListWorkgroupNames;
    QStringList strListPersonNames;
    QStringList strListRoleNames;
    QStringList strListMaterialNames;
    QStringList strListKeywords;
    QStringList strListCategories;
    QStringList strListEntryKeys;
    QList<Item*> aListItems;                // Not owned.
    QList<Language*> aListLanguages;        // Not owned.
    Country* pCountry = nullptr;            // Not owned.
    QColor aColor;
    Workgroup* pSourceWorkgroup = nullptr;  // Not owned.
    QList<QMetaObject::Connection> aListConnections;
};
