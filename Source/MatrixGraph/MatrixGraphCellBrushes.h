#pragma once
// The fills of the perspective graph's cells that do not come from an item.

#include <QBrush>
#include <QColor>

namespace MatrixGraphCellBrushes
{
inline QBrush keyword() { return QBrush(Qt::lightGray, Qt::Dense3Pattern); }
inline QBrush category() { return QBrush(Qt::gray, Qt::Dense6Pattern); }
inline QBrush country() { return QBrush(Qt::lightGray, Qt::SolidPattern); }
inline QBrush language() { return QBrush(QColor(80, 80, 180, 255), Qt::Dense1Pattern); }
inline QBrush label() { return QBrush(QColor(230, 230, 230, 255), Qt::Dense3Pattern); }
} // namespace MatrixGraphCellBrushes
