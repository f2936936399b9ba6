/*
 * Creates sound databases through the layer, then damages them with direct SQLite statements or
 * file operations and compares the status the layer returns. Each test makes its own environment
 * and session and keeps databases and documents in an inner block, so that they are gone before
 * Term() ends the session. The row limit and the cancel check are settings outside any session, so
 * they are put back around each test.
 */
#include "tst_NotesDamagedFiles.h"
#include "NotesTestEnvironment.h"

#include "Notes/NotesControl.h"
#include "TestSupport.h"

#include <QDataStream>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

namespace
{
// A database of three person documents, closed again.
bool createDatabase(LNNotesSession* pSession, const char* pszPath, int iDocuments = 3)
{
    LNDatabase aDb;
    // A status of zero means success, so any other value ends the helper.
    if (pSession->CreateDatabase(pszPath, &aDb))
        return false;
    for (int i = 0; i < iDocuments; ++i)
    {
        LNDocument aDoc;
        LNText aName;
        aName.SetValue(QStringLiteral("Person %1").arg(i).toUtf8().constData(), TRUE);
        // The chain stops at the first failure; a document that lacks its item is not saved.
        if (aDb.CreateDocument("Person", &aDoc) || aDoc.CreateItem("LastName", aName, 8, 0x20000) || aDoc.Save())
            return false;
        aDoc.Close();
    }
    // Closed before the caller touches the file, so the damage is done while the layer does not
    // hold it open.
    return aDb.Close() == LNNOERROR;
}

// Works on a connection of its own, past the layer. One call may hold several statements separated
// by semicolons.
bool runSql(const QString& strFile, const QString& strSql)
{
    sqlite3* pSqlite = nullptr;
    bool bOk = sqlite3_open(strFile.toUtf8().constData(), &pSqlite) == SQLITE_OK &&
               sqlite3_exec(pSqlite, strSql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message belongs to the connection and has to be read before it is closed.
    if (!bOk)
        qWarning("%s", sqlite3_errmsg(pSqlite));
    // Needed after a failed open too, since SQLite usually hands out a handle even then; closing a
    // null handle does nothing.
    sqlite3_close(pSqlite);
    return bOk;
}

// An item value as the layer writes it, with a list count of four billion.
QByteArray valueClaimingHugeList()
{
    // Eight bytes in big-endian order: a leading number and the count 0xFFFFFFF0, which is
    // 4,294,967,280. No texts follow, so a reader that reserved memory by the count would ask for
    // far more than the data can hold.
    QByteArray aData;
    QDataStream aStream(&aData, QIODevice::WriteOnly);
    aStream.setVersion(QDataStream::Qt_5_15);
    aStream << quint32(0x514E4931) << quint32(0xFFFFFFF0u);
    return aData;
}

LNBOOL alwaysCancel()
{
    return TRUE;
}
} // namespace

void TestNotesDamagedFiles::init()
{
    NotesControl::reset();
}

void TestNotesDamagedFiles::cleanup()
{
    // Runs after a failed test as well, so a cancel check or row limit left behind cannot disturb
    // the next one.
    LNSetCancelCheck(nullptr);
    NotesControl::reset();
}

void TestNotesDamagedFiles::refusedOnOpening_data()
{
    QTest::addColumn<QString>("strDamage"); // SQL on a sound database, or a file action
    QTest::addColumn<quint32>("uExpected");
    // "empty", "text" and "truncate" name file actions; any other string is run as SQL.
    QTest::newRow("empty file") << "empty" << quint32(LNERR_NOT_A_DATABASE);
    QTest::newRow("text file") << "text" << quint32(LNERR_NOT_A_DATABASE);
    QTest::newRow("cut short") << "truncate" << quint32(LNERR_DATABASE_DAMAGED);
    QTest::newRow("no catalogue") << "DROP TABLE dbinfo" << quint32(LNERR_NOT_A_DATABASE);
    QTest::newRow("no items table") << "DROP TABLE items" << quint32(LNERR_FOREIGN_DATABASE);
    QTest::newRow("items column renamed") << "ALTER TABLE items RENAME COLUMN lname TO lowername"
                                          << quint32(LNERR_FOREIGN_DATABASE);
    // The view offers columns under fixed names but counts 1, 2, 3 and so on without end. Reading
    // it through would never finish, so it has to be refused before that.
    QTest::newRow("endless view for notes")
        << "DROP TABLE notes; CREATE VIEW notes AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
           "SELECT n AS note_id, 'u' || n AS unid, 1 AS class, NULL AS parent_unid, '' AS created, '' AS modified, "
           "0 AS deleted FROM r"
        << quint32(LNERR_FOREIGN_DATABASE);
    // Here no item is left readable, and the file is refused as a whole. With a single damaged
    // document, as in hugeListCountIsDamage, it opens.
    QTest::newRow("every item type unknown") << "UPDATE items SET type = 4242" << quint32(LNERR_UNREADABLE_VALUES);
    QTest::newRow("every value unreadable") << "UPDATE items SET value = x'00112233'"
                                            << quint32(LNERR_UNREADABLE_VALUES);
    QTest::newRow("newer format") << "UPDATE dbinfo SET value = '2' WHERE key = 'format'"
                                  << quint32(LNERR_INVALID_NSF_VERSION);
}

void TestNotesDamagedFiles::refusedOnOpening()
{
    QFETCH(QString, strDamage);
    QFETCH(quint32, uExpected);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("damaged-open"));
    const QString strFile = aEnv.strData + QStringLiteral("/damaged.nsf");
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        // Forty documents instead of three leave more content to lose when the file is cut in
        // half.
        QVERIFY(createDatabase(&aSession, "damaged.nsf", 40));
        QFile aFile(strFile);
        if (strDamage == QLatin1String("empty"))
            QVERIFY(aFile.resize(0));
        else if (strDamage == QLatin1String("text"))
        {
            QVERIFY(aFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            aFile.write("Name: Anna Lee\nDepartment: Sales\n");
            aFile.close();
        }
        else if (strDamage == QLatin1String("truncate"))
            QVERIFY(aFile.resize(aFile.size() / 2));
        else
            QVERIFY(runSql(strFile, strDamage));

        LNDatabase aDb;
        // Getting the database object succeeds for a damaged file too; the verdict comes from
        // Open().
        QCOMPARE(aSession.GetDatabase("damaged.nsf", &aDb), LNNOERROR);
        QCOMPARE(aDb.Open(), LNSTATUS(uExpected));
        QVERIFY(!aDb.IsOpen());
        // The status has a text of its own.
        char szText[256];
        LNGetErrorMessageText(uExpected, szText, sizeof(szText), 0);
        QVERIFY(!QByteArray(szText).isEmpty());
    }
    // Checked outside the block, when the database object no longer exists.
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesDamagedFiles::statementsThatCannotBePreparedFail()
{
    // The tables go while the database is open (another program changes
    // the file): every read and write fails with a status, none crashes.
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("damaged-prepare"));
    const QString strFile = aEnv.strData + QStringLiteral("/changed.nsf");
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        QVERIFY(createDatabase(&aSession, "changed.nsf"));
        LNDatabase aDb;
        QCOMPARE(aSession.GetDatabase("changed.nsf", &aDb), LNNOERROR);
        QCOMPARE(aDb.Open(), LNNOERROR);
        LNNoteArray aNotes;
        QCOMPARE(aDb.Search(LNFormula("SELECT Form = \"Person\""), &aNotes), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), 3);
        // Kept aside because the array is handed to another search after the damage.
        const NOTEID iNoteID = aNotes[0].GetNoteID();

        // The second connection removes the tables while aDb stays open, after a search that
        // succeeded on the same connection.
        QVERIFY(runSql(strFile, QStringLiteral("DROP TABLE items; DROP TABLE attachments")));
        QVERIFY(aDb.Search(LNFormula("SELECT Form = \"Person\""), &aNotes) != LNNOERROR);
        LNDocument aDoc;
        // The failure may show when the document is fetched or when it is opened; either one will
        // do.
        QVERIFY(aDb.GetDocument(iNoteID, &aDoc) != LNNOERROR || aDoc.Open() != LNNOERROR);
        LNDocument aNew;
        // Creating and filling a document still succeeds with the tables gone. Save() is the step
        // that has to report them missing.
        QCOMPARE(aDb.CreateDocument("Person", &aNew), LNNOERROR);
        LNText aName;
        aName.SetValue("Bo Berg", TRUE);
        QCOMPARE(aNew.CreateItem("LastName", aName, 8, 0x20000), LNNOERROR);
        QVERIFY(aNew.Save() != LNNOERROR);
        // Documents are closed before their database, also after a failed save.
        aNew.Close();
        aDoc.Close();
        aDb.Close();
    }
    aSession.Term(0);
}

