// The heap while a database is read or written: what the program allocates
// in a large-heap scope lies in memory asked for huge pages before it was
// first touched, even where nothing asked in between, and after the scope
// the heap's end is given back again. The advice for a large block names
// only the whole huge pages inside it, never the memory around it. Its own
// executable: the checks read this process's heap and mappings. A heap
// given back while a few small blocks stayed in it serves the next scope
// from huge pages again, not from small ones.

#include "Functions/LargeHeap.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

class TestLargeHeap : public QObject
{
    Q_OBJECT

private slots:
    void advisedBeforeTouched();
    void givenBackAfterTheScope();
    void reusedHeapHasHugePagesAgain();
    void blockAdviceCoversOnlyTheWholeHugePagesInside_data();
    void blockAdviceCoversOnlyTheWholeHugePagesInside();
};

namespace
{
struct Mapping
{
    std::uintptr_t uStart = 0;
    std::uintptr_t uEnd = 0;
    QByteArray aFlags; // Of its "VmFlags:" line; "hg": asked for huge pages.
};

// The mappings of this process that overlap [uFrom, uTo).
QList<Mapping> mappingsIn(std::uintptr_t uFrom, std::uintptr_t uTo)
{
    QList<Mapping> aList;
    QFile aMaps(QStringLiteral("/proc/self/smaps"));
    if (!aMaps.open(QIODevice::ReadOnly))
        return aList;
    Mapping aCurrent;
    bool bInside = false;
    for (const QByteArray& aLine : aMaps.readAll().split('\n'))
    {
        // A mapping's first line is its range ("start-end perms ..."), the
        // others are "Name: value".
        const int iDash = aLine.indexOf('-');
        const int iSpace = aLine.indexOf(' ');
        bool bStart = false;
        bool bEnd = false;
        const std::uintptr_t uStart = iDash > 0 ? aLine.left(iDash).toULongLong(&bStart, 16) : 0;
        const std::uintptr_t uEnd =
            iSpace > iDash && iDash > 0 ? aLine.mid(iDash + 1, iSpace - iDash - 1).toULongLong(&bEnd, 16) : 0;
        if (bStart && bEnd)
        {
            aCurrent = Mapping{uStart, uEnd, QByteArray()};
            bInside = uStart < uTo && uEnd > uFrom;
        }
        else if (bInside && aLine.startsWith("VmFlags:"))
        {
            aCurrent.aFlags = aLine.mid(8).trimmed();
            aList.append(aCurrent);
            bInside = false;
        }
    }
    return aList;
}

// The flags of the mapping that holds the address (empty when none does).
QByteArray mappingFlags(const void* pAddress)
{
    const std::uintptr_t uAddress = reinterpret_cast<std::uintptr_t>(pAddress);
    const QList<Mapping> aList = mappingsIn(uAddress, uAddress + 1);
    return aList.isEmpty() ? QByteArray() : aList.first().aFlags;
}

bool hugePagesOnAdvice()
{
    QFile aMode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return aMode.open(QIODevice::ReadOnly) && !aMode.readAll().contains("[never]");
}

void allocateBlocks(int iCount, std::vector<void*>* pBlocks)
{
    for (int i = 0; i < iCount; ++i)
        pBlocks->push_back(std::malloc(64));
}

// Small blocks enough to use up any free ones and reach well into new heap.
std::vector<void*> allocateBlocks(int iCount)
{
    std::vector<void*> aBlocks;
    aBlocks.reserve(size_t(iCount));
    allocateBlocks(iCount, &aBlocks);
    return aBlocks;
}

void freeBlocks(std::vector<void*>* pBlocks)
{
    for (void* pBlock : *pBlocks)
        std::free(pBlock);
    pBlocks->clear();
}

#if defined(__linux__) && defined(__GLIBC__)
long minorFaults()
{
    rusage aUsage = {};
    getrusage(RUSAGE_SELF, &aUsage);
    return aUsage.ru_minflt;
}

// Whether this system makes huge pages of small ones on request (since
// Linux 6.1), tried on a huge page of a mapping of its own that holds one
// small page.
bool collapsesOnRequest()
{
    const std::uintptr_t uHuge = 2 * 1024 * 1024;
    void* pMapped = mmap(nullptr, 2 * uHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapped == MAP_FAILED)
        return false;
    char* pHuge = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(pMapped) + uHuge - 1) & ~(uHuge - 1));
    madvise(pHuge, uHuge, MADV_HUGEPAGE);
    pHuge[0] = 1;
    const bool bCollapses = madvise(pHuge, uHuge, 25 /* MADV_COLLAPSE */) == 0;
    munmap(pMapped, 2 * uHuge);
    return bCollapses;
}
#endif
} // namespace

