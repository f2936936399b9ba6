#pragma once
// The actions, both menu sets, the tool bars and the enable rules.

#include "MainWindowFixture.h"

#include "ColorToolBar/ColorToolBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>
#include <QtTest>

// QTest::addColumn and QFETCH need a type known to the meta-type system. The macro has to stand
// outside any namespace, so it comes before the helpers.
Q_DECLARE_METATYPE(AppWin::APP_ACTION)
Q_DECLARE_METATYPE(QAction::Priority)

namespace
{
// The entries of a menu, "-" for a separator, "name>" for a sub-menu.
QStringList entriesOf(const QMenu* pMenu)
{
    // The separator test comes first, because a separator has no useful text of its own. A
    // sub-menu is marked but not entered: "&Import" with a menu behind it gives "&Import>", and
    // its entries need a second call with that menu.
    QStringList strList;
    for (const QAction* pAction : pMenu->actions())
        strList.append(pAction->isSeparator() ? QStringLiteral("-")
                       : pAction->menu()      ? pAction->text() + QLatin1Char('>')
                                              : pAction->text());
    return strList;
}

// Titles keep their ampersands and come in menu bar order. Separators are dropped here, while
// entriesOf shows them as "-".
QStringList menuTitles(QMenuBar* pMenuBar)
{
    QStringList strList;
    for (const QAction* pAction : pMenuBar->actions())
        if (!pAction->isSeparator())
            strList.append(pAction->text());
    return strList;
}

// The title has to match exactly, ampersand included: "&File" finds the menu, "File" gives
// nullptr. entriesOf reads its argument without a check, so pass it only titles that are in the
// menu bar at that moment.
QMenu* menuOf(QMenuBar* pMenuBar, const QString& strTitle)
{
    for (QAction* pAction : pMenuBar->actions())
        if (pAction->text() == strTitle)
            return pAction->menu();
    return nullptr;
}

QKeySequence standardKey(QKeySequence::StandardKey eKey)
{
    // Key bindings differ between platforms, so the expected shortcut is asked from Qt instead of
    // being written into the table. The first binding is the one QAction::shortcut() is compared
    // with.
    const QList<QKeySequence> listKeys = QKeySequence::keyBindings(eKey);
    // Where the platform has no binding for Quit, Alt+F4 is expected. For other keys without a
    // binding, value(0) gives an empty sequence, which means no shortcut.
    if (listKeys.isEmpty() && eKey == QKeySequence::Quit)
        return QKeySequence(QStringLiteral("Alt+F4"));
    return listKeys.value(0);
}
} // namespace

