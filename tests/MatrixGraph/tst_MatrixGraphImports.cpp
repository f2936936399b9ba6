/*
 * Checks the bulk loading of a perspective from the organisation's data: an axis filled with one
 * kind of item, a department spread along a row, and whole department, workgroup and keyword
 * structures. Local helpers first add persons, departments and workgroups to the fixture's
 * database; the canvas then reads that database and places matrix items, which the tests look up
 * by cell. Axis fills start at index 1, and members extend from their axis item into the grid. The
 * hierarchical imports start in the last row and work downwards. A fill may enlarge the grid, so
 * positions are computed from the size after the import.
 */
#include "tst_MatrixGraphCommands.h"

#include "GraphFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include "International/Countries.h"
#include "International/Country.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Tagging/Tag.h"
#include "Tagging/Tags.h"

#include <QtTest>

namespace
{
// Adds iCount persons with numbered first names and returns them in that order. The number is
// padded to two digits, P00 to P17 for 18 persons, so up to 100 of them sort by name as they were
// created.
QList<Person*> addPersons(OrganizationDB* pOrgaDB, const QString& strPrefix, int iCount)
{
    QList<Person*> aList;
    for (int i = 0; i < iCount; ++i)
    {
        const QString strFirst = QStringLiteral("%1%2").arg(strPrefix).arg(i, 2, 10, QLatin1Char('0'));
        auto* pPerson = new Person(pOrgaDB, strFirst, QString(), QStringLiteral("Doe"),
                                   {strFirst + QStringLiteral(" Doe")}, nullptr, nullptr, false, true, -1);
        pOrgaDB->insertPersonSorted(pPerson, false, false);
        aList.append(pPerson);
    }
    return aList;
}

// Creates a department and enters it in the database before it is hung below pParent. With a null
// parent it stays at the top level.
Department* addDepartment(OrganizationDB* pOrgaDB, const QString& strName, Department* pParent)
{
    auto* pDepartment = new Department(pOrgaDB, strName, QString());
    pDepartment->setParent(pOrgaDB);
    pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    if (pParent)
        pDepartment->setParentDepartment(pParent, -1);
    return pDepartment;
}

// Takes a list because a workgroup can have several parents. They are appended in list order,
// which matters to the structure import: it places the workgroup under the first.
Workgroup* addWorkgroup(OrganizationDB* pOrgaDB, const QString& strName, const QList<Workgroup*>& aListParents)
{
    auto* pWorkgroup = new Workgroup(pOrgaDB, strName, 0);
    pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
    for (Workgroup* pParent : aListParents)
        pWorkgroup->appendParentWorkgroup(pParent);
    return pWorkgroup;
}

// Null has two meanings here: the cell is empty, or it holds a matrix item without an organisation
// item. Tests that need a cell to be empty therefore ask the matrix directly.
Item* itemAt(Matrix* pMatrix, int iRow, int iColumn)
{
    MatrixItem* pMatrixItem = pMatrix->get(iRow, iColumn);
    return pMatrixItem ? pMatrixItem->getItem() : nullptr;
}

// The rows that hold an item, each once; false when one is below 0.
int countFilledRows(Matrix* pMatrix)
{
    // A set, so a row with several items counts once: items in (5,0), (5,1) and (4,1) make 2.
    QSet<int> aRows;
    pMatrix->forEachItem([&aRows](int iRow, int, MatrixItem*) { aRows.insert(iRow); });
    return aRows.size();
}
} // namespace

void TestMatrixGraphCommands::fillingAnAxisWithItems()
{
    GraphFixture f;
    addPersons(f.db(), QStringLiteral("P"), 18);
    f.perspective()->setColumnCount(15);
    // The 18 new persons and the two already in the database make 20. They take columns 1 to 20,
    // so the grid has to grow from 15 to 21 columns; a fill cut off at the old width would lose
    // six of them.
    QCOMPARE(f.canvas()->loadMatrixItemsXAxis(ORGA_ITEM_PERSON, false), 20);
    QCOMPARE(f.matrix()->getColumnCount(), 21);
    const QList<Item*> aListPersons = f.db()->getPersons().getMembersAsList(true);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(itemAt(f.matrix(), 0, i + 1), aListPersons.at(i));
    QVERIFY(!f.matrix()->get(0, 0));
    QCOMPARE(f.matrix()->countItems(), 20);
    QVERIFY(f.perspective()->isDirty());
    // The window forwards the same.
    QCOMPARE(f.graph()->loadMatrixItemsYAxis(ORGA_ITEM_MATERIAL, false), 1);
    // The column fill also starts at 1, so the row 0 filled above is not overwritten.
    QCOMPARE(itemAt(f.matrix(), 1, 0), static_cast<Item*>(MatrixFixture::beamer(f.db())));
}

