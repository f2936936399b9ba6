/*
 * Fills a QTableWidget with the items of one database and keeps rows, look-ups and selection in
 * step with it. A subclass runs build(), which makes columns, rows and cells in that order and
 * sorts last; reload() and resetFormatting() repeat parts of that path. Every row is written by
 * setRowData, which also enters the column-0 cell in hashItemCells, so an item leads to its cell
 * and the cell's row hint to the row. Cells that are replaced or deleted must leave that hash
 * first, or it would hold dangling pointers. Selection runs both ways, with
 * bUpdatingDatabaseSelection stopping the echo. The edit commands go to member functions of
 * OrganizationDB that the caller names.
 */
#include "Browser/Browser.h"

#include "AppWin/AppWin.h"
#include "Browser/BrowserCell.h"
#include "Browser/BrowserEditDelegate.h"
#include "Browser/BrowserEditRow.h"
#include "Browser/BrowserRowButton.h"
#include "Functions/TextFit.h"
#include "Items/Item.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

// Only the view is set up here. Columns and rows need the pure virtual createColumns, createRows
// and setData, which cannot be called before the subclass exists, so build() is left to the
// subclass.
Browser::Browser(QWidget* pParent, OrganizationDB* pNewOrgaDB, BROWSER_TYPES eNewBrowserType)
    : QTableWidget(pParent), eBrowserType(eNewBrowserType), pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        QM_LOG_ERROR(QStringLiteral("pOrgaDB must not be NULL"));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setAlternatingRowColors(true);
    setTabKeyNavigation(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setCornerButtonEnabled(true);
    // Rows are one line high: wrapping would only cut texts after their
    // first words (instead of eliding them) and cost every repaint dearly.
    setWordWrap(false);
    setShowGrid(true);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionsClickable(true);
    verticalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // Without triggers no click or key opens an editor. setRowData withholds the editable flag
    // under the same condition, so the two must stay in agreement.
    if (!canBeEdited())
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    pBrowserEditDelegate = new BrowserEditDelegate(this);
    setItemDelegate(pBrowserEditDelegate);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &Browser::verticalHeaderItemClicked);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &Browser::sortIndicatorChanged);
    QM_GUARD_END_VOID
}

Browser::~Browser()
{
    // The view does not own its delegate. It is detached before it is deleted, so that the base
    // class destructor, which runs later, finds no pointer to it.
    setItemDelegate(nullptr);
    delete pBrowserEditDelegate;
    qDeleteAll(listBrowserEditRows);
    listBrowserEditRows.clear();
}

