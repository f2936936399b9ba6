/*
 * Declares the QtTest class that asks a database for its features and separators, with and without
 * a mapping file attached.
 */
#pragma once

#include <QObject>

class TestOrgaDBCapabilities : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fixedAnswersWithoutMappingFile_data();
    void fixedAnswersWithoutMappingFile();
    void mappingFileDecides();
    void mappingFileWithoutKeywordItems();
    void separatorsAndSwitchesWithoutMappingFile();
    void separatorsAndSwitchesFromMappingFile();
};
