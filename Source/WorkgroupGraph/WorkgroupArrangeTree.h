#pragma once
// A compact copy of the canvas's boxes for the arrangements: per box its
// workgroup, whether it has parents and sub-workgroups, and its
// sub-workgroups as box numbers; per arrangement the sizes, stored
// positions and the positions being computed, all in contiguous arrays.
// On a large graph the boxes and workgroups lie all over memory: an
// arrangement that walks them box by box and sub-workgroup by
// sub-workgroup waits for memory at every step, one over these arrays
// does not. The structure is kept while the parent links, the workgroups
// and the boxes stay; the positions go back into the workgroups' table of
// positions in one pass at the end.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <vector>

class OrganizationDB;
class Workgroup;
class WorkgroupControl;

class WorkgroupArrangeTree
{
public:
    // Copies the structure of the boxes; false when a box's workgroup is
    // shown by another box or a sub-workgroup's box lies outside the list
    // (the arrangements then walk the boxes themselves).
    bool build(const QList<WorkgroupControl*>& rBoxes, const OrganizationDB* pOrgaDB);
    // Whether the copy was built from this state of the graph.
    bool isBuiltFrom(quint64 iParentLinks, quint64 iCollection, quint64 iBoxes) const;
    void setBuiltFrom(quint64 iParentLinks, quint64 iCollection, quint64 iBoxes);
    void clear();

    // The smallest and largest corners of the boxes at their positions,
    // gathered by the pass that stores the positions.
    struct Extent
    {
        int iMinX = 5000;
        int iMinY = 5000;
        int iMaxX = -5000;
        int iMaxY = -5000;
        void add(const QPoint& aPos, int iWidth, int iHeight)
        {
            iMaxX = std::max(iMaxX, aPos.x() + iWidth);
            iMinX = std::min(iMinX, aPos.x());
            iMaxY = std::max(iMaxY, aPos.y() + iHeight);
            iMinY = std::min(iMinY, aPos.y());
        }
        void add(const Extent& rOther)
        {
            iMaxX = std::max(iMaxX, rOther.iMaxX);
            iMinX = std::min(iMinX, rOther.iMinX);
            iMaxY = std::max(iMaxY, rOther.iMaxY);
            iMinY = std::min(iMinY, rOther.iMinY);
        }
    };

    // Reads the sizes of the boxes when they changed since (iSizes counts
    // the changes). The last arrangement's working marks were cleared by
    // its storeBoxes; only after one that did not get there are they
    // cleared here. The stored positions are read where they are stored.
    void readBoxes(quint64 iSizes);
    // What a store of positions (or one chunk of it) found: whether any
    // workgroup moved, the watched one when it moved, and the extent of
    // all boxes at their positions.
    struct StoreResult
    {
        bool bAnyMoved = false;
        Workgroup* pWatched = nullptr;
        Extent aExtent;
    };
    // Stores the positions of the moved workgroups, each with its changed
    // mark when bMark. A workgroup moved when its position changed at some
    // step: one moved away and back again counts, as it did step by step.
    // Unplaced boxes keep their stored positions. *pResult gets what it
    // found (pWatched: the one watched). Of the workgroups it touches
    // nothing but their positions and marks (a workgroup itself only when
    // its mark is to be set); the boxes get theirs as storeBoxes gives
    // them, in the same pass where it can. On a large graph the pass runs
    // in chunks on several threads, the boxes written on the calling
    // thread after. False when it failed part way (logged): some
    // workgroups may have their new positions, the boxes keep what they
    // held, and the next arrangement starts without this one's marks.
    bool storePositions(bool bMark, const void* pWatched, bool bLevels, StoreResult* pResult);
    // The standard arrangement and storePositions in one pass over the
    // workgroups, after readBoxes without the stored positions: each box
    // at its stored position, the never placed ones (stored at (0,0))
    // stacked at x 0 in the canvas's order. On a large graph the canvas's
    // list is cut into chunks on several threads; a chunk reads its
    // workgroups, learns from the chunks before it how far down its
    // stack starts, and writes its workgroups while they are still in
    // its cache. Answers as storePositions.
    bool placeOnPositionsAndStore(bool bMark, const void* pWatched, StoreResult* pResult);
    // Whether the standard arrangement goes that way: on a large graph
    // (its boxes get theirs as storeBoxes gives them). A smaller one's
    // positions are read in the order they lie in the table of positions
    // (readStoredPositions), placed in the canvas's order and written by
    // storePositions.
    bool placesOnPositionsInOnePass() const;
    void readStoredPositions();
    // Gives the placed boxes their own positions and the arranged mark,
    // with bLevels also the hierarchy's working marks, and clears the
    // arrangement's marks for the next one. While no box's own state
    // changed since the last call, only what differs from what that one
    // wrote is written: a box is touched only when it changes.
    void storeBoxes(bool bLevels);

