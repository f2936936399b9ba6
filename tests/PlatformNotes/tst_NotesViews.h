#pragma once

#include <QObject>

// Views computed from selection formulas, walks, key look-ups, column
// items, and database searches with the formulas the Notes store runs.
class TestNotesViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void viewSelectsAndSorts();
    void findByKey();
    void viewFollowsSavedDocuments();
    void viewsOpenedAfterWritesListWhatAFreshReadLists();
    void fileWithTheOlderIndexByNameAnswersAlike();
    void newItemsOfASavedDocumentWriteFewPages();
    void categorizedView();
    void exportViewColumns();
    void searchFormulas_data();
    void searchFormulas();
    void searchLimitAndErrors();
    void sharedFieldFormula();
    void databaseIcon();
};
