#pragma once
// What a band of the perspective grid's paint costs, from what its pixel
// columns hold: the cells shown (the nearest row on each pixel row), the
// pixels they cover, and the cells of the farther rows on the same pixel
// rows (mostly hidden or left out, skipped cheaply), plus what every band
// pays whatever it holds (visiting the rows). The weights of these are
// fitted to what the bands of the frames before cost, so that a frame
// scrolled to other cells (another mix of near and far ones) is split by
// what was learnt elsewhere, not by what one pixel column cost before.

#include <QtGlobal>

#include <array>
#include <vector>

class BandCostModel
{
public:
    enum Feature
    {
        SHOWN_CELLS,
        SHOWN_PIXELS,
        HIDDEN_CELLS,
        FEATURE_COUNT
    };
    using Features = std::array<double, FEATURE_COUNT>;

    BandCostModel();

    // What aFeatures cost (nanoseconds once learnt), the band's own part
    // left out: the same for every band, it does not move their edges.
    double cost(const Features& aFeatures) const;
    // The same with the part every band pays.
    double bandCost(const Features& aFeatures) const;
    // The weights fitted to the bands of one more frame (each band's
    // features and the time its thread ran, in nanoseconds); the frames
    // before count less and less. Bands of mismatched lists, or no bands,
    // change nothing.
    void learn(const std::vector<Features>& aListBands, const std::vector<qint64>& aListCosts);
    // How many frames were learnt from.
    int getLearntFrames() const { return iLearntFrames; }
    double getWeight(Feature eFeature) const { return aWeights[static_cast<size_t>(eFeature) + 1]; }
    double getPerBand() const { return aWeights[0]; }

private:
    // The unknowns: what a band pays, then one weight per feature.
    static constexpr int UNKNOWNS = FEATURE_COUNT + 1;
    using Vector = std::array<double, UNKNOWNS>;
    using Matrix = std::array<Vector, UNKNOWNS>;
    // The least squares' sums over the frames learnt, each frame's weighed
    // down by the frames after it.
    Matrix aSums{};
    Vector aSumsOfCosts{};
    Vector aWeights{};
    int iLearntFrames = 0;
};
