/*
 * Drives a department chart built by ChartFixture through its zoom, keyboard and edit commands,
 * and checks the results on the graph, its workspace canvas and the database behind it. A test
 * adds its departments to the fixture first and then calls chart() to get the graph. Questions to
 * the user go to TestSupport::prompts(), where an answer is queued before the action and the
 * questions are counted after it. The property box test puts its own AppWin into the global
 * pAppWin, while the cut test relies on there being none.
 */
#include "tst_GraphWindow.h"

#include "../DepartmentGraph/ChartFixture.h"
#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "AppWin/AppWin.h"
#include "ItemGroup/DepartmentGroup.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"

#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace
{
// A main window for the services that go through it (zoom display,
// property box), made and put away around one test.
class MainWindowScope
{
public:
    // pOld is declared before pWindow and so saves the global first; pAppWin is switched once the
    // new window is fully constructed.
    MainWindowScope() : pOld(pAppWin), pWindow(new AppWin()) { pAppWin = pWindow.get(); }
    ~MainWindowScope()
    {
        // The window goes while pAppWin still points to it, so code run by its destructor can use
        // the global; the old value comes back afterwards.
        pWindow.reset();
        pAppWin = pOld;
    }
    AppWin* window() const { return pWindow.get(); }

private:
    AppWin* pOld;
    std::unique_ptr<AppWin> pWindow;
};
} // namespace

void TestGraphWindow::zoomSteps()
{
    ChartFixture f;
    f.department(QStringLiteral("A"));
    DepartmentGraph* pGraph = f.chart();
    QVERIFY(pGraph->setZoomFactor(6, false));
    // The step is 5: 6 - 5 = 1 is still a valid zoom and is taken, while 5 - 5 = 0 is below 1, so
    // the second zoomOut() leaves 5 in place and still reports success.
    QVERIFY(pGraph->zoomOut());
    QCOMPARE(pGraph->getZoomFactor(false), 1);
    QVERIFY(pGraph->setZoomFactor(5, false));
    QVERIFY(pGraph->zoomOut());
    QCOMPARE(pGraph->getZoomFactor(false), 5);

    QVERIFY(pGraph->setZoomFactor(3000, false));
    // The shown zoom does not go past 3000: the step moves just the preview value to 3005, and the
    // canvas scale stays at 3000 / 100 = 30.0.
    QVERIFY(pGraph->zoomIn());
    QCOMPARE(pGraph->getZoomFactor(false), 3000);
    QCOMPARE(pGraph->getZoomFactor(true), 3005);
    QCOMPARE(pGraph->getWorkspace()->getZoomScale(), 30.0f);

    // The value already shown only sets the preview value.
    QVERIFY(pGraph->setZoomFactor(3000, false));
    QCOMPARE(pGraph->getZoomFactor(true), 3000);
}

void TestGraphWindow::zoomRefusesBelowOne_data()
{
    QTest::addColumn<int>("iZoom");
    QTest::addColumn<QString>("strWarning");
    QTest::newRow("zero") << 0 << QStringLiteral("iNewZoom == 0");
    QTest::newRow("negative") << -5 << QStringLiteral("iNewZoom < 1 (iNewZoom == -5)");
}

void TestGraphWindow::zoomRefusesBelowOne()
{
    QFETCH(int, iZoom);
    QFETCH(QString, strWarning);
    ChartFixture f;
    f.department(QStringLiteral("A"));
    DepartmentGraph* pGraph = f.chart();
    // A valid zoom goes in first, so that a refused call can be seen to leave both the shown and
    // the preview value at 150.
    QVERIFY(pGraph->setZoomFactor(150, false));
    LogCapture aLog;
    QVERIFY(!pGraph->setZoomFactor(iZoom, false));
    QVERIFY2(aLog.contains(QStringLiteral("WARN"), strWarning), qPrintable(aLog.lines().join(QLatin1Char('\n'))));
    QCOMPARE(pGraph->getZoomFactor(false), 150);
    QCOMPARE(pGraph->getZoomFactor(true), 150);
    QVERIFY(!pGraph->setZoomFactor(iZoom, true));
    QCOMPARE(pGraph->getZoomFactor(true), 150);
}

void TestGraphWindow::zoomRescalesTheCanvas()
{
    ChartFixture f;
    for (int i = 0; i < 12; ++i)
        f.department(QStringLiteral("Department %1").arg(i));
    DepartmentGraph* pGraph = f.chart();
    const QRect aCovered = pGraph->getWorkspace()->computeSizeCoveredByObjects(false, false);
    QVERIFY(pGraph->setZoomFactor(200, false));
    const QRect aZoomed = pGraph->getWorkspace()->computeSizeCoveredByObjects(false, false);
    // right() is the last covered pixel, so the extent is right() + 1: a right edge of 299 becomes
    // int(300 * 2.0) - 1 = 599.
    QCOMPARE(aZoomed.right(), int(float(aCovered.right() + 1) * 2.0f) - 1);
    QVERIFY(pGraph->getWorkspace()->width() >= aZoomed.right());
    QCOMPARE(pGraph->getUnzoomedRect(QRect(10, 20, 200, 100)), QRect(5, 10, 100, 50));
}

void TestGraphWindow::deleteKey_data()
{
    QTest::addColumn<int>("iModifiers");
    QTest::addColumn<bool>("bDeletes");
    QTest::newRow("no modifier") << int(Qt::NoModifier) << true;
    QTest::newRow("shift") << int(Qt::ShiftModifier) << false;
    QTest::newRow("ctrl") << int(Qt::ControlModifier) << false;
}

