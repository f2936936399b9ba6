// The command slots of the main window: most pass the command on to the
// active document window; the rest need none (new, open, exit, about), are
// carried out a moment later from single-shot timers, or keep the
// drag-and-drop tool windows.

#include "AppWin/AppWin.h"

#include "Databases/Databases.h"
#include "Dialogs/AboutBox.h"
#include "DragAndDrop/DragListDlg.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Item.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMessageBox>

// The commands that only pass on to the document window of the current
// database; without one they log and do nothing.
#define QM_FORWARD_TO_EXPLORER(call)                    \
    QM_GUARD_BEGIN                                      \
    ExplorerMDI* pExplorerMDI = getActiveExplorerMDI(); \
    if (!pExplorerMDI)                                  \
    {                                                   \
        QM_WARN_NULL(pExplorerMDI);                     \
        return;                                         \
    }                                                   \
    pExplorerMDI->call;                                 \
    QM_GUARD_END_VOID

// Carries out the menu and toolbar commands of the main window. Most slots expand a macro that
// looks up the active document window at the moment of the call and hands the command to it, so
// they hold no state. Deferred commands work in two halves: one method starts a timer, in some
// cases after storing an item or a link in a member, and a second one takes that member over,
// empties it and does the work. The drag-and-drop windows are kept in a list of guarded pointers,
// which is read through getDragDropBoxes so that windows already destroyed are skipped.
void AppWin::fileSave()
{
    QM_FORWARD_TO_EXPLORER(save())
}

void AppWin::fileSaveAs()
{
    QM_FORWARD_TO_EXPLORER(saveAs(false))
}

void AppWin::fileExportToPictureFile()
{
    QM_FORWARD_TO_EXPLORER(exportToPictureFile())
}

void AppWin::fileExportToXML()
{
    QM_FORWARD_TO_EXPLORER(exportToXMLFile())
}

void AppWin::editCut()
{
    QM_FORWARD_TO_EXPLORER(editCut())
}

void AppWin::editCopy()
{
    QM_FORWARD_TO_EXPLORER(editCopy())
}

void AppWin::editCopyAsPicture()
{
    QM_FORWARD_TO_EXPLORER(copyAsPicture())
}

void AppWin::editPaste()
{
    QM_FORWARD_TO_EXPLORER(editPaste())
}

void AppWin::editDelete()
{
    QM_FORWARD_TO_EXPLORER(editDelete(false))
}

void AppWin::editSelectAll()
{
    QM_FORWARD_TO_EXPLORER(editSelectAll())
}

void AppWin::createDepartment()
{
    QM_FORWARD_TO_EXPLORER(createDepartment())
}

void AppWin::createMaterial()
{
    QM_FORWARD_TO_EXPLORER(createMaterial())
}

void AppWin::createPerson()
{
    QM_FORWARD_TO_EXPLORER(createPerson())
}

void AppWin::createRole()
{
    QM_FORWARD_TO_EXPLORER(createRole())
}

void AppWin::createWorkgroup()
{
    QM_FORWARD_TO_EXPLORER(createWorkgroup())
}

void AppWin::createTextBox()
{
    QM_FORWARD_TO_EXPLORER(createTextBox())
}

void AppWin::createPictureBox()
{
    QM_FORWARD_TO_EXPLORER(createPictureBox())
}

void AppWin::showDatabaseProperties()
{
    QM_FORWARD_TO_EXPLORER(showDatabaseProperties())
}

void AppWin::showDatabaseConsistency()
{
    QM_FORWARD_TO_EXPLORER(checkDatabaseConsistency())
}

void AppWin::showDatabaseStatistics()
{
    QM_FORWARD_TO_EXPLORER(showDatabaseStatistics())
}

void AppWin::showDatabaseCurrentAccessRights()
{
    QM_FORWARD_TO_EXPLORER(showDatabaseAccessRights())
}