void TestMatrixGraphCommands::fillingAnAxisWithRolesAndMembers()
{
    GraphFixture f;
    MatrixFixture::bob(f.db())->addToRole(MatrixFixture::mentor(f.db()), true);
    // The result counts the items on the axis, here the one role, and not the members placed
    // beside it.
    QCOMPARE(f.canvas()->loadMatrixItemsYAxis(ORGA_ITEM_ROLE, true), 1);
    QCOMPARE(itemAt(f.matrix(), 1, 0), static_cast<Item*>(MatrixFixture::mentor(f.db())));
    // The members are expected in the order of this list, read after Bob was added: Bob and the
    // holder the role already had.
    const QList<Item*> aListHolders = MatrixFixture::mentor(f.db())->getMembers().getMembersAsList(false);
    QCOMPARE(aListHolders.size(), 2);
    QCOMPARE(itemAt(f.matrix(), 1, 1), aListHolders.at(0));
    QCOMPARE(itemAt(f.matrix(), 1, 2), aListHolders.at(1));
    // Row 0 is left alone.
    for (int i = 0; i < f.matrix()->getColumnCount(); ++i)
        QVERIFY(!f.matrix()->get(0, i));
}

void TestMatrixGraphCommands::aRowFillShowsEveryMember()
{
    GraphFixture f;
    Department* pSales = MatrixFixture::sales(f.db());
    for (Person* pPerson : addPersons(f.db(), QStringLiteral("S"), 20))
        pPerson->addToDepartment(pSales, false, true, false, false);
    f.perspective()->setColumnCount(15);
    // The grid has 15 columns at this point and the members need more, so the fill must widen it
    // instead of stopping at the edge. Members start in column 1.
    QVERIFY(f.canvas()->loadDepartmentInRow(pSales, 1, true));
    // Ann, the 20 new persons and the beamer: 22 members from column 1.
    QCOMPARE(f.matrix()->getHighestEntryPos(1), 22);
    QVERIFY(f.matrix()->getColumnCount() >= 23);
    // Persons first, then the material resource.
    QCOMPARE(itemAt(f.matrix(), 1, 22), static_cast<Item*>(MatrixFixture::beamer(f.db())));
}

