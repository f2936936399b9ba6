/*
 * Runs the department, material resource, role, workgroup and person tables against a small
 * in-memory organization and compares cells, items and the saved file. A test normally builds a
 * TableFixture, fills it with an Items set, opens one table through f.table() and then acts on
 * cells, row headers or the items themselves. The table kind travels as an int named iType;
 * edited() and itemsOfKind() turn it into the matching item or item list. Prompts are recorded
 * globally, so the checks on prompts() rely on init() having emptied them first.
 */
#include "tst_ItemTables.h"

#include "LogCapture.h"
#include "ModalDriver.h"
#include "TableFixture.h"

#include "Browser/BrowserTypes.h"
#include "DBInterfaces/DatabaseACL.h"
#include "Databases/Databases.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonMemberships.h"
#include "Dialogs/DlgAddSomething.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace
{
// Every item kind once, with a second department, workgroup and person for
// the relation columns.
struct Items
{
    // The pointers name the items the tests edit. Bob, Root, Holding and Other have no pointer
    // here; the tests that need them use their name, for example
    // getDepartmentBySortKey("Holding").
    Person* pAnn = nullptr;
    Department* pSales = nullptr;
    Workgroup* pTeam = nullptr;
    Role* pTester = nullptr;
    Material* pBeamer = nullptr;

    // Fills the fixture's database, so it has to run before f.table() if the table is to open with
    // these rows. The dirty flags are reset at the end for the persons and right after linking for
    // Sales, which leaves later edits as the cause of a dirty item.
    explicit Items(TableFixture& f)
    {
        pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Smith"));
        pAnn->setShortNames({QStringLiteral("ANS")}, false);
        Person* pBob = f.person(QStringLiteral("Bob"), QStringLiteral("Jones"));
        pBob->setShortNames({QStringLiteral("BOJ")}, false);
        Department* pRoot = f.department(QStringLiteral("Root"));
        // Holding stays without parent, sub-departments or members here. That makes it the free
        // target for a new parent, for a new member and for the delete and integrate test.
        f.department(QStringLiteral("Holding"));
        // A staff position is one below another department.
        pSales = new Department(f.database(), QStringLiteral("Sales"), QStringLiteral("Root"));
        // Sales is built by hand because it needs a parent name at construction. It enters the
        // database first and is then attached to Root, so that both the stored parent name and the
        // parent's own list describe the same relation.
        f.database()->insertDepartmentSorted(pSales, false, false);
        pRoot->addSubDepartment(pSales, false);
        pSales->resetDirty();
        pTeam = f.workgroup(QStringLiteral("Team"));
        f.workgroup(QStringLiteral("Other"));
        pTester = f.role(QStringLiteral("Tester"));
        pBeamer = f.material(QStringLiteral("Beamer"));
        for (Item* pItem : {static_cast<Item*>(pAnn), static_cast<Item*>(pBob)})
            pItem->resetDirty();
    }
    // Gives the item whose row the edit test changes. Material resources are the default branch,
    // so an iType outside the five table kinds would also yield the beamer.
    Item* edited(int iType) const
    {
        switch (iType)
        {
        case EWT_PERSON_TABLE:
            return pAnn;
        case EWT_DEPARTMENT_TABLE:
            return pSales;
        case EWT_WORKGROUP_TABLE:
            return pTeam;
        case EWT_ROLE_TABLE:
            return pTester;
        default:
            return pBeamer;
        }
    }
};

// Lists the items of one kind straight from a database, independent of any table. The tests use it
// for the live database as well as for one loaded again from file, and compare its count with the
// table's rows. Material resources are the default branch here too.
QList<Item*> itemsOfKind(OrganizationDB* pOrgaDB, int iType)
{
    switch (iType)
    {
    case EWT_PERSON_TABLE:
        return pOrgaDB->getPersonsAsList();
    case EWT_DEPARTMENT_TABLE:
        return pOrgaDB->getDepartmentsAsList();
    case EWT_WORKGROUP_TABLE:
        return pOrgaDB->getWorkgroupsAsList(false, true);
    case EWT_ROLE_TABLE:
        return pOrgaDB->getRolesAsList(false);
    default:
        return pOrgaDB->getMaterialsAsList();
    }
}

} // namespace

// Qt Test calls this before every test function and before every data row, so neither settings nor
// recorded prompts carry over from one row to the next.
void TestItemTables::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    // Has to follow resetSettings(), or the reset could take the value away again.
    QSettings().setValue(QStringLiteral("Startup/CheckDBBeforeSaving"), false);
}

