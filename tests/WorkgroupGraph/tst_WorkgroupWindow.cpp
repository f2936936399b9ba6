/*
 * Drives a workgroup graph through Qt events and direct calls, then checks canvas position,
 * selection, prompts and the database behind it. A test usually adds its workgroups to a
 * WorkgroupFixture first and then asks for the graph, so that the boxes and lines are there from
 * the start. Keys go to the graph, mouse and wheel events to the canvas. Tests that need the main
 * window declare MainWindowScope before the fixture, so that the window is destroyed after it.
 * Answers to prompts are queued before the action that asks, because the prompt comes up inside
 * that call.
 */
#include "tst_WorkgroupWindow.h"

#include "WorkgroupFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DatabaseACL.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupLine.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace
{
// A main window for the services that go through it, made and put away
// around one test.
class MainWindowScope
{
public:
    // pOld is declared before pWindow and is therefore read before the AppWin constructor runs.
    // The global is switched once the window is complete.
    MainWindowScope() : pOld(pAppWin), pWindow(new AppWin()) { pAppWin = pWindow.get(); }
    ~MainWindowScope()
    {
        // pAppWin gets its old value back only after the window is gone, so code running in the
        // window's destructor still finds the global set, and nothing dangles afterwards.
        pWindow.reset();
        pAppWin = pOld;
    }
    AppWin* window() const { return pWindow.get(); }

private:
    AppWin* pOld;
    std::unique_ptr<AppWin> pWindow;
};

// Sends the event synchronously: the widget has handled it when this returns, so the caller can
// check the result at once. The point is in the widget's own coordinates.
void press(QWidget* pWidget, const QPoint& aPoint, Qt::MouseButton eButton = Qt::LeftButton)
{
    QMouseEvent aEvent(QEvent::MouseButtonPress, aPoint, pWidget->mapToGlobal(aPoint), eButton, eButton,
                       Qt::NoModifier);
    QApplication::sendEvent(pWidget, &aEvent);
}

void moveTo(QWidget* pWidget, const QPoint& aPoint, Qt::MouseButtons eButtons)
{
    // A move has no button that caused it. The buttons held down go into the second argument,
    // which tells dragging from mere hovering.
    QMouseEvent aEvent(QEvent::MouseMove, aPoint, pWidget->mapToGlobal(aPoint), Qt::NoButton, eButtons,
                       Qt::NoModifier);
    QApplication::sendEvent(pWidget, &aEvent);
}

void release(QWidget* pWidget, const QPoint& aPoint, Qt::MouseButton eButton = Qt::LeftButton)
{
    // The released button is named as the cause but is no longer among the buttons held.
    QMouseEvent aEvent(QEvent::MouseButtonRelease, aPoint, pWidget->mapToGlobal(aPoint), eButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(pWidget, &aEvent);
}

void key(QWidget* pWidget, int iKey, Qt::KeyboardModifiers eModifiers = Qt::NoModifier)
{
    QKeyEvent aEvent(QEvent::KeyPress, iKey, eModifiers);
    QApplication::sendEvent(pWidget, &aEvent);
}

// Flattens a menu and its direct submenus into one list. Submenu entries get two leading spaces,
// so "  To the right" matches only inside a submenu, while "Paste" matches only at the top level.
QStringList actionTexts(const QMenu* pMenu)
{
    QStringList strList;
    for (const QAction* pAction : pMenu->actions())
    {
        if (pAction->isSeparator())
            continue;
        strList.append(pAction->text());
        if (pAction->menu())
            for (const QAction* pSub : pAction->menu()->actions())
                strList.append(QStringLiteral("  ") + pSub->text());
    }
    return strList;
}
} // namespace

// Prompts recorded or answers queued by one test would otherwise count in the next; deleteKeyAsks,
// for example, reads the record at index 0.
void TestWorkgroupWindow::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestWorkgroupWindow::zoomSteps()
{
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    WorkgroupGraph* pGraph = f.graph();
    QCOMPARE(pGraph->iZoomFactor, 100);
    // 5 is the lowest step: zooming out there succeeds but changes nothing, while 10 goes down to
    // 5.
    QVERIFY(pGraph->setZoomFactor(5));
    QVERIFY(pGraph->zoomOut());
    QCOMPARE(pGraph->iZoomFactor, 5);
    QVERIFY(pGraph->setZoomFactor(10));
    QVERIFY(pGraph->zoomOut());
    QCOMPARE(pGraph->iZoomFactor, 5);
    // 3000 is no upper limit for zoomIn(), which adds 5. The canvas keeps the factor as a scale,
    // so 3005 becomes 30.05.
    QVERIFY(pGraph->setZoomFactor(3000));
    QVERIFY(pGraph->zoomIn());
    QCOMPARE(pGraph->iZoomFactor, 3005);
    QCOMPARE(f.canvas()->getZoomScale(), 30.05f);
}

void TestWorkgroupWindow::zoomRefusesZero()
{
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    WorkgroupGraph* pGraph = f.graph();
    LogCapture aLog;
    // A zero factor is turned down with a warning in the log, and the graph keeps the factor it
    // had.
    QVERIFY(!pGraph->setZoomFactor(0));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("iNewZoom == 0")));
    QCOMPARE(pGraph->iZoomFactor, 100);
}

