/*
 * Declares a Qt Test class whose private slots run in declaration order, with init() before each
 * test and the two _data slots supplying the rows for the tests of the same name.
 */
#pragma once

#include <QObject>

class TestDesktopRequests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openingAnOpenDatabaseLoadsNothing();
    void openingAClosedDatabaseLoadsIt();
    void itemOfAClosedDatabaseCancelled_data();
    void itemOfAClosedDatabaseCancelled();
    void goneDatabaseIsOfferedForRemoval();
    void goneDatabaseOfAViewedItemLeavesItsOwnRow();
    void missingObjectIsOfferedForRemoval_data();
    void missingObjectIsOfferedForRemoval();
    void foundObjectIsShown();
    void defectEntry();
    void openAndRemoveOnTwoIconsEachAct();
    void removingTheLastDroppedIcon();
    void clearingTheDatabaseRow();
};