// The width list is one entry shorter than the header list, as the last column's width is not
// compared: departments have 9 headers, 9 modes and 8 widths. The modes are the edit modes per
// column as plain ints, and a mode equal to EM_NONE marks a count column.
void TestItemTables::columnsOfTheTables_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<QStringList>("strListHeaders");
    QTest::addColumn<QList<int>>("aListWidths");
    QTest::addColumn<QList<int>>("aListModes");
    QTest::newRow("departments") << int(EWT_DEPARTMENT_TABLE)
                                 << QStringList{"Name", "Parent Dept.", "Manager", "Is Staff Pos.", "Members",
                                                "Sub Depts.", "Company", "Country", "Description"}
                                 << QList<int>{200, 200, 200, 75, 60, 70, 140, 140}
                                 << QList<int>{1, 7, 12, 2, 0, 0, 1, 5, 1};
    QTest::newRow("material resources") << int(EWT_MATERIAL_TABLE)
                                        << QStringList{"Name", "Short Name", "Type", "Available", "Department(s)",
                                                       "Workgroups", "Description"}
                                        << QList<int>{170, 170, 120, 70, 84, 80} << QList<int>{1, 1, 11, 13, 0, 0, 1};
    QTest::newRow("roles") << int(EWT_ROLE_TABLE) << QStringList{"Name", "Parameter", "Holders", "Description"}
                           << QList<int>{200, 200, 60} << QList<int>{1, 1, 0, 1};
    QTest::newRow("workgroups") << int(EWT_WORKGROUP_TABLE)
                                << QStringList{"Name", "Manager", "Members", "Type", "Parent WGs", "Sub WGs",
                                               "Description"}
                                << QList<int>{200, 200, 70, 150, 75, 75} << QList<int>{1, 12, 0, 10, 0, 0, 1};
}

// Walks the columns once to collect header, width and edit mode, then compares the three lists as
// a whole, so that a failure reports the differing position. Changing a table's columns means
// changing its data row in all three lists together.
void TestItemTables::columnsOfTheTables()
{
    QFETCH(int, iType);
    QFETCH(QStringList, strListHeaders);
    QFETCH(QList<int>, aListWidths);
    QFETCH(QList<int>, aListModes);
    TableFixture f;
    // Needed even though the columns do not depend on the items: the flags and background below
    // are read from row 0, which must exist.
    Items aItems(f);
    Browser* pTable = f.table(static_cast<EXPLORER_WINDOW_TYPES>(iType));
    QVERIFY(pTable);
    // The heading follows a database option, so the plural from the data row is replaced at index
    // 4 when a material resource can belong to one department only.
    if (iType == EWT_MATERIAL_TABLE && !f.database()->canPersonsAndMaterialsBeInMultipleDepartments())
        strListHeaders[4] = QStringLiteral("Department");
    QStringList strListShown;
    QList<int> aListShownWidths;
    QList<int> aListShownModes;
    for (int i = 0; i < pTable->columnCount(); ++i)
    {
        strListShown.append(pTable->horizontalHeaderItem(i)->text());
        if (i < pTable->columnCount() - 1)
            aListShownWidths.append(pTable->columnWidth(i));
        aListShownModes.append(pTable->getEditModeForThisColumn(i));
        // Counts are read-only, right-aligned and grey.
        const QModelIndex aIndex = pTable->model()->index(0, i);
        // The expected mode decides, not the shown one. A column that wrongly became editable
        // therefore fails at the flag check already, before the lists are compared.
        const bool bCount = aListModes.at(i) == EM_NONE;
        QCOMPARE(bool(aIndex.flags() & Qt::ItemIsEditable), !bCount);
        if (bCount)
            QCOMPARE(aIndex.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(235, 235, 235));
    }
    // The header and width counts are settled before the loop below, which reads the lists with
    // at() and needs equal lengths.
    QCOMPARE(strListShown, strListHeaders);
    // The standard widths, wider where a header's text needs more in the
    // font in use: no header is cut.
    QCOMPARE(aListShownWidths.count(), aListWidths.count());
    // Three conditions per column: never below the standard width, never below the text, and less
    // than 40 pixels of extra room once a column was widened. With a standard of 75 and a text of
    // 60, a width of 75 passes; with a text of 90, widths from 90 to 129 pass.
    for (int i = 0; i < aListWidths.count(); ++i)
    {
        QVERIFY2(aListShownWidths.at(i) >= aListWidths.at(i), qPrintable(strListShown.at(i)));
        const int iText = pTable->horizontalHeader()->fontMetrics().horizontalAdvance(strListShown.at(i));
        QVERIFY2(aListShownWidths.at(i) >= iText, qPrintable(strListShown.at(i)));
        if (aListShownWidths.at(i) > aListWidths.at(i))
            QVERIFY2(aListShownWidths.at(i) < iText + 40, qPrintable(strListShown.at(i)));
    }
    QCOMPARE(aListShownModes, aListModes);
    // Exactly one row per item, which also shows that opening a table brings no edit row with it.
    QCOMPARE(pTable->rowCount(), itemsOfKind(f.database(), iType).count());
}

