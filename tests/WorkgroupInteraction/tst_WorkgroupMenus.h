/*
 * Declares the Qt Test slots for the workgroup menus; each private slot runs as one test function.
 */
#pragma once

#include <QObject>

class TestWorkgroupMenus : public QObject
{
    Q_OBJECT

private slots:
    void boxMenuFollowsTheGraph();
    void readOnlyMenusOfferNoEdit();
    void tileMenuOffersToolOnceAndCoWorkers();
    void deleteThisWorkgroupTakesItsBox();
    void removeThisPersonKeepsThePerson();
    void copyAndPasteReachTheDatabase();
};