// Each step stands left of its &&, so it runs even when an earlier one failed, and the result is
// false if one of them was. The order matters: widths need the columns, cells need the rows, and
// sorting needs the cells.
bool Browser::build()
{
    QM_GUARD_BEGIN
    bool bResult = createColumns();
    // A header is never cut ("s Staff Pos."): its column is at least as wide
    // as the header text needs.
    TextFit::widenColumnsToHeaders(this);
    bResult = createRows() && bResult;
    bResult = setData() && bResult;
    bResult = setDefaultSorting() && bResult;
    // Stretching comes after the widths are set, so that only the last column gives up its width
    // to fill the window.
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// A missing database counts as not editable, so callers that only ask this need no null check of
// their own.
bool Browser::canBeEdited() const
{
    return pOrgaDB && !pOrgaDB->isReadOnly() && pOrgaDB->isSavingAllowed();
}

// ---- columns and rows ----

bool Browser::useSingleHeader(int) const
{
    // By default a column keeps its normal header; a subclass overrides this for columns that have
    // a single-value header.
    return false;
}

bool Browser::createColumnsFromTable()
{
    QM_GUARD_BEGIN
    int iCount = 0;
    const BrowserColumn* pColumns = getBrowserColumns(eBrowserType, &iCount);
    // The count comes first because setHorizontalHeaderLabels only labels columns that exist
    // already.
    setColumnCount(iCount);
    QStringList strListHeaders;
    for (int i = 0; i < iCount; ++i)
    {
        const BrowserColumn& rColumn = pColumns[i];
        strListHeaders.append(rColumn.pszSingleHeader && useSingleHeader(i) ? tr(rColumn.pszSingleHeader)
                                                                            : tr(rColumn.pszHeader));
    }
    setHorizontalHeaderLabels(strListHeaders);
    for (int i = 0; i < iCount; ++i)
        setColumnWidth(i, pColumns[i].iWidth);
    horizontalHeader()->setSortIndicatorShown(true);
    return true;
    QM_GUARD_END(false)
}

// A column that is out of range or not in the kind's table is logged and treated as a plain line
// edit, so the caller still gets a usable mode.
BROWSER_CELL_EDIT_MODES Browser::getEditModeForThisColumn(int iColumn) const
{
    QM_GUARD_BEGIN
    if (iColumn < 0 || iColumn >= columnCount())
    {
        QM_LOG_ERROR(QStringLiteral("Out of range: %1").arg(iColumn));
        return EM_LINE_EDIT;
    }
    const BrowserColumn* pColumn = getBrowserColumn(eBrowserType, iColumn);
    if (!pColumn)
    {
        QM_LOG_WARN(QStringLiteral("Unhandled column: %1").arg(iColumn));
        return EM_LINE_EDIT;
    }
    return pColumn->eEditMode;
    QM_GUARD_END(EM_NONE)
}

// With 10 items and 2 pending edit rows the table gets 12 rows: 0 to 9 wait for setDataFrom, and
// createEditRows fills 10 and 11.
bool Browser::createRowsFor(int iItems)
{
    QM_GUARD_BEGIN
    setRowCount(iItems + listBrowserEditRows.count());
    return createEditRows();
    QM_GUARD_END(false)
}

bool Browser::setDataFrom(const QList<Item*>& aListItems)
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Loading table..."));
    // The state found on entry is put back at the end. When reload() has already switched sorting
    // off, it stays off here and the rows keep their places until reload() sorts.
    const bool bSorting = isSortingEnabled();
    setSortingEnabled(false);
    // The table only grows here and never shrinks, because the rows behind the items belong to the
    // edit rows.
    if (rowCount() < aListItems.count())
        setRowCount(aListItems.count());
    bool bResult = true;
    {
        // The rows exist already: the cells go in without a notice (and a
        // repaint) per cell; one repaint follows.
        const QSignalBlocker aBlockModel(model());
        // The call stands left of &&, so a row that fails does not keep the following rows from
        // being filled.
        for (int i = 0; i < aListItems.count(); ++i)
            bResult = setRowData(i, aListItems.at(i), nullptr) && bResult;
    }
    // With the model's signals blocked neither the cells nor the row buttons announced themselves,
    // so both areas have to be repainted by hand.
    viewport()->update();
    verticalHeader()->viewport()->update();
    if (bSorting)
        setSortingEnabled(true);
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// Gives one row a new header button and new cells, for an item or for an edit row. A row number
// outside the table is not an error: the row is appended at the end, which addItem relies on.
bool Browser::setRowData(int iRow, Item* pItem, BrowserEditRow* pBrowserEditRow)
{
    QM_GUARD_BEGIN
    const bool bSorting = isSortingEnabled();
    // A sort between two cells could move the row, and the remaining cells would land in a
    // different one.
    if (bSorting)
        setSortingEnabled(false);
    if (iRow >= rowCount() || iRow < 0)
    {
        iRow = rowCount();
        insertRow(iRow);
    }
    // setItem deletes the old cell of this place, so its hash entry has to go while the cell still
    // exists.
    forgetRow(iRow);
    // The table takes ownership of the button and of the cells below, so nothing here deletes
    // them.
    BrowserRowButton* pButton = new BrowserRowButton();
    pButton->iRowHint = iRow;
    setVerticalHeaderItem(iRow, pButton);

    int iCount = 0;
    const BrowserColumn* pColumns = getBrowserColumns(eBrowserType, &iCount);
    const bool bEditable = canBeEdited();
    // Rows without an item cannot be selected, since they have nothing to hand to the database,
    // but they still take drops.
    Qt::ItemFlags eFlags = Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    if (pItem)
        eFlags |= Qt::ItemIsSelectable;
    for (int iColumn = 0; iColumn < columnCount(); ++iColumn)
    {
        BrowserCell* pCell = new BrowserCell(pItem, pBrowserEditRow, iColumn);
        // The first test keeps the index inside the column table should the widget have more
        // columns than the table describes. Columns of mode EM_NONE stay read-only even in an
        // editable database.
        const bool bTextColumn = iColumn < iCount && pColumns[iColumn].eEditMode != EM_NONE;
        pCell->setFlags(bEditable && bTextColumn ? eFlags | Qt::ItemIsEditable : eFlags);
        setItem(iRow, iColumn, pCell);
        if (iColumn == 0)
        {
            // Only column 0 carries the row hint and the hash entry; one cell per row is enough to
            // find the row again.
            pCell->iRowHint = iRow;
            if (pItem)
                hashItemCells.insert(pItem, pCell);
        }
    }
    if (bSorting)
        setSortingEnabled(true);
    return true;
    QM_GUARD_END(false)
}

// Switching sorting on is what sorts, by the indicator set just before. Sorting is therefore off
// while the indicator changes, and it is on afterwards whatever it was before.
bool Browser::setDefaultSorting()
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Sorting..."));
    setSortingEnabled(false);
    setSortIndicator(0, Qt::AscendingOrder);
    setSortingEnabled(true);
    AppWin::endWait();
    return true;
    QM_GUARD_END(false)
}

