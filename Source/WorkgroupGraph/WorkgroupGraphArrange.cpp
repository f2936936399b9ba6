// The standard arrangement, which only honours the stored positions, and
// the hierarchical arrangements of the canvas menu. Every position goes
// into the workgroups (Workgroup::moveTo), which saves it with the
// database. While an arrangement runs, the notices of the moved workgroups
// wait; the canvas repaints once at its end.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupLine.h"
#include "log4cxx/LogMacros.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace
{
// The cast is unchecked, so the item must be a workgroup; the callers pass entries of
// sub-workgroup lists.
Workgroup* asWorkgroup(Item* pItem)
{
    return static_cast<Workgroup*>(pItem);
}
} // namespace

// Scopes may nest, as when arrange() calls arrangeOnPosition(). Only the outermost one notes what
// the property box shows and sends the held notices at its end.
WorkgroupGraphWorkspace::ArrangingScope::ArrangingScope(WorkgroupGraphWorkspace* pNewCanvas)
    : pCanvas(pNewCanvas), bWasArranging(pNewCanvas->bArranging)
{
    if (!bWasArranging)
    {
        const PropertyBox* pBox = pAppWin ? pAppWin->getPropertyBox(false) : nullptr;
        pCanvas->pShownWhileArranging = pBox ? pBox->getCurrentObject() : nullptr;
    }
    pCanvas->bArranging = true;
}

WorkgroupGraphWorkspace::ArrangingScope::~ArrangingScope()
{
    // Reset before the release: while the flag is still set, holdMoveNotice would go on holding
    // whatever the release sets off.
    pCanvas->bArranging = bWasArranging;
    if (!bWasArranging)
        pCanvas->releaseMoveNotices();
}

// True means the notice is held and will be covered at the end of the arrangement; false, outside
// an arrangement or for null, means it is not. No list is kept, just the fact that something moved
// and whether the shown workgroup was among it.
bool WorkgroupGraphWorkspace::holdMoveNotice(Workgroup* pWorkgroup)
{
    if (!bArranging || !pWorkgroup)
        return false;
    bMovedWhileArranging = true;
    if (pWorkgroup == pShownWhileArranging)
        pShownMovedWhileArranging = pWorkgroup;
    return true;
}

// One notice per moved workgroup would reach the navigator and the main
// window with every box: the database hears once that it changed, and the
// property box reloads the workgroup it shows when that one moved.
void WorkgroupGraphWorkspace::releaseMoveNotices()
{
    // The fields are emptied before any notice goes out, so nothing from this arrangement is left
    // for the next, even on the early return.
    QM_GUARD_BEGIN
    const bool bMoved = std::exchange(bMovedWhileArranging, false);
    Workgroup* pShownMoved = std::exchange(pShownMovedWhileArranging, nullptr);
    pShownWhileArranging = nullptr;
    if (!bMoved)
        return;
    if (pOrgaDB && !pOrgaDB->isLoading())
        pOrgaDB->somethingChanged();
    if (pShownMoved)
        PropertyBoxNotices::itemChanged(pShownMoved, true, true);
    QM_GUARD_END_VOID
}

// The arranged mark matters to the row hierarchy: arrangeSubWorkgroups skips a marked box when it
// meets it under a second parent, and shiftSubWorkgroups moves marked boxes only.
void WorkgroupGraphWorkspace::placeBox(WorkgroupControl* pControl, const QPoint& aPoint)
{
    pControl->moveTo(aPoint);
    pControl->setArranged(true);
}

void WorkgroupGraphWorkspace::finishArrangement()
{
    finishArrangement(computeSizeCoveredByObjects(false, false));
}

void WorkgroupGraphWorkspace::finishArrangement(const QRect& aCovered)
{
    // The canvas gets its new size first, because the scroll bar ranges are computed from it.
    recalculateWidgetSize(aCovered);
    move(0, 0);
    if (pWorkgroupGraph)
        pWorkgroupGraph->setScrollBarRanges();
}