void TestLargeHeap::advisedBeforeTouched()
{
#if defined(__linux__) && defined(__GLIBC__)
    if (!hugePagesOnAdvice())
        QSKIP("This system gives no huge pages on request.");
    std::vector<void*> aBlocks;
    {
        const LargeHeapScope aScope;
        // 400,000 blocks of 80 bytes: some 30 MB, beyond any end the heap had
        // before, and not once asked about in between.
        aBlocks = allocateBlocks(400000);
        for (const size_t iAt : {aBlocks.size() / 2, aBlocks.size() - 1})
        {
            const QByteArray aFlags = mappingFlags(aBlocks.at(iAt));
            QVERIFY2(!aFlags.isEmpty(), "the block lies in no mapping");
            QVERIFY2(aFlags.split(' ').contains("hg"), aFlags.constData());
        }
    }
    freeBlocks(&aBlocks);
#else
    QSKIP("Only for the GNU C library on Linux.");
#endif
}

void TestLargeHeap::givenBackAfterTheScope()
{
#if defined(__linux__) && defined(__GLIBC__)
    const std::uintptr_t uBefore = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::vector<void*> aBlocks;
    {
        const LargeHeapScope aScope;
        aBlocks = allocateBlocks(100000);
        LargeHeapScope::adviseGrowth();
        freeBlocks(&aBlocks);
    }
    // The next larger block freed lets the allocator give back the end of
    // the heap, as it would without the scope.
    void* volatile pBlock = std::malloc(96 * 1024);
    std::free(pBlock);
    const std::uintptr_t uAfter = reinterpret_cast<std::uintptr_t>(sbrk(0));
    QVERIFY2(uAfter < uBefore + 16 * 1024 * 1024,
             qPrintable(QStringLiteral("the heap kept %1 MB").arg(double(uAfter - uBefore) / 1048576.0, 0, 'f', 1)));
#else
    QSKIP("Only for the GNU C library on Linux.");
#endif
}

void TestLargeHeap::reusedHeapHasHugePagesAgain()
{
#if defined(__linux__) && defined(__GLIBC__)
    if (!hugePagesOnAdvice() || !collapsesOnRequest())
        QSKIP("This system gives no huge pages on request, or does not make them of small ones.");
    const int iBlocks = 600000; // some 48 MB of 80-byte blocks
    // The lists are made before counting: only the blocks' pages count.
    std::vector<void*> aBlocks;
    aBlocks.reserve(iBlocks);
    std::vector<void*> aKept;
    aKept.reserve(4096);
    {
        const LargeHeapScope aScope;
        allocateBlocks(iBlocks, &aBlocks);
        LargeHeapScope::adviseGrowth();
    }
    // One block of every huge page outlives the rest, as the few cached
    // texts of a closed database do; the others are given back.
    const std::uintptr_t uHuge = 2 * 1024 * 1024;
    std::uintptr_t uLastHuge = 0;
    for (void*& rpBlock : aBlocks)
    {
        const std::uintptr_t uHugeOf = reinterpret_cast<std::uintptr_t>(rpBlock) & ~(uHuge - 1);
        if (uHugeOf == uLastHuge)
            continue;
        uLastHuge = uHugeOf;
        aKept.push_back(rpBlock);
        rpBlock = nullptr;
    }
    freeBlocks(&aBlocks);
    LargeHeapScope::giveBackFreedMemory();

    long iFaults = 0;
    {
        const LargeHeapScope aScope;
        const long iBefore = minorFaults();
        allocateBlocks(iBlocks, &aBlocks);
        iFaults = minorFaults() - iBefore;
    }
    freeBlocks(&aBlocks);
    freeBlocks(&aKept);
    // Small pages would cost one fault per 4 KB: some 12,000.
    QVERIFY2(iFaults < 2000, qPrintable(QStringLiteral("%1 page faults").arg(iFaults)));
#else
    QSKIP("Only for the GNU C library on Linux.");
#endif
}

