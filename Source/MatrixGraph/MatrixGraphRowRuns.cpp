// Far rows that a nearer row paints over. Under the horizon thousands of
// rows project onto the same pixels: where a row's cells lie exactly where
// the next nearer row's cells lie, show no content (their outlines are
// flat) and the nearer cells are drawn opaquely with the same pen width,
// the nearer cells cover every pixel of the farther ones. Such a run of
// rows is painted by its nearest row alone; the pen the left-out cells
// would have left behind is set, as the next cells are drawn with it.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Items/Item.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraphCellBrushes.h"

#include <QApplication>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <tuple>

namespace
{
// The kinds whose painting is known here; any other takes the full path,
// which logs it.
bool isKnownContent(const MatrixItem* pMatrixItem)
{
    if (pMatrixItem->getTag() || !pMatrixItem->getItem())
        return true;
    // Person, material resource, workgroup, department and role.
    const int iType = pMatrixItem->getOrgaItemType();
    return iType >= ORGA_ITEM_PERSON && iType <= ORGA_ITEM_ROLE;
}
} // namespace

bool MatrixGraphWorkspace::mayLeaveOutCoveredRows(QPainter* pPainter, bool bFilterUsed) const
{
    // Opaque drawing only: no filter (which paints at 0.3), side faces on
    // every filled cell, and pens and brushes without transparency.
    if (!bCulling || bFilterUsed || !pPerspective || pPerspective->getZGridSize() < 1 ||
        pPainter->opacity() != 1.0 || pPainter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    if (shadowColor().alpha() != 255)
        return false;
    return pPerspective->getHideGridLines() || pPerspective->getGridLinePen().color().alpha() == 255;
}

bool MatrixGraphWorkspace::sameCorners(int iRow, int iOtherRow, int iColumn, int iZ, int iInset) const
{
    QPoint a[4];
    QPoint b[4];
    getFieldCorners(iRow, iColumn, iZ, iInset, a);
    getFieldCorners(iOtherRow, iColumn, iZ, iInset, b);
    return std::equal(a, a + 4, b);
}

bool MatrixGraphWorkspace::sameCellsInRows(int iFarRow, int iNearRow, const QVector<int>& aColumns) const
{
    if (aColumns.isEmpty())
        return true;
    const int iZ = pPerspective->getZGridSize();
    const int iInset = gridPenInset();
    if (!sameHeights(iFarRow, iNearRow, aColumns.first(), iZ, iInset))
        return false;
    // Sideways a corner lies where its column's edge crosses the row's far
    // or near edge, raised or not (the raise lifts it straight up) and
    // moved by the inset alike in both rows: the cells lie alike when
    // their edges cross both rows' edges at the same pixels.
    const PaintContext* pContext = paintContext();
    const Projection aProjection = pContext ? pContext->aProjection : getProjection();
    const int iScrolledY = pContext ? pContext->iScrolledY : getScrolledY();
    const float yFar = float(iFarRow - iScrolledY);
    const float yNear = float(iNearRow - iScrolledY);
    int iChecked = INT_MIN;
    for (const int iColumn : aColumns)
        for (const int iEdge : {iColumn, iColumn + 1})
        {
            if (iEdge <= iChecked)
                continue;
            iChecked = iEdge;
            const float x = float(iEdge);
            if (aProjection.point(x, yFar, 0.0f).x() != aProjection.point(x, yNear, 0.0f).x() ||
                aProjection.point(x, yFar + 1.0f, 0.0f).x() != aProjection.point(x, yNear + 1.0f, 0.0f).x())
                return false;
        }
    return true;
}

bool MatrixGraphWorkspace::isCellPaintedOver(int iRow, int iColumn, const MatrixItem* pMatrixItem,
                                             const QRect& aRect) const
{
    const MatrixItem* pNear = pMatrix->get(iRow - 1, iColumn);
    if (!pNear)
        return false;
    // Two plain rows (the matrix's summary) hold no selected cell and only
    // known kinds; else each cell is read.
    const bool bPlain = pMatrix->getEndOfPlainStretch(iRow - 1) >= iRow - 1 && pMatrix->getEndOfPlainStretch(iRow) >= iRow;
    if (!bPlain && (pMatrixItem->isSelected() || !isKnownContent(pMatrixItem) || pNear->isSelected() ||
                    !isKnownContent(pNear) || pMatrix->isCellSelected(Cell(iRow - 1, iColumn - 1)) ||
                    pMatrix->isCellSelected(Cell(iRow - 1, iColumn + 1))))
        return false;
    const int iZ = pPerspective->getZGridSize();
    const int iInset = gridPenInset();
    QPoint t[4];
    getFieldCorners(iRow, iColumn, iZ, iInset, t);
    // A flat outline: every corner on one pixel row. A cell outside the
    // rectangle takes the ordinary way, which passes it by.
    if (t[0].y() != t[1].y() || t[2].y() != t[1].y() || t[3].y() != t[1].y())
        return false;
    const QRect aTopBounds(QPoint(std::min({t[0].x(), t[1].x(), t[2].x(), t[3].x()}), t[1].y()),
                           QPoint(std::max({t[0].x(), t[1].x(), t[2].x(), t[3].x()}), t[1].y()));
    if (!aTopBounds.intersects(aRect))
        return false;
    return sameCorners(iRow, iRow - 1, iColumn, iZ, iInset) && sameCorners(iRow, iRow - 1, iColumn, 0, 0);
}

bool MatrixGraphWorkspace::sameHeights(int iRow, int iOtherRow, int iColumn, int iZ, int iInset) const
{
    // A corner's height comes from the row and the raise alone (the column
    // moves it sideways only), the inset and the turn-over guard of very
    // shallow rows likewise.
    for (const int iRaise : {iZ, 0})
    {
        QPoint a[4];
        QPoint b[4];
        getFieldCorners(iRow, iColumn, iRaise, iRaise == iZ ? iInset : 0, a);
        getFieldCorners(iOtherRow, iColumn, iRaise, iRaise == iZ ? iInset : 0, b);
        for (int i = 0; i < 4; ++i)
            if (a[i].y() != b[i].y())
                return false;
    }
    return true;
}

bool MatrixGraphWorkspace::rowsLieAlike(int iRow, int iFrom, int iTo) const
{
    // The corners' x move monotonically with the row (a division by a
    // growing divisor), so rows between two rows of the same corners share
    // them. Their y come from a quotient of two growing values, which the
    // float arithmetic may let step back by a pixel now and then: each row
    // between is looked at, from its heights alone.
    const Projection aProjection = getProjection();
    const int iZ = pPerspective->getZGridSize();
    const int iScrolledY = getScrolledY();
    auto heights = [&](int i) {
        const float y = float(i - iScrolledY);
        return std::make_tuple(aProjection.point(0.0f, y, 0.0f).y(), aProjection.point(0.0f, y + 1.0f, 0.0f).y(),
                               aProjection.point(0.0f, y, float(iZ)).y(),
                               aProjection.point(0.0f, y + 1.0f, float(iZ)).y());
    };
    const auto aHeights = heights(iRow);
    for (int i = iFrom; i <= iTo; ++i)
        if (heights(i) != aHeights)
            return false;
    return true;
}

int MatrixGraphWorkspace::nearestRowCoveringThis(int iRow, int iFirstRow, int iFirstColumn, int iLastColumn,
                                                 const QRect& aRect) const
{
    if (iRow <= iFirstRow)
        return iRow;
    const int iZ = pPerspective->getZGridSize();
    const int iInset = gridPenInset();
    // The corners' heights do not depend on the column: a row whose
    // outlines have an inside, or whose cells lie on other pixel rows than
    // the next nearer row's, is covered by no nearer row, whichever of its
    // columns hold items. Most rows end here, before their cells are read.
    if (!isFlatOutline(getFieldPolygon(iRow, iFirstColumn, iZ, iInset)) ||
        !sameHeights(iRow, iRow - 1, iFirstColumn, iZ, iInset))
        return iRow;
    // The outermost columns move most from row to row: a cell there that
    // lies elsewhere in the nearer row ends the search as the comparison of
    // all the row's cells below would.
    for (const int iColumn : {iFirstColumn, iLastColumn})
        if (pMatrix->get(iRow, iColumn) &&
            (!sameCorners(iRow, iRow - 1, iColumn, iZ, iInset) || !sameCorners(iRow, iRow - 1, iColumn, 0, 0)))
            return iRow;
    const bool bCommon = pPerspective->isShowMembersAtCrosspoints() && pMatrix->get(iRow, 0);
    // The far row: flat, unselected cells of known content, no crossing.
    // A plain row (the matrix's summary) has no such cell; else each cell
    // is read.
    const bool bPlain = pMatrix->getEndOfPlainStretch(iRow) >= iRow;
    QVector<int> aColumns;
    for (int iColumn = iFirstColumn; iColumn <= iLastColumn; ++iColumn)
    {
        const MatrixItem* pMatrixItem = pMatrix->get(iRow, iColumn);
        if (!pMatrixItem)
        {
            if (!bPlain && bCommon && pMatrix->get(0, iColumn))
                return iRow;
            continue;
        }
        if (!bPlain && (pMatrixItem->isSelected() || !isKnownContent(pMatrixItem)))
            return iRow;
        aColumns.append(iColumn);
    }
    if (aColumns.isEmpty() || !isFlatOutline(getFieldPolygon(iRow, aColumns.first(), iZ, iInset)))
        return iRow;
    if (!sameCellsInRows(iRow, iRow - 1, aColumns))
        return iRow;
    // The cells' corners move monotonically with the row: the rows of the
    // same shape are one stretch, found by doubling and halving.
    int iSame = iRow - 1;
    int iStep = 1;
    int iDiffer = iFirstRow - 1;
    while (true)
    {
        const int iNext = iSame - iStep;
        if (iNext < iFirstRow)
            break;
        if (!sameCellsInRows(iRow, iNext, aColumns))
        {
            iDiffer = iNext;
            break;
        }
        iSame = iNext;
        iStep <<= 1;
    }
    while (iSame - iDiffer > 1)
    {
        const int iMiddle = iDiffer + ((iSame - iDiffer) >> 1);
        if (sameCellsInRows(iRow, iMiddle, aColumns))
            iSame = iMiddle;
        else
            iDiffer = iMiddle;
    }
    const int iNear = iSame;
    if (!rowsLieAlike(iRow, iNear + 1, iRow - 1))
        return iRow;
    // The near row paints every one of these cells, opaquely, with both
    // side faces the farther cells may draw.
    int iNearFirst = 0;
    int iNearLast = -1;
    if (!getColumnsMeeting(iNear, aRect, &iNearFirst, &iNearLast))
        return iRow;
    for (int iColumn : aColumns)
    {
        const MatrixItem* pMatrixItem = pMatrix->get(iNear, iColumn);
        if (iColumn < iNearFirst || iColumn > iNearLast || !pMatrixItem || pMatrixItem->isSelected() ||
            !isKnownContent(pMatrixItem) || pMatrix->isCellSelected(Cell(iNear, iColumn - 1)) ||
            pMatrix->isCellSelected(Cell(iNear, iColumn + 1)))
            return iRow;
    }
    // The rows between hold nothing else. The matrix's summary answers at
    // once when they and the far row are one plain stretch and the far row
    // has no item outside the columns looked at; else each row is read.
    if (iNear + 1 < iRow && aColumns.size() == pMatrix->countItemsInRow(iRow) &&
        pMatrix->getEndOfPlainStretch(iNear + 1) >= iRow)
        return iNear;
    const bool bCommonAxis = pPerspective->isShowMembersAtCrosspoints();
    for (int iBetween = iNear + 1; iBetween < iRow; ++iBetween)
    {
        const bool bCrossings = bCommonAxis && pMatrix->get(iBetween, 0);
        int iNextColumn = 0;
        for (int iColumn = 0; iColumn < pMatrix->getColumnCount(); ++iColumn)
        {
            const MatrixItem* pMatrixItem = pMatrix->get(iBetween, iColumn);
            if (!pMatrixItem)
            {
                if (bCrossings && pMatrix->get(0, iColumn))
                    return iRow;
                continue;
            }
            while (iNextColumn < aColumns.size() && aColumns.at(iNextColumn) < iColumn)
                ++iNextColumn;
            if (iNextColumn >= aColumns.size() || aColumns.at(iNextColumn) != iColumn || pMatrixItem->isSelected() ||
                !isKnownContent(pMatrixItem))
                return iRow;
        }
    }
    return iNear;
}

void MatrixGraphWorkspace::settleLeftOutRows(QPainter* pPainter, int iNearestLeftOut, int iFarthestLeftOut,
                                             const QRect& aRect, int iMid)
{
    // Every known content leaves a plain pen of one colour: the label
    // colour of the last person or label in painting order, else the
    // colour the pen had.
    for (int iRow = iNearestLeftOut; iRow <= iFarthestLeftOut; ++iRow)
    {
        int iFirstColumn = 0;
        int iLastColumn = -1;
        if (!getColumnsMeeting(iRow, aRect, &iFirstColumn, &iLastColumn))
            continue;
        const int iTurn = iMid < 0 ? pMatrix->getColumnCount() : iMid;
        // Painting order backwards: the way back from the middle to the
        // right end, then from the middle down to the left end.
        QVarLengthArray<int, 64> aOrder;
        for (int iColumn = qMax(iTurn, iFirstColumn); iColumn <= iLastColumn; ++iColumn)
            aOrder.append(iColumn);
        for (int iColumn = qMin(iTurn, iLastColumn + 1) - 1; iColumn >= iFirstColumn; --iColumn)
            aOrder.append(iColumn);
        const int iInset = gridPenInset();
        for (int iColumn : aOrder)
        {
            const MatrixItem* pMatrixItem = pMatrix->get(iRow, iColumn);
            // A cell outside the rectangle is passed by without a change.
            if (!pMatrixItem || !getFieldPolygon(iRow, iColumn, pPerspective->getZGridSize(), iInset)
                                     .boundingRect()
                                     .intersects(aRect))
                continue;
            if (!pMatrixItem->getTag() && pMatrixItem->getItem() &&
                pMatrixItem->getOrgaItemType() == ORGA_ITEM_PERSON)
            {
                pPainter->setPen(getColorForMatrixItemLabel(false, pMatrixItem->getItem()->getBkdColor()));
                return;
            }
            if (!pMatrixItem->getTag() && !pMatrixItem->getItem() && !pMatrixItem->getCountry() &&
                !pMatrixItem->getLanguage())
            {
                pPainter->setPen(getColorForMatrixItemLabel(false, MatrixGraphCellBrushes::label().color()));
                return;
            }
        }
    }
    pPainter->setPen(pPainter->pen().color());
}