// One row per editable column of the five tables. The count columns are left out, such as 4 and 5
// of the departments, because they cannot be edited. aTyped is a QVariant so that the capacity can
// be passed as a number while the other rows pass text.
void TestItemTables::editReachesTheItemAndTheFile_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<int>("iColumn");
    QTest::addColumn<QVariant>("aTyped");
    QTest::addColumn<QString>("strExpected"); // Empty: the text the editor held.
    // The parameter types turn the literals into the QVariant and QString that the columns were
    // declared with. Qt Test insists on matching types, so streaming a bare literal into the
    // aTyped column would not do.
    const auto fnRow = [](const char* pszName, int iType, int iColumn, const QVariant& aTyped,
                          const QString& strExpected) {
        QTest::newRow(pszName) << iType << iColumn << aTyped << strExpected;
    };
    const int P = EWT_PERSON_TABLE, D = EWT_DEPARTMENT_TABLE, M = EWT_MATERIAL_TABLE, R = EWT_ROLE_TABLE,
              W = EWT_WORKGROUP_TABLE;
    fnRow("person last name", P, 0, "Smyth", "Smyth");
    fnRow("person first name", P, 1, "Anne", "Anne");
    fnRow("person initials", P, 2, "Q", "Q");
    fnRow("person full names", P, 3, "Ann Q Smith", "Ann Q Smith");
    fnRow("person short name", P, 4, "AQS", "AQS");
    fnRow("person gender", P, 5, "female", "female");
    fnRow("person position", P, 6, "Engineer", "Engineer");
    // Telephone numbers split at the semicolon only: "1, 2;3" becomes the two numbers "1, 2" and
    // "3", and the cell joins them again with "; ".
    fnRow("person telephone", P, 7, "1, 2;3", "1, 2; 3");
    fnRow("person mobile", P, 8, "+49 170 1", "+49 170 1");
    fnRow("person e-mail", P, 9, "ann@example.org", "ann@example.org");
    // For the "#" rows the resulting text is not written down here. The empty string makes the
    // test expect whatever text editThroughEditor() returned.
    fnRow("person status", P, 10, "#1", QString());
    fnRow("person country", P, 11, "#5", QString());
    fnRow("person language", P, 12, "#5", QString());
    fnRow("department name", D, 0, "Marketing", "Marketing");
    fnRow("department parent", D, 1, "Holding", "Holding");
    fnRow("department manager", D, 2, "Bob Jones", "Bob Jones");
    fnRow("department staff position", D, 3, "yes", "yes");
    fnRow("department company", D, 6, "Acme", "Acme");
    fnRow("department country", D, 7, "#5", QString());
    fnRow("department description", D, 8, "Sells things", "Sells things");
    fnRow("material name", M, 0, "Projector", "Projector");
    fnRow("material short name", M, 1, "BMR", "BMR");
    fnRow("material type", M, 2, "#2", QString());
    fnRow("material capacity", M, 3, 250.0, "250");
    fnRow("material description", M, 6, "Bright", "Bright");
    fnRow("role name", R, 0, "Checker", "Checker");
    fnRow("role parameter", R, 1, "Level 2", "Level 2");
    fnRow("role description", R, 3, "Checks things", "Checks things");
    fnRow("workgroup name", W, 0, "Crew", "Crew");
    fnRow("workgroup manager", W, 1, "Bob Jones", "Bob Jones");
    fnRow("workgroup type", W, 3, "#1", QString());
    fnRow("workgroup description", W, 6, "Works", "Works");
}

