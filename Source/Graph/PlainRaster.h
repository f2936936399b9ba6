#pragma once
// Painters whose pixels can be written straight into the image they paint
// on: the raster engine sets an opaque colour there as it is, and a shape
// moved by whole pixels sets the same pixels moved. Shapes the graphs draw
// by the thousand are written as spans where this holds.

class QBrush;
class QImage;
class QPainter;
class QPoint;
class QRect;
class QRegion;

namespace PlainRaster
{
// The image (32-bit, premultiplied or not) the painter's raster engine
// paints on while it paints at full opacity, source over, without
// antialiasing and moved by whole pixels (*pOffset, from the painter's
// coordinates to the image's); null otherwise. A widget's painter paints
// on its backing store.
QImage* imageOf(const QPainter* pPainter, QPoint* pOffset);
// Whether the engine lets the painter set every pixel of aOnDevice (in the
// image's coordinates): a widget's paint event clips to its region beside
// the painter's own clip, and pixels written past it would cover what the
// window shows there and does not paint again.
bool isWithinSystemClip(const QPainter* pPainter, const QRect& aOnDevice);
// The same in two steps, for many shapes of one painter: the engine's
// system clip (empty: none), and whether aOnDevice lies within one of its
// rectangles.
QRegion systemClipOf(const QPainter* pPainter);
bool isWithinRegion(const QRegion& aSystemClip, const QRect& aOnDevice);
// A solid brush of an opaque colour.
bool isOpaqueSolid(const QBrush& aBrush);
} // namespace PlainRaster
