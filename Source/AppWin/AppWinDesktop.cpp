// The requests of the start desktop's icons: opening an entry (its database
// found among the open ones or loaded, the object shown in the database's
// document window), removing an entry and clearing a row. The icons hand
// in a clone of themselves; the work runs from 1 ms timers, after the
// icon's own event handler has returned, since it rebuilds the icon's row.

#include "AppWin/AppWin.h"

#include "Databases/Databases.h"
#include "DesktopWindow/DesktopWindow.h"
#include "DesktopWindow/DesktopWindowItem.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "International/Countries.h"
#include "International/Languages.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "RecentThings/RecentThings.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <memory>

namespace
{
// Replaces a pending clone; a newer request of the same kind wins.
void replacePending(DesktopWindowItem** ppPending, DesktopWindowItem* pNew)
{
    // Handing in the pointer that is already pending must not delete it, or the slot would point
    // to freed memory. An icon that is no clone is not owned by the slot and is merely forgotten.
    if (*ppPending && *ppPending != pNew && (*ppPending)->isClone())
        delete *ppPending;
    *ppPending = pNew;
}

// Takes a pending icon into the caller's hands; a clone is deleted with it.
std::unique_ptr<DesktopWindowItem, void (*)(DesktopWindowItem*)> takePending(DesktopWindowItem** ppPending)
{
    // The slot is emptied before the work begins. A request arriving while a question is on screen
    // then finds no pending icon and cannot delete the one still in use.
    DesktopWindowItem* pItem = *ppPending;
    *ppPending = nullptr;
    // The custom deleter repeats the ownership rule of replacePending: a clone ends with the
    // caller's scope, any other icon is left alone.
    return {pItem, [](DesktopWindowItem* pTaken)
            {
                if (pTaken && pTaken->isClone())
                    delete pTaken;
            }};
}

// Removes the entry from its row's recent list and rebuilds the row.
void removeEntryOfRow(AppWin* pWindow, const DesktopWindowItem* pItem)
{
    const HISTORY_GROUP_TYPES eGroup = DesktopWindowItem::getHistoryGroupType(pItem->getRow());
    // A row without a history group has no list behind it, so neither the list nor the row is
    // touched.
    if (eGroup == HGT_NONE)
        return;
    RecentThings(eGroup).removeEntry(pItem->getKey());
    // The removal comes first, because the row is rebuilt from the list and would otherwise show
    // the entry again.
    pWindow->updateDesktopWindowRow(pItem->getRow());
}
} // namespace

// A clone belongs to the pending slot from here on, and the caller must not delete it. The result
// true says that the request is queued, not that the entry could be opened. openDesktopItem does
// the work later and reports failures to the user itself.
bool AppWin::startOpenDesktopWindowItemTimer(DesktopWindowItem* pDesktopWindowItem)
{
    QM_GUARD_BEGIN
    replacePending(&pDesktopWindowItemToOpen, pDesktopWindowItem);
    aTimerOpenDesktopItem.start();
    return true;
    QM_GUARD_END(false)
}

// Opening and removing have separate slots and timers, so a removal request does not displace a
// pending opening. The ownership of the clone passes as in startOpenDesktopWindowItemTimer.
bool AppWin::startRemoveDesktopItemTimer(DesktopWindowItem* pDesktopWindowItem)
{
    QM_GUARD_BEGIN
    replacePending(&pDesktopWindowItemToRemove, pDesktopWindowItem);
    aTimerRemoveDesktopItem.start();
    return true;
    QM_GUARD_END(false)
}

// Only the row's value is kept, so there is nothing to own or free. A second request before the
// timer fires overwrites the first.
bool AppWin::startClearDesktopRowTimer(DESKTOP_WINDOW_ROW eRow)
{
    QM_GUARD_BEGIN
    eDesktopRowToClear = eRow;
    aTimerClearDesktopRow.start();
    return true;
    QM_GUARD_END(false)
}

