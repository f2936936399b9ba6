// The edit commands the document window passes on, the highlights, the
// colours, and what the window forwards to its canvas.

#include "WorkgroupGraph/WorkgroupGraph.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

// Answers whether the edit commands are possible and carries them out, and passes highlights,
// colours and box changes on to the canvas. The questions go to aWorkspace, while copy, paste,
// delete and select all go to pOrgaDB, which works on its own selection; without a database they
// log an error and return false. Cut is built from copy and delete. reArrange first gives boxes to
// workgroups that lack them and then arranges the canvas once.
bool WorkgroupGraph::isPastePossible() const
{
    QM_GUARD_BEGIN
    if (!aWorkspace.isEditAllowed())
        return false;
    MyClipboard* pClipboard = pAppWin ? pAppWin->getMyClipboard() : nullptr;
    if (!pClipboard)
        return false;
    // Data in the graph format can be pasted whatever is selected; the box format needs at least
    // one selected workgroup to go to.
    return pClipboard->canSatisfyThis(CF_WORKGROUP_GRAPH) ||
           (aWorkspace.areThereSelectedWorkgroups() && pClipboard->canSatisfyThis(CF_WORKGROUP_BOX));
    QM_GUARD_END(false)
}

bool WorkgroupGraph::isCutPossible() const
{
    return aWorkspace.isSomethingSelected();
}

bool WorkgroupGraph::isCopyPossible() const
{
    return aWorkspace.isSomethingSelected();
}

bool WorkgroupGraph::isDeletePossible() const
{
    return aWorkspace.isSomethingSelected();
}

// The database's selection decides the target: with nothing selected the paste goes to the graph
// as a whole, otherwise onto the selected workgroups.
bool WorkgroupGraph::editPaste()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB is NULL");
        return false;
    }
    const QList<Item*> aListSelected = pOrgaDB->getSelectedWorkgroupsAsList(false, false);
    if (aListSelected.isEmpty())
        return pOrgaDB->pasteOnWorkgroupGraph();
    return pOrgaDB->pasteOnWorkgroups(aListSelected);
    QM_GUARD_END(false)
}

bool WorkgroupGraph::editCopy()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB is NULL");
        return false;
    }
    return pOrgaDB->copySelected();
    QM_GUARD_END(false)
}

bool WorkgroupGraph::editDelete(bool bSilently)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB is NULL");
        return false;
    }
    return pOrgaDB->deleteSelected(bSilently);
    QM_GUARD_END(false)
}

bool WorkgroupGraph::editCut()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB is NULL");
        return false;
    }
    // What was not copied is not deleted.
    if (!editCopy())
        return false;
    // Deletes silently. The result is that of the deletion, so false can also mean that the copy
    // was made but the workgroups are still there.
    return editDelete(true);
    QM_GUARD_END(false)
}

bool WorkgroupGraph::editSelectAll()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB is NULL");
        return false;
    }
    return pOrgaDB->selectAllWorkgroups(true);
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Highlights

QString WorkgroupGraph::getHighlightsDisplayString()
{
    // The count is taken from the canvas at each call. The L in %L2 writes it with the locale's
    // digit grouping, so 1234 reads 1,234 in an English locale.
    QM_GUARD_BEGIN
    return tr("Highlighted: %1 (= %L2 item(s))")
        .arg(aHighlightItems.toString())
        .arg(aWorkspace.countHighlightedItems());
    QM_GUARD_END(QString())
}

bool WorkgroupGraph::resetHighlights()
{
    QM_GUARD_BEGIN
    aHighlightItems.reset();
    // Comes after the reset, because the canvas works from the items it is handed: the other way
    // round it would still show the old highlights.
    aWorkspace.refreshHighlights(&aHighlightItems);
    return true;
    QM_GUARD_END(false)
}

// Brings the canvas in line with aHighlightItems as they stand; resetHighlights is the one that
// empties them first.
void WorkgroupGraph::refreshHighlights()
{
    aWorkspace.refreshHighlights(&aHighlightItems);
}

// ---------------------------------------------------------------------------
// Colours

void WorkgroupGraph::setBkdBrush(const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    Functions::setBkdBrush(this, aBrush);
    // The canvas needs the brush as well as the window, and getBkdBrush reads it back from the
    // canvas alone.
    aWorkspace.setBkdBrush(aBrush);
    QM_GUARD_END_VOID
}

QBrush WorkgroupGraph::getBkdBrush() const
{
    return aWorkspace.getBkdBrush();
}

// ---------------------------------------------------------------------------
// Forwarders

WorkgroupControl* WorkgroupGraph::insertNewWorkgroup(Workgroup* pWorkgroup, bool bArrange)
{
    QM_GUARD_BEGIN
    return aWorkspace.insertNewWorkgroup(pWorkgroup, bArrange);
    QM_GUARD_END(nullptr)
}

// The unnamed flag is ignored, here and in the canvas. pParent may be null, which leaves the new
// workgroup without a parent. A point of (0,0) or (-1,-1) stands for no point: the canvas then
// looks for a free slot from (0,0) in steps of 20 along the diagonal.
WorkgroupControl* WorkgroupGraph::dropNewWorkgroup(Workgroup* pParent, bool, const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    return aWorkspace.dropNewWorkgroup(pParent, false, aPoint);
    QM_GUARD_END(nullptr)
}

bool WorkgroupGraph::itemChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    return aWorkspace.itemChanged(pItem);
    QM_GUARD_END(false)
}

bool WorkgroupGraph::itemDeleted(Item* pItem)
{
    QM_GUARD_BEGIN
    return aWorkspace.itemDeleted(pItem);
    QM_GUARD_END(false)
}

bool WorkgroupGraph::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    return aWorkspace.changeToColorCursor(bColorCursor);
    QM_GUARD_END(false)
}

// Clears bArrangeLocked and leaves it cleared. Without a database no boxes are added, but those
// already on the canvas are still arranged.
bool WorkgroupGraph::reArrange()
{
    QM_GUARD_BEGIN
    bArrangeLocked = false;
    // Workgroups that came in from outside (an import, a paste, a name
    // resolved to a new workgroup) get their boxes: all of them, or those
    // below the workgroup the graph shows.
    if (pOrgaDB)
    {
        Workgroup* pTop = aWorkspace.getTopWorkgroup();
        const QList<Item*> aListWorkgroups =
            pTop ? pTop->getSubWorkgroupTree(false) : pOrgaDB->getWorkgroupsAsList(false, false);
        for (Item* pItem : aListWorkgroups)
        {
            // The cast is unchecked and relies on both lists holding nothing but workgroups.
            Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
            // A workgroup that has its box is passed over, so repeated calls add no second one.
            // The insertion gets false for bArrange, since the single arrange call at the end
            // covers all new boxes together.
            if (!pWorkgroup->getWorkgroupControl() && !pWorkgroup->isDeleted())
                aWorkspace.insertNewWorkgroup(pWorkgroup, false);
        }
    }
    return aWorkspace.arrange(true, AM_STANDARD);
    QM_GUARD_END(false)
}
