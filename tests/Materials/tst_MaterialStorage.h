#pragma once
// Material resources and servers written into an XML database and read
// back through the catalogue; the cost rates of the record.

#include "MaterialsFixture.h"

#include <QObject>
#include <memory>

class TestMaterialStorage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripOverTheCatalogue();
    void typeAndRecordTypeFields_data();
    void typeAndRecordTypeFields();
    void backgroundBrushField();
    void shortNameMadeUpWhenMissing();
    void xmlSaveWithoutTableFails();
    void saveAsKeepsTheMarks();
    void costRatesRoundTrip();
    void unitTextsAreNormalisedOnLoad_data();
    void unitTextsAreNormalisedOnLoad();
    void recordWithoutCostRatesLoads();
    void serverRoundTripWithMappingFile();
    void serverSaveWithoutTableFails();
    void identityComesFromTheBackEnd_data();
    void identityComesFromTheBackEnd();
    void materialWithoutShortNamesIsMarkedChanged_data();
    void materialWithoutShortNamesIsMarkedChanged();
    void oneDepartmentIsTheFirstAfterSorting();

private:
    std::unique_ptr<MaterialsFixture> pFixture;
};
