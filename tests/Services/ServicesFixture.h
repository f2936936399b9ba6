/*
 * Puts a main window into the global pAppWin for one scope and restores the former pointer at its
 * end. Requests to show something end in the override, which stores the arguments, opens nothing
 * and answers with bShowSucceeds. Tests then compare the stored requests.
 */
#pragma once
// A main window per test, reached through pAppWin as in the program, that
// records the show requests it passes to document windows.

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "TestSupport.h"

#include <QList>

#include <memory>

struct ShowRequest
{
    ExplorerMDI* pExplorerMDI = nullptr;
    void* pObject = nullptr;
    int iWindowType = -1;
    bool bRecord = false;
    bool bAddToHistory = false;
    int iGroup = -1;
    bool bLater = false;
};

class ServicesAppWin : public AppWin
{
public:
    bool showThisInExplorerMDI(ExplorerMDI* pExplorerMDI, void* pObject, EXPLORER_WINDOW_TYPES eWindowType,
                               bool bRecord, bool bAddToHistory, HISTORY_GROUP_TYPES eGroup, bool bLater) override
    {
        listRequests.append({pExplorerMDI, pObject, eWindowType, bRecord, bAddToHistory, eGroup, bLater});
        return bShowSucceeds;
    }
    QList<ShowRequest> listRequests;
    bool bShowSucceeds = true;
};

class ServicesFixture
{
public:
    ServicesFixture() : pOldAppWin(pAppWin)
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
        pWindow = std::make_unique<ServicesAppWin>();
        pAppWin = pWindow.get();
        // Cleared again, so that prompts raised while the window was built do not count in the
        // test.
        TestSupport::prompts().clear();
    }
    ~ServicesFixture()
    {
        if (pWindow->getDatabases())
            pWindow->getDatabases()->closeAll();
        // Destroys objects handed to deleteLater() now, while the window and pAppWin still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    ServicesFixture(const ServicesFixture&) = delete;
    ServicesFixture& operator=(const ServicesFixture&) = delete;

    ServicesAppWin* window() const { return pWindow.get(); }

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<ServicesAppWin> pWindow;
};
