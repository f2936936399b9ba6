/*
 * Declares the material table, whose overrides supply its rows and items, create materials and run
 * the clipboard commands.
 */
#pragma once
// The table of the database's material resources, servers included.

#include "Browser/Browser.h"

class MaterialBrowser : public Browser
{
    Q_OBJECT

public:
    MaterialBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~MaterialBrowser() override = default;

    bool createColumns() override;
    bool createRows() override;
    bool setData() override;
    Item* createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow) override;
    bool isPastePossible() const override;
    bool editCut() override;
    bool editCopy() override;
    bool editPaste() override;
    bool editDelete(bool bSilently) override;

protected:
    // True selects the header for a single value, which depends on what the database allows in
    // that column.
    bool useSingleHeader(int iColumn) const override;
};
