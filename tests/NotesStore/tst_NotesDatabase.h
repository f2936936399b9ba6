#pragma once

#include <QObject>

// A Notes database through the storage interfaces: its facts, access and
// language, the standard layout test, searches, and its views as tables
// (categorized views walked whole, walks that fail told from their end).
class TestNotesDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void factsOfTheDatabase();
    void accessLevels_data();
    void accessLevels();
    void standardLayoutRecognised_data();
    void standardLayoutRecognised();
    void searchesQuoteTheirValues();
    void manyDocumentSearchSkipsANoteThatDoesNotOpen();
    void categorizedViewIsWalkedWhole();
    void walkThatFailsIsToldFromItsEnd();
    void keySearches();
    void noDatabaseWithoutPathOrReplicaID();
};
