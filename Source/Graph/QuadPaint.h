#pragma once
// Four-cornered shapes with the painter's pen and brush, as
// QPainter::drawPolygon draws them, but written as spans of pixels where
// that gives the same pixels. The raster engine sets up its scan
// conversion and traces even a one-pixel outline pixel by pixel for every
// call; a graph of thousands of small blocks pays for that in every frame.
//
// The pixels a shape fills and outlines do not change when it moves by
// whole pixels. Each shape (its corners relative to one another, with the
// pen's width, cap and join) is drawn once by the raster engine itself on
// a small image of this thread's the second time it comes, and the spans
// it set are kept: later shapes of the same form anywhere on the device
// are written from them.

class QPainter;
class QPoint;

namespace QuadPaint
{
// Draws the four corners like pPainter->drawPolygon(aCorners, 4,
// Qt::OddEvenFill). Spans are written for an opaque solid fill (or none)
// and an opaque solid pen one pixel wide or cosmetic (or none), unclipped,
// at full opacity, without antialiasing, moved by whole pixels on a
// 32-bit image, with room around the shape on it; everything else goes to
// drawPolygon.
void drawQuad(QPainter* pPainter, const QPoint (&aCorners)[4]);
// drawQuad for each of iCount shapes in turn (their corners four by four
// from pCorners), the painter's state read once for all of them.
void drawQuads(QPainter* pPainter, const QPoint* pCorners, int iCount);
// Whether drawQuad writes spans for these corners with the painter as it is.
bool isWrittenAsSpans(const QPainter* pPainter, const QPoint (&aCorners)[4]);
// The same while the painter's clip is, as the caller knows, the region
// of these corners (QRegion of their polygon, odd-even) and nothing else:
// a cell's top drawn inside the clip set for its content.
void drawQuadInItsRegion(QPainter* pPainter, const QPoint (&aCorners)[4]);
bool isWrittenAsSpansInItsRegion(const QPainter* pPainter, const QPoint (&aCorners)[4]);
// How many shapes this thread keeps; tests start from none.
int keptShapesOnThisThread();
void forgetShapesOnThisThread();
} // namespace QuadPaint
