#include "tst_SaveFaults.h"

#include "Databases/Databases.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/XMLPictureJournal.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "OrganizationDB/OrganizationDB.h"
#include "SampleOrganization.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace
{
// Noise does not compress: the PNG is several kilobytes.
QPixmap noisyPixmap(int iSize)
{
    QImage aImage(iSize, iSize, QImage::Format_RGB32);
    QRandomGenerator aRandom(7);
    for (int y = 0; y < iSize; ++y)
        for (int x = 0; x < iSize; ++x)
            aImage.setPixel(x, y, aRandom.generate());
    return QPixmap::fromImage(aImage);
}

QStringList filesIn(const QString& strDir)
{
    return QDir(strDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray readFile(const QString& strFile)
{
    QFile aFile(strFile);
    return aFile.open(QIODevice::ReadOnly) ? aFile.readAll() : QByteArray();
}

#ifdef Q_OS_UNIX
// Every file this process writes is cut at iBytes, as on a disk that is
// full: writes fail part-way.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 iBytes)
    {
        getrlimit(RLIMIT_FSIZE, &aOld);
        struct rlimit aLimit = aOld;
        aLimit.rlim_cur = static_cast<rlim_t>(iBytes);
        pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &aLimit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &aOld);
        std::signal(SIGXFSZ, pOldHandler);
    }

private:
    struct rlimit aOld;
    void (*pOldHandler)(int) = nullptr;
};
#endif

Databases* pDatabases = nullptr;
QString strDir;
QString strFile;
} // namespace

void TestSaveFaults::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    strDir = TestSupport::newEmptyDir(QStringLiteral("savefaults"));
    strFile = strDir + QStringLiteral("/org.xml");
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = 30;
    aOptions.iPhotos = 4;
    QString strError;
    QVERIFY2(SampleOrganization::write(strFile, aOptions, &strError), qPrintable(strError));
    pDatabases = new Databases();
}

