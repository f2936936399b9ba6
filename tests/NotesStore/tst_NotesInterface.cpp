/*
 * Checks how NotesInterface starts and ends a session, answers name queries and opens databases,
 * including how it reports failures. Each test but the pure replica ID conversion builds its own
 * environment, creates a session on that environment's notes.ini and, for failures, injects a
 * fault into a named library call through NotesControl. The outcome is judged by three records:
 * the prompts shown to the user, the captured log and the journal of library calls. Those records
 * and faults are shared between sessions, so the order matters: a fault, journal or capture has to
 * be set up before the call it concerns. Data functions feed the tables to the test of the same
 * name.
 */
#include "tst_NotesInterface.h"

#include "LogCapture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/NSF/NotesInterface.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

using namespace NotesStoreTest;

namespace
{
// An index past the end gives an empty string, so a call that was not journaled shows up as a
// failed comparison instead of an access outside the vector.
QString journalLine(const std::vector<std::string>& listLines, size_t i = 0)
{
    return i < listLines.size() ? QString::fromStdString(listLines[i]) : QString();
}

// The lines of the capture at one level, as "LEVEL text".
bool logged(const LogCapture& rLog, const QString& strLevel, const QString& strText)
{
    return rLog.contains(strLevel, strText);
}
} // namespace

void TestNotesInterface::init()
{
    // Faults, journal and prompts are not tied to one test object, so each test has to begin from
    // a clean state.
    NotesStoreTest::reset();
}

void TestNotesInterface::cleanup()
{
    // Nothing taken through a session outlives a test.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    // Reset comes after the count, so the count still describes what the test left. The test
    // function's own locals are already destroyed when cleanup() runs.
    NotesControl::reset();
}

void TestNotesInterface::startsOnceWithTheIniPath_data()
{
    QTest::addColumn<bool>("bPassPath");
    QTest::newRow("notes.ini given") << true;
    QTest::newRow("no path: the client's default") << false;
}

void TestNotesInterface::startsOnceWithTheIniPath()
{
    QFETCH(bool, bPassPath);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("ni-start"));
    // The stand-in's stand-in for the client's default notes.ini.
    if (!bPassPath)
        qputenv("QUILLMONT_NOTES_INI", aEnv.iniPath());
    // The journal has to be on before the session is built, because the constructor itself makes
    // the calls examined here.
    NotesControl::setJournalEnabled(true);
    {
        // An empty string stands for "no path"; the journal below has to show it as a null
        // argument, not as an empty text.
        NotesInterface aSession(bPassPath ? aEnv.strIni : QString());
        QVERIFY(aSession.isInitialized());
        QCOMPARE(TestSupport::prompts().count(), 0);
        const auto listInitialize = NotesControl::journalOf("LNNotesSession::Initialize");
        QCOMPARE(listInitialize.size(), size_t(1));
        // The journal writes a text argument in quotes and a missing one as the bare word null, so
        // the expected text is built the same way.
        const QString strIniArgument = bPassPath ? QLatin1Char('"') + aEnv.strIni + QLatin1Char('"') : QStringLiteral("null");
        // The whole call is compared as text, which pins every argument and its position, not only
        // the path.
        QCOMPARE(journalLine(listInitialize), QStringLiteral("LNNotesSession::Initialize(802, 0, null, 1, %1)").arg(strIniArgument));
        // Thrown errors are switched off before the session starts.
        const auto listAll = NotesControl::journal();
        const auto itSwitch = std::find(listAll.begin(), listAll.end(), std::string("LNSetThrowAllErrorsGlobal(0)"));
        const auto itInitialize = std::find(listAll.begin(), listAll.end(), listInitialize.front());
        // If the switch was never journaled, itSwitch is the end iterator and the comparison
        // fails, because itInitialize was found.
        QVERIFY(itSwitch < itInitialize);
        // The session is still in scope here, so nothing may have ended it yet; the matching check
        // after the block expects exactly the destructor's call.
        QCOMPARE(NotesControl::journalOf("LNNotesSession::Term").size(), size_t(0));
    }
    // Environment variables belong to the whole process, so the default path must not reach the
    // tests that follow. Unsetting one that was not set does no harm.
    qunsetenv("QUILLMONT_NOTES_INI");
    QCOMPARE(journalLine(NotesControl::journalOf("LNNotesSession::Term")), QStringLiteral("LNNotesSession::Term(1)"));
}

