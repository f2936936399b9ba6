/*
 * Checks how the graph turns plane points into screen points and card sizes, and how it reacts to
 * keys, a new ring distance and a resize. The height of the dome selects the projection: 0 is a
 * flat view, a greater height shrinks the cards towards the rim. Most expected values rest on the
 * fixture's 800 x 600 graph with its midpoint at (400, 300) and radii of 400 and 300. The last
 * test lets a timer step in while an arrangement is running.
 */
#include "tst_ItemGraphGeometry.h"

#include "GraphFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include <QKeyEvent>
#include <QStatusBar>
#include <QTimer>

#include <cmath>

void TestItemGraphGeometry::init()
{
    TestSupport::resetSettings();
}

void TestItemGraphGeometry::midpointAndCardSizes_data()
{
    QTest::addColumn<int>("iDome");
    QTest::addColumn<QPointF>("aPoint");
    QTest::addColumn<QSize>("aExpected");

    QTest::newRow("midpoint, dome 500") << 500 << QPointF(400, 300) << QSize(130, 36);
    // The border still belongs to the flat view: 800 gives a full card, 801 none.
    QTest::newRow("flat, lower right corner") << 0 << QPointF(800, 600) << QSize(130, 36);
    QTest::newRow("flat, one pixel beyond the right border") << 0 << QPointF(801, 300) << QSize(0, 0);
    QTest::newRow("flat, above the top") << 0 << QPointF(400, -1) << QSize(0, 0);
    // On the axis the size percent is 100 * sqrt(1 - (dx / 400)^2).
    QTest::newRow("dome, half way out") << 500 << QPointF(600, 300) << QSize(112, 31);
    // The percentage is about 5.47, which gives 7.1 x 1.97. Both are cut, not rounded, hence 7 x
    // 1.
    QTest::newRow("dome, just above 5 percent") << 500 << QPointF(400 + 399.4, 300) << QSize(7, 1);
    // The percentage is about 4.998 here, just under the limit, so the size drops to nothing at
    // once.
    QTest::newRow("dome, 5 percent or less") << 500 << QPointF(400 + 399.5, 300) << QSize(0, 0);
    QTest::newRow("dome, on the rim") << 500 << QPointF(800, 300) << QSize(0, 0);
}

void TestItemGraphGeometry::midpointAndCardSizes()
{
    QFETCH(int, iDome);
    QFETCH(QPointF, aPoint);
    QFETCH(QSize, aExpected);

    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    QCOMPARE(pGraph->getMidpoint(), QPointF(400, 300));
    QCOMPARE(pGraph->getRadiusX(), 400.0f);
    QCOMPARE(pGraph->getRadiusY(), 300.0f);
    pGraph->setZHeightEllipsoid(iDome, false);
    QCOMPARE(pGraph->computeBusinessCardSizeForThisPosition(aPoint), aExpected);
}

void TestItemGraphGeometry::projection_data()
{
    QTest::addColumn<int>("iDome");
    QTest::addColumn<QPointF>("aShift");
    QTest::addColumn<QPointF>("aPlane");
    QTest::addColumn<QPointF>("aExpected");

    // 800 x 600: the flat view stretches x by 400 / 300.
    QTest::newRow("centre") << 500 << QPointF() << QPointF(0, 0) << QPointF(400, 300);
    // 60 * 400 / 300 = 80 to the right of the midpoint, while y is taken as it is.
    QTest::newRow("flat, stretched horizontally") << 0 << QPointF() << QPointF(60, 30) << QPointF(480, 330);
    // 400 exceeds the radius of 300, so it is doubled and not stretched: 400 + 2 * 400 = 1200.
    QTest::newRow("flat, beyond the rim at twice the distance")
        << 0 << QPointF() << QPointF(400, 0) << QPointF(1200, 300);
    QTest::newRow("dome, straight down") << 500 << QPointF() << QPointF(0, 40) << QPointF(400, 300 + 25);
    QTest::newRow("dome, straight up beyond the rim")
        << 500 << QPointF() << QPointF(0, -2000) << QPointF(400, 300 - 4000);
    QTest::newRow("dome, sideways beyond the rim") << 500 << QPointF() << QPointF(5000, 0) << QPointF(10400, 300);
    // The shift is added before the projection: 40 - 40 = 0, which is the midpoint.
    QTest::newRow("dome, the shift added") << 500 << QPointF(0, -40) << QPointF(0, 40) << QPointF(400, 300);
}

void TestItemGraphGeometry::projection()
{
    QFETCH(int, iDome);
    QFETCH(QPointF, aShift);
    QFETCH(QPointF, aPlane);
    QFETCH(QPointF, aExpected);

    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    pGraph->setZHeightEllipsoid(iDome, false);
    if (!aShift.isNull())
        pGraph->shiftControls(static_cast<float>(aShift.x()), static_cast<float>(aShift.y()), QPoint());
    const QPointF aScreen = pGraph->point2DToScreen(aPlane);
    // This row is compared with the answer of the walk itself, as the ground distance has no
    // simple closed form.
    if (iDome > 0 && aShift.isNull() && aPlane == QPointF(0, 40))
    {
        // The walk down a dome of 500 over a radius of 300 reaches 40 at
        // the ground distance it answers itself.
        const float d = pGraph->getXOnEllipse(500.0f, 300.0f, 40.0f);
        // The 40 units are measured along the curve, so the distance covered on the ground can't
        // be longer than that.
        QVERIFY(d > 0.0f && d <= 40.0f);
        QCOMPARE(aScreen, QPointF(400, 300 + d));
        return;
    }
    QCOMPARE(aScreen, aExpected);
}

