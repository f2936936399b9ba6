#pragma once
// A main window per test, with its start desktop, that records the show
// requests it passes to document windows; the recent lists are written
// directly, as the settings file holds them.

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "DesktopWindow/DesktopWindow.h"
#include "DesktopWindow/DesktopWindowItem.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "RecentThings/RecentThings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <memory>

struct DesktopShowRequest
{
    void* pObject = nullptr;
    int iWindowType = -1;
    int iGroup = -1;
};

class DesktopAppWin : public AppWin
{
public:
    bool showThisInExplorerMDI(ExplorerMDI*, void* pObject, EXPLORER_WINDOW_TYPES eWindowType, bool, bool,
                               HISTORY_GROUP_TYPES eGroup, bool) override
    {
        listRequests.append({pObject, eWindowType, eGroup});
        return true;
    }
    // With bRecordDropped a dropped link is only recorded (its replica ID).
    bool showDroppedNotesDocumentOrDatabase(NotesLink* pNotesLink) override
    {
        if (!bRecordDropped)
            return AppWin::showDroppedNotesDocumentOrDatabase(pNotesLink);
        strListDropped.append(pNotesLink ? pNotesLink->getReplicaID() + QLatin1Char('/') + pNotesLink->getDocumentUNID()
                                         : QStringLiteral("null"));
        return true;
    }
    QList<DesktopShowRequest> listRequests;
    bool bRecordDropped = false;
    QStringList strListDropped;
};

namespace DesktopTest
{
// Replaces a recent list by these keys, the first the most recent.
inline void setEntries(HISTORY_GROUP_TYPES eGroup, const QStringList& strListKeys)
{
    RecentThings aRecent(eGroup);
    QString strOrder;
    for (int i = 0; i < strListKeys.count(); ++i)
    {
        const QChar cLetter = QLatin1Char(char('a' + i));
        aRecent.replaceEntry(cLetter, strListKeys.at(i));
        strOrder += cLetter;
    }
    aRecent.setSortChars(strOrder);
}

inline QStringList keysOf(const QList<DesktopWindowItem*>* pRow)
{
    QStringList strList;
    for (const DesktopWindowItem* pItem : *pRow)
        strList.append(pItem->getKey());
    return strList;
}

// A copy of the small XML fixture, in a directory of its own.
inline QString tinyCopy()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("desktop")) + QStringLiteral("/tiny.xml");
    QFile::copy(QDir(QStringLiteral(QM_SERVICES_DATA_DIR)).filePath(QStringLiteral("tiny.xml")), strFile);
    QFile::setPermissions(strFile, QFile::ReadOwner | QFile::WriteOwner);
    return strFile;
}
} // namespace DesktopTest

class DesktopFixture
{
public:
    // With bDesktop the main window creates its desktop, as at start-up,
    // from the recent lists the test wrote (the tests' init empties them).
    explicit DesktopFixture(bool bDesktop = true) : pOldAppWin(pAppWin)
    {
        TestSupport::prompts().clear();
        pWindow = std::make_unique<DesktopAppWin>();
        pAppWin = pWindow.get();
        if (bDesktop)
            pWindow->createDesktopWindow();
        TestSupport::prompts().clear();
    }
    ~DesktopFixture()
    {
        if (pWindow->getDatabases())
            pWindow->getDatabases()->closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pWindow.reset();
        pAppWin = pOldAppWin;
    }
    DesktopFixture(const DesktopFixture&) = delete;
    DesktopFixture& operator=(const DesktopFixture&) = delete;

    DesktopAppWin* window() const { return pWindow.get(); }
    DesktopWindow* desktop() const { return pWindow->getDesktopWindow(); }
    QList<DesktopWindowItem*>* row(int iRow) const { return desktop()->getRowList(iRow); }

private:
    AppWin* pOldAppWin = nullptr;
    std::unique_ptr<DesktopAppWin> pWindow;
};