void TestWorkgroupWindow::pageKeysKeepTheCanvasInside()
{
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    // The box at y 3000 makes the canvas higher than the graph, without which there would be
    // nothing to page through.
    f.workgroup(QStringLiteral("B"), {}, QPoint(10, 3000));
    WorkgroupGraph* pGraph = f.graph();
    WorkgroupGraphWorkspace* pCanvas = f.canvas();
    QVERIFY(pCanvas->height() > pGraph->height());
    key(pGraph, Qt::Key_PageUp);
    QCOMPARE(pCanvas->y(), 0);
    // Twenty pages are more than the canvas holds, so the last ones press against the lower stop.
    // There the canvas's bottom edge meets the graph's: a graph 700 high and a canvas 3100 high
    // would give y = -2400.
    for (int i = 0; i < 20; ++i)
        key(pGraph, Qt::Key_PageDown);
    QCOMPARE(pCanvas->y(), pGraph->height() - pCanvas->height());
    // The scroll bar holds the canvas offset with its sign turned round, and must follow moves
    // made by keys.
    QCOMPARE(pGraph->verticalScrollBar()->value(), -pCanvas->y());
    key(pGraph, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(pCanvas->pos(), QPoint(0, 0));
}

void TestWorkgroupWindow::ctrlEndOnASmallCanvas()
{
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    WorkgroupGraph* pGraph = f.graph();
    // The canvas is pushed out of place by hand. As it has no far end beyond the window, Ctrl+End
    // has to bring it back to the origin and not align its bottom right corner.
    f.canvas()->move(-5, -5);
    key(pGraph, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.canvas()->pos(), QPoint(0, 0));
}

void TestWorkgroupWindow::deleteKeyAsks()
{
    WorkgroupFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    Workgroup* pB = f.workgroup(QStringLiteral("B"), {}, QPoint(200, 10));
    WorkgroupGraph* pGraph = f.graph();
    f.canvas()->selectAll(true);
    QVERIFY(pA->isSelected() && pB->isSelected());
    // The answer has to be waiting before the key is sent, since the question is asked and
    // answered inside key().
    TestSupport::prompts().queueButton(QMessageBox::No);
    key(pGraph, Qt::Key_Delete);
    QVERIFY(TestSupport::prompts().count() >= 1);
    // The question carries the number of selected workgroups, here both boxes.
    QCOMPARE(TestSupport::prompts().records().at(0).strText,
             QStringLiteral("There are 2 workgroups selected.\n\nDo you want to delete them?"));
    QVERIFY(!pA->isDeleted());
}

void TestWorkgroupWindow::cutWithAFailingCopyDeletesNothing()
{
    // Without a main window there is no clipboard: the copy fails.
    WorkgroupFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    WorkgroupGraph* pGraph = f.graph();
    f.canvas()->selectAll(true);
    QVERIFY(!pGraph->editCopy());
    // editCut() copies first and gives up when that fails. The empty prompt list below shows that
    // it stops before the delete question is asked.
    QVERIFY(!pGraph->editCut());
    QVERIFY(!pA->isDeleted());
    QVERIFY(f.box(pA));
    QVERIFY(TestSupport::prompts().records().isEmpty());
}

void TestWorkgroupWindow::selectAllSelectsEveryBox()
{
    WorkgroupFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    Workgroup* pB = f.workgroup(QStringLiteral("B"), {}, QPoint(200, 10));
    WorkgroupGraph* pGraph = f.graph();
    key(pGraph, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(pA->isSelected() && pB->isSelected());
    QVERIFY(pGraph->isCutPossible() && pGraph->isDeletePossible());
    // With nothing selected there is nothing to copy. editSelectAll() must then reach the same
    // state as Ctrl+A did above.
    f.canvas()->selectAll(false);
    QVERIFY(!pGraph->isCopyPossible());
    QVERIFY(pGraph->editSelectAll());
    QVERIFY(pA->isSelected() && pB->isSelected());
}

void TestWorkgroupWindow::emptyGraphSaysSo()
{
    WorkgroupFixture f;
    WorkgroupGraph* pGraph = f.graph();
    WorkgroupGraphWorkspace* pCanvas = f.canvas();
    QImage aImage(pCanvas->size(), QImage::Format_RGB32);
    // White has a red value of 255, so a pixel left unpainted cannot pass for dark blue text in
    // the count below.
    aImage.fill(Qt::white);
    pCanvas->render(&aImage);
    // Dark blue text in the middle band, nothing at the corners.
    int iBlue = 0;
    // Scans 40 rows around the middle. The colour limits are loose, since smoothed letter edges
    // mix the text colour with the background.
    for (int y = pCanvas->height() / 2 - 20; y < pCanvas->height() / 2 + 20; ++y)
        for (int x = 0; x < pCanvas->width(); ++x)
            iBlue += aImage.pixelColor(x, y).blue() > 100 && aImage.pixelColor(x, y).red() < 60 ? 1 : 0;
    QVERIFY(iBlue > 20);
    Q_UNUSED(pGraph);
    QCOMPARE(aImage.pixelColor(2, 2), WorkgroupGraph::getDefaultBkdBrush().color());
}

void TestWorkgroupWindow::pressInColourModePaintsTheBackground()
{
    // The colour mode belongs to the main window, so this test needs one.
    MainWindowScope aMain;
    WorkgroupFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    f.graph();
    f.canvas()->selectAll(true);
    aMain.window()->setDefiningColorMode(true, QColor(Qt::darkGreen));
    // The point lies away from the only box, so the press meets the background. It takes the
    // defined colour and drops the selection as well.
    press(f.canvas(), QPoint(600, 600));
    release(f.canvas(), QPoint(600, 600));
    QCOMPARE(f.canvas()->getBkdBrush().color(), QColor(Qt::darkGreen));
    QVERIFY(!pA->isSelected());
    aMain.window()->setDefiningColorMode(false, QColor());
}

void TestWorkgroupWindow::rubberBandSelectsByCentre()
{
    MainWindowScope aMain;
    WorkgroupFixture f;
    Workgroup* pIn = f.workgroup(QStringLiteral("In"), {}, QPoint(100, 100));
    Workgroup* pHalf = f.workgroup(QStringLiteral("Half"), {}, QPoint(300, 100));
    WorkgroupGraph* pGraph = f.graph();
    pGraph->show();
    const QRect r = f.box(pIn)->getRect();
    const QRect h = f.box(pHalf)->getRect();
    // From the empty corner to past In's centre and short of Half's.
    const QPoint aStart(50, 50);
    // The band ends 5 pixels left of Half's centre and 10 below In. If the boxes were 100 wide,
    // Half's centre would be near x 350 and the band would reach about 345: it covers almost half
    // of that box, yet must not select it.
    const QPoint aEnd(h.center().x() - 5, r.bottom() + 10);
    press(f.canvas(), aStart);
    // The band grows over several moves, and the release comes at the point of the last one, as
    // with a real mouse.
    moveTo(f.canvas(), QPoint(60, 60), Qt::LeftButton);
    moveTo(f.canvas(), aEnd, Qt::LeftButton);
    moveTo(f.canvas(), aEnd + QPoint(1, 0), Qt::LeftButton);
    release(f.canvas(), aEnd + QPoint(1, 0));
    QVERIFY(pIn->isSelected());
    QVERIFY(!pHalf->isSelected());
    pGraph->hide();
}

void TestWorkgroupWindow::wedgeShowsScissorsAndCuts()
{
    MainWindowScope aMain;
    WorkgroupFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), {}, QPoint(100, 10));
    Workgroup* pSub = f.workgroup(QStringLiteral("Sub"), {QStringLiteral("Top")}, QPoint(100, 400));
    f.graph();
    QCOMPARE(f.canvas()->getWorkgroupLines().size(), 1);
    // The x midway between the polygon's first two points lies on the wedge, and y 250 falls
    // between the boxes placed at 10 and 400.
    const QPolygon w = f.canvas()->getWorkgroupLines().at(0)->getPolygon();
    // Between the boxes, inside the wedge.
    const QPoint aOnWedge((w.point(0).x() + w.point(1).x()) / 2, 250);
    // A box under this point would take the press instead of the line.
    QVERIFY(!f.canvas()->getWorkgroupControl(aOnWedge));
    // The pointer moves onto the wedge before the click, and the highlighted line and the cursor
    // are checked while no button is down.
    moveTo(f.canvas(), aOnWedge - QPoint(0, 1), Qt::NoButton);
    moveTo(f.canvas(), aOnWedge, Qt::NoButton);
    QVERIFY(f.canvas()->getHighlightedLine());
    QCOMPARE(f.canvas()->cursor().shape(), aMain.window()->getCursorScissors().shape());
    press(f.canvas(), aOnWedge);
    release(f.canvas(), aOnWedge);
    // The cut must show in both places: the parent is gone from the database and the line from the
    // canvas.
    QVERIFY(!pSub->hasThisParentWorkgroup(pTop));
    QVERIFY(f.canvas()->getWorkgroupLines().isEmpty());
}

