/*
 * Declares the slots QtTest finds by name: init() runs ahead of each test function and data row,
 * dialogFillsFields_data() supplies the rows for dialogFillsFields(), and the remaining slots run
 * as tests in declaration order.
 */
#pragma once

#include <QObject>

class TestOrgaDBUnknownNames : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyListLeavesAnswer();
    void generateAnswerCreatesWithoutQuestion();
    void generateBoxHoldsForTheRestOfThePaste();
    void emptyEntryEndsOrIsSkipped();
    void teamPartRemovedBeforeOffer();
    void roleParameterFromDelimiter();
    void cancelDropsThatNameOnly();
    void departmentMembersMaterialOrPerson();
    void singlePersonSplitAtSemicolon();
    void dialogFillsFields_data();
    void dialogFillsFields();
    void dialogTryNewSpelling();
    void dialogEnablingAndEmptyName();
    void dialogNamesOnlyCreatesNothing();
    void editedNameOfAnExistingItemCreatesNothing();
    void fullNamesSplitWithoutEmptyParts();
};
