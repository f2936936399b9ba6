#pragma once
// Departments from hierarchical names: the question after loading with its
// three remembered choices, the question for one inserted person with its
// answers kept for the run, and the department trees both give.

#include <QObject>

class TestHierNameDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void askDialogStartsFromSettings();
    void askDialogStoresChoicesOnNo();
    void askDialogRemarkWhenNotSaved();
    void loadOffersDepartments_data();
    void loadOffersDepartments();
    void takeDialogPath_data();
    void takeDialogPath();
    void takeDialogWithoutOrganization();
    void takeDialogEditDisablesAlways();
    void takeDialogAnswers_data();
    void takeDialogAnswers();
    void alwaysIsNotAskedAgain();
    void neverIsNotAskedAgain();
    void createdPersonJoinsDepartment();
};