// The mode has no influence: the stored positions are applied whichever is passed. A call that
// finds the canvas locked, being destroyed or removing members does nothing and still returns
// true.
bool WorkgroupGraphWorkspace::arrange(bool bScroll, ENUM_ARRANGE_MODES)
{
    QM_GUARD_BEGIN
    unhighlightLine();
    if (bBeingDestroyed)
        return true;
    if ((pWorkgroupGraph && pWorkgroupGraph->bArrangeLocked) || bRemovingMembers)
        return true;
    const ArrangingScope aArranging(this);
    // The wedges are computed anew below when the relations or the boxes
    // changed; moved boxes keep theirs.
    const bool r1 = true;
    const bool r2 = arrangeOnPosition();
    // Only a graph opened for one workgroup, with its canvas at the origin, scrolls to its boxes.
    // Half the window as margin asks for the point near the middle of the view.
    if (bScroll && pTopWorkgroup && pos() == QPoint(0, 0) && pWorkgroupGraph)
    {
        const QPoint aFree = getFreeSpaceLeftAndTop();
        if (aFree.x() > 8 || aFree.y() > 8)
            pWorkgroupGraph->ensureVisible(aFree.x(), aFree.y(), pWorkgroupGraph->width() / 2,
                                           pWorkgroupGraph->height() / 2);
    }
    computeLines();
    repaint();
    return r1 && r2;
    QM_GUARD_END(false)
}

bool WorkgroupGraphWorkspace::arrangeOnPosition()
{
    QM_GUARD_BEGIN
    const ArrangingScope aArranging(this);
    // When this returns true the positions are already dealt with, and the box by box placement
    // below is skipped.
    if (arrangeCompactly(CA_ON_POSITION))
        return true;
    // Collects the height of the unplaced boxes: two of 60 and 40 go to (0, 0) and (0, 60). Boxes
    // with a stored position do not advance it.
    int y = 0;
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        if (!pControl->getWorkgroup())
            continue;
        const QPoint aStored = pControl->getPosition();
        if (aStored == QPoint(0, 0))
        {
            // Never placed: stacked at x 0 without a gap.
            placeBox(pControl, QPoint(0, y));
            y += pControl->getSize().height();
        }
        else
        {
            placeBox(pControl, aStored);
        }
    }
    finishArrangement();
    return true;
    QM_GUARD_END(false)
}

void WorkgroupGraphWorkspace::slotArrangeOnPosition()
{
    arrangeOnPosition();
}

// The position (0, 0) doubles as the mark for never placed. With no boxes at all the answer is
// true.
bool WorkgroupGraphWorkspace::allWorkgroupsNotSet() const
{
    for (const WorkgroupControl* pControl : listWorkgroupControls)
        if (pControl->getWorkgroup() && pControl->getPosition() != QPoint(0, 0))
            return false;
    return true;
}

