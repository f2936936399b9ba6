#pragma once

#include <QObject>

// The crew's threads do every job they are called for, each worker once,
// and what a worker throws reaches the caller once all are done.
class TestWorkerCrew : public QObject
{
    Q_OBJECT

private slots:
    // A worker that throws (the calling thread or one of the crew's): the
    // others still do their part, the run throws it on the calling thread,
    // and the next runs, as wide or narrower, do every part again.
    void throwReachesTheCaller_data();
    void throwReachesTheCaller();
    // Threads told to stand by for a run of one width and then given runs
    // of every width, with and without standing by, or ended while they
    // stand by: each worker of a run once, on the crew's threads, whether
    // they found the run standing by or were woken for it.
    void standingByDoesEveryWorkerOnce();
    // Shared jobs (parts from one supply, taken by the threads that come
    // in time) and jobs for every worker, one after the other in every
    // width: each part of a shared job once, each worker of the others
    // once; a thread late for a shared job takes no part in it, nor brings
    // it into the next.
    void sharedJobsDoEveryPartOnce();
    // Several crews at once, more threads than the machine has cores,
    // each giving plain and shared jobs of random widths, some after a
    // call to stand by: every job ends with each of its workers called
    // once. A thread that finds its job before it is woken (standing by,
    // or woken late for the job before) wakes its two at once; when those
    // had not been given the job yet, they slept through it and the crew
    // waited for ever.
    void crowdedCrewsWakeEveryWorker();
};
