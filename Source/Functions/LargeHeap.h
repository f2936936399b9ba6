#pragma once

#include <cstddef>

// While a database is read or written, the heap grows by hundreds of
// megabytes of small blocks (document nodes, texts, items). Each small page
// of it costs a page fault when first touched and an address-translation
// miss whenever it is read back later; huge pages cut both by a factor of
// hundreds. The system gives them to memory that asks for them (the
// "madvise" mode of transparent huge pages), so while a scope is open the
// heap grows in large steps and every step asks for them; the first step is
// taken as the scope opens, so that it is asked about before anything lies
// in it. Huge pages of an earlier heap that giving back its freed memory
// split around the few blocks still in them are made whole again as a scope
// opens, so that a second load runs on huge pages as the first did.
// Elsewhere, or on a system without them, nothing changes.
class LargeHeapScope
{
public:
    LargeHeapScope();
    ~LargeHeapScope();
    LargeHeapScope(const LargeHeapScope&) = delete;
    LargeHeapScope& operator=(const LargeHeapScope&) = delete;

    // Asks for huge pages for what the heap grew by since the last call,
    // while a scope is open. Cheap when it has not grown: callers ask as
    // often as every record.
    static void adviseGrowth();

    // Asks huge pages for a large block that is about to be filled (a table
    // of hundreds of thousands of entries, allocated on its own and read in
    // no order): the whole huge pages inside it then fault in once each and
    // cost no address-translation miss per look-up. Works with or without
    // an open scope; blocks smaller than a huge page, and systems without
    // them, are left as they are.
    static void adviseBlock(void* pStart, size_t uBytes);

    // Gives the memory the allocator keeps free back to the system, also
    // the free blocks inside the heap (a closed database leaves hundreds of
    // megabytes of them between the blocks still in use). Nothing while a
    // scope is open: its heap is about to be used again.
    static void giveBackFreedMemory();
};
