#pragma once
// The workgroups' positions in the workgroup graph, in a table of their
// own: contiguous blocks of points outside the workgroup objects. An
// arrangement of a large graph reads and writes every position; in the
// objects each one lies on a line (and a page) of its own, in the table a
// line holds eight of them and the whole table stays in the caches.
//
// A workgroup takes a slot when it is made and gives it back when it goes;
// a given-back slot is handed out again. The blocks never move and are
// never freed, so a slot's address holds for the workgroup's life. Taking
// and giving back are thread-safe (a load may make workgroups on another
// thread); the point in a slot belongs to its workgroup alone.

#include <QPoint>
#include <QtGlobal>

#include <cstddef>

class WorkgroupPositions
{
public:
    // Points per block.
    static constexpr size_t BLOCK_SIZE = 4096;

    // A slot holding (0,0).
    static QPoint* take();
    // The slot is free for the next take(); null is ignored.
    static void release(QPoint* pSlot);

    // How many slots the blocks hold and how many of them are free.
    static size_t capacity();
    static size_t freeCount();
};

// One workgroup's slot in the table, taken with the workgroup and given
// back with it.
class WorkgroupPositionSlot
{
public:
    WorkgroupPositionSlot() : pSlot(WorkgroupPositions::take()) {}
    ~WorkgroupPositionSlot() { WorkgroupPositions::release(pSlot); }
    WorkgroupPositionSlot(const WorkgroupPositionSlot&) = delete;
    WorkgroupPositionSlot& operator=(const WorkgroupPositionSlot&) = delete;

    QPoint& operator*() { return *pSlot; }
    const QPoint& operator*() const { return *pSlot; }
    QPoint* get() { return pSlot; }
    const QPoint* get() const { return pSlot; }

private:
    QPoint* const pSlot;
};
