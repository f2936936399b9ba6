/*
 * Sends a log file as a Notes mail through NotesInterface and compares the outbox folder, the
 * prompts, the captured log and the journal of library calls with what is expected. Each test
 * makes an environment with its own root, writes the log file there where one is needed,
 * constructs the session from the environment's ini file, and then arms faults or the journal
 * before calling sendLogAsEMail. That order matters, because the session reads its settings from
 * the ini file and a fault is meant for the sending, not for the start. Faults and journal belong
 * to NotesControl and outlive a test, so init and cleanup reset them.
 */
#include "tst_NotesMail.h"

#include "LogCapture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/NSF/NotesInterface.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace NotesStoreTest;

namespace
{
const char* const RECIPIENT = "reports@tarvik.example";
const char* const SUBJECT = "Quillmont Debug Report";
// The first decoded part is compared with this byte for byte, so its line break has to come
// through the mail as a plain line feed.
const char* const BODY = "Errors were logged.\nThe log file is attached.";
const char* const LOG_TEXT = "01/02/24 10:00:00 ERROR [main] - Something failed [here]\n";

// Writes without the text flag, so the line feed stays one byte on every platform and the decoded
// attachment can equal LOG_TEXT. The file is flushed and closed when aFile goes out of scope,
// before the caller uses the path.
QString writeLogFile(const NotesTestEnvironment& rEnvironment)
{
    const QString strFile = rEnvironment.strRoot + QStringLiteral("/Quillmont.log");
    QFile aFile(strFile);
    aFile.open(QIODevice::WriteOnly);
    aFile.write(LOG_TEXT);
    return strFile;
}

// Gives bare file names, so a caller that opens a message has to put the outbox path in front. A
// folder that does not exist gives an empty list as well.
QStringList sentMessages(const NotesTestEnvironment& rEnvironment)
{
    return QDir(rEnvironment.strOutbox).entryList({QStringLiteral("*.eml")}, QDir::Files);
}

// The base64 parts of a message, decoded, in order.
QList<QByteArray> decodedParts(const QByteArray& aMessage)
{
    // A boundary line ends the part being gathered, and the next empty line starts the content of
    // the following one; what lies between are the part's headers, which are skipped. A part
    // counts once its closing boundary is seen, so text after the last boundary is dropped.
    QList<QByteArray> aListParts;
    const QList<QByteArray> aListChunks = aMessage.split('\n');
    QByteArray aCurrent;
    bool bInPart = false;
    for (QByteArray aLine : aListChunks)
    {
        // Splitting at the line feed leaves the carriage return on each line; without the trim an
        // empty line would not test as empty.
        aLine = aLine.trimmed();
        if (aLine.startsWith("--"))
        {
            // The empty line after the message's own headers also sets bInPart, so the first
            // boundary can arrive with nothing gathered. The check for empty content keeps that
            // from counting as a part.
            if (bInPart && !aCurrent.isEmpty())
                aListParts << QByteArray::fromBase64(aCurrent);
            aCurrent.clear();
            bInPart = false;
            continue;
        }
        if (aLine.isEmpty() && !bInPart)
        {
            bInPart = true;
            continue;
        }
        // The base64 alphabet has neither a colon nor a hyphen, so this test and the boundary test
        // cannot drop encoded content.
        if (bInPart && !aLine.contains(':'))
            aCurrent += aLine;
    }
    return aListParts;
}
} // namespace

void TestNotesMail::init()
{
    NotesStoreTest::reset();
}

