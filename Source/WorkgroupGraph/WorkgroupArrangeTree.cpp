#include "WorkgroupGraph/WorkgroupArrangeTree.h"

#include "Graph/Prefetch.h"
#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

#include <QHash>

namespace
{
// How many boxes ahead a pass over the boxes asks for their lines.
constexpr size_t AHEAD = 16;
} // namespace

bool WorkgroupArrangeTree::build(const QList<WorkgroupControl*>& rBoxes, const OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    clear();
    const size_t n = size_t(rBoxes.size());
    aBoxes.assign(rBoxes.cbegin(), rBoxes.cend());
    aWorkgroups.assign(n, nullptr);
    aFlags.assign(n, 0);
    aChildStart.assign(n + 1, 0);
    QHash<const WorkgroupControl*, int> aNumbers;
    aNumbers.reserve(int(n));
    for (size_t i = 0; i < n; ++i)
    {
        WorkgroupControl* pControl = aBoxes[i];
        aNumbers.insert(pControl, int(i));
        Workgroup* pWorkgroup = pControl->getWorkgroup();
        if (!pWorkgroup)
            continue;
        // The positions are stored and announced through the workgroup's
        // own box and database: another arrangement walks the boxes.
        if (pWorkgroup->getWorkgroupControl() != pControl || pWorkgroup->getOrgaDB() != pOrgaDB)
            return false;
        aWorkgroups[i] = pWorkgroup;
    }
    for (size_t i = 0; i < n; ++i)
    {
        aChildStart[i] = int(aChildren.size());
        Workgroup* pWorkgroup = aWorkgroups[i];
        if (!pWorkgroup)
            continue;
        if (pWorkgroup->hasParentWorkgroups())
            aFlags[i] |= HAS_PARENTS;
        const QList<Item*> aListSubs = pWorkgroup->getSubWorkgroupsAsList(false);
        if (!aListSubs.isEmpty())
            aFlags[i] |= HAS_SUBS;
        for (const Item* pItem : aListSubs)
        {
            const WorkgroupControl* pSubControl = static_cast<const Workgroup*>(pItem)->getWorkgroupControl();
            if (!pSubControl)
            {
                aChildren.push_back(-1);
                continue;
            }
            const auto it = aNumbers.constFind(pSubControl);
            if (it == aNumbers.constEnd())
                return false;
            aChildren.push_back(it.value());
        }
    }
    aChildStart[n] = int(aChildren.size());
    aWidths.assign(n, 0);
    aHeights.assign(n, 0);
    aStored.assign(n, QPoint());
    aPositions.assign(n, QPoint());
    aFirstPlaced.assign(n, QPoint());
    aState.assign(n, 0);
    aLevels.assign(n, -1);
    aArranged.assign(n, 0);
    aOnPath.assign(n, 0);
    bBuilt = true;
    return true;
    QM_GUARD_END(false)
}

bool WorkgroupArrangeTree::isBuiltFrom(quint64 iParentLinks, quint64 iCollection, quint64 iBoxes) const
{
    return bBuilt && iParentLinks == iBuiltParentLinks && iCollection == iBuiltCollection && iBoxes == iBuiltBoxes;
}

void WorkgroupArrangeTree::setBuiltFrom(quint64 iParentLinks, quint64 iCollection, quint64 iBoxes)
{
    iBuiltParentLinks = iParentLinks;
    iBuiltCollection = iCollection;
    iBuiltBoxes = iBoxes;
}

void WorkgroupArrangeTree::clear()
{
    bBuilt = false;
    aBoxes.clear();
    aWorkgroups.clear();
    aFlags.clear();
    aChildStart.clear();
    aChildren.clear();
}

void WorkgroupArrangeTree::readBoxes()
{
    QM_GUARD_BEGIN
    const size_t n = aBoxes.size();
    for (size_t i = 0; i < n; ++i)
    {
        if (i + AHEAD < n)
        {
            const WorkgroupControl* pAhead = aBoxes[i + AHEAD];
            Prefetch::line(pAhead);
            Prefetch::line(reinterpret_cast<const char*>(pAhead) + 63);
            if (const Workgroup* pWorkgroup = aWorkgroups[i + AHEAD])
                Prefetch::line(pWorkgroup->getPositionAddress());
        }
        const QSize aSize = aBoxes[i]->getSize();
        aWidths[i] = aSize.width();
        aHeights[i] = aSize.height();
        // A box without workgroup stands at (0,0), as the box answers.
        aStored[i] = aWorkgroups[i] ? aWorkgroups[i]->getPosition() : QPoint(0, 0);
        aPositions[i] = aStored[i];
        aState[i] = 0;
        aArranged[i] = aBoxes[i]->bArranged ? 1 : 0;
        aLevels[i] = aBoxes[i]->iLevel;
        aOnPath[i] = 0;
    }
    QM_GUARD_END_VOID
}

void WorkgroupArrangeTree::place(int i, const QPoint& aPoint)
{
    const size_t k = size_t(i);
    if (!(aState[k] & PLACED))
    {
        aState[k] |= PLACED;
        aFirstPlaced[k] = aPoint;
    }
    else if (aPoint != aPositions[k])
    {
        aState[k] |= CHANGED_LATER;
    }
    aPositions[k] = aPoint;
    aArranged[k] = 1;
}

void WorkgroupArrangeTree::shift(int i, int dx)
{
    if (dx == 0)
        return;
    const size_t k = size_t(i);
    aPositions[k].rx() += dx;
    aState[k] |= CHANGED_LATER;
    if (!(aState[k] & PLACED))
    {
        // Only placed boxes are shifted; one that was not would have moved
        // from its stored position.
        aState[k] |= PLACED;
        aFirstPlaced[k] = aStored[k];
    }
}

bool WorkgroupArrangeTree::hasMoved(int i) const
{
    const size_t k = size_t(i);
    return (aState[k] & PLACED) && ((aState[k] & CHANGED_LATER) || aFirstPlaced[k] != aStored[k]);
}
