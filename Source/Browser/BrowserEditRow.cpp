/*
 * Keeps one value per column at that column's index; an index outside the list is logged, and
 * nothing is read or written.
 */
#include "Browser/BrowserEditRow.h"

#include "log4cxx/LogMacros.h"

BrowserEditRow::BrowserEditRow(int iColumns, BROWSER_TYPES eNewBrowserType) : eBrowserType(eNewBrowserType)
{
    aListValues.reserve(iColumns);
    // reserve() only sets memory aside; the empty values give the list its length. With 3 columns,
    // indexes 0 to 2 pass the range checks.
    for (int i = 0; i < iColumns; ++i)
        aListValues.append(QVariant());
}

QVariant BrowserEditRow::columnValue(int iColumn) const
{
    QM_GUARD_BEGIN
    if (iColumn < 0 || iColumn >= aListValues.size())
    {
        QM_LOG_ERROR(QStringLiteral("Out of range. iColumn = %1 aListValues.size(): %2")
                         .arg(iColumn)
                         .arg(aListValues.size()));
        // Reads as empty text in columnText(), as an untouched column does.
        return QVariant();
    }
    return aListValues.at(iColumn);
    QM_GUARD_END(QVariant())
}

void BrowserEditRow::setColumnValue(const QVariant& aValue, int iColumn)
{
    QM_GUARD_BEGIN
    if (iColumn < 0 || iColumn >= aListValues.size())
    {
        QM_LOG_ERROR(QStringLiteral("Out of range. iColumn = %1 aListValues.size(): %2")
                         .arg(iColumn)
                         .arg(aListValues.size()));
        return;
    }
    aListValues[iColumn] = aValue;
    QM_GUARD_END_VOID
}
