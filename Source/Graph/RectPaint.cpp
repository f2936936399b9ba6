#include "Graph/RectPaint.h"

#include "Graph/PaintShortcuts.h"
#include "Graph/PlainRaster.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// iCount pixels from pPixel on set to iPixel, four at a time where the
// processor can: a frame's cards fill millions of pixels, most in spans
// of a few dozen.
void fillPixels(quint32* pPixel, int iCount, quint32 iPixel)
{
#if defined(__SSE2__)
    const __m128i aFour = _mm_set1_epi32(static_cast<int>(iPixel));
    for (; iCount >= 4; iCount -= 4, pPixel += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pPixel), aFour);
#endif
    std::fill_n(pPixel, iCount, iPixel);
}

// The pixels of aRect (the image's coordinates) within aKept set to iPixel.
void fillSpans(const RectPaint::Target& rTarget, const QRect& aRect, QRgb iPixel)
{
    const QRect aPart = aRect & rTarget.aKept;
    if (aPart.isEmpty())
        return;
    uchar* const pBits = rTarget.pBits;
    const qsizetype iBytesPerLine = rTarget.iBytesPerLine;
    for (int y = aPart.top(); y <= aPart.bottom(); ++y)
        fillPixels(reinterpret_cast<quint32*>(pBits + y * iBytesPerLine) + aPart.left(), aPart.width(),
                   quint32(iPixel));
}
} // namespace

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

RectPaint::Target RectPaint::targetOf(const QPainter* pPainter, const QRect& aKept)
{
    Target aTarget;
    if (!PaintShortcuts::isEnabled() || !pPainter || !pPainter->isActive() || aKept.isEmpty())
        return aTarget;
    QPoint aOffset;
    QImage* pImage = PlainRaster::imageOf(pPainter, &aOffset);
    if (!pImage)
        return aTarget;
    if (pPainter->hasClipping() && !QRegion(aKept).subtracted(pPainter->clipRegion()).isEmpty())
        return aTarget;
    const QRect aOnImage = aKept.translated(aOffset);
    if (!PlainRaster::isWithinSystemClip(pPainter, aOnImage))
        return aTarget;
    aTarget.pPainter = pPainter;
    aTarget.pImage = pImage;
    aTarget.aOffset = aOffset;
    aTarget.aKept = aOnImage & pImage->rect();
    // constBits: the painter holds its image detached; bits() would copy
    // it if it were shared, away from the painter's pixels.
    aTarget.pBits = const_cast<uchar*>(pImage->constBits());
    aTarget.iBytesPerLine = pImage->bytesPerLine();
    return aTarget;
}

bool RectPaint::writeRect(const Target& rTarget, const QRect& aRect, const QColor* pFill, const QColor* pPen)
{
    // The conditions of isFilledAsSpans, for this brush and pen.
    if (!rTarget.pImage || rTarget.pPainter->opacity() != 1.0 || aRect.width() <= 0 || aRect.height() <= 0 ||
        (pFill && pFill->alpha() != 255) || (pPen && pPen->alpha() != 255) ||
        !QRect(QPoint(0, 0), rTarget.pImage->size()).contains(aRect.adjusted(0, 0, 1, 1).translated(rTarget.aOffset)))
        return false;
    const QRect aOnImage = aRect.translated(rTarget.aOffset);
    if (pFill)
        fillSpans(rTarget, aOnImage, pFill->rgba());
    if (!pPen)
        return true;
    // drawRect's outline: through the corners (x, y) and (x + w, y + h).
    const int x = aOnImage.x();
    const int y = aOnImage.y();
    const int w = aOnImage.width();
    const int h = aOnImage.height();
    const QRgb iPen = pPen->rgba();
    fillSpans(rTarget, QRect(x, y, w + 1, 1), iPen);
    fillSpans(rTarget, QRect(x, y + h, w + 1, 1), iPen);
    if (h > 1)
    {
        fillSpans(rTarget, QRect(x, y + 1, 1, h - 1), iPen);
        fillSpans(rTarget, QRect(x + w, y + 1, 1, h - 1), iPen);
    }
    return true;
}
