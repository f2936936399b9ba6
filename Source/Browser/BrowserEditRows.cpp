// Rows that define new items: started at the top of the table, filled in
// place, turned into an item by a click on their row header, or cancelled.

#include "Browser/Browser.h"

#include "Browser/BrowserCell.h"
#include "Browser/BrowserEditRow.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>

bool Browser::appendEditRow()
{
    QM_GUARD_BEGIN
    BrowserEditRow* pBrowserEditRow = new BrowserEditRow(columnCount(), eBrowserType);
    listBrowserEditRows.append(pBrowserEditRow);
    insertRow(0);
    // setRowData gives the row its header button too.
    return setRowData(0, nullptr, pBrowserEditRow);
    QM_GUARD_END(false)
}

bool Browser::createEditRows()
{
    QM_GUARD_BEGIN
    // The rows reserved after the item rows, one per pending edit row, in
    // the order of the list.
    const int iFirst = rowCount() - listBrowserEditRows.count();
    if (iFirst < 0)
    {
        QM_LOG_ERROR(QStringLiteral("Fewer rows than pending edit rows: %1").arg(rowCount()));
        return false;
    }
    bool bResult = true;
    for (int i = 0; i < listBrowserEditRows.count(); ++i)
        bResult = setRowData(iFirst + i, nullptr, listBrowserEditRows.at(i)) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool Browser::defineNewObject()
{
    QM_GUARD_BEGIN
    if (!canBeEdited())
    {
        QM_LOG_WARN(QStringLiteral("The database cannot be changed: no new item"));
        return false;
    }
    const bool bSorting = isSortingEnabled();
    if (bSorting)
        setSortingEnabled(false);
    const bool bResult = appendEditRow();
    QTableWidgetItem* pCell = item(0, 0);
    // Sorted again, the row stands where its "?" puts it; its first cell
    // is opened there, so that the editor stays with its row.
    if (bSorting)
        setSortingEnabled(true);
    const int iRow = pCell ? row(pCell) : -1;
    if (iRow >= 0)
        setCurrentCell(iRow, 0, QItemSelectionModel::NoUpdate);
    clearSelection();
    if (pCell && (pCell->flags() & Qt::ItemIsEditable))
    {
        setFocus(Qt::OtherFocusReason);
        editItem(pCell);
    }
    else
        QM_LOG_WARN(QStringLiteral("Cell is not editable"));
    return bResult;
    QM_GUARD_END(false)
}

void Browser::commitOpenEditor()
{
    if (!isInEditingState())
        return;
    QWidget* pEditor = QApplication::focusWidget();
    while (pEditor && pEditor->parentWidget() != viewport())
        pEditor = pEditor->parentWidget();
    if (!pEditor)
        return;
    commitData(pEditor);
    closeEditor(pEditor, QAbstractItemDelegate::NoHint);
}

void Browser::verticalHeaderItemClicked(int iSection)
{
    QM_GUARD_BEGIN
    if (iSection < 0 || iSection >= rowCount() || getItem(iSection))
        return;
    // A value still in its editor belongs to the new item.
    commitOpenEditor();
    BrowserEditRow* pBrowserEditRow = getBrowserEditRow(iSection);
    if (!pBrowserEditRow)
    {
        QM_LOG_ERROR(QStringLiteral("pBrowserEditRow is NULL"));
        return;
    }
    createItemFromRow(iSection, pBrowserEditRow);
    QM_GUARD_END_VOID
}

int Browser::getRowOfCell(const BrowserCell* pCell) const
{
    if (!pCell)
        return -1;
    if (item(pCell->iRowHint, pCell->getColumn()) != pCell)
        rebuildRowHints();
    if (item(pCell->iRowHint, pCell->getColumn()) == pCell)
        return pCell->iRowHint;
    return row(pCell);
}

Item* Browser::createFromRow(int iRow, BrowserEditRow* pBrowserEditRow,
                             const std::function<Item*(const BrowserEditRow&)>& fnCreate)
{
    QM_GUARD_BEGIN
    if (!pBrowserEditRow)
    {
        QM_LOG_ERROR(QStringLiteral("pBrowserEditRow is NULL."));
        return nullptr;
    }
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return nullptr;
    }
    const bool bSorting = isSortingEnabled();
    setSortingEnabled(false);
    // The row may move while the item is created; its first cell stays.
    const BrowserCell* pRememberedCell = getCell(iRow, 0);
    Item* pNewItem = fnCreate(*pBrowserEditRow);
    // The database has told the user why it refused.
    if (pNewItem)
    {
        const int iRowNow = getRowOfCell(pRememberedCell);
        if (removeEditRow(pBrowserEditRow))
            delete pBrowserEditRow;
        else
            QM_LOG_ERROR(QStringLiteral("Edit row (row N° %1) could not be removed!").arg(iRowNow));
        if (iRowNow >= 0)
            removeTableRow(iRowNow);
    }
    if (bSorting)
        setSortingEnabled(true);
    return pNewItem;
    QM_GUARD_END(nullptr)
}

bool Browser::removeEditRow(BrowserEditRow* pBrowserEditRow)
{
    QM_GUARD_BEGIN
    if (!pBrowserEditRow)
    {
        QM_LOG_NULL(pBrowserEditRow);
        return false;
    }
    if (!listBrowserEditRows.removeOne(pBrowserEditRow))
    {
        QM_LOG_ERROR(QStringLiteral("pBrowserEditRow could not be removed."));
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

bool Browser::removeEditRow()
{
    QM_GUARD_BEGIN
    const int iRow = currentRow();
    const BrowserCell* pBrowserCell = getCell(iRow, currentColumn());
    if (!pBrowserCell)
    {
        QM_WARN_NULL(pBrowserCell);
        return false;
    }
    if (pBrowserCell->getItem())
    {
        QM_LOG_WARN(QStringLiteral(
            "pBrowserCell has a pItem. So it does not stand for a new row which defines a new item."));
        return false;
    }
    BrowserEditRow* pBrowserEditRow = pBrowserCell->getBrowserEditRow();
    if (removeEditRow(pBrowserEditRow))
        delete pBrowserEditRow;
    else
        QM_LOG_ERROR(QStringLiteral("Row N° %1 could not be removed!").arg(iRow));
    removeTableRow(iRow);
    return true;
    QM_GUARD_END(false)
}

void Browser::deleteAllEditRows()
{
    // The rows go with their edit rows, so that no cell points to one
    // that was deleted.
    for (int iRow = rowCount() - 1; iRow >= 0; --iRow)
        if (const BrowserCell* pCell = getCell(iRow, 0))
            if (pCell->getBrowserEditRow())
                removeTableRow(iRow);
    qDeleteAll(listBrowserEditRows);
    listBrowserEditRows.clear();
}
