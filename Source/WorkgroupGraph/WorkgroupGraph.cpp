/*
 * Runs the scrolling window around the workgroup canvas: it chooses the layout on opening, keeps
 * the zoom, converts between zoomed and unzoomed coordinates and serves the scroll bars and keys.
 * The canvas position and the scroll bar values express the same thing: the keys move the canvas
 * and set the bars from it, while updateWorkspacePosition goes the other way. bArrangeLocked is
 * shared with the canvas, whose arrange() leaves the boxes alone while it is set; it holds back
 * layouts that would repeat or undo another step.
 */
#include "WorkgroupGraph/WorkgroupGraph.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

// The format fields are declared before aWorkspace, so they already hold their initial values when
// the canvas receives this window; aHighlightItems is constructed only after the canvas.
WorkgroupGraph::WorkgroupGraph(QWidget* pParent, ExplorerMDI*, OrganizationDB* pNewOrgaDB, Workgroup* pTopWorkgroup)
    : QScrollArea(pParent), pOrgaDB(pNewOrgaDB), aWorkspace(this, pNewOrgaDB), aHighlightItems(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    bPaintLocked = true;
    const WaitState aWait(tr("Creating workgroup graphic..."));
    if (!pOrgaDB)
        QM_LOG_NULL(pOrgaDB);
    setAttribute(Qt::WA_NoMousePropagation);
    bArrangeLocked = false;
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    iZoomFactor = 100;
    iDifX = getDefaultDifXMin();
    iDifY = getDefaultDifYMin();
    bAnimateWorkgroupControls = true;
    setWidget(&aWorkspace);
    // The tiles are made with the boxes: the format above must stand first.
    if (aWorkspace.loadWorkgroups(pTopWorkgroup) > 1)
    {
        if (aWorkspace.allWorkgroupsNotSet())
        {
            // Nothing placed yet: the column-wise hierarchy without asking.
            iDifY = 15;
            aWorkspace.arrange(false, AM_STANDARD);
            // The hierarchy below reads both distances from this window, so it runs with 15 for
            // each, whatever the settings gave.
            iDifX = 15;
            aWorkspace.arrange(false, AM_STANDARD);
            aWorkspace.arrangeHierarchicallyTopToBottom(false);
            // Keeps the arrange() further down from running again over the finished hierarchy. The
            // lock stays on after construction.
            bArrangeLocked = true;
        }
        else if (aWorkspace.areThereWorkgroupsNotSet(2))
        {
            // The dialog waits for the user, so the wait state from the start of the constructor
            // has to end first.
            AppWin::endWait();
            if (Prompter::question(this, tr("Arrange Workgroups?"),
                                   tr("Some workgroups have not been arranged. The overlay at the upper left "
                                      "corner.\nWould you like to arrange all workgroups so that they do not "
                                      "overlap?"),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
            {
                aWorkspace.arrangeHierarchicallyTopToBottom(false);
                bArrangeLocked = true;
            }
        }
    }
    if (!bArrangeLocked)
        aWorkspace.arrange(true, AM_STANDARD);
    bPaintLocked = false;
    // The ranges depend on the canvas size after the arrangement, and the canvas is then moved to
    // the values the bars hold, so this order matters.
    setScrollBarRanges();
    updateWorkspacePosition();
    if (pAppWin && pAppWin->getCursorColor().isValid())
        changeToColorCursor(true);
    QM_GUARD_END_VOID
}

WorkgroupGraph::~WorkgroupGraph()
{
    // aWorkspace is destroyed after this body, so an arrange() set off during its destruction
    // finds the lock and returns.
    bArrangeLocked = true;
}

Workgroup* WorkgroupGraph::getWorkgroup() const
{
    return aWorkspace.getTopWorkgroup();
}

bool WorkgroupGraph::setFormatValues(int iNewDifX, int iNewDifY, int iZoom, bool bAnimate, bool bSetAnimation)
{
    QM_GUARD_BEGIN
    const WaitState aWait(tr("Arranging workgroups..."));
    iDifY = iNewDifY;
    iDifX = iNewDifX;
    // Held while zoom and box size change, so that the new values lead to one arrangement at the
    // end. A zoom that setZoomFactor refuses keeps the old one, and the distances still apply.
    bArrangeLocked = true;
    setZoomFactor(iZoom);
    if (bSetAnimation)
    {
        bAnimateWorkgroupControls = bAnimate;
        aWorkspace.showPersonControls(bAnimate);
        aWorkspace.setControlSize(aWorkspace.getControlSize(), false);
    }
    bArrangeLocked = false;
    aWorkspace.arrange(true, AM_STANDARD);
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Zoom

bool WorkgroupGraph::setZoomFactor(int iNewZoom)
{
    QM_GUARD_BEGIN
    if (iNewZoom == 0)
    {
        QM_LOG_WARN("iNewZoom == 0");
        return false;
    }
    // The canvas divides by the zoom to unzoom a point.
    if (iNewZoom < 0)
    {
        QM_LOG_WARN(QStringLiteral("iNewZoom < 1 (iNewZoom == %1)").arg(iNewZoom));
        return false;
    }
    if (iNewZoom != iZoomFactor)
    {
        iZoomFactor = iNewZoom;
        aWorkspace.scale(float(iNewZoom) * 0.01f);
        aWorkspace.update();
        if (pAppWin)
            pAppWin->showZoomFactor(iNewZoom);
    }
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupGraph::zoomIn()
{
    return setZoomFactor(iZoomFactor + 5);
}

bool WorkgroupGraph::zoomOut()
{
    // From 5 % down another step would reach zero or less, which setZoomFactor refuses. Staying
    // put counts as success.
    if (iZoomFactor <= 5)
        return true;
    return setZoomFactor(iZoomFactor - 5);
}

QRect WorkgroupGraph::getZoomedRect(int iLeft, int iTop, int iRight, int iBottom) const
{
    const float f = aWorkspace.getZoomScale();
    // The edges are inclusive, hence the + 1: 10 to 19 is 10 wide and at 150 % starts at 15 with a
    // width of 15. Fractions are cut off.
    return QRect(int(float(iLeft) * f), int(float(iTop) * f), int(float(iRight - iLeft + 1) * f),
                 int(float(iBottom - iTop + 1) * f));
}

QRect WorkgroupGraph::getUnzoomedRect(const QRect& aRect) const
{
    const float fScale = aWorkspace.getZoomScale();
    if (fScale == 0.0f)
        return aRect;
    const float f = 1.0f / fScale;
    return QRect(QPoint(int(float(aRect.left()) * f), int(float(aRect.top()) * f)),
                 QSize(int(float(aRect.width()) * f), int(float(aRect.height()) * f)));
}

QPoint WorkgroupGraph::getUnzoomedPoint(int x, int y) const
{
    const float fScale = aWorkspace.getZoomScale();
    if (fScale == 0.0f)
        return QPoint(x, y);
    const float f = 1.0f / fScale;
    return QPoint(int(float(x) * f), int(float(y) * f));
}

// ---------------------------------------------------------------------------
// Scrolling

void WorkgroupGraph::setScrollBarRanges()
{
    QM_GUARD_BEGIN
    const QSize aViewport = viewport()->size();
    verticalScrollBar()->setPageStep(aViewport.height());
    // A canvas of 1500 in a viewport of 600 can scroll by 900; one that fits gets the range 0 to
    // 0.
    verticalScrollBar()->setRange(0, std::max(0, aWorkspace.height() - aViewport.height()));
    horizontalScrollBar()->setPageStep(aViewport.width());
    horizontalScrollBar()->setRange(0, std::max(0, aWorkspace.width() - aViewport.width()));
    QM_GUARD_END_VOID
}

void WorkgroupGraph::updateScrollbarThumbs()
{
    const QPoint aPos = aWorkspace.pos();
    // A scrolled canvas lies at negative coordinates: at y -120 the vertical bar stands at 120.
    horizontalScrollBar()->setValue(-aPos.x());
    verticalScrollBar()->setValue(-aPos.y());
}

void WorkgroupGraph::updateWorkspacePosition()
{
    const QRect aViewport = viewport()->rect();
    aWorkspace.move(aViewport.left() - horizontalScrollBar()->value(), aViewport.top() - verticalScrollBar()->value());
}

void WorkgroupGraph::moveWorkspace(int x, int y)
{
    aWorkspace.move(x, y);
    updateScrollbarThumbs();
}

void WorkgroupGraph::resizeEvent(QResizeEvent* pEvent)
{
    QScrollArea::resizeEvent(pEvent);
    QM_GUARD_BEGIN
    aWorkspace.setMinimumSize(viewport()->size());
    setScrollBarRanges();
    QM_GUARD_END_VOID
}

void WorkgroupGraph::keyPressEvent(QKeyEvent* pEvent)
{
    QM_GUARD_BEGIN
    const Qt::KeyboardModifiers eModifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    // The window's own size, scroll bars included.
    const int iHalf = height() / 2;
    const int x = aWorkspace.x();
    const int y = aWorkspace.y();
    // In a window 600 high a canvas of 1500 may go up to -900; a canvas that fits gives 0 and
    // stays at the edge.
    const int iTopmost = std::min(0, height() - aWorkspace.height());
    const int iLeftmost = std::min(0, width() - aWorkspace.width());
    if (eModifiers == Qt::NoModifier && pEvent->key() == Qt::Key_Delete)
    {
        if (pOrgaDB)
            pOrgaDB->deleteSelectedWorkgroups(false);
    }
    else if (eModifiers == Qt::NoModifier && pEvent->key() == Qt::Key_PageUp)
    {
        moveWorkspace(x, std::min(y + iHalf, 0));
    }
    else if (eModifiers == Qt::NoModifier && pEvent->key() == Qt::Key_PageDown)
    {
        moveWorkspace(x, std::min(0, std::max(y - iHalf, iTopmost)));
    }
    else if (eModifiers == Qt::ControlModifier && pEvent->key() == Qt::Key_A)
    {
        aWorkspace.selectAll(true);
    }
    else if (eModifiers == Qt::ControlModifier && pEvent->key() == Qt::Key_Home)
    {
        moveWorkspace(0, 0);
        moveWorkspace(0, 0);
    }
    else if (eModifiers == Qt::ControlModifier && pEvent->key() == Qt::Key_End)
    {
        moveWorkspace(iLeftmost, iTopmost);
        moveWorkspace(iLeftmost, iTopmost);
    }
    else
    {
        QScrollArea::keyPressEvent(pEvent);
    }
    QM_GUARD_END_VOID
}
