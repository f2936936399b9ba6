#pragma once

#include <QObject>

// Databases (create, open by path and replica ID, title, size, access) and
// documents with every item type, responses, deletion and transactional saves;
// the saves and deletions the user's access refuses.
class TestNotesDocuments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void createAndOpenByPath();
    void openByReplicaIdOnServer();
    void openFailures_data();
    void openFailures();
    void accessLevels();
    void writesRefusedByAccess_data();
    void writesRefusedByAccess();
    void everyItemType();
    void storedValuesReadBackAsWritten();
    void itemOptionsAndDeletion();
    void responsesAndDeletedNotes();
    void failedSaveLeavesFileUnchanged();
    void savedAgainStoresWhatANewSaveStores_data();
    void savedAgainStoresWhatANewSaveStores();
    void closeDropsUnsavedChanges();
    void itemNamesReadBackInTheirSpelling();
};
