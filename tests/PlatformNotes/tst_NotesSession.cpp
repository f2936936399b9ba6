/*
 * Takes Notes sessions through their whole life: start from an ini file or from the environment,
 * use, and Term, which answers LNERR_UNDELETED_OBJECTS while handles or store connections are
 * still alive. The cases make a directory of their own, start a session on it and mostly keep
 * handles in an inner block, so that these are gone before Term is checked. Faults are planted by
 * the name of a call through NotesControl, whose state is shared by the whole process and so is
 * reset before each case. Failures normally come back as a status, but some cases have them
 * thrown, as an LNSTATUS or as a standard exception.
 */
#include "tst_NotesSession.h"
#include "NotesTestEnvironment.h"
#include "Notes/NotesStore.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <stdexcept>

// Qt Test runs this before each test function and each data row. A failed QCOMPARE returns at once
// and can leave a planted fault unfired; without the reset it would hit the next case.
void TestNotesSession::init()
{
    NotesControl::reset();
}

void TestNotesSession::initializeWithIniFile()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("session-ini"));
    // The journal has to be on before Initialize, since the call is looked up in it below.
    NotesControl::setJournalEnabled(true);
    // Taken as a baseline, so the later check does not depend on objects that other code still
    // holds.
    const int iLiveBefore = NotesControl::liveObjectCount();
    {
        LNNotesSession aSession;
        QCOMPARE(aSession.Initialize(802, 0, nullptr, 1, aEnv.iniPath().constData()), LNNOERROR);
        QVERIFY(aSession.IsInitialized());
        // The journal writes a null pointer as null and puts strings in quotes. It is read before
        // the second Initialize, so exactly one entry is expected.
        const auto listCalls = NotesControl::journalOf("LNNotesSession::Initialize");
        QCOMPARE(listCalls.size(), size_t(1));
        QCOMPARE(QString::fromStdString(listCalls[0]),
                 QStringLiteral("LNNotesSession::Initialize(802, 0, null, 1, \"%1\")").arg(aEnv.strIni));
        // a second Initialize does nothing
        QCOMPARE(aSession.Initialize(802, 0, nullptr, 1, aEnv.iniPath().constData()), LNNOERROR);

        QCOMPARE(toQ(aSession.GetUserNameText()), QStringLiteral("CN=Anna Lee/OU=Sales/O=Tarvik"));
        LNString strShort;
        // Abbreviating drops the labels and keeps the parts: CN=Anna Lee/OU=Sales/O=Tarvik becomes
        // Anna Lee/Sales/Tarvik.
        QCOMPARE(aSession.AbbreviateName(aSession.GetUserNameText(), &strShort), LNNOERROR);
        QCOMPARE(toQ(strShort), QStringLiteral("Anna Lee/Sales/Tarvik"));
        // The directory comes back with the separators of the platform, so both sides are brought
        // to one form first.
        QCOMPARE(QDir::fromNativeSeparators(toQ(aSession.GetDataDirectory())), QDir::cleanPath(aEnv.strData));

        LNText aServers;
        QCOMPARE(aSession.GetServerNames(&aServers), LNNOERROR);
        QCOMPARE(aServers.GetCount(), 2);
        // The two servers come back in different forms, one with labels and one without, so a
        // caller cannot count on labelled names.
        QCOMPARE(toQ(aServers[0]), QStringLiteral("CN=Alpha/O=Tarvik"));
        QCOMPARE(toQ(aServers[1]), QStringLiteral("Beta/Tarvik"));

        {
            LNDocument aLocation;
            QCOMPARE(aSession.GetLocationDocument(&aLocation), LNNOERROR);
            QCOMPARE(aLocation.Open(0), LNNOERROR);
            LNText aName;
            QCOMPARE(aLocation.GetItem("Name", &aName), LNNOERROR);
            LNString strName;
            aName.GetText(&strName, ";");
            QCOMPARE(toQ(strName), QStringLiteral("Office"));
            QCOMPARE(aLocation.Close(), LNNOERROR);
        }
        // The count is back at the baseline while the session is still alive: a session does not
        // count as one of the live objects, and the location document and its values are gone with
        // their block.
        QCOMPARE(NotesControl::liveObjectCount(), iLiveBefore);
        QCOMPARE(aSession.Term(1), LNNOERROR);
        QVERIFY(!aSession.IsInitialized());
        QCOMPARE(aSession.Term(1), LNNOERROR); // ending twice is harmless
    }
}

