#pragma once
// Runs a pass over n elements in contiguous chunks on several threads when
// n is large enough to be worth it. A pass over the workgroups of a large
// graph waits for memory at every element; one thread keeps only about a
// dozen misses in flight, several threads keep several times as many. The
// pass must only touch what belongs to its own elements: whatever is
// shared (counters, notices, signals) stays with the caller, after run().

#include <QtGlobal>

#include <cstddef>
#include <functional>

namespace ParallelChunks
{
// Below this many elements a pass runs on the calling thread.
size_t threshold();
// Another threshold (0: the default), for tests that check the threaded
// passes on small graphs.
void setThreshold(size_t n);

// How many chunks run() cuts n elements into: 1 below the threshold or
// with one core.
int chunksFor(size_t n);

// A pass over n elements comes soon (within about a millisecond), after
// work on the calling thread: when it will run in chunks, the threads wake
// now and look for it, so that it does not wait for their wake-up.
void standBy(size_t n);

// Calls rPass(iChunk, iFrom, iTo) for the iChunks contiguous chunks of
// [0, n) (as chunksFor(n) gives them; chunk numbers in the order of the
// elements) on the calling thread and threads of its own, each chunk at
// most once, and returns when all calls are done. The chunks are taken in
// the order of their numbers: a chunk may wait for one before it, which
// is under way or done. With one chunk it is a plain call on the calling
// thread. True when every chunk was done; a chunk that throws ends the
// run: the chunks not taken yet are left out, those under way end, and
// the exception is logged; false.
bool run(size_t n, int iChunks, const std::function<void(int iChunk, size_t iFrom, size_t iTo)>& rPass);
} // namespace ParallelChunks
