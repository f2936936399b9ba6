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

#include "Graph/PaintBands.h"
#include "Graph/PaintShortcuts.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "log4cxx/LogMacros.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace
{
// At most this many bands (and threads) a frame.
constexpr int MAX_PAINT_BANDS = 8;
// Narrower bands cost more in copies and in cells drawn twice than they
// save.
constexpr int MIN_BAND_WIDTH = 32;
// What painting a cell costs besides its pixels, in pixels.
constexpr qint64 CELL_COST = 1500;
constexpr int ROWS_COUNTED_PER_PIXEL_ROW = 4;
// Below this cost (about five thousand small cells) a frame stays on one
// thread.
constexpr qint64 MIN_BANDED_COST = 5000 * CELL_COST;
bool bSmallFramesInBands = false;
} // namespace

void MatrixGraphWorkspace::setSmallFramesInBandsForTests(bool bInBands)
{
    bSmallFramesInBands = bInBands;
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
    const int iColumns = pMatrix->getColumnCount();
    for (int iRow = iFirstRow; iRow <= iLastRow; ++iRow)
        if (pMatrix->get(iRow, 0) && pMatrix->countItemsInRow(iRow) < iColumns)
            return true;
    return false;
}

QVector<QRect> MatrixGraphWorkspace::splitIntoBands(const QRect& aArea, const QRect& aRect, int iBands) const
{
    QVector<QRect> aListBands;
    int iFirstRow = 0;
    int iLastRow = -1;
    if (aArea.width() < 2 * MIN_BAND_WIDTH || !getRowsMeeting(aRect, &iFirstRow, &iLastRow))
        return aListBands;
    // The cost of the cells over x: each cell of a row counts at the middle
    // of its near edge (a band draws every cell that meets it whole).
    const int iWidth = aArea.width();
    std::vector<qint64> aListCount(static_cast<size_t>(iWidth) + 1, 0);
    const Projection aProjection = getProjection();
    const int iScrolledY = getScrolledY();
    const int iCellHeight = std::max(0, pPerspective->getZGridSize());
    // A row on the pixel row of the one before it is not projected again:
    // it counts as that row's cells once more, up to a few times (far rows
    // lying by the thousand on one pixel row are mostly left out or hidden).
    std::vector<std::pair<int, qint64>> aListGroup;
    int iGroupY = INT_MIN;
    int iGroupRows = 0;
    auto endGroup = [&] {
        const qint64 iTimes = std::min(iGroupRows, ROWS_COUNTED_PER_PIXEL_ROW);
        for (const std::pair<int, qint64>& rCell : aListGroup)
            aListCount[static_cast<size_t>(rCell.first)] += rCell.second * iTimes;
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
        // A cell costs about as much as some thousand pixels filled, and a
        // pixel more for each pixel it covers.
        const int iHeight = iNearY - aProjection.point(0.0f, y + 1.0f, 0.0f).y() + iCellHeight;
        int iLeft = aProjection.point(float(iFirstColumn), y, 0.0f).x();
        for (int iColumn = iFirstColumn; iColumn <= iLastColumn; ++iColumn)
        {
            const int iRight = aProjection.point(float(iColumn + 1), y, 0.0f).x();
            const int x = ((iLeft + iRight) >> 1) - aArea.left();
            aListGroup.emplace_back(std::clamp(x, 0, iWidth - 1),
                                    CELL_COST + qint64(std::max(1, iRight - iLeft)) * std::max(1, iHeight));
            iLeft = iRight;
        }
    }
    endGroup();
    qint64 iTotal = 0;
    for (qint64 i : aListCount)
        iTotal += i;
    iBands = std::min(iBands, iWidth / MIN_BAND_WIDTH);
    // A frame of a few thousand cells paints faster on one thread than
    // the copies to the bands and back take.
    if ((iTotal < MIN_BANDED_COST && !bSmallFramesInBands) || iTotal == 0 || iBands < 2)
        return aListBands;
    // Cut where the running count reaches the next share, each band at
    // least MIN_BAND_WIDTH wide.
    int iLeft = 0;
    qint64 iSum = 0;
    for (int x = 0; x < iWidth && aListBands.size() < iBands - 1; ++x)
    {
        iSum += aListCount[static_cast<size_t>(x)];
        const qint64 iShare = iTotal * (aListBands.size() + 1) / iBands;
        const int iRight = x + 1;
        if (iSum >= iShare && iRight - iLeft >= MIN_BAND_WIDTH &&
            iWidth - iRight >= MIN_BAND_WIDTH * (iBands - 1 - aListBands.size()))
        {
            aListBands.append(QRect(aArea.left() + iLeft, aArea.top(), iRight - iLeft, aArea.height()));
            iLeft = iRight;
        }
    }
    aListBands.append(QRect(aArea.left() + iLeft, aArea.top(), iWidth - iLeft, aArea.height()));
    return aListBands;
}

