// The tiles of a box: built from the workgroup's manager, stand-ins and
// members, placed on the ellipse or in two rows, found by point, and taken
// away when the item they show goes.

#include "WorkgroupGraph/WorkgroupControl.h"

#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupEllipse.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QSet>

#include <algorithm>

int WorkgroupControl::countPersonControls() const
{
    return aMemberControls.count() + aStandInControls.count() + (pManagerControl ? 1 : 0);
}

// Callers pass either a person or a material and null for the other. The cast to Material is not
// checked at run time, so pMaterial must come from a list of materials.
void WorkgroupControl::appendTile(SortedPersonCtrlList* pList, Person* pPerson, Item* pMaterial,
                                  const QBrush& aTileBrush, const QSize& aTileSize)
{
    pList->append(new PersonControl(this, pPerson, static_cast<Material*>(pMaterial), false, aTileSize, aTileBrush));
}

// Throws away all tiles and builds them anew from the workgroup. Pointers to tiles taken before
// the call must not be used after it, unless the call returned early for a deleted workgroup or
// locked members.
bool WorkgroupControl::setMembers(bool bArrangeGraph)
{
    QM_GUARD_BEGIN
    if (pWorkgroup && pWorkgroup->isDeleted())
    {
        QM_LOG_WARN("pWorkgroup has been deleted.");
        return true;
    }
    // Raised before the lock is looked at, so that a rebuild refused by the lock leaves a mark
    // that the tiles no longer match the workgroup.
    bMembersOutdated = true;
    if (pWorkspace && pWorkspace->isMembersLocked())
        return true;
    // Must be read before the tiles are cleared; the comparison below uses it to tell whether the
    // number of tiles has changed.
    const int iOldCount = countPersonControls();
    clearControls();
    bMembersOutdated = false;

    // If one of these conditions fails, the box is left without tiles. The old ones are already
    // gone, which is how switching the animation off or zooming far out empties the disc.
    WorkgroupGraph* pGraph = getWorkgroupGraph();
    if (pGraph && pGraph->isAnimateWorkgroupControls() && isAnimated() && getZoomFactor() >= WG_MIN_TILE_ZOOM &&
        pWorkgroup)
    {
        // Every geometry of the graph is at 100 %; the painter zooms.
        const QSize aTileSize(WG_TILE_SIDE, WG_TILE_SIDE);
        const QBrush aTileBrush(pWorkgroup->getBkdColor(), Qt::SolidPattern);
        Person* pManager = pWorkgroup->getManager();
        if (pManager)
            pManagerControl = new PersonControl(this, pManager, nullptr, true, aTileSize, aTileBrush);
        const StandIns aStandIns = pWorkgroup->getStandIns();
        QSet<const Item*> aShownStandIns;
        for (Item* pItem : aStandIns.getPersons())
        {
            appendTile(&aStandInControls, static_cast<Person*>(pItem), nullptr, aTileBrush, aTileSize);
            aShownStandIns.insert(pItem);
        }
        for (Item* pItem : aStandIns.getMaterials())
        {
            appendTile(&aStandInControls, nullptr, pItem, aTileBrush, aTileSize);
            aShownStandIns.insert(pItem);
        }
        // A member who is the manager or a stand-in is shown once, there;
        // a material resource as well as a person.
        for (Item* pItem : pWorkgroup->getMembers().getMembersAsList(ORGA_ITEM_PERSON, true))
            if (pItem != pManager && !aShownStandIns.contains(pItem))
                appendTile(&aMemberControls, static_cast<Person*>(pItem), nullptr, aTileBrush, aTileSize);
        // No comparison with the manager is needed here, because the manager is a person.
        for (Item* pItem : pWorkgroup->getMembers().getMembersAsList(ORGA_ITEM_MATERIAL, true))
            if (!aShownStandIns.contains(pItem))
                appendTile(&aMemberControls, nullptr, pItem, aTileBrush, aTileSize);
    }
    // One member swapped for another keeps the count, so the tiles are merely placed and the graph
    // is not laid out again, even if bArrangeGraph is true.
    if (countPersonControls() == iOldCount)
    {
        arrangePersonControls();
    }
    else
    {
        if (pWorkspace)
            resize(pWorkspace->getControlSize());
        // Comes after resize, since the tile positions are derived from the size of the box, and
        // before the graph is laid out.
        arrangePersonControls();
        if (bArrangeGraph && pWorkspace)
            pWorkspace->arrange(true, AM_STANDARD);
    }
    strStatusText = buildStatusText(false);
    return true;
    QM_GUARD_END(true)
}

