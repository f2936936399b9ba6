#pragma once

#include <QObject>

// The Notes session: starting and ending it, names and places, opening
// databases by path and by replica ID, replica IDs as TIMEDATE.
class TestNotesInterface : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsOnceWithTheIniPath_data();
    void startsOnceWithTheIniPath();
    void failedStart_data();
    void failedStart();
    void termReportsLeaksAndFailures();
    void namesAndPlaces();
    void namesAndPlacesFailures();
    void severalSessionsAtOnce();
    void openDatabase_data();
    void openDatabase();
    void openDatabaseQuietly();
    void openDatabaseByReplicaID_data();
    void openDatabaseByReplicaID();
    void replicaIDAsTimeDate_data();
    void replicaIDAsTimeDate();
};