void TestMatrixGraphCommands::aFillTooLargeForMemoryPlacesNothing()
{
    GraphFixture f;
    addPersons(f.db(), QStringLiteral("P"), 18);
    // 21 rows by a million columns would be 21 million cells.
    f.perspective()->setRowCount(1);
    f.perspective()->setColumnCount(1000000);
    f.perspective()->resetDirty();
    // Noted before the call, like the number of prompts, so the checks below show that the refusal
    // changed neither the size nor the items and asked exactly once.
    const int iRows = f.matrix()->getRowCount();
    const int iWarnings = TestSupport::prompts().count();
    // The 20 persons would need rows 1 to 20, and each further row costs a million cells. The size
    // has to be judged before the grid grows, since a fill given up halfway would leave rows or
    // items behind.
    QCOMPARE(f.canvas()->loadMatrixItemsYAxis(ORGA_ITEM_PERSON, false), 0);
    QCOMPARE(TestSupport::prompts().count(), iWarnings + 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Items..."));
    QCOMPARE(f.matrix()->getRowCount(), iRows);
    QCOMPARE(f.matrix()->countItems(), 0);
    QVERIFY(!f.perspective()->isDirty());
    // Along the one row the same persons fit.
    QCOMPARE(f.canvas()->loadMatrixItemsXAxis(ORGA_ITEM_PERSON, false), 20);
}

void TestMatrixGraphCommands::fillingAnAxisWithTagsAndCountries()
{
    GraphFixture f;
    for (const char* pszName : {"A", "B", "C"})
        f.db()->getKeyword(QLatin1String(pszName), true);
    const QList<Tag*> aListTop = f.db()->getKeywords().getRoot()->getSubTagsAsList(false, false);
    QVERIFY(aListTop.size() >= 3);
    QCOMPARE(f.canvas()->loadMatrixItemsYAxis(MFT_KEYWORDS, false), aListTop.size());
    // The first tag at the top, the last in row 1.
    for (int i = 0; i < aListTop.size(); ++i)
        QCOMPARE(f.matrix()->get(aListTop.size() - i, 0)->getTag(), aListTop.at(i));
    // Countries, unreferenced ones not loaded: only where someone comes from.
    Country* pGermany = pAppWin->getCountries().getCountryById(QLocale::Germany);
    // Has to come before the fill: with unreferenced countries left out, Germany is loaded only
    // because a person refers to it.
    MatrixFixture::ann(f.db())->setCountry(pGermany);
    TestSupport::prompts().queueButton(QMessageBox::No);
    // The result is 0 although Germany is placed, as the next checks show, so for countries it
    // does not tell whether anything was loaded.
    QCOMPARE(f.canvas()->loadMatrixItemsXAxis(MFT_COUNTRIES, true), 0);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Load Countries..."));
    QCOMPARE(TestSupport::prompts().last().eDefaultButton, QMessageBox::Yes);
    QCOMPARE(f.matrix()->get(0, 1)->getCountry(), pGermany);
    QVERIFY(!f.matrix()->get(0, 2));
    // With its members: Ann above it.
    QCOMPARE(itemAt(f.matrix(), 1, 1), static_cast<Item*>(MatrixFixture::ann(f.db())));
}

void TestMatrixGraphCommands::unhandledKindsAndNegativeColumns()
{
    GraphFixture f;
    LogCapture aLog;
    // A kind the fill does not handle is logged and yields 0 instead of stopping the program.
    QCOMPARE(f.canvas()->loadMatrixItemsXAxis(6, false), 0);
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled iType: 6")));
    QCOMPARE(f.matrix()->countItems(), 0);
    Country* pGermany = pAppWin->getCountries().getCountryById(QLocale::Germany);
    // The column is checked before anything is placed: the call fails, logs an error and leaves
    // the grid without items.
    QVERIFY(!f.canvas()->loadCountryItemsInColumn(pGermany, QStringLiteral("Germany"), -1, true));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("iColumn must not be < 0")));
    QCOMPARE(f.matrix()->countItems(), 0);
}

void TestMatrixGraphCommands::theDepartmentStructure()
{
    GraphFixture f;
    Department* pSales = MatrixFixture::sales(f.db());
    QList<Department*> aListSubs;
    for (const char* pszName : {"North", "South", "West"})
        aListSubs.append(addDepartment(f.db(), QLatin1String(pszName), pSales));
    QVERIFY(f.canvas()->importDepartmentStructure());
    // The root goes to the last row, whose index is known only after the import, as the import may
    // change the number of rows.
    const int iTop = f.matrix()->getRowCount() - 1;
    QCOMPARE(itemAt(f.matrix(), iTop, 0), static_cast<Item*>(pSales));
    // Its members on its row: Ann, then the beamer.
    QCOMPARE(itemAt(f.matrix(), iTop, 1), static_cast<Item*>(MatrixFixture::ann(f.db())));
    QCOMPARE(itemAt(f.matrix(), iTop, 2), static_cast<Item*>(MatrixFixture::beamer(f.db())));
    QSet<Item*> aSubsFound;
    for (int i = 1; i <= 3; ++i)
        aSubsFound.insert(itemAt(f.matrix(), iTop - i, 1));
    QCOMPARE(aSubsFound, QSet<Item*>({aListSubs.at(0), aListSubs.at(1), aListSubs.at(2)}));
    // One row for Sales and one for each of the three departments below it.
    QCOMPARE(countFilledRows(f.matrix()), 4);
}

