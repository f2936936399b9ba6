#pragma once
// A horizontal span of two ints: the department chart's arrangers answer
// the left and right x that an arranged sub-tree covers (the right x already
// holds one horizontal distance behind the rightmost box); the start desktop
// keeps the first and last wholly visible icon of a row in it. (0, 0) means
// that nothing was arranged.

struct LRange
{
    LRange() = default;
    LRange(int iNewFirst, int iNewLast) : iFirst(iNewFirst), iLast(iNewLast) {}

    // Both ends equal: nothing between them.
    bool isEmpty() const { return iFirst == iLast; }
    bool operator==(const LRange& rOther) const { return iFirst == rOther.iFirst && iLast == rOther.iLast; }
    bool operator!=(const LRange& rOther) const { return !(*this == rOther); }

    int iFirst = 0;
    int iLast = 0;
};
