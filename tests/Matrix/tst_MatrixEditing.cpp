/*
 * Exercises the editing side of Matrix: inserting and deleting rows and columns, mirrored and
 * turned copies, selection, common members and text boxes. The table-driven grid tests write a
 * grid as text, build it with fillFrom, run the operation named in the row and compare the text
 * that layout gives back. Other tests place items made from the records of a MatrixFixture
 * database and check counts, pointers or names. Wherever two matrices hold the same item pointers,
 * one of them is set to borrow, so that only the other deletes the items.
 */
#include "tst_MatrixEditing.h"

#include "LogCapture.h"
#include "MatrixFixture.h"

#include "International/Countries.h"
#include "International/Country.h"
#include "International/Language.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Tagging/Tag.h"

#include <QPointer>
#include <QtTest>

namespace
{
MatrixItem* label(const QString& strText)
{
    // A bare nullptr would not say which pointer type is meant, so the cast picks the constructor
    // taking a Country. The result has a text but stands for no record.
    return new MatrixItem(strText, static_cast<Country*>(nullptr));
}

// The grid as text: rows from 0 up, "." for an empty cell, "|" between rows.
QString layout(const Matrix& rMatrix)
{
    // Labels are joined without a separator, so a position in the text equals a column only while
    // each label is a single character.
    QStringList strListRows;
    for (int iRow = 0; iRow < rMatrix.getRowCount(); ++iRow)
    {
        QString strRow;
        for (int iColumn = 0; iColumn < rMatrix.getColumnCount(); ++iColumn)
        {
            const MatrixItem* pItem = rMatrix.get(iRow, iColumn);
            strRow += pItem ? pItem->getLabel() : QStringLiteral(".");
        }
        strListRows.append(strRow);
    }
    return strListRows.join(QLatin1Char('|'));
}

// "AB.|C.." -> a matrix of those rows (row 0 first).
void fillFrom(Matrix* pMatrix, const QString& strLayout)
{
    const QStringList strListRows = strLayout.split(QLatin1Char('|'));
    // Row 0 alone sets the column count, so layouts are written with rows of equal length and dots
    // as padding: "AB.|C.." gives 2 rows and 3 columns.
    pMatrix->resize(strListRows.size(), strListRows.value(0).size());
    for (int iRow = 0; iRow < strListRows.size(); ++iRow)
        for (int iColumn = 0; iColumn < strListRows.at(iRow).size(); ++iColumn)
            if (strListRows.at(iRow).at(iColumn) != QLatin1Char('.'))
                pMatrix->put(label(strListRows.at(iRow).at(iColumn)), Cell(iRow, iColumn));
}
} // namespace

// Each row names an operation that the test maps to a Matrix method, the index passed to it, and
// the grid expected afterwards.
void TestMatrixEditing::rowsAndColumnsAreInsertedAndDeleted_data()
{
    QTest::addColumn<QString>("strBefore");
    QTest::addColumn<QString>("strOperation");
    QTest::addColumn<int>("iAt");
    QTest::addColumn<QString>("strAfter");
    QTest::newRow("delete row 1 of five") << "A|B|C|D|E" << "deleteRow" << 1 << "A|C|D|E";
    QTest::newRow("insert row at 1 of five") << "A|B|C|D|E" << "insertNewRow" << 1 << "A|.|B|C|D|E";
    QTest::newRow("insert column at 2") << "ABC" << "insertNewColumn" << 2 << "AB.C";
    // Index 9 lies far past the 2 columns, yet just one empty column is appended; the grid is not
    // stretched to reach index 9.
    QTest::newRow("insert column beyond the end") << "AB" << "insertNewColumn" << 9 << "AB.";
    // The later columns move left but the count stays 3, so an empty column is left at the end: C
    // goes from column 2 to 1, F likewise. Deleting a row, by contrast, does lower the row count.
    QTest::newRow("delete column 1, count left to the caller") << "ABC|DEF" << "deleteColumn" << 1 << "AC.|DF.";
    // A row outside the grid counts as success, because the test demands true from each operation
    // in this table.
    QTest::newRow("delete a row outside changes nothing") << "A|B" << "deleteRow" << 7 << "A|B";
    QTest::newRow("clear row 1") << "AB|CD|EF" << "clearRow" << 1 << "AB|..|EF";
    QTest::newRow("clear column 0") << "AB|CD" << "clearColumn" << 0 << ".B|.D";
}

