// The canvas and the mouse: every event is hit-tested in unzoomed canvas
// coordinates and handed to the box, expand/collapse field or member card
// under the pointer; on empty canvas a press clears the selection, applies
// a picked colour to the background or shows the graph's format, a drag
// draws the rubber band, and a held pointer near an edge scrolls.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/OnOffField.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>

namespace
{
// The pointer position last shown in the status bar, shared by all canvases.
struct LastStatusPoint
{
    // Tells an unset position from a real one. A default QPoint is (0, 0), so without the flag a
    // first move to that corner would pass for already shown.
    bool bSeen = false;
    QPoint aPoint;
};

LastStatusPoint& lastStatusPoint()
{
    static LastStatusPoint aLast;
    return aLast;
}
} // namespace

// All four mouse handlers ask this before they touch boxes or cards, so the canvas ignores the
// mouse while the database is loading. Without a database nothing is blocked.
bool DepartmentGraphWorkspace::isMouseBlocked() const
{
    return pOrgaDB && pOrgaDB->isLoading();
}

void DepartmentGraphWorkspace::showStatusText(const QPoint& aUnzoomedPoint)
{
    if (!pAppWin)
        return;
    // While a highlight is active and has a description, that text takes the place of the
    // coordinates.
    HighlightItems* pFilter = pDepartmentGraph ? pDepartmentGraph->getHighlightItems() : nullptr;
    if (pFilter && pFilter->isAnyHighlightActive() && !strHighlightDescription.isEmpty())
    {
        pAppWin->myWait(false, strHighlightDescription);
        return;
    }
    LastStatusPoint& rLast = lastStatusPoint();
    // Moves that stay on the same unzoomed point do not write the status bar again.
    if (rLast.bSeen && rLast.aPoint == aUnzoomedPoint)
        return;
    rLast.bSeen = true;
    rLast.aPoint = aUnzoomedPoint;
    // %L1 writes the number in the manner of the locale, for example 1,234 in English.
    pAppWin->myWait(false, tr("(%L1, %L2)").arg(aUnzoomedPoint.x()).arg(aUnzoomedPoint.y()));
}

