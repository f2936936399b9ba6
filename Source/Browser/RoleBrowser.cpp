#include "Browser/RoleBrowser.h"

#include "Browser/BrowserCell.h"
#include "Browser/BrowserEditRow.h"
#include "Items/Group/Role.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

RoleBrowser::RoleBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pParent, pOrgaDB, BT_ROLES)
{
    if (!build())
        QM_LOG_WARN(QStringLiteral("Something went wrong in RoleBrowser::RoleBrowser"));
}

bool RoleBrowser::createColumns()
{
    return createColumnsFromTable();
}

bool RoleBrowser::createRows()
{
    return createRowsFor(pOrgaDB ? pOrgaDB->getRoles().count() : 0);
}

bool RoleBrowser::setData()
{
    return setDataFrom(pOrgaDB ? pOrgaDB->getRolesAsList(false) : QList<Item*>());
}

Item* RoleBrowser::createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow)
{
    QM_GUARD_BEGIN
    if (!pBrowserEditRow)
    {
        QM_LOG_ERROR(QStringLiteral("pBrowserEditRow is NULL."));
        return nullptr;
    }
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return nullptr;
    }
    const bool bSorting = isSortingEnabled();
    setSortingEnabled(false);
    BrowserCell* pRememberedCell = static_cast<BrowserCell*>(item(iRow, 0));
    Role* pRole = pOrgaDB->createARole(pBrowserEditRow->columnText(0), pBrowserEditRow->columnText(1),
                                       pBrowserEditRow->columnText(3), this);
    Item* pResult = finishCreation(pRole, pRememberedCell, pBrowserEditRow);
    if (bSorting)
        setSortingEnabled(true);
    return pResult;
    QM_GUARD_END(nullptr)
}

bool RoleBrowser::isPastePossible() const
{
    return canPasteAt(CF_ROLE_TABLE, true);
}

bool RoleBrowser::editCut()
{
    return cutWith(&OrganizationDB::cutSelectedRoles);
}

bool RoleBrowser::editCopy()
{
    return copyWith(&OrganizationDB::copySelectedRoles);
}

bool RoleBrowser::editPaste()
{
    if (!pOrgaDB || !canBeEdited())
        return false;
    return pasteOnSelected(pOrgaDB->getSelectedRolesAsList(), &OrganizationDB::pasteOnRoles);
}

bool RoleBrowser::editDelete(bool bSilently)
{
    return deleteWith(&OrganizationDB::deleteSelectedRoles, bSilently);
}
