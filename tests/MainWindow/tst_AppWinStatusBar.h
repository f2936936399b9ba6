/*
 * Qt Test cases that drive the status bar of an AppWin through showZoomFactor(),
 * showProgressBar(), hideProgressBar() and myWait(), and read the outcome from the widgets. The
 * zoom label is found by the text it shows, so showZoomFactor() has to come before the search.
 * Progress bar and wait state both set the application's override cursor, and both must leave no
 * cursor and the message "Ready" behind. The version tests call ToolkitVersion directly and need
 * no window.
 */
#pragma once
// The status bar: the wait state, the progress bar and the zoom display.

#include "MainWindowFixture.h"

#include "Startup/ToolkitVersion.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QtTest>

class TestAppWinStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void toolkitVersionComparedAsNumbers_data()
    {
        QTest::addColumn<QString>("strRunning");
        QTest::addColumn<bool>("bOutdated");
        // Compared as text, "5.15.8" would come before "5.4.0", because "1" sorts before "4"; as
        // numbers, 15 is greater than 4. The next two rows mark the limit: 5.4.0 itself is
        // accepted, 5.3.2 is not.
        QTest::newRow("5.15.8 is newer, not smaller as text") << "5.15.8" << false;
        QTest::newRow("the oldest accepted") << "5.4.0" << false;
        QTest::newRow("5.3.2") << "5.3.2" << true;
        QTest::newRow("4.8.7") << "4.8.7" << true;
    }

    void toolkitVersionComparedAsNumbers()
    {
        QFETCH(QString, strRunning);
        QFETCH(bool, bOutdated);
        QCOMPARE(ToolkitVersion::isOutdated(strRunning), bOutdated);
    }

    void noSelfCheckBoxWithThisToolkit()
    {
        MainWindowFixture f;
        // Looks through the prompts recorded so far, after the window has been built; no records
        // at all is a pass too.
        for (const PromptRecord& rRecord : TestSupport::prompts().records())
            QVERIFY(rRecord.strTitle != QLatin1String("Self Check:"));
    }

    void startsReady()
    {
        MainWindowFixture f;
        QCOMPARE(f.window()->windowTitle(), QStringLiteral("Quillmont"));
        QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("Ready"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void progressBarFormat_data()
    {
        QTest::addColumn<int>("iMaximum");
        QTest::addColumn<int>("iValue");
        QTest::addColumn<QString>("strFormat");
        QTest::addColumn<QString>("strShown");
        // The two maximums lie on either side of a change of format: 512 shows the percentage and
        // the total, 513 adds the current value. QProgressBar fills in %p, %v and %m and cuts the
        // fraction, so 171 of 513 gives 33.
        QTest::newRow("512") << 512 << 256 << "Loading persons... %p% of %m" << "Loading persons... 50% of 512";
        QTest::newRow("513") << 513 << 171 << "Loading persons... %p% (= %v of %m)"
                             << "Loading persons... 33% (= 171 of 513)";
    }

    void progressBarFormat()
    {
        QFETCH(int, iMaximum);
        QFETCH(int, iValue);
        QFETCH(QString, strFormat);
        QFETCH(QString, strShown);
        MainWindowFixture f;
        // Gives the label the text "100 %" by which it is found below.
        f.window()->showZoomFactor(100);
        QProgressBar* pBar = f.window()->showProgressBar(QStringLiteral("Loading persons..."), 0, iMaximum);
        QVERIFY(pBar);
        QVERIFY(f.window()->isProgressBarVisible());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(pBar->format(), strFormat);
        pBar->setValue(iValue);
        QCOMPARE(pBar->text(), strShown);
        QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("Loading persons..."));
        // The zoom label makes room while the bar is up and comes back with
        // the rest of the zoom display after it.
        QLabel* pZoomLabel = nullptr;
        for (QLabel* pLabel : f.window()->statusBar()->findChildren<QLabel*>())
            if (pLabel->text() == QLatin1String("100 %"))
                pZoomLabel = pLabel;
        QVERIFY(pZoomLabel);
        // isHidden() tells the widget's own state. isVisible() would also be false for a shown
        // label as long as the window is not on screen.
        QVERIFY(pZoomLabel->isHidden());
        f.window()->hideProgressBar();
        QVERIFY(!f.window()->isProgressBarVisible());
        QVERIFY(!pZoomLabel->isHidden());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("Ready"));
    }

    // A save or load in front of a view without zoom (a table) leaves the
    // zoom display away; in front of a graph the percent stays beside its
    // slider once the bar is gone.
    void zoomLabelAfterTheProgressBar_data()
    {
        QTest::addColumn<int>("iZoom");
        QTest::addColumn<bool>("bLabelShown");
        // -1 stands for a view without zoom. The label still takes the text "-1 %" while it is
        // hidden, which is how the same search finds it in both rows.
        QTest::newRow("graph at 75 %") << 75 << true;
        QTest::newRow("table, no zoom") << -1 << false;
    }

    void zoomLabelAfterTheProgressBar()
    {
        QFETCH(int, iZoom);
        QFETCH(bool, bLabelShown);
        MainWindowFixture f;
        f.window()->showZoomFactor(iZoom);
        QSlider* pSlider = f.window()->statusBar()->findChild<QSlider*>();
        QVERIFY(pSlider);
        QLabel* pZoomLabel = nullptr;
        for (QLabel* pLabel : f.window()->statusBar()->findChildren<QLabel*>())
            if (pLabel->text() == QString::number(iZoom) + QLatin1String(" %"))
                pZoomLabel = pLabel;
        QVERIFY(pZoomLabel);
        QVERIFY(f.window()->showProgressBar(QStringLiteral("Saving persons..."), 0, 10));
        QVERIFY(pZoomLabel->isHidden());
        f.window()->hideProgressBar();
        // Hiding the bar must restore the state from before it, not simply show the label: for -1
        // both label and slider stay hidden.
        QCOMPARE(!pZoomLabel->isHidden(), bLabelShown);
        QCOMPARE(!pSlider->isHidden(), bLabelShown);
        QCOMPARE(pZoomLabel->text(), QString::number(iZoom) + QLatin1String(" %"));
    }

    void zoomDisplay()
    {
        MainWindowFixture f;
        QStatusBar* pStatusBar = f.window()->statusBar();
        QSlider* pSlider = pStatusBar->findChild<QSlider*>();
        QVERIFY(pSlider);
        QCOMPARE(pSlider->minimum(), 5);
        QCOMPARE(pSlider->maximum(), 3000);
        QList<QWidget*> listZoom = {pSlider};
        QLabel* pLabel = nullptr;
        for (QPushButton* pButton : pStatusBar->findChildren<QPushButton*>())
            listZoom.append(pButton);
        // The slider and two buttons. The label joins the list later, once it has a text to be
        // found by.
        QCOMPARE(listZoom.count(), 3);
        for (QWidget* pWidget : listZoom)
            QVERIFY(pWidget->isHidden());

        f.window()->showZoomFactor(250);
        for (QLabel* pCandidate : pStatusBar->findChildren<QLabel*>())
            if (pCandidate->text() == QLatin1String("250 %"))
                pLabel = pCandidate;
        QVERIFY(pLabel);
        listZoom.append(pLabel);
        for (QWidget* pWidget : listZoom)
            QVERIFY(!pWidget->isHidden());
        QCOMPARE(pSlider->value(), 250);

        // A zoom beyond the slider leaves it at its end; the label tells the truth.
        f.window()->showZoomFactor(4000);
        // QSlider limits its value to its range, so 4000 becomes 3000. The label is not bound to
        // the slider and writes the full number with a thousands separator.
        QCOMPARE(pSlider->value(), 3000);
        QCOMPARE(pLabel->text(), QStringLiteral("4,000 %"));

        f.window()->showZoomFactor(-1);
        for (QWidget* pWidget : listZoom)
            QVERIFY(pWidget->isHidden());
    }

    void zoomButtonsAndSliderReachTheDocumentWindow()
    {
        MainWindowFixture f;
        CurrentDatabase aDatabase(f.window());
        f.window()->showZoomFactor(100);
        for (QPushButton* pButton : f.window()->statusBar()->findChildren<QPushButton*>())
            if (pButton->text() == QLatin1String("-"))
                pButton->click();
        QSlider* pSlider = f.window()->statusBar()->findChild<QSlider*>();
        pSlider->setValue(140);
        // Called directly in place of a drag, since setValue() is not a drag. The comparison below
        // wants exactly one zoom command from the slider and the order of the two commands.
        f.window()->zoomSliderMoved(140);
        QCOMPARE(aDatabase.explorer()->strListCommands, QStringList({"zoomOut", "setZoomFactor 140"}));
    }

    void waitStateDoesNotStack()
    {
        MainWindowFixture f;
        // Qt keeps override cursors on a stack. If the second call pushed another one, the single
        // myWait(false) would leave a wait cursor behind and the check after it would fail.
        f.window()->myWait(true, QStringLiteral("One"));
        f.window()->myWait(true, QStringLiteral("Two"));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        f.window()->myWait(false, QString());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(f.window()->statusBar()->currentMessage(), QStringLiteral("Ready"));
    }
};
