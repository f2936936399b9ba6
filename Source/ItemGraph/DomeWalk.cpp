#include "ItemGraph/DomeWalk.h"

#include "ItemGraph/ItemGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

void DomeWalk::start(float a, float b)
{
    fA = a;
    fB = b;
    bStarted = true;
    aListSums.clear();
    fPrevious = a;
    dSum = 0.0;
    bEnded = false;
    bInvalid = false;
}

void DomeWalk::extend(double dLength)
{
    while (!bEnded && (aListSums.empty() || aListSums.back() < dLength))
    {
        const float t = static_cast<float>(aListSums.size() + 1);
        if (t > fB)
        {
            bEnded = true;
            return;
        }
        const float y = ItemGraph::getYOnEllipse(fA, fB, t);
        if (y < 0.0f || std::isnan(y))
        {
            bEnded = true;
            bInvalid = true;
            return;
        }
        dSum += 1.0 + std::fabs(std::trunc(fPrevious - y));
        fPrevious = y;
        aListSums.push_back(dSum);
    }
}

void DomeWalk::walkToTheRim(float a, float b)
{
    if (!bStarted || !(a == fA) || !(b == fB))
        start(a, b);
    extend(std::numeric_limits<double>::infinity());
}

float DomeWalk::getXOnEllipse(float a, float b, float fLength)
{
    if (fLength == 0.0f)
        return 0.0f;
    // Bit-wise: a NaN radius starts a walk of its own each time.
    if (!bStarted || !(a == fA) || !(b == fB))
        start(a, b);
    if (std::isnan(fLength))
    {
        // No length is reached: the walk would end at the rim, or at the
        // first step, where a curve without height shows.
        if (std::isnan(b) || (b >= 1.0f && (a < 0.0f || std::isnan(a))))
            return -1.0f;
        return ItemGraph::UNSET;
    }
    {
        const double dLength = fLength;
        extend(dLength);
        // The first step whose walked length reaches the length.
        const auto it = std::lower_bound(aListSums.begin(), aListSums.end(), dLength);
        if (it != aListSums.end())
            return static_cast<float>(it - aListSums.begin() + 1);
    }
    return bInvalid ? -1.0f : ItemGraph::UNSET;
}
