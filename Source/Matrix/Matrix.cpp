// The matrix grid: size, cells and extents.

#include "Matrix/Matrix.h"

#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "log4cxx/LogMacros.h"

Matrix::Matrix(Perspective* pNewPerspective) : QObject(nullptr), pPerspective(pNewPerspective)
{
    construct(30, 15);
}

Matrix::Matrix(Perspective* pNewPerspective, int iRows, int iColumns) : QObject(nullptr), pPerspective(pNewPerspective)
{
    construct(iRows, iColumns);
}

// The column count starts at 0, a value resize never sets, so the column pass in resize runs and
// records the real count. resetDirty has to follow resize, which marks the matrix as changed.
void Matrix::construct(int iRows, int iColumns)
{
    QM_GUARD_BEGIN
    iColumnCount = 0;
    resize(iRows, iColumns);
    // A matrix that was just made has not changed.
    resetDirty();
    QM_GUARD_END_VOID
}

Matrix::~Matrix()
{
    try
    {
        // A borrowing matrix deletes just its row objects; destroying boxes or items here would
        // leave the other matrix with dangling pointers.
        if (!bBorrowedItems)
            deleteTextBoxObjects();
        for (int i = 0; i < arrMatrixRows.size(); ++i)
        {
            MatrixRow* pRow = arrMatrixRows.at(i);
            if (!pRow)
            {
                QM_LOG_ERROR(QStringLiteral("Row N° ") + QString::number(i) + QStringLiteral(" is NULL."));
                continue;
            }
            if (!bBorrowedItems)
                pRow->clear(true);
            delete pRow;
        }
        arrMatrixRows.clear();
    }
    catch (const std::exception& rException)
    {
        // An exception leaving a destructor would end the program, so it is logged and goes no
        // further.
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

OrganizationDB* Matrix::getOrgaDB() const
{
    return pPerspective ? pPerspective->getOrgaDB() : nullptr;
}

MatrixGraphWorkspace* Matrix::getMatrixGraphWorkspace() const
{
    return pPerspective ? pPerspective->getMatrixGraphWorkspace() : nullptr;
}

// Answers null both for a row out of range and for a null entry in the array, without logging
// either.
MatrixRow* Matrix::rowAt(int iRow) const
{
    if (iRow < 0 || iRow >= arrMatrixRows.size())
        return nullptr;
    return arrMatrixRows.at(iRow);
}

// ---- size ----

bool Matrix::resize(int iRows, int iColumns)
{
    QM_GUARD_BEGIN
    cellsChanged();
    // Counts below 1 are raised, so resize(0, 0) leaves one row and one column.
    const int iNewRows = qMax(1, iRows);
    const int iNewColumns = qMax(1, iColumns);
    const int iOldRows = arrMatrixRows.size();
    if (iNewRows < iOldRows)
    {
        // Shrinking the array drops only pointers, so the row objects go first: from 30 to 10
        // rows, rows 10 to 29 are deleted.
        for (int i = iNewRows; i < iOldRows; ++i)
        {
            if (MatrixRow* pRow = arrMatrixRows.at(i))
            {
                if (!bBorrowedItems)
                    pRow->clear(true);
                delete pRow;
            }
        }
        arrMatrixRows.resize(iNewRows);
    }
    else if (iNewRows > iOldRows)
    {
        arrMatrixRows.reserve(iNewRows);
        for (int i = iOldRows; i < iNewRows; ++i)
            arrMatrixRows.append(new MatrixRow(iNewColumns));
    }
    if (iNewColumns != iColumnCount)
    {
        // The loop goes by each row's own length, because put may have made it longer than the
        // column count. With 15 columns and a row of 20 cells, a change to 10 columns empties
        // cells 10 to 19. When the count stays the same this pass is skipped and long rows keep
        // their length.
        for (int i = 0; i < arrMatrixRows.size(); ++i)
        {
            MatrixRow* pRow = arrMatrixRows.at(i);
            if (!pRow)
                continue;
            // Cells past the new end: their items would be out of reach.
            if (!bBorrowedItems)
                for (int iColumn = iNewColumns; iColumn < pRow->size(); ++iColumn)
                    pRow->put(iColumn, nullptr);
            pRow->resize(iNewColumns);
        }
        iColumnCount = iNewColumns;
    }
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Matrix::setRowCount(int iRows)
{
    QM_GUARD_BEGIN
    return resize(iRows, iColumnCount);
    QM_GUARD_END(false)
}

bool Matrix::setColumnCount(int iColumns)
{
    QM_GUARD_BEGIN
    return resize(getRowCount(), iColumns);
    QM_GUARD_END(false)
}

// ---- cells ----

MatrixItem* Matrix::get(int iRow, int iColumn) const
{
    QM_GUARD_BEGIN
    if (arrMatrixRows.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("arrMatrixRows is empty. Attempting to read cell: (%1,%2)").arg(iRow).arg(iColumn));
        return nullptr;
    }
    if (iRow < 0)
    {
        QM_LOG_WARN(QStringLiteral("Out of range. iRow  = %1").arg(iRow));
        return nullptr;
    }
    // A place past the last row or column simply holds nothing and gives null quietly, while a
    // negative row is logged above.
    if (iRow >= arrMatrixRows.size())
        return nullptr;
    const MatrixRow* pRow = arrMatrixRows.at(iRow);
    if (!pRow)
    {
        QM_LOG_ERROR("pMatrixRow is NULL");
        return nullptr;
    }
    if (iColumn < 0 || iColumn >= pRow->size())
        return nullptr;
    return pRow->at(iColumn);
    QM_GUARD_END(nullptr)
}

MatrixItem* Matrix::get(const Cell& aCell) const
{
    // A default Cell is (-1,-1) and means no cell; it is answered here so that the other get does
    // not log its negative row.
    if (aCell.getRow() == -1 || aCell.getColumn() == -1)
        return nullptr;
    return get(aCell.getRow(), aCell.getColumn());
}

bool Matrix::put(MatrixItem* pMatrixItem, const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!aCell.isValid())
    {
        QM_LOG_WARN(QStringLiteral("Cell %1 is invalid.").arg(aCell.toString()));
        return false;
    }
    // Counted before the cells are touched, so that a summary made earlier no longer matches.
    cellsChanged();
    const int iRow = aCell.getRow();
    const int iColumn = aCell.getColumn();
    if (iRow >= arrMatrixRows.size())
    {
        // More rows; the column count stays. Room grows by doubling: an axis
        // filled cell by cell would otherwise be copied once per row.
        if (arrMatrixRows.capacity() <= iRow)
            arrMatrixRows.reserve(qMax(iRow + 1, 2 * arrMatrixRows.capacity()));
        // Rows skipped on the way get row objects too. With the built-in room for 256 rows full, a
        // put into row 256 first reserves max(257, 512) = 512 places.
        while (arrMatrixRows.size() <= iRow)
            arrMatrixRows.append(new MatrixRow(iColumnCount));
    }
    MatrixRow* pRow = arrMatrixRows.at(iRow);
    if (!pRow)
    {
        pRow = new MatrixRow(iColumnCount);
        arrMatrixRows[iRow] = pRow;
    }
    // Only this row grows, to 21 cells for column 20; iColumnCount and the other rows stay as they
    // are.
    if (iColumn >= pRow->size())
        pRow->resize(iColumn + 1);
    // A borrowed item belongs to the other matrix: only let go of it.
    if (bBorrowedItems)
        pRow->take(iColumn);
    const bool bResult = pRow->put(iColumn, pMatrixItem);
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

// An empty cell is left alone, since put would mark the matrix as changed and, for a cell beyond
// the grid, would add rows just to store null.
bool Matrix::remove(const Cell& aCell)
{
    QM_GUARD_BEGIN
    if (!get(aCell))
        return true;
    return put(nullptr, aCell);
    QM_GUARD_END(false)
}

bool Matrix::isEmpty(const Cell& aCell) const
{
    QM_GUARD_BEGIN
    if (aCell.getRow() == -1 || aCell.getColumn() == -1)
        return true;
    return get(aCell) == nullptr;
    QM_GUARD_END(true)
}

bool Matrix::clearRowItems(int iRow, bool bDeleteItems)
{
    QM_GUARD_BEGIN
    if (iRow < 0)
    {
        QM_LOG_WARN(QStringLiteral("Matrix row not set: %1").arg(iRow));
        return false;
    }
    MatrixRow* pRow = rowAt(iRow);
    // A row that does not exist has nothing to clear, which counts as success.
    if (!pRow)
        return true;
    cellsChanged();
    // Items of a borrowing matrix are only let go, even when deletion is asked for. The dirty mark
    // is left to the caller: clear sets it once after all rows.
    return pRow->clear(bDeleteItems && !bBorrowedItems);
    QM_GUARD_END(false)
}

bool Matrix::clear(bool bDeleteItems, bool bTextBoxesToo)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // A row clears its own cells reading ahead; a grid of many short rows
    // (an axis of 100,000 persons) reads ahead across the rows as well: the
    // first items of the rows twice the distance ahead, and the private
    // parts of the first items at the distance.
    const bool bAhead = bDeleteItems && !bBorrowedItems;
    constexpr int AHEAD = MatrixRow::CLEAR_AHEAD;
    const int iRows = arrMatrixRows.size();
    for (int i = 0; i < iRows; ++i)
    {
        if (bAhead)
        {
            // The first item of row 2 * AHEAD is requested at i = 0, its private part at i =
            // AHEAD, and the row is cleared at i = 2 * AHEAD. The item comes first because its
            // private part is reached through it.
            if (i + 2 * AHEAD < iRows)
                if (const MatrixRow* pAhead = arrMatrixRows.at(i + 2 * AHEAD))
                    pAhead->prefetchItem(0);
            if (i + AHEAD < iRows)
                if (const MatrixRow* pAhead = arrMatrixRows.at(i + AHEAD))
                    pAhead->prefetchItemPrivate(0);
        }
        // The call stands before "&& bResult", so one failing row does not keep the later rows
        // from being cleared. The rows themselves and both counts remain.
        bResult = clearRowItems(i, bDeleteItems) && bResult;
    }
    if (bTextBoxesToo)
        bResult = clearTextBoxes() && bResult;
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}

// ---- extents ----

int Matrix::getHighestEntryPos(int iRow) const
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= arrMatrixRows.size())
    {
        QM_LOG_WARN(QStringLiteral("Out of range. iRow = %L1, size() = %L2").arg(iRow).arg(arrMatrixRows.size()));
        return -1;
    }
    const MatrixRow* pRow = arrMatrixRows.at(iRow);
    if (!pRow)
        return -1;
    // Searched from the right end of the row's own length, so an item past the column count is
    // found too.
    for (int iColumn = pRow->size() - 1; iColumn >= 0; --iColumn)
        if (pRow->at(iColumn))
            return iColumn;
    return -1;
    QM_GUARD_END(-1)
}

