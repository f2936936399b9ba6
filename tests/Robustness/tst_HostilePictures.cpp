/*
 * Gives a person pictures that are small as files but huge when decoded, or that refer to another
 * local file, and checks that the resulting photo stays within its limits or is refused, in
 * reasonable time. The helpers build the PNG, JPEG and SVG bytes, write them to the test directory
 * and import a card to get a person. The pictures arrive by three routes: dropped as a file,
 * inside a vCard and inside an XML database. The directory and the settings are shared state that
 * init() renews before each test and each data row.
 */
#include "tst_HostilePictures.h"

#include "Databases/Databases.h"
#include "Functions/PictureReader.h"
#include "Items/Person.h"
#include "MySettings/SettingsKeys.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace
{
// Set by init(); writeFile() puts its files there, so it can't be used earlier.
QString strDir;

// The local QFile closes on return, so the bytes are on disk before the caller hands the path on.
QString writeFile(const QString& strName, const QByteArray& aBytes)
{
    const QString strFile = strDir + QLatin1Char('/') + strName;
    QFile aFile(strFile);
    if (aFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        aFile.write(aBytes);
    return strFile;
}

// The CRC-32 that PNG prescribes, worked out bit by bit: it starts with all ones and is inverted
// at the end. The text "123456789" gives 0xCBF43926.
quint32 crc32(const QByteArray& aBytes)
{
    quint32 uCrc = 0xFFFFFFFFu;
    for (char c : aBytes)
    {
        uCrc ^= static_cast<uchar>(c);
        // The subtraction makes a mask from the lowest bit, 0 or 0xFFFFFFFF, so the polynomial is
        // applied only when that bit is set.
        for (int i = 0; i < 8; ++i)
            uCrc = (uCrc >> 1) ^ (0xEDB88320u & (0u - (uCrc & 1u)));
    }
    return ~uCrc;
}

// A chunk is the data length, the type, the data and the checksum, with numbers in big-endian
// order. An empty IEND is therefore 12 bytes: 4 + 4 + 0 + 4.
QByteArray pngChunk(const char* pszType, const QByteArray& aData)
{
    QByteArray aChunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(aData.size()), reinterpret_cast<uchar*>(aChunk.data()));
    const QByteArray aBody = QByteArray(pszType) + aData;
    QByteArray aCrc(4, '\0');
    // The checksum covers type and data but not the length.
    qToBigEndian<quint32>(crc32(aBody), reinterpret_cast<uchar*>(aCrc.data()));
    return aChunk + aBody + aCrc;
}

// A complete black-and-white PNG of that size: its rows of zeros compress
// to a few tens of kilobytes, while the toolkit makes four bytes a pixel of
// it.
QByteArray hugePng(int iSize)
{
    // Width and height take four bytes each, then come depth, colour type, compression, filter and
    // interlace. The last three stay 0.
    QByteArray aHeader(13, '\0');
    uchar* p = reinterpret_cast<uchar*>(aHeader.data());
    qToBigEndian<quint32>(static_cast<quint32>(iSize), p);
    qToBigEndian<quint32>(static_cast<quint32>(iSize), p + 4);
    p[8] = 1; // bit depth
    p[9] = 0; // greyscale
    // A row is one filter byte plus a bit for each pixel, rounded up to whole bytes. For 16,384
    // that is 2,049 bytes, about 33.6 million in all, while four bytes a pixel make 1 GiB. For 300
    // a row has 39 bytes.
    const QByteArray aRows(iSize * (1 + (iSize + 7) / 8), '\0');
    // qCompress() puts four bytes of length in front, which a PNG reader would take for the start
    // of the zlib stream.
    const QByteArray aZlib = qCompress(aRows, 9).mid(4); // without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", aHeader) + pngChunk("IDAT", aZlib) +
           pngChunk("IEND", QByteArray());
}

// A small JPEG whose frame header claims that size: the reader decodes a
// picture of that size from a few hundred bytes.
QByteArray hugeJpeg(int iSize)
{
    QImage aImage(16, 16, QImage::Format_Grayscale8);
    aImage.fill(128);
    QByteArray aBytes;
    QBuffer aBuffer(&aBytes);
    aBuffer.open(QIODevice::WriteOnly);
    aImage.save(&aBuffer, "JPG");
    // FF C0 marks the frame header of a baseline JPEG. If the encoder wrote another kind of frame,
    // the result is empty and droppedPictures() stops at its first check.
    const int iFrame = aBytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (iFrame < 0)
        return QByteArray();
    // Behind the two marker bytes come two of length and one of precision, so the height is at
    // offset 5 and the width at 7. Both have 16 bits, which limits iSize to 65,535.
    uchar* p = reinterpret_cast<uchar*>(aBytes.data()) + iFrame + 5;
    qToBigEndian<quint16>(static_cast<quint16>(iSize), p);
    qToBigEndian<quint16>(static_cast<quint16>(iSize), p + 2);
    return aBytes;
}

QByteArray hugeSvg(int iSize)
{
    // One arg() call fills both places of %1. The percent signs in "100%" have no digit behind
    // them and stay as they are.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\">"
                          "<rect width=\"100%\" height=\"100%\" fill=\"#0000ff\"/></svg>")
        .arg(iSize)
        .toUtf8();
}

