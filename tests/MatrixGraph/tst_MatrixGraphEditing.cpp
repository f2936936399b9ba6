/*
 * Exercises the commands that change the shape and content of a perspective: deleting, appending
 * and inserting rows and columns, shrinking, turning, mirroring, clearing, and creating and
 * deleting text boxes. A GraphFixture local to the test supplies the database, matrix, perspective
 * and canvas, so no grid is carried from one test to the next. Commands go to the canvas and their
 * effect is read back from the matrix. Where a command asks the user, the answer is queued before
 * the call. Several tests rely on fillAxes() placing four items within rows and columns 0 to 2.
 */
#include "tst_MatrixGraphCommands.h"

#include "GraphFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "PropertyBox/PropertyBox.h"

#include <QtTest>

#include <functional>

namespace
{
// Queues one OK for the prompt of the next command. It has to run before that command, because the
// answer must be waiting when the question comes.
void answerOk()
{
    TestSupport::prompts().queueButton(QMessageBox::Ok);
}
} // namespace

void TestMatrixGraphCommands::deletingTheTopFocusRow()
{
    GraphFixture f;
    f.fillAxes();
    f.perspective()->setRowCount(10);
    f.matrix()->put(new MatrixItem(MatrixFixture::beamer(f.db())), Cell(9, 3));
    // The focus decides which row goes. Row 9 is the last of ten, so after the deletion index 9 no
    // longer exists and the focus has to step down to row 8, in the same column.
    f.canvas()->setFocus(Cell(9, 3), false);
    answerOk();
    QVERIFY(f.canvas()->deleteCurrentRow());
    QCOMPARE(f.matrix()->getRowCount(), 9);
    QCOMPARE(f.matrix()->getFocus(), Cell(8, 3));
    // Only the row's own item went.
    QCOMPARE(f.matrix()->countItems(), 4);
    QVERIFY(f.perspective()->isDirty());
}

void TestMatrixGraphCommands::deletingAColumn()
{
    GraphFixture f;
    f.fillAxes();
    f.perspective()->setColumnCount(4);
    // Column 1 holds Sales. Deleting it takes one of the four items and one of the four columns,
    // which gives the 3 and 3 expected below.
    f.canvas()->setFocus(Cell(0, 1), false);
    answerOk();
    QVERIFY(f.canvas()->deleteCurrentColumn());
    QCOMPARE(f.matrix()->getColumnCount(), 3);
    // Team moved left into Sales's place.
    QCOMPARE(f.matrix()->get(0, 1)->getItem(), static_cast<Item*>(MatrixFixture::team(f.db())));
    QCOMPARE(f.matrix()->countItems(), 3);
    // The last column as focus: the focus moves left with it.
    f.canvas()->setFocus(Cell(0, 2), false);
    answerOk();
    QVERIFY(f.canvas()->deleteCurrentColumn());
    QCOMPARE(f.matrix()->getColumnCount(), 2);
    QCOMPARE(f.matrix()->getFocus(), Cell(0, 1));
}

void TestMatrixGraphCommands::appendingAndInserting()
{
    GraphFixture f;
    f.fillAxes();
    f.perspective()->setRowCount(10);
    f.perspective()->setColumnCount(4);
    f.canvas()->setFocus(Cell(1, 1), false);
    f.canvas()->appendRow();
    QCOMPARE(f.matrix()->getRowCount(), 11);
    f.canvas()->appendColumn();
    QCOMPARE(f.matrix()->getColumnCount(), 5);
    // Inserts at the focus column, 1, and not at the end: the new column 1 is empty and Sales
    // moves from column 1 to 2. Appending left the focus and the items where they were.
    f.canvas()->insertNewColumn();
    QCOMPARE(f.matrix()->getColumnCount(), 6);
    QVERIFY(!f.matrix()->get(0, 1));
    QCOMPARE(f.matrix()->get(0, 2)->getItem(), static_cast<Item*>(MatrixFixture::sales(f.db())));
}

void TestMatrixGraphCommands::shrinkToFitRemovesExactlyTheEmptyEdges()
{
    GraphFixture f;
    f.fillAxes();
    f.perspective()->setRowCount(5);
    f.perspective()->setColumnCount(6);
    // Items up to row 2 and column 2: two rows on top and three columns on
    // the right are empty.
    answerOk();
    // Worked through: rows 3 and 4 and columns 3 to 5 hold nothing, so 5 by 6 becomes 3 by 3. An
    // empty cell inside that range, such as (0,0), does not make its row or column removable.
    QVERIFY(f.canvas()->shrinkToFit());
    QCOMPARE(f.matrix()->getRowCount(), 3);
    QCOMPARE(f.matrix()->getColumnCount(), 3);
    QCOMPARE(f.matrix()->countItems(), 4);
    // Nothing left to remove: the grid stays.
    answerOk();
    QVERIFY(f.canvas()->shrinkToFit());
    QCOMPARE(f.matrix()->getRowCount(), 3);
    QCOMPARE(f.matrix()->getColumnCount(), 3);
}

