#include "DragAndDrop/DragListDlg.h"

#include "AppWin.h"
#include "log4cxx/LogMacros.h"

DragListDlg::DragListDlg(QWidget* pParent, OrganizationDB* pNewOrgaDB)
    : QDialog(pParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Drag & Drop Tool"));
    setSizeGripEnabled(true);
    resize(168, 361);
    setMinimumSize(120, 200);
    // Each new tool window sits 20 pixels further left and lower.
    if (pAppWin)
    {
        const int iOthers = pAppWin->getDragDropBoxes().count();
        const QRect aMain = pAppWin->geometry();
        move(aMain.x() + aMain.width() - width() - 20 * iOthers, aMain.y() + 20 * iOthers + 10);
    }
    QM_GUARD_END_VOID
}

void DragListDlg::setOrgaDB(OrganizationDB*)
{
    pOrgaDB = nullptr;
}

bool DragListDlg::setMode(int iNewMode, OrganizationDB* pNewOrgaDB)
{
    QM_GUARD_BEGIN
    int iResult = iNewMode;
    if (iNewMode == DRAG_MODE_DEPARTMENT_GRAPH || iNewMode == DRAG_MODE_WORKGROUP_GRAPH)
    {
        const bool bKept = iMode == DRAG_MODE_KEYWORDS || iMode == DRAG_MODE_CATEGORIES ||
                           iMode == DRAG_MODE_ADDRESSBOOK_PERSONS || iMode == DRAG_MODE_ADDRESSBOOK_WORKGROUPS ||
                           iMode == (iNewMode == DRAG_MODE_DEPARTMENT_GRAPH ? DRAG_MODE_DEPARTMENTS
                                                                            : DRAG_MODE_WORKGROUPS);
        iResult = bKept ? iMode
                        : (iNewMode == DRAG_MODE_DEPARTMENT_GRAPH ? DRAG_MODE_DEPARTMENTS : DRAG_MODE_WORKGROUPS);
    }
    pOrgaDB = pNewOrgaDB;
    iMode = iResult;
    return true;
    QM_GUARD_END(false)
}

bool DragListDlg::updateEntries(int, OrganizationDB* pNewOrgaDB, bool, bool, bool, bool, bool, bool)
{
    pOrgaDB = pNewOrgaDB;
    return true;
}