void TestNotesSession::initializeFromEnvironment()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("session-env"));
    qputenv("QUILLMONT_NOTES_INI", aEnv.iniPath());
    LNNotesSession aSession;
    // With a null path the ini file is taken from the environment variable. The status is kept and
    // compared only after the variable is unset, because a failing comparison returns and would
    // leave the variable set for later cases.
    const LNSTATUS uStatus = aSession.Initialize(802, 0, nullptr, 1, nullptr);
    qunsetenv("QUILLMONT_NOTES_INI");
    QCOMPARE(uStatus, LNNOERROR);
    QCOMPARE(toQ(aSession.GetUserNameText()), QStringLiteral("CN=Anna Lee/OU=Sales/O=Tarvik"));
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesSession::initializeFailures_data()
{
    QTest::addColumn<QString>("strIniText"); // empty: no file at all
    QTest::addColumn<int>("iVersion");
    QTest::addColumn<bool>("bPassPath");
    QTest::addColumn<quint32>("uExpected");
    QTest::newRow("ini file missing") << QString() << 802 << true << quint32(LNERR_NOTES_INI);
    QTest::newRow("no ini and no environment") << QString() << 802 << false << quint32(LNERR_NOTES_INI);
    // A directory is given, so the missing user name alone causes the error.
    QTest::newRow("no user name") << QStringLiteral("Directory=.\n") << 802 << true << quint32(LNERR_NOTES_INI);
    QTest::newRow("data directory missing") << QStringLiteral("Directory=nowhere\nUserName=CN=A\n") << 802 << true
                                            << quint32(LNERR_NO_DATA_DIRECTORY);
    // The ini text is complete here, so only the version can be refused: 900 against the 802 that
    // the other rows pass.
    QTest::newRow("newer interface version") << QStringLiteral("Directory=.\nUserName=CN=A\n") << 900 << true
                                             << quint32(LNERR_INVALID_ARGUMENT);
}

void TestNotesSession::initializeFailures()
{
    QFETCH(QString, strIniText);
    QFETCH(int, iVersion);
    QFETCH(bool, bPassPath);
    QFETCH(quint32, uExpected);
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("session-fail"));
    const QString strIni = strDir + QStringLiteral("/notes.ini");
    if (!strIniText.isEmpty())
    {
        // The file object ends with this block, which flushes and closes it before Initialize
        // reads the file.
        QFile aFile(strIni);
        QVERIFY(aFile.open(QIODevice::WriteOnly));
        aFile.write(strIniText.toUtf8());
    }
    // A variable inherited from the caller's environment would give the row without a path an ini
    // file to find.
    qunsetenv("QUILLMONT_NOTES_INI");
    LNNotesSession aSession;
    // The temporary UTF-8 array lives until the whole comparison is done, so the pointer stays
    // valid during the call.
    QCOMPARE(aSession.Initialize(iVersion, 0, nullptr, 1, bPassPath ? strIni.toUtf8().constData() : nullptr), LNSTATUS(uExpected));
    QVERIFY(!aSession.IsInitialized());
    LNDatabase aDb;
    // After a failed start the session refuses further work with a status of its own and leaves
    // the passed handle null.
    QCOMPARE(aSession.GetDatabase("orga.nsf", &aDb), LNERR_NOT_INITIALIZED);
    QVERIFY(aDb.IsNull());
    // a session that never started ends without complaint
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesSession::createdDatabasesLeaveNoConnection()
{
    // Each database the stand-in created used to keep a connection and its
    // file descriptor open for good (its statement outlived the close).
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("session-connections"));
    const int iConnectionsBefore = NotesStore::openConnections();
    // Counts the entries of the process's descriptor directory. Where that directory does not
    // exist, the check on descriptors below is left out.
    const auto countDescriptors = []() { return QDir(QStringLiteral("/proc/self/fd")).count(); };
    const uint iDescriptorsBefore = countDescriptors();
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    for (int i = 0; i < 20; ++i)
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase(LNString(qPrintable(QStringLiteral("built%1.nsf").arg(i))), &aDb), LNNOERROR);
        QCOMPARE(aDb.Close(), LNNOERROR);
    }
    QCOMPARE(NotesStore::openConnections(), iConnectionsBefore);
    // The margin of two allows for descriptors opened once for other reasons; a leak of one per
    // database would add 20.
    if (QDir(QStringLiteral("/proc/self/fd")).exists())
        QVERIFY(countDescriptors() <= iDescriptorsBefore + 2);
    QCOMPARE(aSession.Term(1), LNNOERROR);

    // A connection left open counts as a leak for the session's check.
    LNNotesSession aSecond;
    QVERIFY(startSession(&aSecond, aEnv));
    sqlite3* pSqlite = nullptr;
    // This connection is opened past the session, so no Notes object owns it. Term must still
    // notice it, and the case has to close it by hand to bring the count back.
    QCOMPARE(NotesStore::openFile(aEnv.strData + QStringLiteral("/built0.nsf"), &pSqlite), LNNOERROR);
    QCOMPARE(aSecond.Term(1), LNERR_UNDELETED_OBJECTS);
    QVERIFY(NotesStore::closeFile(pSqlite));
    QCOMPARE(NotesStore::openConnections(), iConnectionsBefore);
}

