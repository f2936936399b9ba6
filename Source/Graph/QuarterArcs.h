#pragma once
// Quarters of axis-parallel ellipses added to a path with the very points
// that QPainterPath::arcMoveTo and arcTo give them, without those calls'
// general angle work: a frame painted in bands builds the path of every
// arc it reaches in every band, and for thousands of short arcs the
// building costs about a third of what stroking them does. The same
// points make the same pixels, whatever the painter.

class QPainterPath;
class QRectF;

namespace QuarterArcs
{
// Adds what aPath.arcMoveTo(aRect, iStart / 16.0) and then
// aPath.arcTo(aRect, iStart / 16.0, iSpan / 16.0) add (angles in 1/16
// degree). The quarters that start on an axis (iStart a multiple of 1440)
// and turn by 1440 either way, on a rectangle of whole-pixel corners and a
// positive size, are built here; any other goes to the two calls.
void add(QPainterPath* pPath, const QRectF& aRect, int iStart, int iSpan);
// The same through the two calls, always.
void addByTheToolkit(QPainterPath* pPath, const QRectF& aRect, int iStart, int iSpan);
} // namespace QuarterArcs