// Stops at the box that reaches iMinimum; with 2, a single unplaced box gives false.
bool WorkgroupGraphWorkspace::areThereWorkgroupsNotSet(int iMinimum) const
{
    int iCount = 0;
    for (const WorkgroupControl* pControl : listWorkgroupControls)
        if (pControl->getWorkgroup() && pControl->getPosition() == QPoint(0, 0) && ++iCount >= iMinimum)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Levels

void WorkgroupGraphWorkspace::computeLevels()
{
    // Works the boxes off level by level: those without parents start at 0, and each box taken out
    // hands the next level to its sub-workgroups. With A above B above C the rounds take A at 0, B
    // at 1 and C at 2. The arranged marks are cleared on the way, so a hierarchy must run this
    // before it places anything.
    QM_GUARD_BEGIN
    QVector<WorkgroupControl*> aRemaining;
    aRemaining.reserve(listWorkgroupControls.size());
    bool bAnyRoot = false;
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        // -1 stands for no level yet and matches no round below, so such a box stays in the list
        // until it is forced.
        pControl->setLevel(-1);
        if (Workgroup* pWorkgroup = pControl->getWorkgroup())
        {
            if (!pWorkgroup->hasParentWorkgroups())
            {
                pControl->setLevel(0);
                bAnyRoot = true;
            }
            pControl->setArranged(false);
        }
        aRemaining.append(pControl);
    }
    bool bFirstPass = true;
    while (!aRemaining.isEmpty())
    {
        // Reached when every workgroup has a parent or when a pass left boxes without a level, as
        // a loop in the parents does. If X and Y are each other's parents, X is forced to 0 and
        // taken out, Y has no level, and so Y becomes a root too.
        if (!bAnyRoot || !bFirstPass)
        {
            // A forced root; its sub-workgroups get no level from it.
            aRemaining.first()->setLevel(0);
            aRemaining.removeFirst();
            // Nothing left with a level: each pass would only force the
            // next one, so all of them are roots.
            const bool bAnyLevel = std::any_of(aRemaining.cbegin(), aRemaining.cend(),
                                               [](const WorkgroupControl* p) { return p->getLevel() >= 0; });
            if (!bAnyLevel)
            {
                for (WorkgroupControl* pControl : qAsConst(aRemaining))
                    pControl->setLevel(0);
                break;
            }
        }
        bFirstPass = false;
        // Deeper than the arrangements go, the levels are still counted:
        // such a box is no root, it only keeps its place.
        for (int iLevel = 0; !aRemaining.isEmpty(); ++iLevel)
        {
            // Boxes not on this level slide to the front in their old order, and the list is then
            // cut to their number, so one pass removes the whole level.
            int iKept = 0;
            for (int i = 0; i < aRemaining.size(); ++i)
            {
                WorkgroupControl* pControl = aRemaining.at(i);
                if (pControl->getLevel() == iLevel)
                {
                    pControl->setSubWorkgroupsLevel(iLevel + 1);
                    continue;
                }
                aRemaining[iKept++] = pControl;
            }
            aRemaining.resize(iKept);
            // The deeper rounds find nothing when no box is below this level.
            if (std::none_of(aRemaining.cbegin(), aRemaining.cend(),
                             [iLevel](const WorkgroupControl* p) { return p->getLevel() > iLevel; }))
                break;
        }
    }
    QM_GUARD_END_VOID
}

// Needs the levels from computeLevels. Boxes outside 0 to WG_MAX_LEVEL add no height to any row,
// though they are part of the total handed on.
void WorkgroupGraphWorkspace::computeYPosPerLevel()
{
    QM_GUARD_BEGIN
    int aiMaxHeight[WG_MAX_LEVEL + 1] = {};
    int aiCount[WG_MAX_LEVEL + 1] = {};
    for (const WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        const int iLevel = pControl->getLevel();
        if (iLevel >= 0 && iLevel <= WG_MAX_LEVEL)
        {
            aiMaxHeight[iLevel] = std::max(aiMaxHeight[iLevel], pControl->getSize().height());
            ++aiCount[iLevel];
        }
    }
    setYPosPerLevel(aiMaxHeight, aiCount, listWorkgroupControls.size());
    QM_GUARD_END_VOID
}

// Each row starts below the tallest box of the row above. With heights 60 and 40 and a distance of
// 15 the rows start at 8, 83 and 138. n counts the boxes still to come, so the loop ends after the
// last filled level and leaves later entries untouched. The array needs WG_MAX_LEVEL + 2 entries,
// since each round writes the one after its own.
void WorkgroupGraphWorkspace::setYPosPerLevel(const int* aiMaxHeight, const int* aiCount, int n)
{
    // The gap between two levels is the vertical distance.
    const int iDifY = pWorkgroupGraph ? pWorkgroupGraph->iDifY : 15;
    iYPosPerLevel[0] = 8;
    for (int iLevel = 0; iLevel <= WG_MAX_LEVEL && n > 0; ++iLevel)
    {
        iYPosPerLevel[iLevel + 1] = aiCount[iLevel] > 0 ? iYPosPerLevel[iLevel] + aiMaxHeight[iLevel] + iDifY : 0;
        n -= aiCount[iLevel];
        if (aiCount[iLevel] == 0)
            break;
    }
}

