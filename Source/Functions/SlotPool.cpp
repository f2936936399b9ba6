#include "Functions/SlotPool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
constexpr std::size_t BLOCK_SIZE = 64 * 1024;

struct FreeSlot
{
    FreeSlot* pNext;
};
} // namespace

// A block starts with this header; its slots follow. The blocks that have
// a free slot are linked in a list; a full block is in no list.
struct SlotPool::Block
{
    Block* pPrev;
    Block* pNext;
    FreeSlot* pFree;     // Slots given back.
    std::size_t iFresh;  // Slots never handed out, from this index on.
    std::size_t iUsed;   // Slots handed out now.
    bool bListed;

    static constexpr std::size_t headerSize() { return (sizeof(Block) + 15) & ~std::size_t(15); }
};

class SlotPool::Lock
{
public:
    explicit Lock(const SlotPool& rNewPool) : rPool(rNewPool)
    {
        while (rPool.aLockFlag.test_and_set(std::memory_order_acquire))
            ;
    }
    ~Lock() { rPool.aLockFlag.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    const SlotPool& rPool;
};

SlotPool::SlotPool(std::size_t iNewSlotSize, std::size_t iKeepBytes)
    : iSlotSize(iNewSlotSize),
      iSlotStride((std::max(iNewSlotSize, sizeof(FreeSlot)) + 7) & ~std::size_t(7)),
      iSlotsPerBlock((BLOCK_SIZE - Block::headerSize()) / iSlotStride),
      iBlocksKept(int(std::max<std::size_t>(1, iKeepBytes / BLOCK_SIZE)))
{
    if (iSlotsPerBlock < 2)
        throw std::bad_alloc();
}

SlotPool::~SlotPool()
{
    if (iSlotsUsed > 0)
        return;
    // No slot handed out: every block is an empty one.
    while (pSpare)
    {
        Block* pNext = pSpare->pNext;
        std::free(pSpare);
        pSpare = pNext;
    }
    while (pAvailable)
    {
        Block* pNext = pAvailable->pNext;
        std::free(pAvailable);
        pAvailable = pNext;
    }
}

char* SlotPool::slotAt(Block* pBlock, std::size_t iIndex) const
{
    return reinterpret_cast<char*>(pBlock) + Block::headerSize() + iIndex * iSlotStride;
}

void SlotPool::link(Block* pBlock)
{
    pBlock->pPrev = nullptr;
    pBlock->pNext = pAvailable;
    if (pAvailable)
        pAvailable->pPrev = pBlock;
    pAvailable = pBlock;
    pBlock->bListed = true;
}

void SlotPool::unlink(Block* pBlock)
{
    if (pBlock->pPrev)
        pBlock->pPrev->pNext = pBlock->pNext;
    else
        pAvailable = pBlock->pNext;
    if (pBlock->pNext)
        pBlock->pNext->pPrev = pBlock->pPrev;
    pBlock->pPrev = pBlock->pNext = nullptr;
    pBlock->bListed = false;
}

SlotPool::Block* SlotPool::newBlock()
{
    void* pMemory = std::aligned_alloc(BLOCK_SIZE, BLOCK_SIZE);
    if (!pMemory)
        throw std::bad_alloc();
    auto* pBlock = static_cast<Block*>(pMemory);
    pBlock->pPrev = pBlock->pNext = nullptr;
    pBlock->pFree = nullptr;
    pBlock->iFresh = 0;
    pBlock->iUsed = 0;
    pBlock->bListed = false;
    ++iBlocks;
    return pBlock;
}

void* SlotPool::allocate()
{
    const Lock aLock(*this);
    Block* pBlock = pAvailable;
    if (!pBlock)
    {
        if (pSpare)
        {
            pBlock = pSpare;
            pSpare = pBlock->pNext;
        }
        else
            pBlock = newBlock();
        link(pBlock);
    }
    void* pSlot = nullptr;
    if (pBlock->pFree)
    {
        pSlot = pBlock->pFree;
        pBlock->pFree = pBlock->pFree->pNext;
    }
    else
        pSlot = slotAt(pBlock, pBlock->iFresh++);
    ++pBlock->iUsed;
    ++iSlotsUsed;
    if (!pBlock->pFree && pBlock->iFresh == iSlotsPerBlock)
        unlink(pBlock);
    return pSlot;
}

void SlotPool::release(void* pSlot)
{
    if (!pSlot)
        return;
    const Lock aLock(*this);
    auto* pBlock = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(pSlot) & ~std::uintptr_t(BLOCK_SIZE - 1));
    auto* pFree = static_cast<FreeSlot*>(pSlot);
    pFree->pNext = pBlock->pFree;
    pBlock->pFree = pFree;
    --pBlock->iUsed;
    --iSlotsUsed;
    if (!pBlock->bListed)
        link(pBlock);
    if (pBlock->iUsed > 0)
        return;
    // Empty: kept for the slots to come, its slots handed out in order
    // again. Freeing blocks one by one while a large grid lets go of its
    // objects made the heap merge its free memory again and again; they go
    // all at once when no slot is left, those to keep kept.
    unlink(pBlock);
    pBlock->pFree = nullptr;
    pBlock->iFresh = 0;
    pBlock->pNext = pSpare;
    pSpare = pBlock;
    if (iSlotsUsed > 0)
        return;
    Block* pKeep = pSpare;
    for (int i = 1; i < iBlocksKept && pKeep->pNext; ++i)
        pKeep = pKeep->pNext;
    Block* pGo = pKeep->pNext;
    pKeep->pNext = nullptr;
    while (pGo)
    {
        Block* pNext = pGo->pNext;
        std::free(pGo);
        --iBlocks;
        pGo = pNext;
    }
}

int SlotPool::countBlocks() const
{
    const Lock aLock(*this);
    return iBlocks;
}

std::size_t SlotPool::countSlotsUsed() const
{
    const Lock aLock(*this);
    return iSlotsUsed;
}