void TestWorkgroupWindow::readOnlyDatabaseCutsNothing()
{
    MainWindowScope aMain;
    WorkgroupFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), {}, QPoint(100, 10));
    Workgroup* pSub = f.workgroup(QStringLiteral("Sub"), {QStringLiteral("Top")}, QPoint(100, 400));
    // Reader access is set before the graph is made. The same hover and click that cut the wedge
    // in the test above must now leave the parent alone.
    f.db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    f.graph();
    const QPolygon w = f.canvas()->getWorkgroupLines().at(0)->getPolygon();
    const QPoint aOnWedge((w.point(0).x() + w.point(1).x()) / 2, 250);
    moveTo(f.canvas(), aOnWedge, Qt::NoButton);
    press(f.canvas(), aOnWedge);
    release(f.canvas(), aOnWedge);
    QVERIFY(pSub->hasThisParentWorkgroup(pTop));
    // The caller owns the menu that createPopupMenu() returns.
    std::unique_ptr<QMenu> pMenu(f.canvas()->createPopupMenu());
    const QStringList strList = actionTexts(pMenu.get());
    QVERIFY(!strList.contains(QStringLiteral("&New Workgroup")));
    QVERIFY(!strList.contains(QStringLiteral("Paste")));
}

void TestWorkgroupWindow::wheelMovesByFifteen()
{
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    f.workgroup(QStringLiteral("B"), {}, QPoint(10, 3000));
    f.graph();
    WorkgroupGraphWorkspace* pCanvas = f.canvas();
    // One wheel notch is an angle delta of 120. The pixel delta stays empty, so only the angle can
    // move the canvas.
    auto wheel = [pCanvas](int iDelta) {
        QWheelEvent aEvent(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, iDelta), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pCanvas, &aEvent);
    };
    wheel(-120);
    QCOMPARE(pCanvas->y(), -15);
    wheel(120);
    // The second notch up would take the canvas to y 15, but it has to stop at 0.
    wheel(120);
    QCOMPARE(pCanvas->y(), 0);
    // 400 notches of 15 pixels ask for 6000, far beyond what the box at y 3000 needs, so the
    // canvas ends at its lower stop.
    for (int i = 0; i < 400; ++i)
        wheel(-120);
    QCOMPARE(pCanvas->y(), f.graph()->viewport()->height() - pCanvas->height());
}