// Follows one value from the cell editor to the item, back to the cell, into the XML file and out
// of it again. Each stage is checked before the next, so the first failing check tells where the
// value was lost.
void TestItemTables::editReachesTheItemAndTheFile()
{
    QFETCH(int, iType);
    QFETCH(int, iColumn);
    QFETCH(QVariant, aTyped);
    QFETCH(QString, strExpected);
    // Each data row saves into a new empty directory, so a file left by an earlier row can't be
    // loaded by mistake.
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("itemtables")) + QStringLiteral("/org.xml");
    TableFixture f;
    {
        Items aItems(f);
        OrganizationDB* pOrgaDB = f.database();
        pOrgaDB->setPath(strFile);
        pOrgaDB->setTitle(QStringLiteral("Tables"));
        pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, true, false);
        Item* pItem = aItems.edited(iType);
        // Both flags are cleared after path, title and XML options are set. Reset any earlier,
        // those calls could leave the database dirty and the isDirty() checks below would pass
        // without the edit.
        pItem->resetDirty();
        pOrgaDB->resetDirty();
        Browser* pTable = f.table(static_cast<EXPLORER_WINDOW_TYPES>(iType));
        QVERIFY(pTable);
        const int iRow = pTable->whichRowIsThisItem(pItem);
        QVERIFY(iRow >= 0);
        const QString strHeld = editThroughEditor(pTable, iRow, iColumn, aTyped);
        QVERIFY(!strHeld.isEmpty());
        // A picked list entry may carry blanks around its text, while the cell shows it without
        // them. The expected text is therefore trimmed, and the check that follows refuses an
        // empty result, which would match cells that show nothing.
        if (strExpected.isEmpty())
            strExpected = strHeld.trimmed();
        QVERIFY(!strExpected.isEmpty());
        QVERIFY2(TestSupport::prompts().count() == 0, qPrintable(TestSupport::prompts().last().strText));
        // The edit has to mark the item and also the database that holds it.
        QVERIFY(pItem->isDirty());
        QVERIFY(pOrgaDB->isDirty());
        // The row is looked up again because a changed name can move the item to another place in
        // the sorting; iRow may be stale by now.
        QCOMPARE(cellText(pTable, pTable->whichRowIsThisItem(pItem), iColumn), strExpected);
        QVERIFY(pOrgaDB->save(false));
    }
    // Loaded again, one item of the kind shows the value.
    Databases aDatabases;
    // A Databases object of its own reads the file, so the values come from the XML and not from
    // the items still alive in the fixture.
    OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pLoaded);
    QStringList strListShown;
    // A BrowserCell can give the display text for an item and a column without a table around it.
    // The search covers all items of the kind, since the edited one may have been renamed and its
    // old pointer belongs to the other database.
    for (Item* pItem : itemsOfKind(pLoaded, iType))
        strListShown.append(BrowserCell(pItem, nullptr, iColumn).data(Qt::DisplayRole).toString());
    QVERIFY2(strListShown.contains(strExpected), qPrintable(strListShown.join(" | ")));
}

// The position in strListValues is the column number. "@Sales" stands for the name and path of
// that department, which is known only once the test has built its items, so the test replaces it
// while typing.
void TestItemTables::newItemsFromEditRows_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<QStringList>("strListValues"); // One per column, "-" for none.
    QTest::addColumn<QString>("strName");
    QTest::newRow("department without parent")
        << int(EWT_DEPARTMENT_TABLE) << QStringList{"Legal", "-", "-", "yes", "-", "-", "-", "-", "Lawyers"}
        << "Legal";
    // "Yes" with a capital letter is deliberate: the expected result is "no", whereas the row
    // above types "yes" and expects "yes".
    QTest::newRow("department under a parent")
        << int(EWT_DEPARTMENT_TABLE) << QStringList{"Export", "@Sales", "-", "Yes", "-", "-", "-", "-", "-"}
        << "Export";
    QTest::newRow("material resource") << int(EWT_MATERIAL_TABLE)
                                       << QStringList{"Printer", "PRN, PR2", "-", "-", "-", "-", "Paper"} << "Printer";
    QTest::newRow("role") << int(EWT_ROLE_TABLE) << QStringList{"Chief", "Top", "-", "Leads"} << "Chief";
    QTest::newRow("workgroup") << int(EWT_WORKGROUP_TABLE)
                               << QStringList{"Crew", "Bob Jones", "-", "-", "-", "-", "Works"} << "Crew";
}

