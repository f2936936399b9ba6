/*
 * Checks picture scaling and format tests, reading and writing of compact dates, temporary names,
 * emptying a directory and a few number helpers. Table-driven tests take their rows from the
 * function of the same name ending in _data. Date tests compare the exact log messages as well as
 * the values, because the warnings show which conversion step was reached. Tests that touch the
 * disk work in a directory of their own from TestSupport, so they do not depend on each other.
 */
#pragma once
// Pictures, ISO 8601 dates, temporary file names and small helpers.

#include "Functions/Functions.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QtTest>

class TestFunctionsPictures : public QObject
{
    Q_OBJECT

private slots:
    // The picture keeps its proportions and must fit the frame both ways, so the smaller of the
    // two factors counts. For 50x50 in 200x100 these are 4 and 2, which gives 100x100 and a zoom
    // of 200 percent.
    void pictureSize_data()
    {
        QTest::addColumn<QSize>("aPicture");
        QTest::addColumn<QSize>("aFrame");
        QTest::addColumn<QSize>("aFitted");
        QTest::addColumn<int>("iZoom");
        QTest::newRow("wide picture reduced") << QSize(200, 100) << QSize(100, 100) << QSize(100, 50) << 50;
        QTest::newRow("small picture enlarged") << QSize(50, 50) << QSize(200, 100) << QSize(100, 100) << 200;
        QTest::newRow("1000 wide into 500") << QSize(1000, 10) << QSize(500, 500) << QSize(500, 5) << 50;
        // A third is 33.3 percent; the zoom is a whole number.
        QTest::newRow("300 wide into 100: 33") << QSize(300, 300) << QSize(100, 200) << QSize(100, 100) << 33;
        QTest::newRow("same size") << QSize(40, 30) << QSize(40, 30) << QSize(40, 30) << 100;
    }

    void pictureSize()
    {
        QFETCH(QSize, aPicture);
        QFETCH(QSize, aFrame);
        QFETCH(QSize, aFitted);
        QFETCH(int, iZoom);
        // A new QPixmap has undefined content until it is filled. QPixmap also needs a running GUI
        // application.
        QPixmap aPixmap(aPicture);
        aPixmap.fill(Qt::red);
        QCOMPARE(Functions::getPictureSize(aFrame, aPixmap), aFitted);
        QCOMPARE(Functions::scalePicture(aFrame, aPixmap).size(), aFitted);
        // Mind the order of arguments: this function takes the picture first, the two above take
        // the frame first.
        QCOMPARE(Functions::getHowThisPictureWouldBeZoomed(aPixmap, aFrame), iZoom);
    }

    void nullPicture()
    {
        const QPixmap aNull;
        QCOMPARE(Functions::getPictureSize(QSize(10, 10), aNull), QSize(0, 0));
        QVERIFY(Functions::scalePicture(QSize(10, 10), aNull).isNull());
        // A null picture has no width to divide by; 100 percent, meaning unscaled, is the expected
        // answer.
        QCOMPARE(Functions::getHowThisPictureWouldBeZoomed(aNull, QSize(10, 10)), 100);
    }

    // A name without a suffix passes, since nothing speaks against it. The suffix must equal a
    // format name as a whole: peg is only the end of jpeg and is refused. A dot in a directory
    // name does not start a suffix.
    void pictureTypes_data()
    {
        QTest::addColumn<QString>("strFileName");
        QTest::addColumn<bool>("bSupported");
        QTest::newRow("png") << "photo.png" << true;
        QTest::newRow("upper case") << "PHOTO.PNG" << true;
        QTest::newRow("path with dots") << "/a.b/c.d/photo.jpg" << true;
        QTest::newRow("url") << "http://example.com/pics/photo.jpeg" << true;
        QTest::newRow("no suffix passes") << "http://example.com/photo" << true;
        QTest::newRow("tail of a format name is no format") << "photo.peg" << false;
        QTest::newRow("text file") << "notes.txt" << false;
        QTest::newRow("dot in directory only") << "/pics.d/photo" << true;
    }

