#pragma once

#include <QObject>

// The sample Notes database edited, saved and loaded again through the list
// of open databases: edits of every kind stored as the writers store them and
// nothing else touched, deletions in the order of the kinds and kept for the
// next save when they fail, selective save, and the saves the user's access
// refuses.
class TestNotesSaving : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editsOfEveryKindSavedAndReloaded();
    void deletionsInTheOrderOfTheKinds();
    void failedDeletionIsKeptForTheNextSave();
    void selectiveSaveWritesOnlyTheChosen();
    void readerIsRefusedSaving();
    void refusalOfTheStoreIsAFailedSave();
};
