#pragma once
// Matrix cells: their stored form both ways, the rows, the grid and its
// position lists, the selection queries and the summary of plain rows.

#include <QObject>

class TestMatrixCells : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void encodeCells();
    void decodeEntries_data();
    void decodeEntries();
    void decodeRestoresTheItem();
    void badEntriesAreSkipped();
    void hugeCoordinatesAreRefused();
    void rowInsertAndDelete();
    void matrixGrowsAndShrinks();
    void extents();
    void positionLists_data();
    void positionLists();
    void selectionQueries();
    void filterData();
    void plainStretches_data();
    void plainStretches();
    void emptyCrossingsFollowTheCells_data();
    void emptyCrossingsFollowTheCells();
};