    void pictureTypes()
    {
        QFETCH(QString, strFileName);
        QFETCH(bool, bSupported);
        // Support for jpeg depends on the installed plug-ins. Without it the jpg and jpeg rows
        // could not pass, so every row is skipped.
        if (!QImageReader::supportedImageFormats().contains("jpeg"))
            QSKIP("no jpeg plug-in");
        QCOMPARE(Functions::isThisPictureTypeSupported(strFileName, false), bSupported);
    }

    void pictureFilter()
    {
        QStringList strListExpected;
        // The expected text is built at run time because the formats differ between installations.
        // It uses the formats that can be written, in Qt's order, not those that can be read.
        for (const QByteArray& aFormat : QImageWriter::supportedImageFormats())
            strListExpected.append(QStringLiteral("*.") + QString::fromLatin1(aFormat));
        const QString strFilter = Functions::getAvailablePictureFileFilter(true);
        QCOMPARE(strFilter, strListExpected.join(QLatin1Char(' ')));
        QVERIFY(strFilter.contains(QStringLiteral("*.png")));
        QVERIFY(!strFilter.endsWith(QLatin1Char(' ')));
    }

    // An invalid date or time simply leaves out its half, and T appears only with a time. Fields
    // are padded to full width: 9:05:07 and 5 milliseconds become T090507005.
    void dateToText_data()
    {
        QTest::addColumn<QDate>("aDate");
        QTest::addColumn<QTime>("aTime");
        QTest::addColumn<QString>("strText");
        QTest::newRow("date and time") << QDate(2015, 3, 23) << QTime(14, 25, 1, 123) << "20150323T142501123";
        QTest::newRow("date only") << QDate(2015, 3, 23) << QTime() << "20150323";
        QTest::newRow("time only") << QDate() << QTime(9, 5, 7, 5) << "T090507005";
        QTest::newRow("neither") << QDate() << QTime() << "";
    }

    void dateToText()
    {
        QFETCH(QDate, aDate);
        QFETCH(QTime, aTime);
        QFETCH(QString, strText);
        QCOMPARE(Functions::dateToISO8601String(aDate, aTime), strText);
    }