void TestMatrixGraphCommands::shrinkToFitOnAGridWithoutItemsEnds()
{
    GraphFixture f;
    // Only a box, no item: the counts stop at one.
    f.matrix()->insertTextBox(new MatrixTextBox(f.db(), f.matrix(), QPoint(100, 40)));
    answerOk();
    // No row or column holds an item here, so a search for the outermost filled one finds nothing
    // to stop at. The grid must still end at 1 by 1, and the box, which lies free at a point, must
    // survive.
    QVERIFY(f.canvas()->shrinkToFit());
    QCOMPARE(f.matrix()->getRowCount(), 1);
    QCOMPARE(f.matrix()->getColumnCount(), 1);
    QCOMPARE(f.matrix()->countTextBoxes(), 1);
}

void TestMatrixGraphCommands::turningAndMirroring_data()
{
    // The expected size follows from a start of 10 rows by 4 columns. A quarter turn in either
    // direction and the interchange swap the two numbers; the half turn and both mirrorings keep
    // them.
    QTest::addColumn<QString>("strCommand");
    QTest::addColumn<int>("iRows");
    QTest::addColumn<int>("iColumns");
    QTest::newRow("90") << "90" << 4 << 10;
    QTest::newRow("180") << "180" << 10 << 4;
    QTest::newRow("270") << "270" << 4 << 10;
    QTest::newRow("horizontally") << "horizontally" << 10 << 4;
    QTest::newRow("vertically") << "vertically" << 10 << 4;
    QTest::newRow("interchange") << "interchange" << 4 << 10;
}

void TestMatrixGraphCommands::turningAndMirroring()
{
    QFETCH(QString, strCommand);
    QFETCH(int, iRows);
    QFETCH(int, iColumns);
    GraphFixture f;
    f.perspective()->setRowCount(10);
    f.perspective()->setColumnCount(4);
    f.fillAxes();
    // The corner farthest from (0,0), so an index computed wrongly by one, or with rows and
    // columns mixed up, leaves the grid and is noticed below.
    f.matrix()->put(new MatrixItem(MatrixFixture::beamer(f.db())), Cell(9, 3));
    QList<MatrixItem*> aListBefore;
    f.matrix()->forEachItem([&](int, int, MatrixItem* p) { aListBefore.append(p); });
    MatrixGraphWorkspace* pCanvas = f.canvas();
    const QHash<QString, std::function<void()>> hashCommands = {
        {"90", [=] { pCanvas->rotate90(); }},
        {"180", [=] { pCanvas->rotate180(); }},
        {"270", [=] { pCanvas->rotate270(); }},
        {"horizontally", [=] { pCanvas->mirrorHorizontally(); }},
        {"vertically", [=] { pCanvas->mirrorVertically(); }},
        {"interchange", [=] { pCanvas->mirrorDiag(); }}};
    // A data row whose name has no entry in the hash yields an empty std::function, and calling
    // that throws. New rows therefore need an entry in both places.
    hashCommands.value(strCommand)();
    QCOMPARE(f.matrix()->getRowCount(), iRows);
    QCOMPARE(f.matrix()->getColumnCount(), iColumns);
    // The same objects, every one within the grid shown.
    QList<MatrixItem*> aListAfter;
    f.matrix()->forEachItem([&](int iRow, int iColumn, MatrixItem* p) {
        // QVERIFY returns from the lambda only, so the visit goes on with the next item. The item
        // at fault is then also absent from aListAfter, and the comparison below fails as well.
        QVERIFY(iRow < iRows && iColumn < iColumns);
        aListAfter.append(p);
    });
    // The visiting order depends on the cells, which the command has changed. Sorting by address
    // leaves only the question whether the same objects are still there, none lost, copied or
    // doubled.
    std::sort(aListBefore.begin(), aListBefore.end());
    std::sort(aListAfter.begin(), aListAfter.end());
    QCOMPARE(aListAfter, aListBefore);
    QVERIFY(f.perspective()->isDirty());
}