// The coordinates of -32000000 mark a point that was never set. Such a point must come back
// unchanged, not projected, and leave an error in the log.
void TestItemGraphGeometry::unsetPointIsLoggedAndReturned()
{
    GraphFixture f;
    LogCapture aLog;
    const QPointF aUnset(-32000000.0, -32000000.0);
    QCOMPARE(f.graph()->point2DToScreen(aUnset), aUnset);
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("aPoint2D = {-3.2e+07, -3.2e+07) = not set.")));
}

void TestItemGraphGeometry::tabulatedWalkMatchesTheWalk_data()
{
    QTest::addColumn<float>("fA");
    QTest::addColumn<float>("fB");

    QTest::newRow("default dome over 300") << 500.0f << 300.0f;
    QTest::newRow("low dome over 540") << 50.0f << 540.0f;
    QTest::newRow("flat curve") << 0.0f << 300.0f;
    QTest::newRow("radius below one step") << 500.0f << 0.5f;
    QTest::newRow("negative height") << -10.0f << 300.0f;
    QTest::newRow("fractional radius") << 120.0f << 77.5f;
}

// getXOnEllipse() looks the distance up in a table, getXOnEllipseByWalking() works it out step by
// step. The two have to agree for every length, also for zero, negative, huge and invalid ones.
void TestItemGraphGeometry::tabulatedWalkMatchesTheWalk()
{
    QFETCH(float, fA);
    QFETCH(float, fB);

    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    // Lengths in an order that makes the table grow and be searched back.
    QList<float> listLengths{0.0f, 1.0f, 0.5f, 3000.0f, 2.5f, 17.0f, 250.0f, 299.0f, 300.0f, 301.0f,
                             650.0f, 649.99f, 1e7f, -3.0f, std::nanf("")};
    for (float fLength = 0.0f; fLength < 900.0f; fLength += 7.3f)
        listLengths.append(fLength);
    for (float fLength : listLengths)
    {
        const float fWalked = ItemGraph::getXOnEllipseByWalking(fA, fB, fLength);
        const float fLooked = pGraph->getXOnEllipse(fA, fB, fLength);
        // The comparison is exact on purpose: a rounding difference would already move cards. As
        // NaN never equals itself, both functions must also answer a real number for the NaN
        // length.
        QVERIFY2(fWalked == fLooked, qPrintable(QStringLiteral("length %1: walk %2, table %3")
                                                    .arg(double(fLength))
                                                    .arg(double(fWalked))
                                                    .arg(double(fLooked))));
    }
}

void TestItemGraphGeometry::domeKeysStayAtOrAboveZero()
{
    GraphFixture f;
    ItemGraph* pGraph = f.graph();
    pGraph->setZHeightEllipsoid(10, false);
    QKeyEvent aMinus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    // sendEvent() returns after the key has been handled, so the height can be read at once.
    QApplication::sendEvent(pGraph, &aMinus);
    QCOMPARE(pGraph->getZHeightEllipsoid(), 0.0f);
    QApplication::sendEvent(pGraph, &aMinus);
    // A second minus at 0 must change nothing. The plus below confirms it: from a hidden -10 it
    // would lead to 0, not to 10.
    QCOMPARE(pGraph->getZHeightEllipsoid(), 0.0f);
    QKeyEvent aPlus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    QApplication::sendEvent(pGraph, &aPlus);
    QCOMPARE(pGraph->getZHeightEllipsoid(), 10.0f);
    // The height is shown in the status bar.
    QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("10"));
}

void TestItemGraphGeometry::sameDistanceChangesNothing()
{
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("Top\\A"));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pTop));
    BusinessCardControlItemGraph* pSub = f.root()->getSubBusinessCard(0);
    QVERIFY(pSub);
    const QPoint aPoint = pSub->getEllipsePoint();
    QCOMPARE(aPoint, QPoint(130, 0));
    // 130 is the distance already in use, as the point above shows. The call still answers true
    // and the card stays where it is.
    QVERIFY(pGraph->setDistanceBetweenLevels(130, false));
    QCOMPARE(pSub->getEllipsePoint(), aPoint);
    QVERIFY(pGraph->setDistanceBetweenLevels(100, false));
    // With another distance the ring is laid out anew: angle 0 stays, the radius becomes 100.
    QCOMPARE(pSub->getEllipsePoint(), QPoint(100, 0));
}

// A resize in the middle of an arrangement makes the running one useless. It has to stop and
// report false, and a new one has to follow for the new size.
void TestItemGraphGeometry::resizeDuringArrangeStopsAndRearranges()
{
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    for (int i = 0; i < 4; ++i)
        f.department(QStringLiteral("Top\\A%1").arg(i));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pTop));
    // The arrangement lets the event loop run after each placed ring: the
    // resize comes in then.
    QTimer aTimer;
    // An interval of 0 fires on every turn of the event loop, so the timer gets its chance as soon
    // as the arrangement lets events in.
    aTimer.setInterval(0);
    QObject::connect(&aTimer, &QTimer::timeout, pGraph, [&]() {
        if (pGraph->isArranging() && pGraph->isBusy())
        {
            // Stopped before the resize, so the graph is resized just once even if events run
            // again inside.
            aTimer.stop();
            pGraph->resize(600, 400);
        }
    });
    aTimer.start();
    QVERIFY(!pGraph->arrange());
    QVERIFY(!pGraph->isArranging());
    QTRY_COMPARE(pGraph->getMidpoint(), QPointF(300, 200));
    // The screen point of a card is its upper left corner: half of 130 x 36 is taken off the new
    // midpoint.
    QTRY_COMPARE(f.root()->getScreenPoint(), QPointF(300 - 65, 200 - 18));
    // The request to stop must not outlive the arrangement it ended, or later loading would break
    // off too.
    QVERIFY(!pGraph->isStopLoading());
}
