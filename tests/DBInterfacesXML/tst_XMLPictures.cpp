/*
 * Checks how a person's picture is read from and written to an XML database, either as Base64 text
 * inside the Photo element or as an image file in a directory beside the XML file. Each
 * data-driven test takes its rows from the function of the same name ending in _data, gets a
 * person record from the persons table and calls loadPixmap or savePixmap on PHOTO_FIELD. Tests
 * that store a picture close the database and open the file again, so that the result comes from
 * disk and not from the document in memory. Several failure cases also capture the log and look
 * for the message.
 */
#include "tst_XMLPictures.h"

#include "LogCapture.h"
#include "TestSupport.h"
#include "XMLTestHelpers.h"

#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/DataSetXML.h"

#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtTest>

#include <memory>

using namespace XMLTestHelpers;

namespace
{
// Person 40 is "Photo".
const int PHOTO_FIELD = 40;

// A 4 by 3 picture of one colour with a single white corner. The corner makes a mirrored or
// rotated copy compare unequal, and the size differs from the 3 by 2 pictures of the
// inside-the-file fixture.
QPixmap testPicture(const QColor& aColor)
{
    QImage aImage(4, 3, QImage::Format_RGB32);
    aImage.fill(aColor);
    aImage.setPixelColor(0, 0, Qt::white);
    return QPixmap::fromImage(aImage);
}

// The record of the person with that last name, moved to by a walk.
DataSet* findPerson(DBTable* pTable, const QString& strLastName)
{
    // The record goes back into getNextDocument for the next step, so only a match is left for the
    // caller to own; the callers here put it into a unique_ptr.
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        // Field 4 of a person is the last name. The first match ends the walk.
        if (pRecord->loadTextField(4) == strLastName)
            return pRecord;
    }
    return nullptr;
}

