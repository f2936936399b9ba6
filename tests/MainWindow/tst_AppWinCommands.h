/*
 * Runs the commands of the main window and checks what reaches the document windows, the log and
 * the tools. Several commands only leave a request that the event loop carries out later. Their
 * tests first check that nothing has happened when the call returns, and then wait with QTRY_
 * macros, which keep the event loop running. Between those two points a request can be replaced,
 * or its item can be deleted, and both cases are covered.
 */
#pragma once
// The commands of the main window and its deferred requests.

#include "MainWindowFixture.h"

#include "Databases/Databases.h"
#include "DragAndDrop/DragListDlg.h"
#include "Items/Person.h"
#include "PropertyBox/PropertyBox.h"
#include "ModalDriver.h"

#include <QtTest>

class TestAppWinCommands : public QObject
{
    Q_OBJECT

private slots:
    void aNewerNotesLinkReplacesTheWaitingOne()
    {
        MainWindowFixture f;
        RecordingAppWin* pWindow = f.window();
        QVERIFY(pWindow->startDroppedLotusNotesLinkTimer(
            new NotesLink(QString(), QStringLiteral("first.nsf"), QStringLiteral("AB:CD"), QStringLiteral("First"),
                          QString(), QString(), QString(), QString())));
        // The second request comes before the event loop has run, so the first is still waiting
        // and has to be dropped.
        QVERIFY(pWindow->startDroppedLotusNotesLinkTimer(
            new NotesLink(QString(), QStringLiteral("second.nsf"), QStringLiteral("EF:01"),
                          QStringLiteral("Second"), QString(), QString(), QString(), QString())));
        // Nothing runs before the handler that asked has returned.
        QVERIFY(pWindow->strListShownLinks.isEmpty());
        QTRY_COMPARE(pWindow->strListShownLinks, QStringList({"Second"}));
        // QTRY_COMPARE stops at the first match. The extra wait gives a late "First" the time to
        // appear and fail the second comparison.
        QTest::qWait(20);
        QCOMPARE(pWindow->strListShownLinks, QStringList({"Second"}));
    }

    void aMissingNotesLinkIsReported()
    {
        MainWindowFixture f;
        LogCapture aLog;
        f.window()->startDroppedLotusNotesLinkTimer(nullptr);
        // One missing link is expected to log the same error twice, so the wait is for two entries
        // and not for the first.
        QTRY_COMPARE(aLog.errors().count(), 2);
        QCOMPARE(aLog.errors(), QStringList({"pTempNotesLink is NULL", "pTempNotesLink is NULL"}));
        QVERIFY(f.window()->strListShownLinks.isEmpty());
    }

    void itemRelationsShownLater()
    {
        MainWindowFixture f;
        CurrentDatabase aDatabase(f.window());
        Person* pPerson = aDatabase.orgaDB()->createAPerson(QStringLiteral("Ann Lee/Sales"), nullptr);
        QVERIFY(pPerson);
        QVERIFY(f.window()->startShowItemRelationsTimer(pPerson));
        // The request must not act within the call, so the list is still empty here and fills only
        // while QTRY_COMPARE runs the event loop.
        QVERIFY(aDatabase.explorer()->strListCommands.isEmpty());
        QTRY_COMPARE(aDatabase.explorer()->strListCommands, QStringList({"showThis 1 1 0"}));
        QCOMPARE(aDatabase.explorer()->pShownObject, static_cast<void*>(pPerson));
        QCOMPARE(aDatabase.explorer()->iShownWindowType, static_cast<int>(EWT_ITEM_GRAPH));
        QCOMPARE(aDatabase.explorer()->iShownHistoryGroup, static_cast<int>(HGT_RECENTLY_VIEWED_ITEMS));

        LogCapture aLog;
        // A null item is refused in the call itself: it returns false and the error is there
        // without waiting, unlike the missing link above, which is awaited.
        QVERIFY(!f.window()->startShowItemRelationsTimer(nullptr));
        QCOMPARE(aLog.errors(), QStringList({"pItem is NULL"}));
    }

