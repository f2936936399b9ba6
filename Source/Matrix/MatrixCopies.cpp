// The matrix's items copied into another matrix: as they lie, with rows and
// columns interchanged, mirrored or turned. The same MatrixItem objects are
// put into the target; nothing is duplicated and the source stays as it is.

#include "Matrix/Matrix.h"

#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "log4cxx/LogMacros.h"

#include <utility>
#include <vector>

bool Matrix::copyMapped(Matrix* pTarget, const std::function<Cell(int, int)>& rMap) const
{
    QM_GUARD_BEGIN
    if (!pTarget)
    {
        QM_LOG_NULL(pTarget);
        return false;
    }
    for (int iRow = 0; iRow < arrMatrixRows.size(); ++iRow)
    {
        const MatrixRow* pRow = arrMatrixRows.at(iRow);
        if (!pRow)
            continue;
        for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
            if (MatrixItem* pMatrixItem = pRow->at(iColumn))
                pTarget->put(pMatrixItem, rMap(iRow, iColumn));
    }
    return true;
    QM_GUARD_END(false)
}

bool Matrix::copy(Matrix* pTarget) const
{
    return copyMapped(pTarget, [](int iRow, int iColumn) { return Cell(iRow, iColumn); });
}

bool Matrix::exchangeCells(Matrix* pOther)
{
    QM_GUARD_BEGIN
    if (!pOther)
    {
        QM_LOG_NULL(pOther);
        return false;
    }
    if (pOther == this)
        return true;
    std::swap(arrMatrixRows, pOther->arrMatrixRows);
    std::swap(iColumnCount, pOther->iColumnCount);
    cellsChanged();
    pOther->cellsChanged();
    setDirty();
    pOther->setDirty();
    return true;
    QM_GUARD_END(false)
}

Cell Matrix::mappedCell(CellMapping eMapping, int iHighestRow, int iHighestColumn, int iRow, int iColumn)
{
    // A mirror maps the highest column (row) onto 0 and back, so that every
    // item stays inside the columns (rows) shown.
    switch (eMapping)
    {
    case CellMapping::Interchange:
        return Cell(iColumn, iRow);
    case CellMapping::MirrorVertically:
        return Cell(iRow, iHighestColumn - iColumn);
    case CellMapping::MirrorHorizontally:
        return Cell(iHighestRow - iRow, iColumn);
    case CellMapping::Rotate90:
        return Cell(iHighestColumn - iColumn, iRow);
    case CellMapping::Rotate180:
        return Cell(iHighestRow - iRow, iHighestColumn - iColumn);
    case CellMapping::Rotate270:
        return Cell(iColumn, iHighestRow - iRow);
    }
    return Cell();
}

bool Matrix::rotationMapping(int iDegrees, CellMapping* pMapping)
{
    switch (iDegrees)
    {
    case 90:
        *pMapping = CellMapping::Rotate90;
        return true;
    case 180:
        *pMapping = CellMapping::Rotate180;
        return true;
    case 270:
        *pMapping = CellMapping::Rotate270;
        return true;
    default:
        QM_LOG_ERROR(QStringLiteral("Rotating by %1 degrees is not supported.").arg(iDegrees));
        return false;
    }
}

bool Matrix::copyMapping(Matrix* pTarget, CellMapping eMapping) const
{
    QM_GUARD_BEGIN
    const int iHighestColumn = getHighestNonEmptyColumn();
    const int iHighestRow = getHighestNonEmptyRow();
    return copyMapped(pTarget, [=](int iRow, int iColumn) {
        return mappedCell(eMapping, iHighestRow, iHighestColumn, iRow, iColumn);
    });
    QM_GUARD_END(false)
}

bool Matrix::copyItemsInterchangingRowsNColumns(Matrix* pTarget) const
{
    return copyMapping(pTarget, CellMapping::Interchange);
}

bool Matrix::copyItemsMirrorVertically(Matrix* pTarget) const
{
    return copyMapping(pTarget, CellMapping::MirrorVertically);
}

bool Matrix::copyItemsMirrorHorizontally(Matrix* pTarget) const
{
    return copyMapping(pTarget, CellMapping::MirrorHorizontally);
}