void TestMatrixGraphCommands::theWorkgroupStructureWritesNoCellTwice()
{
    GraphFixture f;
    Workgroup* pTeam = MatrixFixture::team(f.db());
    Workgroup* pLeft = addWorkgroup(f.db(), QStringLiteral("Left"), {pTeam});
    Workgroup* pRight = addWorkgroup(f.db(), QStringLiteral("Right"), {pTeam});
    addWorkgroup(f.db(), QStringLiteral("Left Sub"), {pLeft});
    addWorkgroup(f.db(), QStringLiteral("Right Sub"), {pRight});
    LogCapture aLog;
    QVERIFY(f.canvas()->importWorkgroupStructure());
    const int iTop = f.matrix()->getRowCount() - 1;
    QCOMPARE(itemAt(f.matrix(), iTop, 0), static_cast<Item*>(pTeam));
    QCOMPARE(f.matrix()->countItems(), 5);
    // As many filled rows as items means that no two workgroups share a row, so the subtree of
    // Right has not been written over that of Left. Columns follow the depth: Team in 0, Left and
    // Right in 1, their subgroups in 2.
    QCOMPARE(countFilledRows(f.matrix()), 5);
    QCOMPARE(f.matrix()->getHighestNonEmptyColumn(), 2);
    // A workgroup with two parents is placed once, under the first.
    addWorkgroup(f.db(), QStringLiteral("Shared"), {pLeft, pRight});
    // The grid is emptied first; otherwise the items of the first import would still be there and
    // spoil the counts.
    f.matrix()->clear(true, false);
    QVERIFY(f.canvas()->importWorkgroupStructure());
    // Six and not seven: Shared is reached through Left and through Right, but only the first
    // visit places it.
    QCOMPARE(f.matrix()->countItems(), 6);
    QCOMPARE(countFilledRows(f.matrix()), 6);
    QVERIFY(!aLog.contains(QStringLiteral("WARN"), QStringLiteral("is invalid")));
}

void TestMatrixGraphCommands::aCyclicWorkgroupTreeStaysAboveRowZero()
{
    GraphFixture f;
    Workgroup* pTeam = MatrixFixture::team(f.db());
    Workgroup* pOther = addWorkgroup(f.db(), QStringLiteral("Other"), {pTeam});
    // Closes the circle: Team is now below Other, which is below Team. An import that simply
    // followed the children would never end, and as it works downwards it would pass row 0.
    pTeam->appendParentWorkgroup(pOther);
    f.perspective()->setRowCount(3);
    LogCapture aLog;
    QVERIFY(f.canvas()->importWorkgroupStructure());
    // Each of the two workgroups is placed once, although the circle leads back to both.
    QCOMPARE(f.matrix()->countItems(), 2);
    // Collected in a flag and checked after the visit, so that a failure ends the test itself and
    // not only the lambda.
    bool bBelowZero = false;
    f.matrix()->forEachItem([&bBelowZero](int iRow, int, MatrixItem*) { bBelowZero = bBelowZero || iRow < 0; });
    QVERIFY(!bBelowZero);
    for (const QString& strLine : aLog.lines())
        QVERIFY2(!strLine.contains(QLatin1String("is invalid")), qPrintable(strLine));
}

void TestMatrixGraphCommands::departmentsFlatAndByKeywords()
{
    GraphFixture f;
    Department* pFirst = addDepartment(f.db(), QStringLiteral("Alpha"), nullptr);
    Department* pSecond = addDepartment(f.db(), QStringLiteral("Beta"), nullptr);
    for (Person* pPerson : addPersons(f.db(), QStringLiteral("A"), 20))
        pPerson->addToDepartment(pFirst, false, true, false, false);
    for (Person* pPerson : addPersons(f.db(), QStringLiteral("B"), 17))
        pPerson->addToDepartment(pSecond, false, true, false, false);
    f.perspective()->setColumnCount(15);
    QVERIFY(f.canvas()->importDepartmentsFlat());
    // The longest row sets the width: Alpha takes column 0 and its 20 persons columns 1 to 20.
    // Beta, with 17, fits in that.
    QCOMPARE(f.matrix()->getColumnCount(), 21);
    QCOMPARE(itemAt(f.matrix(), 0, 0), static_cast<Item*>(pFirst));
    QCOMPARE(f.matrix()->getHighestEntryPos(0), 20);
    // By keywords: a path that names no keyword is logged, the others load.
    f.matrix()->clear(true, false);
    LogCapture aLog;
    // One row is reserved for each path, the first at the top: Europe in row 2, the unknown path
    // in row 1, Asia in row 0. The row of the unknown path stays empty instead of closing up, and
    // the import still reports success.
    QVERIFY(f.graph()->importByKeywords(
        {QStringLiteral("Places\\Europe"), QStringLiteral("Nowhere\\Land"), QStringLiteral("Places\\Asia")}));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pTag not found: Nowhere\\Land")));
    QCOMPARE(f.matrix()->get(2, 0)->getTag()->getName(), QStringLiteral("Europe"));
    QCOMPARE(itemAt(f.matrix(), 2, 1), static_cast<Item*>(MatrixFixture::ann(f.db())));
    QVERIFY(!f.matrix()->get(1, 0));
    QCOMPARE(f.matrix()->get(0, 0)->getTag()->getName(), QStringLiteral("Asia"));
}