void TestMatrixEditing::rowsAndColumnsAreInsertedAndDeleted()
{
    QFETCH(QString, strBefore);
    QFETCH(QString, strOperation);
    QFETCH(int, iAt);
    QFETCH(QString, strAfter);
    Matrix aMatrix(nullptr);
    fillFrom(&aMatrix, strBefore);
    // Starts as false so that an operation name matching no branch fails the check below instead
    // of passing with an untouched grid.
    bool bResult = false;
    if (strOperation == QLatin1String("deleteRow"))
        bResult = aMatrix.deleteRow(iAt);
    else if (strOperation == QLatin1String("insertNewRow"))
        bResult = aMatrix.insertNewRow(iAt);
    else if (strOperation == QLatin1String("insertNewColumn"))
        bResult = aMatrix.insertNewColumn(iAt);
    else if (strOperation == QLatin1String("deleteColumn"))
        bResult = aMatrix.deleteColumn(iAt);
    else if (strOperation == QLatin1String("clearRow"))
        bResult = aMatrix.clearRow(iAt);
    else if (strOperation == QLatin1String("clearColumn"))
        bResult = aMatrix.clearColumn(iAt);
    QVERIFY(bResult);
    QCOMPARE(layout(aMatrix), strAfter);
    // Whatever was deleted or cleared, at least one row and one column must remain.
    QVERIFY(aMatrix.getRowCount() >= 1 && aMatrix.getColumnCount() >= 1);
}

void TestMatrixEditing::copiesMapTheCells_data()
{
    QTest::addColumn<QString>("strBefore");
    QTest::addColumn<QString>("strCopy");
    // True for the copies that turn rows into columns; the target then needs the source's counts
    // swapped before it is filled.
    QTest::addColumn<bool>("bSwapCounts");
    QTest::addColumn<QString>("strAfter");
    QTest::newRow("copy") << "AB.|C.." << "copy" << false << "AB.|C..";
    // Cell (r, c) goes to (c, r): B moves from (0, 1) to (1, 0) and D from (2, 0) to (0, 2), so 3
    // rows of 2 become 2 rows of 3.
    QTest::newRow("interchange") << "AB|C.|D." << "interchange" << true << "ACD|B..";
    // Column c goes to hc - c: with items up to column 3, 0 <-> 3, 1 <-> 2.
    QTest::newRow("vertical mirror, highest column 3") << "ABCD" << "mirrorV" << false << "DCBA";
    // The mirror axis follows the highest column holding an item, here 2, not the column count of
    // 4. A goes from 0 to 2, B stays at 1, and the empty column 3 stays at the end.
    QTest::newRow("vertical mirror, odd count of columns") << "ABC.|E..." << "mirrorV" << false << "CBA.|..E.";
    // With items in column 0 only, the highest column is 0 and 0 - 0 = 0, so nothing moves.
    // Mirroring by the count would have sent A to column 2.
    QTest::newRow("vertical mirror of column 0 only") << "A..|B.." << "mirrorV" << false << "A..|B..";
    QTest::newRow("horizontal mirror") << "A|B|C|D" << "mirrorH" << false << "D|C|B|A";
    QTest::newRow("horizontal mirror of one row") << "AB" << "mirrorH" << false << "AB";
    // Both axes are reversed within the occupied area, whose highest row and column are 1: A goes
    // from (0, 0) to (1, 1), C from (1, 0) to (0, 1). Column 2 stays empty.
    QTest::newRow("turn by 180") << "AB.|C.." << "rotate180" << false << ".C.|BA.";
    // Cell (r, c) goes to (hc - c, r), where hc is the highest occupied column. With hc = 1, A
    // lands on (1, 0), B on (0, 0) and C on (1, 1).
    QTest::newRow("turn by 90") << "AB|C." << "rotate90" << true << "B.|AC";
    // The opposite turn: (r, c) goes to (c, hr - r), where hr is the highest occupied row. With hr
    // = 1, A lands on (0, 1), B on (1, 1) and C on (0, 0).
    QTest::newRow("turn by 270") << "AB|C." << "rotate270" << true << "CA|.B";
}