void TestNotesInterface::failedStart_data()
{
    QTest::addColumn<QString>("strFault"); // "" none, "status", "exception"
    QTest::addColumn<bool>("bIniExists");
    QTest::addColumn<quint32>("uStatus");
    // This row injects nothing: the status comes from the library's own answer to a path that does
    // not exist.
    QTest::newRow("notes.ini missing") << QString() << false << quint32(LNERR_NOTES_INI);
    QTest::newRow("returned status") << QStringLiteral("status") << true << quint32(LNERR_DATABASE_IO);
    QTest::newRow("thrown status") << QStringLiteral("thrown") << true << quint32(LNERR_DATABASE_IO);
    // A plain exception carries no Notes status, hence 0; the test does not use the value for this
    // row.
    QTest::newRow("exception") << QStringLiteral("exception") << true << quint32(0);
}

void TestNotesInterface::failedStart()
{
    QFETCH(QString, strFault);
    QFETCH(bool, bIniExists);
    QFETCH(quint32, uStatus);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("ni-fail"));
    // Only the first row takes the missing path; the others use a valid notes.ini, so the injected
    // fault is their only reason to fail.
    const QString strIni = bIniExists ? aEnv.strIni : aEnv.strRoot + QStringLiteral("/missing.ini");
    if (strFault == QLatin1String("status"))
        NotesControl::injectStatus("LNNotesSession::Initialize", uStatus);
    else if (strFault == QLatin1String("thrown"))
        NotesControl::injectThrownStatus("LNNotesSession::Initialize", uStatus);
    else if (strFault == QLatin1String("exception"))
        NotesControl::injectException("LNNotesSession::Initialize", "library fault");
    NotesControl::setJournalEnabled(true);
    // Declared before the session so that messages written by the constructor are captured.
    LogCapture aLog;
    {
        NotesInterface aSession(strIni);
        QVERIFY(!aSession.isInitialized());
        // A returned status leads to a message box, whether the library gave it itself (empty
        // fault name) or it was injected. Anything thrown, a status or a general exception, is
        // only logged.
        const bool bBox = strFault.isEmpty() || strFault == QLatin1String("status");
        if (bBox)
        {
            const QString strText = QStringLiteral("Initializing IBM Notes background classes failed. IBM Notes error "
                                                   "code: %1, which means: %2")
                                        .arg(code(uStatus), meaning(uStatus));
            QCOMPARE(TestSupport::prompts().count(), 1);
            QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_WARNING);
            QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Quillmont"));
            // The box and the log have to carry the same text, so one string serves both checks.
            QCOMPARE(TestSupport::prompts().last().strText, strText);
            QCOMPARE(TestSupport::prompts().last().eButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(logged(aLog, QStringLiteral("ERROR"), strText));
        }
        else
        {
            // An exception is logged only.
            QCOMPARE(TestSupport::prompts().count(), 0);
            // Exactly one entry at this level: the failure must not be logged a second time on its
            // way out of the constructor.
            QCOMPARE(aLog.messages(50000).count(), 1);
            QVERIFY(aLog.messages(50000).first().contains(QLatin1String("Initializing IBM Notes background classes failed.")));
        }
    }
    // Ending a session that never started still terminates, silently.
    QCOMPARE(NotesControl::journalOf("LNNotesSession::Term").size(), size_t(1));
    // Repeated after the session's destructor has run: the count must still be that of the failed
    // start, so the end added no box.
    QCOMPARE(TestSupport::prompts().count(), (strFault.isEmpty() || strFault == QLatin1String("status")) ? 1 : 0);
}

