// The perspective graph's geometry: the central projection of the grid,
// the cell outlines, the hit tests, bringing a cell into view and the
// repaint areas. Everything is computed in unzoomed widget pixels; the
// painter scales by the zoom, and device points are unzoomed first.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Graph/VisitedSet.h"
#include "log4cxx/LogMacros.h"

#include <QCursor>

#include <algorithm>

namespace
{
// Enough single steps to cross any grid; the loop ends long before.
constexpr int MAX_SCROLL_STEPS = 100000;

// The first index in [iLow, iHigh) for which isPast holds, iHigh if none;
// isPast must hold for every index after the first one it holds for.
template <typename Predicate>
int firstIndexWhere(int iLow, int iHigh, Predicate isPast)
{
    while (iLow < iHigh)
    {
        const int iMiddle = iLow + ((iHigh - iLow) >> 1);
        if (isPast(iMiddle))
            iHigh = iMiddle;
        else
            iLow = iMiddle + 1;
    }
    return iLow;
}

// The stretch of [iLow, iHigh] on which holds is true, for a predicate
// that changes at most once over the range (in either direction); false
// when it holds nowhere.
template <typename Predicate>
bool stretchWhere(int iLow, int iHigh, Predicate holds, int* pFirst, int* pLast)
{
    if (iLow > iHigh)
        return false;
    const bool bLow = holds(iLow);
    const bool bHigh = holds(iHigh);
    if (!bLow && !bHigh)
        return false;
    *pFirst = bLow ? iLow : firstIndexWhere(iLow, iHigh, holds);
    *pLast = bHigh ? iHigh : firstIndexWhere(iLow, iHigh, [&](int i) { return !holds(i); }) - 1;
    return true;
}
} // namespace

MatrixGraphWorkspace::Projection MatrixGraphWorkspace::getProjection() const
{
    if (const PaintContext* pContext = paintContext())
        return pContext->aProjection;
    return computeProjection();
}

MatrixGraphWorkspace::Projection MatrixGraphWorkspace::computeProjection() const
{
    Projection aProjection;
    if (!pPerspective)
        return aProjection;
    const int iInclination = pPerspective->getInclination();
    aProjection.bFlat = iInclination == 0;
    aProjection.fInc = float(iInclination) * 0.01f;
    // The setters keep the grid sizes above 0; a damaged value must not
    // divide by zero here.
    aProjection.H = float(qMax(1, pPerspective->getHorGridSize()));
    aProjection.W = float(qMax(1, pPerspective->getVertGridSize()));
    aProjection.cx = float(unzoom(width() >> 1));
    aProjection.hU = float(unzoom(height()));
    aProjection.sx = float(getScrolledX());
    aProjection.iOffsetX = iOffsetX;
    aProjection.iOffsetY = iOffsetY;
    return aProjection;
}

QPoint MatrixGraphWorkspace::get2DPoint(const QVector3D& aPoint) const
{
    QM_GUARD_BEGIN
    if (!pPerspective)
        return QPoint(0, 0);
    return getProjection().point(aPoint.x(), aPoint.y(), aPoint.z());
    QM_GUARD_END(QPoint(0, 0))
}

QPoint MatrixGraphWorkspace::getCellOrigin(int iRow, int iColumn) const
{
    return get2DPoint(float(iColumn), float(iRow - getScrolledY() + 1), 0.0f);
}

void MatrixGraphWorkspace::getFieldCorners(int iRow, int iColumn, int iZ, int iInset, QPoint* p) const
{
    if (const PaintContext* pContext = paintContext())
    {
        pContext->aProjection.cellCorners(float(iRow - pContext->iScrolledY), float(iColumn), iZ, iInset,
                                          pContext->iPenWidth, p);
        return;
    }
    // Without a perspective the inset moves the near corners too.
    getProjection().cellCorners(float(iRow - getScrolledY()), float(iColumn), iZ, iInset,
                                pPerspective ? pPerspective->getGridLinePen().width() : iInset, p);
}

int MatrixGraphWorkspace::gridLinePenWidth() const
{
    // The perspective's pen is one object: a copy of it for each cell
    // would have every band thread change its count of owners.
    if (const PaintContext* pContext = paintContext())
        return pContext->iPenWidth;
    return pPerspective ? pPerspective->getGridLinePen().width() : 0;
}

int MatrixGraphWorkspace::gridPenInset() const
{
    return (gridLinePenWidth() + 1) >> 1;
}

