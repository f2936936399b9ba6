/*
 * Checks the cells of a perspective from the single item up to the whole grid. Items are turned
 * into entries of six parts separated by semicolons and read back through
 * Perspective::loadMatrixItem, which refuses entries it cannot place. Rows and the matrix are then
 * tested for growing, shrinking and their limits, followed by the stored position lists, the
 * membership questions and the filter. The last tests ask the matrix for summaries of its rows,
 * change cells, and ask again, so that a summary kept from before the change would be noticed. The
 * test functions build their own objects and share just the settings and prompts reset in init.
 */
#include "tst_MatrixCells.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "International/Countries.h"
#include "International/Country.h"
#include "International/Languages.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixFilter.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixRow.h"
#include "Matrix/Perspective.h"
#include "MatrixFixture.h"
#include "Tagging/Tag.h"
#include "TestSupport.h"

#include <QtTest>

#include <memory>

namespace
{
// A row of three labelled cells A, B, C.
void fillRow(MatrixRow* pRow)
{
    // The cast picks the constructor that takes a country. A bare nullptr would fit the one for a
    // language as well, and the call would be ambiguous.
    pRow->put(0, new MatrixItem(QStringLiteral("A"), static_cast<Country*>(nullptr)));
    pRow->put(1, new MatrixItem(QStringLiteral("B"), static_cast<Country*>(nullptr)));
    pRow->put(2, new MatrixItem(QStringLiteral("C"), static_cast<Country*>(nullptr)));
}

// An empty cell is shown as "-", so a gap can be told from a shorter row: "A,-,B,C" against
// "A,B,C". The loop stays below size because at() logs a warning beyond it.
QString labels(const MatrixRow& rRow)
{
    QStringList strList;
    for (int i = 0; i < rRow.size(); ++i)
        strList << (rRow.at(i) ? rRow.at(i)->getLabel() : QStringLiteral("-"));
    return strList.join(QLatin1Char(','));
}
} // namespace

// No cleanup is needed to match this: the fixtures are locals of the test functions and go when
// these return.
void TestMatrixCells::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// The six parts are row, column, kind or universal ID, text, country id and language id. A keyword
// at row 0, column 3 gives "0;3;Keyword:;Places\Europe;0;", with 0 for no country and an empty
// last part for no language.
void TestMatrixCells::encodeCells()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Person* pAnn = MatrixFixture::ann(pDB);
    QCOMPARE(MatrixItem(pAnn).encode(2, 0), QStringLiteral("2;0;unid-ann;") + pAnn->getSortKey() + QStringLiteral(";0;"));
    QCOMPARE(MatrixItem(pDB->getKeyword(QStringLiteral("Places\\Europe"), false)).encode(0, 3),
             QStringLiteral("0;3;Keyword:;Places\\Europe;0;"));
    QCOMPARE(MatrixItem(pDB->getCategory(QStringLiteral("Colours\\Blue"), false)).encode(0, 4),
             QStringLiteral("0;4;Category:;Colours\\Blue;0;"));
    QCOMPARE(MatrixItem(QStringLiteral("Note"), static_cast<Country*>(nullptr)).encode(4, 4),
             QStringLiteral("4;4;;Note;0;"));
    // The registry's id: the toolkit's code for Germany (82), the id itself
    // for the added regions.
    Country* pGermany = Countries::getCountry(82);
    QVERIFY(pGermany);
    QCOMPARE(MatrixItem(QStringLiteral("Germany"), pGermany).encode(0, 5), QStringLiteral("0;5;;Germany;82;"));
    Country* pWales = Countries::getCountry(261);
    QVERIFY(pWales);
    QCOMPARE(MatrixItem(QStringLiteral("Wales"), pWales).encode(0, 6), QStringLiteral("0;6;;Wales;261;"));
    Language* pGerman = Languages::getLanguage(42);
    QVERIFY(pGerman);
    // A language fills the last part and leaves the country at 0, the reverse of the country
    // entries above.
    QCOMPARE(MatrixItem(QStringLiteral("German"), pGerman).encode(7, 0), QStringLiteral("7;0;;German;0;42"));
    // An item without a universal ID carries the marker: never an empty
    // third part, which reads back as a label.
    Person* pBob = MatrixFixture::bob(pDB);
    // Without a universal ID the third part becomes "SortKey:", and the person can still be found
    // by the sort key in the fourth part.
    pBob->setUNID(QString());
    QCOMPARE(MatrixItem(pBob).encode(1, 0), QStringLiteral("1;0;SortKey:;") + pBob->getSortKey() + QStringLiteral(";0;"));
}

