/*
 * Declares a Qt Test class whose private slots each run as a test of the command line, except
 * init, which runs before each of them, and the _data slots, which only supply rows.
 */
#pragma once
#include <QObject>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void parsing_data();
    void parsing();
    void helpShowsTheSyntaxAndReadsNothing_data();
    void helpShowsTheSyntaxAndReadsNothing();
    void helpIsFoundBeforeAnyWindow_data();
    void helpIsFoundBeforeAnyWindow();
    void loadsTheDatabaseOnTheView_data();
    void loadsTheDatabaseOnTheView();
    void relativePathIsMadeAbsolute();
    void missingFileIsReportedWithItsPath();
    void aFolderIsReportedAsAFolder_data();
    void aFolderIsReportedAsAFolder();
    void aPipeIsNeitherReadNorCalledMissing();
    void unknownFileTypeLoadsNothingSilently();
};
