// The matrix's row summary: stretches of plain rows holding items in the
// same columns. Painting a large perspective asks it instead of reading
// every cell of thousands of rows that lie on the same few pixel rows. It
// is made at the first question after a change of cells or of a selection
// mark, in one pass over the cells.

#include "Matrix/Matrix.h"

#include "Items/Item.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "log4cxx/LogMacros.h"

bool Matrix::isEmptyCrossingInRow(int iRow) const
{
    const MatrixRow* pRow = arrMatrixRows.at(iRow);
    const MatrixRow* pAxisRow = arrMatrixRows.at(0);
    if (iRow == 0 || !pRow || !pAxisRow || pRow->size() == 0 || !pRow->at(0))
        return false;
    // Only the columns shown: a longer row's cells past the column count
    // are kept but never painted.
    const int iEnd = qMin(iColumnCount, qMin(pRow->size(), pAxisRow->size()));
    for (int iColumn = 1; iColumn < iEnd; ++iColumn)
        if (!pRow->at(iColumn) && pAxisRow->at(iColumn))
            return true;
    // A cell past the row's end is empty too.
    for (int iColumn = qMax(1, pRow->size()); iColumn < qMin(iColumnCount, pAxisRow->size()); ++iColumn)
        if (pAxisRow->at(iColumn))
            return true;
    return false;
}

bool Matrix::isPlainRow(int iRow) const
{
    const MatrixRow* pRow = arrMatrixRows.at(iRow);
    if (!pRow)
        return true;
    for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
    {
        const MatrixItem* pMatrixItem = pRow->at(iColumn);
        if (!pMatrixItem)
            continue;
        if (pMatrixItem->isSelected())
            return false;
        if (!pMatrixItem->getTag() && pMatrixItem->getItem())
        {
            const int iType = pMatrixItem->getOrgaItemType();
            if (iType < ORGA_ITEM_PERSON || iType > ORGA_ITEM_ROLE)
                return false;
        }
    }
    return true;
}

bool Matrix::holdSameColumns(int iRow, int iOtherRow) const
{
    const MatrixRow* pRow = arrMatrixRows.at(iRow);
    const MatrixRow* pOther = arrMatrixRows.at(iOtherRow);
    const int iLength = qMax(pRow ? pRow->size() : 0, pOther ? pOther->size() : 0);
    for (int iColumn = 0; iColumn < iLength; ++iColumn)
    {
        const bool bHere = pRow && iColumn < pRow->size() && pRow->at(iColumn);
        const bool bThere = pOther && iColumn < pOther->size() && pOther->at(iColumn);
        if (bHere != bThere)
            return false;
    }
    return true;
}

void Matrix::makeRowSummary() const
{
    if (iSummaryCellChanges == iCellChanges && iSummarySelectionChanges == MatrixItem::selectionChanges() &&
        arrPlainStretchEnds.size() == arrMatrixRows.size())
        return;
    const int iRows = arrMatrixRows.size();
    arrPlainStretchEnds.resize(iRows);
    arrRowItemCounts.resize(iRows);
    arrEmptyCrossings.resize(iRows);
    for (int iRow = iRows - 1; iRow >= 0; --iRow)
    {
        int iCount = 0;
        if (const MatrixRow* pRow = arrMatrixRows.at(iRow))
            for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
                if (pRow->at(iColumn))
                    ++iCount;
        arrRowItemCounts[iRow] = iCount;
        // An empty cell where two axis items cross may show their common
        // members: such a row is not plain either.
        const bool bCrossing = isEmptyCrossingInRow(iRow);
        arrEmptyCrossings[iRow] = bCrossing;
        if (bCrossing || !isPlainRow(iRow))
            arrPlainStretchEnds[iRow] = iRow - 1;
        else if (iRow + 1 < iRows && arrPlainStretchEnds.at(iRow + 1) > iRow && holdSameColumns(iRow, iRow + 1))
            arrPlainStretchEnds[iRow] = arrPlainStretchEnds.at(iRow + 1);
        else
            arrPlainStretchEnds[iRow] = iRow;
    }
    iSummaryCellChanges = iCellChanges;
    iSummarySelectionChanges = MatrixItem::selectionChanges();
}

int Matrix::getEndOfPlainStretch(int iRow) const
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= arrMatrixRows.size())
        return iRow - 1;
    makeRowSummary();
    return arrPlainStretchEnds.at(iRow);
    QM_GUARD_END(iRow - 1)
}

int Matrix::countItemsInRow(int iRow) const
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= arrMatrixRows.size())
        return 0;
    makeRowSummary();
    return arrRowItemCounts.at(iRow);
    QM_GUARD_END(0)
}

bool Matrix::hasEmptyCrossings(int iRow) const
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= arrMatrixRows.size())
        return false;
    makeRowSummary();
    return arrEmptyCrossings.at(iRow);
    QM_GUARD_END(false)
}