// QImage's comparison also looks at the pixel format, so both sides are brought to RGB32 first.
// The pixels must then match exactly, which only a lossless encoding can achieve.
bool samePicture(const QPixmap& aFirst, const QPixmap& aSecond)
{
    return aFirst.toImage().convertToFormat(QImage::Format_RGB32) ==
           aSecond.toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

void TestXMLPictures::init()
{
    // QtTest calls init() before each test function and each of its data rows, so no row sees
    // prompts left by another.
    TestSupport::prompts().clear();
}

// bCompressedAfter is what the database's compression setting must be after the read: it follows
// the picture's attributes, not the success of the load.
void TestXMLPictures::readInsideTheFile_data()
{
    QTest::addColumn<QString>("strLastName");
    QTest::addColumn<bool>("bLoads");
    QTest::addColumn<bool>("bCompressedAfter");
    QTest::newRow("Base64") << "Plain" << true << false;
    QTest::newRow("Base64 compressed") << "Compressed" << true << true;
    // Without the compression attribute the data is taken as a plain picture, so the load fails
    // and the compression setting stays off.
    QTest::newRow("compressed data without the attribute") << "CompressedWithoutAttribute" << false << false;
    QTest::newRow("any encoding value means Base64") << "OtherEncodingValue" << true << false;
}

void TestXMLPictures::readInsideTheFile()
{
    QFETCH(QString, strLastName);
    QFETCH(bool, bLoads);
    QFETCH(bool, bCompressedAfter);
    LogCapture aLog;
    std::unique_ptr<DBDatabaseXML> pDatabase =
        openDatabase(QStringLiteral(QM_TEST_DATA_DIR) + QStringLiteral("/pictures_inside.xml"));
    QVERIFY(pDatabase);
    // The setting is off before any picture is read, so that finding it on at the end proves that
    // loadPixmap switched it on.
    QVERIFY(!pDatabase->isEncodePicturesInXML());
    DBTable* pTable = pDatabase->loadPersonsTable(false);
    QVERIFY(pTable);
    // Declared after the database and therefore destroyed before it, which matters because the
    // record works on the database's document.
    std::unique_ptr<DataSet> pRecord(findPerson(pTable, strLastName));
    QVERIFY(pRecord);

    const QPixmap aPixmap = pRecord->loadPixmap(PHOTO_FIELD, QString());
    QCOMPARE(!aPixmap.isNull(), bLoads);
    if (bLoads)
    {
        QCOMPARE(aPixmap.size(), QSize(3, 2));
        QCOMPARE(aPixmap.toImage().pixelColor(1, 1), QColor(255, 0, 0));
    }
    else
    {
        QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Picture could not be loaded.")));
    }
    // Checked for the failed load too: finding the encoding attribute is enough to switch the
    // setting.
    QVERIFY(pDatabase->isEncodePicturesInXML());
    QCOMPARE(pDatabase->isCompressPicturesInXML(), bCompressedAfter);
    QCOMPARE(pRecord->getPhotoAttachmentName(), QString());
}

void TestXMLPictures::writeInsideTheFileRoundTrip_data()
{
    QTest::addColumn<bool>("bCompress");
    QTest::newRow("uncompressed") << false;
    QTest::newRow("compressed") << true;
}

void TestXMLPictures::writeInsideTheFileRoundTrip()
{
    QFETCH(bool, bCompress);
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("inside")) + QStringLiteral("/orga.xml");
    const QPixmap aPicture = testPicture(Qt::darkGreen);
    {
        // The inner block ends the life of the writing database, so that the checks below work on
        // the finished file alone.
        std::unique_ptr<DBDatabaseXML> pDatabase = createDatabase(strFile);
        pDatabase->setEncodePicturesInXML(true);
        pDatabase->setCompressPicturesInXML(bCompress);
        DBTable* pTable = pDatabase->loadPersonsTable(true);
        std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
        QVERIFY(pRecord->saveTextField(4, QStringLiteral("Roe")));
        // The .jpg name must not lead to a lossy encoding here, because the picture is compared
        // pixel by pixel after the round trip.
        QVERIFY(pRecord->savePixmap(-1, PHOTO_FIELD, -1, QStringLiteral("roe.jpg"), QStringLiteral("Roe"), aPicture));
        QVERIFY(pDatabase->close());
    }
    const QDomElement aPhoto = readDocument(strFile)
                                   .documentElement()
                                   .firstChildElement(QStringLiteral("Persons"))
                                   .firstChildElement(QStringLiteral("Person"))
                                   .firstChildElement(QStringLiteral("Photo"));
    QCOMPARE(aPhoto.attribute(QStringLiteral("encoding")), QStringLiteral("Base64"));
    // An uncompressed picture has no compression attribute at all, rather than one with a value
    // for "none".
    QCOMPARE(aPhoto.hasAttribute(QStringLiteral("compression")), bCompress);
    if (bCompress)
        QCOMPARE(aPhoto.attribute(QStringLiteral("compression")), QStringLiteral("9"));
    QVERIFY(!aPhoto.text().contains(QLatin1Char('\n')));
    // Pictures stored as files would go into a directory named after the XML file, "orga" for
    // "orga.xml"; none may appear when they are stored inside.
    QVERIFY(!QFileInfo::exists(QFileInfo(strFile).absolutePath() + QStringLiteral("/orga")));

    std::unique_ptr<DBDatabaseXML> pDatabase = openDatabase(strFile);
    QVERIFY(pDatabase);
    DBTable* pTable = pDatabase->loadPersonsTable(false);
    std::unique_ptr<DataSet> pRecord(pTable->getFirstDocument());
    QVERIFY(samePicture(pRecord->loadPixmap(PHOTO_FIELD, QString()), aPicture));
    // These settings are compared after loadPixmap because reading the picture is what sets them;
    // a freshly opened database does not know them yet.
    QVERIFY(pDatabase->isEncodePicturesInXML());
    QCOMPARE(pDatabase->isCompressPicturesInXML(), bCompress);
}

// An empty strAttachment goes with a picture that must not load. The last two rows point to a file
// that exists, so they fail because of where the path leads and not because nothing is there.
void TestXMLPictures::readBesideTheFile_data()
{
    QTest::addColumn<QString>("strLastName");
    QTest::addColumn<bool>("bLoads");
    QTest::addColumn<QString>("strAttachment"); // relative to the XML file's directory
    QTest::newRow("relative path") << "Beside" << true << "pictures/photos/red.png";
    QTest::newRow("file renamed outside the program") << "RenamedFile" << true << "oldname/blue.png";
    QTest::newRow("missing file") << "Missing" << false << "";
    QTest::newRow("path climbing out refused") << "Climbing" << false << "";
    QTest::newRow("absolute path refused") << "Absolute" << false << "";
}

