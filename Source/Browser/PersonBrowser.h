/*
 * Declares the person table, whose overrides supply its rows and items, create persons and run the
 * clipboard commands.
 */
#pragma once
// The table of the database's persons.

#include "Browser/Browser.h"

class PersonBrowser : public Browser
{
    Q_OBJECT

public:
    PersonBrowser(QWidget* pParent, OrganizationDB* pOrgaDB);
    ~PersonBrowser() override = default;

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
    // Answered per column from the database's rules; false without a database.
    bool useSingleHeader(int iColumn) const override;
};
