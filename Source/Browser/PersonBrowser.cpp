/*
 * Feeds the person table from the organization database, choosing some headers by whether a person
 * may have several values there. New persons are built from the edit row's texts, which are first
 * split into lists or looked up as country and language. Clipboard and delete commands go through
 * base class helpers with the matching OrganizationDB member function.
 */
#include "Browser/PersonBrowser.h"

#include "AppWin/AppWin.h"
#include "Browser/BrowserCell.h"
#include "Browser/BrowserEditRow.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

PersonBrowser::PersonBrowser(QWidget* pParent, OrganizationDB* pOrgaDB) : Browser(pParent, pOrgaDB, BT_PERSONS)
{
    build();
}

bool PersonBrowser::useSingleHeader(int iColumn) const
{
    if (!pOrgaDB)
        return false;
    // These numbers are positions in the person column table: 3 full names, 4 short names, 13
    // departments. Moving a column there means changing them here.
    switch (iColumn)
    {
    case 3:
        return !pOrgaDB->canAPersonHaveMultipleFullNames();
    case 4:
        return !pOrgaDB->canAPersonOrMaterialHaveMultipleShortNames();
    case 13:
        return !pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments();
    default:
        return false;
    }
}

bool PersonBrowser::createColumns()
{
    return createColumnsFromTable();
}

bool PersonBrowser::createRows()
{
    return createRowsFor(pOrgaDB ? pOrgaDB->getPersons().count() : 0);
}

bool PersonBrowser::setData()
{
    return setDataFrom(pOrgaDB ? pOrgaDB->getPersonsAsList() : QList<Item*>());
}

Item* PersonBrowser::createItemFromRow(int iRow, BrowserEditRow* pBrowserEditRow)
{
    // In a new person's row ',' and ';' both separate names, as in the
    // cells of an existing person.
    return createFromRow(iRow, pBrowserEditRow, [this](const BrowserEditRow& rRow) -> Item* {
        // Columns 0 to 12 are passed in table order. Telephone numbers have a splitter of their
        // own, and column 13, the departments, is not handed over.
        return pOrgaDB->createAPerson(
            rRow.columnText(0), rRow.columnText(1), rRow.columnText(2),
            BrowserCell::splitNames(rRow.columnText(3), false), BrowserCell::splitNames(rRow.columnText(4), false),
            rRow.columnText(5), rRow.columnText(6), BrowserCell::splitTelephoneNumbers(rRow.columnText(7)),
            rRow.columnText(8), rRow.columnText(9), rRow.columnText(10),
            BrowserCell::countryFromText(rRow.columnText(11)), BrowserCell::languageFromText(rRow.columnText(12)),
            this);
    });
}

bool PersonBrowser::isPastePossible() const
{
    return canPasteAt(CF_PERSON_TABLE, false);
}

bool PersonBrowser::editCut()
{
    return cutWith(&OrganizationDB::cutSelectedPersons);
}

bool PersonBrowser::editCopy()
{
    return copyWith(&OrganizationDB::copySelectedPersons);
}

bool PersonBrowser::editPaste()
{
    // Checked before the call below, whose first argument already uses the database.
    if (!pOrgaDB || !canBeEdited())
        return false;
    return pasteOnSelected(pOrgaDB->getSelectedPersonsAsList(), &OrganizationDB::pasteOnPersons);
}

bool PersonBrowser::editDelete(bool bSilently)
{
    return deleteWith(&OrganizationDB::deleteSelectedPersons, bSilently);
}
