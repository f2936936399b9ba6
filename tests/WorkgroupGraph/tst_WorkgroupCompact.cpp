#include "tst_WorkgroupCompact.h"

#include "WorkgroupFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "DirtyMarker/DirtyMarker.h"
#include "Graph/ParallelChunks.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupArrangeTree.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace
{
// A generated graph larger than the hand-made fixtures: several trees in
// a random name order (so the canvas's order is not the order of
// creation), sub-workgroups under one or two parents, a parent loop, a
// chain deeper than the arrangements go, boxes of different sizes, and
// some workgroups placed.
struct GeneratedGraph
{
    QList<Workgroup*> aList;
    QList<QPoint> aListStart;

    explicit GeneratedGraph(WorkgroupFixture* pFixture)
    {
        QRandomGenerator aRandom(4711);
        const int n = 300;
        QStringList strListNames;
        for (int i = 0; i < n; ++i)
            strListNames << QStringLiteral("G%1").arg(aRandom.bounded(100000), 5, 10, QLatin1Char('0')) +
                                QString::number(i);
        for (int i = 0; i < n; ++i)
        {
            QStringList strListParents;
            if (i > 0 && aRandom.bounded(100) >= 12)
            {
                strListParents << strListNames.at(int(aRandom.bounded(i)));
                if (aRandom.bounded(100) < 10)
                {
                    const QString strSecond = strListNames.at(int(aRandom.bounded(i)));
                    if (!strListParents.contains(strSecond))
                        strListParents << strSecond;
                }
            }
            const QPoint aStart = aRandom.bounded(100) < 40
                                      ? QPoint(1 + int(aRandom.bounded(3000)), 1 + int(aRandom.bounded(2000)))
                                      : QPoint(0, 0);
            aList.append(pFixture->workgroup(strListNames.at(i), strListParents, aStart));
            pFixture->members(aList.last(), int(aRandom.bounded(9)));
        }
        // A loop: an early workgroup below a late one as well.
        aList.at(3)->appendParentWorkgroup(aList.at(n - 2));
        // A chain deeper than the arrangements' levels.
        QString strParent = strListNames.at(1);
        for (int i = 0; i < WG_MAX_LEVEL + 5; ++i)
        {
            const QString strName = QStringLiteral("Chain%1").arg(i, 3, 10, QLatin1Char('0'));
            aList.append(pFixture->workgroup(strName, {strParent}, QPoint(0, 0)));
            strParent = strName;
        }
        for (const Workgroup* pWorkgroup : qAsConst(aList))
            aListStart.append(pWorkgroup->getPosition());
    }

    // The positions of the start, nothing marked changed, and in the boxes
    // what no arrangement gives.
    void reset(OrganizationDB* pOrgaDB)
    {
        pOrgaDB->bLoading = true;
        for (int i = 0; i < aList.size(); ++i)
        {
            aList.at(i)->moveTo(aListStart.at(i));
            WorkgroupControl* pBox = aList.at(i)->getWorkgroupControl();
            pBox->setOwnPosition(QPoint(-7, -7));
            pBox->setArranged(false);
            pBox->setLevel(-7);
        }
        pOrgaDB->bLoading = false;
        resetMarks();
    }

    void resetMarks()
    {
        for (Workgroup* pWorkgroup : qAsConst(aList))
            static_cast<DirtyMarker*>(pWorkgroup)->DirtyMarker::resetDirty();
    }

    // Every workgroup's stored position and mark, every box's own position
    // and working marks.
    QStringList state(WorkgroupGraphWorkspace* pCanvas) const
    {
        QStringList strList;
        for (const Workgroup* pWorkgroup : aList)
        {
            const WorkgroupControl* pBox = pWorkgroup->getWorkgroupControl();
            strList << QStringLiteral("%1 %2,%3 dirty %4 own %5,%6 arranged %7 level %8")
                           .arg(pWorkgroup->getName(false, false, false))
                           .arg(pWorkgroup->getPosition().x())
                           .arg(pWorkgroup->getPosition().y())
                           .arg(pWorkgroup->isDirty())
                           .arg(pBox->getOwnPosition().x())
                           .arg(pBox->getOwnPosition().y())
                           .arg(pBox->isArranged())
                           .arg(pBox->getLevel());
        }
        strList << QStringLiteral("canvas %1 x %2").arg(pCanvas->width()).arg(pCanvas->height());
        return strList;
    }
};

std::function<bool(WorkgroupGraphWorkspace*)> arrangement(const QString& strName)
{
    if (strName == QLatin1String("standard"))
        return [](WorkgroupGraphWorkspace* p) { return p->arrange(false, AM_STANDARD); };
    if (strName == QLatin1String("column+hier"))
        return [](WorkgroupGraphWorkspace* p) { return p->arrangeHierarchicallyTopToBottom(false); };
    if (strName == QLatin1String("row+hier"))
        return [](WorkgroupGraphWorkspace* p) { return p->arrangeHierarchicallyLeftToRight(false); };
    return [](WorkgroupGraphWorkspace* p) { return p->arrangeInMultipleRows(); };
}

// A workgroup whose changed mark cannot be read once, when asked to fail:
// a store that reads it fails there, on whichever thread its chunk runs.
class FailingWorkgroup : public Workgroup
{
public:
    using Workgroup::Workgroup;
    mutable std::atomic<bool> bFailOnce{false};
    bool isDirty() const override
    {
        if (bFailOnce.exchange(false))
            throw std::runtime_error("the mark cannot be read");
        return Workgroup::isDirty();
    }
};

// A small graph's passes over the workgroups cut into chunks on several
// threads, as a large graph's are.
constexpr size_t THREADED_FROM = 64;

// The rows of a comparison on one thread and on several.
void addThreadRows(const char* pszName, const QString& strArrangement)
{
    QTest::newRow(pszName) << strArrangement << false;
    QTest::newRow(qPrintable(QString::fromLatin1(pszName) + QStringLiteral(", several threads")))
        << strArrangement << true;
}

// The fixture's graph opened, its boxes all of one size.
WorkgroupGraphWorkspace* openSized(WorkgroupFixture* pFixture)
{
    pFixture->graph();
    WorkgroupGraphWorkspace* pCanvas = pFixture->canvas();
    pCanvas->setControlSize(QSize(120, 60), false);
    return pCanvas;
}

// The states line by line, so that a difference shows the workgroup.
void compareStates(const QStringList& rCompact, const QStringList& rWalk)
{
    QCOMPARE(rCompact.size(), rWalk.size());
    for (int i = 0; i < rWalk.size(); ++i)
        QCOMPARE(rCompact.at(i), rWalk.at(i));
}

// Each arrangement on one thread and on several.
void addArrangementRows()
{
    QTest::addColumn<QString>("strArrangement");
    QTest::addColumn<bool>("bThreaded");
    addThreadRows("standard", QStringLiteral("standard"));
    addThreadRows("one column, with hierarchy", QStringLiteral("column+hier"));
    addThreadRows("one row, with hierarchy", QStringLiteral("row+hier"));
    addThreadRows("multiple rows", QStringLiteral("rows"));
}

// Lowers the threshold of the threaded passes, or sets it back. The copy
// is made anew, so that it numbers its boxes as a graph of that size does
// (by the hierarchy on a large graph).
void useThreads(bool bThreaded)
{
    ParallelChunks::setThreshold(bThreaded ? THREADED_FROM : 0);
    WorkgroupGraphWorkspace::boxesChanged();
}

// A machine with one core keeps every pass on one thread.
bool haveThreads()
{
    return QThread::idealThreadCount() > 1;
}
} // namespace