void TestNotesInterface::termReportsLeaksAndFailures()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("ni-term"));
    QVERIFY(!createDatabase(aEnv, QStringLiteral("kept.nsf")).isEmpty());
    {
        LogCapture aLog;
        // Declared outside the session's block on purpose: the database is still held when the
        // session ends, which is what makes the library report an undeleted object.
        LNDatabase aKept;
        {
            NotesInterface aSession(aEnv.strIni);
            aKept = aSession.openDatabase(QString(), QStringLiteral("kept.nsf"), true);
            QVERIFY(aKept.IsOpen());
        }
        QVERIFY(logged(aLog, QStringLiteral("WARN"),
                       QStringLiteral("Terminating IBM Notes session reported memory leaks (= undeleted objects). "
                                      "Error code: %1, which means: %2")
                           .arg(code(LNERR_UNDELETED_OBJECTS), meaning(LNERR_UNDELETED_OBJECTS))));
        QCOMPARE(TestSupport::prompts().count(), 0);
    }
    // The held database went out of scope with the block above, so the count is back to zero
    // before the next session starts.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    {
        LogCapture aLog;
        {
            NotesInterface aSession(aEnv.strIni);
            // Injected after the constructor has finished, so the start succeeds and only the
            // destructor's call meets the fault.
            NotesControl::injectStatus("LNNotesSession::Term", LNERR_DATABASE_IO);
        }
        QVERIFY(logged(aLog, QStringLiteral("ERROR"),
                       QStringLiteral("Terminating IBM Notes session failed. Error code: %1, which means: %2")
                           .arg(code(LNERR_DATABASE_IO), meaning(LNERR_DATABASE_IO))));
    }
    {
        // A throwing end is ended once more without the check.
        LogCapture aLog;
        // Switched on only for this block, so the ends of the two sessions above are not part of
        // the count of two below.
        NotesControl::setJournalEnabled(true);
        {
            NotesInterface aSession(aEnv.strIni);
            // The fault meets the first call only. The destructor's first attempt throws, and its
            // second attempt, with 0 instead of 1, goes through.
            NotesControl::injectThrownStatus("LNNotesSession::Term", LNERR_DATABASE_IO);
        }
        const auto listTerm = NotesControl::journalOf("LNNotesSession::Term");
        // Index 0 is the attempt that threw, index 1 the repetition; both are journaled although
        // the first one failed.
        QCOMPARE(listTerm.size(), size_t(2));
        QCOMPARE(journalLine(listTerm, 1), QStringLiteral("LNNotesSession::Term(0)"));
        QCOMPARE(aLog.messages(50000).count(), 1);
        QVERIFY(aLog.messages(50000).first().contains(QLatin1String("Terminating IBM Notes background classes")));
    }
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestNotesInterface::namesAndPlaces()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("ni-names"));
    NotesInterface aSession(aEnv.strIni);
    QVERIFY(aSession.isInitialized());
    // The flag chooses the form: false gives the canonical name with its CN, OU and O labels, true
    // the abbreviated one without them.
    QCOMPARE(aSession.getUserName(false), QStringLiteral("CN=Anna Lee/OU=Sales/O=Tarvik"));
    QCOMPARE(aSession.getUserName(true), QStringLiteral("Anna Lee/Sales/Tarvik"));
    // Server names are passed on as the library delivers them, so a canonical and an abbreviated
    // name can stand side by side.
    QCOMPARE(aSession.getServerNames(), QStringList({"CN=Alpha/O=Tarvik", "Beta/Tarvik"}));
    QCOMPARE(aSession.getLocationName(), QStringLiteral("Office"));
    // The directory comes back with native separators, so both sides are brought to the same form
    // before comparing.
    QCOMPARE(QDir::fromNativeSeparators(aSession.getDataDirectory()), QDir::cleanPath(aEnv.strData));
    // An abbreviation that fails leaves the canonical name.
    NotesControl::injectStatus("LNNotesSession::AbbreviateName", LNERR_INVALID_ARGUMENT);
    // Falling back is silent: the caller asked for the short form, gets the long one, and no
    // prompt appears.
    QCOMPARE(aSession.getUserName(true), QStringLiteral("CN=Anna Lee/OU=Sales/O=Tarvik"));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestNotesInterface::namesAndPlacesFailures()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("ni-names-fail"));
    NotesInterface aSession(aEnv.strIni);
    {
        LogCapture aLog;
        NotesControl::injectStatus("LNNotesSession::GetServerNames", LNERR_SERVER_NOT_CONNECTED);
        // A failed query gives an empty list, so a caller cannot tell it from "no servers" by the
        // return value alone.
        QCOMPARE(aSession.getServerNames(), QStringList());
        // This part is shared by log and box. The hint is expected in the box only, where it is
        // appended to this text.
        const QString strText = QStringLiteral("Searching available servers failed.\n\nIBM Notes error message:\n'%1'")
                                    .arg(meaning(LNERR_SERVER_NOT_CONNECTED));
        QVERIFY(logged(aLog, QStringLiteral("WARN"), strText));
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Searching IBM Notes Servers"));
        QCOMPARE(TestSupport::prompts().last().strText,
                 strText + QStringLiteral("\n\nHint: If your server is local, you can try typing its name or IP "
                                          "address into the server field of the 'Open Database' dialog."));
        // A thrown status is logged only.
        NotesControl::injectThrownStatus("LNNotesSession::GetServerNames", LNERR_SERVER_NOT_CONNECTED);
        QCOMPARE(aSession.getServerNames(), QStringList());
        // Still the one box from the returned status above; the thrown one must not add another.
        QCOMPARE(TestSupport::prompts().count(), 1);
        QVERIFY(logged(aLog, QStringLiteral("ERROR"),
                       QStringLiteral("Error while querying a list of attached servers. IBM Notes error code: %1, "
                                      "which means: %2")
                           .arg(code(LNERR_SERVER_NOT_CONNECTED), meaning(LNERR_SERVER_NOT_CONNECTED))));
    }
    {
        // The previous block left one prompt in the record, so it is emptied to let this block
        // count from zero.
        TestSupport::prompts().clear();
        LogCapture aLog;
        NotesControl::injectStatus("LNNotesSession::GetUserNameText", LNERR_NOT_INITIALIZED);
        // Here the name itself cannot be read, so there is nothing to abbreviate or fall back to
        // and the result is empty.
        QCOMPARE(aSession.getUserName(true), QString());
        const QString strText =
            QStringLiteral("Current user's name could not be queried. IBM Notes error code: %1, which means: '%2'")
                .arg(code(LNERR_NOT_INITIALIZED), meaning(LNERR_NOT_INITIALIZED));
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Quillmont"));
        QCOMPARE(TestSupport::prompts().last().strText, strText);
        QVERIFY(logged(aLog, QStringLiteral("ERROR"), strText));
    }
    {
        TestSupport::prompts().clear();
        LogCapture aLog;
        NotesControl::injectStatus("LNNotesSession::GetLocationDocument", LNERR_DATABASE_IO);
        QCOMPARE(aSession.getLocationName(), QString());
        QVERIFY(logged(aLog, QStringLiteral("ERROR"),
                       QStringLiteral("Location could not be queried. IBM Notes error code: %1, which means: %2")
                           .arg(code(LNERR_DATABASE_IO), meaning(LNERR_DATABASE_IO))));
        // Finding the location document and opening it are separate steps. The fault above fails
        // the first, this one the second, and both give an empty name.
        NotesControl::injectStatus("LNNote::Open", LNERR_DATABASE_IO);
        QCOMPARE(aSession.getLocationName(), QString());
        // One error for each of the two failed steps, and neither of them opens a box.
        QCOMPARE(aLog.errors().count(), 2);
        QCOMPARE(TestSupport::prompts().count(), 0);
    }
}

