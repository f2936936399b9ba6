// The menu of a right click on a box, the commands behind it, and the
// removal of the members whose tiles are selected. A database that cannot
// be saved gets no entry that changes it.

#include "WorkgroupGraph/WorkgroupControl.h"

#include "AppWin/AppWin.h"
#include "Graph/MenuEntry.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupCommands.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QMenu>

#include <memory>

// Builds the menu anew for each call, from the state of that moment, and the caller deletes it.
// Without a canvas there is none.
QMenu* WorkgroupControl::createPopupMenu()
{
    QM_GUARD_BEGIN
    if (!pWorkspace)
        return nullptr;
    QMenu* pMenu = new QMenu(pWorkspace);
    // Governs the entries for new, cut, paste and delete. Copy is offered regardless, since it
    // only reads.
    const bool bEdit = pWorkspace->isEditAllowed();
    // qOverload picks the version without arguments. The one taking a bool would receive the
    // checked state of the action, false here, and so would only update a property box that is
    // already visible instead of opening one.
    connect(MenuEntry::add(pMenu, tr("&Properties..."), tr("Change properties of this workgroup")), &QAction::triggered,
            this, qOverload<>(&WorkgroupControl::showProperties));
    pMenu->addSeparator();
    connect(MenuEntry::add(pMenu, tr("Show Item &Relations")), &QAction::triggered, this,
            &WorkgroupControl::openRelationsGraph);
    pMenu->addSeparator();
    connect(
        MenuEntry::add(pMenu, tr("Show This Tree Only"), tr("Shows only this workgroup and workgroups related to it.")),
        &QAction::triggered, this, &WorkgroupControl::showThisTreeOnly);
    pMenu->addSeparator();
    if (isLotusNotesDatabase())
    {
        connect(MenuEntry::add(pMenu, tr("Open this Item in IBM Notes")), &QAction::triggered, this,
                &WorkgroupControl::openInLotusNotes);
        pMenu->addSeparator();
    }
    WorkgroupGraph* pGraph = getWorkgroupGraph();
    if (pGraph && pGraph->isAnimateWorkgroupControls())
    {
        // The text names what the click will do, not the present state: a box shown sized offers
        // the standard size. The same slot serves both texts because it toggles.
        QAction* pAction =
            isAnimated() ? MenuEntry::add(pMenu, tr("Do Not Show &Sized"), tr("Show in standard size without members"))
                         : MenuEntry::add(pMenu, tr("Show &Sized"), tr("show members and vary size"));
        connect(pAction, &QAction::triggered, this, &WorkgroupControl::toggleAnimation);
    }
    pMenu->addSeparator();
    if (bEdit)
    {
        connect(
            MenuEntry::add(pMenu, tr("&New Sub Workgroup"), tr("Create a new workgroup included in this workgroup.")),
            &QAction::triggered, this, &WorkgroupControl::newSubWorkgroup);
        pMenu->addSeparator();
        connect(MenuEntry::add(pMenu, tr("Cu&t"), tr("Cut selected object(s) to clipboard.")), &QAction::triggered,
                this, &WorkgroupControl::editCut);
    }
    connect(MenuEntry::add(pMenu, tr("&Copy"), tr("Copy selected object(s) to clipboard.")), &QAction::triggered, this,
            &WorkgroupControl::editCopy);
    // Without a main window there is no clipboard object, and Paste is left out just as when the
    // clipboard has no workgroup to offer.
    MyClipboard* pClipboard = pAppWin ? pAppWin->getMyClipboard() : nullptr;
    if (bEdit && pClipboard && pClipboard->canSatisfyThis(CF_WORKGROUP_BOX))
        connect(MenuEntry::add(pMenu, tr("&Paste"), tr("Paste clipboard content.")), &QAction::triggered, this,
                &WorkgroupControl::editPaste);
    if (bEdit)
        connect(MenuEntry::add(pMenu, tr("&Delete This Workgroup")), &QAction::triggered, this,
                &WorkgroupControl::deleteWorkgroup);
    pMenu->addSeparator();
    connect(MenuEntry::add(pMenu, tr("&Drag && Drop Tool"), tr("Display a list box for fast drag & drop insertions")),
            &QAction::triggered, this, &WorkgroupControl::openDragAndDropTool);

    // Lists the members by name below the commands, so their properties can be reached without
    // hitting a tile.
    const QStringList strListMembers = getMembersAsStringList();
    if (!strListMembers.isEmpty())
    {
        pMenu->addSeparator();
        OrganizationDB* pOrgaDB = getOrgaDB();
        for (const QString& strName : strListMembers)
        {
            if (strName.isEmpty())
                continue;
            QAction* pAction = pMenu->addAction(strName);
            const QIcon aIcon = pOrgaDB ? pOrgaDB->getIcon4ThisItem(strName, true) : QIcon();
            if (!aIcon.isNull())
                pAction->setIcon(aIcon);
            // All member entries share this slot. It gets no name and tells them apart by the
            // action that sent the signal.
            connect(pAction, &QAction::triggered, this, &WorkgroupControl::showPersonOrMaterialProperties);
        }
    }
    return pMenu;
    QM_GUARD_END(nullptr)
}

void WorkgroupControl::executePopupMenu(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    std::unique_ptr<QMenu> pMenu(createPopupMenu());
    // The point is a position in the canvas widget, still zoomed, which is what mapToGlobal needs;
    // unzooming it would open the menu in the wrong place. exec() runs the chosen command before
    // it returns, and deleting the workgroup may take this box away, so only the local pointer is
    // used afterwards.
    if (pMenu && pWorkspace)
        pMenu->exec(pWorkspace->mapToGlobal(aPoint));
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Commands

void WorkgroupControl::openInLotusNotes()
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("getWorkgroup() is NULL");
        return;
    }
    if (pAppWin)
        pAppWin->openInLotusNotes(pWorkgroup);
    QM_GUARD_END_VOID
}

