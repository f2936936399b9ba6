#include "tst_WorkerCrew.h"

#include "Graph/WorkerCrew.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>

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

void TestWorkerCrew::throwReachesTheCaller()
{
    QFETCH(int, iThrowing);
    WorkerCrew aCrew;
    const auto aCalls = std::make_unique<std::atomic<int>[]>(WORKERS);
    std::atomic<int> iThrower{iThrowing};
    const QThread* pCaller = QThread::currentThread();
    std::atomic<int> iElsewhere{0};
    const auto job = [&](int iWorker) {
        ++aCalls[size_t(iWorker)];
        if (QThread::currentThread() != pCaller)
            ++iElsewhere;
        if (iWorker == iThrower.load())
            throw std::runtime_error("worker failed");
    };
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
        QCOMPARE(iElsewhere.load(), iWorkers - 1);
    };
    runAndCount(WORKERS, true);
    if (QTest::currentTestFailed())
        return;
    iThrower.store(-1);
    runAndCount(WORKERS, false);
    if (QTest::currentTestFailed())
        return;
    runAndCount(2, false);
    if (QTest::currentTestFailed())
        return;
    iThrower.store(1);
    runAndCount(2, true);
}
