#pragma once
// Threads of their own that stay between jobs and start a job together:
// each waits on a signal of its own, so that a job wakes every thread it
// needs at once, and no woken thread queues behind another for a shared
// lock. A pool hands its jobs to its threads one by one through its lock;
// on a busy machine the last threads of a job started hundreds of
// microseconds after the first, about as long as the whole job.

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

private:
    struct Shared;
    std::unique_ptr<Shared> pShared;
};
