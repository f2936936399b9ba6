#include "WorkgroupGraph/WorkgroupArrangeTree.h"

#include "DirtyMarker/DirtyMarker.h"
#include "Graph/ParallelChunks.h"
#include "Graph/Prefetch.h"
#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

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
    // First in the canvas's order: the workgroups, and the sub-workgroups
    // as places in the canvas's list.
    std::vector<Workgroup*> aCanvasWorkgroups(n, nullptr);
    aCanvasFlags.assign(n, 0);
    aCanvasChildStart.assign(n + 1, 0);
    QHash<const WorkgroupControl*, int> aPlaces;
    aPlaces.reserve(int(n));
    for (size_t i = 0; i < n; ++i)
    {
        const WorkgroupControl* pControl = rBoxes.at(int(i));
        aPlaces.insert(pControl, int(i));
        Workgroup* pWorkgroup = pControl->getWorkgroup();
        if (!pWorkgroup)
            continue;
        // The positions are stored and announced through the workgroup's
        // own box and database: another arrangement walks the boxes.
        if (pWorkgroup->getWorkgroupControl() != pControl || pWorkgroup->getOrgaDB() != pOrgaDB)
            return false;
        aCanvasWorkgroups[i] = pWorkgroup;
        aCanvasFlags[i] |= HAS_WORKGROUP;
    }
    for (size_t i = 0; i < n; ++i)
    {
        aCanvasChildStart[i] = int(aCanvasChildren.size());
        const Workgroup* pWorkgroup = aCanvasWorkgroups[i];
        if (!pWorkgroup)
            continue;
        if (pWorkgroup->hasParentWorkgroups())
            aCanvasFlags[i] |= HAS_PARENTS;
        const QList<Item*> aListSubs = pWorkgroup->getSubWorkgroupsAsList(false);
        if (!aListSubs.isEmpty())
            aCanvasFlags[i] |= HAS_SUBS;
        for (const Item* pItem : aListSubs)
        {
            const WorkgroupControl* pSubControl = static_cast<const Workgroup*>(pItem)->getWorkgroupControl();
            if (!pSubControl)
            {
                aCanvasChildren.push_back(-1);
                continue;
            }
            const auto it = aPlaces.constFind(pSubControl);
            if (it == aPlaces.constEnd())
                return false;
            aCanvasChildren.push_back(it.value());
        }
    }
    aCanvasChildStart[n] = int(aCanvasChildren.size());

    // The box numbers: on a large graph each top workgroup in the canvas's
    // order followed by its sub-workgroups, depth first, as the
    // hierarchical arrangements go down; then the boxes no top workgroup
    // reaches. The arrangements' descents then walk the arrays forward
    // instead of all over them. A smaller graph's arrays stay in the
    // caches: its boxes keep their places in the canvas's list, which the
    // passes in that order walk forward.
    std::vector<int> aNumbers(n, -1);
    bCanvasNumbers = n < ParallelChunks::threshold();
    if (bCanvasNumbers)
        for (size_t i = 0; i < n; ++i)
            aNumbers[i] = int(i);
    int iNext = 0;
    std::vector<int> aStack;
    const auto numberFrom = [&](size_t iTop) {
        aStack.push_back(int(iTop));
        while (!aStack.empty())
        {
            const size_t i = size_t(aStack.back());
            aStack.pop_back();
            if (aNumbers[i] >= 0)
                continue;
            aNumbers[i] = iNext++;
            const int* pBegin = aCanvasChildren.data() + aCanvasChildStart[i];
            for (const int* p = aCanvasChildren.data() + aCanvasChildStart[i + 1]; p != pBegin; --p)
                if (p[-1] >= 0 && aNumbers[size_t(p[-1])] < 0)
                    aStack.push_back(p[-1]);
        }
    };
    for (size_t i = 0; i < n; ++i)
        if (aCanvasWorkgroups[i] && !(aCanvasFlags[i] & HAS_PARENTS))
            numberFrom(i);
    for (size_t i = 0; i < n; ++i)
        if (aNumbers[i] < 0)
            numberFrom(i);

    aCanvasOrder = aNumbers;
    aBoxes.assign(n, nullptr);
    aWorkgroups.assign(n, nullptr);
    aFlags.assign(n, 0);
    std::vector<size_t> aPlaceOf(n);
    for (size_t i = 0; i < n; ++i)
    {
        const size_t j = size_t(aNumbers[i]);
        aPlaceOf[j] = i;
        aBoxes[j] = rBoxes.at(int(i));
        aWorkgroups[j] = aCanvasWorkgroups[i];
        aFlags[j] = aCanvasFlags[i] & (HAS_PARENTS | HAS_SUBS);
    }
    aChildStart.assign(n + 1, 0);
    aChildren.reserve(aCanvasChildren.size());
    for (size_t j = 0; j < n; ++j)
    {
        aChildStart[j] = int(aChildren.size());
        const size_t i = aPlaceOf[j];
        for (int k = aCanvasChildStart[i]; k < aCanvasChildStart[i + 1]; ++k)
        {
            const int c = aCanvasChildren[size_t(k)];
            aChildren.push_back(c >= 0 ? aNumbers[size_t(c)] : -1);
        }
    }
    aChildStart[n] = int(aChildren.size());
    aPositionSlots.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i)
        if (aWorkgroups[i])
        {
            aPositionSlots[i] = aWorkgroups[i]->getPositionSlot();
            aByAddress.push_back(int(i));
        }
    std::sort(aByAddress.begin(), aByAddress.end(), [this](int a, int b) {
        return std::less<const QPoint*>()(aPositionSlots[size_t(a)], aPositionSlots[size_t(b)]);
    });
    aPositionsByAddress.reserve(aByAddress.size());
    for (const int i : aByAddress)
        aPositionsByAddress.push_back(aPositionSlots[size_t(i)]);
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
    bLevelsKnown = false;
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
    bLevelsKnown = false;
    aBoxes.clear();
    aWorkgroups.clear();
    aFlags.clear();
    aChildStart.clear();
    aChildren.clear();
    aCanvasFlags.clear();
    aCanvasChildStart.clear();
    aCanvasChildren.clear();
    aCanvasOrder.clear();
    aPositionSlots.clear();
    aByAddress.clear();
    aPositionsByAddress.clear();
    aBoxesByAddress.clear();
    bBoxesKnown = false;
    bSizesRead = false;
    bStoredRead = false;
}

