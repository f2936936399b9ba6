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
#include <QtGlobal>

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

    // Forgets the last arrangement's working marks and reads the sizes of
    // the boxes when they changed since (iSizes counts the changes); the
    // stored positions are read where they are stored.
    void readBoxes(quint64 iSizes);
    // Stores the positions of the moved workgroups, each with its changed
    // mark when bMark. A workgroup moved when its position changed at some
    // step: one moved away and back again counts, as it did step by step.
    // Unplaced boxes keep their stored positions. Answers whether any
    // workgroup moved, and in *ppWatched the watched one when it moved.
    // Touches nothing but the workgroups' positions and marks (a workgroup
    // itself only when its mark is to be set).
    bool storePositions(bool bMark, const void* pWatched, Workgroup** ppWatched);
    // The standard arrangement and storePositions in one pass over the
    // workgroups, after readBoxes without the stored positions: each box
    // at its stored position, the never placed ones (stored at (0,0))
    // stacked at x 0 in the canvas's order. On a large graph the canvas's
    // list is cut into chunks on several threads; a chunk reads its
    // workgroups, learns from the chunks before it how far down its
    // stack starts, and writes its workgroups while they are still in
    // its cache. Answers as storePositions.
    bool placeOnPositionsAndStore(bool bMark, const void* pWatched, Workgroup** ppWatched);
    // Whether the standard arrangement goes that way: on a large graph.
    // A smaller one's positions are read in the order they lie in the
    // table of positions (readStoredPositions), placed in the canvas's
    // order and written by storePositions.
    bool placesOnPositionsInOnePass() const;
    void readStoredPositions();
    // Gives the placed boxes their own positions and the arranged mark,
    // with bLevels also the hierarchy's working marks. While no box's own
    // state changed since the last call, only what differs from what that
    // one wrote is written: a box is touched only when it changes.
    void storeBoxes(bool bLevels);

    int count() const { return int(aBoxes.size()); }
    // The box numbers in the canvas's order. The numbers themselves follow
    // the hierarchy (a top workgroup, then its sub-workgroups depth first),
    // so that the descents walk the arrays forward; whatever depends on
    // the canvas's order goes through this.
    const std::vector<int>& canvasOrder() const { return aCanvasOrder; }
    // A pass in the canvas's order at place iPlace asks for what it reads
    // and writes of the box a few places ahead.
    void lookAhead(size_t iPlace) const;
    // The same structure by place in the canvas's list, for a pass that
    // walks the boxes in that order many times (the levels).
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
    WorkgroupControl* box(int i) const { return aBoxes[size_t(i)]; }
    Workgroup* workgroup(int i) const { return aWorkgroups[size_t(i)]; }
    bool hasParents(int i) const { return aFlags[size_t(i)] & HAS_PARENTS; }
    bool hasSubs(int i) const { return aFlags[size_t(i)] & HAS_SUBS; }
    // The sub-workgroups in the order of the database's child index; -1
    // for one without a box.
    const int* childrenBegin(int i) const { return aChildren.data() + aChildStart[size_t(i)]; }
    const int* childrenEnd(int i) const { return aChildren.data() + aChildStart[size_t(i) + 1]; }

    int width(int i) const { return aWidths[size_t(i)]; }
    int height(int i) const { return aHeights[size_t(i)]; }
    QPoint stored(int i) const { return aSlots[size_t(i)].aStored; }
    QPoint position(int i) const { return aSlots[size_t(i)].aPosition; }
    // As the box's moveTo and move would do it, and the box counts as
    // arranged.
    void place(int i, const QPoint& aPoint);
    void shift(int i, int dx);
    bool isPlaced(int i) const { return aSlots[size_t(i)].iState & PLACED; }

    // The working marks of the hierarchical arrangements. The levels
    // depend on the structure alone: once computed they hold while the
    // copy is kept.
    bool levelsKnown() const { return bLevelsKnown; }
    void setLevelsKnown() { bLevelsKnown = true; }
    std::vector<int> aLevels;
    std::vector<unsigned char> aArranged;
    std::vector<unsigned char> aOnPath;

private:
    enum : unsigned char
    {
        HAS_PARENTS = 1,
        HAS_SUBS = 2,
        HAS_WORKGROUP = 4
    };
    enum : unsigned char
    {
        PLACED = 1,
        CHANGED_LATER = 2
    };

    std::vector<WorkgroupControl*> aBoxes;
    std::vector<Workgroup*> aWorkgroups;
    std::vector<unsigned char> aFlags;
    std::vector<int> aChildStart;
    std::vector<int> aChildren;
    std::vector<int> aCanvasOrder;
    std::vector<unsigned char> aCanvasFlags;
    std::vector<int> aCanvasChildStart;
    std::vector<int> aCanvasChildren;
    // Per box where its workgroup's position lies in the table of
    // positions (null without workgroup): the passes read and write the
    // positions there without touching the workgroups.
    std::vector<QPoint*> aPositionSlots;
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
    quint64 iBuiltParentLinks = 0;
    quint64 iBuiltCollection = 0;
    quint64 iBuiltBoxes = 0;

    std::vector<int> aWidths;
    std::vector<int> aHeights;
    // What an arrangement computes and stores per box, in one place: the
    // pass that stores the positions reaches the boxes in the order of
    // their workgroups, one line per box instead of one per array.
    struct Slot
    {
        QPoint aPosition;
        QPoint aStored;
        QPoint aFirstPlaced;
        unsigned char iState = 0;
        // Whether the workgroup is known to be marked changed (the last
        // store marked it), valid while no mark was reset since
        // (iMarksKnownAt): its mark need not be read again.
        unsigned char iKnownMarked = 0;
    };
    std::vector<Slot> aSlots;
    quint64 iMarksKnownAt = 0;

    // What a store of positions (or one chunk of it) found.
    struct StoreResult
    {
        bool bAnyMoved = false;
        Workgroup* pWatched = nullptr;
    };
    // Whether any chunk moved a workgroup; the watched one into *ppWatched.
    static bool combine(const std::vector<StoreResult>& rResults, Workgroup** ppWatched);
    // Forgets which workgroups are known marked when a mark was reset.
    void checkKnownMarks();
    // Stores the placed box i's position into its workgroup when it moved.
    void storeIfMoved(size_t i, bool bMark, const void* pWatched, StoreResult* pResult);

    // What the boxes hold after the last storeBoxes, per box: own
    // position, arranged mark, level; valid while the boxes' own state
    // generation is iBoxesKnownAt.
    std::vector<QPoint> aBoxOwn;
    std::vector<unsigned char> aBoxArranged;
    std::vector<int> aBoxLevel;
    bool bBoxesKnown = false;
    quint64 iBoxesKnownAt = 0;
};