bool Browser::reload()
{
    QM_GUARD_BEGIN
    hashItemCells.clear();
    // Refilled unsorted: a sorted table moves a row as soon as its cells go
    // in, and the pending edit rows given back first would move to the top
    // and be overwritten by the item rows. The sorting follows at the end.
    const bool bSorting = isSortingEnabled();
    setSortingEnabled(false);
    // This deletes the cells, which is why the hash had to be emptied first. The row and column
    // headers stay.
    clearContents();
    bool bResult = createRows();
    bResult = setData() && bResult;
    if (bSorting)
        setSortingEnabled(true);
    // The sorting call comes first so that it also runs after a failed fill.
    return setDefaultSorting() && bResult;
    QM_GUARD_END(false)
}

// Goes further than reload(): the columns are thrown away too, so headers and widths come back as
// createColumns makes them. The table's own signals are blocked while it is half built.
void Browser::resetFormatting()
{
    QM_GUARD_BEGIN
    {
        const QSignalBlocker aBlock(this);
        hashItemCells.clear();
        clear();
        setRowCount(0);
        setColumnCount(0);
        createColumns();
        TextFit::widenColumnsToHeaders(this);
        const bool bSorting = isSortingEnabled();
        setSortingEnabled(false);
        createRows();
        setData();
        if (bSorting)
            setSortingEnabled(true);
        setDefaultSorting();
    }
    // Done after the block has ended, so that listeners hear of the new current cell. NoUpdate
    // leaves the selection alone, and an empty table has no cell to go to.
    if (rowCount() > 0 && columnCount() > 0)
        setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    QM_GUARD_END_VOID
}

// ---- look-ups ----

BrowserCell* Browser::getCell(int iRow, int iColumn) const
{
    // The type is checked before the cast, since a place may be empty or hold a plain
    // QTableWidgetItem; both give null.
    QTableWidgetItem* pTableItem = item(iRow, iColumn);
    if (!pTableItem || pTableItem->type() != BrowserCell::BROWSER_CELL_TYPE)
        return nullptr;
    return static_cast<BrowserCell*>(pTableItem);
}

// Null is also the normal answer for an edit row, whose cells have no item. Callers cannot take it
// as a sign of a bad row number.
Item* Browser::getItem(int iRow) const
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= rowCount())
    {
        QM_LOG_WARN(QStringLiteral("iRow is out of range. iRow = %1, rowCount() = %2").arg(iRow).arg(rowCount()));
        return nullptr;
    }
    const BrowserCell* pCell = getCell(iRow, 0);
    return pCell ? pCell->getItem() : nullptr;
    QM_GUARD_END(nullptr)
}

BrowserEditRow* Browser::getBrowserEditRow(int iRow) const
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= rowCount())
    {
        QM_LOG_ERROR(QStringLiteral("Out of range. iRow = %1, rowCount() = %2").arg(iRow).arg(rowCount()));
        return nullptr;
    }
    const BrowserCell* pCell = getCell(iRow, 0);
    return pCell ? pCell->getBrowserEditRow() : nullptr;
    QM_GUARD_END(nullptr)
}

// Const because only the hints change, which are a cache of the positions. It walks the whole
// table, so it runs only when a hint has proved wrong.
void Browser::rebuildRowHints() const
{
    for (int iRow = 0; iRow < rowCount(); ++iRow)
    {
        if (const BrowserCell* pCell = getCell(iRow, 0))
            pCell->iRowHint = iRow;
        QTableWidgetItem* pHeader = verticalHeaderItem(iRow);
        if (pHeader && pHeader->type() == BrowserRowButton::BROWSER_ROW_BUTTON_TYPE)
            static_cast<BrowserRowButton*>(pHeader)->iRowHint = iRow;
    }
}

