/*
 * Sends synthetic mouse and key events straight to the canvas widget and compares what follows:
 * focus, scroll position, text boxes, selection, log and the perspective's dirty flag. Each test
 * builds its own GraphFixture and asks it for the canvas, the matrix behind it and the perspective
 * that holds zoom, background and filter. The events are handled before the helper returns, so
 * results can be compared on the next line; the property box is the exception and is waited for.
 * The application window behind pAppWin is shared by the tests, so a mode switched on there has to
 * be switched off again.
 */
#include "tst_MatrixGraphInput.h"

#include "GraphFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DatabaseACL.h"
#include "International/Countries.h"
#include "International/Country.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "Matrix/MatrixFilter.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "PropertyBox/PropertyBox.h"
#include "Tagging/Tag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

namespace
{
// The position is in the widget's own coordinates. eButton is the button that changed and eButtons
// are those held down afterwards: a press names the left button twice, a dragging move has no
// changed button but the left one held, and a release has nothing held.
void mouse(QWidget* pWidget, QEvent::Type eType, const QPoint& aPos, Qt::MouseButton eButton,
           Qt::MouseButtons eButtons)
{
    QMouseEvent aEvent(eType, aPos, pWidget->mapToGlobal(aPos), eButton, eButtons, Qt::NoModifier);
    // sendEvent() delivers at once and does not take the event over, so an event on the stack will
    // do; postEvent() would need one from the heap.
    QApplication::sendEvent(pWidget, &aEvent);
}

// A key press alone, without the release and without any text.
void key(QWidget* pWidget, int iKey, Qt::KeyboardModifiers eModifiers = Qt::NoModifier)
{
    QKeyEvent aEvent(QEvent::KeyPress, iKey, eModifiers);
    QApplication::sendEvent(pWidget, &aEvent);
}

void drag(QWidget* pWidget, const QPoint& aFrom, const QPoint& aTo)
{
    mouse(pWidget, QEvent::MouseButtonPress, aFrom, Qt::LeftButton, Qt::LeftButton);
    // Past the start distance first, then in small steps.
    const QPoint aDelta = aTo - aFrom;
    // Multiplying before dividing keeps the way exact: step 10 adds the whole of aDelta, so the
    // last move lies on aTo, where the button is then released. A drag by (20, 20) advances two
    // pixels a step.
    for (int i = 1; i <= 10; ++i)
        mouse(pWidget, QEvent::MouseMove, aFrom + aDelta * i / 10, Qt::NoButton, Qt::LeftButton);
    mouse(pWidget, QEvent::MouseButtonRelease, aTo, Qt::LeftButton, Qt::NoButton);
}
} // namespace

// Qt Test calls this before each test function, so that settings and prompts of one test do not
// reach the next.
void TestMatrixGraphInput::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