class TestAppWinActions : public QObject
{
    Q_OBJECT

private slots:
    // Each row describes one action as it is in a new window with no database open, so bEnabled is
    // the state at the start and not a fixed property.
    void actionTable_data()
    {
        // The values of a row are streamed in the order of these columns and must have exactly
        // their types, which is why a missing shortcut is written as QKeySequence() and not as an
        // empty string. QFETCH finds a column by its name, so a renamed column must be renamed in
        // actionTable too.
        QTest::addColumn<AppWin::APP_ACTION>("eAction");
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QKeySequence>("aShortcut");
        QTest::addColumn<QString>("strStatusTip");
        QTest::addColumn<QAction::Priority>("ePriority");
        QTest::addColumn<bool>("bEnabled");
        QTest::addColumn<bool>("bIcon");

        const auto H = QAction::HighPriority;
        const auto N = QAction::NormalPriority;
        QTest::newRow("new") << AppWin::AA_FILE_NEW << "&New XML DB" << standardKey(QKeySequence::New)
                             << "Create a new xml database" << H << true << true;
        QTest::newRow("open") << AppWin::AA_FILE_OPEN << "&Open..." << standardKey(QKeySequence::Open)
                              << "Open a database (either IBM Notes (.nsf or similar) or XML)" << H << true << true;
        QTest::newRow("save") << AppWin::AA_FILE_SAVE << "&Save" << standardKey(QKeySequence::Save) << "" << H << false
                              << true;
        QTest::newRow("save as") << AppWin::AA_FILE_SAVE_AS << "Save &As..." << QKeySequence() << "Save as xml database"
                                 << N << false << true;
        QTest::newRow("save all") << AppWin::AA_FILE_SAVE_ALL << "Save All" << QKeySequence() << "" << N << false
                                  << true;
        // Import and export are expected to be enabled without a database, although the short File
        // menu does not list them. Save, Save As and Save All are expected to be off in the same
        // state.
        QTest::newRow("import") << AppWin::AA_FILE_IMPORT_VCF << "vCard (vcf) Files..." << QKeySequence()
                                << "Import visit card files (.vcf) into the current database. - Currently only "
                                   "persons can be imported."
                                << N << true << true;
        QTest::newRow("export xml") << AppWin::AA_FILE_EXPORT_XML << "to XML File..." << QKeySequence()
                                    << "Export current database into an xml file" << N << true << true;
        QTest::newRow("export picture") << AppWin::AA_FILE_EXPORT_PICTURE << "to Picture File..." << QKeySequence()
                                        << "Save current graphic into a picture file" << N << true << false;
        QTest::newRow("exit") << AppWin::AA_FILE_EXIT << "&Exit" << standardKey(QKeySequence::Quit) << "" << N << true
                              << false;
        QTest::newRow("properties") << AppWin::AA_EDIT_PROPERTIES << "P&roperties..." << QKeySequence("Alt+Return")
                                    << "" << N << true << true;
        QTest::newRow("cut") << AppWin::AA_EDIT_CUT << "Cu&t" << standardKey(QKeySequence::Cut) << "" << N << false
                             << true;
        QTest::newRow("copy as picture") << AppWin::AA_EDIT_COPY_AS_PICTURE << "Copy as &Picture" << QKeySequence()
                                         << "Copy current graphic into the (system-wide) clipboard" << N << false
                                         << true;
        QTest::newRow("delete") << AppWin::AA_EDIT_DELETE << "&Delete" << standardKey(QKeySequence::Delete)
                                << "Delete selected items" << N << false << true;
        QTest::newRow("select all") << AppWin::AA_EDIT_SELECT_ALL << "Select &All" << QKeySequence("Ctrl+A") << ""
                                    << N << false << false;
        QTest::newRow("new department") << AppWin::AA_CREATE_DEPARTMENT << "New &Department..." << QKeySequence()
                                        << "Create a new department" << N << false << true;
        QTest::newRow("new picture box") << AppWin::AA_CREATE_PICTURE_BOX << "New P&icture Box..." << QKeySequence()
                                         << "Create a picture box and select a picture to display." << N << false
                                         << true;
        QTest::newRow("database properties") << AppWin::AA_DATABASE_PROPERTIES << "&Properties..." << QKeySequence()
                                             << "" << H << false << false;
        QTest::newRow("access rights") << AppWin::AA_DATABASE_ACCESS_RIGHTS << "Access Rights..." << QKeySequence()
                                       << "Shows your level of access for the current database" << N << false
                                       << false;
        // A doubled ampersand shows as a single one, and a single one marks the mnemonic. text()
        // returns the string as it was set, so both forms stand here unchanged.
        QTest::newRow("drag and drop tool") << AppWin::AA_VIEW_DRAG_AND_DROP_TOOL << "&Drag && Drop Tool"
                                            << QKeySequence("Ctrl+D")
                                            << "Display a listbox for fast drag & drop insertions" << N << false
                                            << false;
        QTest::newRow("cascade") << AppWin::AA_WINDOW_CASCADE << "&Cascade" << QKeySequence("Shift+F5") << "" << N
                                 << true << false;
        QTest::newRow("tile") << AppWin::AA_WINDOW_TILE << "&Tile" << QKeySequence("Shift+F4") << "" << N << true
                              << false;
        QTest::newRow("about") << AppWin::AA_HELP_ABOUT << "&About Tarvik Quillmont ..." << QKeySequence() << "" << N
                               << true << false;
        QTest::newRow("about qt") << AppWin::AA_HELP_ABOUT_QT << "About &Qt..." << QKeySequence() << "" << N << true
                                  << false;
        QTest::newRow("back") << AppWin::AA_NAVIGATE_BACK << "Back" << standardKey(QKeySequence::Back)
                              << "Navigate back to the last view or graphic" << N << false << true;
        QTest::newRow("zoom out") << AppWin::AA_ZOOM_OUT << "Zoom -" << standardKey(QKeySequence::ZoomOut) << "" << N
                                  << false << true;
        QTest::newRow("zoom 100") << AppWin::AA_ZOOM_100 << "100 %" << QKeySequence() << "" << N << false << true;
        QTest::newRow("colors") << AppWin::AA_COLORS << "Colors..." << QKeySequence() << "Show the color tool bar" << N
                                << true << true;
        QTest::newRow("cancel") << AppWin::AA_CANCEL << "Cancel" << QKeySequence() << "Cancel current action" << H
                                << false << true;
        QTest::newRow("ibm notes") << AppWin::AA_IBM_NOTES << "-> IBM Notes" << QKeySequence()
                                   << "Open current item or database in IBM Notes" << N << true << true;
    }