// The flag only changes the wording for counts other than one; the figure comes from
// countMembers() in both cases.
QString WorkgroupControl::buildStatusText(bool bMemberOrMembers) const
{
    if (!pWorkgroup)
        return QString();
    QString strText = tr("Workgroup '%1'").arg(pWorkgroup->getName(false, false, false));
    const QString strManager = pWorkgroup->getManagerName();
    if (!strManager.isEmpty())
        strText += tr("\nManager: '%1'").arg(strManager);
    else
        strText += tr("\nno manager");
    const int iMembers = countMembers();
    if (bMemberOrMembers)
        strText += iMembers == 1 ? tr(", 1 member") : tr(", %L1 member(s)").arg(iMembers);
    else
        strText += iMembers == 1 ? tr(", 1 member") : tr(", %L1 members").arg(iMembers);
    return strText;
}

// Positions set here are relative to the box's top left corner and at 100 %, so moving the box or
// zooming does not call for a new arrangement.
void WorkgroupControl::arrangePersonControls()
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || pWorkgroup->isDeleted())
        return;
    recalculateSize();
    WorkgroupGraph* pGraph = getWorkgroupGraph();
    if (countMembers() == 0 || !pGraph || !pGraph->isAnimateWorkgroupControls() || !isAnimated())
        return;
    const int W = aSize.width();
    const int H = aSize.height();
    const int e = int(0.8 * H);
    // The same area as the upper ellipse in myPaint; the two must be changed together. With H =
    // 100 it starts at y = 10 and is 80 high.
    const QRect aMemberRect(0, H - e - 10, W, e);

    if (Person* pManager = pWorkgroup->getManager())
        if (PersonControl* pTile = getManagerControl(pManager))
        {
            pTile->setPosition(QPoint((W >> 1) - 10, aMemberRect.top() - 10));
            // Makes sure the manager's tile is not placed a second time among the members. If
            // getManagerControl has just moved it out of the list, nothing is left to remove.
            aMemberControls.removeOne(pTile);
        }
    int x = (W >> 1) - ((aStandInControls.count() * WG_TILE_SIDE) >> 1);
    for (PersonControl* pTile : aStandInControls)
    {
        pTile->setPosition(QPoint(x, aMemberRect.top() + 10));
        x += WG_TILE_SIDE;
    }
    // Counted only now, because the manager's tile may have left the list above.
    const int n = aMemberControls.count();
    if (n > WorkgroupEllipse::MAX_ON_ELLIPSE)
    {
        arrangeMembersInRows(aMemberRect);
        return;
    }
    // With W = 200 and H = 100, a is 100, b is 39 and the centre is (100, 27). A single member has
    // the offset (-10, 38) and so lands at (90, 65), at the bottom middle of the disc.
    const int a = aMemberRect.width() >> 1;
    const int b = (aMemberRect.height() >> 1) - 1;
    const int cx = aMemberRect.left() + a;
    const int cy = aMemberRect.top() + b - 22;
    // The slots run from the middle outwards, so each tile is looked up by iIndex and not by the
    // slot's place in the result.
    for (const WorkgroupEllipseSlot& rSlot : WorkgroupEllipse::computeSlots(n, a, b))
        if (PersonControl* pTile = aMemberControls.at(rSlot.iIndex))
            pTile->setPosition(QPoint(cx, cy) + rSlot.aOffset);
    update();
    QM_GUARD_END_VOID
}

