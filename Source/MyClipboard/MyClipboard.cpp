// The item clipboard: copying, emptying, forgetting a closed database or a
// destroyed item, and the paste tests.

#include "MyClipboard/MyClipboard.h"

#include "AppWin/AppWin.h"
#include "ItemGroup/DepartmentMemberships.h"
#include "ItemGroup/GroupMembers.h"
#include "ItemGroup/RoleMemberships.h"
#include "ItemGroup/SubDepartments.h"
#include "ItemGroup/WorkgroupMemberships.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QPoint>

#include <memory>

// Keeps detached copies of organisation items for pasting and answers which kinds a place can
// take. A list copy sets the watched source database, empties the five lists, clones item by item
// and appends each finished clone through finishCopy; workgroups and departments then get a second
// pass that links the copies among themselves. The lists own the copies, while pOrgaDB and the
// clipboard sources are borrowed, so forgetDatabase and forgetItem must run before those pointers
// go stale. The paste tests look only at which lists are filled, and the existence tests follow
// each copy back to its source.
MyClipboard::MyClipboard() = default;

MyClipboard::~MyClipboard()
{
    QM_GUARD_BEGIN
    // Not clear(): the main window that owns the clipboard is going away
    // itself, its Paste action must not be touched any more.
    stopWatching();
    // The lists hold plain pointers, and a QList of pointers does not delete what they point to,
    // so the copies would leak without this call.
    clearAllLists();
    QM_GUARD_END_VOID
}

// ---- copying ----

void MyClipboard::stopWatching()
{
    // The connections are made to lambdas without a receiver object, and the clipboard is no
    // QObject, so Qt does not end them when the clipboard dies. Each handle must be kept and
    // disconnected here, or a later signal would call a lambda whose captured this is gone.
    for (const QMetaObject::Connection& rConnection : qAsConst(aListConnections))
        QObject::disconnect(rConnection);
    aListConnections.clear();
}

// Dropping the old connections first means that at most one database is watched, and that copying
// twice from the same database does not call forgetDatabase twice for one signal. With null the
// clipboard ends up with no source and no connections, which is how forgetDatabase uses it. The
// lists are not touched here; callers empty them separately.
void MyClipboard::setSourceOrgaDB(OrganizationDB* pNewOrgaDB)
{
    stopWatching();
    pOrgaDB = pNewOrgaDB;
    if (!pNewOrgaDB)
        return;
    // The clipboard outlives the databases it copies from: when one frees
    // its items, no copy may keep pointing into it.
    aListConnections.append(QObject::connect(pNewOrgaDB, &OrganizationDB::itemsAboutToBeFreed,
                                             [this](OrganizationDB* pFreeing) { forgetDatabase(pFreeing); }));
    // Covers a database that is destroyed without having announced it. The pointer is captured
    // because destroyed delivers only a QObject, sent when the OrganizationDB part has already
    // been destructed; forgetDatabase compares this pointer but does not call through it.
    aListConnections.append(
        QObject::connect(pNewOrgaDB, &QObject::destroyed, [this, pNewOrgaDB]() { forgetDatabase(pNewOrgaDB); }));
}

// Success is read from the list of the item's kind: the lists were emptied just before, so an
// entry there can only be the new copy. Parent links are not computed, as a single item has no
// copied relatives; its relations stay as names. For null the old content is kept, but for an
// unhandled kind it has already been discarded when false is returned.
bool MyClipboard::copyItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    setSourceOrgaDB(pItem->getOrgaDB());
    clearAllLists();
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        copyPerson(qobject_cast<Person*>(pItem));
        return !aListPersons.isEmpty();
    case ORGA_ITEM_MATERIAL:
        copyMaterial(qobject_cast<Material*>(pItem));
        return !aListMaterials.isEmpty();
    case ORGA_ITEM_WORKGROUP:
        copyWorkgroup(qobject_cast<Workgroup*>(pItem));
        return !aListWorkgroups.isEmpty();
    case ORGA_ITEM_DEPARTMENT:
        copyDepartment(qobject_cast<Department*>(pItem));
        return !aListDepartments.isEmpty();
    case ORGA_ITEM_ROLE:
        copyRole(qobject_cast<Role*>(pItem));
        return !aListRoles.isEmpty();
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_TYPE: %1").arg(int(pItem->getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

