/*
 * Gives counting jobs to WorkerCrew objects and checks how often each worker number was called. In
 * a run of n workers the numbers 0 to n - 1 must come up once each, and n - 1 of the calls must be
 * on threads other than the caller's. The tests go from a throwing worker through standing by and
 * shared jobs to many crews at once. Counters are atomics because workers raise them at the same
 * time, and they are read after run() or share() has returned.
 */
#include "tst_WorkerCrew.h"

#include "Graph/WorkerCrew.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
constexpr int WORKERS = 4;
} // namespace

void TestWorkerCrew::throwReachesTheCaller_data()
{
    QTest::addColumn<int>("iThrowing");
    QTest::newRow("the calling thread") << 0;
    QTest::newRow("the crew's first thread") << 1;
    QTest::newRow("the crew's last thread") << WORKERS - 1;
}

// One crew does four runs: four workers with a throw, four without, two without, two with. The
// later runs show that a throw leaves nothing behind in the crew.
void TestWorkerCrew::throwReachesTheCaller()
{
    QFETCH(int, iThrowing);
    WorkerCrew aCrew;
    const auto aCalls = std::make_unique<std::atomic<int>[]>(WORKERS);
    // Read by the workers on every call; -1 matches no worker number and so turns the throw off.
    std::atomic<int> iThrower{iThrowing};
    const QThread* pCaller = QThread::currentThread();
    std::atomic<int> iElsewhere{0};
    const auto job = [&](int iWorker) {
        // Counted before the throw, so that the throwing worker counts as called too.
        ++aCalls[size_t(iWorker)];
        if (QThread::currentThread() != pCaller)
            ++iElsewhere;
        if (iWorker == iThrower.load())
            throw std::runtime_error("worker failed");
    };
    // A failing QCOMPARE in here leaves only the lambda, so the test asks currentTestFailed()
    // after a run before it starts the next.
    const auto runAndCount = [&](int iWorkers, bool bThrows) {
        for (int i = 0; i < WORKERS; ++i)
            aCalls[size_t(i)].store(0);
        iElsewhere.store(0);
        bool bThrown = false;
        try
        {
            aCrew.run(iWorkers, job);
        }
        catch (const std::runtime_error&)
        {
            bThrown = true;
        }
        QCOMPARE(bThrown, bThrows);
        for (int i = 0; i < WORKERS; ++i)
            QCOMPARE(aCalls[size_t(i)].load(), i < iWorkers ? 1 : 0);
        // The caller does one part itself: 4 workers make 3 calls elsewhere.
        QCOMPARE(iElsewhere.load(), iWorkers - 1);
    };
    runAndCount(WORKERS, true);
    if (QTest::currentTestFailed())
        return;
    iThrower.store(-1);
    runAndCount(WORKERS, false);
    if (QTest::currentTestFailed())
        return;
    // Narrower than the run before: workers 2 and 3 must now stay at no calls.
    runAndCount(2, false);
    if (QTest::currentTestFailed())
        return;
    // Worker 1 throws whatever the row says, since a row with worker 3 would never throw in a run
    // of two.
    iThrower.store(1);
    runAndCount(2, true);
}

// Tries 6 widths to stand by for with 6 widths of run, twice each, so 72 runs. The two widths need
// not agree: threads told to stand by for 2 may get a run of 5, or the other way round.
void TestWorkerCrew::standingByDoesEveryWorkerOnce()
{
    constexpr int MAX_WORKERS = 6;
    const QThread* pCaller = QThread::currentThread();
    for (int iStandBy = 1; iStandBy <= MAX_WORKERS; ++iStandBy)
    {
        // A new crew for each width, so that no threads or jobs of the width before play a part.
        WorkerCrew aCrew;
        for (int iWorkers = 1; iWorkers <= MAX_WORKERS; ++iWorkers)
        {
            // Once right after the call to stand by, once without it.
            for (int iTurn = 0; iTurn < 2; ++iTurn)
            {
                if (iTurn == 0)
                    aCrew.standBy(iStandBy);
                std::atomic<int> aCalls[MAX_WORKERS];
                for (std::atomic<int>& rCalls : aCalls)
                    rCalls.store(0);
                std::atomic<int> iElsewhere{0};
                aCrew.run(iWorkers, [&](int iWorker) {
                    ++aCalls[iWorker];
                    if (QThread::currentThread() != pCaller)
                        ++iElsewhere;
                });
                // Looks at all six counters, so that a call beyond the width of the run shows as
                // well.
                for (int i = 0; i < MAX_WORKERS; ++i)
                    QVERIFY2(aCalls[i].load() == (i < iWorkers ? 1 : 0),
                             qPrintable(QStringLiteral("standing by for %1, %2 workers: worker %3 called %4 times")
                                            .arg(iStandBy)
                                            .arg(iWorkers)
                                            .arg(i)
                                            .arg(aCalls[i].load())));
                QCOMPARE(iElsewhere.load(), iWorkers - 1);
            }
        }
        // Ended while its threads stand by.
        aCrew.standBy(iStandBy);
    }
}

