/*
 * Declares the Qt Test cases for single workgroup boxes and their person tiles; each slot sets up
 * its own data, so there is no shared init.
 */
#pragma once

#include <QObject>

class TestWorkgroupBoxes : public QObject
{
    Q_OBJECT

private slots:
    void sizeGrowsWithMembers();
    void middlePoint_data();
    void middlePoint();
    void photoPlace_data();
    void photoPlace();
    void tilesOnTheEllipse_data();
    void tilesOnTheEllipse();
    void manyMembersInTwoRows();
    void everyoneShownOnce();
    void tilesFromZoomForty();
    void statusTexts();
    void emptyMarkAboveZoomNinety();
    void fadedBoxIsPaintedFaint();
    void deletedPersonLeavesNoTile();
};
