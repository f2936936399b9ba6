// The canvas's extent, its list of wedges, and "Insert Free Space...",
// which pushes the boxes right of (or below) the clicked point apart with
// a splitter.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "Items/Group/Workgroup.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupLine.h"
#include "log4cxx/LogMacros.h"

#include <QSplitter>

#include <algorithm>

// Takes the smallest left and top and the largest right and bottom over all boxes. Boxes of 100 x
// 50 at (10, 20) and (200, 90) give the minimum (10, 20) and the maximum (300, 140). The first
// parameter is unused; the second chooses between getOwnPosition() and getPosition(). Without
// boxes the start values remain, and recalculateWidgetSize then falls back on the viewport's size.
QRect WorkgroupGraphWorkspace::computeSizeCoveredByObjects(bool, bool bUseBoxPosition) const
{
    QM_GUARD_BEGIN
    int iMinX = 5000;
    int iMinY = 5000;
    int iMaxX = -5000;
    int iMaxY = -5000;
    for (const WorkgroupControl* pControl : listWorkgroupControls)
    {
        const QPoint aPos = bUseBoxPosition ? pControl->getOwnPosition() : pControl->getPosition();
        const QSize aSize = pControl->getSize();
        iMaxX = std::max(iMaxX, aPos.x() + aSize.width());
        iMinX = std::min(iMinX, aPos.x());
        iMaxY = std::max(iMaxY, aPos.y() + aSize.height());
        iMinY = std::min(iMinY, aPos.y());
    }
    return coveredRect(iMinX, iMinY, iMaxX, iMaxY);
    QM_GUARD_END(QRect())
}

QRect WorkgroupGraphWorkspace::coveredRect(int iMinX, int iMinY, int iMaxX, int iMaxY) const
{
    // The extent from the canvas's origin: its size is (maxX, maxY).
    if (!pWorkgroupGraph)
        return QRect(QPoint(iMinX, iMinY), QSize(iMaxX, iMaxY));
    // The last two arguments are inclusive corners, hence the -1: from 10 with a maximum of 300
    // the right corner is 309, which spans 300 units. The size thus reaches from the origin to the
    // outermost box edge and is not the width of the boxes' own area.
    return pWorkgroupGraph->getZoomedRect(iMinX, iMinY, iMinX + iMaxX - 1, iMinY + iMaxY - 1);
}

void WorkgroupGraphWorkspace::recalculateWidgetSize()
{
    recalculateWidgetSize(computeSizeCoveredByObjects(false, false));
}

// Only the size of the rectangle counts; its position is ignored.
void WorkgroupGraphWorkspace::recalculateWidgetSize(const QRect& aCovered)
{
    QM_GUARD_BEGIN
    QSize aSize = aCovered.size();
    // The canvas is at least as large as the viewport, so the free area around a few boxes still
    // receives clicks and drops.
    if (const QWidget* pViewport = getViewport())
        aSize = aSize.expandedTo(pViewport->size());
    // An unchanged size is skipped to spare a needless resize.
    if (aSize != size())
        resize(aSize);
    QM_GUARD_END_VOID
}

// Gives the top left corner of the boxes' area with a margin of 8. Boxes at (40, 100) and (90, 30)
// give (32, 22), so the two coordinates may come from different boxes. Without boxes the result is
// 31999992 in both, not zero.
QPoint WorkgroupGraphWorkspace::getFreeSpaceLeftAndTop() const
{
    QM_GUARD_BEGIN
    int iMinX = 32000000;
    int iMinY = 32000000;
    for (const WorkgroupControl* pControl : listWorkgroupControls)
    {
        iMinX = std::min(iMinX, pControl->getPosition().x());
        iMinY = std::min(iMinY, pControl->getPosition().y());
    }
    return QPoint(iMinX - 8, iMinY - 8);
    QM_GUARD_END(QPoint(0, 0))
}

QWidget* WorkgroupGraphWorkspace::getViewport() const
{
    QM_GUARD_BEGIN
    return pWorkgroupGraph ? pWorkgroupGraph->viewport() : nullptr;
    QM_GUARD_END(nullptr)
}