void TestNotesInterface::severalSessionsAtOnce()
{
    const auto aFirstEnv = NotesTestEnvironment::make(QStringLiteral("ni-first"));
    const auto aSecondEnv = NotesTestEnvironment::make(QStringLiteral("ni-second"));
    NotesControl::setJournalEnabled(true);
    // Held by pointer so that the test can choose when it ends: after the second session, which
    // lives only in the block below.
    auto pFirst = std::make_unique<NotesInterface>(aFirstEnv.strIni);
    {
        NotesInterface aSecond(aSecondEnv.strIni);
        QVERIFY(pFirst->isInitialized() && aSecond.isInitialized());
        QCOMPARE(pFirst->getUserName(true), QStringLiteral("Anna Lee/Sales/Tarvik"));
        // The second session reports the data directory of its own notes.ini, not that of the
        // session started before it.
        QCOMPARE(aSecond.getDataDirectory(), QDir::toNativeSeparators(QDir::cleanPath(aSecondEnv.strData)));
    }
    // Ending one leaves the other usable.
    QCOMPARE(pFirst->getLocationName(), QStringLiteral("Office"));
    QCOMPARE(pFirst->getServerNames().count(), 2);
    pFirst.reset();
    // Each object starts and ends the library for itself; the second start does not reuse the
    // first, and neither end is skipped.
    QCOMPARE(NotesControl::journalOf("LNNotesSession::Initialize").size(), size_t(2));
    QCOMPARE(NotesControl::journalOf("LNNotesSession::Term").size(), size_t(2));
}

