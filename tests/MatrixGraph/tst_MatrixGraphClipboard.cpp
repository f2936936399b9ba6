/*
 * Drives copy, cut and paste of grid cells on the perspective graph's canvas, through key events
 * or direct calls, and checks the clipboard, the matrix and the prompts. The methods belong to the
 * class that also holds the drop tests. Each test sets the focus first, since the focused cell is
 * the source of a copy or cut and the target of a paste. The clipboard is the application window's
 * and outlives a test, so leftovers are cleared wherever they could falsify a check.
 */
#include "tst_MatrixGraphDrops.h"

#include "GraphFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "MyClipboard/MyClipboard.h"
#include "Tagging/Tag.h"

#include <QKeyEvent>
#include <QtTest>

namespace
{
void key(QWidget* pWidget, int iKey, Qt::KeyboardModifiers eModifiers = Qt::ControlModifier)
{
    // sendEvent delivers synchronously and does not take ownership, so the event can live on the
    // stack and callers can check the result right after.
    QKeyEvent aEvent(QEvent::KeyPress, iKey, eModifiers);
    QApplication::sendEvent(pWidget, &aEvent);
}

MyClipboard* clipboard()
{
    return pAppWin->getMyClipboard();
}
} // namespace

void TestMatrixGraphDrops::copyAndCutADepartmentCell()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    clipboard()->clear();
    pCanvas->setFocus(Cell(0, 1), false);
    // The canvas takes the keys before the main window's shortcuts.
    QKeyEvent aOverride(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(pCanvas, &aOverride);
    // Qt creates a ShortcutOverride event as ignored, so an accepted one proves that a handler
    // claimed Ctrl+C.
    QVERIFY(aOverride.isAccepted());
    key(pCanvas, Qt::Key_C);
    QCOMPARE(clipboard()->whatIsIn(), CIT_DEPARTMENTS);
    QVERIFY(f.matrix()->get(0, 1));
    // Without this the copied department would still be there, and the check after the cut would
    // pass even if the cut stored nothing.
    clipboard()->clear();
    key(pCanvas, Qt::Key_X);
    QCOMPARE(clipboard()->whatIsIn(), CIT_DEPARTMENTS);
    QCOMPARE(clipboard()->getFirstDepartment()->getName(false, false, false), QStringLiteral("Sales"));
    QVERIFY(!f.matrix()->get(0, 1));
    // The department itself stays in the database.
    QVERIFY(MatrixFixture::sales(f.db()));
    QVERIFY(!MatrixFixture::sales(f.db())->isDeleted());
}

// A tag has no clipboard kind, so the copy half of the cut fails; the cell must then stay, or its
// content would be lost.
void TestMatrixGraphDrops::cuttingACellWithoutItemKeepsIt()
{
    GraphFixture f;
    Tag* pTag = f.db()->getKeyword(QStringLiteral("Places\\Europe"), false);
    QVERIFY(pTag);
    f.matrix()->put(new MatrixItem(pTag), Cell(2, 0));
    clipboard()->clear();
    f.canvas()->setFocus(Cell(2, 0), false);
    LogCapture aLog;
    key(f.canvas(), Qt::Key_X);
    QVERIFY(f.matrix()->get(2, 0));
    QCOMPARE(clipboard()->whatIsIn(), CIT_NOTHING);
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled ORGA_ITEM_xxx: 0")));
}

