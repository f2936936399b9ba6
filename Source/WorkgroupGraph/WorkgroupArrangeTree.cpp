#include "WorkgroupGraph/WorkgroupArrangeTree.h"

#include "DirtyMarker/DirtyMarker.h"
#include "Graph/ParallelChunks.h"
#include "Functions/Prefetch.h"
#include "Graph/SpinPause.h"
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
// How often a chunk looks for the height of one before it, with a pause
// between, before it yields: the one before was taken earlier and reads
// as many boxes, so the height comes soon. Yielding at once may hand the
// processor to another program for the rest of a time slice on a busy
// machine, hundreds of microseconds for a pass of about as many.
constexpr int SPINS_BEFORE_YIELD = 2000;

// The height a chunk tells, once told (-1 before).
qint64 waitForHeight(const std::atomic<qint64>& rHeight)
{
    qint64 iHeight = rHeight.load();
    for (int iSpins = 0; iHeight < 0; ++iSpins)
    {
        if (iSpins < SPINS_BEFORE_YIELD)
            SpinPause::pause();
        else
            std::this_thread::yield();
        iHeight = rHeight.load();
    }
    return iHeight;
}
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
    aBits.assign(n, 0);
    std::vector<size_t> aPlaceOf(n);
    for (size_t i = 0; i < n; ++i)
    {
        const size_t j = size_t(aNumbers[i]);
        aPlaceOf[j] = i;
        aBoxes[j] = rBoxes.at(int(i));
        aWorkgroups[j] = aCanvasWorkgroups[i];
        aBits[j] = aCanvasFlags[i];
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
    aCanvasSlots.resize(n);
    for (size_t k = 0; k < n; ++k)
        aCanvasSlots[k] = aPositionSlots[size_t(aNumbers[k])];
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
    for (size_t i = 0; i < n; ++i)
        if ((aCanvasFlags[i] & HAS_WORKGROUP) && !(aCanvasFlags[i] & HAS_PARENTS))
            aTopWorkgroups.push_back(aNumbers[i]);
    aCanvasSizes.assign(n, QSize());
    aHot.assign(n, Hot());
    aStored.assign(n, QPoint(0, 0));
    iMarksKnownAt = DirtyMarker::resetGeneration();
    aLevels.assign(n, -1);
    bLevelsKnown = false;
    bMarksClear = true;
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
    aBits.clear();
    aChildStart.clear();
    aChildren.clear();
    aCanvasFlags.clear();
    aCanvasChildStart.clear();
    aCanvasChildren.clear();
    aCanvasOrder.clear();
    aCanvasSizes.clear();
    aCanvasSlots.clear();
    aTopWorkgroups.clear();
    aLevelRoots.clear();
    aPositionSlots.clear();
    aByAddress.clear();
    aPositionsByAddress.clear();
    aBoxesByAddress.clear();
    bBoxesKnown = false;
    bBoxLevelsWritten = false;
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
            aHot[i].iWidth = aSize.width();
            aHot[i].iHeight = aSize.height();
        }
        for (size_t k = 0; k < n; ++k)
        {
            const size_t i = size_t(aCanvasOrder[k]);
            aCanvasSizes[k] = QSize(aHot[i].iWidth, aHot[i].iHeight);
        }
        bSizesRead = true;
        iSizesRead = iSizes;
    }
    // The arrangement before did not end: its marks are still there.
    if (!bMarksClear)
    {
        for (unsigned char& rBits : aBits)
            rBits &= static_cast<unsigned char>(~ARRANGING);
    }
    bMarksClear = false;
    bStoredRead = false;
    QM_GUARD_END_VOID
}

