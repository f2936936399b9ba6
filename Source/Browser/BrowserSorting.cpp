// Sorting the rows. The table sorts by itself rather than through the
// toolkit's table model, whose sort builds two lists of model indexes for
// every cell of the table: at 100,000 persons that alone outlasts filling
// the table. Here the rows of the sort column are ordered by the cells'
// comparison and the cells put back in that order; the selection and the
// current cell follow their items.

#include "Browser/Browser.h"

#include "Browser/BrowserCell.h"
#include "log4cxx/LogMacros.h"

#include <QHeaderView>
#include <QHash>
#include <QSignalBlocker>
#include <QTimer>
#include <QVector>

#include <algorithm>

void Browser::setSortingEnabled(bool bEnable)
{
    QM_GUARD_BEGIN
    bSortingOn = bEnable;
    horizontalHeader()->setSortIndicatorShown(true);
    if (bEnable)
        sortRows(horizontalHeader()->sortIndicatorSection(), horizontalHeader()->sortIndicatorOrder());
    QM_GUARD_END_VOID
}

void Browser::sortItems(int iColumn, Qt::SortOrder eOrder)
{
    QM_GUARD_BEGIN
    setSortIndicator(iColumn, eOrder);
    sortRows(iColumn, eOrder);
    QM_GUARD_END_VOID
}

void Browser::setSortIndicator(int iColumn, Qt::SortOrder eOrder)
{
    const QSignalBlocker aBlock(horizontalHeader());
    horizontalHeader()->setSortIndicator(iColumn, eOrder);
    horizontalHeader()->viewport()->update();
}

void Browser::sortIndicatorChanged(int iSection, Qt::SortOrder eOrder)
{
    // A click on a column header while sorting is on.
    if (bSortingOn)
        sortRows(iSection, eOrder);
}

void Browser::cellEdited(const BrowserCell* pCell)
{
    if (!pCell || pCell->getColumn() != horizontalHeader()->sortIndicatorSection())
        return;
    // After the editor has closed, not under it.
    scheduleResort();
}

void Browser::scheduleResort()
{
    if (!bSortingOn || bResortPending)
        return;
    bResortPending = true;
    QTimer::singleShot(0, this, &Browser::resortAfterEdit);
}

void Browser::resortAfterEdit()
{
    bResortPending = false;
    if (bSortingOn && !isInEditingState())
        sortRows(horizontalHeader()->sortIndicatorSection(), horizontalHeader()->sortIndicatorOrder());
}

void Browser::sortRows(int iColumn, Qt::SortOrder eOrder)
{
    QM_GUARD_BEGIN
    const int iRows = rowCount();
    const int iColumns = columnCount();
    if (iColumn < 0 || iColumn >= iColumns || iRows < 2)
        return;

    // What the user had: the selected items' rows and the current cell.
    QVector<const QTableWidgetItem*> aSelected;
    const QItemSelection aSelection = selectionModel()->selection();
    for (const QItemSelectionRange& rRange : aSelection)
        if (rRange.left() == 0)
            for (int iRow = rRange.top(); iRow <= rRange.bottom(); ++iRow)
                aSelected.append(item(iRow, 0));
    const QTableWidgetItem* pCurrent = currentItem();

    // The new order of the rows: a stable sort by the column's cells.
    QVector<QPair<const QTableWidgetItem*, int>> aOrder;
    aOrder.reserve(iRows);
    for (int iRow = 0; iRow < iRows; ++iRow)
        aOrder.append(qMakePair(static_cast<const QTableWidgetItem*>(item(iRow, iColumn)), iRow));
    const auto fnLess = [](const QPair<const QTableWidgetItem*, int>& rLeft,
                           const QPair<const QTableWidgetItem*, int>& rRight) {
        if (!rLeft.first || !rRight.first)
            return rLeft.first && !rRight.first;
        return *rLeft.first < *rRight.first;
    };
    if (eOrder == Qt::AscendingOrder)
        std::stable_sort(aOrder.begin(), aOrder.end(), fnLess);
    else
        std::stable_sort(aOrder.begin(), aOrder.end(),
                         [&fnLess](const QPair<const QTableWidgetItem*, int>& rLeft,
                                   const QPair<const QTableWidgetItem*, int>& rRight) {
                             return fnLess(rRight, rLeft);
                         });

    // The cells of the rows that move go back in that order (a table
    // filled in its sort order moves none); the row headers stay, they
    // number the rows.
    QVector<int> aMoved;
    for (int iRow = 0; iRow < iRows; ++iRow)
        if (aOrder.at(iRow).second != iRow)
            aMoved.append(iRow);
    {
        const QSignalBlocker aBlockModel(model());
        const QSignalBlocker aBlockSelection(selectionModel());
        QHash<int, int> hashTaken; // source row -> its first cell in aCells
        QVector<QTableWidgetItem*> aCells;
        aCells.reserve(aMoved.count() * iColumns);
        for (int iRow : aMoved)
        {
            hashTaken.insert(iRow, aCells.count());
            for (int iCell = 0; iCell < iColumns; ++iCell)
                aCells.append(takeItem(iRow, iCell));
        }
        for (int iRow : aMoved)
        {
            const int iFirst = hashTaken.value(aOrder.at(iRow).second);
            for (int iCell = 0; iCell < iColumns; ++iCell)
                setItem(iRow, iCell, aCells.at(iFirst + iCell));
            if (BrowserCell* pCell = getCell(iRow, 0))
                pCell->iRowHint = iRow;
        }
        // The selection follows its items.
        clearSelection();
        QItemSelection aNewSelection;
        for (const QTableWidgetItem* pCell : aSelected)
        {
            const int iRow = pCell && pCell->type() == BrowserCell::BROWSER_CELL_TYPE
                                 ? getRowOfCell(static_cast<const BrowserCell*>(pCell))
                                 : -1;
            if (iRow >= 0)
                aNewSelection.select(model()->index(iRow, 0), model()->index(iRow, iColumns - 1));
        }
        selectionModel()->select(aNewSelection, QItemSelectionModel::Select);
        if (pCurrent)
            selectionModel()->setCurrentIndex(indexFromItem(pCurrent), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
    verticalHeader()->viewport()->update();
    QM_GUARD_END_VOID
}