void TestWorkgroupCompact::init()
{
    TestSupport::resetSettings();
}

void TestWorkgroupCompact::cleanup()
{
    ParallelChunks::setThreshold(0);
}

void TestWorkgroupCompact::compactArrangementsMatchTheWalk_data()
{
    addArrangementRows();
}

// The arrangements over the compact copy give what the walk over the boxes
// and workgroups gives: the same positions, marks and canvas size, from
// the start and again after another arrangement (the copy is kept), on
// one thread and with the workgroups written in chunks on several.
void TestWorkgroupCompact::compactArrangementsMatchTheWalk()
{
    QFETCH(QString, strArrangement);
    QFETCH(bool, bThreaded);
    if (bThreaded && !haveThreads())
        QSKIP("one core: the passes stay on one thread");
    WorkgroupFixture f;
    GeneratedGraph g(&f);
    WorkgroupGraphWorkspace* pCanvas = openSized(&f);
    const auto arrange = arrangement(strArrangement);
    const auto run = [&](bool bCompact) {
        pCanvas->setCompactArrangements(bCompact);
        useThreads(bThreaded && bCompact);
        g.reset(f.db());
        arrange(pCanvas);
        QStringList strList = g.state(pCanvas);
        // Once more over the arranged graph, unmarked: a box that the
        // arrangement moves away and back again is marked once more.
        g.resetMarks();
        arrange(pCanvas);
        strList << g.state(pCanvas);
        return strList;
    };
    const QStringList strListWalk = run(false);
    pCanvas->setCompactArrangements(true);
    QVERIFY(pCanvas->canArrangeCompactly());
    useThreads(bThreaded);
    QCOMPARE(ParallelChunks::chunksFor(size_t(g.aList.size())) > 1, bThreaded);
    const QStringList strListCompact = run(true);
    compareStates(strListCompact, strListWalk);
    if (QTest::currentTestFailed())
        return;
    // The arrangement moved something, or the comparison says little.
    QVERIFY(strListWalk.join(QLatin1Char('\n')).contains(QLatin1String("dirty 1")));
    // A changed size reaches the copy: a box gets more members.
    f.members(g.aList.at(5), 20);
    f.box(g.aList.at(5))->setMembers(false);
    f.box(g.aList.at(5))->recalculateSize();
    QCOMPARE(run(true), run(false));
}