// Each row gives an entry, whether it is accepted, the cell to look at, and the kind and text
// expected there. Refused entries leave the last two empty, since the test stops before using
// them.
void TestMatrixCells::decodeEntries_data()
{
    QTest::addColumn<QString>("strEntry");
    QTest::addColumn<bool>("bStored");
    QTest::addColumn<int>("iRow");
    QTest::addColumn<int>("iColumn");
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<QString>("strText");

    QTest::newRow("keyword") << "0;3;Keyword:;Places\\Europe;0;" << true << 0 << 3 << "keyword" << "Places\\Europe";
    QTest::newRow("lower-case prefix") << "1;2;keyword:;Places\\Europe;0;" << true << 1 << 2 << "keyword"
                                       << "Places\\Europe";
    QTest::newRow("category") << "0;4;CATEGORY:;Colours\\Blue;0;" << true << 0 << 4 << "category" << "Colours\\Blue";
    QTest::newRow("unreadable numbers count as 0") << "x;y;;Note;0;" << true << 0 << 0 << "label" << "Note";
    QTest::newRow("two parts") << "1;2" << false << 1 << 2 << "" << "";
    QTest::newRow("keyword gone") << "0;3;Keyword:;Places\\Mars;0;" << false << 0 << 3 << "" << "";
    QTest::newRow("category without path") << "0;3;Category:;;0;" << false << 0 << 3 << "" << "";
    // The cell looked at is 0;3, so a refused row of -1 that was quietly moved to row 0 would be
    // found.
    QTest::newRow("negative row") << "-1;3;;Note;0;" << false << 0 << 3 << "" << "";
    QTest::newRow("country") << "0;5;;Germany;82;" << true << 0 << 5 << "country" << "Germany";
    // An id that no country has does not cost the entry: it is kept as a plain label.
    QTest::newRow("unknown country 999") << "0;5;;Atlantis;999;" << true << 0 << 5 << "label" << "Atlantis";
    QTest::newRow("language") << "7;0;;German;0;42" << true << 7 << 0 << "language" << "German";
    // The text itself may hold semicolons. Split up, this entry has seven parts; the first three
    // and the last two have fixed places, and what lies between them is joined again to "Sales;
    // East".
    QTest::newRow("label with ';'") << "4;4;;Sales; East;0;" << true << 4 << 4 << "label" << "Sales; East";
    QTest::newRow("label with two ';'") << "4;4;;a;b;c;82;" << true << 4 << 4 << "country" << "a;b;c";
    QTest::newRow("old entry of five parts") << "4;4;;Note;0" << true << 4 << 4 << "label" << "Note";
    QTest::newRow("item by UNID") << "2;0;unid-ann;wrong sort key;0;" << true << 2 << 0 << "item" << "Ann";
    // The ID is looked up first and the sort key second. In the row before, the ID matches and the
    // wrong sort key does no harm; here the ID is unknown and the sort key finds Ann.
    QTest::newRow("item by sort key") << "2;0;unid-gone;Smith#Ann Smith;0;" << true << 2 << 0 << "item" << "Ann";
    QTest::newRow("item by marker") << "2;0;SortKey:;Smith#Bob Smith;0;" << true << 2 << 0 << "item" << "Bob";
    QTest::newRow("item gone: a label of its sort key") << "2;0;unid-gone;Doe Jane;0;" << true << 2 << 0 << "label"
                                                        << "Doe Jane";
}

// Loads one entry into an empty perspective and checks the cell it should have landed in. Items
// are recognised by the first name, tags by their key, labels by their text and by the presence of
// a country or language.
void TestMatrixCells::decodeEntries()
{
    QFETCH(QString, strEntry);
    QFETCH(bool, bStored);
    QFETCH(int, iRow);
    QFETCH(int, iColumn);
    QFETCH(QString, strKind);
    QFETCH(QString, strText);

    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // The sort keys of the fixture's persons are "Smith#Ann Smith" and "Smith#Bob Smith".
    QCOMPARE(MatrixFixture::ann(pDB)->getSortKey(), QStringLiteral("Smith#Ann Smith"));
    Perspective aPerspective(pDB, QStringLiteral("p"), QStringLiteral("k"));
    QCOMPARE(aPerspective.loadMatrixItem(strEntry), bStored);
    MatrixItem* pCell = aPerspective.getMatrix()->get(iRow, iColumn);
    // A refused entry must leave its cell empty, not just return false.
    QCOMPARE(pCell != nullptr, bStored);
    if (!bStored)
        return;
    if (strKind == QLatin1String("keyword"))
    {
        QVERIFY(pCell->isKeywordItem());
        QCOMPARE(pCell->getKey(), strText);
    }
    else if (strKind == QLatin1String("category"))
    {
        QVERIFY(pCell->isCategoryItem());
        QCOMPARE(pCell->getKey(), strText);
    }
    else if (strKind == QLatin1String("item"))
    {
        QVERIFY(pCell->getItem());
        QCOMPARE(qobject_cast<Person*>(pCell->getItem())->getFirstName(), strText);
    }
    else
    {
        QVERIFY(!pCell->getItem());
        // A label, country or language cell has neither an item nor a tag. That also proves that
        // an item which is gone was replaced by its text.
        QVERIFY(!pCell->getTag());
        QCOMPARE(pCell->getLabel(), strText);
        QCOMPARE(pCell->getCountry() != nullptr, strKind == QLatin1String("country"));
        QCOMPARE(pCell->getLanguage() != nullptr, strKind == QLatin1String("language"));
    }
    // What is read is written the same way again (six parts).
    const QString strWritten = pCell->encode(iRow, iColumn);
    // Six parts mean five separators, once those within the text are taken off. "4;4;;Sales;
    // East;0;" has six semicolons and its text has one, which leaves five. An old entry of five
    // parts is thus written back with six.
    QCOMPARE(strWritten.count(QLatin1Char(';')) - strText.count(QLatin1Char(';')), 5);
}

