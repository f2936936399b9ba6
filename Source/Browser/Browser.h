#pragma once
// The editable table of all items of one kind of a database: one row per
// item, one column per property, cells edited in place and written straight
// into the items, edit rows at the top for new items, cut, copy, paste and
// delete through the program's item clipboard, drops of vCards and
// pictures, and the database's selection kept in step with the rows.
// The document window owns the table; the five subclasses give the
// columns and the kind's database operations.
//
// Browser.cpp: construction, rows, filling, look-ups and selection;
// BrowserEditRows.cpp: edit rows; BrowserInput.cpp: keys, cursor, context
// menu, drag and drop, closing.

#include "Browser/BrowserTypes.h"

#include <QHash>
#include <QList>
#include <QTableWidget>

#include <functional>

class BrowserCell;
class BrowserEditDelegate;
class BrowserEditRow;
class BrowserRowButton;
class Item;
class OrganizationDB;
class QMenu;
class QMimeData;

class Browser : public QTableWidget
{
    Q_OBJECT

public:
    Browser(QWidget* pParent, OrganizationDB* pOrgaDB, BROWSER_TYPES eBrowserType);
    ~Browser() override;

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    BROWSER_TYPES getBrowserType() const { return eBrowserType; }

    // ---- the kind's part ----
    virtual bool createColumns() = 0;
    virtual bool createRows() = 0;
    virtual bool setData() = 0;
    virtual bool setRowData(int iRow, Item* pItem, BrowserEditRow* pBrowserEditRow);
    virtual bool setDefaultSorting();
    virtual Item* createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow) = 0;
    virtual BROWSER_CELL_EDIT_MODES getEditModeForThisColumn(int iColumn) const;
    virtual bool isCutPossible() const;
    virtual bool isCopyPossible() const;
    virtual bool isPastePossible() const = 0;
    virtual bool isDeletePossible() const;
    virtual bool editCut();
    virtual bool editCopy();
    virtual bool editPaste();
    virtual bool editDelete(bool bSilently);
    // Selects all rows and all items of the kind (the main window's Select All).
    virtual bool editSelectAll();
    // Re-sorts by the current sort column when the item has a row.
    virtual bool itemChanged(Item* pItem);

    // ---- sorting ----
    // The table sorts its rows itself, by the cells' comparison (numbers
    // for counts, texts otherwise): switched on it sorts by the header's
    // sort indicator at once and again after each header click, after an
    // edit of the sort column and when sorting is switched on again.
    void setSortingEnabled(bool bEnable);
    bool isSortingEnabled() const { return bSortingOn; }
    void sortItems(int iColumn, Qt::SortOrder eOrder = Qt::AscendingOrder);

    // ---- called from outside ----
    bool addItem(Item* pItem);
    bool removeItem(Item* pItem);
    void updateRow(Item* pItem);
    void updateRow(int iRow);
    bool selectItem(Item* pItem, bool bSelect, bool bKeepOthers);
    bool selectAll(bool bSelect);
    using QTableWidget::selectAll;
    bool selectRow(int iRow, bool bSelect);
    using QTableWidget::selectRow;
    Item* getCurrentItem() const;
    bool reload();

    // ---- queries ----
    Item* getItem(int iRow) const;
    BrowserEditRow* getBrowserEditRow(int iRow) const;
    int whichRowIsThisItem(const Item* pItem) const;
    bool containsThisItem(const Item* pItem) const { return whichRowIsThisItem(pItem) != -1; }
    int getRow(const BrowserRowButton* pButton) const;
    bool areThereSelectedRows() const;
    bool isInEditingState() const { return state() == QAbstractItemView::EditingState; }
    // Whether cells may be edited and new items typed: not in a database
    // that cannot be saved (read-only, or its rights refuse saving).
    bool canBeEdited() const;
    int countEditRows() const { return listBrowserEditRows.count(); }
    const QList<BrowserEditRow*>& getBrowserEditRows() const { return listBrowserEditRows; }
    bool appendEditRow();
    // Takes an edit row out of the list of pending ones; false when it is
    // not there.
    bool removeEditRow(BrowserEditRow* pBrowserEditRow);
    // The context menu's entries for the current cell, built anew each time.
    QMenu* createContextMenu();
    bool dropVisitCardFiles(const QStringList& strListFiles);

