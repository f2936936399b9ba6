#pragma once
// Drags over the chart and drops on its boxes and its empty canvas, from
// inside the program (the drag pool) and from other programs (files).

#include <QObject>

class TestChartDrops : public QObject
{
    Q_OBJECT

private slots:
    void personsBecomeMembers();
    void personEngagedElsewhereIsAskedOnAMove();
    void dropOnTheDepartmentGoesThroughItsBox();
    void personOfAnotherDatabaseIsClonedAndStays();
    void managerKeywordsCountryColourOnABox();
    void newDepartmentOnABoxBecomesItsSub();
    void subTreeChartKeepsItsRootAfterADrop_data();
    void subTreeChartKeepsItsRootAfterADrop();
    void unknownPoolModeIsIgnored();
    void boxDragStartFillsThePool();
    void reorderSideBySide_data();
    void reorderSideBySide();
    void dropLevelFollowsTheRows_data();
    void dropLevelFollowsTheRows();
    void ownColumnMarkerMovesToTheRow();
    void oneBelowNextToItselfShowsNoMarker();
    void hierarchicalCopyFromAnotherDatabase();
    void existingNameIsReportedOnce();
    void refusedPlacementMovesNothing_data();
    void refusedPlacementMovesNothing();
    void keywordsOnCards_data();
    void keywordsOnCards();
    void countryGoesToSelectedAndPointedCard();
    void dragLeaveStopsScrollAndMarker();
    void filesFromOtherPrograms();
};
