/*
 * Declares the role table, whose overrides supply its rows and items, create roles and run the
 * clipboard commands.
 */
#pragma once
// The table of the database's roles.

#include "Browser/Browser.h"

class RoleBrowser : public Browser
{
    Q_OBJECT

public:
    // With a null pOrgaDB the table is given no items.
    RoleBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~RoleBrowser() override = default;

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