void TestMatrixEditing::copiesMapTheCells()
{
    QFETCH(QString, strBefore);
    QFETCH(QString, strCopy);
    QFETCH(bool, bSwapCounts);
    QFETCH(QString, strAfter);
    // As the workspace's commands do: into a borrowed temporary, empty the
    // live matrix without deleting, and back through the mapping.
    Matrix aLive(nullptr);
    fillFrom(&aLive, strBefore);
    const int iItems = aLive.countItems();
    Matrix aTemporary(nullptr, aLive.getRowCount(), aLive.getColumnCount());
    // Must be set before the copy: from then on both matrices hold the same pointers, and without
    // borrowing each of them would delete the items.
    aTemporary.setBorrowedItems(true);
    QVERIFY(aLive.copy(&aTemporary));
    // Emptying the live grid keeps the items alive, since the temporary still points at them and
    // is about to hand them back.
    QVERIFY(aLive.clear(false, false));
    if (bSwapCounts)
        aLive.resize(aTemporary.getColumnCount(), aTemporary.getRowCount());
    bool bResult = false;
    if (strCopy == QLatin1String("copy"))
        bResult = aTemporary.copy(&aLive);
    else if (strCopy == QLatin1String("interchange"))
        bResult = aTemporary.copyItemsInterchangingRowsNColumns(&aLive);
    else if (strCopy == QLatin1String("mirrorV"))
        bResult = aTemporary.copyItemsMirrorVertically(&aLive);
    else if (strCopy == QLatin1String("mirrorH"))
        bResult = aTemporary.copyItemsMirrorHorizontally(&aLive);
    else if (strCopy.startsWith(QLatin1String("rotate")))
        bResult = aTemporary.copyItemsAndRotate(&aLive, strCopy.mid(6).toInt());
    // For the rotations the angle is read from the name: the text after the six letters of
    // "rotate", so "rotate270" passes 270.
    QVERIFY(bResult);
    QCOMPARE(layout(aLive), strAfter);
    QCOMPARE(aLive.countItems(), iItems);
}

void TestMatrixEditing::aTurnByAnotherAngleIsRefused()
{
    // Has to exist before the refused call, so that the message logged there is captured.
    LogCapture aLog;
    Matrix aSource(nullptr);
    fillFrom(&aSource, "AB|C.");
    Matrix aTarget(nullptr, 2, 2);
    aTarget.setBorrowedItems(true);
    QVERIFY(!aSource.copyItemsAndRotate(&aTarget, 45));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Rotating by 45 degrees is not supported.")));
    // A refusal must come before anything is copied, so the target is still empty.
    QCOMPARE(aTarget.countItems(), 0);
}

void TestMatrixEditing::aQuarterTurnOfTheAxesKeepsEveryItem()
{
    // Items reach column 14 of a 30-row matrix.
    Matrix aSource(nullptr);
    MatrixItem* pTopOfColumn = label(QStringLiteral("Y"));
    MatrixItem* pEndOfRow = label(QStringLiteral("X"));
    // Both items lie at the far ends of the axes, which makes an off-by-one in either count
    // visible. No resize comes first; putting the items there is expected to succeed.
    QVERIFY(aSource.put(pEndOfRow, Cell(0, 14)));
    QVERIFY(aSource.put(pTopOfColumn, Cell(29, 0)));
    // The swapped counts: columns 0 to 14 become 15 rows, rows 0 to 29 become 30 columns.
    Matrix aTarget(nullptr, 15, 30);
    aTarget.setBorrowedItems(true);
    QVERIFY(aSource.copyItemsAndRotate(&aTarget, 90));
    // By (r, c) -> (14 - c, r), the item at (0, 14) goes to (0, 0) and the one at (29, 0) to (14,
    // 29), the last cell of the target.
    QCOMPARE(aTarget.get(0, 0), pEndOfRow);
    QCOMPARE(aTarget.get(14, 29), pTopOfColumn);
}

void TestMatrixEditing::aBorrowedMatrixDeletesNoItem()
{
    Matrix aSource(nullptr);
    // A QPointer turns null when its object is deleted, so a wrongful deletion can be noticed
    // without touching freed memory.
    QPointer<MatrixItem> pItem(label(QStringLiteral("A")));
    // Row 1 and column 1 both contain this cell, so each clearing and deleting call below hits the
    // item.
    QVERIFY(aSource.put(pItem, Cell(1, 1)));
    {
        Matrix aBorrowed(nullptr, 3, 3);
        aBorrowed.setBorrowedItems(true);
        QVERIFY(aSource.copy(&aBorrowed));
        // Replacing and clearing in the borrowed matrix lets go only.
        QVERIFY(aBorrowed.clearRow(1));
        QVERIFY(aSource.copy(&aBorrowed));
        QVERIFY(aBorrowed.deleteColumn(1));
        QVERIFY(aSource.copy(&aBorrowed));
        QVERIFY(aBorrowed.deleteRow(1));
        // Puts the item back once more, so that the destructor of the borrowing matrix also runs
        // while holding it.
        QVERIFY(aSource.copy(&aBorrowed));
    }
    QVERIFY(!pItem.isNull());
    QCOMPARE(aSource.get(1, 1), pItem.data());
}

