// The heap while a database is read or written: what the program allocates
// in a large-heap scope lies in memory asked for huge pages before it was
// first touched, even where nothing asked in between, and after the scope
// the heap's end is given back again. Its own executable: the checks read
// this process's heap.

#include "Functions/LargeHeap.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

class TestLargeHeap : public QObject
{
    Q_OBJECT

private slots:
    void advisedBeforeTouched();
    void givenBackAfterTheScope();
};

namespace
{
// The flags of the mapping that holds the address (empty when none does).
QByteArray mappingFlags(const void* pAddress)
{
    const std::uintptr_t uAddress = reinterpret_cast<std::uintptr_t>(pAddress);
    QFile aMaps(QStringLiteral("/proc/self/smaps"));
    if (!aMaps.open(QIODevice::ReadOnly))
        return QByteArray();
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
            bInside = uStart <= uAddress && uAddress < uEnd;
        else if (bInside && aLine.startsWith("VmFlags:"))
            return aLine.mid(8).trimmed();
    }
    return QByteArray();
}

bool hugePagesOnAdvice()
{
    QFile aMode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return aMode.open(QIODevice::ReadOnly) && !aMode.readAll().contains("[never]");
}

// Small blocks enough to use up any free ones and reach well into new heap.
std::vector<void*> allocateBlocks(int iCount)
{
    std::vector<void*> aBlocks;
    aBlocks.reserve(size_t(iCount));
    for (int i = 0; i < iCount; ++i)
        aBlocks.push_back(std::malloc(64));
    return aBlocks;
}

void freeBlocks(std::vector<void*>* pBlocks)
{
    for (void* pBlock : *pBlocks)
        std::free(pBlock);
    pBlocks->clear();
}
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

QM_TEST_MAIN(TestLargeHeap)
#include "tst_LargeHeap.moc"
