/*
 * Runs an AppWin from MainWindowFixture through its window commands and checks where the
 * sub-windows land, what the Window menu lists and which view mode the MDI area is in. The test
 * bodies each build a fixture of their own, so nothing carries over from one to the next through
 * the window object. The static helpers add plain titled sub-windows, find the menu and fix the
 * inner size of the area. Tests that look at menu entries call updateWindowMenu() after the
 * sub-windows or the view mode have changed, and read the menu after that.
 */
#pragma once
// The window commands, the Window menu and the arrangement of a new
// document window.

#include "MainWindowFixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

class TestAppWinWindows : public QObject
{
    Q_OBJECT

    static QMdiSubWindow* addSubWindow(AppWin* pWindow, const QString& strTitle)
    {
        // The sub-window becomes the parent of this widget and takes its title from it, so the
        // title set here is the one the Window menu shows.
        QWidget* pWidget = new QWidget();
        pWidget->setWindowTitle(strTitle);
        QMdiSubWindow* pSubWindow = pWindow->getMdiArea()->addSubWindow(pWidget);
        pSubWindow->show();
        return pSubWindow;
    }

    // Compares the raw action text, so the ampersand of the mnemonic belongs to the key. Gives
    // nullptr when no menu of the bar carries that text.
    static QMenu* windowMenu(AppWin* pWindow)
    {
        for (QAction* pAction : pWindow->menuBar()->actions())
            if (pAction->text() == QLatin1String("&Window"))
                return pAction->menu();
        return nullptr;
    }

    // Shows the window with an MDI area whose inside is 800 x 600.
    static bool showWithAreaOf600(AppWin* pWindow)
    {
        // The window has to be on screen first, because the frame sizes used below are read from
        // the laid-out area.
        pWindow->show();
        if (!QTest::qWaitForWindowExposed(pWindow))
            return false;
        QMdiArea* pArea = pWindow->getMdiArea();
        // The frame takes part of the area, so the difference between area and viewport is added
        // on top. With a frame of 1 pixel on either side the area becomes 802 x 602 and its inside
        // 800 x 600.
        pArea->setFixedSize(800 + pArea->width() - pArea->viewport()->width(),
                            600 + pArea->height() - pArea->viewport()->height());
        // The layout may apply the new size later, so events are processed until the viewport has
        // it. On a timeout the result is false and the caller's QVERIFY stops the test.
        return QTest::qWaitFor([pArea] { return pArea->viewport()->size() == QSize(800, 600); });
    }

private slots:
    // Tiling divides the area among the sub-windows that are not minimised and keeps a strip at
    // the bottom free for those that are. The expected rectangles depend on the exact 800 x 600
    // inside that showWithAreaOf600() sets up.
    void tileHorizontallyLeavesRoomForMinimised()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        // A new main window starts in tabbed view, as arrangingLeavesTheTabs() checks, so the view
        // is switched before any sub-window is added.
        pWindow->getMdiArea()->setViewMode(QMdiArea::SubWindowView);
        QVERIFY(showWithAreaOf600(pWindow));
        QMdiSubWindow* pFirst = addSubWindow(pWindow, QStringLiteral("First"));
        QMdiSubWindow* pMinimised = addSubWindow(pWindow, QStringLiteral("Minimised"));
        QMdiSubWindow* pThird = addSubWindow(pWindow, QStringLiteral("Third"));
        pMinimised->showMinimized();
        pWindow->windowTileHorizontally();
        // 600 less a strip of 30 leaves 570, and two visible windows get 570 / 2 = 285 each. The
        // minimised one between them takes no slot, so the third window follows directly at y =
        // 285.
        QCOMPARE(pFirst->geometry(), QRect(0, 0, 800, 285));
        QCOMPARE(pThird->geometry(), QRect(0, 285, 800, 285));

        // Side by side the width is halved, 800 / 2 = 400, while the height stays at the 570 above
        // the strip.
        pWindow->windowTileVertically();
        QCOMPARE(pFirst->geometry(), QRect(0, 0, 400, 570));
        QCOMPARE(pThird->geometry(), QRect(400, 0, 400, 570));

