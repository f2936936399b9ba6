#pragma once
// The values typed into a table row that defines a new item, one per
// column, kept until the item is created. Owned by the table's list of
// pending edit rows.

#include "Browser/BrowserTypes.h"

#include <QList>
#include <QVariant>

class BrowserEditRow
{
public:
    BrowserEditRow(int iColumns, BROWSER_TYPES eNewBrowserType);

    QVariant columnValue(int iColumn) const;
    void setColumnValue(const QVariant& aValue, int iColumn);
    // The column's value as text, empty when nothing was typed.
    QString columnText(int iColumn) const { return columnValue(iColumn).toString(); }
    bool isDefiningAPerson() const { return eBrowserType == BT_PERSONS; }
    BROWSER_TYPES getBrowserType() const { return eBrowserType; }

private:
    QList<QVariant> aListValues;
    BROWSER_TYPES eBrowserType;
};
