/*
 * Checks how the desktop turns dropped IBM Notes shortcuts into links: .url files, binary .shb
 * files and drag data with an id element. Helpers write a shortcut file, a test hands its path or
 * the drag text to the desktop, and the immediate result tells only whether a link was recognised.
 * Opening follows from the event loop, so it is awaited with QTRY_COMPARE, either in
 * strListDropped, which receives "replica ID/document ID" while bRecordDropped is set, or in
 * listRequests. For damaged or foreign input the warnings in the log are counted.
 */
#include "tst_DesktopShortcuts.h"

#include "DesktopFixture.h"

#include "Items/Person.h"
#include "LogCapture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace
{
const char* const REPLICA_ID = "85256A2B0045C1D2";
const char* const VIEW = "0123456789ABCDEF0123456789ABCDEF";
const char* const DOCUMENT = "FEDCBA9876543210FEDCBA9876543210";

// The QFile is closed and its content written out when it goes out of scope, so the file is
// complete once the caller has the path.
QString writeFile(const QString& strName, const QByteArray& aContent)
{
    const QString strFile =
        TestSupport::newEmptyDir(QStringLiteral("shortcuts-") + strName) + QLatin1Char('/') + strName;
    QFile aFile(strFile);
    aFile.open(QIODevice::WriteOnly);
    aFile.write(aContent);
    return strFile;
}

QString writeUrlFile(const QString& strName, const QString& strURL)
{
    return writeFile(strName,
                     (QStringLiteral("[InternetShortcut]\r\nURL=") + strURL + QStringLiteral("\r\n")).toUtf8());
}

// A Notes shortcut: the marker, filler up to the groups, the five groups.
QByteArray shbContent(const QByteArray& aGroups)
{
    // The groups begin 36 bytes after the start of the marker: 10 for "Notes.Link" and 26 of
    // filler. The trailer starts with a zero byte, which would end a plain C string, hence the
    // explicit length of 8.
    return QByteArray("\x01\x02prefix") + QByteArray("Notes.Link") + QByteArray(26, 'x') + aGroups +
           QByteArray("\0trailer", 8);
}

// Reverses the order of the eight digit pairs but not the digits within a pair: "0123456789ABCDEF"
// becomes "EFCDAB8967452301". Applying it twice gives the input back.
QByteArray reversed(const QByteArray& aGroup)
{
    QByteArray aResult;
    for (int k = 7; k >= 0; --k)
        aResult += aGroup.mid(2 * k, 2);
    return aResult;
}
} // namespace

void TestDesktopShortcuts::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestDesktopShortcuts::urlFile_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strURL");
    QTest::addColumn<QString>("strLink"); // replica ID / document; empty: refused
    QTest::addColumn<QString>("strWarning");
    const QString strBase = QStringLiteral("notes://srv/%1/%2/").arg(QLatin1String(REPLICA_ID), QLatin1String(VIEW));
    QTest::newRow("document, action cut off")
        << "Doc.url" << strBase + QLatin1String(DOCUMENT) + QStringLiteral("?OpenDocument")
        << QStringLiteral("%1/%2").arg(QLatin1String(REPLICA_ID), QLatin1String(DOCUMENT)) << QString();
    QTest::newRow("capital suffix") << "Doc.URL" << strBase + QLatin1String(DOCUMENT)
                                    << QStringLiteral("%1/%2").arg(QLatin1String(REPLICA_ID), QLatin1String(DOCUMENT))
                                    << QString();
    // Split at '/', this address has six parts: "Notes:", "", "srv", the replica ID, "0" and "".
    // The empty last part means no document, so the link ends in '/'. Without the closing '/', as
    // in the next case, only five parts remain.
    QTest::newRow("database, view 0") << "Db.url" << QStringLiteral("Notes://srv/%1/0/").arg(QLatin1String(REPLICA_ID))
                                      << QStringLiteral("%1/").arg(QLatin1String(REPLICA_ID)) << QString();
    QTest::newRow("five parts are too short")
        << "Short.url" << QStringLiteral("notes://srv/%1/0").arg(QLatin1String(REPLICA_ID)) << QString()
        << QStringLiteral("aURL is too short: notes://srv/%1/0").arg(QLatin1String(REPLICA_ID));
    QTest::newRow("another scheme") << "Web.url" << QStringLiteral("https://srv/%1/0/x").arg(QLatin1String(REPLICA_ID))
                                    << QString()
                                    << QStringLiteral("Not an IBM Notes link; the shortcut is not opened: ");
    // Scheme and number of parts are in order, so only the replica ID can cause the refusal. No
    // arg() is applied, so the percent signs stay as they are.
    QTest::newRow("replica ID not hexadecimal")
        << "Bad.url" << QStringLiteral("notes://srv/..%2F..%2Fetc/0/") << QString()
        << QStringLiteral("Not an IBM Notes link; the shortcut is not opened: ");
}