void WorkgroupArrangeTree::readBoxes(quint64 iSizes)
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
    bStoredRead = false;
    QM_GUARD_END_VOID
}

bool WorkgroupArrangeTree::storePositions(bool bMark, const void* pWatched, Workgroup** ppWatched)
{
    QM_GUARD_BEGIN
    checkKnownMarks();
    // In the order of the box numbers, on one thread: the copy's arrays are
    // walked forward, and the positions, a table a fraction of their size
    // that stays in the caches, are reached in the order the numbers give.
    // This is faster than walking the table in its own order and reaching
    // the copy's slots all over them, also with that walk in chunks on
    // several threads; chunks in the order of the numbers would write into
    // each other's lines of the table.
    StoreResult aResult;
    const size_t n = aSlots.size();
    for (size_t i = 0; i < n; ++i)
    {
        if (i + AHEAD < n)
        {
            if (QPoint* pAhead = aPositionSlots[i + AHEAD])
                Prefetch::lineForWrite(pAhead);
            // The workgroup's mark's line only when the mark is to be read.
            if (bMark && aWorkgroups[i + AHEAD] && !aSlots[i + AHEAD].iKnownMarked)
                Prefetch::lineForWrite(static_cast<const DirtyMarker*>(aWorkgroups[i + AHEAD]));
        }
        if (!aWorkgroups[i])
            continue;
        Slot& rSlot = aSlots[i];
        if (!bStoredRead)
            rSlot.aStored = *aPositionSlots[i];
        if (!(rSlot.iState & PLACED))
        {
            rSlot.aPosition = rSlot.aStored;
            continue;
        }
        storeIfMoved(i, bMark, pWatched, &aResult);
    }
    bStoredRead = true;
    if (aResult.pWatched)
        *ppWatched = aResult.pWatched;
    return aResult.bAnyMoved;
    QM_GUARD_END(false)
}

void WorkgroupArrangeTree::readStoredPositions()
{
    QM_GUARD_BEGIN
    const size_t m = aByAddress.size();
    for (size_t k = 0; k < m; ++k)
    {
        if (k + AHEAD < m)
            Prefetch::lineForWrite(&aSlots[size_t(aByAddress[k + AHEAD])]);
        Slot& rSlot = aSlots[size_t(aByAddress[k])];
        rSlot.aStored = *aPositionsByAddress[k];
        rSlot.aPosition = rSlot.aStored;
    }
    bStoredRead = true;
    QM_GUARD_END_VOID
}

bool WorkgroupArrangeTree::placesOnPositionsInOnePass() const
{
    return ParallelChunks::chunksFor(aCanvasOrder.size()) > 1;
}

bool WorkgroupArrangeTree::combine(const std::vector<StoreResult>& rResults, Workgroup** ppWatched)
{
    bool bAnyMoved = false;
    for (const StoreResult& rResult : rResults)
    {
        bAnyMoved = bAnyMoved || rResult.bAnyMoved;
        if (rResult.pWatched)
            *ppWatched = rResult.pWatched;
    }
    return bAnyMoved;
}

