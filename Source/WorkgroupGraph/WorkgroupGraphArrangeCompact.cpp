// The arrangements over the compact copy of the boxes (WorkgroupArrangeTree):
// the same steps as the arrangements that walk the boxes and workgroups
// (WorkgroupGraphArrange.cpp, WorkgroupGraphArrangeRows.cpp), which stay
// for a graph the copy cannot describe. The positions go into the
// workgroups in one pass at the end, each moved workgroup marked changed.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "Graph/ParallelChunks.h"
#include "Items/Group/Workgroup.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupArrangeTree.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

bool WorkgroupGraphWorkspace::canArrangeCompactly()
{
    QM_GUARD_BEGIN
    if (!bCompactArrangements)
        return false;
    const quint64 iParentLinks = Workgroup::getParentLinksGeneration();
    const quint64 iCollection = pOrgaDB ? pOrgaDB->getWorkgroups().getChangeCount() : 0;
    if (!aArrangeTree.isBuiltFrom(iParentLinks, iCollection, iBoxesGeneration))
    {
        if (!aArrangeTree.build(listWorkgroupControls, pOrgaDB))
        {
            aArrangeTree.clear();
            return false;
        }
        aArrangeTree.setBuiltFrom(iParentLinks, iCollection, iBoxesGeneration);
    }
    return true;
    QM_GUARD_END(false)
}

WorkgroupArrangeTree* WorkgroupGraphWorkspace::compactTree()
{
    QM_GUARD_BEGIN
    if (!canArrangeCompactly())
        return nullptr;
    aArrangeTree.readBoxes(iBoxSizesGeneration);
    return &aArrangeTree;
    QM_GUARD_END(nullptr)
}

bool WorkgroupGraphWorkspace::arrangeCompactly(COMPACT_ARRANGEMENT eArrangement)
{
    QM_GUARD_BEGIN
    // The store's threads wake while the arrangement works out the
    // positions on this thread.
    if (bCompactArrangements)
        ParallelChunks::standBy(size_t(listWorkgroupControls.size()));
    WorkgroupArrangeTree* pTree = compactTree();
    if (!pTree)
        return false;
    WorkgroupArrangeTree& t = *pTree;
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    const int iDifY = pWorkgroupGraph ? pWorkgroupGraph->iDifY : 15;
    bool bLevels = false;
    switch (eArrangement)
    {
    case CA_ON_POSITION:
    {
        // On a large graph placed as the workgroups are read and written.
        if (t.placesOnPositionsInOnePass())
            break;
        t.readStoredPositions();
        int y = 0;
        for (const int i : t.canvasOrder())
        {
            if (!t.hasWorkgroup(i))
                continue;
            if (t.stored(i) == QPoint(0, 0))
            {
                t.place(i, QPoint(0, y));
                y += t.height(i);
            }
            else
            {
                t.place(i, t.stored(i));
            }
        }
        break;
    }
    case CA_MULTIPLE_ROWS:
    {
        const QScreen* pScreen = QGuiApplication::primaryScreen();
        const int iLimit = pScreen ? pScreen->geometry().width() : 1024;
        int x = 8;
        int y = 8;
        int iRowHeight = 0;
        // The sizes by place, read forward; only the positions are
        // reached by box number.
        const std::vector<int>& rOrder = t.canvasOrder();
        for (size_t k = 0; k < rOrder.size(); ++k)
        {
            t.lookAhead(k);
            if (!t.hasWorkgroupAt(int(k)))
                continue;
            t.place(rOrder[k], QPoint(x, y));
            x += iDifX + t.widthAt(int(k));
            iRowHeight = std::max(iRowHeight, t.heightAt(int(k)));
            if (x > iLimit)
            {
                x = 8;
                y += iRowHeight;
                iRowHeight = 0;
            }
        }
        break;
    }
    case CA_ROW_HIERARCHY:
    {
        bLevels = true;
        computeLevels(&t);
        computeYPosPerLevel(&t);
        int x = 8;
        for (const int i : t.levelRoots())
        {
            const int w = t.width(i);
            const LRange r = t.hasSubs(i) ? arrangeSubWorkgroups(&t, i, x, 1) : LRange(x, 0);
            if (r.iLast == 0)
            {
                t.place(i, QPoint(x, 8));
                x += iDifX + w;
                continue;
            }
            int px = std::max(8, (r.iLast - w + r.iFirst) >> 1);
            if (x - px > 0)
            {
                shiftSubWorkgroups(&t, i, x - px, r.iFirst);
                px = x;
            }
            t.place(i, QPoint(px, 8));
            x = std::max(r.iLast + iDifX, px + w + iDifX);
        }
        break;
    }
    case CA_COLUMN_HIERARCHY:
    {
        bLevels = true;
        computeLevels(&t);
        int y = 8;
        for (const int i : t.topWorkgroups())
        {
            t.place(i, QPoint(8, y));
            if (t.hasSubs(i))
            {
                const int iBottom = arrangeVertically(&t, i, 8 + t.width(i) + iDifX, y);
                y = std::max(iBottom + iDifY, y + t.height(i) + iDifY);
            }
            else
            {
                y += t.height(i) + iDifY;
            }
        }
        break;
    }
    }
    // A store that failed part way is done again by the walk over the
    // boxes, which the caller takes on.
    return storeArrangement(&t, bLevels, eArrangement == CA_ON_POSITION && t.placesOnPositionsInOnePass());
    QM_GUARD_END(false)
}

