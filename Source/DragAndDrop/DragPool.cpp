// The drag pool: filling, reading, the hierarchical drop helpers and the
// address-book connection.

#include "DragAndDrop/DragPool.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QSet>

namespace
{
// The set compares pointers, not names. A null entry in the pool becomes a member too, so a caller
// has to rule out a null parent before it asks the set.
QSet<Item*> toSet(const QList<Item*>& aListItems)
{
    return QSet<Item*>(aListItems.begin(), aListItems.end());
}

// The name a dropped item of another database is known by here.
QString getLookupName(const Item* pItem)
{
    // The text chosen here must match what lookUpByNames searches by for the same kind: the full
    // name for a person, the sort key for a department or role, the plain name otherwise. Change
    // both functions together, or items of another database are no longer found here.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return static_cast<const Person*>(pItem)->getFirstFullName();
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        return pItem->getSortKey(); // name and path, name and parameter
    default:
        return pItem->getName(false, false, false);
    }
}

// The items of this database that names of one kind stand for.
QList<Item*> lookUpByNames(const OrganizationDB* pOrgaDB, ORGA_ITEM_TYPE eType, const QStringList& strListNames)
{
    // getItemsOf calls this even when no foreign item was dropped, so an empty list ends here
    // without a query to the database.
    if (strListNames.isEmpty())
        return QList<Item*>();
    switch (eType)
    {
    case ORGA_ITEM_DEPARTMENT:
        return pOrgaDB->getDepartmentsByNameAndPathAsList(strListNames);
    case ORGA_ITEM_WORKGROUP:
        return pOrgaDB->getWorkgroupsByNameAsList(strListNames);
    case ORGA_ITEM_PERSON:
        return pOrgaDB->getPersonsByFullName(strListNames, false);
    case ORGA_ITEM_ROLE:
        return pOrgaDB->getRolesByNameAndParameterAsList(strListNames);
    case ORGA_ITEM_MATERIAL:
        return pOrgaDB->getMaterialsByName(strListNames);
    // A kind without a lookup, ORGA_ITEM_DUMMY_ROLE among them, yields an empty list and no log
    // entry.
    default:
        return QList<Item*>();
    }
}

// Picks the list by the kind asked for, whereas DragPool::getNames goes by the mode of the pool.
// Asking a pool of person names for roles therefore gives an empty list, not the person names.
QStringList getPoolNames(const DragPool* pDragPool, ORGA_ITEM_TYPE eType)
{
    switch (eType)
    {
    case ORGA_ITEM_DEPARTMENT:
        return pDragPool->getDepartmentNames();
    case ORGA_ITEM_WORKGROUP:
        return pDragPool->getWorkgroupNames();
    case ORGA_ITEM_PERSON:
        return pDragPool->getPersonNames();
    case ORGA_ITEM_ROLE:
        return pDragPool->getRoleNames();
    case ORGA_ITEM_MATERIAL:
        return pDragPool->getMaterialNames();
    default:
        return QStringList();
    }
}
} // namespace

DragPool::DragPool() = default;

DragPool::~DragPool()
{
    // An address book that a drop opened may still be held here, and the pool owns it together
    // with its back end.
    QM_GUARD_BEGIN
    clearDatabaseConnections();
    QM_GUARD_END_VOID
}

// ---- filling ----

void DragPool::beginFill(OrganizationDB* pNewOrgaDB, const QPoint& aNewDropPoint)
{
    // This must come first: clear() also resets pOrgaDB, so setting the new database before it
    // would lose it. Since every fill starts here, a fill that is refused later has already
    // discarded the previous drag.
    clear();
    pOrgaDB = pNewOrgaDB;
    aDropPoint = aNewDropPoint;
    watch(pNewOrgaDB);
}

