#include "Matrix/MatrixRowPool.h"

#include "Functions/SlotPool.h"

namespace
{
SlotPool& pool()
{
    // Never destroyed: rows of matrices that outlive the statics of this
    // file (in other statics) may still be given back.
    static SlotPool* pPool = new SlotPool(MatrixRowPool::SLOT_SIZE);
    return *pPool;
}
} // namespace

void* MatrixRowPool::allocate()
{
    return pool().allocate();
}

void MatrixRowPool::release(void* pSlot)
{
    pool().release(pSlot);
}

int MatrixRowPool::countBlocks()
{
    return pool().countBlocks();
}

std::size_t MatrixRowPool::countSlotsUsed()
{
    return pool().countSlotsUsed();
}
