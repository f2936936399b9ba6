// A box and the mouse, as the canvas hands the events on (in its zoomed
// coordinates): a press selects or colours the box, a double click opens
// the property box, a drag carries the selected workgroups, a right click
// opens the menu. Events over a tile go to the tile, unless the box holds
// the mouse for its drag.

#include "WorkgroupGraph/WorkgroupControl.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace
{
bool isColorMode()
{
    return pAppWin && pAppWin->getCursorColor().isValid();
}
} // namespace

void WorkgroupControl::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || !pWorkspace || (pWorkgroup && pWorkgroup->isDeleted()))
        return;
    const QPoint aPoint = unzoomPoint(pEvent->pos().x(), pEvent->pos().y());
    if (!bMouseGrabbed)
        if (PersonControl* pTile = getPersonControl(aPoint))
        {
            // A tile starts its own drag: the box is no drag source.
            if (pAppWin)
                pAppWin->pPressedObject = nullptr;
            pTile->mousePressEvent(pEvent);
            return;
        }
    if (pWorkgroup && isColorMode() && pEvent->button() == Qt::LeftButton)
    {
        pWorkspace->selectAll(false);
        // A database that cannot be saved keeps its colours.
        if (pWorkspace->isEditAllowed())
            pWorkgroup->setBkdColor(pAppWin->getCursorColor());
        update();
        return;
    }
    aMousePressPos = pEvent->pos();
    pWorkspace->unselectAllWorkgroupMembers();
    if (pAppWin)
        pAppWin->pPressedObject = this;
    if (pEvent->button() == Qt::LeftButton)
    {
        const bool bModifier = pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        if (!bModifier && !isSelected())
        {
            pWorkspace->selectAll(false);
            setSelected(true, true);
        }
        else
        {
            setSelected(!isSelected(), true);
        }
    }
    showProperties(false);
    QM_GUARD_END_VOID
}

void WorkgroupControl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    if (!bMouseGrabbed)
        if (PersonControl* pTile = getPersonControl(unzoomPoint(pEvent->pos().x(), pEvent->pos().y())))
        {
            pTile->mouseDoubleClickEvent(pEvent);
            return;
        }
    if (!pWorkgroup)
        return;
    setSelected(false, true);
    showProperties(true);
    QM_GUARD_END_VOID
}

void WorkgroupControl::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isColorMode() || (pWorkgroup && pWorkgroup->isDeleted()))
        return;
    // A tile of this box that took the press follows the held button also
    // beyond its small square, so that its drag can start.
    PersonControl* pPressedTile = pAppWin ? qobject_cast<PersonControl*>(pAppWin->pPressedObject) : nullptr;
    if (pPressedTile && pPressedTile->getWorkgroupControl() == this && (pEvent->buttons() & Qt::LeftButton))
    {
        pPressedTile->mouseMoveEvent(pEvent);
        return;
    }
    if (!bMouseGrabbed)
        if (PersonControl* pTile = getPersonControl(unzoomPoint(pEvent->pos().x(), pEvent->pos().y())))
        {
            pTile->mouseMoveEvent(pEvent);
            return;
        }
    if (!pAppWin)
        return;
    pAppWin->myWait(false, strStatusText);
    if (!(pEvent->buttons() & Qt::LeftButton) ||
        (aMousePressPos - pEvent->pos()).manhattanLength() < QApplication::startDragDistance() ||
        pAppWin->pPressedObject != this)
        return;
    if (!pAppWin->bDragInProgress)
        aDragTimer.start();
    if (!bMouseGrabbed && pWorkspace)
    {
        if (pWorkspace->isVisible())
            pWorkspace->grabMouse();
        bMouseGrabbed = true;
    }
    QM_GUARD_END_VOID
}

void WorkgroupControl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || (pWorkgroup && pWorkgroup->isDeleted()))
        return;
    if (!bMouseGrabbed)
        if (PersonControl* pTile = getPersonControl(unzoomPoint(pEvent->pos().x(), pEvent->pos().y())))
        {
            pTile->mouseReleaseEvent(pEvent);
            return;
        }
    if (pEvent->button() == Qt::LeftButton)
        releaseGrab();
    else if (pEvent->button() == Qt::RightButton)
        executePopupMenu(pEvent->pos());
    QM_GUARD_END_VOID
}

void WorkgroupControl::releaseGrab()
{
    if (pWorkspace && QWidget::mouseGrabber() == pWorkspace)
        pWorkspace->releaseMouse();
    bMouseGrabbed = false;
}

void WorkgroupControl::showProperties()
{
    showProperties(true);
}

void WorkgroupControl::showProperties(bool bOpen)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || !pAppWin)
        return;
    PropertyBox* pPropertyBox = pAppWin->getPropertyBox(bOpen);
    if (pPropertyBox && (bOpen || pPropertyBox->isVisible()))
        pPropertyBox->setMode(pWorkgroup, nullptr, nullptr, getWorkgroupGraph(), nullptr, bOpen, false, 0);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// The drag of the selected workgroups

void WorkgroupControl::dragTimerHdl()
{
    if (!pWorkspace)
        return;
    if (!pAppWin)
    {
        QM_LOG_NULL(pAppWin);
        return;
    }
    // Set for the whole drag: meanwhile no box or tile starts another one.
    pAppWin->bDragInProgress = true;
    QPointer<WorkgroupControl> pSelf(this);
    runDrag();
    if (pSelf)
    {
        releaseGrab();
        if (pWorkspace)
        {
            pWorkspace->invalidateDragRect();
            forcePaint();
        }
    }
    if (pAppWin)
        pAppWin->bDragInProgress = false;
}

void WorkgroupControl::runDrag()
{
    QM_GUARD_BEGIN
    if (!isSelected())
        setSelected(true, true);
    OrganizationDB* pOrgaDB = getOrgaDB();
    const QList<Item*> aListSelected = pOrgaDB ? pOrgaDB->getSelectedWorkgroupsAsList(false, false) : QList<Item*>();
    if (DragPool* pDragPool = pAppWin->getDragPool())
        pDragPool->insertItems(pOrgaDB, DP_WORKGROUPS, aListSelected, getPosition());
    const int iCount = aListSelected.isEmpty() ? 1 : aListSelected.size();
    // The payload travels in the drag pool; the data object stays empty.
    QDrag* pDrag = new QDrag(pWorkspace);
    pDrag->setMimeData(new QMimeData);
    pDrag->setDragCursor(pAppWin->getCursorWorkgroups(iCount, false).pixmap(), Qt::MoveAction);
    pDrag->setDragCursor(pAppWin->getCursorWorkgroups(iCount, true).pixmap(), Qt::CopyAction);
    const QPixmap aPixmap = getPixmap();
    if (!aPixmap.isNull())
        pDrag->setPixmap(aPixmap);
    // A drop may re-create the boxes and the canvas.
    QPointer<QDrag> pGuardedDrag(pDrag);
    DragExecutor::exec(pDrag, Qt::MoveAction, Qt::MoveAction);
    if (pGuardedDrag)
        pGuardedDrag->deleteLater();
    QM_GUARD_END_VOID
}
