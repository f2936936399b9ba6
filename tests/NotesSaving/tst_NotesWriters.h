#pragma once

#include <QObject>

// The item writers of a Notes record on one document of the stand-in: the
// item class, flags and option of every writer, empty values removing items,
// the checks of the arguments, and a write whose Notes call fails, which
// keeps the whole document from being saved.
class TestNotesWriters : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writersFollowTheTable_data();
    void writersFollowTheTable();
    void emptyValuesRemoveItems_data();
    void emptyValuesRemoveItems();
    void valuesThatAreNotEmptyAreWritten();
    void argumentsRefusedChangeNothing();
    void deleteOnAClosedDocument();
    void failedWriteKeepsTheDocumentUnsaved_data();
    void failedWriteKeepsTheDocumentUnsaved();
};