// Items that are null or no Person are logged by copyPerson and skipped, which leaves the list
// shorter than the input. With five items, one of them a Material, four copies are held and the
// answer is false; those four stay pasteable. An empty input gives true and an empty clipboard.
// The other list copies count in the same way.
bool MyClipboard::copyPersons(const QList<Item*>& aListItems, OrganizationDB* pSourceOrgaDB)
{
    QM_GUARD_BEGIN
    setSourceOrgaDB(pSourceOrgaDB);
    clearAllLists();
    for (Item* pItem : aListItems)
        copyPerson(qobject_cast<Person*>(pItem));
    return aListPersons.size() == aListItems.size();
    QM_GUARD_END(false)
}

bool MyClipboard::copyMaterials(const QList<Item*>& aListItems, OrganizationDB* pSourceOrgaDB)
{
    QM_GUARD_BEGIN
    setSourceOrgaDB(pSourceOrgaDB);
    clearAllLists();
    for (Item* pItem : aListItems)
        copyMaterial(qobject_cast<Material*>(pItem));
    return aListMaterials.size() == aListItems.size();
    QM_GUARD_END(false)
}

bool MyClipboard::copyRoles(const QList<Item*>& aListItems, OrganizationDB* pSourceOrgaDB)
{
    QM_GUARD_BEGIN
    setSourceOrgaDB(pSourceOrgaDB);
    clearAllLists();
    for (Item* pItem : aListItems)
        copyRole(qobject_cast<Role*>(pItem));
    return aListRoles.size() == aListItems.size();
    QM_GUARD_END(false)
}

bool MyClipboard::copyWorkgroups(const QList<Item*>& aListItems, OrganizationDB* pSourceOrgaDB)
{
    QM_GUARD_BEGIN
    setSourceOrgaDB(pSourceOrgaDB);
    clearAllLists();
    for (Item* pItem : aListItems)
        copyWorkgroup(qobject_cast<Workgroup*>(pItem));
    // This must wait until the loop has finished: a child may stand before its parent in the list,
    // and the parent's copy would not be found yet.
    computeWorkgroupRelations(aListItems);
    return aListWorkgroups.size() == aListItems.size();
    QM_GUARD_END(false)
}

bool MyClipboard::copyDepartments(const QList<Item*>& aListItems, OrganizationDB* pSourceOrgaDB)
{
    QM_GUARD_BEGIN
    setSourceOrgaDB(pSourceOrgaDB);
    clearAllLists();
    for (Item* pItem : aListItems)
        copyDepartment(qobject_cast<Department*>(pItem));
    computeDepartmentRelations(aListItems);
    return aListDepartments.size() == aListItems.size();
    QM_GUARD_END(false)
}

// Copy, source and list are used unchecked; the callers have tested them. Once appended, the copy
// belongs to the list, and the caller has to release its unique_ptr.
void MyClipboard::finishCopy(Item* pCopy, Item* pSource, QList<Item*>* pList)
{
    pCopy->setClpBdTags(pSource);
    pList->append(pCopy);
}

// Each copy is held by a unique_ptr until it is in its list, so that a
// failure half way leaves neither a leak nor a half-made copy behind.