void TestXMLPictures::readBesideTheFile()
{
    QFETCH(QString, strLastName);
    QFETCH(bool, bLoads);
    QFETCH(QString, strAttachment);
    const QString strRoot = TestSupport::newEmptyDir(QStringLiteral("beside"));
    const QString strDir = strRoot + QStringLiteral("/db");
    QVERIFY(QDir().mkpath(strDir));
    QVERIFY(copyFixture(QStringLiteral("pictures"), strDir));
    QVERIFY(copyFixture(QStringLiteral("oldname"), strDir));
    // One level above the database: readable, but not the database's.
    QVERIFY(copyFixture(QStringLiteral("outside.png"), strRoot));
    // The fixture holds a placeholder for the absolute path, since the test directory is known
    // only at run time.
    QByteArray aXML = readBytes(QStringLiteral(QM_TEST_DATA_DIR) + QStringLiteral("/pictures_beside.xml"));
    aXML.replace("@ABSOLUTE@", QString(strRoot + QStringLiteral("/outside.png")).toUtf8());
    QFile aFile(strDir + QStringLiteral("/orga.xml"));
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    aFile.write(aXML);
    aFile.close();

    std::unique_ptr<DBDatabaseXML> pDatabase = openDatabase(aFile.fileName());
    QVERIFY(pDatabase);
    // Set against what the file holds, so that finding it off after the read shows that a picture
    // path switches it off, even when the file cannot be loaded.
    pDatabase->setEncodePicturesInXML(true);
    DBTable* pTable = pDatabase->loadPersonsTable(false);
    std::unique_ptr<DataSet> pRecord(findPerson(pTable, strLastName));
    QVERIFY(pRecord);
    const QPixmap aPixmap = pRecord->loadPixmap(PHOTO_FIELD, QString());
    QCOMPARE(!aPixmap.isNull(), bLoads);
    QVERIFY(!pDatabase->isEncodePicturesInXML());
    if (bLoads)
        QCOMPARE(pRecord->getPhotoAttachmentName(), strDir + QLatin1Char('/') + strAttachment);
    else
        QCOMPARE(pRecord->getPhotoAttachmentName(), QString());
    // The stored path is handed out as it stands.
    QVERIFY(!pRecord->getPhotoFilename(QString(), PHOTO_FIELD).isEmpty());
}

// strSuffix and aFormat are checked separately: the first is the ending of the stored path, the
// second what the file's bytes really are. They differ for "jpg", which QImageReader reports as
// "jpeg".
void TestXMLPictures::writeIntoPictureDirectory_data()
{
    QTest::addColumn<QString>("strOldAttachment");
    QTest::addColumn<QString>("strHint");
    QTest::addColumn<QString>("strSuffix");
    QTest::addColumn<QByteArray>("aFormat");
    QTest::newRow("no old name: PNG") << "" << "Roe" << "png" << QByteArray("png");
    // Qt reads GIF but cannot write it, so the old suffix cannot be kept, in whatever case it is
    // spelled.
    QTest::newRow("GIF in capitals: PNG") << "photo.GIF" << "Roe" << "png" << QByteArray("png");
    QTest::newRow("jpg kept") << "photo.jpg" << "Roe" << "jpg" << QByteArray("jpeg");
    // ".Sales" is part of the name and must not be taken for a picture suffix.
    QTest::newRow("dotted name: still a PNG") << "" << "Department.Sales" << "png" << QByteArray("png");
    QTest::newRow("absolute hint: inside the picture directory") << "" << "@OUTSIDE@/elsewhere.png" << "png"
                                                                  << QByteArray("png");
}