// Has to run before the picture is loaded. The limit doesn't reach the next row, because init()
// resets the settings.
void setPhotoLimit(int iEdge)
{
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(SettingsKeys::GROUP_PICTURE_HANDLING));
    aSettings.setValue(QLatin1String(SettingsKeys::MAX_PHOTO_WIDTH), iEdge);
    aSettings.setValue(QLatin1String(SettingsKeys::MAX_PHOTO_HEIGHT), iEdge);
    aSettings.endGroup();
}

// %1 takes a whole photo line with its own line end, or nothing for a card without a photo.
const char* const CARD = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Anna;;;\r\nFN:Anna Lee\r\n%1END:VCARD\r\n";

// A person of a new database, made from a card.
Person* importPerson(OrganizationDB* pOrgaDB, const QByteArray& aPhotoLine)
{
    const QString strFile =
        writeFile(QStringLiteral("card.vcf"), QString::fromLatin1(CARD).arg(QString::fromLatin1(aPhotoLine)).toUtf8());
    int iFailed = 0;
    const QList<Item*> aListItems = pOrgaDB->importVCFile(strFile, &iFailed);
    // The pointer is used only while the database lives. The cast relies on a card yielding a
    // person.
    return aListItems.isEmpty() ? nullptr : static_cast<Person*>(aListItems.first());
}

// Looks for an exact match, alpha included; qRgb() makes opaque colours, so a blended pixel
// doesn't count.
bool hasColour(const QPixmap& aPixmap, QRgb uColour)
{
    const QImage aImage = aPixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixel(x, y) == uColour)
                return true;
    return false;
}
} // namespace

void TestHostilePictures::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    strDir = TestSupport::newEmptyDir(QStringLiteral("hostile-pictures"));
}

void TestHostilePictures::cleanup()
{
    // Objects given to deleteLater() wait for an event loop, so their deletion is forced here
    // before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHostilePictures::droppedPictures_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QByteArray>("aBytes");
    QTest::addColumn<int>("iLimit");       // photo limit set, 0 for the default
    QTest::addColumn<int>("iExpectedEdge"); // 0: refused
    // 10,000 squared from 150 bytes: rendered at the default limit.
    QTest::newRow("SVG 10,000 squared") << "huge.svg" << hugeSvg(10000) << 0 << 4096;
    // Over the limit but expected to be scaled down to 1,024, whereas the PNG in the next row, at
    // 268 million pixels, is to be refused.
    QTest::newRow("JPEG 16,000 squared") << "huge.jpg" << hugeJpeg(16000) << 1024 << 1024;
    QTest::newRow("PNG 16,384 squared") << "huge.png" << hugePng(16384) << 1024 << 0;
    // Smaller than the limit, so it must keep its size and not be enlarged. It also shows that the
    // hand-made PNG is readable, so the refusal above is due to size.
    QTest::newRow("PNG within the limit") << "small.png" << hugePng(300) << 1024 << 300;
}

void TestHostilePictures::droppedPictures()
{
    QFETCH(QString, strName);
    QFETCH(QByteArray, aBytes);
    QFETCH(int, iLimit);
    QFETCH(int, iExpectedEdge);
    QVERIFY(!aBytes.isEmpty());
    if (iLimit)
        setPhotoLimit(iLimit);
    std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true));
    Person* pPerson = importPerson(pOrgaDB.get(), QByteArray());
    QVERIFY(pPerson);
    const QString strFile = writeFile(strName, aBytes);
    QElapsedTimer aTimer;
    // Only the drop is timed, not the making of the picture or the import of the card.
    aTimer.start();
    const bool bDropped = pPerson->dropPictureFile(strFile);
    QVERIFY2(aTimer.elapsed() < 10000, qPrintable(QString::number(aTimer.elapsed())));
    const QPixmap aPhoto = pPerson->getPhoto(false, false, false);
    // A refusal has three signs: the drop returns false, the person has no photo, and the last
    // prompt tells the user why.
    if (iExpectedEdge == 0)
    {
        QVERIFY(!bDropped);
        QVERIFY(!pPerson->hasPhoto());
        QVERIFY2(TestSupport::prompts().last().strText.contains(QStringLiteral("too large")),
                 qPrintable(TestSupport::prompts().last().strText));
        return;
    }
    QVERIFY(bDropped);
    QCOMPARE(std::max(aPhoto.width(), aPhoto.height()), iExpectedEdge);
}