void TestMatrixEditing::exchangedCellsKeepTheirItemsAndOwner()
{
    Matrix aOwner(nullptr, 2, 3);
    QPointer<MatrixItem> pA(label(QStringLiteral("A")));
    QPointer<MatrixItem> pB(label(QStringLiteral("B")));
    QVERIFY(aOwner.put(pA, Cell(0, 2)));
    QVERIFY(aOwner.put(pB, Cell(1, 0)));
    {
        Matrix aBorrowed(nullptr, 1, 1);
        aBorrowed.setBorrowedItems(true);
        // Cells and counts change places as a whole: the borrower takes over 2 rows by 3 columns
        // with both items, the owner is left with the borrower's single empty cell.
        QVERIFY(aOwner.exchangeCells(&aBorrowed));
        QCOMPARE(aBorrowed.getRowCount(), 2);
        QCOMPARE(aBorrowed.getColumnCount(), 3);
        QCOMPARE(aBorrowed.get(0, 2), pA.data());
        QCOMPARE(aBorrowed.get(1, 0), pB.data());
        QCOMPARE(aOwner.getRowCount(), 1);
        QCOMPARE(aOwner.getColumnCount(), 1);
        QCOMPARE(aOwner.countItems(), 0);
        // Turned back into the owner, as the grid's turn does.
        QVERIFY(aOwner.resize(3, 2));
        // With the highest column 2, A goes from (0, 2) to (0, 0) and B from (1, 0) to (2, 1).
        // This must happen before the scope ends, because a borrower deletes nothing and the items
        // would be left without an owner.
        QVERIFY(aBorrowed.copyItemsAndRotate(&aOwner, 90));
    }
    // The borrowing matrix is gone and deleted neither item.
    QVERIFY(!pA.isNull());
    QVERIFY(!pB.isNull());
    QCOMPARE(aOwner.countItems(), 2);
    QCOMPARE(aOwner.get(0, 0), pA.data());
    QCOMPARE(aOwner.get(2, 1), pB.data());
    QVERIFY(!aOwner.exchangeCells(nullptr));
}

void TestMatrixEditing::focusIsKeptInsideTheGrid()
{
    Matrix aMatrix(nullptr, 5, 4);
    // Row and column are each limited to the last valid index, so (9, 9) in a grid of 5 by 4
    // becomes (4, 3).
    aMatrix.setFocus(Cell(9, 9));
    QCOMPARE(aMatrix.getFocus(), Cell(4, 3));
    // A default-built Cell is kept as it is and not moved onto a real cell.
    aMatrix.setFocus(Cell());
    QCOMPARE(aMatrix.getFocus(), Cell());
}

void TestMatrixEditing::selectionWithAndWithoutMembers()
{
    // Declared before the matrix and therefore destroyed after it, so the records outlive the
    // items that refer to them.
    MatrixFixture f;
    OrganizationDB* pDB = f.db();
    Matrix aMatrix(nullptr, 3, 3);
    // Ann is a member of Team and Sales and holds Mentor.
    aMatrix.put(new MatrixItem(MatrixFixture::team(pDB)), Cell(0, 1));
    aMatrix.put(new MatrixItem(MatrixFixture::ann(pDB)), Cell(1, 0));
    aMatrix.put(new MatrixItem(MatrixFixture::bob(pDB)), Cell(2, 0));
    aMatrix.put(new MatrixItem(MatrixFixture::sales(pDB)), Cell(0, 2));
    aMatrix.put(new MatrixItem(MatrixFixture::mentor(pDB)), Cell(1, 1));
    Tag* pEurope = pDB->getKeyword(QStringLiteral("Places\\Europe"), false);
    QVERIFY(pEurope);
    aMatrix.put(new MatrixItem(pEurope), Cell(2, 2));

    QCOMPARE(aMatrix.selectThisWorkgroup(MatrixFixture::team(pDB), false, false), 1);
    QVERIFY(aMatrix.isCellSelected(Cell(0, 1)));
    QVERIFY(!aMatrix.isCellSelected(Cell(1, 0)));
    QVERIFY(aMatrix.clearSelection());
    // The last argument adds the members: Team itself and Ann make 2. Bob is on the grid as a
    // counter-example and is not counted.
    QCOMPARE(aMatrix.selectThisWorkgroup(MatrixFixture::team(pDB), false, true), 2);
    QVERIFY(aMatrix.isCellSelected(Cell(1, 0)));
    QVERIFY(aMatrix.clearSelection());
    QCOMPARE(aMatrix.selectThisDepartment(MatrixFixture::sales(pDB), false, true), 2);
    QVERIFY(aMatrix.clearSelection());
    QCOMPARE(aMatrix.selectThisRole(MatrixFixture::mentor(pDB), false, false), 1);
    // Runs without clearing the selection first. The result is still 2, Mentor and Ann, so an item
    // that was already selected is counted too.
    QCOMPARE(aMatrix.selectThisRole(MatrixFixture::mentor(pDB), false, true), 2);
    QVERIFY(aMatrix.clearSelection());
    // A person is contained in the groups that list her.
    QCOMPARE(aMatrix.selectThisPerson(MatrixFixture::ann(pDB), false), 4);
    QVERIFY(aMatrix.clearSelection());
    QCOMPARE(aMatrix.selectThisTag(pEurope, false, false), 1);
    QCOMPARE(aMatrix.selectThisTag(pEurope, false, true), 2);
    QVERIFY(aMatrix.isCellSelected(Cell(1, 0)));
    QVERIFY(aMatrix.clearSelection());
    QCOMPARE(aMatrix.countSelectedObjects(false), 0);
    QVERIFY(!aMatrix.isCellSelected(Cell(1, 0)));
}