// The hash gives the cell and the cell's hint gives the row, which is then checked. If the hint
// says 3 but sorting moved the cell to 7, item(3, 0) is another cell, the hints are rebuilt, and
// the answer is 7. The result is -1 for an item without a row.
int Browser::whichRowIsThisItem(const Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return -1;
    }
    const BrowserCell* pCell = hashItemCells.value(pItem);
    if (!pCell)
        return -1;
    // Sorting and removed rows move cells: one pass puts every hint right.
    if (item(pCell->iRowHint, 0) != pCell)
        rebuildRowHints();
    return item(pCell->iRowHint, 0) == pCell ? pCell->iRowHint : -1;
    QM_GUARD_END(-1)
}

int Browser::getRow(const BrowserRowButton* pButton) const
{
    QM_GUARD_BEGIN
    if (!pButton)
        return -1;
    // The same check as for cells, made with the header item: a hint counts only if this very
    // button sits at that row.
    if (verticalHeaderItem(pButton->iRowHint) != pButton)
        rebuildRowHints();
    return verticalHeaderItem(pButton->iRowHint) == pButton ? pButton->iRowHint : -1;
    QM_GUARD_END(-1)
}

// Must run before the row's cell is deleted or replaced. The entry is removed only if it points to
// this cell, so an item that already has a newer cell elsewhere keeps its entry.
void Browser::forgetRow(int iRow)
{
    const BrowserCell* pCell = getCell(iRow, 0);
    if (pCell && pCell->getItem() && hashItemCells.value(pCell->getItem()) == pCell)
        hashItemCells.remove(pCell->getItem());
}

void Browser::removeTableRow(int iRow)
{
    // removeRow deletes the cells, so the hash entry goes first. The hints of the rows below are
    // now one too high and are corrected at the next look-up.
    forgetRow(iRow);
    // The rows left keep their selection; the database learns of the
    // removed item from its deletion.
    const QSignalBlocker aBlockSelection(selectionModel());
    removeRow(iRow);
    viewport()->update();
}

Item* Browser::getCurrentItem() const
{
    QM_GUARD_BEGIN
    const QTableWidgetItem* pCurrent = currentItem();
    // The current cell can lie outside the selection, for example after a deselection; the focus
    // alone does not make an item current here.
    if (!pCurrent || !pCurrent->isSelected())
        return nullptr;
    return getItem(currentRow());
    QM_GUARD_END(nullptr)
}

// A row counts as selected when its column-0 cell is, the same rule selectionChanged uses. Cells
// marked only in columns 3 to 5 form a range with left() 3 and do not count.
bool Browser::areThereSelectedRows() const
{
    QM_GUARD_BEGIN
    const QItemSelection aSelection = selectionModel()->selection();
    for (const QItemSelectionRange& rRange : aSelection)
        if (rRange.left() == 0)
            return true;
    return false;
    QM_GUARD_END(false)
}

// ---- items coming and going ----

bool Browser::addItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // An item that already has a row is a success and gets no second one, which the hash with its
    // one cell per item could not represent.
    if (containsThisItem(pItem))
        return true;
    BROWSER_TYPES eType = BT_PERSONS;
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        eType = BT_PERSONS;
        break;
    case ORGA_ITEM_MATERIAL:
        eType = BT_MATERIALS;
        break;
    case ORGA_ITEM_WORKGROUP:
        eType = BT_WORKGROUPS;
        break;
    case ORGA_ITEM_DEPARTMENT:
        eType = BT_DEPARTMENTS;
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        eType = BT_ROLES;
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
        return false;
    }
    // An item of another kind is simply not shown here; false without a log entry tells the caller
    // that no row was added.
    if (eType != eBrowserType)
        return false;
    // The row count is one past the last row, so setRowData appends.
    return setRowData(rowCount(), pItem, nullptr);
    QM_GUARD_END(false)
}

// Removes only the row; the item itself is not deleted. An item without a row also gives true,
// since there is nothing left to do.
bool Browser::removeItem(Item* pItem)
{
    QM_GUARD_BEGIN
    const int iRow = whichRowIsThisItem(pItem);
    if (iRow >= 0)
        removeTableRow(iRow);
    return true;
    QM_GUARD_END(false)
}

void Browser::updateRow(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    const int iRow = whichRowIsThisItem(pItem);
    if (iRow >= 0)
        updateRow(iRow);
    QM_GUARD_END_VOID
}

