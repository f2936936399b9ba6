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

// Without rows nothing can be cut, copied, pasted or deleted.

bool Browser::isCutPossible() const
{
    return false;
}

bool Browser::isCopyPossible() const
{
    return false;
}

bool Browser::isPastePossible() const
{
    return false;
}

bool Browser::isDeletePossible() const
{
    return false;
}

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

bool Browser::editSelectAll()
{
    return false;
}

bool Browser::itemChanged(Item* pItem)
{
    return updateRow(pItem);
}

bool Browser::addItem(Item*)
{
    return false;
}

bool Browser::removeItem(Item*)
{
    return false;
}

bool Browser::defineNewObject()
{
    return false;
}

Item* Browser::getCurrentItem() const
{
    return nullptr;
}