int WorkgroupGraphWorkspace::getYPosForLevel(int iLevel) const
{
    return iLevel >= 0 && iLevel <= WG_MAX_LEVEL + 1 ? iYPosPerLevel[iLevel] : 0;
}

// Lays the sub-workgroups of one box in the row of iLevel from iX on, each above its own tree, and
// returns the span they take. iLast 0 means nothing was placed, and the caller then treats the box
// as one without subs. Levels and row heights must have been computed before; the limit on iLevel
// ends the recursion even if the parents form a loop.
LRange WorkgroupGraphWorkspace::arrangeSubWorkgroups(WorkgroupControl* pParentControl, int iX, int iLevel)
{
    QM_GUARD_BEGIN
    if (iLevel > WG_MAX_LEVEL)
        return LRange(iX, 0);
    Workgroup* pParent = pParentControl ? pParentControl->getWorkgroup() : nullptr;
    if (!pParent)
        return LRange(iX, 0);
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    const int y = iYPosPerLevel[iLevel];
    int x = iX;
    int iStart = iX;
    int iEnd = 0;
    int iSubEnd = 0;
    const QList<Item*> aListSubs = pParent->getSubWorkgroupsAsList(false);
    for (int k = 0; k < aListSubs.size(); ++k)
    {
        Workgroup* pSub = asWorkgroup(aListSubs.at(k));
        WorkgroupControl* pControl = pSub->getWorkgroupControl();
        // A workgroup with several parents is placed once, under the first one reached whose next
        // row is its level.
        if (!pControl || pControl->isArranged() || pControl->getLevel() != iLevel)
            continue;
        const int w = pControl->getSize().width();
        if (!pSub->hasSubWorkgroup())
        {
            placeBox(pControl, QPoint(x, y));
            x += iDifX + w;
        }
        else
        {
            // The tree below goes first, because the box is centred over the span it returns.
            const LRange r = arrangeSubWorkgroups(pControl, x, iLevel + 1);
            iSubEnd = r.iLast;
            if (r.iLast == 0)
            {
                placeBox(pControl, QPoint(x, y));
                x += iDifX + w;
            }
            else
            {
                // Centres the box: over a span from 100 to 300 a box 80 wide goes to 160 and ends
                // at 240, with 200 in the middle of both.
                int px = (r.iLast - w + r.iFirst) >> 1;
                if (px < 8)
                    px = 8;
                // The box is wider than its tree and would run into its left neighbour. With x
                // 100, a span from 100 to 150 and a width of 90, px is 80: the tree moves 20 to
                // the right and the box goes to 100.
                if (x - px > 0)
                {
                    shiftSubWorkgroups(pSub, x - px, iStart);
                    px = x;
                }
                placeBox(pControl, QPoint(px, y));
                x = r.iLast + iDifX;
                // The next sibling starts behind whichever reaches further, tree or box: in the
                // example above with a distance of 15, 205 for the box against 165 for the tree.
                if (x < px + w + iDifX)
                    x = px + w + iDifX;
            }
        }
        // A first box centred over a wide tree stands right of iX. Starting the span there lets
        // the parent be centred over the boxes of this row, not over their trees.
        if (k == 0 && iStart < pControl->getPosition().x())
            iStart = pControl->getPosition().x();
        iEnd = std::max({iEnd, pControl->getPosition().x() + w, iSubEnd});
    }
    return LRange(iStart, iEnd);
    QM_GUARD_END(LRange(0, 0))
}