bool MatrixGraphWorkspace::paintCellsInBands(QPainter* pPainter, const QRect& aRect, int iBands)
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
    const QVector<QRect> aListBands = splitIntoBands(aArea, aRect, iBands);
    if (aListBands.size() < 2)
        return false;
    // The frame starts with what the window holds below the cells, and
    // goes back into it within the painter's clip.
    QPoint aOffset;
    if (!PaintBands::makeBackingStoreFrame(this, pPainter, &aFrameImage, &aOffset) ||
        !aFrameImage.rect().contains(aArea.translated(aOffset)))
        return false;
    // What the bands only read is made here: the matrix's row summary,
    // and the images of the cells' photos.
    pMatrix->getEndOfPlainStretch(0);
    makeCellPhotos();
    const QRect aOnFrame = aArea.translated(aOffset);
    QVector<QRect> aListFrameBands;
    for (const QRect& rBand : aListBands)
        aListFrameBands.append(rBand.translated(aOffset));
    if (!pPaintBands)
        pPaintBands = std::make_unique<PaintBands>(MAX_PAINT_BANDS);
    // The bands start with the state the paint has here.
    const QPen aPen = pPainter->pen();
    const QBrush aBrush = pPainter->brush();
    QFont aFont = pPainter->font();
    aFont.resolve(QFont::AllPropertiesResolved);
    const bool bFilterUsed = isFilterUsed();
    const int iBandCount = aListBands.size();
    // The rows and columns every band visits, planned once for all of them.
    const RowPlan aRowPlan = planRows(aRect, mayLeaveOutCoveredRows(pPainter, bFilterUsed));
    // A picture not made yet (or changed) is made once the bands are done,
    // and the frame painted once more.
    for (int iAttempt = 0; iAttempt < 2; ++iAttempt)
    {
        PaintBands::copyFromDevice(pPainter, &aFrameImage, aArea, aOffset);
        std::vector<QVector<PictureKey>> aListUsed(static_cast<size_t>(iBandCount));
        std::vector<QVector<MemberSlotRecord>> aListSlots(static_cast<size_t>(iBandCount));
        const bool bDrawn = pPaintBands->run(
            &aFrameImage, aOnFrame, aListFrameBands, [&](QPainter* pBandPainter, const QRect& aBand, int iBand) {
                PaintContext aContext = *pBase;
                aContext.aBand = aBand.translated(-aOffset);
                pBandPainter->translate(aOffset);
                aContext.bInBand = true;
                aContext.pPictures = &aPictureImages;
                aContext.pUsedPictures = &aListUsed[static_cast<size_t>(iBand)];
                aContext.pMemberSlots = &aListSlots[static_cast<size_t>(iBand)];
                aContext.bFailed = false;
                aContext.pRowPlan = &aRowPlan;
                const ScopedPaintContext aScope(&aContext);
                pBandPainter->setPen(aPen);
                pBandPainter->setBrush(aBrush);
                pBandPainter->setFont(PaintBands::fontForThisThread(aFont));
                paintCells(pBandPainter, aRect, bFilterUsed);
                return !aContext.bFailed;
            });
        bool bPictures = true;
        for (const QVector<PictureKey>& rUsed : aListUsed)
            bPictures = updatePictures(rUsed) && bPictures;
        if (!bDrawn || !bPictures)
        {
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
        PaintBands::copyToDevice(pPainter, aFrameImage, aArea, aOffset);
        ++iBandPaints;
        return true;
    }
    return false;
    QM_GUARD_END(false)
}