void TestWorkgroupWindow::autoScrollNearTheViewportEdge()
{
    MainWindowScope aMain;
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    f.workgroup(QStringLiteral("B"), {}, QPoint(4000, 10));
    WorkgroupGraph* pGraph = f.graph();
    WorkgroupGraphWorkspace* pCanvas = f.canvas();
    QVERIFY(pCanvas->width() > pGraph->viewport()->width());
    // 10 pixels inside the right edge of the viewport is near enough to start scrolling.
    const int iRight = pGraph->viewport()->width() - 10;
    press(pCanvas, QPoint(iRight - 200, 300));
    moveTo(pCanvas, QPoint(iRight, 300), Qt::LeftButton);
    // The first step of 5 pixels comes with the move itself.
    QCOMPARE(pCanvas->x(), -5);
    // The further steps come from a timer without any mouse event, so the event loop has to run.
    // -15 means two more steps after the first.
    QTRY_VERIFY_WITH_TIMEOUT(pCanvas->x() <= -15, 2000);
    QCOMPARE(pCanvas->x() % 5, 0);
    // Letting go of the button must stop the timer, or the canvas would go on scrolling.
    release(pCanvas, QPoint(iRight, 300));
    QVERIFY(!pCanvas->getAutoScrollTimer().isActive());
}

