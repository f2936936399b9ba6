#include "Graph/QuarterArcs.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cmath>

namespace
{
// The toolkit's factor for the control points of a quarter of a circle.
constexpr qreal KAPPA = 0.5522847498;

bool isWhole(qreal f)
{
    return std::floor(f) == f && std::abs(f) < (1 << 24);
}
} // namespace

namespace QuarterArcs
{
void addByTheToolkit(QPainterPath* pPath, const QRectF& aRect, int iStart, int iSpan)
{
    if (!pPath)
        return;
    pPath->arcMoveTo(aRect, iStart / 16.0);
    pPath->arcTo(aRect, iStart / 16.0, iSpan / 16.0);
}

void add(QPainterPath* pPath, const QRectF& aRect, int iStart, int iSpan)
{
    if (!pPath)
        return;
    const qreal x = aRect.x();
    const qreal y = aRect.y();
    const qreal w = aRect.width();
    const qreal h = aRect.height();
    if ((iSpan != 1440 && iSpan != -1440) || iStart % 1440 != 0 || !(w > 0) || !(h > 0) || !isWhole(x) ||
        !isWhole(y) || !isWhole(w) || !isWhole(h))
    {
        addByTheToolkit(pPath, aRect, iStart, iSpan);
        return;
    }
    const qreal w2 = w / 2;
    const qreal h2 = h / 2;
    const qreal w2k = w2 * KAPPA;
    const qreal h2k = h2 * KAPPA;
    // The ellipse's four quarters from 0 degrees (right) on, the wrong way
    // round (y points down): a point on an axis and the two control points
    // to the next, as the toolkit lists them.
    const QPointF aListPoints[13] = {
        QPointF(x + w, y + h2),
        QPointF(x + w, y + h2 + h2k),  QPointF(x + w2 + w2k, y + h), QPointF(x + w2, y + h),
        QPointF(x + w2 - w2k, y + h),  QPointF(x, y + h2 + h2k),     QPointF(x, y + h2),
        QPointF(x, y + h2 - h2k),      QPointF(x + w2 - w2k, y),     QPointF(x + w2, y),
        QPointF(x + w2 + w2k, y),      QPointF(x + w, y + h2 - h2k), QPointF(x + w, y + h2)};
    // The points on the axes at 0, 90, 180 and 270 degrees (up is 90), and
    // where each stands in the list above counted the toolkit's way.
    const int iFrom = ((iStart / 1440) % 4 + 4) % 4;
    const int iTo = (iFrom + (iSpan > 0 ? 1 : 3)) % 4;
    auto axisPoint = [&](int iQuarter) {
        switch (iQuarter)
        {
        case 0:
            return QPointF(x + w, y + h2);
        case 1:
            return QPointF(x + w2, y);
        case 2:
            return QPointF(x, y + h2);
        default:
            return QPointF(x + w2, y + h);
        }
    };
    // The curve between the two, from iFrom's point: counterclockwise on
    // the screen (a positive span) the quarter iFrom of the list read
    // backwards, clockwise the quarter before it read forwards.
    const int iListQuarter = 3 - (iSpan > 0 ? iFrom : iTo);
    const int j = 3 * iListQuarter;
    const QPointF& rFirst = iSpan > 0 ? aListPoints[j + 2] : aListPoints[j + 1];
    const QPointF& rSecond = iSpan > 0 ? aListPoints[j + 1] : aListPoints[j + 2];
    pPath->moveTo(axisPoint(iFrom));
    pPath->lineTo(axisPoint(iFrom));
    pPath->cubicTo(rFirst, rSecond, axisPoint(iTo));
}
} // namespace QuarterArcs
