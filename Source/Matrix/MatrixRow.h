#pragma once
// One row of a matrix: a growable array of cells, each null (empty) or a
// MatrixItem. The row owns the items it holds while they are in it: put and
// deletePos destroy the item they replace or remove, clear(true) destroys
// them all. Destroying the row itself leaves its items alone; the matrix
// destroys them first.

#include <QVarLengthArray>

#include <cstddef>

class MatrixItem;

class MatrixRow
{
public:
    // iLength empty cells.
    explicit MatrixRow(int iLength);
    MatrixRow(const MatrixRow&) = delete;
    MatrixRow& operator=(const MatrixRow&) = delete;

    // Rows live in the slots of MatrixRowPool.
    static void* operator new(std::size_t iSize);
    static void operator delete(void* pRow, std::size_t iSize);

    int size() const { return arrCells.size(); }
    // The item at iPos or null; a place outside the row is logged.
    MatrixItem* at(int iPos) const;
    // A longer row gets empty cells at its end; a shorter one drops the
    // cells past iLength without destroying their items.
    bool resize(int iLength);
    // Stores the item at iPos, destroying the one that was there; false for
    // a place outside the row.
    bool put(int iPos, MatrixItem* pMatrixItem);
    // Empties the cell without destroying its item, which is returned.
    MatrixItem* take(int iPos);
    // The row grows by one: the cells from iPos on move one place to the
    // right and iPos becomes empty. The item is not stored: the caller puts
    // cells afterwards.
    bool insertAt(int iPos, MatrixItem* pUnused);
    // Destroys the item at iPos and closes the gap; a place outside the row
    // changes nothing.
    bool deletePos(int iPos, bool bUnused);
    // The first iCount cells in reverse order (at most the row's length).
    void reverse(int iCount);
    // Empties every cell, destroying the items when asked.
    bool clear(bool bDestroyItems);
    // Ask for the memory that destroying the item at iPos reads: the item
    // itself, or (once it has arrived) the toolkit's private part of it.
    // An empty cell or a place outside the row asks for nothing.
    void prefetchItem(int iPos) const;
    void prefetchItemPrivate(int iPos) const;
    // How many items ahead a clear asks for the private parts; the items
    // themselves twice as far.
    static constexpr int CLEAR_AHEAD = 8;

private:
    // Room for one cell inside the object: a grid of one column (an axis
    // filled with every person) is the one with the most rows, and a grid
    // of 100,000 such rows is walked by every turn, mirror and clear. With
    // room for 15 cells those rows took 136 bytes each, 13.6 MB for the
    // grid, that no cache held; with room for one they take 24. A longer
    // row keeps its cells in one allocation of its own.
    QVarLengthArray<MatrixItem*, 1> arrCells;
};
