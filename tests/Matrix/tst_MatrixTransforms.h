#pragma once
// The grid turned and mirrored in place (each result against the copy
// through a borrowing temporary that it stands for) and the memory of the
// rows and of the items (taken and given back by many grids at once), and
// the clears that read ahead across the cells and rows.

#include <QObject>

class TestMatrixTransforms : public QObject
{
    Q_OBJECT

private slots:
    void transformInPlaceEqualsTheCopy_data();
    void transformInPlaceEqualsTheCopy();
    void transformKeepsEveryItemAliveAndOwned();
    void rowsOfManyGridsKeepTheirCells();
    void rowMemoryIsGivenBack();
    void clearingARowDestroysEachItemOnce_data();
    void clearingARowDestroysEachItemOnce();
    void clearingAGridDestroysEachItemOnce_data();
    void clearingAGridDestroysEachItemOnce();
    void itemsOfManyGridsKeepTheirContents();
    void itemsOfAFillLieInFillOrder();
    void emptyBlocksAreKeptUpToTheGivenSize();
};
