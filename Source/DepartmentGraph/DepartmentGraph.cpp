/*
 * Shows a department tree as a scrollable, zoomable canvas. The constructor reads the display
 * settings, loads the departments into the workspace, arranges them and then sets up the scroll
 * bars. The workspace does the layout and the drawing scale, while the graph keeps its position,
 * the bars and the zoom value in step. Position and bars are two views of one state: a bar value
 * of 300 stands for a canvas at -300. Whatever changes the canvas size has to be followed by new
 * bar ranges.
 */
#include "DepartmentGraph/DepartmentGraph.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraphKeys.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "log4cxx/LogMacros.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace
{
// In percent: setZoomFactor() multiplies by 0.01, so the largest scale is 30.
constexpr int MAX_ZOOM = 3000;
}

// The widget stays hidden until the first arrangement is complete. Display fields, font and format
// values are set before the departments are loaded.
DepartmentGraph::DepartmentGraph(QWidget* pParent, ExplorerMDI*, OrganizationDB* pNewOrgaDB,
                                 Department* pRootDepartment)
    : QScrollArea(pParent), pOrgaDB(pNewOrgaDB), pStartDepartment(pRootDepartment), aWorkspace(this, pNewOrgaDB), aHighlightItems(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    const WaitState aWait(tr("Creating department graphic..."));
    hide();
    setAttribute(Qt::WA_NoMousePropagation);
    if (!pOrgaDB)
        QM_LOG_NULL(pOrgaDB);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // A scroll area takes ownership of its widget, but the canvas is a member here. It is
    // destroyed before the base class and leaves its parent then, so it is not deleted a second
    // time.
    setWidget(&aWorkspace);

    bShowHierarchicalNameParts = readCardField(DepartmentGraphKeys::HIER_NAME_PARTS);
    bShowSalutations = readCardField("ShowSalutations");
    bShowInitials = readCardField("ShowInitials");
    bShowShortnames = readCardField("ShowShortnames");
    bShowStatus = readCardField("ShowStatus");
    bShowEmployeeIDs = readCardField("ShowPersonnelIDs");
    bShowTelephoneNumbers = readCardField("ShowTelephoneNumbers");
    bShowMobileNumbers = readCardField("ShowMobileNumbers");
    bShowEMailAddresses = readCardField("ShowEMailAddresses");
    aWorkspace.setBkdBrush(getDefaultBkdBrush());
    aGraphValues.aFont = QFont(QStringLiteral("Arial"), 8);
    aWorkspace.setFont(aGraphValues.aFont);
    setDefaultFormatValues();
    calculateBusinessCardHeight();

    aWorkspace.loadDepartments(pRootDepartment);
    // Only the top level opens on first showing; later arrangements keep
    // what the user opened and closed.
    aWorkspace.setExpandLevel(1);
    aWorkspace.arrange(nullptr, false);
    aWorkspace.setExpandLevel(-1);
    // The ranges come from the canvas size and therefore follow the arrangement; the position then
    // comes from the bar values.
    setScrollBarRanges();
    updateWorkspacePosition();
    // A colour from the colour tool bar is being applied.
    if (pAppWin && pAppWin->getCursorColor().isValid())
        changeToColorCursor(true);
    show();
    QM_GUARD_END_VOID
}

// Tells the property box side that this graph is going away, while the members still exist.
DepartmentGraph::~DepartmentGraph()
{
    QM_GUARD_BEGIN
    PropertyBoxNotices::departmentGraphClosed(this);
    QM_GUARD_END_VOID
}

void DepartmentGraph::resizeEvent(QResizeEvent* pEvent)
{
    QScrollArea::resizeEvent(pEvent);
    QM_GUARD_BEGIN
    aWorkspace.setMinimumSize(viewport()->size());
    setScrollBarRanges();
    QM_GUARD_END_VOID
}

void DepartmentGraph::keyPressEvent(QKeyEvent* pEvent)
{
    // The keypad flag is removed so that Delete, Page Up and the other keys work from the number
    // pad too.
    QM_GUARD_BEGIN
    const Qt::KeyboardModifiers eModifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    const QSize aViewport = viewport()->size();
    const int iHalf = height() / 2;
    const int x = aWorkspace.x();
    const int y = aWorkspace.y();
    // The bounds keep the canvas inside the window: never below its top
    // nor left of its left edge, never leaving a gap at the bottom or right.
    const int iTopmost = std::min(0, aViewport.height() - aWorkspace.height());
    const int iLeftmost = std::min(0, aViewport.width() - aWorkspace.width());
    if (eModifiers == Qt::NoModifier && pEvent->key() == Qt::Key_Delete)
    {
        // Deletes the whole selection, unlike the menu entry, which first reduces it to one box.
        if (pOrgaDB)
            pOrgaDB->deleteSelectedDepartments(false);
    }
    else if (eModifiers == Qt::NoModifier && pEvent->key() == Qt::Key_PageUp)
    {
        moveWorkspace(x, std::min(y + iHalf, 0));
    }
    else if (eModifiers == Qt::NoModifier && pEvent->key() == Qt::Key_PageDown)
    {
        // From y = -700 with a half height of 300, the target would be -1000; the bound of -900
        // stops it there.
        moveWorkspace(x, std::min(0, std::max(y - iHalf, iTopmost)));
    }
    else if (eModifiers == Qt::ControlModifier && pEvent->key() == Qt::Key_A)
    {
        aWorkspace.selectAll(true, true);
    }
    else if (eModifiers == Qt::ControlModifier && pEvent->key() == Qt::Key_Home)
    {
        moveWorkspace(0, 0);
    }
    else if (eModifiers == Qt::ControlModifier && pEvent->key() == Qt::Key_End)
    {
        moveWorkspace(iLeftmost, iTopmost);
    }
    else
    {
        QScrollArea::keyPressEvent(pEvent);
    }
    QM_GUARD_END_VOID
}