void AppWin::navigateBack()
{
    // The macro puts "pExplorerMDI->" only before the first call, so the second one names the
    // macro's local variable itself. The && lets navigation happen only if stopTourBar() returned
    // true.
    QM_FORWARD_TO_EXPLORER(stopTourBar() && pExplorerMDI->navigateBack())
}

void AppWin::navigateForward()
{
    // Built like navigateBack: a false from stopTourBar() leaves the view where it is.
    QM_FORWARD_TO_EXPLORER(stopTourBar() && pExplorerMDI->navigateForward())
}

void AppWin::zoomIn()
{
    QM_FORWARD_TO_EXPLORER(zoomIn())
}

void AppWin::zoomOut()
{
    QM_FORWARD_TO_EXPLORER(zoomOut())
}

void AppWin::zoom100Percent()
{
    QM_FORWARD_TO_EXPLORER(setZoomFactor(100))
}

#undef QM_FORWARD_TO_EXPLORER

void AppWin::fileNew()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = pDatabases ? pDatabases->createNewDatabase(INTF_XML) : nullptr;
    // A missing database list, a creation that gave nothing and a database that is not valid all
    // end in the same message.
    if (!pOrgaDB || !pOrgaDB->isValid())
        myWait(false, tr("XML database could not be created"));
    QM_GUARD_END_VOID
}

void AppWin::fileOpen()
{
    QM_GUARD_BEGIN
    if (pDatabases)
        pDatabases->openDatabase();
    QM_GUARD_END_VOID
}

// Saves by walking the document windows, not the databases. The results of the single saves are
// not looked at; what is left is asked of the databases afterwards.
void AppWin::fileSaveAll()
{
    QM_GUARD_BEGIN
    for (QMdiSubWindow* pSubWindow : getMdiArea()->subWindowList())
        if (ExplorerMDI* pExplorerMDI = getExplorerMDIOf(pSubWindow))
            pExplorerMDI->save();
    // A database whose save failed still holds its changes: "Save All"
    // stays on for it.
    bool bSomethingLeft = false;
    // This goes over the databases and not the windows, so changes in a database without a window
    // count too. Without a database list nothing is left and the action goes off.
    if (pDatabases)
        for (OrganizationDB* pOrgaDB : pDatabases->getDatabases())
            bSomethingLeft = bSomethingLeft || pOrgaDB->isThereSomethingToSave();
    getAction(AA_FILE_SAVE_ALL)->setEnabled(bSomethingLeft);
    QM_GUARD_END_VOID
}

// Only starts the timer, so the slot returns before a file dialog opens. Whether there is a window
// and a database to import into is tested in importVCFFileTimeout.
void AppWin::fileImportVCFiles()
{
    QM_GUARD_BEGIN
    aTimerVCFImport.start();
    QM_GUARD_END_VOID
}

// Closing is left to the timer, so that the menu or button that called this slot has returned
// before the window goes down.
void AppWin::fileExit()
{
    QM_GUARD_BEGIN
    aTimerClose.start();
    QM_GUARD_END_VOID
}

// Shows the properties in the active document window if there is one, and those of the application
// otherwise.
void AppWin::editShowProperties()
{
    QM_GUARD_BEGIN
    if (ExplorerMDI* pExplorerMDI = getActiveExplorerMDI())
    {
        pExplorerMDI->showProperties();
        return;
    }
    if (PropertyBox* pBox = getPropertyBox(true))
        pBox->setMode(PROP_APPLICATION, true, -1);
    QM_GUARD_END_VOID
}

void AppWin::viewDragAndDropTool()
{
    QM_GUARD_BEGIN
    // The database the user works in; from the desktop, the one last worked in.
    const ExplorerMDI* pExplorerMDI = getActiveExplorerMDI();
    OrganizationDB* pOrgaDB = pExplorerMDI ? pExplorerMDI->getOrgaDB() : nullptr;
    // Also reached when there is an active window that has no database.
    if (!pOrgaDB && pDatabases)
        pOrgaDB = pDatabases->pCurrentOrgaDB;
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    // Each call opens a further box; one that is already open for the same database is not reused.
    createNewDragDropBoxInstance(pOrgaDB);
    QM_GUARD_END_VOID
}

