#include "Graph/WorkerCrew.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
// How long the calling thread, done with its own part, looks for the
// others to end before it sleeps: they take their parts as it does and
// mostly end within a few microseconds of it, and a thread woken from its
// sleep takes tens of microseconds to run again on a busy machine.
constexpr std::chrono::microseconds SPIN_FOR_THE_OTHERS(50);

void pause()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_ia32_pause();
#endif
}
} // namespace

struct WorkerCrew::Shared
{
    // One thread and what wakes it.
    struct Worker
    {
        std::mutex aMutex;
        std::condition_variable aWake;
        // The job it is to do and its number; a thread takes part in a job
        // when the number differs from the last it did.
        const std::function<void(int)>* pJob = nullptr;
        quint64 iJob = 0;
        bool bQuit = false;
        std::unique_ptr<QThread> pThread;
    };
    std::vector<std::unique_ptr<Worker>> aListWorkers;
    quint64 iJob = 0;
    // The crew's threads still doing the job under way.
    std::atomic<int> iBusy{0};
    std::mutex aDoneMutex;
    std::condition_variable aDone;
    std::mutex aErrorMutex;
    std::exception_ptr pError;

    ~Shared()
    {
        for (const std::unique_ptr<Worker>& pWorker : aListWorkers)
        {
            {
                const std::lock_guard<std::mutex> aLock(pWorker->aMutex);
                pWorker->bQuit = true;
            }
            pWorker->aWake.notify_one();
        }
        for (const std::unique_ptr<Worker>& pWorker : aListWorkers)
            pWorker->pThread->wait();
    }

    void keepError(std::exception_ptr pThrown)
    {
        const std::lock_guard<std::mutex> aLock(aErrorMutex);
        if (!pError)
            pError = pThrown;
    }

    // Threads up to worker number iWorkers - 1 (the calling thread is 0).
    void grow(int iWorkers)
    {
        while (static_cast<int>(aListWorkers.size()) < iWorkers - 1)
        {
            aListWorkers.push_back(std::make_unique<Worker>());
            Worker* pWorker = aListWorkers.back().get();
            const int iWorker = static_cast<int>(aListWorkers.size());
            pWorker->pThread.reset(QThread::create([this, pWorker, iWorker] { work(pWorker, iWorker); }));
            pWorker->pThread->start();
        }
    }

    void work(Worker* pWorker, int iWorker)
    {
        quint64 iDone = 0;
        for (;;)
        {
            const std::function<void(int)>* pThisJob = nullptr;
            {
                std::unique_lock<std::mutex> aLock(pWorker->aMutex);
                pWorker->aWake.wait(aLock, [&] { return pWorker->bQuit || pWorker->iJob != iDone; });
                if (pWorker->bQuit)
                    return;
                iDone = pWorker->iJob;
                pThisJob = pWorker->pJob;
            }
            try
            {
                (*pThisJob)(iWorker);
            }
            catch (...)
            {
                keepError(std::current_exception());
            }
            // The last one tells the calling thread; the lock makes sure
            // that it is either not yet asleep or woken.
            if (iBusy.fetch_sub(1) == 1)
            {
                const std::lock_guard<std::mutex> aLock(aDoneMutex);
                aDone.notify_one();
            }
        }
    }

    void waitForTheOthers()
    {
        const auto aUntil = std::chrono::steady_clock::now() + SPIN_FOR_THE_OTHERS;
        while (iBusy.load() != 0)
        {
            for (int i = 0; i < 64 && iBusy.load() != 0; ++i)
                pause();
            if (std::chrono::steady_clock::now() >= aUntil)
                break;
        }
        std::unique_lock<std::mutex> aLock(aDoneMutex);
        aDone.wait(aLock, [this] { return iBusy.load() == 0; });
    }
};

WorkerCrew::WorkerCrew() : pShared(std::make_unique<Shared>())
{
}

WorkerCrew::~WorkerCrew() = default;

void WorkerCrew::run(int iWorkers, const std::function<void(int iWorker)>& fJob)
{
    Shared& s = *pShared;
    s.pError = nullptr;
    s.grow(iWorkers);
    const int iOthers = std::max(0, iWorkers - 1);
    s.iBusy.store(iOthers);
    ++s.iJob;
    for (int iWorker = 1; iWorker <= iOthers; ++iWorker)
    {
        Shared::Worker& rWorker = *s.aListWorkers[static_cast<size_t>(iWorker - 1)];
        {
            const std::lock_guard<std::mutex> aLock(rWorker.aMutex);
            rWorker.pJob = &fJob;
            rWorker.iJob = s.iJob;
        }
        rWorker.aWake.notify_one();
    }
    // The calling thread's part, also when it throws: the others still
    // read fJob until they are done.
    try
    {
        fJob(0);
    }
    catch (...)
    {
        s.keepError(std::current_exception());
    }
    s.waitForTheOthers();
    if (s.pError)
        std::rethrow_exception(std::exchange(s.pError, nullptr));
}