void TestNotesMail::cleanup()
{
    // Counted before the reset, when the session of the test is already destroyed, so a library
    // object that was not released fails the test that left it.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

void TestNotesMail::sendsTheLogFile()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("mail-sent"));
    const QString strLog = writeLogFile(aEnv);
    NotesInterface aSession(aEnv.strIni);
    // Switched on after the session is constructed, so the calls of its start stay out of the list
    // compared below.
    NotesControl::setJournalEnabled(true);
    QVERIFY(aSession.sendLogAsEMail(QLatin1String(RECIPIENT), strLog, QLatin1String(SUBJECT), QLatin1String(BODY)));
    QCOMPARE(TestSupport::prompts().count(), 0);

    const QStringList strListSent = sentMessages(aEnv);
    // A failed comparison returns from the test, so first() below is not reached with an empty
    // list.
    QCOMPARE(strListSent.count(), 1);
    QFile aFile(aEnv.strOutbox + QLatin1Char('/') + strListSent.first());
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    const QByteArray aMessage = aFile.readAll();
    // The line breaks on both sides pin the whole header line: a longer header name ending in "To"
    // does not match, nor does an address with something after it.
    QVERIFY(aMessage.contains(QByteArray("\r\nTo: ") + RECIPIENT + "\r\n"));
    QVERIFY(aMessage.contains(QByteArray("\r\nSubject: ") + SUBJECT + "\r\n"));
    QVERIFY(aMessage.contains("filename=\"Quillmont.log\""));
    const QList<QByteArray> aListParts = decodedParts(aMessage);
    // The body text comes first and the log file second; the positions are compared below.
    QCOMPARE(aListParts.count(), 2);
    QCOMPARE(aListParts.at(0), QByteArray(BODY));
    QCOMPARE(aListParts.at(1), QByteArray(LOG_TEXT));

    // The steps in their order, the body made as the new rich-text item.
    QStringList strListCalls;
    for (const std::string& strLine : NotesControl::journal())
    {
        // Keeps the text before the first bracket, so "LNNote::Save(0)" becomes "LNNote::Save" and
        // arguments do not matter for the order.
        const QString strCall = QString::fromStdString(strLine).section(QLatin1Char('('), 0, 0);
        if (strCall.startsWith(QLatin1String("LNNotesSession::CreateMail")) || strCall.startsWith(QLatin1String("LNMailMessage::")) ||
            strCall == QLatin1String("LNNote::CreateItem") || strCall == QLatin1String("LNRichText::Append") ||
            strCall == QLatin1String("LNRichText::GetEndCursor") || strCall == QLatin1String("LNRichText::CreateAttachment") ||
            strCall == QLatin1String("LNDocument::SendTo") || strCall == QLatin1String("LNNote::Save") ||
            strCall == QLatin1String("LNNote::Close"))
            strListCalls << strCall;
    }
    QCOMPARE(strListCalls, QStringList({"LNNotesSession::CreateMailMessage", "LNMailMessage::SetSubject",
                                        "LNMailMessage::GetBody", "LNNote::CreateItem", "LNRichText::Append",
                                        "LNRichText::GetEndCursor", "LNRichText::CreateAttachment",
                                        "LNDocument::SendTo", "LNNote::Save", "LNNote::Close"}));
    // front() needs at least one entry; the comparison of the call list has just proved that
    // CreateItem was journaled.
    const QString strCreate = QString::fromStdString(NotesControl::journalOf("LNNote::CreateItem").front());
    QVERIFY2(strCreate.startsWith(QLatin1String("LNNote::CreateItem(\"body\", 1, 8, ")) && strCreate.contains(QLatin1String("10000")),
             qPrintable(strCreate));
    QVERIFY(QString::fromStdString(NotesControl::journalOf("LNNote::Save").front()) == QLatin1String("LNNote::Save(0)"));
}

void TestNotesMail::failingStep_data()
{
    // strText is a template: %1 and %2 stay open in the table and are filled from uStatus in the
    // test. The two flags describe set-ups that make the sending fail without an injected status.
    QTest::addColumn<QString>("strCall"); // empty: the layer's own failure
    QTest::addColumn<quint32>("uStatus");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bLogMissing");
    QTest::addColumn<bool>("bNoOutbox");

    // Failures up to the attachment begin with this sentence, some with a further one naming the
    // step. A failed save has a different beginning, which tells the two stages apart.
    const QString strCreated = QStringLiteral("The e-mail could not be created. ");
    const QString strCode = QStringLiteral("IBM Notes error code: %1, which means: %2");
    QTest::newRow("creating the message") << "LNNotesSession::CreateMailMessage" << quint32(LNERR_DATABASE_IO)
                                          << QString(strCreated + strCode) << false << false;
    QTest::newRow("the subject") << "LNMailMessage::SetSubject" << quint32(LNERR_DATABASE_IO)
                                 << QString(strCreated + QStringLiteral("The subject could not be set. ") + strCode) << false << false;
    QTest::newRow("the body item") << "LNNote::CreateItem" << quint32(LNERR_DATABASE_IO)
                                   << QString(strCreated + QStringLiteral("(The e-mail body could not be created.) ") + strCode)
                                   << false << false;
    QTest::newRow("appending the text")
        << "LNRichText::Append" << quint32(LNERR_DATABASE_IO)
        << QString(strCreated + QStringLiteral("(Text could not be appended to the e-mail body.) ") + strCode) << false << false;
    QTest::newRow("the end cursor")
        << "LNRichText::GetEndCursor" << quint32(LNERR_DATABASE_IO)
        << QString(strCreated + QStringLiteral("(Cursor could not be positioned to the end of the e-mail's body field.) ") + strCode)
        << false << false;
    QTest::newRow("the attachment")
        << "LNRichText::CreateAttachment" << quint32(LNERR_DATABASE_IO)
        << QString(strCreated + QStringLiteral("(The log file could not be attached to the e-mail.) ") + strCode) << false << false;
    // Expects the same words as the injected attachment failure, but with the file-read code,
    // which has to come from the absent file itself.
    QTest::newRow("a log file that is not there")
        << QString() << quint32(LNERR_FILE_READ)
        << QString(strCreated + QStringLiteral("(The log file could not be attached to the e-mail.) ") + strCode) << true << false;
    QTest::newRow("the save") << "LNNote::Save" << quint32(LNERR_DATABASE_IO)
                              << QString(QStringLiteral("The e-mail could not be sent. ") + strCode) << false << false;
    QTest::newRow("no outbox to deliver to") << QString() << quint32(LNERR_NO_OUTBOX)
                                             << QString(QStringLiteral("The e-mail could not be sent. ") + strCode) << false << true;
}

