/*
 * Declares the Qt Test slots for the tour bar; repeatLimitFollowsTheCount_data supplies the object
 * counts and limits that repeatLimitFollowsTheCount runs with.
 */
#pragma once

#include <QObject>

class TestTourBar : public QObject
{
    Q_OBJECT

private slots:
    void countdownShowsAnObjectEveryInterval();
    void emptyDatabaseStopsWithTheBox();
    void invalidItemsStopTheShow();
    void pickThatCanSucceedAlwaysSucceeds();
    void intervalOutlivesTheBar();
    void repeatLimitFollowsTheCount_data();
    void repeatLimitFollowsTheCount();
    void backStopsARunningShow();
};