void TestNotesInterface::openDatabase_data()
{
    QTest::addColumn<QString>("strServer");
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QString>("strFaultCall"); // empty: the layer's own answer
    QTest::addColumn<quint32>("uFault");
    QTest::addColumn<bool>("bThrown");
    QTest::addColumn<QString>("strText"); // empty: nothing told
    QTest::addColumn<int>("iLevel");      // 0: no log line

    // Expected texts are compared letter for letter, so this wording must match the one
    // NotesInterface writes. The last row uses a different sentence because it fails at another
    // step.
    const QString strGeneric = QStringLiteral("Database could not be opend. IBM Notes error code: %1, which means: %2");
    QTest::newRow("259 does not exist") << QString() << "missing.nsf" << QString() << 0u << false
                                        << "The database 'missing.nsf' does not exist." << 10000;
    // A file that is no database at all says so; 537 stays for a newer one.
    QTest::newRow("not a database") << QString() << "garbage.nsf" << QString() << 0u << false
                                    << strGeneric.arg(code(LNERR_NOT_A_DATABASE), meaning(LNERR_NOT_A_DATABASE))
                                    << 40000;
    // No file of such a version is at hand, so orga.nsf, a valid database, is used and the status
    // is injected into Open.
    QTest::newRow("537 unknown version")
        << QString() << "orga.nsf" << "LNDatabase::Open" << quint32(LNERR_INVALID_NSF_VERSION) << false
        << "The database cannot be opened. IBM Notes reports error '537', which means the database has an unknown or "
           "invalid nsf version.\n\nAre you trying to access a newer database with an older version of IBM Notes?"
        << 10000;
    // No fault is needed: the test takes away the default access to locked.nsf beforehand, so the
    // library refuses it by itself.
    QTest::newRow("760 local access protection")
        << QString() << "locked.nsf" << QString() << 0u << false
        << "The database has local access protection and you are not authorized to access it." << 10000;
    // The file name exists locally, so the outcome depends on the server name alone.
    QTest::newRow("2051 unknown server") << "CN=Gamma/O=Tarvik" << "orga.nsf" << QString() << 0u << false
                                         << "The server 'CN=Gamma/O=Tarvik' could not be found." << 10000;
    // A cancelled operation is the user's own decision, so an empty text and level 0 ask for
    // neither box nor log entry.
    QTest::newRow("5906 cancelled: nothing") << QString() << "orga.nsf" << "LNDatabase::Open"
                                             << quint32(LNERR_OPERATION_CANCELLED) << false << QString() << 0;
    QTest::newRow("any other status") << QString() << "orga.nsf" << "LNDatabase::Open" << quint32(LNERR_DATABASE_IO)
                                      << false << strGeneric.arg(code(LNERR_DATABASE_IO), meaning(LNERR_DATABASE_IO))
                                      << 40000;
    // The first row's status, but thrown: it gets the generic text instead of "does not exist",
    // since only a returned status is translated into its own message.
    QTest::newRow("thrown status, even 259") << QString() << "orga.nsf" << "LNDatabase::Open"
                                             << quint32(LNERR_FILE_DOES_NOT_EXIST) << true
                                             << strGeneric.arg(code(LNERR_FILE_DOES_NOT_EXIST),
                                                               meaning(LNERR_FILE_DOES_NOT_EXIST))
                                             << 40000;
    // Fails one step earlier than the other injected rows: GetDatabase gives no object, so Open is
    // never the cause.
    QTest::newRow("no database object")
        << QString() << "orga.nsf" << "LNNotesSession::GetDatabase" << quint32(LNERR_INVALID_PATH) << false
        << QStringLiteral("Database could not be opened. IBM Notes error code: %1, which means: %2")
               .arg(code(LNERR_INVALID_PATH), meaning(LNERR_INVALID_PATH))
        << 30000;
}

