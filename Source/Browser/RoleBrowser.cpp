/*
 * Feeds the role table from the organization database, creates roles from edit rows and passes the
 * clipboard and delete operations to base class helpers.
 */
#include "Browser/RoleBrowser.h"

#include "Browser/BrowserCell.h"
#include "Browser/BrowserEditRow.h"
#include "Items/Group/Role.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

RoleBrowser::RoleBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pParent, pOrgaDB, BT_ROLES)
{
    // A constructor has no result, so a failed build is only logged and the browser object exists
    // all the same.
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
    return createFromRow(iRow, pBrowserEditRow, [this](const BrowserEditRow& rRow) -> Item* {
        // Only columns 0, 1 and 3 are read; column 2 of the new row is ignored.
        return pOrgaDB->createARole(rRow.columnText(0), rRow.columnText(1), rRow.columnText(3), this);
    });
}

bool RoleBrowser::isPastePossible() const
{
    // Roles pass true here, where the department, material, person and workgroup tables pass
    // false.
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