// ---------------------------------------------------------------------------
// Lines

quint64 WorkgroupGraphWorkspace::iBoxesGeneration = 0;
quint64 WorkgroupGraphWorkspace::iBoxSizesGeneration = 0;

// Rebuilding the wedges is skipped while the list is valid and three counters still have the
// values noted at the last rebuild: parent links, the workgroup collection and the boxes. A change
// that should alter the wedges must therefore raise one of them or clear bLinesValid, as
// cutRelation does.
void WorkgroupGraphWorkspace::computeLines()
{
    QM_GUARD_BEGIN
    const quint64 iParentLinks = Workgroup::getParentLinksGeneration();
    const quint64 iCollection = pOrgaDB ? pOrgaDB->getWorkgroups().getChangeCount() : 0;
    // Set on both paths, so the line index is treated as outdated even if the list itself is kept.
    bIndexOutdated = true;
    if (bLinesValid && iParentLinks == iLinesParentLinks && iCollection == iLinesCollection &&
        iBoxesGeneration == iLinesBoxes)
    {
        // The same wedges, as a rebuild would give them; none highlighted.
        pHighlightedLine = nullptr;
        return;
    }
    clearLineList();
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
        getChildConnections(pControl);
    // Set after the last wedge is in the list. clearLineList has reset it, so a rebuild that
    // breaks off halfway leaves it false and the next call starts again.
    bLinesValid = true;
    iLinesParentLinks = iParentLinks;
    iLinesCollection = iCollection;
    iLinesBoxes = iBoxesGeneration;
    bIndexOutdated = true;
    QM_GUARD_END_VOID
}

// Wedges are made from the parent's side only, so each relation gets one and not a second from the
// child. A sub workgroup without a box, or with its box on another canvas, gets none.
void WorkgroupGraphWorkspace::getChildConnections(WorkgroupControl* pControl)
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = pControl ? pControl->getWorkgroup() : nullptr;
    if (!pWorkgroup)
        return;
    for (Item* pItem : pWorkgroup->getSubWorkgroupsAsList(false))
    {
        Workgroup* pSub = static_cast<Workgroup*>(pItem);
        WorkgroupControl* pSubControl = pSub->getWorkgroupControl();
        if (pSubControl && pSubControl->getWorkspace() == this)
            listWorkgroupLines.append(new WorkgroupLine(pWorkgroup, pSub, this));
    }
    QM_GUARD_END_VOID
}

