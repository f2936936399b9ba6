/*
 * Replays presses, moves, releases and wheel turns on the canvas and checks what they do to the
 * selection, the collapsed state, the scroll position, the rubber band and the status bar. Mouse
 * positions are zoomed canvas coordinates, while the lookups for boxes, fields and cards take
 * unzoomed ones, so points are converted between the two. Departments are created first, then
 * f.chart() is called, and only then are positions taken from the layout. The window's
 * pPressedObject remembers what the last press hit, and several tests check it because later moves
 * depend on it.
 */
#include "tst_ChartMouse.h"

#include "InteractionFixture.h"

#include "../support/TestSupport.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/OnOffField.h"
#include "PropertyBox/PropertyBox.h"

#include <QRubberBand>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>

namespace
{
// A point of the canvas (zoomed) in the rectangle with no box, field or
// card; a null point when there is none.
QPoint emptyPoint(InteractionFixture& f, const QRect& aArea)
{
    DepartmentGraphWorkspace* pCanvas = f.canvas();
    // Scans row by row from the top left in steps of 3 pixels and returns the first hit, so a gap
    // narrower than that can be missed.
    for (int y = aArea.top(); y <= aArea.bottom(); y += 3)
        for (int x = aArea.left(); x <= aArea.right(); x += 3)
        {
            const QPoint aPoint = pCanvas->getUnzoomedPoint(QPoint(x, y));
            // The origin is left out because QPoint(0, 0) is a null point and would look like a
            // failed search to the callers.
            if (aPoint != QPoint(0, 0) && !pCanvas->getDepartmentControl(aPoint) && !pCanvas->getOnOffField(aPoint) &&
                !pCanvas->getBusinessCardControl(aPoint))
                return QPoint(x, y);
        }
    return QPoint();
}

// Follows the order of the given list, not the layout, so expected values line up with the order
// in which a test created its departments.
QList<bool> selection(const QList<Department*>& aListDepartments)
{
    QList<bool> aList;
    for (const Department* pDepartment : aListDepartments)
        aList.append(pDepartment->isSelected());
    return aList;
}

// Six departments in a row, each with two sub-departments that have one
// each: a chart larger than a small window in both directions.
void bigTree(InteractionFixture& f)
{
    // Makes 6 * (1 + 2 + 2) = 30 departments, such as "Top 0\Sub 1\Leaf". Each parent is created
    // before its children.
    for (int i = 0; i < 6; ++i)
    {
        const QString strTop = QStringLiteral("Top %1").arg(i);
        f.department(strTop);
        for (int j = 0; j < 2; ++j)
        {
            const QString strSub = strTop + QStringLiteral("\\Sub %1").arg(j);
            f.department(strSub);
            f.department(strSub + QStringLiteral("\\Leaf"));
        }
    }
}

// Sends one wheel event straight to the canvas; sendEvent() returns after it is handled, so the
// new position can be read at once. The pixel delta is left empty and only the angle delta is set,
// where 120 is one notch of a usual wheel.
void sendWheel(DepartmentGraphWorkspace* pCanvas, const QPoint& aDelta)
{
    QWheelEvent aEvent(QPointF(50, 50), QPointF(50, 50), QPoint(), aDelta, Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pCanvas, &aEvent);
}
} // namespace

void TestChartMouse::plainClickLeavesOnlyThisBoxSelected()
{
    InteractionFixture f;
    const QList<Department*> aList{f.department("A"), f.department("B"), f.department("C")};
    f.chart();
    // All three start selected, so the click has to clear A and C and still keep B.
    for (Department* pDepartment : aList)
        f.box(pDepartment)->setSelected(true, true, false);

    f.press(f.centre(aList.at(1)));
    f.release(f.centre(aList.at(1)));
    QCOMPARE(selection(aList), (QList<bool>{false, true, false}));
    // The pressed object is still remembered after the release. The cast gives both sides of
    // QCOMPARE the same pointer type.
    QCOMPARE(f.window()->pPressedObject, static_cast<QObject*>(f.box(aList.at(1))));
}

