/*
 * Tests the person table: its columns and row headers, the edit row for a new person, how typed
 * lists are split, refused edits, sorting and flags. The header test loads a generated sample file
 * into a main window of its own through SampleWindow; the other tests with a table use a
 * TableFixture with a few persons. Edits go through editThroughEditor(), which returns the text
 * the editor held, and a click on the row header commits an edit row. Columns are addressed by
 * number, in the order that headersOfTheSample() checks.
 */
#include "tst_PersonTable.h"

#include "SampleOrganization.h"
#include "TableFixture.h"

#include "Browser/BrowserEditRow.h"
#include "Browser/BrowserTypes.h"
#include "Functions/TextFit.h"
#include "International/Countries.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace
{
// The main window of a test, reached through pAppWin, for a database the
// main window's list loads from a file.
class SampleWindow
{
public:
    // The former pAppWin is remembered before the new window replaces it. The global is set only
    // after the AppWin constructor has returned, so during construction it still has its old
    // value.
    SampleWindow() : pOld(pAppWin)
    {
        pWindow = std::make_unique<AppWin>();
        pAppWin = pWindow.get();
    }
    // The order matters. The database closes while its window still exists, and the window goes
    // while pAppWin still points to it, so code that uses the global during the teardown finds its
    // window. Only then is the old pointer restored.
    ~SampleWindow()
    {
        if (pOrgaDB)
            pOrgaDB->close(true);
        pWindow.reset();
        pAppWin = pOld;
    }
    // Returns null when loading fails, and the destructor then has nothing to close. Only the
    // latest database is remembered, so call this once per window.
    OrganizationDB* load(const QString& strFile)
    {
        pOrgaDB = pWindow->getDatabases()->loadXMLDatabase(strFile);
        return pOrgaDB;
    }

private:
    AppWin* pOld = nullptr;
    std::unique_ptr<AppWin> pWindow;
    OrganizationDB* pOrgaDB = nullptr;
};
} // namespace