// Used when there are too many members for the ellipse. The first half of the list fills the upper
// row and the rest the lower one; with an odd count the lower row gets the extra tile.
void WorkgroupControl::arrangeMembersInRows(const QRect& aMemberRect)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || pWorkgroup->isDeleted())
        return;
    const int fh = pWorkspace ? QFontMetrics(pWorkspace->font()).height() : QFontMetrics(aFont).height();
    const int iHalf = aMemberRect.height() >> 1;
    // The rows leave a gap for the name between them. With a top of 10, a half height of 40 and a
    // font height of 16, the upper row starts at 20 and the lower at 64, while a line centred on
    // the disc spans 42 to 58.
    const int y1 = aMemberRect.top() + iHalf - (fh >> 1) - 22;
    const int y2 = aMemberRect.top() + iHalf + (fh >> 1) + 6;
    const int n = aMemberControls.count();
    // Last index of the upper row. With n = 31 it is 14, so 15 tiles go above and 16 below.
    const int f = (n >> 1) - 1;
    // Both rows start at the same x, never left of the box's edge. With a width of 400 and n = 31
    // that is 200 - 7 * 22 = 46.
    const int x0 = std::max(0, (aMemberRect.width() >> 1) - (f >> 1) * 22);
    int x1 = x0;
    int x2 = x0;
    for (int i = 0; i < n; ++i)
    {
        PersonControl* pTile = aMemberControls.at(i);
        if (i <= f)
        {
            pTile->setPosition(QPoint(x1, y1));
            x1 += WG_TILE_SIDE;
        }
        else
        {
            pTile->setPosition(QPoint(x2, y2));
            x2 += WG_TILE_SIDE;
        }
    }
    update();
    QM_GUARD_END_VOID
}

bool WorkgroupControl::clearControls()
{
    QM_GUARD_BEGIN
    bool bResult = true;
    if (pManagerControl)
    {
        PersonControl* pTile = pManagerControl;
        // Cleared before the tile is deleted, so that nothing called on the way can reach it
        // through this box.
        pManagerControl = nullptr;
        bResult = pTile->doDelete();
    }
    // The call stands left of && on purpose: the other way round, one failure would skip the
    // remaining lists and leave their tiles behind.
    bResult = aStandInControls.deleteAll() && bResult;
    bResult = aMemberControls.deleteAll() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// A tile's position is relative to its box, so the box's position is added. The result is at 100 %
// and still has to go through getZoomedRect before it is handed to the workspace.
QRect WorkgroupControl::tileRect(const PersonControl* pPersonControl) const
{
    return QRect(getPosition() + pPersonControl->getPosition(), pPersonControl->getSize());
}

PersonControl* WorkgroupControl::getPersonControl(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    const QPoint p = aPoint - getPosition();
    auto hits = [&p](const PersonControl* pTile) {
        return pTile && QRect(pTile->getPosition(), pTile->getSize()).contains(p);
    };
    if (hits(pManagerControl))
        return pManagerControl;
    for (PersonControl* pTile : aStandInControls)
        if (hits(pTile))
            return pTile;
    for (PersonControl* pTile : aMemberControls)
        if (hits(pTile))
            return pTile;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Not a plain getter: if there is no manager tile yet, a member tile showing pManager is promoted,
// which takes it out of the member list. An existing manager tile is returned without comparing it
// with pManager.
PersonControl* WorkgroupControl::getManagerControl(Person* pManager)
{
    QM_GUARD_BEGIN
    if (!pManager)
        return nullptr;
    if (pManagerControl)
        return pManagerControl;
    for (PersonControl* pTile : aMemberControls)
        if (pTile && pTile->showsThis(pManager))
        {
            pManagerControl = pTile;
            // This changes the list being walked, so the loop has to be left at once.
            aMemberControls.removeOne(pTile);
            return pTile;
        }
    return nullptr;
    QM_GUARD_END(nullptr)
}

bool WorkgroupControl::itemDeleted(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
        return true;
    // Every tile that shows the item goes at once, the manager's and the
    // stand-ins' too: none may keep a pointer to a deleted item.
    bool bRemoved = false;
    bool bResult = true;
    if (pManagerControl && pManagerControl->showsThis(pItem))
    {
        PersonControl* pTile = pManagerControl;
        pManagerControl = nullptr;
        bResult = pTile->doDelete();
        bRemoved = true;
    }
    // Walks backwards, so that removing an entry does not shift those still to be checked.
    for (SortedPersonCtrlList* pList : {&aStandInControls, &aMemberControls})
        for (int i = pList->count() - 1; i >= 0; --i)
        {
            PersonControl* pTile = pList->at(i);
            if (pTile && pTile->showsThis(pItem))
            {
                pList->removeAt(i);
                bResult = pTile->doDelete() && bResult;
                bRemoved = true;
            }
        }
    if (bRemoved)
    {
        // The remaining tiles close the gap at once, while the flag records that they were not
        // rebuilt from the workgroup.
        bMembersOutdated = true;
        arrangePersonControls();
    }
    return bResult;
    QM_GUARD_END(false)
}

// Returns true as well when no tile shows the item, so the result does not tell whether anything
// was found.
bool WorkgroupControl::invalidateItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup || pWorkgroup->isDeleted())
        return true;
    if (pManagerControl && pManagerControl->showsThis(pItem))
    {
        invalidatePersonControl(pManagerControl);
        return true;
    }
    for (const SortedPersonCtrlList* pList : {&aStandInControls, &aMemberControls})
        for (PersonControl* pTile : *pList)
            if (pTile && pTile->showsThis(pItem))
                invalidatePersonControl(pTile);
    return true;
    QM_GUARD_END(false)
}

