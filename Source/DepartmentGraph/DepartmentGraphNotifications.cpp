// The database's change notifications that reach the canvas through the
// document window: a changed person or material resource repaints the
// cards that show it, a changed department its box.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "Items/Item.h"
#include "log4cxx/LogMacros.h"

// The result tells whether the item's type is known here, not whether anything was repainted: a
// department without a box still gives true. Null and types outside the list are logged and give
// false.
bool DepartmentGraphWorkspace::itemChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
        updateBusinessCard(pItem);
        return true;
    case ORGA_ITEM_DEPARTMENT:
        invalidateDepartment(pItem);
        return true;
    // These types are accepted without a repaint. Listing them keeps them out of the default
    // branch, which would log an error.
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_ROLE:
        return true;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled Item type: %1").arg(int(pItem->getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

// Nothing is repainted here, only the type is checked. A new item type needs a case here and in
// itemChanged, or both log it and return false.
bool DepartmentGraphWorkspace::itemDeleted(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    // The boxes and cards of deleted items are removed by their owners.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        return true;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled Item type: %1").arg(int(pItem->getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

// Boxes are matched by pointer, so pItem must be the very object a box holds. Without a match
// nothing happens.
void DepartmentGraphWorkspace::invalidateDepartment(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        if (pControl->getDepartment() != pItem)
            continue;
        // The highlights come before update(), which only queues the repaint, so that the box is
        // painted with the new ones.
        if (pDepartmentGraph)
            pControl->refreshHighlights(pDepartmentGraph->getHighlightItems());
        pControl->update();
        deliverPaintEvents();
        return;
    }
    QM_GUARD_END_VOID
}

bool DepartmentGraphWorkspace::updateBusinessCard(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    // Each box is asked, without the early exit of invalidateDepartment, so a person with cards in
    // several departments is renewed in all of them. Paint events are delivered once, after the
    // loop.
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->updateBusinessCard(pItem);
    deliverPaintEvents();
    return true;
    QM_GUARD_END(false)
}