    int count() const { return int(aBoxes.size()); }
    // The box numbers in the canvas's order. The numbers themselves follow
    // the hierarchy (a top workgroup, then its sub-workgroups depth first),
    // so that the descents walk the arrays forward; whatever depends on
    // the canvas's order goes through this.
    const std::vector<int>& canvasOrder() const { return aCanvasOrder; }
    // The boxes of workgroups without parents, in the canvas's order.
    const std::vector<int>& topWorkgroups() const { return aTopWorkgroups; }
    // A pass in the canvas's order at place iPlace asks for what it writes
    // of the box a few places ahead.
    void lookAhead(size_t iPlace) const;
    // The same structure by place in the canvas's list, for a pass that
    // walks the boxes in that order many times (the levels) or places
    // them in that order.
    bool hasWorkgroupAt(int iPlace) const { return aCanvasFlags[size_t(iPlace)] & HAS_WORKGROUP; }
    bool hasParentsAt(int iPlace) const { return aCanvasFlags[size_t(iPlace)] & HAS_PARENTS; }
    const int* placeChildrenBegin(int iPlace) const
    {
        return aCanvasChildren.data() + aCanvasChildStart[size_t(iPlace)];
    }
    const int* placeChildrenEnd(int iPlace) const
    {
        return aCanvasChildren.data() + aCanvasChildStart[size_t(iPlace) + 1];
    }
    int widthAt(int iPlace) const { return aCanvasSizes[size_t(iPlace)].width(); }
    int heightAt(int iPlace) const { return aCanvasSizes[size_t(iPlace)].height(); }
    WorkgroupControl* box(int i) const { return aBoxes[size_t(i)]; }
    Workgroup* workgroup(int i) const { return aWorkgroups[size_t(i)]; }
    bool hasWorkgroup(int i) const { return aBits[size_t(i)] & HAS_WORKGROUP; }
    bool hasParents(int i) const { return aBits[size_t(i)] & HAS_PARENTS; }
    bool hasSubs(int i) const { return aBits[size_t(i)] & HAS_SUBS; }
    // The sub-workgroups in the order of the database's child index; -1
    // for one without a box.
    const int* childrenBegin(int i) const { return aChildren.data() + aChildStart[size_t(i)]; }
    const int* childrenEnd(int i) const { return aChildren.data() + aChildStart[size_t(i) + 1]; }

    int width(int i) const { return aHot[size_t(i)].iWidth; }
    int height(int i) const { return aHot[size_t(i)].iHeight; }
    // After readStoredPositions.
    QPoint stored(int i) const { return aStored[size_t(i)]; }
    QPoint position(int i) const { return aHot[size_t(i)].aPosition; }
    // As the box's moveTo and move would do it, and the box counts as
    // arranged: in the hierarchical arrangements, a box of a workgroup is
    // arranged once placed by this arrangement.
    // (Here, so that the arrangements' descents need no call per box.)
    void place(int i, const QPoint& aPoint)
    {
        const size_t k = size_t(i);
        if (!(aBits[k] & PLACED))
            aBits[k] |= PLACED;
        else if (aPoint != aHot[k].aPosition)
            aBits[k] |= CHANGED_LATER;
        aHot[k].aPosition = aPoint;
    }
    // Only boxes placed by this arrangement are shifted.
    void shift(int i, int dx)
    {
        if (dx == 0)
            return;
        const size_t k = size_t(i);
        aHot[k].aPosition.rx() += dx;
        aBits[k] |= CHANGED_LATER;
    }
    bool isPlaced(int i) const { return aBits[size_t(i)] & PLACED; }

    // The working marks of the hierarchical arrangements. The levels
    // depend on the structure alone: once computed they hold while the
    // copy is kept, and so do the boxes at level 0 (levelRoots).
    bool levelsKnown() const { return bLevelsKnown; }
    void setLevelsKnown();
    // The boxes of workgroups below level 1, in the canvas's order.
    const std::vector<int>& levelRoots() const { return aLevelRoots; }
    std::vector<int> aLevels;
    // Whether a descent of the arrangement under way is below the box's
    // workgroup (a parent loop ends there).
    bool isOnPath(int i) const { return aBits[size_t(i)] & ON_PATH; }
    void setOnPath(int i, bool bOnPath)
    {
        if (bOnPath)
            aBits[size_t(i)] |= ON_PATH;
        else
            aBits[size_t(i)] &= static_cast<unsigned char>(~ON_PATH);
    }

private:
    // Per box one byte that every pass reads: the structure, the marks of
    // the arrangement under way, and what is known of the workgroup's
    // changed mark and the box's arranged mark.
    enum : unsigned char
    {
        HAS_PARENTS = 1,
        HAS_SUBS = 2,
        HAS_WORKGROUP = 4,
        // Placed by this arrangement; its position changed after the
        // first placing.
        PLACED = 8,
        CHANGED_LATER = 16,
        // The workgroup is known to be marked changed (the last store
        // marked it), valid while no mark was reset since
        // (iMarksKnownAt): its mark need not be read again.
        KNOWN_MARKED = 32,
        // The box's arranged mark, valid while bBoxesKnown.
        BOX_ARRANGED = 64,
        // On the path of a descent.
        ON_PATH = 128
    };
    static constexpr unsigned char ARRANGING = PLACED | CHANGED_LATER | ON_PATH;

