#pragma once
// The huge-page advice for a large block: it names only the whole huge pages
// inside the block, never the memory around it.

#include "Functions/LargeHeap.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

class TestLargeHeap : public QObject
{
    Q_OBJECT

#if defined(__linux__)
    struct Mapping
    {
        std::uintptr_t uStart = 0;
        std::uintptr_t uEnd = 0;
        bool bHuge = false;
    };

    // The mappings of this process that overlap [uFrom, uTo), with their
    // huge-page advice ("hg" among the flags).
    static QList<Mapping> mappingsIn(std::uintptr_t uFrom, std::uintptr_t uTo)
    {
        QList<Mapping> aList;
        QFile aFile(QStringLiteral("/proc/self/smaps"));
        if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
            return aList;
        const QList<QByteArray> aLines = aFile.readAll().split('\n');
        Mapping aCurrent;
        bool bInside = false;
        for (const QByteArray& rLine : aLines)
        {
            // A mapping starts with "start-end perms ..."; its fields follow.
            const QByteArray aFirst = rLine.left(rLine.indexOf(' '));
            const int iDash = aFirst.indexOf('-');
            bool bOk1 = false;
            bool bOk2 = false;
            const std::uintptr_t uStart = iDash > 0 ? aFirst.left(iDash).toULongLong(&bOk1, 16) : 0;
            const std::uintptr_t uEnd = iDash > 0 ? aFirst.mid(iDash + 1).toULongLong(&bOk2, 16) : 0;
            if (bOk1 && bOk2)
            {
                aCurrent.uStart = uStart;
                aCurrent.uEnd = uEnd;
                aCurrent.bHuge = false;
                bInside = uStart < uTo && uEnd > uFrom;
            }
            else if (bInside && rLine.startsWith("VmFlags:"))
            {
                aCurrent.bHuge = rLine.split(' ').contains("hg");
                aList.append(aCurrent);
                bInside = false;
            }
        }
        return aList;
    }
#endif

private slots:
    void adviceCoversOnlyTheWholeHugePagesInside_data()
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

    void adviceCoversOnlyTheWholeHugePagesInside()
    {
#if defined(__linux__) && defined(__GLIBC__)
        if (!QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage")))
            QSKIP("This system has no transparent huge pages.");
        QFETCH(qulonglong, uOffset);
        QFETCH(qulonglong, uBytes);
        QFETCH(bool, bAdvised);
        const std::uintptr_t uHuge = 2 * 1024 * 1024;
        // Room for the block with a huge page on either side, aligned so
        // that the offsets mean what the rows say.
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
            if (!rMapping.bHuge)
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
};
