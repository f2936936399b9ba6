/*
 * Declares a Qt Test class whose private slots the test runner calls by name; a slot ending in
 * _data fills the table of rows for the slot named without that ending.
 */
#pragma once

#include <QObject>

class TestWorkgroupCompact : public QObject
{
    Q_OBJECT

private slots:
    /* Runs before every test function and again for each data row, with cleanup() following each
       time. */
    void init();
    void cleanup();
    void compactArrangementsMatchTheWalk_data();
    void compactArrangementsMatchTheWalk();
    void arrangedAgainAfterUnplacingMatchTheWalk_data();
    void arrangedAgainAfterUnplacingMatchTheWalk();
    void arrangementsInTurnMatchTheWalk_data();
    void arrangementsInTurnMatchTheWalk();
    void placedTwiceMovesFromTheFirstPlace();
    void abandonedArrangementLeavesNoMarks();
    void foreignBoxWalksTheBoxes();
    void levelsFollowAChangedParent();
    void chunksCoverEveryElementOnce_data();
    void chunksCoverEveryElementOnce();
    void chunkThatThrowsEndsTheRun_data();
    void chunkThatThrowsEndsTheRun();
    void failedStoreEndsAsTheWalk_data();
    void failedStoreEndsAsTheWalk();
};