void WorkgroupGraphWorkspace::shiftSubWorkgroups(Workgroup* pWorkgroup, int dx, int iFromX)
{
    QSet<const Workgroup*> aPath;
    shiftSubWorkgroups(pWorkgroup, dx, iFromX, &aPath);
}

// Moves the arranged boxes below pWorkgroup by dx. A box left of iFromX or not yet arranged stays,
// and its own subs are not visited through it.
void WorkgroupGraphWorkspace::shiftSubWorkgroups(Workgroup* pWorkgroup, int dx, int iFromX,
                                                 QSet<const Workgroup*>* pPath)
{
    QM_GUARD_BEGIN
    // The path of workgroups walked down to here ends a loop in the
    // stored parents.
    if (!pWorkgroup || pPath->contains(pWorkgroup))
        return;
    pPath->insert(pWorkgroup);
    for (Item* pItem : pWorkgroup->getSubWorkgroupsAsList(false))
    {
        Workgroup* pSub = asWorkgroup(pItem);
        WorkgroupControl* pControl = pSub->getWorkgroupControl();
        if (pControl && pControl->isArranged() && pControl->getPosition().x() >= iFromX)
        {
            pControl->move(dx, 0);
            if (pSub->hasSubWorkgroup())
                shiftSubWorkgroups(pSub, dx, iFromX, pPath);
        }
    }
    // Taken out again on the way back, so the set holds just the ancestors of the current
    // workgroup and not everything visited.
    pPath->remove(pWorkgroup);
    QM_GUARD_END_VOID
}

