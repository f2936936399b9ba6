#include "Browser/Browser.h"

Browser::Browser(OrganizationDB* pNewOrgaDB, QWidget* pParent) : QTableWidget(pParent), pOrgaDB(pNewOrgaDB) {}

bool Browser::updateRow(Item*)
{
    // The table has no rows of items yet.
    viewport()->update();
    return true;
}
