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
    return createRowsFor(pOrgaDB ? pOrgaDB->getWorkgroups().count() : 0);
}

bool WorkgroupBrowser::setData()
{
    return setDataFrom(pOrgaDB ? pOrgaDB->getWorkgroupsAsList(false, true) : QList<Item*>());
}

Item* WorkgroupBrowser::createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow)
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
    Workgroup* pWorkgroup =
        pOrgaDB->createAWorkgroup(pBrowserEditRow->columnText(0), pBrowserEditRow->columnText(1),
                                  pBrowserEditRow->columnText(3), pBrowserEditRow->columnText(6), this);
    Item* pResult = finishCreation(pWorkgroup, pRememberedCell, pBrowserEditRow);
    if (bSorting)
        setSortingEnabled(true);
    return pResult;
    QM_GUARD_END(nullptr)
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
    return pasteOnSelected(pOrgaDB->getSelectedWorkgroupsAsList(false, true), &OrganizationDB::pasteOnWorkgroups);
}

bool WorkgroupBrowser::editDelete(bool bSilently)
{
    return deleteWith(&OrganizationDB::deleteSelectedWorkgroups, bSilently);
}
