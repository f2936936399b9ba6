#pragma once
// The walk down the dome's curve y(t) = A * sqrt(1 - t^2 / B^2), tabulated
// per dome height and radius: every card of every arrangement and shift asks
// for the ground distance at which the walked length reaches its distance on
// the plane, and the walk is up to B steps long. The table grows only as far
// as the lengths asked for, so a huge radius (a picture of many pixels)
// costs no more than the cards need.

#include <vector>

class DomeWalk
{
public:
    // Same answers as the walk: 0 for 0, the unset value beyond the rim,
    // -1 where the curve has no height.
    float getXOnEllipse(float a, float b, float fLength);
    // Walks the whole curve of that dome and radius at once, so that
    // getXOnEllipse for them only reads the table afterwards (threads may
    // then ask at once).
    void walkToTheRim(float a, float b);

private:
    void start(float a, float b);
    // Walks on until the walked length reaches dLength, the rim or a step
    // without height.
    void extend(double dLength);

    float fA = 0.0f;
    float fB = 0.0f;
    bool bStarted = false;
    // The walked length after step t + 1.
    std::vector<double> aListSums;
    float fPrevious = 0.0f;
    double dSum = 0.0;
    // The walk has ended: beyond the rim, or at a step without height.
    bool bEnded = false;
    bool bInvalid = false;
};
