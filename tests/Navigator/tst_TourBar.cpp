/*
 * Drives the tour bar through its handlers and checks what the user sees: status bar text,
 * prompts, the explorer's current item and its history. Every test builds its own
 * NavigatorFixture, fills it with a few items and starts the show with startStopHdl, apart from
 * the one about the stored interval. Ticks are made by calling autoTimerHdl directly, so the
 * countdown needs no waiting.
 */
#include "tst_TourBar.h"

#include "NavigatorFixture.h"

#include "MySettings/MySettings.h"
#include "RecentThings/RecentThings.h"
#include "TourBar/TourBar.h"

#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

namespace
{
QString status(WindowFixture& f)
{
    return f.window()->statusBar()->currentMessage();
}
} // namespace

void TestTourBar::countdownShowsAnObjectEveryInterval()
{
    NavigatorFixture f;
    for (int i = 0; i < 5; ++i)
        f.person(QStringLiteral("P%1").arg(i), QStringLiteral("Person"));
    // With the default interval of 5, four ticks count down from 4 to 1 and show nothing. The
    // fifth one shows an item and sets the countdown back to 5.
    TourBar* pBar = f.navigator()->getTourBar();
    QCOMPARE(pBar->getIntervalBox()->value(), 5);
    pBar->startStopHdl();
    QVERIFY(pBar->isRunning());
    const int iHistoryBefore = f.explorer()->getHistory().count();
    QStringList strListTexts;
    for (int i = 0; i < 4; ++i)
    {
        pBar->autoTimerHdl();
        strListTexts << status(f);
    }
    QCOMPARE(strListTexts, QStringList({"Next item in 4 seconds.", "Next item in 3 seconds.",
                                        "Next item in 2 seconds.", "Next item in 1 second."}));
    // The history has not grown yet, so the countdown ticks alone open no view.
    QCOMPARE(f.explorer()->getHistory().count(), iHistoryBefore);
    pBar->autoTimerHdl();
    QCOMPARE(status(f), QStringLiteral("Next item in 5 seconds."));
    QVERIFY(pBar->isRunning());
    QCOMPARE(pBar->getRecentlyShown().count(), 1);
    // Shown at once, into the history, never into the recent items.
    QVERIFY(f.explorer()->showsWhat() != EWT_NONE);
    QCOMPARE(f.explorer()->getHistory().count(), iHistoryBefore + 1);
    QCOMPARE(RecentThings(HGT_RECENTLY_VIEWED_ITEMS).count(), 0);
    pBar->startStopHdl();
    QVERIFY(!pBar->isRunning());
}

void TestTourBar::emptyDatabaseStopsWithTheBox()
{
    NavigatorFixture f;
    TourBar* pBar = f.navigator()->getTourBar();
    // With an interval of 1 the very first tick is due to pick an item, so a single autoTimerHdl
    // reaches the empty database.
    pBar->getIntervalBox()->setValue(1);
    pBar->startStopHdl();
    pBar->autoTimerHdl();
    QVERIFY(!pBar->isRunning());
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Showing Random Items"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("There are no items available.\nThe timer has been stopped."));
}

void TestTourBar::invalidItemsStopTheShow()
{
    NavigatorFixture f;
    // Items without a name are not valid.
    QVERIFY(!f.department(QString())->isValid());
    QVERIFY(!f.role(QString(), QString())->isValid());
    TourBar* pBar = f.navigator()->getTourBar();
    pBar->startStopHdl();
    // The database is not empty here, but neither item can be shown. showNext has to give up, stop
    // the timer itself and tell it in one prompt.
    QVERIFY(!pBar->showNext());
    QVERIFY(!pBar->isRunning());
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Showing Random Items"));
}

// With one showable object among unacceptable ones every pick shows it.
void TestTourBar::pickThatCanSucceedAlwaysSucceeds()
{
    NavigatorFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    for (int i = 0; i < 5; ++i)
        QVERIFY(!f.department(QString())->isValid());
    TourBar* pBar = f.navigator()->getTourBar();
    pBar->startStopHdl();
    // A single random draw among the person and the five departments would miss five times out of
    // six. 500 picks in a row leave no room for passing by luck.
    for (int i = 0; i < 500; ++i)
    {
        QVERIFY2(pBar->showNext(), qPrintable(QStringLiteral("pick %1").arg(i + 1)));
        QCOMPARE(f.explorer()->getCurrentItem(), static_cast<Item*>(pAnn));
    }
    QVERIFY(pBar->isRunning());
    QCOMPARE(TestSupport::prompts().count(), 0);
    pBar->startStopHdl();
}

void TestTourBar::intervalOutlivesTheBar()
{
    NavigatorFixture f;
    QCOMPARE(MySettings().getTourBarInterval(), 5);
    f.navigator()->getTourBar()->getIntervalBox()->setValue(17);
    // The setting is read only after the window is closed, and the reopened window must take its
    // box value from there.
    f.closeWindow();
    QCOMPARE(MySettings().getTourBarInterval(), 17);
    f.openWindow(false);
    QCOMPARE(f.navigator()->getTourBar()->getIntervalBox()->value(), 17);
    QCOMPARE(f.navigator()->getTourBar()->getIntervalBox()->maximum(), 6000);
}

void TestTourBar::repeatLimitFollowsTheCount_data()
{
    QTest::addColumn<int>("iObjects");
    QTest::addColumn<int>("iLimit");
    // The rows fit a tenth of the count with a floor of 20: 500 gives 50, 200 gives exactly 20,
    // and 30 would give 3 but is raised to 20.
    QTest::newRow("500 objects: 50") << 500 << 50;
    QTest::newRow("200 objects: 20") << 200 << 20;
    QTest::newRow("30 objects: 20") << 30 << 20;
}

void TestTourBar::repeatLimitFollowsTheCount()
{
    QFETCH(int, iObjects);
    QFETCH(int, iLimit);
    NavigatorFixture f;
    f.departments(iObjects);
    TourBar* pBar = f.navigator()->getTourBar();
    pBar->startStopHdl();
    QCOMPARE(pBar->getObjectCount(), iObjects);
    QCOMPARE(pBar->getRepeatLimit(), iLimit);
    pBar->stopTimer();
}

void TestTourBar::backStopsARunningShow()
{
    NavigatorFixture f;
    f.person(QStringLiteral("Ann"), QStringLiteral("Archer"));
    TourBar* pBar = f.navigator()->getTourBar();
    pBar->startStopHdl();
    QVERIFY(pBar->isRunning());
    // The explorer's call returns true when it has stopped a running show; the status text must
    // then be back to "Ready" instead of a leftover countdown.
    QVERIFY(f.explorer()->stopTourBar());
    QVERIFY(!pBar->isRunning());
    QCOMPARE(status(f), QStringLiteral("Ready"));
}