// Returns the open database of the entry or loads it, after a question if bAsk is set. A null
// result has several causes; bCancelRequested singles out the user's refusal, so the caller has to
// reset it before the call. The wait state started here is left for the caller to end.
OrganizationDB* AppWin::openDatabaseShowingThisDesktopItem(DesktopWindowItem* pDesktopWindowItem, bool bAsk,
                                                           bool bShowDefaultView)
{
    QM_GUARD_BEGIN
    // 1.
    if (!pDesktopWindowItem)
    {
        QM_WARN_NULL(pDesktopWindowItem);
        return nullptr;
    }
    // 2. and 3.
    myWait(true, tr("Loading database..."));
    const QString strReplicaID = pDesktopWindowItem->getDBReplicaID();
    const QString strServer = pDesktopWindowItem->getDBServer();
    const QString strPath = pDesktopWindowItem->getDBPathAndFilename();
    const QString strTitle = pDesktopWindowItem->getDBTitle();
    const QString strMappingFile = pDesktopWindowItem->getDBMappingFile();
    const INTERFACE_TYPE eInterfaceType = pDesktopWindowItem->getDBInterfaceType();
    // 4.
    if (strReplicaID.isEmpty() && strPath.isEmpty())
    {
        // One of the two is enough to identify a database: a replica ID without a path passes, a
        // server name alone does not.
        QM_LOG_ERROR("strReplicaID and strDatabasePath are empty");
        return nullptr;
    }
    if (!pDatabases)
    {
        QM_WARN_NULL(pDatabases);
        return nullptr;
    }
    // 5.
    if (OrganizationDB* pOrgaDB =
            pDatabases->getDatabaseObject(strServer, strPath, strReplicaID, strMappingFile, eInterfaceType))
        return pOrgaDB;
    // 6. Declining is cancelling the loading: nothing more is asked.
    if (bAsk)
    {
        // The wait state ends before the question, since the program now waits for the user.
        myWait(false, QString());
        // The database's kind named as it is: an XML file is no Notes database.
        const QString strText =
            eInterfaceType == INTF_XML
                ? tr("The XML database '%1' is not open.\n\nShall it be loaded?").arg(strTitle.isEmpty() ? strPath : strTitle)
                : tr("The IBM Notes database '%1' is not open.\n\nShall it be loaded?").arg(strTitle);
        if (Prompter::information(this, tr("Opening Recent Item..."), strText,
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) != QMessageBox::Ok)
        {
            // Tells openDesktopItem that the null result is a refusal. Without the flag it would
            // go on to offer the removal of a database that may be quite intact.
            bCancelRequested = true;
            return nullptr;
        }
    }
    // 7.
    return pDatabases->loadDatabase(strReplicaID, strServer, strPath, strTitle, strMappingFile, eInterfaceType,
                                    bShowDefaultView);
    QM_GUARD_END(nullptr)
}

