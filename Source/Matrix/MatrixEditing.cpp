// The matrix grid: clearing, inserting and deleting rows and columns, and
// the focus cell.

#include "Matrix/Matrix.h"

#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "log4cxx/LogMacros.h"

// Only a negative row is refused here; one past the end goes on to clearRowItems, whose result is
// returned.
bool Matrix::clearRow(int iRow)
{
    QM_GUARD_BEGIN
    if (iRow < 0)
    {
        QM_LOG_WARN("iRow < 0");
        return false;
    }
    const bool bResult = clearRowItems(iRow, true);
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool Matrix::clearColumn(int iColumn)
{
    QM_GUARD_BEGIN
    cellsChanged();
    for (int i = 0; i < arrMatrixRows.size(); ++i)
    {
        MatrixRow* pRow = arrMatrixRows.at(i);
        // Rows can differ in length, so each is checked on its own. A column that no row reaches,
        // or a negative one, changes no cell and still gives true.
        if (!pRow || iColumn < 0 || iColumn >= pRow->size())
            continue;
        // take hands the item out of the row undeleted, which is what a matrix with borrowed items
        // needs.
        if (bBorrowedItems)
            pRow->take(iColumn);
        else
            pRow->put(iColumn, nullptr);
    }
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Matrix::insertNewRow(int iRow)
{
    QM_GUARD_BEGIN
    cellsChanged();
    // With 3 rows, -2 becomes 0 and 9 becomes 3, which appends the new row.
    const int iAt = qBound(0, iRow, arrMatrixRows.size());
    arrMatrixRows.insert(iAt, new MatrixRow(iColumnCount));
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Matrix::insertNewColumn(int iColumn)
{
    QM_GUARD_BEGIN
    cellsChanged();
    bool bResult = true;
    for (int i = 0; i < arrMatrixRows.size(); ++i)
    {
        MatrixRow* pRow = arrMatrixRows.at(i);
        if (!pRow)
        {
            QM_LOG_WARN(QStringLiteral("Out of range. iRow = %1, getRowCount() = %2").arg(i).arg(getRowCount()));
            bResult = false;
            continue;
        }
        // insertAt stands left of && so that it still runs after an earlier row has failed;
        // otherwise the later rows would miss the new column.
        bResult = pRow->insertAt(qMax(0, iColumn), nullptr) && bResult;
    }
    ++iColumnCount;
    // The callers mark the workspace changed.
    return bResult;
    QM_GUARD_END(false)
}

bool Matrix::deleteRow(int iRow)
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= arrMatrixRows.size())
    {
        QM_LOG_WARN(QStringLiteral("iRow > getRowCount(), iRow = %1, getRowCount() = %2")
                        .arg(iRow)
                        .arg(getRowCount()));
        // A row that does not exist counts as already deleted: a warning, but success.
        return true;
    }
    cellsChanged();
    // The items are cleared while the row still exists, and the row is deleted before remove drops
    // the pointer to it.
    const bool bResult = clearRowItems(iRow, true);
    delete arrMatrixRows.at(iRow);
    arrMatrixRows.remove(iRow);
    // Both counts stay at least 1.
    if (arrMatrixRows.isEmpty())
        arrMatrixRows.append(new MatrixRow(iColumnCount));
    // With 5 rows and the focus in row 4, deleting any row leaves 4, so the focus moves to row 3.
    if (aFocusCell.getRow() >= arrMatrixRows.size())
        aFocusCell.setRow(arrMatrixRows.size() - 1);
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool Matrix::deleteColumn(int iColumn)
{
    QM_GUARD_BEGIN
    cellsChanged();
    for (int i = 0; i < arrMatrixRows.size(); ++i)
    {
        MatrixRow* pRow = arrMatrixRows.at(i);
        if (!pRow || iColumn < 0 || iColumn >= pRow->size())
            continue;
        // Taking a borrowed item out first leaves deletePos an empty cell to remove.
        if (bBorrowedItems)
            pRow->take(iColumn);
        pRow->deletePos(iColumn, true);
    }
    setDirty();
    return true;
    QM_GUARD_END(false)
}

void Matrix::setFocus(const Cell& aCell)
{
    QM_GUARD_BEGIN
    aFocusCell = aCell;
    // An invalid cell is kept as given, without clamping. In a grid of 10 rows a valid row 12
    // becomes 9.
    if (!aCell.isValid())
        return;
    if (aFocusCell.getRow() >= getRowCount())
        aFocusCell.setRow(getRowCount() - 1);
    if (aFocusCell.getColumn() >= getColumnCount())
        aFocusCell.setColumn(getColumnCount() - 1);
    QM_GUARD_END_VOID
}