    void aDeletedItemIsNotShown()
    {
        MainWindowFixture f;
        CurrentDatabase aDatabase(f.window());
        Person* pPerson = aDatabase.orgaDB()->createAPerson(QStringLiteral("Bo Berg/Sales"), nullptr);
        QVERIFY(f.window()->startShowItemRelationsTimer(pPerson));
        LogCapture aLog;
        // The item goes away while its request is waiting. The request must notice this and end
        // with a warning, as using the old pointer would reach into freed memory.
        aDatabase.orgaDB()->deleteListElementsPhysically();
        QTRY_VERIFY(aLog.warnings().contains(QStringLiteral("pTempItem is NULL")));
        QVERIFY(aDatabase.explorer()->strListCommands.isEmpty());
    }

    void saveAllSavesEachAndStaysOnForWhatIsLeft_data()
    {
        QTest::addColumn<bool>("bSecondFails");
        QTest::newRow("all saved") << false;
        QTest::newRow("one save failed") << true;
    }

    void saveAllSavesEachAndStaysOnForWhatIsLeft()
    {
        QFETCH(bool, bSecondFails);
        MainWindowFixture f;
        CurrentDatabase aFirst(f.window());
        CurrentDatabase aSecond(f.window());
        CurrentDatabase aThird(f.window());
        aSecond.explorer()->bSaveSucceeds = !bSecondFails;
        // The new person gives the second database something to save. Its failing save leaves that
        // open, which is what keeps Save All enabled.
        if (bSecondFails)
            QVERIFY(aSecond.orgaDB()->createAPerson(QStringLiteral("Cy Dahl/Sales"), nullptr));
        f.window()->enableSaveFunctions(true);
        f.window()->getAction(AppWin::AA_FILE_SAVE_ALL)->trigger();
        // The failing database is the middle one, so the "save" of the third proves that a failure
        // does not stop the round.
        for (const CurrentDatabase* pDatabase : {&aFirst, &aSecond, &aThird})
            QCOMPARE(pDatabase->explorer()->strListCommands, QStringList({"save"}));
        QCOMPARE(f.window()->getAction(AppWin::AA_FILE_SAVE_ALL)->isEnabled(), bSecondFails);
    }

    void cancellingTheVCardDialogImportsNothing()
    {
        MainWindowFixture f;
        CurrentDatabase aDatabase(f.window());
        f.window()->aSettings.setLastVCFImportDir(QStringLiteral("/tmp/cards"));
        // No handler is queued for the dialog, so it ends without a file being chosen. The stored
        // directory and the database then have to be unchanged.
        ModalDriver aDriver;
        f.window()->getAction(AppWin::AA_FILE_IMPORT_VCF)->trigger();
        // The dialog comes from the event loop, after the command returned.
        QVERIFY(aDriver.strListTitles.isEmpty());
        QTRY_COMPARE(aDriver.strListTitles, QStringList({"Please Select the vCard File(s) to Import:"}));
        QCOMPARE(f.window()->aSettings.getLastVCFImportDir(), QStringLiteral("/tmp/cards"));
        QVERIFY(!aDatabase.orgaDB()->isThereSomethingToSave());
    }

    void propertiesWithoutDocumentWindowShowTheApplication()
    {
        MainWindowFixture f;
        // With false the getter creates nothing and returns null until a command has made the box.
        QVERIFY(!f.window()->getPropertyBox(false));
        f.window()->getAction(AppWin::AA_EDIT_PROPERTIES)->trigger();
        PropertyBox* pBox = f.window()->getPropertyBox(false);
        QVERIFY(pBox);
        QVERIFY(!pBox->isHidden());
        QCOMPARE(pBox->getRequestedMode(), PROP_APPLICATION);
    }