void TestSaveFaults::cleanup()
{
    pDatabases->closeAll();
    delete pDatabases;
    pDatabases = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSaveFaults::pictureOnFullDiskIsNoSuccess()
{
#ifdef Q_OS_UNIX
    const QString strTarget = TestSupport::newEmptyDir(QStringLiteral("fullpicture")) + QStringLiteral("/pic.xml");
    DBDatabaseXML aDatabase(QString(), strTarget, QString(), nullptr, true, nullptr, false, false);
    DBTable* pTable = aDatabase.openTable(DB_TABLE_PERSONS, aDatabase.getTableNames(DB_TABLE_PERSONS), true);
    QVERIFY(pTable);
    std::unique_ptr<DataSet> pRecord(aDatabase.createDataSet(pTable, DATA_SET_PERSON, QString()));
    QVERIFY(pRecord);
    LogCapture aLog;
    bool bSaved = true;
    {
        FileSizeLimit aLimit(1000);
        bSaved = pRecord->savePixmap(-1, 40, -1, QString(), QStringLiteral("photo"), noisyPixmap(64));
    }
    // Before, the toolkit's writer answered true for a file of 0 bytes.
    QVERIFY(!bSaved);
    QVERIFY(pRecord->loadTextField(40).isEmpty());
    QCOMPARE(filesIn(XMLPictureJournal::pictureDirectory(strTarget)), QStringList());
    const QStringList strListErrors = aLog.errors();
    QVERIFY2(std::any_of(strListErrors.begin(), strListErrors.end(),
                         [](const QString& strError) {
                             return strError.startsWith(QStringLiteral("strTempFile could not be saved: "));
                         }),
             qPrintable(strListErrors.join(QLatin1Char('\n'))));

    // With room on the disk the same picture is written whole.
    QVERIFY(pRecord->savePixmap(-1, 40, -1, QString(), QStringLiteral("photo"), noisyPixmap(64)));
    const QStringList strListFiles = filesIn(XMLPictureJournal::pictureDirectory(strTarget));
    QCOMPARE(strListFiles.count(), 1);
    QVERIFY(!QImage(XMLPictureJournal::pictureDirectory(strTarget) + QLatin1Char('/') + strListFiles.first()).isNull());
#else
    QSKIP("needs a file size limit");
#endif
}

void TestSaveFaults::failedSaveRemovesItsPictures()
{
#ifdef Q_OS_UNIX
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    const QString strPictureDir = XMLPictureJournal::pictureDirectory(strFile);
    const QStringList strListBefore = filesIn(strPictureDir);
    QCOMPARE(strListBefore.count(), 4);
    const QByteArray aOld = readFile(strFile);

    // Pictures fit, the XML file does not: the save fails after writing
    // its pictures.
    pOrgaDB->setDirty();
    bool bSaved = true;
    {
        FileSizeLimit aLimit(aOld.size() / 2);
        bSaved = pOrgaDB->save(false);
    }
    QVERIFY(!bSaved);
    QCOMPARE(readFile(strFile), aOld);
    // Only the old file's pictures: the new ones went with the failed save.
    QCOMPARE(filesIn(strPictureDir), strListBefore);
    QVERIFY(!XMLPictureJournal::exists(strFile));
    // The message says what the system reported.
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Saving XML File..."));
    QVERIFY2(TestSupport::prompts().last().strText.contains(QStringLiteral("\n\nThe system reported: ")),
             qPrintable(TestSupport::prompts().last().strText));

    // The next save with room writes and keeps exactly its own pictures.
    QVERIFY(pOrgaDB->save(false));
    const QStringList strListAfter = filesIn(strPictureDir);
    QCOMPARE(strListAfter.count(), 4);
    QCOMPARE(OrganizationDB::getPictureFilesReferencedBy(strFile).count(), 4);
#else
    QSKIP("needs a file size limit");
#endif
}

void TestSaveFaults::killedSaveIsSettledByTheNextSave()
{
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    const QString strPictureDir = XMLPictureJournal::pictureDirectory(strFile);
    const QStringList strListUsed = OrganizationDB::getPictureFilesReferencedBy(strFile);
    QCOMPARE(strListUsed.count(), 4);

    // What a save killed while writing its pictures leaves: the list, the
    // pictures it wrote (one of them cut), and a name it had no time to
    // write. A file the list names that the XML file uses stays.
    QVERIFY(XMLPictureJournal::addPictures(strFile, {strPictureDir + QStringLiteral("/Photo-1a2b3c.png"),
                                                     QStringLiteral("Photo-cut.png"), QStringLiteral("never.png"),
                                                     strListUsed.first()}));
    QFile(strPictureDir + QStringLiteral("/Photo-1a2b3c.png")).open(QIODevice::WriteOnly);
    QFile aCut(strPictureDir + QStringLiteral("/Photo-cut.png"));
    QVERIFY(aCut.open(QIODevice::WriteOnly));
    aCut.write("\x89PNG", 4);
    aCut.close();
    QCOMPARE(filesIn(strPictureDir).count(), 6);

    pOrgaDB->setDirty();
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(!XMLPictureJournal::exists(strFile));
    const QStringList strListFiles = filesIn(strPictureDir);
    QCOMPARE(strListFiles.count(), 4);
    QStringList strListReferenced;
    for (const QString& strUsed : OrganizationDB::getPictureFilesReferencedBy(strFile))
        strListReferenced.append(QFileInfo(strUsed).fileName());
    strListReferenced.sort();
    QCOMPARE(strListFiles, strListReferenced);
}

void TestSaveFaults::settlingNeverRemovesForeignFiles()
{
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    const QString strPictureDir = XMLPictureJournal::pictureDirectory(strFile);
    // A list that names files outside the picture directory, or the user's
    // own file beside the pictures that no list names.
    const QString strOutside = strDir + QStringLiteral("/keep-me.txt");
    QFile(strOutside).open(QIODevice::WriteOnly);
    QFile(strPictureDir + QStringLiteral("/mine.jpg")).open(QIODevice::WriteOnly);
    QFile aJournal(XMLPictureJournal::journalFileName(strFile));
    QVERIFY(aJournal.open(QIODevice::WriteOnly));
    aJournal.write("../keep-me.txt\n/etc/hostname\n..\n\n");
    aJournal.close();
    QCOMPARE(XMLPictureJournal::readPictures(strFile), QStringList());

    pOrgaDB->setDirty();
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(QFile::exists(strOutside));
    QVERIFY(QFile::exists(strPictureDir + QStringLiteral("/mine.jpg")));
    QVERIFY(!XMLPictureJournal::exists(strFile));
}

void TestSaveFaults::linkedPictureDirectoryIsNotRemovedThrough()
{
#ifdef Q_OS_UNIX
    // The picture directory beside the file is a link to a directory of
    // the user's elsewhere; a list left beside the file names files there.
    const QString strPictureDir = XMLPictureJournal::pictureDirectory(strFile);
    const QString strElsewhere = TestSupport::newEmptyDir(QStringLiteral("savefaults-elsewhere"));
    for (const QString& strName : filesIn(strPictureDir))
        QVERIFY(QFile::rename(strPictureDir + QLatin1Char('/') + strName, strElsewhere + QLatin1Char('/') + strName));
    QVERIFY(QDir().rmdir(strPictureDir));
    QVERIFY(QFile::link(strElsewhere, strPictureDir));
    const QStringList strListVictims{QStringLiteral("victim.txt"), QStringLiteral("victim-abc123.png")};
    for (const QString& strVictim : strListVictims)
        QFile(strElsewhere + QLatin1Char('/') + strVictim).open(QIODevice::WriteOnly);
    QFile aJournal(XMLPictureJournal::journalFileName(strFile));
    QVERIFY(aJournal.open(QIODevice::WriteOnly));
    aJournal.write(strListVictims.join(QLatin1Char('\n')).toUtf8() + '\n');
    aJournal.close();

    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    pOrgaDB->setDirty();
    QVERIFY(pOrgaDB->save(false));
    for (const QString& strVictim : strListVictims)
        QVERIFY2(QFile::exists(strElsewhere + QLatin1Char('/') + strVictim), qPrintable(strVictim));
#else
    QSKIP("symbolic links");
#endif
}

void TestSaveFaults::onlyPictureFieldsNameRemovedPictures()
{
    // The old file's title reads like a picture path of its directory; the
    // user keeps a file of that name there.
    QByteArray aXml = readFile(strFile);
    const int iTitle = aXml.indexOf("<Title>");
    const int iEnd = aXml.indexOf("</Title>");
    QVERIFY(iTitle >= 0 && iEnd > iTitle);
    aXml.replace(iTitle + 7, iEnd - iTitle - 7, "org/victim.txt");
    QFile aOut(strFile);
    QVERIFY(aOut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    aOut.write(aXml);
    aOut.close();
    const QString strVictim = XMLPictureJournal::pictureDirectory(strFile) + QStringLiteral("/victim.txt");
    QFile(strVictim).open(QIODevice::WriteOnly);
    QVERIFY(!OrganizationDB::getPictureFilesReferencedBy(strFile).contains(strVictim));

    const int iFilesBefore = filesIn(XMLPictureJournal::pictureDirectory(strFile)).count();
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    pOrgaDB->setTitle(QStringLiteral("Renamed"));
    pOrgaDB->setDirty();
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(QFile::exists(strVictim));
    // The photos of the old file are still replaced by those of the save.
    QCOMPARE(filesIn(XMLPictureJournal::pictureDirectory(strFile)).count(), iFilesBefore);
}
