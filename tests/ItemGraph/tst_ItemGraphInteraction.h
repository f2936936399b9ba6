#pragma once
// The mouse on cards and the empty area, drops from inside and outside the
// program, and the menus of the graph and of its cards.

#include <QObject>

class TestItemGraphInteraction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void shortAndLongPress();
    void ctrlClickChangesOnlyThatCard();
    void colourMode_data();
    void colourMode();
    void draggingACardShiftsThePlane();
    void keywordDropGoesToEverySelectedCard();
    void firstPictureTakenEndsTheDrop();
    void vCardDropOnTheEmptyArea();
    void unknownPoolContentIsNotTaken();
    void readOnlyDatabaseTakesNoDrop();
    void doubleClick();
    void graphMenu();
    void cardMenus();
    void createSubKeyword_data();
    void createSubKeyword();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
};