// Cells are written as (row, column), and Up leads to the higher row number: from (2,3) Up gives
// (3,3), Down goes back to (2,3) and Left gives (2,2).
void TestMatrixGraphInput::keysMoveTheFocus()
{
    GraphFixture f;
    MatrixGraphWorkspace* pCanvas = f.canvas();
    pCanvas->setFocus(Cell(2, 3), false);
    key(pCanvas, Qt::Key_Up);
    QCOMPARE(f.matrix()->getFocus(), Cell(3, 3));
    key(pCanvas, Qt::Key_Down);
    key(pCanvas, Qt::Key_Left);
    QCOMPARE(f.matrix()->getFocus(), Cell(2, 2));
    // The two page keys are checked as a pair: focus and scroll position must both be back where
    // they started. How far a page reaches is not tested here.
    key(pCanvas, Qt::Key_PageUp);
    key(pCanvas, Qt::Key_PageDown);
    QCOMPARE(f.matrix()->getFocus(), Cell(2, 2));
    QCOMPARE(f.graph()->getScrolledY(), 0);
    // The first Escape takes the focus away, which leaves the default Cell(); the second finds no
    // focus and must change nothing.
    key(pCanvas, Qt::Key_Escape);
    QCOMPARE(f.matrix()->getFocus(), Cell());
    key(pCanvas, Qt::Key_Escape);
    QCOMPARE(f.matrix()->getFocus(), Cell());
    // With Ctrl the arrows scroll instead of moving the focus. Ctrl+Up at position 0 stays there,
    // Ctrl+Down goes to 1.
    key(pCanvas, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(f.graph()->getScrolledY(), 0);
    key(pCanvas, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f.graph()->getScrolledY(), 1);
    // Ctrl+End goes to the last column of row 0, not to the last row, and brings the vertical
    // scroll position back from 1 to 0.
    key(pCanvas, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.matrix()->getFocus(), Cell(0, f.matrix()->getColumnCount() - 1));
    QCOMPARE(f.graph()->getScrolledY(), 0);
    key(pCanvas, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(f.matrix()->getFocus(), Cell(0, 0));
    QCOMPARE(f.graph()->getScrolledX(), 0);
}

void TestMatrixGraphInput::hoveringNamesTheCellOnce()
{
    GraphFixture f;
    MatrixGraphWorkspace* pCanvas = f.canvas();
    // The spy must exist before the first move, as it records only what is emitted from then on.
    QSignalSpy aSpy(pAppWin->statusBar(), &QStatusBar::messageChanged);
    const QPoint aPoint = GraphFixture::inside(pCanvas, Cell(3, 2));
    mouse(pCanvas, QEvent::MouseMove, aPoint, Qt::NoButton, Qt::NoButton);
    // One pixel further, still in cell (3,2): the message must not be sent a second time.
    mouse(pCanvas, QEvent::MouseMove, aPoint + QPoint(1, 0), Qt::NoButton, Qt::NoButton);
    QCOMPARE(pCanvas->getHoverCell(), Cell(3, 2));
    // Messages with another text are passed over, so the count stays 1 whatever else the status
    // bar announces.
    int iCount = 0;
    for (const QList<QVariant>& rArguments : aSpy)
        iCount += rArguments.value(0).toString() == QLatin1String("Row: 3, column: 2") ? 1 : 0;
    QCOMPARE(iCount, 1);
    // Leaving the grid: no cell.
    mouse(pCanvas, QEvent::MouseMove, QPoint(pCanvas->width() / 2, 2), Qt::NoButton, Qt::NoButton);
    QCOMPARE(pCanvas->getHoverCell(), Cell());
}

// Pressing one pixel inside the corner (100, 40) takes hold of the top-left border. The drag by
// (20, 20) would leave 40 x 10 of 60 x 30, but the size stops at 50 x 20, while the position moves
// the whole way to (120, 60).
void TestMatrixGraphInput::draggingTheTopLeftBorderResizesTheBox()
{
    GraphFixture f;
    MatrixGraphWorkspace* pCanvas = f.canvas();
    // Above the grid, so that the release anchors nothing.
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(100, 40));
    pBox->setSize(QSize(60, 30));
    f.matrix()->insertTextBox(pBox);
    drag(pCanvas, QPoint(101, 41), QPoint(121, 61));
    QCOMPARE(pBox->getSize(), QSize(50, 20));
    QCOMPARE(pBox->getPosition(), QPoint(120, 60));
    QVERIFY(!pBox->getCell().isValid());
    // The table of the other borders.
    pCanvas->resizeTextBox(pBox, TBC_LOWER_RIGHT, QPoint(30, 15));
    QCOMPARE(pBox->getSize(), QSize(80, 35));
    QCOMPARE(pBox->getPosition(), QPoint(120, 60));
    // Moving the top border up by 5 adds 5 to the height and takes 5 from y, so the lower edge
    // stays at 95.
    pCanvas->resizeTextBox(pBox, TBC_TOP, QPoint(0, -5));
    QCOMPARE(pBox->getSize(), QSize(80, 40));
    QCOMPARE(pBox->getPosition(), QPoint(120, 55));
}

void TestMatrixGraphInput::aFreeBoxReleasedOverTheGridIsAnchored()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(100, 40));
    pBox->setSize(QSize(60, 30));
    f.matrix()->insertTextBox(pBox);
    // Its top-left corner onto cell (1,2).
    const QPoint aTarget = GraphFixture::inside(pCanvas, Cell(1, 2));
    // The box is gripped at (30, 8) from its corner, away from the borders, so it moves instead of
    // being resized. The same offset at the release puts the corner itself onto aTarget.
    drag(pCanvas, QPoint(130, 48), aTarget + QPoint(30, 8));
    // Compared first with the cell the canvas finds under the corner, with all coordinates in the
    // message; the fixed cell (1,2) follows. This tells a wrong drop from a wrong target point.
    QVERIFY2(pBox->getCell() == pCanvas->getCellAt(aTarget + QPoint(1, 1)), qPrintable(pBox->getCell().toString() + pCanvas->getCellAt(aTarget + QPoint(1, 1)).toString() + QStringLiteral(" %1,%2 target %3,%4").arg(pBox->getPosition().x()).arg(pBox->getPosition().y()).arg(aTarget.x()).arg(aTarget.y())));
    QCOMPARE(pBox->getCell(), Cell(1, 2));
    // Once anchored, the box is drawn from its cell's origin, not from the point where it was
    // dropped.
    QCOMPARE(pCanvas->getTextBoxRect(pBox).topLeft(), pCanvas->getCellOrigin(1, 2));
}

