#pragma once
// The matrix's row and column editing, its copies into a target (turns,
// mirrors, interchange), the selection of cells and the common members of
// two axis items.

#include <QObject>

class TestMatrixEditing : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndColumnsAreInsertedAndDeleted_data();
    void rowsAndColumnsAreInsertedAndDeleted();
    void copiesMapTheCells_data();
    void copiesMapTheCells();
    void aTurnByAnotherAngleIsRefused();
    void aQuarterTurnOfTheAxesKeepsEveryItem();
    void aBorrowedMatrixDeletesNoItem();
    void exchangedCellsKeepTheirItemsAndOwner();
    void focusIsKeptInsideTheGrid();
    void selectionWithAndWithoutMembers();
    void countSelectedObjectsLeavesOutKeywordsAndCategories();
    void commonMembersOfEveryPairOfKinds_data();
    void commonMembersOfEveryPairOfKinds();
    void textBoxesAreSelectedAndBroughtToFront();
};