void TestDesktopShortcuts::urlFile()
{
    QFETCH(QString, strName);
    QFETCH(QString, strURL);
    QFETCH(QString, strLink);
    QFETCH(QString, strWarning);
    DesktopFixture aFixture;
    aFixture.window()->bRecordDropped = true;
    LogCapture aLog;
    const bool bTaken = aFixture.desktop()->dropLotusNotesShortcutFile(writeUrlFile(strName, strURL));
    QCOMPARE(bTaken, !strLink.isEmpty());
    if (!strWarning.isEmpty())
        QVERIFY2(aLog.countWarnings(strWarning) == 1, qPrintable(aLog.lines().join(QLatin1Char('\n'))));
    if (strLink.isEmpty())
        return;
    QTRY_COMPARE(aFixture.window()->strListDropped, QStringList{strLink});
}

void TestDesktopShortcuts::correctNotesUNID()
{
    QCOMPARE(DesktopWindow::correctNotesUNID(QStringLiteral("0123456789ABCDEF")), QStringLiteral("EFCDAB8967452301"));
    // Digits beyond the sixteenth are ignored. A shorter ID still gives 16 characters, with its
    // reversed pairs at the end and a null character, not the digit '0', in front.
    QCOMPARE(DesktopWindow::correctNotesUNID(QStringLiteral("0123456789ABCDEF99")), QStringLiteral("EFCDAB8967452301"));
    const QString strShort = DesktopWindow::correctNotesUNID(QStringLiteral("0123"));
    QCOMPARE(strShort.length(), 16);
    QCOMPARE(strShort.right(4), QStringLiteral("2301"));
    QCOMPARE(strShort.at(0), QChar(0));
}

void TestDesktopShortcuts::shbFile_data()
{
    QTest::addColumn<QByteArray>("aContent");
    QTest::addColumn<bool>("bLink");
    QTest::addColumn<int>("iWarnings");
    // Five groups of 16 digits, 80 in all: the replica ID, then view and document in two halves
    // each, every half reversed by itself.
    const QByteArray aGroups = reversed(REPLICA_ID) + reversed(QByteArray(VIEW).left(16)) +
                               reversed(QByteArray(VIEW).mid(16)) + reversed(QByteArray(DOCUMENT).left(16)) +
                               reversed(QByteArray(DOCUMENT).mid(16));
    QTest::newRow("five groups") << shbContent(aGroups) << true << 0;
    QByteArray aTilde = aGroups;
    // Position 20 lies inside the second group. The next insertion counts the two marks already
    // there, so 50 is digit 48, the border between the third and fourth groups.
    aTilde.insert(20, "~~");
    aTilde.insert(50, "~");
    QTest::newRow("with '~' in the groups") << shbContent(aTilde) << true << 0;
    // A file without the marker is refused without a warning, unlike the damaged ones below.
    QTest::newRow("without the marker") << QByteArray("just some text ") + aGroups << false << 0;
    QTest::newRow("too short") << shbContent(aGroups.left(70)) << false << 1;
    QByteArray aNotHex = aGroups;
    // Index 33 is in the third group (32 to 47), the second half of the view ID, so a bad digit is
    // refused even in a part that the link's checks do not compare.
    aNotHex[33] = 'g';
    QTest::newRow("not hexadecimal") << shbContent(aNotHex) << false << 1;
}

void TestDesktopShortcuts::shbFile()
{
    QFETCH(QByteArray, aContent);
    QFETCH(bool, bLink);
    QFETCH(int, iWarnings);
    DesktopFixture aFixture(false);
    LogCapture aLog;
    // The returned link belongs to the caller and is freed by the unique_ptr; null stands for a
    // refused file.
    std::unique_ptr<NotesLink> pLink(
        DesktopWindow::getNotesLinkFromSHBFile(writeFile(QStringLiteral("L.shb"), aContent)));
    QCOMPARE(bool(pLink), bLink);
    QCOMPARE(aLog.warnings().count(), iWarnings);
    if (!pLink)
        return;
    QCOMPARE(pLink->getReplicaID(), QLatin1String(REPLICA_ID));
    QCOMPARE(pLink->getDocumentUNID(), QLatin1String(DOCUMENT));
    QVERIFY(pLink->isValid());
}

void TestDesktopShortcuts::largeShbFileIsNotRead()
{
    DesktopFixture aFixture(false);
    LogCapture aLog;
    // The marker and 80 hexadecimal digits are in order, so the size alone, over 200 KiB, can
    // cause the refusal.
    QByteArray aContent = shbContent(QByteArray(80, 'A'));
    aContent += QByteArray(200 * 1024, ' ');
    QVERIFY(!DesktopWindow::getNotesLinkFromSHBFile(writeFile(QStringLiteral("Big.shb"), aContent)));
    QCOMPARE(aLog.countWarnings(QStringLiteral("Too large for an IBM Notes shortcut")), 1);
}

