/*
 * Declares the Qt Test slots for the XML interface: encodings, documents that fail to load or
 * save, and values below an element. init() runs before each row, and a slot ending in _data feeds
 * its namesake.
 */
#pragma once
#include <QObject>

class TestXMLInterface : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void encodingFromString_data();
    void encodingFromString();
    void roundTripPerEncoding_data();
    void roundTripPerEncoding();
    void encodingOfReadDocuments_data();
    void encodingOfReadDocuments();
    void unknownEncodingWritesUtf16();
    void brokenDocumentGivesParserMessage();
    void missingFileFailsQuietly();
    void saveIntoMissingDirectoryReports();
    void subElement();
    void subTagValues();
    void setSubTagValueKeepsSubElements();
    void numbers_data();
    void numbers();
    void listFields_data();
    void listFields();
    void setSubTagValuesReplaces();
    void guards();
};
