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
#include "Graph/BandCuts.h"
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
// What a band's drawing costs, in about microseconds (as fitted to the
// threads' times of the bands of a large graph): each row its pixels
// copied in, kept and copied out and its part of the ellipse; each card
// it reaches about as much as a relation line of some 125 pixels; each
// line a little for its stroke and the rest by its length. A band pays
// for every card and line it reaches in whole, however little of it lies
// in its rows: the engine steps a line or an arc from end to end and
// tests each pixel against the band's clip.
constexpr double ROW_COST = 3.0;
constexpr double CARD_COST = 2.5;
constexpr double LINE_COST = 0.4;
constexpr double LINE_PIXEL_COST = 0.02;

// What the bands reach, row by row of an area: the cost of what starts
// on a row and of what ends on it. A band from row L to R costs what
// starts on R or before, less what ended before L.
struct RowCosts
{
    explicit RowCosts(const QRect& aArea)
        : aArea(aArea), aListStarting(static_cast<size_t>(aArea.height()), 0.0),
          aListEnding(static_cast<size_t>(aArea.height()), 0.0)
    {
    }
    // Something of fCost on the rows iTop to iBottom, paid by each band
    // reaching any of them within the area.
    void add(int iTop, int iBottom, double fCost)
    {
        const int iFrom = std::max(iTop, aArea.top());
        const int iTo = std::min(iBottom, aArea.bottom());
        if (iFrom > iTo)
            return;
        aListStarting[static_cast<size_t>(iFrom - aArea.top())] += fCost;
        aListEnding[static_cast<size_t>(iTo - aArea.top())] += fCost;
    }
    // Both summed up from the top row on.
    void sumUp()
    {
        for (size_t i = 1; i < aListStarting.size(); ++i)
        {
            aListStarting[i] += aListStarting[i - 1];
            aListEnding[i] += aListEnding[i - 1];
        }
    }
    QRect aArea;
    std::vector<double> aListStarting;
    std::vector<double> aListEnding;
};
} // namespace

QVector<QRect> ItemGraph::frameBandsOfEqualCost(const QRect& aArea, int iBands) const
{
    QVector<QRect> aListBands;
    if (aArea.isEmpty())
        return aListBands;
    const int iRows = aArea.height();
    iBands = std::max(1, std::min(iBands, iRows));
    RowCosts aCosts(aArea);
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        aCosts.add(y, y, ROW_COST);
    for (const BusinessCardControl* pCard : aListFrameCards)
    {
        const QRect& rBounds = pCard->getLookBounds();
        if (rBounds.isValid())
            aCosts.add(rBounds.top(), rBounds.bottom(), CARD_COST);
    }
    for (const RelationLinePiece& rPiece : aListFramePieces)
    {
        if (rPiece.eKind == RelationLinePiece::FLUSH_ARCS)
            continue;
        // A band draws the piece where it meets the piece's bounds.
        const QRect aLine = QRect(rPiece.a, rPiece.b).normalized();
        const QRect aReach = rPiece.aBounds.isValid() ? rPiece.aBounds : aLine;
        aCosts.add(aReach.top(), aReach.bottom(), LINE_COST + LINE_PIXEL_COST * (aLine.width() + aLine.height()));
    }
    aCosts.sumUp();
    // The costliest band as cheap as can be.
    const std::vector<int> aListEnds = BandCuts::cutAtLeastCost(aCosts.aListStarting, aCosts.aListEnding, iBands, 1);
    if (static_cast<int>(aListEnds.size()) != iBands)
        return PaintBands::splitEvenly(aArea, iBands, Qt::Horizontal);
    int iTop = 0;
    for (const int iEnd : aListEnds)
    {
        aListBands.append(QRect(aArea.left(), aArea.top() + iTop, aArea.width(), iEnd - iTop));
        iTop = iEnd;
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