// Encodes and decodes five kinds of item, first by universal ID and then by sort key, and expects
// the very same object from the database both times.
void TestMatrixCells::decodeRestoresTheItem()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // Every kind of item survives its own stored form, with and without a
    // universal ID.
    for (Item* pItem : QList<Item*>{MatrixFixture::ann(pDB), MatrixFixture::sales(pDB), MatrixFixture::team(pDB),
                                     MatrixFixture::mentor(pDB), MatrixFixture::beamer(pDB)})
    {
        QVERIFY(pItem);
        for (bool bWithUNID : {true, false})
        {
            // The ID is kept and put back because the loops go on with the same items, and a
            // failed search by ID would otherwise be hidden behind the one by sort key.
            const QString strUNID = pItem->getUNID();
            if (!bWithUNID)
                pItem->setUNID(QString());
            const QString strEntry = MatrixItem(pItem).encode(3, 0);
            // Uses the decoding constructor directly. It wants the parts already split, row and
            // column included, and the database to search in.
            MatrixItem aDecoded(strEntry.split(QLatin1Char(';')), pDB);
            QVERIFY2(aDecoded.getItem() == pItem, qPrintable(strEntry));
            pItem->setUNID(strUNID);
        }
    }
}

// Three ways to be refused: too few parts, a keyword that does not exist, and an empty string. The
// perspective must hold no item after them, and the first two must name the entry in the log.
void TestMatrixCells::badEntriesAreSkipped()
{
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    LogCapture aLog;
    QVERIFY(!aPerspective.loadMatrixItem(QStringLiteral("1;2")));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strEncodedItem is invalid: 1;2")));
    QVERIFY(!aPerspective.loadMatrixItem(QStringLiteral("0;3;Keyword:;Places\\Mars;0;")));
    // The warning names the entry that was dropped.
    QCOMPARE(aLog.countWarnings(QStringLiteral("strEncodedItem names nothing that exists and is skipped: 0;3;Keyword:;"
                                               "Places\\Mars;0;")),
             1);
    QVERIFY(!aPerspective.loadMatrixItem(QString()));
    QCOMPARE(aPerspective.getMatrix()->countItems(), 0);
}

// 2000000000 still fits into an int, so the number is read correctly and it is the limit on the
// position that refuses it, once for the row and once for the column.
void TestMatrixCells::hugeCoordinatesAreRefused()
{
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    LogCapture aLog;
    QVERIFY(!aPerspective.loadMatrixItem(QStringLiteral("2000000000;0;;x;0;")));
    QVERIFY(!aPerspective.loadMatrixItem(QStringLiteral("0;2000000000;;x;0;")));
    QCOMPARE(aLog.countWarnings(QStringLiteral("strEncodedItem lies beyond what the database can fill")), 2);
    // Still the starting size: the refusal comes before the grid is enlarged.
    QCOMPARE(aPerspective.getMatrix()->getRowCount(), 30);
    // The format page's 2000 rows are always there to fill.
    QVERIFY(aPerspective.loadMatrixItem(QStringLiteral("2000;1;;x;0;")));
    // Rows count from 0, so an entry in row 2000 needs 2001 rows.
    QCOMPARE(aPerspective.getMatrix()->getRowCount(), 2001);
}

// Shows how a single row behaves at its edges. Inserting at 1 moves B and C to the right, and
// deleting at 1 closes the gap.
void TestMatrixCells::rowInsertAndDelete()
{
    MatrixRow aRow(3);
    fillRow(&aRow);
    QVERIFY(aRow.insertAt(1, nullptr));
    QCOMPARE(labels(aRow), QStringLiteral("A,-,B,C"));

    MatrixRow aSecond(3);
    fillRow(&aSecond);
    QVERIFY(aSecond.deletePos(1, false));
    QCOMPARE(labels(aSecond), QStringLiteral("A,C"));
    LogCapture aLog;
    // Deleting beyond the end counts as done: it returns true, logs a warning and leaves the row
    // as it is.
    QVERIFY(aSecond.deletePos(5, false));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Out of range. iPos = 5, size() = 2")));
    QCOMPARE(labels(aSecond), QStringLiteral("A,C"));
    // The row has two cells, so position 2 is one past the end. A row does not grow on put, unlike
    // the matrix in the next test.
    QVERIFY(!aSecond.put(2, nullptr));
    QVERIFY(!aSecond.at(-1));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("iPos (= -1) < 0")));
    QVERIFY(!aSecond.at(2));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("iPos (= 2) > size (= 2)")));
    aRow.clear(true);
    aSecond.clear(true);
}

