// Painting the perspective graph: the background picture, the plane and
// its grid, the cells from far to near (each row from both outer ends
// towards the middle, so that nearer blocks cover farther ones), the front
// band, the text and picture boxes, and the focus frame.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Functions/Functions.h"
#include "Graph/LineParts.h"
#include "Graph/PainterClip.h"
#include "Graph/PaintShortcuts.h"
#include "Graph/QuadPaint.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QVector>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

void MatrixGraphWorkspace::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    // While the department graph rebuilds its controls nothing is painted.
    if (pOrgaDB && pOrgaDB->bCreatingDepartmentControls)
        return;
    QPainter aPainter(this);
    // The background is filled here, not by the toolkit: during a rebuild
    // not even the background is painted.
    aPainter.fillRect(pEvent ? pEvent->rect() : rect(), palette().brush(QPalette::Window));
    if (fScale != 1.0f)
        aPainter.scale(qreal(fScale), qreal(fScale));
    // The event's rectangle in the painter's (unzoomed) terms.
    const QRect aDevice = pEvent ? pEvent->rect() : rect();
    const QRect aRect(getUnzoomedPoint(aDevice.topLeft()) - QPoint(1, 1),
                      getUnzoomedPoint(aDevice.bottomRight()) + QPoint(2, 2));
    paintAll(&aPainter, aRect, getPaintBandCount(&aPainter, pEvent));
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::resizeEvent(QResizeEvent*)
{
    arrange();
}

void MatrixGraphWorkspace::wheelEvent(QWheelEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    const QPoint aDelta = pEvent->angleDelta();
    const bool bHorizontal = aDelta.x() != 0 && aDelta.y() == 0;
    const int d = (bHorizontal ? aDelta.x() : aDelta.y()) >> 3;
    if (pMatrixGraph)
    {
        if (bHorizontal)
            pMatrixGraph->scroll(d, 0);
        else
            pMatrixGraph->scroll(0, d);
    }
    pEvent->accept();
    QM_GUARD_END_VOID
}

bool MatrixGraphWorkspace::isFilterUsed() const
{
    return pPerspective && pPerspective->getFilter()->getType() != MFT_NONE;
}

int MatrixGraphWorkspace::getColumnNumberRightOfTheWindowMiddle() const
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return -1;
    const int iHalf = width() >> 1;
    // The near-edge boundaries grow with the column.
    int iLow = 0;
    int iHigh = pMatrix->getColumnCount();
    while (iLow < iHigh)
    {
        const int iMiddle = iLow + ((iHigh - iLow) >> 1);
        if (get2DPoint(float(iMiddle), 0.0f, 0.0f).x() > iHalf)
            iHigh = iMiddle;
        else
            iLow = iMiddle + 1;
    }
    return iLow < pMatrix->getColumnCount() ? iLow : -1;
    QM_GUARD_END(-1)
}

