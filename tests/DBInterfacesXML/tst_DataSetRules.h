#pragma once

#include <QObject>

// The back-end-neutral rules of DataSet, on XML records with catalogue
// entries of the test's own: joined fields, alternatives, defaults, the
// record-kind tests, form names and the order of the picture saves.
class TestDataSetRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void joinedFields_data();
    void joinedFields();
    void firstExistingAlternativeWins();
    void emptyListOfNumberField();
    void deleteFieldByID();
    void recordKinds();
    void formNames_data();
    void formNames();
    void pictureSaveOrder();
};
