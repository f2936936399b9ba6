#pragma once

#include <QObject>

// Sessions: notes.ini, names and places, termination with undeleted
// objects, injected faults, the throw-all mode, status texts, text translation.
class TestNotesSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void initializeWithIniFile();
    void initializeFromEnvironment();
    void initializeFailures_data();
    void initializeFailures();
    void termReportsUndeletedObjects();
    void createdDatabasesLeaveNoConnection();
    void injectedFaults();
    void librariesThatCannotBeLoaded();
    void throwAllMode();
    void statusTexts();
    void stringTranslation();
};
