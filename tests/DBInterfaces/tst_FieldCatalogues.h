/*
 * Declares a Qt Test class; QtTest calls initTestCase() once before the tests and init() before
 * each test run.
 */
#pragma once
#include <QObject>
#include <QString>

class TestFieldCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void catalogueEntry_data();
    void catalogueEntry();
    void databaseSetting();
    void lookUpRouting();
    void unknownBackEnd();
    void tableNamesFromMappingFile();

private:
    QString strFullMapping;
    QString strEmptyMapping;
};