void AppWin::helpAbout()
{
    QM_GUARD_BEGIN
    AboutBox aAboutBox(this);
    // Modal: the box lives on the stack and is gone when the slot returns.
    aAboutBox.exec();
    QM_GUARD_END_VOID
}

void AppWin::helpAboutQt()
{
    QM_GUARD_BEGIN
    QMessageBox::aboutQt(this, tr("About Qt"));
    QM_GUARD_END_VOID
}

// Stops nothing by itself. It raises bCancelRequested, and the running work has to look at the
// flag and end on its own; switching the action off first keeps the user from asking twice.
void AppWin::cancel()
{
    QM_GUARD_BEGIN
    enableCancelAction(false);
    bCancelRequested = true;
    QM_GUARD_END_VOID
}

// Stores the item for showItemRelationsTimeout and returns at once. A null item is refused before
// the member is touched, so a request still waiting stays as it was.
bool AppWin::startShowItemRelationsTimer(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    // A newer request replaces one still waiting; a deleted item is let go.
    pTempItem = pItem;
    aTimerItemRelations.start();
    return true;
    QM_GUARD_END(false)
}

void AppWin::showItemRelationsTimeout()
{
    QM_GUARD_BEGIN
    Item* pItem = pTempItem.data();
    // Emptied before the checks below, so that a request is used up even if it cannot be shown.
    pTempItem.clear();
    // Null when the item was deleted between the request and the timeout, so this is a case to
    // expect and not a broken state.
    if (!pItem)
    {
        logWarn("pTempItem is NULL", __FILE__, Q_FUNC_INFO, __LINE__);
        return;
    }
    OrganizationDB* pOrgaDB = pItem->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    // The item is shown in the window of its own database, which need not be the active one.
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_LOG_NULL(pExplorerMDI);
        return;
    }
    pExplorerMDI->showThis(pItem, EWT_ITEM_GRAPH, true, true, HGT_RECENTLY_VIEWED_ITEMS, false);
    QM_GUARD_END_VOID
}

// Takes ownership of the link: it is deleted here when a newer one replaces it, or in
// openLotusNotesLink after use. The caller must not delete it, nor pass the same link again while
// it is waiting, because the waiting one is deleted first.
bool AppWin::startDroppedLotusNotesLinkTimer(NotesLink* pNotesLink)
{
    QM_GUARD_BEGIN
    // The link still waiting is replaced unopened.
    delete pTempNotesLink;
    pTempNotesLink = pNotesLink;
    // A null link is logged, and the timer still starts; openLotusNotesLink then finds nothing and
    // returns.
    if (!pTempNotesLink)
        QM_LOG_NULL(pTempNotesLink);
    aTimerNotesLink.start();
    return true;
    QM_GUARD_END(false)
}

void AppWin::openLotusNotesLink()
{
    QM_GUARD_BEGIN
    if (!pTempNotesLink)
    {
        QM_LOG_NULL(pTempNotesLink);
        return;
    }
    setFocus(Qt::OtherFocusReason);
    NotesLink* pNotesLink = pTempNotesLink;
    // Emptied before the link is shown: if another link is dropped meanwhile,
    // startDroppedLotusNotesLinkTimer deletes whatever the member holds, and that must not be the
    // link in use here.
    pTempNotesLink = nullptr;
    showDroppedNotesDocumentOrDatabase(pNotesLink);
    delete pNotesLink;
    QM_GUARD_END_VOID
}

