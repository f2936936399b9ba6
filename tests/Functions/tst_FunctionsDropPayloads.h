/*
 * Builds QMimeData objects by hand and checks what the readers in Functions find in them: vCard
 * and picture files, note links, image sources in HTML, picture URLs and Internet shortcuts. Files
 * that must really exist are written by writeFile into strDir, which initTestCase sets once, so
 * they stay there for later tests and need distinct names. Before each test function or data row,
 * init empties the shared record of prompts, so prompt counts start at zero. Log messages are
 * checked through a LogCapture object local to the test or to a block within it.
 */
#pragma once
// Drop payloads: what a drop from another program carries.

#include "Functions/Functions.h"
#include "Functions/ShortcutFiles.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

class TestFunctionsDropPayloads : public QObject
{
    Q_OBJECT

    QString strDir;

    // Returns the full path, or an empty string when the file cannot be opened. The file is closed
    // by its destructor on return, so the content is on hand before the caller passes the path on.
    // An existing file of the same name is overwritten.
    QString writeFile(const QString& strName, const QByteArray& aContent = QByteArray("x"))
    {
        const QString strPath = strDir + QLatin1Char('/') + strName;
        QFile aFile(strPath);
        if (!aFile.open(QIODevice::WriteOnly))
            return QString();
        aFile.write(aContent);
        return strPath;
    }

    // Imitates the narrow name format of the shell: text in the local 8-bit encoding, closed by
    // one zero byte that belongs to the data.
    static QByteArray zeroTerminated(const QString& strText) { return strText.toLocal8Bit() + QByteArray(1, '\0'); }

private slots:
    void initTestCase() { strDir = TestSupport::newEmptyDir(QStringLiteral("drops")); }
    void init() { TestSupport::prompts().clear(); }

    void vCardFilesFromUrlsAndShellName()
    {
        // The capital suffix checks that case is ignored. Of the four URLs below only this one is
        // expected: b.txt has the wrong suffix, missing.vcf does not exist and the last one is not
        // a local file.
        const QString strVcf = writeFile(QStringLiteral("a.VCF"));
        const QString strTxt = writeFile(QStringLiteral("b.txt"));
        QMimeData aData;
        aData.setUrls({QUrl::fromLocalFile(strVcf), QUrl::fromLocalFile(strTxt),
                       QUrl::fromLocalFile(strDir + QStringLiteral("/missing.vcf")),
                       QUrl(QStringLiteral("http://example.org/c.vcf"))});
        QCOMPARE(Functions::getVCFiles(&aData), QStringList{strVcf});
        // The URL list is not consulted by the test of the shell's name.
        QVERIFY(!Functions::containsVCFile(&aData));

        // The shell's name is taken without an existence check, once.
        aData.setData(QStringLiteral("FileName"), zeroTerminated(strDir + QStringLiteral("/d.vcf")));
        // True although d.vcf was never written, and getVCFiles puts the name after those from the
        // URL list.
        QVERIFY(Functions::containsVCFile(&aData));
        QCOMPARE(Functions::getVCFiles(&aData), (QStringList{strVcf, strDir + QStringLiteral("/d.vcf")}));
        // Now both sources name the same file, so the result must hold one entry and not two.
        aData.setData(QStringLiteral("FileName"), zeroTerminated(strVcf));
        QCOMPARE(Functions::getVCFiles(&aData), QStringList{strVcf});
    }

    void shellFileNameEncodings()
    {
        // The wide form wins over the narrow one, and both end at the zero.
        const QString strName = QStringLiteral("C:/Bilder/Łódź Straße.png");
        // UTF-16 with the low byte first, built by hand so that the test does not depend on the
        // byte order of the machine. The first letter of the city, U+0141, becomes the bytes 41
        // 01.
        QByteArray aWide;
        for (const QChar c : strName)
        {
            aWide.append(char(c.unicode() & 0xff));
            aWide.append(char(c.unicode() >> 8));
        }
        // The terminator is one whole 16-bit unit. The seven bytes after it are not even a whole
        // number of units, so a reader running past the end would give a different name.
        aWide.append(QByteArray(2, '\0'));
        aWide.append("garbage");
        QMimeData aData;
        // The length is given because the constructor would otherwise stop at the first zero: 25
        // characters of name, the zero, 4 of junk and the literal's own final zero make 31.
        aData.setData(QStringLiteral("FileName"), QByteArray("C:/BILDER/L?d? Stra?e.png\0junk", 31));
        aData.setData(QStringLiteral("FileNameW"), aWide);
        QVERIFY(Functions::containsSupportedPictureFile(&aData));
        QCOMPARE(Functions::getSupportedPictureFiles(&aData), QStringList{strName});

        QMimeData aNarrow;
        // 13 characters of name, one zero and 12 more characters make 26. The vCard name behind
        // the zero must stay unseen by both readers.
        aNarrow.setData(QStringLiteral("FileName"), QByteArray("C:/pics/p.jpg\0C:/other.vcf", 26));
        QVERIFY(Functions::containsSupportedPictureFile(&aNarrow));
        QVERIFY(!Functions::containsVCFile(&aNarrow));
        QCOMPARE(Functions::getSupportedPictureFiles(&aNarrow), QStringList{QStringLiteral("C:/pics/p.jpg")});
    }

