/*
 * Builds documents through the Notes classes, reads them back through the static helpers of
 * NotesInterface and compares the values as well as the log lines written on the way. The document
 * tests open a Fixture, which holds a started session and one database; the conversion, icon and
 * colour tests need neither. Failures are provoked by injecting a status through NotesControl
 * under the name of the call that is to fail, and LogCapture collects what is reported. The icon
 * tests build their byte buffers with the helpers below. Around each test, init resets the shared
 * state, and cleanup demands that no Notes object is left alive.
 */
#include "tst_NotesInterfaceItems.h"

#include "LogCapture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/NSF/NotesInterface.h"

#include <QImage>
#include <QtTest>

#include <vector>

using namespace NotesStoreTest;

namespace
{
// A session of the stand-in with one open database, for documents made
// directly through the layer.
struct Fixture
{
    // The order of these three members matters: they are destroyed in reverse, so the database
    // handle goes first, then the session, then the environment the session was started with.
    NotesTestEnvironment aEnv;
    LNNotesSession aSession;
    LNDatabase aDatabase;

    explicit Fixture(const QString& strName) : aEnv(NotesTestEnvironment::make(strName))
    {
        // If the session does not start, no database is created and ok() stays false. The status
        // of CreateDatabase is not looked at here, because ok() covers it by asking whether the
        // database is open; a test must check ok() before it uses aDatabase.
        if (startSession(&aSession, aEnv))
            aSession.CreateDatabase("items.nsf", &aDatabase);
    }
    ~Fixture()
    {
        // A failed QVERIFY or QCOMPARE returns early from the test function, so this destructor is
        // what ends the session in that case too.
        if (aDatabase.IsOpen())
            aDatabase.Close();
        // Assigning an empty handle lets go of the database before the session ends. Without it
        // the member would keep its handle until after this body, that is, past Term.
        aDatabase = LNDatabase();
        aSession.Term(1);
    }
    bool ok() const { return aDatabase.IsOpen(); }
};

LNItem itemOf(const LNDocument& rDocument, const char* strName)
{
    LNItem aItem;
    // The status is not checked, so the name must be an item that the test has created before.
    rDocument.GetItem(strName, &aItem);
    return aItem;
}

// Colour data of an icon: pixel (x, y) from the top-left, as the layout keeps it.
std::vector<unsigned char> iconBuffer(int iWidth, int iHeight, int (*fnColor)(int, int))
{
    // Two pixels share a byte, so the width must be even: 32 pixels take 16 bytes per row.
    const int iBytesPerRow = iWidth / 2;
    // 136 is 8 header bytes plus a mask of 32 rows with 4 bytes each. The mask keeps that size for
    // smaller pictures. A 32 x 32 icon needs 136 + 16 * 32 = 648 bytes, a 16 x 16 icon 136 + 8 *
    // 16 = 264.
    std::vector<unsigned char> aBuffer(static_cast<size_t>(136 + iBytesPerRow * iHeight), 0);
    aBuffer[3] = static_cast<unsigned char>(iWidth);
    aBuffer[4] = static_cast<unsigned char>(iHeight);
    const int iSize = static_cast<int>(aBuffer.size());
    // The colour data is filled from the end of the buffer backwards, so the bottom row comes
    // first in memory while the pixels of a row still run from left to right. For 32 x 32, y = 0
    // and j = 0 give byte 647 with pixels 30 and 31 of the top row; y = 31 and j = 15 give byte
    // 136 with pixels 0 and 1 of the bottom row.
    for (int y = 0; y < iHeight; ++y)
        for (int j = 0; j < iBytesPerRow; ++j)
        {
            // The right pixel of a pair goes into the low four bits and the left one into the high
            // four. fnColor must therefore return 0 to 15, or the two would run into each other.
            const int iLow = fnColor(iWidth - 2 * j - 1, y);
            const int iHigh = fnColor(iWidth - 2 * j - 2, y);
            aBuffer[static_cast<size_t>(iSize - y * iBytesPerRow - j - 1)] =
                static_cast<unsigned char>((iHigh << 4) | iLow);
        }
    return aBuffer;
}

// Marks pixel (x, y) of the full 32-row mask transparent.
void maskPixel(std::vector<unsigned char>* pBuffer, int x, int y)
{
    // The mask is stored bottom row first as well, and it counts from row 31 whatever the height
    // of the picture. Within a byte the highest bit is the leftmost pixel. Pixel (9, 20) is in
    // mask row 11: byte 8 + 11 * 4 + 1 = 53, bit 0x40.
    const int iMaskRow = 31 - y;
    (*pBuffer)[static_cast<size_t>(8 + iMaskRow * 4 + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
}

int diagonalColor(int x, int y)
{
    // Neighbouring pixels get different colours, so swapped halves of a byte or a row shifted by
    // one pixel show up in the comparison. The remainder keeps the value within four bits.
    return (x + y) % 16;
}
} // namespace

void TestNotesInterfaceItems::init()
{
    NotesStoreTest::reset();
}

void TestNotesInterfaceItems::cleanup()
{
    // Counted before the reset, so that a handle left behind by the test that just ran is reported
    // under the name of that test.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

void TestNotesInterfaceItems::itemsOfADocument()
{
    Fixture aFixture(QStringLiteral("items-values"));
    QVERIFY(aFixture.ok());
    LNDocument aDoc;
    QCOMPARE(aFixture.aDatabase.CreateDocument("Person", &aDoc), LNNOERROR);
    LNText aNames;
    aNames.Append("a");
    // The empty entry in the middle has to survive: it stays an element of the list and shows as
    // two separators in a row in the joined text.
    aNames.Append("");
    aNames.Append("b");
    QCOMPARE(aDoc.CreateItem("Names", aNames), LNNOERROR);
    QCOMPARE(aDoc.CreateItem("Nothing", LNText()), LNNOERROR);
    LNDatetimes aDates;
    LNDatetime aBirthday;
    aBirthday.SetDate(1987, 6, 5);
    aDates.Append(aBirthday);
    QCOMPARE(aDoc.CreateItem("Birthday", aDates), LNNOERROR);
    // An item with a date type but no value, to tell an empty date item from one of the wrong
    // type: this one gives a null date, too, but is read before the log is captured.
    QCOMPARE(aDoc.CreateItem("NoDate", LNDatetimes()), LNNOERROR);
    LNNumbers aCount;
    aCount.SetValue(3);
    QCOMPARE(aDoc.CreateItem("Count", aCount), LNNOERROR);

    QCOMPARE(NotesInterface::getLNItemAsStringList(itemOf(aDoc, "Names")), QStringList({"a", "", "b"}));
    QCOMPARE(NotesInterface::getLNItemAsString(itemOf(aDoc, "Names")), QStringLiteral("a;;b"));
    QCOMPARE(NotesInterface::getLNItemAsStringList(itemOf(aDoc, "Nothing")), QStringList());
    QCOMPARE(NotesInterface::getLNItemAsDate(itemOf(aDoc, "Birthday")), QDate(1987, 6, 5));
    QVERIFY(NotesInterface::getLNItemAsDate(itemOf(aDoc, "NoDate")).isNull());

    LogCapture aLog;
    QCOMPARE(NotesInterface::getLNItemAsString(itemOf(aDoc, "Count")), QString());
    QCOMPARE(NotesInterface::getLNItemAsStringList(itemOf(aDoc, "Birthday")), QStringList());
    QVERIFY(NotesInterface::getLNItemAsDate(itemOf(aDoc, "Names")).isNull());
    // One warning for each of the three calls above, in their order: the number item read as text
    // gives 769, the date item read as a list 1025 and the text item read as a date 1281. Swapping
    // the calls would change the expected list.
    QCOMPARE(aLog.warnings(), QStringList({QStringLiteral("Type not handled: 769"), QStringLiteral("Type not handled: 1025"),
                                           QStringLiteral("Type not handled: 1281")}));
    aLog.clear();
    // The item and its type are fine here; what fails is reading its text. That is logged as an
    // error, unlike a wrong type, which is a warning, and the result is again an empty string.
    NotesControl::injectStatus("LNText::GetText", LNERR_DATABASE_IO);
    QCOMPARE(NotesInterface::getLNItemAsString(itemOf(aDoc, "Names")), QString());
    QVERIFY(aLog.contains(QStringLiteral("ERROR"),
                          QStringLiteral("An LNItem could not be read. Lotus Notes error code: %1, which means: %2")
                              .arg(code(LNERR_DATABASE_IO), meaning(LNERR_DATABASE_IO))));
    // aDoc is declared after the fixture and so is destroyed before it; no document handle is left
    // when the session ends.
    aDoc.Close();
}

void TestNotesInterfaceItems::namedFieldsOfADocument()
{
    Fixture aFixture(QStringLiteral("items-fields"));
    QVERIFY(aFixture.ok());
    LNDocument aDoc;
    QCOMPARE(aFixture.aDatabase.CreateDocument("Person", &aDoc), LNNOERROR);
    LNText aNames;
    aNames.Append("Ann");
    aNames.Append("Bob");
    QCOMPARE(aDoc.CreateItem("Names", aNames), LNNOERROR);
    LNRichText aBody;
    aBody.Append("Line one");
    // The second argument puts one line break before the text, which comes back as the newline
    // between the two lines.
    aBody.Append("Line two", 1);
    QCOMPARE(aDoc.CreateItem("Body", aBody), LNNOERROR);
    LNNumbers aCount;
    aCount.SetValue(3);
    QCOMPARE(aDoc.CreateItem("Count", aCount), LNNOERROR);
    QCOMPARE(aDoc.Save(), LNNOERROR);

    QCOMPARE(NotesInterface::getTextField(&aDoc, QStringLiteral("Names")), QStringLiteral("Ann;Bob"));
    QCOMPARE(NotesInterface::getTextField(&aDoc, QStringLiteral("Body")), QStringLiteral("Line one\nLine two"));
    // The rich-text reader also accepts a plain text item and joins its values just as the text
    // reader does.
    QCOMPARE(NotesInterface::getRichtextFieldAsString(&aDoc, QStringLiteral("Names")), QStringLiteral("Ann;Bob"));
    {
        LogCapture aLog;
        QCOMPARE(NotesInterface::getTextField(&aDoc, QStringLiteral("Missing")), QString());
        QCOMPARE(NotesInterface::getRichtextFieldAsString(&aDoc, QStringLiteral("Count")), QString());
        // A missing field and, for the rich-text reader, a field of another type are silent. The
        // text reader does report the type, which is why its call for Count comes after this
        // check.
        QCOMPARE(aLog.count(), 0);
        QCOMPARE(NotesInterface::getTextField(&aDoc, QStringLiteral("Count")), QString());
        QCOMPARE(NotesInterface::getTextField(nullptr, QStringLiteral("Names")), QString());
        QCOMPARE(NotesInterface::getTextField(&aDoc, QString()), QString());
        QCOMPARE(NotesInterface::getRichtextFieldAsString(nullptr, QStringLiteral("Body")), QString());
        // The four calls above leave one line each, in this order. The levels differ: a null
        // document is an error for the text reader but a warning for the rich-text reader.
        QCOMPARE(aLog.lines(), QStringList({QStringLiteral("ERROR Count is not of type text or richtext"),
                                            QStringLiteral("ERROR The field 'Names' could not be read. document is null."),
                                            QStringLiteral("WARN strFieldName is empty"),
                                            QStringLiteral("WARN pLNDocument is NULL")}));
    }
    // A closed document is opened for the text reader; the rich-text reader wants it open.
    const NOTEID iNoteID = aDoc.GetNoteID();
    // The document has been saved and its note ID taken, so it can be fetched again below through
    // a new handle that is not open yet.
    QCOMPARE(aDoc.Close(), LNNOERROR);
    {
        LNDocument aAgain;
        QCOMPARE(aFixture.aDatabase.GetDocument(iNoteID, &aAgain), LNNOERROR);
        LogCapture aLog;
        // This call has to come before the one for the text reader, since that one opens aAgain
        // and the document would then no longer be closed.
        QCOMPARE(NotesInterface::getRichtextFieldAsString(&aAgain, QStringLiteral("Body")), QString());
        QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pLNDocument is not open")));
        QCOMPARE(NotesInterface::getTextField(&aAgain, QStringLiteral("Body")), QStringLiteral("Line one\nLine two"));

        // Responses are not read.
        LNDocument aResponse;
        QCOMPARE(aFixture.aDatabase.CreateDocument("Person", &aResponse), LNNOERROR);
        QCOMPARE(aResponse.CreateItem("Names", aNames), LNNOERROR);
        QCOMPARE(aResponse.MakeResponse(aAgain), LNNOERROR);
        // The item Names does exist in this document, so the empty result comes from its being a
        // response and not from a missing field.
        QCOMPARE(NotesInterface::getTextField(&aResponse, QStringLiteral("Names")), QString());
        QVERIFY(aLog.contains(QStringLiteral("WARN"),
                              QStringLiteral("The field 'Names' could not be read. aLNDocument is response.")));
        aResponse.Close();
        aAgain.Close();
    }
}

void TestNotesInterfaceItems::richTextLongerThanOneRead()
{
    Fixture aFixture(QStringLiteral("items-richtext"));
    QVERIFY(aFixture.ok());
    QString strLong;
    // Each round adds 23 UTF-16 units, or 24 from round 10 on, 278 in total. The text mixes
    // characters of one to four UTF-8 bytes, so the ends of short reads can meet characters of
    // different lengths.
    for (int i = 0; i < 12; ++i)
        strLong += QStringLiteral("Zeile %1: Grüße 𝄞 日本語, ").arg(i);
    LNDocument aDoc;
    QCOMPARE(aFixture.aDatabase.CreateDocument("Memo", &aDoc), LNNOERROR);
    LNRichText aBody;
    // The cut at 100 falls after the colon of round 4 (4 * 23 + 8) and so does not split the
    // surrogate pair of the clef. Keep that in mind when changing the text or the cut.
    aBody.Append(toLN(strLong.left(100)));
    aBody.Append(toLN(strLong.mid(100)), 1);
    QCOMPARE(aDoc.CreateItem("Body", aBody), LNNOERROR);
    // Reads of 16 need well over 10 calls for 278 units; the journal check below proves that the
    // text really was put together from pieces.
    NotesControl::setRichTextChunkSize(16);
    NotesControl::setJournalEnabled(true);
    const QString strRead = NotesInterface::getRichtextFieldAsString(&aDoc, QStringLiteral("Body"));
    QCOMPARE(strRead, strLong.left(100) + QLatin1Char('\n') + strLong.mid(100));
    QVERIFY(NotesControl::journalOf("LNRichText::GetText").size() > 10);
    aDoc.Close();
}

void TestNotesInterfaceItems::richTextReadFailing()
{
    Fixture aFixture(QStringLiteral("items-richtext-fail"));
    QVERIFY(aFixture.ok());
    LNDocument aDoc;
    QCOMPARE(aFixture.aDatabase.CreateDocument("Memo", &aDoc), LNNOERROR);
    LNRichText aBody;
    aBody.Append(toLN(QString(100, QLatin1Char('x'))));
    QCOMPARE(aDoc.CreateItem("Body", aBody), LNNOERROR);
    NotesControl::setRichTextChunkSize(10);
    // The third read fails.
    NotesControl::injectStatus("LNRichText::GetText", LNERR_DATABASE_IO, 1, 2);
    LogCapture aLog;
    const QString strRead = NotesInterface::getRichtextFieldAsString(&aDoc, QStringLiteral("Body"));
    // The check requires just that the text is not complete; it leaves open whether the part read
    // so far is kept or dropped.
    QVERIFY(strRead.length() < 100);
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Could not get the field 'Body'. IBM Notes error code: %1, which means: %2")
                                                       .arg(code(LNERR_DATABASE_IO), meaning(LNERR_DATABASE_IO))));
    // A thrown status is a fatal line and an empty text.
    aLog.clear();
    NotesControl::injectThrownStatus("LNRichText::GetText", LNERR_DATABASE_IO);
    QCOMPARE(NotesInterface::getRichtextFieldAsString(&aDoc, QStringLiteral("Body")), QString());
    // 50000 is the level under which the fatal messages are fetched. Exactly one is expected, so
    // the thrown status is caught and reported in a single place.
    QCOMPARE(aLog.messages(50000).count(), 1);
    QVERIFY(aLog.messages(50000).first().contains(QLatin1String("Could not get or read the field Body")));
    aDoc.Close();
}

void TestNotesInterfaceItems::textConversions()
{
    // The samples cover two-byte letters, surrogate pairs, three-byte characters and a single
    // letter, and go there and back, so a loss in either direction shows.
    for (const QString& strText : {QStringLiteral("Zoë Müller-Lüdenscheidt"), QStringLiteral("𝄞𝄞𝄞"),
                                   QStringLiteral("日本語のテキスト"), QStringLiteral("a")})
    {
        const LNString aNotes = NotesInterface::getLNString(strText);
        QCOMPARE(QString::fromUtf8(aNotes.GetPlatformTextPtr()), strText);
        QCOMPARE(NotesInterface::getStringFromLNString(aNotes), strText);
    }
    // Comparing with QString() accepts a null and an empty string alike, as Qt treats them as
    // equal.
    QCOMPARE(NotesInterface::getStringFromLNString(LNString()), QString());
    QVERIFY(NotesInterface::getLNString(QString()).IsEmpty());
    QVERIFY(!NotesInterface::getErrorMessage(LNERR_FILE_DOES_NOT_EXIST).isEmpty());
    QCOMPARE(NotesInterface::getErrorCodeText(LNERR_FILE_DOES_NOT_EXIST),
             QStringLiteral("IBM Notes error code: 259, which means: ") + meaning(LNERR_FILE_DOES_NOT_EXIST));
}

void TestNotesInterfaceItems::textConversionFailures()
{
    LogCapture aLog;
    const LNString aNotes("Grüße");
    NotesControl::injectStatus("LNStringTranslate", LNERR_INVALID_ARGUMENT);
    // The text is still taken, from the platform text.
    QCOMPARE(NotesInterface::getStringFromLNString(aNotes), QStringLiteral("Grüße"));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("LNString could not be converted to QString: Grüße")));
    // The status is injected again for the opposite direction. Here there is no fallback: the
    // result is an empty LNString, and the warning carries the text together with the code.
    NotesControl::injectStatus("LNStringTranslate", LNERR_INVALID_ARGUMENT);
    QVERIFY(NotesInterface::getLNString(QStringLiteral("Grüße")).IsEmpty());
    QVERIFY(aLog.contains(QStringLiteral("WARN"),
                          QStringLiteral("QString could not be converted to LNString: Grüße. Lotus Notes error code: "
                                         "%1, which means: %2")
                              .arg(code(LNERR_INVALID_ARGUMENT), meaning(LNERR_INVALID_ARGUMENT))));
}