void TestMatrixGraphInput::aStoredZoomOpensAtItsScaleUnmarked()
{
    GraphFixture f;
    f.fillAxes();
    f.perspective()->setZoom(150);
    // Storing the zoom is a change in itself. The flag is reset before the canvas is asked for, so
    // that a mark found later comes from opening or clicking. The zoom is in percent: 150 gives
    // the scale 1.5.
    f.perspective()->resetDirty();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    QCOMPARE(pCanvas->getScale(), 1.5f);
    QVERIFY(!f.perspective()->isDirty());
    const QPoint aPoint = GraphFixture::inside(pCanvas, Cell(1, 1));
    // A click must find its cell at the enlarged scale too, and moving the focus does not count as
    // a change to the perspective.
    mouse(pCanvas, QEvent::MouseButtonPress, aPoint, Qt::LeftButton, Qt::LeftButton);
    mouse(pCanvas, QEvent::MouseButtonRelease, aPoint, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(f.matrix()->getFocus(), Cell(1, 1));
    QVERIFY(!f.perspective()->isDirty());
}

void TestMatrixGraphInput::aStoredBackgroundShowsAtOnce()
{
    GraphFixture f;
    // The brush goes to the perspective alone and no refresh is called: the next painting and the
    // graph's own getter must both show it.
    f.perspective()->setBkdBrush(QBrush(QColor(10, 120, 30)));
    const QImage aImage = f.paint();
    QCOMPARE(aImage.pixelColor(5, 5), QColor(10, 120, 30));
    QCOMPARE(f.graph()->getBkdBrush().color(), QColor(10, 120, 30));
}

void TestMatrixGraphInput::aWorkgroupFilterAlsoMarksItsMembers()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    // A focus is set first, so that its loss through the filter can be seen below.
    pCanvas->setFocus(Cell(1, 1), false);
    MatrixFilter* pFilter = f.perspective()->getFilter();
    pFilter->setWorkgroups({MatrixFixture::team(f.db())});
    pFilter->setAlsoHighlightMembers(true);
    pFilter->setType(MFT_WORKGROUPS);
    // Called once, after groups, member option and type are all set. The team's own cell (0,2) and
    // its member Ann at (1,0) become selected; Bob at (2,0) and the cell (0,1) do not.
    pCanvas->filterChanged();
    QVERIFY(f.matrix()->isCellSelected(Cell(0, 2)));
    QVERIFY(f.matrix()->isCellSelected(Cell(1, 0)));
    QVERIFY(!f.matrix()->isCellSelected(Cell(2, 0)));
    QVERIFY(!f.matrix()->isCellSelected(Cell(0, 1)));
    QCOMPARE(f.matrix()->getFocus(), Cell());
    QVERIFY(pCanvas->isFilterUsed());
    // Resetting takes back both the selection and the state of a filter in use, and returns true
    // here.
    QVERIFY(pCanvas->resetHighlights());
    QVERIFY(!f.matrix()->isCellSelected(Cell(0, 2)));
    QVERIFY(!pCanvas->isFilterUsed());
}