void TestPersonTable::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// Compares the table of a loaded database with fixed headings and widths, then samples cell roles
// and row headers. 40 persons give enough rows for the row-header check, and the photos are there
// for the icon check at the end.
void TestPersonTable::headersOfTheSample()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("persontable")) + QStringLiteral("/Sample.xml");
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = 40;
    aOptions.iPhotos = 3;
    QString strError;
    QVERIFY2(SampleOrganization::write(strFile, aOptions, &strError), qPrintable(strError));
    SampleWindow aWindow;
    OrganizationDB* pOrgaDB = aWindow.load(strFile);
    QVERIFY(pOrgaDB);
    QVERIFY(pOrgaDB->getExplorerMDI());
    // The person table is created by showing it, so this has to come before getPersonBrowser().
    QVERIFY(pOrgaDB->getExplorerMDI()->showThis(nullptr, EWT_PERSON_TABLE, true, true, HGT_RECENTLY_VIEWED_ITEMS,
                                                false));
    Browser* pTable = pOrgaDB->getPersonBrowser();
    QVERIFY(pTable);

    QStringList strListHeaders;
    QList<int> aListWidths;
    for (int i = 0; i < pTable->columnCount(); ++i)
    {
        strListHeaders.append(pTable->horizontalHeaderItem(i)->text());
        aListWidths.append(pTable->columnWidth(i));
    }
    // Four headings depend on whether the database allows several values, so the expected list
    // asks the same options.
    const QStringList strListExpected{
        "Last Name",      "First Name",
        "Initials",       pOrgaDB->canAPersonHaveMultipleFullNames() ? "Full Name(s)" : "Full Name",
        pOrgaDB->canAPersonOrMaterialHaveMultipleShortNames() ? "Short Name(s)" : "Short Name",
        "Gender",         "Position",
        "Telephone",      "Mobile Phone",
        "E-mail",         "Status",
        "Country",        "Pref. Language",
        pOrgaDB->canPersonsAndMaterialsBeInMultipleDepartments() ? "Depts." : "Dept.",
        "WGs.",           "Roles"};
    QCOMPARE(strListHeaders, strListExpected);
    // The last column stretches over the rest of the window.
    aListWidths.removeLast();
    // As wide as the Part gives them, wider where the header text needs it.
    QList<int> aListExpected{90, 70, 55, 160, 90, 65, 80, 90, 90, 120, 100, 100, 100, 45, 45};
    // Raises each standard width to what the header text needs in the current font. With a
    // standard of 55 and a needed width of 62 the column must be 62; with a needed width of 50 it
    // stays 55. The comparison is exact, unlike the range used for the other item tables.
    for (int iColumn = 0; iColumn < aListExpected.count(); ++iColumn)
        aListExpected[iColumn] = qMax(aListExpected.at(iColumn), TextFit::neededHeaderWidth(pTable, iColumn));
    QCOMPARE(aListWidths, aListExpected);

    QCOMPARE(pTable->rowCount(), pOrgaDB->getPersons().count());
    // Sorted by last name, as the collection is.
    QVERIFY(cellText(pTable, 0, 0).compare(cellText(pTable, pTable->rowCount() - 1, 0), Qt::CaseInsensitive) <= 0);
    // Departments, workgroups and roles are counts. The mask strips the vertical part of the
    // alignment, which would otherwise make the comparison fail.
    for (int iColumn : {13, 14, 15})
    {
        const QModelIndex aIndex = pTable->model()->index(0, iColumn);
        QCOMPARE(aIndex.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        QCOMPARE(aIndex.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(235, 235, 235));
        QVERIFY(!(aIndex.flags() & Qt::ItemIsEditable));
    }
    QVERIFY(pTable->model()->index(0, 0).flags() & Qt::ItemIsEditable);
    // Row headers count from 1, so index 4 shows "5".
    QCOMPARE(pTable->model()->headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("5"));
    // Persons with a photo show it beside their last name.
    int iWithIcon = 0;
    for (int iRow = 0; iRow < pTable->rowCount(); ++iRow)
        if (!pTable->model()->index(iRow, 0).data(Qt::DecorationRole).value<QIcon>().isNull())
            ++iWithIcon;
    QVERIFY(iWithIcon >= 1);
}