void TestMatrixGraphCommands::aTurnByAnotherAngleKeepsTheGrid()
{
    // The turn used to empty the grid before it found the angle refused,
    // and the items were lost.
    LogCapture aLog;
    GraphFixture f;
    f.perspective()->setRowCount(10);
    f.perspective()->setColumnCount(4);
    f.fillAxes();
    QList<QPair<Cell, MatrixItem*>> aListBefore;
    f.matrix()->forEachItem([&](int iRow, int iColumn, MatrixItem* p) { aListBefore.append({Cell(iRow, iColumn), p}); });
    QVERIFY(!aListBefore.isEmpty());
    // Building the grid may have marked the perspective as changed. Reset here, the flag checked
    // at the end speaks for the refused turn alone.
    f.perspective()->resetDirty();
    QVERIFY(!f.canvas()->rotate(45));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Rotating by 45 degrees is not supported.")));
    QList<QPair<Cell, MatrixItem*>> aListAfter;
    f.matrix()->forEachItem([&](int iRow, int iColumn, MatrixItem* p) { aListAfter.append({Cell(iRow, iColumn), p}); });
    // Compared unsorted and with their cells, unlike in the test of the accepted turns: here each
    // item has to be in its old place too.
    QCOMPARE(aListAfter, aListBefore);
    QCOMPARE(f.matrix()->getRowCount(), 10);
    QCOMPARE(f.matrix()->getColumnCount(), 4);
    QVERIFY(!f.perspective()->isDirty());
}

void TestMatrixGraphCommands::clearingThePerspective()
{
    GraphFixture f;
    f.fillAxes();
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(100, 40));
    f.matrix()->insertTextBox(pBox);
    // With the box selected, the canvas refers to it when the matrix is cleared. That reference
    // must be dropped together with the box, or the canvas would go on using a box that is no
    // longer in the matrix.
    f.canvas()->selectTextBox(pBox);
    answerOk();
    QVERIFY(f.canvas()->clearMatrix());
    QCOMPARE(f.matrix()->countItems(), 0);
    QCOMPARE(f.matrix()->countTextBoxes(), 0);
    QVERIFY(!f.canvas()->getCurrentTextBox());
    // The organisation items stay.
    QVERIFY(MatrixFixture::ann(f.db()));
    // Painting comes last so that the canvas walks the emptied grid once; a leftover reference to
    // a removed item or box would show up here.
    f.paint();
}

void TestMatrixGraphCommands::creatingAndDeletingTextBoxes()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    // Over a cell: anchored to it.
    QVERIFY(pCanvas->createTextBox(Cell(), f.inside(Cell(2, 1)), 0));
    QCOMPARE(f.matrix()->countTextBoxes(), 1);
    QCOMPARE(f.matrix()->getTextBox(0)->getCell(), Cell(2, 1));
    // Over empty space outside the grid: free at the click point, and its
    // page opens in the property box.
    const QPoint aClick(pCanvas->width() - 150, 10);
    // A precondition of the free box: if the point hit a cell, the new box would be anchored to
    // that cell instead.
    QVERIFY(pCanvas->getCellAt(aClick) == Cell());
    MatrixTextBox* pAnchored = f.matrix()->getTextBox(0);
    QVERIFY(pCanvas->createTextBox(Cell(), aClick, 1));
    // The index of a new box is not relied on, since choosing a box can change the order. Of the
    // two boxes, the free one is whichever is not the anchored one remembered before.
    MatrixTextBox* pFree = f.matrix()->getTextBox(0) == pAnchored ? f.matrix()->getTextBox(1) : f.matrix()->getTextBox(0);
    QVERIFY(!pFree->getCell().isValid());
    // The click is in widget pixels, the rectangle of the box in unzoomed coordinates, so the
    // click is converted before the two are compared.
    QCOMPARE(pCanvas->getTextBoxRect(pFree).topLeft(), pCanvas->getUnzoomedPoint(aClick));
    // The page may open only after events have been processed, so the check is repeated for a
    // while instead of being made once.
    QTRY_VERIFY(pCanvas->isPropertyBoxShowingThis(pFree));
    QVERIFY(f.perspective()->isDirty());
    // The window's command creates a box too.
    QVERIFY(f.graph()->createTextBox(QPoint(20, 20)));
    QCOMPARE(f.matrix()->countTextBoxes(), 3);
    // Deleting: the box goes, none stays selected.
    pCanvas->selectTextBox(pFree);
    QVERIFY(pCanvas->deleteTextBox(pFree));
    QCOMPARE(f.matrix()->countTextBoxes(), 2);
    QVERIFY(!pCanvas->getCurrentTextBox());
    QVERIFY(f.matrix()->getSelectedTextBoxes().isEmpty());
}