void TestMatrixEditing::countSelectedObjectsLeavesOutKeywordsAndCategories()
{
    MatrixFixture f;
    OrganizationDB* pDB = f.db();
    Matrix aMatrix(nullptr, 2, 3);
    aMatrix.put(new MatrixItem(pDB->getKeyword(QStringLiteral("Places\\Europe"), false)), Cell(0, 0));
    aMatrix.put(new MatrixItem(pDB->getCategory(QStringLiteral("Colours\\Blue"), false)), Cell(0, 1));
    aMatrix.put(new MatrixItem(MatrixFixture::ann(pDB)), Cell(1, 0));
    aMatrix.put(label(QStringLiteral("L")), Cell(1, 1));
    // Sets the flag on the items directly, so the count is tested apart from the selection
    // queries.
    aMatrix.forEachItem([](int, int, MatrixItem* p) { p->setSelected(true); });
    // All four items are selected, but only Ann and the label count.
    QCOMPARE(aMatrix.countSelectedObjects(false), 2);
}

void TestMatrixEditing::commonMembersOfEveryPairOfKinds_data()
{
    QTest::addColumn<QString>("strFirst");
    QTest::addColumn<QString>("strSecond");
    // Names must be listed in sorted order, because the test sorts what it finds before comparing.
    QTest::addColumn<QStringList>("strListCommon");
    const QString ann = QStringLiteral("Ann Smith");
    const QString bob = QStringLiteral("Bob Smith");
    QTest::newRow("person, same person") << "ann" << "ann" << QStringList{ann};
    QTest::newRow("person, other person") << "ann" << "bob" << QStringList{};
    QTest::newRow("person, her department") << "ann" << "sales" << QStringList{ann};
    QTest::newRow("department, person not in it") << "sales" << "bob" << QStringList{};
    QTest::newRow("workgroup, department") << "team" << "sales" << QStringList{ann, QStringLiteral("Beamer")};
    QTest::newRow("role, workgroup") << "mentor" << "team" << QStringList{ann};
    QTest::newRow("material, workgroup") << "beamer" << "team" << QStringList{QStringLiteral("Beamer")};
    QTest::newRow("keyword, department") << "europe" << "sales" << QStringList{ann};
    QTest::newRow("category, person") << "blue" << "bob" << QStringList{bob};
    QTest::newRow("country, person") << "germany" << "ann" << QStringList{ann};
    QTest::newRow("country, other person") << "germany" << "bob" << QStringList{};
    QTest::newRow("language, workgroup") << "french" << "team" << QStringList{ann};
    QTest::newRow("label, person") << "label" << "ann" << QStringList{};
}