    std::vector<WorkgroupControl*> aBoxes;
    std::vector<Workgroup*> aWorkgroups;
    std::vector<unsigned char> aBits;
    std::vector<int> aChildStart;
    std::vector<int> aChildren;
    std::vector<int> aCanvasOrder;
    std::vector<unsigned char> aCanvasFlags;
    std::vector<int> aCanvasChildStart;
    std::vector<int> aCanvasChildren;
    std::vector<QSize> aCanvasSizes;
    std::vector<int> aTopWorkgroups;
    std::vector<int> aLevelRoots;
    // Per box where its workgroup's position lies in the table of
    // positions (null without workgroup): the passes read and write the
    // positions there without touching the workgroups.
    std::vector<QPoint*> aPositionSlots;
    // The same by place in the canvas's list, for the standard arrangement
    // of a large graph.
    std::vector<QPoint*> aCanvasSlots;
    // The boxes with a workgroup in the order of their positions in the
    // table, for the pass that reads the stored positions of a small graph.
    std::vector<int> aByAddress;
    std::vector<QPoint*> aPositionsByAddress;
    std::vector<int> aBoxesByAddress;
    bool bBuilt = false;
    bool bLevelsKnown = false;
    // Whether the box numbers are the places in the canvas's list.
    bool bCanvasNumbers = true;
    bool bSizesRead = false;
    quint64 iSizesRead = 0;
    bool bStoredRead = false;
    // Whether the arrangement marks (PLACED, CHANGED_LATER, ON_PATH) are
    // clear: the last arrangement reached storeBoxes.
    bool bMarksClear = true;
    quint64 iBuiltParentLinks = 0;
    quint64 iBuiltCollection = 0;
    quint64 iBuiltBoxes = 0;

    // Per box what the passes read and write together: the position an
    // arrangement computes ((0,0) for a box without workgroup, as the box
    // answers) and the size. The standard arrangement of a large graph
    // leaves here only the positions it writes into boxes: no pass reads a
    // position the arrangement under way has not given.
    struct Hot
    {
        QPoint aPosition;
        int iWidth = 0;
        int iHeight = 0;
    };
    std::vector<Hot> aHot;
    // The stored positions, read for the standard arrangement of a small
    // graph.
    std::vector<QPoint> aStored;
    quint64 iMarksKnownAt = 0;

    // What the chunks found together.
    static StoreResult combine(const std::vector<StoreResult>& rResults);
    // What a store of positions does beside the positions.
    struct StorePass
    {
        bool bMark = false;
        const void* pWatched = nullptr;
        bool bLevels = false;
        // Whether the boxes' levels are compared with the copy's.
        bool bCompareLevels = false;
    };
    // storePositions over the boxes [iFrom, iTo): with known boxes
    // (bBoxes) each box is written in the pass, or, in a chunk that may
    // run on another thread (bInChunks), only listed in *pBoxesToWrite
    // when it would be written into.
    template <bool bInChunks>
    StoreResult storeRange(const StorePass& rPass, size_t iFrom, size_t iTo, bool bBoxes,
                           std::vector<int>* pBoxesToWrite);
    // Forgets which workgroups are known marked when a mark was reset.
    void checkKnownMarks();
    // Whether the boxes hold what the last storeBoxes wrote.
    inline bool boxesKnown() const;
    // Box i's part of storeBoxes over known boxes, with its bits and
    // position; answers its new bits. And what follows the last box.
    inline unsigned char storeKnownBox(size_t i, unsigned char iBits, const QPoint& aPos, bool bLevels,
                                       bool bCompareLevels);
    inline void knownBoxesStored(bool bLevels);
    // The arranged mark a store leaves a box with these bits.
    static inline bool arrangedAfterStore(unsigned char iBits, bool bLevels);
    // Whether storeKnownBox would write into box i.
    inline bool knownBoxChanges(size_t i, unsigned char iBits, const QPoint& aPos, bool bLevels,
                                bool bCompareLevels) const;

    // What the boxes hold after the last storeBoxes, per box: own
    // position, level (the arranged mark is BOX_ARRANGED); valid while the
    // boxes' own state generation is iBoxesKnownAt.
    std::vector<QPoint> aBoxOwn;
    std::vector<int> aBoxLevel;
    bool bBoxesKnown = false;
    // Whether every box holds its level of aLevels (a store with the
    // levels wrote them, and they are known since): the levels need not be
    // compared.
    bool bBoxLevelsWritten = false;
    quint64 iBoxesKnownAt = 0;
};
