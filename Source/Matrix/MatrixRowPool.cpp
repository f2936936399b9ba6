#include "Matrix/MatrixRowPool.h"

#include <atomic>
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

// A block starts with this header; its slots follow. The blocks that have
// a free slot are linked in a list; a full block is in no list.
struct Block
{
    Block* pPrev;
    Block* pNext;
    FreeSlot* pFree;     // Slots given back.
    std::size_t iFresh;  // Slots never handed out, from this index on.
    std::size_t iUsed;   // Slots handed out now.
    bool bListed;
};

constexpr std::size_t HEADER_SIZE = (sizeof(Block) + 15) & ~std::size_t(15);
constexpr std::size_t SLOT_STRIDE = (MatrixRowPool::SLOT_SIZE + 7) & ~std::size_t(7);
constexpr std::size_t SLOTS_PER_BLOCK = (BLOCK_SIZE - HEADER_SIZE) / SLOT_STRIDE;
static_assert(SLOTS_PER_BLOCK > 1, "a block holds more than one slot");

// Rows are taken and given back by the hundred thousand in one command,
// and hardly ever by two threads at once: a flag held for the few
// instructions of a list operation costs less than a mutex.
class SpinLock
{
public:
    void lock()
    {
        while (aFlag.test_and_set(std::memory_order_acquire))
            ;
    }
    void unlock() { aFlag.clear(std::memory_order_release); }

private:
    std::atomic_flag aFlag = ATOMIC_FLAG_INIT;
};

struct Pool
{
    SpinLock aLock;
    Block* pAvailable = nullptr; // Blocks with a free slot, the latest first.
    Block* pSpare = nullptr;     // Empty blocks, linked through pNext.
    std::size_t iSlotsUsed = 0;
    int iBlocks = 0;
};

class PoolLock
{
public:
    explicit PoolLock(Pool& rNewPool) : rPool(rNewPool) { rPool.aLock.lock(); }
    ~PoolLock() { rPool.aLock.unlock(); }
    PoolLock(const PoolLock&) = delete;
    PoolLock& operator=(const PoolLock&) = delete;

private:
    Pool& rPool;
};

Pool& pool()
{
    // Never destroyed: rows of matrices that outlive the statics of this
    // file (in other statics) may still be given back.
    static Pool* pPool = new Pool;
    return *pPool;
}

char* slotAt(Block* pBlock, std::size_t iIndex)
{
    return reinterpret_cast<char*>(pBlock) + HEADER_SIZE + iIndex * SLOT_STRIDE;
}

Block* blockOf(void* pSlot)
{
    return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(pSlot) & ~std::uintptr_t(BLOCK_SIZE - 1));
}

void link(Pool& rPool, Block* pBlock)
{
    pBlock->pPrev = nullptr;
    pBlock->pNext = rPool.pAvailable;
    if (rPool.pAvailable)
        rPool.pAvailable->pPrev = pBlock;
    rPool.pAvailable = pBlock;
    pBlock->bListed = true;
}

void unlink(Pool& rPool, Block* pBlock)
{
    if (pBlock->pPrev)
        pBlock->pPrev->pNext = pBlock->pNext;
    else
        rPool.pAvailable = pBlock->pNext;
    if (pBlock->pNext)
        pBlock->pNext->pPrev = pBlock->pPrev;
    pBlock->pPrev = pBlock->pNext = nullptr;
    pBlock->bListed = false;
}

Block* newBlock(Pool& rPool)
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
    ++rPool.iBlocks;
    return pBlock;
}
} // namespace

void* MatrixRowPool::allocate()
{
    Pool& rPool = pool();
    const PoolLock aLock(rPool);
    Block* pBlock = rPool.pAvailable;
    if (!pBlock)
    {
        if (rPool.pSpare)
        {
            pBlock = rPool.pSpare;
            rPool.pSpare = pBlock->pNext;
        }
        else
            pBlock = newBlock(rPool);
        link(rPool, pBlock);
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
    ++rPool.iSlotsUsed;
    if (!pBlock->pFree && pBlock->iFresh == SLOTS_PER_BLOCK)
        unlink(rPool, pBlock);
    return pSlot;
}

void MatrixRowPool::release(void* pSlot)
{
    if (!pSlot)
        return;
    Pool& rPool = pool();
    const PoolLock aLock(rPool);
    Block* pBlock = blockOf(pSlot);
    auto* pFree = static_cast<FreeSlot*>(pSlot);
    pFree->pNext = pBlock->pFree;
    pBlock->pFree = pFree;
    --pBlock->iUsed;
    --rPool.iSlotsUsed;
    if (!pBlock->bListed)
        link(rPool, pBlock);
    if (pBlock->iUsed > 0)
        return;
    // Empty: kept for the rows to come. Freeing blocks one by one while a
    // large grid lets go of its rows made the heap merge its free memory
    // again and again; they go all at once when no row is left, one kept.
    unlink(rPool, pBlock);
    pBlock->pFree = nullptr;
    pBlock->iFresh = 0;
    pBlock->pNext = rPool.pSpare;
    rPool.pSpare = pBlock;
    if (rPool.iSlotsUsed > 0)
        return;
    Block* pKeep = rPool.pSpare;
    Block* pGo = pKeep->pNext;
    pKeep->pNext = nullptr;
    while (pGo)
    {
        Block* pNext = pGo->pNext;
        std::free(pGo);
        --rPool.iBlocks;
        pGo = pNext;
    }
}

int MatrixRowPool::countBlocks()
{
    Pool& rPool = pool();
    const PoolLock aLock(rPool);
    return rPool.iBlocks;
}

std::size_t MatrixRowPool::countSlotsUsed()
{
    Pool& rPool = pool();
    const PoolLock aLock(rPool);
    return rPool.iSlotsUsed;
}
