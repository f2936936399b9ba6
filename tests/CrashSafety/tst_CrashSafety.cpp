// A save killed at any moment leaves the database whole: a helper process
// saves the same database again and again, the test kills it at random
// moments, and after each kill the file loads completely as the version
// before or after the save that was running, every picture it names is
// there, and the picture directory holds no file of its own beyond those
// the running save had listed (which the next save removes).
//
// Seeded, so that a failure can be replayed:
//   QM_CRASH_SEED=<number>   (default 4711)
//   QM_CRASH_KILLS=<count>   (default 30; 300 for a long run alone)
// The test library's watchdog follows the count (two minutes and a second
// a kill, unless QTEST_FUNCTION_TIMEOUT is given); CTest's own limit for the
// test is two hours, so 1,000 kills (about nine minutes) run with the
// ordinary command.

#include "Databases/Databases.h"
#include "DBInterfaces/XML/XMLInterface.h"
#include "DBInterfaces/XML/XMLPictureJournal.h"
#include "OrganizationDB/OrganizationDB.h"
#include "SampleOrganization.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <algorithm>

namespace
{
const int PERSONS = 60;
const int DEFAULT_KILLS = 30;

int environmentNumber(const char* pszName, int iDefault)
{
    bool bOk = false;
    const int iValue = qEnvironmentVariableIntValue(pszName, &bOk);
    return bOk && iValue > 0 ? iValue : iDefault;
}

// Set before the test library reads it at the first test function.
const bool bWatchdogSet = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
    {
        const qint64 iSeconds = 120 + qint64(environmentNumber("QM_CRASH_KILLS", DEFAULT_KILLS));
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(iSeconds * 1000));
    }
    return true;
}();

QSet<QString> fileNamesIn(const QString& strDir)
{
    const QStringList strList = QDir(strDir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return QSet<QString>(strList.begin(), strList.end());
}

QSet<QString> fileNamesOf(const QStringList& strListPaths)
{
    QSet<QString> aSet;
    for (const QString& strPath : strListPaths)
        aSet.insert(QFileInfo(strPath).fileName());
    return aSet;
}

QString describe(const QSet<QString>& aSet)
{
    QStringList strList(aSet.begin(), aSet.end());
    strList.sort();
    return strList.join(QStringLiteral(", "));
}
} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }
    void killedSavesLeaveTheDatabaseWhole();

private:
    // The file as a user would open it: complete, with all its persons, the
    // title of one of the two versions, and every picture it names present.
    // Empty when it is so, else what is wrong.
    QString checkFile(const QString& strFile, int iLastSaved, int* piRoundOnDisk);
};

QString TestCrashSafety::checkFile(const QString& strFile, int iLastSaved, int* piRoundOnDisk)
{
    XMLInterface aInterface(nullptr);
    if (!aInterface.load(strFile, false))
        return QStringLiteral("the file does not parse: ") + aInterface.getLastErrorMessage();
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
    if (!pOrgaDB)
        return QStringLiteral("the file does not load");
    const QString strTitle = pOrgaDB->getTitle();
    const int iPersons = pOrgaDB->getPersons().count();
    aDatabases.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (iPersons != PERSONS)
        return QStringLiteral("%1 persons instead of %2").arg(iPersons).arg(PERSONS);
    bool bNumber = false;
    const int iRound = strTitle.mid(6).toInt(&bNumber);
    if (!strTitle.startsWith(QLatin1String("Round ")) || !bNumber || iRound < iLastSaved || iRound > iLastSaved + 1)
        return QStringLiteral("title '%1' after the save of round %2").arg(strTitle).arg(iLastSaved);
    *piRoundOnDisk = iRound;
    bool bComplete = false;
    OrganizationDB::getPictureFilesReferencedBy(strFile, &bComplete);
    if (!bComplete)
        return QStringLiteral("the pictures of the file could not be listed");
    return QString();
}

