// What the drag pool does when it is dropped on a workgroup (the workgroup
// graph's boxes, the navigator and the perspective matrix call these):
// workgroups become sub-workgroups, persons members or the manager,
// material resources members; a colour, keywords or categories are taken.
//
// The pool's items are taken as items of this workgroup's database: those
// of another database by their namesakes here, so that no relation points
// into a database that may close first.
//
// While the workgroup graph shows the workgroup, its box carries the group
// drops out (it asks, shows the wait state and rebuilds its tiles); the box
// comes back here for nothing, so each drop is written once.

#include "Items/Group/Workgroup.h"

#include "DragAndDrop/DragPool.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

bool Workgroup::drop(DragPool* pDragPool)
{
    QM_GUARD_BEGIN
    if (!pDragPool)
    {
        QM_LOG_NULL(pDragPool);
        return false;
    }
    const int iMode = pDragPool->whatIsIn();
    switch (iMode)
    {
    case DP_WORKGROUPS:
    case DP_ADDRESS_BOOK_WORKGROUPS:
        return dropSubWorkgroups(pDragPool);
    case DP_PERSONS:
    case DP_UNUSED_5:
    case DP_ADDRESS_BOOK_PERSONS:
    case DP_TILE_PERSON:
        return dropPersonsAsMembers(pDragPool);
    case DP_UNUSED_6:
        // The manager drag: the first person becomes the manager.
        return dropManager(pDragPool);
    case DP_COLOR:
        // No colour leaves the workgroup's own.
        if (pDragPool->getColor().isValid())
            setBkdColor(pDragPool->getColor());
        return true;
    case DP_MATERIALS:
    case DP_TILE_MATERIAL:
    case DP_UNUSED_17:
        return dropMaterials(pDragPool);
    case DP_KEYWORDS:
        return addKeywords(pDragPool->getKeywords(), true);
    case DP_CATEGORIES:
        return addCategories(pDragPool->getCategories(), true);
    case DP_NEW_WORKGROUP:
    case DP_COUNTRY:
    case DP_LANGUAGES:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(iMode));
        return true;
    }
    QM_GUARD_END(false)
}

bool Workgroup::dropSubWorkgroups(DragPool* pDragPool)
{
    QM_GUARD_BEGIN
    if (!pDragPool)
        return false;
    bool bFlag = true;
    bool bResult = true;
    for (Item* pItem : pDragPool->getItemsOf(getOrgaDB(), ORGA_ITEM_WORKGROUP))
        bResult = dropSubWorkgroup(static_cast<Workgroup*>(pItem), &bFlag) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool Workgroup::dropSubWorkgroup(Workgroup* pWorkgroup, bool* pbFlag)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_WARN_NULL(pWorkgroup);
        return false;
    }
    if (pWorkgroupControl)
        return pWorkgroupControl->dropSubWorkgroup(Qt::CopyAction, pWorkgroup, true, true, pbFlag);
    // Through the parent rules, not past them: a workgroup dropped on
    // itself is refused with their message, and a parent is never listed
    // twice (a workgroup that is a sub-workgroup already stays one).
    if (pWorkgroup->hasThisParentWorkgroup(this))
        return true;
    if (!pWorkgroup->insertParentWorkgroup(this, false))
        return false;
    markModifiedUnlessLoading();
    return true;
    QM_GUARD_END(false)
}

bool Workgroup::dropManager(DragPool* pDragPool)
{
    if (pDragPool && pWorkgroupControl)
        return pWorkgroupControl->dropManager(Qt::CopyAction);
    return setManagerFromDragPool(pDragPool);
}

bool Workgroup::dropPersonsAsMembers(DragPool* pDragPool)
{
    if (pDragPool && pWorkgroupControl)
        return pWorkgroupControl->dropPersonsAsMembers(Qt::CopyAction);
    return addMembersFromDragPool(pDragPool, ORGA_ITEM_PERSON, true);
}

bool Workgroup::dropMaterials(DragPool* pDragPool)
{
    if (pDragPool && pWorkgroupControl)
        return pWorkgroupControl->dropMaterials(Qt::CopyAction);
    return addMembersFromDragPool(pDragPool, ORGA_ITEM_MATERIAL, true);
}