void TestChartMouse::ctrlClickTogglesAndKeepsTheOthers()
{
    InteractionFixture f;
    const QList<Department*> aList{f.department("A"), f.department("B"), f.department("C")};
    f.chart();
    f.box(aList.at(0))->setSelected(true, true, false);
    f.box(aList.at(1))->setSelected(true, true, false);

    // B was selected and is switched off, while A stays. The next click adds C in the same way,
    // which gives A and C.
    f.click(f.centre(aList.at(1)), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(selection(aList), (QList<bool>{true, false, false}));
    f.click(f.centre(aList.at(2)), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(selection(aList), (QList<bool>{true, false, true}));
}

// iTarget is an index into A, B, C, of which the test selects A and B beforehand. Index 2 is
// therefore the unselected box.
void TestChartMouse::rightPressOnABox_data()
{
    QTest::addColumn<int>("iTarget");
    QTest::addColumn<QList<bool>>("aListExpected");
    QTest::newRow("unselected box: selected alone") << 2 << QList<bool>{false, false, true};
    QTest::newRow("selected box: selection kept") << 1 << QList<bool>{true, true, false};
}

void TestChartMouse::rightPressOnABox()
{
    QFETCH(int, iTarget);
    QFETCH(QList<bool>, aListExpected);
    InteractionFixture f;
    const QList<Department*> aList{f.department("A"), f.department("B"), f.department("C")};
    f.chart();
    f.box(aList.at(0))->setSelected(true, true, false);
    f.box(aList.at(1))->setSelected(true, true, false);

    f.press(f.centre(aList.at(iTarget)), Qt::RightButton);
    // The press alone settles the selection, before any menu appears; the check after the release
    // shows that the menu does not alter it.
    QCOMPARE(selection(aList), aListExpected);
    // The release opens the box's menu.
    MenuCloser aCloser;
    // The closer has to exist before this call, because the menu opens and is closed again while
    // the release is handled.
    f.release(f.centre(aList.at(iTarget)), Qt::RightButton);
    QCOMPARE(aCloser.iMenus, 1);
    QVERIFY(aCloser.strListTexts.contains("&Delete"));
    QCOMPARE(selection(aList), aListExpected);
}

void TestChartMouse::colourPressRecolours()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Department* pHR = f.department("HR");
    f.chart();
    // HR is selected beforehand to show that a colour press clears the selection, and that the
    // pressed box does not join it either.
    f.box(pHR)->setSelected(true, true, false);
    f.window()->setDefiningColorMode(true, QColor(Qt::red));

    f.press(f.centre(pSales));
    f.release(f.centre(pSales));
    QCOMPARE(pSales->getBkdColor(), QColor(Qt::red));
    QVERIFY(!pSales->isSelected());
    QVERIFY(!pHR->isSelected());

    // The colour mode is still on after the first press, so a press on empty canvas paints the
    // canvas itself.
    const QPoint aEmpty = emptyPoint(f, QRect(0, 0, 600, 400));
    QVERIFY(!aEmpty.isNull());
    f.press(aEmpty);
    f.release(aEmpty);
    QCOMPARE(f.canvas()->getBkdBrush().color(), QColor(Qt::red));
    QVERIFY(!f.window()->getPropertyBox(false));
}

void TestChartMouse::fieldPressClearsTheSelection()
{
    InteractionFixture f;
    Department* pParent = f.department("Parent");
    Department* pChild = f.department("Parent\\Child");
    Person* pAnn = f.person("Ann Archer");
    pChild->addMember(pAnn, true, false);
    f.chart();
    f.box(pParent)->setSelected(true, true, false);
    f.box(pChild)->setSelected(true, true, false);
    f.box(pChild)->selectBusinessCards(true);
    QVERIFY(f.canvas()->areThereSelectedBusinessCards());
    OnOffField* pField = f.box(pParent)->getOnOffField();
    QVERIFY(pField);

    // rect(false) is in unzoomed coordinates and has to be converted before it can serve as a
    // mouse position.
    const QRect aField = f.canvas()->getZoomedRect(pField->rect(false));
    f.press(aField.center());
    // Checked before any release: the press on the field clears departments and cards and
    // collapses the box in one go.
    QVERIFY(!f.canvas()->areThereSelectedDepartments());
    QVERIFY(!f.canvas()->areThereSelectedBusinessCards());
    QVERIFY(!f.box(pParent)->isShowSubs(false));
}

// A drag that begins on a field draws no rubber band from an older press.
void TestChartMouse::fieldPressIsTheLastPress()
{
    InteractionFixture f;
    Department* pParent = f.department("Parent");
    Department* pChild = f.department("Parent\\Child");
    f.department("Other");
    f.chart();
    const QPoint aEmpty = emptyPoint(f, QRect(600, 300, 300, 300));
    QVERIFY(!aEmpty.isNull());
    // Leaves the canvas as the remembered pressed object, the state in which a following drag
    // would draw a rubber band.
    f.click(aEmpty);
    QCOMPARE(f.window()->pPressedObject, static_cast<QObject*>(f.canvas()));

    const QPoint aField = f.canvas()->getZoomedRect(f.box(pParent)->getOnOffField()->rect(false)).center();
    f.press(aField);
    QVERIFY(!f.box(pParent)->isShowSubs(false));
    // The press on the field has to replace the canvas here, otherwise the moves below would count
    // as a drag on empty canvas.
    QVERIFY(f.window()->pPressedObject != static_cast<QObject*>(f.canvas()));
    for (int i = 1; i <= 10; ++i)
        f.move(aField + QPoint(i, i), Qt::LeftButton);
    const QRubberBand* pBand = f.canvas()->findChild<QRubberBand*>();
    // findChild() gives null when no band was made; a band that exists but is hidden passes as
    // well.
    QVERIFY(!pBand || pBand->isHidden());
    QVERIFY(!f.canvas()->areThereSelectedDepartments());
    f.release(aField + QPoint(10, 10));
    QVERIFY(!pChild->isSelected());
}

// The field of a box hidden by a collapsed ancestor takes no press, shows no
// tool tip and keeps no double click from the canvas.
void TestChartMouse::hiddenBoxFieldTakesNothing()
{
    InteractionFixture f;
    Department* pTop = f.department("Top");
    Department* pA = f.department("Top\\A");
    f.department("Top\\A\\B");
    f.chart();
    OnOffField* pFieldA = f.box(pA)->getOnOffField();
    QVERIFY(pFieldA && f.box(pA)->isShowSubs(false));
    // Taken while the box is still visible, because the test later presses the spot where the
    // field used to be.
    const QRect aUnzoomedFieldA = pFieldA->rect(false);
    const QPoint aFieldA = f.canvas()->getZoomedRect(aUnzoomedFieldA).center();

    // Collapses Top through its own field, which hides A along with everything below it.
    f.click(f.canvas()->getZoomedRect(f.box(pTop)->getOnOffField()->rect(false)).center());
    QVERIFY(!f.box(pA)->isVisible(false));
    // The hidden field keeps its old rectangle, so the position alone would still find it; the
    // lookup has to consider visibility too.
    QVERIFY(pFieldA->rect(false) == aUnzoomedFieldA);
    QVERIFY(!f.canvas()->getOnOffField(aUnzoomedFieldA.center()));

    f.box(pTop)->setSelected(true, true, false);
    f.press(aFieldA);
    // A is still expanded, so its field did not react. The press went to the canvas instead, which
    // cleared the selection of Top.
    QVERIFY(f.box(pA)->isShowSubs(false));
    QVERIFY(!pTop->isSelected());
    QCOMPARE(f.window()->pPressedObject, static_cast<QObject*>(f.canvas()));
    f.release(aFieldA);
    f.move(aFieldA, Qt::NoButton);
    QVERIFY(f.canvas()->toolTip().isEmpty());
}

void TestChartMouse::rightClickOnEmptyCanvasOpensTheCanvasMenu()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    f.chart();
    f.box(pSales)->setSelected(true, true, false);
    const QPoint aEmpty = emptyPoint(f, QRect(0, 0, 600, 400));

    f.press(aEmpty, Qt::RightButton);
    // Unlike a left press on empty canvas, a right press keeps the selection, so the menu can open
    // with it intact.
    QVERIFY(pSales->isSelected());
    MenuCloser aCloser;
    f.release(aEmpty, Qt::RightButton);
    QCOMPARE(aCloser.iMenus, 1);
    QVERIFY(aCloser.strListTexts.contains("&New Department"));
    QVERIFY(pSales->isSelected());
}