void TestWorkgroupCompact::arrangedAgainAfterUnplacingMatchTheWalk_data()
{
    addArrangementRows();
}

// An arrangement again and again, each time after every stored position
// was taken away as a load leaves them (no mark changes): the workgroups
// marked before keep their marks and get only their positions (once the
// marks are reset first, and all are marked anew), the boxes, which hold
// another arrangement's positions first, get theirs, and that other
// arrangement after gives what it gives after the walk; on one thread and
// on several.
void TestWorkgroupCompact::arrangedAgainAfterUnplacingMatchTheWalk()
{
    QFETCH(QString, strArrangement);
    QFETCH(bool, bThreaded);
    if (bThreaded && !haveThreads())
        QSKIP("one core: the passes stay on one thread");
    WorkgroupFixture f;
    GeneratedGraph g(&f);
    WorkgroupGraphWorkspace* pCanvas = openSized(&f);
    const auto unplace = [&] {
        f.db()->bLoading = true;
        for (Workgroup* pWorkgroup : qAsConst(g.aList))
            pWorkgroup->moveTo(QPoint(0, 0));
        f.db()->bLoading = false;
    };
    const QString strFirst = strArrangement == QLatin1String("row+hier") ? QStringLiteral("standard")
                                                                          : QStringLiteral("row+hier");
    const auto run = [&](bool bCompact) {
        pCanvas->setCompactArrangements(bCompact);
        useThreads(bThreaded && bCompact);
        g.reset(f.db());
        arrangement(strFirst)(pCanvas);
        QStringList strList = g.state(pCanvas);
        for (int i = 0; i < 3; ++i)
        {
            unplace();
            // Once with the marks taken away: all are marked anew.
            if (i == 1)
                g.resetMarks();
            arrangement(strArrangement)(pCanvas);
            strList << g.state(pCanvas);
        }
        // The other arrangement after, which finds no marks left over.
        arrangement(strFirst)(pCanvas);
        strList << g.state(pCanvas);
        return strList;
    };
    const QStringList strListWalk = run(false);
    const QStringList strListCompact = run(true);
    compareStates(strListCompact, strListWalk);
    if (QTest::currentTestFailed())
        return;
}

