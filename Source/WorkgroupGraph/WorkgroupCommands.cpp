/*
 * Free functions that turn an action in the workgroup graph into a call on the database, its
 * document window, the main window or a prompt. They keep no state: each works only from its
 * arguments and the global pAppWin, and those that need an object return early when the pointer to
 * it is null.
 */
#include "WorkgroupGraph/WorkgroupCommands.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragListDlg.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QCoreApplication>

namespace WorkgroupCommands
{
void showItem(Item* pItem, OrganizationDB* pOrgaDB, EXPLORER_WINDOW_TYPES eWindowType)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB is NULL");
        return;
    }
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_LOG_ERROR("pExplorerMDI is NULL");
        return;
    }
    pExplorerMDI->showThis(pItem, eWindowType, true, true, HGT_RECENTLY_VIEWED_ITEMS, true);
    QM_GUARD_END_VOID
}

void openDragAndDropTool(OrganizationDB* pOrgaDB, DRAG_MODE eMode)
{
    QM_GUARD_BEGIN
    DragListDlg* pTool = pAppWin ? pAppWin->createNewDragDropBoxInstance(pOrgaDB) : nullptr;
    // A missing main window ends here as well as a failed creation.
    if (!pTool)
    {
        QM_LOG_WARN("There is not enough memory to open another Drag&Drop tool.");
        return;
    }
    pTool->setMode(eMode, pOrgaDB);
    QM_GUARD_END_VOID
}

void showNamedProperties(QObject* pSender, OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    QAction* pAction = qobject_cast<QAction*>(pSender);
    // The cast gives null both for a null sender and for one that is not a QAction.
    if (!pAction)
    {
        QM_LOG_WARN("pAction is NULL");
        return;
    }
    if (pOrgaDB && !pAction->text().isEmpty())
        pOrgaDB->showPersonOrMaterialProperties(pAction->text());
    QM_GUARD_END_VOID
}

bool askDropHierarchically()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    // The context is spelled out because a free function has no tr() of its own; the texts are
    // looked up under this name. Any answer but Yes counts as no.
    return Prompter::question(nullptr, QCoreApplication::translate("WorkgroupControl", "Dropping Workgroups..."),
                              QCoreApplication::translate("WorkgroupControl",
                                                          "Do you want the workgroups to be dropped hierarchically?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    QM_GUARD_END(false)
}
} // namespace WorkgroupCommands