void TestMatrixGraphInput::aKeywordPathWithoutTagIsLoggedAndTheOthersApply()
{
    GraphFixture f;
    f.fillAxes();
    LogCapture aLog;
    // The result is false because one path has no tag, although the other one is found and
    // applied. The backslash separates the levels of a path.
    QVERIFY(!f.canvas()->selectTheseKeywords({QStringLiteral("Nowhere\\Land"), QStringLiteral("Places\\Europe")}, true));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Tag not found: Nowhere\\Land")));
    // Ann carries Europe.
    QVERIFY(f.matrix()->isCellSelected(Cell(1, 0)));
    QVERIFY(!f.matrix()->isCellSelected(Cell(2, 0)));
}

void TestMatrixGraphInput::aCountryFilterMarksEveryRow()
{
    GraphFixture f;
    f.fillAxes();
    Country* pGermany = pAppWin->getCountries().getCountryById(QLocale::Germany);
    // QVERIFY leaves the function when it fails, so a null country is not used further down.
    QVERIFY(pGermany);
    MatrixFixture::ann(f.db())->setCountry(pGermany);
    f.graph()->scroll(0, 2);
    QCOMPARE(f.graph()->getScrolledY(), 2);
    QVERIFY(f.canvas()->selectTheseCountries({pGermany}));
    // Ann's row lies below the scroll position, and is marked all the same.
    QVERIFY(f.matrix()->isCellSelected(Cell(1, 0)));
    QVERIFY(!f.matrix()->isCellSelected(Cell(2, 0)));
}

void TestMatrixGraphInput::doubleClickShowsTheMemberUnderTheMouse()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    f.paint();
    const QPoint aPoint = GraphFixture::inside(pCanvas, Cell(1, 0));
    mouse(pCanvas, QEvent::MouseButtonDblClick, aPoint, Qt::LeftButton, Qt::LeftButton);
    PropertyBox* pBox = pAppWin->getPropertyBox(false);
    QVERIFY(pBox);
    // The property box is filled by a request that finishes later; QTRY_VERIFY keeps the event
    // loop running until then or until its time is up.
    QTRY_VERIFY(!pBox->isRequestPending());
    // The cast gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(pBox->getCurrentItem(), static_cast<Item*>(MatrixFixture::ann(f.db())));
}

void TestMatrixGraphInput::aDeletedItemLeavesEveryCell()
{
    GraphFixture f;
    f.fillAxes();
    Person* pAnn = MatrixFixture::ann(f.db());
    // Ann now stands in two cells, and scrolling to row 5 leaves row 1 behind: deleting must
    // search the whole matrix, not just the rows in view. Bob's cell has to survive.
    f.matrix()->put(new MatrixItem(pAnn), Cell(25, 4));
    f.graph()->scroll(0, 5);
    QVERIFY(f.canvas()->deleteThisItem(pAnn));
    QVERIFY(!f.matrix()->get(1, 0));
    QVERIFY(!f.matrix()->get(25, 4));
    QVERIFY(f.matrix()->get(2, 0));
    QVERIFY(f.perspective()->isDirty());
    // A changed item's cells are repainted; nothing else changes.
    QVERIFY(f.graph()->itemChanged(MatrixFixture::bob(f.db())));
}

void TestMatrixGraphInput::aReadOnlyDatabaseIsNotColoured()
{
    GraphFixture f;
    f.fillAxes();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    const QColor aBefore = MatrixFixture::ann(f.db())->getBkdColor();
    // The access level is lowered after the axes are filled and before the click that would colour
    // Ann.
    f.db()->getDatabaseACLPointer()->setValues(DatabaseACL::ACL_READER, 0);
    pAppWin->setDefiningColorMode(true, QColor(1, 2, 3));
    const QPoint aPoint = GraphFixture::inside(pCanvas, Cell(1, 0));
    mouse(pCanvas, QEvent::MouseButtonPress, aPoint, Qt::LeftButton, Qt::LeftButton);
    mouse(pCanvas, QEvent::MouseButtonRelease, aPoint, Qt::LeftButton, Qt::NoButton);
    // Switched off before the comparisons: a failing QCOMPARE returns at once and would leave the
    // mode on for the tests that follow.
    pAppWin->setDefiningColorMode(false, QColor());
    QCOMPARE(MatrixFixture::ann(f.db())->getBkdColor(), aBefore);
    // Viewing stays: the press moved the focus.
    QCOMPARE(f.matrix()->getFocus(), Cell(1, 0));
}