// Takes a new person from the empty edit row to the stored item, with one refused attempt between.
// Nothing may enter the database before the row header is clicked.
void TestPersonTable::newRowDefinesAPerson()
{
    TableFixture f;
    f.person(QStringLiteral("Bob"), QStringLiteral("Jones"));
    ExplorerMDI* pExplorer = f.explorerWindow();
    QVERIFY(pExplorer->createPerson());
    Browser* pTable = pExplorer->getBrowser();
    QVERIFY(pTable);
    // Bob's row plus the edit row.
    QCOMPARE(pTable->rowCount(), 2);
    QCOMPARE(pTable->countEditRows(), 1);
    // The edit row at the top: "?" everywhere, the edit picture as header,
    // and its first cell open.
    QVERIFY(!pTable->getItem(0));
    for (int iColumn = 0; iColumn < pTable->columnCount(); ++iColumn)
        QCOMPARE(cellText(pTable, 0, iColumn), QStringLiteral("?"));
    QVERIFY(!pTable->model()->headerData(0, Qt::Vertical, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(pTable->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString().isEmpty());
    // The edit row takes part in the numbering: it shows a picture and no number, and Bob below it
    // is number 2.
    QCOMPARE(pTable->model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("2"));
    QCOMPARE(pTable->currentRow(), 0);
    QCOMPARE(pTable->currentColumn(), 0);
    QVERIFY(pTable->isInEditingState());
    QLineEdit* pOpenEditor = pTable->viewport()->findChild<QLineEdit*>();
    QVERIFY(pOpenEditor);
    // Closes the open editor without committing it, so the row really is untouched for the first
    // attempt. NoHint keeps the view from opening the next cell.
    emit pTable->itemDelegate()->closeEditor(pOpenEditor, QAbstractItemDelegate::NoHint);

    // Nothing typed: refused, the row stays.
    pTable->verticalHeaderItemClicked(0);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("No Name Specified"));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The person must have a name."));
    QCOMPARE(pTable->countEditRows(), 1);
    QVERIFY(!pTable->getItem(0));

    // Row 0 remains the right address after the name is typed, because "Berg" sorts before
    // "Jones".
    editThroughEditor(pTable, 0, 0, QStringLiteral("Berg"));
    editThroughEditor(pTable, 0, 1, QStringLiteral("Anna"));
    editThroughEditor(pTable, 0, 2, QStringLiteral("M"));
    QCOMPARE(cellText(pTable, 0, 0), QStringLiteral("Berg"));
    // The full-name editor proposes the names typed so far.
    QCOMPARE(editThroughEditor(pTable, 0, 3, QVariant()), QStringLiteral("Anna M Berg"));
    editThroughEditor(pTable, 0, 4, QStringLiteral("AMB"));
    // Still only Bob: the typed values live in the edit row until the next line commits them.
    QVERIFY(f.database()->getPersons().count() == 1);
    pTable->verticalHeaderItemClicked(0);
    Person* pAnna = f.database()->getPersonByFullName(QStringLiteral("Anna M Berg"), false);
    QVERIFY(pAnna);
    QCOMPARE(pAnna->getShortNames(), QStringList("AMB"));
    QCOMPARE(pTable->countEditRows(), 0);
    // The count stays at 2, as Anna's row has replaced the edit row.
    QCOMPARE(pTable->rowCount(), 2);
    const int iRow = pTable->whichRowIsThisItem(pAnna);
    QVERIFY(iRow >= 0);
    QCOMPARE(cellText(pTable, iRow, 3), QStringLiteral("Anna M Berg"));
    QVERIFY(pTable->model()->headerData(iRow, Qt::Vertical, Qt::DecorationRole).value<QIcon>().isNull());
}

// Closing a table with pending rows asks first. Cancel must keep the table and both rows, whether
// close() is called directly or the window wants to show another kind of table; OK discards the
// rows and closes.
void TestPersonTable::closingWithPendingRowAsks()
{
    TableFixture f;
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    QVERIFY(pTable->defineNewObject());
    QVERIFY(pTable->defineNewObject());
    QCOMPARE(pTable->countEditRows(), 2);
    // An answer has to be queued before each action that asks, here and twice more below.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(!pTable->close());
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Cancel Defining New Item(s)?"));
    QCOMPARE(aRecord.strText, QStringLiteral("You are defining one or more new items.\n\nShall they be discarded?"));
    QCOMPARE(aRecord.eButtons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(aRecord.eDefaultButton, QMessageBox::Ok);
    QCOMPARE(pTable->countEditRows(), 2);
    // The document window keeps the table while it refuses to close.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    // Showing departments would replace the person table, so it has to close first. After Cancel
    // the explorer must still report the person table as shown.
    f.explorer()->showThis(nullptr, EWT_DEPARTMENT_TABLE, true, true, HGT_RECENTLY_VIEWED_ITEMS, false);
    QCOMPARE(f.explorer()->getBrowser(), pTable);
    QCOMPARE(f.explorer()->showsWhat(), EWT_PERSON_TABLE);
    QCOMPARE(pTable->countEditRows(), 2);
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    QVERIFY(pTable->close());
    QCOMPARE(pTable->countEditRows(), 0);
    QCOMPARE(pTable->rowCount(), 0);
}

// bKeepEmpty decides about the part between two separators: "A;;B" gives "A", "", "B" with it,
// while "x;;y" gives just "x" and "y" without it. Blank input gives an empty list even when empty
// parts are kept.
void TestPersonTable::splittingRules_data()
{
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<bool>("bTelephone");
    QTest::addColumn<bool>("bKeepEmpty");
    QTest::addColumn<QStringList>("strListExpected");
    QTest::newRow("short names, comma and semicolon") << "ab, cd;ef" << false << true << QStringList{"ab", "cd", "ef"};
    QTest::newRow("full names keep the empty part") << "A;;B" << false << true << QStringList{"A", "", "B"};
    QTest::newRow("material short names drop it") << "x;;y" << false << false << QStringList{"x", "y"};
    QTest::newRow("telephone numbers split at ';' only") << "1, 2;3" << true << true << QStringList{"1, 2", "3"};
    QTest::newRow("a new person's full names") << "A;B" << false << false << QStringList{"A", "B"};
    QTest::newRow("nothing typed") << "  " << false << true << QStringList();
}

void TestPersonTable::splittingRules()
{
    QFETCH(QString, strTyped);
    QFETCH(bool, bTelephone);
    QFETCH(bool, bKeepEmpty);
    QFETCH(QStringList, strListExpected);
    // The telephone splitter takes no bKeepEmpty, so that column has no effect in the telephone
    // row.
    QCOMPARE(bTelephone ? BrowserCell::splitTelephoneNumbers(strTyped) : BrowserCell::splitNames(strTyped, bKeepEmpty),
             strListExpected);
}

// Applies the splitting rules through the real editors, for a stored person and then for an edit
// row, and checks the item's lists as well as the joined cell text.
void TestPersonTable::typedNamesReachThePerson()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Smith"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    const int iRow = pTable->whichRowIsThisItem(pAnn);
    editThroughEditor(pTable, iRow, 4, QStringLiteral("ab, cd;ef"));
    QCOMPARE(pAnn->getShortNames(), (QStringList{"ab", "cd", "ef"}));
    QCOMPARE(cellText(pTable, iRow, 4), QStringLiteral("ab; cd; ef"));
    editThroughEditor(pTable, iRow, 7, QStringLiteral("1, 2;3"));
    QCOMPARE(pAnn->getTelephoneNumbers(), (QStringList{"1, 2", "3"}));
    // Several full names can be stored only where the database allows them, so the check depends
    // on that option, here and at the end.
    if (f.database()->canAPersonHaveMultipleFullNames())
    {
        editThroughEditor(pTable, iRow, 3, QStringLiteral("Ann Smith; Ann B Smith"));
        QCOMPARE(pAnn->getFullNames(), (QStringList{"Ann Smith", "Ann B Smith"}));
    }
    // A new person's row splits at ';' too.
    QVERIFY(pTable->defineNewObject());
    editThroughEditor(pTable, 0, 0, QStringLiteral("Berg"));
    editThroughEditor(pTable, 0, 3, QStringLiteral("Anna Berg;Anna M Berg"));
    editThroughEditor(pTable, 0, 4, QStringLiteral("ANB"));
    pTable->verticalHeaderItemClicked(0);
    // The first of the two typed names is enough to find the person.
    Person* pAnna = f.database()->getPersonByFullName(QStringLiteral("Anna Berg"), false);
    QVERIFY(pAnna);
    if (f.database()->canAPersonHaveMultipleFullNames())
        QCOMPARE(pAnna->getFullNames(), (QStringList{"Anna Berg", "Anna M Berg"}));
}

void TestPersonTable::refusedEditKeepsStoredValue_data()
{
    QTest::addColumn<int>("iColumn");
    QTest::addColumn<QString>("strTyped");
    QTest::newRow("short name in use, answered Cancel") << 4 << "BJ";
    QTest::newRow("empty full name") << 3 << "";
}

// A rejected value must change neither the person nor the cell. Both name lists are compared in
// each case, so an edit of one that damages the other is noticed too.
void TestPersonTable::refusedEditKeepsStoredValue()
{
    QFETCH(int, iColumn);
    QFETCH(QString, strTyped);
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Smith"));
    Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Jones"));
    QVERIFY(pAnn->setShortNames({QStringLiteral("AS")}, false));
    // Bob owns "BJ", so typing it for Ann raises the question that the queued Cancel answers.
    QVERIFY(pBob->setShortNames({QStringLiteral("BJ")}, false));
    pAnn->resetDirty();
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    const int iRow = pTable->whichRowIsThisItem(pAnn);
    const QString strStored = cellText(pTable, iRow, iColumn);
    const QStringList strListShortNames = pAnn->getShortNames();
    const QStringList strListFullNames = pAnn->getFullNames();
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    editThroughEditor(pTable, iRow, iColumn, strTyped);
    // Proves that the edit was really turned down with a prompt. Without this, an editor that
    // never committed would pass the comparisons below.
    QVERIFY(TestSupport::prompts().count() >= 1);
    QCOMPARE(pAnn->getShortNames(), strListShortNames);
    QCOMPARE(pAnn->getFullNames(), strListFullNames);
    QCOMPARE(cellText(pTable, iRow, iColumn), strStored);
}

// A missing sex is empty in the cell but "-" in the editor's list. Committing that "-" must not
// count as a change, which the dirty flag shows: the value alone would look the same if it had
// been written again.
void TestPersonTable::genderWithoutSexCommitsNothing()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Smith"));
    QVERIFY(pAnn->setSex(SEX_NOT_APPLICABLE));
    pAnn->resetDirty();
    f.database()->resetDirty();
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    QCOMPARE(cellText(pTable, 0, 5), QString());
    // The list opens on "-", and committing it untouched writes nothing.
    QCOMPARE(editThroughEditor(pTable, 0, 5, QVariant()), QStringLiteral("-"));
    QCOMPARE(pAnn->getSex(), SEX_NOT_APPLICABLE);
    QVERIFY(!pAnn->isDirty());
    // A choice is written.
    editThroughEditor(pTable, 0, 5, QStringLiteral("female"));
    QCOMPARE(pAnn->getSex(), SEX_FEMALE);
    QCOMPARE(cellText(pTable, 0, 5), QStringLiteral("female"));
}

