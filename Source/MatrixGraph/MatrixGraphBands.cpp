// The window's own paint of the cells in vertical bands on several
// threads: a grid of a thousand rows paints some eight thousand cells a
// frame, more than one core paints in a screen refresh. What is painted
// once over the whole area (background picture, plane, grid lines, and
// after the cells the front band, boxes and focus frame) stays on this
// thread. Each band runs the whole cell paint (rows and columns, the mask
// of hidden cells, the cells) with the band as the pixels it makes, on a
// frame-sized image of its own clipped to the whole area: every cell that
// meets the band is drawn whole, the others are visited for the pen they
// leave, and only the band's pixels go back.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Graph/BandCuts.h"
#include "Graph/PaintBands.h"
#include "Graph/PaintShortcuts.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "log4cxx/LogMacros.h"

#include <QPaintEvent>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#if defined(Q_OS_UNIX)
#include <time.h>
#endif

namespace
{
// At most this many bands (and threads) a frame.
constexpr int MAX_PAINT_BANDS = 12;
// Narrower bands cost more in copies and in cells drawn twice than they
// save. The far rows of a large grid lie close together under the
// horizon: a band a few pixels wide there has as many cells as a wide one
// beside the near rows.
constexpr int MIN_BAND_WIDTH = 8;
// How far past its band a band's grid lines are drawn.
constexpr int GRID_LINE_CLIP_MARGIN = 2;
// Whether a frame is worth bands: a cell counts as this many pixels
// besides its own, a pixel row's rows up to this many times. Below this
// cost (about five thousand small cells) a frame stays on one thread.
constexpr qint64 CELL_COST = 1500;
constexpr int ROWS_COUNTED_PER_PIXEL_ROW = 4;
constexpr qint64 MIN_BANDED_COST = 5000 * CELL_COST;
// The rows of a frame are planned in pieces of at least this many rows,
// at most this many pieces.
constexpr int MIN_PLAN_PIECE_ROWS = 32;
constexpr int MAX_PLAN_PIECES = 24;
bool bSmallFramesInBands = false;
bool bComparePlansForTests = false;

// The time the calling thread has run, in nanoseconds: what a band costs,
// whether or not the system let its thread wait.
qint64 threadNanoseconds()
{
#if defined(Q_OS_UNIX)
    timespec aTime;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &aTime) == 0)
        return qint64(aTime.tv_sec) * 1000000000LL + qint64(aTime.tv_nsec);
#endif
    thread_local QElapsedTimer aTimer;
    if (!aTimer.isValid())
        aTimer.start();
    return aTimer.nsecsElapsed();
}
} // namespace

void MatrixGraphWorkspace::setSmallFramesInBandsForTests(bool bInBands)
{
    bSmallFramesInBands = bInBands;
}

void MatrixGraphWorkspace::setPlansComparedForTests(bool bCompare)
{
    bComparePlansForTests = bCompare;
}

bool MatrixGraphWorkspace::isSamePlan(const RowPlan& rOne, const RowPlan& rOther)
{
    if (rOne.aRect != rOther.aRect || rOne.bLeaveOut != rOther.bLeaveOut || rOne.bAnyRows != rOther.bAnyRows ||
        rOne.aRows.size() != rOther.aRows.size())
        return false;
    for (int i = 0; i < rOne.aRows.size(); ++i)
    {
        const PlannedRow& a = rOne.aRows.at(i);
        const PlannedRow& b = rOther.aRows.at(i);
        if (a.iRow != b.iRow || a.iFirstColumn != b.iFirstColumn || a.iLastColumn != b.iLastColumn ||
            a.iNearFirst != b.iNearFirst || a.iNearLast != b.iNearLast || a.iSettleTo != b.iSettleTo ||
            a.iHiddenAt != b.iHiddenAt || a.iHiddenEnd != b.iHiddenEnd || a.iBandFirst != b.iBandFirst ||
            a.iBandLast != b.iBandLast)
            return false;
    }
    return true;
}