void TestChartMouse::rubberBandSelectsTheBoxesWhoseCentreItHolds()
{
    InteractionFixture f;
    QList<Department*> aList;
    for (const char* pszName : {"A", "B", "C", "D"})
        aList.append(f.department(pszName));
    f.chart();
    // D lies outside the band and is selected first, to show that the band replaces the old
    // selection instead of adding to it.
    f.box(aList.at(3))->setSelected(true, true, false);
    const QPoint aStart(2, 2);
    // With a rectangle of one pixel the helper tests exactly this point, which makes sure that the
    // drag starts on empty canvas.
    QVERIFY(emptyPoint(f, QRect(aStart, QSize(1, 1))) == aStart);
    // Up to just past B's centre, short of C's.
    const QPoint aCorner(f.centre(aList.at(1)).x() + 2, f.centre(aList.at(1)).y() + 2);
    QVERIFY(aCorner.x() < f.centre(aList.at(2)).x());

    f.press(aStart);
    f.move(aCorner);
    // The band shown reaches the previous pointer position.
    f.move(aCorner + QPoint(300, 0));
    QRubberBand* pBand = f.canvas()->findChild<QRubberBand*>();
    QVERIFY(pBand);
    // The pointer is already 300 pixels further right, yet band and selection still end at
    // aCorner, so A and B are in and C is not.
    QCOMPARE(pBand->geometry(), QRect(aStart, aCorner).normalized());
    QCOMPARE(selection(aList), (QList<bool>{true, true, false, false}));

    f.release(aCorner + QPoint(300, 0));
    // The band is destroyed on release, not just hidden, and the release position does not widen
    // the selection.
    QVERIFY(!f.canvas()->findChild<QRubberBand*>());
    QCOMPARE(selection(aList), (QList<bool>{true, true, false, false}));
}

