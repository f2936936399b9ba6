#pragma once
// The memory of the matrices' rows: slots of one size in blocks of 64 KiB
// (SlotPool). A grid of many rows (an axis filled with 100,000 persons)
// makes and frees a row per row on every fill, turn, mirror and resize;
// taken from the general heap, each of those frees and allocations
// searched and merged neighbouring free memory all over the heap, so that
// the time per row grew with the size of the grid.

#include <cstddef>

class MatrixRowPool
{
public:
    // The largest object a slot holds.
    static constexpr std::size_t SLOT_SIZE = 24;

    // One slot of SLOT_SIZE bytes, aligned for any object of that size.
    static void* allocate();
    // A slot of allocate, given back; null does nothing.
    static void release(void* pSlot);

    // Test view: the blocks held now (the empty ones kept included) and the
    // slots handed out.
    static int countBlocks();
    static std::size_t countSlotsUsed();
};
