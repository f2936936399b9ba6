#pragma once
// What the user does on a large chart, timed: one expand/collapse with its
// re-arrangement, selecting all boxes, and one rubber-band step over the
// visible part of the chart, and one step of the format page's horizontal
// distance, without and with "Change directly".

class DepartmentGraph;

struct InteractionTimes
{
    double fExpandCollapse = -1;
    double fSelectAll = -1;
    double fRubberBand = -1;
    // The preview's arrangement and one paint of the page's preview.
    double fFormatStep = -1;
    // The same and the chart's own arrangement.
    double fFormatStepDirect = -1;
};

namespace ChartInteractions
{
// Medians in ms of iRuns timed runs after a warm-up, on the arranged graph.
InteractionTimes measure(DepartmentGraph* pGraph, int iRuns);
} // namespace ChartInteractions