void WorkgroupControl::openRelationsGraph()
{
    WorkgroupCommands::showItem(pWorkgroup, getOrgaDB(), EWT_ITEM_GRAPH);
}

void WorkgroupControl::showThisTreeOnly()
{
    // Hides nothing in the present graph: the request goes to showItem like the one for the
    // relations, and only the window type differs.
    WorkgroupCommands::showItem(pWorkgroup, getOrgaDB(), EWT_WORKGROUP_GRAPH);
}

// Takes the same way as a new workgroup dropped on the box, with this workgroup as the parent.
void WorkgroupControl::newSubWorkgroup()
{
    QM_GUARD_BEGIN
    if (pWorkspace && pWorkgroup && pWorkspace->isEditAllowed())
        pWorkspace->dropNewWorkgroup(pWorkgroup, false, QPoint(0, 0));
    QM_GUARD_END_VOID
}

void WorkgroupControl::openDragAndDropTool()
{
    WorkgroupCommands::openDragAndDropTool(getOrgaDB(), DRAG_MODE_WORKGROUP_GRAPH);
}

void WorkgroupControl::deleteWorkgroup()
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_WARN("pWorkgroup is NULL");
        return;
    }
    // The menu offers the command only where editing is allowed, but a slot can also be called in
    // other ways, so the permission is asked again.
    if (!pWorkspace || !pWorkspace->isEditAllowed())
        return;
    // The workgroup takes its box with it: nothing of this box is used
    // afterwards.
    pWorkgroup->doDelete(true);
    QM_GUARD_END_VOID
}

void WorkgroupControl::editCut()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_WARN("pOrgaDB is NULL");
        return;
    }
    // The database cuts its whole selection, not this box as such. A right click does not select,
    // so the box is added here or it might be left out; other selected workgroups are cut along
    // with it.
    if (!isSelected())
        setSelected(true, true);
    pOrgaDB->cutSelectedWorkgroups();
    QM_GUARD_END_VOID
}

void WorkgroupControl::editCopy()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_WARN("pOrgaDB is NULL");
        return;
    }
    // As with cutting, the selection is what gets copied, so this box has to be part of it.
    if (!isSelected())
        setSelected(true, true);
    pOrgaDB->copySelectedWorkgroups();
    QM_GUARD_END_VOID
}

void WorkgroupControl::editPaste()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_WARN("pOrgaDB is NULL");
        return;
    }
    if (!isSelected())
        setSelected(true, true);
    // Read after the box was selected, so the list can include it. The content goes to all
    // selected workgroups, not just to this one; with an empty list nothing is pasted.
    const QList<Item*> aListSelected = pOrgaDB->getSelectedWorkgroupsAsList(false, false);
    if (!aListSelected.isEmpty())
        pOrgaDB->pasteOnWorkgroups(aListSelected);
    QM_GUARD_END_VOID
}

void WorkgroupControl::showPersonOrMaterialProperties()
{
    // sender() is valid only while a signal is calling this slot; called directly, it would pass
    // null.
    WorkgroupCommands::showNamedProperties(sender(), getOrgaDB());
}

// ---------------------------------------------------------------------------
// Removing the members whose tiles are selected

bool WorkgroupControl::removeSelectedMembers()
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return true;
    // Works in two passes: collect the items first, remove them afterwards. The list holds items
    // and not tiles, so it does not depend on tiles being rebuilt.
    QList<Item*> aListRemoved;
    // The manager's tile is in neither of the two lists below and is tested separately.
    if (pManagerControl && pManagerControl->isSelected())
        aListRemoved.append(pManagerControl->getItem());
    for (const SortedPersonCtrlList* pList : {&aStandInControls, &aMemberControls})
        for (PersonControl* pTile : *pList)
            if (pTile && pTile->isSelected())
                aListRemoved.append(pTile->getItem());
    // The tiles stay until every removal is done: a removal would otherwise
    // rebuild them under this loop. An outer removal may hold them already.
    const bool bWasLocked = pWorkspace && pWorkspace->isMembersLocked();
    if (pWorkspace)
        pWorkspace->setMembersLocked(true);
    for (Item* pItem : aListRemoved)
    {
        if (!pItem)
            continue;
        // static_cast checks nothing at run time, so the type must be tested first. Items of other
        // types are passed over.
        if (pItem->getItemType() == ORGA_ITEM_PERSON)
            static_cast<Person*>(pItem)->removeFromWorkgroup(pWorkgroup, true);
        else if (pItem->getItemType() == ORGA_ITEM_MATERIAL)
            static_cast<Material*>(pItem)->removeFromWorkgroup(pWorkgroup, true);
    }
    amountOfPersonsChanged();
    // Restores the earlier state instead of simply unlocking. If an outer removal had set the
    // lock, bWasLocked is true and the tiles stay held until that one is done; otherwise they are
    // released here.
    if (pWorkspace)
        pWorkspace->setMembersLocked(bWasLocked);
    // Follows the restoring of the lock, so that the tiles can be built again without the removed
    // members.
    setMembers(true);
    if (OrganizationDB* pOrgaDB = getOrgaDB())
        pOrgaDB->somethingChanged();
    // Also the answer when no tile was selected or the box has no workgroup, so true does not
    // prove that somebody was removed.
    return true;
    QM_GUARD_END(false)
}