void TestNotesDamagedFiles::hugeListCountIsDamage()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("damaged-count"));
    const QString strFile = aEnv.strData + QStringLiteral("/count.nsf");
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        QVERIFY(createDatabase(&aSession, "count.nsf"));
        // One value of the first document claims a list of four billion
        // texts; the others stay readable, so the file opens.
        QVERIFY(runSql(strFile, QStringLiteral("UPDATE items SET value = x'%1' WHERE note_id = "
                                               "(SELECT MIN(note_id) FROM items)")
                                    .arg(QString::fromLatin1(valueClaimingHugeList().toHex()))));
        LNDatabase aDb;
        QCOMPARE(aSession.GetDatabase("count.nsf", &aDb), LNNOERROR);
        QCOMPARE(aDb.Open(), LNNOERROR);
        LNNoteArray aNotes;
        QCOMPARE(aDb.Search(LNFormula("SELECT @All"), &aNotes), LNNOERROR);
        QVERIFY(aNotes.GetCount() >= 1);
        // The damaged document is the one with the smallest ID. The search promises no order here,
        // so the smallest is picked from the whole result.
        NOTEID iFirst = aNotes[0].GetNoteID();
        for (LNINT i = 1; i < aNotes.GetCount(); ++i)
            iFirst = std::min(iFirst, aNotes[i].GetNoteID());
        LNDocument aDoc;
        // The damage may be met on fetching or on opening: a failed fetch counts as the expected
        // status, otherwise Open() has to return it.
        const LNSTATUS uStatus = aDb.GetDocument(iFirst, &aDoc) ? LNERR_DATABASE_DAMAGED : aDoc.Open();
        QCOMPARE(uStatus, LNERR_DATABASE_DAMAGED);
        aDoc.Close();
        aDb.Close();
    }
    aSession.Term(0);
}

