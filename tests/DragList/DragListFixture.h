/*
 * Gives a drag test its surroundings and restores the old ones afterwards. A test usually calls
 * fill(), opens a tool window, picks a mode and drags rows; the runner then counts the drag, keeps
 * its move cursor and returns eAnswer as the outcome. The window pointer and the runner are
 * global, so two fixtures must not overlap unless the inner one is gone before the outer is used
 * again.
 */
#pragma once
// A main window (with its drag pool) and one database with a few items of
// every kind, and tool windows on it. The drag runner records each drag
// instead of running the toolkit's modal one.

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragListDlg.h"
#include "DragAndDrop/DragListWidget.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QDrag>
#include <QPixmap>

#include <memory>

class DragListFixture
{
public:
    // The initializer saves the global pAppWin before the body replaces it; the destructor puts it
    // back.
    DragListFixture() : pOldAppWin(pAppWin)
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        pWindow = std::make_unique<AppWin>();
        pAppWin = pWindow.get();
        pDB.reset(new OrganizationDB(nullptr, nullptr, true, true));
        pDB->setTitle(QStringLiteral("Org"));
        // The lambda holds this, so the runner must not outlive the fixture. It reads eAnswer at
        // the time of the drag, so a test can change the answer between two drags.
        DragExecutor::setRunner([this](QDrag* pDrag, Qt::DropActions, Qt::DropAction) {
            ++iDrags;
            aMoveCursor = pDrag->dragCursor(Qt::MoveAction);
            return eAnswer;
        });
    }
    ~DragListFixture()
    {
        // The runner goes first, then the tool windows and the pool while the window and the
        // database still exist. The window goes last, and pAppWin points to it until then.
        DragExecutor::setRunner(nullptr);
        pWindow->destroyDragDropBoxes();
        pool()->clear();
        pDB->deleteListElementsPhysically();
        pDB.reset();
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    DragListFixture(const DragListFixture&) = delete;
    DragListFixture& operator=(const DragListFixture&) = delete;

    OrganizationDB* db() const { return pDB.get(); }
    AppWin* window() const { return pWindow.get(); }
    DragPool* pool() const { return pWindow->getDragPool(); }
    DragListDlg* newToolWindow() { return pWindow->createNewDragDropBoxInstance(pDB.get()); }

    void fill()
    {
        pDB->createADepartment(QStringLiteral("Board"), false, QString(), true, false, nullptr, QString());
        pDB->createADepartment(QStringLiteral("Sales"), false, QString(), true, false, nullptr, QString());
        pDB->createAWorkgroup(QStringLiteral("Quality"), QString(), QString(), QString(), nullptr);
        for (const char* pszName : {"Ann Smith", "Bob Jones", "Cid Miller"})
            pDB->createAPerson(QString::fromLatin1(pszName), nullptr);
        pDB->createARole(QStringLiteral("Auditor"), QString(), QString(), nullptr);
        pDB->createAMaterial(QStringLiteral("Beamer"), QStringList(), QString(), 0.0, QString(), nullptr);
        pDB->addKeyword({QStringLiteral("Red")}, true, -1);
        pDB->addKeyword({QStringLiteral("Blue")}, true, -1);
    }

    // Selects these rows (and makes the first current) and drags.
    static void dragRows(DragListDlg* pToolWindow, const QList<int>& aListRows)
    {
        DragListWidget* pList = pToolWindow->getListWidget();
        pList->clearSelection();
        // An empty list leaves nothing selected, which allows a drag without items to be tried.
        if (!aListRows.isEmpty())
            pList->setCurrentRow(aListRows.first(), QItemSelectionModel::ClearAndSelect);
        // The rows have to exist, since item() gives null for a row outside the list.
        for (int iRow : aListRows)
            pList->item(iRow)->setSelected(true);
        pList->startDragOfSelection();
    }
    static void selectMode(DragListDlg* pToolWindow, int iMode)
    {
        pToolWindow->selectMode(iMode);
        pToolWindow->listBoxSelectHdl();
    }

    int iDrags = 0;
    QPixmap aMoveCursor;
    Qt::DropAction eAnswer = Qt::MoveAction;

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<AppWin> pWindow;
    std::unique_ptr<OrganizationDB> pDB;
};