void TestCrashSafety::killedSavesLeaveTheDatabaseWhole()
{
#ifndef Q_OS_UNIX
    QSKIP("kills a process with SIGKILL");
#else
    const int iSeed = environmentNumber("QM_CRASH_SEED", 4711);
    Q_UNUSED(bWatchdogSet)
    const int iKills = environmentNumber("QM_CRASH_KILLS", DEFAULT_KILLS);
    qInfo("seed %d, %d kills (QM_CRASH_SEED, QM_CRASH_KILLS)", iSeed, iKills);
    QRandomGenerator aRandom(static_cast<quint32>(iSeed));

    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("crashsafety"));
    const QString strFile = strDir + QStringLiteral("/org.xml");
    const QString strPictureDir = XMLPictureJournal::pictureDirectory(strFile);
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = PERSONS;
    aOptions.iPhotos = 12;
    QString strError;
    QVERIFY2(SampleOrganization::write(strFile, aOptions, &strError), qPrintable(strError));
    {
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        QVERIFY(pOrgaDB);
        pOrgaDB->setTitle(QStringLiteral("Round 0"));
        pOrgaDB->setDirty();
        QVERIFY(pOrgaDB->save(false));
        aDatabases.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int iLastSaved = 0;
    qint64 iSaveMs = 50;
    int iKillsInSave = 0;
    for (int iKill = 0; iKill < iKills; ++iKill)
    {
        QProcess aHelper;
        aHelper.setProcessChannelMode(QProcess::SeparateChannels);
        aHelper.start(QStringLiteral(QM_CRASHSAVE_HELPER), {strFile, QString::number(iLastSaved + 1)});
        QVERIFY2(aHelper.waitForStarted(10000), qPrintable(aHelper.errorString()));
        QByteArray aOutput;
        QElapsedTimer aTimer;
        aTimer.start();
        while (!aOutput.contains("ready\n") && aTimer.elapsed() < 30000 && aHelper.state() == QProcess::Running)
        {
            aHelper.waitForReadyRead(100);
            aOutput += aHelper.readAllStandardOutput();
        }
        QVERIFY2(aOutput.contains("ready\n"), aHelper.readAllStandardError().constData());
        // Any moment of the next few saves, most of them inside a save.
        const qint64 iDelay = aRandom.bounded(static_cast<int>(qMax<qint64>(10, iSaveMs * 3)));
        aTimer.restart();
        while (aTimer.elapsed() < iDelay && aHelper.state() == QProcess::Running)
            aHelper.waitForReadyRead(static_cast<int>(qMax<qint64>(1, iDelay - aTimer.elapsed())));
        aHelper.kill();
        QVERIFY(aHelper.waitForFinished(10000));
        aOutput += aHelper.readAllStandardOutput();
        QVERIFY2(aHelper.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("the helper ended by itself: ") + aHelper.readAllStandardError()));

        for (const QByteArray& aLine : aOutput.split('\n'))
        {
            if (!aLine.startsWith("saved "))
                continue;
            const QList<QByteArray> aListParts = aLine.split(' ');
            iLastSaved = qMax(iLastSaved, aListParts.value(1).toInt());
            iSaveMs = qMax<qint64>(5, (iSaveMs * 3 + aListParts.value(2).toLongLong()) / 4);
        }

        int iRoundOnDisk = -1;
        const QString strFault = checkFile(strFile, iLastSaved, &iRoundOnDisk);
        QVERIFY2(strFault.isEmpty(), qPrintable(QStringLiteral("kill %1 (seed %2): %3").arg(iKill).arg(iSeed).arg(strFault)));
        if (iRoundOnDisk > iLastSaved)
            iLastSaved = iRoundOnDisk;

        // What lies in the picture directory: the pictures the file uses,
        // and at most those the killed save had listed.
        const QSet<QString> aSetUsed = fileNamesOf(OrganizationDB::getPictureFilesReferencedBy(strFile));
        const QSet<QString> aSetListed = fileNamesOf(XMLPictureJournal::readPictures(strFile));
        const QSet<QString> aSetPresent = fileNamesIn(strPictureDir);
        QSet<QString> aSetMissing = aSetUsed - aSetPresent;
        QVERIFY2(aSetMissing.isEmpty(), qPrintable(QStringLiteral("kill %1 (seed %2): pictures missing: %3")
                                                       .arg(iKill).arg(iSeed).arg(describe(aSetMissing))));
        QSet<QString> aSetStray = aSetPresent - aSetUsed - aSetListed;
        QVERIFY2(aSetStray.isEmpty(), qPrintable(QStringLiteral("kill %1 (seed %2): stray files: %3")
                                                     .arg(iKill).arg(iSeed).arg(describe(aSetStray))));
        if (!aSetListed.isEmpty())
            ++iKillsInSave;
    }
    qInfo("%d of %d kills came during a save", iKillsInSave, iKills);

    // The next complete save settles what the last kill left.
    {
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        QVERIFY(pOrgaDB);
        pOrgaDB->setDirty();
        QVERIFY(pOrgaDB->save(false));
        aDatabases.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(!XMLPictureJournal::exists(strFile));
    QCOMPARE(describe(fileNamesIn(strPictureDir)),
             describe(fileNamesOf(OrganizationDB::getPictureFilesReferencedBy(strFile))));
#endif
}

QM_TEST_MAIN(TestCrashSafety)
#include "tst_CrashSafety.moc"