int MatrixGraphWorkspace::getPaintBandCount(QPainter* pPainter, const QPaintEvent* pEvent) const
{
    QM_GUARD_BEGIN
    if (!pPainter || !pPainter->isActive() || !pEvent || !bCulling || !PaintShortcuts::isEnabled() ||
        fScale != 1.0f || bRenderingPicture)
        return 1;
    // The whole widget, as scrolling repaints it; a part (a cell, a box,
    // the hover) is small enough for one thread.
    if (pEvent->region().rectCount() != 1 || pEvent->rect() != rect())
        return 1;
    const int iBands = PaintBands::bandCount(pPainter, rect(), Qt::Vertical, MAX_PAINT_BANDS);
    if (iBands < 2)
        return 1;
    // Only the window's own paint into its backing store, which holds the
    // whole widget; pictures, copies and printers paint on one thread.
    return PaintBands::isBackingStorePaint(this, pPainter, rect()) ? iBands : 1;
    QM_GUARD_END(1)
}

bool MatrixGraphWorkspace::mayHaveCrossings(const QRect& aRect) const
{
    // An empty cell of a row with an axis item may show the row's and its
    // column's common members, which are looked up on this thread only.
    if (!pPerspective->isShowMembersAtCrosspoints())
        return false;
    int iFirstRow = 0;
    int iLastRow = -1;
    if (!getRowsMeeting(aRect, &iFirstRow, &iLastRow))
        return false;
    // The row summary counts the columns shown only: a row with items past
    // them may still have an empty crossing.
    for (int iRow = std::max(1, iFirstRow); iRow <= iLastRow; ++iRow)
        if (pMatrix->hasEmptyCrossings(iRow))
            return true;
    return false;
}