void TestNotesDamagedFiles::longReadsStop()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("damaged-long"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        QVERIFY(createDatabase(&aSession, "long.nsf", 400));
        LNDatabase aDb;
        QCOMPARE(aSession.GetDatabase("long.nsf", &aDb), LNNOERROR);
        QCOMPARE(aDb.Open(), LNNOERROR);
        LNNoteArray aNotes;
        QCOMPARE(aDb.Search(LNFormula("SELECT Form = \"Person\""), &aNotes), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), 400);

        // The count no real database reaches, lowered for the test.
        NotesControl::setRowLimit(100);
        // The same search that just found 400 notes now runs past a limit of 100.
        QCOMPARE(aDb.Search(LNFormula("SELECT Form = \"Person\""), &aNotes), LNERR_TOO_MANY_NOTES);
        // Lifts the limit, so the next refusal can come from the cancel check alone.
        NotesControl::setRowLimit(0);

        // The user's Cancel.
        LNSetCancelCheck(alwaysCancel);
        QCOMPARE(aDb.Search(LNFormula("SELECT Form = \"Person\""), &aNotes), LNERR_OPERATION_CANCELLED);
        LNSetCancelCheck(nullptr);
        // A cancelled read must leave the database usable for the next one.
        QCOMPARE(aDb.Search(LNFormula("SELECT Form = \"Person\""), &aNotes), LNNOERROR);
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}
