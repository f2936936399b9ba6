#pragma once
// Copy, cut and paste within one database: what copy takes, cut deleting
// only what was copied, cut items coming back with the checked relations,
// persons and material resources onto departments under the one-department
// rule, items onto roles, and pastes onto a keyword.

#include <QObject>

class TestPasteSameDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copyWithNothingSelected();
    void copyTakesTheFirstKindWithASelection();
    void cutWithoutClipboardDeletesNothing();
    void cutItemsComeBackWithTheCheckedRelations();
    void cutRoleComesBackWithItsHolders();
    void cutMaterialComesBackWithTheCheckedBoxOnly();
    void itemsOntoDepartments_data();
    void itemsOntoDepartments();
    void materialResourcesOntoARoleHoldNothing();
    void pasteOnTagTagsTheItemsHere_data();
    void pasteOnTagTagsTheItemsHere();
};
