#pragma once
// Long thin lines drawn in a narrow clip, as QPainter::drawLines draws
// them, but only the parts that can reach the clip. The raster engine
// steps a one-pixel line from end to end and tests every pixel against
// the clip: a frame painted in bands has each band step every row line of
// a grid across the whole frame.
//
// A line whose box (with the pen's reach) misses the clip sets no pixel
// in it. A horizontal line drawn from left to right keeps its pixels when
// it starts further right, the dash pattern moved on by as many pixels
// as the start moved: the engine starts the pattern at a line's first
// point, or for a line starting left of the device, as if at the device
// pixel left of x = 0.

#include <QVector>

class QLine;
class QPainter;

namespace LineParts
{
// Draws the lines like pPainter->drawLines(aLines). Where the painter's
// clip is one rectangle and the pen one pixel wide (or cosmetic) of a
// solid colour, solid or with whole-pixel dashes, with square or round
// caps (with flat caps the engine draws a line by the one before it),
// without antialiasing, moved by whole pixels on a 32-bit image at full
// opacity, only the lines and parts of lines that can reach the clip are
// drawn; everything else goes to drawLines as it is.
void drawLines(QPainter* pPainter, const QVector<QLine>& aLines);
// Whether drawLines draws parts for the painter as it is.
bool areLinesCut(const QPainter* pPainter);
} // namespace LineParts