void WorkgroupGraphWorkspace::computeLevels(WorkgroupArrangeTree* pTree)
{
    WorkgroupArrangeTree& t = *pTree;
    const int n = t.count();
    // The boxes with a workgroup are not arranged yet: no box is placed
    // when an arrangement starts. The levels follow from the structure
    // alone, which the copy holds while it is kept: computed once per copy.
    if (t.levelsKnown())
        return;
    // The levels by place in the canvas's list: the passes below walk the
    // remaining boxes in that order, forward through the array, once per
    // level.
    std::vector<int> aLevels(size_t(n), -1);
    std::vector<int> aRemaining;
    aRemaining.reserve(size_t(n));
    bool bAnyRoot = false;
    for (int p = 0; p < n; ++p)
    {
        if (t.hasWorkgroupAt(p) && !t.hasParentsAt(p))
        {
            aLevels[size_t(p)] = 0;
            bAnyRoot = true;
        }
        aRemaining.push_back(p);
    }
    const auto setSubLevels = [&t, &aLevels](int p, int iNewLevel) {
        if (!t.hasWorkgroupAt(p))
            return;
        for (const int* pSub = t.placeChildrenBegin(p); pSub != t.placeChildrenEnd(p); ++pSub)
            if (*pSub >= 0 && aLevels[size_t(*pSub)] < iNewLevel)
                aLevels[size_t(*pSub)] = iNewLevel;
    };
    // The boxes before iHead have left the list (the forced roots).
    size_t iHead = 0;
    bool bFirstPass = true;
    while (iHead < aRemaining.size())
    {
        if (!bAnyRoot || !bFirstPass)
        {
            aLevels[size_t(aRemaining[iHead])] = 0;
            ++iHead;
            const bool bAnyLevel = std::any_of(aRemaining.cbegin() + long(iHead), aRemaining.cend(),
                                               [&aLevels](int p) { return aLevels[size_t(p)] >= 0; });
            if (!bAnyLevel)
            {
                for (size_t k = iHead; k < aRemaining.size(); ++k)
                    aLevels[size_t(aRemaining[k])] = 0;
                break;
            }
        }
        bFirstPass = false;
        for (int iLevel = 0; iHead < aRemaining.size(); ++iLevel)
        {
            size_t iKept = iHead;
            for (size_t k = iHead; k < aRemaining.size(); ++k)
            {
                const int p = aRemaining[k];
                if (aLevels[size_t(p)] == iLevel)
                {
                    setSubLevels(p, iLevel + 1);
                    continue;
                }
                aRemaining[iKept++] = p;
            }
            aRemaining.resize(iKept);
            if (std::none_of(aRemaining.cbegin() + long(iHead), aRemaining.cend(),
                             [&aLevels, iLevel](int p) { return aLevels[size_t(p)] > iLevel; }))
                break;
        }
    }
    // Into the copy's numbering.
    const std::vector<int>& rOrder = t.canvasOrder();
    for (int p = 0; p < n; ++p)
        t.aLevels[size_t(rOrder[size_t(p)])] = aLevels[size_t(p)];
    t.setLevelsKnown();
}

void WorkgroupGraphWorkspace::computeYPosPerLevel(const WorkgroupArrangeTree* pTree)
{
    const WorkgroupArrangeTree& t = *pTree;
    int aiMaxHeight[WG_MAX_LEVEL + 1] = {};
    int aiCount[WG_MAX_LEVEL + 1] = {};
    for (int i = 0; i < t.count(); ++i)
    {
        const int iLevel = t.aLevels[size_t(i)];
        if (iLevel >= 0 && iLevel <= WG_MAX_LEVEL)
        {
            aiMaxHeight[iLevel] = std::max(aiMaxHeight[iLevel], t.height(i));
            ++aiCount[iLevel];
        }
    }
    setYPosPerLevel(aiMaxHeight, aiCount, t.count());
}