    void actionTable()
    {
        QFETCH(AppWin::APP_ACTION, eAction);
        QFETCH(QString, strText);
        QFETCH(QKeySequence, aShortcut);
        QFETCH(QString, strStatusTip);
        QFETCH(QAction::Priority, ePriority);
        QFETCH(bool, bEnabled);
        QFETCH(bool, bIcon);
        // A new window for each row keeps the enabled state independent of the rows before.
        MainWindowFixture f;
        const QAction* pAction = f.window()->getAction(eAction);
        QVERIFY(pAction);
        QCOMPARE(pAction->text(), strText);
        QCOMPARE(pAction->shortcut(), aShortcut);
        // The tool tip is compared only for rows with a status tip. QAction makes up a tool tip
        // from its text when none is set, so an empty one could not be expected.
        QCOMPARE(pAction->statusTip(), strStatusTip);
        // A status tip is the tool tip too.
        if (!strStatusTip.isEmpty())
            QCOMPARE(pAction->toolTip(), strStatusTip);
        QCOMPARE(pAction->priority(), ePriority);
        QCOMPARE(pAction->isEnabled(), bEnabled);
        // An icon whose picture cannot be loaded may still be not null, so it also has to deliver
        // a pixmap. A row with false passes when either part is missing.
        QCOMPARE(!pAction->icon().isNull() && !pAction->icon().pixmap(32, 32).isNull(), bIcon);
    }

    void fortyFiveActionsOneSeparator()
    {
        MainWindowFixture f;
        int iSeparators = 0;
        // The loop relies on the action values running from 0 to AA_COUNT - 1 without a gap. A
        // value without an action behind it fails at the QVERIFY.
        for (int i = 0; i < AppWin::AA_COUNT; ++i)
        {
            const QAction* pAction = f.window()->getAction(static_cast<AppWin::APP_ACTION>(i));
            QVERIFY(pAction);
            iSeparators += pAction->isSeparator() ? 1 : 0;
        }
        // A new action has to raise this number, and with one separator among the 45 there are 44
        // real commands.
        QCOMPARE(static_cast<int>(AppWin::AA_COUNT), 45);
        QCOMPARE(iSeparators, 1);
        QVERIFY(f.window()->getAction(AppWin::AA_VIEW_TOOL_BAR_LABELS)->isCheckable());
        // Only "Zoom -" answers the zoom-out keys.
        int iZoomOut = 0;
        // findChildren goes through the whole object tree, so actions outside the table count too,
        // and shortcuts() includes the alternative keys. Two enabled actions with the same key
        // would make it ambiguous, and Qt would then trigger neither.
        for (const QAction* pAction : f.window()->findChildren<QAction*>())
            iZoomOut += pAction->shortcuts().contains(standardKey(QKeySequence::ZoomOut)) ? 1 : 0;
        QCOMPARE(iZoomOut, 1);
    }