void TestNotesSession::termReportsUndeletedObjects()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("session-leak"));
    const int iLiveBefore = NotesControl::liveObjectCount();
    // Declared outside the block so that the handle outlives both Term and the session object.
    LNDatabase aKept;
    {
        LNNotesSession aSession;
        QVERIFY(startSession(&aSession, aEnv));
        QCOMPARE(aSession.CreateDatabase("leak.nsf", &aKept), LNNOERROR);
        LNDocument aDoc;
        QCOMPARE(aKept.CreateDocument("Person", &aDoc), LNNOERROR);
        // The two are the database and the document.
        QCOMPARE(NotesControl::liveObjectCount(), iLiveBefore + 2);
        // Term reports the leftovers but ends the session all the same; it does not stay open for
        // another try.
        QCOMPARE(aSession.Term(1), LNERR_UNDELETED_OBJECTS);
        // the session is over for what was left behind
        QCOMPARE(aKept.Open(), LNERR_SESSION_TERMINATED);
        QCOMPARE(aDoc.Save(), LNERR_SESSION_TERMINATED);
    }
    // The document went with the block. Assigning an empty handle releases the database, the last
    // object left.
    aKept = LNDatabase();
    QCOMPARE(NotesControl::liveObjectCount(), iLiveBefore);

    // Leftovers of an earlier session must not spoil a later one: the file opens again and this
    // Term succeeds.
    LNNotesSession aClean;
    QVERIFY(startSession(&aClean, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aClean.GetDatabase("leak.nsf", &aDb), LNNOERROR);
        QCOMPARE(aDb.Open(), LNNOERROR);
        QCOMPARE(aDb.Close(), LNNOERROR);
    }
    QCOMPARE(aClean.Term(1), LNNOERROR);
}

