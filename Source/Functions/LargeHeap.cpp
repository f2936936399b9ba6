#include "Functions/LargeHeap.h"

// Any C library header says which library it is.
#include <cstdint>

#if defined(__linux__) && defined(__GLIBC__)
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace
{
// The heap grows by this much beyond each request while a scope is open.
// Only what is touched costs memory; a step this large holds the document
// and items of most databases, so that the whole of it is asked about
// before any of it is touched (see growNow), and a larger one needs few
// steps. Each later step is asked about at the next call, by which time the
// program has touched its first few megabytes with small pages.
const int iLargeTopPad = 512 * 1024 * 1024;
// Nor is the heap's end given back while the scope is open: memory freed
// there is taken again soon, and given back and taken again it would be
// cleared again, a huge page at a time. Above the step, so that the step
// itself is kept.
const int iLargeTrimThreshold = 1024 * 1024 * 1024;
// The allocator's defaults.
const int iDefaultTopPad = 128 * 1024;
const int iDefaultTrimThreshold = 128 * 1024;
// The collapse advice, known to the system since 6.1 and to its headers
// since then too.
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif
const std::uintptr_t uHugePageBytes = 2 * 1024 * 1024;
// At most this much of an earlier heap is made huge again when a scope
// opens (see collapseSplitHeap): what a closed database of 100,000 persons
// leaves split fits in it (its second load takes no more page faults than
// its first), and a small database loaded after a big one was closed holds
// no more than this of the big one's heap.
const std::uintptr_t uMaxCollapseBytes = 256 * 1024 * 1024;
int iOpenScopes = 0;
std::uintptr_t uAdvisedUpTo = 0;
// The lowest address ever asked about: below it the heap has small pages
// anyway.
std::uintptr_t uAdvisedFrom = 0;

std::uintptr_t currentBreak()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Makes the allocator take its next step at once, while none of it is
// touched: blocks are taken from the heap's free end until it is used up and
// the heap grows, which in a young heap (a load in a fresh process) is after
// a block or two. A heap with free blocks to spare serves the few blocks
// from those and takes no step now; that step is asked about when it comes.
// Counting the free end instead would walk every free block of the heap.
void growNow()
{
    // Below the size from which the allocator maps blocks of their own.
    const size_t iBlockBytes = 96 * 1024;
    const int iMaxBlocks = 16;
    const std::uintptr_t uBreak = currentBreak();
    // Volatile so that the compiler keeps the blocks.
    void* volatile aBlocks[iMaxBlocks] = {};
    int iBlocks = 0;
    while (iBlocks < iMaxBlocks && currentBreak() == uBreak)
    {
        void* pBlock = std::malloc(iBlockBytes);
        if (!pBlock)
            break;
        aBlocks[iBlocks++] = pBlock;
    }
    for (int i = iBlocks - 1; i >= 0; --i)
        std::free(aBlocks[i]);
}
// Giving the freed memory of a closed database back to the system empties
// most of its huge pages whole; but a huge page that still holds a few small
// blocks kept past the close (a cache entry, a shared text) is split into
// small pages around them and stays so: the next load, placed in those
// holes by the allocator, would run on small pages. Such pages are partly
// resident (a whole huge page is all resident, an emptied one not at all);
// the system makes them whole huge pages again, keeping what is in them.
// Emptied huge pages need nothing: they come back huge on first touch.
void collapseSplitHeap()
{
    if (uAdvisedFrom == 0)
        return;
    const std::uintptr_t uPage = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t uPagesPerHuge = uHugePageBytes / uPage;
    std::vector<unsigned char> aResident(uPagesPerHuge);
    const std::uintptr_t uEnd = currentBreak() & ~(uHugePageBytes - 1);
    std::uintptr_t uCollapsed = 0;
    for (std::uintptr_t uAt = (uAdvisedFrom + uHugePageBytes - 1) & ~(uHugePageBytes - 1);
         uAt < uEnd && uCollapsed < uMaxCollapseBytes; uAt += uHugePageBytes)
    {
        if (mincore(reinterpret_cast<void*>(uAt), uHugePageBytes, aResident.data()) != 0)
            continue;
        std::uintptr_t uPages = 0;
        for (const unsigned char cResident : aResident)
            uPages += cResident & 1;
        if (uPages == 0 || uPages == uPagesPerHuge)
            continue;
        // A system that cannot collapse refuses; the page stays as it is.
        if (madvise(reinterpret_cast<void*>(uAt), uHugePageBytes, MADV_COLLAPSE) == 0)
            uCollapsed += uHugePageBytes;
    }
}
} // namespace

LargeHeapScope::LargeHeapScope()
{
    if (iOpenScopes++ == 0)
    {
        collapseSplitHeap();
        uAdvisedUpTo = currentBreak();
        if (uAdvisedFrom == 0)
            uAdvisedFrom = uAdvisedUpTo;
        mallopt(M_TOP_PAD, iLargeTopPad);
        mallopt(M_TRIM_THRESHOLD, iLargeTrimThreshold);
        growNow();
        adviseGrowth();
    }
}

LargeHeapScope::~LargeHeapScope()
{
    adviseGrowth();
    if (--iOpenScopes == 0)
    {
        mallopt(M_TOP_PAD, iDefaultTopPad);
        mallopt(M_TRIM_THRESHOLD, iDefaultTrimThreshold);
    }
}

void LargeHeapScope::adviseGrowth()
{
    if (iOpenScopes == 0)
        return;
    const std::uintptr_t uBreak = currentBreak();
    if (uBreak <= uAdvisedUpTo)
    {
        // Trimmed: what grows again is asked about anew.
        uAdvisedUpTo = uBreak;
        return;
    }
    const std::uintptr_t uPage = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t uStart = uAdvisedUpTo & ~(uPage - 1);
    // A system without huge pages refuses the advice; nothing else changes.
    madvise(reinterpret_cast<void*>(uStart), size_t(uBreak - uStart), MADV_HUGEPAGE);
    uAdvisedUpTo = uBreak;
}

void LargeHeapScope::adviseBlock(void* pStart, size_t uBytes)
{
    if (!pStart)
        return;
    // Only whole huge pages: the advice covers every page it names, and the
    // memory around the block belongs to others.
    const std::uintptr_t uHugePage = 2 * 1024 * 1024;
    const std::uintptr_t uBegin = reinterpret_cast<std::uintptr_t>(pStart);
    const std::uintptr_t uFirst = (uBegin + uHugePage - 1) & ~(uHugePage - 1);
    const std::uintptr_t uEnd = (uBegin + uBytes) & ~(uHugePage - 1);
    if (uBytes < uHugePage || uEnd <= uFirst)
        return;
    // A system without huge pages refuses the advice; nothing else changes.
    madvise(reinterpret_cast<void*>(uFirst), size_t(uEnd - uFirst), MADV_HUGEPAGE);
}

void LargeHeapScope::giveBackFreedMemory()
{
    if (iOpenScopes == 0)
        malloc_trim(0);
}

#else

LargeHeapScope::LargeHeapScope() = default;
LargeHeapScope::~LargeHeapScope() = default;
void LargeHeapScope::adviseGrowth()
{
}
void LargeHeapScope::adviseBlock(void*, size_t)
{
}
void LargeHeapScope::giveBackFreedMemory()
{
}

#endif