// Follows the size of a new matrix of 30 rows and 15 columns. An item in row 40 raises the row
// count to 41, but one in column 40 just makes its own row longer and leaves the column count at
// 15.
void TestMatrixCells::matrixGrowsAndShrinks()
{
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    Matrix* pMatrix = aPerspective.getMatrix();
    QCOMPARE(pMatrix->getRowCount(), 30);
    QCOMPARE(pMatrix->getColumnCount(), 15);
    QVERIFY(!pMatrix->isDirty());
    QVERIFY(pMatrix->put(new MatrixItem(QStringLiteral("deep"), static_cast<Country*>(nullptr)), Cell(40, 2)));
    QCOMPARE(pMatrix->getRowCount(), 41);
    QVERIFY(pMatrix->isDirty());
    // A long row, the column count stays.
    QVERIFY(pMatrix->put(new MatrixItem(QStringLiteral("wide"), static_cast<Country*>(nullptr)), Cell(2, 40)));
    QCOMPARE(pMatrix->getColumnCount(), 15);
    QCOMPARE(pMatrix->get(2, 40)->getLabel(), QStringLiteral("wide"));
    LogCapture aLog;
    MatrixItem* pRefused = new MatrixItem(QStringLiteral("x"), static_cast<Country*>(nullptr));
    QVERIFY(!pMatrix->put(pRefused, Cell(-1, 3)));
    // A refused put does not take the item over, so it still belongs to the caller and has to be
    // deleted here.
    delete pRefused;
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Cell (-1,3) is invalid.")));
    // Replacing and removing destroy the old item; the counts never fall below 1.
    QVERIFY(pMatrix->put(new MatrixItem(QStringLiteral("other"), static_cast<Country*>(nullptr)), Cell(40, 2)));
    QCOMPARE(pMatrix->get(40, 2)->getLabel(), QStringLiteral("other"));
    QVERIFY(pMatrix->remove(Cell(40, 2)));
    QVERIFY(pMatrix->isEmpty(Cell(40, 2)));
    QVERIFY(pMatrix->isEmpty(Cell(-1, -1)));
    QVERIFY(!pMatrix->get(Cell(-1, 3)));
    // A size of 0 by 0 is raised to 1 by 1. The item far out in column 40 is gone too, as the
    // count of 0 shows.
    QVERIFY(pMatrix->resize(0, 0));
    QCOMPARE(pMatrix->getRowCount(), 1);
    QCOMPARE(pMatrix->getColumnCount(), 1);
    QCOMPARE(pMatrix->countItems(), 0);
    QVERIFY(pMatrix->setRowCount(5) && pMatrix->setColumnCount(4));
    QCOMPARE(pMatrix->getRowCount(), 5);
    QCOMPARE(pMatrix->getColumnCount(), 4);
}

// The two Opt values are the highest used index, not a number of rows or columns: items at (4,0)
// and (0,6) give 4 and 6. An empty matrix gives 0, the same as one used in row 0 or column 0
// alone, while getHighestEntryPos tells an empty row by -1.
void TestMatrixCells::extents()
{
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    Matrix* pMatrix = aPerspective.getMatrix();
    QCOMPARE(aPerspective.getOptRowCount(), 0);
    QCOMPARE(aPerspective.getOptColumnCount(), 0);
    QCOMPARE(pMatrix->getHighestEntryPos(0), -1);
    pMatrix->put(new MatrixItem(QStringLiteral("a"), static_cast<Country*>(nullptr)), Cell(4, 0));
    pMatrix->put(new MatrixItem(QStringLiteral("b"), static_cast<Country*>(nullptr)), Cell(0, 6));
    QCOMPARE(aPerspective.getOptRowCount(), 4);
    QCOMPARE(aPerspective.getOptColumnCount(), 6);
    QCOMPARE(pMatrix->getHighestEntryPos(0), 6);
    QCOMPARE(pMatrix->getHighestNonEmptyColumn(), 6);
    // Rows always have cells: the highest non-empty row is the last one.
    QCOMPARE(pMatrix->getHighestNonEmptyRow(), 29);
    QVERIFY(!pMatrix->isThisRowEmpty(29));
    QVERIFY(!pMatrix->isThisColumnEmpty(6));
    QVERIFY(pMatrix->isThisColumnEmpty(5));
    LogCapture aLog;
    // The last row is 29. A row past it counts as empty and has no entry, and both questions log a
    // warning, which makes the two counted below.
    QVERIFY(pMatrix->isThisRowEmpty(30));
    QCOMPARE(pMatrix->getHighestEntryPos(30), -1);
    QCOMPARE(aLog.warnings().count(), 2);
}

// One list takes up to 30 positions. 30 cells fill one exactly, 31 start a second with a single
// entry, and 61 need 30 + 30 + 1.
void TestMatrixCells::positionLists_data()
{
    QTest::addColumn<int>("iCells");
    QTest::addColumn<QList<int>>("aListSizes");
    QTest::newRow("none") << 0 << QList<int>();
    QTest::newRow("10") << 10 << QList<int>{10};
    QTest::newRow("30") << 30 << QList<int>{30};
    QTest::newRow("31") << 31 << QList<int>{30, 1};
    QTest::newRow("61") << 61 << QList<int>{30, 30, 1};
}

