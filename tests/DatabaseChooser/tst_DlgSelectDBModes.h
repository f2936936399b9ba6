#pragma once

#include <QObject>

// The chooser's modes and answers: the kind checks of address books and
// organisation databases with the mapping-file chooser, the help-file mode,
// the server search, the results of Cancel, Escape and the close button,
// a Notes client that cannot start, and File/Open through the chooser.
class TestDlgSelectDBModes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addressBookMode();
    void organisationModeOffersTheMappingFile();
    void mappingSwitchAlwaysOffersTheMappingFile();
    void helpFileModeListsTheProgramDirectory();
    void otherAsksBeforeSearching();
    void otherSearchesAndOpensTheChosenServer();
    void cancelEscapeAndCloseButton_data();
    void cancelEscapeAndCloseButton();
    void notesUnavailable();
    void theCommandLinesNotesIniHolds();
    void staticEntryPoint();
    void fileOpenNotesDatabase();
    void fileOpenXmlThroughBrowse();
    void fileOpenWithoutNotesAsksForXml();
};
