#include "Matrix/MatrixRow.h"

#include "Matrix/MatrixItem.h"
#include "Functions/Prefetch.h"
#include "Matrix/MatrixRowPool.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>

static_assert(sizeof(MatrixRow) <= MatrixRowPool::SLOT_SIZE, "a row fits into a slot of the pool");
static_assert(alignof(MatrixRow) <= 8, "the pool's slots are aligned to 8 bytes");

void* MatrixRow::operator new(std::size_t iSize)
{
    if (iSize != sizeof(MatrixRow))
        return ::operator new(iSize);
    return MatrixRowPool::allocate();
}

void MatrixRow::operator delete(void* pRow, std::size_t iSize)
{
    if (iSize != sizeof(MatrixRow))
    {
        ::operator delete(pRow);
        return;
    }
    MatrixRowPool::release(pRow);
}

MatrixRow::MatrixRow(int iLength)
{
    arrCells.resize(qMax(0, iLength));
    for (int i = 0; i < arrCells.size(); ++i)
        arrCells[i] = nullptr;
}

MatrixItem* MatrixRow::at(int iPos) const
{
    QM_GUARD_BEGIN
    if (iPos < 0)
    {
        QM_LOG_WARN(QStringLiteral("iPos (= %1) < 0").arg(iPos));
        return nullptr;
    }
    if (iPos >= arrCells.size())
    {
        QM_LOG_WARN(QStringLiteral("iPos (= %1) > size (= %2)").arg(iPos).arg(arrCells.size()));
        return nullptr;
    }
    return arrCells.at(iPos);
    QM_GUARD_END(nullptr)
}

bool MatrixRow::resize(int iLength)
{
    QM_GUARD_BEGIN
    const int iOld = arrCells.size();
    arrCells.resize(qMax(0, iLength));
    for (int i = iOld; i < arrCells.size(); ++i)
        arrCells[i] = nullptr;
    return true;
    QM_GUARD_END(false)
}

bool MatrixRow::put(int iPos, MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (iPos < 0 || iPos >= arrCells.size())
    {
        QM_LOG_WARN(QStringLiteral("Out of range. iPos = %1, size() = %2").arg(iPos).arg(arrCells.size()));
        return false;
    }
    MatrixItem* pOld = arrCells.at(iPos);
    arrCells[iPos] = pMatrixItem;
    if (pOld && pOld != pMatrixItem)
        delete pOld;
    return true;
    QM_GUARD_END(false)
}

MatrixItem* MatrixRow::take(int iPos)
{
    if (iPos < 0 || iPos >= arrCells.size())
        return nullptr;
    MatrixItem* pItem = arrCells.at(iPos);
    arrCells[iPos] = nullptr;
    return pItem;
}

bool MatrixRow::insertAt(int iPos, MatrixItem*)
{
    QM_GUARD_BEGIN
    // A place past the end inserts at the end; the row still grows by one.
    const int iAt = qBound(0, iPos, arrCells.size());
    arrCells.insert(iAt, nullptr);
    return true;
    QM_GUARD_END(false)
}

bool MatrixRow::deletePos(int iPos, bool)
{
    QM_GUARD_BEGIN
    if (iPos < 0 || iPos >= arrCells.size())
    {
        QM_LOG_WARN(QStringLiteral("Out of range. iPos = %1, size() = %2").arg(iPos).arg(arrCells.size()));
        return true;
    }
    delete arrCells.at(iPos);
    arrCells.remove(iPos);
    return true;
    QM_GUARD_END(false)
}

void MatrixRow::reverse(int iCount)
{
    std::reverse(arrCells.begin(), arrCells.begin() + qBound(0, iCount, arrCells.size()));
}

bool MatrixRow::clear(bool bDestroyItems)
{
    QM_GUARD_BEGIN
    const int iSize = arrCells.size();
    if (!bDestroyItems)
    {
        std::fill(arrCells.begin(), arrCells.end(), nullptr);
        return true;
    }
    // The items of a long row lie all over the heap and each one's
    // destruction waits for it to be read, and then for the toolkit's
    // private part of it, whose address lies in the item: the items twice
    // the distance ahead are asked for, and of the items at the distance,
    // which have arrived by then, their private parts.
    constexpr int AHEAD = CLEAR_AHEAD;
    for (int i = 0; i < iSize; ++i)
    {
        prefetchItem(i + 2 * AHEAD);
        prefetchItemPrivate(i + AHEAD);
        delete arrCells.at(i);
        arrCells[i] = nullptr;
    }
    return true;
    QM_GUARD_END(false)
}

void MatrixRow::prefetchItem(int iPos) const
{
    if (iPos < 0 || iPos >= arrCells.size())
        return;
    if (const MatrixItem* pItem = arrCells.at(iPos))
    {
        // An item is larger than a line and seldom starts one.
        Prefetch::lineForWrite(pItem);
        Prefetch::lineForWrite(reinterpret_cast<const char*>(pItem) + sizeof(MatrixItem) - 1);
    }
}

void MatrixRow::prefetchItemPrivate(int iPos) const
{
    if (iPos < 0 || iPos >= arrCells.size())
        return;
    if (const MatrixItem* pItem = arrCells.at(iPos))
        pItem->prefetchPrivate();
}