void TestChartMouse::wheelNotchMovesEightPixels_data()
{
    QTest::addColumn<QPoint>("aDelta");
    QTest::addColumn<QPoint>("aMove");
    QTest::newRow("vertical") << QPoint(0, 120) << QPoint(0, 8);
    QTest::newRow("vertical back") << QPoint(0, -120) << QPoint(0, -8);
    QTest::newRow("horizontal") << QPoint(120, 0) << QPoint(8, 0);
}

void TestChartMouse::wheelNotchMovesEightPixels()
{
    QFETCH(QPoint, aDelta);
    QFETCH(QPoint, aMove);
    InteractionFixture f;
    bigTree(f);
    // The window is much smaller than the tree, which leaves room to scroll in both directions.
    f.chart(QSize(300, 150));
    DepartmentGraphWorkspace* pCanvas = f.canvas();
    f.scrollTo(QPoint(-40, -40));
    QCOMPARE(pCanvas->pos(), QPoint(-40, -40));

    sendWheel(pCanvas, aDelta);
    // For the vertical row this is (-40, -40) + (0, 8) = (-40, -32), and the vertical scroll bar
    // then has to stand at 32.
    QCOMPARE(pCanvas->pos(), QPoint(-40, -40) + aMove);
    QCOMPARE(f.chart()->verticalScrollBar()->value(), -pCanvas->y());
    // Never past the origin.
    for (int i = 0; i < 10; ++i)
        sendWheel(pCanvas, QPoint(qAbs(aDelta.x()), qAbs(aDelta.y())));
    // The absolute deltas turn every row toward the origin. Even "vertical back", which starts
    // from -48, gets there within ten notches of 8 pixels. Only the axis that was moved is
    // checked.
    QCOMPARE(aMove.x() ? pCanvas->x() : pCanvas->y(), 0);
}