// Fills an edit row by writing to its cells directly, without opening editors, and then clicks the
// row header, which turns the row into an item. What was stored is read from the new item, not
// from the cells.
void TestItemTables::newItemsFromEditRows()
{
    QFETCH(int, iType);
    QFETCH(QStringList, strListValues);
    QFETCH(QString, strName);
    TableFixture f;
    Items aItems(f);
    Browser* pTable = f.table(static_cast<EXPLORER_WINDOW_TYPES>(iType));
    const int iItems = pTable->rowCount();
    QVERIFY(pTable->defineNewObject());
    // A typed name places the row by its text among the others.
    const auto fnEditRow = [pTable]() {
        // The edit row is the one without an item. It is searched anew before each write and
        // before the header click, because typing the name in column 0 can already have moved it.
        // The result is -1 when no edit row is left.
        for (int iRow = 0; iRow < pTable->rowCount(); ++iRow)
            if (!pTable->getItem(iRow))
                return iRow;
        return -1;
    };
    for (int iColumn = 0; iColumn < strListValues.count(); ++iColumn)
        if (strListValues.at(iColumn) != QLatin1String("-"))
            pTable->item(fnEditRow(), iColumn)->setData(Qt::EditRole, strListValues.at(iColumn) == QLatin1String("@Sales")
                                                                 ? aItems.pSales->getNameAndPath()
                                                                 : strListValues.at(iColumn));
    LogCapture aLog;
    // The click on the row header is the commit. The log capture starts just before it, so that
    // its lines can explain a row that was refused.
    pTable->verticalHeaderItemClicked(fnEditRow());
    QVERIFY2(TestSupport::prompts().count() == 0, qPrintable(TestSupport::prompts().last().strText));
    QVERIFY2(pTable->countEditRows() == 0, qPrintable(aLog.lines().join('\n')));
    // One row more than at the start, not two: the edit row has gone and the new item's row has
    // taken its place.
    QCOMPARE(pTable->rowCount(), iItems + 1);
    Item* pNew = nullptr;
    // The table may sort the new item anywhere, so it is found by name in the database. This also
    // proves that the item arrived there and not just in the table.
    for (Item* pItem : itemsOfKind(f.database(), iType))
        if (pItem->getName(false, false, false) == strName)
            pNew = pItem;
    QVERIFY2(pNew, qPrintable(strName));
    QVERIFY(pTable->containsThisItem(pNew));
    // Checks the typed values that need conversion: a parent path to a department, "PRN, PR2" to
    // two short names, and a manager's name to the workgroup's manager.
    switch (iType)
    {
    case EWT_DEPARTMENT_TABLE:
    {
        Department* pDepartment = static_cast<Department*>(pNew);
        const bool bUnder = strListValues.at(1) != QLatin1String("-");
        QCOMPARE(pDepartment->getParentDepartment(), bUnder ? aItems.pSales : nullptr);
        // Only exactly "yes" is a staff position.
        QCOMPARE(pDepartment->getIsStaffPositionAsString(), strListValues.at(3) == "yes" ? "yes" : "no");
        break;
    }
    case EWT_MATERIAL_TABLE:
    {
        Material* pMaterial = static_cast<Material*>(pNew);
        // A comma separates short names, unlike telephone numbers, where it is part of the number.
        QCOMPARE(pMaterial->getShortNames(), (QStringList{"PRN", "PR2"}));
        // No capacity typed: none stored.
        QCOMPARE(pMaterial->getCapacity(), -1.0);
        QCOMPARE(cellText(pTable, pTable->whichRowIsThisItem(pNew), 3), QString());
        break;
    }
    case EWT_ROLE_TABLE:
        QCOMPARE(static_cast<Role*>(pNew)->getParameter(), QStringLiteral("Top"));
        break;
    case EWT_WORKGROUP_TABLE:
        QCOMPARE(static_cast<Workgroup*>(pNew)->getManagerName(), QStringLiteral("Bob Jones"));
        break;
    default:
        break;
    }
}

// An empty strName means that nothing is typed. "Tester" and "Beamer" exist already through Items,
// so those two rows collide with a stored item.
void TestItemTables::refusalsKeepTheEditRow_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strText");
    QTest::newRow("workgroup without name") << int(EWT_WORKGROUP_TABLE) << "" << "Missing Name"
                                            << "The workgroup needs a name.";
    QTest::newRow("existing role") << int(EWT_ROLE_TABLE) << "Tester" << "New Role"
                                   << "The role 'Tester' already exists.";
    QTest::newRow("role without name") << int(EWT_ROLE_TABLE) << "" << "Missing Name" << "A role must have a name.";
    QTest::newRow("existing material resource") << int(EWT_MATERIAL_TABLE) << "Beamer" << "New Material Resource"
                                                << "The material resource 'Beamer' already exists.";
}

// A refused commit has to leave three things as they were: the edit row with its lack of an item,
// the number of edit rows, and the items in the database. Otherwise the user would lose what was
// typed.
void TestItemTables::refusalsKeepTheEditRow()
{
    QFETCH(int, iType);
    QFETCH(QString, strName);
    QFETCH(QString, strTitle);
    QFETCH(QString, strText);
    TableFixture f;
    Items aItems(f);
    Browser* pTable = f.table(static_cast<EXPLORER_WINDOW_TYPES>(iType));
    // Counted in the database, since the table's row count would include the edit row.
    const int iItems = itemsOfKind(f.database(), iType).count();
    QVERIFY(pTable->defineNewObject());
    if (!strName.isEmpty())
        pTable->item(0, 0)->setData(Qt::EditRole, strName);
    // The edit row is addressed as row 0 throughout. The check on getItem(0) afterwards confirms
    // that it is still there.
    pTable->verticalHeaderItemClicked(0);
    QCOMPARE(TestSupport::prompts().last().strTitle, strTitle);
    QCOMPARE(TestSupport::prompts().last().strText, strText);
    QCOMPARE(pTable->countEditRows(), 1);
    QVERIFY(!pTable->getItem(0));
    QCOMPARE(itemsOfKind(f.database(), iType).count(), iItems);
}

