#pragma once
// Rectangles with the painter's pen and brush, as QPainter::drawRect draws
// them, but filled as spans where that gives the same pixels: the raster
// engine traces even a one-pixel outline pixel by pixel, and a graph of
// thousands of cards pays for that in every frame.

class QPainter;
class QRect;

namespace RectPaint
{
// Draws aRect like pPainter->drawRect(aRect). An opaque one-pixel outline
// around an opaque or empty fill, wholly on the device, is filled as four
// spans; everything else goes to drawRect.
void drawRect(QPainter* pPainter, const QRect& aRect);
// Whether drawRect fills aRect as spans with the painter as it is.
bool isFilledAsSpans(const QPainter* pPainter, const QRect& aRect);
} // namespace RectPaint