void MyClipboard::copyPerson(Person* pPerson)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_NULL(pPerson);
        return;
    }
    // Cloned without a database, so the copy does not match when forgetDatabase looks for copies
    // living in the closing one, and it survives. This method neither empties the lists nor sets
    // the source database; a caller using it directly has to do both if it wants a fresh clipboard
    // that follows the right database.
    std::unique_ptr<Person> pCopy(pPerson->clone(nullptr, false));
    if (!pCopy)
    {
        QM_LOG_NULL(pCopy);
        return;
    }
    pCopy->markAsClipboardCopy(pPerson);
    pCopy->setSelected(true, false, true, false);
    // The relations are read from the original person and stored as names, so a paste does not
    // depend on the related departments, workgroups or roles still existing as objects.
    pCopy->setClpBdDepartments(pPerson->getDepartments().getDepartmentsAsStringList(false, nullptr));
    pCopy->setClpBdManagerOfDepartments(
        pPerson->getManagedDepartments().getDepartmentsAsStringList(false, nullptr));
    pCopy->setClpBdWorkgroups(pPerson->getWorkgroups().getMembersAsStringList(false, false, false));
    // From the manager-of memberships, not from the member ones.
    pCopy->setClpBdManagerOfWorkgroups(pPerson->getManagedWorkgroups().getMembersAsStringList(false, false, false));
    pCopy->setClpBdRoles(pPerson->getRoles().getMembersAsStringList(false, false, true));
    finishCopy(pCopy.get(), pPerson, &aListPersons);
    // Only now may the unique_ptr let go. Without the release it would delete the copy at the end
    // of the block and leave a dangling pointer in the list.
    pCopy.release();
    QM_GUARD_END_VOID
}

void MyClipboard::copyMaterial(Material* pMaterial)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_LOG_NULL(pMaterial);
        return;
    }
    std::unique_ptr<Material> pCopy(pMaterial->clone(nullptr, false));
    if (!pCopy)
    {
        QM_LOG_NULL(pCopy);
        return;
    }
    pCopy->markAsClipboardCopy(pMaterial);
    pCopy->setSelected(true, false, false);
    pCopy->setClpBdDepartments(pMaterial->getDepartments().getDepartmentsAsStringList(false, nullptr));
    pCopy->setClpBdWorkgroups(pMaterial->getWorkgroups().getWorkgroupNamesAsStringList());
    finishCopy(pCopy.get(), pMaterial, &aListMaterials);
    pCopy.release();
    QM_GUARD_END_VOID
}

void MyClipboard::copyRole(Role* pRole)
{
    QM_GUARD_BEGIN
    if (!pRole)
    {
        QM_LOG_NULL(pRole);
        return;
    }
    // Unlike persons and materials, a role is cloned into the database of its source. That is what
    // forgetDatabase recognises through getOrgaDB when it removes group copies.
    std::unique_ptr<Role> pCopy(pRole->clone(pRole->getOrgaDB()));
    if (!pCopy)
    {
        QM_LOG_NULL(pCopy);
        return;
    }
    pCopy->markAsClipboardCopy(pRole);
    pCopy->setSelected(true, false, false);
    pCopy->setClpBdHolders(pRole->getMembers().getMembersAsStringList(false, false, true));
    finishCopy(pCopy.get(), pRole, &aListRoles);
    pCopy.release();
    QM_GUARD_END_VOID
}

void MyClipboard::copyWorkgroup(Workgroup* pWorkgroup)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return;
    }
    std::unique_ptr<Workgroup> pCopy(pWorkgroup->clone(pWorkgroup->getOrgaDB()));
    if (!pCopy)
    {
        QM_LOG_NULL(pCopy);
        return;
    }
    pCopy->markAsClipboardCopy(pWorkgroup);
    // The copy starts without position, parents and control of its own. Real parent links are
    // added only by computeWorkgroupRelations, and only to other copies; everything else about the
    // hierarchy is kept as names taken from the source below.
    pCopy->moveTo(QPoint(0, 0));
    pCopy->resetParentWorkgroups();
    pCopy->setWorkgroupControl(nullptr);
    pCopy->setSelected(true, false, false, false);
    pCopy->setClpBdMembers(pWorkgroup->getMembers().getMembersAsStringList(false, false, true));
    pCopy->setClpBdManager(pWorkgroup->getManagerName());
    pCopy->setClpBdParentWorkgroups(pWorkgroup->getParentWorkgroupsStringList());
    pCopy->setClpBdSubWorkgroups(pWorkgroup->getSubWorkgroupsAsStringList(false));
    finishCopy(pCopy.get(), pWorkgroup, &aListWorkgroups);
    pCopy.release();
    QM_GUARD_END_VOID
}

