#pragma once
// Threads of their own that stay between jobs and start a job together.
// Each waits on a signal of its own: a run wakes the first, and each woken
// thread wakes two more before its own part, so that the calling thread
// pays for one wake-up (on a virtual machine tens of microseconds each,
// and a woken thread may take the waker's processor) and no woken thread
// queues behind another for a shared lock. A pool hands its jobs to its
// threads one by one through its lock; on a busy machine the last threads
// of a job started hundreds of microseconds after the first, about as long
// as the whole job. Threads told to stand by look for the next job instead
// of sleeping, for a short while.

#include <functional>
#include <memory>

class WorkerCrew
{
public:
    WorkerCrew();
    // Ends the threads and waits for them.
    ~WorkerCrew();
    WorkerCrew(const WorkerCrew&) = delete;
    WorkerCrew& operator=(const WorkerCrew&) = delete;

    // Calls fJob(iWorker) on the calling thread (worker 0) and on
    // iWorkers - 1 threads of the crew (workers 1 .. iWorkers - 1, made
    // when first needed and kept), and returns when all calls are done.
    // An exception a call throws, on any thread, is thrown again here once
    // all calls are done (the first one thrown, when several throw). One
    // run at a time.
    void run(int iWorkers, const std::function<void(int iWorker)>& fJob);
    // The same for a job whose parts the workers take from one common
    // supply until none is left: only the crew's threads that start before
    // the calling thread's own call has returned take part, the others
    // leave the job alone (they would find nothing left), so that a thread
    // that wakes late does not hold up the end of the job.
    void share(int iWorkers, const std::function<void(int iWorker)>& fJob);
    // The next run, with up to iWorkers workers, comes within about a
    // millisecond (the caller does other work first): the threads wake now
    // and look for it instead of sleeping, for that long, so that the run
    // does not wait for their wake-up. Between runs only.
    void standBy(int iWorkers);

private:
    void start(int iWorkers, const std::function<void(int iWorker)>& fJob, bool bShared);

    struct Shared;
    std::unique_ptr<Shared> pShared;
};
