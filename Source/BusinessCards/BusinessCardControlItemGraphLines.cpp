// The relation lines from a card to its sub cards, with their direction
// marks, and the painting of the sub tree. Lines and cards that miss the
// rectangle to paint, or lie under the cards painted after them, are
// skipped: the picture stays the same.

#include "BusinessCards/BusinessCardControlItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/CardCover.h"
#include "BusinessCards/RelationLinePieces.h"
#include "Graph/PaintBands.h"
#include "Graph/QuarterArcs.h"
#include "Graph/RectsMeet.h"
#include "ItemGraph/ItemGraph.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdlib>

namespace
{
QPen linePen(const QColor& aColor, int iWidth)
{
    return QPen(QBrush(aColor, Qt::SolidPattern), iWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// How far from the rectangle of its end points a line, with its pen and
// its direction mark, may paint. The mark's tip stands 27 pixels before
// the end point, its arms 15 further back and 4 to the side, also beyond
// the start of a short line.
int lineMargin(int iWidth, bool bDirected)
{
    return iWidth + 2 + (bDirected ? 27 + 15 + 4 : 0);
}

// Whether a line between two points, with its direction mark, can touch
// the rectangle.
bool touches(const QRect& aRect, const QPoint& p, const QPoint& q, int iWidth, bool bDirected)
{
    if (!aRect.isValid())
        return true;
    const int iMargin = lineMargin(iWidth, bDirected);
    const QRect aLine = QRect(p, q).normalized().adjusted(-iMargin, -iMargin, iMargin, iMargin);
    return aLine.intersects(aRect);
}

// Whether a line between two points, with its pen and its direction mark,
// lies wholly under cards. An arc between them stays within their
// rectangle.
bool isUnderCards(const CardCover* pCover, const QPoint& p, const QPoint& q, int iWidth, bool bDirected)
{
    if (!pCover || !pCover->isActive())
        return false;
    const int iMargin = lineMargin(iWidth, bDirected);
    return pCover->covers(QRect(p, q).normalized().adjusted(-iMargin, -iMargin, iMargin, iMargin));
}

// A quarter of the axis-parallel ellipse with centre c through p and q, from
// q round to p, added to a path as the toolkit's arc drawing makes it:
// angles in the toolkit's 1/16 degree, y pointing up.
void addQuarter(QPainterPath* pPath, const QPoint& c, const QPoint& p, const QPoint& q)
{
    const int rx = std::max(std::abs(p.x() - c.x()), std::abs(q.x() - c.x()));
    const int ry = std::max(std::abs(p.y() - c.y()), std::abs(q.y() - c.y()));
    auto angleOf = [&](const QPoint& a) {
        if (a.x() > c.x())
            return 0;
        if (a.x() < c.x())
            return 2880;
        return a.y() < c.y() ? 1440 : 4320;
    };
    const int iStart = angleOf(q);
    int iSpan = angleOf(p) - iStart;
    if (iSpan > 2880)
        iSpan -= 5760;
    else if (iSpan < -2880)
        iSpan += 5760;
    const QRectF aRect = QRectF(QRect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry)).normalized();
    QuarterArcs::add(pPath, aRect, iStart, iSpan);
}

void drawQuarter(QPainter* pPainter, const QPoint& c, const QPoint& p, const QPoint& q)
{
    QPainterPath aPath;
    addQuarter(&aPath, c, p, q);
    pPainter->strokePath(aPath, pPainter->pen());
}

} // namespace

// Thin opaque arcs of one colour, stroked together: where they overlap the
// pixel is the same whichever is drawn first, so only a translucent stroke
// in between must wait until those before it are drawn.
class ArcBatch
{
public:
    ArcBatch(QPainter* pPainter, const QColor& aColor) : pPainter(pPainter), aColor(aColor) {}
    ~ArcBatch() { flush(); }
    ArcBatch(const ArcBatch&) = delete;
    ArcBatch& operator=(const ArcBatch&) = delete;
    void add(const QPoint& c, const QPoint& p, const QPoint& q)
    {
        addQuarter(&aPath, c, p, q);
        // A few hundred at a time: the stroker's buffers for thousands are
        // fresh memory at every frame, which costs more than the strokes.
        if (++iArcs == MAX_ARCS)
            flush();
    }
    void flush()
    {
        if (aPath.isEmpty())
            return;
        const qreal fOpacity = pPainter->opacity();
        pPainter->setOpacity(1.0);
        pPainter->strokePath(aPath, linePen(aColor, 1));
        pPainter->setOpacity(fOpacity);
        aPath.clear();
        iArcs = 0;
    }

private:
    static constexpr int MAX_ARCS = 256;
    int iArcs = 0;
    QPainter* pPainter;
    QColor aColor;
    QPainterPath aPath;
};

QPoint BusinessCardControlItemGraph::getAnchor() const
{
    const int w = aSize.width();
    const int h = aSize.height();
    if (isShowBCRectangle())
        return QPoint(aPos.x() + w / 2, aPos.y() + h / 2);
    return QPoint(aPos.x() + h / 2, aPos.y() + h / 2);
}

QVector<QLine> BusinessCardControlItemGraph::getOrPaintRelationLines(QPainter* pPainter, const QRect& aRect,
                                                                      bool bStraight, const CardCover* pCover)
{
    QM_GUARD_BEGIN
    if (!pPainter || !pItemGraph)
        return QVector<QLine>();
    QVector<RelationLinePiece> aListPieces;
    collectLinePieces(aRect, bStraight, pCover, &aListPieces);
    return RelationLinePieces::draw(pPainter, aListPieces, QRect(), pItemGraph->getLineColor());
    QM_GUARD_END(QVector<QLine>())
}

void BusinessCardControlItemGraph::collectLinePieces(const QRect& aRect, bool bStraight, const CardCover* pCover,
                                                     QVector<RelationLinePiece>* pPieces) const
{
    QM_GUARD_BEGIN
    if (!pPieces || !pItemGraph)
        return;
    // Thin opaque arcs go together only where the covering pass runs: the
    // plain paint strokes each on its own.
    const bool bBatchArcs = pCover && pCover->isActive() && pItemGraph->getLineColor().alpha() == 255;
    collectLinePieces(aRect, bStraight, pCover, bBatchArcs, pPieces);
    QM_GUARD_END_VOID
}

void BusinessCardControlItemGraph::collectLinePieces(const QRect& aRect, bool bStraight, const CardCover* pCover,
                                                     bool bBatchArcs, QVector<RelationLinePiece>* pPieces) const
{
    QM_GUARD_BEGIN
    if (!drawsLinesToSubCards())
        return;
    for (const BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
    {
        if (!pSub)
            continue;
        RelationLinePiece aListLine[MAX_PIECES_A_LINE];
        const int iPieces = linePiecesTo(pSub, aRect, bStraight, pCover, bBatchArcs, aListLine);
        for (int i = 0; i < iPieces; ++i)
            pPieces->append(aListLine[i]);
        pSub->collectLinePieces(aRect, bStraight, pCover, bBatchArcs, pPieces);
    }
    QM_GUARD_END_VOID
}

bool BusinessCardControlItemGraph::drawsLinesToSubCards() const
{
    return bShowSubTree && aSize.height() != 0 && aPos.x() > 0 && aPos.y() > 0 && pItemGraph;
}

int BusinessCardControlItemGraph::linePiecesTo(const BusinessCardControlItemGraph* pSub, const QRect& aRect,
                                               bool bStraight, const CardCover* pCover, bool bBatchArcs,
                                               RelationLinePiece* pLine) const
{
    // Reads the two cards and the cover only, and logs nothing: threads
    // take the lines of a frame in pieces.
    if (!pSub->hasBeenArranged() || pSub->aSize.height() <= 0 || pSub->aPos.x() <= 0 || pSub->aPos.y() <= 0)
        return 0;
    const int iWidth = pItemGraph->width();
    const int iHeight = pItemGraph->height();
    const bool bStraightMode = bStraight || iWidth == iHeight;
    const bool bWide = iWidth > iHeight;
    const QPoint p = getAnchor();
    const QPoint q = pSub->getAnchor();
    const bool bDirected = bStraightMode && pSub->eConnectionType != CT_NO_DIRECTION;
    if ((std::abs(q.x() - p.x()) <= 5 && std::abs(q.y() - p.y()) <= 5) ||
        !touches(aRect, p, q, pSub->iStrength, bDirected) || isUnderCards(pCover, p, q, pSub->iStrength, bDirected))
        return 0;
    int iPieces = 0;
    const bool bFaded = eDisplayState == IDS_FADED || pSub->eDisplayState == IDS_FADED;
    const bool bThick = pSub->iStrength > 1;
    RelationLinePiece aPiece;
    aPiece.iWidth = pSub->iStrength;
    aPiece.fOpacity = bFaded ? 0.3 : 1.0;
    aPiece.a = p;
    aPiece.b = q;
    const int iMargin = lineMargin(pSub->iStrength, bDirected);
    aPiece.aBounds = QRect(p, q).normalized().adjusted(-iMargin, -iMargin, iMargin, iMargin);
    if (bFaded && bBatchArcs)
    {
        RelationLinePiece aFlush;
        aFlush.eKind = RelationLinePiece::FLUSH_ARCS;
        pLine[iPieces++] = aFlush;
    }
    if (bStraightMode)
    {
        const bool bFromTo = pSub->eConnectionType == CT_PARENT_OF_THIS || pSub->eConnectionType == CT_CHILD_OF_THIS;
        if (bFromTo && pSub->eConnectionType == CT_CHILD_OF_THIS)
            std::swap(aPiece.a, aPiece.b);
        if (bFaded || bThick)
            aPiece.eKind = bFromTo ? RelationLinePiece::DIRECTED_LINE : RelationLinePiece::LINE;
        else
            aPiece.eKind = bFromTo ? RelationLinePiece::THIN_DIRECTED_LINE : RelationLinePiece::THIN_LINE;
        if (!bFaded)
            aPiece.fOpacity = 1.0;
    }
    else if (p.x() == q.x() || p.y() == q.y())
        aPiece.eKind = bThick || bFaded ? RelationLinePiece::LINE : RelationLinePiece::THIN_LINE;
    else
    {
        aPiece.c = bWide ? QPoint(p.x(), q.y()) : QPoint(q.x(), p.y());
        aPiece.eKind = bBatchArcs && !bFaded && pSub->iStrength == 1 ? RelationLinePiece::ARC_BATCHED
                                                                      : RelationLinePiece::ARC;
    }
    pLine[iPieces++] = aPiece;
    return iPieces;
}

void BusinessCardControlItemGraph::collectLines(std::vector<Line>* pLines) const
{
    // collectLinePieces' walk: the line to a sub card before the sub
    // card's own walk, so that the lines come in the same order.
    if (!drawsLinesToSubCards())
        return;
    for (const BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
        {
            pLines->push_back({this, pSub});
            pSub->collectLines(pLines);
        }
}

bool BusinessCardControlItemGraph::collectLinePiecesOnThreads(const QRect& aRect, bool bStraight,
                                                              const CardCover* pCover, PaintBands* pBands,
                                                              QVector<RelationLinePiece>* pPieces, int iMore,
                                                              int iMorePiece,
                                                              const std::function<bool(int, int)>& fMore) const
{
    QM_GUARD_BEGIN
    if (!pPieces || !pItemGraph || !pBands)
        return false;
    if (iMore > 0 && (!fMore || iMorePiece < 1))
        return false;
    const bool bBatchArcs = pCover && pCover->isActive() && pItemGraph->getLineColor().alpha() == 255;
    // The lines in the walk's order; each is worked out by one thread
    // into a slot of its own.
    std::vector<Line> aListLines;
    collectLines(&aListLines);
    const int iLines = static_cast<int>(aListLines.size());
    std::vector<RelationLinePiece> aListSlots(static_cast<size_t>(iLines) * MAX_PIECES_A_LINE);
    std::vector<unsigned char> aListCounts(static_cast<size_t>(iLines), 0);
    // The pieces of the other work come first: they may take longer each.
    const int iMorePieces = iMore > 0 ? (iMore + iMorePiece - 1) / iMorePiece : 0;
    const int iLinePieces = (iLines + LINES_A_PIECE - 1) / LINES_A_PIECE;
    const bool bDone = pBands->forEach(iMorePieces + iLinePieces, 1, [&](int iFromPiece, int iToPiece) {
        bool bPiecesDone = true;
        for (int iPiece = iFromPiece; iPiece < iToPiece; ++iPiece)
        {
            if (iPiece < iMorePieces)
            {
                const int iFrom = iPiece * iMorePiece;
                bPiecesDone = fMore(iFrom, std::min(iMore, iFrom + iMorePiece)) && bPiecesDone;
                continue;
            }
            const int iFrom = (iPiece - iMorePieces) * LINES_A_PIECE;
            const int iTo = std::min(iLines, iFrom + LINES_A_PIECE);
            for (int i = iFrom; i < iTo; ++i)
            {
                const Line& rLine = aListLines[static_cast<size_t>(i)];
                aListCounts[static_cast<size_t>(i)] = static_cast<unsigned char>(
                    rLine.pFrom->linePiecesTo(rLine.pTo, aRect, bStraight, pCover, bBatchArcs,
                                              &aListSlots[static_cast<size_t>(i) * MAX_PIECES_A_LINE]));
            }
        }
        return bPiecesDone;
    });
    if (!bDone)
        return false;
    for (int i = 0; i < iLines; ++i)
        for (int j = 0; j < aListCounts[static_cast<size_t>(i)]; ++j)
            pPieces->append(aListSlots[static_cast<size_t>(i) * MAX_PIECES_A_LINE + static_cast<size_t>(j)]);
    return true;
    QM_GUARD_END(false)
}

namespace
{
// The painter clipped to a band, for the pieces that a clip cuts exactly,
// and given back with the clip it came with for the others.
class BandClip
{
public:
    BandClip(QPainter* pPainter, const QRect& aBand) : pPainter(pPainter), aBand(aBand) {}
    ~BandClip() { release(); }
    BandClip(const BandClip&) = delete;
    BandClip& operator=(const BandClip&) = delete;
    void clip()
    {
        if (bClipped || !aBand.isValid())
            return;
        pPainter->save();
        pPainter->setClipRect(aBand, Qt::IntersectClip);
        bClipped = true;
    }
    void release()
    {
        if (!bClipped)
            return;
        pPainter->restore();
        bClipped = false;
    }

private:
    QPainter* pPainter;
    QRect aBand;
    bool bClipped = false;
};
} // namespace

bool RelationLinePieces::isClipExact(const RelationLinePiece& rPiece)
{
    switch (rPiece.eKind)
    {
    case RelationLinePiece::LINE:
    case RelationLinePiece::DIRECTED_LINE:
        return rPiece.iWidth <= 1;
    case RelationLinePiece::FLUSH_ARCS:
    case RelationLinePiece::ARC_BATCHED:
    case RelationLinePiece::ARC:
    case RelationLinePiece::THIN_LINE:
    case RelationLinePiece::THIN_DIRECTED_LINE:
        return true;
    }
    return false;
}

QVector<QLine> RelationLinePieces::draw(QPainter* pPainter, const QVector<RelationLinePiece>& aListPieces,
                                        const QRect& aBand, const QColor& aColor)
{
    // Reads the pieces only; logs nothing.
    QVector<QLine> aListLines;
    if (!pPainter)
        return aListLines;
    // Declared first, so that the batch's last arcs go down before the
    // clip goes back.
    BandClip aClip(pPainter, aBand);
    ArcBatch aArcs(pPainter, aColor);
    const bool bAll = !aBand.isValid();
    for (const RelationLinePiece& rPiece : aListPieces)
    {
        if (rPiece.eKind == RelationLinePiece::FLUSH_ARCS)
        {
            aArcs.flush();
            continue;
        }
        if (!bAll && !(rPiece.aBounds.isValid() ? RectsMeet::meet(rPiece.aBounds, aBand)
                                                 : rPiece.aBounds.intersects(aBand)))
            continue;
        // The arcs still in the batch go down within whichever clip is
        // set then: a band's pixels are theirs either way.
        if (isClipExact(rPiece))
            aClip.clip();
        else
            aClip.release();
        switch (rPiece.eKind)
        {
        case RelationLinePiece::ARC_BATCHED:
            aArcs.add(rPiece.c, rPiece.a, rPiece.b);
            break;
        case RelationLinePiece::ARC:
            pPainter->setPen(linePen(aColor, rPiece.iWidth));
            pPainter->setOpacity(rPiece.fOpacity);
            drawQuarter(pPainter, rPiece.c, rPiece.a, rPiece.b);
            break;
        case RelationLinePiece::LINE:
            pPainter->setPen(linePen(aColor, rPiece.iWidth));
            pPainter->setOpacity(rPiece.fOpacity);
            pPainter->drawLine(rPiece.a, rPiece.b);
            break;
        case RelationLinePiece::DIRECTED_LINE:
            pPainter->setPen(linePen(aColor, rPiece.iWidth));
            pPainter->setOpacity(rPiece.fOpacity);
            pPainter->drawLines(BusinessCardControlItemGraph::getDirectedConnectionLines(rPiece.a, rPiece.b));
            break;
        case RelationLinePiece::THIN_LINE:
            aListLines.append(QLine(rPiece.a, rPiece.b));
            break;
        case RelationLinePiece::THIN_DIRECTED_LINE:
            aListLines += BusinessCardControlItemGraph::getDirectedConnectionLines(rPiece.a, rPiece.b);
            break;
        case RelationLinePiece::FLUSH_ARCS:
            break;
        }
        pPainter->setOpacity(1.0);
    }
    aArcs.flush();
    return aListLines;
}

void RelationLinePieces::drawThin(QPainter* pPainter, const QVector<QLine>& aListLines, const QRect& aBand)
{
    if (!pPainter || aListLines.isEmpty())
        return;
    BandClip aClip(pPainter, aBand);
    aClip.clip();
    pPainter->drawLines(aListLines);
}

QVector<QLine> BusinessCardControlItemGraph::getDirectedConnectionLines(const QPoint& aFrom, const QPoint& aTo)
{
    QVector<QLine> aListLines;
    aListLines.reserve(3);
    aListLines.append(QLine(aFrom, aTo));
    const QPoint p1 = getPixelOnLine(aTo, aFrom, aTo, false, 27);
    const QPoint p2 = getPixelOnLine(p1, p1, aTo, false, 15);
    const QPoint p3 = getPixelOnLine(p1, p1, aTo, true, 1);
    const QPoint p5 = getPixelOnLine(p1, p1, aTo, true, -1);
    const QPoint p4 = getPixelOnLine(p2, aFrom, aTo, true, 4);
    const QPoint p6 = getPixelOnLine(p2, aFrom, aTo, true, -4);
    aListLines.append(QLine(p3, p4));
    aListLines.append(QLine(p5, p6));
    return aListLines;
}

void BusinessCardControlItemGraph::paintDirectedConnection(QPainter* pPainter, const QPoint& aFrom, const QPoint& aTo)
{
    if (!pPainter)
        return;
    pPainter->setOpacity(0.3);
    pPainter->drawLines(getDirectedConnectionLines(aFrom, aTo));
}

QPoint BusinessCardControlItemGraph::getPixelOnLine(QPoint aPoint, QPoint aStart, QPoint aEnd, bool bPerpendicular,
                                                    int iDistance)
{
    try
    {
        const int d = iDistance;
        if (aStart.x() == aEnd.x() && aStart.y() != aEnd.y())
        {
            if (aStart.y() < aEnd.y())
                return bPerpendicular ? QPoint(aPoint.x() + d, aPoint.y()) : QPoint(aPoint.x(), aPoint.y() - d);
            return bPerpendicular ? QPoint(aPoint.x() - d, aPoint.y()) : QPoint(aPoint.x(), aPoint.y() + d);
        }
        const int dx = aEnd.x() - aStart.x();
        const int dy = aEnd.y() - aStart.y();
        const bool bSame = dx == 0 && dy == 0;
        const int s = bSame ? 1 : (dx < 0 ? -1 : 1) * (d < 0 ? -1 : 1);
        const bool bFlat = std::abs(dx) >= std::abs(dy);
        const double m = bSame ? 0.0 : (bFlat ? double(dy) / dx : double(dx) / dy);
        double x = aPoint.x();
        double y = aPoint.y();
        double f = m;
        double L = 0.0;
        const double dLength = std::abs(d);
        while (L < dLength)
        {
            const bool bUp = bFlat ? m > 0 : m >= 0;
            const bool bDiagonal = !bSame && (bUp ? f >= 0.5 : f <= -0.5);
            if (bDiagonal)
            {
                f += bUp ? -1.0 : 1.0;
                L += 0.41;
                if (bFlat && bUp)
                    bPerpendicular ? (x += s, y -= s) : (x -= s, y -= s);
                else if (bFlat)
                    bPerpendicular ? (x -= s, y -= s) : (x -= s, y += s);
                else if (bUp)
                    bPerpendicular ? (x += s, y -= s) : (x -= s, y -= s);
                else
                    bPerpendicular ? (x -= s, y -= s) : (x -= s, y += s);
            }
            else if (bFlat)
                bPerpendicular ? (y -= s) : (x -= s);
            else if (bUp)
                bPerpendicular ? (x += s) : (y -= s);
            else
                bPerpendicular ? (x -= s) : (y += s);
            f += m;
            L += 1.0;
        }
        return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }
    catch (...)
    {
        return QPoint(0, 0);
    }
}

bool BusinessCardControlItemGraph::paintSubControls(const QRect& aRect, QPainter* pPainter)
{
    QM_GUARD_BEGIN
    if (!bShowSubTree)
        return true;
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
    {
        if (!pSub)
            continue;
        // The card with its shadow and selection frame.
        const QRect aCard(pSub->aPos.x() - 2, pSub->aPos.y() - 2, pSub->aSize.width() + 6, pSub->aSize.height() + 6);
        if (!aRect.isValid() || aCard.intersects(aRect))
            pSub->doPaint(pPainter, false);
        if (!pSub->paintSubControls(aRect, pPainter))
            return false;
    }
    // The painter belongs to whoever opened it: a cancel only ends the walk.
    return !AppWin::isCancelRequested();
    QM_GUARD_END(false)
}