void MyClipboard::copyDepartment(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_NULL(pDepartment);
        return;
    }
    std::unique_ptr<Department> pCopy(pDepartment->clone(pDepartment->getOrgaDB()));
    if (!pCopy)
    {
        QM_LOG_NULL(pCopy);
        return;
    }
    pCopy->markAsClipboardCopy(pDepartment);
    // The copy is cut out of the tree in both directions, so that it does not refer to live
    // departments. computeDepartmentRelations may later give it a copied parent; the names set
    // below are read from the source, whose own links are unchanged.
    pCopy->setParentDepartment(nullptr, -1);
    pCopy->setNoSubDepartment();
    pCopy->setSelected(true, false, false, false);
    pCopy->setClpBdManager(pDepartment->getManagerName());
    pCopy->setClpBdMembers(pDepartment->getMembers().getMembersAsStringList(false, false, true));
    pCopy->setClpBdSubDepartments(pDepartment->getSubDepartments().getDepartmentNames());
    pCopy->setClpBdParentDepartment(pDepartment->getParentDepartmentAsString());
    finishCopy(pCopy.get(), pDepartment, &aListDepartments);
    pCopy.release();
    QM_GUARD_END_VOID
}

// Copies whose source has been forgotten are left out, since null is no usable key. If two copies
// share a source, the later one replaces the earlier in the hash, though both remain in the list.
QHash<Item*, Item*> MyClipboard::copiesBySource(const QList<Item*>& aListCopies)
{
    QHash<Item*, Item*> aHash;
    aHash.reserve(aListCopies.size());
    for (Item* pCopy : aListCopies)
    {
        if (pCopy && pCopy->getClipboardSource())
            aHash.insert(pCopy->getClipboardSource(), pCopy);
    }
    return aHash;
}

// The copies are found by their source, not by their position in the list:
// a copy that failed leaves a gap, and positions would then give the
// following copies the wrong parents.

void MyClipboard::computeWorkgroupRelations(const QList<Item*>& aListSources)
{
    QM_GUARD_BEGIN
    const QHash<Item*, Item*> aHashCopies = copiesBySource(aListWorkgroups);
    for (Item* pSourceItem : aListSources)
    {
        Workgroup* pSource = qobject_cast<Workgroup*>(pSourceItem);
        Workgroup* pCopy = qobject_cast<Workgroup*>(aHashCopies.value(pSourceItem));
        if (!pSource || !pCopy)
            continue;
        // A workgroup can have several parents, and only those copied in the same operation are
        // linked. If a group has parents P and Q but only P was copied with it, the copy gets one
        // link to the copy of P; Q survives just as a name in the copy's parent names. For Q the
        // hash lookup yields null and the cast fails quietly.
        const QList<Item*> aListParents = pSource->getParentWorkgroups();
        for (Item* pParent : aListParents)
        {
            if (Workgroup* pParentCopy = qobject_cast<Workgroup*>(aHashCopies.value(pParent)))
                pCopy->appendParentWorkgroup(pParentCopy);
        }
    }
    QM_GUARD_END_VOID
}

// Gives each copied department the copy of its one parent. For a chain A over B over C of which B
// and C are copied, C's copy is placed under B's copy, while B's copy stays without a parent and
// knows A by name.
void MyClipboard::computeDepartmentRelations(const QList<Item*>& aListSources)
{
    QM_GUARD_BEGIN
    const QHash<Item*, Item*> aHashCopies = copiesBySource(aListDepartments);
    for (Item* pSourceItem : aListSources)
    {
        Department* pSource = qobject_cast<Department*>(pSourceItem);
        Department* pCopy = qobject_cast<Department*>(aHashCopies.value(pSourceItem));
        if (!pSource || !pCopy || !pSource->getParentDepartment())
            continue;
        // A parent that was not copied stays recorded as a name only.
        if (Department* pParentCopy = qobject_cast<Department*>(aHashCopies.value(pSource->getParentDepartment())))
            pCopy->setParentDepartment(pParentCopy, -1);
    }
    QM_GUARD_END_VOID
}

