/*
 * Declares the department table, whose overrides supply its rows and items, create departments and
 * run the clipboard commands.
 */
#pragma once
// The table of the database's departments.

#include "Browser/Browser.h"

class DepartmentBrowser : public Browser
{
    Q_OBJECT

public:
    // pOrgaDB may be null: the row count is then 0 and the item list empty.
    DepartmentBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~DepartmentBrowser() override = default;

    bool createColumns() override;
    bool createRows() override;
    bool setData() override;
    Item* createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow) override;
    bool isPastePossible() const override;
    bool editCut() override;
    bool editCopy() override;
    bool editPaste() override;
    bool editDelete(bool bSilently) override;
};
