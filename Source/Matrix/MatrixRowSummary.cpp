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

bool Matrix::isPlainRow(int iRow) const
{
    const MatrixRow* pRow = arrMatrixRows.at(iRow);
    if (!pRow)
        return true;
    const bool bRowAxis = pRow->size() > 0 && pRow->at(0);
    const MatrixRow* pAxisRow = arrMatrixRows.at(0);
    for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
    {
        const MatrixItem* pMatrixItem = pRow->at(iColumn);
        if (!pMatrixItem)
        {
            // An empty cell where two axis items cross may show their
            // common members.
            if (bRowAxis && iColumn < iColumnCount && pAxisRow && iColumn < pAxisRow->size() &&
                pAxisRow->at(iColumn))
                return false;
            continue;
        }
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
    for (int iRow = iRows - 1; iRow >= 0; --iRow)
    {
        int iCount = 0;
        if (const MatrixRow* pRow = arrMatrixRows.at(iRow))
            for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
                if (pRow->at(iColumn))
                    ++iCount;
        arrRowItemCounts[iRow] = iCount;
        if (!isPlainRow(iRow))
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
