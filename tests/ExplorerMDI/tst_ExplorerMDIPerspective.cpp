/*
 * Shows a perspective in a document window and checks that the window, its matrix graph, the
 * property box and the database act together. Each test builds its own WindowFixture, opens a
 * window, creates a perspective in the fixture's database and displays it with showThis(), after
 * which getMatrixGraph() gives the graph. Showing another view takes that graph away again, so its
 * pointer is good just while the perspective is shown. Property box requests may finish later,
 * which is why the tests wait until none is pending before they read the current mode.
 */
#include "tst_ExplorerMDIPerspective.h"

#include "WindowFixture.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "Matrix/Perspective.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspectives.h"
#include "LogCapture.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QTabWidget>

#include <QClipboard>
#include <QImage>
#include <QtTest>

void TestExplorerMDIPerspective::init()
{
    TestSupport::resetSettings();
    // The clipboard is shared by the whole application; clearing it ensures that an image found
    // later comes from the test's own copy command.
    QApplication::clipboard()->clear();
}

void TestExplorerMDIPerspective::perspectiveIsShownAndCopiedAsPicture()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    Perspective* pPerspective =
        f.database()->getPerspectives().createPerspective(QStringLiteral("Budget 2027"), QStringLiteral("K-1"));
    QVERIFY(pPerspective);
    QVERIFY(pExplorer->showThis(pPerspective, EWT_PERSPECTIVE, false, true, HGT_NONE, false));
    QCOMPARE(pExplorer->showsWhat(), EWT_PERSPECTIVE);
    QVERIFY(pExplorer->getMatrixGraph());
    QCOMPARE(pExplorer->getMatrixGraph()->getPerspective(), pPerspective);
    QCOMPARE(pExplorer->getCurrentPerspective(), pPerspective);
    QVERIFY(pExplorer->isCopyAsPicturePossible());
    QVERIFY(pExplorer->editCopy());
    const QImage aImage = QApplication::clipboard()->image();
    QVERIFY(!aImage.isNull());
    // The whole graph with a margin, not a grab of the window.
    const QRect aCovered = pExplorer->getMatrixGraph()->computeRectCoveredByObjects();
    // The picture is 20 pixels wider and higher than the covered rectangle, so a covered area of
    // 300 by 200 gives an image of 320 by 220.
    QCOMPARE(aImage.size(), aCovered.size() + QSize(20, 20));
    // Another view replaces the matrix.
    QVERIFY(pExplorer->showThis(nullptr, EWT_PERSON_TABLE, false, true, HGT_NONE, false));
    QCOMPARE(pExplorer->showsWhat(), EWT_PERSON_TABLE);
    QVERIFY(!pExplorer->getMatrixGraph());
}

void TestExplorerMDIPerspective::allPerspectivesDeletedWhileShownGoesBack()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    Perspective* pPerspective =
        f.database()->getPerspectives().createPerspective(QStringLiteral("Plan"), QStringLiteral("K-2"));
    QVERIFY(pPerspective);
    // The person table is shown first so that the history holds a view to return to when the
    // perspectives go.
    QVERIFY(pExplorer->showThis(nullptr, EWT_PERSON_TABLE, false, true, HGT_NONE, false));
    QVERIFY(pExplorer->showThis(pPerspective, EWT_PERSPECTIVE, false, true, HGT_NONE, false));
    QCOMPARE(pExplorer->showsWhat(), EWT_PERSPECTIVE);
    QVERIFY(pExplorer->allPerspectivesDeleted());
    // The change of view may come after the call has returned, so the check runs the event loop
    // until the table appears or the time is up.
    QTRY_COMPARE(pExplorer->showsWhat(), EWT_PERSON_TABLE);
    QVERIFY(!pExplorer->getMatrixGraph());
}

void TestExplorerMDIPerspective::perspectivePagesReachable()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    Perspective* pPerspective =
        f.database()->getPerspectives().createPerspective(QStringLiteral("Budget 2027"), QStringLiteral("K-1"));
    QVERIFY(pExplorer->showThis(pPerspective, EWT_PERSPECTIVE, false, true, HGT_NONE, false));
    PropertyBox* pBox = f.window()->getPropertyBox(true);
    QVERIFY(pBox);
    // Lets the request that opening the box may have started finish first, so that it cannot
    // overwrite the mode set next.
    QTRY_VERIFY(!pBox->isRequestPending());

    // The navigator's "Properties" of the perspective: its graph's pages.
    QVERIFY(pBox->setMode(pPerspective, false, true, -1));
    QTRY_VERIFY(!pBox->isRequestPending());
    QCOMPARE(pBox->getCurrentMode(), PROP_PERSPECTIVE);
    QVERIFY(pBox->countPropertyTabs() > 0);
    QTabWidget* pTabs = pBox->findChild<QTabWidget*>();
    QVERIFY(pTabs);
    // The ampersand is Qt's mark for the keyboard shortcut and is part of the text that tabText()
    // returns.
    QCOMPARE(pTabs->tabText(0), QStringLiteral("&Basics"));

    // Activating the perspective's window with the box open asks for the
    // graph's pages, quietly.
    pBox->setMode(PROP_APPLICATION, true, -1);
    QTRY_VERIFY(!pBox->isRequestPending());
    // Created after the previous request has finished, so that just the messages of the update
    // under test are collected.
    LogCapture aLog;
    QVERIFY(pExplorer->updatePropertyBox(pPerspective, EWT_PERSPECTIVE));
    QTRY_VERIFY(!pBox->isRequestPending());
    QCOMPARE(pBox->getCurrentMode(), PROP_PERSPECTIVE);
    QVERIFY2(aLog.warnings().isEmpty(), qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
    QVERIFY2(aLog.errors().isEmpty(), qPrintable(aLog.errors().join(QLatin1Char('\n'))));
}

