// Selection, the mouse handlers the canvas forwards, and the drag of a card.

#include "BusinessCards/BusinessCardControl.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

// Keeps a card's selection in step with its item and turns mouse input into selecting, colouring,
// moving, dragging or opening the menu. A press records the card in pAppWin->pPressedObject and
// the point in aPressPoint; the move handler relies on both, so it must follow a press on the same
// card. A plain move past the drag distance starts a timer, and dragTimerHdl then runs the drag
// with bDragInProgress set. The dragged item travels in the application's drag pool, which runDrag
// has to fill before the drag is executed. A drop can delete the card, so runDrag touches only
// local variables after it.
void BusinessCardControl::setSelected(bool bSelect)
{
    QM_GUARD_BEGIN
    if (bSelected == bSelect)
        return;
    // Stored before the item is told: should the item's setSelected lead back here with the same
    // value, the check above ends the round.
    bSelected = bSelect;
    if (pItem)
    {
        // The casts below are unchecked, so the item type must agree with the real class of the
        // item. A new kind of item needs its own case here, in runDrag and in the picture and type
        // name switches.
        switch (pItem->getItemType())
        {
        case ORGA_ITEM_PERSON:
            static_cast<Person*>(pItem)->setSelected(bSelect, true, true, false);
            break;
        case ORGA_ITEM_MATERIAL:
            static_cast<Material*>(pItem)->setSelected(bSelect, true, false);
            break;
        case ORGA_ITEM_WORKGROUP:
            static_cast<Workgroup*>(pItem)->setSelected(bSelect, true, true, false);
            break;
        case ORGA_ITEM_DEPARTMENT:
            static_cast<Department*>(pItem)->setSelected(bSelect, true, true, false);
            break;
        case ORGA_ITEM_ROLE:
            static_cast<Role*>(pItem)->setSelected(bSelect, true, false);
            break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pItem->getItemType())));
            return;
        }
    }
    update();
    QM_GUARD_END_VOID
}

// The state takes effect at the next paint: IDS_FADED draws the card at 0.3 opacity and stops it
// from counting as opaque in startLook.
void BusinessCardControl::setItemDisplayState(ITEM_DISPLAY_STATE eState)
{
    if (eDisplayState == eState)
        return;
    eDisplayState = eState;
    update();
}

// ---------------------------------------------------------------------------
// Mouse

void BusinessCardControl::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
    {
        QM_LOG_NULL(pEvent);
        return;
    }
    // mouseMoveEvent compares this pointer with itself, so a move with the button held is ignored
    // by cards on which the press did not begin.
    if (pAppWin)
        pAppWin->pPressedObject = this;
    aPressPoint = pEvent->pos();
    // A colour picked in the colour tool bar goes onto the item.
    if (pAppWin && pAppWin->getCursorColor().isValid() && pEvent->button() == Qt::LeftButton)
    {
        // The press is used up by the colouring: selection and property box stay as they are. Only
        // the left button colours, so a right press still selects the card before its menu opens.
        setBkdColor(pAppWin->getCursorColor());
        update();
        return;
    }
    if (pEvent->modifiers() & Qt::ControlModifier)
    {
        if (pDepartmentGraphWorkspace)
            pDepartmentGraphWorkspace->selectAll(false, false);
        // Inverts the state selectAll has left, so the order of the two calls matters.
        setSelected(!bSelected);
    }
    else
    {
        if (pDepartmentGraphWorkspace)
            pDepartmentGraphWorkspace->selectAll(false, true);
        // Comes after selectAll, so this card ends up selected whatever that call did to it.
        setSelected(true);
    }
    // The box is asked for with false and is not shown or raised here; bringing it up is left to
    // the double click and to the Properties command. A right press leaves its content alone.
    if (pEvent->button() != Qt::RightButton && pItem && pAppWin)
    {
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->setMode(pItem, nullptr, pDepartmentGraph, nullptr, nullptr, false, false, 0);
    }
    QM_GUARD_END_VOID
}

void BusinessCardControl::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || !(pEvent->buttons() & Qt::LeftButton) || !pAppWin || pAppWin->pPressedObject != this)
        return;
    // Ctrl or Shift moves the card within the graph; a plain move starts a drag and drop. Without
    // a workspace a plain move shifts the card too.
    const bool bMoveKeys = pEvent->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (!bMoveKeys && pDepartmentGraphWorkspace)
    {
        // The distance is the sum of both axes: from (10,10) to (16,15) it is 6 + 5 = 11, enough
        // for a limit of 10. While a drag is running the timer is not started again.
        if ((aPressPoint - pEvent->pos()).manhattanLength() >= QApplication::startDragDistance() &&
            !pAppWin->bDragInProgress)
            getDragTimer()->start();
        return;
    }
    // The card moves by the pointer's way since aPressPoint. Pressed at (5,5) with the card at
    // (100,50), a move to (25,5) gives (120,50).
    const QPoint aNewPos = pEvent->pos() + pos(false) - aPressPoint;
    if (aNewPos == pos(false))
        return;
    moveTo(aNewPos);
    // Makes the next event count from here. Without it the way already covered would be added
    // again at each move.
    aPressPoint = pEvent->pos();
    if ((pEvent->modifiers() & Qt::ShiftModifier) && pDepartmentGraphWorkspace)
        arrangeBusinessCardControlsStretched();
    QM_GUARD_END_VOID
}