bool WorkgroupArrangeTree::storePositions(bool bMark, const void* pWatched, bool bLevels, StoreResult* pResult)
{
    QM_GUARD_BEGIN
    checkKnownMarks();
    // Boxes that hold what the last store wrote get theirs in the same
    // pass, while the position and the marks are at hand.
    const bool bBoxes = boxesKnown();
    const StorePass aPass{bMark, pWatched, bLevels, bLevels && !bBoxLevelsWritten};
    // In the order of the box numbers: the copy's arrays are walked
    // forward, and the positions, a table a fraction of their size that
    // stays in the caches, are reached in the order the numbers give.
    // This is faster than walking the table in its own order and reaching
    // the copy's arrays all over them. A large graph's boxes are cut into
    // chunks of consecutive numbers on several threads: one thread waits
    // for memory at every few boxes, several keep several times as many
    // lines coming. The boxes are touched on this thread alone: a chunk
    // lists those it would write into, and they are written after, in the
    // order of their numbers.
    const size_t n = aHot.size();
    const int iChunks = ParallelChunks::chunksFor(n);
    std::vector<StoreResult> aResults(static_cast<size_t>(iChunks));
    if (iChunks <= 1)
    {
        aResults[0] = storeRange<false>(aPass, 0, n, bBoxes, nullptr);
    }
    else
    {
        std::vector<std::vector<int>> aBoxesToWrite(static_cast<size_t>(bBoxes ? iChunks : 0));
        // A chunk that failed leaves the boxes as they are: their bits
        // still say what they hold.
        if (!ParallelChunks::run(n, iChunks, [&](int iChunk, size_t iFrom, size_t iTo) {
                aResults[size_t(iChunk)] =
                    storeRange<true>(aPass, iFrom, iTo, bBoxes, bBoxes ? &aBoxesToWrite[size_t(iChunk)] : nullptr);
            }))
            return false;
        for (const std::vector<int>& rList : aBoxesToWrite)
            for (const int i : rList)
                aBits[size_t(i)] = storeKnownBox(size_t(i), aBits[size_t(i)], aHot[size_t(i)].aPosition, bLevels,
                                                 aPass.bCompareLevels);
    }
    if (bBoxes)
        knownBoxesStored(bLevels);
    else
        storeBoxes(bLevels);
    *pResult = combine(aResults);
    return true;
    QM_GUARD_END(false)
}

template <bool bInChunks>
WorkgroupArrangeTree::StoreResult WorkgroupArrangeTree::storeRange(const StorePass& rPass, size_t iFrom, size_t iTo,
                                                                   bool bBoxes, std::vector<int>* pBoxesToWrite)
{
    // The workgroups' marks are set in the pass, each by the chunk of its
    // box. The arrays are reached through local pointers: a write of a
    // byte could change any member, and the pass would read them all anew
    // at every box.
    Hot* const pHot = aHot.data();
    unsigned char* const pBits = aBits.data();
    QPoint* const* const pSlots = aPositionSlots.data();
    Workgroup* const* const pWorkgroups = aWorkgroups.data();
    const QPoint* const pStored = bStoredRead ? aStored.data() : nullptr;
    const bool bMark = rPass.bMark;
    const void* const pWatched = rPass.pWatched;
    const bool bLevels = rPass.bLevels;
    const bool bCompareLevels = rPass.bCompareLevels;
    StoreResult aResult;
    for (size_t i = iFrom; i < iTo; ++i)
    {
        if (i + AHEAD < iTo)
        {
            if (QPoint* pAhead = pSlots[i + AHEAD])
                Prefetch::lineForWrite(pAhead);
            // The workgroup's mark's line only when the mark is to be read.
            if (bMark && (pBits[i + AHEAD] & (HAS_WORKGROUP | KNOWN_MARKED)) == HAS_WORKGROUP)
                Prefetch::lineForWrite(static_cast<const DirtyMarker*>(pWorkgroups[i + AHEAD]));
        }
        unsigned char iBits = pBits[i];
        QPoint aPos = pHot[i].aPosition;
        if (QPoint* pSlot = pSlots[i])
        {
            const QPoint aFrom = pStored ? pStored[i] : *pSlot;
            if (!(iBits & PLACED))
            {
                aPos = aFrom;
                pHot[i].aPosition = aPos;
            }
            // Unchanged after its first placing, the box stands where it
            // was first placed: it moved when that is not where it was.
            else if ((iBits & CHANGED_LATER) || aPos != aFrom)
            {
                // A workgroup known marked keeps its mark without a look:
                // only its position in the table is written.
                if (bMark && !(iBits & KNOWN_MARKED))
                {
                    pWorkgroups[i]->storeArrangedPosition(aPos, true);
                    iBits |= KNOWN_MARKED;
                    pBits[i] = iBits;
                }
                else
                {
                    *pSlot = aPos;
                }
                if (pWatched && pWorkgroups[i] == pWatched)
                    aResult.pWatched = pWorkgroups[i];
                aResult.bAnyMoved = true;
            }
        }
        else if (!(iBits & PLACED))
        {
            // Without workgroup at (0,0), as the box answers, unless placed.
            aPos = QPoint(0, 0);
            pHot[i].aPosition = aPos;
        }
        aResult.aExtent.add(aPos, pHot[i].iWidth, pHot[i].iHeight);
        if (!bBoxes)
            continue;
        if (!bInChunks)
        {
            pBits[i] = storeKnownBox(i, iBits, aPos, bLevels, bCompareLevels);
        }
        else if (knownBoxChanges(i, iBits, aPos, bLevels, bCompareLevels))
        {
            // Written after the chunks, with the bits as they stand now.
            pBits[i] = iBits;
            pBoxesToWrite->push_back(int(i));
        }
        else
        {
            // What storeKnownBox gives a box it leaves alone.
            pBits[i] = iBits & static_cast<unsigned char>(~ARRANGING);
        }
    }
    return aResult;
}

