#pragma once
// Rectangles with the painter's pen and brush, as QPainter::drawRect draws
// them, but filled as spans where that gives the same pixels: the raster
// engine traces even a one-pixel outline pixel by pixel, and a graph of
// thousands of cards pays for that in every frame.

#include <QImage>
#include <QPoint>
#include <QRect>

class QColor;
class QPainter;

namespace RectPaint
{
// Draws aRect like pPainter->drawRect(aRect). An opaque one-pixel outline
// around an opaque or empty fill, wholly on the device, is filled as four
// spans; everything else goes to drawRect.
void drawRect(QPainter* pPainter, const QRect& aRect);
// Whether drawRect fills aRect as spans with the painter as it is.
bool isFilledAsSpans(const QPainter* pPainter, const QRect& aRect);

// For many rectangles of one painter whose pixels count only within a
// part of the device (a band of a frame, whose other rows are thrown
// away): the spans are written straight into the painter's image, and
// only within that part, without the painter's fill calls and without
// setting its pen and brush.
struct Target
{
    const QPainter* pPainter = nullptr;
    QImage* pImage = nullptr;
    uchar* pBits = nullptr;
    qsizetype iBytesPerLine = 0;
    // From the painter's coordinates to the image's.
    QPoint aOffset;
    // Where the pixels count, on the image: null when nothing is written.
    QRect aKept;
};
// The target for pPainter as it is, whose pixels count within aKept (the
// painter's coordinates), made while it paints at full opacity. None
// (null image) unless the painter lets every pixel of aKept through its
// clip and paints at a whole-pixel offset, source over, without
// antialiasing, on a 32-bit image. It holds while the painter's clip,
// transform, composition and hints stay; its opacity may change.
Target targetOf(const QPainter* pPainter, const QRect& aKept);
// aRect as drawRect draws it with a solid brush of the opaque colour
// *pFill (none: no brush) and a solid one-pixel square-capped pen of the
// opaque colour *pPen (none: no pen), written within the target's part:
// true when the painter, at its opacity then, would fill it as spans.
// False, and nothing written, otherwise: then the caller sets the pen and
// brush and calls drawRect.
bool writeRect(const Target& rTarget, const QRect& aRect, const QColor* pFill, const QColor* pPen);
} // namespace RectPaint