// Puts ten cells into a row, saves them as lists named Positions1, Positions2 and so on, and reads
// them back into a second perspective.
void TestMatrixCells::positionLists()
{
    QFETCH(int, iCells);
    QFETCH(QList<int>, aListSizes);
    MatrixFixture aFixture;
    Perspective aPerspective(aFixture.db(), QStringLiteral("p"), QStringLiteral("k"));
    for (int i = 0; i < iCells; ++i)
        aPerspective.getMatrix()->put(new MatrixItem(QStringLiteral("c%1").arg(i), static_cast<Country*>(nullptr)),
                                      Cell(i / 10, i % 10));

    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(
        aInterface.createDatabase(QString(), TestSupport::tempDir() + QStringLiteral("/lists.xml"), nullptr));
    DBTable* pTable = pDatabase->openTable(DB_TABLE_PERSPECTIVES, QStringLiteral("Perspectives"), true);
    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSPECTIVE, QString()));
    QVERIFY(aPerspective.saveItemPositions(pRecord.get()));
    for (int i = 0; i < aListSizes.count(); ++i)
        QCOMPARE(pRecord->loadTextList2(QStringLiteral("Positions%1").arg(i + 1)).count(), aListSizes.at(i));
    // Exactly the expected lists may exist. With no cells even Positions1 must be missing, and not
    // be there as an empty list.
    QVERIFY(!pRecord->doesThisFieldExist(QStringLiteral("Positions%1").arg(aListSizes.count() + 1)));

    // Read back into another perspective: the same cells, in order.
    Perspective aRead(aFixture.db(), QStringLiteral("q"), QStringLiteral("k2"));
    QVERIFY(aRead.loadMatrixItems(pRecord.get()));
    // The count finds lost or doubled cells, and the last cell finds a lost end. With 61 cells the
    // last one is i = 60, which lies at (6,0) with the label "c60".
    QCOMPARE(aRead.getMatrix()->countItems(), iCells);
    if (iCells > 0)
        QCOMPARE(aRead.getMatrix()->get((iCells - 1) / 10, (iCells - 1) % 10)->getLabel(),
                 QStringLiteral("c%1").arg(iCells - 1));
}

// Rests on the memberships made by MatrixFixture::fill: Ann belongs to Sales, Team and Mentor, the
// Beamer to Sales and Team, and Bob to none. The containsThis questions go from a group cell to a
// member, the containsAMemberOf questions from a member cell to its group.
void TestMatrixCells::selectionQueries()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Person* pAnn = MatrixFixture::ann(pDB);
    Person* pBob = MatrixFixture::bob(pDB);
    Material* pBeamer = MatrixFixture::beamer(pDB);
    Department* pSales = MatrixFixture::sales(pDB);
    Workgroup* pTeam = MatrixFixture::team(pDB);
    Role* pMentor = MatrixFixture::mentor(pDB);
    Tag* pEurope = pDB->getKeyword(QStringLiteral("Places\\Europe"), false);

    const MatrixItem aAnn(pAnn), aSales(pSales), aTeam(pTeam), aMentor(pMentor), aBeamer(pBeamer), aEurope(pEurope);
    QVERIFY(aAnn.containsThisPerson(pAnn));
    QVERIFY(!aAnn.containsThisPerson(pBob));
    QVERIFY(aSales.containsThisPerson(pAnn));
    QVERIFY(aTeam.containsThisPerson(pAnn));
    QVERIFY(aMentor.containsThisPerson(pAnn));
    QVERIFY(!aMentor.containsThisPerson(pBob));
    QVERIFY(!aBeamer.containsThisPerson(pAnn));
    QVERIFY(aBeamer.containsThisMaterial(pBeamer));
    QVERIFY(aSales.containsThisMaterial(pBeamer));
    QVERIFY(aTeam.containsThisMaterial(pBeamer));
    QVERIFY(!aAnn.containsThisMaterial(pBeamer));
    QVERIFY(aSales.containsThisDepartment(pSales));
    QVERIFY(aTeam.containsThisWorkgroup(pTeam));
    QVERIFY(aMentor.containsThisRole(pMentor));
    // Members of departments and workgroups are persons and material
    // resources: a cell of one of them contains a member.
    QVERIFY(aAnn.containsAMemberOfThisDepartment(pSales));
    QVERIFY(aBeamer.containsAMemberOfThisDepartment(pSales));
    QVERIFY(!MatrixItem(pBob).containsAMemberOfThisDepartment(pSales));
    QVERIFY(aAnn.containsAMemberOfThisWorkgroup(pTeam));
    QVERIFY(aAnn.containsAMemberOfThisRole(pMentor));
    // Sales has Ann as a member, and Ann has the role, yet the answer is no: the question is about
    // the item in the cell and does not go on to its members.
    QVERIFY(!aSales.containsAMemberOfThisRole(pMentor));
    QVERIFY(aEurope.containsThisTag(pEurope));
    QVERIFY(aAnn.containsItemsTaggedWithThisTag(pEurope));
    QVERIFY(!MatrixItem(pBob).containsItemsTaggedWithThisTag(pEurope));
    LogCapture aLog;
    // A null group gives false and an error in the log, so a caller's mistake does not look like a
    // normal no.
    QVERIFY(!aAnn.containsAMemberOfThisDepartment(nullptr));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pTargetDepartment is NULL")));
    QVERIFY(aAnn.showsThis(pAnn) && aEurope.showsThis(pEurope) && !aAnn.showsThis(pBob));
    QVERIFY(aEurope.isKeywordItem() && !aEurope.isCategoryItem());
    QCOMPARE(aEurope.getPopupLabel(), QStringLiteral("Keyword: 'Places\\Europe'"));
    QCOMPARE(aAnn.getOrgaItemType(), 1);
    // A cell with a tag holds no item, and its item type is therefore 0.
    QCOMPARE(aEurope.getOrgaItemType(), 0);
    QCOMPARE(MatrixItem(QStringLiteral("Germany"), Countries::getCountry(82)).getPopupLabel(),
             QStringLiteral("Country: Germany"));

    // The members painted into a cell, found again by point.
    MatrixItem aCell(pSales);
    aCell.addToMemberList(QRect(0, 0, 10, 10), QStringLiteral("Ann Smith"), pAnn);
    aCell.addToMemberList(QRect(10, 0, 10, 10), QStringLiteral("Beamer"), pBeamer);
    // The two rectangles lie side by side, covering x from 0 to 9 and from 10 to 19. The point at
    // x = 12 hits the second, x = 3 the first, and x = 30 neither.
    QCOMPARE(aCell.getMemberName(QPoint(12, 5)), QStringLiteral("Beamer"));
    QCOMPARE(aCell.getMember(QPoint(3, 3)), static_cast<Item*>(pAnn));
    QVERIFY(!aCell.getMember(QPoint(30, 3)));
    aCell.clearMemberLists();
    // Names and members are kept for the same rectangles, so emptying has to take both away;
    // otherwise a point could still find somebody no longer painted.
    QCOMPARE(aCell.countMembers(), 0);
    QVERIFY(aCell.getMemberName(QPoint(12, 5)).isEmpty());
    QVERIFY(!aCell.getMember(QPoint(3, 3)));
    // Painted again after emptying, and a cell never painted finds nothing.
    aCell.addToMemberList(QRect(0, 0, 20, 20), QStringLiteral("Bob Jones"), pBob);
    QCOMPARE(aCell.countMembers(), 1);
    QCOMPARE(aCell.getMember(QPoint(12, 5)), static_cast<Item*>(pBob));
    QCOMPARE(aCell.getMemberName(QPoint(12, 5)), QStringLiteral("Bob Jones"));
    const MatrixItem aUnpainted(pSales);
    QCOMPARE(aUnpainted.countMembers(), 0);
    QVERIFY(!aUnpainted.getMember(QPoint(3, 3)));
    QVERIFY(aUnpainted.getMemberName(QPoint(3, 3)).isEmpty());
}

