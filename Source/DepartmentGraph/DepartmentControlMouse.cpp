// The box and the mouse, as the canvas hands the events on: selection by
// click and Ctrl-click, the colour of the colour tool bar, the menu on a
// right click, the property box, and the drag of the selected departments.

#include "DepartmentGraph/DepartmentControl.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

// Records what the later move and release events need: the press point, whether a modifier was
// held and whether the box was already selected.
void DepartmentControl::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    const QColor aColor = pAppWin ? pAppWin->getCursorColor() : QColor();
    // A valid cursor colour means that a left click paints the box instead of selecting it. This
    // path returns before any press state is recorded, so the release must not rely on that state
    // while a colour is active. Other buttons go on as usual.
    if (aColor.isValid() && pRepresentedDepartment && pEvent->button() == Qt::LeftButton)
    {
        if (pDepartmentGraphWorkspace)
            pDepartmentGraphWorkspace->selectAll(false, true);
        pRepresentedDepartment->setBkdColor(aColor);
        update();
        return;
    }
    if (pRepresentedDepartment && pRepresentedDepartment->isDeleted())
        return;
    aPressPoint = pEvent->pos();
    bPlainClick = !(pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    // Marks this box as the origin of the press; mouseMoveEvent() compares against it, so that
    // only this box starts a drag.
    if (pAppWin)
        pAppWin->pPressedObject = this;
    if (pEvent->button() == Qt::LeftButton)
    {
        // Must be read before the selection changes below, because the release needs the state
        // from before the press.
        bSelectedAtPress = isSelected();
        if (pDepartmentGraphWorkspace)
        {
            // A plain press on an unselected box drops the old selection. On a selected box the
            // other boxes stay selected, so that a drag can still take them all along.
            if (bPlainClick && !bSelectedAtPress)
                pDepartmentGraphWorkspace->selectAll(false, true);
            else
                pDepartmentGraphWorkspace->selectAllBusinessCards(false);
        }
        if (!pRepresentedDepartment)
            return;
        // With Ctrl or Shift held, this deselects the box for good. After a plain press the box is
        // selected again, either by the release or by runDrag().
        if (bSelectedAtPress)
        {
            setSelected(false, true, true);
            update();
        }
        else
        {
            setSelected(true, true, true);
        }
    }
    else if (pEvent->button() == Qt::RightButton)
    {
        // A right press inside a selection keeps it, so that the menu's Cut and Copy reach all of
        // it.
        if (!isSelected() && pDepartmentGraphWorkspace)
            pDepartmentGraphWorkspace->selectAll(false, true);
        setSelected(true, true, false);
    }
    // Not forced: a property box that is already visible follows the click, but a closed one stays
    // closed.
    if (pRepresentedDepartment)
        showProperties(false);
    QM_GUARD_END_VOID
}

void DepartmentControl::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || !pAppWin || pAppWin->getCursorColor().isValid())
        return;
    if (pRepresentedDepartment && pRepresentedDepartment->isDeleted())
        return;
    // The distance is the sum of both axes. With a start distance of 10, a move from (10,10) to
    // (16,15) counts 11 and starts the timer, while one to (13,14) counts 7 and does not. The drag
    // itself does not run in this handler.
    if ((aPressPoint - pEvent->pos()).manhattanLength() >= QApplication::startDragDistance() &&
        (pEvent->buttons() & Qt::LeftButton) && pAppWin->pPressedObject == this && !pAppWin->bDragInProgress)
        getDragTimer()->start();
    QM_GUARD_END_VOID
}

void DepartmentControl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    if (pRepresentedDepartment && pRepresentedDepartment->isDeleted())
        return;
    if (pEvent->button() == Qt::RightButton)
    {
        // The menu opens on release, when the right press has already settled the selection.
        if (pRepresentedDepartment)
            executePopupMenu(pEvent->pos());
        return;
    }
    const bool bColor = pAppWin && pAppWin->getCursorColor().isValid();
    if (!bColor && bPlainClick && bSelectedAtPress)
    {
        // A plain click on a box of a selection leaves it selected alone.
        if (pDepartmentGraphWorkspace)
            pDepartmentGraphWorkspace->selectAll(false, true);
        setSelected(true, false, false);
    }
    QM_GUARD_END_VOID
}

void DepartmentControl::mouseDoubleClickEvent(QMouseEvent*)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return;
    setSelected(false, true, true);
    showProperties(true);
    QM_GUARD_END_VOID
}

void DepartmentControl::showProperties()
{
    showProperties(true);
}

// With bForce the property box is filled even if it is not visible yet; without it, only a visible
// one is updated.
void DepartmentControl::showProperties(bool bForce)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
    {
        QM_LOG_WARN("pDepartment not found");
        return;
    }
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(bForce) : nullptr;
    if (pPropertyBox && (pPropertyBox->isVisible() || bForce))
        pPropertyBox->setMode(pRepresentedDepartment, nullptr, getDepartmentGraph(), nullptr, nullptr, true, false, 0);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// The drag

void DepartmentControl::dragTimerHdl()
{
    if (!pAppWin)
    {
        QM_LOG_NULL(pAppWin);
        return;
    }
    // Set for the whole drag: meanwhile no box or card starts another one.
    pAppWin->bDragInProgress = true;
    runDrag();
    // Tested again because the drag processes events before it returns.
    if (pAppWin)
        pAppWin->bDragInProgress = false;
}

void DepartmentControl::runDrag()
{
    QM_GUARD_BEGIN
    if (!isSelected())
        setSelected(true, true, true);
    // Fetched after the box has been selected, so that the dragged box is part of its own drag.
    const QList<Item*> aListSelected = pOrgaDB ? pOrgaDB->getSelectedDepartmentsAsList(false) : QList<Item*>();
    if (DragPool* pDragPool = pAppWin->getDragPool())
        pDragPool->insertItems(pOrgaDB, DP_DEPARTMENTS, aListSelected, pos(false));
    // The cursor shows at least one department, even if the list is empty.
    const int iCount = aListSelected.isEmpty() ? 1 : aListSelected.size();
    // The source is also the parent of the drag object. With the canvas as parent, the drag
    // survives the deletion of this box during a drop.
    QObject* pSource = pDepartmentGraphWorkspace ? static_cast<QObject*>(pDepartmentGraphWorkspace)
                                                 : static_cast<QObject*>(this);
    // The payload travels in the drag pool; the data object stays empty.
    QDrag* pDrag = new QDrag(pSource);
    pDrag->setMimeData(new QMimeData);
    pDrag->setDragCursor(pAppWin->getCursorDepartments(iCount, false).pixmap(), Qt::MoveAction);
    pDrag->setDragCursor(pAppWin->getCursorDepartments(iCount, true).pixmap(), Qt::CopyAction);
    const QPixmap aPixmap = getPixmap();
    if (!aPixmap.isNull())
        pDrag->setPixmap(aPixmap);
    // A drop may re-create the boxes and delete this one.
    QPointer<QDrag> pGuardedDrag(pDrag);
    DragExecutor::exec(pDrag, Qt::MoveAction, Qt::MoveAction);
    // The guarded pointer becomes null if the drag object was deleted in the meantime, which
    // avoids deleting it twice.
    if (pGuardedDrag)
        pGuardedDrag->deleteLater();
    QM_GUARD_END_VOID
}