// Only asks for a later repaint. The margin of 2 is added before zooming and so grows with it.
void WorkgroupControl::invalidatePersonControl(PersonControl* pPersonControl)
{
    QM_GUARD_BEGIN
    if (!pPersonControl)
    {
        QM_LOG_WARN("pPersonControl is NULL");
        return;
    }
    if (pWorkspace)
        pWorkspace->update(getZoomedRect(tileRect(pPersonControl).adjusted(-2, -2, 2, 2)));
    QM_GUARD_END_VOID
}

// Outside a bulk selection the tile is painted before this returns; during one the request is
// queued, as in repaint().
void WorkgroupControl::repaintPersonControl(PersonControl* pPersonControl)
{
    QM_GUARD_BEGIN
    if (!pPersonControl || !pWorkspace)
        return;
    if (pWorkspace->isBulkSelection())
        pWorkspace->update(getZoomedRect(tileRect(pPersonControl).adjusted(-2, -2, 2, 2)));
    else
        pWorkspace->repaint(getZoomedRect(tileRect(pPersonControl).adjusted(-2, -2, 2, 2)));
    QM_GUARD_END_VOID
}

QStringList WorkgroupControl::getMembersAsStringList() const
{
    QM_GUARD_BEGIN
    QStringList strListNames;
    auto add = [&strListNames](const PersonControl* pTile) {
        if (!pTile)
            return;
        if (pTile->getPerson())
            strListNames.append(pTile->getPerson()->getFirstFullName());
        else if (pTile->getMaterial())
            strListNames.append(pTile->getMaterial()->getName(false, false, false));
    };
    add(pManagerControl);
    for (const PersonControl* pTile : aStandInControls)
        add(pTile);
    for (const PersonControl* pTile : aMemberControls)
        add(pTile);
    return strListNames;
    QM_GUARD_END(QStringList())
}

void WorkgroupControl::selectMembers(bool)
{
    QM_GUARD_BEGIN
    if (pManagerControl)
        pManagerControl->setSelected(false);
    for (const SortedPersonCtrlList* pList : {&aStandInControls, &aMemberControls})
        for (PersonControl* pTile : *pList)
            if (pTile)
                pTile->setSelected(false);
    QM_GUARD_END_VOID
}

bool WorkgroupControl::areThereselectMembers() const
{
    QM_GUARD_BEGIN
    if (pManagerControl && pManagerControl->isSelected())
        return true;
    for (const SortedPersonCtrlList* pList : {&aStandInControls, &aMemberControls})
        for (PersonControl* pTile : *pList)
            if (pTile && pTile->isSelected())
                return true;
    return false;
    QM_GUARD_END(false)
}
