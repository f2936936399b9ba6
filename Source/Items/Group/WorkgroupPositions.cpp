#include "Items/Group/WorkgroupPositions.h"

#include <memory>
#include <mutex>
#include <vector>

namespace
{
struct Table
{
    std::mutex aMutex;
    // Each block is BLOCK_SIZE points; never freed, so slots never move.
    std::vector<std::unique_ptr<QPoint[]>> aBlocks;
    // Slots of the last block not handed out yet.
    size_t iUsedInLast = WorkgroupPositions::BLOCK_SIZE;
    // Given-back slots; the latest is handed out first, while its line is
    // likely still in the caches.
    std::vector<QPoint*> aFree;
};

// Made on first use and kept to the end of the program: workgroups may
// still go while static objects are destroyed.
Table& table()
{
    static Table* pTable = new Table;
    return *pTable;
}
} // namespace

QPoint* WorkgroupPositions::take()
{
    Table& rTable = table();
    const std::lock_guard<std::mutex> aLock(rTable.aMutex);
    QPoint* pSlot = nullptr;
    if (!rTable.aFree.empty())
    {
        pSlot = rTable.aFree.back();
        rTable.aFree.pop_back();
    }
    else
    {
        if (rTable.iUsedInLast == BLOCK_SIZE)
        {
            // Room for the block's slots on the free list too, so that giving
            // one back never has to allocate.
            rTable.aFree.reserve((rTable.aBlocks.size() + 1) * BLOCK_SIZE);
            rTable.aBlocks.push_back(std::make_unique<QPoint[]>(BLOCK_SIZE));
            rTable.iUsedInLast = 0;
        }
        pSlot = rTable.aBlocks.back().get() + rTable.iUsedInLast++;
    }
    *pSlot = QPoint(0, 0);
    return pSlot;
}

void WorkgroupPositions::release(QPoint* pSlot)
{
    if (!pSlot)
        return;
    Table& rTable = table();
    const std::lock_guard<std::mutex> aLock(rTable.aMutex);
    rTable.aFree.push_back(pSlot);
}

size_t WorkgroupPositions::capacity()
{
    Table& rTable = table();
    const std::lock_guard<std::mutex> aLock(rTable.aMutex);
    return rTable.aBlocks.size() * BLOCK_SIZE;
}

size_t WorkgroupPositions::freeCount()
{
    Table& rTable = table();
    const std::lock_guard<std::mutex> aLock(rTable.aMutex);
    return rTable.aFree.size() + (BLOCK_SIZE - rTable.iUsedInLast);
}