void TestNotesSession::librariesThatCannotBeLoaded()
{
    // A fault on the constructor makes making a session throw, as the first
    // call into a client whose libraries are not there.
    NotesControl::injectException("LNNotesSession::LNNotesSession", "Win32 exception");
    // Stays empty when nothing is thrown, so the comparison below fails then too.
    QString strWhat;
    try
    {
        LNNotesSession aSession;
    }
    catch (const std::exception& rException)
    {
        strWhat = QString::fromLatin1(rException.what());
    }
    QCOMPARE(strWhat, QStringLiteral("Win32 exception"));
    // Once only: the next session is made as usual.
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("session-ctor"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesSession::injectedFaults()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("session-faults"));
    LNNotesSession aSession;
    NotesControl::injectStatus("LNNotesSession::Initialize", 0x1234);
    QCOMPARE(aSession.Initialize(802, 0, nullptr, 1, aEnv.iniPath().constData()), LNSTATUS(0x1234));
    QVERIFY(!aSession.IsInitialized());
    // The planted status used itself up, and a session object whose start failed can be started
    // again.
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("faults.nsf", &aDb), LNNOERROR);
        QCOMPARE(aDb.Close(), LNNOERROR);

        // a thrown status
        NotesControl::injectThrownStatus("LNDatabase::Open", LNERR_FILE_DOES_NOT_EXIST);
        bool bThrown = false;
        try
        {
            aDb.Open();
        }
        catch (LNSTATUS uStatus)
        {
            // Both type and value count: an exception of another type would leave the case, and
            // another status leaves the flag false.
            bThrown = uStatus == LNERR_FILE_DOES_NOT_EXIST;
        }
        QVERIFY(bThrown);
        QCOMPARE(aDb.Open(), LNNOERROR); // fired once only

        // a standard exception, from a call without a status result
        NotesControl::injectException("LNDatabase::GetTitle", "disk on fire");
        QString strWhat;
        try
        {
            aDb.GetTitle();
        }
        catch (const std::exception& rException)
        {
            strWhat = QString::fromLatin1(rException.what());
        }
        QCOMPARE(strWhat, QStringLiteral("disk on fire"));

        // skip and count: the second and third calls fail
        NotesControl::injectStatus("LNDatabase::GetDocument", LNERR_DATABASE_IO, 2, 1);
        LNDocument aDoc;
        // The arguments 2 and 1 are the number of failures and the calls to skip. Without a fault
        // this note is not found, so the four calls answer not found, I/O error, I/O error, not
        // found.
        QCOMPARE(aDb.GetDocument(1, &aDoc), LNWARN_NOT_FOUND);
        QCOMPARE(aDb.GetDocument(1, &aDoc), LNERR_DATABASE_IO);
        QCOMPARE(aDb.GetDocument(1, &aDoc), LNERR_DATABASE_IO);
        QCOMPARE(aDb.GetDocument(1, &aDoc), LNWARN_NOT_FOUND);

        // a returned fault on a call without a status result is thrown
        NotesControl::injectStatus("LNNote::HasItem", LNERR_NOT_OPEN);
        bThrown = false;
        try
        {
            // The fault is named after LNNote though the call goes through an LNDocument. The
            // document is still null here, since no GetDocument succeeded, and the fault is raised
            // nevertheless.
            aDoc.HasItem("Form");
        }
        catch (LNSTATUS uStatus)
        {
            bThrown = uStatus == LNERR_NOT_OPEN;
        }
        QVERIFY(bThrown);
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesSession::throwAllMode()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("session-throw"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        // Getting a handle does not need the file to exist; only Open reports that it is missing.
        QCOMPARE(aSession.GetDatabase("missing.nsf", &aDb), LNNOERROR);
        LNSetThrowAllErrorsGlobal(1);
        LNSTATUS uCaught = 0;
        try
        {
            aDb.Open();
        }
        catch (LNSTATUS uStatus)
        {
            uCaught = uStatus;
        }
        // The switch is global, so it goes back before the first comparison that could return
        // early. The same Open then returns the status it threw before.
        LNSetThrowAllErrorsGlobal(0);
        QCOMPARE(uCaught, LNERR_FILE_DOES_NOT_EXIST);
        QCOMPARE(aDb.Open(), LNERR_FILE_DOES_NOT_EXIST);
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesSession::statusTexts()
{
    const LNSTATUS aCodes[] = {LNWARN_NOT_FOUND, LNERR_UNDELETED_OBJECTS, LNWARN_MORE_TEXT, LNERR_OBJECT_NOT_FOUND,
                               LNERR_NO_ENTRY_AT_POSITION, 259, 537, 760, 2051, 2055, 5906};
    for (LNSTATUS uCode : aCodes)
    {
        char szText[512];
        QVERIFY(LNGetErrorMessageText(uCode, szText, sizeof(szText), 0) > 0);
        // A text starting with "No text" is taken for the fallback of an unknown code, so each
        // code in the list needs a text of its own.
        QVERIFY2(!QByteArray(szText).startsWith("No text"), szText);
    }
    // a short buffer gets as much as fits, terminated
    char szShort[6];
    // Filled with x, so a zero at the end can only come from the call. Six bytes hold five
    // characters and the terminator, and the result counts the five.
    std::memset(szShort, 'x', sizeof(szShort));
    QCOMPARE(LNGetErrorMessageText(259, szShort, sizeof(szShort), 0), 5);
    QCOMPARE(szShort[5], '\0');
}

void TestNotesSession::stringTranslation()
{
    const QString strText = QStringLiteral("Grüße aus 東京 \U0001F600");
    LNString strNotes;
    QCOMPARE(LNStringTranslate(strText.utf16(), LNCHARSET_UNICODE, &strNotes), LNNOERROR);
    // Characters are counted in UTF-16 units, as QString does: the emoji takes two, which makes 15
    // here.
    QCOMPARE(strNotes.GetCharacterCount(), strText.size());
    // Four bytes for each unit give 61 bytes; the 15 units and their terminator need 32.
    QByteArray aBuffer(strNotes.GetCharacterCount() * 4 + 1, '\0');
    QCOMPARE(LNStringTranslate(strNotes, LNCHARSET_UNICODE, aBuffer.size(), aBuffer.data()), LNNOERROR);
    QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(aBuffer.constData())), strText);
    // too small: cut and terminated, and told
    QByteArray aSmall(8, 'x');
    // Eight bytes are four UTF-16 units: three letters and the terminator. Reading the result back
    // relies on that terminator, as no length is passed.
    QCOMPARE(LNStringTranslate(strNotes, LNCHARSET_UNICODE, aSmall.size(), aSmall.data()), LNERR_BUFFER_TOO_SMALL);
    QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(aSmall.constData())), QStringLiteral("Grü"));
}
