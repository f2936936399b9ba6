#include "Graph/WorkerCrew.h"

#include "Graph/SpinPause.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// How long the calling thread, done with its own part, looks for the
// others to end before it sleeps: they take their parts as it does and
// mostly end within a few microseconds of it, and a thread woken from its
// sleep takes tens of microseconds to run again on a busy machine.
constexpr std::chrono::microseconds SPIN_FOR_THE_OTHERS(50);

// How long threads told to stand by look for the next job before they
// sleep again.
constexpr std::chrono::microseconds STAND_BY_FOR(1000);
} // namespace

struct WorkerCrew::Shared
{
    // One thread and what wakes it.
    struct Worker
    {
        std::mutex aMutex;
        std::condition_variable aWake;
        // The job it is to do and how many workers take part, written
        // before the job's number; a thread takes part in a job when the
        // number differs from the last it did.
        const std::function<void(int)>* pJob = nullptr;
        int iWorkers = 0;
        // Whether the job is shared (WorkerCrew::share).
        bool bShared = false;
        std::atomic<quint64> iJob{0};
        // Counts the calls to stand by (under aMutex), with the last one's
        // end and width.
        quint64 iStandBy = 0;
        std::chrono::steady_clock::time_point aStandByUntil;
        int iStandByWorkers = 0;
        bool bQuit = false;
        // The two it wakes (workers 2n and 2n + 1), set by the calling
        // thread once they exist: a woken thread reads these, never the
        // list below, which the calling thread may grow meanwhile (a thread
        // standing by, or late for a shared job, still wakes its two).
        std::atomic<Worker*> aListNext[2] = {{nullptr}, {nullptr}};
        std::unique_ptr<QThread> pThread;
    };
    // Only the calling thread reads and grows it.
    std::vector<std::unique_ptr<Worker>> aListWorkers;
    quint64 iJob = 0;
    // For a shared job: its number (high bits), whether it is closed, and
    // how many of the crew's threads entered it (low bits). A thread
    // enters only while the job under way is its own and open.
    static constexpr quint64 CLOSED = quint64(1) << 31;
    static constexpr int JOB_SHIFT = 32;
    std::atomic<quint64> iGate{0};
    bool bShared = false;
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
            // Worker n is woken by worker n / 2.
            if (iWorker >= 2)
                aListWorkers[static_cast<size_t>(iWorker / 2 - 1)]->aListNext[iWorker % 2].store(
                    pWorker, std::memory_order_release);
        }
    }

    // Wakes worker iWorker (1 ..) for the job it has been given; on the
    // calling thread only.
    void wake(int iWorker)
    {
        aListWorkers[static_cast<size_t>(iWorker - 1)]->aWake.notify_one();
    }

    // The wake-ups spread as a tree: each woken thread wakes two more
    // before its own part.
    static void wakeNext(Worker* pWorker, int iWorker, int iWorkers)
    {
        for (int i = 0; i < 2; ++i)
            if (2 * iWorker + i < iWorkers)
                if (Worker* pNext = pWorker->aListNext[i].load(std::memory_order_acquire))
                    pNext->aWake.notify_one();
    }

    void work(Worker* pWorker, int iWorker)
    {
        quint64 iDone = 0;
        quint64 iStandBySeen = 0;
        for (;;)
        {
            bool bStandBy = false;
            std::chrono::steady_clock::time_point aUntil;
            int iStandByWorkers = 0;
            {
                std::unique_lock<std::mutex> aLock(pWorker->aMutex);
                pWorker->aWake.wait(aLock, [&] {
                    return pWorker->bQuit || pWorker->iJob.load() != iDone || pWorker->iStandBy != iStandBySeen;
                });
                if (pWorker->bQuit)
                    return;
                bStandBy = pWorker->iStandBy != iStandBySeen && pWorker->iJob.load() == iDone;
                iStandBySeen = pWorker->iStandBy;
                aUntil = pWorker->aStandByUntil;
                iStandByWorkers = pWorker->iStandByWorkers;
            }
            if (bStandBy)
            {
                wakeNext(pWorker, iWorker, iStandByWorkers);
                // Looking for the job, it lets others run between its
                // looks: on a busy machine it may share a processor with
                // the thread that is to start the job.
                while (pWorker->iJob.load(std::memory_order_acquire) == iDone)
                {
                    for (int i = 0; i < 64 && pWorker->iJob.load(std::memory_order_relaxed) == iDone; ++i)
                        SpinPause::pause();
                    if (std::chrono::steady_clock::now() >= aUntil)
                        break;
                    std::this_thread::yield();
                }
                if (pWorker->iJob.load(std::memory_order_acquire) == iDone)
                    continue;
            }
            // The job as the calling thread gave it, read together: the
            // next job may be given meanwhile when this one is shared.
            const std::function<void(int)>* pThisJob = nullptr;
            bool bSharedJob = false;
            int iWorkers = 0;
            {
                const std::lock_guard<std::mutex> aLock(pWorker->aMutex);
                iDone = pWorker->iJob.load();
                pThisJob = pWorker->pJob;
                bSharedJob = pWorker->bShared;
                iWorkers = pWorker->iWorkers;
            }
            wakeNext(pWorker, iWorker, iWorkers);
            // A shared job that the calling thread closed is done: this
            // thread leaves it alone (the job may be gone).
            if (bSharedJob && !enter(iDone))
                continue;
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

    bool enter(quint64 iThisJob)
    {
        quint64 iNow = iGate.load();
        while ((iNow >> JOB_SHIFT) == (iThisJob & 0xffffffffu) && !(iNow & CLOSED))
            if (iGate.compare_exchange_weak(iNow, iNow + 1))
                return true;
        return false;
    }

    void waitForTheOthers()
    {
        const auto aUntil = std::chrono::steady_clock::now() + SPIN_FOR_THE_OTHERS;
        while (iBusy.load() != 0)
        {
            for (int i = 0; i < 64 && iBusy.load() != 0; ++i)
                SpinPause::pause();
            if (std::chrono::steady_clock::now() >= aUntil)
                break;
            // The last of them may share this processor.
            std::this_thread::yield();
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
    start(iWorkers, fJob, false);
}

void WorkerCrew::share(int iWorkers, const std::function<void(int iWorker)>& fJob)
{
    start(iWorkers, fJob, true);
}

void WorkerCrew::start(int iWorkers, const std::function<void(int iWorker)>& fJob, bool bShared)
{
    Shared& s = *pShared;
    s.pError = nullptr;
    s.grow(iWorkers);
    const int iOthers = std::max(0, iWorkers - 1);
    s.iBusy.store(iOthers);
    ++s.iJob;
    s.bShared = bShared;
    s.iGate.store((s.iJob & 0xffffffffu) << Shared::JOB_SHIFT);
    // The job is given to the last worker first: a thread may find its job
    // before it is woken (standing by, or woken late for the job before),
    // and then wakes its two at once; they come after it, so that they
    // have their job by then. Given in the other order, a woken thread
    // could find nothing yet, sleep again and never be woken for it.
    for (int iWorker = iOthers; iWorker >= 1; --iWorker)
    {
        Shared::Worker& rWorker = *s.aListWorkers[static_cast<size_t>(iWorker - 1)];
        const std::lock_guard<std::mutex> aLock(rWorker.aMutex);
        rWorker.pJob = &fJob;
        rWorker.iWorkers = iWorkers;
        rWorker.bShared = bShared;
        rWorker.iJob.store(s.iJob, std::memory_order_release);
    }
    // One wake-up here: on a virtual machine each costs the waking thread
    // tens of microseconds, and the thread woken may take its processor.
    // The woken threads wake the others; those standing by find the job
    // themselves.
    if (iOthers > 0)
        s.wake(1);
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
    if (bShared)
    {
        // Those that have not entered yet stay out; the others are waited
        // for, the rest count as done.
        const quint64 iEntered = s.iGate.fetch_or(Shared::CLOSED) & (Shared::CLOSED - 1);
        s.iBusy.fetch_sub(iOthers - static_cast<int>(iEntered));
    }
    s.waitForTheOthers();
    if (s.pError)
        std::rethrow_exception(std::exchange(s.pError, nullptr));
}

void WorkerCrew::standBy(int iWorkers)
{
    Shared& s = *pShared;
    s.grow(iWorkers);
    const auto aUntil = std::chrono::steady_clock::now() + STAND_BY_FOR;
    // The last first, as a job is given.
    for (int iWorker = iWorkers - 1; iWorker >= 1; --iWorker)
    {
        Shared::Worker& rWorker = *s.aListWorkers[static_cast<size_t>(iWorker - 1)];
        const std::lock_guard<std::mutex> aLock(rWorker.aMutex);
        ++rWorker.iStandBy;
        rWorker.aStandByUntil = aUntil;
        rWorker.iStandByWorkers = iWorkers;
    }
    if (iWorkers > 1)
        s.wake(1);
}
