#pragma once
// What the user does on a large chart, timed: one expand/collapse with its
// re-arrangement, selecting all boxes, and one rubber-band step over the
// visible part of the chart.

class DepartmentGraph;

struct InteractionTimes
{
    double fExpandCollapse = -1;
    double fSelectAll = -1;
    double fRubberBand = -1;
};

namespace ChartInteractions
{
// Medians in ms of iRuns timed runs after a warm-up, on the arranged graph.
InteractionTimes measure(DepartmentGraph* pGraph, int iRuns);
} // namespace ChartInteractions