void TestMatrixEditing::commonMembersOfEveryPairOfKinds()
{
    QFETCH(QString, strFirst);
    QFETCH(QString, strSecond);
    QFETCH(QStringList, strListCommon);
    MatrixFixture f;
    OrganizationDB* pDB = f.db();
    Person* pAnn = MatrixFixture::ann(pDB);
    Country* pGermany = pAppWin->getCountries().getCountryById(QLocale::Germany);
    QVERIFY(pGermany);
    // The country and language rows rely on this: only Ann is given Germany and French here, so
    // she is the one person they can yield.
    pAnn->setCountry(pGermany);
    Language* pFrench = pAppWin->getLanguages().getLanguageById(QLocale::French);
    QVERIFY(pFrench);
    pAnn->setLanguages({pFrench});
    auto make = [&](const QString& strKind) -> MatrixItem* {
        if (strKind == QLatin1String("ann"))
            return new MatrixItem(pAnn);
        if (strKind == QLatin1String("bob"))
            return new MatrixItem(MatrixFixture::bob(pDB));
        if (strKind == QLatin1String("sales"))
            return new MatrixItem(MatrixFixture::sales(pDB));
        if (strKind == QLatin1String("team"))
            return new MatrixItem(MatrixFixture::team(pDB));
        if (strKind == QLatin1String("mentor"))
            return new MatrixItem(MatrixFixture::mentor(pDB));
        if (strKind == QLatin1String("beamer"))
            return new MatrixItem(MatrixFixture::beamer(pDB));
        if (strKind == QLatin1String("europe"))
            return new MatrixItem(pDB->getKeyword(QStringLiteral("Places\\Europe"), false));
        if (strKind == QLatin1String("blue"))
            return new MatrixItem(pDB->getCategory(QStringLiteral("Colours\\Blue"), false));
        if (strKind == QLatin1String("germany"))
            return new MatrixItem(QStringLiteral("Germany"), pGermany);
        if (strKind == QLatin1String("french"))
            return new MatrixItem(QStringLiteral("French"), pFrench);
        // Any kind not matched above ends up as a label, so a misspelt kind in the table would be
        // tested as one and share no members.
        return label(QStringLiteral("L"));
    };
    // These items are never put into a matrix, so no matrix would delete them; the unique pointers
    // do.
    std::unique_ptr<MatrixItem> pFirst(make(strFirst));
    std::unique_ptr<MatrixItem> pSecond(make(strSecond));
    // Stays empty: the two items are passed in directly and need not lie on the grid.
    Matrix aMatrix(nullptr);
    QStringList strListNames;
    for (Item* pItem : aMatrix.getCommonMembers(pFirst.get(), pSecond.get(), pDB))
        strListNames.append(pItem->getName(false, false, false));
    strListNames.sort();
    QCOMPARE(strListNames, strListCommon);
    QCOMPARE(aMatrix.countCommonMembers(pFirst.get(), pSecond.get(), pDB), strListCommon.size());
    // The same the other way round.
    QCOMPARE(aMatrix.countCommonMembers(pSecond.get(), pFirst.get(), pDB), strListCommon.size());
    // Without a database tags, countries and languages stand for nobody.
    if (!pFirst->getItem())
        QCOMPARE(aMatrix.countCommonMembers(pFirst.get(), pSecond.get(), nullptr), 0);
}

void TestMatrixEditing::textBoxesAreSelectedAndBroughtToFront()
{
    MatrixFixture f;
    Matrix aMatrix(nullptr);
    auto* pFirst = new MatrixTextBox(f.db(), &aMatrix, QPoint(0, 0));
    auto* pSecond = new MatrixTextBox(f.db(), &aMatrix, QPoint(10, 10));
    QVERIFY(aMatrix.insertTextBox(pFirst));
    QVERIFY(aMatrix.insertTextBox(pSecond));
    QVERIFY(!aMatrix.areThereSelectedTextBoxes());
    aMatrix.selectTextBox(pSecond, true);
    QVERIFY(pSecond->isSelected() && !pFirst->isSelected());
    QCOMPARE(aMatrix.getSelectedTextBoxes(), QList<MatrixTextBox*>{pSecond});
    aMatrix.bringTextBoxToFront(pSecond);
    // Index 0 is the frontmost box, the reverse of the order in which the selected boxes are
    // listed below.
    QCOMPARE(aMatrix.getTextBox(0), pSecond);
    aMatrix.selectAllTextBoxes(true);
    // Painting order: back to front.
    QCOMPARE(aMatrix.getSelectedTextBoxes(), (QList<MatrixTextBox*>{pFirst, pSecond}));
    // Passing no box selects nothing and drops the selection of both boxes made above.
    aMatrix.selectTextBox(nullptr, true);
    QVERIFY(!aMatrix.areThereSelectedTextBoxes());
}