        // Nothing visible: nothing placed, nothing logged.
        pFirst->showMinimized();
        pThird->showMinimized();
        // Created after the windows are minimised, so it counts just the messages of the two
        // tiling calls.
        LogCapture aLog;
        pWindow->windowTileHorizontally();
        pWindow->windowTileVertically();
        QCOMPARE(aLog.count(), 0);
    }

    // The menu starts with nine fixed actions at index 0 to 8, the last of them the separator. The
    // sub-windows follow in the order they were added, so sub-window i of the list is found at
    // index 9 + i.
    void windowMenuOfTwelve()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        pWindow->getMdiArea()->setViewMode(QMdiArea::SubWindowView);
        pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow));
        QList<QMdiSubWindow*> listSubWindows;
        for (int i = 1; i <= 12; ++i)
            listSubWindows.append(addSubWindow(pWindow, QStringLiteral("W%1").arg(i)));
        // Index 4 is "W5", neither the first nor the last window, so a check mark that stuck to
        // either end of the list would be noticed.
        pWindow->getMdiArea()->setActiveSubWindow(listSubWindows.at(4));
        pWindow->updateWindowMenu();

        QMenu* pMenu = nullptr;
        for (QAction* pAction : pWindow->menuBar()->actions())
            if (pAction->text() == QLatin1String("&Window"))
                pMenu = pAction->menu();
        QVERIFY(pMenu);
        const QList<QAction*> listActions = pMenu->actions();
        // A further fixed command in the menu shifts the entries, and then the 9 here and in the
        // index sums below has to change with it.
        QCOMPARE(listActions.count(), 9 + 12);
        QCOMPARE(listActions.at(0)->text(), QStringLiteral("&Cascade"));
        QCOMPARE(listActions.at(5)->text(), QStringLiteral("&Minimize All"));
        QCOMPARE(listActions.at(6)->text(), QStringLiteral("Ta&bs"));
        QCOMPARE(listActions.at(8), pWindow->getAction(AppWin::AA_WINDOW_SEPARATOR));
        QVERIFY(listActions.at(8)->isVisible());
        QStringList strListTexts;
        QList<int> listChecked;
        for (int i = 9; i < listActions.count(); ++i)
        {
            strListTexts.append(listActions.at(i)->text());
            if (listActions.at(i)->isChecked())
                listChecked.append(i - 9);
        }
        // The numbers 1 to 9 carry a mnemonic; from 10 on the number stands without an ampersand,
        // as a mnemonic is a single character.
        QCOMPARE(strListTexts, QStringList({"&1 W1", "&2 W2", "&3 W3", "&4 W4", "&5 W5", "&6 W6", "&7 W7", "&8 W8",
                                            "&9 W9", "10 W10", "11 W11", "12 W12"}));
        // Exactly one entry is checked, and it is that of the active sub-window "W5".
        QCOMPARE(listChecked, QList<int>({4}));

        // An entry brings its sub-window to the front.
        listActions.at(9 + 10)->trigger();
        // Index 9 + 10 is the entry "11 W11", which belongs to list index 10.
        QCOMPARE(pWindow->getMdiArea()->activeSubWindow(), listSubWindows.at(10));
    }

    // The entries name the databases without the title's mark placeholder;
    // a changed one carries the mark itself.
    void windowMenuShowsNoPlaceholder()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        QMdiSubWindow* pSaved = addSubWindow(pWindow, QStringLiteral("Saved[*]"));
        QMdiSubWindow* pChanged = addSubWindow(pWindow, QStringLiteral("Changed[*]"));
        // The flag is set on the inner widget, not on the sub-window. In a Qt window title "[*]"
        // turns into "*" when the flag is set and into nothing otherwise, and the menu text has to
        // follow the same rule.
        pChanged->widget()->setWindowModified(true);
        Q_UNUSED(pSaved)
        pWindow->updateWindowMenu();
        QStringList strListTexts;
        for (QAction* pAction : windowMenu(pWindow)->actions())
            if (pAction->text().startsWith(QLatin1Char('&')) && pAction->text().at(1).isDigit())
                strListTexts.append(pAction->text());
        QCOMPARE(strListTexts, QStringList({"&1 Saved", "&2 Changed*"}));
    }

    // Tile and Cascade leave the tab row; the Window menu brings it back.
    void arrangingLeavesTheTabs_data()
    {
        // The number picks the command in the test body: 0 tiles, 1 cascades and any other value
        // tiles vertically.
        QTest::addColumn<int>("iCommand");
        QTest::newRow("tile") << 0;
        QTest::newRow("cascade") << 1;
        QTest::newRow("tile vertically") << 2;
    }

    void arrangingLeavesTheTabs()
    {
        QFETCH(int, iCommand);
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        // Without this starting state the later check for SubWindowView would prove nothing.
        QCOMPARE(pWindow->getMdiArea()->viewMode(), QMdiArea::TabbedView);
        pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(pWindow));
        addSubWindow(pWindow, QStringLiteral("One"));
        addSubWindow(pWindow, QStringLiteral("Two"));
        if (iCommand == 0)
            pWindow->windowTile();
        else if (iCommand == 1)
            pWindow->windowCascade();
        else
            pWindow->windowTileVertically();
        QCOMPARE(pWindow->getMdiArea()->viewMode(), QMdiArea::SubWindowView);
        pWindow->updateWindowMenu();
        QAction* pTabs = nullptr;
        for (QAction* pAction : windowMenu(pWindow)->actions())
            if (pAction->text() == QLatin1String("Ta&bs"))
                pTabs = pAction;
        // The entry has to be found and must show that tabs are off now, so that triggering it
        // switches them on.
        QVERIFY(pTabs && pTabs->isCheckable() && !pTabs->isChecked());
        pTabs->trigger();
        QCOMPARE(pWindow->getMdiArea()->viewMode(), QMdiArea::TabbedView);
    }

    // With no sub-window open the separator would have nothing below it. windowMenuOfTwelve()
    // checks the opposite case, where it is visible.
    void emptyWindowMenuHidesItsSeparator()
    {
        MainWindowFixture f;
        f.window()->updateWindowMenu();
        QVERIFY(!f.window()->getAction(AppWin::AA_WINDOW_SEPARATOR)->isVisible());
    }

    void rememberedPositionOfTheOnlyDatabase_data()
    {
        QTest::addColumn<QSize>("aStoredSize");
        QTest::addColumn<bool>("bMinimised");
        // A stored size of 0 x 0 is no real size but the mark of a window that was minimised when
        // it was remembered.
        QTest::newRow("size 0 x 0 opens minimised") << QSize(0, 0) << true;
        QTest::newRow("stored size and position") << QSize(300, 200) << false;
    }

    void rememberedPositionOfTheOnlyDatabase()
    {
        QFETCH(QSize, aStoredSize);
        QFETCH(bool, bMinimised);
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        // The settings and the mode have to be in place before CurrentDatabase opens the explorer
        // window, because the position is applied on opening.
        pWindow->aSettings.setDefaultWindowArrangementMode(3);
        pWindow->aSettings.setShowMDIsMaximized(false);
        pWindow->aSettings.setLastExplorerMDISize(aStoredSize);
        pWindow->aSettings.setLastExplorerMDIPosition(QPoint(-40, 25));
        pWindow->setDefaultWindowArrangementMode(3);
        QCOMPARE(pWindow->getMdiArea()->viewMode(), QMdiArea::SubWindowView);
        CurrentDatabase aDatabase(pWindow);
        QMdiSubWindow* pSubWindow = pWindow->getSubMDIWindowShowingThisWidget(aDatabase.explorer());
        QVERIFY(pSubWindow);
        QCOMPARE(pSubWindow->isMinimized(), bMinimised);
        // The stored x of -40 lies left of the area and is moved to 0, while y = 25 and the size
        // stay as stored. A minimised window has no such geometry to compare.
        if (!bMinimised)
            QCOMPARE(pSubWindow->geometry(), QRect(QPoint(0, 25), aStoredSize));
    }

    // Mode 5 stands for the tabs and mode 0 for free sub-windows. The call on the window switches
    // the view at once and also stores the mode in the settings.
    void tabbedViewByMode()
    {
        MainWindowFixture f;
        f.window()->setDefaultWindowArrangementMode(5);
        QCOMPARE(f.window()->getMdiArea()->viewMode(), QMdiArea::TabbedView);
        QCOMPARE(f.window()->aSettings.getDefaultWindowArrangementMode(), 5);
        f.window()->setDefaultWindowArrangementMode(0);
        QCOMPARE(f.window()->getMdiArea()->viewMode(), QMdiArea::SubWindowView);
    }

    // A null argument is refused with a log entry and a false or null result. The lists are
    // compared whole and in order, so the order of the calls matters and an additional message
    // would fail the test.
    void nullArgumentsAreLogged()
    {
        MainWindowFixture f;
        LogCapture aLog;
        QVERIFY(!f.window()->addExplorerMDI(nullptr));
        QVERIFY(!f.window()->getSubMDIWindowShowingThisWidget(nullptr));
        QVERIFY(!f.window()->restoreExplorerPositionAsLastUsed(nullptr));
        f.window()->setActiveSubWindow(nullptr);
        QCOMPARE(aLog.errors(), QStringList({"pExplorerMDI is NULL"}));
        QCOMPARE(aLog.warnings(), QStringList({"pWidget is NULL", "pSubWindow is NULL", "pWindow is NULL"}));
    }
};
