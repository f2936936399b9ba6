// The window's own paint in bands of rows on several threads: a frame of
// ten thousand cards takes longer than a screen refresh on one core. The
// frame is prepared on this thread (ItemGraph::prepareFrame), and each
// band drawn by ItemGraph::drawFrame as the paint on one thread draws it.
// The bands are cut where the prepared cards and lines give them about the
// same work: the rings crowd the cards into some rows, and the frame takes
// as long as its slowest band.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "BusinessCards/CardCover.h"
#include "Graph/PaintBands.h"
#include "Graph/PaintShortcuts.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

int ItemGraph::getPaintBandCount(QPainter* pPainter, const QRect& aRect) const
{
    QM_GUARD_BEGIN
    if (!pPainter || !pPainter->isActive() || bOffscreenCopy || !PaintShortcuts::isEnabled())
        return 1;
    const QRect aArea = aRect & rect();
    const int iBands = PaintBands::bandCount(pPainter, aArea, Qt::Horizontal, MAX_PAINT_BANDS);
    if (iBands < 2)
        return 1;
    // Only the window's own paint into its backing store, which holds the
    // whole part to paint; exports, copies and printers paint on one thread.
    if (!PaintBands::isBackingStorePaint(this, pPainter, aArea))
        return 1;
    return iBands;
    QM_GUARD_END(1)
}

namespace
{
// What a band's drawing costs, in about microseconds: each row its share
// of the pixels copied in and out and of the ellipse; each card it
// reaches about as much as a relation line of some 600 pixels; each line
// a little for its stroke and the rest by its length (a band is clipped
// to its own rows for most lines, so it steps along its part of them).
constexpr double ROW_COST = 1.0;
constexpr double CARD_COST = 5.0;
constexpr double LINE_COST = 0.4;
constexpr double LINE_PIXEL_COST = 0.008;

// Adds fCost spread evenly over the rows of aRows (top to bottom) that lie
// in aArea to a table of differences from row to row.
void spreadCost(std::vector<double>* pDifferences, const QRect& aArea, int iTop, int iBottom, double fCost)
{
    const int iFrom = std::max(iTop, aArea.top());
    const int iTo = std::min(iBottom, aArea.bottom());
    if (iFrom > iTo)
        return;
    const double fPerRow = fCost / (iBottom - iTop + 1);
    (*pDifferences)[static_cast<size_t>(iFrom - aArea.top())] += fPerRow;
    (*pDifferences)[static_cast<size_t>(iTo - aArea.top() + 1)] -= fPerRow;
}
} // namespace

QVector<QRect> ItemGraph::frameBandsOfEqualCost(const QRect& aArea, int iBands) const
{
    QVector<QRect> aListBands;
    if (aArea.isEmpty())
        return aListBands;
    const int iRows = aArea.height();
    iBands = std::max(1, std::min(iBands, iRows));
    std::vector<double> aDifferences(static_cast<size_t>(iRows) + 1, 0.0);
    spreadCost(&aDifferences, aArea, aArea.top(), aArea.bottom(), ROW_COST * iRows);
    for (const BusinessCardControl* pCard : aListFrameCards)
    {
        const QRect& rBounds = pCard->getLookBounds();
        if (rBounds.isValid())
            spreadCost(&aDifferences, aArea, rBounds.top(), rBounds.bottom(), CARD_COST);
    }
    for (const RelationLinePiece& rPiece : aListFramePieces)
    {
        if (rPiece.eKind == RelationLinePiece::FLUSH_ARCS)
            continue;
        const QRect aLine = QRect(rPiece.a, rPiece.b).normalized();
        spreadCost(&aDifferences, aArea, aLine.top(), aLine.bottom(),
                   LINE_COST + LINE_PIXEL_COST * (aLine.width() + aLine.height()));
    }
    std::vector<double> aListRowCosts(static_cast<size_t>(iRows));
    double fRow = 0.0;
    double fTotal = 0.0;
    for (int i = 0; i < iRows; ++i)
    {
        fRow += aDifferences[static_cast<size_t>(i)];
        aListRowCosts[static_cast<size_t>(i)] = std::max(0.0, fRow);
        fTotal += aListRowCosts[static_cast<size_t>(i)];
    }
    // Each band ends where the cost so far reaches its share, keeping a
    // row at least for each band still to come.
    int iTop = 0;
    double fSoFar = 0.0;
    for (int iBand = 0; iBand < iBands; ++iBand)
    {
        int iBottom = iRows - 1;
        if (iBand < iBands - 1)
        {
            const double fShare = fTotal * (iBand + 1) / iBands;
            const int iLast = iRows - (iBands - iBand);
            iBottom = iTop;
            fSoFar += aListRowCosts[static_cast<size_t>(iBottom)];
            while (iBottom < iLast && fSoFar + aListRowCosts[static_cast<size_t>(iBottom + 1)] <= fShare)
                fSoFar += aListRowCosts[static_cast<size_t>(++iBottom)];
        }
        aListBands.append(QRect(aArea.left(), aArea.top() + iTop, aArea.width(), iBottom - iTop + 1));
        iTop = iBottom + 1;
    }
    return aListBands;
}

bool ItemGraph::drawFrameInBands(QImage* pFrame, const QRect& aRect, int iBands, const QPoint& aOffset,
                                 bool bKeepOnFailure)
{
    QM_GUARD_BEGIN
    const QRect aArea = aRect & rect();
    if (!pFrame || !pFrame->rect().contains(aArea.translated(aOffset)))
        return false;
    if (aArea.isEmpty())
        return true;
    QVector<QRect> aListBands = frameBandsOfEqualCost(aArea, iBands);
    for (QRect& rBand : aListBands)
        rBand.translate(aOffset);
    return paintBands()->run(pFrame, aArea.translated(aOffset), aListBands,
                             [this, aOffset](QPainter* pBandPainter, const QRect& aBand, int) {
                                 pBandPainter->translate(aOffset);
                                 return drawFrame(pBandPainter, aBand.translated(-aOffset));
                             },
                             bKeepOnFailure);
    QM_GUARD_END(false)
}

bool ItemGraph::paintInBands(QPainter* pPainter, const QRect& aArea, int iBands)
{
    QM_GUARD_BEGIN
    QPoint aOffset;
    // Where the paint may change every pixel of the area, the bands draw
    // straight into the backing store.
    QImage aDevice;
    if (PaintBands::wrapBackingStore(this, pPainter, aArea, &aDevice, &aOffset))
    {
        const bool bDrawn =
            prepareFrame(pPainter, aArea, iBands) && drawFrameInBands(&aDevice, aArea, iBands, aOffset, true);
        aListFrameCards.clear();
        if (!bDrawn)
            return false;
        ++iBandPaints;
        return true;
    }
    // Otherwise the frame starts with what the window holds below the
    // graph, and goes back into it within the painter's clip.
    if (!PaintBands::makeBackingStoreFrame(this, pPainter, &aFrameImage, &aOffset))
        return false;
    PaintBands::copyFromDevice(pPainter, &aFrameImage, aArea, aOffset);
    const bool bDrawn =
        prepareFrame(pPainter, aArea, iBands) && drawFrameInBands(&aFrameImage, aArea, iBands, aOffset);
    aListFrameCards.clear();
    if (!bDrawn)
        return false;
    PaintBands::copyToDevice(pPainter, aFrameImage, aArea, aOffset);
    ++iBandPaints;
    return true;
    QM_GUARD_END(false)
}
