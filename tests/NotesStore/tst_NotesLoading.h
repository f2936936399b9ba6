#pragma once

#include <QObject>

// Whole Notes databases loaded through the list of open databases: the
// sample in the standard layout against the XML sample, the sample address
// book with its mapping file chosen automatically and its persons read from
// view entries, the choice of the best mapping file, the question before a
// load through a mapping file, a walk that fails in mid-view, and the offer
// to look at a record that gives no item in the Notes client.
class TestNotesLoading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sampleLoadsLikeTheXMLSample();
    void bestAddressbookMappingFile_data();
    void bestAddressbookMappingFile();
    void addressBookOpensWithItsMappingFile();
    void addressBookPersonsFromViewEntries_data();
    void addressBookPersonsFromViewEntries();
    void walkThatFailsAsksAndOpensReadOnly();
    void unreadableRecordOffersTheNotesClient_data();
    void unreadableRecordOffersTheNotesClient();
    void faultsInEveryCallOfALoad();
};
