#include "Graph/RectPaint.h"

#include "Graph/PaintShortcuts.h"
#include "Graph/PlainRaster.h"

#include <QImage>
#include <QPainter>

bool RectPaint::isFilledAsSpans(const QPainter* pPainter, const QRect& aRect)
{
    if (!PaintShortcuts::isEnabled() || !pPainter || !pPainter->isActive() || aRect.width() <= 0 ||
        aRect.height() <= 0)
        return false;
    // The span fills blend like the engine's own fill and outline only
    // where every pixel is painted once, opaquely, on a plain device.
    // A widget inside a window paints moved by whole pixels.
    QPoint aOffset;
    const QImage* pImage = PlainRaster::imageOf(pPainter, &aOffset);
    if (!pImage)
        return false;
    const QBrush& aBrush = pPainter->brush();
    if (aBrush.style() != Qt::NoBrush && !PlainRaster::isOpaqueSolid(aBrush))
        return false;
    const QPen& aPen = pPainter->pen();
    if (aPen.style() == Qt::NoPen)
        return true;
    if (aPen.style() != Qt::SolidLine || aPen.widthF() != 1.0 || aPen.capStyle() != Qt::SquareCap ||
        !PlainRaster::isOpaqueSolid(aPen.brush()))
        return false;
    // Where the outline leaves the device the engine's tracing clips it
    // its own way.
    return QRect(QPoint(0, 0), pImage->size()).contains(aRect.adjusted(0, 0, 1, 1).translated(aOffset));
}

void RectPaint::drawRect(QPainter* pPainter, const QRect& aRect)
{
    if (!pPainter)
        return;
    if (!isFilledAsSpans(pPainter, aRect))
    {
        pPainter->drawRect(aRect);
        return;
    }
    const int x = aRect.x();
    const int y = aRect.y();
    const int w = aRect.width();
    const int h = aRect.height();
    const QBrush& aBrush = pPainter->brush();
    if (aBrush.style() != Qt::NoBrush)
        pPainter->fillRect(aRect, aBrush.color());
    const QPen& aPen = pPainter->pen();
    if (aPen.style() == Qt::NoPen)
        return;
    // The outline runs through the corners (x, y) and (x + w, y + h).
    const QColor aColor = aPen.color();
    pPainter->fillRect(QRect(x, y, w + 1, 1), aColor);
    pPainter->fillRect(QRect(x, y + h, w + 1, 1), aColor);
    if (h > 1)
    {
        pPainter->fillRect(QRect(x, y + 1, 1, h - 1), aColor);
        pPainter->fillRect(QRect(x + w, y + 1, 1, h - 1), aColor);
    }
}