public slots:
    void resetFormatting();
    bool defineNewObject();
    void showProperties();
    void openRelationsGraph();
    void openItemInLotusNotes();
    void editCell();
    bool removeEditRow();
    void verticalHeaderItemClicked(int iSection);
    void slotEditCut();
    void slotEditCopy();
    void slotEditPaste();
    void slotEditDelete(bool bSilently = false);

private slots:
    void sortIndicatorChanged(int iSection, Qt::SortOrder eOrder);
    void resortAfterEdit();
    void scheduleResort();

protected:
    // The construction every subclass runs once its own part is there:
    // columns, rows, filling and default sorting; false when one failed.
    bool build();
    // The columns of the kind's table (headers, widths) and the headers'
    // alternatives; true.
    bool createColumnsFromTable();
    // The row count: the items plus one row per pending edit row.
    bool createRowsFor(int iItems);
    // Fills the rows with the items, in the order given.
    bool setDataFrom(const QList<Item*>& aListItems);
    // Gives the rows after the item rows back their pending edit rows.
    bool createEditRows();
    // The alternative header of a column (a database allowing one value only).
    virtual bool useSingleHeader(int iColumn) const;
    // Whether the program's item clipboard holds something to paste at
    // that place (a CLIPBOARD_FOCUS); bLogMissing logs a missing clipboard.
    bool canPasteAt(int iClipboardFocus, bool bLogMissing) const;
    // The edit commands of a kind: its database operations.
    bool cutWith(bool (OrganizationDB::*pfnCut)());
    bool copyWith(bool (OrganizationDB::*pfnCopy)());
    bool deleteWith(bool (OrganizationDB::*pfnDelete)(bool), bool bSilently);
    // The common paste: the selected items of the kind are the targets.
    bool pasteOnSelected(const QList<Item*>& aListTargets, bool (OrganizationDB::*pfnPaste)(const QList<Item*>&));
    // Creating the item of an edit row: with sorting off, the database's
    // creation (fnCreate, given the row's values) and, when it succeeded,
    // the edit row's removal; a refusal keeps the row for a correction.
    Item* createFromRow(int iRow, BrowserEditRow* pBrowserEditRow,
                        const std::function<Item*(const BrowserEditRow&)>& fnCreate);

    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    void selectionChanged(const QItemSelection& rSelected, const QItemSelection& rDeselected) override;
    QModelIndex moveCursor(CursorAction eCursorAction, Qt::KeyboardModifiers eModifiers) override;

    BROWSER_TYPES eBrowserType;
    QList<BrowserEditRow*> listBrowserEditRows; // Owned.
    OrganizationDB* pOrgaDB = nullptr;          // Not owned.

private:
    BrowserCell* getCell(int iRow, int iColumn) const;
    int getRowOfCell(const BrowserCell* pCell) const;
    // Writes the value of an open editor into its cell and closes it.
    void commitOpenEditor();
    void forgetRow(int iRow);
    void removeTableRow(int iRow);
    void rebuildRowHints() const;
    bool acceptsDrop(const QMimeData* pMimeData) const;
    bool dropOnRow(QDropEvent* pEvent, int iRow);
    void deleteAllEditRows();
    void setSortIndicator(int iColumn, Qt::SortOrder eOrder);
    void sortRows(int iColumn, Qt::SortOrder eOrder);
    // An edited cell of the sort column puts its row in place afterwards.
    friend class BrowserCell;
    void cellEdited(const BrowserCell* pCell);

    BrowserEditDelegate* pBrowserEditDelegate = nullptr; // Owned (deleted in the destructor).
    // The column-0 cell of each item's row: finds a row without scanning.
    QHash<const Item*, BrowserCell*> hashItemCells;
    // Set while the table hands its selection to the database (or the
    // database selects all items of the kind for the table): the items'
    // own calls back into selectItem are answered by the table's state.
    bool bUpdatingDatabaseSelection = false;
    bool bSortingOn = false;
    bool bResortPending = false;
};
