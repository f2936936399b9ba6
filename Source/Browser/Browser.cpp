#include "Browser/Browser.h"

Browser::Browser(OrganizationDB* pNewOrgaDB, QWidget* pParent) : QTableWidget(pParent), pOrgaDB(pNewOrgaDB) {}

bool Browser::updateRow(Item*)
{
    // The table has no rows of items yet.
    viewport()->update();
    return true;
}

bool Browser::selectItem(Item*, bool, bool bKeepOthers)
{
    // The table has no rows of items yet.
    if (!bKeepOthers)
        clearSelection();
    return true;
}