// A capacity of -1.0 means that none is stored and shows as an empty cell. The test guards against
// an editor that writes a clipped or default number when it is opened and closed without typing,
// for instance 0 in place of -1.0 or a limit in place of 250.
void TestItemTables::capacitiesSurviveOtherEdits()
{
    TableFixture f;
    Material* pLarge = f.material(QStringLiteral("Hall"), 250.0);
    Material* pNone = f.material(QStringLiteral("Desk"), -1.0);
    Browser* pTable = f.table(EWT_MATERIAL_TABLE);
    for (Material* pMaterial : {pLarge, pNone})
    {
        const int iRow = pTable->whichRowIsThisItem(pMaterial);
        // First an edit in the description column, then the capacity field itself with an empty
        // QVariant, which types nothing. Both have to leave the number alone.
        editThroughEditor(pTable, iRow, 6, QStringLiteral("changed"));
        // The number field opens on the stored value and commits it untouched.
        editThroughEditor(pTable, iRow, 3, QVariant());
    }
    QCOMPARE(pLarge->getCapacity(), 250.0);
    QCOMPARE(pNone->getCapacity(), -1.0);
    QCOMPARE(cellText(pTable, pTable->whichRowIsThisItem(pLarge), 3), QStringLiteral("250"));
    QCOMPARE(cellText(pTable, pTable->whichRowIsThisItem(pNone), 3), QString());
    // Far beyond the toolkit's default limit of 99.99.
    editThroughEditor(pTable, pTable->whichRowIsThisItem(pNone), 3, 12500.5);
    QCOMPARE(pNone->getCapacity(), 12500.5);
}

// A table of a database that refuses saving still shows and copies its items but offers no way to
// change them.
void TestItemTables::readOnlyDatabaseOffersNoEditing()
{
    TableFixture f;
    Items aItems(f);
    // Rights that refuse saving: a reader.
    f.database()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    // Opened after the rights are set, so the table finds the reader's rights from the start.
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    QVERIFY(!pTable->canBeEdited());
    QVERIFY(!(pTable->model()->index(0, 0).flags() & Qt::ItemIsEditable));
    QVERIFY(!pTable->defineNewObject());
    QCOMPARE(pTable->countEditRows(), 0);
    // Delete and cut need a selection in any case. With a row selected, and copying possible,
    // their refusal must come from the missing rights.
    pTable->selectRow(0, true);
    QVERIFY(!pTable->isDeletePossible());
    QVERIFY(!pTable->isCutPossible());
    QVERIFY(pTable->isCopyPossible());
}

// The table stays open while the membership changes through the person, so its count must follow
// without a reload. Adding and removing are both checked, and the second brings the count back to
// its first text.
void TestItemTables::countsFollowMembershipChanges()
{
    TableFixture f;
    Items aItems(f);
    Browser* pTable = f.table(EWT_DEPARTMENT_TABLE);
    QVERIFY(pTable);
    Department* pHolding = f.database()->getDepartmentBySortKey(QStringLiteral("Holding"));
    QVERIFY(pHolding);
    const int iRow = pTable->whichRowIsThisItem(pHolding);
    const int iMembers = 4;
    // Guards the fixed column number: if the columns are rearranged, the test stops here and does
    // not compare some other count.
    QCOMPARE(pTable->horizontalHeaderItem(iMembers)->text(), QStringLiteral("Members"));
    const QString strBefore = cellText(pTable, iRow, iMembers);
    // As the person's Groups page applies a new department.
    QVERIFY(aItems.pAnn->addToDepartment(pHolding, false, true, false, true));
    // The comparison is relative, so the starting count may be anything: "0" must become "1". The
    // text is converted first because the cell delivers a string.
    QCOMPARE(cellText(pTable, pTable->whichRowIsThisItem(pHolding), iMembers),
             QString::number(strBefore.toInt() + 1));
    QVERIFY(aItems.pAnn->removeFromDepartment(pHolding, true));
    QCOMPARE(cellText(pTable, pTable->whichRowIsThisItem(pHolding), iMembers), strBefore);
}

