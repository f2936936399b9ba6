#include "Graph/ParallelChunks.h"

#include "Graph/WorkerCrew.h"
#include "log4cxx/LogMacros.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace
{
constexpr size_t DEFAULT_THRESHOLD = 20000;
// Elements per chunk: enough to outweigh taking one, few enough that a
// thread that wakes late still finds work and none waits long for the
// last chunk. A lower threshold (tests) gives smaller chunks, so that a
// small graph is cut into several too.
constexpr size_t CHUNK = 2048;
// The machine may be shared: past this many threads the misses in flight
// hardly grow.
constexpr int MAX_THREADS = 8;

size_t iThreshold = DEFAULT_THRESHOLD;

// The cores, asked once: the toolkit asks the system each time, which
// takes several microseconds (tens when its lines are cold), as long as a
// pass over a chunk.
int cores()
{
    static const int iCores = QThread::idealThreadCount();
    return iCores;
}

size_t chunkSize()
{
    return std::min(CHUNK, std::max<size_t>(1, iThreshold / 8));
}

// Threads of their own, kept between passes and woken together, so that a
// pass neither waits behind nor delays what others run on the global
// pool, and none of its threads starts long after the others.
WorkerCrew& crew()
{
    static WorkerCrew aCrew;
    return aCrew;
}

// The threads a run of iChunks chunks takes, the calling one counted.
int workersFor(int iChunks)
{
    return std::min({cores(), MAX_THREADS, iChunks});
}
} // namespace

size_t ParallelChunks::threshold()
{
    return iThreshold;
}

void ParallelChunks::setThreshold(size_t n)
{
    iThreshold = n ? n : DEFAULT_THRESHOLD;
}

int ParallelChunks::chunksFor(size_t n)
{
    if (n < iThreshold || cores() <= 1)
        return 1;
    return int((n + chunkSize() - 1) / chunkSize());
}

void ParallelChunks::standBy(size_t n)
{
    QM_GUARD_BEGIN
    const int iChunks = chunksFor(n);
    if (iChunks > 1)
        crew().standBy(workersFor(iChunks));
    QM_GUARD_END_VOID
}

bool ParallelChunks::run(size_t n, int iChunks, const std::function<void(int, size_t, size_t)>& rPass)
{
    const size_t iChunkSize = chunkSize();
    std::atomic<int> iNext{0};
    std::atomic<bool> bFailed{false};
    // A chunk once taken is done, so that one waiting for a chunk before
    // it waits for one under way; after a failure no more are taken.
    const auto work = [&](int) {
        while (!bFailed.load(std::memory_order_relaxed))
        {
            const int iChunk = iNext.fetch_add(1);
            if (iChunk >= iChunks)
                return;
            const size_t iFrom = size_t(iChunk) * iChunkSize;
            try
            {
                rPass(iChunk, iFrom, std::min(n, iFrom + iChunkSize));
            }
            catch (...)
            {
                bFailed.store(true);
                throw;
            }
        }
    };
    try
    {
        if (iChunks <= 1 || size_t(iChunks) != (n + iChunkSize - 1) / iChunkSize)
            rPass(0, 0, n);
        else
            crew().share(workersFor(iChunks), work);
        return true;
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    catch (...)
    {
        logFatalException(std::runtime_error("unknown exception"), "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return false;
}
