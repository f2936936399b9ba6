#pragma once
// The editable table of one item kind. So far only the refresh of the row
// of one item; columns, filling and editing follow.

#include <QTableWidget>

class Item;
class OrganizationDB;

class Browser : public QTableWidget
{
    Q_OBJECT

public:
    Browser(OrganizationDB* pOrgaDB, QWidget* pParent = nullptr);
    ~Browser() override = default;

    // Refreshes the row that shows the item.
    bool updateRow(Item* pItem);
    // Selects (or unselects) every row that shows the item; unless
    // bKeepOthers is set the other rows are unselected first.
    bool selectItem(Item* pItem, bool bSelect, bool bKeepOthers);

private:
    OrganizationDB* pOrgaDB = nullptr; // Not owned.
};
