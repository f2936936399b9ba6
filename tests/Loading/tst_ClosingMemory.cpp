#include "tst_ClosingMemory.h"

#include "TestSupport.h"

#include "SampleOrganization.h"

#include "DBInterfaces/XML/XMLDocumentRelease.h"
#include "Databases/Databases.h"
#include "Functions/LargeHeap.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace
{
// The resident size of the process in kilobytes; -1 where it is not known.
long residentKilobytes()
{
#ifdef Q_OS_LINUX
    QFile aStatm(QStringLiteral("/proc/self/statm"));
    if (!aStatm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> aListFields = aStatm.readAll().split(' ');
    if (aListFields.size() < 2)
        return -1;
    return aListFields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
#else
    return -1;
#endif
}

// The close is done when the database has deleted itself from the event
// loop and no document is still being freed.
void finishClosing()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    XMLDocumentRelease::waitUntilReleased();
}
} // namespace

void TestClosingMemory::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestClosingMemory::closingGivesTheMemoryBack()
{
    if (residentKilobytes() < 0)
        QSKIP("The resident size of the process is not known here.");
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("closing-memory")) + QStringLiteral("/Big.xml");
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = 5000;
    aOptions.iPhotos = 0;
    QString strError;
    QVERIFY2(SampleOrganization::write(strFile, aOptions, &strError), qPrintable(strError));
    finishClosing();
    // The writing left free memory in the heap, which the load would take
    // first: the load is measured from a heap that holds none.
    LargeHeapScope::giveBackFreedMemory();
    Databases aDatabases;
    const long iBefore = residentKilobytes();
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    finishClosing();
    const long iLoaded = residentKilobytes();
    QVERIFY2(iLoaded - iBefore > 10 * 1024,
             qPrintable(QStringLiteral("the load took only %1 KB").arg(iLoaded - iBefore)));
    QVERIFY(pOrgaDB->close(true));
    finishClosing();
    const long iClosed = residentKilobytes();
    // A little stays (the toolkit's caches, the list of open databases).
    QVERIFY2(iClosed - iBefore < (iLoaded - iBefore) / 4,
             qPrintable(QStringLiteral("before the load %1 KB, loaded %2 KB, closed %3 KB")
                            .arg(iBefore)
                            .arg(iLoaded)
                            .arg(iClosed)));
}