// The filter keeps a changed mark that its perspective reports as its own. Resetting the
// perspective resets the filter as well.
void TestMatrixCells::filterData()
{
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Perspective aPerspective(pDB, QStringLiteral("p"), QStringLiteral("k"));
    aPerspective.resetNew();
    MatrixFilter* pFilter = aPerspective.getFilter();
    QCOMPARE(pFilter->getType(), MFT_NONE);
    QVERIFY(!aPerspective.isDirty());
    pFilter->setKeywords({QStringLiteral("Places\\Europe")});
    pFilter->setType(MFT_KEYWORDS);
    // A changed filter makes the perspective changed, and its reset resets it.
    QVERIFY(aPerspective.isDirty());
    aPerspective.resetDirty();
    QVERIFY(!pFilter->isDirty());
    // This call leaves the keywords alone, as the comparison further down shows: Places\Europe is
    // still set after it.
    pFilter->clearLists();
    pFilter->setPersons({MatrixFixture::ann(pDB)});
    pFilter->setDepartments({MatrixFixture::sales(pDB)});
    pFilter->setType(MFT_PERSONS);
    QCOMPARE(pFilter->getKeywords(), QStringList{QStringLiteral("Places\\Europe")});
    QCOMPARE(pFilter->getPersonsAsStringList(), QStringList{QStringLiteral("Ann Smith")});
    QVERIFY(pFilter->isThisItemInFilter(MatrixFixture::ann(pDB)));
    QVERIFY(!pFilter->isThisItemInFilter(MatrixFixture::bob(pDB)));
    LogCapture aLog;
    // No item is in no filter: null gives false and not a crash, even while the filter holds
    // persons.
    QVERIFY(!pFilter->isThisItemInFilter(nullptr));
}

void TestMatrixCells::plainStretches_data()
{
    // Rows 1 to 8 hold persons in columns 0 and 1; the change is made
    // after the first question, which has made the summary.
    QTest::addColumn<int>("iChange");
    QTest::addColumn<QList<int>>("aListEnds");
    QTest::addColumn<int>("iItemsInRow4");
    // Entry i is the last row of the stretch that row i belongs to. Row 0 ends with itself, and
    // rows 1 to 8 end at 8. A value one below the row's own number, such as 3 for row 4, means
    // that the row is not plain; 4 for row 4 means a plain stretch of one row.
    const QList<int> aAllPlain = {0, 8, 8, 8, 8, 8, 8, 8, 8};
    QTest::newRow("unchanged: one stretch from row 1") << 0 << aAllPlain << 2;
    QTest::newRow("a cell selected breaks the stretch") << 1 << QList<int>{0, 3, 3, 3, 3, 8, 8, 8, 8} << 2;
    QTest::newRow("selected and unselected again") << 2 << aAllPlain << 2;
    QTest::newRow("a third column filled") << 3 << QList<int>{0, 3, 3, 3, 4, 8, 8, 8, 8} << 3;
    QTest::newRow("a cell emptied") << 4 << QList<int>{0, 3, 3, 3, 4, 8, 8, 8, 8} << 1;
    QTest::newRow("a workgroup is plain") << 5 << aAllPlain << 2;
    QTest::newRow("an empty cell at a crossing") << 6 << QList<int>{0, 3, 3, 3, 3, 8, 8, 8, 8} << 1;
    QTest::newRow("a row inserted") << 7 << QList<int>{0, 3, 3, 3, 4, 9, 9, 9, 9, 9} << 0;
}