void TestNotesInterfaceItems::lmbcsTextIsNotCut()
{
    // 300 characters of two bytes each: far more than 256 bytes.
    const QString strTitle = QString(150, QChar(0x00E9)) + QString(150, QChar(0x00FC));
    // Both letters take two bytes in UTF-8, which makes 300 * 2 = 600 bytes, the length expected
    // in the journal below.
    const QByteArray aLMBCS = strTitle.toUtf8();
    NotesControl::setJournalEnabled(true);
    QCOMPARE(NotesInterface::getStringFromLMBCS(aLMBCS.constData()), strTitle);
    // Pins the arguments of the translation: 600 is the byte length of the text, and 1801 is 3 *
    // 600 + 1. A change to how the sizes are worked out has to be repeated here.
    QCOMPARE(QString::fromStdString(NotesControl::journalOf("NotesC_TranslateText").front()),
             QStringLiteral("NotesC_TranslateText(22, 600, 1801)"));
    QCOMPARE(NotesInterface::getStringFromLMBCS(""), QString());
    LogCapture aLog;
    QCOMPARE(NotesInterface::getStringFromLMBCS(nullptr), QString());
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pszLMBCS is NULL")));
}

void TestNotesInterfaceItems::iconOfTheLayout()
{
    std::vector<unsigned char> aBuffer = iconBuffer(32, 32, diagonalColor);
    maskPixel(&aBuffer, 0, 31);  // bottom left: the first mask byte
    maskPixel(&aBuffer, 31, 0);  // top right: the last mask byte
    maskPixel(&aBuffer, 9, 20);
    LogCapture aLog;
    // A QPixmap needs a running QGuiApplication, so this test cannot run under a plain
    // QCoreApplication.
    const QPixmap aPixmap = NotesInterface::getLotusNotesIconAsPixmap(aBuffer.data(), static_cast<int>(aBuffer.size()));
    QCOMPARE(aLog.count(), 0);
    QCOMPARE(aPixmap.size(), QSize(32, 32));
    // Converted to a format with an alpha channel, so that qAlpha can be read whatever format the
    // pixmap uses.
    const QImage aImage = aPixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Checks the helper itself: (0, 31) lands in mask row 0, byte 8, highest bit, and (31, 0) in
    // mask row 31, byte 8 + 31 * 4 + 3 = 135, lowest bit.
    QCOMPARE(int(aBuffer[8]), 0x80);
    QCOMPARE(int(aBuffer[135]), 0x01);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const bool bMasked = (x == 0 && y == 31) || (x == 31 && y == 0) || (x == 9 && y == 20);
            const QRgb aPixel = aImage.pixel(x, y);
            if (bMasked)
            {
                QVERIFY2(qAlpha(aPixel) == 0, qPrintable(QStringLiteral("pixel %1, %2 not transparent").arg(x).arg(y)));
                continue;
            }
            QVERIFY2(qAlpha(aPixel) == 255, qPrintable(QStringLiteral("pixel %1, %2 transparent").arg(x).arg(y)));
            // The expected colour comes from getColorFromBits, whose own table is checked in
            // notesColors; here it is the position of the pixels that counts.
            QVERIFY2(QColor(aPixel).rgb() == NotesInterface::getColorFromBits(static_cast<unsigned char>(diagonalColor(x, y))).rgb(),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

void TestNotesInterfaceItems::smallIconStillGivesAPicture()
{
    // The header says 16 x 16 and the colour data is 128 bytes, but the mask still has its full
    // 128 bytes.
    std::vector<unsigned char> aBuffer = iconBuffer(16, 16, [](int x, int y) { return (x * y) % 16; });
    maskPixel(&aBuffer, 0, 15);
    maskPixel(&aBuffer, 3, 31); // outside the picture: ignored
    maskPixel(&aBuffer, 20, 5); // outside the picture: ignored
    LogCapture aLog;
    const QPixmap aPixmap = NotesInterface::getLotusNotesIconAsPixmap(aBuffer.data(), static_cast<int>(aBuffer.size()));
    QCOMPARE(aLog.warnings(), QStringList(QStringLiteral("Icon size differs from 32x32 pixels. Actual size: 16 x 16")));
    QCOMPARE(aPixmap.size(), QSize(16, 16));
    const QImage aImage = aPixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(aImage.pixel(0, 15)), 0);
    // (3, 31) was marked in mask row 0. If the mask were counted from the bottom of the small
    // picture instead of from row 31, that bit would hit (3, 15) and make it transparent.
    QCOMPARE(qAlpha(aImage.pixel(3, 15)), 255);
    // 5 * 7 = 35 gives colour 3. Mirrored sideways the pixel would be (10, 7) with colour 6,
    // upside down (5, 8) with colour 8, so either mistake is noticed.
    QCOMPARE(QColor(aImage.pixel(5, 7)).rgb(), NotesInterface::getColorFromBits(35 % 16).rgb());
    QCOMPARE(QColor(aImage.pixel(15, 0)).rgb(), NotesInterface::getColorFromBits(0).rgb());
}

void TestNotesInterfaceItems::iconBuffersThatDoNotFit_data()
{
    QTest::addColumn<int>("iWidth");
    QTest::addColumn<int>("iHeight");
    QTest::addColumn<int>("iShortBy"); // bytes less than the sizes need
    QTest::addColumn<int>("iBufferWidth"); // the width the colour data is made for
    // A 32 x 32 icon needs 648 bytes. The first three rows offer 647, then 136, which is header
    // and mask alone, and then 48, which ends inside the mask.
    QTest::newRow("one byte short") << 32 << 32 << 1 << 32;
    QTest::newRow("no colour data") << 32 << 32 << 512 << 32;
    QTest::newRow("shorter than the mask") << 32 << 32 << 600 << 32;
    // The buffer is made for the larger size here, 136 + 32 * 32 = 1160 bytes, so it is long
    // enough and the limit of 32 is the reason to refuse it. The row for the height works the same
    // way with 776 bytes.
    QTest::newRow("width above 32") << 64 << 32 << 0 << 64;
    QTest::newRow("height above 32") << 32 << 40 << 0 << 32;
    QTest::newRow("width 0") << 0 << 32 << 0 << 32;
    QTest::newRow("height 0") << 32 << 0 << 0 << 32;
    // The header claims 32 x 32, which needs 648 bytes, while data for a width of 16 gives 136 + 8
    // * 32 = 392.
    QTest::newRow("sizes promise more than the buffer holds") << 32 << 32 << 0 << 16;
}

void TestNotesInterfaceItems::iconBuffersThatDoNotFit()
{
    QFETCH(int, iWidth);
    QFETCH(int, iHeight);
    QFETCH(int, iShortBy);
    QFETCH(int, iBufferWidth);
    // A height of 0 still gets one row of colour data, so the zero in the header is what the
    // reader has to notice.
    std::vector<unsigned char> aBuffer = iconBuffer(iBufferWidth, qMax(iHeight, 1), diagonalColor);
    // Overwrites the sizes that iconBuffer has stored, so the header can claim something other
    // than what the data was made for.
    aBuffer[3] = static_cast<unsigned char>(iWidth);
    aBuffer[4] = static_cast<unsigned char>(iHeight);
    const int iSize = static_cast<int>(aBuffer.size()) - iShortBy;
    LogCapture aLog;
    QVERIFY(NotesInterface::getLotusNotesIconAsPixmap(aBuffer.data(), iSize).isNull());
    // Checked before the call with the null pointer, so that a message from that call is not
    // counted. The size 648 there is the right one for 32 x 32, which leaves the pointer as the
    // reason for the null pixmap.
    QCOMPARE(aLog.warnings().count(), 1);
    QVERIFY(NotesInterface::getLotusNotesIconAsPixmap(nullptr, 648).isNull());
}

void TestNotesInterfaceItems::notesColors_data()
{
    QTest::addColumn<int>("iByte");
    QTest::addColumn<QColor>("aColor");
    // The position in the array is the colour number. The dark colours follow in the same order as
    // the bright ones, six places later: red is 2 and dark red 8, cyan is 7 and dark cyan 13. This
    // is not the order of the Qt enumeration, so the numbers cannot be cast.
    const Qt::GlobalColor aColors[] = {Qt::black,   Qt::white,     Qt::red,      Qt::green,      Qt::blue,    Qt::magenta,
                                       Qt::yellow,  Qt::cyan,      Qt::darkRed,  Qt::darkGreen,  Qt::darkBlue,
                                       Qt::darkMagenta, Qt::darkYellow, Qt::darkCyan, Qt::gray, Qt::lightGray};
    for (int i = 0; i < 16; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i << QColor(aColors[i]);
    // 16 is the first value that does not fit into four bits, 255 the largest a byte can hold.
    // Both expect an invalid QColor, which also tells the test to expect a warning.
    QTest::newRow("16 is none") << 16 << QColor();
    QTest::newRow("255 is none") << 255 << QColor();
}

void TestNotesInterfaceItems::notesColors()
{
    QFETCH(int, iByte);
    QFETCH(QColor, aColor);
    LogCapture aLog;
    QCOMPARE(NotesInterface::getColorFromBits(static_cast<unsigned char>(iByte)), aColor);
    QCOMPARE(aLog.warnings(), aColor.isValid() ? QStringList() : QStringList(QStringLiteral("Unhandled byteColor: %1").arg(iByte)));
}
