/*
 * Runs the session, database and document classes against real database files and checks both the
 * status each call returns and what a later read finds. Apart from the last test, which works on
 * one serialised item in memory, each test makes a named environment, starts a session in it and
 * ends with Term(1). The databases, documents and items live in an inner block, so they are
 * destroyed before the session ends. The usual path is write, save, close and read through another
 * object, so that the value comes from the file. Where the classes cannot show or cause a state,
 * SQLite is used directly: to read stored rows, change the format number or hold a lock.
 */
#include "tst_NotesDocuments.h"
#include "NotesTestEnvironment.h"

#include "TestSupport.h"

#include "Notes/NotesCore.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sqlite3.h>

namespace
{
// Puts Words[1] before Words[0], each as eight hex digits padded with zeros, so {1, 2} becomes
// "00000002:00000001". As text, both IDs are printed when a QCOMPARE fails.
QString replicaText(const TIMEDATE& r)
{
    return QStringLiteral("%1:%2").arg(r.Words[1], 8, 16, QLatin1Char('0')).arg(r.Words[0], 8, 16, QLatin1Char('0'));
}

// The stored rows of a note's items in their order, without the note ID.
QStringList storedItems(const QString& strFile, NOTEID iNoteID)
{
    QStringList strListRows;
    sqlite3* pSqlite = nullptr;
    sqlite3_stmt* pSelect = nullptr;
    // Uses a read-only connection of its own, so it sees just what has been committed to the file.
    // The statement is prepared only if the open succeeded. A failure of either gives an empty
    // list and no error, so a caller has to check the row count. hex() keeps zero bytes in a value
    // from ending the C string early.
    if (sqlite3_open_v2(strFile.toUtf8().constData(), &pSqlite, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(pSqlite, "SELECT seq, name, lname, type, flags, hex(value) FROM items WHERE note_id = ? ORDER BY seq",
                           -1, &pSelect, nullptr) == SQLITE_OK)
    {
        // SQLite counts bound parameters from 1 but result columns from 0, hence the 1 here and
        // the loop from 0 below.
        sqlite3_bind_int64(pSelect, 1, iNoteID);
        while (sqlite3_step(pSelect) == SQLITE_ROW)
        {
            QStringList strListColumns;
            for (int i = 0; i < 6; ++i)
                strListColumns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pSelect, i)));
            strListRows << strListColumns.join(QLatin1Char('|'));
        }
    }
    // Both calls accept a null pointer, so this also runs after a failed open or prepare. The
    // statement has to go first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(pSelect);
    sqlite3_close(pSqlite);
    return strListRows;
}

// Gives an item's value as one string, with list entries joined by semicolons, so an empty entry
// shows up as two in a row. Any status other than zero from GetItem gives "<missing>", which keeps
// an absent item apart from an empty one.
QString text(const LNNote& rNote, const char* pszItem)
{
    LNText aText;
    if (rNote.GetItem(pszItem, &aText))
        return QStringLiteral("<missing>");
    LNString strValue;
    aText.GetText(&strValue, ";");
    return toQ(strValue);
}
} // namespace

// Qt Test calls this before each test function and again before each data row. A test that changes
// a setting, as failedSaveLeavesFileUnchanged does with the busy timeout, therefore does not have
// to restore it.
void TestNotesDocuments::init()
{
    NotesControl::reset();
}