void WorkgroupArrangeTree::checkKnownMarks()
{
    if (iMarksKnownAt == DirtyMarker::resetGeneration())
        return;
    for (Slot& rSlot : aSlots)
        rSlot.iKnownMarked = 0;
    iMarksKnownAt = DirtyMarker::resetGeneration();
}

void WorkgroupArrangeTree::storeIfMoved(size_t i, bool bMark, const void* pWatched, StoreResult* pResult)
{
    Slot& rSlot = aSlots[i];
    if (!(rSlot.iState & CHANGED_LATER) && rSlot.aFirstPlaced == rSlot.aStored)
        return;
    Workgroup* pWorkgroup = aWorkgroups[i];
    // A workgroup known marked keeps its mark without a look: only its
    // position in the table is written.
    if (bMark && !rSlot.iKnownMarked)
    {
        pWorkgroup->storeArrangedPosition(rSlot.aPosition, true);
        rSlot.iKnownMarked = 1;
    }
    else
    {
        *aPositionSlots[i] = rSlot.aPosition;
    }
    if (pWorkgroup == pWatched)
        pResult->pWatched = pWorkgroup;
    pResult->bAnyMoved = true;
}

bool WorkgroupArrangeTree::placeOnPositionsAndStore(bool bMark, const void* pWatched, Workgroup** ppWatched)
{
    QM_GUARD_BEGIN
    checkKnownMarks();
    const size_t n = aCanvasOrder.size();
    const int iChunks = ParallelChunks::chunksFor(n);
    std::vector<StoreResult> aResults(static_cast<size_t>(iChunks));
    // Per chunk the height of its never placed boxes, -1 until known.
    const auto aStacked = std::make_unique<std::atomic<qint64>[]>(size_t(iChunks));
    for (int c = 0; c < iChunks; ++c)
        aStacked[size_t(c)].store(-1);
    ParallelChunks::run(n, iChunks, [&](int iChunk, size_t iFrom, size_t iTo) {
        // The chunks after this one wait for its height, however it ends.
        const auto aTell = qScopeGuard([&aStacked, iChunk] {
            if (aStacked[size_t(iChunk)].load() < 0)
                aStacked[size_t(iChunk)].store(0);
        });
        qint64 iHeight = 0;
        for (size_t k = iFrom; k < iTo; ++k)
        {
            if (k + 2 * AHEAD < iTo)
                Prefetch::lineForWrite(&aSlots[size_t(aCanvasOrder[k + 2 * AHEAD])]);
            if (k + AHEAD < iTo)
            {
                const size_t iAhead = size_t(aCanvasOrder[k + AHEAD]);
                if (const Workgroup* pAhead = aWorkgroups[iAhead])
                {
                    Prefetch::lineForWrite(aPositionSlots[iAhead]);
                    if (bMark && !aSlots[iAhead].iKnownMarked)
                        Prefetch::lineForWrite(static_cast<const DirtyMarker*>(pAhead));
                }
            }
            const size_t i = size_t(aCanvasOrder[k]);
            if (!aWorkgroups[i])
                continue;
            aSlots[i].aStored = *aPositionSlots[i];
            if (aSlots[i].aStored == QPoint(0, 0))
                iHeight += aHeights[i];
        }
        aStacked[size_t(iChunk)].store(iHeight);
        // The chunks before this one were taken before it: each tells its
        // height without waiting for anything.
        qint64 y = 0;
        for (int c = 0; c < iChunk; ++c)
        {
            qint64 iBefore = aStacked[size_t(c)].load();
            while (iBefore < 0)
            {
                std::this_thread::yield();
                iBefore = aStacked[size_t(c)].load();
            }
            y += iBefore;
        }
        StoreResult aResult;
        for (size_t k = iFrom; k < iTo; ++k)
        {
            const size_t i = size_t(aCanvasOrder[k]);
            if (!aWorkgroups[i])
                continue;
            const QPoint aStored = aSlots[i].aStored;
            if (aStored == QPoint(0, 0))
            {
                place(int(i), QPoint(0, int(y)));
                y += aHeights[i];
            }
            else
            {
                place(int(i), aStored);
            }
            storeIfMoved(i, bMark, pWatched, &aResult);
        }
        aResults[size_t(iChunk)] = aResult;
    });
    bStoredRead = true;
    return combine(aResults, ppWatched);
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

void WorkgroupArrangeTree::lookAhead(size_t iPlace) const
{
    // In the canvas's numbering the pass walks the arrays forward.
    if (bCanvasNumbers || iPlace + AHEAD >= aCanvasOrder.size())
        return;
    const size_t i = size_t(aCanvasOrder[iPlace + AHEAD]);
    Prefetch::line(&aWorkgroups[i]);
    Prefetch::line(&aWidths[i]);
    Prefetch::line(&aHeights[i]);
    Prefetch::lineForWrite(&aSlots[i]);
    Prefetch::lineForWrite(&aArranged[i]);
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
