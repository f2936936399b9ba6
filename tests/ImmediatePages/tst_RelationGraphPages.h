#pragma once
// The relation graph's "&Format" and "&Show" pages: each control reaching
// the graph at once, the inverted bars, the skins and the defaults, the
// threshold, and pages that outlive their graph.

#include <QObject>

class TestRelationGraphFormatPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void threePagesInTheirOrder();
    void barsAreInverted();
    void aFractionalHeightShowsTruncated();
    void theEllipseBoxShowsItsControls();
    void nativeColorsDisableTheFill();
    void eachHandlerReachesTheGraph_data();
    void eachHandlerReachesTheGraph();
    void aCancelledColorChangesNothing();
    void aSkinIsShownAndStartsTheNextGraph();
    void defaultsAfterASkin();
    void aSkinWithoutCentreOnlyArranges();
    void aReadOnlyDatabaseKeepsThePagesUsable();
    void aClosedGraphIsReachedByNoControl();
};

class TestRelationGraphShowPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void eachBoxReachesItsValue_data();
    void eachBoxReachesItsValue();
    void theThresholdBoxSendsZeroAndKeepsTheBar();
    void aGraphThresholdIsShown();
    void personsOnlyThenReset();
};
