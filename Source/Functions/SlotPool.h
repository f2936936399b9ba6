#pragma once
// Memory for many objects of one size: slots in blocks of 64 KiB. A command
// on a large grid makes or frees one object per cell, a hundred thousand at
// once; taken from the general heap, each of those frees and allocations
// searched and merged neighbouring free memory all over the heap, so that
// the time per object grew with their number. Here a slot is taken from and
// given back to a list inside its own block, which touches only the slot
// and its block's header, and slots handed out one after another lie one
// after another, so that a pass over them in that order reads memory in
// order. Blocks that hold no slot any more are kept for the slots to come;
// when no slot is left, they are given back to the heap but for a few (at
// least one). Any thread may take and give back slots. The pools of the
// program live as long as it: objects in other statics may still give
// their slots back at its end.

#include <atomic>
#include <cstddef>

class SlotPool
{
public:
    // Slots of iSlotSize bytes (at most a few KiB), aligned to 8 bytes.
    // When no slot is left, the empty blocks of up to iKeepBytes (at least
    // one block) are kept.
    explicit SlotPool(std::size_t iSlotSize, std::size_t iKeepBytes = 0);
    // Gives back the blocks once every slot has been given back; with
    // slots still handed out, it leaves all the memory to them.
    ~SlotPool();
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    std::size_t getSlotSize() const { return iSlotSize; }
    // One slot; throws std::bad_alloc when no memory is left.
    void* allocate();
    // A slot of allocate, given back; null does nothing.
    void release(void* pSlot);

    // Test view: the blocks held now (the empty ones kept included) and the
    // slots handed out.
    int countBlocks() const;
    std::size_t countSlotsUsed() const;

private:
    struct Block;
    class Lock;

    Block* newBlock();
    char* slotAt(Block* pBlock, std::size_t iIndex) const;
    void link(Block* pBlock);
    void unlink(Block* pBlock);

    const std::size_t iSlotSize;
    const std::size_t iSlotStride;
    const std::size_t iSlotsPerBlock;
    const int iBlocksKept;
    // Slots are taken and given back by the hundred thousand in one
    // command, and hardly ever by two threads at once: a flag held for the
    // few instructions of a list operation costs less than a mutex.
    mutable std::atomic_flag aLockFlag = ATOMIC_FLAG_INIT;
    Block* pAvailable = nullptr; // Blocks with a free slot, the latest first.
    Block* pSpare = nullptr;     // Empty blocks, linked through pNext.
    std::size_t iSlotsUsed = 0;
    int iBlocks = 0;
};
