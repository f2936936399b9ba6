/*
 * Declares the drag and drop tests of the workgroup graph, run by Qt Test through the private
 * slots. There is no init() or cleanup(), so a test has to set up and release everything itself.
 */
#pragma once

#include <QObject>

class TestWorkgroupDrops : public QObject
{
    Q_OBJECT

private slots:
    // ---- on a box ----
    void boxRefusesWorkgroups_data();
    // Runs once for each row of the slot with the same name and the ending _data, which Qt Test
    // calls first; renaming one without the other breaks the pair.
    void boxRefusesWorkgroups();
    void personsByHalves_data();
    void personsByHalves();
    void materialsAndNewWorkgroupsJoinTheBox();
    void tileOnAnotherBoxKeepsTheFirst();
    void workgroupBecomesSubWorkgroup();
    void ancestorIsRefused_data();
    void ancestorIsRefused();
    void foreignWorkgroupIsCopiedIn();
    void existingForeignWorkgroupIsReported();
    void hierarchyQuestion_data();
    void hierarchyQuestion();
    void tagsGoToTheBoxsWorkgroup_data();
    void tagsGoToTheBoxsWorkgroup();
    void pictureFileFindsItsTarget_data();
    void pictureFileFindsItsTarget();
    void readOnlyDatabaseOnlyMovesBoxes();
    // ---- on the canvas ----
    void movedBoxesKeepTheirDistances_data();
    void movedBoxesKeepTheirDistances();
    void foreignWorkgroupsOnTheCanvas_data();
    void foreignWorkgroupsOnTheCanvas();
    void keywordsGoToSelectedWorkgroupsOnly();
    void filesFromOutside();
    void goalEllipseFollowsTheDrag();
    void unknownModeIsNotAccepted();
    void dragNearTheEdgeScrolls();
    void addressBookWorkgroupsByKeyAndName();
};
