// The canvas and the mouse. Every point is unzoomed before it meets a box
// or a wedge. On the empty canvas a press clears the selection, paints the
// background in a picked colour or shows the graph's format, a drag draws
// the rubber band, a press on the highlighted wedge cuts that relation,
// and a held button near the viewport's edge scrolls.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupLine.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QSplitter>
#include <QWheelEvent>

#include <algorithm>

namespace
{
// The pointer position last shown in the status bar, shared by all canvases.
struct LastStatusPoint
{
    // Tells the very first point from a repeated one; without it a first position equal to the
    // default point (0, 0) would be taken for already shown.
    bool bSeen = false;
    QPoint aPoint;
};

// The static is created at the first call and lives until the program ends, so moving from one
// canvas to another compares with the same last point.
LastStatusPoint& lastStatusPoint()
{
    static LastStatusPoint aLast;
    return aLast;
}

// Width in screen pixels of the border zone inside the viewport in which isNearAnEdge reports an
// edge.
constexpr int EDGE_WIDTH = 30;
} // namespace

// Press, move, release and double click return while the database is loading, as its boxes and
// wedges may still be changing. The wheel does not ask and goes on scrolling.
bool WorkgroupGraphWorkspace::isMouseBlocked() const
{
    return pOrgaDB && pOrgaDB->isLoading();
}

void WorkgroupGraphWorkspace::showStatusText(const QPoint& aUnzoomedPoint)
{
    if (!pAppWin)
        return;
    HighlightItems* pFilter = pWorkgroupGraph ? pWorkgroupGraph->getHighlightItems() : nullptr;
    // The highlight text takes precedence over the coordinates. It returns before the point is
    // noted, so the coordinates appear again with the next move once the highlight is gone.
    if (pFilter && pFilter->isAnyHighlightActive() && !strHighlightText.isEmpty())
    {
        pAppWin->myWait(false, strHighlightText);
        return;
    }
    LastStatusPoint& rLast = lastStatusPoint();
    // The same position is not written twice. The first one ever seen is only noted, and the
    // display starts with the second.
    if (rLast.bSeen && rLast.aPoint == aUnzoomedPoint)
        return;
    const bool bFirst = !rLast.bSeen;
    rLast.bSeen = true;
    rLast.aPoint = aUnzoomedPoint;
    if (!bFirst)
        pAppWin->myWait(false, tr("(%L1, %L2)").arg(aUnzoomedPoint.x()).arg(aUnzoomedPoint.y()));
}

// The field is cleared before the wedge is told, so anything that runs during highlight(false) no
// longer finds it as the highlighted one.
void WorkgroupGraphWorkspace::unhighlightLine()
{
    if (!pHighlightedLine)
        return;
    WorkgroupLine* pLine = pHighlightedLine;
    pHighlightedLine = nullptr;
    pLine->highlight(false);
}