void TestXMLPictures::writeIntoPictureDirectory()
{
    QFETCH(QString, strOldAttachment);
    QFETCH(QString, strHint);
    QFETCH(QString, strSuffix);
    QFETCH(QByteArray, aFormat);
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("subdir"));
    const QString strOutside = TestSupport::newEmptyDir(QStringLiteral("subdir-outside"));
    // The row is built before the directory exists, so it carries a placeholder; hints without it
    // stay unchanged.
    strHint.replace(QStringLiteral("@OUTSIDE@"), strOutside);
    const QString strFile = strDir + QStringLiteral("/org.xml");

    std::unique_ptr<DBDatabaseXML> pDatabase = createDatabase(strFile);
    DBTable* pTable = pDatabase->loadPersonsTable(true);
    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
    QVERIFY(pRecord->savePixmap(-1, PHOTO_FIELD, -1, strOldAttachment, strHint, testPicture(Qt::blue)));
    // The same names with another colour: the second save must neither overwrite nor remove the
    // first file.
    QVERIFY(pRecord->savePixmap(-1, PHOTO_FIELD, -1, strOldAttachment, strHint, testPicture(Qt::red)));

    // Two saves: two files of unique names, the field holds the second.
    const QStringList strListFiles = QDir(strDir + QStringLiteral("/org")).entryList(QDir::Files);
    QCOMPARE(strListFiles.count(), 2);
    QVERIFY(QDir(strOutside).entryList(QDir::Files).isEmpty());
    const QString strRelative = pRecord->loadTextField(PHOTO_FIELD);
    QVERIFY2(strRelative.startsWith(QStringLiteral("org/")), qPrintable(strRelative));
    QVERIFY2(strRelative.endsWith(QLatin1Char('.') + strSuffix), qPrintable(strRelative));
    QCOMPARE(pRecord->getPhotoFilename(QString(), PHOTO_FIELD), strRelative);
    QFile aPicture(strDir + QLatin1Char('/') + strRelative);
    QVERIFY(aPicture.open(QIODevice::ReadOnly));
    // The format is recognised from the file's contents, so a suffix that does not match the data
    // would show here.
    QCOMPARE(QImageReader(&aPicture).format(), aFormat);

    // Read back from the saved file.
    QVERIFY(pDatabase->close());
    std::unique_ptr<DBDatabaseXML> pReread = openDatabase(strFile);
    std::unique_ptr<DataSet> pFirst(pReread->loadPersonsTable(false)->getFirstDocument());
    const QPixmap aRead = pFirst->loadPixmap(PHOTO_FIELD, QString());
    QVERIFY(!aRead.isNull());
    QCOMPARE(aRead.size(), QSize(4, 3));
}

void TestXMLPictures::unwritablePictureDirectoryIsReported()
{
    // The picture directory's place is taken by a file: nothing can be
    // written there, and the lost picture is not reported as stored.
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("blocked"));
    // For "org.xml" the picture directory is "org"; a plain file of that name makes creating the
    // directory fail on each platform, without needing special permissions.
    QFile aBlocker(strDir + QStringLiteral("/org"));
    QVERIFY(aBlocker.open(QIODevice::WriteOnly));
    aBlocker.close();
    LogCapture aLog;
    std::unique_ptr<DBDatabaseXML> pDatabase = createDatabase(strDir + QStringLiteral("/org.xml"));
    DBTable* pTable = pDatabase->loadPersonsTable(true);
    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
    QVERIFY(!pRecord->savePixmap(-1, PHOTO_FIELD, -1, QString(), QStringLiteral("Roe"), testPicture(Qt::blue)));
    // The field must stay empty, or the record would point to a picture that was never written.
    QVERIFY(pRecord->loadTextField(PHOTO_FIELD).isEmpty());
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Picture directory could not be created: ") +
                                                       strDir + QStringLiteral("/org")));
}

void TestXMLPictures::oversizedCompressedPictureIsRefused()
{
    // A compressed picture declaring 4 GB must not make the reader ask for it.
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("oversized"));
    // Compressed data in Qt's format starts with the unpacked size as four bytes, highest first:
    // ff ff ff f0 is 4294967280, the number expected in the warning. The 16 bytes after it are
    // filler, as the size alone must stop the read.
    const QByteArray aData = QByteArray("\xff\xff\xff\xf0", 4) + QByteArray(16, 'x');
    QFile aFile(strDir + QStringLiteral("/orga.xml"));
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    aFile.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB><Persons><Person><Photo "
                "encoding=\"Base64\" compression=\"9\">" +
                aData.toBase64() + "</Photo></Person></Persons></OrganizationDB>\n");
    aFile.close();
    LogCapture aLog;
    std::unique_ptr<DBDatabaseXML> pDatabase = openDatabase(aFile.fileName());
    std::unique_ptr<DataSet> pRecord(pDatabase->loadPersonsTable(false)->getFirstDocument());
    QVERIFY(pRecord->loadPixmap(PHOTO_FIELD, QString()).isNull());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Compressed picture too large: 4294967280 bytes declared.")));
}
