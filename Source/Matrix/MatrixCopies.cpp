// The matrix's items copied into another matrix: as they lie, with rows and
// columns interchanged, mirrored or turned. The same MatrixItem objects are
// put into the target; nothing is duplicated and the source stays as it is.

#include "Matrix/Matrix.h"

#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "log4cxx/LogMacros.h"

#include <utility>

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

bool Matrix::copyItemsInterchangingRowsNColumns(Matrix* pTarget) const
{
    return copyMapped(pTarget, [](int iRow, int iColumn) { return Cell(iColumn, iRow); });
}

// A mirror maps the highest column onto column 0 and back, so that every
// item stays inside the columns shown.
bool Matrix::copyItemsMirrorVertically(Matrix* pTarget) const
{
    const int iHighest = getHighestNonEmptyColumn();
    return copyMapped(pTarget, [iHighest](int iRow, int iColumn) { return Cell(iRow, iHighest - iColumn); });
}

bool Matrix::copyItemsMirrorHorizontally(Matrix* pTarget) const
{
    const int iHighest = getHighestNonEmptyRow();
    return copyMapped(pTarget, [iHighest](int iRow, int iColumn) { return Cell(iHighest - iRow, iColumn); });
}

bool Matrix::copyItemsAndRotate(Matrix* pTarget, int iDegrees) const
{
    QM_GUARD_BEGIN
    const int iHighestColumn = getHighestNonEmptyColumn();
    const int iHighestRow = getHighestNonEmptyRow();
    switch (iDegrees)
    {
    case 90:
        return copyMapped(pTarget,
                          [iHighestColumn](int iRow, int iColumn) { return Cell(iHighestColumn - iColumn, iRow); });
    case 180:
        return copyMapped(pTarget, [iHighestRow, iHighestColumn](int iRow, int iColumn) {
            return Cell(iHighestRow - iRow, iHighestColumn - iColumn);
        });
    case 270:
        return copyMapped(pTarget, [iHighestRow](int iRow, int iColumn) { return Cell(iColumn, iHighestRow - iRow); });
    default:
        QM_LOG_ERROR(QStringLiteral("Rotating by %1 degrees is not supported.").arg(iDegrees));
        return false;
    }
    QM_GUARD_END(false)
}
