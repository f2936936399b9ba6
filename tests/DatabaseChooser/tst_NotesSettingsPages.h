#pragma once

#include <QObject>

// The "IBM Notes" and "Address Books" pages of the application settings and
// the database-title question, with what they store.
class TestNotesSettingsPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void applicationModeHasThePages();
    void programDirectoryApplied();
    void programDirectoryThatIsNotThere();
    void deletingTheIniEntryOnly();
    void unchangedPageWritesNothing();
    void addressBooksGetUniqueTitles();
    void typedDatabaseWithoutPersons();
    void typedUnopenablePathAsksForATitle();
    void removingKeepsTitlesAndPathsAligned();
    void databaseTitleDialog();
    void miscPageBrowsesForTheHelpDatabase();
};
