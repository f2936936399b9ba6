#pragma once

#include <QObject>

// The directory listing and the other function-level calls, the
// description-file builder and its command-line tool.
class TestNotesDirectory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void localListing();
    void serverListing();
    void linksAndOlderFormats();
    void databaseInfoAndDesignNotes();
    void iniValuesPathsAndTranslation();
    void builderFromDescription();
    void builderTakesAttachmentBytes();
    void builderRefusals_data();
    void builderRefusals();
    void commandLineTool();
};