int Matrix::getHighestNonEmptyColumn() const
{
    QM_GUARD_BEGIN
    int iHighest = 0;
    // Starting from 0 absorbs the -1 of rows without items: results of -1, 3 and 1 give 3. An
    // answer of 0 therefore does not prove that column 0 holds an item.
    for (int i = 0; i < arrMatrixRows.size(); ++i)
        iHighest = qMax(iHighest, getHighestEntryPos(i));
    return iHighest;
    QM_GUARD_END(0)
}

// Goes by the length of a row, not by its items, so a row of empty cells counts; null rows are
// passed over.
int Matrix::getHighestNonEmptyRow() const
{
    QM_GUARD_BEGIN
    for (int i = arrMatrixRows.size() - 1; i >= 0; --i)
        if (arrMatrixRows.at(i) && arrMatrixRows.at(i)->size() > 0)
            return i;
    return 0;
    QM_GUARD_END(0)
}

bool Matrix::isThisColumnEmpty(int iColumn) const
{
    QM_GUARD_BEGIN
    for (int i = 0; i < arrMatrixRows.size(); ++i)
    {
        const MatrixRow* pRow = arrMatrixRows.at(i);
        // Rows too short to reach the column count as empty there, and a column outside the grid,
        // negative ones included, is reported as empty.
        if (pRow && iColumn >= 0 && iColumn < pRow->size() && pRow->at(iColumn))
            return false;
    }
    return true;
    QM_GUARD_END(true)
}

bool Matrix::isThisRowEmpty(int iRow) const
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= arrMatrixRows.size())
    {
        QM_LOG_WARN(QStringLiteral("Out of range. iRow = %1, size() = %2").arg(iRow).arg(arrMatrixRows.size()));
        return true;
    }
    const MatrixRow* pRow = arrMatrixRows.at(iRow);
    return !pRow || pRow->size() == 0;
    QM_GUARD_END(true)
}

// Looks at every cell of every row, those past the column count included, so the time grows with
// the size of the grid and not with the number of items.
int Matrix::countItems() const
{
    QM_GUARD_BEGIN
    int iCount = 0;
    for (int i = 0; i < arrMatrixRows.size(); ++i)
    {
        const MatrixRow* pRow = arrMatrixRows.at(i);
        if (!pRow)
            continue;
        for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
            if (pRow->at(iColumn))
                ++iCount;
    }
    return iCount;
    QM_GUARD_END(0)
}