// The arrangements one after the other, some with boxes moved by hand
// and working marks changed between: each box ends as the walk leaves it,
// whether the arrangement before wrote the same into it or not; on one
// thread and on several. At the end the standard arrangement leaves the
// boxes where the hierarchy before put them, one with a level changed by
// hand, and the hierarchy again finds nothing to write into that box but
// its level.
void TestWorkgroupCompact::arrangementsInTurnMatchTheWalk_data()
{
    QTest::addColumn<bool>("bThreaded");
    QTest::newRow("one thread") << false;
    QTest::newRow("several threads") << true;
}

void TestWorkgroupCompact::arrangementsInTurnMatchTheWalk()
{
    QFETCH(bool, bThreaded);
    if (bThreaded && !haveThreads())
        QSKIP("one core: the passes stay on one thread");
    WorkgroupFixture f;
    GeneratedGraph g(&f);
    WorkgroupGraphWorkspace* pCanvas = openSized(&f);
    // After a hand-made change, an arrangement without the hierarchy's
    // marks comes between others with them, and the other way round.
    const QStringList strListOrder = {QStringLiteral("column+hier"), QStringLiteral("column+hier"),
                                      QStringLiteral("rows"),        QStringLiteral("row+hier"),
                                      QStringLiteral("row+hier"),    QStringLiteral("standard"),
                                      QStringLiteral("column+hier"), QStringLiteral("row+hier"),
                                      QStringLiteral("rows"),        QStringLiteral("standard"),
                                      QStringLiteral("column+hier"), QStringLiteral("column+hier"),
                                      QStringLiteral("standard"),    QStringLiteral("column+hier")};
    const auto run = [&](bool bCompact) {
        pCanvas->setCompactArrangements(bCompact);
        useThreads(bThreaded && bCompact);
        g.reset(f.db());
        QStringList strList;
        for (int i = 0; i < strListOrder.size(); ++i)
        {
            arrangement(strListOrder.at(i))(pCanvas);
            strList << g.state(pCanvas);
            // Mostly one arrangement right after the other, sometimes
            // with hand-made changes between.
            if (i % 3 != 2)
                continue;
            WorkgroupControl* pMoved = f.box(g.aList.at(7 + i));
            pMoved->moveTo(pMoved->getPosition() + QPoint(40, 30));
            f.box(g.aList.at(20 + i))->setLevel(-3);
            f.box(g.aList.at(40 + i))->setArranged(!f.box(g.aList.at(40 + i))->isArranged());
            f.box(g.aList.at(60 + i))->setOwnPosition(QPoint(-9, -9));
            g.resetMarks();
        }
        return strList;
    };
    const QStringList strListWalk = run(false);
    const QStringList strListCompact = run(true);
    compareStates(strListCompact, strListWalk);
    if (QTest::currentTestFailed())
        return;
}

// A workgroup under two parents is placed under each in turn: when it
// stood where the first one puts it, it still moves under the second.
void TestWorkgroupCompact::placedTwiceMovesFromTheFirstPlace()
{
    WorkgroupFixture f;
    Workgroup* pFirst = f.workgroup(QStringLiteral("A"), {}, QPoint(500, 500));
    f.workgroup(QStringLiteral("B"), {}, QPoint(500, 900));
    Workgroup* pBoth = f.workgroup(QStringLiteral("Both"), {QStringLiteral("A"), QStringLiteral("B")});
    WorkgroupGraphWorkspace* pCanvas = openSized(&f);
    const auto run = [&](bool bCompact) {
        pCanvas->setCompactArrangements(bCompact);
        // Where A's column puts it: right of A at (8, 8).
        f.db()->bLoading = true;
        pBoth->moveTo(QPoint(8 + f.box(pFirst)->getSize().width() + 15, 8));
        f.db()->bLoading = false;
        static_cast<DirtyMarker*>(pBoth)->DirtyMarker::resetDirty();
        pCanvas->arrangeHierarchicallyTopToBottom(false);
        return QStringLiteral("%1,%2 dirty %3").arg(pBoth->getPosition().x()).arg(pBoth->getPosition().y()).arg(
            pBoth->isDirty());
    };
    const QString strWalk = run(false);
    QCOMPARE(run(true), strWalk);
    QVERIFY(strWalk.endsWith(QLatin1String("dirty 1")));
}