QPolygon MatrixGraphWorkspace::getFieldPolygon(int iRow, int iColumn, int iZ, int iInset) const
{
    QM_GUARD_BEGIN
    QPoint p[4];
    getFieldCorners(iRow, iColumn, iZ, iInset, p);
    QPolygon aPolygon(4);
    aPolygon.setPoint(0, p[0]);
    aPolygon.setPoint(1, p[1]);
    aPolygon.setPoint(2, p[2]);
    aPolygon.setPoint(3, p[3]);
    return aPolygon;
    QM_GUARD_END(QPolygon())
}

int MatrixGraphWorkspace::cellHeight(const MatrixItem* pMatrixItem, bool bEmptyIsUnselected) const
{
    if (!pPerspective)
        return 0;
    if (pMatrixItem && pMatrixItem->isSelected())
        return pPerspective->getZGridSizeSelected();
    if (pMatrixItem || bEmptyIsUnselected)
        return pPerspective->getZGridSize();
    return 0;
}

Cell MatrixGraphWorkspace::getCellAt(const QPoint& aDevicePoint) const
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return Cell();
    const QPoint q = getUnzoomedPoint(aDevicePoint);
    if (q.x() < 0)
        return Cell();
    const int iScrolledY = getScrolledY();
    const int iRows = pMatrix->getRowCount();
    // The upper edges of the rows fall monotonically with the row number:
    // the row is the first whose upper edge lies above the point.
    const int iRow = firstIndexWhere(
        iScrolledY, iRows, [&](int i) { return q.y() > get2DPoint(0.0f, float(i - iScrolledY + 1), 0.0f).y(); });
    if (iRow >= iRows)
        return Cell();
    for (int iColumn = 0; iColumn < pMatrix->getColumnCount(); ++iColumn)
    {
        const int iZ = cellHeight(pMatrix->get(iRow, iColumn), true);
        const QPolygon aPolygon = getFieldPolygon(iRow, iColumn, iZ, 0);
        if (aPolygon.containsPoint(q, Qt::WindingFill))
            return Cell(iRow, iColumn);
        if (q.x() < aPolygon.point(2).x() && q.x() < aPolygon.point(3).x())
            return Cell();
    }
    return Cell();
    QM_GUARD_END(Cell())
}

bool MatrixGraphWorkspace::isAnItemAtThisPosition(const QPoint& aDevicePoint) const
{
    QM_GUARD_BEGIN
    if (!pMatrix || !pPerspective)
        return false;
    const Cell aCell = getCellAt(aDevicePoint);
    if (!aCell.isValid())
        return false;
    // The press has just moved the focus to the clicked cell.
    const Cell aFocus = pMatrix->getFocus();
    if (pPerspective->isShowMembersAtCrosspoints() && aFocus.isValid() &&
        pMatrix->countCommonMembers(pMatrix->get(aFocus.getRow(), 0), pMatrix->get(0, aFocus.getColumn()),
                                    pOrgaDB) == 1)
        return true;
    const MatrixItem* pMatrixItem = pMatrix->get(aCell);
    if (!pMatrixItem || !pMatrixItem->getItem())
        return false;
    const int iType = pMatrixItem->getOrgaItemType();
    switch (iType)
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        return true;
    case ORGA_ITEM_UNKNOWN:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled orga-item type: %1").arg(iType));
        return false;
    }
    QM_GUARD_END(false)
}

QRect MatrixGraphWorkspace::getTextBoxRect(const MatrixTextBox* pTextBox) const
{
    if (!pTextBox)
        return QRect();
    const Cell aCell = pTextBox->getCell();
    // A free box is stored without the horizontal scroll offset and painted
    // with it; an anchored box lies at its cell's origin.
    const QPoint aPosition = aCell.isValid() ? getCellOrigin(aCell.getRow(), aCell.getColumn())
                                             : pTextBox->getPosition() + QPoint(getScrolledX(), 0);
    return QRect(aPosition, pTextBox->getSize());
}

