#pragma once
// XML files from outside: nesting the parser's stack cannot hold, document
// type definitions with entities, bytes that do not fit the declared
// encoding, and a record the program does not model kept through a save.

#include <QObject>

class TestXMLLoaderGuards : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void refusedBeforeParsing_data();
    void refusedBeforeParsing();
    void aPipeIsRefusedWithoutWaiting();
    void ownFilesPass_data();
    void ownFilesPass();
    void encodingMismatchIsReported_data();
    void encodingMismatchIsReported();
    void skippedKeywordGroupsAreKept();
};