void DepartmentGraphWorkspace::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isMouseBlocked())
        return;
    stopAutoScroll();
    setFocus();
    bButtonHeld = true;
    // Only the hit tests use the unzoomed point. The event is passed on unchanged, so boxes and
    // cards still receive widget coordinates.
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    if (DepartmentControl* pControl = getDepartmentControl(aPoint))
    {
        pControl->mousePressEvent(pEvent);
        return;
    }
    if (OnOffField* pField = getOnOffField(aPoint))
    {
        selectAll(false, true);
        // The press point is this one, so that a move with the button held
        // measures from here; the field makes itself the pressed object.
        aPressPoint = aPoint;
        aRubberBandCorner = aPoint;
        pField->mousePressEvent(pEvent);
        return;
    }
    // Cleared before the test and set only when a card is hit. While it is set, mouseMoveEvent
    // passes over boxes and fields, so that a card being dragged keeps the pointer.
    pBusinessCardControlUnderMouse = nullptr;
    if (BusinessCardControl* pCard = getBusinessCardControl(aPoint))
    {
        pCard->mousePressEvent(pEvent);
        pBusinessCardControlUnderMouse = pCard;
        return;
    }
    // The menu of the empty canvas opens on the release.
    if (pEvent->button() == Qt::RightButton)
        return;
    selectAll(false, true);
    const QColor aColor = pAppWin ? pAppWin->getCursorColor() : QColor();
    // A valid cursor colour means that a colour has been picked. A left click then paints the
    // background and ends here, without starting a rubber band.
    if (aColor.isValid())
    {
        if (pEvent->button() == Qt::LeftButton)
        {
            setBkdBrush(QBrush(aColor, Qt::SolidPattern));
            repaint();
            return;
        }
    }
    else if (pEvent->button() == Qt::LeftButton && pAppWin && pDepartmentGraph)
    {
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->setMode(pDepartmentGraph, false, false, -1);
    }
    // Both corners start at the press point, and the pressed object is the canvas itself.
    // mouseMoveEvent requires this before it opens a rubber band, so a press on a box or card does
    // not start one.
    aPressPoint = aPoint;
    aRubberBandCorner = aPoint;
    if (pAppWin)
        pAppWin->pPressedObject = this;
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isMouseBlocked())
        return;
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    const bool bLeft = pEvent->buttons() & Qt::LeftButton;
    // For a move event button() is always NoButton; the buttons held down are found in buttons().
    bButtonHeld = pEvent->buttons() != Qt::NoButton;
    showStatusText(aPoint);

    // The Manhattan length adds both directions: with a start distance of 10, a move of 6 across
    // and 4 down is enough. Smaller movements still count as a click.
    if (pAppWin && pAppWin->pPressedObject == this && !pAppWin->bDragInProgress && bLeft &&
        (aPressPoint - aPoint).manhattanLength() >= QApplication::startDragDistance())
    {
        if (!pRubberBand)
            pRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
        // normalized() swaps the corners where needed, so the band can also be drawn upwards or to
        // the left.
        pRubberBand->setGeometry(getZoomedRect(QRect(aPressPoint, aRubberBandCorner).normalized()));
        pRubberBand->show();
        aRubberBandCorner = aPoint;
        selectControls(getUnzoomedRect(pRubberBand->geometry()));
        // The grab keeps the moves coming when the pointer leaves the canvas, but Qt lets only a
        // visible widget take it. mouseReleaseEvent gives it back.
        if (isVisible())
            grabMouse();
        deliverPaintEvents();
    }

    const bool bBandShown = pRubberBand && pRubberBand->isVisible();
    // Boxes get no hover while a rubber band is shown or a card is held.
    if (!bBandShown && !pBusinessCardControlUnderMouse)
    {
        if (DepartmentControl* pControl = getDepartmentControl(aPoint))
        {
            setMouseOverFlag(pControl, true);
            pControl->mouseMoveEvent(pEvent);
            setToolTip(pControl->getToolTipText());
            setStatusTip(pControl->getToolTipText());
            return;
        }
    }
    // Reached when no box takes the move, so the mark of the box that was last under the pointer
    // is removed.
    setMouseOverFlag(nullptr, false);
    if (!pBusinessCardControlUnderMouse)
    {
        if (OnOffField* pField = getOnOffField(aPoint))
        {
            DepartmentControl* pControl = pField->getDepartmentControl();
            Department* pDepartment = pControl ? pControl->getDepartment() : nullptr;
            if (pDepartment && !pDepartment->getSubDepartments().isEmpty())
            {
                const QString strTip = tr("Sub departments: %L1").arg(pDepartment->countSubDepartments(false));
                setToolTip(strTip);
                setStatusTip(strTip);
            }
            return;
        }
    }
    // Cards are told of moves only while the left button is held.
    if (bLeft)
    {
        if (BusinessCardControl* pCard = getBusinessCardControl(aPoint))
        {
            pCard->mouseMoveEvent(pEvent);
            return;
        }
    }
    // Empties the tips left over from a box or field that the pointer was on before.
    setToolTip(QString());
    setStatusTip(QString());
    const bool bColor = pAppWin && pAppWin->getCursorColor().isValid();
    if (!bColor && bLeft)
    {
        // Adding pos() turns the point into the coordinates of the parent widget, and the edge
        // test works on those. A running timer is not started again; it goes on with the new edge
        // and step.
        iAutoScrollEdge = isNearAnEdge(pos() + pEvent->pos());
        iAutoScrollStep = 5;
        if (!iAutoScrollEdge)
            stopAutoScroll();
        else if (!aAutoScrollTimer.isActive())
            autoScrollHdl();
    }
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isMouseBlocked())
        return;
    bButtonHeld = pEvent->buttons() != Qt::NoButton;
    // The clean-up comes before the hit tests because they return early. The pointer must become
    // null, as the next drag creates a new band only then.
    delete pRubberBand;
    pRubberBand = nullptr;
    pBusinessCardControlUnderMouse = nullptr;
    stopAutoScroll();
    // Let go of the grab whatever lies under the pointer: a rubber band
    // may end over a box.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    if (DepartmentControl* pControl = getDepartmentControl(aPoint))
    {
        pControl->mouseReleaseEvent(pEvent);
        return;
    }
    if (BusinessCardControl* pCard = getBusinessCardControl(aPoint))
    {
        pCard->mouseReleaseEvent(pEvent);
        return;
    }
    // Opened last, when the band, the grab and the scrolling have ended, because the menu blocks
    // here until it is closed.
    if (pEvent->button() == Qt::RightButton)
        executePopupMenu(pEvent->pos());
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isMouseBlocked())
        return;
    const QPoint aPoint = getUnzoomedPoint(pEvent->pos());
    if (DepartmentControl* pControl = getDepartmentControl(aPoint))
    {
        pControl->mouseDoubleClickEvent(pEvent);
        return;
    }
    // A double click on an expand/collapse field is dropped here, or it would open the format
    // properties like one on empty canvas.
    if (getOnOffField(aPoint))
        return;
    pBusinessCardControlUnderMouse = nullptr;
    // Qt sends the double click in place of a second press, so the card is remembered here just as
    // in mousePressEvent.
    if (BusinessCardControl* pCard = getBusinessCardControl(aPoint))
    {
        pCard->mouseDoubleClickEvent(pEvent);
        pBusinessCardControlUnderMouse = pCard;
        return;
    }
    showFormatProperties();
    QM_GUARD_END_VOID
}
