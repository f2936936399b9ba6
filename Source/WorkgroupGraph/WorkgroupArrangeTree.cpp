#include "WorkgroupGraph/WorkgroupArrangeTree.h"

#include "DirtyMarker/DirtyMarker.h"
#include "Graph/Prefetch.h"
#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

#include <QHash>

#include <algorithm>
#include <functional>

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
    for (size_t i = 0; i < n; ++i)
        if (aWorkgroups[i])
            aByAddress.push_back(int(i));
    std::sort(aByAddress.begin(), aByAddress.end(), [this](int a, int b) {
        return std::less<const Workgroup*>()(aWorkgroups[size_t(a)], aWorkgroups[size_t(b)]);
    });
    aBoxesByAddress.resize(n);
    for (size_t i = 0; i < n; ++i)
        aBoxesByAddress[i] = int(i);
    std::sort(aBoxesByAddress.begin(), aBoxesByAddress.end(), [this](int a, int b) {
        return std::less<const WorkgroupControl*>()(aBoxes[size_t(a)], aBoxes[size_t(b)]);
    });
    aWidths.assign(n, 0);
    aHeights.assign(n, 0);
    aSlots.assign(n, Slot());
    iMarksKnownAt = DirtyMarker::resetGeneration();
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
    aByAddress.clear();
    aBoxesByAddress.clear();
    bBoxesKnown = false;
    bSizesRead = false;
    bStoredRead = false;
}

void WorkgroupArrangeTree::readBoxes(quint64 iSizes, bool bStored)
{
    QM_GUARD_BEGIN
    const size_t n = aBoxes.size();
    if (!bSizesRead || iSizes != iSizesRead)
    {
        for (size_t i = 0; i < n; ++i)
        {
            if (i + AHEAD < n)
            {
                const WorkgroupControl* pAhead = aBoxes[i + AHEAD];
                Prefetch::line(pAhead);
                Prefetch::line(reinterpret_cast<const char*>(pAhead) + 63);
            }
            const QSize aSize = aBoxes[i]->getSize();
            aWidths[i] = aSize.width();
            aHeights[i] = aSize.height();
        }
        bSizesRead = true;
        iSizesRead = iSizes;
    }
    // A box without workgroup stands at (0,0), as the box answers.
    for (Slot& rSlot : aSlots)
    {
        rSlot.aStored = QPoint(0, 0);
        rSlot.aPosition = QPoint(0, 0);
        rSlot.iState = 0;
    }
    std::fill(aOnPath.begin(), aOnPath.end(), 0);
    bStoredRead = bStored;
    if (bStored)
    {
        const size_t m = aByAddress.size();
        for (size_t k = 0; k < m; ++k)
        {
            if (k + AHEAD < m)
                Prefetch::line(aWorkgroups[size_t(aByAddress[k + AHEAD])]->getPositionAddress());
            const size_t i = size_t(aByAddress[k]);
            aSlots[i].aStored = aWorkgroups[i]->getPosition();
            aSlots[i].aPosition = aSlots[i].aStored;
        }
    }
    QM_GUARD_END_VOID
}

bool WorkgroupArrangeTree::storePositions(bool bMark, const void* pWatched, Workgroup** ppWatched)
{
    QM_GUARD_BEGIN
    bool bAnyMoved = false;
    if (iMarksKnownAt != DirtyMarker::resetGeneration())
    {
        for (Slot& rSlot : aSlots)
            rSlot.iKnownMarked = 0;
        iMarksKnownAt = DirtyMarker::resetGeneration();
    }
    const size_t m = aByAddress.size();
    for (size_t k = 0; k < m; ++k)
    {
        if (k + AHEAD < m)
        {
            const size_t iAhead = size_t(aByAddress[k + AHEAD]);
            const Workgroup* pAhead = aWorkgroups[iAhead];
            Prefetch::line(pAhead->getPositionAddress());
            // The mark's line only when it is to be read.
            if (bMark && !aSlots[iAhead].iKnownMarked)
                Prefetch::line(static_cast<const DirtyMarker*>(pAhead));
        }
        const size_t i = size_t(aByAddress[k]);
        Workgroup* pWorkgroup = aWorkgroups[i];
        if (!bStoredRead)
            aSlots[i].aStored = pWorkgroup->getPosition();
        if (!(aSlots[i].iState & PLACED))
        {
            aSlots[i].aPosition = aSlots[i].aStored;
            continue;
        }
        if ((aSlots[i].iState & CHANGED_LATER) || aSlots[i].aFirstPlaced != aSlots[i].aStored)
        {
            // A workgroup known marked keeps its mark without a look.
            pWorkgroup->storeArrangedPosition(aSlots[i].aPosition, bMark && !aSlots[i].iKnownMarked);
            if (bMark)
                aSlots[i].iKnownMarked = 1;
            if (pWorkgroup == pWatched)
                *ppWatched = pWorkgroup;
            bAnyMoved = true;
        }
    }
    bStoredRead = true;
    return bAnyMoved;
    QM_GUARD_END(false)
}