// Drops the cached values and icons, so that the next paint reads the item again. Cells of an edit
// row keep theirs, because invalidate() leaves cells without an item alone.
void Browser::updateRow(int iRow)
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= rowCount())
        return;
    for (int iColumn = 0; iColumn < columnCount(); ++iColumn)
    {
        if (BrowserCell* pCell = getCell(iRow, iColumn))
            pCell->invalidate();
        emit cellChanged(iRow, iColumn);
    }
    // Only the strip of this row is repainted, over the full width of the viewport.
    viewport()->update(QRect(0, rowViewportPosition(iRow), viewport()->width(), rowHeight(iRow)));
    QM_GUARD_END_VOID
}

bool Browser::itemChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_ERROR(QStringLiteral("pItem is NULL"));
        return false;
    }
    if (containsThisItem(pItem))
    {
        updateRow(pItem);
        // One sort after the changes, not one per setter.
        scheduleResort();
    }
    return true;
    QM_GUARD_END(false)
}

// ---- selection ----

bool Browser::selectRow(int iRow, bool bSelect)
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= rowCount())
    {
        QM_LOG_WARN(QStringLiteral("Out of range: iRow = %1 rows: %2").arg(iRow).arg(rowCount()));
        return false;
    }
    // The range starts at column 0, which makes the row count as selected for areThereSelectedRows
    // and selectionChanged. Other rows keep their state, as neither flag clears.
    const QItemSelection aRow(model()->index(iRow, 0), model()->index(iRow, columnCount() - 1));
    selectionModel()->select(aRow, bSelect ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    return true;
    QM_GUARD_END(false)
}