// The index gives the candidates around the unzoomed point, and isPointNearby then decides
// exactly. The ids are positions in listWorkgroupLines, so ensureIndex must run first: after a
// removal old ids would name the wrong wedge or lie past the end. The candidates are tried from
// the back, and the first hit wins.
WorkgroupLine* WorkgroupGraphWorkspace::isALineNearby(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    ensureIndex();
    const QVector<int> aIds = aLineIndex.query(aPoint);
    for (auto it = aIds.crbegin(); it != aIds.crend(); ++it)
    {
        WorkgroupLine* pLine = listWorkgroupLines.at(*it);
        if (pLine->isPointNearby(aPoint))
            return pLine;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

void WorkgroupGraphWorkspace::cutRelation(WorkgroupLine* pLine)
{
    QM_GUARD_BEGIN
    if (!pLine || !isEditAllowed())
        return;
    // Both workgroups are read before the wedge is deleted, since they are needed afterwards to
    // undo the relation.
    Workgroup* pParent = pLine->getParentWorkgroup();
    Workgroup* pSub = pLine->getSubWorkgroup();
    if (pHighlightedLine == pLine)
        pHighlightedLine = nullptr;
    listWorkgroupLines.removeOne(pLine);
    delete pLine;
    // The list no longer matches what was noted at the last rebuild, so computeLines must not take
    // its shortcut, and the index holds ids that have shifted.
    bLinesValid = false;
    bIndexOutdated = true;
    if (pParent && pSub)
        pSub->removeParentWorkgroup(pParent);
    if (pOrgaDB)
        pOrgaDB->somethingChanged();
    update();
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::mousePressEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    // Any press ends "Insert Free Space...". This stands before the loading check, so the splitter
    // goes even if the rest of the press is ignored.
    if (pFreeSpaceSplitter)
    {
        delete pFreeSpaceSplitter;
        pFreeSpaceSplitter = nullptr;
        aFreeSpaceOffset = QPoint(0, 0);
    }
    if (isMouseBlocked())
        return;
    aAutoScrollTimer.stop();
    setFocus();
    const QPoint aPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(pEvent->pos()) : pEvent->pos();
    // A box takes the whole press, including the right button. The fields for the rubber band stay
    // untouched.
    if (WorkgroupControl* pControl = getWorkgroupControl(aPoint))
    {
        pControl->mousePressEvent(pEvent);
        return;
    }
    // Stored before the right button returns, because the menu's free space entries start from
    // this point. The selection also survives a right click, for the entry that arranges the
    // selected workgroups.
    aMousePressPos = pEvent->pos();
    bMouseDownHere = false;
    if (pEvent->button() == Qt::RightButton)
        return;
    unselectAllWorkgroupMembers();
    selectAll(false);
    deliverPaintEvents();
    const QColor aColor = pAppWin ? pAppWin->getCursorColor() : QColor();
    if (aColor.isValid())
    {
        if (pEvent->button() == Qt::LeftButton)
        {
            // With a picked colour the left button only paints the background. bMouseDownHere is
            // still false on this return, so no rubber band can start from such a press.
            setBkdBrush(QBrush(aColor, Qt::SolidPattern));
            update();
            return;
        }
    }
    else if (pEvent->button() == Qt::LeftButton && pAppWin && pWorkgroupGraph)
    {
        // A box that is already open switches to the graph; a single click does not ask for a new
        // one, whereas a double click does.
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->setMode(pWorkgroupGraph, false, false, -1);
    }
    aMousePressPos = pEvent->pos();
    aRubberBandEnd = pEvent->pos();
    bMouseDownHere = true;
    if (pAppWin)
        pAppWin->pPressedObject = this;
    if (pHighlightedLine)
    {
        // The flag lasts until the button is released and keeps the same press from drawing a
        // rubber band. The mouse is grabbed so that the release arrives here even if it happens
        // outside the canvas.
        bRelationCut = true;
        if (isVisible())
            grabMouse();
        // The pointer is kept locally and the field cleared first, since cutRelation deletes the
        // wedge.
        WorkgroupLine* pLine = pHighlightedLine;
        pHighlightedLine = nullptr;
        cutRelation(pLine);
        unsetCursor();
    }
    else
    {
        bRelationCut = false;
        pHighlightedLine = nullptr;
        unsetCursor();
    }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::mouseMoveEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isMouseBlocked())
        return;
    const QPoint aPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(pEvent->pos()) : pEvent->pos();
    // True only if this canvas took the press on its empty area. After a press on a box it is
    // false, and the moves go on to the box below even with a button held.
    const bool bPressedHere = pAppWin && pAppWin->pPressedObject == this && bMouseDownHere;
    const bool bBandShown = pRubberBand && pRubberBand->isVisible();
    // Once the rubber band is visible, or a press on the empty canvas is being held, boxes are
    // passed over, so the band can be drawn across them.
    if (!bBandShown && (pEvent->buttons() == Qt::NoButton || !bPressedHere))
    {
        if (WorkgroupControl* pControl = getWorkgroupControl(aPoint))
        {
            if (PersonControl* pTile = pControl->getPersonControl(aPoint))
            {
                setToolTip(pTile->getName());
                setStatusTip(pTile->getName());
                // The box hands the move on to the tile, which may start its
                // drag.
                pControl->mouseMoveEvent(pEvent);
                return;
            }
            setToolTip(pControl->getStatusText());
            setStatusTip(pControl->getStatusText());
            // Over a box no wedge can be cut, so its highlight and the scissors cursor go; a
            // picked colour brings its own cursor instead.
            bRelationCut = false;
            unhighlightLine();
            if (pAppWin && pAppWin->getCursorColor().isValid())
                setCursor(pAppWin->getCursorDropColor());
            else
                unsetCursor();
            setMouseOverFlag(pControl);
            pControl->mouseMoveEvent(pEvent);
            return;
        }
        setToolTip(QString());
        setStatusTip(QString());
    }
    setMouseOverFlag(nullptr);
    showStatusText(aPoint);

    const bool bLeft = pEvent->buttons() & Qt::LeftButton;
    // The band starts when the pointer has gone far enough, so a slightly shaky click selects
    // nothing. With a start distance of 10, a move from (100, 100) to (104, 103) counts 7 and is
    // ignored, while (106, 104) counts 10 and starts it.
    if (bPressedHere && !(pAppWin && pAppWin->bDragInProgress) && bLeft &&
        (aMousePressPos - pEvent->pos()).manhattanLength() >= QApplication::startDragDistance() && !bRelationCut)
    {
        if (!pRubberBand)
            pRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
        aRubberBandEnd = pEvent->pos();
        // A drag up or to the left gives a negative width or height; normalized() swaps the
        // corners. From (200, 150) to (120, 100) the band starts at (120, 100).
        pRubberBand->setGeometry(QRect(aMousePressPos, aRubberBandEnd).normalized());
        pRubberBand->show();
        if (pWorkgroupGraph)
            selectControls(pWorkgroupGraph->getUnzoomedRect(pRubberBand->geometry()));
        if (isVisible())
            grabMouse();
        bSelecting = true;
        deliverPaintEvents();
    }
    const bool bColor = pAppWin && pAppWin->getCursorColor().isValid();
    // After a cut, or with a picked colour, neither wedge highlighting nor edge scrolling applies.
    if (bRelationCut || bColor)
        return;
    // Wedges are highlighted only while no button is held and the database may be edited, so a
    // press can rely on the highlighted wedge being one it may cut.
    if (pEvent->buttons() == Qt::NoButton && !(pAppWin && pAppWin->bDragInProgress) && isEditAllowed())
    {
        WorkgroupLine* pLine = isALineNearby(aPoint);
        // Cursor and highlight change only when the wedge changes, not with every move along it.
        // The old one is cleared before the new one is stored, because unhighlightLine empties the
        // field.
        if (pLine != pHighlightedLine)
        {
            unhighlightLine();
            pHighlightedLine = pLine;
            if (pLine)
            {
                setCursor(aScissorsCursor);
                pLine->highlight(true);
            }
            else
            {
                unsetCursor();
            }
        }
    }
    if (bLeft)
    {
        iAutoScrollEdges = isNearAnEdge(pEvent->pos());
        iAutoScrollStep = 5;
        if (!iAutoScrollEdges)
        {
            aAutoScrollTimer.stop();
        }
        else if (!aAutoScrollTimer.isActive())
        {
            // The first step comes at once, the later ones from the timer. It is started here in
            // any case, while autoScrollHdl does so only if the canvas moved.
            autoScrollHdl();
            aAutoScrollTimer.start();
        }
    }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // The band is removed before anything can return, so it does not stay on screen if loading
    // begins during the drag.
    QM_GUARD_BEGIN
    delete pRubberBand;
    pRubberBand = nullptr;
    if (!pEvent || isMouseBlocked())
        return;
    aAutoScrollTimer.stop();
    const QPoint aPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(pEvent->pos()) : pEvent->pos();
    // After a selection or a cut the release belongs to the canvas even over a box, since the box
    // has not seen the press.
    if (!bSelecting && !bRelationCut)
        if (WorkgroupControl* pControl = getWorkgroupControl(aPoint))
        {
            pControl->mouseReleaseEvent(pEvent);
            return;
        }
    if (bRelationCut)
    {
        bSelecting = false;
        // The grab was made only on a visible canvas, so it is checked before it is given back.
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
        bRelationCut = false;
    }
    else
    {
        if (pEvent->button() == Qt::RightButton)
            executePopupMenu(pEvent->pos());
        bSelecting = false;
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
        update();
    }
    bMouseDownHere = false;
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent || isMouseBlocked())
        return;
    const QPoint aPoint = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedPoint(pEvent->pos()) : pEvent->pos();
    if (WorkgroupControl* pControl = getWorkgroupControl(aPoint))
    {
        pControl->mouseDoubleClickEvent(pEvent);
        return;
    }
    if (!pAppWin || !pWorkgroupGraph)
        return;
    if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(true))
    {
        pPropertyBox->setMode(pWorkgroupGraph, true, false, -1);
        // The first press of the double click stored this position, so the box opens at the
        // clicked spot of the empty canvas.
        pPropertyBox->move(mapToGlobal(aMousePressPos));
    }
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::wheelEvent(QWheelEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    const QWidget* pViewport = getViewport();
    const QSize aViewport = pViewport ? pViewport->size() : size();
    const QPoint aDelta = pEvent->angleDelta();
    int x = this->x();
    int y = this->y();
    // An angle delta of 120 shifts the canvas by 120 >> 3 = 15 pixels. The result is held between
    // the viewport's height minus the canvas's height and 0: with 600 and 1000 that is -400 to 0.
    // If the canvas is no larger than the viewport both limits are 0. The horizontal delta counts
    // only when there is no vertical one.
    if (aDelta.y() != 0)
        y = std::max(std::min(y + (aDelta.y() >> 3), 0), std::min(0, aViewport.height() - height()));
    else
        x = std::max(std::min(x + (aDelta.x() >> 3), 0), std::min(0, aViewport.width() - width()));
    move(x, y);
    if (pWorkgroupGraph)
        pWorkgroupGraph->updateScrollbarThumbs();
    pEvent->accept();
    QM_GUARD_END_VOID
}

