#pragma once

#include <QObject>

// Notes documents as records: the readers by name and by field definition,
// the "#~#" values, dates, numbers and item type names, response documents,
// and saving with its two failure boxes.
class TestNotesRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textReaders();
    void itemLookupsFollowEveryDocumentOfAWalk();
    void commaValuesSplitOnlyWhereStoredJoined();
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void alternativeNames();
    void itemTypeNames_data();
    void itemTypeNames();
    void responseDocumentIsInvalid();
    void savingANewDocument();
    void savingFails();
};