// Moves the subscription to the database of the current fill, with null ending it. clear() leaves
// the connections in place, and a signal that arrives after it finds no database and no items to
// match and changes nothing.
void DragPool::watch(OrganizationDB* pWatchedOrgaDB)
{
    // Without this, filling repeatedly from one database would stack up connections, and a
    // database of an earlier drag would keep calling in.
    for (const QMetaObject::Connection& rConnection : qAsConst(aListConnections))
        disconnect(rConnection);
    aListConnections.clear();
    if (!pWatchedOrgaDB)
        return;
    // Nothing empties the pool after a drop: it must not keep the items of
    // a database that goes away.
    aListConnections.append(connect(pWatchedOrgaDB, &OrganizationDB::itemsAboutToBeFreed, this,
                                    [this](OrganizationDB* pFreeing) { forgetDatabase(pFreeing); }));
    // By the time destroyed is emitted only the QObject part of the database is left, so the
    // captured pointer serves for comparison alone.
    aListConnections.append(connect(pWatchedOrgaDB, &QObject::destroyed, this,
                                    [this, pWatchedOrgaDB]() { forgetDatabase(pWatchedOrgaDB); }));
}

void DragPool::clear()
{
    QM_GUARD_BEGIN
    // Everything goes, not only the items and names: keywords, categories,
    // keys, languages or a source workgroup left from an earlier drag would
    // otherwise be read by a later drop of another kind.
    strListDepartmentNames.clear();
    strListWorkgroupNames.clear();
    strListPersonNames.clear();
    strListRoleNames.clear();
    strListMaterialNames.clear();
    strListKeywords.clear();
    strListCategories.clear();
    strListEntryKeys.clear();
    aListItems.clear();
    aListLanguages.clear();
    pCountry = nullptr;
    aColor = QColor();
    pSourceWorkgroup = nullptr;
    pOrgaDB = nullptr;
    eMode = DP_EMPTY;
    // The address book opened for a drop goes as well, so a pointer obtained from getDBDatabase is
    // dead after clear() and thus after the start of the next fill.
    clearDatabaseConnections();
    QM_GUARD_END_VOID
}

void DragPool::logUnhandledMode(DRAG_POOL_MODE eWhat) const
{
    QM_LOG_WARN(QStringLiteral("Unhandled eWhatIsIn: %1").arg(int(eWhat)));
}

// Last step of insertItems and setItem, which must have set eMode and aListItems before. Drop
// parents are stored on the items and not in the pool, so clear() does not remove them;
// departments and workgroups dragged a second time would still name the parents of the earlier
// drop unless they were reset here.
bool DragPool::finishItemFill()
{
    switch (eMode)
    {
    case DP_DEPARTMENTS:
        setDropParentDepartments(nullptr);
        return true;
    case DP_WORKGROUPS:
    case DP_ADDRESS_BOOK_WORKGROUPS:
        setDropParentWorkgroups(nullptr);
        return true;
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_4:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
    case DP_ROLES:
    case DP_ADDRESS_BOOK_PERSONS:
    case DP_TILE_PERSON:
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
    case DP_CARD_MATERIAL:
        return true;
    case DP_KEYWORDS:
    case DP_CATEGORIES:
    case DP_COUNTRY:
    case DP_LANGUAGES:
    {
        const DRAG_POOL_MODE eRefused = eMode;
        if (eRefused == DP_KEYWORDS)
            QM_LOG_WARN(QStringLiteral("Unsupported DP_KEYWORDS. Use insertKeywords instead"));
        else if (eRefused == DP_CATEGORIES)
            QM_LOG_WARN(QStringLiteral("Unsupported DP_CATEGORIES use insertCategories instead"));
        else if (eRefused == DP_COUNTRY)
            QM_LOG_WARN(QStringLiteral("Unsupported DP_COUNTRY. Use insertCountry instead"));
        else
            QM_LOG_WARN(QStringLiteral("Unsupported DP_LANGUAGES. Use insertLanguages instead"));
        // A refused fill leaves nothing behind: a drop in a tag, country or
        // language mode would otherwise act on these items.
        clear();
        return false;
    }
    // A mode not listed above is only logged: the items stay in the pool and the fill counts as
    // successful.
    default:
        logUnhandledMode(eMode);
        return true;
    }
}