// Asks where stretches of plain, equally filled rows end, makes one change around row 4, and asks
// again for each row.
void TestMatrixCells::plainStretches()
{
    QFETCH(int, iChange);
    QFETCH(QList<int>, aListEnds);
    QFETCH(int, iItemsInRow4);
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // The matrix works without a perspective. It has 9 rows and 3 columns; row 0 and column 2 stay
    // empty, so most rows start with two items.
    Matrix aMatrix(nullptr, 9, 3);
    for (int iRow = 1; iRow < 9; ++iRow)
        for (int iColumn = 0; iColumn < 2; ++iColumn)
            aMatrix.put(new MatrixItem(iRow % 2 ? MatrixFixture::ann(pDB) : MatrixFixture::bob(pDB)),
                        Cell(iRow, iColumn));
    // This question has to come before the change. It makes the summary that the change must then
    // put out of date.
    QCOMPARE(aMatrix.getEndOfPlainStretch(1), 8);
    const Cell aCell(4, 1);
    switch (iChange)
    {
    case 1:
        aMatrix.get(aCell)->setSelected(true);
        break;
    case 2:
        aMatrix.get(aCell)->setSelected(true);
        // Asking while the cell is selected makes the summary anew. Unselecting then has to put it
        // out of date a second time.
        QCOMPARE(aMatrix.getEndOfPlainStretch(1), 3);
        aMatrix.get(aCell)->setSelected(false);
        break;
    case 3:
        aMatrix.put(new MatrixItem(MatrixFixture::ann(pDB)), Cell(4, 2));
        break;
    case 4:
        // No axis item stands above column 1, so the emptied cell is no crossing. Row 4 stays
        // plain but has one item fewer than its neighbours, and forms a stretch of its own.
        aMatrix.remove(aCell);
        break;
    case 5:
        aMatrix.put(new MatrixItem(MatrixFixture::team(pDB)), aCell);
        break;
    case 6:
        // Row 4 has its axis item and column 1 one: the empty cell between
        // may show their common members.
        aMatrix.put(new MatrixItem(MatrixFixture::sales(pDB)), Cell(0, 1));
        // The same cell is emptied as in case 4. With Sales at the top of the column it is now a
        // crossing, so row 4 is not plain at all and its entry becomes 3.
        aMatrix.remove(aCell);
        break;
    case 7:
        // The new empty row 4 stands alone, and the old rows 4 to 8 become 5 to 9. The list
        // therefore has ten entries and the last stretch ends at 9.
        aMatrix.insertNewRow(4);
        break;
    }
    QList<int> aListFound;
    for (int iRow = 0; iRow < aMatrix.getRowCount(); ++iRow)
        aListFound.append(aMatrix.getEndOfPlainStretch(iRow));
    QCOMPARE(aListFound, aListEnds);
    // The number of items per row has to follow the change too: 0 for the inserted row, 3 with the
    // third column filled.
    QCOMPARE(aMatrix.countItemsInRow(4), iItemsInRow4);
}

void TestMatrixCells::emptyCrossingsFollowTheCells_data()
{
    // Rows 1 to 5 and columns 1 to 4 of a 6 x 5 grid hold their axis
    // items and every inner cell; the change is made after the first
    // question, which has made the summary.
    QTest::addColumn<int>("iChange");
    QTest::addColumn<int>("iRowsWithCrossings");
    QTest::newRow("full: none") << 0 << 0;
    QTest::newRow("an inner cell emptied") << 1 << 1;
    QTest::newRow("emptied and filled again") << 2 << 0;
    QTest::newRow("its column's axis item removed") << 3 << 0;
    QTest::newRow("its row's axis item removed") << 4 << 0;
    QTest::newRow("a column axis item past the column count") << 5 << 0;
    QTest::newRow("a row lengthened past the column count") << 6 << 1;
    QTest::newRow("the column count cut before the empty cell") << 7 << 0;
    QTest::newRow("a row inserted before it") << 8 << 1;
    QTest::newRow("a column inserted") << 9 << 0;
    QTest::newRow("its column cleared") << 10 << 0;
    QTest::newRow("the X axis cleared") << 11 << 0;
    QTest::newRow("mirrored horizontally") << 12 << 1;
    QTest::newRow("turned by 90 degrees") << 13 << 1;
    QTest::newRow("exchanged with an empty grid") << 14 << 0;
    QTest::newRow("cleared") << 15 << 0;
    QTest::newRow("two rows emptied, one refilled") << 16 << 1;
}

