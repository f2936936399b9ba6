#pragma once
// The editable table of one item kind, the base of the five item tables.
// So far the operations the document window and the items call on a table,
// most answering false; columns, filling and editing follow.

#include <QTableWidget>

class Item;
class OrganizationDB;

class Browser : public QTableWidget
{
    Q_OBJECT

public:
    Browser(OrganizationDB* pOrgaDB, QWidget* pParent = nullptr);
    ~Browser() override = default;

    OrganizationDB* getOrgaDB() const { return pOrgaDB; }

    // Refreshes the row that shows the item.
    bool updateRow(Item* pItem);
    // Selects (or unselects) every row that shows the item; unless
    // bKeepOthers is set the other rows are unselected first.
    bool selectItem(Item* pItem, bool bSelect, bool bKeepOthers);

    // The edit commands and their enable questions.
    virtual bool isCutPossible() const;
    virtual bool isCopyPossible() const;
    virtual bool isPastePossible() const;
    virtual bool isDeletePossible() const;
    virtual bool editCut();
    virtual bool editCopy();
    virtual bool editPaste();
    virtual bool editDelete(bool bUnused);
    virtual bool editSelectAll();
    // The rows of one item: refreshed, added, removed.
    virtual bool itemChanged(Item* pItem);
    virtual bool addItem(Item* pItem);
    virtual bool removeItem(Item* pItem);
    // Starts a new item in the edit row at the bottom of the table.
    virtual bool defineNewObject();
    // The item of the current row, or null.
    virtual Item* getCurrentItem() const;

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
};
