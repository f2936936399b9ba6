#pragma once

#include <QObject>

// The XML file level and the back-end frame: table elements, properties,
// encodings, language, a failed save, table access and the factory.
class TestXMLDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newFileLayout();
    void departmentsWrittenUnitsRead();
    void encodingKeptFromDeclaration();
    void language_data();
    void language();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void oneOpenTable();
    void tableOpeningFailures();
    void recordCreationGuards();
    void interfaceTypeFromFileName_data();
    void interfaceTypeFromFileName();
    void factory();
};
