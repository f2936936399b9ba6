#include "Graph/LineParts.h"

#include "Graph/PlainRaster.h"

#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// How far a one-pixel line's pixels reach past its end points (a square
// cap's half pixel, rounded up with room).
constexpr int LINE_REACH = 2;
// Lines with points farther out than this are drawn whole: the engine's
// fixed-point stepping is not trusted that far.
constexpr int MAX_COORDINATE = 1 << 24;
// Longer dash patterns are not cut: a line a phase.
constexpr int MAX_PERIOD = 64;

// What the cut lines of one painter are drawn with.
struct Cutting
{
    QRect aClip;
    // From the painter's coordinates to the device's.
    int dx = 0;
    // The dash pattern's length in pixels (0: solid).
    int iPeriod = 0;
};

bool isWholePixels(qreal f)
{
    return std::floor(f) == f;
}

// The length of the pen's dash pattern in pixels; false when it is not
// made of whole pixels.
bool periodOf(const QPen& aPen, int* pPeriod)
{
    *pPeriod = 0;
    switch (aPen.style())
    {
    case Qt::SolidLine:
        return true;
    case Qt::DashLine:
    case Qt::DotLine:
    case Qt::DashDotLine:
    case Qt::DashDotDotLine:
    case Qt::CustomDashLine:
        break;
    default:
        return false;
    }
    if (!isWholePixels(aPen.dashOffset()))
        return false;
    qreal fPeriod = 0;
    for (const qreal f : aPen.dashPattern())
    {
        if (f <= 0 || !isWholePixels(f))
            return false;
        fPeriod += f;
    }
    if (fPeriod <= 0 || fPeriod > MAX_PERIOD)
        return false;
    *pPeriod = int(fPeriod);
    return true;
}

bool cuttingOf(const QPainter* pPainter, Cutting* pCutting)
{
    QPoint aOffset;
    if (!pPainter || !PlainRaster::imageOf(pPainter, &aOffset) || !pPainter->hasClipping())
        return false;
    const QPen& rPen = pPainter->pen();
    if (rPen.widthF() != 0.0 && rPen.widthF() != 1.0)
        return false;
    // Lines with flat caps are not drawn each on its own: the engine
    // leaves out pixels of a line by what the one before it drew.
    if (rPen.capStyle() == Qt::FlatCap || rPen.brush().style() != Qt::SolidPattern ||
        !periodOf(rPen, &pCutting->iPeriod))
        return false;
    const QRegion aClip = pPainter->clipRegion();
    if (aClip.rectCount() != 1)
        return false;
    pCutting->aClip = aClip.boundingRect();
    pCutting->dx = aOffset.x();
    return true;
}

bool isFarOut(const QLine& rLine)
{
    return std::abs(rLine.x1()) > MAX_COORDINATE || std::abs(rLine.x2()) > MAX_COORDINATE ||
           std::abs(rLine.y1()) > MAX_COORDINATE || std::abs(rLine.y2()) > MAX_COORDINATE;
}

bool mayReach(const QLine& rLine, const QRect& rClip)
{
    return std::max(rLine.x1(), rLine.x2()) + LINE_REACH >= rClip.left() &&
           std::min(rLine.x1(), rLine.x2()) - LINE_REACH <= rClip.right() &&
           std::max(rLine.y1(), rLine.y2()) + LINE_REACH >= rClip.top() &&
           std::min(rLine.y1(), rLine.y2()) - LINE_REACH <= rClip.bottom();
}

// The part of a horizontal line drawn from left to right that reaches the
// clip, and how far on the dash pattern is at its start (0 for a line not
// cut at its start).
QLine partOf(const QLine& rLine, const Cutting& rCutting, int* pPhase)
{
    const int x1 = rLine.x1();
    const int y = rLine.y1();
    *pPhase = 0;
    // Starting left of the device restarts the pattern: such a line is
    // cut only where the part starts on the device.
    int xs = x1;
    const int iLeft = rCutting.aClip.left() - LINE_REACH;
    if (iLeft > x1 && iLeft + rCutting.dx >= 0)
    {
        xs = iLeft;
        if (rCutting.iPeriod > 0)
        {
            const qint64 iAnchor = x1 + rCutting.dx >= 0 ? x1 : -1 - rCutting.dx;
            *pPhase = int((qint64(xs) - iAnchor) % rCutting.iPeriod);
        }
    }
    const int xe = std::min(rLine.x2(), rCutting.aClip.right() + LINE_REACH);
    return QLine(xs, y, xe, y);
}
} // namespace

bool LineParts::areLinesCut(const QPainter* pPainter)
{
    Cutting aCutting;
    return cuttingOf(pPainter, &aCutting);
}

void LineParts::drawLines(QPainter* pPainter, const QVector<QLine>& aLines)
{
    if (!pPainter)
        return;
    Cutting aCutting;
    if (!cuttingOf(pPainter, &aCutting))
    {
        pPainter->drawLines(aLines);
        return;
    }
    // The lines by the phase their dash pattern starts at: each line is
    // drawn on its own, and a pixel set twice by lines of one colour comes
    // out the same in either order.
    std::vector<QVector<QLine>> aListByPhase(static_cast<size_t>(std::max(1, aCutting.iPeriod)));
    for (const QLine& rLine : aLines)
    {
        if (!isFarOut(rLine) && !mayReach(rLine, aCutting.aClip))
            continue;
        if (rLine.y1() != rLine.y2() || rLine.x1() >= rLine.x2() || isFarOut(rLine))
        {
            aListByPhase[0].append(rLine);
            continue;
        }
        int iPhase = 0;
        const QLine aPart = partOf(rLine, aCutting, &iPhase);
        aListByPhase[static_cast<size_t>(iPhase)].append(aPart);
    }
    const QPen aPen = pPainter->pen();
    for (size_t i = 0; i < aListByPhase.size(); ++i)
    {
        if (aListByPhase[i].isEmpty())
            continue;
        if (i > 0)
        {
            QPen aMoved = aPen;
            aMoved.setDashOffset(aPen.dashOffset() + qreal(i));
            pPainter->setPen(aMoved);
        }
        pPainter->drawLines(aListByPhase[i]);
    }
    pPainter->setPen(aPen);
}