// ---- emptying ----

void MyClipboard::clearList(QList<Item*>* pList)
{
    QM_GUARD_BEGIN
    if (!pList)
    {
        QM_LOG_NULL(pList);
        return;
    }
    // Taken out of the list before it is destroyed: a failure half way must
    // not leave a destroyed copy in the list.
    while (!pList->isEmpty())
        delete pList->takeFirst();
    QM_GUARD_END_VOID
}

// Deletes the copies of all five kinds but keeps the source database set and watched. It leaves
// the Paste action alone, which lets the copy methods and the destructor use it; clear adds that
// step.
void MyClipboard::clearAllLists()
{
    QM_GUARD_BEGIN
    clearList(&aListDepartments);
    clearList(&aListWorkgroups);
    clearList(&aListPersons);
    clearList(&aListRoles);
    clearList(&aListMaterials);
    QM_GUARD_END_VOID
}

void MyClipboard::clear()
{
    QM_GUARD_BEGIN
    clearAllLists();
    if (pAppWin)
        pAppWin->enablePasteAction(false);
    QM_GUARD_END_VOID
}

// ---- a database or an item goes away ----

void MyClipboard::forgetDatabase(OrganizationDB* pClosingOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pClosingOrgaDB)
    {
        QM_LOG_NULL(pClosingOrgaDB);
        return;
    }
    const bool bWasEmpty = isEmpty();
    // The sources are not looked at: they may be gone already. All copies
    // of one copy operation come from the source database.
    const bool bSourcesThere = pOrgaDB == pClosingOrgaDB;
    // The comparison above has to be stored first, because this call resets pOrgaDB and the loop
    // below still needs the answer. It also ends the watching, so the later destruction of the
    // same database does not come back here.
    if (bSourcesThere)
        setSourceOrgaDB(nullptr);
    for (QList<Item*>* pList : {&aListPersons, &aListRoles, &aListDepartments, &aListWorkgroups, &aListMaterials})
    {
        // Runs from the end because removeAt shifts the entries behind the removed one; going
        // forward would skip the entry after each removal.
        for (int i = pList->size() - 1; i >= 0; --i)
        {
            Item* pCopy = pList->at(i);
            if (!pCopy)
                continue;
            // Copies of persons and materials have no database, so they take the other branch and
            // lose only their source, provided the closing database is the one they were copied
            // from. The closing of an unrelated database leaves them as they are.
            if (pCopy->getOrgaDB() == pClosingOrgaDB)
            {
                // A group copy lives in its source database.
                pList->removeAt(i);
                delete pCopy;
            }
            else if (bSourcesThere)
                pCopy->markAsClipboardCopy(nullptr);
        }
    }
    // The action is disabled only when this call emptied the clipboard. If person copies remain,
    // pasting stays possible.
    if (!bWasEmpty && isEmpty() && pAppWin)
        pAppWin->enablePasteAction(false);
    QM_GUARD_END_VOID
}

void MyClipboard::forgetItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    // The copy stays: it can still be pasted, as a new item.
    for (QList<Item*>* pList : {&aListPersons, &aListRoles, &aListDepartments, &aListWorkgroups, &aListMaterials})
    {
        for (Item* pCopy : qAsConst(*pList))
        {
            // Only the address is compared, and the pointer to the item is not followed. Every
            // list is searched to its end, so several copies of the same item are all detached.
            if (pCopy && pCopy->getClipboardSource() == pItem)
                pCopy->markAsClipboardCopy(nullptr);
        }
    }
    QM_GUARD_END_VOID
}

// ---- content ----

Person* MyClipboard::getFirstPerson() const
{
    QM_GUARD_BEGIN
    return aListPersons.isEmpty() ? nullptr : qobject_cast<Person*>(aListPersons.first());
    QM_GUARD_END(nullptr)
}

