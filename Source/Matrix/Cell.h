#pragma once
// The address of one matrix cell: a row and a column. Row 0 holds the X-axis
// items, column 0 the Y-axis items; (-1,-1) addresses no cell.

#include <QMetaType>
#include <QString>

class Cell
{
public:
    Cell() = default;
    Cell(int iNewRow, int iNewColumn) : iRow(iNewRow), iColumn(iNewColumn) {}

    int getRow() const { return iRow; }
    int getColumn() const { return iColumn; }
    void setRow(int iNewRow) { iRow = iNewRow; }
    void setColumn(int iNewColumn) { iColumn = iNewColumn; }
    // Both coordinates 0 or more.
    bool isValid() const { return iRow >= 0 && iColumn >= 0; }
    // "(row,column)", as the messages show a cell.
    QString toString() const { return QStringLiteral("(%1,%2)").arg(iRow).arg(iColumn); }

    bool operator==(const Cell& rOther) const { return iRow == rOther.iRow && iColumn == rOther.iColumn; }
    bool operator!=(const Cell& rOther) const { return !(*this == rOther); }

private:
    int iRow = -1;
    int iColumn = -1;
};

Q_DECLARE_TYPEINFO(Cell, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(Cell)