// The marks of an arrangement are gone when the next one starts, also
// after one that never got to store its positions (it failed half way):
// nothing counts as placed and no workgroup as on the path of a descent.
void TestWorkgroupCompact::abandonedArrangementLeavesNoMarks()
{
    WorkgroupFixture f;
    GeneratedGraph g(&f);
    WorkgroupGraphWorkspace* pCanvas = openSized(&f);
    WorkgroupArrangeTree t;
    QVERIFY(t.build(pCanvas->getWorkgroupControls(), f.db()));
    const auto markAll = [&t] {
        for (int i = 0; i < t.count(); ++i)
        {
            if (!t.hasWorkgroup(i))
                continue;
            t.place(i, QPoint(5, 5));
            t.shift(i, 3);
            t.setOnPath(i, true);
        }
    };
    const auto noMarks = [&t] {
        for (int i = 0; i < t.count(); ++i)
            if (t.isPlaced(i) || t.isOnPath(i))
                return false;
        return true;
    };
    t.readBoxes(1);
    markAll();
    QVERIFY(!noMarks());
    t.readBoxes(1);
    QVERIFY(noMarks());
    // A whole arrangement, stored, leaves none either.
    for (int i = 0; i < t.count(); ++i)
        if (t.hasWorkgroup(i))
            t.place(i, QPoint(8, 8 + i));
    WorkgroupArrangeTree::StoreResult aStored;
    QVERIFY(t.storePositions(false, nullptr, false, &aStored));
    QVERIFY(noMarks());
    t.readBoxes(1);
    QVERIFY(noMarks());
}

// A box whose workgroup another box shows cannot be described by the copy:
// the arrangement walks the boxes.
void TestWorkgroupCompact::foreignBoxWalksTheBoxes()
{
    WorkgroupFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"));
    f.workgroup(QStringLiteral("Sub"), {QStringLiteral("Top")});
    f.graph();
    WorkgroupGraphWorkspace* pCanvas = f.canvas();
    QVERIFY(pCanvas->canArrangeCompactly());
    WorkgroupControl* pOwn = f.box(pTop);
    auto pOther = std::make_unique<WorkgroupControl>(nullptr, pTop, QSize(100, 50), QFont());
    QVERIFY(!pCanvas->canArrangeCompactly());
    QVERIFY(pCanvas->arrangeHierarchicallyLeftToRight(false));
    pOther.reset();
    pTop->setWorkgroupControl(pOwn);
    WorkgroupGraphWorkspace::boxesChanged();
    QVERIFY(pCanvas->canArrangeCompactly());
}

// The copy keeps the levels while the structure stays: a top workgroup
// that gets a parent moves down with its sub-workgroups, as the walk puts
// them, in both hierarchies.
void TestWorkgroupCompact::levelsFollowAChangedParent()
{
    WorkgroupFixture f;
    GeneratedGraph g(&f);
    WorkgroupGraphWorkspace* pCanvas = openSized(&f);
    Workgroup* pTop = nullptr;
    for (int i = 1; i < g.aList.size() && !pTop; ++i)
        if (!g.aList.at(i)->hasParentWorkgroups() && g.aList.at(i)->hasSubWorkgroup())
            pTop = g.aList.at(i);
    QVERIFY(pTop);
    const auto run = [&](bool bCompact) {
        pCanvas->setCompactArrangements(bCompact);
        QStringList strList;
        g.reset(f.db());
        pCanvas->arrangeHierarchicallyLeftToRight(false);
        strList << g.state(pCanvas);
        g.reset(f.db());
        pCanvas->arrangeHierarchicallyTopToBottom(false);
        strList << g.state(pCanvas);
        return strList;
    };
    const QStringList strListBefore = run(true);
    pTop->appendParentWorkgroup(g.aList.at(250));
    const QStringList strListCompact = run(true);
    QVERIFY(strListCompact != strListBefore);
    QCOMPARE(strListCompact, run(false));
}

