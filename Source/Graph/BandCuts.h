#pragma once
// Where to cut a frame's pixel rows or columns into bands painted at once
// on several threads, so that the frame, which takes as long as its
// costliest band, is as short as can be.

#include <vector>

namespace BandCuts
{
// Pixel lines 0 to n - 1 cut into iBands bands of at least iMinWidth
// lines each, the costliest of them as cheap as can be (within a part in
// ten thousand). A band from line L to R costs aListStarted[R] -
// aListEnded[L - 1]: what starts at R or before, less what ended before L
// (both growing with the line), so that what reaches several bands is
// paid by each. The bands' ends (one past their last lines, the last one
// n); empty when n lines do not make iBands such bands or cost nothing.
std::vector<int> cutAtLeastCost(const std::vector<double>& aListStarted, const std::vector<double>& aListEnded,
                                int iBands, int iMinWidth);
} // namespace BandCuts
