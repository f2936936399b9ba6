// OrganizationDB: what a drop asks of the database. Items dropped from
// another open database onto a graph of this one arrive through dropThis,
// which hands the drag pool to the drop of its kind; roles dropped on a role
// become its sub-roles. The drops of departments and workgroups live in
// OrganizationDBGroupDrops.cpp, those of persons and materials in
// OrganizationDBMemberDrops.cpp; this file also holds what they share.
//
// Nothing dropped here keeps a pointer into the database it came from:
// every item is re-created or cloned for this database, and its relations
// are looked up here by name.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/DropSupport.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// ---- what the drops share ----

namespace DropSupport
{
DragPool* dragPool()
{
    DragPool* pDragPool = pAppWin ? pAppWin->getDragPool() : nullptr;
    if (!pDragPool)
        QM_LOG_NULL(pDragPool);
    return pDragPool;
}

QString withoutLeadingBlanks(QString strText)
{
    Functions::eraseLeadingChars(&strText, QLatin1Char(' '));
    return strText;
}

BulkScope::BulkScope(OrganizationDB* pNewOrgaDB) : pOrgaDB(pNewOrgaDB), bBefore(pNewOrgaDB->bBulkOperation)
{
    pOrgaDB->bBulkOperation = true;
}

BulkScope::~BulkScope()
{
    pOrgaDB->bBulkOperation = bBefore;
    pOrgaDB->somethingChanged();
}

namespace
{
// The number of groups above an item; a group met twice (cyclic data) ends
// the walk.
int countAncestors(Item* pItem)
{
    QSet<Item*> aSetSeen;
    QList<Item*> aListOpen{pItem};
    while (!aListOpen.isEmpty())
    {
        Item* pOpen = aListOpen.takeLast();
        QList<Item*> aListParents;
        if (Department* pDepartment = qobject_cast<Department*>(pOpen))
        {
            if (Department* pParent = pDepartment->getParentDepartment())
                aListParents.append(pParent);
        }
        else if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pOpen))
            aListParents = pWorkgroup->getParentWorkgroups();
        for (Item* pParent : qAsConst(aListParents))
        {
            if (pParent && pParent != pItem && !aSetSeen.contains(pParent))
            {
                aSetSeen.insert(pParent);
                aListOpen.append(pParent);
            }
        }
    }
    return aSetSeen.size();
}

// Deepest first: a group has more ancestors than its parent.
QList<Item*> deepestFirst(const QList<Item*>& aListItems)
{
    QHash<Item*, int> aHashDepths;
    for (Item* pItem : aListItems)
        aHashDepths.insert(pItem, countAncestors(pItem));
    QList<Item*> aListSorted = aListItems;
    std::stable_sort(aListSorted.begin(), aListSorted.end(),
                     [&aHashDepths](Item* pA, Item* pB) { return aHashDepths.value(pA) > aHashDepths.value(pB); });
    return aListSorted;
}
} // namespace

bool deleteMovedGroups(const QList<Item*>& aListMoved)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (Item* pItem : deepestFirst(aListMoved))
    {
        if (Department* pDepartment = qobject_cast<Department*>(pItem))
            bResult = pDepartment->doDelete() && bResult;
        else if (Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pItem))
            bResult = pWorkgroup->doDelete(true) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}
} // namespace DropSupport

// ---- the entry of the graphs ----

bool OrganizationDB::dropThis(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool)
        return false;
    // The graphs move items inside their own database themselves.
    if (pDragPool->getOrgaDB() == this)
        return false;
    DropSupport::BulkScope aBulk(this);
    bool bResult = true;
    const DRAG_POOL_MODE eMode = pDragPool->whatIsIn();
    switch (eMode)
    {
    case DP_DEPARTMENTS:
        bResult = dropDepartmentsFromDragPool(eAction);
        break;
    case DP_WORKGROUPS:
        bResult = dropWorkgroupsFromDragPool(eAction);
        break;
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_4:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
    case DP_TILE_PERSON:
        bResult = dropPersonsFromDragPool(eAction);
        break;
    case DP_ROLES:
        bResult = dropRolesFromDragPool(eAction);
        break;
    case DP_ADDRESS_BOOK_PERSONS:
        bResult = dropAddressbookPersonsFromDragPool(eAction, nullptr);
        break;
    case DP_ADDRESS_BOOK_WORKGROUPS:
        bResult = dropAddressbookWorkgroupsFromDragPool(eAction);
        break;
    case DP_MATERIALS:
        bResult = dropMaterialsFromDragPool(eAction);
        break;
    case DP_KEYWORDS:
    case DP_CATEGORIES:
    case DP_COUNTRY:
    case DP_LANGUAGES:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(int(eMode)));
        break;
    }
    return bResult;
    QM_GUARD_END(false)
}

// ---- roles ----

bool OrganizationDB::dropRolesFromDragPool(Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool)
        return false;
    if (eAction == Qt::MoveAction)
    {
        AppWin::endWait();
        if (Prompter::question(nullptr, tr("Dropping Roles..."),
                               tr("Roles can only be copied.\nDo you want to copy them?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
            return false;
    }
    DropSupport::BulkScope aBulk(this);
    QList<Item*> aListRoles;
    if (pDragPool->holdsNames())
    {
        OrganizationDB* pSourceDB = pDragPool->getOrgaDB();
        for (const QString& strName : pDragPool->getNames())
        {
            const QString strKey = DropSupport::withoutLeadingBlanks(strName);
            if (Role* pRole = pSourceDB ? pSourceDB->getRoleByName(strKey) : nullptr)
                aListRoles.append(pRole);
        }
    }
    else
        aListRoles = pDragPool->getRoles();
    // Only copied: a role that exists here is refused by the creation,
    // which says so. The dragged roles stay where they are.
    for (Item* pItem : qAsConst(aListRoles))
    {
        Role* pRole = static_cast<Role*>(pItem);
        createARole(pRole->getName(false, false, false), pRole->getParameter(), pRole->getDescription(), pAppWin);
    }
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::dropRolesOnRole(const QList<Item*>& aListRoles, Role* pTargetRole, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    if (!pTargetRole)
    {
        QM_LOG_NULL(pTargetRole);
        return false;
    }
    const QString strTargetName = pTargetRole->getName(false, false, false);
    bool bResult = true;
    for (Item* pItem : aListRoles)
    {
        Role* pDropped = qobject_cast<Role*>(pItem);
        if (!pDropped)
            continue;
        const QString strSubParameter =
            pDropped->getParameter().isEmpty() ? pDropped->getName(false, false, false) : pDropped->getParameter();
        bool bCreated = false;
        if (!doesThisRoleExist(strTargetName + cRolePathDelimiter + strSubParameter))
        {
            bCreated = createARole(strTargetName, strSubParameter, pDropped->getDescription(), pAppWin) != nullptr;
            bResult = bCreated && bResult;
        }
        // A move takes the dropped role away only when a new sub-role now
        // stands for it. Where the key existed already nothing replaces it:
        // that existing role may be the dropped role itself.
        if (eAction == Qt::MoveAction && bCreated && pDropped != pTargetRole && pDropped->getOrgaDB() == this)
            bResult = pDropped->doDelete() && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}