void TestDesktopShortcuts::notesDragDataWithoutALink()
{
    DesktopFixture aFixture;
    aFixture.window()->bRecordDropped = true;
    QVERIFY(!aFixture.desktop()->dropLotusNotesXMLShortcut(QStringLiteral("<title>No link</title>")));
    QVERIFY(!aFixture.desktop()->dropLotusNotesXMLShortcut(QString()));
    QVERIFY(aFixture.desktop()->dropLotusNotesXMLShortcut(
        QStringLiteral("<id>Notes://srv/%1/0/%2?OpenDocument</id><title>Doc</title>")
            .arg(QLatin1String(REPLICA_ID), QLatin1String(DOCUMENT))));
    QTRY_COMPARE(aFixture.window()->strListDropped.count(), 1);
    QCOMPARE(aFixture.window()->strListDropped.first(),
             QStringLiteral("%1/%2").arg(QLatin1String(REPLICA_ID), QLatin1String(DOCUMENT)));
}

void TestDesktopShortcuts::dropOfSeveralFilesStopsAtTheFirstLink()
{
    DesktopFixture aFixture;
    aFixture.window()->bRecordDropped = true;
    // The first file has another scheme and is passed over. The second names a document and the
    // third only a database, so the recorded text tells which one was opened.
    const QString strBad = writeUrlFile(QStringLiteral("Bad.url"), QStringLiteral("https://example.org/a/b/c/d"));
    const QString strFirst =
        writeUrlFile(QStringLiteral("First.url"),
                     QStringLiteral("notes://srv/%1/0/%2").arg(QLatin1String(REPLICA_ID), QLatin1String(DOCUMENT)));
    const QString strSecond =
        writeUrlFile(QStringLiteral("Second.url"), QStringLiteral("notes://srv/%1/0/").arg(QLatin1String(REPLICA_ID)));
    QMimeData aMimeData;
    aMimeData.setUrls({QUrl::fromLocalFile(strBad), QUrl::fromLocalFile(strFirst), QUrl::fromLocalFile(strSecond)});
    // The cast to QObject further down is needed to call event(), which is public there but
    // protected in QWidget.
    QDropEvent aEvent(QPointF(50, 50), Qt::CopyAction, &aMimeData, Qt::LeftButton, Qt::NoModifier);
    // Past the application, whose drop handling needs a drag in progress.
    static_cast<QObject*>(aFixture.desktop())->event(&aEvent);
    QVERIFY(aEvent.isAccepted());
    QTRY_COMPARE(aFixture.window()->strListDropped.count(), 1);
    QCOMPARE(aFixture.window()->strListDropped.first(),
             QStringLiteral("%1/%2").arg(QLatin1String(REPLICA_ID), QLatin1String(DOCUMENT)));
}

void TestDesktopShortcuts::twoDropsOpenOnlyTheSecond()
{
    DesktopFixture aFixture;
    aFixture.window()->bRecordDropped = true;
    // Both drops are made before the test returns to the event loop, so the second link replaces
    // the first while that still waits to be opened.
    QVERIFY(aFixture.desktop()->dropLotusNotesShortcutFile(
        writeUrlFile(QStringLiteral("A.url"),
                     QStringLiteral("notes://srv/%1/0/%2").arg(QLatin1String(REPLICA_ID), QLatin1String(DOCUMENT)))));
    QVERIFY(aFixture.desktop()->dropLotusNotesShortcutFile(
        writeUrlFile(QStringLiteral("B.url"), QStringLiteral("notes://srv/%1/0/").arg(QLatin1String(REPLICA_ID)))));
    QTRY_COMPARE(aFixture.window()->strListDropped.count(), 1);
    QCOMPARE(aFixture.window()->strListDropped.first(), QStringLiteral("%1/").arg(QLatin1String(REPLICA_ID)));
}

void TestDesktopShortcuts::linkOfAnOpenDatabaseShowsItsItem()
{
    DesktopFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.window()->getDatabases()->loadXMLDatabase(DesktopTest::tinyCopy());
    QVERIFY(pOrgaDB);
    // Kept because setPath() overwrites it; type and path are put back at the end, so that the
    // database is an XML file again when the fixture goes.
    const QString strXMLPath = pOrgaDB->getPath(false, false);
    // The fixture stands for a Notes database on a server.
    pOrgaDB->setInterfaceType(INTF_NOTES);
    pOrgaDB->setPath(QStringLiteral("srv!!mail\\abc.nsf"));
    Person* pPerson = static_cast<Person*>(pOrgaDB->getPersons().at(0));
    pPerson->setUNID(QLatin1String(DOCUMENT));
    // The document ID is the one just given to the person, and the request has to carry that very
    // object, not a copy.
    QVERIFY(aFixture.desktop()->dropLotusNotesXMLShortcut(
        QStringLiteral("<id>Notes://srv/%1/0/%2?OpenDocument</id>")
            .arg(QStringLiteral("00AA00AA00AA00AA"), QLatin1String(DOCUMENT))));
    QTRY_COMPARE(aFixture.window()->listRequests.count(), 1);
    QCOMPARE(aFixture.window()->listRequests.first().pObject, static_cast<void*>(pPerson));
    QCOMPARE(aFixture.window()->listRequests.first().iGroup, int(HGT_RECENTLY_DROPPED_ITEMS));
    QCOMPARE(aFixture.row(2)->count(), 1);
    QCOMPARE(aFixture.row(2)->first()->getType(), DESKTOP_ITEM_PERSON);
    pOrgaDB->setInterfaceType(INTF_XML);
    pOrgaDB->setPath(strXMLPath);
}