LRange WorkgroupGraphWorkspace::arrangeSubWorkgroups(WorkgroupArrangeTree* pTree, int iParent, int iX, int iLevel)
{
    WorkgroupArrangeTree& t = *pTree;
    if (iLevel > WG_MAX_LEVEL || !t.hasWorkgroup(iParent))
        return LRange(iX, 0);
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    const int y = iYPosPerLevel[iLevel];
    int x = iX;
    int iStart = iX;
    int iEnd = 0;
    int iSubEnd = 0;
    const int* pFirst = t.childrenBegin(iParent);
    for (const int* p = pFirst; p != t.childrenEnd(iParent); ++p)
    {
        const int c = *p;
        if (c < 0 || t.isPlaced(c) || t.aLevels[size_t(c)] != iLevel)
            continue;
        const int w = t.width(c);
        if (!t.hasSubs(c))
        {
            t.place(c, QPoint(x, y));
            x += iDifX + w;
        }
        else
        {
            const LRange r = arrangeSubWorkgroups(pTree, c, x, iLevel + 1);
            iSubEnd = r.iLast;
            if (r.iLast == 0)
            {
                t.place(c, QPoint(x, y));
                x += iDifX + w;
            }
            else
            {
                int px = (r.iLast - w + r.iFirst) >> 1;
                if (px < 8)
                    px = 8;
                if (x - px > 0)
                {
                    shiftSubWorkgroups(pTree, c, x - px, iStart);
                    px = x;
                }
                t.place(c, QPoint(px, y));
                x = r.iLast + iDifX;
                if (x < px + w + iDifX)
                    x = px + w + iDifX;
            }
        }
        if (p == pFirst && iStart < t.position(c).x())
            iStart = t.position(c).x();
        iEnd = std::max({iEnd, t.position(c).x() + w, iSubEnd});
    }
    return LRange(iStart, iEnd);
}

void WorkgroupGraphWorkspace::shiftSubWorkgroups(WorkgroupArrangeTree* pTree, int iParent, int dx, int iFromX)
{
    WorkgroupArrangeTree& t = *pTree;
    if (t.isOnPath(iParent))
        return;
    t.setOnPath(iParent, true);
    for (const int* p = t.childrenBegin(iParent); p != t.childrenEnd(iParent); ++p)
    {
        const int c = *p;
        if (c >= 0 && t.isPlaced(c) && t.position(c).x() >= iFromX)
        {
            t.shift(c, dx);
            if (t.hasSubs(c))
                shiftSubWorkgroups(pTree, c, dx, iFromX);
        }
    }
    t.setOnPath(iParent, false);
}

int WorkgroupGraphWorkspace::arrangeVertically(WorkgroupArrangeTree* pTree, int iParent, int iX, int iY)
{
    WorkgroupArrangeTree& t = *pTree;
    if (t.isOnPath(iParent))
        return iY;
    t.setOnPath(iParent, true);
    const int iDifX = pWorkgroupGraph ? pWorkgroupGraph->iDifX : 15;
    const int iDifY = pWorkgroupGraph ? pWorkgroupGraph->iDifY : 15;
    int y = iY;
    for (const int* p = t.childrenBegin(iParent); p != t.childrenEnd(iParent); ++p)
    {
        const int c = *p;
        if (c < 0 || t.isOnPath(c))
            continue;
        t.place(c, QPoint(iX, y));
        if (t.hasSubs(c))
        {
            const int iBottom = arrangeVertically(pTree, c, iX + t.width(c) + iDifX, y);
            y = std::max(iBottom + iDifY, y + t.height(c) + iDifY);
        }
        else
        {
            y += t.height(c) + iDifY;
        }
    }
    t.setOnPath(iParent, false);
    return y;
}

// The workgroups get their positions and changed marks (the notice waits
// for the end of the arrangement), and the boxes their own positions and,
// with bLevels, the working marks, where they differ from what they hold;
// the canvas's extent comes from the same positions, gathered as they are
// stored.
bool WorkgroupGraphWorkspace::storeArrangement(WorkgroupArrangeTree* pTree, bool bLevels, bool bOnPositions)
{
    QM_GUARD_BEGIN
    WorkgroupArrangeTree& t = *pTree;
    // As Workgroup::moveTo: no mark and no notice while the database loads.
    const bool bMark = !(pOrgaDB && pOrgaDB->isLoading());
    WorkgroupArrangeTree::StoreResult aStored;
    const bool bStored = bOnPositions ? t.placeOnPositionsAndStore(bMark, pShownWhileArranging, &aStored)
                                      : t.storePositions(bMark, pShownWhileArranging, bLevels, &aStored);
    // Workgroups stored before a failure may have moved: their notice
    // comes with the arrangement that takes over.
    if (aStored.bAnyMoved || !bStored)
    {
        boxGeometryChanged();
        if (bMark)
        {
            bMovedWhileArranging = true;
            if (aStored.pWatched)
                pShownMovedWhileArranging = aStored.pWatched;
        }
    }
    if (!bStored)
        return false;
    const WorkgroupArrangeTree::Extent& rExtent = aStored.aExtent;
    finishArrangement(coveredRect(rExtent.iMinX, rExtent.iMinY, rExtent.iMaxX, rExtent.iMaxY));
    return true;
    QM_GUARD_END(false)
}