QVector<QRect> MatrixGraphWorkspace::splitIntoBands(const QRect& aArea, const QRect& aRect, int iBands,
                                                    BandContents* pContents) const
{
    QVector<QRect> aListBands;
    int iFirstRow = 0;
    int iLastRow = -1;
    if (aArea.width() < 2 * MIN_BAND_WIDTH || !getRowsMeeting(aRect, &iFirstRow, &iLastRow))
        return aListBands;
    // A band draws every cell that meets it whole, so a cell's cost falls
    // on each band its pixel columns reach (from the least to the greatest
    // x of its near and far edges, with the pen's reach). Each cell counts
    // at its first and at its last pixel column: the cells meeting the
    // columns from L to R are those starting at R or before, less those
    // ending before L.
    const int iWidth = aArea.width();
    // The same weighed by the column weights learnt at this place, at the
    // middle of each cell's columns.
    std::vector<BandCostModel::Features> aListStarting(static_cast<size_t>(iWidth), BandCostModel::Features{});
    std::vector<BandCostModel::Features> aListEnding(static_cast<size_t>(iWidth), BandCostModel::Features{});
    std::vector<BandCostModel::Features> aListWeighedStarting(static_cast<size_t>(iWidth), BandCostModel::Features{});
    std::vector<BandCostModel::Features> aListWeighedEnding(static_cast<size_t>(iWidth), BandCostModel::Features{});
    const Projection aProjection = getProjection();
    const int iScrolledY = getScrolledY();
    const int iCellHeight = std::max(0, pPerspective->getZGridSize());
    const int iReach = ((pPerspective->getGridLinePen().width() + 1) >> 1) + 1;
    auto add = [&](int iLeft, int iRight, BandCostModel::Feature eFeature, double fValue) {
        const size_t iFrom = static_cast<size_t>(std::clamp(iLeft - aArea.left(), 0, iWidth - 1));
        const size_t iTo = static_cast<size_t>(std::clamp(iRight - aArea.left(), 0, iWidth - 1));
        const double fWeighed = fValue * aColumnWeights.at(int((iFrom + iTo) >> 1));
        aListStarting[iFrom][eFeature] += fValue;
        aListEnding[iTo][eFeature] += fValue;
        aListWeighedStarting[iFrom][eFeature] += fWeighed;
        aListWeighedEnding[iTo][eFeature] += fWeighed;
    };
    // A row on the pixel row of the one before it is not projected again:
    // its cells lie where that row's do, and are mostly left out or hidden
    // under it, skipped as runs. Whether the frame is worth bands at all
    // is told by cell counts alone, those rows counted up to a few times.
    struct GroupCell
    {
        int iLeft = 0;
        int iRight = 0;
        qint64 iPixels = 0;
    };
    std::vector<GroupCell> aListGroup;
    int iGroupY = INT_MIN;
    int iGroupRows = 0;
    qint64 iTotal = 0;
    auto endGroup = [&] {
        const qint64 iTimes = std::min(iGroupRows, ROWS_COUNTED_PER_PIXEL_ROW);
        for (const GroupCell& rCell : aListGroup)
        {
            if (iGroupRows > 1)
                add(rCell.iLeft, rCell.iRight, BandCostModel::HIDDEN_CELLS, double(iGroupRows - 1));
            iTotal += (CELL_COST + rCell.iPixels) * iTimes;
        }
        aListGroup.clear();
        iGroupRows = 0;
    };
    for (int iRow = iFirstRow; iRow <= iLastRow; ++iRow)
    {
        const float y = float(iRow - iScrolledY);
        const int iNearY = aProjection.point(0.0f, y, 0.0f).y();
        if (iNearY == iGroupY)
        {
            ++iGroupRows;
            continue;
        }
        endGroup();
        iGroupY = iNearY;
        iGroupRows = 1;
        int iFirstColumn = 0;
        int iLastColumn = -1;
        if (!getColumnsMeeting(iRow, aRect, &iFirstColumn, &iLastColumn))
            continue;
        const int iHeight = iNearY - aProjection.point(0.0f, y + 1.0f, 0.0f).y() + iCellHeight;
        int iNearLeft = aProjection.point(float(iFirstColumn), y, 0.0f).x();
        int iFarLeft = aProjection.point(float(iFirstColumn), y + 1.0f, 0.0f).x();
        for (int iColumn = iFirstColumn; iColumn <= iLastColumn; ++iColumn)
        {
            const int iNearRight = aProjection.point(float(iColumn + 1), y, 0.0f).x();
            const int iFarRight = aProjection.point(float(iColumn + 1), y + 1.0f, 0.0f).x();
            GroupCell aCell;
            aCell.iLeft = std::min(iNearLeft, iFarLeft) - iReach;
            aCell.iRight = std::max(iNearRight, iFarRight) + iReach;
            aCell.iPixels = qint64(std::max(1, iNearRight - iNearLeft)) * std::max(1, iHeight);
            add(aCell.iLeft, aCell.iRight, BandCostModel::SHOWN_CELLS, 1.0);
            add(aCell.iLeft, aCell.iRight, BandCostModel::SHOWN_PIXELS, double(aCell.iPixels));
            aListGroup.push_back(aCell);
            iNearLeft = iNearRight;
            iFarLeft = iFarRight;
        }
    }
    endGroup();
    iBands = std::min(iBands, iWidth / MIN_BAND_WIDTH);
    // A frame of a few thousand cells paints faster on one thread than
    // the copies to the bands and back take.
    if ((iTotal < MIN_BANDED_COST && !bSmallFramesInBands) || iTotal == 0 || iBands < 2)
        return aListBands;
    // The features of the cells starting at x or before, and of those
    // ending at x or before, as counted and weighed; and the costs of the
    // weighed ones as the model learnt from the frames before has them.
    std::vector<BandCostModel::Features> aListStarted(static_cast<size_t>(iWidth));
    std::vector<BandCostModel::Features> aListEnded(static_cast<size_t>(iWidth));
    std::vector<BandCostModel::Features> aListWeighedStarted(static_cast<size_t>(iWidth));
    std::vector<BandCostModel::Features> aListWeighedEnded(static_cast<size_t>(iWidth));
    std::vector<double> aListStartedCost(static_cast<size_t>(iWidth));
    std::vector<double> aListEndedCost(static_cast<size_t>(iWidth));
    auto sumUp = [iWidth](const std::vector<BandCostModel::Features>& rList,
                          std::vector<BandCostModel::Features>* pSums) {
        BandCostModel::Features aSum{};
        for (size_t x = 0; x < static_cast<size_t>(iWidth); ++x)
        {
            for (size_t k = 0; k < aSum.size(); ++k)
                aSum[k] += rList[x][k];
            (*pSums)[x] = aSum;
        }
    };
    sumUp(aListStarting, &aListStarted);
    sumUp(aListEnding, &aListEnded);
    sumUp(aListWeighedStarting, &aListWeighedStarted);
    sumUp(aListWeighedEnding, &aListWeighedEnded);
    for (size_t x = 0; x < static_cast<size_t>(iWidth); ++x)
    {
        aListStartedCost[x] = aBandCostModel.cost(aListWeighedStarted[x]);
        aListEndedCost[x] = aBandCostModel.cost(aListWeighedEnded[x]);
    }
    const std::vector<int> aListEdges = BandCuts::cutAtLeastCost(aListStartedCost, aListEndedCost, iBands, MIN_BAND_WIDTH);
    if (aListEdges.empty())
        return aListBands;
    // What the band from iLeft to iRight - 1 holds of rStarted, less what
    // ended before it of rEnded.
    auto bandHolds = [](const std::vector<BandCostModel::Features>& rStarted,
                        const std::vector<BandCostModel::Features>& rEnded, int iLeft, int iRight) {
        BandCostModel::Features aBand = rStarted[static_cast<size_t>(iRight - 1)];
        if (iLeft > 0)
            for (size_t k = 0; k < aBand.size(); ++k)
                aBand[k] -= rEnded[static_cast<size_t>(iLeft - 1)][k];
        return aBand;
    };
    if (pContents)
        *pContents = BandContents();
    int iLeft = 0;
    for (const int iRight : aListEdges)
    {
        aListBands.append(QRect(aArea.left() + iLeft, aArea.top(), iRight - iLeft, aArea.height()));
        if (pContents)
        {
            pContents->aListCounted.push_back(bandHolds(aListStarted, aListEnded, iLeft, iRight));
            pContents->aListWeighed.push_back(bandHolds(aListWeighedStarted, aListWeighedEnded, iLeft, iRight));
            pContents->aListEnds.push_back(iRight);
        }
        iLeft = iRight;
    }
    return aListBands;
}

