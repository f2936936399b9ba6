/*
 * Works out where the tiles of a box go on its ellipse, as offsets from the centre with y growing
 * downwards. computeSlots starts at the bottom middle and moves outwards in mirrored pairs, taking
 * heights from getYOnEllipse, then turns at the left end and returns along the upper arc. Each
 * slot carries the list index it belongs to, and no state is kept between calls.
 */
#include "WorkgroupGraph/WorkgroupEllipse.h"

#include <cmath>

namespace WorkgroupEllipse
{
// For example, x = -24, a = 100 and b = 39 give 37, cut down from about 37.9.
int getYOnEllipse(int x, int a, int b)
{
    if (a == 0)
        return 0;
    // The quotient and the difference in single precision, the root and
    // the product in double precision; beyond the ends the height is 0.
    const float fRest = 1.0f - float(x) * float(x) / (float(a) * float(a));
    if (!(fRest > 0.0f))
        return 0;
    return int(std::sqrt(double(fRest)) * double(b));
}

QVector<WorkgroupEllipseSlot> computeSlots(int n, int a, int b)
{
    QVector<WorkgroupEllipseSlot> aSlots;
    if (n <= 0)
        return aSlots;
    aSlots.reserve(n);
    // Refuses indexes outside the list, so the right side can run out of tiles before the left
    // without harm.
    auto place = [&](int iIndex, int x, int y) {
        if (iIndex < 0 || iIndex >= n)
            return false;
        aSlots.append(WorkgroupEllipseSlot{iIndex, QPoint(x, y)});
        return true;
    };
    int iLeft = 0;
    int iRight = 0;
    int d = 0;
    int yRef = 0;
    if ((n & 1) == 0)
    {
        const int m = n >> 1;
        yRef = getYOnEllipse(-24, a, b);
        place(m - 1, -24, yRef);
        place(m, 4, getYOnEllipse(4, a, b));
        iLeft = m - 1;
        iRight = m;
        d = 24;
    }
    else
    {
        const int m = (n + 1) >> 1;
        yRef = getYOnEllipse(-10, a, b);
        place(m - 1, -10, yRef);
        d = 10;
        iLeft = iRight = m - 1;
        int yLast = yRef;
        if (m - 2 >= 0)
        {
            yLast = getYOnEllipse(-38, a, b);
            place(m - 2, -38, yLast);
            d = 38;
            iLeft = m - 2;
        }
        if (place(m, 18, yLast))
            iRight = m;
    }
    // The right partner of x is -(x + 20), which mirrors a tile 20 wide. With n = 4 the middle
    // pair is at -24 and 4, and the next at -52 and 32.
    int x = -8 - 20 - d;
    float fStep = 8.0f;
    bool bTurned = false;
    for (int i = iLeft - 1; i >= 0; --i)
    {
        if (!bTurned && x > -a)
        {
            int y = getYOnEllipse(x, a, b);
            if (y > yRef)
                y = 2 * yRef - 10 - y;
            place(i, x, y);
            if (place(iRight + 1, -(x + 20), y))
                ++iRight;
            x -= int(fStep) + 20;
            fStep -= 0.25f;
            if (fStep < 2.0f)
                fStep = 2.0f;
            continue;
        }
        if (!bTurned)
        {
            // Mirrored at the left end of the ellipse, then back along the
            // upper arc.
            x = -(x + 2 * a);
            if (x + a < 6)
                x = 8 - a;
            bTurned = true;
        }
        int y = getYOnEllipse(x, a, b);
        if (y > yRef)
            y = 2 * yRef - 10 - y;
        y -= 10;
        place(i, x, -y);
        if (place(iRight + 1, -(x + 20), -y))
            ++iRight;
        x += int(fStep) + 20;
        fStep += 0.25f;
    }
    return aSlots;
}
} // namespace WorkgroupEllipse