// A crossing is an inner cell whose row and column both have an axis item. The test starts from a
// grid without empty ones, changes it, and compares hasEmptyCrossings with a plain count over the
// cells.
void TestMatrixCells::emptyCrossingsFollowTheCells()
{
    QFETCH(int, iChange);
    QFETCH(int, iRowsWithCrossings);
    MatrixFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Matrix aMatrix(nullptr, 6, 5);
    for (int iRow = 0; iRow < 6; ++iRow)
        for (int iColumn = 0; iColumn < 5; ++iColumn)
            if (iRow > 0 || iColumn > 0)
                aMatrix.put(new MatrixItem(iRow % 2 ? MatrixFixture::ann(pDB) : MatrixFixture::bob(pDB)),
                            Cell(iRow, iColumn));
    // Asks about each row once, so that a summary exists before the change. The cases that ask
    // again in between do so for the same reason, after their first step.
    for (int iRow = 0; iRow < aMatrix.getRowCount(); ++iRow)
        QVERIFY(!aMatrix.hasEmptyCrossings(iRow));
    Matrix aEmpty(nullptr, 2, 2);
    switch (iChange)
    {
    case 1:
        aMatrix.remove(Cell(2, 3));
        break;
    case 2:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        aMatrix.put(new MatrixItem(MatrixFixture::ann(pDB)), Cell(2, 3));
        break;
    case 3:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        aMatrix.remove(Cell(0, 3));
        break;
    case 4:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        aMatrix.remove(Cell(2, 0));
        break;
    case 5:
        // Kept but not shown: the empty cell below it, in a row as long,
        // is no crossing.
        aMatrix.put(new MatrixItem(MatrixFixture::ann(pDB)), Cell(0, 6));
        // Makes row 2 eight cells long, so that its empty cell in column 6 really lies under the
        // new axis item. With five columns shown it still does not count.
        aMatrix.put(new MatrixItem(MatrixFixture::ann(pDB)), Cell(2, 7));
        break;
    case 6:
        // The row counts as many items as columns are shown, and still
        // has an empty crossing.
        aMatrix.remove(Cell(2, 3));
        aMatrix.put(new MatrixItem(MatrixFixture::ann(pDB)), Cell(2, 6));
        // Five items, one removed and one added in column 6, make five again, equal to the column
        // count. Comparing these two numbers would wrongly report a full row.
        QCOMPARE(aMatrix.countItemsInRow(2), aMatrix.getColumnCount());
        break;
    case 7:
        aMatrix.remove(Cell(2, 4));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        // Columns 0 to 3 remain, and the empty cell in column 4 no longer counts.
        aMatrix.setColumnCount(4);
        break;
    case 8:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        aMatrix.insertNewRow(1);
        // The row inserted at 1 pushes the empty cell from row 2 to row 3. The new row has no axis
        // item and so adds no crossing.
        QVERIFY(aMatrix.hasEmptyCrossings(3));
        break;
    case 9:
        // An empty column without an axis item holds no crossing.
        aMatrix.insertNewColumn(2);
        // One column more than before, so that the former last column is still shown and still
        // checked.
        aMatrix.setColumnCount(6);
        break;
    case 10:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        aMatrix.clearColumn(3);
        break;
    case 11:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        aMatrix.clearRow(0);
        break;
    case 12:
        aMatrix.remove(Cell(2, 3));
        aMatrix.remove(Cell(0, 0));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        // Over five columns, column 3 becomes column 1. The axis item above it moves along, and
        // the old column 4 becomes the new row axis, so the empty cell is still a crossing.
        aMatrix.transformCells(CellMapping::MirrorHorizontally);
        break;
    case 13:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        // Rows and columns change places. The empty cell ends up inside the turned grid with an
        // axis item for its row and its column, whichever way the turn goes.
        aMatrix.transformCells(CellMapping::Rotate90);
        break;
    case 14:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        // Afterwards the matrix holds the cells of the empty grid, and the summary must belong to
        // those and not to the cells given away.
        aMatrix.exchangeCells(&aEmpty);
        break;
    case 15:
        aMatrix.remove(Cell(2, 3));
        QVERIFY(aMatrix.hasEmptyCrossings(2));
        aMatrix.clear(true, false);
        break;
    case 16:
        aMatrix.remove(Cell(2, 3));
        aMatrix.remove(Cell(4, 1));
        QVERIFY(aMatrix.hasEmptyCrossings(4));
        // Refilling row 2 must not clear the result for row 4, where (4,1) is still empty.
        aMatrix.put(new MatrixItem(MatrixFixture::bob(pDB)), Cell(2, 3));
        break;
    }
    // The summary against the cells read one by one.
    int iFound = 0;
    // Works out the expected answer from the definition: not row 0, an axis item in column 0, and
    // an empty cell below a column's axis item within the column count. The row count is read anew
    // because several cases change it.
    for (int iRow = 0; iRow < aMatrix.getRowCount(); ++iRow)
    {
        bool bCrossing = false;
        if (iRow > 0 && aMatrix.get(iRow, 0))
            for (int iColumn = 1; iColumn < aMatrix.getColumnCount(); ++iColumn)
                bCrossing = bCrossing || (!aMatrix.get(iRow, iColumn) && aMatrix.get(0, iColumn));
        QVERIFY2(aMatrix.hasEmptyCrossings(iRow) == bCrossing, qPrintable(QStringLiteral("row %1").arg(iRow)));
        iFound += bCrossing ? 1 : 0;
    }
    // Both ways of counting could agree on a grid that was not set up as meant. The number from
    // the data row makes sure that the intended crossings are there.
    QCOMPARE(iFound, iRowsWithCrossings);
}