void MatrixGraphWorkspace::paintAll(QPainter* pPainter, const QRect& aRect, int iBands)
{
    QM_GUARD_BEGIN
    if (!pPainter || !pPerspective || !pMatrix)
        return;
    PaintContext aContext = makePaintContext(pPainter, aRect);
    // The names kept laid out from frame to frame; the plain paint draws
    // every one afresh (tests compare the two).
    MatrixGraphCellTexts::Frame aTexts(&aCellTexts);
    if (bCulling && PaintShortcuts::isEnabled())
        aContext.pTexts = &aTexts;
    const ScopedPaintContext aScope(&aContext);
    if (!aContext.bOnWidget)
        pPainter->setClipping(false);
    // In bands, each band draws the grid lines of its stretch before its
    // cells; when the bands do not paint, the lines are drawn here.
    const bool bLinesInBands = iBands >= 2 && !pPerspective->getHideGridLines();
    paintBelowCells(pPainter, aRect, bLinesInBands);
    const bool bFilterUsed = isFilterUsed();
    if (iBands < 2 || !paintCellsInBands(pPainter, aRect, iBands, bLinesInBands))
    {
        if (bLinesInBands)
            paintGridInThisWindow(pPainter, aRect, pPerspective->getGridLinePen());
        paintCells(pPainter, aRect, bFilterUsed);
    }
    paintAboveCells(pPainter, aRect, bFilterUsed);
    aCellTexts.keep(aTexts);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::paintBelowCells(QPainter* pPainter, const QRect& aRect, bool bLinesLater)
{
    paintBackgroundBitmap(pPainter, aRect);
    const int iRows = pMatrix->getRowCount();
    const int iColumns = pMatrix->getColumnCount();
    const int iScrolledY = getScrolledY();
    if (pPerspective->isPaintEmptyCells() &&
        (!pPerspective->isGridTransparent() || pPerspective->getBackgroundPixmap().isNull()))
    {
        pPainter->setPen(Qt::NoPen);
        pPainter->setBrush(pPerspective->getBrush());
        QPolygon aPlane;
        aPlane << get2DPoint(0.0f, 0.0f, 0.0f) << get2DPoint(float(iColumns), 0.0f, 0.0f)
               << get2DPoint(float(iColumns), float(iRows - iScrolledY), 0.0f)
               << get2DPoint(0.0f, float(iRows - iScrolledY), 0.0f);
        pPainter->drawPolygon(aPlane, Qt::OddEvenFill);
    }
    if (pPerspective->getHideGridLines())
        pPainter->setPen(Qt::NoPen);
    else if (bLinesLater)
        pPainter->setPen(pPerspective->getGridLinePen());
    else
        paintGridInThisWindow(pPainter, aRect, pPerspective->getGridLinePen());
}

void MatrixGraphWorkspace::paintAboveCells(QPainter* pPainter, const QRect& aRect, bool bFilterUsed)
{
    if (pPerspective->getZGridSize() <= 0 && !pPerspective->isGridTransparent())
    {
        pPainter->setClipping(false);
        if ((iOffsetX != 0 || iOffsetY != 0) && pPerspective->getInclination() != 0)
            paintFrontBand(pPainter);
    }
    paintTextBoxes(pPainter, aRect, bFilterUsed);
    pPainter->setClipping(false);
    paintFocusFrame(pPainter);
}

void MatrixGraphWorkspace::paintCells(QPainter* pPainter, const QRect& aRect, bool bFilterUsed)
{
    const int iRows = pMatrix->getRowCount();
    const int iColumns = pMatrix->getColumnCount();
    const int iScrolledY = getScrolledY();
    const int iMid = getColumnNumberRightOfTheWindowMiddle();
    if (!bCulling)
    {
        for (int iRow = iRows - 1; iRow >= iScrolledY; --iRow)
        {
            PlannedRow aRow;
            aRow.iRow = iRow;
            aRow.iLastColumn = iColumns - 1;
            paintRowCells(pPainter, aRow, aRect, bFilterUsed, iMid, nullptr);
        }
        return;
    }
    // In a band, the cells that can change its pixels are painted; the
    // whole rectangle is still visited in the same order, so that each
    // cell finds the pen the cells before it left, as on one thread.
    const PaintContext* pContext = paintContext();
    const QRect aBand = pContext && pContext->bInBand ? pContext->aBand : aRect;
    const bool bLeaveOut = mayLeaveOutCoveredRows(pPainter, bFilterUsed);
    const RowPlan* pShared = pContext ? pContext->pRowPlan : nullptr;
    RowPlan aOwnPlan;
    if (!pShared || pShared->aRect != aRect || pShared->bLeaveOut != bLeaveOut)
    {
        aOwnPlan = planRows(aRect, bLeaveOut);
        pShared = &aOwnPlan;
    }
    if (!pShared->bAnyRows)
        return;
    QVector<PlannedRow> aPlan = pShared == &aOwnPlan ? std::move(aOwnPlan.aRows) : pShared->aRows;
    if (aBand != aRect)
        narrowPlanToBand(&aPlan, aBand);
    HiddenCells aHidden;
    aHidden.aRect = aRect;
    if (bLeaveOut && mayHideOccludedCells(pPainter, aBand))
        findOccludedCells(&aPlan, aBand, &aHidden);
    for (const PlannedRow& rRow : qAsConst(aPlan))
    {
        if (rRow.iSettleTo >= 0)
        {
            settlePendingHiddenCells(pPainter, &aHidden);
            settleLeftOutRows(pPainter, rRow.iRow, rRow.iSettleTo, aRect, iMid);
        }
        else
        {
            paintRowCells(pPainter, rRow, aRect, bFilterUsed, iMid, &aHidden);
        }
    }
    settlePendingHiddenCells(pPainter, &aHidden);
}

MatrixGraphWorkspace::RowPlan MatrixGraphWorkspace::planRows(const QRect& aRect, bool bLeaveOut) const
{
    int iFirstRow = 0;
    int iLastRow = -1;
    RowPlan aPlan = startPlan(aRect, bLeaveOut, &iFirstRow, &iLastRow);
    if (aPlan.bAnyRows)
        planRowsFromTo(iLastRow, iFirstRow, iFirstRow, aRect, bLeaveOut, &aPlan.aRows);
    return aPlan;
}

MatrixGraphWorkspace::RowPlan MatrixGraphWorkspace::startPlan(const QRect& aRect, bool bLeaveOut, int* pFirstRow,
                                                              int* pLastRow) const
{
    RowPlan aPlan;
    aPlan.aRect = aRect;
    aPlan.bLeaveOut = bLeaveOut;
    // Only the rows and columns whose cells can meet the rectangle: a large
    // grid's far rows lie in a few pixel rows, and most of its columns off
    // the screen.
    aPlan.bAnyRows =
        getRowsMeeting(aRect, pFirstRow, pLastRow) && narrowToRowsWithColumnsMeeting(aRect, pFirstRow, pLastRow);
    return aPlan;
}

int MatrixGraphWorkspace::planRowsFromTo(int iFrom, int iTo, int iFirstRow, const QRect& aRect, bool bLeaveOut,
                                         QVector<PlannedRow>* pRows) const
{
    int iRow = iFrom;
    while (iRow >= iTo)
    {
        PlannedRow aRow;
        aRow.iRow = iRow;
        if (!getColumnsMeeting(iRow, aRect, &aRow.iFirstColumn, &aRow.iLastColumn))
        {
            --iRow;
            continue;
        }
        if (bLeaveOut)
        {
            const int iNear = nearestRowCoveringThis(iRow, iFirstRow, aRow.iFirstColumn, aRow.iLastColumn, aRect);
            if (iNear < iRow)
            {
                // Rows iNear + 1 to iRow are painted over by row iNear.
                aRow.iRow = iNear + 1;
                aRow.iSettleTo = iRow;
                pRows->append(aRow);
                iRow = iNear;
                continue;
            }
        }
        // The next nearer row's columns, for cells it paints over one by one.
        if (bLeaveOut && iRow > iFirstRow && !getColumnsMeeting(iRow - 1, aRect, &aRow.iNearFirst, &aRow.iNearLast))
            aRow.iNearLast = -1;
        aRow.iBandFirst = aRow.iFirstColumn;
        aRow.iBandLast = aRow.iLastColumn;
        pRows->append(aRow);
        --iRow;
    }
    return iRow;
}

void MatrixGraphWorkspace::narrowPlanToBand(QVector<PlannedRow>* pPlan, const QRect& aBand) const
{
    // The columns whose cells can change the band's pixels; the others
    // are visited for what they leave set.
    const PaintContext* pContext = paintContext();
    const Projection aProjection = pContext ? pContext->aProjection : getProjection();
    const int iScrolledY = pContext ? pContext->iScrolledY : getScrolledY();
    // What a cell draws lies between the left and right ends of its base
    // (raised corners lie straight above them) and the pens drawn along its
    // outline; the columns' ends move monotonically.
    const int iMargin = ((pPerspective->getGridLinePen().width() + 1) >> 1) + 1;
    // The plain way: the columns that meet the band with room for the
    // frames, then column by column from both ends those whose own ends
    // reach into it.
    auto narrowRowColumnByColumn = [&](PlannedRow* pRow, const QRect& rBand, const auto& leftOf,
                                       const auto& rightOf) {
        int iBandFirst = 0;
        int iBandLast = -1;
        if (!getColumnsMeeting(pRow->iRow, rBand, &iBandFirst, &iBandLast))
        {
            pRow->iBandLast = pRow->iBandFirst - 1;
            return;
        }
        pRow->iBandFirst = qMax(iBandFirst, pRow->iFirstColumn);
        pRow->iBandLast = qMin(iBandLast, pRow->iLastColumn);
        while (pRow->iBandFirst <= pRow->iBandLast && rightOf(pRow->iBandFirst) < rBand.left())
            ++pRow->iBandFirst;
        while (pRow->iBandLast >= pRow->iBandFirst && leftOf(pRow->iBandLast) > rBand.right())
            --pRow->iBandLast;
    };
    for (PlannedRow& rRow : *pPlan)
    {
        if (rRow.iSettleTo >= 0)
            continue;
        const int iRow = rRow.iRow;
        const float y = float(iRow - iScrolledY);
        auto leftOf = [&](int iColumn) {
            return std::min(aProjection.point(float(iColumn), y, 0.0f).x(),
                            aProjection.point(float(iColumn), y + 1.0f, 0.0f).x()) -
                   iMargin;
        };
        auto rightOf = [&](int iColumn) {
            return std::max(aProjection.point(float(iColumn + 1), y, 0.0f).x(),
                            aProjection.point(float(iColumn + 1), y + 1.0f, 0.0f).x()) +
                   iMargin;
        };
        // Where both edges of the row lie in front of the eye, the ends grow
        // with the column: the first column whose right end reaches the
        // band and the last whose left end does are found by halving among
        // the row's columns. getColumnsMeeting's bounds leave more room
        // around a column than these ends: every column it leaves out,
        // these ends leave out too.
        if (iMargin <= COLUMN_MARGIN && aProjection.H >= 0.0f && 1.0f + aProjection.fInc * y > 0.0f &&
            1.0f + aProjection.fInc * (y + 1.0f) > 0.0f)
        {
            int iLow = rRow.iFirstColumn;
            int iHigh = rRow.iLastColumn + 1;
            while (iLow < iHigh)
            {
                const int iMiddle = iLow + ((iHigh - iLow) >> 1);
                if (rightOf(iMiddle) < aBand.left())
                    iLow = iMiddle + 1;
                else
                    iHigh = iMiddle;
            }
            rRow.iBandFirst = iLow;
            iLow = rRow.iBandFirst - 1;
            iHigh = rRow.iLastColumn;
            while (iLow < iHigh)
            {
                const int iMiddle = iHigh - ((iHigh - iLow) >> 1);
                if (leftOf(iMiddle) > aBand.right())
                    iHigh = iMiddle - 1;
                else
                    iLow = iMiddle;
            }
            rRow.iBandLast = iLow;
            if (areCellDecisionsCompared())
            {
                PlannedRow aPlain = rRow;
                aPlain.iBandFirst = rRow.iFirstColumn;
                narrowRowColumnByColumn(&aPlain, aBand, leftOf, rightOf);
                // Both leave the same columns, or none.
                const bool bNone = rRow.iBandLast < rRow.iBandFirst;
                if (bNone != (aPlain.iBandLast < aPlain.iBandFirst) ||
                    (!bNone && (rRow.iBandFirst != aPlain.iBandFirst || rRow.iBandLast != aPlain.iBandLast)))
                    addCellDecisionDisagreement();
            }
            continue;
        }
        narrowRowColumnByColumn(&rRow, aBand, leftOf, rightOf);
    }
}

void MatrixGraphWorkspace::paintRowCells(QPainter* pPainter, const PlannedRow& rRow, const QRect& aRect,
                                         bool bFilterUsed, int iMid, HiddenCells* pHidden)
{
    const int iRow = rRow.iRow;
    const int iColumns = pMatrix->getColumnCount();
    MatrixItem* pRowAxisItem = pMatrix->get(iRow, 0);
    const bool bCommon = pPerspective->isShowMembersAtCrosspoints() && pRowAxisItem;
    PaintContext* pContext = paintContext();
    auto paintOne = [&](int iColumn) {
        if (MatrixItem* pMatrixItem = pMatrix->get(iRow, iColumn))
        {
            if (pHidden)
                settlePendingHiddenCells(pPainter, pHidden);
            if (iColumn >= rRow.iNearFirst && iColumn <= rRow.iNearLast &&
                isCellPaintedOver(iRow, iColumn, pMatrixItem, aRect))
                settleHiddenContent(pPainter, pMatrixItem, false);
            else
                paintMatrixItem(pPainter, iRow, iColumn, pMatrixItem, aRect, bFilterUsed);
        }
        else if (bCommon)
        {
            if (MatrixItem* pColumnAxisItem = pMatrix->get(0, iColumn))
            {
                if (pContext && pContext->bInBand)
                {
                    pContext->bFailed = true;
                    return;
                }
                if (pHidden)
                    settlePendingHiddenCells(pPainter, pHidden);
                paintCommonMembers(pPainter, Cell(iRow, iColumn), pColumnAxisItem, pRowAxisItem, aRect,
                                   bFilterUsed);
            }
        }
    };
    // The band's columns from iFirst to iLast, in painting order. Hidden
    // cells (runs of a row's columns that only hold items) are read again
    // only for the pen they leave: each run is passed on as a whole.
    const HiddenCells::HiddenRun* pRuns = pHidden ? pHidden->aRuns.constData() : nullptr;
    auto paintBandColumns = [&](int iFirst, int iLast, int iStep) {
        const int iEnd = iLast + iStep;
        int k = iStep > 0 ? rRow.iHiddenAt : rRow.iHiddenEnd - 1;
        auto isRun = [&](int i) { return pRuns && i >= rRow.iHiddenAt && i < rRow.iHiddenEnd; };
        int iColumn = iFirst;
        while (iColumn != iEnd)
        {
            // The next run that is not behind this column.
            while (isRun(k) && (iStep > 0 ? pRuns[k].iTo < iColumn : pRuns[k].iFrom > iColumn))
                k += iStep;
            if (isRun(k) && pRuns[k].iFrom <= iColumn && iColumn <= pRuns[k].iTo)
            {
                const int iRunEnd = iStep > 0 ? qMin(pRuns[k].iTo, iLast) : qMax(pRuns[k].iFrom, iLast);
                pHidden->addPending(iRow, iColumn, iRunEnd);
                iColumn = iRunEnd + iStep;
                continue;
            }
            int iStop = iLast;
            if (isRun(k))
                iStop = iStep > 0 ? qMin(iLast, pRuns[k].iFrom - 1) : qMax(iLast, pRuns[k].iTo + 1);
            for (; iColumn != iStop + iStep; iColumn += iStep)
                paintOne(iColumn);
        }
    };
    // From both outer ends towards the column right of the middle. A
    // band's cells beside it change none of its pixels: like hidden cells,
    // they are read again only for the pen they leave.
    const int iTurn = iMid < 0 ? iColumns : iMid;
    auto paintFromTo = [&](int iFrom, int iTo) {
        const int iStep = iFrom <= iTo ? 1 : -1;
        if (!pHidden)
        {
            for (int iColumn = iFrom; iColumn != iTo + iStep; iColumn += iStep)
                paintOne(iColumn);
            return;
        }
        int iBeside = iFrom;
        const int iLow = qMax(qMin(iFrom, iTo), rRow.iBandFirst);
        const int iHigh = qMin(qMax(iFrom, iTo), rRow.iBandLast);
        if (iLow <= iHigh)
        {
            const int iFirst = iStep > 0 ? iLow : iHigh;
            const int iLast = iStep > 0 ? iHigh : iLow;
            if (iFirst != iFrom)
                pHidden->addPending(iRow, iFrom, iFirst - iStep);
            paintBandColumns(iFirst, iLast, iStep);
            iBeside = iLast + iStep;
        }
        if (iBeside != iTo + iStep)
        {
            pHidden->addPending(iRow, iBeside, iTo);
            // A crossing's members are not looked up in a band. The row
            // summary tells the rows that have none at all, most of a full
            // grid's, without reading their cells.
            if (bCommon && pContext && pContext->bInBand && pMatrix->hasEmptyCrossings(iRow))
                for (int iColumn = iBeside; iColumn != iTo + iStep; iColumn += iStep)
                    if (!pMatrix->get(iRow, iColumn) && pMatrix->get(0, iColumn))
                        pContext->bFailed = true;
        }
    };
    if (rRow.iFirstColumn < qMin(iTurn, rRow.iLastColumn + 1))
        paintFromTo(rRow.iFirstColumn, qMin(iTurn, rRow.iLastColumn + 1) - 1);
    if (rRow.iLastColumn >= qMax(iTurn, rRow.iFirstColumn))
        paintFromTo(rRow.iLastColumn, qMax(iTurn, rRow.iFirstColumn));
}

void MatrixGraphWorkspace::paintFrontBand(QPainter* pPainter)
{
    const QBrush aCellBrush = pPerspective->getBrush();
    const QColor aColor = Functions::isThisADarkColor(aCellBrush.color()) ? aCellBrush.color().darker(115)
                                                                           : aCellBrush.color().lighter(115);
    const Qt::BrushStyle eStyle = aCellBrush.style() == Qt::NoBrush ? Qt::SolidPattern : aCellBrush.style();
    pPainter->setPen(Qt::NoPen);
    pPainter->setBrush(QBrush(aColor, eStyle));
    const QPoint aLeft = get2DPoint(0.0f, 0.0f, 0.0f);
    const QPoint aRight = get2DPoint(float(pMatrix->getColumnCount()), 0.0f, 0.0f);
    pPainter->drawRect(QRect(aLeft, QPoint(aRight.x(), aRight.y() + 15)));
}

void MatrixGraphWorkspace::paintFocusFrame(QPainter* pPainter)
{
    const Cell aFocus = pMatrix->getFocus();
    if (!aFocus.isValid())
        return;
    int iZ = 0;
    if (pPerspective->getInclination() != 0)
        iZ = cellHeight(pMatrix->get(aFocus), false);
    else if (aFocus.getRow() < getScrolledY())
        return;
    const QPen aOldPen = pPainter->pen();
    pPainter->setPen(QPen(QBrush(Qt::darkRed, Qt::SolidPattern), 5.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    pPainter->setBrush(Qt::NoBrush);
    pPainter->drawPolygon(getFieldPolygon(aFocus.getRow(), aFocus.getColumn(), iZ, 2));
    pPainter->setPen(aOldPen);
}

void MatrixGraphWorkspace::paintBackgroundBitmap(QPainter* pPainter, const QRect& aRect)
{
    QM_GUARD_BEGIN
    const QPixmap aPixmap = pPerspective->getBackgroundPixmap();
    if (aPixmap.isNull())
        return;
    pPainter->setClipping(false);
    const QSize aPicture = getUnzoomedSize(aPixmap.size());
    const int pw = aPicture.width();
    const int ph = aPicture.height();
    const PaintContext* pContext = paintContext();
    const bool bOnWidget = !pContext || pContext->bOnWidget;
    const QSize aWindow = bOnWidget ? size() : aRect.size();
    const int w = aWindow.width();
    const int h = aWindow.height();
    const int iRows = pMatrix->getRowCount();
    const int iColumns = pMatrix->getColumnCount();
    const int sy = getScrolledY();
    const int ePosition = pPerspective->getBackgroundPixmapPosition();
    const int eSize = pPerspective->getBackgroundPixmapSize();
    if (ePosition == BP_IN_GRID)
    {
        const QPoint A = get2DPoint(0.0f, float(iRows), 0.0f);
        const QPoint B = get2DPoint(0.0f, float(-sy), 0.0f);
        const QPoint C = get2DPoint(float(iColumns), float(-sy), 0.0f);
        const QPoint D = get2DPoint(float(iColumns), float(iRows), 0.0f);
        QPolygon aClip;
        aClip << A << B << C << D;
        PainterClip::setRegion(pPainter, QRegion(aClip, Qt::OddEvenFill));
        const QPoint aTopLeft(get2DPoint(0.0f, 0.0f, 0.0f).x(), get2DPoint(0.0f, float(iRows - sy), 0.0f).y());
        const QSize aSize(std::max(C.x(), D.x()) - std::min(B.x(), A.x()), B.y() - A.y());
        pPainter->drawPixmap(QRect(aTopLeft, aSize), aPixmap);
        pPainter->setClipping(false);
        return;
    }
    const QSize aTarget = bOnWidget ? getUnzoomedSize(aWindow) : aWindow;
    switch (eSize)
    {
    case BBS_ORIGINAL:
    {
        const QSize aFitted = Functions::getPictureSize(QSize(pw, ph), aPixmap);
        QPoint aAt(0, 0);
        if (ePosition == BP_LOWER_LEFT)
            aAt = QPoint(0, h - ph);
        else if (ePosition == BP_CENTERED)
            aAt = QPoint(((w - pw) >> 1) + ((pw - aFitted.width()) >> 1), ((h - ph) >> 1) + ((ph - aFitted.height()) >> 1));
        else if (ePosition != BP_UPPER_LEFT)
            QM_LOG_WARN(QStringLiteral("Unhandled pPerspective->getBackgroundBitmapPosition(): %1").arg(ePosition));
        pPainter->drawPixmap(QRect(aAt, aFitted), aPixmap);
        break;
    }
    case BBS_FIT_TO_WINDOW:
    {
        const QSize aFitted = Functions::getPictureSize(aTarget, aPixmap);
        QPoint aAt(0, 0);
        if (ePosition == BP_LOWER_LEFT)
            aAt = QPoint(0, aTarget.height() - aFitted.height());
        else if (ePosition == BP_CENTERED || ePosition != BP_UPPER_LEFT)
        {
            if (ePosition != BP_CENTERED)
                QM_LOG_WARN(
                    QStringLiteral("Unhandled pPerspective->getBackgroundBitmapPosition(): %1").arg(ePosition));
            aAt = QPoint((aTarget.width() - aFitted.width()) >> 1, (aTarget.height() - aFitted.height()) >> 1);
        }
        pPainter->drawPixmap(QRect(aAt, aFitted), aPixmap);
        break;
    }
    case BBS_MAXIMIZED:
        pPainter->drawPixmap(QRect(QPoint(0, 0), aTarget), aPixmap);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled pPerspective->getBackgroundBitmapSize(): %1").arg(eSize));
        pPainter->drawPixmap(QRect(QPoint(0, 0), aPicture), aPixmap);
        break;
    }
    pPainter->setClipping(false);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::paintGridInThisWindow(QPainter* pPainter, const QRect& aRect, const QPen& aPen)
{
    QM_GUARD_BEGIN
    if (pPerspective->getHideGridLines())
        return;
    pPainter->setPen(aPen);
    const int iRows = pMatrix->getRowCount();
    const int iColumns = pMatrix->getColumnCount();
    const int iScrolledY = getScrolledY();
    const int iVisible = iRows - iScrolledY;
    int iFirst = 0;
    int iLast = iVisible - 1;
    if (bCulling)
    {
        // Row lines that cannot meet the rectangle change no pixel in it.
        int iFirstRow = 0;
        int iLastRow = -1;
        if (getRowsMeeting(aRect, &iFirstRow, &iLastRow))
        {
            iFirst = iFirstRow - iScrolledY;
            iLast = qMin(iVisible - 1, iLastRow - iScrolledY + 1);
        }
        else
        {
            iLast = -1;
        }
    }
    QVector<QLine> aLines;
    aLines.reserve(qMax(0, iLast - iFirst + 1) + iColumns);
    // Far rows project onto one pixel row: a line exactly like the one
    // before it is drawn once. The projection's values are read once for
    // all the rows.
    const Projection aProjection = getProjection();
    for (int y = iFirst; y <= iLast; ++y)
    {
        const QLine aLine(aProjection.point(0.0f, float(y), 0.0f), aProjection.point(float(iColumns), float(y), 0.0f));
        if (y > iFirst && aLine == aLines.last())
            continue;
        aLines.append(aLine);
    }
    for (int x = 1; x < iColumns; ++x)
        aLines.append(QLine(get2DPoint(float(x), 0.0f, 0.0f), get2DPoint(float(x), float(iVisible), 0.0f)));
    // A band's painter is clipped a little wider than the band: of the row
    // lines across the frame only the parts that reach it are drawn, of
    // the column lines only those that do.
    if (bCulling && PaintShortcuts::isEnabled())
        LineParts::drawLines(pPainter, aLines);
    else
        pPainter->drawLines(aLines);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::drawSideFace(QPainter* pPainter, const QPoint (&aCorners)[4]) const
{
    // In a band, only the band's pixels are kept: a face that cannot
    // reach them (its corners' box grown by the pen's reach) is not drawn.
    if (const PaintContext* pContext = paintContext(); bCulling && pContext && pContext->bInBand)
    {
        int iLeft = aCorners[0].x();
        int iRight = iLeft;
        int iTop = aCorners[0].y();
        int iBottom = iTop;
        for (int i = 1; i < 4; ++i)
        {
            iLeft = std::min(iLeft, aCorners[i].x());
            iRight = std::max(iRight, aCorners[i].x());
            iTop = std::min(iTop, aCorners[i].y());
            iBottom = std::max(iBottom, aCorners[i].y());
        }
        // A pen's pixels reach past the corners by at most its width; two
        // pixels more for a rounding of the raster engine.
        const QPen& rPen = pPainter->pen();
        const int iReach = rPen.style() == Qt::NoPen ? 1 : int(std::ceil(rPen.widthF())) + 2;
        const QRect aFace(QPoint(iLeft - iReach, iTop - iReach), QPoint(iRight + iReach, iBottom + iReach));
        if (!aFace.intersects(pContext->aBand))
            return;
    }
    // A frame draws thousands of small faces: their spans are written
    // directly where that gives the engine's own pixels.
    if (bCulling)
        QuadPaint::drawQuad(pPainter, aCorners);
    else
        pPainter->drawPolygon(aCorners, 4, Qt::OddEvenFill);
}

void MatrixGraphWorkspace::paintSidePolygonsForThisCell(QPainter* pPainter, const QPolygon& aBase,
                                                        const QPolygon& aTop, const Cell& aCell, bool bSelected)
{
    QM_GUARD_BEGIN
    pPainter->setClipping(false);
    const QColor aColor = bSelected ? pPerspective->getSelectedItemsBrush().color() : shadowColor();
    setCellBrush(pPainter, aColor);
    // The faces' corners on the stack: a frame draws some two thousand.
    const QPoint aFront[4] = {aBase.point(1), aBase.point(2), aTop.point(2), aTop.point(1)};
    drawSideFace(pPainter, aFront);
    // A row the matrix's summary knows as plain has no selected cell: its
    // neighbours' items (a cache miss each in a large grid) are not read.
    const bool bNoneSelected = bCulling && !bSelected && pMatrix->getEndOfPlainStretch(aCell.getRow()) >= aCell.getRow();
    if (aBase.point(2).x() < aBase.point(3).x())
    {
        if (bNoneSelected || !pMatrix->isCellSelected(Cell(aCell.getRow(), aCell.getColumn() + 1)))
        {
            const QPoint aRight[4] = {aBase.point(2), aBase.point(3), aTop.point(3), aTop.point(2)};
            drawSideFace(pPainter, aRight);
        }
    }
    else if (bNoneSelected || !pMatrix->isCellSelected(Cell(aCell.getRow(), aCell.getColumn() - 1)))
    {
        const QPoint aLeft[4] = {aBase.point(0), aBase.point(1), aTop.point(1), aTop.point(0)};
        drawSideFace(pPainter, aLeft);
    }
    QM_GUARD_END_VOID
}