void TestLargeHeap::blockAdviceCoversOnlyTheWholeHugePagesInside_data()
{
    QTest::addColumn<qulonglong>("uOffset");
    QTest::addColumn<qulonglong>("uBytes");
    QTest::addColumn<bool>("bAdvised");
    const qulonglong uHuge = 2 * 1024 * 1024;
    QTest::newRow("unaligned, three huge pages long") << qulonglong(3 * 4096) << 3 * uHuge << true;
    QTest::newRow("aligned, exactly two") << uHuge << 2 * uHuge << true;
    QTest::newRow("smaller than a huge page") << qulonglong(4096) << uHuge - 8192 << false;
    QTest::newRow("a huge page long, across a boundary") << uHuge / 2 << uHuge << false;
}

void TestLargeHeap::blockAdviceCoversOnlyTheWholeHugePagesInside()
{
#if defined(__linux__) && defined(__GLIBC__)
    if (!hugePagesOnAdvice())
        QSKIP("This system gives no huge pages on request.");
    QFETCH(qulonglong, uOffset);
    QFETCH(qulonglong, uBytes);
    QFETCH(bool, bAdvised);
    const std::uintptr_t uHuge = 2 * 1024 * 1024;
    // Room for the block with a huge page on either side, aligned so that
    // the offsets mean what the rows say.
    const size_t uMapped = 8 * uHuge;
    void* pMapped = mmap(nullptr, uMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(pMapped != MAP_FAILED);
    const std::uintptr_t uMappedStart = reinterpret_cast<std::uintptr_t>(pMapped);
    const std::uintptr_t uBase = ((uMappedStart + uHuge - 1) & ~(uHuge - 1)) + uHuge;
    const std::uintptr_t uBlock = uBase + uOffset;

    LargeHeapScope::adviseBlock(reinterpret_cast<void*>(uBlock), size_t(uBytes));

    const std::uintptr_t uFirst = (uBlock + uHuge - 1) & ~(uHuge - 1);
    const std::uintptr_t uEnd = (uBlock + uBytes) & ~(uHuge - 1);
    bool bFoundAdvised = false;
    for (const Mapping& rMapping : mappingsIn(uMappedStart, uMappedStart + uMapped))
    {
        if (!rMapping.aFlags.split(' ').contains("hg"))
            continue;
        // Advice outside the whole huge pages of the block would reach
        // memory that is not the block's.
        QVERIFY2(rMapping.uStart >= qMax(uFirst, uMappedStart) && rMapping.uEnd <= uEnd,
                 qPrintable(QStringLiteral("advised %1-%2").arg(rMapping.uStart, 0, 16).arg(rMapping.uEnd, 0, 16)));
        QCOMPARE(rMapping.uStart, uFirst);
        QCOMPARE(rMapping.uEnd, uEnd);
        bFoundAdvised = true;
    }
    munmap(pMapped, uMapped);
    QCOMPARE(bFoundAdvised, bAdvised);
#else
    QSKIP("Huge-page advice is made on Linux with the GNU C library only.");
#endif
}

QM_TEST_MAIN(TestLargeHeap)
#include "tst_LargeHeap.moc"