    void pictureFiles()
    {
        QMimeData aData;
        // None of these paths is created by the test: unlike vCard files from URLs, pictures are
        // taken by suffix alone. The web address is left out because it is not a local file.
        aData.setUrls({QUrl::fromLocalFile(QStringLiteral("/pics/A.PNG")),
                       QUrl::fromLocalFile(QStringLiteral("/pics/notes.txt")),
                       QUrl(QStringLiteral("http://example.org/web.png"))});
        // The shell's name equal to a URL's name but for case is not taken twice.
        aData.setData(QStringLiteral("FileName"), zeroTerminated(QStringLiteral("/pics/a.png")));
        // The spelling from the URL list is the one that is kept.
        QCOMPARE(Functions::getSupportedPictureFiles(&aData), QStringList{QStringLiteral("/pics/A.PNG")});
        QMimeData aEmpty;
        QVERIFY(!Functions::containsSupportedPictureFile(&aEmpty));
        QVERIFY(Functions::getSupportedPictureFiles(&aEmpty).isEmpty());
    }

    // aBytes is the content of the XMLData format. bWithFormat tells an empty format from one that
    // is absent, and the answer must be no in both cases.
    void notesLink_data()
    {
        QTest::addColumn<bool>("bWithFormat");
        QTest::addColumn<QByteArray>("aBytes");
        QTest::addColumn<bool>("bLink");
        QTest::newRow("link in capitals") << true << QByteArray("<a href=\"NOTES:///8525/view\"/>") << true;
        QTest::newRow("link in small letters") << true << QByteArray("notes:///8525") << true;
        QTest::newRow("no link") << true << QByteArray("<data>http://x</data>") << false;
        // 3 characters, the zero and 10 characters of link make 14. The search ends at the zero,
        // so the link does not count.
        QTest::newRow("link after the zero byte") << true << QByteArray("abc\0notes:///1", 14) << false;
        QTest::newRow("empty") << true << QByteArray() << false;
        QTest::newRow("no XMLData") << false << QByteArray() << false;
    }

    void notesLink()
    {
        QFETCH(bool, bWithFormat);
        QFETCH(QByteArray, aBytes);
        QFETCH(bool, bLink);
        QMimeData aData;
        // Without XMLData the same link is offered as plain text, which must not be consulted.
        if (bWithFormat)
            aData.setData(QStringLiteral("XMLData"), aBytes);
        else
            aData.setText(QStringLiteral("notes:///8525"));
        QCOMPARE(Functions::containsNotesLink(&aData), bLink);
    }

    // bContains is a column of its own because it does not follow from the list: for the tag in
    // capitals a source is extracted, yet the yes-or-no test answers false.
    void embeddedPictureSources_data()
    {
        QTest::addColumn<QString>("strHtml");
        QTest::addColumn<QStringList>("strListSources");
        QTest::addColumn<bool>("bContains");
        QTest::newRow("two tags, tight and loose")
            << "<p>x</p><img src=\"a.png\"> and <img alt=\"\" src = \"b.gif\">"
            << QStringList{QStringLiteral("a.png"), QStringLiteral("b.gif")} << true;
        QTest::newRow("text begins with the tag") << "<img src=\"c.jpg\">" << QStringList{QStringLiteral("c.jpg")}
                                                   << true;
        QTest::newRow("tag in capitals") << "<IMG src=\"d.png\">" << QStringList{QStringLiteral("d.png")} << false;
        QTest::newRow("src before the first tag ignored") << "src=\"x.png\" <img src=\"e.png\">"
                                                          << QStringList{QStringLiteral("e.png")} << true;
        QTest::newRow("tag without src") << "<img alt=\"none\">" << QStringList() << false;
        // Only a double quote ends the value. Reading starts right after src= and runs over the
        // single quotes and the next tag up to the quote that opens y, which gives 'f.png'> <b
        // class= as the source.
        QTest::newRow("single quotes run to the next double quote")
            << "<img src='f.png'> <b class=\"y\">" << QStringList{QStringLiteral("'f.png'> <b class=")} << true;
        QTest::newRow("no tag") << "<p>nothing</p>" << QStringList() << false;
    }