void TestNotesDocuments::createAndOpenByPath()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-create"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aCreated;
        QCOMPARE(aSession.CreateDatabase("org/orga.nsf", &aCreated, "", "Organisation"), LNNOERROR);
        QVERIFY(QFile::exists(aEnv.strData + QStringLiteral("/org/orga.nsf")));
        // The refused call is given the open aCreated as its target. The title is then set through
        // the same object, so a refusal must leave it open on the first database.
        QCOMPARE(aSession.CreateDatabase("org/orga.nsf", &aCreated), LNERR_DATABASE_EXISTS);
        QCOMPARE(aCreated.SetTitle("Organisation Tarvik"), LNNOERROR);
        const TIMEDATE aReplica = aCreated.GetReplicaID();
        QVERIFY(aReplica.Words[0] || aReplica.Words[1]);
        QCOMPARE(aCreated.Close(), LNNOERROR);
        // Close is not repeatable without notice: the second call reports that nothing is open.
        QCOMPARE(aCreated.Close(), LNERR_NOT_OPEN);

        LNDatabase aDb;
        // GetDatabase only ties the object to a path; the file is opened by Open. The backslash
        // path must reach the database created with a forward slash, and GetFilepath below gives
        // the forward slash back.
        QCOMPARE(aSession.GetDatabase("org\\orga.nsf", &aDb), LNNOERROR);
        QVERIFY(!aDb.IsOpen());
        QCOMPARE(aDb.Open(0), LNNOERROR);
        QCOMPARE(toQ(aDb.GetTitle()), QStringLiteral("Organisation Tarvik"));
        QCOMPARE(toQ(aDb.GetFilepath()), QStringLiteral("org/orga.nsf"));
        QCOMPARE(replicaText(aDb.GetReplicaID()), replicaText(aReplica));
        QVERIFY(aDb.GetSize() > 0);
        // The narrower size and the 64-bit one must agree for a file this small.
        QCOMPARE(std::int64_t(aDb.GetSize()), aDb.GetSize64());
        QVERIFY(aDb.GetPercentageUsed() > 0.0 && aDb.GetPercentageUsed() <= 100.0);
        QVERIFY(aDb.GetCreated().IsValid());
        QVERIFY(aDb.GetDataLastModified().IsValid());
        // Looks just for the current year, so the check does not depend on the order or separators
        // of the date text.
        QVERIFY(toQ(aDb.GetCreated().GetText()).contains(QString::number(QDate::currentDate().year())));
        QCOMPARE(aDb.Close(), LNNOERROR);
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDocuments::openByReplicaIdOnServer()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-replica"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aOther, aCreated;
        // A second database on the same server gives the lookup something to pass over. With
        // orga.nsf alone, a search that took the first file it met would pass too.
        QCOMPARE(aSession.CreateDatabase("apps/other.nsf", &aOther, "Alpha/Tarvik"), LNNOERROR);
        // the server named canonically or abbreviated is the same server
        QCOMPARE(aSession.CreateDatabase("apps/orga.nsf", &aCreated, "CN=Alpha/O=Tarvik", "Server Orga"), LNNOERROR);
        QVERIFY(QFile::exists(aEnv.strServerAlpha + QStringLiteral("/apps/orga.nsf")));
        const TIMEDATE aReplica = aCreated.GetReplicaID();
        aCreated.Close();
        aOther.Close();

        LNDatabase aDb;
        QCOMPARE(aSession.GetDatabase(aReplica, &aDb, "Alpha/Tarvik"), LNNOERROR);
        QCOMPARE(aDb.Open(), LNNOERROR);
        QCOMPARE(toQ(aDb.GetTitle()), QStringLiteral("Server Orga"));
        QCOMPARE(toQ(aDb.GetFilepath()), QStringLiteral("apps/orga.nsf"));
        QCOMPARE(toQ(aDb.GetServer()), QStringLiteral("Alpha/Tarvik"));
        aDb.Close();

        const TIMEDATE aUnknown{{1, 2}};
        // An ID that no database has is accepted here, and the failed search is reported by Open
        // with the same status as a missing path.
        QCOMPARE(aSession.GetDatabase(aUnknown, &aDb, "Alpha/Tarvik"), LNNOERROR);
        QCOMPARE(aDb.Open(), LNERR_FILE_DOES_NOT_EXIST);
        // the replica lives on Alpha, not in the local data directory
        QCOMPARE(aSession.GetDatabase(aReplica, &aDb), LNNOERROR);
        QCOMPARE(aDb.Open(), LNERR_FILE_DOES_NOT_EXIST);
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// Each row names a path and server and the status Open must give. The files behind the names are
// made in openFailures, so a new row that needs a file has to be prepared there.
void TestNotesDocuments::openFailures_data()
{
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QString>("strServer");
    QTest::addColumn<quint32>("uExpected");
    QTest::newRow("missing file") << "missing.nsf" << "" << quint32(LNERR_FILE_DOES_NOT_EXIST);
    QTest::newRow("not a database") << "garbage.nsf" << "" << quint32(LNERR_NOT_A_DATABASE);
    QTest::newRow("newer format") << "newer.nsf" << "" << quint32(LNERR_INVALID_NSF_VERSION);
    QTest::newRow("no access") << "locked.nsf" << "" << quint32(LNERR_NOT_AUTHORIZED);
    QTest::newRow("unknown server") << "orga.nsf" << "Gamma/Tarvik" << quint32(LNERR_SERVER_NOT_FOUND);
    // The path climbs out of the server's directory and must be refused for that reason, not
    // answered with the access error of the locked.nsf row above.
    QTest::newRow("path leaving the server") << "../../data/locked.nsf" << "Beta/Tarvik" << quint32(LNERR_INVALID_PATH);
    QTest::newRow("directory") << "mail" << "" << quint32(LNERR_FILE_DOES_NOT_EXIST);
}