// A pass cut into chunks visits every element once, in chunks that follow
// each other in the order of their numbers, and is done when run returns;
// below the threshold it is one call on the calling thread.
void TestWorkgroupCompact::chunksCoverEveryElementOnce_data()
{
    QTest::addColumn<int>("iElements");
    QTest::addColumn<bool>("bThreaded");
    QTest::newRow("below the threshold") << 1000 << false;
    QTest::newRow("one element past a chunk") << int(THREADED_FROM) * 4 + 1 << true;
    QTest::newRow("many chunks") << 5000 << true;
}

void TestWorkgroupCompact::chunksCoverEveryElementOnce()
{
    QFETCH(int, iElements);
    QFETCH(bool, bThreaded);
    if (bThreaded && !haveThreads())
        QSKIP("one core: the passes stay on one thread");
    useThreads(bThreaded);
    const size_t n = size_t(iElements);
    const int iChunks = ParallelChunks::chunksFor(n);
    QCOMPARE(iChunks > 1, bThreaded);
    const auto aVisits = std::make_unique<std::atomic<int>[]>(n);
    std::vector<std::pair<size_t, size_t>> aRanges(size_t(iChunks), {1, 0});
    std::atomic<int> iOtherThreads{0};
    const QThread* pCaller = QThread::currentThread();
    ParallelChunks::run(n, iChunks, [&](int iChunk, size_t iFrom, size_t iTo) {
        aRanges[size_t(iChunk)] = {iFrom, iTo};
        if (QThread::currentThread() != pCaller)
            ++iOtherThreads;
        for (size_t k = iFrom; k < iTo; ++k)
            ++aVisits[k];
    });
    for (size_t k = 0; k < n; ++k)
        QCOMPARE(aVisits[k].load(), 1);
    size_t iNext = 0;
    for (const auto& rRange : aRanges)
    {
        QCOMPARE(rRange.first, iNext);
        QVERIFY(rRange.second > rRange.first);
        iNext = rRange.second;
    }
    QCOMPARE(iNext, n);
    if (!bThreaded)
        QCOMPARE(iOtherThreads.load(), 0);
}

// A chunk that throws ends the run: run answers false and logs it, every
// chunk before it was done once (a chunk once taken is done, so that one
// waiting for the chunk before it, as the standard arrangement's chunks
// wait for the heights before theirs, never waits for one left out), none
// twice, and the next run does every chunk again; the same for a throw of
// something that is no exception of the library.
void TestWorkgroupCompact::chunkThatThrowsEndsTheRun_data()
{
    QTest::addColumn<int>("iThrowing");
    QTest::addColumn<bool>("bStdException");
    QTest::newRow("the first chunk") << 0 << true;
    QTest::newRow("a chunk in the middle") << 300 << true;
    QTest::newRow("the last chunk") << -1 << true;
    QTest::newRow("something else thrown") << 300 << false;
}