void TestNotesInterface::openDatabase()
{
    QFETCH(QString, strServer);
    QFETCH(QString, strPath);
    QFETCH(QString, strFaultCall);
    QFETCH(quint32, uFault);
    QFETCH(bool, bThrown);
    QFETCH(QString, strText);
    QFETCH(int, iLevel);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("ni-open"));
    QVERIFY(!createDatabase(aEnv, QStringLiteral("orga.nsf")).isEmpty());
    QVERIFY(!createDatabase(aEnv, QStringLiteral("locked.nsf")).isEmpty());
    {
        // The access is changed through the library directly, in a session of its own that ends
        // before the NotesInterface under test starts.
        LNNotesSession aSession;
        QVERIFY(startSession(&aSession, aEnv));
        {
            LNDatabase aLocked;
            QCOMPARE(aSession.GetDatabase("locked.nsf", &aLocked), LNNOERROR);
            QCOMPARE(aLocked.Open(), LNNOERROR);
            // With the default entry at level 0, a later local open of this file is refused, which
            // gives the "760" row its status.
            QCOMPARE(aLocked.SetAccess("-Default-", 0), LNNOERROR);
            QCOMPARE(aLocked.Close(), LNNOERROR);
        }
        // The database object is gone with the block above, so nothing is held any more when this
        // session ends.
        aSession.Term(1);
    }
    QFile aGarbage(aEnv.strData + QStringLiteral("/garbage.nsf"));
    QVERIFY(aGarbage.open(QIODevice::WriteOnly));
    aGarbage.write("this is no database at all, just some text that is long enough");
    aGarbage.close();

    NotesInterface aSession(aEnv.strIni);
    QVERIFY(aSession.isInitialized());
    {
        // Opening works before any fault.
        LNDatabase aOpened = aSession.openDatabase(QString(), QStringLiteral("orga.nsf"), true);
        QVERIFY(aOpened.IsOpen());
        // Closed again so that the rows using orga.nsf start from a closed database.
        aOpened.Close();
    }
    // Injected only after the successful open above, which would otherwise have met the fault
    // itself.
    if (!strFaultCall.isEmpty())
    {
        if (bThrown)
            NotesControl::injectThrownStatus(strFaultCall.toStdString(), uFault);
        else
            NotesControl::injectStatus(strFaultCall.toStdString(), uFault);
    }
    // Begins after the setup, so the counts below cover the one failing open and nothing before
    // it.
    LogCapture aLog;
    const LNDatabase aDatabase = aSession.openDatabase(strServer, strPath, true);
    // Either form is a failure: the object may never have been obtained, or it was obtained but
    // could not be opened.
    QVERIFY(aDatabase.IsNull() || !aDatabase.IsOpen());
    if (strText.isEmpty())
    {
        QCOMPARE(TestSupport::prompts().count(), 0);
        // Counts entries at every level, so a cancelled open may not leave even a low-level
        // message.
        QCOMPARE(aLog.count(), 0);
        return;
    }
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_INFORMATION);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Accessing Database Failed..."));
    QCOMPARE(TestSupport::prompts().last().strText, strText);
    // The whole list is compared: exactly one entry at this level, with the same text as the box.
    QCOMPARE(aLog.messages(iLevel), QStringList(strText));
}

void TestNotesInterface::openDatabaseQuietly()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("ni-open-quiet"));
    NotesInterface aSession(aEnv.strIni);
    LogCapture aLog;
    // The last argument is false here, which suppresses the box but not the log entry.
    QVERIFY(!aSession.openDatabase(QString(), QStringLiteral("missing.nsf"), false).IsOpen());
    QVERIFY(!aSession.openDatabase(QString(), QStringLiteral("missing.nsf"), false).IsOpen());
    QVERIFY(!aSession.openDatabaseByReplicaID(QString(), QStringLiteral("0123456789ABCDEF"), false).IsOpen());
    // Told in the log, not shown.
    QCOMPARE(TestSupport::prompts().count(), 0);
    // Two failed opens by path and one by replica ID. The repeated path is logged again, so equal
    // messages are not merged.
    QCOMPARE(aLog.messages(10000).count(), 3);
    // Asked to show messages, yet no box is expected: an empty path is reported as an error in the
    // log only, and the result is a null object.
    QVERIFY(aSession.openDatabase(QString(), QString(), true).IsNull());
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("strFilePath is empty")));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestNotesInterface::openDatabaseByReplicaID_data()
{
    QTest::addColumn<QString>("strServer");
    // The real IDs exist only once the test has created its databases, so the rows carry marks
    // that openDatabaseByReplicaID() replaces.
    QTest::addColumn<QString>("strReplicaID"); // "*": the real one; "*:" with a colon
    QTest::addColumn<QString>("strFaultCall");
    QTest::addColumn<quint32>("uFault");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("iLevel");
    // Tells whether the library may be asked at all; it is false only for the malformed IDs at the
    // end of the table.
    QTest::addColumn<bool>("bLookedUp");

    const QString strGeneric =
        QStringLiteral("The IBM Notes database '%1' could not be opened. IBM Notes error code: %2, which means: %3");
    QTest::newRow("opens by its replica ID") << QString() << "*" << QString() << 0u << QString() << 0 << true;
    QTest::newRow("with a colon between the halves") << QString() << "*:" << QString() << 0u << QString() << 0 << true;
    QTest::newRow("on a server") << "CN=Alpha/O=Tarvik" << "alpha" << QString() << 0u << QString() << 0 << true;
    // The ID is that of the local database, looked up on a server that holds no replica of it.
    QTest::newRow("259 not on this server")
        << "Beta/Tarvik" << "*" << QString() << 0u << "The database '*' does not exist in this server: Beta/Tarvik."
        << 10000 << true;
    // Opened by path, the same status has a text of its own; opened by replica ID it falls through
    // to the generic one.
    QTest::newRow("537 has only the generic text")
        << QString() << "*" << "LNDatabase::Open" << quint32(LNERR_INVALID_NSF_VERSION)
        << strGeneric.arg(QStringLiteral("*"), code(LNERR_INVALID_NSF_VERSION), meaning(LNERR_INVALID_NSF_VERSION))
        << 40000 << true;
    QTest::newRow("760 local access protection")
        << QString() << "*" << "LNDatabase::Open" << quint32(LNERR_NOT_AUTHORIZED)
        << "The database has local access protection and you are not authorized to access it." << 10000 << true;
    QTest::newRow("5906 cancelled: nothing") << QString() << "*" << "LNDatabase::Open"
                                             << quint32(LNERR_OPERATION_CANCELLED) << QString() << 0 << true;
    // The expected text names both server and replica ID; its mark stands after "Replica-ID: "
    // without quotes and is replaced separately.
    QTest::newRow("no database object")
        << "Beta/Tarvik" << "*" << "LNNotesSession::GetDatabase" << quint32(LNERR_DATABASE_IO)
        << QStringLiteral("Database could not be opened. Server: Beta/Tarvik, Replica-ID: *. IBM Notes error code: "
                          "%1, which means: %2")
               .arg(code(LNERR_DATABASE_IO), meaning(LNERR_DATABASE_IO))
        << 10000 << true;
    const QString strMalformed =
        QStringLiteral("The replica ID '%1' is not valid. A replica ID consists of 16 hexadecimal digits.");
    // In order: 15 digits, 17 digits, a last character that is not hexadecimal, 16 characters of
    // which one is a blank, and an empty text. The blank case shows that a length check alone is
    // not enough.
    for (const char* strBad : {"0123456789ABCDE", "0123456789ABCDEF0", "0123456789ABCDEG", "01234567 89ABCDE",
                               ""})
        QTest::newRow(qPrintable(QStringLiteral("malformed '%1'").arg(QLatin1String(strBad))))
            << QString() << QString::fromLatin1(strBad) << QString() << 0u
            << strMalformed.arg(QLatin1String(strBad)) << 30000 << false;
}