// DP_EMPTY as the mode means that the kind is taken from the first item. A list of a person
// followed by a role becomes DP_PERSONS; the role stays in the list and is still found by
// getItemsAsList with its own type.
bool DragPool::insertItems(OrganizationDB* pNewOrgaDB, DRAG_POOL_MODE eNewMode, const QList<Item*>& aListNewItems,
                           const QPoint& aNewDropPoint)
{
    QM_GUARD_BEGIN
    beginFill(pNewOrgaDB, aNewDropPoint);
    if (aListNewItems.isEmpty())
        return false;
    if (eNewMode == DP_EMPTY)
    {
        const Item* pFirst = aListNewItems.first();
        // A null first item gets the unknown type, which ends in the default branch below as a
        // refusal instead of being dereferenced.
        const ORGA_ITEM_TYPE eType = pFirst ? pFirst->getItemType() : ORGA_ITEM_UNKNOWN;
        switch (eType)
        {
        case ORGA_ITEM_PERSON:
            eNewMode = DP_PERSONS;
            break;
        case ORGA_ITEM_MATERIAL:
            eNewMode = DP_MATERIALS;
            break;
        case ORGA_ITEM_WORKGROUP:
            eNewMode = DP_WORKGROUPS;
            break;
        case ORGA_ITEM_DEPARTMENT:
            eNewMode = DP_DEPARTMENTS;
            break;
        case ORGA_ITEM_ROLE:
        case ORGA_ITEM_DUMMY_ROLE:
            eNewMode = DP_ROLES;
            break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(eType)));
            return false;
        }
    }
    // Mode and items are stored only after the checks above, so a refused call leaves the pool
    // with DP_EMPTY and no items.
    eMode = eNewMode;
    iContentForm = DPCF_ITEMS;
    aListItems = aListNewItems;
    return finishItemFill();
    QM_GUARD_END(false)
}

// The counterpart of insertItems for a single item, except that the mode is not derived from the
// item. A null item returns false and leaves the pool emptied, because beginFill has run by then.
bool DragPool::setItem(OrganizationDB* pNewOrgaDB, DRAG_POOL_MODE eNewMode, Item* pItem, const QPoint& aNewDropPoint)
{
    QM_GUARD_BEGIN
    beginFill(pNewOrgaDB, aNewDropPoint);
    if (!pItem)
        return false;
    eMode = eNewMode;
    iContentForm = DPCF_ITEMS;
    aListItems.append(pItem);
    if (eNewMode == DP_EMPTY)
        return false;
    return finishItemFill();
    QM_GUARD_END(false)
}

// The mode selects the one list that receives the names; the keys are stored whatever the mode.
// The items stay empty, which makes the count methods fall back to the names and getItemsOf look
// them up in the receiving database.
bool DragPool::insertStrings(OrganizationDB* pNewOrgaDB, DRAG_POOL_MODE eNewMode, const QStringList& strListNames,
                             const QStringList& strListKeys, const QPoint& aNewDropPoint)
{
    QM_GUARD_BEGIN
    beginFill(pNewOrgaDB, aNewDropPoint);
    strListEntryKeys = strListKeys;
    // Set before the mode is checked, so each refusal below has to pass through the clear() at the
    // end to take it back.
    eMode = eNewMode;
    iContentForm = DPCF_NAMES;
    switch (eNewMode)
    {
    case DP_DEPARTMENTS:
        strListDepartmentNames = strListNames;
        return true;
    case DP_WORKGROUPS:
        strListWorkgroupNames = strListNames;
        return true;
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_4:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
        strListPersonNames = strListNames;
        return true;
    case DP_ROLES:
        strListRoleNames = strListNames;
        return true;
    case DP_MATERIALS:
        strListMaterialNames = strListNames;
        return true;
    case DP_KEYWORDS:
        strListKeywords = strListNames;
        return true;
    case DP_CATEGORIES:
        strListCategories = strListNames;
        return true;
    case DP_ADDRESS_BOOK_PERSONS:
        strListPersonNames = strListNames;
        pOrgaDB = nullptr; // address-book entries belong to no open database
        return true;
    case DP_ADDRESS_BOOK_WORKGROUPS:
        strListWorkgroupNames = strListNames;
        // With no database and no items left to match, forgetDatabase keeps these names when the
        // database passed to the fill closes.
        pOrgaDB = nullptr;
        return true;
    case DP_COUNTRY:
        QM_LOG_WARN(QStringLiteral("Country is not supported as stringlist"));
        break;
    case DP_LANGUAGES:
        QM_LOG_WARN(QStringLiteral("Languages are not supported as stringlist"));
        break;
    // The tile modes and DP_CARD_MATERIAL also end here: finishItemFill accepts them for items,
    // but there is no list of names for them.
    default:
        logUnhandledMode(eNewMode);
        break;
    }
    // Refused: a country or language drop must not find a null country or
    // no languages in a pool that claims to hold them.
    clear();
    return false;
    QM_GUARD_END(false)
}