void TestNotesMail::failingStep()
{
    QFETCH(QString, strCall);
    QFETCH(quint32, uStatus);
    QFETCH(QString, strText);
    QFETCH(bool, bLogMissing);
    QFETCH(bool, bNoOutbox);
    auto aEnv = NotesTestEnvironment::make(QStringLiteral("mail-fail"));
    if (bNoOutbox)
    {
        // The same environment without its outbox line.
        QFile aIni(aEnv.strIni);
        QVERIFY(aIni.open(QIODevice::ReadOnly));
        QString strIniText = QString::fromUtf8(aIni.readAll());
        aIni.close();
        // The pattern takes the line with its line feed, so no blank line remains. This has to be
        // done before the session is constructed from the file.
        strIniText.remove(QRegularExpression(QStringLiteral("MailOutbox=[^\n]*\n")));
        QVERIFY(aIni.open(QIODevice::WriteOnly | QIODevice::Truncate));
        aIni.write(strIniText.toUtf8());
        aIni.close();
    }
    const QString strLog = bLogMissing ? aEnv.strRoot + QStringLiteral("/missing.log") : writeLogFile(aEnv);
    NotesInterface aSession(aEnv.strIni);
    QVERIFY(aSession.isInitialized());
    // Armed once the session is known to be initialized, so the status cannot hit the start. An
    // empty strCall injects nothing and leaves the failure to the set-up.
    if (!strCall.isEmpty())
        NotesControl::injectStatus(strCall.toStdString(), uStatus);
    QVERIFY(!aSession.sendLogAsEMail(QLatin1String(RECIPIENT), strLog, QLatin1String(SUBJECT), QLatin1String(BODY)));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_WARNING);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Sending Log as IBM Notes E-mail"));
    // Both arguments are put in by one call, so a percent sign inside the first text is not taken
    // for a place to fill.
    QCOMPARE(TestSupport::prompts().last().strText, strText.arg(code(uStatus), meaning(uStatus)));
    QCOMPARE(TestSupport::prompts().last().eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(sentMessages(aEnv), QStringList());
}

void TestNotesMail::addressingIsNotExamined()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("mail-sendto"));
    const QString strLog = writeLogFile(aEnv);
    NotesInterface aSession(aEnv.strIni);
    NotesControl::injectStatus("LNDocument::SendTo", LNERR_INVALID_ARGUMENT);
    NotesControl::setJournalEnabled(true);
    QVERIFY(!aSession.sendLogAsEMail(QLatin1String(RECIPIENT), strLog, QLatin1String(SUBJECT), QLatin1String(BODY)));
    // The save is still tried; it is what fails, with nobody to send to.
    QCOMPARE(NotesControl::journalOf("LNNote::Save").size(), size_t(1));
    QCOMPARE(TestSupport::prompts().count(), 1);
    // The injected status and the one shown are equal, so the code alone does not tell which call
    // reported it; the journaled save shows that the sending went on after SendTo.
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The e-mail could not be sent. IBM Notes error code: %1, which means: %2")
                 .arg(code(LNERR_INVALID_ARGUMENT), meaning(LNERR_INVALID_ARGUMENT)));
    QCOMPARE(sentMessages(aEnv), QStringList());
}

void TestNotesMail::thrownStatusesAreLogged_data()
{
    QTest::addColumn<QString>("strCall");
    QTest::addColumn<bool>("bException");
    QTest::newRow("thrown while appending") << "LNRichText::Append" << false;
    QTest::newRow("thrown while addressing") << "LNDocument::SendTo" << false;
    QTest::newRow("exception while saving") << "LNNote::Save" << true;
}

void TestNotesMail::thrownStatusesAreLogged()
{
    QFETCH(QString, strCall);
    QFETCH(bool, bException);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("mail-thrown"));
    const QString strLog = writeLogFile(aEnv);
    NotesInterface aSession(aEnv.strIni);
    // An exception carries a text and a thrown status carries a code, hence the two different log
    // expectations further down.
    if (bException)
        NotesControl::injectException(strCall.toStdString(), "disk on fire");
    else
        NotesControl::injectThrownStatus(strCall.toStdString(), LNERR_DATABASE_IO);
    LogCapture aLog;
    QVERIFY(!aSession.sendLogAsEMail(QLatin1String(RECIPIENT), strLog, QLatin1String(SUBJECT), QLatin1String(BODY)));
    // A returned status opens a warning box, as failingStep shows; a thrown one is reported in the
    // log alone.
    QCOMPARE(TestSupport::prompts().count(), 0);
    if (bException)
    {
        QCOMPARE(aLog.messages(50000).count(), 1);
        QVERIFY(aLog.messages(50000).first().startsWith(QLatin1String("disk on fire")));
    }
    else
    {
        // The whole list is compared, so a second error line would fail the test too.
        QCOMPARE(aLog.errors(),
                 QStringList(QStringLiteral("The e-mail message count not be sent. IBM Notes error code: %1, which "
                                            "means: %2")
                                 .arg(code(LNERR_DATABASE_IO), meaning(LNERR_DATABASE_IO))));
    }
    QCOMPARE(sentMessages(aEnv), QStringList());
}
