// A box's highlight state, its selection, its detaching from the
// workgroup, and what the workgroup tells it (name, parents, members,
// animation).

#include "WorkgroupGraph/WorkgroupControl.h"

#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

// With no highlight active, the box and its tiles all go back to normal. Otherwise each one is
// judged by its own item, so a faded box can hold a highlighted tile and the other way round.
// Highlighted or faded are the only outcomes then; normal is not used.
bool WorkgroupControl::refreshHighlights(HighlightItems* pHighlightItems)
{
    QM_GUARD_BEGIN
    if (!pWorkgroupGraph)
    {
        QM_LOG_ERROR("this->pWorkgroupGraph is NULL");
        return false;
    }
    if (!pHighlightItems)
    {
        QM_LOG_ERROR("pHighlightItems is NULL");
        return false;
    }
    if (!pHighlightItems->isAnyHighlightActive())
    {
        setItemDisplayState(IDS_NORMAL);
        setMemberDisplayMode(IDS_NORMAL);
        return true;
    }
    setItemDisplayState(pHighlightItems->shallThisItemBeHighlighted(pWorkgroup) ? IDS_HIGHLIGHTED : IDS_FADED);
    auto refresh = [pHighlightItems](PersonControl* pTile) {
        if (pTile)
            pTile->setItemDisplayState(pHighlightItems->shallThisItemBeHighlighted(pTile->getItem()) ? IDS_HIGHLIGHTED
                                                                                                     : IDS_FADED);
    };
    refresh(pManagerControl);
    for (PersonControl* pTile : aStandInControls)
        refresh(pTile);
    for (PersonControl* pTile : aMemberControls)
        refresh(pTile);
    return true;
    QM_GUARD_END(false)
}

// The early return spares a repaint when a refresh leaves the state as it was, which matters when
// every box of a graph is refreshed.
void WorkgroupControl::setItemDisplayState(ITEM_DISPLAY_STATE eState)
{
    if (eState == eItemDisplayState)
        return;
    eItemDisplayState = eState;
    update();
}

void WorkgroupControl::setMemberDisplayMode(ITEM_DISPLAY_STATE eState)
{
    QM_GUARD_BEGIN
    if (pManagerControl)
        pManagerControl->setItemDisplayState(eState);
    for (SortedPersonCtrlList* pList : {&aStandInControls, &aMemberControls})
        for (PersonControl* pTile : *pList)
            if (pTile)
                pTile->setItemDisplayState(eState);
    QM_GUARD_END_VOID
}

int WorkgroupControl::countHighlightedMembers() const
{
    QM_GUARD_BEGIN
    return aStandInControls.countHighlightedMembers() + aMemberControls.countHighlightedMembers() +
           (pManagerControl && pManagerControl->getItemDisplayState() == IDS_HIGHLIGHTED ? 1 : 0);
    QM_GUARD_END(0)
}

// Compares only against the highlighted state. Calling this with false on a faded box therefore
// changes nothing: it stays faded until setItemDisplayState or an unselect resets it.
void WorkgroupControl::highlight(bool bHighlight)
{
    if (bHighlight == (eItemDisplayState == IDS_HIGHLIGHTED))
        return;
    eItemDisplayState = bHighlight ? IDS_HIGHLIGHTED : IDS_NORMAL;
    update();
}

void WorkgroupControl::setMouseOverFlag(bool bOver)
{
    if (bOver == bMouseOver)
        return;
    bMouseOver = bOver;
    update();
}

void WorkgroupControl::highlightManagerRect(bool bHighlight)
{
    if (bHighlight == bManagerRectHighlighted)
        return;
    bManagerRectHighlighted = bHighlight;
    updateManagerRect();
}

// Unselecting also drops a highlighted or faded state, even if the workgroup is gone. With
// bSelectWorkgroup false the workgroup's own selection is left alone and the box is merely
// redrawn.
void WorkgroupControl::setSelected(bool bSelect, bool bSelectWorkgroup)
{
    QM_GUARD_BEGIN
    if (!bSelect && eItemDisplayState != IDS_NORMAL)
        eItemDisplayState = IDS_NORMAL;
    if (!pWorkgroup || pWorkgroup->isDeleted())
        return;
    // A selection of many boxes at once unselects the other kinds once, not
    // once per box.
    if (bSelectWorkgroup && pWorkgroup->isSelected() != bSelect)
        pWorkgroup->setSelected(bSelect, true, false, !(pWorkspace && pWorkspace->isBulkSelection()));
    update();
    QM_GUARD_END_VOID
}

// Cuts the link between box and workgroup in both directions. The object itself is not freed here;
// afterwards pWorkgroup is null, and methods such as paint and arrangePersonControls return early
// because of it.
bool WorkgroupControl::doDelete(bool bFlag, bool bRemoveFromWorkspace, bool)
{
    QM_GUARD_BEGIN
    if (bRemoveFromWorkspace && pWorkspace)
        pWorkspace->removeWorkgroup(this, bFlag);
    // The workgroup's back pointer is cleared only while it still names this box. If another box
    // has been registered in the meantime, that link must survive.
    if (pWorkgroup && pWorkgroup->getWorkgroupControl() == this)
        pWorkgroup->setWorkgroupControl(nullptr);
    pWorkgroup = nullptr;
    WorkgroupGraphWorkspace::boxesChanged();
    return true;
    QM_GUARD_END(false)
}

// The order matters: the box gets its new size and its tiles their places before the workspace
// lays out the graph, which would otherwise work with the old size.
void WorkgroupControl::nameChanged()
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return;
    strStatusText = buildStatusText(true);
    recalculateSize();
    arrangePersonControls();
    if (pWorkspace)
        pWorkspace->arrange(true, AM_STANDARD);
    if (OrganizationDB* pOrgaDB = getOrgaDB())
        pOrgaDB->somethingChanged();
    update();
    QM_GUARD_END_VOID
}

// Size and tiles of this box are not touched, since a changed relation only affects where the
// boxes stand to each other.
void WorkgroupControl::relationChanged()
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || pWorkgroup->isDeleted())
        return;
    if (OrganizationDB* pOrgaDB = getOrgaDB())
        pOrgaDB->somethingChanged();
    if (pWorkspace)
        pWorkspace->arrange(true, AM_STANDARD);
    update();
    QM_GUARD_END_VOID
}

void WorkgroupControl::amountOfPersonsChanged()
{
    if (pWorkgroup && !pWorkgroup->isDeleted() && pWorkspace)
        pWorkspace->arrange(true, AM_STANDARD);
}

void WorkgroupControl::setAnimation(bool bAnimate, bool)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || bAnimate == isAnimated())
        return;
    // Stored before setMembers, which asks isAnimated() whether tiles are to be built.
    pWorkgroup->setAnimation(bAnimate, false);
    if (pWorkspace)
        resize(pWorkspace->getControlSize());
    // False keeps setMembers from laying out the graph itself, as that follows below in any case.
    setMembers(false);
    if (pWorkspace)
        pWorkspace->arrange(true, AM_STANDARD);
    QM_GUARD_END_VOID
}

// Stores the flag only. Unlike setAnimation, it neither rebuilds the tiles nor lays out the graph,
// so the box keeps its present tiles until the next setMembers.
void WorkgroupControl::setAnimateFlag(bool bAnimate)
{
    if (pWorkgroup)
        pWorkgroup->setAnimation(bAnimate, false);
}

void WorkgroupControl::toggleAnimation()
{
    setAnimation(!isAnimated(), false);
}