void TestNotesInterface::openDatabaseByReplicaID()
{
    QFETCH(QString, strServer);
    QFETCH(QString, strReplicaID);
    QFETCH(QString, strFaultCall);
    QFETCH(quint32, uFault);
    QFETCH(QString, strText);
    QFETCH(int, iLevel);
    QFETCH(bool, bLookedUp);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("ni-replica"));
    // createDatabase() returns the replica ID of the new database, or an empty string when it
    // failed.
    const QString strReal = createDatabase(aEnv, QStringLiteral("apps/orga.nsf"));
    const QString strOnAlpha = createDatabase(aEnv, QStringLiteral("alpha.nsf"), QStringLiteral("CN=Alpha/O=Tarvik"));
    QVERIFY(!strReal.isEmpty() && !strOnAlpha.isEmpty());
    if (strReplicaID == QLatin1String("*"))
        strReplicaID = strReal;
    else if (strReplicaID == QLatin1String("*:"))
        strReplicaID = strReal.left(8) + QLatin1Char(':') + strReal.mid(8);
    else if (strReplicaID == QLatin1String("alpha"))
        strReplicaID = strOnAlpha;
    // Runs after the mark in strReplicaID has been resolved. The quotes are part of the pattern,
    // so only the mark is replaced and not other text of the message.
    strText.replace(QLatin1String("'*'"), QLatin1Char('\'') + strReplicaID + QLatin1Char('\''));
    strText.replace(QLatin1String("Replica-ID: *."), QStringLiteral("Replica-ID: ") + strReplicaID + QLatin1Char('.'));

    NotesInterface aSession(aEnv.strIni);
    if (!strFaultCall.isEmpty())
        NotesControl::injectStatus(strFaultCall.toStdString(), uFault);
    // Switched on after the databases were created and the session started, so only the call below
    // is counted.
    NotesControl::setJournalEnabled(true);
    LogCapture aLog;
    LNDatabase aDatabase = aSession.openDatabaseByReplicaID(strServer, strReplicaID, true);
    // A malformed ID must be rejected before the library is asked: no lookup for those rows,
    // exactly one for all others.
    QCOMPARE(NotesControl::journalOf("LNNotesSession::GetDatabase").size(), size_t(bLookedUp ? 1 : 0));
    // Both must be empty for a success. The cancelled row also has no text, but it names a fault
    // and so goes on to the failure checks.
    if (strText.isEmpty() && strFaultCall.isEmpty())
    {
        QVERIFY(aDatabase.IsOpen());
        // An open database alone does not prove the right one was found; the file name shows that
        // the ID led to the local or the server's database.
        QCOMPARE(QString::fromUtf8(aDatabase.GetFilepath().GetPlatformTextPtr()).endsWith(
                     strServer.isEmpty() ? QStringLiteral("orga.nsf") : QStringLiteral("alpha.nsf")),
                 true);
        aDatabase.Close();
        aDatabase = LNDatabase();
        QCOMPARE(TestSupport::prompts().count(), 0);
        return;
    }
    QVERIFY(!aDatabase.IsOpen());
    aDatabase = LNDatabase();
    // Reached with an empty text only by the cancelled row, which must stay silent in both the
    // prompts and the log.
    if (strText.isEmpty())
    {
        QCOMPARE(TestSupport::prompts().count(), 0);
        QCOMPARE(aLog.count(), 0);
        return;
    }
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Accessing Database Failed..."));
    QCOMPARE(TestSupport::prompts().last().strText, strText);
    QCOMPARE(aLog.messages(iLevel), QStringList(strText));
}