// The menu opens on release, after the press has selected the card. Its commands can delete the
// card, so nothing may follow the call that uses it.
void BusinessCardControl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pEvent && pEvent->button() == Qt::RightButton)
        executePopupMenu(pEvent->pos());
    QM_GUARD_END_VOID
}

void BusinessCardControl::mouseDoubleClickEvent(QMouseEvent*)
{
    QM_GUARD_BEGIN
    if (!pItem || !pAppWin)
        return;
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(true);
    if (!pPropertyBox)
        return;
    pPropertyBox->show();
    pPropertyBox->raise();
    pPropertyBox->setMode(pItem, nullptr, pDepartmentGraph, nullptr, nullptr, true, false, 0);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Drag

void BusinessCardControl::dragTimerHdl()
{
    if (!pAppWin)
    {
        QM_LOG_NULL(pAppWin);
        return;
    }
    // Set for the whole drag, whatever happens in it: while it is set no
    // card starts another drag.
    pAppWin->bDragInProgress = true;
    runDrag();
    if (pAppWin)
        pAppWin->bDragInProgress = false;
}

// Fills the drag pool, then runs the drag and returns when it is over. The drag object belongs to
// the workspace where there is one, so that a card deleted by the drop does not take the running
// drag with it.
void BusinessCardControl::runDrag()
{
    QM_GUARD_BEGIN
    if (!bSelected)
        setSelected(true);
    QCursor aMoveCursor;
    QCursor aCopyCursor;
    bool bCursors = false;
    if (pItem)
    {
        // Stays DP_EMPTY for an unhandled type; the pool is then left as it is and the drag gets
        // no cursors of its own.
        DRAG_POOL_MODE eMode = DP_EMPTY;
        switch (pItem->getItemType())
        {
        case ORGA_ITEM_PERSON:
            eMode = DP_CARD_PERSON;
            aMoveCursor = pAppWin->getCursorPersons(1, false);
            aCopyCursor = pAppWin->getCursorPersons(1, true);
            break;
        case ORGA_ITEM_MATERIAL:
            eMode = DP_CARD_MATERIAL;
            aMoveCursor = pAppWin->getCursorMaterials(1, false);
            aCopyCursor = pAppWin->getCursorMaterials(1, true);
            break;
        case ORGA_ITEM_WORKGROUP:
            eMode = DP_WORKGROUPS;
            aMoveCursor = pAppWin->getCursorWorkgroups(1, false);
            aCopyCursor = pAppWin->getCursorWorkgroups(1, true);
            break;
        case ORGA_ITEM_DEPARTMENT:
            eMode = DP_DEPARTMENTS;
            aMoveCursor = pAppWin->getCursorDepartments(1, false);
            aCopyCursor = pAppWin->getCursorDepartments(1, true);
            break;
        case ORGA_ITEM_ROLE:
            eMode = DP_ROLES;
            aMoveCursor = pAppWin->getCursorRoles(1, false);
            aCopyCursor = pAppWin->getCursorRoles(1, true);
            break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_-type: %1").arg(int(pItem->getItemType())));
            break;
        }
        if (eMode != DP_EMPTY)
        {
            bCursors = true;
            if (DragPool* pDragPool = pAppWin->getDragPool())
                pDragPool->setItem(getOrgaDB(), eMode, pItem, pos(false));
        }
    }
    // The workspace lets go of its card under the mouse before the drag, during which that card
    // may be deleted.
    if (pDepartmentGraphWorkspace)
        pDepartmentGraphWorkspace->setBusinessCardControlUnderMouse(nullptr);
    // The payload is the drag pool; the data object stays empty.
    QDrag* pDrag = new QDrag(pDepartmentGraphWorkspace ? static_cast<QObject*>(pDepartmentGraphWorkspace)
                                                       : static_cast<QObject*>(this));
    // QDrag starts nothing without a data object, so even an empty one must be set; the drag takes
    // ownership of it.
    pDrag->setMimeData(new QMimeData);
    if (bCursors)
    {
        pDrag->setDragCursor(aMoveCursor.pixmap(), Qt::MoveAction);
        pDrag->setDragCursor(aCopyCursor.pixmap(), Qt::CopyAction);
    }
    // Only a real photo is dragged along; without one getPixmap(false) gives a null pixmap and
    // none is set.
    const QPixmap aPhoto = getPixmap(false);
    if (!aPhoto.isNull())
        pDrag->setPixmap(aPhoto);
    // A drop may reload the box's cards and delete this one.
    QPointer<QDrag> pGuardedDrag(pDrag);
    DragExecutor::exec(pDrag, Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // Qt may have destroyed the drag object during exec; the guarded pointer is null in that case.
    if (pGuardedDrag)
        pGuardedDrag->deleteLater();
    QM_GUARD_END_VOID
}
