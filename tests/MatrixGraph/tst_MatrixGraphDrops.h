#pragma once
// What enters and leaves the cells of the perspective graph: the drag of a
// cell's item, drops of the program's drags on empty cells and on items,
// dropped and downloaded pictures, and copy, cut and paste of cells.

#include <QObject>

class TestMatrixGraphDrops : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // tst_MatrixGraphDrops.cpp
    void queryDropOnAnItem_data();
    void queryDropOnAnItem();
    void emptyCellsTakeOnlyItemsOfThisDatabase_data();
    void emptyCellsTakeOnlyItemsOfThisDatabase();
    void aCellDraggedToAnEmptyCellMovesThere();
    void aCopyLeavesTheSourceCell();
    void onlyThePoolsFirstItemIsUsed();
    void tagModesAreNotDroppedIntoEmptyCells();
    void aDropOnAnItemChangesTheItem();
    void keywordsGoToTheHighlightedCellsWhenSeveral();
    void aReadOnlyDatabaseTakesNoDrop();
    // tst_MatrixGraphPictureDrops.cpp
    void aPictureLandsWhereItIsDropped();
    void aDownloadedPictureLandsAtItsDropPoint();
    void addressesOfOtherSchemesRequestNothing_data();
    void addressesOfOtherSchemesRequestNothing();
    void aRefusedDownloadIsReported();
    // tst_MatrixGraphClipboard.cpp
    void copyAndCutADepartmentCell();
    void cuttingACellWithoutItemKeepsIt();
    void pastingIntoAnOccupiedCellAsks();
    void pastingWhatAnotherDatabaseCopiedDoesNothing();
    void eachClipboardKindPastesItsNamesake_data();
    void eachClipboardKindPastesItsNamesake();
};