void TestNotesDocuments::openFailures()
{
    QFETCH(QString, strPath);
    QFETCH(QString, strServer);
    QFETCH(quint32, uExpected);
    // Every row builds all the files again under the same environment name. The directory must
    // come back without the previous row's databases, or CreateDatabase below would answer
    // LNERR_DATABASE_EXISTS.
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-openfail"));
    QFile aGarbage(aEnv.strData + QStringLiteral("/garbage.nsf"));
    QVERIFY(aGarbage.open(QIODevice::WriteOnly));
    aGarbage.write("This is no database at all.");
    aGarbage.close();
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aLocked, aNewer;
        QCOMPARE(aSession.CreateDatabase("locked.nsf", &aLocked), LNNOERROR);
        // The local user has no entry of their own, so the default level of 0 applies and a later
        // Open is refused. The call itself still works because the database has no access list
        // until now.
        QCOMPARE(aLocked.SetAccess("-Default-", 0), LNNOERROR);
        aLocked.Close();
        QCOMPARE(aSession.CreateDatabase("newer.nsf", &aNewer), LNNOERROR);
        aNewer.Close();
        sqlite3* pSqlite = nullptr;
        QCOMPARE(sqlite3_open((aEnv.strData + QStringLiteral("/newer.nsf")).toUtf8().constData(), &pSqlite), SQLITE_OK);
        // Raises the stored format number to 99 behind the classes' back, to stand for a file
        // written by a newer release. The database was closed first, so no other connection of the
        // test holds the file.
        QCOMPARE(sqlite3_exec(pSqlite, "UPDATE dbinfo SET value = '99' WHERE key = 'format'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(pSqlite);

        LNDatabase aDb;
        // Even an unknown server or a path that leaves it passes here. Callers learn of a bad
        // location from Open, not from GetDatabase.
        QCOMPARE(aSession.GetDatabase(toLN(strPath), &aDb, toLN(strServer)), LNNOERROR);
        QCOMPARE(aDb.Open(), LNSTATUS(uExpected));
        QVERIFY(!aDb.IsOpen());
        // After a failed Open the object stays usable: the title is empty, and creating a document
        // is refused with a status instead of going wrong.
        QCOMPARE(toQ(aDb.GetTitle()), QString());
        LNDocument aDoc;
        QCOMPARE(aDb.CreateDocument("Person", &aDoc), LNERR_NOT_OPEN);
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDocuments::accessLevels()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-access"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("acl.nsf", &aDb), LNNOERROR);
        // The start values of 99 differ from any result expected here, so a call that left the
        // outputs alone would be caught.
        WORD wLevel = 99, wFlags = 99;
        NotesC_GetUserAccess(aDb.GetDatabaseHandle(1), &wLevel, &wFlags);
        QCOMPARE(int(wLevel), 6); // no access list: the local user manages it
        QCOMPARE(int(wFlags), 0);

        QCOMPARE(aDb.SetAccess("-Default-", 2), LNNOERROR);
        // There is now an access list without an entry for the user, so the default entry decides
        // and the level drops from 6 to 2.
        NotesC_GetUserAccess(aDb.GetDatabaseHandle(1), &wLevel, &wFlags);
        QCOMPARE(int(wLevel), 2);

        // the user's own entry, written abbreviated, wins over the default
        QCOMPARE(aDb.SetAccess("Anna Lee/Sales/Tarvik", 3, 0x1 | 0x4), LNNOERROR);
        NotesC_GetUserAccess(aDb.GetDatabaseHandle(1), &wLevel, &wFlags);
        QCOMPARE(int(wLevel), 3);
        // The flags come back as they were set: 0x1 and 0x4 together are 0x5.
        QCOMPARE(int(wFlags), 0x5);
        QCOMPARE(aDb.SetAccess("Nobody", 7), LNERR_INVALID_ARGUMENT);
        // a handle closed through the function-level interface is made anew
        const DBHANDLE hFirst = aDb.GetDatabaseHandle(1);
        // Asking again gives the same handle for as long as it stays open.
        QCOMPARE(aDb.GetDatabaseHandle(1), hFirst);
        QCOMPARE(NotesC_CloseDatabase(hFirst), LNNOERROR);
        QVERIFY(aDb.IsOpen()); // the database was not the handle's own
        const DBHANDLE hSecond = aDb.GetDatabaseHandle(1);
        // The new handle must have another value. If the old one were given out again, code still
        // holding hFirst would silently work on the database; instead the next query with it
        // answers level 0.
        QVERIFY(hSecond != hFirst);
        NotesC_GetUserAccess(hFirst, &wLevel, &wFlags);
        QCOMPARE(int(wLevel), 0);
        aDb.Close();
        // Closing the database also ends the handle it gave out, so hSecond now answers like the
        // closed hFirst, and asking for a handle gives NULLHANDLE.
        NotesC_GetUserAccess(hSecond, &wLevel, &wFlags);
        QCOMPARE(int(wLevel), 0);
        QCOMPARE(aDb.GetDatabaseHandle(1), NULLHANDLE);
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDocuments::writesRefusedByAccess_data()
{
    // The user's entry; what saving a new document, saving a stored one and
    // deleting one answer.
    QTest::addColumn<int>("iLevel");
    QTest::addColumn<int>("iFlags");
    QTest::addColumn<LNSTATUS>("uNew");
    QTest::addColumn<LNSTATUS>("uStored");
    QTest::addColumn<LNSTATUS>("uDelete");
    // The refused saves have three different statuses. Level 1 may add a document but not change a
    // stored one, level 2 may save neither, and flag 0x1 at level 3 stops just the new document.
    QTest::newRow("depositor") << 1 << 0 << LNNOERROR << LNERR_NOT_AUTHORIZED_TO_EDIT << LNERR_NOT_AUTHORIZED_TO_DELETE;
    QTest::newRow("reader") << 2 << 0 << LNERR_NOT_AUTHORIZED_TO_SAVE << LNERR_NOT_AUTHORIZED_TO_SAVE
                            << LNERR_NOT_AUTHORIZED_TO_DELETE;
    // The stored documents come from the same session and user, so the author rows say nothing
    // about documents written by somebody else.
    QTest::newRow("author") << 3 << 0 << LNNOERROR << LNNOERROR << LNNOERROR;
    QTest::newRow("author, no creating") << 3 << 0x1 << LNERR_NOT_AUTHORIZED_TO_CREATE << LNNOERROR << LNNOERROR;
    QTest::newRow("author, no deleting") << 3 << 0x4 << LNNOERROR << LNNOERROR << LNERR_NOT_AUTHORIZED_TO_DELETE;
    // The same flag 0x1 that stops an author from creating has no effect at level 4. Flag 0x4, in
    // contrast, takes away deleting even at level 6.
    QTest::newRow("editor: the creating flag is for authors") << 4 << 0x1 << LNNOERROR << LNNOERROR << LNNOERROR;
    QTest::newRow("manager, no deleting") << 6 << 0x4 << LNNOERROR << LNNOERROR << LNERR_NOT_AUTHORIZED_TO_DELETE;
}

void TestNotesDocuments::writesRefusedByAccess()
{
    QFETCH(int, iLevel);
    QFETCH(int, iFlags);
    QFETCH(LNSTATUS, uNew);
    QFETCH(LNSTATUS, uStored);
    QFETCH(LNSTATUS, uDelete);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-access-writes"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("rights.nsf", &aDb), LNNOERROR);
        LNText aOld;
        aOld.SetValue("old");
        // Both documents are stored before the access entry is set, while the user may still do
        // everything; with the reader row's level these saves would fail. One is for the changed
        // save and the other for the deletion, so neither result affects the other.
        NOTEID aiStored[2] = {0, 0};
        for (NOTEID& rNoteID : aiStored)
        {
            LNDocument aDoc;
            aDb.CreateDocument("Person", &aDoc);
            QCOMPARE(aDoc.CreateItem("Status", aOld, 8, 0x20000), LNNOERROR);
            QCOMPARE(aDoc.Save(0), LNNOERROR);
            rNoteID = aDoc.GetNoteID();
            aDoc.Close();
        }
        QCOMPARE(aDb.SetAccess("CN=Anna Lee/OU=Sales/O=Tarvik", iLevel, iFlags), LNNOERROR);

        LNDocument aNew;
        QCOMPARE(aDb.CreateDocument("Person", &aNew), LNNOERROR);
        QCOMPARE(aNew.Save(0), uNew);
        // Ties the note ID to the outcome: a refused save must leave it at 0, so the ID shows
        // whether the document reached the file.
        QCOMPARE(aNew.GetNoteID() > 0, uNew == LNNOERROR);
        aNew.Close();

        LNDocument aStored;
        QCOMPARE(aDb.GetDocument(aiStored[0], &aStored), LNNOERROR);
        QCOMPARE(aStored.Open(0), LNNOERROR);
        LNText aChanged;
        aChanged.SetValue("changed");
        // Changing the document in memory is no write: only the save is refused.
        QCOMPARE(aStored.CreateItem("Status", aChanged, 8, 0x20000), LNNOERROR);
        QCOMPARE(aStored.Save(0), uStored);
        // The refused save must not roll back the document in memory. The fresh object below then
        // reads the file, which still has "old" in that case.
        QCOMPARE(text(aStored, "Status"), QStringLiteral("changed"));
        aStored.Close();
        LNDocument aReread;
        QCOMPARE(aDb.GetDocument(aiStored[0], &aReread), LNNOERROR);
        QCOMPARE(aReread.Open(0), LNNOERROR);
        QCOMPARE(text(aReread, "Status"), uStored == LNNOERROR ? QStringLiteral("changed") : QStringLiteral("old"));
        aReread.Close();

        QCOMPARE(aDb.DeleteNote(aiStored[1]), uDelete);
        LNDocument aDeleted;
        // Looks the note up to see whether the deletion took place: a refused one must leave the
        // note findable, not merely return an error.
        QCOMPARE(aDb.GetDocument(aiStored[1], &aDeleted), uDelete == LNNOERROR ? LNWARN_NOT_FOUND : LNNOERROR);

        // A refusal is thrown like any other status in throw-all mode.
        if (uDelete != LNNOERROR)
        {
            // The switch is global. Nothing between here and the reset may leave the function, and
            // QCOMPARE returns from it on failure, so the comparison waits until the mode is off
            // again.
            LNSetThrowAllErrorsGlobal(1);
            // Starts as LNNOERROR so that a DeleteNote that returns its status instead of throwing
            // fails the comparison below.
            LNSTATUS uThrown = LNNOERROR;
            try
            {
                aDb.DeleteNote(aiStored[1]);
            }
            catch (LNSTATUS uStatus)
            {
                uThrown = uStatus;
            }
            LNSetThrowAllErrorsGlobal(0);
            QCOMPARE(uThrown, uDelete);
        }
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
    // Each refusal has a text of its own.
    QSet<QByteArray> aTexts;
    // Collects the texts in a set, where equal ones would fall together. Four statuses must leave
    // four entries, each of which also contains "not authorized".
    for (LNSTATUS uStatus : {LNERR_NOT_AUTHORIZED_TO_SAVE, LNERR_NOT_AUTHORIZED_TO_EDIT, LNERR_NOT_AUTHORIZED_TO_CREATE,
                             LNERR_NOT_AUTHORIZED_TO_DELETE})
    {
        const QByteArray aText = statusText(uStatus);
        QVERIFY2(aText.contains("not authorized"), aText.constData());
        aTexts.insert(aText);
    }
    QCOMPARE(aTexts.size(), 4);
}

void TestNotesDocuments::everyItemType()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-items"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("items.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        QCOMPARE(aDb.CreateDocument("Person", &aDoc), LNNOERROR);
        QVERIFY(aDoc.IsOpen());
        // A note ID is given out by the first successful save; until then it is 0. The universal
        // ID, read further down, exists before the save.
        QCOMPARE(aDoc.GetNoteID(), 0);

        LNText aText;
        aText.SetValue("Lee", TRUE);
        QCOMPARE(aDoc.CreateItem("LastName", aText, 8, 0x20000), LNNOERROR);
        LNText aList;
        // The empty entry in the middle must survive storing. Read back, the list has three
        // entries and the text "Anna Lee;;A. Lee"; dropping blanks would give two.
        const char* const apszEntries[] = {"Anna Lee", "", "A. Lee"};
        for (const char* psz : apszEntries)
            QCOMPARE(aList.Insert(aList.GetCount(), psz), LNNOERROR);
        QCOMPARE(aDoc.CreateItem("FullName", aList, 0, 0x20000), LNNOERROR);
        LNText aNames;
        aNames.Append("Bo Berg/Tarvik");
        QCOMPARE(aDoc.CreateItem("Manager", aNames, 8 | 0x40, 0x20000), LNNOERROR);
        LNNumbers aNumber;
        aNumber.SetValue(2.9);
        QCOMPARE(aDoc.CreateItem("Capacity", aNumber, 8, 0x20000), LNNOERROR);
        // set part by part from "Today": no roll-over whatever today is
        LNDatetime aBirthday("Today");
        QVERIFY(aBirthday.IsValid());
        QVERIFY(!aBirthday.HasTime());
        // In between, the value may name a day that does not exist, such as 31 February 1970 when
        // today is the 31st. Setting the day to 28 last makes it valid again.
        aBirthday.SetYear(1970);
        aBirthday.SetMonth(2);
        aBirthday.SetDay(28);
        LNDatetimes aDates;
        QCOMPARE(aDates.SetValue(aBirthday), LNNOERROR);
        QCOMPARE(aDoc.CreateItem("Birthday", aDates, 8, 0x20000), LNNOERROR);
        LNDatetime aBad;
        aBad.SetDate(2015, 2, 30);
        // The impossible 30 February is refused when it is put into the list. Birthday was created
        // before this, and it reads back below as 28.02.1970.
        QCOMPARE(aDates.SetValue(aBad), LNERR_INVALID_ARGUMENT);
        LNRichText aComments;
        QCOMPARE(aComments.Append("First line", FALSE), LNNOERROR);
        QCOMPARE(aComments.Append("Second line", TRUE), LNNOERROR);
        QCOMPARE(aDoc.CreateItem("Comments", aComments, 8, 0x20000), LNNOERROR);
        LNItem aIcon;
        const char aRaw[] = {1, 2, 3, 4};
        // A value of a type without a class of its own here goes in as plain bytes with a type
        // code, and is read back below through GetValue with an offset and a length.
        aIcon.SetRawValue(aRaw, 4, LNITEMTYPE_ICON);
        QCOMPARE(aDoc.CreateItem("IconBitmap", aIcon, 0, 0x20000), LNNOERROR);

        LNUniversalID aUnid;
        QCOMPARE(aDoc.GetUniversalID(&aUnid), LNNOERROR);
        QCOMPARE(toQ(aUnid.GetText()).size(), 32);
        QCOMPARE(aDoc.Save(0), LNNOERROR);
        const NOTEID iNoteID = aDoc.GetNoteID();
        QVERIFY(iNoteID > 0);
        QCOMPARE(aDoc.Close(), LNNOERROR);
        QVERIFY(!aDoc.HasItem("LastName")); // closed

        LNDocument aRead;
        // The note is found and its ID known without loading it; the items can be read after Open.
        QCOMPARE(aDb.GetDocument(iNoteID, &aRead), LNNOERROR);
        QVERIFY(!aRead.IsOpen());
        QCOMPARE(aRead.GetNoteID(), iNoteID);
        QCOMPARE(aRead.Open(0), LNNOERROR);
        LNUniversalID aReadUnid;
        aRead.GetUniversalID(&aReadUnid);
        QCOMPARE(toQ(aReadUnid.GetText()), toQ(aUnid.GetText()));
        QCOMPARE(toQ(aRead.GetForm()), QStringLiteral("Person"));
        QVERIFY(aRead.HasItem("lastname")); // names ignore case
        QCOMPARE(text(aRead, "LastName"), QStringLiteral("Lee"));
        QCOMPARE(text(aRead, "FullName"), QStringLiteral("Anna Lee;;A. Lee"));

        LNItem aItem;
        QCOMPARE(aRead.GetItem("FullName", &aItem), LNNOERROR);
        QCOMPARE(aItem.GetType(), LNITEMTYPE_TEXT);
        QCOMPARE(int(aItem.GetFlags()), 0);
        QCOMPARE(LNText(aItem).GetCount(), 3);
        QCOMPARE(aRead.GetItem("Manager", &aItem), LNNOERROR);
        // Flags 8 and 0x40 were passed together and must both survive the save, giving 0x48.
        QCOMPARE(int(aItem.GetFlags()), 0x48);
        QCOMPARE(aRead.GetItem("Capacity", &aItem), LNNOERROR);
        QCOMPARE(aItem.GetType(), LNITEMTYPE_NUMBERS);
        QCOMPARE(LNNumbers(aItem)[0], 2.9);
        QCOMPARE(text(aRead, "Capacity"), QStringLiteral("2.9")); // the text interface reads any item
        QCOMPARE(aRead.GetItem("Birthday", &aItem), LNNOERROR);
        QCOMPARE(aItem.GetType(), LNITEMTYPE_DATETIMES);
        const LNDatetime aStored = LNDatetimes(aItem)[0];
        QCOMPARE(aStored.GetYear(), 1970);
        QCOMPARE(aStored.GetMonth(), 2);
        QCOMPARE(aStored.GetDay(), 28);
        QVERIFY(!aStored.HasTime());
        QCOMPARE(text(aRead, "Birthday"), QStringLiteral("28.02.1970"));
        QCOMPARE(aRead.GetItem("Comments", &aItem), LNNOERROR);
        QCOMPARE(aItem.GetType(), LNITEMTYPE_RICHTEXT);
        QCOMPARE(text(aRead, "Comments"), QStringLiteral("First line\nSecond line"));
        QCOMPARE(aRead.GetItem("IconBitmap", &aItem), LNNOERROR);
        QVERIFY(aItem.IsType(LNITEMTYPE_ICON));
        QCOMPARE(aItem.GetValueSize(), 4);
        char aBack[4] = {};
        QCOMPARE(aItem.GetValue(0, 4, aBack), LNNOERROR);
        QCOMPARE(QByteArray(aBack, 4), QByteArray(aRaw, 4));
        // Four bytes from offset 2 would end at 6, past the value's size of 4. The request is
        // refused as a whole and not cut down to the two bytes available.
        QCOMPARE(aItem.GetValue(2, 4, aBack), LNERR_INVALID_ARGUMENT);

        LNItemArray aItems;
        QCOMPARE(aRead.GetItems(&aItems), LNNOERROR);
        QStringList listNames;
        for (int i = 0; i < aItems.GetCount(); ++i)
            listNames << toQ(aItems[i].GetName());
        // Items come back in the order they were created. Form is first because CreateDocument
        // adds it from the form name.
        QCOMPARE(listNames, (QStringList{"Form", "LastName", "FullName", "Manager", "Capacity", "Birthday", "Comments", "IconBitmap"}));
        QCOMPARE(aRead.GetItem("Nothing", &aItem), LNERR_OBJECT_NOT_FOUND);
        aRead.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDocuments::itemOptionsAndDeletion()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-options"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("options.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        LNText aText;
        aText.SetValue("old");
        QCOMPARE(aDoc.CreateItem("Status", aText, 8, 0x20000), LNNOERROR);
        // 0x20000 replaces the item whatever its type
        LNNumbers aNumber;
        aNumber.SetValue(5);
        QCOMPARE(aDoc.CreateItem("status", aNumber, 8, 0x20000), LNNOERROR);
        LNItemArray aItems;
        aDoc.GetItems(&aItems);
        // Form and one Status make two items. The second CreateItem wrote the name in lower case,
        // so a comparison that minded case would have left three.
        QCOMPARE(aItems.GetCount(), 2);
        LNItem aItem;
        aDoc.GetItem("Status", &aItem);
        QCOMPARE(aItem.GetType(), LNITEMTYPE_NUMBERS);
        // 0x10000 keeps an existing item and hands it back
        LNRichText aBody;
        QCOMPARE(aDoc.CreateItem("Status", LNRichText(), 8, 0x10000, &aBody), LNNOERROR);
        // The object passed in is a rich text, yet it takes on the numbers type of the item that
        // was kept. A caller using 0x10000 must check the type before working with the result.
        QCOMPARE(aBody.GetType(), LNITEMTYPE_NUMBERS);
        // a bound item changes the note
        LNText aBound;
        QCOMPARE(aDoc.CreateItem("Tags", LNText(), 8, 0x20000, &aBound), LNNOERROR);
        // Both entries are added after CreateItem has returned and without another call on the
        // document. They reach the file as "a;b" because aBound works on the note's own item.
        aBound.Append("a");
        aBound.Append("b");
        QCOMPARE(aDoc.Save(), LNNOERROR);
        const NOTEID iNoteID = aDoc.GetNoteID();
        aDoc.Close();
        aDb.GetDocument(iNoteID, &aDoc);
        aDoc.Open();
        QCOMPARE(text(aDoc, "Tags"), QStringLiteral("a;b"));
        QCOMPARE(aDoc.DeleteItem("Tags"), LNNOERROR);
        QCOMPARE(aDoc.DeleteItem("Tags"), LNERR_OBJECT_NOT_FOUND);
        QCOMPARE(aDoc.CreateItem("", aText), LNERR_INVALID_ARGUMENT);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        // Saving a stored document again updates it under its old ID and does not make a second
        // note.
        QCOMPARE(aDoc.GetNoteID(), iNoteID);
        aDoc.Close();
        // Opening the same object after Close loads the file again, so this shows that the
        // deletion was stored and was not just a change in memory.
        aDoc.Open();
        QVERIFY(!aDoc.HasItem("Tags"));
        aDoc.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDocuments::responsesAndDeletedNotes()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-responses"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("resp.nsf", &aDb), LNNOERROR);
        LNDocument aParent, aChild;
        aDb.CreateDocument("Topic", &aParent);
        QCOMPARE(aParent.Save(), LNNOERROR);
        aDb.CreateDocument("Reply", &aChild);
        QCOMPARE(aChild.MakeResponse(aParent), LNNOERROR);
        // A document cannot answer itself. The refused call must not undo the link made just
        // before, as the child still reads back as a response.
        QCOMPARE(aChild.MakeResponse(aChild), LNERR_INVALID_ARGUMENT);
        QCOMPARE(aChild.Save(), LNNOERROR);
        const NOTEID iParent = aParent.GetNoteID(), iChild = aChild.GetNoteID();
        aParent.Close();
        aChild.Close();

        LNDocument aRead;
        QCOMPARE(aDb.GetDocument(iChild, &aRead), LNNOERROR);
        // Whether a note is a response can be asked without opening it.
        QVERIFY(aRead.IsResponse());
        QCOMPARE(aDb.GetDocument(iParent, &aRead), LNNOERROR);
        QVERIFY(!aRead.IsResponse());

        QCOMPARE(aDb.DeleteNote(iParent), LNNOERROR);
        // Looking up a deleted note, deleting it twice and deleting ID 0 give the same warning. ID
        // 0 is what an unsaved document has, so passing one to DeleteNote does no harm.
        QCOMPARE(aDb.GetDocument(iParent, &aRead), LNWARN_NOT_FOUND);
        QCOMPARE(aDb.DeleteNote(iParent), LNWARN_NOT_FOUND);
        QCOMPARE(aDb.DeleteNote(0), LNWARN_NOT_FOUND);
        // a deleted note's ID is never given out again
        LNDocument aNew;
        aDb.CreateDocument("Topic", &aNew);
        QCOMPARE(aNew.Save(), LNNOERROR);
        // The child was the last note saved before this, so an ID above its own cannot be the
        // deleted parent's lower one handed out again.
        QVERIFY(aNew.GetNoteID() > iChild);
        aNew.Close();
        // Replaces the document with an empty one so that aRead lets go of its note before the
        // database is closed.
        aRead = LNDocument();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDocuments::failedSaveLeavesFileUnchanged()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-transaction"));
    // Set before the session starts, so that the two saves blocked below soon give up waiting for
    // the lock.
    NotesControl::setBusyTimeout(50);
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("tx.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        LNText aText;
        aText.SetValue("before");
        aDoc.CreateItem("Status", aText, 8);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        const NOTEID iNoteID = aDoc.GetNoteID();

        // another writer holds the file while the document is saved
        sqlite3* pOther = nullptr;
        QCOMPARE(sqlite3_open((aEnv.strData + QStringLiteral("/tx.nsf")).toUtf8().constData(), &pOther), SQLITE_OK);
        // EXCLUSIVE takes the lock at once, whereas a plain BEGIN would take it at the first
        // write. The saves below therefore already find the file held.
        QCOMPARE(sqlite3_exec(pOther, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        aText.SetValue("after");
        aDoc.CreateItem("Status", aText, 8);
        aDoc.CreateItem("Added", aText, 8);
        // Two items were changed, one replaced and one added. The later read must find neither
        // change, which shows that a save goes in completely or not at all.
        QCOMPARE(aDoc.Save(), LNERR_DATABASE_IO);
        LNDocument aNew;
        aDb.CreateDocument("Person", &aNew);
        QCOMPARE(aNew.Save(), LNERR_DATABASE_IO);
        QCOMPARE(aNew.GetNoteID(), 0); // no note ID for a document that is not on disk
        // The lock must be released before the reads and the repeated saves below. The other
        // connection wrote nothing, so the rollback leaves the contents alone.
        sqlite3_exec(pOther, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(pOther);

        // Reads through a separate object, because aDoc still holds "after" in memory and would
        // not show what the file contains.
        LNDocument aRead;
        QCOMPARE(aDb.GetDocument(iNoteID, &aRead), LNNOERROR);
        QCOMPARE(aRead.Open(), LNNOERROR);
        QCOMPARE(text(aRead, "Status"), QStringLiteral("before"));
        QVERIFY(!aRead.HasItem("Added"));
        aRead.Close();
        // the changes are still in memory and go in with the next save
        QCOMPARE(aDoc.Save(), LNNOERROR);
        QCOMPARE(aNew.Save(), LNNOERROR);
        QVERIFY(aNew.GetNoteID() > iNoteID);
        aDoc.Close();
        aNew.Close();
        aRead.Open();
        QCOMPARE(text(aRead, "Status"), QStringLiteral("after"));
        aRead.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDocuments::savedAgainStoresWhatANewSaveStores_data()
{
    // The word selects the change made in the test; the empty one in the first row matches no
    // branch, so the document is saved again as it was loaded.
    QTest::addColumn<QString>("strChange");
    QTest::newRow("nothing changed") << QString();
    QTest::newRow("one value changed") << QStringLiteral("value");
    QTest::newRow("an item taken out of the middle") << QStringLiteral("remove");
    QTest::newRow("an item added") << QStringLiteral("add");
    QTest::newRow("an item of another type") << QStringLiteral("type");
    QTest::newRow("an item written again under another spelling") << QStringLiteral("spelling");
    QTest::newRow("every item taken out") << QStringLiteral("all");
    QTest::newRow("items written again in another order") << QStringLiteral("order");
}

// A document saved before and saved again holds the rows a document saved
// for the first time with the same items holds.
void TestNotesDocuments::savedAgainStoresWhatANewSaveStores()
{
    QFETCH(QString, strChange);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-resave"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("resave.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        LNText aText;
        aText.SetValue("a");
        // With Form the document starts as Form, Alpha, Beta, Gamma, Delta. Types, flags and
        // values vary, so rows that were swapped or left over from the first save would show in
        // the comparison.
        aDoc.CreateItem("Alpha", aText, 4);
        LNNumbers aNumbers;
        aNumbers.SetValue(2);
        aDoc.CreateItem("Beta", aNumbers, 0);
        LNText aList;
        aList.SetValue("x");
        aList.Append("y");
        aDoc.CreateItem("Gamma", aList, 8);
        aText.SetValue("d");
        aDoc.CreateItem("Delta", aText, 0);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        const NOTEID iNoteID = aDoc.GetNoteID();
        aDoc.Close();
        // The document is closed and loaded again, so the change below is made to items that came
        // from the file and not to ones left from creating them.
        QCOMPARE(aDb.GetDocument(iNoteID, &aDoc), LNNOERROR);
        QCOMPARE(aDoc.Open(), LNNOERROR);

        if (strChange == QLatin1String("value"))
        {
            aNumbers.SetValue(3);
            QCOMPARE(aDoc.CreateItem("Beta", aNumbers, 0, 0x20000), LNNOERROR);
        }
        else if (strChange == QLatin1String("remove"))
            QCOMPARE(aDoc.DeleteItem("Beta"), LNNOERROR);
        else if (strChange == QLatin1String("add"))
            QCOMPARE(aDoc.CreateItem("Epsilon", aText, 4), LNNOERROR);
        else if (strChange == QLatin1String("type"))
            QCOMPARE(aDoc.CreateItem("Alpha", aNumbers, 4, 0x20000), LNNOERROR);
        else if (strChange == QLatin1String("spelling"))
            QCOMPARE(aDoc.CreateItem("ALPHA", aText, 4, 0x20000), LNNOERROR);
        else if (strChange == QLatin1String("order"))
        {
            // Each written item goes to the end: Delta, Alpha and a new
            // Beta value come after Form and Gamma.
            QCOMPARE(aDoc.CreateItem("Delta", aText, 0, 0x20000), LNNOERROR);
            // aText still holds "d" from Delta. Setting it back to "a" lets Alpha move without
            // changing its value, while Beta both moves and gets a new value. The order becomes
            // Form, Gamma, Delta, Alpha, Beta.
            aText.SetValue("a");
            QCOMPARE(aDoc.CreateItem("Alpha", aText, 4, 0x20000), LNNOERROR);
            aNumbers.SetValue(7);
            QCOMPARE(aDoc.CreateItem("Beta", aNumbers, 0, 0x20000), LNNOERROR);
        }
        else if (strChange == QLatin1String("all"))
            for (const char* pszName : {"Form", "Alpha", "Beta", "Gamma", "Delta"})
                QCOMPARE(aDoc.DeleteItem(pszName), LNNOERROR);
        QCOMPARE(aDoc.Save(), LNNOERROR);

        // The same items, in the same order, into a document never saved.
        LNDocument aFresh;
        QCOMPARE(aDb.CreateDocument("Person", &aFresh), LNNOERROR);
        // CreateDocument has already added a Form item. It is removed so that the copy loop puts
        // Form where aDoc has it, or leaves it out if aDoc no longer has one.
        QCOMPARE(aFresh.DeleteItem("Form"), LNNOERROR);
        LNItemArray aItems;
        QCOMPARE(aDoc.GetItems(&aItems), LNNOERROR);
        for (LNINT i = 0; i < aItems.GetCount(); ++i)
            QCOMPARE(aFresh.CreateItem(aItems[i].GetName(), aItems[i], aItems[i].GetFlags()), LNNOERROR);
        QCOMPARE(aFresh.Save(), LNNOERROR);
        const QString strFile = aEnv.strData + QStringLiteral("/resave.nsf");
        const QStringList strListFresh = storedItems(strFile, aFresh.GetNoteID());
        // storedItems gives an empty list when it fails, and two empty lists would be equal.
        // Checking the count first catches that wherever the document still has items.
        QCOMPARE(strListFresh.count(), static_cast<int>(aItems.GetCount()));
        // The seq column is compared too. With Beta taken out of the middle, Gamma and Delta must
        // have the numbers that a first save would give them, not their old ones.
        QCOMPARE(storedItems(strFile, iNoteID), strListFresh);
        aFresh.Close();
        aDoc.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDocuments::closeDropsUnsavedChanges()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-close"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("close.nsf", &aDb), LNNOERROR);
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        LNText aText;
        aText.SetValue("saved");
        aDoc.CreateItem("Status", aText);
        aDoc.Save();
        // copies of a document share it
        LNDocument aCopy = aDoc;
        aText.SetValue("unsaved");
        // The change is made through the copy and seen through the original. Closing either one
        // closes both, and reopening the copy below loads the last saved value.
        aCopy.CreateItem("Status", aText);
        QCOMPARE(text(aDoc, "Status"), QStringLiteral("unsaved"));
        aDoc.Close();
        QVERIFY(!aCopy.IsOpen());
        QCOMPARE(aCopy.Open(), LNNOERROR);
        QCOMPARE(text(aCopy, "Status"), QStringLiteral("saved"));
        aCopy.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

namespace
{
QStringList itemNames(LNDatabase* pDb, NOTEID iNoteID)
{
    QStringList listNames;
    LNDocument aDoc;
    // Open is tried only if the note was found, and any status other than zero counts as failure.
    // The marker matches none of the written name lists, so a comparison with it fails.
    if (pDb->GetDocument(iNoteID, &aDoc) || aDoc.Open())
        return {QStringLiteral("<not opened>")};
    LNItemArray aItems;
    aDoc.GetItems(&aItems);
    for (LNINT i = 0; i < aItems.GetCount(); ++i)
        listNames << toQ(aItems[i].GetName());
    // Closes the note so that the next read of the same ID loads it again, which the repeated
    // rounds below depend on.
    aDoc.Close();
    return listNames;
}
} // namespace

// Documents that spell an item's name differently read back each with its
// own spelling, also after one with more names than any real form has,
// and whichever is read first.
void TestNotesDocuments::itemNamesReadBackInTheirSpelling()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("docs-spelling"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("spelling.nsf", &aDb), LNNOERROR);
        // The three lists hold the same names in different case. The sharp s becomes "SS" in upper
        // case, so the third name also differs in length between spellings; each document must
        // still get back exactly what it wrote.
        const QList<QStringList> listWritten = {
            {QStringLiteral("Phone"), QStringLiteral("Rank"), QStringLiteral("Stra\u00dfe")},
            {QStringLiteral("PHONE"), QStringLiteral("rank"), QStringLiteral("STRASSE")},
            {QStringLiteral("phone"), QStringLiteral("RANK"), QStringLiteral("stra\u00dfe")}};
        std::vector<NOTEID> listIds;
        LNText aText;
        aText.SetValue("v");
        for (const QStringList& rNames : listWritten)
        {
            LNDocument aDoc;
            aDb.CreateDocument("Person", &aDoc);
            // Takes out the item CreateDocument added, so that the names read back can be compared
            // directly with the list written.
            QCOMPARE(aDoc.DeleteItem("Form"), LNNOERROR);
            for (const QString& strName : rNames)
                QCOMPARE(aDoc.CreateItem(toLN(strName), aText), LNNOERROR);
            QCOMPARE(aDoc.Save(), LNNOERROR);
            listIds.push_back(aDoc.GetNoteID());
            aDoc.Close();
        }
        QStringList listMany;
        {
            LNDocument aDoc;
            aDb.CreateDocument("Person", &aDoc);
            QCOMPARE(aDoc.DeleteItem("Form"), LNNOERROR);
            for (int i = 0; i < 5000; ++i)
            {
                listMany << QStringLiteral("Field%1").arg(i);
                QCOMPARE(aDoc.CreateItem(toLN(listMany.last()), aText), LNNOERROR);
            }
            QCOMPARE(aDoc.Save(), LNNOERROR);
            listIds.push_back(aDoc.GetNoteID());
            aDoc.Close();
        }
        // The small documents are read last to first, then the one with 5000 names, then first to
        // last. Each spelling thus gets its turn before and after the others, and the second round
        // repeats this when all names have been read before.
        for (int iRound = 0; iRound < 2; ++iRound)
        {
            for (int i = 2; i >= 0; --i)
                QCOMPARE(itemNames(&aDb, listIds[static_cast<size_t>(i)]), listWritten[i]);
            QCOMPARE(itemNames(&aDb, listIds[3]), listMany);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(itemNames(&aDb, listIds[static_cast<size_t>(i)]), listWritten[i]);
        }
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// The stored form of an item read back field for field: texts with and
// without characters beyond Latin-1, null and empty texts and bytes,
// numbers, dates and rich-text runs; a cut-off value reads as unreadable.
void TestNotesDocuments::storedValuesReadBackAsWritten()
{
    using NotesCore::ItemData;
    ItemData aItem;
    // The first text mixes Latin-1 letters with characters beyond it and the last is plain. Null
    // and empty stand side by side because the stored form has to keep them apart.
    aItem.listText << QStringLiteral("Grüße \u6771\u4eac") << QString() << QStringLiteral("") << QStringLiteral("plain");
    aItem.listNumbers << 0.0 << -1.5 << 1e300 << 42.0;
    NotesCore::DateTimeValue aDate;
    // The time fields are filled although bHasTime is false, so the flag has to be stored in its
    // own right and cannot be worked out from the hour being set.
    aDate.iYear = 2026, aDate.iMonth = 12, aDate.iDay = 18, aDate.iHour = 23, aDate.iMinute = 59, aDate.iSecond = 1,
    aDate.iHundredth = 99, aDate.bHasDate = true, aDate.bHasTime = false;
    aItem.listDates << aDate;
    NotesCore::RtRun aRun;
    aRun.eKind = NotesCore::RtRun::RUN_GRAPHIC;
    aRun.strText = QStringLiteral("run");
    aRun.bStyled = true;
    aRun.iGraphicType = 3;
    // The length is given because the first byte is zero: without it the constructor would stop
    // there and make an empty array.
    aRun.aGraphic = QByteArray("\x00\x01\xff", 3);
    // A run with default values follows the filled one, to show that nothing from the first
    // carries over into the second.
    aItem.listRuns << aRun << NotesCore::RtRun();
    aItem.aRaw = QByteArray("");

    const QByteArray aStored = aItem.serialize();
    ItemData aRead;
    // Puts an entry into the target beforehand. Reading must replace the old contents; if it
    // appended, the list would have five texts instead of four.
    aRead.listText << QStringLiteral("left over");
    QVERIFY(ItemData::deserialize(aStored, &aRead));
    QCOMPARE(aRead.listText, aItem.listText);
    // Qt treats a null and an empty string as equal, so the list comparison above would not notice
    // a mix-up. These two checks do, as do those on aRaw at the end.
    QVERIFY(aRead.listText.at(1).isNull());
    QVERIFY(!aRead.listText.at(2).isNull());
    QCOMPARE(aRead.listNumbers, aItem.listNumbers);
    QCOMPARE(aRead.listDates.size(), 1);
    QVERIFY(aRead.listDates.first() == aDate);
    QCOMPARE(aRead.listDates.first().bHasTime, false);
    QCOMPARE(aRead.listRuns.size(), 2);
    QCOMPARE(aRead.listRuns.first().eKind, int(NotesCore::RtRun::RUN_GRAPHIC));
    QCOMPARE(aRead.listRuns.first().strText, QStringLiteral("run"));
    QCOMPARE(aRead.listRuns.first().bStyled, true);
    QCOMPARE(aRead.listRuns.first().aGraphic, aRun.aGraphic);
    QVERIFY(aRead.listRuns.at(1).strAttachment.isEmpty());
    QVERIFY(!aRead.aRaw.isNull());
    QVERIFY(aRead.aRaw.isEmpty());

    // Cuts the stored bytes at nothing, near the start, in the middle and one byte before the end.
    // Even the last must be refused, so a value that lost its final byte is not taken as complete.
    // The length is printed on failure.
    for (int iCut : {0, 3, 8, aStored.size() / 2, aStored.size() - 1})
    {
        ItemData aCut;
        QVERIFY2(!ItemData::deserialize(aStored.left(iCut), &aCut), qPrintable(QString::number(iCut)));
    }
}