    void menusFollowTheOpenDatabases()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        QMenuBar* pMenuBar = pWindow->menuBar();
        // The short set differs from the long one in the menu bar only by the missing "&Database".
        const QStringList strListShort = {QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                                          QStringLiteral("&Window"), QStringLiteral("&Help")};
        QVERIFY(!pWindow->isLongMenusShown());
        QCOMPARE(menuTitles(pMenuBar), strListShort);
        QCOMPARE(entriesOf(menuOf(pMenuBar, QStringLiteral("&File"))),
                 QStringList({"&New XML DB", "&Open...", "-", "&Exit"}));
        QCOMPARE(entriesOf(menuOf(pMenuBar, QStringLiteral("&Edit"))), QStringList({"P&roperties..."}));
        QCOMPARE(entriesOf(menuOf(pMenuBar, QStringLiteral("&View"))),
                 QStringList({"&Drag && Drop Tool", "-", "Tool Bar &Labels"}));
        QCOMPARE(entriesOf(menuOf(pMenuBar, QStringLiteral("&Help"))),
                 QStringList({"&About Tarvik Quillmont ...", "About &Qt..."}));

        // The first database brings the long menus.
        pWindow->fileNew();
        // The steps below depend on this count: going from 0 to 1 switches to the long menus, and
        // going back to 0 at the end switches to the short ones.
        QCOMPARE(pWindow->getDatabaseCount(), 1);
        QVERIFY(pWindow->isLongMenusShown());
        QCOMPARE(menuTitles(pMenuBar), QStringList({"&File", "&Edit", "&Database", "&View", "&Window", "&Help"}));
        QCOMPARE(entriesOf(menuOf(pMenuBar, QStringLiteral("&File"))),
                 QStringList({"&New XML DB", "&Open...", "-", "&Save", "Save &As...", "Save All", "-", "&Import>",
                              "E&xport>", "-", "&Exit"}));
        QCOMPARE(entriesOf(menuOf(pMenuBar, QStringLiteral("&Edit"))),
                 QStringList({"P&roperties...", "-", "Cu&t", "&Copy", "Copy as &Picture", "&Paste", "&Delete", "-",
                              "Select &All"}));
        // The menus are looked up again after the switch, as "&Database" is not found in the short
        // set.
        QMenu* pDatabase = menuOf(pMenuBar, QStringLiteral("&Database"));
        QCOMPARE(entriesOf(pDatabase),
                 QStringList({"Create>", "-", "&Properties...", "&Consistency...", "Statistics...", "Access Rights..."}));
        // "Create>" is the first entry of the database menu, so its sub-menu is reached through
        // first().
        QCOMPARE(entriesOf(pDatabase->actions().first()->menu()),
                 QStringList({"New &Department...", "New &Material Resource...", "New &Person...", "New &Role...",
                              "New &Workgroup...", "New &Text Box...", "New P&icture Box..."}));
        // Positions count separators too: New is 0, Open 1, a separator 2, the three save entries
        // 3 to 5, a separator 6, Import 7 and Export 8. An entry put in before them shifts both
        // numbers.
        QCOMPARE(entriesOf(menuOf(pMenuBar, QStringLiteral("&File"))->actions().at(7)->menu()),
                 QStringList({"vCard (vcf) Files..."}));
        QCOMPARE(entriesOf(menuOf(pMenuBar, QStringLiteral("&File"))->actions().at(8)->menu()),
                 QStringList({"to XML File...", "to Picture File..."}));
        QVERIFY(pWindow->getAction(AppWin::AA_FILE_SAVE_AS)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_VIEW_DRAG_AND_DROP_TOOL)->isEnabled());

        // Closing the last one brings the short ones back.
        QVERIFY(pWindow->getDatabases()->pCurrentOrgaDB->close(true));
        QCOMPARE(pWindow->getDatabaseCount(), 0);
        QVERIFY(!pWindow->isLongMenusShown());
        QCOMPARE(menuTitles(pMenuBar), strListShort);
        QVERIFY(!pWindow->getAction(AppWin::AA_FILE_SAVE_AS)->isEnabled());
        QVERIFY(!pWindow->getAction(AppWin::AA_VIEW_DRAG_AND_DROP_TOOL)->isEnabled());
    }

    // Both answers are needed: the "yes" row shows that the actions can be switched on, the "no"
    // row that they do not simply stay on.
    void enableRulesFollowTheDocumentWindow_data()
    {
        QTest::addColumn<bool>("bAnswer");
        QTest::newRow("answers yes") << true;
        QTest::newRow("answers no") << false;
    }

    void enableRulesFollowTheDocumentWindow()
    {
        QFETCH(bool, bAnswer);
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        CurrentDatabase aDatabase(pWindow);
        AnsweringExplorerMDI* pExplorer = aDatabase.explorer();
        // All answers get the same value, so this test shows that each action follows the document
        // window, but not which answer it follows.
        pExplorer->bSomethingToSave = pExplorer->bCut = pExplorer->bCopy = pExplorer->bCopyAsPicture =
            pExplorer->bPaste = pExplorer->bDelete = pExplorer->bTextBox = pExplorer->bPictureBox =
                pExplorer->bBack = pExplorer->bForward = pExplorer->bZooming = pExplorer->bZoomIn =
                    pExplorer->bZoomOut = bAnswer;
        // The answers were changed behind the back of the window, so the actions have to be
        // brought up to date before they are read.
        pWindow->updateMenusAndToolBars();
        QVERIFY(pWindow->isLongMenusShown());
        // The message of QVERIFY2 is the text of the action, which tells the failing one apart
        // within the loop.
        for (AppWin::APP_ACTION eAction :
             {AppWin::AA_FILE_SAVE, AppWin::AA_EDIT_CUT, AppWin::AA_EDIT_COPY, AppWin::AA_EDIT_COPY_AS_PICTURE,
              AppWin::AA_EDIT_PASTE, AppWin::AA_EDIT_DELETE, AppWin::AA_NAVIGATE_BACK, AppWin::AA_NAVIGATE_FORWARD,
              AppWin::AA_ZOOM_100, AppWin::AA_ZOOM_IN, AppWin::AA_ZOOM_OUT})
            QVERIFY2(pWindow->getAction(eAction)->isEnabled() == bAnswer,
                     qPrintable(pWindow->getAction(eAction)->text()));
        // The two box actions are hidden instead of disabled, so isVisible() is the state to
        // compare.
        QCOMPARE(pWindow->getAction(AppWin::AA_CREATE_TEXT_BOX)->isVisible(), bAnswer);
        QCOMPARE(pWindow->getAction(AppWin::AA_CREATE_PICTURE_BOX)->isVisible(), bAnswer);
        // These need only a document window.
        for (AppWin::APP_ACTION eAction :
             {AppWin::AA_FILE_SAVE_AS, AppWin::AA_FILE_SAVE_ALL, AppWin::AA_EDIT_SELECT_ALL,
              AppWin::AA_CREATE_DEPARTMENT, AppWin::AA_CREATE_WORKGROUP, AppWin::AA_DATABASE_PROPERTIES, AppWin::AA_DATABASE_STATISTICS, AppWin::AA_VIEW_DRAG_AND_DROP_TOOL})
            QVERIFY2(pWindow->getAction(eAction)->isEnabled(), qPrintable(pWindow->getAction(eAction)->text()));

        // Commands reach the document window.
        pWindow->getAction(AppWin::AA_EDIT_COPY)->trigger();
        // The command methods are called directly here, without going through their actions.
        pWindow->zoom100Percent();
        pWindow->navigateBack();
        // Three commands leave four entries, because "stopTourBar" is recorded as well. The list
        // is compared in order, so it has to come before "navigateBack".
        QCOMPARE(pExplorer->strListCommands,
                 QStringList({"editCopy", "setZoomFactor 100", "stopTourBar", "navigateBack"}));
    }

    void withoutDocumentWindowTheViewCommandsAreOff()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        {
            CurrentDatabase aDatabase(pWindow);
            aDatabase.explorer()->bCut = true;
            pWindow->updateMenusAndToolBars();
            QVERIFY(pWindow->getAction(AppWin::AA_EDIT_CUT)->isEnabled());
        }
        // The actions are brought up to date once more, now with no document window left to ask.
        pWindow->updateMenusAndToolBars();
        QVERIFY(!pWindow->isLongMenusShown());
        for (AppWin::APP_ACTION eAction :
             {AppWin::AA_FILE_SAVE, AppWin::AA_FILE_SAVE_ALL, AppWin::AA_EDIT_CUT, AppWin::AA_EDIT_SELECT_ALL,
              AppWin::AA_CREATE_PERSON, AppWin::AA_DATABASE_CONSISTENCY, AppWin::AA_NAVIGATE_FORWARD,
              AppWin::AA_ZOOM_IN})
            QVERIFY2(!pWindow->getAction(eAction)->isEnabled(), qPrintable(pWindow->getAction(eAction)->text()));
        QVERIFY(!pWindow->getAction(AppWin::AA_CREATE_TEXT_BOX)->isVisible());
        // Commands without a document window do nothing.
        pWindow->editCut();
        pWindow->zoomIn();
    }

    void saveAllStaysEnabledWhenSaveIsSwitchedOff()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        QVERIFY(pWindow->enableSaveFunctions(true));
        QVERIFY(pWindow->getAction(AppWin::AA_FILE_SAVE)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_FILE_SAVE_ALL)->isEnabled());
        // The call is not symmetrical: true switches Save and Save All on, false switches only
        // Save off. Save All has to be switched off in another way, as the save-all command does
        // when nothing is left to save.
        QVERIFY(pWindow->enableSaveFunctions(false));
        QVERIFY(!pWindow->getAction(AppWin::AA_FILE_SAVE)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_FILE_SAVE_ALL)->isEnabled());
    }

    void selectionAndPasteSwitchTheirActions()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        // The three flags stand for cut, copy and delete in this order. Copy differs from its
        // neighbours, so an exchange with either of them would be noticed.
        pWindow->setSomethingSelected(true, false, true);
        QVERIFY(pWindow->getAction(AppWin::AA_EDIT_CUT)->isEnabled());
        QVERIFY(!pWindow->getAction(AppWin::AA_EDIT_COPY)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_EDIT_DELETE)->isEnabled());
        pWindow->enablePasteAction(true);
        QVERIFY(pWindow->getAction(AppWin::AA_EDIT_PASTE)->isEnabled());
        // The paste state is kept in a field besides the action, and both have to change together.
        QVERIFY(pWindow->bPasteEnabled);
        pWindow->enablePasteAction(false);
        QVERIFY(!pWindow->getAction(AppWin::AA_EDIT_PASTE)->isEnabled());
    }

    void nineToolBarsWithPictures()
    {
        MainWindowFixture f;
        // The names are in the order of the tool bar values, so the list comparison below also
        // fixes that order and the number of nine.
        const QStringList strListNames = {"File",   "Edit",   "Navigate", "Zoom",     "Checks",
                                          "Create", "Colors", "Cancel",   "IBM Notes"};
        QStringList strListFound;
        for (int i = 0; i < AppWin::TB_COUNT; ++i)
        {
            QToolBar* pToolBar = f.window()->getToolBar(static_cast<AppWin::APP_TOOL_BAR>(i));
            QVERIFY(pToolBar);
            strListFound.append(pToolBar->objectName());
            // The object name is what QMainWindow::saveState() stores a tool bar under, so it has
            // to be set and unique. Here it equals the window title.
            QCOMPARE(pToolBar->windowTitle(), pToolBar->objectName());
            QCOMPARE(f.window()->toolBarArea(pToolBar), Qt::TopToolBarArea);
            QCOMPARE(pToolBar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            // Each entry needs a picture. A separator has none, so putting one into a tool bar
            // would fail here.
            for (const QAction* pAction : pToolBar->actions())
                QVERIFY2(!pAction->icon().pixmap(32, 32).isNull(), qPrintable(pAction->text()));
        }
        QCOMPARE(strListFound, strListNames);
        QCOMPARE(f.window()->getToolBar(AppWin::TB_IBM_NOTES)->layoutDirection(), Qt::RightToLeft);
        // Seven matches the number of entries in the "Create" sub-menu of the long database menu.
        QCOMPARE(f.window()->getToolBar(AppWin::TB_CREATE)->actions().count(), 7);
        QCOMPARE(f.window()->getToolBar(AppWin::TB_EDIT)->actions().count(), 6);
    }

    void toolBarLabelsAreNotStored()
    {
        {
            MainWindowFixture f;
            AppWin* pWindow = f.window();
            QAction* pLabels = pWindow->getAction(AppWin::AA_VIEW_TOOL_BAR_LABELS);
            QVERIFY(pLabels->isChecked());
            // The direct call has to move the check mark along with the tool bars. Otherwise the
            // next trigger, which flips the check mark, would go the wrong way.
            QVERIFY(pWindow->showToolBarLabels(false));
            QVERIFY(!pLabels->isChecked());
            for (int i = 0; i < AppWin::TB_COUNT; ++i)
                QCOMPARE(pWindow->getToolBar(static_cast<AppWin::APP_TOOL_BAR>(i))->toolButtonStyle(),
                         Qt::ToolButtonIconOnly);
            pLabels->trigger();
            QVERIFY(pLabels->isChecked());
            for (int i = 0; i < AppWin::TB_COUNT; ++i)
                QCOMPARE(pWindow->getToolBar(static_cast<AppWin::APP_TOOL_BAR>(i))->toolButtonStyle(),
                         Qt::ToolButtonTextBesideIcon);
            // The labels went from on to off, on and now off again. Ending on "off" matters: the
            // state differs from the one at the start, and still no key may have been written.
            pLabels->trigger();
            QVERIFY(!pLabels->isChecked());
            QVERIFY(!QSettings().contains(QStringLiteral("AppWin/ShowToolBarLabels")));
        }
        // A stored "off" is read at the next start.
        QSettings().setValue(QStringLiteral("AppWin/ShowToolBarLabels"), false);
        // The value is checked straight after construction, so the window has to read it while it
        // is being built. It must therefore be stored before this line.
        AppWin aWindow;
        QVERIFY(!aWindow.getAction(AppWin::AA_VIEW_TOOL_BAR_LABELS)->isChecked());
        QCOMPARE(aWindow.getToolBar(AppWin::TB_FILE)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }

    void colourToolBarShownRemovedMadeAnew()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        QAction* pColors = pWindow->getAction(AppWin::AA_COLORS);
        // The colour tool bar does not exist until it is asked for, so getColorToolBar() can
        // return null and callers have to check it.
        QVERIFY(!pWindow->getColorToolBar());
        pColors->trigger();
        // The QPointer turns null when the tool bar is deleted, which lets the test tell a deleted
        // bar from one that is only hidden.
        QPointer<ColorToolBar> pFirst = pWindow->getColorToolBar();
        QVERIFY(pFirst);
        // isHidden() looks at the tool bar's own state. isVisible() would also be false whenever
        // the main window is not shown.
        QVERIFY(!pFirst->isHidden());
        QCOMPARE(pWindow->toolBarArea(pFirst), Qt::LeftToolBarArea);
        QCOMPARE(pFirst->objectName(), QStringLiteral("ColorToolBar"));
        QVERIFY(pFirst->actions().count() >= 26);
        pColors->trigger();
        QVERIFY(!pWindow->getColorToolBar());
        // No event loop runs between the trigger and this check, so the bar has to be deleted at
        // once. A deleteLater() would still leave the pointer set here.
        QVERIFY(!pFirst);
        // The third trigger has to build a new bar, since the first one no longer exists.
        pColors->trigger();
        QVERIFY(pWindow->getColorToolBar());
        QVERIFY(!pWindow->getColorToolBar()->isHidden());
    }
};