    void embeddedPictureSources()
    {
        QFETCH(QString, strHtml);
        QFETCH(QStringList, strListSources);
        QFETCH(bool, bContains);
        QCOMPARE(Functions::getEmbeddedPictureURLs(strHtml), strListSources);
        QCOMPARE(Functions::containsEmbeddedPictureUrl(strHtml), bContains);
        QMimeData aData;
        aData.setHtml(strHtml);
        // The overload for mime data must give the same answer from the HTML part as the one for
        // plain strings.
        QCOMPARE(Functions::containsEmbeddedPictureUrl(&aData), bContains);
    }

    void pictureUrls()
    {
        // The suffix is looked for in the path, so the query after photo.png does not hide it.
        QVERIFY(Functions::isSupportedPictureUrl(QUrl(QStringLiteral("http://example.org/p/photo.png?size=2"))));
        QVERIFY(!Functions::isSupportedPictureUrl(QUrl(QStringLiteral("http://example.org/p/readme.txt"))));
        {
            LogCapture aLog;
            // The bracket of the IPv6 host is never closed, which makes the QUrl invalid. That is
            // answered with false and one logged error.
            QVERIFY(!Functions::isSupportedPictureUrl(QUrl(QStringLiteral("http://[::1"))));
            QCOMPARE(aLog.errors().size(), 1);
            QVERIFY(aLog.errors().first().startsWith(QStringLiteral("aUrl is invalid: ")));
        }

        QMimeData aData;
        aData.setUrls({QUrl(QStringLiteral("http://example.org/a.png")),
                       QUrl(QStringLiteral("http://example.org/b.txt"))});
        // Image sources in the HTML are a second supply of URLs. They follow those of the URL
        // list, and the same suffix filter drops d.doc as it drops b.txt.
        aData.setHtml(QStringLiteral("<img src=\"http://example.org/c.gif\"><img src=\"http://example.org/d.doc\">"));
        QVERIFY(Functions::containsSupportedPictureURL(&aData));
        QCOMPARE(Functions::getPictureURLs(&aData),
                 (QList<QUrl>{QUrl(QStringLiteral("http://example.org/a.png")),
                              QUrl(QStringLiteral("http://example.org/c.gif"))}));
        QCOMPARE(TestSupport::prompts().count(), 0);

        QMimeData aNoPicture;
        aNoPicture.setUrls({QUrl(QStringLiteral("http://example.org/b.txt"))});
        QVERIFY(!Functions::containsSupportedPictureURL(&aNoPicture));
        // A URL list without a picture is an ordinary no and must not bother the user. The prompt
        // is kept for the case in webPageWithoutUrls.
        QCOMPARE(TestSupport::prompts().count(), 0);
    }

