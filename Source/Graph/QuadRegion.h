#pragma once
// The region of a four-cornered outline, QRegion(polygon, Qt::OddEvenFill),
// made once for each shape and moved to its place. A region is made from
// its polygon by scan conversion, which costs more than moving a kept one;
// a graph that clips each of thousands of small cells to its outline meets
// the same shapes in row after row and frame after frame. The scan
// conversion is integer work: a shape moved by whole pixels covers the same
// pixels moved.

class QPoint;
class QRegion;

namespace QuadRegion
{
// QRegion(QPolygon of aCorners, Qt::OddEvenFill).
QRegion regionOf(const QPoint (&aCorners)[4]);
// How many shapes this thread keeps; tests start from none.
int keptShapesOnThisThread();
void forgetShapesOnThisThread();
} // namespace QuadRegion