Material* MyClipboard::getFirstMaterial() const
{
    QM_GUARD_BEGIN
    return aListMaterials.isEmpty() ? nullptr : qobject_cast<Material*>(aListMaterials.first());
    QM_GUARD_END(nullptr)
}

Role* MyClipboard::getFirstRole() const
{
    QM_GUARD_BEGIN
    return aListRoles.isEmpty() ? nullptr : qobject_cast<Role*>(aListRoles.first());
    QM_GUARD_END(nullptr)
}

Workgroup* MyClipboard::getFirstWorkgroup() const
{
    QM_GUARD_BEGIN
    return aListWorkgroups.isEmpty() ? nullptr : qobject_cast<Workgroup*>(aListWorkgroups.first());
    QM_GUARD_END(nullptr)
}

Department* MyClipboard::getFirstDepartment() const
{
    QM_GUARD_BEGIN
    return aListDepartments.isEmpty() ? nullptr : qobject_cast<Department*>(aListDepartments.first());
    QM_GUARD_END(nullptr)
}

// The lists are tested in a fixed order, which matters only if single-item copy methods have
// filled more than one. Compare the answer with CIT_NOTHING and do not use it as a truth value:
// CIT_PERSONS is 0 and CIT_NOTHING is 1.
CLIPBOARD_ITEM_TYPE MyClipboard::whatIsIn() const
{
    QM_GUARD_BEGIN
    if (!aListPersons.isEmpty())
        return CIT_PERSONS;
    if (!aListRoles.isEmpty())
        return CIT_ROLES;
    if (!aListDepartments.isEmpty())
        return CIT_DEPARTMENTS;
    if (!aListWorkgroups.isEmpty())
        return CIT_WORKGROUPS;
    if (!aListMaterials.isEmpty())
        return CIT_MATERIALS;
    return CIT_NOTHING;
    QM_GUARD_END(CIT_NOTHING)
}

// Each flag is one bit, so kinds combine with a bitwise or. Departments, persons and materials
// give 4 + 1 + 16 = 21; with only roles in the clipboard, bit 2 is missing from 21 and the answer
// is false.
bool MyClipboard::holdsOneOf(int iFlags) const
{
    return ((iFlags & LF_PERSONS) && !aListPersons.isEmpty()) || ((iFlags & LF_ROLES) && !aListRoles.isEmpty()) ||
           ((iFlags & LF_DEPARTMENTS) && !aListDepartments.isEmpty()) ||
           ((iFlags & LF_WORKGROUPS) && !aListWorkgroups.isEmpty()) ||
           ((iFlags & LF_MATERIALS) && !aListMaterials.isEmpty());
}

// Beyond its own kind, a place may accept items that can be related to what it shows, such as
// persons in the role table. The graphs accept only their own kind.
bool MyClipboard::canSatisfyThis(CLIPBOARD_FOCUS eFocus) const
{
    QM_GUARD_BEGIN
    switch (eFocus)
    {
    case CF_DEPARTMENT_TABLE:
        return holdsOneOf(LF_DEPARTMENTS | LF_PERSONS | LF_MATERIALS);
    case CF_DEPARTMENT_GRAPH:
        return holdsOneOf(LF_DEPARTMENTS);
    case CF_WORKGROUP_TABLE:
        return holdsOneOf(LF_WORKGROUPS | LF_PERSONS | LF_MATERIALS);
    case CF_WORKGROUP_GRAPH:
        return holdsOneOf(LF_WORKGROUPS);
    case CF_PERSON_TABLE:
        return holdsOneOf(LF_PERSONS | LF_ROLES | LF_WORKGROUPS | LF_DEPARTMENTS);
    case CF_ROLE_TABLE:
        return holdsOneOf(LF_ROLES | LF_PERSONS);
    case CF_MATERIAL_TABLE:
        return holdsOneOf(LF_MATERIALS | LF_WORKGROUPS | LF_DEPARTMENTS);
    case CF_ANYWHERE:
    case CF_ITEM_GRAPH_BUSINESS_CARD_MENU:
        return holdsOneOf(LF_ALL);
    case CF_DEPARTMENT_BOX:
        return holdsOneOf(LF_PERSONS | LF_MATERIALS | LF_DEPARTMENTS);
    case CF_WORKGROUP_BOX:
        return holdsOneOf(LF_PERSONS | LF_MATERIALS | LF_WORKGROUPS);
    case CF_BUSINESS_CARD:
        return holdsOneOf(LF_ROLES | LF_WORKGROUPS);
    // This focus alone does not tell which kind of item the card shows, and the accepted kinds
    // depend on that. The menu focus above, in contrast, accepts whatever is held.
    case CF_ITEM_GRAPH_BUSINESS_CARD:
        QM_LOG_WARN(QStringLiteral("Business cards in item graph should be queried by canSatisfyThis( Item* )"));
        return false;
    default:
        return false;
    }
    QM_GUARD_END(false)
}

