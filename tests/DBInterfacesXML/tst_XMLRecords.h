#pragma once

#include <QObject>

// The record level of the XML file: element names, "MyKey", left-out values,
// number, date and list formats, sub-tags, fields written again, the walk
// over a table, the record's reading of its fields in every shape the file
// can give them, and its index of them kept in step with the document.
class TestXMLRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordElementNames_data();
    void recordElementNames();
    void keyIsStoredAsMyKey();
    void emptyValuesAreNotWritten();
    void emptyStoredNameWritesNothing();
    void numbers_data();
    void numbers();
    void numberReads();
    void dates_data();
    void dates();
    void lists();
    void manySimilarFieldNames();
    void subTags();
    void personCostRatesInTheirOwnOrder();
    void fieldWrittenAgain_data();
    void fieldWrittenAgain();
    void tableWalkSkipsNonElements();
    void recordsReadOnceAreEmptiedAndTheWalkGoesOn();
    void fieldsReadAsTheDocumentHoldsThem_data();
    void fieldsReadAsTheDocumentHoldsThem();
    void fieldReadsFollowTheWalkSectionsAndWrites();
    void indexFollowsEveryChange_data();
    void indexFollowsEveryChange();
};