// As text, "10" comes before "9", so a text sort would put Tom first. Sorting by number gives 9,
// then 10, and the reverse when descending.
void TestPersonTable::countColumnsSortAsNumbers()
{
    TableFixture f;
    Person* pNine = f.person(QStringLiteral("Nina"), QStringLiteral("Nine"));
    Person* pTen = f.person(QStringLiteral("Tom"), QStringLiteral("Ten"));
    for (int i = 0; i < 10; ++i)
    {
        Workgroup* pWorkgroup = f.workgroup(QStringLiteral("WG%1").arg(i));
        // Both join the workgroups 0 to 8, and only Tom joins number 9, which makes 9 against 10.
        if (i < 9)
            QVERIFY(pNine->addToWorkgroup(pWorkgroup, false, true, false));
        QVERIFY(pTen->addToWorkgroup(pWorkgroup, false, true, false));
    }
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    pTable->sortItems(14, Qt::AscendingOrder);
    QCOMPARE(cellText(pTable, 0, 14), QStringLiteral("9"));
    QCOMPARE(cellText(pTable, 1, 14), QStringLiteral("10"));
    QCOMPARE(pTable->getItem(0), pNine);
    // The lookup from item to row has to follow the new order, not just the cells.
    QCOMPARE(pTable->whichRowIsThisItem(pTen), 1);
    pTable->sortItems(14, Qt::DescendingOrder);
    QCOMPARE(pTable->getItem(0), pTen);
}

// Sets a country and removes it again. The icon must go together with the text, or the cell would
// keep showing the flag of a country the person no longer has.
void TestPersonTable::removedCountryLosesItsFlag()
{
    TableFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Smith"));
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    const QString strCountry = editThroughEditor(pTable, 0, 11, QStringLiteral("#5"));
    QVERIFY(pAnn->getCountry());
    QCOMPARE(cellText(pTable, 0, 11), strCountry.trimmed());
    const bool bFlag = !pTable->model()->index(0, 11).data(Qt::DecorationRole).value<QIcon>().isNull();
    // Not every country needs to have a flag available, so the cell is compared with what the
    // person itself reports.
    QCOMPARE(bFlag, !pAnn->getNationalFlag().isNull());
    editThroughEditor(pTable, 0, 11, QStringLiteral("#0"));
    QVERIFY(!pAnn->getCountry());
    QCOMPARE(cellText(pTable, 0, 11), QString());
    QVERIFY(pTable->model()->index(0, 11).data(Qt::DecorationRole).value<QIcon>().isNull());
}