// For moves that do not come from the scroll bars: the canvas moves first, then the bars are set
// to match.
void DepartmentGraph::moveWorkspace(int x, int y)
{
    aWorkspace.move(x, y);
    updateScrollbarThumbs();
}

bool DepartmentGraph::reArrangeControls()
{
    QM_GUARD_BEGIN
    const bool bResult = aWorkspace.recalculateRootSubList();
    // arrange() stands first in the condition so that it runs even if the recalculation failed;
    // the result still reports that failure.
    return aWorkspace.arrange(nullptr, false) && bResult;
    QM_GUARD_END(false)
}

bool DepartmentGraph::arrangeGraph()
{
    return aWorkspace.arrange(nullptr, false);
}

// ---------------------------------------------------------------------------
// Zoom

bool DepartmentGraph::setZoomFactor(int iNewZoom, bool bPreview)
{
    QM_GUARD_BEGIN
    if (iNewZoom == 0)
    {
        QM_LOG_WARN("iNewZoom == 0");
        return false;
    }
    // The unzoomed coordinates divide by the scale: a negative one is
    // refused like 0.
    if (iNewZoom < 1)
    {
        QM_LOG_WARN(QStringLiteral("iNewZoom < 1 (iNewZoom == %1)").arg(iNewZoom));
        return false;
    }
    aPreviewValues.iZoomFactor = iNewZoom;
    // A preview ends here: its value is stored, but the canvas keeps its scale.
    if (bPreview || iNewZoom == getZoomFactor(false))
        return true;
    iNewZoom = std::min(iNewZoom, MAX_ZOOM);
    aWorkspace.scale(float(iNewZoom) * 0.01f);
    aGraphValues.iZoomFactor = iNewZoom;
    aWorkspace.update();
    if (pAppWin)
        pAppWin->showZoomFactor(iNewZoom);
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGraph::zoomIn()
{
    return setZoomFactor(getZoomFactor(false) + 5, false);
}

// Steps down by 5 percent and stops before reaching 0: a zoom of 6 becomes 1, while 5 stays and
// still counts as success.
bool DepartmentGraph::zoomOut()
{
    const int iZoom = getZoomFactor(false);
    if (iZoom <= 5)
        return true;
    return setZoomFactor(iZoom - 5, false);
}

QRect DepartmentGraph::getZoomedRect(const QRect& aRect) const
{
    return aWorkspace.getZoomedRect(aRect);
}

// Divides by the scale and cuts off the fraction: at a scale of 1.5, an x of 100 becomes 66.
// Zooming the result again can therefore miss the old value by a pixel. A scale of 0 returns the
// rectangle unchanged.
QRect DepartmentGraph::getUnzoomedRect(const QRect& aRect) const
{
    const float fScale = aWorkspace.getZoomScale();
    if (fScale == 0.0f)
        return aRect;
    const float fInverse = 1.0f / fScale;
    return QRect(QPoint(int(float(aRect.x()) * fInverse), int(float(aRect.y()) * fInverse)),
                 QSize(int(float(aRect.width()) * fInverse), int(float(aRect.height()) * fInverse)));
}

// ---------------------------------------------------------------------------
// Scrolling

void DepartmentGraph::setScrollBarRanges()
{
    QM_GUARD_BEGIN
    const QSize aViewport = viewport()->size();
    verticalScrollBar()->setPageStep(aWorkspace.height());
    // The range is the part of the canvas that does not fit: 1500 in a window of 600 gives 0 to
    // 900. A canvas that fits gives 0 to 0, so there is nothing to scroll.
    verticalScrollBar()->setRange(0, std::max(0, aWorkspace.height() - aViewport.height()));
    horizontalScrollBar()->setPageStep(aWorkspace.width());
    horizontalScrollBar()->setRange(0, std::max(0, aWorkspace.width() - aViewport.width()));
    QM_GUARD_END_VOID
}

void DepartmentGraph::updateScrollbarThumbs()
{
    // Setting one bar moves the canvas from both bars' values: take the
    // position before the first one changes.
    const QPoint aPos = aWorkspace.pos();
    horizontalScrollBar()->setValue(-aPos.x());
    verticalScrollBar()->setValue(-aPos.y());
}

// The opposite direction of updateScrollbarThumbs(): here the bars lead and the canvas follows.
void DepartmentGraph::updateWorkspacePosition()
{
    const QRect aViewport = viewport()->rect();
    aWorkspace.move(aViewport.left() - horizontalScrollBar()->value(), aViewport.top() - verticalScrollBar()->value());
}

// The size has to be settled first, since the ranges are computed from it. The result is true in
// every case.
bool DepartmentGraph::recalculateWorkspaceSize()
{
    aWorkspace.recalculateWidgetSize();
    setScrollBarRanges();
    return true;
}

// No department means nothing to scroll to, which counts as success and not as an error.
bool DepartmentGraph::scrollToThisDepartment(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_DEBUG("pDepartment is NULL");
        return true;
    }
    return aWorkspace.scrollToThisDepartment(pDepartment);
    QM_GUARD_END(false)
}
