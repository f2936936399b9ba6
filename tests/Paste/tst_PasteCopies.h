#pragma once
// Copies pasted into a database: the name and short-name questions, the
// values and tags a copy starts with, the relations of the checked boxes
// and of the targets, workgroup hierarchies, and a copy whose pasting
// fails half way.

#include <QObject>

class TestPasteCopies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void personWhoseFullNameIsTaken();
    void shortNameQuestionRepeats_data();
    void shortNameQuestionRepeats();
    void relationsOfTheCheckedBoxes();
    void tagsOfACopy_data();
    void tagsOfACopy();
    void materialWithTargets_data();
    void materialWithTargets();
    void roleHoldersBecomePersonsUnasked();
    void roleNameAndParameter();
    void parentAndChildWorkgroupsOntoAnotherDatabase();
    void failedCopyLeavesNothingBehind();
    void cutIntoAnotherDatabaseBuildsANewItem_data();
    void cutIntoAnotherDatabaseBuildsANewItem();
};