// Runs from the timer and takes the entry through three stages: find or load its database, look up
// the object in it, show that object in the database's document window. Each stage that fails ends
// with a message or a log entry, and where the entry leads nowhere the user may have it removed.
void AppWin::openDesktopItem()
{
    QM_GUARD_BEGIN
    // 1.
    if (!pDesktopWindowItemToOpen)
    {
        QM_WARN_NULL(this->pDesktopWindowItem);
        return;
    }
    const auto pItem = takePending(&pDesktopWindowItemToOpen);
    // Ends the wait state however the request ends.
    WaitState aWait;
    // 2. and 3.
    myWait(true, tr("Loading..."));
    const RECENT_ITEM_TYPE eType = pItem->getType();
    // A database's own icon is a plain request to load it, so no question is asked and the default
    // view is shown. For other entries the user is asked first, and the default view is left out
    // because the object's own view follows.
    const bool bDatabase = eType == DESKTOP_ITEM_DATABASE;
    // Cleared before the call, so that a refusal left over from earlier is not taken for an answer
    // to this request.
    bCancelRequested = false;
    OrganizationDB* pOrgaDB = openDatabaseShowingThisDesktopItem(pItem.get(), !bDatabase, bDatabase);
    // 4.
    if (!pOrgaDB)
    {
        if (bCancelRequested)
        {
            bCancelRequested = false;
            return;
        }
        myWait(false, QString());
        // With server "Srv1" and path "names.nsf" the message names "Srv1!!names.nsf"; without a
        // server it names the path alone.
        const QString strWhere = pItem->getDBServer().isEmpty()
                                     ? pItem->getDBPathAndFilename()
                                     : pItem->getDBServer() + QStringLiteral("!!") + pItem->getDBPathAndFilename();
        if (Prompter::information(this, tr("Database can not be Loaded"),
                                  tr("The database\n'%1' (%2)\ncan not be loaded.\n\nShall it be removed from the "
                                     "recent database list?")
                                      .arg(pItem->getDBTitle(), strWhere),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
        {
            // The entry of the icon's own row goes: an item's entry is not
            // in the recent databases.
            removeEntryOfRow(this, pItem.get());
            if (getDatabaseCount() == 0)
                updateMenusAndToolBars();
        }
        return;
    }
    // 5.
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_LOG_NULL(pExplorerMDI);
        return;
    }
    // 6.
    void* pObject = nullptr;
    EXPLORER_WINDOW_TYPES eWindowType = EWT_NONE;
    // A null pObject is not enough to tell that something is missing, since a database entry has
    // no object either. The flag keeps the two cases apart.
    bool bMissing = false;
    if (pItem->isItemKind())
    {
        pObject = pOrgaDB->getItem(pItem.get());
        eWindowType = EWT_ITEM_GRAPH;
        bMissing = !pObject;
    }
    else
    {
        switch (eType)
        {
        // Leaves pObject null and bMissing false, so neither branch below runs and the database's
        // window is just activated.
        case DESKTOP_ITEM_DATABASE: break;
        case DESKTOP_ITEM_PERSPECTIVE:
        {
            const QString strKey = pItem->getPerspectiveKey();
            Perspective* pPerspective =
                strKey.isEmpty() ? nullptr : pOrgaDB->getPerspectives().getPerspectiveByKey(strKey);
            // An empty key counts as not found. This case asks its own question and returns, so
            // unlike other missing objects it neither shows the department graph nor activates the
            // window.
            if (!pPerspective)
            {
                myWait(false, QString());
                if (Prompter::information(
                        nullptr, tr("Loading Perspective..."),
                        tr("The perspective '%1' could not be loaded.\n\nShall it be removed from the "
                           "recent database list?")
                            .arg(pItem->getName()),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
                    removeEntryOfRow(this, pItem.get());
                return;
            }
            pObject = pPerspective;
            eWindowType = EWT_PERSPECTIVE;
            break;
        }
        case DESKTOP_ITEM_KEYWORD:
        case DESKTOP_ITEM_CATEGORY:
        {
            const QString strTag = pItem->getName();
            if (strTag.isEmpty())
            {
                QM_WARN_EMPTY(strTag);
                return;
            }
            // The delimiter is asked of the database the tag belongs to. Empty parts are kept so
            // that the levels stay in place: with the delimiter "/", "A//B" gives "A", "" and "B".
            const QStringList strListPath = strTag.split(pOrgaDB->getTagPathDelimiter(), Qt::KeepEmptyParts);
            const bool bKeyword = eType == DESKTOP_ITEM_KEYWORD;
            pObject = bKeyword ? pOrgaDB->getKeyword(strListPath, false) : pOrgaDB->getCategory(strListPath, false);
            eWindowType = bKeyword ? EWT_KEYWORD_GRAPH : EWT_CATEGORY_GRAPH;
            // A tag that is gone is a missing item: no graph of nothing.
            bMissing = !pObject;
            break;
        }
        case DESKTOP_ITEM_COUNTRY:
            pObject = Countries::getCountry(pItem->getCountryCode());
            eWindowType = EWT_COUNTRY_GRAPH;
            bMissing = !pObject;
            break;
        case DESKTOP_ITEM_LANGUAGE:
            // The code 0 stands for no language and is treated as missing without a lookup.
            pObject = pItem->getLanguageCode() == 0 ? nullptr : Languages::getLanguage(pItem->getLanguageCode());
            eWindowType = EWT_LANGUAGE_GRAPH;
            bMissing = !pObject;
            break;
        case DESKTOP_ITEM_UNKNOWN:
            myWait(false, QString());
            Prompter::warning(this, tr("Loading Item..."), tr("The entry seems to be defect and cannot be opened."),
                              QMessageBox::Ok);
            QM_LOG_WARN("Unknown desktop window item type. Cannot be opened.");
            return;
        default: QM_LOG_ERROR(QStringLiteral("Unhandled eType = %1").arg(eType)); return;
        }
    }
    if (bMissing)
    {
        myWait(false, QString());
        if (Prompter::information(
                this, tr("Opening Recent Item"),
                tr("The item '%1' cannot be found.\n\nShall the desktop symbol be removed?").arg(pItem->getName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
            removeEntryOfRow(this, pItem.get());
        // The database itself is open by now, so its department graph is shown in place of the
        // missing object, whether or not the user had the symbol removed.
        showThisInExplorerMDI(pExplorerMDI, nullptr, EWT_DEPARTMENT_GRAPH, true, true, HGT_RECENT_DATABASES, true);
    }
    else if (pObject)
    {
        showThisInExplorerMDI(pExplorerMDI, pObject, eWindowType, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    }
    // 7.
    setActiveSubWindow(pExplorerMDI);
    QM_GUARD_END_VOID
}

// Runs from the timer and removes the entry without asking. The row of the icon decides which
// recent list loses the key, and the clone is freed on return.
void AppWin::deleteDesktopItem()
{
    QM_GUARD_BEGIN
    // 1.
    if (!pDesktopWindowItemToRemove)
    {
        QM_WARN_NULL(this->pDesktopWindowItem);
        return;
    }
    const auto pItem = takePending(&pDesktopWindowItemToRemove);
    // 2.
    const QString strKey = pItem->getKey();
    // The key is looked up only in the list of the icon's own row; the same object listed in
    // another row stays there.
    switch (pItem->getRow())
    {
    case DESKTOP_ROW_RECENT_DATABASES:
        RecentThings(HGT_RECENT_DATABASES).removeEntry(strKey);
        updateDesktopWindowRow(DESKTOP_ROW_RECENT_DATABASES);
        if (getDatabaseCount() == 0)
            updateMenusAndToolBars();
        break;
    case DESKTOP_ROW_RECENTLY_VIEWED_ITEMS:
        RecentThings(HGT_RECENTLY_VIEWED_ITEMS).removeEntry(strKey);
        updateDesktopWindowRow(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
        break;
    case DESKTOP_ROW_RECENTLY_DROPPED_ITEMS:
        // This row is rebuilt only if the list reports that an entry was removed.
        if (RecentThings(HGT_RECENTLY_DROPPED_ITEMS).removeEntry(strKey))
            updateDesktopWindowRow(DESKTOP_ROW_RECENTLY_DROPPED_ITEMS);
        break;
    default: QM_LOG_WARN(QStringLiteral("Unhandled iDesktopRow: %1").arg(pItem->getRow())); break;
    }
    QM_GUARD_END_VOID
}

void AppWin::clearDesktopRow()
{
    QM_GUARD_BEGIN
    // 1.
    if (eDesktopRowToClear == DESKTOP_ROW_UNDEFINED)
    {
        QM_LOG_WARN("eRow == undefined");
        return;
    }
    // The request is copied and reset before the work, so it is carried out once, and a request
    // made in the meantime is not wiped out at the end.
    const DESKTOP_WINDOW_ROW eRow = eDesktopRowToClear;
    eDesktopRowToClear = DESKTOP_ROW_UNDEFINED;
    // 2. Clearing also deletes the pictures kept for the entries.
    const HISTORY_GROUP_TYPES eGroupType = DesktopWindowItem::getHistoryGroupType(eRow);
    // The row is refreshed below in either case, even if it has no list to clear.
    if (eGroupType != HGT_NONE)
        RecentThings(eGroupType).clear();
    else
        QM_LOG_WARN("eGroupType == GROUP_TYPE_NONE");
    // 3.
    if (pDesktopWindow)
        pDesktopWindow->updateRow(eRow);
    QM_GUARD_END_VOID
}