bool Browser::selectItem(Item* pItem, bool bSelect, bool bKeepOthers)
{
    QM_GUARD_BEGIN
    if (bUpdatingDatabaseSelection)
        return true;
    bool bResult = true;
    // This also deselects the items of the kind in the database, not just the rows.
    if (!bKeepOthers)
        bResult = selectAll(false);
    const int iRow = whichRowIsThisItem(pItem);
    if (iRow >= 0)
        bResult = selectRow(iRow, bSelect) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// The database goes first, then the table. Without a database the rows still change, but the
// result is false.
bool Browser::selectAll(bool bSelect)
{
    QM_GUARD_BEGIN
    bool bResult = false;
    if (pOrgaDB)
    {
        // The flag falls back to its old value when the block is left, including through the early
        // return for an unhandled kind.
        const QScopedValueRollback<bool> aUpdating(bUpdatingDatabaseSelection, true);
        switch (eBrowserType)
        {
        case BT_PERSONS:
            bResult = pOrgaDB->selectAllPersons(bSelect);
            break;
        case BT_ROLES:
            bResult = pOrgaDB->selectAllRoles(bSelect);
            break;
        case BT_MATERIALS:
            bResult = pOrgaDB->selectAllMaterials(bSelect);
            break;
        case BT_DEPARTMENTS:
            bResult = pOrgaDB->selectAllDepartments(bSelect);
            break;
        case BT_WORKGROUPS:
            bResult = pOrgaDB->selectAllWorkgroups(bSelect);
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled eBrowserType: %1").arg(eBrowserType));
            return false;
        }
    }
    if (bSelect)
        QTableWidget::selectAll();
    else
        clearSelection();
    return bResult;
    QM_GUARD_END(false)
}

bool Browser::editSelectAll()
{
    return selectAll(true);
}

// The two arguments carry only the difference, while the database gets the complete list, so the
// whole selection is read from the model.
void Browser::selectionChanged(const QItemSelection& rSelected, const QItemSelection& rDeselected)
{
    QM_GUARD_BEGIN
    // The items of the rows whose column-0 cell is selected, in row order.
    QVector<int> aRows;
    const QItemSelection aSelection = selectionModel()->selection();
    for (const QItemSelectionRange& rRange : aSelection)
        if (rRange.left() == 0)
            for (int iRow = rRange.top(); iRow <= rRange.bottom(); ++iRow)
                aRows.append(iRow);
    // Ranges come in the order they were selected and may overlap: 5 to 6, then 2 to 5 gives 5, 6,
    // 2, 3, 4, 5. Sorted and without duplicates that is 2 to 6, so no item is handed over twice.
    std::sort(aRows.begin(), aRows.end());
    aRows.erase(std::unique(aRows.begin(), aRows.end()), aRows.end());
    QList<Item*> aListItems;
    aListItems.reserve(aRows.count());
    for (int iRow : aRows)
        if (const BrowserCell* pCell = getCell(iRow, 0))
            if (pCell->getItem())
                aListItems.append(pCell->getItem());
    if (pOrgaDB)
    {
        const QScopedValueRollback<bool> aUpdating(bUpdatingDatabaseSelection, true);
        switch (eBrowserType)
        {
        case BT_PERSONS:
            pOrgaDB->selectPersons(aListItems);
            break;
        case BT_ROLES:
            pOrgaDB->selectRoles(aListItems);
            break;
        case BT_MATERIALS:
            pOrgaDB->selectMaterials(aListItems);
            break;
        case BT_DEPARTMENTS:
            pOrgaDB->selectDepartments(aListItems);
            break;
        case BT_WORKGROUPS:
            pOrgaDB->selectWorkgroups(aListItems);
            break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled eBrowserType: %1").arg(eBrowserType));
            break;
        }
    }
    if (pAppWin)
    {
        const bool bSelected = !aListItems.isEmpty();
        pAppWin->setSomethingSelected(bSelected, bSelected, bSelected);
        if (Item* pCurrent = getCurrentItem())
            if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
                pPropertyBox->setMode(pCurrent, nullptr, nullptr, nullptr, nullptr, false, true, -1);
    }
    AppWin::endWait(tr("Selected: %L1").arg(aListItems.count()));
    // The base class repaints the cells whose selection changed; its call stands after the guarded
    // part.
    QM_GUARD_END_VOID
    QTableWidget::selectionChanged(rSelected, rDeselected);
}

// ---- edit commands ----

bool Browser::isCutPossible() const
{
    return canBeEdited() && areThereSelectedRows();
}

bool Browser::isCopyPossible() const
{
    return areThereSelectedRows();
}

bool Browser::isDeletePossible() const
{
    return canBeEdited() && areThereSelectedRows();
}

// The base versions of the edit commands do nothing and report false. A kind that supports one
// overrides it and can use cutWith, copyWith, pasteOnSelected or deleteWith.
bool Browser::editCut()
{
    return false;
}

bool Browser::editCopy()
{
    return false;
}

bool Browser::editPaste()
{
    return false;
}

bool Browser::editDelete(bool)
{
    return false;
}

bool Browser::pasteOnSelected(const QList<Item*>& aListTargets,
                              bool (OrganizationDB::*pfnPaste)(const QList<Item*>&))
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    AppWin::showWait(tr("Pasting..."));
    const bool bResult = (pOrgaDB->*pfnPaste)(aListTargets);
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// The slots call the virtual commands, so a signal reaches the override of the kind; the result is
// dropped.
void Browser::slotEditCut()
{
    editCut();
}

void Browser::slotEditCopy()
{
    editCopy();
}

void Browser::slotEditPaste()
{
    editPaste();
}

void Browser::slotEditDelete(bool bSilently)
{
    editDelete(bSilently);
}

// Pasting needs an editable database first and a clipboard second; only then is the clipboard
// asked whether its content fits the place.
bool Browser::canPasteAt(int iClipboardFocus, bool bLogMissing) const
{
    QM_GUARD_BEGIN
    if (!canBeEdited())
        return false;
    MyClipboard* pClipboard = pAppWin ? pAppWin->getMyClipboard() : nullptr;
    if (!pClipboard)
    {
        if (bLogMissing)
            QM_LOG_NULL(pClipboard);
        return false;
    }
    return pClipboard->canSatisfyThis(static_cast<CLIPBOARD_FOCUS>(iClipboardFocus));
    QM_GUARD_END(false)
}

bool Browser::cutWith(bool (OrganizationDB::*pfnCut)())
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    if (!canBeEdited())
        return false;
    return (pOrgaDB->*pfnCut)();
    QM_GUARD_END(false)
}

// Unlike cutting and deleting, copying does not ask canBeEdited, so it also works in a read-only
// database, in line with isCopyPossible.
bool Browser::copyWith(bool (OrganizationDB::*pfnCopy)())
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return (pOrgaDB->*pfnCopy)();
    QM_GUARD_END(false)
}

// No row is touched here; the table only passes the command and bSilently on to the database.
bool Browser::deleteWith(bool (OrganizationDB::*pfnDelete)(bool), bool bSilently)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    if (!canBeEdited())
        return false;
    return (pOrgaDB->*pfnDelete)(bSilently);
    QM_GUARD_END(false)
}