bool DragPool::insertKeywords(OrganizationDB* pNewOrgaDB, const QStringList& strListPaths, const QPoint& aNewDropPoint)
{
    return insertStrings(pNewOrgaDB, DP_KEYWORDS, strListPaths, QStringList(), aNewDropPoint);
}

bool DragPool::insertCategories(OrganizationDB* pNewOrgaDB, const QStringList& strListPaths,
                                const QPoint& aNewDropPoint)
{
    return insertStrings(pNewOrgaDB, DP_CATEGORIES, strListPaths, QStringList(), aNewDropPoint);
}

// The mode is the whole message: neither items nor names are stored, so getNames returns an empty
// list and countDepartments returns 0.
bool DragPool::insertNewDepartment(OrganizationDB* pNewOrgaDB, const QPoint& aNewDropPoint)
{
    QM_GUARD_BEGIN
    beginFill(pNewOrgaDB, aNewDropPoint);
    eMode = DP_NEW_DEPARTMENT;
    iContentForm = DPCF_NAMES;
    return true;
    QM_GUARD_END(false)
}

bool DragPool::insertNewWorkgroup(OrganizationDB* pNewOrgaDB, const QPoint& aNewDropPoint)
{
    QM_GUARD_BEGIN
    beginFill(pNewOrgaDB, aNewDropPoint);
    eMode = DP_NEW_WORKGROUP;
    iContentForm = DPCF_NAMES;
    return true;
    QM_GUARD_END(false)
}

// The null database passed to beginFill also ends the watching of the earlier one. The pool stores
// the bare pointer, and clear() merely resets it without deleting the country.
bool DragPool::setCountry(Country* pNewCountry)
{
    QM_GUARD_BEGIN
    // A country belongs to no database; the items and the database of an
    // earlier drag go, so that they cannot outlive their database here.
    beginFill(nullptr, QPoint());
    pCountry = pNewCountry;
    iContentForm = DPCF_COUNTRY;
    eMode = DP_COUNTRY;
    return true;
    QM_GUARD_END(false)
}

// An invalid color is refused after beginFill, so the call returns false and the earlier drag is
// gone all the same.
bool DragPool::setColor(const QColor& aNewColor)
{
    QM_GUARD_BEGIN
    beginFill(nullptr, QPoint());
    if (!aNewColor.isValid())
        return false;
    aColor = aNewColor;
    eMode = DP_COLOR;
    return true;
    QM_GUARD_END(false)
}

// Repeated languages are stored once, at their first position: a list A, B, A becomes A, B. An
// empty list is accepted and gives a pool in DP_LANGUAGES without languages.
bool DragPool::insertLanguages(const QList<Language*>& aListNewLanguages)
{
    QM_GUARD_BEGIN
    beginFill(nullptr, QPoint());
    for (Language* pLanguage : aListNewLanguages)
    {
        if (!aListLanguages.contains(pLanguage))
            aListLanguages.append(pLanguage);
    }
    // The form says items although aListItems stays empty, as languages have their own list.
    // forgetItem has to make an exception for DP_LANGUAGES because of this.
    iContentForm = DPCF_ITEMS;
    eMode = DP_LANGUAGES;
    return true;
    QM_GUARD_END(false)
}

// ---- a database or an item goes away ----

bool DragPool::holdsItemsOf(OrganizationDB* pDB) const
{
    // The items are asked one by one because they need not belong to the database the fill named.
    // This dereferences them, so they must still exist when it runs.
    for (const Item* pItem : aListItems)
    {
        if (pItem && pItem->getOrgaDB() == pDB)
            return true;
    }
    return pSourceWorkgroup && pSourceWorkgroup->getOrgaDB() == pDB;
}