bool WorkgroupGraphWorkspace::arrangeHierarchicallyLeftToRight(bool bAsk)
{
    QM_GUARD_BEGIN
    if (bAsk &&
        Prompter::warning(pAppWin, tr("Arranging..."),
                          tr("This option will arrange all workgroups levelwise in alphabetical order.\n\nDo you "
                             "want to proceed?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return true;
    // Opened after the question, so the dialog is not part of the arrangement. The held notices go
    // out when the function returns, after the lines and the size are done.
    const ArrangingScope aArranging(this);
    if (arrangeCompactly(CA_ROW_HIERARCHY))
    {
        computeLines();
        update();
        return true;
    }
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    int x = 8;
    // The order is fixed: the row heights are grouped by level, and arrangeSubWorkgroups reads
    // both.
    computeLevels();
    computeYPosPerLevel();
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        Workgroup* pWorkgroup = pControl->getWorkgroup();
        // Boxes of level 1 and deeper are reached through their parents. Those of level 0, forced
        // roots included, form the top row, with x as the next free left edge.
        if (pControl->getLevel() >= 1 || !pWorkgroup)
            continue;
        const int w = pControl->getSize().width();
        if (!pWorkgroup->hasSubWorkgroup())
        {
            placeBox(pControl, QPoint(x, 8));
            x += iDifX + w;
            continue;
        }
        const LRange r = arrangeSubWorkgroups(pControl, x, 1);
        // Nothing was placed below, for instance because the subs already stand under an earlier
        // root, so the box is treated as one without subs.
        if (r.iLast == 0)
        {
            placeBox(pControl, QPoint(x, 8));
            x += iDifX + w;
            continue;
        }
        int px = std::max(8, (r.iLast - w + r.iFirst) >> 1);
        if (x - px > 0)
        {
            // The same correction as in arrangeSubWorkgroups: a root wider than its tree keeps to
            // x, and the tree moves until it is centred below.
            shiftSubWorkgroups(pWorkgroup, x - px, r.iFirst);
            px = x;
        }
        placeBox(pControl, QPoint(px, 8));
        x = std::max(r.iLast + iDifX, px + w + iDifX);
    }
    computeLines();
    finishArrangement();
    update();
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupGraphWorkspace::arrangeHierarchicallyTopToBottom(bool bAsk)
{
    QM_GUARD_BEGIN
    if (bAsk &&
        Prompter::warning(nullptr, tr("Arranging..."),
                          tr("This option will arrange all workgroups in one column, each with its sub "
                             "workgroups.\n\nDo you want to proceed?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return false;
    const ArrangingScope aArranging(this);
    if (arrangeCompactly(CA_COLUMN_HIERARCHY))
    {
        computeLines();
        update();
        return true;
    }
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    const int iDifY = pWorkgroupGraph ? pWorkgroupGraph->iDifY : 15;
    int y = 8;
    // The vertical walk does not read the levels; it goes by the parents and the box sizes.
    computeLevels();
    for (WorkgroupControl* pControl : qAsConst(listWorkgroupControls))
    {
        Workgroup* pWorkgroup = pControl->getWorkgroup();
        if (!pWorkgroup || pWorkgroup->hasParentWorkgroups())
            continue;
        placeBox(pControl, QPoint(8, y));
        const QSize aSize = pControl->getSize();
        if (pWorkgroup->hasSubWorkgroup())
        {
            // The subs form a column to the right, starting level with their parent. A box 120 by
            // 50 at (8, 8) with distances of 15 puts them at x 143; two subs 40 high stand at y 8
            // and 63 and give back 118, so the next root starts at 133.
            const int n = arrangeSubWorkgroupsVertically(pWorkgroup, 8 + aSize.width() + iDifX, y);
            y = std::max(n + iDifY, y + aSize.height() + iDifY);
        }
        else
        {
            y += aSize.height() + iDifY;
        }
    }
    computeLines();
    finishArrangement();
    update();
    return true;
    QM_GUARD_END(false)
}

int WorkgroupGraphWorkspace::arrangeSubWorkgroupsVertically(Workgroup* pParentWorkgroup, int iX, int iY)
{
    QSet<const Workgroup*> aPath;
    return arrangeVertically(pParentWorkgroup, iX, iY, &aPath);
}

void WorkgroupGraphWorkspace::slotArrangeSubWorkgroupsVertically(Workgroup* pParentWorkgroup, int iX, int iY)
{
    arrangeSubWorkgroupsVertically(pParentWorkgroup, iX, iY);
}

// Returns the y below the last sub's block, with the distance already added, or iY when nothing
// was placed.
int WorkgroupGraphWorkspace::arrangeVertically(Workgroup* pWorkgroup, int iX, int iY, QSet<const Workgroup*>* pPath)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("pParentWorkgroup is NULL");
        return iY;
    }
    // A workgroup met again on the way down is a loop in the stored
    // parents; one with several parents is placed under each in turn.
    if (pPath->contains(pWorkgroup))
        return iY;
    pPath->insert(pWorkgroup);
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    const int iDifY = pWorkgroupGraph ? pWorkgroupGraph->iDifY : 15;
    int y = iY;
    for (Item* pItem : pWorkgroup->getSubWorkgroupsAsList(false))
    {
        Workgroup* pSub = asWorkgroup(pItem);
        WorkgroupControl* pControl = pSub->getWorkgroupControl();
        // A sub on the path is an ancestor of this workgroup; placing it here would pull it out of
        // its own column.
        if (!pControl || pPath->contains(pSub))
            continue;
        placeBox(pControl, QPoint(iX, y));
        const QSize aSize = pControl->getSize();
        if (pSub->hasSubWorkgroup())
        {
            const int n = arrangeVertically(pSub, iX + aSize.width() + iDifX, y, pPath);
            y = std::max(n + iDifY, y + aSize.height() + iDifY);
        }
        else
        {
            y += aSize.height() + iDifY;
        }
    }
    // Removing it lets the workgroup be placed again under another parent; the last placement is
    // the one that stands.
    pPath->remove(pWorkgroup);
    return y;
    QM_GUARD_END(iY)
}