void TestMatrixGraphDrops::pastingIntoAnOccupiedCellAsks()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    pCanvas->setFocus(Cell(1, 0), false);
    key(pCanvas, Qt::Key_C);
    pCanvas->setFocus(Cell(2, 0), false);
    // The answer is queued before the key, because the question is asked while the key event is
    // still being handled.
    TestSupport::prompts().queueButton(QMessageBox::No);
    key(pCanvas, Qt::Key_V);
    const PromptRecord aAsked = TestSupport::prompts().last();
    QCOMPARE(aAsked.strTitle, QStringLiteral("Pasting..."));
    QCOMPARE(aAsked.strText, QStringLiteral("Do you want to overwrite the content of the cell?"));
    QCOMPARE(aAsked.eDefaultButton, QMessageBox::No);
    QCOMPARE(f.matrix()->get(2, 0)->getItem(), static_cast<Item*>(MatrixFixture::bob(f.db())));
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    // The refused paste left the clipboard as it was, so the same copy of Ann now replaces Bob
    // without a second Ctrl+C.
    key(pCanvas, Qt::Key_V);
    QCOMPARE(f.matrix()->get(2, 0)->getItem(), static_cast<Item*>(MatrixFixture::ann(f.db())));
    // An empty cell is pasted into without a question.
    TestSupport::prompts().clear();
    pCanvas->setFocus(Cell(5, 5), false);
    key(pCanvas, Qt::Key_V);
    QCOMPARE(TestSupport::prompts().count(), 0);
    QCOMPARE(f.matrix()->get(5, 5)->getItem(), static_cast<Item*>(MatrixFixture::ann(f.db())));
}

void TestMatrixGraphDrops::pastingWhatAnotherDatabaseCopiedDoesNothing()
{
    GraphFixture f;
    MatrixFixture aOther;
    clipboard()->copyPersons({MatrixFixture::ann(aOther.db())}, aOther.db());
    f.canvas()->setFocus(Cell(3, 3), false);
    QVERIFY(!f.canvas()->pasteInCurrentCell());
    QVERIFY(!f.matrix()->get(3, 3));
    // Leaves nothing of aOther's in the shared clipboard when that database goes out of scope.
    clipboard()->clear();
}

void TestMatrixGraphDrops::eachClipboardKindPastesItsNamesake_data()
{
    // Both enums travel as int, a type that QTest's data table knows without registration.
    QTest::addColumn<int>("iKind");
    QTest::addColumn<int>("eWhat");
    QTest::newRow("person") << int(ORGA_ITEM_PERSON) << int(CIT_PERSONS);
    QTest::newRow("material") << int(ORGA_ITEM_MATERIAL) << int(CIT_MATERIALS);
    QTest::newRow("workgroup") << int(ORGA_ITEM_WORKGROUP) << int(CIT_WORKGROUPS);
    QTest::newRow("department") << int(ORGA_ITEM_DEPARTMENT) << int(CIT_DEPARTMENTS);
    QTest::newRow("role") << int(ORGA_ITEM_ROLE) << int(CIT_ROLES);
}

void TestMatrixGraphDrops::eachClipboardKindPastesItsNamesake()
{
    QFETCH(int, iKind);
    QFETCH(int, eWhat);
    GraphFixture f;
    Item* pItem = nullptr;
    switch (iKind)
    {
    case ORGA_ITEM_PERSON: pItem = MatrixFixture::bob(f.db()); break;
    case ORGA_ITEM_MATERIAL: pItem = MatrixFixture::beamer(f.db()); break;
    case ORGA_ITEM_WORKGROUP: pItem = MatrixFixture::team(f.db()); break;
    case ORGA_ITEM_DEPARTMENT: pItem = MatrixFixture::sales(f.db()); break;
    // The role row is the one that ends up here.
    default: pItem = MatrixFixture::mentor(f.db()); break;
    }
    f.matrix()->put(new MatrixItem(pItem), Cell(1, 1));
    f.canvas()->setFocus(Cell(1, 1), false);
    QVERIFY(f.canvas()->copyCurrentCell());
    QCOMPARE(int(clipboard()->whatIsIn()), eWhat);
    f.canvas()->setFocus(Cell(4, 2), false);
    // Putting the cell may already have marked the perspective as changed; after this reset, the
    // dirty flag checked below can only stem from the paste.
    f.perspective()->resetDirty();
    QVERIFY(f.canvas()->pasteInCurrentCell());
    QVERIFY(f.matrix()->get(4, 2));
    // Compares pointers: the pasted cell refers to the very same item, not to a duplicate.
    QCOMPARE(f.matrix()->get(4, 2)->getItem(), pItem);
    QVERIFY(f.perspective()->isDirty());
    clipboard()->clear();
}