void TestHostilePictures::svgDoesNotReadLocalFiles()
{
    // The photo may go into a shared database: the SVG must not bring the
    // user's own picture file into it.
    QImage aPrivate(64, 64, QImage::Format_RGB32);
    aPrivate.fill(qRgb(255, 0, 0));
    const QString strPrivate = strDir + QStringLiteral("/private.png");
    QVERIFY(aPrivate.save(strPrivate));
    // The referenced red picture would cover the green rectangle completely. Finding green shows
    // that the SVG was drawn, and finding no red that the file was not brought in.
    const QByteArray aSvg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"64\" height=\"64\">"
                                           "<rect width=\"64\" height=\"64\" fill=\"#00ff00\"/>"
                                           "<image xlink:href=\"%1\" width=\"64\" height=\"64\"/></svg>")
                                .arg(strPrivate)
                                .toUtf8();
    std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true));
    Person* pPerson = importPerson(pOrgaDB.get(), QByteArray());
    QVERIFY(pPerson);
    QVERIFY(pPerson->dropPictureFile(writeFile(QStringLiteral("refers.svg"), aSvg)));
    const QPixmap aPhoto = pPerson->getPhoto(false, false, false);
    QCOMPARE(aPhoto.size(), QSize(64, 64));
    QVERIFY(hasColour(aPhoto, qRgb(0, 255, 0)));
    QVERIFY(!hasColour(aPhoto, qRgb(255, 0, 0)));
}

void TestHostilePictures::vcardPhotoOfHugeSize()
{
    std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true));
    QElapsedTimer aTimer;
    aTimer.start();
    // The same SVG as in the first dropped row, here as Base64 within the card. No limit is set,
    // so the default of 4,096 applies.
    Person* pPerson =
        importPerson(pOrgaDB.get(), "PHOTO;ENCODING=b;TYPE=SVG:" + hugeSvg(10000).toBase64() + "\r\n");
    QVERIFY(aTimer.elapsed() < 10000);
    QVERIFY(pPerson);
    const QPixmap aPhoto = pPerson->getPhoto(false, false, false);
    QVERIFY(!aPhoto.isNull());
    QVERIFY(aPhoto.width() <= 4096 && aPhoto.height() <= 4096);
}

void TestHostilePictures::xmlPhotoOfHugeSize()
{
    // The form the program stores a picture in: a null marker, then PNG.
    const QByteArray aStored = QByteArray("\x00\x00\x00\x01", 4) + hugePng(16384);
    // The same marker before a 3 by 3 picture: reading it proves that the form is accepted, so
    // only the size can explain why the big one fails. The length 4 is given because the literal
    // begins with a zero byte.
    const QByteArray aSmall = QByteArray("\x00\x00\x00\x01", 4) + hugePng(3);
    {
        PictureReader aReader;
        QVERIFY2(!aReader.readStream(aSmall).isNull(), qPrintable(aReader.problem()));
        QVERIFY(aReader.readStream(aStored).isNull());
        QVERIFY(aReader.problem().contains(QStringLiteral("too large")));
    }
    const QString strXml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB>\n<Title>Pictures</Title>\n"
                       "<Persons>\n<Person><FirstName>Anna</FirstName><LastName>Huge</LastName>"
                       "<FullNames><FullName>Anna Huge</FullName></FullNames>"
                       "<Photo encoding=\"Base64\">%1</Photo></Person>\n"
                       "<Person><FirstName>Bo</FirstName><LastName>Small</LastName>"
                       "<FullNames><FullName>Bo Small</FullName></FullNames>"
                       "<Photo encoding=\"Base64\">%2</Photo></Person>\n"
                       "</Persons>\n</OrganizationDB>\n")
            .arg(QString::fromLatin1(aStored.toBase64()), QString::fromLatin1(aSmall.toBase64()));
    const QString strFile = writeFile(QStringLiteral("pictures.xml"), strXml.toUtf8());
    Databases aDatabases;
    QElapsedTimer aTimer;
    aTimer.start();
    // The plain pointer belongs to aDatabases and is used only until closeAll().
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
    QVERIFY(aTimer.elapsed() < 10000);
    QVERIFY(pOrgaDB);
    QCOMPARE(pOrgaDB->getPersons().count(), 2);
    // The huge photo is refused, the person stays.
    for (int i = 0; i < pOrgaDB->getPersons().count(); ++i)
    {
        const QPixmap aPhoto = pOrgaDB->getPersons().at(i)->getPhoto(false, false, false);
        // A refused photo is a null pixmap of size 0 by 0 and passes as well.
        QVERIFY(aPhoto.width() <= 4096 && aPhoto.height() <= 4096);
    }
    aDatabases.closeAll();
}