void MatrixGraphWorkspace::learnBandCosts(const BandContents& rContents, const std::vector<qint64>& aListCosts)
{
    aBandCostModel.learn(rContents.aListCounted, aListCosts);
    // The columns' weights correct what the model, fitted to this frame
    // too, still misses.
    std::vector<double> aListEstimates;
    for (const BandCostModel::Features& rWeighed : rContents.aListWeighed)
        aListEstimates.push_back(aBandCostModel.bandCost(rWeighed));
    aColumnWeights.learn(rContents.aListEnds, aListEstimates, aListCosts);
}

MatrixGraphWorkspace::RowPlan MatrixGraphWorkspace::planRowsInPieces(const QRect& aRect, bool bLeaveOut,
                                                                    const PaintContext& rBase,
                                                                    const std::function<void()>& fAlongside)
{
    int iFirstRow = 0;
    int iLastRow = -1;
    RowPlan aPlan = startPlan(aRect, bLeaveOut, &iFirstRow, &iLastRow);
    const int iRows = aPlan.bAnyRows ? iLastRow - iFirstRow + 1 : 0;
    const int iPieces = std::min(MAX_PLAN_PIECES, iRows / MIN_PLAN_PIECE_ROWS);
    // The work beside the plan is the first job, the longest one.
    bool bAlongsideDone = !fAlongside;
    auto doAlongside = [&] {
        if (!bAlongsideDone)
            fAlongside();
        bAlongsideDone = true;
    };
    if (iPieces < 2 || !pPaintBands)
    {
        doAlongside();
        if (aPlan.bAnyRows)
            planRowsFromTo(iLastRow, iFirstRow, iFirstRow, aRect, bLeaveOut, &aPlan.aRows);
        return aPlan;
    }
    // Piece k plans from its farthest row, top(k), down to top(k + 1) + 1.
    auto top = [&](int k) { return iLastRow - int(qint64(iRows) * k / iPieces); };
    std::vector<QVector<PlannedRow>> aListRows(static_cast<size_t>(iPieces));
    std::vector<int> aListNext(static_cast<size_t>(iPieces), 0);
    const bool bPlanned = pPaintBands->forEach(iPieces + 1, 1, [&](int iFrom, int iTo) {
        PaintContext aContext = rBase;
        aContext.pTexts = nullptr;
        const ScopedPaintContext aScope(&aContext);
        for (int iJob = iFrom; iJob < iTo; ++iJob)
        {
            if (iJob == 0)
            {
                doAlongside();
                continue;
            }
            const int k = iJob - 1;
            aListNext[static_cast<size_t>(k)] =
                planRowsFromTo(top(k), top(k + 1) + 1, iFirstRow, aRect, bLeaveOut, &aListRows[static_cast<size_t>(k)]);
        }
        return true;
    });
    // A job that failed is done here.
    doAlongside();
    if (!bPlanned)
    {
        aPlan.aRows.clear();
        planRowsFromTo(iLastRow, iFirstRow, iFirstRow, aRect, bLeaveOut, &aPlan.aRows);
        return aPlan;
    }
    // Each piece goes on where the one before it ended. A run of left-out
    // rows reaching into the next piece makes its start another: that
    // piece is planned again from there.
    int iNext = iLastRow;
    for (int k = 0; k < iPieces; ++k)
    {
        const int iBottom = top(k + 1) + 1;
        if (iNext < iBottom)
            continue;
        if (iNext == top(k))
        {
            aPlan.aRows += aListRows[static_cast<size_t>(k)];
            iNext = aListNext[static_cast<size_t>(k)];
        }
        else
        {
            iNext = planRowsFromTo(iNext, iBottom, iFirstRow, aRect, bLeaveOut, &aPlan.aRows);
        }
    }
    return aPlan;
}

