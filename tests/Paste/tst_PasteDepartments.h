#pragma once
// Departments pasted onto departments and onto the empty graph: below one
// target only, the existing departments themselves in their own database
// (cut ones taken back), built ones from another database with the offer
// of the selected department as parent, and the name question.

#include <QObject>

class TestPasteDepartments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void notOnTwoDepartments();
    void sameDatabaseMovesThemBelowTheTarget();
    void cutDepartmentComesBackBelowTheTarget();
    void ontoItsOwnParentAsksForAName();
    void fromAnotherDatabaseBelowTheSelectedOne();
    void nameQuestionForABuiltDepartment();
};
