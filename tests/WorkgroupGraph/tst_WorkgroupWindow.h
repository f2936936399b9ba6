/*
 * Declares the tests of the graph window: zoom, scrolling, keys, selection, mouse work, the popup
 * menu and notices from the database. Qt Test finds them as private slots and calls init() before
 * each one, so none relies on another.
 */
#pragma once

#include <QObject>

class TestWorkgroupWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void zoomSteps();
    void zoomRefusesZero();
    void pageKeysKeepTheCanvasInside();
    void ctrlEndOnASmallCanvas();
    void deleteKeyAsks();
    void cutWithAFailingCopyDeletesNothing();
    void selectAllSelectsEveryBox();
    void emptyGraphSaysSo();
    void pressInColourModePaintsTheBackground();
    void rubberBandSelectsByCentre();
    void wedgeShowsScissorsAndCuts();
    void readOnlyDatabaseCutsNothing();
    void wheelMovesByFifteen();
    void autoScrollNearTheViewportEdge();
    void popupEntries();
    void statusBarShowsThePoint();
    void newWorkgroupNames();
    void newWorkgroupTakesAFreeSlot();
    void noticesReachTheBoxes();
};
