#pragma once
// A grid over rectangles, so that painting and hit tests look only at what
// lies near the rectangle or point asked about. The ids are the positions
// in the list the index was built from; answers come sorted, so that the
// list order (the painting order) stays.

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QVector>

class WorkgroupRectIndex
{
public:
    void clear();
    void build(const QVector<QRect>& aRects);
    bool isEmpty() const { return iCount == 0; }
    // The ids whose rectangle may meet aRect (every one that does).
    QVector<int> query(const QRect& aRect) const;
    QVector<int> query(const QPoint& aPoint) const { return query(QRect(aPoint, QSize(1, 1))); }

private:
    static constexpr int CELL = 512;
    // A rectangle over more cells than this is kept aside and always
    // answered.
    static constexpr int MAX_CELLS_PER_RECT = 64;
    static quint64 key(int cx, int cy) { return (quint64(quint32(cx)) << 32) | quint32(cy); }
    static int cellOf(int v) { return v >= 0 ? v / CELL : -((-v + CELL - 1) / CELL); }

    QHash<quint64, QVector<int>> aCells;
    QVector<int> aOversize;
    int iCount = 0;
};