void TestWorkerCrew::sharedJobsDoEveryPartOnce()
{
    constexpr int MAX_WORKERS = 8;
    WorkerCrew aCrew;
    // The fixed seed gives the same widths and part counts every time, so a failing job number can
    // be found again.
    QRandomGenerator aRandom(7);
    for (int iJob = 0; iJob < 400; ++iJob)
    {
        const int iWorkers = 1 + int(aRandom.bounded(MAX_WORKERS));
        if (iJob % 2 == 0)
        {
            const int iParts = 1 + int(aRandom.bounded(200));
            std::vector<std::atomic<int>> aListDone(static_cast<size_t>(iParts));
            for (std::atomic<int>& rDone : aListDone)
                rDone.store(0);
            std::atomic<int> iNext{0};
            // The worker number is ignored: fetch_add gives out each index once. With 3 parts and
            // two threads, 0, 1 and 2 go out once and the 3 and 4 that follow end both loops. The
            // job refers to locals of this block, so no thread may still be in it once share() has
            // returned.
            aCrew.share(iWorkers, [&](int) {
                for (int i = iNext.fetch_add(1); i < iParts; i = iNext.fetch_add(1))
                    ++aListDone[static_cast<size_t>(i)];
            });
            for (int i = 0; i < iParts; ++i)
                QVERIFY2(aListDone[static_cast<size_t>(i)].load() == 1,
                         qPrintable(QStringLiteral("job %1: part %2 done %3 times")
                                        .arg(iJob)
                                        .arg(i)
                                        .arg(aListDone[static_cast<size_t>(i)].load())));
        }
        else
        {
            std::vector<std::atomic<int>> aListCalls(MAX_WORKERS);
            for (std::atomic<int>& rCalls : aListCalls)
                rCalls.store(0);
            aCrew.run(iWorkers, [&](int iWorker) { ++aListCalls[static_cast<size_t>(iWorker)]; });
            for (int i = 0; i < MAX_WORKERS; ++i)
                QVERIFY2(aListCalls[static_cast<size_t>(i)].load() == (i < iWorkers ? 1 : 0),
                         qPrintable(QStringLiteral("job %1: worker %2 called %3 times")
                                        .arg(iJob)
                                        .arg(i)
                                        .arg(aListCalls[static_cast<size_t>(i)].load())));
        }
    }
}

void TestWorkerCrew::crowdedCrewsWakeEveryWorker()
{
    constexpr int MAX_WORKERS = 13;
    constexpr int JOBS = 50000;
    // At least four crews; 16 hardware threads give 8 crews of up to 13 workers each.
    const int iCrews = std::max(4, QThread::idealThreadCount() / 2);
    std::atomic<int> iEnded{0};
    std::mutex aFaultMutex;
    QStringList aListFaults;
    // Each crew on a thread of its own. A crew that hangs keeps its thread
    // and its threads: they are left behind, so that the test reports the
    // hang instead of waiting for it.
    for (int iCrew = 0; iCrew < iCrews; ++iCrew)
    {
        // The crew number is copied because the loop moves on while the thread runs.
        std::thread([iCrew, &iEnded, &aFaultMutex, &aListFaults] {
            auto* pCrew = new WorkerCrew;
            QRandomGenerator aRandom(quint32(11 + iCrew));
            // Kept as text for the test's own thread to report; a QVERIFY here would only leave
            // the lambda.
            QString strFault;
            for (int iJob = 0; iJob < JOBS && strFault.isEmpty(); ++iJob)
            {
                const int iWorkers = 1 + int(aRandom.bounded(MAX_WORKERS));
                // Kind 0 stands by and then runs, 1 shares, 2 and 3 just run.
                const int iKind = int(aRandom.bounded(4));
                // Jobs of 0 to 199 rounds vary the moment at which threads finish and meet the
                // next job.
                const int iSpin = int(aRandom.bounded(200));
                if (iKind == 0)
                    pCrew->standBy(1 + int(aRandom.bounded(MAX_WORKERS)));
                std::atomic<int> aCalls[MAX_WORKERS];
                for (std::atomic<int>& rCalls : aCalls)
                    rCalls.store(0);
                auto fJob = [&](int iWorker) {
                    // volatile keeps the compiler from dropping the loop.
                    volatile int iBusy = 0;
                    for (int i = 0; i < iSpin; ++i)
                        iBusy = iBusy + i;
                    // Counted after the spinning, so that a run returning too early shows as a
                    // missing call.
                    ++aCalls[iWorker];
                };
                if (iKind == 1)
                {
                    // Those that come too late stay out: each at most once.
                    pCrew->share(iWorkers, fJob);
                    // Worker 0 must be called exactly once even in a shared job.
                    for (int i = 0; i < MAX_WORKERS; ++i)
                        if (aCalls[i].load() > (i < iWorkers ? 1 : 0) || (i == 0 && aCalls[0].load() != 1))
                            strFault = QStringLiteral("crew %1, shared job %2 of %3 workers: worker %4 called %5 times")
                                           .arg(iCrew).arg(iJob).arg(iWorkers).arg(i).arg(aCalls[i].load());
                }
                else
                {
                    pCrew->run(iWorkers, fJob);
                    for (int i = 0; i < MAX_WORKERS; ++i)
                        if (aCalls[i].load() != (i < iWorkers ? 1 : 0))
                            strFault = QStringLiteral("crew %1, job %2 of %3 workers: worker %4 called %5 times")
                                           .arg(iCrew).arg(iJob).arg(iWorkers).arg(i).arg(aCalls[i].load());
                }
            }
            // Deleted before the crew counts as ended, so a hang while ending its threads is
            // noticed too.
            delete pCrew;
            if (!strFault.isEmpty())
            {
                const std::lock_guard<std::mutex> aLock(aFaultMutex);
                aListFaults.append(strFault);
            }
            // Raised last: once all crews are counted, every fault is in the list.
            ++iEnded;
        }).detach();
    }
    QTRY_VERIFY2_WITH_TIMEOUT(iEnded.load() == iCrews,
                              qPrintable(QStringLiteral("%1 of %2 crews still wait for their threads")
                                             .arg(iCrews - iEnded.load())
                                             .arg(iCrews)),
                              60000);
    const std::lock_guard<std::mutex> aLock(aFaultMutex);
    QVERIFY2(aListFaults.isEmpty(), qPrintable(aListFaults.join(QLatin1Char('\n'))));
}