void AppWin::importVCFFileTimeout()
{
    QM_GUARD_BEGIN
    ExplorerMDI* pExplorerMDI = getActiveExplorerMDI();
    // Looked up anew, since the active window may have changed or closed since the command was
    // given.
    if (!pExplorerMDI)
    {
        QM_WARN_NULL(pExplorerMDI);
        return;
    }
    OrganizationDB* pOrgaDB = pExplorerMDI->getOrgaDB();
    if (!pOrgaDB)
        return;
    const QStringList strListFiles =
        QFileDialog::getOpenFileNames(this, tr("Please Select the vCard File(s) to Import:"),
                                      aSettings.getLastVCFImportDir(), tr("vCard files (*.vcf)"));
    // An empty list means that the dialog was cancelled; the stored folder then stays unchanged.
    if (strListFiles.isEmpty())
        return;
    // One file is enough, because the dialog picks its files from one folder. It is stored before
    // the import, so the next dialog starts there whatever the import does.
    aSettings.setLastVCFImportDir(QFileInfo(strListFiles.first()).absolutePath());
    pOrgaDB->importVCFiles(strListFiles);
    QM_GUARD_END_VOID
}

// The caller gets the new box to use but not to delete; destroyDragDropBoxes does that for the
// boxes still alive. Null is returned for a missing database or after an exception.
DragListDlg* AppWin::createNewDragDropBoxInstance(OrganizationDB* pOrgaDB)
{
    try
    {
        if (!pOrgaDB)
        {
            QM_LOG_NULL(pOrgaDB);
            return nullptr;
        }
        DragListDlg* pDragListDlg = new DragListDlg(this, pOrgaDB);
        // The list holds QPointer entries, which turn null by themselves when a box is destroyed;
        // nobody has to take it out.
        aListDragListDlgs.append(pDragListDlg);
        pDragListDlg->show();
        return pDragListDlg;
    }
    catch (const std::exception& rException)
    {
        logErrorException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return nullptr;
    }
}

// Returns plain pointers in a list of its own, so callers can loop over it while aListDragListDlgs
// changes. The pointers are good only for use at once, as they are no longer guarded.
QList<DragListDlg*> AppWin::getDragDropBoxes() const
{
    QList<DragListDlg*> listDragListDlgs;
    for (const QPointer<DragListDlg>& pDragListDlg : aListDragListDlgs)
        if (pDragListDlg)
            listDragListDlgs.append(pDragListDlg.data());
    return listDragListDlgs;
}

bool AppWin::updateDragDropBoxes(int iMode, OrganizationDB* pOrgaDB, bool bDepartments, bool bWorkgroups,
                                 bool bFlag3, bool bFlag4, bool bFlag5, bool bFlag6)
{
    try
    {
        // Until the first database has loaded there is nothing to refresh.
        if (!bDragDropToolsActive)
            return true;
        // Stops at the first box that fails; the boxes after it are not updated in that call.
        for (DragListDlg* pDragListDlg : getDragDropBoxes())
            if (!pDragListDlg->updateEntries(iMode, pOrgaDB, bDepartments, bWorkgroups, bFlag3, bFlag4, bFlag5,
                                             bFlag6))
                return false;
        return true;
    }
    catch (const std::exception& rException)
    {
        logErrorException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return false;
    }
}

// Boxes showing this database stay open but are left without one, so they no longer hold a pointer
// to it. Boxes of other databases are not touched.
void AppWin::removeThisOrgaFromDDLists(OrganizationDB* pOrgaDB)
{
    try
    {
        for (DragListDlg* pDragListDlg : getDragDropBoxes())
            if (pDragListDlg->getOrgaDB() == pOrgaDB)
                pDragListDlg->setOrgaDB(nullptr);
    }
    catch (const std::exception& rException)
    {
        logErrorException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

bool AppWin::destroyDragDropBoxes()
{
    try
    {
        // The pointers have to be collected before the member is cleared, since afterwards nothing
        // else here leads to the boxes.
        const QList<DragListDlg*> listDragListDlgs = getDragDropBoxes();
        // Cleared before the deletion, so that code running while a box is destroyed finds no
        // boxes through getDragDropBoxes.
        aListDragListDlgs.clear();
        qDeleteAll(listDragListDlgs);
        return true;
    }
    catch (const std::exception& rException)
    {
        logErrorException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return false;
    }
}
