#include "Graph/BandCuts.h"

#include <algorithm>
#include <cmath>

std::vector<int> BandCuts::cutAtLeastCost(const std::vector<double>& aListStarted, const std::vector<double>& aListEnded,
                                          int iBands, int iMinWidth)
{
    std::vector<int> aListEdges;
    const int iWidth = static_cast<int>(aListStarted.size());
    iMinWidth = std::max(1, iMinWidth);
    if (iBands < 1 || aListEnded.size() != aListStarted.size() || iWidth < iBands * iMinWidth)
        return aListEdges;
    auto bandCost = [&](int iLeft, int iRight) {
        return aListStarted[static_cast<size_t>(iRight)] -
               (iLeft > 0 ? aListEnded[static_cast<size_t>(iLeft - 1)] : 0.0);
    };
    // Bands from the left, each as wide as it can be without costing more
    // than fLimit (leaving room for the bands after it); false when the
    // last one costs more.
    auto cutAt = [&](double fLimit, std::vector<int>* pListEdges) {
        pListEdges->clear();
        int iLeft = 0;
        for (int iBand = 0; iBand < iBands - 1; ++iBand)
        {
            int iLow = iLeft + iMinWidth - 1;
            int iHigh = iWidth - 1 - iMinWidth * (iBands - 1 - iBand);
            if (bandCost(iLeft, iLow) > fLimit)
                iHigh = iLow;
            // The last column up to which the band stays within the limit.
            while (iLow < iHigh)
            {
                const int iMiddle = iHigh - ((iHigh - iLow) >> 1);
                if (bandCost(iLeft, iMiddle) <= fLimit)
                    iLow = iMiddle;
                else
                    iHigh = iMiddle - 1;
            }
            pListEdges->push_back(iLow + 1);
            iLeft = iLow + 1;
        }
        pListEdges->push_back(iWidth);
        return bandCost(iLeft, iWidth - 1) <= fLimit;
    };
    // The least limit that lets the bands reach the right edge, found by
    // halving.
    double fLow = 0.0;
    double fHigh = bandCost(0, iWidth - 1);
    if (!(fHigh > 0.0) || !std::isfinite(fHigh))
        return aListEdges;
    for (int iStep = 0; iStep < 60 && fHigh - fLow > fHigh * 1e-5; ++iStep)
    {
        const double fMiddle = 0.5 * (fLow + fHigh);
        if (cutAt(fMiddle, &aListEdges))
            fHigh = fMiddle;
        else
            fLow = fMiddle;
    }
    if (!cutAt(fHigh, &aListEdges))
        aListEdges.clear();
    return aListEdges;
}
