// The canvas's hit tests and the selection of boxes and member cards.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/OnOffField.h"
#include "DragAndDrop/DragExecutor.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>

// The point has to be in unzoomed canvas coordinates, like rect(false). Where visible boxes
// overlap, the first one in the list wins; a point beside them all gives null.
DepartmentControl* DepartmentGraphWorkspace::getDepartmentControl(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->isVisible(false) && pControl->rect(false).contains(aPoint))
            return pControl;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// The field's own rectangle is tested, not that of its box, so a hit on a field does not depend on
// getDepartmentControl().
OnOffField* DepartmentGraphWorkspace::getOnOffField(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        // A box hidden under a collapsed ancestor keeps its field where it
        // was; only the fields of visible boxes are there to be hit.
        OnOffField* pField = pControl->getOnOffField();
        if (pField && pControl->isVisible(false) && pField->rect(false).contains(aPoint))
            return pField;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Visits the whole list so that at most one box keeps the flag. A null box, or bOver false, clears
// it everywhere.
void DepartmentGraphWorkspace::setMouseOverFlag(DepartmentControl* pDepartmentControl, bool bOver)
{
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->setMouseOverFlag(pControl == pDepartmentControl && bOver);
    QM_GUARD_END_VOID
}

// Replaces the selection instead of adding to it: a box whose centre lies outside aRect, or that
// is hidden, is deselected. The rectangle is in unzoomed coordinates.
void DepartmentGraphWorkspace::selectControls(const QRect& aRect)
{
    QM_GUARD_BEGIN
    const bool bWasBulk = bBulkSelection;
    // The flag stays set during the loop. Its old value is kept so that, inside a larger bulk
    // operation, this call leaves the painting to the outer one.
    bBulkSelection = true;
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        const QRect aBox = pControl->rect(false);
        // A box at x = 10 with a width of 120 ends at 129, so its centre is (10 + 129) / 2 = 69.
        // Touching a box's border is therefore not enough to select it.
        const QPoint aCentre((aBox.left() + aBox.right()) / 2, (aBox.top() + aBox.bottom()) / 2);
        pControl->setSelected(pControl->isVisible(false) && aRect.contains(aCentre), true, false);
    }
    bBulkSelection = bWasBulk;
    if (!bBulkSelection)
        deliverPaintEvents();
    QM_GUARD_END_VOID
}

// Visibility is not asked for, so a selected box under a collapsed ancestor counts too.
bool DepartmentGraphWorkspace::areThereSelectedDepartments() const
{
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->isSelected())
            return true;
    return false;
}

bool DepartmentGraphWorkspace::areThereSelectedBusinessCards() const
{
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->areThereSelectedBusinessCards())
            return true;
    return false;
}

// An empty list also gives true; the result does not tell whether a card changed.
bool DepartmentGraphWorkspace::selectAllBusinessCards(bool bSelect)
{
    QM_GUARD_BEGIN
    for (DepartmentControl* pControl : aListDepartmentControls)
        pControl->selectBusinessCards(bSelect);
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::isInternalDrag(const QDropEvent* pEvent)
{
    return DragExecutor::isInternalDrag(pEvent);
}

// Dispatches the paint events already queued for this widget at once and leaves its other queued
// events to the event loop.
void DepartmentGraphWorkspace::deliverPaintEvents()
{
    QCoreApplication::sendPostedEvents(this, QEvent::Paint);
}

void DepartmentGraphWorkspace::hideDragRect()
{
    deliverPaintEvents();
}

void DepartmentGraphWorkspace::setDropTargetHighlights()
{
    QM_GUARD_BEGIN
    // The mark shares the display state with the highlight filter: a box
    // the filter highlights gets its state back from the filter.
    HighlightItems* pFilter = pDepartmentGraph ? pDepartmentGraph->getHighlightItems() : nullptr;
    const bool bFilter = pFilter && pFilter->isAnyHighlightActive();
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        if (pControl->getItemDisplayState() != IDS_HIGHLIGHTED)
            continue;
        // The mark has to go first: refreshing the filter before it would let this call wipe out
        // the state the filter has just set.
        pControl->highlightAsDropTarget(false);
        if (bFilter)
            pControl->refreshHighlights(pFilter);
    }
    QM_GUARD_END_VOID
}