void TestGraphWindow::deleteKey()
{
    QFETCH(int, iModifiers);
    QFETCH(bool, bDeletes);
    ChartFixture f;
    Department* pA = f.department(QStringLiteral("A"));
    f.department(QStringLiteral("B"));
    DepartmentGraph* pGraph = f.chart();
    f.box(pA)->setSelected(true, false, false);
    // The answer is queued for the rows with a modifier too, where it stays unused; count() gives
    // the questions asked, not the answers waiting.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QTest::keyClick(pGraph, Qt::Key_Delete, Qt::KeyboardModifiers(iModifiers));
    QCOMPARE(f.db()->getDepartments().count(), bDeletes ? 1 : 2);
    QCOMPARE(TestSupport::prompts().count(), bDeletes ? 1 : 0);
    QCOMPARE(pGraph->getWorkspace()->getDepartmentControls().size(), bDeletes ? 1 : 2);
}

void TestGraphWindow::pageKeysKeepTheCanvasInTheWindow()
{
    ChartFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    for (int i = 0; i < 6; ++i)
        f.department(QStringLiteral("Sub %1").arg(i), pTop);
    DepartmentGraph* pGraph = f.chart();
    DepartmentGraphWorkspace* pCanvas = pGraph->getWorkspace();
    const QSize aViewport = pGraph->viewport()->size();

    // Smaller than the window: Ctrl+End and Page Down leave it where it is.
    QCOMPARE(pCanvas->size(), aViewport);
    QTest::keyClick(pGraph, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(pCanvas->pos(), QPoint(0, 0));
    QTest::keyClick(pGraph, Qt::Key_PageDown);
    QCOMPARE(pCanvas->pos(), QPoint(0, 0));

    // The canvas must be larger than the viewport in both directions from here on, as one that
    // fits has no room to scroll.
    QVERIFY(pGraph->setZoomFactor(600, false));
    QVERIFY(pCanvas->width() > aViewport.width() && pCanvas->height() > aViewport.height());
    QTest::keyClick(pGraph, Qt::Key_PageUp);
    QCOMPARE(pCanvas->pos(), QPoint(0, 0));
    QTest::keyClick(pGraph, Qt::Key_End, Qt::ControlModifier);
    // The canvas moves to negative positions: a viewport 800 wide and a canvas 2000 wide give x =
    // -1200. The scroll bar shows the same distance as a positive value.
    const QPoint aBottomRight(aViewport.width() - pCanvas->width(), aViewport.height() - pCanvas->height());
    QCOMPARE(pCanvas->pos(), aBottomRight);
    QCOMPARE(pGraph->verticalScrollBar()->value(), -aBottomRight.y());
    // At the bottom Page Down goes no further.
    QTest::keyClick(pGraph, Qt::Key_PageDown);
    QCOMPARE(pCanvas->pos(), aBottomRight);
    QTest::keyClick(pGraph, Qt::Key_PageUp);
    // Page Up moves by half the graph's height, and the top edge stops at 0: from y = -100 with a
    // height of 600, -100 + 300 = 200 is cut to 0.
    QCOMPARE(pCanvas->pos().y(), std::min(0, aBottomRight.y() + pGraph->height() / 2));
    QTest::keyClick(pGraph, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(pCanvas->pos(), QPoint(0, 0));
}

void TestGraphWindow::cutWithAFailingCopyDeletesNothing()
{
    ChartFixture f;
    Department* pA = f.department(QStringLiteral("A"));
    DepartmentGraph* pGraph = f.chart();
    f.box(pA)->setSelected(true, false, false);
    // Without a main window there is no clipboard to copy into.
    QVERIFY(!pGraph->editCopy());
    // Cutting has to give up when the copy fails, or the department would be gone without a copy.
    // No question is asked either.
    QVERIFY(!pGraph->editCut());
    QCOMPARE(f.db()->getDepartments().count(), 1);
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestGraphWindow::commandsReachTheDatabase()
{
    ChartFixture f;
    f.department(QStringLiteral("A"));
    // The inner call makes C as B's parent, so there are three departments, and selecting all must
    // reach the sub-department as well.
    f.department(QStringLiteral("B"), f.department(QStringLiteral("C")));
    DepartmentGraph* pGraph = f.chart();
    QVERIFY(pGraph->editSelectAll());
    QCOMPARE(f.db()->getDepartments().countSelectedItems(), 3);
    QVERIFY(!pGraph->isPastePossible());
    // With true the deletion runs without a question, so no answer is queued.
    QVERIFY(pGraph->editDelete(true));
    QCOMPARE(f.db()->getDepartments().count(), 0);
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(pGraph->getWorkspace()->getDepartmentControls().isEmpty());
}

void TestGraphWindow::closingTellsAnExistingPropertyBox()
{
    // Declared before the fixtures, so the window outlives the charts that report to it.
    MainWindowScope aWindow;
    {
        ChartFixture f;
        f.department(QStringLiteral("A"));
        f.chart();
        f.closeChart();
        // Asking with false gives null while no box exists, which shows that closing the chart did
        // not make one; asking with true makes it.
        QVERIFY(!aWindow.window()->getPropertyBox(false));
    }
    ChartFixture f;
    f.department(QStringLiteral("A"));
    DepartmentGraph* pGraph = f.chart();
    PropertyBox* pBox = aWindow.window()->getPropertyBox(true);
    QVERIFY(pBox);
    pBox->setMode(pGraph, true, true, -1);
    QTRY_VERIFY(pBox->showsThis(pGraph));
    f.closeChart();
    // Checked without waiting: the box must have let go of the graph by the time closeChart()
    // returns.
    QVERIFY(!pBox->showsThis(pGraph));
}