void WorkgroupArrangeTree::readStoredPositions()
{
    QM_GUARD_BEGIN
    const size_t m = aByAddress.size();
    for (size_t k = 0; k < m; ++k)
    {
        if (k + AHEAD < m)
            Prefetch::lineForWrite(&aStored[size_t(aByAddress[k + AHEAD])]);
        aStored[size_t(aByAddress[k])] = *aPositionsByAddress[k];
    }
    bStoredRead = true;
    QM_GUARD_END_VOID
}

bool WorkgroupArrangeTree::placesOnPositionsInOnePass() const
{
    return ParallelChunks::chunksFor(aCanvasOrder.size()) > 1;
}

WorkgroupArrangeTree::StoreResult WorkgroupArrangeTree::combine(const std::vector<StoreResult>& rResults)
{
    StoreResult aAll;
    for (const StoreResult& rResult : rResults)
    {
        aAll.bAnyMoved = aAll.bAnyMoved || rResult.bAnyMoved;
        if (rResult.pWatched)
            aAll.pWatched = rResult.pWatched;
        aAll.aExtent.add(rResult.aExtent);
    }
    return aAll;
}

void WorkgroupArrangeTree::checkKnownMarks()
{
    if (iMarksKnownAt == DirtyMarker::resetGeneration())
        return;
    for (unsigned char& rBits : aBits)
        rBits &= static_cast<unsigned char>(~KNOWN_MARKED);
    iMarksKnownAt = DirtyMarker::resetGeneration();
}

