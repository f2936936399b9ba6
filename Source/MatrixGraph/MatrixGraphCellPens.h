#pragma once
// Solid brushes and plain pens of the colours the perspective graph's cells
// set again and again, taken from the few made last on the calling thread:
// the side faces' shadow brush and the label pens. A frame sets them for
// every cell in a handful of colours: made afresh, each costs an
// allocation (two for a pen), and the painter sets up again for a brush it
// has not seen, though it is one of the same colour. A kept one is the
// very brush the painter has, which it passes at once. (The cells' own
// fills are the items' colours, as many as the items: kept, they would
// only give way to each other.)

#include <QBrush>
#include <QColor>
#include <QPen>

namespace MatrixGraphCellPens
{
// What QBrush(aColor, Qt::SolidPattern) makes.
QBrush solidBrush(const QColor& aColor);
// What QPainter::setPen(aColor) sets: a pen of aColor (black when it is
// not valid), one pixel wide, solid, square caps, bevel joins.
QPen plainPen(const QColor& aColor);
} // namespace MatrixGraphCellPens
