#include "Graph/ParallelChunks.h"

#include "log4cxx/LogMacros.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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

// Threads of their own, kept alive between passes, so that a pass neither
// waits behind nor delays what others run on the global pool.
QThreadPool& pool()
{
    static QThreadPool aPool;
    return aPool;
}

// What the threads of one run share. A helper thread may wake after every
// chunk is done and the caller has returned: it then finds no chunk left
// and touches only this, which it keeps alive, never the pass.
struct Shared
{
    const std::function<void(int, size_t, size_t)>* pPass = nullptr;
    size_t n = 0;
    int iChunks = 0;
    std::atomic<int> iNext{0};
    std::mutex aMutex;
    std::condition_variable aAllDone;
    int iDone = 0;

    size_t iChunkSize = CHUNK;

    // Takes chunks until none is left.
    void work()
    {
        for (int iChunk = iNext.fetch_add(1); iChunk < iChunks; iChunk = iNext.fetch_add(1))
            runChunk(iChunk);
    }

    // Counts as done however it ends, so that the caller never waits for
    // ever.
    void runChunk(int iChunk)
    {
        const size_t iFrom = size_t(iChunk) * iChunkSize;
        try
        {
            (*pPass)(iChunk, iFrom, std::min(n, iFrom + iChunkSize));
        }
        catch (const std::exception& rException)
        {
            logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        }
        catch (...)
        {
            logFatalException(std::runtime_error("unknown exception"), "", __FILE__, Q_FUNC_INFO, __LINE__);
        }
        const std::lock_guard<std::mutex> aLock(aMutex);
        if (++iDone == iChunks)
            aAllDone.notify_all();
    }
};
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

void ParallelChunks::run(size_t n, int iChunks, const std::function<void(int, size_t, size_t)>& rPass)
{
    const size_t iChunkSize = chunkSize();
    if (iChunks <= 1 || size_t(iChunks) != (n + iChunkSize - 1) / iChunkSize)
    {
        rPass(0, 0, n);
        return;
    }
    const auto pShared = std::make_shared<Shared>();
    pShared->pPass = &rPass;
    pShared->n = n;
    pShared->iChunks = iChunks;
    pShared->iChunkSize = iChunkSize;
    QThreadPool& rPool = pool();
    const int iHelpers = std::min({cores(), MAX_THREADS, iChunks}) - 1;
    if (rPool.maxThreadCount() < iHelpers)
        rPool.setMaxThreadCount(iHelpers);
    // The helpers are woken one by one between the caller's own chunks:
    // waking one takes about as long as a part of a chunk, and the caller
    // works meanwhile.
    for (int iStarted = 0; iStarted < iHelpers; ++iStarted)
    {
        rPool.start([pShared] { pShared->work(); });
        const int iChunk = pShared->iNext.fetch_add(1);
        if (iChunk >= iChunks)
            break;
        pShared->runChunk(iChunk);
    }
    pShared->work();
    // The last chunks others took end before the pass's frame does.
    std::unique_lock<std::mutex> aLock(pShared->aMutex);
    pShared->aAllDone.wait(aLock, [&pShared] { return pShared->iDone == pShared->iChunks; });
}