// Covers the same count as the test above, but through the user's path: page, dialog, apply. The
// membership itself is checked before the cell, which separates a failed apply from a table that
// did not follow.
void TestItemTables::countsFollowTheGroupsPage()
{
    TableFixture f;
    Items aItems(f);
    Browser* pTable = f.table(EWT_DEPARTMENT_TABLE);
    QVERIFY(pTable);
    Department* pHolding = f.database()->getDepartmentBySortKey(QStringLiteral("Holding"));
    QVERIFY(pHolding);
    const int iMembers = 4;
    const QString strBefore = cellText(pTable, pTable->whichRowIsThisItem(pHolding), iMembers);
    // The person's Groups page in the box gives the department a member.
    PropertyBox* pBox = f.window()->getPropertyBox(true);
    QVERIFY(pBox);
    pBox->setMode(aItems.pAnn, nullptr, nullptr, nullptr, nullptr, true, false, 0);
    // The box may fill its tabs only once events are processed. QTRY_VERIFY keeps the event loop
    // running until the person and the tabs are there, or fails after its timeout.
    QTRY_VERIFY(pBox->getCurrentObject() == aItems.pAnn && pBox->countPropertyTabs() > 0);
    PropertyTabPersonMemberships* pPage = nullptr;
    // The page's position is not assumed. qobject_cast gives null for other tab types, and the
    // loop ends at the first match.
    for (int i = 0; i < pBox->countPropertyTabs() && !pPage; ++i)
        pPage = qobject_cast<PropertyTabPersonMemberships*>(pBox->getPropertyTabWindow(i));
    QVERIFY(pPage);
    // Switches the page to departments before its department Add button is used.
    pPage->getDepartmentsRadio()->click();
    ModalDriver aDriver;
    // Queued before the Add button is clicked, because the dialog opens inside that click and this
    // handler has to work it. The list selection is cleared first, so that Holding is the only
    // department added.
    aDriver.queue([pHolding](DlgAddSomething* pDialog) {
        QListWidget* pList = pDialog->getList();
        pList->clearSelection();
        for (int i = 0; i < pList->count(); ++i)
            if (PropertyTab::getEntryItem(pList->item(i)) == pHolding)
                pList->item(i)->setSelected(true);
        pDialog->getOKButton()->click();
    });
    pPage->getDepartmentMembers().pButtonAdd->click();
    // Queued before applyHdl(), which may ask for confirmation while it runs. Four answers cover
    // several questions in a row.
    for (int i = 0; i < 4; ++i)
        TestSupport::prompts().queueButton(QMessageBox::Yes);
    pBox->applyHdl();
    QVERIFY(aItems.pAnn->getDepartments().hasMember(pHolding));
    // At once, without waiting for a repaint.
    QCOMPARE(cellText(pTable, pTable->whichRowIsThisItem(pHolding), iMembers),
             QString::number(strBefore.toInt() + 1));
}

// A reload builds the rows again from the database, where the pending person does not exist yet.
// The edit row and its typed text must therefore be carried over, beside one row for each stored
// person.
void TestItemTables::reloadKeepsAPendingRow()
{
    TableFixture f;
    Items aItems(f);
    Browser* pTable = f.table(EWT_PERSON_TABLE);
    const int iItems = f.database()->getPersons().count();
    QVERIFY(pTable->defineNewObject());
    pTable->item(0, 0)->setData(Qt::EditRole, QStringLiteral("Pending"));
    // Starts right before the reload, so messages from building the fixture do not count.
    LogCapture aLog;
    QVERIFY(pTable->reload());
    QCOMPARE(pTable->countEditRows(), 1);
    QCOMPARE(pTable->rowCount(), iItems + 1);
    int iEditRow = -1;
    // The reload may place the edit row elsewhere, so it is searched for by its edit-row object.
    // As exactly one edit row was counted above, the match is unique.
    for (int iRow = 0; iRow < pTable->rowCount(); ++iRow)
        if (pTable->getBrowserEditRow(iRow))
            iEditRow = iRow;
    QVERIFY(iEditRow >= 0);
    QCOMPARE(cellText(pTable, iEditRow, 0), QStringLiteral("Pending"));
    // Every item keeps its own row beside it.
    for (Item* pItem : f.database()->getPersons().getMembersAsList(false))
        QVERIFY(pTable->whichRowIsThisItem(pItem) >= 0);
    QVERIFY2(aLog.errors().isEmpty() && aLog.warnings().isEmpty(),
             qPrintable((aLog.errors() + aLog.warnings()).join(QLatin1Char('\n'))));
}

void TestItemTables::integratedItemsReachTheTable_data()
{
    QTest::addColumn<int>("iType");
    QTest::newRow("person") << int(EWT_PERSON_TABLE);
    QTest::newRow("department") << int(EWT_DEPARTMENT_TABLE);
    QTest::newRow("material resource") << int(EWT_MATERIAL_TABLE);
    QTest::newRow("role") << int(EWT_ROLE_TABLE);
    QTest::newRow("workgroup") << int(EWT_WORKGROUP_TABLE);
}

