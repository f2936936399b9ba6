/*
 * Works out the header's text and picture whenever the view asks, from the row where the table
 * finds the header at that moment. Nothing has to be renumbered when rows are inserted, removed or
 * sorted.
 */
#include "Browser/BrowserRowButton.h"

#include "Browser/Browser.h"
#include "log4cxx/LogMacros.h"

#include <QIcon>

BrowserRowButton::BrowserRowButton() : QTableWidgetItem(BROWSER_ROW_BUTTON_TYPE) {}

Browser* BrowserRowButton::getBrowser() const
{
    // Null while the header is in no table; getRow() then gives -1.
    return qobject_cast<Browser*>(tableWidget());
}

int BrowserRowButton::getRow() const
{
    QM_GUARD_BEGIN
    const Browser* pBrowser = getBrowser();
    return pBrowser ? pBrowser->getRow(this) : -1;
    QM_GUARD_END(-1)
}

bool BrowserRowButton::isDefiningNewItem(int iRow) const
{
    QM_GUARD_BEGIN
    if (iRow < 0)
        return false;
    const Browser* pBrowser = getBrowser();
    return pBrowser && !pBrowser->getItem(iRow);
    QM_GUARD_END(false)
}

QVariant BrowserRowButton::data(int iRole) const
{
    QM_GUARD_BEGIN
    if (iRole != Qt::DisplayRole && iRole != Qt::DecorationRole)
        return QTableWidgetItem::data(iRole);
    const int iRow = getRow();
    const bool bNewItem = isDefiningNewItem(iRow);
    if (iRole == Qt::DisplayRole)
    {
        // Row 0 shows "1". Row -1 and new items fall back to the stored text.
        if (iRow >= 0 && !bNewItem)
            return QString::number(iRow + 1);
        return QTableWidgetItem::data(iRole);
    }
    if (bNewItem)
    {
        // Loaded once, on first use, and shared by the headers.
        static const QIcon aEditIcon(QStringLiteral(":/images/win/dialogs/Resources/Edit12x12.png"));
        return aEditIcon;
    }
    return QTableWidgetItem::data(iRole);
    QM_GUARD_END(QVariant())
}
