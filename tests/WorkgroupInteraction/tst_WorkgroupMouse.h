/*
 * Declares the test slots for mouse input on the graph; a slot ending in _data supplies the rows
 * for its namesake.
 */
#pragma once

#include <QObject>

class TestWorkgroupMouse : public QObject
{
    Q_OBJECT

private slots:
    void clickSelectsBoxes_data();
    void clickSelectsBoxes();
    void colourModeColoursAndSelectsNothing();
    void doubleClickOpensPropertyBox();
    void tileClickSelectsAndDeleteRemovesMembers();
    void boxDragCarriesSelectedWorkgroups();
    void tileDragCarriesItsItem_data();
    void tileDragCarriesItsItem();
};
