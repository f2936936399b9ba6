/*
 * Supplies the main window tests with real windows whose overrides log calls and return preset
 * answers instead of acting. MainWindowFixture swaps its own window into pAppWin and puts the old
 * pointer back at the end. CurrentDatabase then hangs a database and an AnsweringExplorerMDI into
 * that window's lists, and takes them out again when it is destroyed. A test therefore creates the
 * fixture first and CurrentDatabase second, sets the public flags, triggers a command and reads
 * the logged strings.
 */
#pragma once
// A main window per test, reached through pAppWin as in the program, and a
// document window whose answers and commands a test sets and reads.

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "LogCapture.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>

#include <memory>

// Remembers which dropped links it was asked to show.
class RecordingAppWin : public AppWin
{
public:
    // The base class is not called, so nothing is opened. A null link is logged as "null", which
    // lets a test tell it from a call that never came.
    bool showDroppedNotesDocumentOrDatabase(NotesLink* pNotesLink) override
    {
        strListShownLinks.append(pNotesLink ? pNotesLink->getTitle() : QStringLiteral("null"));
        return true;
    }
    QStringList strListShownLinks;
};

class MainWindowFixture
{
public:
    MainWindowFixture() : pOldAppWin(pAppWin)
    {
        // Settings and prompts are reset before the window is built, so its constructor cannot
        // pick up values from an earlier test. While that constructor runs, pAppWin still holds
        // the old pointer.
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        pWindow = std::make_unique<RecordingAppWin>();
        pAppWin = pWindow.get();
    }
    ~MainWindowFixture()
    {
        // Destroyed before the pointer is put back, so code running in the window's destructor
        // still finds this window through pAppWin.
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    RecordingAppWin* window() const { return pWindow.get(); }

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<RecordingAppWin> pWindow;
};

// A document window that answers the main window's questions as told and
// records the commands it got.
class AnsweringExplorerMDI : public ExplorerMDI
{
public:
    explicit AnsweringExplorerMDI(OrganizationDB* pOrgaDB) : ExplorerMDI(nullptr, pOrgaDB, false) {}

    // Every command counts as impossible until a test sets its flag; only saving succeeds by
    // default.
    bool bSomethingToSave = false;
    bool bCut = false;
    bool bCopy = false;
    bool bCopyAsPicture = false;
    bool bPaste = false;
    bool bDelete = false;
    bool bTextBox = false;
    bool bPictureBox = false;
    bool bBack = false;
    bool bForward = false;
    bool bZooming = false;
    bool bZoomIn = false;
    bool bZoomOut = false;
    bool bSaveSucceeds = true;
    QStringList strListCommands;
    void* pShownObject = nullptr;
    // The value -1 here and in iShownHistoryGroup means that showThis has not been called yet.
    int iShownWindowType = -1;
    int iShownHistoryGroup = -1;

    bool isThereSomethingToSave() const override { return bSomethingToSave; }
    bool isCutPossible() const override { return bCut; }
    bool isCopyPossible() const override { return bCopy; }
    bool isCopyAsPicturePossible() const override { return bCopyAsPicture; }
    bool isPastePossible() const override { return bPaste; }
    bool isDeletePossible() const override { return bDelete; }
    bool isCreateTextBoxPossible() const override { return bTextBox; }
    bool isCreatePictureBoxPossible() const override { return bPictureBox; }
    bool isNavigateBackPossible() const override { return bBack; }
    bool isNavigateForwardPossible() const override { return bForward; }
    bool isZoomingPossible() const override { return bZooming; }
    bool isZoomInPossible() const override { return bZoomIn; }
    bool isZoomOutPossible() const override { return bZoomOut; }

    // record() stands on the left so that a save is logged even when bSaveSucceeds is false; with
    // the operands swapped, && would skip it.
    bool save() override { return record(QStringLiteral("save")) && bSaveSucceeds; }
    bool editCopy() override { return record(QStringLiteral("editCopy")); }
    bool zoomOut() override { return record(QStringLiteral("zoomOut")); }
    bool setZoomFactor(int iPercent) override { return record(QStringLiteral("setZoomFactor %1").arg(iPercent)); }
    bool stopTourBar() override { return record(QStringLiteral("stopTourBar")); }
    bool navigateBack() override { return record(QStringLiteral("navigateBack")); }
    bool showThis(void* pObject, EXPLORER_WINDOW_TYPES eWindowType, bool bRecord, bool bAddToHistory,
                  HISTORY_GROUP_TYPES eGroup, bool bLater) override
    {
        // Object, window type and group are kept in fields, while the three flags go into the log
        // as digits: true, false, true gives "showThis 1 0 1".
        pShownObject = pObject;
        iShownWindowType = eWindowType;
        iShownHistoryGroup = eGroup;
        return record(QStringLiteral("showThis %1 %2 %3").arg(bRecord).arg(bAddToHistory).arg(bLater));
    }

private:
    // Returns true in all cases, so an override can log its command and report success in one
    // expression.
    bool record(const QString& strCommand)
    {
        strListCommands.append(strCommand);
        return true;
    }
};

// A database with an answering document window, made the current one of the
// main window's list.
class CurrentDatabase
{
public:
    // pWindow must outlive this object, because the destructor goes back to its list of databases.
    explicit CurrentDatabase(AppWin* pWindow) : pAppWindow(pWindow)
    {
        pOrgaDB.reset(new OrganizationDB(nullptr, nullptr, false, false));
        // The document window is built on the database, so the database has to exist first;
        // setExplorerMDI then links the way back.
        pExplorer = new AnsweringExplorerMDI(pOrgaDB.get());
        pOrgaDB->setExplorerMDI(pExplorer);
        pWindow->getDatabases()->addDatabase(pOrgaDB.get());
        pWindow->getDatabases()->pCurrentOrgaDB = pOrgaDB.get();
        pWindow->addExplorerMDI(pExplorer);
    }
    ~CurrentDatabase()
    {
        Databases* pDatabases = pAppWindow->getDatabases();
        // Cleared only if it still points here, as a test may have made another database current
        // in the meantime.
        if (pDatabases->pCurrentOrgaDB == pOrgaDB.get())
            pDatabases->pCurrentOrgaDB = nullptr;
        pDatabases->removeDatabase(pOrgaDB.get());
        // The window goes while its database still exists, since pOrgaDB is freed only after this
        // body. If the window was deleted earlier, the QPointer is null and the delete does
        // nothing.
        delete pExplorer.data();
        pOrgaDB->deleteListElementsPhysically();
    }
    CurrentDatabase(const CurrentDatabase&) = delete;
    CurrentDatabase& operator=(const CurrentDatabase&) = delete;

    OrganizationDB* orgaDB() const { return pOrgaDB.get(); }
    // Returns null once the document window has been deleted, for example by closing it.
    AnsweringExplorerMDI* explorer() const { return pExplorer.data(); }

private:
    AppWin* pAppWindow = nullptr;
    std::unique_ptr<OrganizationDB> pOrgaDB;
    QPointer<AnsweringExplorerMDI> pExplorer;
};