// Sets the filter on the perspective itself while its pages are open, then closes the box with
// reject() and expects the filter to be back at MFT_NONE.
void TestExplorerMDIPerspective::closingTheBoxResetsTheHighlights()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    Perspective* pPerspective =
        f.database()->getPerspectives().createPerspective(QStringLiteral("Marked"), QStringLiteral("K-2"));
    QVERIFY(pExplorer->showThis(pPerspective, EWT_PERSPECTIVE, false, true, HGT_NONE, false));
    PropertyBox* pBox = f.window()->getPropertyBox(true);
    QVERIFY(pBox);
    QVERIFY(pBox->setMode(pPerspective, false, true, -1));
    QTRY_VERIFY(!pBox->isRequestPending());
    QCOMPARE(pBox->getCurrentMode(), PROP_PERSPECTIVE);
    // What the highlight page marked goes with the box.
    pPerspective->getFilter()->setType(MFT_PERSONS);
    pBox->reject();
    QCOMPARE(pPerspective->getFilter()->getType(), MFT_NONE);
}

// Sends zoom, highlight, delete and create commands to the window and reads the effect from the
// graph, the perspective or its matrix, which shows that the window passes them on.
void TestExplorerMDIPerspective::theWindowsCommandsReachTheGraph()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    Perspective* pPerspective =
        f.database()->getPerspectives().createPerspective(QStringLiteral("Zoomed"), QStringLiteral("K-3"));
    QVERIFY(pPerspective);
    QVERIFY(pExplorer->showThis(pPerspective, EWT_PERSPECTIVE, false, true, HGT_NONE, false));
    MatrixGraph* pGraph = pExplorer->getMatrixGraph();
    QVERIFY(pGraph);
    QVERIFY(pExplorer->zoomIn());
    QCOMPARE(pGraph->getZoomFactor(), 105);
    QVERIFY(pExplorer->zoomOut());
    QVERIFY(pExplorer->setZoomFactor(150));
    QCOMPARE(pGraph->getZoomFactor(), 150);
    // The zoom is kept in the perspective as well as in the graph, so both must follow the
    // command.
    QCOMPARE(pPerspective->getZoom(), 150);
    // Reset highlights: the filter goes back to none.
    pPerspective->getFilter()->setType(MFT_PERSONS);
    QVERIFY(pExplorer->resetHighlights());
    QCOMPARE(pPerspective->getFilter()->getType(), MFT_NONE);
    // Delete with a selected box deletes the box.
    auto* pBox = new MatrixTextBox(f.database(), pPerspective->getMatrix(), QPoint(10, 10));
    QVERIFY(pPerspective->getMatrix()->insertTextBox(pBox));
    // Delete acts on the selection, so the box has to be selected before isDeletePossible() can be
    // true for it.
    pPerspective->getMatrix()->selectTextBox(pBox, true);
    QVERIFY(pExplorer->isDeletePossible());
    QVERIFY(pExplorer->editDelete(false));
    QCOMPARE(pPerspective->getMatrix()->countTextBoxes(), 0);
    // The menu's create commands make a box and a picture box.
    QVERIFY(pExplorer->createTextBox());
    QVERIFY(pExplorer->createPictureBox());
    // The earlier box was deleted, so the count starts at 0. A picture box counts as a text box
    // too, which makes 2.
    QCOMPARE(pPerspective->getMatrix()->countTextBoxes(), 2);
    QVERIFY(f.database()->isDirty());
}

void TestExplorerMDIPerspective::theColourCursorReachesThePerspectiveGraph()
{
    WindowFixture f;
    ExplorerMDI* pExplorer = f.openWindow(false);
    Perspective* pPerspective =
        f.database()->getPerspectives().createPerspective(QStringLiteral("Coloured"), QStringLiteral("K-4"));
    QVERIFY(pPerspective);
    QVERIFY(pExplorer->showThis(pPerspective, EWT_PERSPECTIVE, false, true, HGT_NONE, false));
    MatrixGraph* pGraph = pExplorer->getMatrixGraph();
    QVERIFY(pGraph);
    QWidget* pCanvas = pGraph->getWorkspace();
    // Qt sets this attribute when a widget is given a cursor of its own and clears it when the
    // cursor is unset, so it tells whether the colour cursor is on without comparing shapes.
    QVERIFY(!pCanvas->testAttribute(Qt::WA_SetCursor));
    // Through the main window's list of databases, as the colour tool bar.
    QVERIFY(f.window()->getDatabases()->changeToColorCursor(true));
    QVERIFY(pCanvas->testAttribute(Qt::WA_SetCursor));
    // Switched off through the database this time, so both routes to the graph are covered.
    QVERIFY(f.database()->changeToColorCursor(false));
    QVERIFY(!pCanvas->testAttribute(Qt::WA_SetCursor));
}
