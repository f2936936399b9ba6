/*
 * Declares the Qt Test cases for starting the Notes client, for links dropped from it and for the
 * appPaths settings. The slots ending in _data supply the rows for the slot of the same name.
 */
#pragma once
#include <QObject>

class TestNotesClient : public QObject
{
    Q_OBJECT

private slots:
    /* Qt Test finds this by name and runs it before each test, and before each row of a
       data-driven one. */
    void init();
    void itemStartsTheClientWithItsDocument_data();
    void itemStartsTheClientWithItsDocument();
    void itemOfAnXMLDatabaseIsRefused();
    void itemNeverStoredInNotesIsRefused();
    void clientThatDoesNotStartFallsBackToNotesURL();
    void documentByServerPathAndID();
    void nullLinkStartsTheClient();
    void activeLocalDatabaseGoesAsNotesURL();
    void activeServerDatabaseGoesAsItsLink();
    void nothingActiveStartsTheBareClient();
    void droppedLinkOfAClosedDatabaseCancelled();
    void droppedLinkOfAnOpenDatabaseShowsTheItem();
    void droppedLinkWithAnUnknownDocument();
    void droppedLinkThatIsNotUsable_data();
    void droppedLinkThatIsNotUsable();
    void appPathsFirstCallWritesBothValues();
    void appPathsSecondCallChangesNothing();
    void appPathsAppendsToAnExistingValue();
    void appPathsRefusesWhatIsNoDirectory_data();
    void appPathsRefusesWhatIsNoDirectory();
    void appPathsUnwritableSettings();
};