void WorkgroupArrangeTree::storeBoxes(bool bLevels)
{
    QM_GUARD_BEGIN
    const size_t n = aBoxes.size();
    if (bBoxesKnown && iBoxesKnownAt == WorkgroupControl::ownStateGeneration())
    {
        for (size_t i = 0; i < n; ++i)
        {
            QPoint aOwn = aBoxOwn[i];
            bool bArranged = aBoxArranged[i] != 0;
            int iLevel = aBoxLevel[i];
            if (aSlots[i].iState & PLACED)
            {
                aOwn = aSlots[i].aPosition;
                bArranged = true;
            }
            if (bLevels)
            {
                // A box without workgroup keeps its mark, as the levels leave it.
                if (aWorkgroups[i])
                    bArranged = aArranged[i] != 0;
                iLevel = aLevels[i];
            }
            WorkgroupControl* pControl = aBoxes[i];
            if (aOwn != aBoxOwn[i])
            {
                pControl->setOwnPosition(aOwn);
                aBoxOwn[i] = aOwn;
            }
            if (bArranged != (aBoxArranged[i] != 0))
            {
                pControl->setArranged(bArranged);
                aBoxArranged[i] = bArranged ? 1 : 0;
            }
            if (iLevel != aBoxLevel[i])
            {
                pControl->setLevel(iLevel);
                aBoxLevel[i] = iLevel;
            }
        }
        iBoxesKnownAt = WorkgroupControl::ownStateGeneration();
        return;
    }
    // Unknown boxes: written and read in the order they lie in memory.
    aBoxOwn.resize(n);
    aBoxArranged.resize(n);
    aBoxLevel.resize(n);
    for (size_t k = 0; k < n; ++k)
    {
        if (k + AHEAD < n)
            Prefetch::line(aBoxes[size_t(aBoxesByAddress[k + AHEAD])]->ownStateAddress());
        const size_t i = size_t(aBoxesByAddress[k]);
        WorkgroupControl* pControl = aBoxes[i];
        if (aSlots[i].iState & PLACED)
        {
            pControl->setOwnPosition(aSlots[i].aPosition);
            pControl->setArranged(true);
        }
        if (bLevels)
        {
            if (aWorkgroups[i])
                pControl->setArranged(aArranged[i] != 0);
            pControl->setLevel(aLevels[i]);
        }
        aBoxOwn[i] = pControl->getOwnPosition();
        aBoxArranged[i] = pControl->isArranged() ? 1 : 0;
        aBoxLevel[i] = pControl->getLevel();
    }
    bBoxesKnown = true;
    iBoxesKnownAt = WorkgroupControl::ownStateGeneration();
    QM_GUARD_END_VOID
}

void WorkgroupArrangeTree::place(int i, const QPoint& aPoint)
{
    const size_t k = size_t(i);
    if (!(aSlots[k].iState & PLACED))
    {
        aSlots[k].iState |= PLACED;
        aSlots[k].aFirstPlaced = aPoint;
    }
    else if (aPoint != aSlots[k].aPosition)
    {
        aSlots[k].iState |= CHANGED_LATER;
    }
    aSlots[k].aPosition = aPoint;
    aArranged[k] = 1;
}

void WorkgroupArrangeTree::shift(int i, int dx)
{
    // Only boxes placed by this arrangement are shifted.
    if (dx == 0)
        return;
    const size_t k = size_t(i);
    aSlots[k].aPosition.rx() += dx;
    aSlots[k].iState |= CHANGED_LATER;
}