void TestChartMouse::autoScrollStopsInTheCorner()
{
    InteractionFixture f;
    bigTree(f);
    f.chart(QSize(300, 150));
    DepartmentGraphWorkspace* pCanvas = f.canvas();
    // The pointer rests on empty canvas at (5, 5) of the viewport.
    const QPoint aPoint = emptyPoint(f, QRect(30, 30, 200, 200));
    QVERIFY(!aPoint.isNull());
    // Places the canvas so that aPoint lies at (5, 5) of the viewport. For aPoint (30, 30) the
    // canvas would stand at (-25, -25).
    const QPoint aStart = QPoint(5, 5) - aPoint;
    f.scrollTo(aStart);
    QCOMPARE(pCanvas->pos(), aStart);

    // Press and move use the same point: the pointer need not travel, being near the viewport's
    // edge is enough to start the scrolling.
    f.press(aPoint);
    f.move(aPoint);
    // One step at once, diagonally toward the corner.
    QCOMPARE(pCanvas->pos(), aStart + QPoint(5, 5));
    QVERIFY(pCanvas->getAutoScrollTimer().isActive());
    // The timer's further steps, until the corner stops it.
    for (int i = 0; i < 10 && pCanvas->getAutoScrollTimer().isActive(); ++i)
        pCanvas->autoScrollHdl();
    // The loop calls the timer's handler directly instead of waiting, and its limit of ten keeps
    // it from running on if the timer never stopped. From (-25, -25), the first step leads to
    // (-20, -20) and four more reach the corner.
    QCOMPARE(pCanvas->pos(), QPoint(0, 0));
    QVERIFY(!pCanvas->getAutoScrollTimer().isActive());
    f.release(aPoint);
}

void TestChartMouse::statusTextShowsTheHighlightDescription()
{
    InteractionFixture f;
    f.department("Sales");
    f.chart();
    const QPoint aEmpty = emptyPoint(f, QRect(300, 300, 200, 200));
    f.move(aEmpty, Qt::NoButton);
    const QPoint aUnzoomed = f.canvas()->getUnzoomedPoint(aEmpty);
    // Without highlights the status bar shows the pointer position in unzoomed coordinates.
    QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("(%1, %2)").arg(aUnzoomed.x()).arg(aUnzoomed.y()));

    f.chart()->getHighlightItems()->setHighlights(false, false, -1, false, false, false, false, false, true, false,
                                                  false, QStringList(), QStringList(), {}, {});
    QVERIFY(f.canvas()->refreshHighlights());
    QVERIFY(f.canvas()->getHighlightDescription().startsWith("Highlighted: "));
    QVERIFY(f.canvas()->getHighlightDescription().endsWith("(= 1 item(s))"));
    // The pointer is moved again before the message is read, because it is the move that writes
    // the status text.
    f.move(aEmpty + QPoint(3, 0), Qt::NoButton);
    QCOMPARE(f.window()->statusBar()->currentMessage(), f.canvas()->getHighlightDescription());
}

// A status label that holds an argument marker is shown as it stands.
void TestChartMouse::highlightDescriptionKeepsPlaceholdersOfALabel()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    Person* pAnn = f.person("Ann Archer");
    pSales->addMember(pAnn, true, false);
    // These labels look like arguments of QString::arg(). If the finished description went through
    // arg() once more, "%1" would be replaced by the count.
    f.db()->setPersonStatusLabels({"Level %1|0", "Level %2|1", "Other|2"});
    f.chart();
    f.chart()->getHighlightItems()->setHighlights(false, false, 0, false, false, false, false, false, false, false,
                                                  false, QStringList(), QStringList(), {}, {});
    QVERIFY(f.canvas()->refreshHighlights());
    const QString strCount = QString::number(f.canvas()->countHighlightedItems());
    // Joined with + for the same reason: arg() would fill the marker inside the label. The label
    // appears without its "|0".
    const QString strExpected = QStringLiteral("Highlighted: Level %1 (= ") + strCount + QStringLiteral(" item(s))");
    QVERIFY2(f.canvas()->getHighlightDescription() == strExpected,
             qPrintable(f.canvas()->getHighlightDescription() + QStringLiteral(" | ") + strExpected));
    QCOMPARE(f.chart()->getHighlightsDisplayString(), f.canvas()->getHighlightDescription());
}

void TestChartMouse::loadingDatabaseTakesNoMouse()
{
    InteractionFixture f;
    Department* pSales = f.department("Sales");
    f.chart();
    // The flag is set by hand to imitate loading. The same click after it is cleared selects the
    // box, which proves that the position was right and only the flag held it back.
    f.db()->bLoading = true;
    f.click(f.centre(pSales));
    f.db()->bLoading = false;
    QVERIFY(!pSales->isSelected());
    f.click(f.centre(pSales));
    QVERIFY(pSales->isSelected());
}
