/*
 * Feeds the workgroup table from the organization database, creates workgroups from edit rows and
 * passes the clipboard and delete operations to base class helpers.
 */
#include "Browser/WorkgroupBrowser.h"

#include "Browser/BrowserCell.h"
#include "Browser/BrowserEditRow.h"
#include "Items/Group/Workgroup.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

WorkgroupBrowser::WorkgroupBrowser(QWidget* pParent, OrganizationDB* pOrgaDB)
    : Browser(pParent, pOrgaDB, BT_WORKGROUPS)
{
    build();
}

bool WorkgroupBrowser::createColumns()
{
    return createColumnsFromTable();
}

bool WorkgroupBrowser::createRows()
{
    // The count comes from getWorkgroups but the items from getWorkgroupsAsList, so the two have
    // to agree.
    return createRowsFor(pOrgaDB ? pOrgaDB->getWorkgroups().count() : 0);
}

bool WorkgroupBrowser::setData()
{
    return setDataFrom(pOrgaDB ? pOrgaDB->getWorkgroupsAsList(false, true) : QList<Item*>());
}

Item* WorkgroupBrowser::createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow)
{
    return createFromRow(iRow, pBrowserEditRow, [this](const BrowserEditRow& rRow) -> Item* {
        // Reads columns 0, 1, 3 and 6 only; the numbers are positions in the workgroup column
        // table.
        return pOrgaDB->createAWorkgroup(rRow.columnText(0), rRow.columnText(1), rRow.columnText(3),
                                         rRow.columnText(6), this);
    });
}

bool WorkgroupBrowser::isPastePossible() const
{
    return canPasteAt(CF_WORKGROUP_TABLE, false);
}

bool WorkgroupBrowser::editCut()
{
    return cutWith(&OrganizationDB::cutSelectedWorkgroups);
}

bool WorkgroupBrowser::editCopy()
{
    return copyWith(&OrganizationDB::copySelectedWorkgroups);
}

bool WorkgroupBrowser::editPaste()
{
    if (!pOrgaDB || !canBeEdited())
        return false;
    // The flags are the same as in setData, so that the selection is asked for in the way the
    // table was filled.
    return pasteOnSelected(pOrgaDB->getSelectedWorkgroupsAsList(false, true), &OrganizationDB::pasteOnWorkgroups);
}

bool WorkgroupBrowser::editDelete(bool bSilently)
{
    return deleteWith(&OrganizationDB::deleteSelectedWorkgroups, bSilently);
}