MatrixTextBox* MatrixGraphWorkspace::getTextBox(const QPoint& aDevicePoint, const Cell& aCell) const
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return nullptr;
    const QPoint q = getUnzoomedPoint(aDevicePoint);
    for (MatrixTextBox* pTextBox : pMatrix->getTextBoxes())
    {
        if (!pTextBox)
            continue;
        if (aCell.isValid() && pTextBox->getCell() == aCell)
            return pTextBox;
        if (getTextBoxRect(pTextBox).contains(q))
            return pTextBox;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

TEXT_BOX_CORNERS MatrixGraphWorkspace::isCursorOverResizeRect(MatrixTextBox* pTextBox,
                                                              const QPoint& aDevicePoint) const
{
    QM_GUARD_BEGIN
    if (!pTextBox)
        return TBC_NONE;
    const QRect r = getTextBoxRect(pTextBox);
    const QPoint q = getUnzoomedPoint(aDevicePoint);
    if (q.x() < r.left() - 3 || q.y() < r.top() - 3 || q.x() > r.right() + 3 || q.y() > r.bottom() + 3)
        return TBC_NONE;
    const bool bTop = q.y() < r.top() + 8;
    const bool bBottom = !bTop && q.y() > r.bottom() - 8;
    const bool bLeft = q.x() < r.left() + 8;
    const bool bRight = !bLeft && q.x() > r.right() - 8;
    if (bLeft)
        return bTop ? TBC_UPPER_LEFT : (bBottom ? TBC_LOWER_LEFT : TBC_LEFT);
    if (bRight)
        return bTop ? TBC_UPPER_RIGHT : (bBottom ? TBC_LOWER_RIGHT : TBC_RIGHT);
    if (bTop)
        return TBC_TOP;
    if (bBottom)
        return TBC_BOTTOM;
    return TBC_NONE;
    QM_GUARD_END(TBC_NONE)
}

void MatrixGraphWorkspace::switchCursor(TEXT_BOX_CORNERS eCorner)
{
    switch (eCorner)
    {
    case TBC_UPPER_LEFT:
    case TBC_LOWER_RIGHT:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TBC_LOWER_LEFT:
    case TBC_UPPER_RIGHT:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case TBC_LEFT:
    case TBC_RIGHT:
        setCursor(Qt::SizeHorCursor);
        break;
    case TBC_TOP:
    case TBC_BOTTOM:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

int MatrixGraphWorkspace::getMin(int i1, int i2, int i3, int i4)
{
    return std::min({i1, i2, i3, i4});
}

int MatrixGraphWorkspace::getMax(int i1, int i2, int i3, int i4)
{
    return std::max({i1, i2, i3, i4});
}

bool MatrixGraphWorkspace::scrollToThisCell(const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!pMatrixGraph || !aCell.isValid())
        return false;
    const int iWidth = unzoom(width());
    for (int iStep = 0; iStep < MAX_SCROLL_STEPS; ++iStep)
    {
        const QPolygon p = getFieldPolygon(aCell.getRow(), aCell.getColumn(), 0, 0);
        const int iScrolledY = getScrolledY();
        int iVertical = 0;
        // A row that is already the first visible one cannot go further.
        if (p.point(0).y() < 0 && iScrolledY < aCell.getRow())
            iVertical = 1;
        else if (iScrolledY > aCell.getRow())
            iVertical = -1;
        int iHorizontal = 0;
        if (p.point(1).x() < 0)
            iHorizontal = -1;
        // A cell wider than the widget keeps its near-left corner in view.
        else if ((p.point(2).x() > iWidth || p.point(3).x() > iWidth) && p.point(1).x() > 0)
            iHorizontal = 1;
        if (iVertical == 0 && iHorizontal == 0)
            return true;
        const QPair<int, int> aApplied = pMatrixGraph->scroll(iHorizontal, iVertical);
        if (aApplied.first == 0 && aApplied.second == 0)
            return false;
    }
    return false;
    QM_GUARD_END(false)
}

void MatrixGraphWorkspace::moveFocus(int iRowStep, int iColumnStep)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return;
    const Cell aFocus = pMatrix->getFocus();
    if (!aFocus.isValid())
    {
        setFocus(Cell(0, 0), true);
        return;
    }
    const Cell aNew(qBound(0, aFocus.getRow() + iRowStep, pMatrix->getRowCount() - 1),
                    qBound(0, aFocus.getColumn() + iColumnStep, pMatrix->getColumnCount() - 1));
    setFocus(aNew, true);
    scrollToThisCell(aNew);
    QM_GUARD_END_VOID
}

QRect MatrixGraphWorkspace::zoomedRepaintRect(const QRect& aUnzoomed) const
{
    const QPoint aTopLeft = getZoomedPoint(aUnzoomed.topLeft());
    const QPoint aBottomRight = getZoomedPoint(aUnzoomed.bottomRight() + QPoint(1, 1));
    return QRect(aTopLeft, aBottomRight).adjusted(-1, -1, 1, 1);
}

void MatrixGraphWorkspace::invalidateCell(const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!pMatrix || !aCell.isValid())
        return;
    const int iZ = cellHeight(pMatrix->get(aCell), false);
    const QPolygon a = getFieldPolygon(aCell.getRow(), aCell.getColumn(), iZ, 0);
    const QPolygon b = getFieldPolygon(aCell.getRow(), aCell.getColumn(), 0, 0);
    const int iLeft = std::min(getMin(a.point(0).x(), a.point(1).x(), a.point(2).x(), a.point(3).x()),
                               getMin(b.point(0).x(), b.point(1).x(), b.point(2).x(), b.point(3).x())) - 7;
    const int iTop = std::min(getMin(a.point(0).y(), a.point(1).y(), a.point(2).y(), a.point(3).y()),
                              getMin(b.point(0).y(), b.point(1).y(), b.point(2).y(), b.point(3).y())) - 7;
    const int iRight = std::max(getMax(a.point(0).x(), a.point(1).x(), a.point(2).x(), a.point(3).x()),
                                getMax(b.point(0).x(), b.point(1).x(), b.point(2).x(), b.point(3).x())) + 7;
    const int iBottom = std::max(getMax(a.point(0).y(), a.point(1).y(), a.point(2).y(), a.point(3).y()),
                                 getMax(b.point(0).y(), b.point(1).y(), b.point(2).y(), b.point(3).y())) + 7;
    update(zoomedRepaintRect(QRect(QPoint(iLeft - 2, iTop - 2), QPoint(iRight + 4, iBottom + 4))));
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::invalidateTextBoxArea(const Cell& aCell, const QPoint& aPosition, const QSize& aSize)
{
    QM_GUARD_BEGIN
    const QPoint aCorner = aCell.isValid() ? getFieldPolygon(aCell.getRow(), aCell.getColumn(), 0, 0).point(0)
                                           : QPoint(getScrolledX() + aPosition.x(), aPosition.y());
    update(zoomedRepaintRect(QRect(aCorner - QPoint(3, 3), aSize + QSize(6, 6))));
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::invalidateTextBoxArea(const Cell& aCell, MatrixTextBox* pTextBox)
{
    if (!pTextBox)
        return;
    invalidateTextBoxArea(aCell, pTextBox->getPosition(), pTextBox->getSize());
}

void MatrixGraphWorkspace::invalidateTextBoxArea(const QPoint& aPosition, MatrixTextBox* pTextBox)
{
    if (!pTextBox)
        return;
    invalidateTextBoxArea(Cell(), aPosition, pTextBox->getSize());
}

void MatrixGraphWorkspace::zoomScrollBarValues(int iOldZoom, int iNewZoom)
{
    if (pMatrixGraph)
        pMatrixGraph->zoomScrollBarValues(iOldZoom, iNewZoom);
}

void MatrixGraphWorkspace::setRowCount(int iRows)
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pMatrix || pMatrix->getRowCount() == iRows)
        return;
    pPerspective->setRowCount(iRows);
    if (pMatrixGraph)
        pMatrixGraph->gridChanged();
    arrange();
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::setColumnCount(int iColumns)
{
    QM_GUARD_BEGIN
    if (!pPerspective || pPerspective->getColumnCount() == iColumns)
        return;
    pPerspective->setColumnCount(iColumns);
    if (pMatrixGraph)
        pMatrixGraph->gridChanged();
    arrange();
    QM_GUARD_END_VOID
}

namespace
{
int countSubRowsVisited(Workgroup* pWorkgroup, QList<Item*>* pList, VisitedSet<Workgroup>* pVisited)
{
    if (!pWorkgroup || !pVisited->visit(pWorkgroup))
        return 0;
    int iRows = 1;
    for (Item* pSub : pWorkgroup->getSubWorkgroupsAsList(false))
    {
        iRows += countSubRowsVisited(static_cast<Workgroup*>(pSub), pList, pVisited);
        if (pList)
            pList->removeOne(pSub);
    }
    return iRows;
}
} // namespace

int MatrixGraphWorkspace::countSubRows(Workgroup* pWorkgroup, QList<Item*>* pList)
{
    QM_GUARD_BEGIN
    // A cycle of sub-workgroups counts each workgroup once.
    VisitedSet<Workgroup> aVisited;
    return countSubRowsVisited(pWorkgroup, pList, &aVisited);
    QM_GUARD_END(0)
}

bool MatrixGraphWorkspace::isLotusNotesDatabase() const
{
    QM_GUARD_BEGIN
    return pOrgaDB && pOrgaDB->getInterfaceType() == INTF_NOTES;
    QM_GUARD_END(false)
}

// ---- the rows and columns that can meet a rectangle ----

bool MatrixGraphWorkspace::getRowsMeeting(const QRect& aRect, int* pFirstRow, int* pLastRow) const
{
    if (!pMatrix || !pPerspective)
        return false;
    const int iScrolledY = getScrolledY();
    const int iRows = pMatrix->getRowCount();
    // What a row can paint lies between its near edge at height 0 and its
    // far edge at the highest cell height, a few pixels of frame around.
    const int iMaxZ = qMax(0, qMax(pPerspective->getZGridSize(), pPerspective->getZGridSizeSelected()));
    const int iMargin = 8;
    // Near rows lie lower: the first row whose far top reaches above the
    // rectangle's bottom...
    auto nearBottom = [&](int iRow) { return get2DPoint(0.0f, float(iRow - iScrolledY), 0.0f).y() + iMargin; };
    auto farTop = [&](int iRow) {
        return get2DPoint(0.0f, float(iRow - iScrolledY + 1), float(iMaxZ)).y() - iMargin;
    };
    // First row (from the scroll position) whose far top is at or above the
    // rectangle's bottom: the rows below it lie wholly under the rectangle.
    const int iFirst = firstIndexWhere(iScrolledY, iRows, [&](int i) { return farTop(i) <= aRect.bottom(); });
    // Last row whose near bottom is at or below the rectangle's top.
    const int iLast = firstIndexWhere(iFirst, iRows, [&](int i) { return nearBottom(i) < aRect.top(); }) - 1;
    if (iFirst > iLast)
        return false;
    *pFirstRow = iFirst;
    *pLastRow = iLast;
    return true;
}

int MatrixGraphWorkspace::getColumnLeftBound(int iRow, int iColumn) const
{
    const float fNear = float(iRow - getScrolledY());
    return std::min(get2DPoint(float(iColumn), fNear, 0.0f).x(), get2DPoint(float(iColumn), fNear + 1.0f, 0.0f).x()) -
           COLUMN_MARGIN;
}

int MatrixGraphWorkspace::getColumnRightBound(int iRow, int iColumn) const
{
    const float fNear = float(iRow - getScrolledY());
    return std::max(get2DPoint(float(iColumn + 1), fNear, 0.0f).x(),
                    get2DPoint(float(iColumn + 1), fNear + 1.0f, 0.0f).x()) +
           COLUMN_MARGIN;
}

bool MatrixGraphWorkspace::getColumnsMeeting(int iRow, const QRect& aRect, int* pFirstColumn,
                                             int* pLastColumn) const
{
    if (!pMatrix)
        return false;
    const int iColumns = pMatrix->getColumnCount();
    // The boundaries of a row grow with the column at the near and the far
    // edge alike; a column meets when its right boundary lies right of the
    // rectangle's left and its left boundary left of the rectangle's right.
    const int iFirst =
        firstIndexWhere(0, iColumns, [&](int i) { return getColumnRightBound(iRow, i) >= aRect.left(); });
    const int iLast =
        firstIndexWhere(iFirst, iColumns, [&](int i) { return getColumnLeftBound(iRow, i) > aRect.right(); }) - 1;
    if (iFirst > iLast)
        return false;
    *pFirstColumn = iFirst;
    *pLastColumn = iLast;
    return true;
}

bool MatrixGraphWorkspace::narrowToRowsWithColumnsMeeting(const QRect& aRect, int* pFirstRow, int* pLastRow) const
{
    if (!pMatrix || !pPerspective)
        return false;
    // A row has a column meeting the rectangle only if the right bound of
    // its last column lies right of the rectangle's left and the left bound
    // of its first column left of its right (getColumnsMeeting). Both bounds
    // move towards the vanishing point monotonically as the rows recede, so
    // each condition holds on one stretch of rows, and both on the stretch
    // they share; the rows outside it are passed by without a look.
    if (pPerspective->getInclination() < 0)
        return true;
    const int iLastColumn = pMatrix->getColumnCount() - 1;
    int iFirst = 0;
    int iLast = -1;
    if (!stretchWhere(*pFirstRow, *pLastRow,
                      [&](int i) { return getColumnRightBound(i, iLastColumn) >= aRect.left(); }, &iFirst, &iLast))
        return false;
    if (!stretchWhere(iFirst, iLast, [&](int i) { return getColumnLeftBound(i, 0) <= aRect.right(); }, &iFirst,
                      &iLast))
        return false;
    *pFirstRow = iFirst;
    *pLastRow = iLast;
    return true;
}
