#pragma once
// Corrections per pixel column to what the band cost model tells, learnt
// from the bands of the frames painted at one place (the same area, scroll
// position and zoom): where the model is off for these cells (names drawn
// whole in some near cells, far cells hidden under nearer ones), the cuts
// follow the bands' measured costs from the second frame there on. A frame
// at another place starts from the model alone: corrections learnt for
// other cells would lead its cuts astray.

#include <QtGlobal>

#include <array>
#include <vector>

class BandColumnWeights
{
public:
    // What tells places apart.
    using Place = std::array<int, 8>;

    // Ready for a frame of iWidth pixel columns at aPlace: the weights
    // learnt at another place (or for another width) are forgotten.
    void startFrame(const Place& aPlace, int iWidth);
    // The weight of pixel column x (1 where nothing was learnt).
    double at(int x) const;
    // Each band's columns weighed by its share of the costs against its
    // share of the estimates (what the model, as fitted to this frame,
    // tells of the band with these weights), a step of at most a factor of
    // two at a time. aListEnds holds the bands' right ends (one past their
    // last columns) in order; mismatched lists change nothing.
    void learn(const std::vector<int>& aListEnds, const std::vector<double>& aListEstimates,
               const std::vector<qint64>& aListCosts);

private:
    std::vector<float> aListWeights;
    Place aPlace{};
};