void DragPool::forgetDatabase(OrganizationDB* pClosingOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pClosingOrgaDB)
    {
        QM_LOG_NULL(pClosingOrgaDB);
        return;
    }
    // The order of the two tests matters. When the pool's own database matches, the items are not
    // touched, which is needed when the call comes from destroyed and they may already be freed.
    if (pOrgaDB == pClosingOrgaDB || holdsItemsOf(pClosingOrgaDB))
        clear();
    QM_GUARD_END_VOID
}

// Must run while the item still exists, since the other entries are compared with it and the casts
// below work on live objects. It removes the item from the list, from the source workgroup and
// from the drop parents of the items that stay.
void DragPool::forgetItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    aListItems.removeAll(pItem);
    if (pSourceWorkgroup == pItem)
        pSourceWorkgroup = nullptr;
    // The others may name it as their parent for a hierarchical drop.
    for (Item* pOther : qAsConst(aListItems))
    {
        // A department has a single drop parent, which is reset if it is the departing item. A
        // workgroup has a list of them, from which only that item is removed, so its other drop
        // parents survive.
        if (Department* pDepartment = qobject_cast<Department*>(pOther))
        {
            if (pDepartment->getDropParent() == pItem)
                pDepartment->setDropParent(nullptr);
        }
        else if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pOther))
            pWorkgroup->getDropParentWorkgroups().removeAll(pItem);
    }
    // When the last item leaves, the pool must not go on claiming a kind of item. Pools of names,
    // countries and languages have an empty item list from the start, so the form and the mode are
    // tested to leave them alone.
    if (aListItems.isEmpty() && iContentForm == DPCF_ITEMS && eMode != DP_LANGUAGES)
        eMode = DP_EMPTY;
    QM_GUARD_END_VOID
}

// ---- reading ----

QStringList DragPool::getNames() const
{
    // Only a fill by names gives a result here. A pool filled with items returns an empty list
    // even for a matching mode, because the fill cleared the name lists and left them so.
    QM_GUARD_BEGIN
    switch (eMode)
    {
    case DP_DEPARTMENTS:
        return strListDepartmentNames;
    case DP_WORKGROUPS:
    case DP_ADDRESS_BOOK_WORKGROUPS:
        return strListWorkgroupNames;
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_4:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
    case DP_ADDRESS_BOOK_PERSONS:
        return strListPersonNames;
    case DP_ROLES:
        return strListRoleNames;
    case DP_MATERIALS:
        return strListMaterialNames;
    case DP_KEYWORDS:
        return strListKeywords;
    case DP_CATEGORIES:
        return strListCategories;
    default:
        return QStringList();
    }
    QM_GUARD_END(QStringList())
}

// The type must match exactly and the order of the pool is kept. Null entries are skipped, so
// callers may dereference the result unchecked. An item of type ORGA_ITEM_DUMMY_ROLE is not found
// under ORGA_ITEM_ROLE, although insertItems gives both the mode DP_ROLES.
QList<Item*> DragPool::getItemsAsList(ORGA_ITEM_TYPE eType) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListResult;
    for (Item* pItem : aListItems)
    {
        if (pItem && pItem->getItemType() == eType)
            aListResult.append(pItem);
    }
    return aListResult;
    QM_GUARD_END(QList<Item*>())
}

