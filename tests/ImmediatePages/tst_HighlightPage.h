#pragma once
// The highlight page of the three graphs: the kinds it offers per graph,
// every control reaching the graph's filter at once, the filter shown again
// on a rebuilt page, the reset, and what the box does with the filter when
// it closes.

#include <QObject>

class TestHighlightPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void kindBoxesFollowTheGraph_data();
    void kindBoxesFollowTheGraph();
    void theGraphsMenuOpensThePage_data();
    void theGraphsMenuOpensThePage();
    void eachControlReachesItsCriterion_data();
    void eachControlReachesItsCriterion();
    void personControlsFollowPeopleAndKeepTheirStates();
    void womenOnTheChartFadeTheRest();
    void resetClearsPageFilterAndChart();
    void aRebuiltPageShowsTheFilter();
    void theEmptyCountryRowAddsNothing();
    void aVanishedStatusLabelShowsEmptyAndWritesNone();
    void closingTheBoxResetsTheShownGraph_data();
    void closingTheBoxResetsTheShownGraph();
    void aReadOnlyDatabaseKeepsThePagesUsable();
};