void TestWorkgroupCompact::chunkThatThrowsEndsTheRun()
{
    QFETCH(int, iThrowing);
    QFETCH(bool, bStdException);
    if (!haveThreads())
        QSKIP("one core: the passes stay on one thread");
    useThreads(true);
    const size_t n = 5000;
    const int iChunks = ParallelChunks::chunksFor(n);
    QVERIFY(iChunks > 100);
    if (iThrowing < 0)
        iThrowing = iChunks - 1;
    const auto aRuns = std::make_unique<std::atomic<int>[]>(size_t(iChunks));
    const auto aDone = std::make_unique<std::atomic<bool>[]>(size_t(iChunks));
    std::atomic<int> iGaveUp{0};
    std::atomic<bool> bThrow{true};
    const auto pass = [&](int iChunk, size_t, size_t) {
        ++aRuns[size_t(iChunk)];
        // Done however it ends, as the arrangement's chunks tell theirs.
        const auto aTell = qScopeGuard([&] { aDone[size_t(iChunk)].store(true); });
        if (iChunk > 0)
        {
            const QDeadlineTimer aDeadline(10000);
            while (!aDone[size_t(iChunk) - 1].load())
            {
                if (aDeadline.hasExpired())
                {
                    ++iGaveUp;
                    break;
                }
                QThread::yieldCurrentThread();
            }
        }
        if (iChunk == iThrowing && bThrow.load())
        {
            if (bStdException)
                throw std::runtime_error("chunk failed");
            throw 42;
        }
    };
    const auto reset = [&] {
        for (int c = 0; c < iChunks; ++c)
        {
            aRuns[size_t(c)].store(0);
            aDone[size_t(c)].store(false);
        }
    };
    reset();
    {
        const LogCapture aLog;
        QVERIFY(!ParallelChunks::run(n, iChunks, pass));
        QCOMPARE(aLog.count(), 1);
    }
    QCOMPARE(iGaveUp.load(), 0);
    int iRun = 0;
    for (int c = 0; c < iChunks; ++c)
    {
        const int iTimes = aRuns[size_t(c)].load();
        QVERIFY2(iTimes == 1 || (c > iThrowing && iTimes == 0),
                 qPrintable(QStringLiteral("chunk %1 done %2 times").arg(c).arg(iTimes)));
        iRun += iTimes;
    }
    // After the first chunk failed, the few under way on the other threads
    // ended, and no more were taken.
    if (iThrowing == 0)
        QVERIFY2(iRun < iChunks / 2, qPrintable(QStringLiteral("%1 chunks done").arg(iRun)));
    bThrow.store(false);
    reset();
    QVERIFY(ParallelChunks::run(n, iChunks, pass));
    QCOMPARE(iGaveUp.load(), 0);
    for (int c = 0; c < iChunks; ++c)
        QCOMPARE(aRuns[size_t(c)].load(), 1);
}

// An arrangement whose store fails in a chunk on one of the threads is
// done again by the walk over the boxes: the workgroups, their marks, the
// boxes and the canvas end as the walk alone leaves them, and the next
// arrangement over the copy gives the same again.
void TestWorkgroupCompact::failedStoreEndsAsTheWalk_data()
{
    QTest::addColumn<QString>("strArrangement");
    QTest::newRow("one column, with hierarchy") << QStringLiteral("column+hier");
    QTest::newRow("one row, with hierarchy") << QStringLiteral("row+hier");
    QTest::newRow("multiple rows") << QStringLiteral("rows");
}

void TestWorkgroupCompact::failedStoreEndsAsTheWalk()
{
    QFETCH(QString, strArrangement);
    if (!haveThreads())
        QSKIP("one core: the passes stay on one thread");
    WorkgroupFixture f;
    GeneratedGraph g(&f);
    auto* pFailing = new FailingWorkgroup(f.db(), QStringLiteral("Failing"), 0);
    pFailing->setParent(f.db());
    f.db()->insertWorkgroupSorted(pFailing, false, false);
    pFailing->appendParentWorkgroup(g.aList.at(10));
    g.aList.append(pFailing);
    g.aListStart.append(QPoint(0, 0));
    WorkgroupGraphWorkspace* pCanvas = openSized(&f);
    const auto arrange = arrangement(strArrangement);
    const auto run = [&](bool bCompact, bool bFail) {
        pCanvas->setCompactArrangements(bCompact);
        useThreads(bCompact);
        g.reset(f.db());
        pFailing->bFailOnce.store(bFail);
        arrange(pCanvas);
        return g.state(pCanvas);
    };
    const QStringList strListWalk = run(false, false);
    QStringList strListFailed;
    {
        const LogCapture aLog;
        strListFailed = run(true, true);
        QVERIFY2(!pFailing->bFailOnce.load(), "the store did not read the mark");
        QVERIFY(aLog.count() > 0);
    }
    QVERIFY(pCanvas->canArrangeCompactly());
    compareStates(strListFailed, strListWalk);
    if (QTest::currentTestFailed())
        return;
    compareStates(run(true, false), strListWalk);
}
