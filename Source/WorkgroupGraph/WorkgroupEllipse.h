#pragma once
// Where the members of a workgroup box sit: up to 26 on an ellipse around
// the box's centre, walked outwards from the middle one slot to the left
// and one to the right at a time, down the lower arc, round the left end
// and back along the upper arc. The box places its tiles and the preview
// its member pictures by the same walk.

#include <QPoint>
#include <QVector>

struct WorkgroupEllipseSlot
{
    int iIndex = 0;  // the member in the box's order
    QPoint aOffset;  // the slot's top-left corner relative to the centre
};

namespace WorkgroupEllipse
{
// At most this many members go on the ellipse; more go into two rows.
inline constexpr int MAX_ON_ELLIPSE = 26;

// The height of the ellipse with the semi-axes a and b at x.
int getYOnEllipse(int x, int a, int b);
// The slots of n members, in the order the walk fills them.
QVector<WorkgroupEllipseSlot> computeSlots(int n, int a, int b);
} // namespace WorkgroupEllipse