void TestNotesInterface::replicaIDAsTimeDate_data()
{
    QTest::addColumn<QString>("strReplicaID");
    QTest::addColumn<bool>("bValid");
    // The columns follow the digits: the first eight go to Words[1], the last eight to Words[0].
    // For 0123ABCD89EF4567 these are 0x0123ABCD and 0x89EF4567.
    QTest::addColumn<quint32>("uSecondWord");
    QTest::addColumn<quint32>("uFirstWord");
    QTest::newRow("upper case") << "0123ABCD89EF4567" << true << 0x0123ABCDu << 0x89EF4567u;
    QTest::newRow("lower case") << "0123abcd89ef4567" << true << 0x0123ABCDu << 0x89EF4567u;
    // The colon makes 17 characters, yet this is valid, while the 17 digits of "too long" are not.
    QTest::newRow("colon between the halves") << "0123ABCD:89EF4567" << true << 0x0123ABCDu << 0x89EF4567u;
    // The first half is the largest 32-bit value, which would be lost in a signed conversion; the
    // second checks that leading zeros are kept.
    QTest::newRow("all digits") << "FFFFFFFF00000001" << true << 0xFFFFFFFFu << 0x00000001u;
    QTest::newRow("too short") << "0123ABCD89EF456" << false << 0u << 0u;
    QTest::newRow("too long") << "0123ABCD89EF45678" << false << 0u << 0u;
    QTest::newRow("not hexadecimal") << "0123ABCD89EF456Z" << false << 0u << 0u;
    // 8 digits, a blank and 7 digits make 16 characters, so only a check of each character can
    // reject this row.
    QTest::newRow("blank inside") << "0123ABCD 89EF456" << false << 0u << 0u;
    QTest::newRow("empty") << "" << false << 0u << 0u;
}

void TestNotesInterface::replicaIDAsTimeDate()
{
    QFETCH(QString, strReplicaID);
    QFETCH(bool, bValid);
    QFETCH(quint32, uSecondWord);
    QFETCH(quint32, uFirstWord);
    // Both words start at 7, a value no row expects, so a failed conversion that wrote anything
    // would be noticed.
    TIMEDATE aTimeDate{{7, 7}};
    QCOMPARE(NotesInterface::getTIMEDATE(strReplicaID, aTimeDate), bValid);
    if (!bValid)
    {
        // Untouched.
        QCOMPARE(aTimeDate.Words[0], 7u);
        QCOMPARE(aTimeDate.Words[1], 7u);
        return;
    }
    // The halves are stored in swapped order; filling the words from left to right would exchange
    // them and no longer name the same replica.
    QCOMPARE(aTimeDate.Words[1], uSecondWord);
    QCOMPARE(aTimeDate.Words[0], uFirstWord);
    // hexToInt reads the least significant digit first.
    QCOMPARE(NotesInterface::hexToInt("10"), 1u);
    // 'f' counts 15 and '1' counts 1 * 16, together 31. A caller therefore has to pass the digits
    // in reverse of their written order.
    QCOMPARE(NotesInterface::hexToInt("f1"), 31u);
}
