/*
 * Feeds the department table from the organization database. The constructor starts the set-up,
 * for which the overrides supply the columns, row count and items, and a filled-in edit row is
 * turned into a new department. Clipboard and delete commands pass the matching OrganizationDB
 * member function to helpers of the base class.
 */
#include "Browser/DepartmentBrowser.h"

#include "Browser/BrowserCell.h"
#include "Browser/BrowserEditRow.h"
#include "Items/Group/Department.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>

DepartmentBrowser::DepartmentBrowser(QWidget* pParent, OrganizationDB* pOrgaDB)
    : Browser(pParent, pOrgaDB, BT_DEPARTMENTS)
{
    // Called in this body because virtual calls reach this class's overrides only once the Browser
    // constructor is done.
    build();
}

bool DepartmentBrowser::createColumns()
{
    return createColumnsFromTable();
}

bool DepartmentBrowser::createRows()
{
    return createRowsFor(pOrgaDB ? pOrgaDB->getDepartments().count() : 0);
}

bool DepartmentBrowser::setData()
{
    return setDataFrom(pOrgaDB ? pOrgaDB->getDepartmentsAsList() : QList<Item*>());
}

Item* DepartmentBrowser::createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow)
{
    return createFromRow(iRow, pBrowserEditRow, [this](const BrowserEditRow& rRow) -> Item* {
        // The database takes the parent's path followed by the new name;
        // without a parent the department is created under its plain name.
        QString strNameAndPath = rRow.columnText(0);
        const QString strParent = rRow.columnText(1).trimmed();
        // A parent of blanks only counts as none, since it is trimmed first; the name itself is
        // not trimmed.
        if (!strParent.isEmpty())
            strNameAndPath = strParent + pOrgaDB->getDepartmentPathDelimiter() + strNameAndPath;
        // The exact translated word in this context means true; any other text, even in different
        // case, means false.
        const bool bStaffPosition = rRow.columnText(3) == QCoreApplication::translate("BrowserEditDelegate", "yes");
        // Column 8 is passed before column 2, so a reordered column table must be matched here.
        return pOrgaDB->createADepartment(strNameAndPath, bStaffPosition, rRow.columnText(8), true, false, this,
                                          rRow.columnText(2));
    });
}

bool DepartmentBrowser::isPastePossible() const
{
    return canPasteAt(CF_DEPARTMENT_TABLE, false);
}

bool DepartmentBrowser::editCut()
{
    return cutWith(&OrganizationDB::cutSelectedDepartments);
}

bool DepartmentBrowser::editCopy()
{
    return copyWith(&OrganizationDB::copySelectedDepartments);
}

bool DepartmentBrowser::editPaste()
{
    if (!pOrgaDB || !canBeEdited())
        return false;
    return pasteOnSelected(pOrgaDB->getSelectedDepartmentsAsList(false), &OrganizationDB::pasteOnDepartments);
}

bool DepartmentBrowser::editDelete(bool bSilently)
{
    return deleteWith(&OrganizationDB::deleteSelectedDepartments, bSilently);
}
