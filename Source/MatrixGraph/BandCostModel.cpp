#include "MatrixGraph/BandCostModel.h"

#include <algorithm>
#include <cmath>

namespace
{
// Before any frame is learnt: nanoseconds a band pays whatever it holds,
// a shown cell, a pixel of one, a cell of a farther row on its pixel row
// (as a grid of persons with names cost on a 15-core machine under load;
// a pixel stands for the name and faces a large cell draws).
constexpr double BASE_PER_BAND = 2.0e6;
constexpr double BASE_SHOWN_CELL = 8000.0;
constexpr double BASE_SHOWN_PIXEL = 100.0;
constexpr double BASE_HIDDEN_CELL = 5.0;
// What the last frame's bands say counts this much more than all the
// frames before it together: the mix of near and far cells changes from
// frame to frame, what a cell costs hardly.
constexpr double KEPT_PER_FRAME = 0.5;
// How strongly the fit is held to the base weights, against the frames'
// own sums: enough to settle what one frame cannot tell apart (bands that
// all hold the same mix), too little to matter otherwise.
constexpr double HOLD_TO_BASE = 1.0e-3;
// A feature's weight stays above this part of its base weight: a band of
// only such cells still costs something.
constexpr double MIN_WEIGHT_PART = 1.0 / 64.0;

// x solving aSystem * x = aRight by elimination with the largest pivot;
// false when the system has no single solution.
template <typename Matrix, typename Vector>
bool solve(Matrix aSystem, Vector aRight, Vector* pSolution)
{
    const int n = static_cast<int>(aRight.size());
    for (int iColumn = 0; iColumn < n; ++iColumn)
    {
        int iPivot = iColumn;
        for (int iRow = iColumn + 1; iRow < n; ++iRow)
            if (std::fabs(aSystem[iRow][iColumn]) > std::fabs(aSystem[iPivot][iColumn]))
                iPivot = iRow;
        if (!(std::fabs(aSystem[iPivot][iColumn]) > 0.0))
            return false;
        std::swap(aSystem[iPivot], aSystem[iColumn]);
        std::swap(aRight[iPivot], aRight[iColumn]);
        for (int iRow = iColumn + 1; iRow < n; ++iRow)
        {
            const double f = aSystem[iRow][iColumn] / aSystem[iColumn][iColumn];
            for (int k = iColumn; k < n; ++k)
                aSystem[iRow][k] -= f * aSystem[iColumn][k];
            aRight[iRow] -= f * aRight[iColumn];
        }
    }
    for (int iRow = n - 1; iRow >= 0; --iRow)
    {
        double f = aRight[iRow];
        for (int k = iRow + 1; k < n; ++k)
            f -= aSystem[iRow][k] * (*pSolution)[k];
        (*pSolution)[iRow] = f / aSystem[iRow][iRow];
        if (!std::isfinite((*pSolution)[iRow]))
            return false;
    }
    return true;
}
} // namespace

BandCostModel::BandCostModel()
    : aWeights{BASE_PER_BAND, BASE_SHOWN_CELL, BASE_SHOWN_PIXEL, BASE_HIDDEN_CELL}
{
}

double BandCostModel::cost(const Features& aFeatures) const
{
    double f = 0.0;
    for (size_t i = 0; i < aFeatures.size(); ++i)
        f += aWeights[i + 1] * aFeatures[i];
    return f;
}

double BandCostModel::bandCost(const Features& aFeatures) const
{
    return aWeights[0] + cost(aFeatures);
}

void BandCostModel::learn(const std::vector<Features>& aListBands, const std::vector<qint64>& aListCosts)
{
    if (aListBands.empty() || aListBands.size() != aListCosts.size())
        return;
    for (Vector& rRow : aSums)
        for (double& f : rRow)
            f *= KEPT_PER_FRAME;
    for (double& f : aSumsOfCosts)
        f *= KEPT_PER_FRAME;
    for (size_t iBand = 0; iBand < aListBands.size(); ++iBand)
    {
        Vector aRow{};
        aRow[0] = 1.0;
        for (size_t i = 0; i < aListBands[iBand].size(); ++i)
            aRow[i + 1] = std::max(0.0, aListBands[iBand][i]);
        const double fCost = double(std::max<qint64>(0, aListCosts[iBand]));
        for (int i = 0; i < UNKNOWNS; ++i)
        {
            for (int k = 0; k < UNKNOWNS; ++k)
                aSums[i][k] += aRow[i] * aRow[k];
            aSumsOfCosts[i] += aRow[i] * fCost;
        }
    }
    ++iLearntFrames;
    const Vector aBase{BASE_PER_BAND, BASE_SHOWN_CELL, BASE_SHOWN_PIXEL, BASE_HIDDEN_CELL};
    Vector aLowest{};
    for (int i = 1; i < UNKNOWNS; ++i)
        aLowest[i] = aBase[i] * MIN_WEIGHT_PART;
    // Least squares held lightly to the base weights; a weight that comes
    // out below its lowest is fixed there and the others fitted again.
    std::array<bool, UNKNOWNS> aFixed{};
    for (int iPass = 0; iPass < UNKNOWNS; ++iPass)
    {
        Matrix aSystem = aSums;
        Vector aRight = aSumsOfCosts;
        for (int i = 0; i < UNKNOWNS; ++i)
        {
            const double fHold = HOLD_TO_BASE * std::max(aSums[i][i], 1.0);
            aSystem[i][i] += fHold;
            aRight[i] += fHold * aBase[i];
        }
        for (int k = 0; k < UNKNOWNS; ++k)
            if (aFixed[static_cast<size_t>(k)])
            {
                for (int i = 0; i < UNKNOWNS; ++i)
                {
                    aRight[i] -= aSystem[i][k] * aLowest[k];
                    aSystem[i][k] = 0.0;
                    aSystem[k][i] = 0.0;
                }
                aSystem[k][k] = 1.0;
                aRight[k] = aLowest[k];
            }
        Vector aSolution{};
        if (!solve(aSystem, aRight, &aSolution))
            return;
        int iBelow = -1;
        for (int i = 0; i < UNKNOWNS; ++i)
            if (!aFixed[static_cast<size_t>(i)] && aSolution[i] < aLowest[i] && (iBelow < 0 || aSolution[i] < aSolution[iBelow]))
                iBelow = i;
        if (iBelow < 0)
        {
            aWeights = aSolution;
            return;
        }
        aFixed[static_cast<size_t>(iBelow)] = true;
    }
}

