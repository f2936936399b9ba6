// The commands that the document window passes on to the department graph:
// the edit commands go to the database, the rest to the canvas.

#include "DepartmentGraph/DepartmentGraph.h"

#include "AppWin/AppWin.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QLocale>

// Passes the window's commands on along two routes: copy, paste, delete and select all go to the
// database, while inserting, busy state, colour cursor and highlights go to the canvas. Cut is a
// copy followed by a silent delete and depends on that order. The database commands log a null
// pOrgaDB and answer false. Cut, copy and delete share one test of the canvas's selection; for
// paste the application's clipboard is asked instead.
Department* DepartmentGraph::getStartDepartment() const
{
    // The QPointer becomes null when the department is deleted, so null can also mean that the
    // start department is gone.
    return pStartDepartment.data();
}

bool DepartmentGraph::editCut()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // What could not be copied must not be lost.
    if (!editCopy())
        return false;
    // A false from here still leaves the copy made; the result alone does not tell a failed copy
    // from a failed deletion.
    return editDelete(true);
    QM_GUARD_END(false)
}

bool DepartmentGraph::editCopy()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->copySelected();
    QM_GUARD_END(false)
}

bool DepartmentGraph::editPaste()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->pasteOnDepartmentGraph();
    QM_GUARD_END(false)
}

bool DepartmentGraph::editDelete(bool bSilently)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->deleteSelected(bSilently);
    QM_GUARD_END(false)
}

bool DepartmentGraph::editSelectAll()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pOrgaDB->selectAllDepartments(true);
    QM_GUARD_END(false)
}

bool DepartmentGraph::isCutPossible() const
{
    return isDeletePossible();
}

bool DepartmentGraph::isCopyPossible() const
{
    return isDeletePossible();
}

// Does not depend on the selection. Without an application window or its clipboard the answer is
// false.
bool DepartmentGraph::isPastePossible() const
{
    QM_GUARD_BEGIN
    MyClipboard* pClipboard = pAppWin ? pAppWin->getMyClipboard() : nullptr;
    return pClipboard && pClipboard->canSatisfyThis(CF_DEPARTMENT_GRAPH);
    QM_GUARD_END(false)
}

// One selected department or one selected business card is enough; cut and copy rely on this
// answer too.
bool DepartmentGraph::isDeletePossible() const
{
    QM_GUARD_BEGIN
    return aWorkspace.areThereSelectedDepartments() || aWorkspace.areThereSelectedBusinessCards();
    QM_GUARD_END(false)
}

bool DepartmentGraph::dropNewDepartment(Department* pParent, int iPosition)
{
    QM_GUARD_BEGIN
    return aWorkspace.dropNewDepartment(pParent, iPosition);
    QM_GUARD_END(false)
}

bool DepartmentGraph::insertNewDepartment(Department* pDepartment)
{
    QM_GUARD_BEGIN
    return aWorkspace.insertNewDepartment(pDepartment);
    QM_GUARD_END(false)
}

bool DepartmentGraph::departmentAdded(Department* pDepartment)
{
    QM_GUARD_BEGIN
    return aWorkspace.departmentAdded(pDepartment);
    QM_GUARD_END(false)
}

void DepartmentGraph::setBusy(bool bBusy)
{
    aWorkspace.setBusy(bBusy);
}

bool DepartmentGraph::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    return aWorkspace.changeToColorCursor(bColorCursor);
    QM_GUARD_END(false)
}

void DepartmentGraph::refreshHighlights()
{
    QM_GUARD_BEGIN
    aWorkspace.refreshHighlights();
    QM_GUARD_END_VOID
}

bool DepartmentGraph::resetHighlights()
{
    QM_GUARD_BEGIN
    aHighlightItems.reset();
    // The items are reset first, so that a refresh that reads them finds them already cleared.
    return aWorkspace.refreshHighlights();
    QM_GUARD_END(false)
}

// The count comes from the canvas and is written in the user's locale, for example 1234 as "1,234"
// in US English.
QString DepartmentGraph::getHighlightsDisplayString()
{
    QM_GUARD_BEGIN
    // One multi-argument replacement: a status label that holds "%1" or
    // "%2" stays as it is.
    return tr("Highlighted: %1 (= %2 item(s))")
        .arg(aHighlightItems.toString(), QLocale().toString(aWorkspace.countHighlightedItems()));
    QM_GUARD_END(QString())
}