    // A quick conversion is tried first, then a slower one. Text that passes at once logs nothing,
    // text saved by the second step logs one warning, and text that fails both logs three and
    // gives a null date.
    void dateFromText_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QDate>("aDate");
        QTest::addColumn<QStringList>("strListWarnings");
        QTest::newRow("compact") << "20150323" << QDate(2015, 3, 23) << QStringList();
        QTest::newRow("with dashes") << "2015-03-23" << QDate(2015, 3, 23) << QStringList();
        // The leading zero belongs to the year and must not shift the month and day.
        QTest::newRow("year below 1000") << "09990101" << QDate(999, 1, 1) << QStringList();
        QTest::newRow("leap day") << "20240229" << QDate(2024, 2, 29) << QStringList();
        QTest::newRow("no leap day")
            << "20230229" << QDate()
            << QStringList({"Date is invalid: 20230229. Trying a slower conversion...",
                            "Date is invalid: 20230229. Even the slower conversion did not succeed.",
                            "Date is NULL: 20230229"});
        // The fifth character is the letter O, so the length is right but the month is not a
        // number.
        QTest::newRow("eight characters, not all digits")
            << "2015O323" << QDate()
            << QStringList({"Date is invalid: 2015O323. Trying a slower conversion...",
                            "Date is invalid: 2015O323. Even the slower conversion did not succeed.",
                            "Date is NULL: 2015O323"});
        // Empty text means no date, which is not an error and is not logged.
        QTest::newRow("empty is null") << "" << QDate() << QStringList();
        QTest::newRow("impossible date")
            << "20150332" << QDate()
            << QStringList({"Date is invalid: 20150332. Trying a slower conversion...",
                            "Date is invalid: 20150332. Even the slower conversion did not succeed.",
                            "Date is NULL: 20150332"});
        // A date-time given to the date reader: the day is the 7th and 8th
        // character, not the end of the milliseconds.
        QTest::newRow("date-time text")
            << "20150301T120000000" << QDate(2015, 3, 1)
            << QStringList({"Date is invalid: 20150301T120000000. Trying a slower conversion..."});
        QTest::newRow("too short")
            << "2015031" << QDate()
            << QStringList({"Date is invalid: 2015031. Trying a slower conversion...",
                            "Date is invalid: 2015031. Even the slower conversion did not succeed.",
                            "Date is NULL: 2015031"});
    }

    void dateFromText()
    {
        QFETCH(QString, strText);
        QFETCH(QDate, aDate);
        QFETCH(QStringList, strListWarnings);
        LogCapture aLog;
        const QDate aRead = Functions::getDateFromISO8601String(strText);
        QCOMPARE(aRead, aDate);
        QCOMPARE(aLog.warnings(), strListWarnings);
    }

    void dateTimeFromText()
    {
        const QDateTime aExpected(QDate(2015, 3, 23), QTime(14, 25, 1, 123));
        {
            LogCapture aLog;
            QCOMPARE(Functions::getDateTimeFromISO8601String(QStringLiteral("20150323T142501123")), aExpected);
            // Dashes are removed before the conversion, so the date may have them while the time
            // stays compact.
            QCOMPARE(Functions::getDateTimeFromISO8601String(QStringLiteral("2015-03-23T142501123")), aExpected);
            QCOMPARE(aLog.count(), 0);
        }
        {
            // Z: UTC, handed on as local time, without milliseconds.
            LogCapture aLog;
            const QDateTime aRead = Functions::getDateTimeFromISO8601String(QStringLiteral("20150323T142501Z"));
            // The expected value is converted by Qt too, so the test holds in every time zone. The
            // check of the UTC time below makes sure that the moment itself was not shifted.
            QCOMPARE(aRead, QDateTime(QDate(2015, 3, 23), QTime(14, 25, 1), Qt::UTC).toLocalTime());
            QCOMPARE(aRead.timeSpec(), Qt::LocalTime);
            QCOMPARE(aRead.toUTC().time(), QTime(14, 25, 1));
            // One warning only: the first conversion fails on the Z and the second succeeds.
            QCOMPARE(aLog.warnings(), QStringList({QStringLiteral("aDateTime is invalid: 20150323T142501Z")}));
        }
        {
            LogCapture aLog;
            QVERIFY(Functions::getDateTimeFromISO8601String(QString()).isNull());
            QCOMPARE(aLog.count(), 0);
            QVERIFY(Functions::getDateTimeFromISO8601String(QStringLiteral("2015-03-23 nonsense")).isNull());
            // The messages show the text without its dashes, as it was when the conversion was
            // tried. Empty text, by contrast, gives null silently.
            QCOMPARE(aLog.warnings(), QStringList({QStringLiteral("aDateTime is invalid: 20150323 nonsense"),
                                                   QStringLiteral("aDateTime is NULL: 20150323 nonsense")}));
        }
        // What the writer gives, the reader takes back.
        const QString strWritten = Functions::dateToISO8601String(aExpected.date(), aExpected.time());
        // Milliseconds must survive the way there and back, or the two values would differ.
        QCOMPARE(Functions::getDateTimeFromISO8601String(strWritten), aExpected);
        QCOMPARE(Functions::getDateFromISO8601String(Functions::dateToISO8601String(aExpected.date())),
                 aExpected.date());
    }

    void currentDateTexts()
    {
        const QString strStamp = getCurrentDateTimeAsString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                     .match(strStamp)
                     .hasMatch(),
                 qPrintable(strStamp));
        const QDateTime aStamp = QDateTime::fromString(strStamp, Qt::ISODate);
        // The clock runs on between the two readings, hence a few seconds of tolerance. The stamp
        // has no zone, so it is read as local time.
        QVERIFY(qAbs(aStamp.secsTo(QDateTime::currentDateTime())) < 5);
        QVERIFY(!Functions::getCurrentTimeDate(true).isEmpty());
    }

    // The unique part goes between the name and the suffix. An extension of three letters is taken
    // off first: photo.jpg with png gives photoXXXXXX.png, while photo.jpeg keeps its extension.
    // Leading dots of the suffix do not matter, and a name without suffix or dot gets a dot.
    void tempFileName_data()
    {
        QTest::addColumn<QString>("strName");
        QTest::addColumn<QString>("strSuffix");
        QTest::addColumn<QString>("strPattern"); // the file name, XXXXXX standing for the unique part
        QTest::newRow("empty name") << "" << ".png" << "Quillmont-Temp-XXXXXX.png";
        QTest::newRow("three-letter extension replaced") << "photo.jpg" << "png" << "photoXXXXXX.png";
        QTest::newRow("longer extension kept") << "photo.jpeg" << "png" << "photo.jpegXXXXXX.png";
        QTest::newRow("no suffix, no dot") << "photo" << "" << "photo.XXXXXX";
        // The whole name is three letters long and must not be taken for an extension.
        QTest::newRow("three-letter name without a dot") << "Roe" << "png" << "RoeXXXXXX.png";
        QTest::newRow("suffix already there") << "photo.png" << "..png" << "photoXXXXXX.png";
        // A name that brings its own placeholder gets no second one.
        QTest::newRow("own placeholder kept") << "aXXXXXXb.gif" << "gif" << "aXXXXXXb.gif";
        QTest::newRow("directory parts of the name ignored") << "../../etc/photo.jpg" << "png" << "photoXXXXXX.png";
        QTest::newRow("absolute name stays in the directory") << "/tmp/elsewhere/photo.jpg" << "jpg"
                                                              << "photoXXXXXX.jpg";
        // Backslashes separate directories too, whatever the platform, because a stored name may
        // come from another system.
        QTest::newRow("windows path in a record") << "C:\\pics\\photo.jpg" << "jpg" << "photoXXXXXX.jpg";
    }

    void tempFileName()
    {
        QFETCH(QString, strName);
        QFETCH(QString, strSuffix);
        QFETCH(QString, strPattern);
        const QString strDir = TestSupport::newEmptyDir(QStringLiteral("tempnames"));
        const QString strResult = Functions::getTempFileName(strDir, strName, strSuffix);
        QVERIFY(!strResult.isEmpty());
        const QFileInfo aInfo(strResult);
        // Canonical paths are compared because the temporary directory may be reached through a
        // symbolic link. The directory is resolved and not the file, since the file does not
        // exist.
        QCOMPARE(QDir(aInfo.absolutePath()).canonicalPath(), QDir(strDir).canonicalPath());
        QVERIFY(!aInfo.exists());
        // Escape first, then put in the wildcard; the other way round its backslash and braces
        // would be escaped as well. photoXXXXXX.png turns into ^photo\w{6}\.png$.
        QRegularExpression aExpression(QLatin1Char('^') +
                                       QRegularExpression::escape(strPattern).replace(QStringLiteral("XXXXXX"),
                                                                                      QStringLiteral("\\w{6}")) +
                                       QLatin1Char('$'));
        QVERIFY2(aExpression.match(aInfo.fileName()).hasMatch(), qPrintable(aInfo.fileName()));
        // X is itself a word character, so the pattern would also match a placeholder that was
        // never replaced. The row with its own placeholder is exempt from this check.
        if (!strPattern.contains(QStringLiteral("aXXXXXXb")))
            QVERIFY(!aInfo.fileName().contains(QStringLiteral("XXXXXX")));
        // Only a name is handed out; no file may be left behind.
        QCOMPARE(QDir(strDir).entryList(QDir::Files), QStringList());
    }

    void tempFileNameDefaultsToTempDir()
    {
        const QString strResult = Functions::getTempFileName(QString(), QString(), QStringLiteral("png"));
        QVERIFY(!strResult.isEmpty());
        QCOMPARE(QFileInfo(strResult).absolutePath(), QDir(QDir::tempPath()).absolutePath());
        QVERIFY(QFileInfo(strResult).fileName().startsWith(QStringLiteral("Quillmont-Temp-")));
        QVERIFY(!QFile::exists(strResult));
        // Two names in a row differ.
        QVERIFY(strResult != Functions::getTempFileName(QString(), QString(), QStringLiteral("png")));

        const QString strMissing = TestSupport::rootDir() + QStringLiteral("/no/such/dir");
        // A missing directory is not created; the answer is an empty name, which callers have to
        // check for.
        QCOMPARE(Functions::getTempFileName(strMissing, QStringLiteral("a.png"), QStringLiteral("png")), QString());
    }

    void clearDirectory()
    {
        const QString strDir = TestSupport::newEmptyDir(QStringLiteral("clear"));
        QDir aDir(strDir);
        for (const QString& strName : {QStringLiteral("a.png"), QStringLiteral("b.txt"), QStringLiteral(".hidden")})
        {
            QFile aFile(aDir.filePath(strName));
            QVERIFY(aFile.open(QIODevice::WriteOnly));
        }
        QVERIFY(aDir.mkdir(QStringLiteral("sub")));
        QFile aInner(aDir.filePath(QStringLiteral("sub/inner.png")));
        QVERIFY(aInner.open(QIODevice::WriteOnly));
        // Closed before clearing, since some systems refuse to delete an open file.
        aInner.close();

        QVERIFY(Functions::clearDirectory(strDir));
        // Only visible files directly in the directory are removed. The hidden file and the
        // contents of the subdirectory stay.
        QCOMPARE(aDir.entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral(".hidden")}));
        QVERIFY(QFile::exists(aDir.filePath(QStringLiteral("sub/inner.png"))));

        const QString strMissing = TestSupport::rootDir() + QStringLiteral("/missing-dir");
        // A missing directory has nothing to clear, so this counts as success, and the directory
        // must not be created on the way.
        QVERIFY(Functions::clearDirectory(strMissing));
        QVERIFY(!QFileInfo::exists(strMissing));
        QVERIFY(Functions::clearDirectory(QString()));
    }

    // The divider doubles once the count exceeds 128 and again past each further power of two, up
    // to 64 above 4096. The limit itself still belongs to the lower step: 256 gives 2, 257 gives
    // 4. Both sides of each limit have a row.
    void progressBarDivider_data()
    {
        QTest::addColumn<int>("iCount");
        QTest::addColumn<int>("iDivider");
        QTest::newRow("5000") << 5000 << 64;
        QTest::newRow("4097") << 4097 << 64;
        QTest::newRow("4096") << 4096 << 32;
        QTest::newRow("2049") << 2049 << 32;
        QTest::newRow("2048") << 2048 << 16;
        QTest::newRow("1025") << 1025 << 16;
        QTest::newRow("1024") << 1024 << 8;
        QTest::newRow("513") << 513 << 8;
        QTest::newRow("300") << 300 << 4;
        QTest::newRow("257") << 257 << 4;
        QTest::newRow("256") << 256 << 2;
        QTest::newRow("129") << 129 << 2;
        QTest::newRow("128") << 128 << 1;
        QTest::newRow("100") << 100 << 1;
        // Zero and negative counts give 1 and never 0, so the result can be used as a divisor.
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -5 << 1;
    }

    void progressBarDivider()
    {
        QFETCH(int, iCount);
        QFETCH(int, iDivider);
        QCOMPARE(Functions::getProgressBarDivider(iCount), iDivider);
    }

    void randomNumbers()
    {
        QMap<int, int> aCounts;
        for (int i = 0; i < 20000; ++i)
        {
            const int iValue = Functions::getRandomInt(1, 10);
            QVERIFY(iValue >= 1 && iValue <= 10);
            ++aCounts[iValue];
        }
        // With 20000 draws each of the ten values has to turn up, which shows that both bounds are
        // included.
        QCOMPARE(aCounts.count(), 10);
        // The end values come up about half as often as an inner value.
        QVERIFY(aCounts.value(1) < aCounts.value(5) * 3 / 4);
        // At half weight an end value comes up about 1111 times and an inner one about 2222 times.
        // The limit of three quarters, about 1667, lies midway, so chance hardly ever fails the
        // test.
        QVERIFY(aCounts.value(10) < aCounts.value(5) * 3 / 4);
        // Equal bounds leave one possible value.
        QCOMPARE(Functions::getRandomInt(7, 7), 7);

        int iTrue = 0;
        for (int i = 0; i < 1000; ++i)
            iTrue += Functions::getRandomBool() ? 1 : 0;
        // About 500 are expected with a standard deviation near 16, so a margin of 150 does not
        // fail by chance but still catches a lopsided result.
        QVERIFY(iTrue > 350 && iTrue < 650);
    }
};
