/*
 * Keeps one correction factor per pixel column and adjusts it from measured band costs. A frame
 * begins with startFrame(), which keeps or resets the factors; at() then reads them, and learn()
 * multiplies them once the costs are known. learn() needs the width set by startFrame(): the last
 * band must end exactly there.
 */
#include "MatrixGraph/BandColumnWeights.h"

#include <algorithm>

namespace
{
// How far one frame moves a weight, and how far the weights may go.
constexpr double MIN_STEP = 0.5;
constexpr double MAX_STEP = 2.0;
constexpr float MIN_WEIGHT = 1.0f / 16.0f;
constexpr float MAX_WEIGHT = 16.0f;
} // namespace

void BandColumnWeights::startFrame(const Place& aNewPlace, int iWidth)
{
    if (aNewPlace == aPlace && aListWeights.size() == static_cast<size_t>(std::max(0, iWidth)))
        return;
    aPlace = aNewPlace;
    aListWeights.assign(static_cast<size_t>(std::max(0, iWidth)), 1.0f);
}

double BandColumnWeights::at(int x) const
{
    return x >= 0 && static_cast<size_t>(x) < aListWeights.size() ? double(aListWeights[static_cast<size_t>(x)]) : 1.0;
}

void BandColumnWeights::learn(const std::vector<int>& aListEnds, const std::vector<double>& aListEstimates,
                              const std::vector<qint64>& aListCosts)
{
    if (aListEnds.empty() || aListEnds.size() != aListEstimates.size() || aListEnds.size() != aListCosts.size() ||
        aListEnds.back() != static_cast<int>(aListWeights.size()))
        return;
    double fCosts = 0.0;
    double fEstimates = 0.0;
    for (size_t i = 0; i < aListEnds.size(); ++i)
    {
        fCosts += double(std::max<qint64>(0, aListCosts[i]));
        fEstimates += std::max(0.0, aListEstimates[i]);
    }
    // Written as negations so that NaN returns here as well.
    if (!(fCosts > 0.0) || !(fEstimates > 0.0))
        return;
    int iLeft = 0;
    for (size_t i = 0; i < aListEnds.size(); ++i)
    {
        // An end that lies before the previous one gives an empty band instead of going back over
        // columns already weighed.
        const int iRight = std::clamp(aListEnds[i], iLeft, static_cast<int>(aListWeights.size()));
        const double fEstimate = std::max(0.0, aListEstimates[i]) / fEstimates;
        if (fEstimate > 0.0)
        {
            // Share of costs over share of estimates: costs 300 and 100 with equal estimates give
            // 0.75 / 0.5 = 1.5 and 0.25 / 0.5 = 0.5.
            const double fStep = std::clamp(double(std::max<qint64>(0, aListCosts[i])) / fCosts / fEstimate,
                                            MIN_STEP, MAX_STEP);
            for (int x = iLeft; x < iRight; ++x)
            {
                float& rWeight = aListWeights[static_cast<size_t>(x)];
                // Repeated steps add up, so the weight is bounded too: four doublings from 1 reach
                // 16 and a fifth changes nothing.
                rWeight = std::clamp(float(double(rWeight) * fStep), MIN_WEIGHT, MAX_WEIGHT);
            }
        }
        iLeft = iRight;
    }
}