    void webPageWithoutUrls()
    {
        QMimeData aData;
        // The format is announced but empty, so the data claims to have URLs and yields none. The
        // next check makes sure that Qt really behaves so, since the rest of the test rests on it.
        aData.setData(QStringLiteral("text/uri-list"), QByteArray());
        QVERIFY(aData.urls().isEmpty());
        QVERIFY(!Functions::containsSupportedPictureURL(&aData));
        QCOMPARE(TestSupport::prompts().count(), 1);
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.eKind, PromptRecord::PK_INFORMATION);
        QCOMPARE(aRecord.strTitle, QStringLiteral("Dropping Web Page Content Failed"));
        QCOMPARE(aRecord.strText,
                 QStringLiteral("Dropping URLs from MS Internet Explorer 9 or 10 (both 32 and 64 bit) currently does "
                                "not work.\n\nYou can try a different internet browser, or drop the picture onto the "
                                "desktop first.\n\nTechnical failure: the mime data contains not urls."));
        QCOMPARE(aRecord.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));

        // init runs only between test functions, so the prompt counted above has to be removed
        // here before the second case.
        TestSupport::prompts().clear();
        QMimeData aText;
        aText.setText(QStringLiteral("plain"));
        // Data that never announced URLs gives the same answer, but silently.
        QVERIFY(!Functions::containsSupportedPictureURL(&aText));
        QCOMPARE(TestSupport::prompts().count(), 0);
    }

    void shortcutFiles()
    {
        // The section is there but has no URL key, so there is no target to read.
        const QString strBroken = writeFile(QStringLiteral("broken.url"), "[InternetShortcut]\r\nIconIndex=0\r\n");
        // Three traps in one file: a URL key in a foreign section comes first, the right key is in
        // small letters, and the target holds a comma that must not split the value.
        const QString strGood =
            writeFile(QStringLiteral("good.URL"),
                      "[Other]\r\nURL=http://wrong.example/\r\n[InternetShortcut]\r\nurl=http://example.org/a,b?x=1\r\n");
        QCOMPARE(Functions::getUrlFromLocalUrlFile(strGood), QUrl(QStringLiteral("http://example.org/a,b?x=1")));
        {
            LogCapture aLog;
            QVERIFY(Functions::getUrlFromLocalUrlFile(strBroken).isEmpty());
            QCOMPARE(aLog.warnings(), QStringList{QStringLiteral("Shortcut could not be read: ") + strBroken});
        }
        QMimeData aData;
        aData.setUrls({QUrl::fromLocalFile(strBroken), QUrl::fromLocalFile(writeFile(QStringLiteral("x.txt"))),
                       QUrl::fromLocalFile(strGood)});
        // The suffix is compared without regard to case, and the order of the URL list is kept.
        QCOMPARE(Functions::getFileNames(&aData, {QStringLiteral("url")}), (QStringList{strBroken, strGood}));
        LogCapture aLog;
        // The first readable shortcut wins: broken.url costs one warning and is passed over, x.txt
        // is not tried because of its suffix, and good.URL supplies the target.
        QCOMPARE(Functions::getUrlFromLocalUrlFile(&aData), QUrl(QStringLiteral("http://example.org/a,b?x=1")));
        QCOMPARE(aLog.countWarnings(QStringLiteral("Shortcut could not be read: ")), 1);
        QMimeData aNone;
        QVERIFY(Functions::getUrlFromLocalUrlFile(&aNone).isEmpty());
    }

    void oversizedShortcutFile()
    {
        // One line of 64 MB after the target's key (a sparse file: no disk
        // space and nothing to write): refused by its size, at once.
        const QString strHuge = writeFile(QStringLiteral("huge.url"), "[InternetShortcut]\r\nURL=http://example.org/");
        {
            // The inner block closes the file before it is read. Growing it leaves the valid
            // beginning in place, so an empty result cannot come from a missing target.
            QFile aFile(strHuge);
            QVERIFY(aFile.resize(64LL * 1024 * 1024));
        }
        QElapsedTimer aTimer;
        aTimer.start();
        LogCapture aLog;
        QVERIFY(Functions::getUrlFromLocalUrlFile(strHuge).isEmpty());
        // The time limit is in milliseconds and guards against reading or scanning the whole line
        // before refusing it.
        QVERIFY2(aTimer.elapsed() < 2000, qPrintable(QString::number(aTimer.elapsed())));
        QCOMPARE(aLog.countWarnings(QStringLiteral("Too large for an Internet shortcut; not read: ")), 1);
        // A shortcut just within the cap is read.
        QByteArray aPadded = "[InternetShortcut]\r\nURL=http://example.org/\r\n";
        // The text before is 45 bytes long, so MAX_FILE_SIZE - 45 blanks make the file exactly as
        // large as the cap: the limit itself is still allowed.
        aPadded += QByteArray(static_cast<int>(ShortcutFiles::MAX_FILE_SIZE) - aPadded.size(), ' ');
        QCOMPARE(Functions::getUrlFromLocalUrlFile(writeFile(QStringLiteral("padded.url"), aPadded)),
                 QUrl(QStringLiteral("http://example.org/")));
    }

    void nullPayload()
    {
        LogCapture aLog;
        QVERIFY(!Functions::containsVCFile(nullptr));
        QVERIFY(Functions::getVCFiles(nullptr).isEmpty());
        QVERIFY(Functions::getPictureURLs(nullptr).isEmpty());
        // One error for each of the three calls. A null pointer gives false or an empty list and
        // is not dereferenced.
        QCOMPARE(aLog.errors(), (QStringList{QStringLiteral("pMimeData is NULL"), QStringLiteral("pMimeData is NULL"),
                                             QStringLiteral("pMimeData is NULL")}));
    }
};
