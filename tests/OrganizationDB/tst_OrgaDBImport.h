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
    void twiceGivesTwo();
    void pictureURLNeedsConsent();
    void noToAllDepartmentsHoldsForOneImport();
    void emptyDropRefused();
};