bool WorkgroupArrangeTree::placeOnPositionsAndStore(bool bMark, const void* pWatched, StoreResult* pResult)
{
    QM_GUARD_BEGIN
    checkKnownMarks();
    const size_t n = aCanvasOrder.size();
    const int iChunks = ParallelChunks::chunksFor(n);
    std::vector<StoreResult> aResults(static_cast<size_t>(iChunks));
    // Boxes that hold what the last store wrote are settled in the chunks
    // too; those to be written are listed and written on this thread,
    // which alone touches boxes.
    const bool bBoxes = boxesKnown();
    std::vector<std::vector<int>> aBoxesToWrite(static_cast<size_t>(bBoxes ? iChunks : 0));
    // Per chunk the height of its never placed boxes, -1 until known.
    const auto aStacked = std::make_unique<std::atomic<qint64>[]>(size_t(iChunks));
    for (int c = 0; c < iChunks; ++c)
        aStacked[size_t(c)].store(-1);
    // Local pointers: a byte written could change any member.
    const int* const pOrder = aCanvasOrder.data();
    QPoint* const* const pSlots = aCanvasSlots.data();
    const QSize* const pSizes = aCanvasSizes.data();
    const unsigned char* const pFlags = aCanvasFlags.data();
    unsigned char* const pBits = aBits.data();
    Hot* const pHot = aHot.data();
    const QPoint* const pBoxOwn = aBoxOwn.data();
    Workgroup* const* const pWorkgroups = aWorkgroups.data();
    const bool bAllChunks = ParallelChunks::run(n, iChunks, [&](int iChunk, size_t iFrom, size_t iTo) {
        // The chunks after this one wait for its height, however it ends.
        const auto aTell = qScopeGuard([&aStacked, iChunk] {
            if (aStacked[size_t(iChunk)].load() < 0)
                aStacked[size_t(iChunk)].store(0);
        });
        // The chunk's stored positions, by place, while it waits.
        std::vector<QPoint> aChunkStored(iTo - iFrom);
        qint64 iHeight = 0;
        for (size_t k = iFrom; k < iTo; ++k)
        {
            // What the second loop reads by box number, far ahead (with
            // boxes to be written, what it writes); the workgroup's mark's
            // line nearer, once the bits are there, and only when the mark
            // is to be read.
            if (k + 2 * AHEAD < iTo)
            {
                const size_t iFar = size_t(pOrder[k + 2 * AHEAD]);
                Prefetch::line(&pBits[iFar]);
                if (bBoxes)
                    Prefetch::line(&pBoxOwn[iFar]);
                else
                    Prefetch::lineForWrite(&pHot[iFar]);
            }
            if (k + AHEAD < iTo)
                if (const QPoint* pAhead = pSlots[k + AHEAD])
                {
                    Prefetch::lineForWrite(pAhead);
                    const size_t iAhead = size_t(pOrder[k + AHEAD]);
                    if (bMark && !(pBits[iAhead] & KNOWN_MARKED))
                        Prefetch::lineForWrite(static_cast<const DirtyMarker*>(pWorkgroups[iAhead]));
                }
            const QPoint* pSlot = pSlots[k];
            if (!pSlot)
                continue;
            const QPoint aFrom = *pSlot;
            aChunkStored[k - iFrom] = aFrom;
            if (aFrom == QPoint(0, 0))
                iHeight += pSizes[k].height();
        }
        aStacked[size_t(iChunk)].store(iHeight);
        // The chunks before this one were taken before it: each tells its
        // height without waiting for anything.
        qint64 y = 0;
        for (int c = 0; c < iChunk; ++c)
            y += waitForHeight(aStacked[size_t(c)]);
        StoreResult aResult;
        for (size_t k = iFrom; k < iTo; ++k)
        {
            const size_t i = size_t(pOrder[k]);
            const QSize aSize = pSizes[k];
            QPoint aPos(0, 0);
            unsigned char iBits = pBits[i];
            if (pFlags[k] & HAS_WORKGROUP)
            {
                // Placed once: it moved when it was not stored there.
                const QPoint aFrom = aChunkStored[k - iFrom];
                aPos = aFrom;
                if (aFrom == QPoint(0, 0))
                {
                    aPos = QPoint(0, int(y));
                    y += aSize.height();
                }
                iBits |= PLACED;
                if (aPos != aFrom)
                {
                    // A workgroup known marked keeps its mark without a
                    // look: only its position in the table is written.
                    if (bMark && !(iBits & KNOWN_MARKED))
                    {
                        pWorkgroups[i]->storeArrangedPosition(aPos, true);
                        iBits |= KNOWN_MARKED;
                    }
                    else
                    {
                        *pSlots[k] = aPos;
                    }
                    if (pWatched && pWorkgroups[i] == pWatched)
                        aResult.pWatched = pWorkgroups[i];
                    aResult.bAnyMoved = true;
                }
            }
            aResult.aExtent.add(aPos, aSize.width(), aSize.height());
            // Known boxes: a placed box is written when it stands elsewhere
            // or is not marked arranged, an unplaced one keeps what it
            // holds. The others are done with here: their marks end as
            // they began but for a new changed mark, and their positions
            // are not needed after the arrangement. Only what changes is
            // written: the chunks reach the boxes by number all over the
            // arrays, and lines written by several threads go to and fro.
            if (!bBoxes || ((iBits & PLACED) && (aPos != pBoxOwn[i] || !(iBits & BOX_ARRANGED))))
            {
                if (bBoxes)
                    aBoxesToWrite[size_t(iChunk)].push_back(int(i));
                pHot[i].aPosition = aPos;
                pBits[i] = iBits;
            }
            else
            {
                const unsigned char iEndBits = iBits & static_cast<unsigned char>(~ARRANGING);
                if (iEndBits != pBits[i])
                    pBits[i] = iEndBits;
            }
        }
        aResults[size_t(iChunk)] = aResult;
    });
    // A chunk that failed leaves the boxes as they are: their bits still
    // say what they hold.
    if (!bAllChunks)
        return false;
    if (bBoxes)
    {
        for (const std::vector<int>& rList : aBoxesToWrite)
            for (const int i : rList)
                aBits[size_t(i)] = storeKnownBox(size_t(i), aBits[size_t(i)], aHot[size_t(i)].aPosition, false, false);
        knownBoxesStored(false);
    }
    else
    {
        storeBoxes(false);
    }
    *pResult = combine(aResults);
    return true;
    QM_GUARD_END(false)
}

inline bool WorkgroupArrangeTree::boxesKnown() const
{
    return bBoxesKnown && iBoxesKnownAt == WorkgroupControl::ownStateGeneration();
}