int WorkgroupGraphWorkspace::isNearAnEdge(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    // Against the viewport: the canvas's own edges lie off screen when
    // there is something to scroll.
    const QWidget* pViewport = getViewport();
    const QSize aSize = pViewport ? pViewport->size() : size();
    // Adding the canvas's position turns a canvas point into a viewport point. With a viewport of
    // 800 x 600 and the canvas at (-200, 0), the point (210, 590) becomes (10, 590): near the left
    // (1) and the bottom (8), so the result is 9.
    const QPoint p = pViewport ? aPoint + pos() : aPoint;
    int iEdges = 0;
    if (p.x() <= EDGE_WIDTH)
        iEdges |= 1;
    if (p.x() > aSize.width() - EDGE_WIDTH)
        iEdges |= 2;
    if (p.y() <= EDGE_WIDTH)
        iEdges |= 4;
    if (p.y() > aSize.height() - EDGE_WIDTH)
        iEdges |= 8;
    return iEdges;
    QM_GUARD_END(0)
}

void WorkgroupGraphWorkspace::autoScrollHdl()
{
    QM_GUARD_BEGIN
    const int s = iAutoScrollStep;
    int dx = 0;
    int dy = 0;
    // The cases are the sums of the bits from isNearAnEdge. Near the left or top edge the canvas
    // moves right or down, which brings the hidden part there into view. Opposite edges together,
    // such as 3 in a viewport narrower than 60 pixels, have no direction; they are logged and
    // nothing moves.
    switch (iAutoScrollEdges)
    {
    case 1: dx = s; break;
    case 2: dx = -s; break;
    case 4: dy = s; break;
    case 5: dx = s; dy = s; break;
    case 6: dx = -s; dy = s; break;
    case 8: dy = -s; break;
    case 9: dx = s; dy = -s; break;
    case 10: dx = -s; dy = -s; break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eEdge: %1").arg(iAutoScrollEdges));
        break;
    }
    const QWidget* pViewport = getViewport();
    const QSize aViewport = pViewport ? pViewport->size() : size();
    // The same limits as in wheelEvent. With a viewport of 800 and a canvas of 1000, a step of -3
    // from -198 ends at -200 instead of -201.
    const int x = std::max(std::min(this->x() + dx, 0), std::min(0, aViewport.width() - width()));
    const int y = std::max(std::min(this->y() + dy, 0), std::min(0, aViewport.height() - height()));
    // The timer is restarted only after a real movement, so the scrolling ends by itself once the
    // limit is reached.
    if (QPoint(x, y) != pos())
    {
        move(x, y);
        if (pWorkgroupGraph)
            pWorkgroupGraph->updateScrollbarThumbs();
        aAutoScrollTimer.start();
    }
    deliverPaintEvents();
    QM_GUARD_END_VOID
}

QPoint WorkgroupGraphWorkspace::getMiddlePoint(bool) const
{
    return QPoint(width() / 2, height() / 2) - pos();
}
