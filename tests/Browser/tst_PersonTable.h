/*
 * Declares a Qt Test class: its private slots run as tests, init() runs before each, and a slot
 * ending in _data() supplies rows to its namesake.
 */
#pragma once

#include <QObject>

class TestPersonTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void headersOfTheSample();
    void newRowDefinesAPerson();
    void closingWithPendingRowAsks();
    void splittingRules_data();
    void splittingRules();
    void typedNamesReachThePerson();
    void refusedEditKeepsStoredValue_data();
    void refusedEditKeepsStoredValue();
    void genderWithoutSexCommitsNothing();
    void countColumnsSortAsNumbers();
    void removedCountryLosesItsFlag();
};