bool MyClipboard::canSatisfyThis(Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return holdsOneOf(LF_ROLES | LF_WORKGROUPS | LF_DEPARTMENTS);
    case ORGA_ITEM_MATERIAL:
        return holdsOneOf(LF_WORKGROUPS | LF_DEPARTMENTS);
    case ORGA_ITEM_WORKGROUP:
        // Cards of groups follow the same rule as the group's box, so a change to the box case in
        // the other overload changes the cards too.
        return canSatisfyThis(CF_WORKGROUP_BOX);
    case ORGA_ITEM_DEPARTMENT:
        return canSatisfyThis(CF_DEPARTMENT_BOX);
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return holdsOneOf(LF_PERSONS);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pItem->getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

// ---- do the sources still exist ----

bool MyClipboard::doesItemExistInThisDatabase(Item* pCopy, OrganizationDB* pTargetOrgaDB) const
{
    QM_GUARD_BEGIN
    if (!pCopy)
    {
        QM_LOG_NULL(pCopy);
        return false;
    }
    // The source is dereferenced here, so an item that is destroyed must have been passed to
    // forgetItem before. A cut item is still known as source but is marked deleted, and therefore
    // counts as not existing, as does a source in another database.
    const Item* pSource = pCopy->getClipboardSource();
    return pSource && !pSource->isDeleted() && pSource->getOrgaDB() == pTargetOrgaDB;
    QM_GUARD_END(false)
}

// Stops at the first copy whose source is missing. An empty list gives true, so a caller that
// needs something to paste has to check the content separately.
bool MyClipboard::doAllExist(const QList<Item*>& aList, OrganizationDB* pTargetOrgaDB) const
{
    for (Item* pCopy : aList)
    {
        if (!doesItemExistInThisDatabase(pCopy, pTargetOrgaDB))
            return false;
    }
    return true;
}

bool MyClipboard::doAllPersonsExist(OrganizationDB* pTargetOrgaDB) const
{
    QM_GUARD_BEGIN
    return doAllExist(aListPersons, pTargetOrgaDB);
    QM_GUARD_END(false)
}

bool MyClipboard::doAllMaterialsExist(OrganizationDB* pTargetOrgaDB) const
{
    QM_GUARD_BEGIN
    return doAllExist(aListMaterials, pTargetOrgaDB);
    QM_GUARD_END(false)
}

bool MyClipboard::doAllRolesExist(OrganizationDB* pTargetOrgaDB) const
{
    QM_GUARD_BEGIN
    return doAllExist(aListRoles, pTargetOrgaDB);
    QM_GUARD_END(false)
}

bool MyClipboard::doAllWorkgroupsExist(OrganizationDB* pTargetOrgaDB) const
{
    QM_GUARD_BEGIN
    return doAllExist(aListWorkgroups, pTargetOrgaDB);
    QM_GUARD_END(false)
}

bool MyClipboard::doAllDepartmentsExist(OrganizationDB* pTargetOrgaDB) const
{
    QM_GUARD_BEGIN
    return doAllExist(aListDepartments, pTargetOrgaDB);
    QM_GUARD_END(false)
}
