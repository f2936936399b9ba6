/*
 * Lists the Qt Test cases for placing workgroup boxes on the canvas. Qt Test finds the private
 * slots through the meta-object and runs them in this order; a slot ending in _data fills the rows
 * for its namesake.
 */
#pragma once

#include <QObject>

class TestWorkgroupArrange : public QObject
{
    Q_OBJECT

private slots:
    /* Qt Test calls this before each test function and again before each data row. */
    void init();
    void opensUnplacedInAColumn();
    void asksForSeveralUnplaced_data();
    void asksForSeveralUnplaced();
    void oneUnplacedStandsAtTheOrigin();
    void multipleRowsBreakAtTheScreen();
    void selectedInOneColumn_data();
    void selectedInOneColumn();
    void freeSpaceToTheRight_data();
    void freeSpaceToTheRight();
    void levelsApartByVerticalDistance();
    void rowHierarchyCentresParent();
    void deepLevelsKeepTheirPlaces();
    void cyclicParentsEnd();
    void graphOfASubWorkgroupInOneRow();
    void columnHierarchySiblings();
    void arrangementsKeepTheirPositions_data();
    void arrangementsKeepTheirPositions();
    void keptWedgesFollowTheRelations();
    void wedgeBases();
    void wedgeWithoutBox();
    void wedgeColours();
};