bool Matrix::copyItemsAndRotate(Matrix* pTarget, int iDegrees) const
{
    CellMapping eMapping = CellMapping::Rotate90;
    if (!rotationMapping(iDegrees, &eMapping))
        return false;
    return copyMapping(pTarget, eMapping);
}

namespace
{
struct PlacedItem
{
    int iRow;
    int iColumn;
    MatrixItem* pMatrixItem;
};

std::vector<PlacedItem>& placedItemsBuffer()
{
    thread_local std::vector<PlacedItem> arrPlaced;
    return arrPlaced;
}
} // namespace

bool Matrix::mirrorRowsInPlace()
{
    QM_GUARD_BEGIN
    // Every row keeps its place: each one's cells up to the highest column
    // are reversed where they lie, and no memory is taken or given back.
    const int iHighestColumn = getHighestNonEmptyColumn();
    cellsChanged();
    for (int iRow = 0; iRow < arrMatrixRows.size(); ++iRow)
    {
        MatrixRow* pRow = arrMatrixRows.at(iRow);
        if (!pRow)
        {
            arrMatrixRows[iRow] = new MatrixRow(iColumnCount);
            continue;
        }
        if (pRow->size() <= iHighestColumn)
            pRow->resize(iHighestColumn + 1);
        pRow->reverse(iHighestColumn + 1);
        // As long as a copy would make it: the column count, or up to the
        // last item.
        int iLength = pRow->size();
        while (iLength > iColumnCount && !pRow->at(iLength - 1))
            --iLength;
        pRow->resize(qMax(iColumnCount, iLength));
    }
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Matrix::transformCells(CellMapping eMapping)
{
    QM_GUARD_BEGIN
    if (eMapping == CellMapping::MirrorVertically)
        return mirrorRowsInPlace();
    const int iRows = arrMatrixRows.size();
    const int iColumns = iColumnCount;
    const int iHighestRow = getHighestNonEmptyRow();
    // Each row's items are noted with their places, in the order a copy
    // reads them, and the row goes while it is at hand: a grid whose rows
    // lie all over the heap is walked once instead of once for the highest
    // column, once for the copy and once more to free it.
    // The list is kept for the next turn of this thread: a turn of a large
    // grid otherwise faulted in megabytes of fresh pages for it every time.
    // It is taken out while in use, so that a turn within a turn would
    // only make a list of its own.
    std::vector<PlacedItem> arrPlaced;
    arrPlaced.swap(placedItemsBuffer());
    arrPlaced.clear();
    arrPlaced.reserve(std::size_t(iRows));
    // Made before the old rows go: while any row is held, the memory of the
    // rows let go is kept for the rows to come.
    MatrixRow* pFirstRow = new MatrixRow(1);
    int iHighestColumn = 0;
    for (int iRow = 0; iRow < iRows; ++iRow)
    {
        MatrixRow* pRow = arrMatrixRows.at(iRow);
        if (!pRow)
            continue;
        for (int iColumn = 0; iColumn < pRow->size(); ++iColumn)
            if (MatrixItem* pMatrixItem = pRow->take(iColumn))
            {
                arrPlaced.push_back(PlacedItem{iRow, iColumn, pMatrixItem});
                iHighestColumn = qMax(iHighestColumn, iColumn);
            }
        delete pRow;
    }
    // As an empty borrowing matrix leaves the grid after an exchange: one
    // row of one cell.
    arrMatrixRows.resize(0);
    arrMatrixRows.append(pFirstRow);
    iColumnCount = 1;
    cellsChanged();
    const bool bInterchange = eMapping == CellMapping::Interchange || eMapping == CellMapping::Rotate90 ||
                              eMapping == CellMapping::Rotate270;
    bool bResult = bInterchange ? resize(iColumns, iRows) : resize(iRows, iColumns);
    for (const PlacedItem& rPlaced : qAsConst(arrPlaced))
        bResult = put(rPlaced.pMatrixItem,
                      mappedCell(eMapping, iHighestRow, iHighestColumn, rPlaced.iRow, rPlaced.iColumn)) &&
                  bResult;
    arrPlaced.clear();
    placedItemsBuffer().swap(arrPlaced);
    setDirty();
    return bResult;
    QM_GUARD_END(false)
}
