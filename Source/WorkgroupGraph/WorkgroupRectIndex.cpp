/*
 * Sorts rectangles into the square cells of a hashed grid and collects candidates from the cells a
 * query touches. build replaces the whole content, so moved rectangles need a new build. The
 * answer may hold rectangles that only share a cell with the query, so a caller who needs an exact
 * hit must test each candidate.
 */
#include "WorkgroupGraph/WorkgroupRectIndex.h"

#include <algorithm>

void WorkgroupRectIndex::clear()
{
    aCells.clear();
    aOversize.clear();
    iCount = 0;
}

void WorkgroupRectIndex::build(const QVector<QRect>& aRects)
{
    clear();
    iCount = aRects.size();
    aCells.reserve(aRects.size());
    for (int i = 0; i < aRects.size(); ++i)
    {
        const QRect& r = aRects.at(i);
        // An empty rectangle goes into no cell, but its position still uses up an id, so later ids
        // do not shift.
        if (r.isEmpty())
            continue;
        const int x0 = cellOf(r.left());
        const int x1 = cellOf(r.right());
        const int y0 = cellOf(r.top());
        const int y1 = cellOf(r.bottom());
        if (qint64(x1 - x0 + 1) * (y1 - y0 + 1) > MAX_CELLS_PER_RECT)
        {
            aOversize.append(i);
            continue;
        }
        for (int cx = x0; cx <= x1; ++cx)
            for (int cy = y0; cy <= y1; ++cy)
                aCells[key(cx, cy)].append(i);
    }
}

QVector<int> WorkgroupRectIndex::query(const QRect& aRect) const
{
    QVector<int> aIds = aOversize;
    if (aRect.isEmpty() || iCount == 0)
        return aIds;
    const int x0 = cellOf(aRect.left());
    const int x1 = cellOf(aRect.right());
    const int y0 = cellOf(aRect.top());
    const int y1 = cellOf(aRect.bottom());
    if (qint64(x1 - x0 + 1) * (y1 - y0 + 1) > qint64(aCells.size()))
    {
        // A rectangle wider than the grid itself: every cell.
        for (auto it = aCells.cbegin(); it != aCells.cend(); ++it)
            aIds += it.value();
    }
    else
    {
        for (int cx = x0; cx <= x1; ++cx)
            for (int cy = y0; cy <= y1; ++cy)
            {
                const auto it = aCells.constFind(key(cx, cy));
                if (it != aCells.cend())
                    aIds += it.value();
            }
    }
    // A rectangle over several cells was collected once per cell. unique drops only equal
    // neighbours, so the sort must come first.
    std::sort(aIds.begin(), aIds.end());
    aIds.erase(std::unique(aIds.begin(), aIds.end()), aIds.end());
    return aIds;
}