    void dragAndDropToolsPerRequest()
    {
        MainWindowFixture f;
        AppWin* pWindow = f.window();
        LogCapture aLog;
        pWindow->viewDragAndDropTool();
        // Without a current database the command logs a warning and makes no tool, so the list
        // stays empty.
        QCOMPARE(aLog.warnings(), QStringList({"pOrgaDB is NULL"}));
        QVERIFY(pWindow->getDragDropBoxes().isEmpty());

        CurrentDatabase aDatabase(pWindow);
        pWindow->viewDragAndDropTool();
        pWindow->viewDragAndDropTool();
        const QList<DragListDlg*> listTools = pWindow->getDragDropBoxes();
        QCOMPARE(listTools.count(), 2);
        QCOMPARE(listTools.at(0)->getOrgaDB(), aDatabase.orgaDB());
        QCOMPARE(listTools.at(0)->windowTitle(), QStringLiteral("Drag & Drop Tool"));
        // Each further tool opens 20 pixels to the left of and below the one before: with the
        // first at (500, 100) the second is at (480, 120).
        QCOMPARE(listTools.at(1)->pos() - listTools.at(0)->pos(), QPoint(-20, 20));

        // Refreshes wait for the first loaded database.
        OrganizationDB aOther(nullptr, nullptr, false, false);
        // The call returns true even though the refresh is held back, so the result does not tell
        // whether the tools changed. Only the database they show does.
        QVERIFY(pWindow->updateDragDropBoxes(DRAG_MODE_PERSONS, &aOther, true, false, false, false, false, false));
        QCOMPARE(listTools.at(0)->getOrgaDB(), aDatabase.orgaDB());
        pWindow->bDragDropToolsActive = true;
        QVERIFY(pWindow->updateDragDropBoxes(DRAG_MODE_PERSONS, &aOther, true, false, false, false, false, false));
        QCOMPARE(listTools.at(1)->getOrgaDB(), &aOther);

        // The tools now point to aOther, which is destroyed before the window at the end of this
        // method, so they have to let go of it first.
        pWindow->removeThisOrgaFromDDLists(&aOther);
        QVERIFY(!listTools.at(0)->getOrgaDB());
        QVERIFY(pWindow->destroyDragDropBoxes());
        QVERIFY(pWindow->getDragDropBoxes().isEmpty());
    }

    void dragAndDropToolForGraphs()
    {
        DragListDlg aTool(nullptr, nullptr);
        QVERIFY(aTool.setMode(DRAG_MODE_KEYWORDS, nullptr));
        // A graph mode does not become the mode of the tool but picks a matching list. Keywords
        // stay as they are, persons change to departments, and from there the workgroup graph
        // changes to workgroups.
        QVERIFY(aTool.setMode(DRAG_MODE_DEPARTMENT_GRAPH, nullptr));
        QCOMPARE(aTool.getMode(), static_cast<int>(DRAG_MODE_KEYWORDS));
        QVERIFY(aTool.setMode(DRAG_MODE_PERSONS, nullptr));
        QVERIFY(aTool.setMode(DRAG_MODE_DEPARTMENT_GRAPH, nullptr));
        QCOMPARE(aTool.getMode(), static_cast<int>(DRAG_MODE_DEPARTMENTS));
        QVERIFY(aTool.setMode(DRAG_MODE_WORKGROUP_GRAPH, nullptr));
        QCOMPARE(aTool.getMode(), static_cast<int>(DRAG_MODE_WORKGROUPS));
    }

    void cancelSetsTheFlag()
    {
        MainWindowFixture f;
        f.window()->enableCancelAction(true);
        f.window()->getCancelAction()->trigger();
        QVERIFY(AppWin::isCancelRequested());
        // Triggering switches the action off again, so it has to be enabled anew for the next long
        // operation.
        QVERIFY(!f.window()->getCancelAction()->isEnabled());
    }

    void exitClosesFromTheEventLoop()
    {
        MainWindowFixture f;
        // Errors logged by earlier tests would offer the debug report.
        f.window()->aSettings.setErrorReportingEnabled(false);
        // The window has to be visible first, or the final check would pass without anything being
        // closed.
        f.window()->show();
        f.window()->getAction(AppWin::AA_FILE_EXIT)->trigger();
        QVERIFY(f.window()->isVisible());
        QTRY_VERIFY(!f.window()->isVisible());
    }

    void notesCommandDoesNothingYet()
    {
        MainWindowFixture f;
        // The capture starts after the window is built, so messages from its start do not count.
        LogCapture aLog;
        f.window()->getAction(AppWin::AA_IBM_NOTES)->trigger();
        QVERIFY(aLog.errors().isEmpty());
        QVERIFY(aLog.warnings().isEmpty());
    }
};
