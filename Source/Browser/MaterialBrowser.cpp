/*
 * Feeds the material table from the organization database and creates a material from a filled-in
 * edit row. The overrides name the count, list or operation to use, and helpers of the base class
 * do the work on the table.
 */
#include "Browser/MaterialBrowser.h"

#include "Browser/BrowserCell.h"
#include "Browser/BrowserEditRow.h"
#include "Items/Material.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

MaterialBrowser::MaterialBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pParent, pOrgaDB, BT_MATERIALS)
{
    build();
}

bool MaterialBrowser::useSingleHeader(int iColumn) const
{
    // Column 4 must stay the departments column of the material table; without a database the
    // ordinary header is kept.
    return iColumn == 4 && pOrgaDB && !pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
}

bool MaterialBrowser::createColumns()
{
    return createColumnsFromTable();
}

bool MaterialBrowser::createRows()
{
    return createRowsFor(pOrgaDB ? pOrgaDB->getMaterials().count() : 0);
}

bool MaterialBrowser::setData()
{
    return setDataFrom(pOrgaDB ? pOrgaDB->getMaterialsAsList() : QList<Item*>());
}

Item* MaterialBrowser::createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow)
{
    return createFromRow(iRow, pBrowserEditRow, [this](const BrowserEditRow& rRow) -> Item* {
        // A capacity left empty (or the editor's empty entry) is "none", -1.
        const QVariant aCapacity = rRow.columnValue(3);
        bool bNumber = false;
        double fCapacity = aCapacity.toString().trimmed().isEmpty() ? -1.0 : aCapacity.toDouble(&bNumber);
        // Text "12.5" stays 12.5 and "0" stays 0, while "abc" leaves bNumber false and "-5" is
        // negative, so both become -1.
        if (!bNumber || fCapacity < 0)
            fCapacity = -1.0;
        // Columns 4 and 5 are not read from the new row.
        return pOrgaDB->createAMaterial(rRow.columnText(0), BrowserCell::splitNames(rRow.columnText(1), false),
                                        rRow.columnText(2), fCapacity, rRow.columnText(6), this);
    });
}

bool MaterialBrowser::isPastePossible() const
{
    return canPasteAt(CF_MATERIAL_TABLE, false);
}

bool MaterialBrowser::editCut()
{
    return cutWith(&OrganizationDB::cutSelectedMaterials);
}

bool MaterialBrowser::editCopy()
{
    return copyWith(&OrganizationDB::copySelectedMaterials);
}

bool MaterialBrowser::editPaste()
{
    // The database is tested first because the selection below is fetched from it before
    // pasteOnSelected runs.
    if (!pOrgaDB || !canBeEdited())
        return false;
    return pasteOnSelected(pOrgaDB->getSelectedMaterialsAsList(), &OrganizationDB::pasteOnMaterials);
}

bool MaterialBrowser::editDelete(bool bSilently)
{
    return deleteWith(&OrganizationDB::deleteSelectedMaterials, bSilently);
}
