#pragma once
// Whether two valid rectangles share a pixel, as QRect::intersects tells,
// inline: a frame's bands ask it for every card and every line piece of
// the frame, and QRect::intersects is a call into the toolkit that also
// handles null and unnormalised rectangles. Both must be valid
// (QRect::isValid).

#include <QRect>

namespace RectsMeet
{
inline bool meet(const QRect& aOne, const QRect& aOther)
{
    return aOne.left() <= aOther.right() && aOther.left() <= aOne.right() && aOne.top() <= aOther.bottom() &&
           aOther.top() <= aOne.bottom();
}
} // namespace RectsMeet