// The list owns its wedges. The highlighted one points into it and must be dropped along with
// them, or unhighlightLine would use a deleted object.
bool WorkgroupGraphWorkspace::clearLineList()
{
    QM_GUARD_BEGIN
    pHighlightedLine = nullptr;
    qDeleteAll(listWorkgroupLines);
    listWorkgroupLines.clear();
    bLinesValid = false;
    bIndexOutdated = true;
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Free space

namespace
{
// The splitter is a child of the canvas, and the callers keep the pointer to delete it earlier.
// Both panes need the automatic background fill, as a plain child widget would otherwise not paint
// its patterned brush.
QSplitter* makeFreeSpaceSplitter(QWidget* pCanvas, Qt::Orientation eOrientation)
{
    QSplitter* pSplitter = new QSplitter(eOrientation, pCanvas);
    QWidget* pFirst = new QWidget(pSplitter);
    pFirst->setAutoFillBackground(true);
    QPalette aFirstPalette = pFirst->palette();
    aFirstPalette.setBrush(QPalette::Window, QBrush(Qt::blue, Qt::Dense3Pattern));
    pFirst->setPalette(aFirstPalette);
    QWidget* pSecond = new QWidget(pSplitter);
    pSecond->setAutoFillBackground(true);
    QPalette aSecondPalette = pSecond->palette();
    aSecondPalette.setBrush(QPalette::Window, QBrush(Qt::black, Qt::Dense1Pattern));
    pSecond->setPalette(aSecondPalette);
    pSplitter->addWidget(pFirst);
    pSplitter->addWidget(pSecond);
    return pSplitter;
}
} // namespace

void WorkgroupGraphWorkspace::addFreeSpaceToTheRight()
{
    QM_GUARD_BEGIN
    delete pFreeSpaceSplitter;
    pFreeSpaceSplitter = makeFreeSpaceSplitter(this, Qt::Horizontal);
    aFreeSpaceOffset = QPoint(0, 0);
    // The splitter covers the canvas from the click to the right edge. At a width of 800 and a
    // click at 300 it starts at 300, is 500 wide and has the sizes 5 and 496, so the handle begins
    // next to the click. The lower limits keep the values valid for a click at the very edge.
    pFreeSpaceSplitter->setGeometry(aMousePressPos.x(), 0, std::max(1, width() - aMousePressPos.x()), height());
    pFreeSpaceSplitter->setSizes({5, std::max(0, width() - aMousePressPos.x() - 4)});
    connect(pFreeSpaceSplitter, &QSplitter::splitterMoved, this, &WorkgroupGraphWorkspace::addFreeSpaceHdl);
    pFreeSpaceSplitter->show();
    QM_GUARD_END_VOID
}

// The same as addFreeSpaceToTheRight, turned by 90 degrees. The click point is the one
// mousePressEvent stored for the right click that opened the menu.
void WorkgroupGraphWorkspace::addFreeSpaceBelow()
{
    QM_GUARD_BEGIN
    delete pFreeSpaceSplitter;
    pFreeSpaceSplitter = makeFreeSpaceSplitter(this, Qt::Vertical);
    aFreeSpaceOffset = QPoint(0, 0);
    pFreeSpaceSplitter->setGeometry(0, aMousePressPos.y(), width(), std::max(1, height() - aMousePressPos.y()));
    pFreeSpaceSplitter->setSizes({5, std::max(0, height() - aMousePressPos.y() - 4)});
    connect(pFreeSpaceSplitter, &QSplitter::splitterMoved, this, &WorkgroupGraphWorkspace::addFreeSpaceHdl);
    pFreeSpaceSplitter->show();
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::addFreeSpaceHdl(int iPos, int)
{
    QM_GUARD_BEGIN
    if (!pFreeSpaceSplitter || !pWorkgroupGraph)
        return;
    // The click point and the splitter's movement are on the zoomed
    // canvas; the boxes stand at 100 %.
    const QPoint aLimit = pWorkgroupGraph->getUnzoomedPoint(aMousePressPos);
    // The axis that is not dragged stays 0 in both the distance and the limit, so addFreeSpace
    // sees no change there and leaves it alone.
    if (pFreeSpaceSplitter->orientation() == Qt::Horizontal)
        addFreeSpace(QPoint(pWorkgroupGraph->getUnzoomedPoint(iPos, 0).x(), 0), aLimit.x(), 0);
    else
        addFreeSpace(QPoint(0, pWorkgroupGraph->getUnzoomedPoint(0, iPos).y()), 0, aLimit.y());
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::addFreeSpace(const QPoint& aPoint, int iFromX, int iFromY)
{
    QM_GUARD_BEGIN
    if (aPoint == QPoint(0, 0))
        return;
    // aPoint is the whole distance since the splitter appeared, so only the difference to the last
    // call is applied. Handle positions 30, 50 and 40 move the boxes by 30, 20 and -10, which adds
    // up to 40.
    const int dx = aPoint.x() - aFreeSpaceOffset.x();
    const int dy = aPoint.y() - aFreeSpaceOffset.y();
    // The loop still needs the former offset after the field has been overwritten.
    const QPoint aOld = aFreeSpaceOffset;
    aFreeSpaceOffset = aPoint;
    const ArrangingScope aArranging(this);
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        // The limit is the click point, and a box counts by its left or top edge. With the limit
        // at 150 a box at 200 moves and one at 140 stays, even if it reaches across the limit. The
        // offset is not negative, so a pushed box remains beyond the limit and follows the later
        // steps too.
        if (aPoint.x() != aOld.x() && iFromX < pControl->getPosition().x())
            pControl->move(dx, 0);
        if (aPoint.y() != aOld.y() && iFromY < pControl->getPosition().y())
            pControl->move(0, dy);
    }
    update();
    QM_GUARD_END_VOID
}