void TestWorkgroupWindow::popupEntries()
{
    MainWindowScope aMain;
    WorkgroupFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    f.graph();
    std::unique_ptr<QMenu> pMenu(f.canvas()->createPopupMenu());
    QStringList strList = actionTexts(pMenu.get());
    QVERIFY(strList.contains(QStringLiteral("&New Workgroup")));
    QVERIFY(strList.contains(QStringLiteral("  All in One Row, With Hierarchy...")));
    QVERIFY(strList.contains(QStringLiteral("  To the right")));
    // These three entries depend on state: nothing has been copied, selected or highlighted yet.
    QVERIFY(!strList.contains(QStringLiteral("Paste")));
    QVERIFY(!strList.contains(QStringLiteral("  Selected in One Column")));
    QVERIFY(!strList.contains(QStringLiteral("- Reset All Highlights -")));

    pA->setSelected(true, false, true, false);
    f.graph()->getHighlightItems()->setHighlights(true, false, -1, false, false, false, false, false, false, false,
                                                   false, QStringList(), QStringList(), {}, {});
    // The entries are settled when a menu is created, so the changed selection and highlights show
    // only in a new one.
    pMenu.reset(f.canvas()->createPopupMenu());
    strList = actionTexts(pMenu.get());
    QVERIFY(strList.contains(QStringLiteral("  Selected in One Column")));
    QVERIFY(strList.contains(QStringLiteral("- Reset All Highlights -")));

    // "All in One Row, With Hierarchy..." asks and arranges.
    for (QAction* pAction : pMenu->actions())
        if (pAction->menu() && pAction->text() == QStringLiteral("Arrange"))
            for (QAction* pSub : pAction->menu()->actions())
                if (pSub->text() == QStringLiteral("All in One Row, With Hierarchy..."))
                {
                    // trigger() arranges before it returns, so the answer has to be queued first.
                    // The lone box then moves from (10,10) to the arrangement's first place,
                    // (8,8).
                    TestSupport::prompts().queueButton(QMessageBox::Yes);
                    pSub->trigger();
                }
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Arranging..."));
    QCOMPARE(pA->getPosition(), QPoint(8, 8));
}