bool MatrixGraphWorkspace::paintCellsInBands(QPainter* pPainter, const QRect& aRect, int iBands, bool bGridLines)
{
    QM_GUARD_BEGIN
    PaintContext* pBase = paintContext();
    if (!pPainter || !pBase || !bCulling || !PaintShortcuts::isEnabled() || !pPainter->worldTransform().isIdentity())
        return false;
    const QRect aArea = aRect & rect();
    if (PaintBands::bandCount(pPainter, aArea, Qt::Vertical, iBands) < 2)
        return false;
    if (mayHaveCrossings(aRect))
        return false;
    // The columns' weights hold for the cells of one place only.
    aColumnWeights.startFrame({aArea.x(), aArea.y(), aArea.width(), aArea.height(), aRect.width(), aRect.height(),
                               getScrolledX(), getScrolledY()},
                              aArea.width());
    // The matrix's row summary is made here: the plan and the bands only
    // read it.
    pMatrix->getEndOfPlainStretch(0);
    const bool bFilterUsed = isFilterUsed();
    const bool bLeaveOut = mayLeaveOutCoveredRows(pPainter, bFilterUsed);
    // After a frame in bands, the split into bands runs on one of the
    // plan's threads while the others plan the rows every band visits;
    // else it comes first, as most such frames stay on one thread and
    // need no plan here.
    BandContents aContents;
    QVector<QRect> aListBands;
    auto split = [&] { aListBands = splitIntoBands(aArea, aRect, iBands, &aContents); };
    const bool bSplitAlongside = bLastFrameInBands;
    bLastFrameInBands = false;
    if (!bSplitAlongside)
    {
        split();
        if (aListBands.size() < 2)
            return false;
    }
    // The rows and columns every band visits, planned once for all of them.
    const RowPlan aRowPlan =
        planRowsInPieces(aRect, bLeaveOut, *pBase, bSplitAlongside ? std::function<void()>(split) : nullptr);
    if (aListBands.size() < 2)
        return false;
    if (bComparePlansForTests && !isSamePlan(aRowPlan, planRows(aRect, bLeaveOut)))
        return false;
    // Where the paint may change every pixel of the area, the bands draw
    // straight into the backing store; otherwise the frame starts with what
    // the window holds below the cells, and goes back into it within the
    // painter's clip.
    QPoint aOffset;
    QImage aDevice;
    const bool bWrapped = PaintBands::wrapBackingStore(this, pPainter, aArea, &aDevice, &aOffset);
    if (!bWrapped && !PaintBands::makeBackingStoreFrame(this, pPainter, &aFrameImage, &aOffset))
        return false;
    QImage* pFrame = bWrapped ? &aDevice : &aFrameImage;
    if (!pFrame->rect().contains(aArea.translated(aOffset)))
        return false;
    // What the bands only read is made here: the images of the cells'
    // photos.
    makeCellPhotos();
    const QRect aOnFrame = aArea.translated(aOffset);
    QVector<QRect> aListFrameBands;
    for (const QRect& rBand : aListBands)
        aListFrameBands.append(rBand.translated(aOffset));
    if (!pPaintBands)
        pPaintBands = std::make_unique<PaintBands>(MAX_PAINT_BANDS);
    // The bands start with the state the paint has here.
    const QPen aPen = pPainter->pen();
    // A dashed pen makes its dash pattern when first asked for, in the data
    // all its copies share: made here, the bands' copies only read it (the
    // raster engine asks for it as a band sets the pen).
    aPen.dashPattern();
    const QBrush aBrush = pPainter->brush();
    QFont aFont = pPainter->font();
    aFont.resolve(QFont::AllPropertiesResolved);
    const int iBandCount = aListBands.size();
    // A picture not made yet (or changed) is made once the bands are done,
    // and the frame painted once more.
    for (int iAttempt = 0; iAttempt < 2; ++iAttempt)
    {
        if (!bWrapped)
            PaintBands::copyFromDevice(pPainter, &aFrameImage, aArea, aOffset);
        std::vector<QVector<PictureKey>> aListUsed(static_cast<size_t>(iBandCount));
        std::vector<QVector<MemberSlotRecord>> aListSlots(static_cast<size_t>(iBandCount));
        std::vector<qint64> aListCosts(static_cast<size_t>(iBandCount), 0);
        // Each band reads the names kept laid out and keeps what it lays
        // out itself; those are kept once every band is done.
        std::deque<MatrixGraphCellTexts::Frame> aListTexts;
        for (int i = 0; i < iBandCount; ++i)
            aListTexts.emplace_back(&aCellTexts);
        const bool bDrawn = pPaintBands->run(
            pFrame, aOnFrame, aListFrameBands, [&](QPainter* pBandPainter, const QRect& aBand, int iBand) {
                PaintContext aContext = *pBase;
                aContext.aBand = aBand.translated(-aOffset);
                pBandPainter->translate(aOffset);
                aContext.bInBand = true;
                aContext.pPictures = &aPictureImages;
                aContext.pUsedPictures = &aListUsed[static_cast<size_t>(iBand)];
                aContext.pMemberSlots = &aListSlots[static_cast<size_t>(iBand)];
                aContext.bFailed = false;
                aContext.pRowPlan = &aRowPlan;
                aContext.pTexts = &aListTexts[static_cast<size_t>(iBand)];
                const ScopedPaintContext aScope(&aContext);
                pBandPainter->setPen(aPen);
                pBandPainter->setBrush(aBrush);
                pBandPainter->setFont(PaintBands::fontForThisThread(aFont));
                const qint64 iStart = threadNanoseconds();
                if (bGridLines)
                {
                    // Only the band's pixels are kept: the lines are clipped
                    // a little wider than the band, and the raster engine
                    // draws a line's pixels inside the clip as it draws them
                    // unclipped (dots included).
                    pBandPainter->save();
                    pBandPainter->setClipRect(aContext.aBand.adjusted(-GRID_LINE_CLIP_MARGIN, -GRID_LINE_CLIP_MARGIN,
                                                                      GRID_LINE_CLIP_MARGIN, GRID_LINE_CLIP_MARGIN),
                                              Qt::IntersectClip);
                    paintGridInThisWindow(pBandPainter, aRect, aPen);
                    pBandPainter->restore();
                }
                paintCells(pBandPainter, aRect, bFilterUsed);
                aListCosts[static_cast<size_t>(iBand)] = threadNanoseconds() - iStart;
                return !aContext.bFailed;
            },
            bWrapped);
        for (MatrixGraphCellTexts::Frame& rTexts : aListTexts)
            aCellTexts.keep(rTexts);
        bool bPictures = true;
        for (const QVector<PictureKey>& rUsed : aListUsed)
            bPictures = updatePictures(rUsed) && bPictures;
        if (!bDrawn || !bPictures)
        {
            // A failed run leaves the backing store as it was; one drawn
            // with pictures that changed since gives its pixels back too.
            if (bWrapped && bDrawn && !pPaintBands->giveBackKeptPixels(pFrame, aOnFrame))
                return false;
            if (!bPictures)
                continue;
            return false;
        }
        for (const QVector<MemberSlotRecord>& rSlots : aListSlots)
            for (const MemberSlotRecord& rRecord : rSlots)
            {
                if (rRecord.bClear)
                    rRecord.pMatrixItem->clearMemberLists();
                else
                    rRecord.pMatrixItem->addToMemberList(rRecord.aSlot, rRecord.strLabel, rRecord.pMember);
            }
        if (!bWrapped)
            PaintBands::copyToDevice(pPainter, aFrameImage, aArea, aOffset);
        learnBandCosts(aContents, aListCosts);
        aListLastBands = aListBands;
        bLastFrameInBands = true;
        ++iBandPaints;
        return true;
    }
    return false;
    QM_GUARD_END(false)
}