Item* DragPool::getFirstItem(ORGA_ITEM_TYPE eType) const
{
    QM_GUARD_BEGIN
    for (Item* pItem : aListItems)
    {
        if (pItem && pItem->getItemType() == eType)
            return pItem;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

int DragPool::countItems(ORGA_ITEM_TYPE eType) const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    for (const Item* pItem : aListItems)
    {
        if (pItem && pItem->getItemType() == eType)
            ++iCount;
    }
    return iCount;
    QM_GUARD_END(-1)
}

// The names count only while there are no items. Two persons and a role as items give 2, four
// names without items give 4, and a pool that holds only roles as items gives 0.
int DragPool::countPersons() const
{
    QM_GUARD_BEGIN
    return aListItems.isEmpty() ? strListPersonNames.size() : countItems(ORGA_ITEM_PERSON);
    QM_GUARD_END(-1)
}

int DragPool::countMaterials() const
{
    QM_GUARD_BEGIN
    return aListItems.isEmpty() ? strListMaterialNames.size() : countItems(ORGA_ITEM_MATERIAL);
    QM_GUARD_END(-1)
}

// Workgroups of an address book are counted too, as insertStrings puts their names into the same
// list.
int DragPool::countWorkgroups() const
{
    QM_GUARD_BEGIN
    return aListItems.isEmpty() ? strListWorkgroupNames.size() : countItems(ORGA_ITEM_WORKGROUP);
    QM_GUARD_END(-1)
}

// The take functions remove items from the pool, so this number shrinks while a hierarchical drop
// works through it. Once the items are used up the name list decides, which is empty after a fill
// with items, and the result is 0.
int DragPool::countDepartments() const
{
    QM_GUARD_BEGIN
    return aListItems.isEmpty() ? strListDepartmentNames.size() : countItems(ORGA_ITEM_DEPARTMENT);
    QM_GUARD_END(-1)
}

// Compares pointers, so a workgroup of the same name in another database does not count. The null
// test keeps a null argument from matching a null entry.
bool DragPool::isThisWorkgroupIn(Workgroup* pWorkgroup) const
{
    QM_GUARD_BEGIN
    return pWorkgroup && aListItems.contains(pWorkgroup);
    QM_GUARD_END(false)
}

bool DragPool::isLotusNotesAddressbook() const
{
    QM_GUARD_BEGIN
    if (eMode == DP_ADDRESS_BOOK_PERSONS || eMode == DP_ADDRESS_BOOK_WORKGROUPS)
        return true;
    // The comparison relies on the order of the enumeration: a mode placed after DP_LANGUAGES is
    // logged as unhandled here and in areThereRelations. The answer stays false either way.
    if (eMode == DP_UNUSED_19 || eMode > DP_LANGUAGES)
        logUnhandledMode(eMode);
    return false;
    QM_GUARD_END(false)
}

// ---- hierarchical drops ----

bool DragPool::areThereRelations(DRAG_POOL_MODE eWhat) const
{
    QM_GUARD_BEGIN
    if (eWhat == DP_DEPARTMENTS)
        return areThereDepartmentRelations();
    if (eWhat == DP_WORKGROUPS)
        return areThereWorkgroupRelations();
    if (eWhat == DP_UNUSED_19 || eWhat > DP_LANGUAGES)
        logUnhandledMode(eWhat);
    return false;
    QM_GUARD_END(false)
}

bool DragPool::areThereDepartmentRelations() const
{
    QM_GUARD_BEGIN
    // A set: the pool may hold many departments.
    const QSet<Item*> aSetItems = toSet(aListItems);
    // Only the direct parent counts. With A above B above C and just A and C in the pool, the
    // answer is false, because the parent of C is B.
    for (Item* pItem : aListItems)
    {
        const Department* pDepartment = qobject_cast<const Department*>(pItem);
        // The parent is tested for null before the lookup, as a null entry in the pool would
        // otherwise make a top-level department look like a child.
        if (pDepartment && pDepartment->getParentDepartment() && aSetItems.contains(pDepartment->getParentDepartment()))
            return true;
    }
    return false;
    QM_GUARD_END(false)
}

bool DragPool::areThereWorkgroupRelations() const
{
    QM_GUARD_BEGIN
    const QSet<Item*> aSetItems = toSet(aListItems);
    // A workgroup can have several parents, and one of them in the pool is enough. The parents it
    // really has are read here, not the drop parents.
    for (Item* pItem : aListItems)
    {
        const Workgroup* pWorkgroup = qobject_cast<const Workgroup*>(pItem);
        if (!pWorkgroup)
            continue;
        const QList<Item*> aListParents = pWorkgroup->getParentWorkgroups();
        for (Item* pParent : aListParents)
        {
            if (aSetItems.contains(pParent))
                return true;
        }
    }
    return false;
    QM_GUARD_END(false)
}

Department* DragPool::takeFirstDepartmentWithoutParent()
{
    // The set is built anew on each call, which is what produces the top-down order. With A above
    // B above C in the pool, the first call takes A; A is then missing from the set, so the next
    // call takes B and the one after it C.
    QM_GUARD_BEGIN
    const QSet<Item*> aSetItems = toSet(aListItems);
    for (int i = 0; i < aListItems.size(); ++i)
    {
        Department* pDepartment = qobject_cast<Department*>(aListItems.at(i));
        if (!pDepartment)
            continue;
        Department* pParent = pDepartment->getParentDepartment();
        if (!pParent || !aSetItems.contains(pParent))
        {
            // Removing shifts the later entries, which does no harm to the loop because the method
            // returns at once.
            aListItems.removeAt(i);
            return pDepartment;
        }
    }
    // Null means that no department is left, or that each one left has its parent in the pool as
    // well.
    return nullptr;
    QM_GUARD_END(nullptr)
}

Workgroup* DragPool::takeFirstWorkgroupWithoutParent()
{
    QM_GUARD_BEGIN
    const QSet<Item*> aSetItems = toSet(aListItems);
    // As for departments, but a workgroup is free only when none of its parents is still in the
    // pool. With W below P and Q, W is taken after both P and Q.
    for (int i = 0; i < aListItems.size(); ++i)
    {
        Workgroup* pWorkgroup = qobject_cast<Workgroup*>(aListItems.at(i));
        if (!pWorkgroup)
            continue;
        bool bParentDragged = false;
        const QList<Item*> aListParents = pWorkgroup->getParentWorkgroups();
        for (Item* pParent : aListParents)
        {
            if (aSetItems.contains(pParent))
            {
                bParentDragged = true;
                break;
            }
        }
        if (!bParentDragged)
        {
            aListItems.removeAt(i);
            return pWorkgroup;
        }
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

bool DragPool::exchangeParentDepartment(Department* pOld, Department* pNew)
{
    QM_GUARD_BEGIN
    for (Item* pItem : qAsConst(aListItems))
    {
        Department* pDepartment = qobject_cast<Department*>(pItem);
        if (pDepartment && pDepartment->getParentDepartment() == pOld)
            pDepartment->setDropParent(pNew);
    }
    return true;
    QM_GUARD_END(false)
}

bool DragPool::exchangeParentWorkgroup(Workgroup* pOld, Workgroup* pNew)
{
    QM_GUARD_BEGIN
    // The drop parents collect the stand-ins of the dragged parents, one per
    // exchange. They are not a copy of the parent list with one entry
    // replaced: a second exchange would undo the first one's replacement,
    // and parents that were not dragged would stay in the list and become
    // parents in the receiving database, pointing into the database the
    // drag came from.
    for (Item* pItem : qAsConst(aListItems))
    {
        Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pItem);
        if (!pWorkgroup || !pWorkgroup->getParentWorkgroups().contains(pOld))
            continue;
        // It has to be a reference: appending to a copy would not reach the workgroup. With W
        // below P and Q and an empty list at first, exchanging P for P2 and then Q for Q2 leaves
        // P2 and Q2.
        QList<Item*>& rListDropParents = pWorkgroup->getDropParentWorkgroups();
        if (pNew && !rListDropParents.contains(pNew))
            rListDropParents.append(pNew);
    }
    return true;
    QM_GUARD_END(false)
}

bool DragPool::setDropParentDepartments(Department* pDepartment)
{
    // Sets the same drop parent for the departments that are in the pool at this moment; null
    // removes it, which is how finishItemFill uses it.
    QM_GUARD_BEGIN
    for (Item* pItem : qAsConst(aListItems))
    {
        if (Department* pDragged = qobject_cast<Department*>(pItem))
            pDragged->setDropParent(pDepartment);
    }
    return true;
    QM_GUARD_END(false)
}

bool DragPool::setDropParentWorkgroups(Workgroup* pWorkgroup)
{
    QM_GUARD_BEGIN
    for (Item* pItem : qAsConst(aListItems))
    {
        if (Workgroup* pDragged = qobject_cast<Workgroup*>(pItem))
        {
            // Cleared first, so that the given workgroup ends up as the only drop parent, and null
            // leaves the list empty.
            pDragged->clearDropParentWorkgroups();
            if (pWorkgroup)
                pDragged->getDropParentWorkgroups().append(pWorkgroup);
        }
    }
    return true;
    QM_GUARD_END(false)
}

// ---- address-book connection ----

DBDatabase* DragPool::getDBDatabase(INTERFACE_TYPE /*eUnused*/, const QString& strAddressbook)
{
    // The pool keeps one address book open and hands out the same object while the reference stays
    // the same. The caller does not own it and must not keep it across a call for another book.
    QM_GUARD_BEGIN
    if (strAddressbook.isEmpty())
        return nullptr;
    // Address books are always Notes directories, whatever is asked for.
    if (!pDBInterface)
        pDBInterface = new DBInterface(INTF_NOTES);
    if (pDBDatabase)
    {
        // A reference on a server ("server!!path") is the same book only
        // on the same server.
        const QString strOpen = strAddressbook.contains(QLatin1String("!!"))
                                    ? pDBDatabase->getServerName() + QStringLiteral("!!") +
                                          pDBDatabase->getFileNameAndPath()
                                    : pDBDatabase->getFileNameAndPath();
        if (strOpen == strAddressbook)
            return pDBDatabase;
        // The old book is closed before the new one is opened. If opening then fails, neither is
        // available, and the next call tries again because the pointer is null.
        delete pDBDatabase;
        pDBDatabase = nullptr;
    }
    QString strServer;
    QString strPath = strAddressbook;
    if (strAddressbook.contains(QLatin1String("!!")))
    {
        // Splitting at '!' turns "srv!!dir/a!b.nsf" into "srv", an empty part, "dir/a" and
        // "b.nsf". Part 0 is the server, and everything from part 2 on is joined again to
        // "dir/a!b.nsf".
        strServer = strAddressbook.section(QLatin1Char('!'), 0, 0);
        // A path may hold a '!' itself: it runs to the end.
        strPath = strAddressbook.section(QLatin1Char('!'), 2);
    }
    pDBDatabase = pDBInterface->openAddressbook(strServer, strPath, QString(), false);
    if (!pDBDatabase)
    {
        Prompter::warning(pAppWin, tr("Dropping Failed"),
                          tr("The address book '%1' could not be opened.").arg(strAddressbook), QMessageBox::Ok);
        return nullptr;
    }
    return pDBDatabase;
    QM_GUARD_END(nullptr)
}

// May be called repeatedly, since deleting a null pointer has no effect and both pointers are
// reset. getDBDatabase creates the back end again when it is next needed.
bool DragPool::clearDatabaseConnections()
{
    QM_GUARD_BEGIN
    // The address book first: the back end it came from must outlive it.
    delete pDBDatabase;
    pDBDatabase = nullptr;
    delete pDBInterface;
    pDBInterface = nullptr;
    return true;
    QM_GUARD_END(false)
}

// The dropped items of one kind as items of this database: names are looked
// up here; items of this database are taken as they are, those of another
// database by their names. Names not found are left out.
QList<Item*> DragPool::getItemsOf(const OrganizationDB* pOrgaDB, ORGA_ITEM_TYPE eType) const
{
    // The parameter pOrgaDB hides the member of the same name: here it is the receiving database,
    // not the one the drag came from.
    QM_GUARD_BEGIN
    if (iContentForm != DPCF_ITEMS)
    {
        if (!pOrgaDB)
        {
            QM_LOG_NULL(pOrgaDB);
            return QList<Item*>();
        }
        return lookUpByNames(pOrgaDB, eType, getPoolNames(this, eType));
    }
    QList<Item*> aListDropped;
    QStringList strListForeignNames;
    // This local list hides the member and holds only the non-null items of the requested kind, so
    // the loop needs no null test.
    const QList<Item*> aListItems = getItemsAsList(eType);
    for (Item* pItem : aListItems)
    {
        if (pItem->getOrgaDB() == pOrgaDB)
            aListDropped.append(pItem);
        else
            strListForeignNames.append(getLookupName(pItem));
    }
    // Without a receiving database the foreign names cannot be resolved and those items are left
    // out.
    if (pOrgaDB)
    {
        for (Item* pItem : lookUpByNames(pOrgaDB, eType, strListForeignNames))
        {
            // A foreign item may stand for an item that was also dragged directly, and a lookup
            // may return an item twice; it is still listed once. Items of this database come
            // first, those found by name after them.
            if (!aListDropped.contains(pItem))
                aListDropped.append(pItem);
        }
    }
    return aListDropped;
    QM_GUARD_END(QList<Item*>())
}
