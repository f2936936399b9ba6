/*
 * Declares a Qt Test class whose private slots the test runner calls by itself: init() before each
 * test or data row, a _data slot to supply its namesake's rows.
 */
#pragma once

#include <QObject>

class TestOrgaDBImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void allKinds();
    void failedCardCounted_data();
    void failedCardCounted();
    void fileWithoutEnd();
    void missingFile();
    void twiceGivesTwo_data();
    void twiceGivesTwo();
    void pictureURLNeedsConsent();
    void noToAllDepartmentsHoldsForOneImport();
    void departmentAnswerSharedByPersonsAndMaterials_data();
    void departmentAnswerSharedByPersonsAndMaterials();
    void emptyDropRefused();
};