// Takes an item out of the database and puts the same object back while the table is open. The
// table has to drop the row and then add it again without being reloaded.
void TestItemTables::integratedItemsReachTheTable()
{
    QFETCH(int, iType);
    TableFixture f;
    Items aItems(f);
    OrganizationDB* pDB = f.database();
    Browser* pTable = f.table(static_cast<EXPLORER_WINDOW_TYPES>(iType));
    Item* pItem = nullptr;
    switch (iType)
    {
    case EWT_PERSON_TABLE: pItem = aItems.pAnn; break;
    // Holding is used and not Sales, as it has no parent and no sub-departments whose relations
    // would have to be restored.
    case EWT_DEPARTMENT_TABLE: pItem = pDB->getDepartmentBySortKey(QStringLiteral("Holding")); break;
    case EWT_MATERIAL_TABLE: pItem = aItems.pBeamer; break;
    case EWT_ROLE_TABLE: pItem = aItems.pTester; break;
    default: pItem = aItems.pTeam; break;
    }
    QVERIFY(pItem && pTable->containsThisItem(pItem));
    // A cut takes the item out; the paste that takes it back integrates it.
    for (int i = 0; i < 4; ++i)
        TestSupport::prompts().queueButton(QMessageBox::No);
    // The item object must outlive the deletion, because the very same pointer is integrated again
    // below.
    QVERIFY(pDB->deleteItem(pItem));
    QVERIFY(!pTable->containsThisItem(pItem));
    bool bIntegrated = false;
    switch (iType)
    {
    // Each kind has its own integrate function. The static_casts hold because pItem was chosen by
    // the same iType in the switch above.
    case EWT_PERSON_TABLE: bIntegrated = pDB->integratePerson(static_cast<Person*>(pItem), false, false); break;
    case EWT_DEPARTMENT_TABLE:
        bIntegrated = pDB->integrateDepartment(static_cast<Department*>(pItem), false, false, false);
        break;
    case EWT_MATERIAL_TABLE: bIntegrated = pDB->integrateMaterial(static_cast<Material*>(pItem), false, false); break;
    case EWT_ROLE_TABLE: bIntegrated = pDB->integrateRole(static_cast<Role*>(pItem), false, false); break;
    default: bIntegrated = pDB->integrateWorkgroup(static_cast<Workgroup*>(pItem), false, false, false); break;
    }
    QVERIFY(bIntegrated);
    QVERIFY(pTable->containsThisItem(pItem));
}

void TestItemTables::selectingAGroupSelectsItsRow_data()
{
    QTest::addColumn<int>("iType");
    QTest::newRow("department") << int(EWT_DEPARTMENT_TABLE);
    QTest::newRow("role") << int(EWT_ROLE_TABLE);
    QTest::newRow("workgroup") << int(EWT_WORKGROUP_TABLE);
}

// The selection starts at the item, not at the table: setSelected() on the group has to reach the
// selection model of the open table, in both directions.
void TestItemTables::selectingAGroupSelectsItsRow()
{
    QFETCH(int, iType);
    TableFixture f;
    Items aItems(f);
    Browser* pTable = f.table(static_cast<EXPLORER_WINDOW_TYPES>(iType));
    // Looks the row up at each call, so the answer belongs to the item even if rows have moved.
    const auto rowSelected = [pTable](Item* pItem) {
        return pTable->selectionModel()->isRowSelected(pTable->whichRowIsThisItem(pItem), QModelIndex());
    };
    Item* pItem = nullptr;
    switch (iType)
    {
    case EWT_DEPARTMENT_TABLE:
        pItem = aItems.pSales;
        aItems.pSales->setSelected(true, true, true, true);
        break;
    case EWT_ROLE_TABLE:
        pItem = aItems.pTester;
        aItems.pTester->setSelected(true, true, true);
        break;
    default:
        pItem = aItems.pTeam;
        aItems.pTeam->setSelected(true, true, true, true);
        break;
    }
    QVERIFY(pItem->isSelected());
    // This positive check also gives the last one its meaning, since an item without a row would
    // count as not selected as well.
    QVERIFY(rowSelected(pItem));
    switch (iType)
    {
    case EWT_DEPARTMENT_TABLE: aItems.pSales->setSelected(false, true, true, false); break;
    case EWT_ROLE_TABLE: aItems.pTester->setSelected(false, true, false); break;
    default: aItems.pTeam->setSelected(false, true, true, false); break;
    }
    QVERIFY(!rowSelected(pItem));
}
