// Scrolling the canvas inside the graph window: by the wheel, by holding
// the pointer (or a drag) near an edge of the viewport, and to a given
// department's box. Also the colour cursor of the canvas.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "log4cxx/LogMacros.h"

#include <QWheelEvent>

#include <algorithm>

namespace
{
constexpr int EDGE_ZONE = 30;

// A coordinate of the canvas's position: never right of or below the
// viewport's origin, never so far that the canvas leaves empty viewport.
int limitCoordinate(int iValue, int iViewport, int iCanvas)
{
    return std::min(0, std::max(iValue, iViewport - iCanvas));
}
} // namespace

int DepartmentGraphWorkspace::isNearAnEdge(const QPoint& aPoint) const
{
    const QWidget* pViewport = getViewport();
    const QSize aViewport = pViewport ? pViewport->size() : size();
    int iEdge = 0;
    if (aPoint.x() <= EDGE_ZONE)
        iEdge += 1;
    if (aPoint.y() <= EDGE_ZONE)
        iEdge += 4;
    if (aPoint.x() > aViewport.width() - EDGE_ZONE)
        iEdge += 2;
    if (aPoint.y() > aViewport.height() - EDGE_ZONE)
        iEdge += 8;
    return iEdge;
}

void DepartmentGraphWorkspace::stopAutoScroll()
{
    if (aAutoScrollTimer.isActive())
        aAutoScrollTimer.stop();
}

void DepartmentGraphWorkspace::autoScrollHdl()
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
    {
        QM_WARN_NULL(pDepartmentGraph);
        stopAutoScroll();
        return;
    }
    // Nothing holds the pointer at the edge any more (a release or a drop
    // that went elsewhere): the scrolling ends, and so does the marker.
    if (!bButtonHeld && !bDragOver)
    {
        stopAutoScroll();
        drawGoalRect(false, QPoint(), nullptr);
        return;
    }
    const int s = iAutoScrollStep;
    int dx = 0;
    int dy = 0;
    switch (iAutoScrollEdge)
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
        QM_LOG_WARN(QStringLiteral("Unhandled eEdge: %1").arg(iAutoScrollEdge));
        break;
    }
    const QWidget* pViewport = getViewport();
    const QSize aViewport = pViewport ? pViewport->size() : size();
    const QPoint aNewPos(limitCoordinate(x() + dx, aViewport.width(), width()),
                         limitCoordinate(y() + dy, aViewport.height(), height()));
    if (aNewPos != pos())
    {
        move(aNewPos);
        pDepartmentGraph->updateScrollbarThumbs();
        if (!aAutoScrollTimer.isActive())
            aAutoScrollTimer.start();
    }
    else
    {
        // At the canvas's limit a running timer would only spin.
        stopAutoScroll();
    }
    deliverPaintEvents();
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::wheelEvent(QWheelEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    const QPoint aDelta = pEvent->angleDelta();
    const bool bHorizontal = aDelta.x() != 0 && aDelta.y() == 0;
    const int iStep = (bHorizontal ? aDelta.x() : aDelta.y()) / 15;
    const QWidget* pViewport = getViewport();
    const QSize aViewport = pViewport ? pViewport->size() : size();
    QPoint aNewPos = pos();
    if (bHorizontal)
        aNewPos.setX(limitCoordinate(x() + iStep, aViewport.width(), width()));
    else
        aNewPos.setY(limitCoordinate(y() + iStep, aViewport.height(), height()));
    move(aNewPos);
    if (pDepartmentGraph)
        pDepartmentGraph->updateScrollbarThumbs();
    pEvent->accept();
    QM_GUARD_END_VOID
}

bool DepartmentGraphWorkspace::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    if (bColorCursor && pAppWin)
        setCursor(pAppWin->getCursorDropColor());
    else
        unsetCursor();
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::scrollToThisDepartment(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_NULL(pDepartment);
        return false;
    }
    DepartmentControl* pControl = pDepartment->getDepartmentControl();
    if (!pControl)
        return false;
    if (!pControl->isVisible(false) || !pDepartmentGraph)
        return true;
    const QPoint aMiddle = getZoomedPoint(pControl->getMiddlePoint(false));
    pDepartmentGraph->ensureVisible(aMiddle.x(), aMiddle.y(), 50, 50);
    return true;
    QM_GUARD_END(false)
}