void TestWorkgroupWindow::statusBarShowsThePoint()
{
    MainWindowScope aMain;
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    WorkgroupGraph* pGraph = f.graph();
    QVERIFY(pGraph->setZoomFactor(200));
    moveTo(f.canvas(), QPoint(600, 500), Qt::NoButton);
    moveTo(f.canvas(), QPoint(602, 504), Qt::NoButton);
    // The status bar shows the point at 100 %: at zoom 200 the canvas point (602,504) becomes
    // (301,252).
    QCOMPARE(aMain.window()->statusBar()->currentMessage(), QStringLiteral("(301, 252)"));
}

void TestWorkgroupWindow::newWorkgroupNames()
{
    WorkgroupFixture f;
    f.graph();
    // Neither call gives a name. The first takes "unnamed", and the second finds it taken and
    // counts on from 2.
    f.canvas()->createWorkgroup();
    f.canvas()->createWorkgroup();
    QVERIFY(f.db()->getWorkgroupByName(QStringLiteral("unnamed")));
    QVERIFY(f.db()->getWorkgroupByName(QStringLiteral("unnamed2")));
    QVERIFY(f.box(f.db()->getWorkgroupByName(QStringLiteral("unnamed2"))));
    QCOMPARE(f.canvas()->getWorkgroupControls().size(), 2);
}

void TestWorkgroupWindow::newWorkgroupTakesAFreeSlot()
{
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("A"), {}, QPoint(20, 20));
    f.workgroup(QStringLiteral("B"), {}, QPoint(400, 400));
    WorkgroupGraph* pGraph = f.graph();
    // This workgroup is made after the graph, so the graph has to be told of it before it has a
    // box.
    f.workgroup(QStringLiteral("C"));
    pGraph->insertNewWorkgroup(f.db()->getWorkgroupByName(QStringLiteral("C")), true);
    // C stands at (0,0) now, A at (20,20): the document window's (-1,-1).
    WorkgroupControl* pBox = pGraph->dropNewWorkgroup(nullptr, false, QPoint(-1, -1));
    QVERIFY(pBox);
    // The free place is looked for along the diagonal: (0,0) and (20,20) are taken, so the new box
    // gets (40,40). B at (400,400) is not in the way.
    QCOMPARE(pBox->getPosition(), QPoint(40, 40));
    // A real position is used as it stands, without a search.
    WorkgroupControl* pThere = pGraph->dropNewWorkgroup(nullptr, false, QPoint(300, 200));
    QCOMPARE(pThere->getPosition(), QPoint(300, 200));
}

void TestWorkgroupWindow::noticesReachTheBoxes()
{
    WorkgroupFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    Workgroup* pB = f.workgroup(QStringLiteral("B"), {}, QPoint(300, 10));
    f.graph();
    // The change is made on the workgroup alone. The box has to learn of it by notice, as the test
    // never calls the graph for it.
    QVERIFY(pA->setName(QStringLiteral("Alpha"), false, false));
    QVERIFY(f.box(pA)->getStatusText().startsWith(QStringLiteral("Workgroup 'Alpha'")));
    // A new parent re-arranges and draws the wedge.
    QVERIFY(pB->insertParentWorkgroup(pA, false));
    QCOMPARE(f.canvas()->getWorkgroupLines().size(), 1);
    // A member added rebuilds the box's tiles.
    f.members(pA, 2);
    QCOMPARE(f.box(pA)->getMemberControls().count(), 2);
    // Deleting a shown workgroup takes its box away at once.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pB->doDelete(true));
    // Only the renamed workgroup's box is left. The wedge goes too, since B was its lower end.
    QCOMPARE(f.canvas()->getWorkgroupControls().size(), 1);
    QVERIFY(f.canvas()->getWorkgroupLines().isEmpty());
}