inline unsigned char WorkgroupArrangeTree::storeKnownBox(size_t i, unsigned char iBits, const QPoint& aPos, bool bLevels,
                                                  bool bCompareLevels)
{
    if (iBits & PLACED)
    {
        QPoint& rOwn = aBoxOwn[i];
        if (aPos != rOwn)
        {
            aBoxes[i]->setOwnPosition(aPos);
            rOwn = aPos;
        }
    }
    const bool bArranged = arrangedAfterStore(iBits, bLevels);
    if (bCompareLevels && aLevels[i] != aBoxLevel[i])
    {
        aBoxes[i]->setLevel(aLevels[i]);
        aBoxLevel[i] = aLevels[i];
    }
    unsigned char iNewBits = iBits & static_cast<unsigned char>(~ARRANGING);
    if (bArranged != bool(iBits & BOX_ARRANGED))
    {
        aBoxes[i]->setArranged(bArranged);
        iNewBits ^= BOX_ARRANGED;
    }
    return iNewBits;
}

inline bool WorkgroupArrangeTree::arrangedAfterStore(unsigned char iBits, bool bLevels)
{
    // A placed box is arranged. With the levels, one with a workgroup is
    // arranged when placed and one without keeps its mark, as the levels
    // leave it.
    if (bLevels && (iBits & HAS_WORKGROUP))
        return iBits & PLACED;
    return iBits & (PLACED | BOX_ARRANGED);
}

inline bool WorkgroupArrangeTree::knownBoxChanges(size_t i, unsigned char iBits, const QPoint& aPos, bool bLevels,
                                                  bool bCompareLevels) const
{
    return ((iBits & PLACED) && aPos != aBoxOwn[i]) || (bCompareLevels && aLevels[i] != aBoxLevel[i]) ||
           arrangedAfterStore(iBits, bLevels) != bool(iBits & BOX_ARRANGED);
}

inline void WorkgroupArrangeTree::knownBoxesStored(bool bLevels)
{
    bBoxLevelsWritten = bBoxLevelsWritten || bLevels;
    iBoxesKnownAt = WorkgroupControl::ownStateGeneration();
    bMarksClear = true;
}

void WorkgroupArrangeTree::storeBoxes(bool bLevels)
{
    QM_GUARD_BEGIN
    const size_t n = aBoxes.size();
    if (boxesKnown())
    {
        // The levels the boxes hold are those of the copy once written.
        const bool bCompareLevels = bLevels && !bBoxLevelsWritten;
        for (size_t i = 0; i < n; ++i)
            aBits[i] = storeKnownBox(i, aBits[i], aHot[i].aPosition, bLevels, bCompareLevels);
        knownBoxesStored(bLevels);
        return;
    }
    // Unknown boxes: written and read in the order they lie in memory.
    aBoxOwn.resize(n);
    aBoxLevel.resize(n);
    for (size_t k = 0; k < n; ++k)
    {
        if (k + AHEAD < n)
            Prefetch::line(aBoxes[size_t(aBoxesByAddress[k + AHEAD])]->ownStateAddress());
        const size_t i = size_t(aBoxesByAddress[k]);
        WorkgroupControl* pControl = aBoxes[i];
        const unsigned char iBits = aBits[i];
        if (iBits & PLACED)
        {
            pControl->setOwnPosition(aHot[i].aPosition);
            pControl->setArranged(true);
        }
        if (bLevels)
        {
            if (iBits & HAS_WORKGROUP)
                pControl->setArranged(iBits & PLACED);
            pControl->setLevel(aLevels[i]);
        }
        aBoxOwn[i] = pControl->getOwnPosition();
        aBoxLevel[i] = pControl->getLevel();
        aBits[i] = static_cast<unsigned char>((iBits & ~(ARRANGING | BOX_ARRANGED)) |
                                              (pControl->isArranged() ? BOX_ARRANGED : 0));
    }
    bBoxesKnown = true;
    bBoxLevelsWritten = bLevels;
    iBoxesKnownAt = WorkgroupControl::ownStateGeneration();
    bMarksClear = true;
    QM_GUARD_END_VOID
}

void WorkgroupArrangeTree::setLevelsKnown()
{
    aLevelRoots.clear();
    for (const int i : aCanvasOrder)
        if (aLevels[size_t(i)] < 1 && (aBits[size_t(i)] & HAS_WORKGROUP))
            aLevelRoots.push_back(i);
    bLevelsKnown = true;
}

void WorkgroupArrangeTree::lookAhead(size_t iPlace) const
{
    // In the canvas's numbering the pass walks the arrays forward.
    if (bCanvasNumbers || iPlace + AHEAD >= aCanvasOrder.size())
        return;
    const size_t i = size_t(aCanvasOrder[iPlace + AHEAD]);
    Prefetch::lineForWrite(&aHot[i]);
    Prefetch::lineForWrite(&aBits[i]);
}
