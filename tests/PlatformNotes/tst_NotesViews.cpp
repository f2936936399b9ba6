/*
 * Builds small databases through the Notes API and checks what views, searches, shared fields and
 * the icon note give back. Helpers write documents and views, turn a view into plain lines of
 * text, and use SQLite connections of their own to change a file or measure its write-ahead log.
 * Because listings are plain text, two handles or two files can be compared with each other. Each
 * case with a session works in its own directory and lets go of entries, navigators and notes
 * before Term, which would otherwise report them as undeleted.
 */
#include "tst_NotesViews.h"
#include "NotesTestEnvironment.h"

#include "Notes/NotesDbBuilder.h"
#include "Notes/NotesStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace
{
// Writes and saves one document with LastName, Company and a FullName of two values; Baker gets
// "Baker One" and "Baker Two". The form decides which views select it.
void addPerson(LNDatabase& rDb, const QString& strLast, const QString& strCompany, const QString& strKey = QString(),
               const QString& strForm = QStringLiteral("Person"))
{
    LNDocument aDoc;
    rDb.CreateDocument(toLN(strForm), &aDoc);
    LNText aText;
    aText.SetValue(toLN(strLast));
    aDoc.CreateItem("LastName", aText, 8);
    aText.SetValue(toLN(strCompany));
    aDoc.CreateItem("Company", aText, 8);
    // Only a null key leaves the item out; a key that is empty but not null would still create
    // one.
    if (!strKey.isNull())
    {
        aText.SetValue(toLN(strKey));
        aDoc.CreateItem("Key", aText, 8);
    }
    LNText aNames;
    aNames.Append(toLN(strLast + QStringLiteral(" One")));
    aNames.Append(toLN(strLast + QStringLiteral(" Two")));
    aDoc.CreateItem("FullName", aNames, 8);
    aDoc.Save();
    aDoc.Close();
}

// Builds one column for each formula and uses the formula as its title. One column is sorted, or
// all with bSortAll, and only the column at iSorted can be categorized. For {"Company",
// "LastName"} with 0, true, true this gives sorted categories by company, with the last names
// sorted inside them.
std::vector<LNViewColumn> columns(std::initializer_list<const char*> listFormulas, int iSorted = 0, bool bCategorized = false,
                                  bool bSortAll = false)
{
    std::vector<LNViewColumn> listColumns;
    int i = 0;
    for (const char* psz : listFormulas)
    {
        LNViewColumn aColumn;
        aColumn.Title = psz;
        aColumn.Formula = psz;
        aColumn.Sorted = i == iSorted || bSortAll;
        aColumn.Categorized = i == iSorted && bCategorized;
        listColumns.push_back(aColumn);
        ++i;
    }
    return listColumns;
}

QString columnText(const LNVFEntry& rEntry, int iColumn)
{
    LNItem aItem;
    // Any status but zero counts as no item. The marker keeps a column that cannot be read apart
    // from one that holds an empty text.
    if (rEntry.GetColumnItem(iColumn, &aItem))
        return QStringLiteral("<none>");
    LNString strText;
    // A column with several values becomes one text, such as "Baker One;Baker Two".
    LNText(aItem).GetText(&strText, ";");
    return toQ(strText);
}

// Fills the database used by most cases: three persons, a unit, two views.
void fill(LNDatabase& rDb)
{
    // The names go in out of order and in mixed case. Neither the order of creation nor a plain
    // byte order, which puts Baker before adams, gives the expected adams, Baker, carter.
    addPerson(rDb, QStringLiteral("carter"), QStringLiteral("Tarvik"), QStringLiteral("K3"));
    addPerson(rDb, QStringLiteral("Baker"), QStringLiteral("Brisel"), QStringLiteral("K2"));
    addPerson(rDb, QStringLiteral("adams"), QStringLiteral("Tarvik"), QStringLiteral("K1"));
    // A null key and another form: this document belongs to the unit view and must stay out of
    // both person views.
    addPerson(rDb, QStringLiteral("Sales"), QStringLiteral("Tarvik"), QString(), QStringLiteral("Unit"));
    LNText aAliases;
    aAliases.Append("People");
    // The alias gives the same view a second name, so it can be opened as People too.
    rDb.CreateViewFolder("(OrgaAgentLastName)", "SELECT Form = \"Person\"", columns({"LastName", "FullName", "Company"}), &aAliases);
    rDb.CreateViewFolder("($Unit)", "SELECT Form = \"Unit\"", columns({"LastName"}));
    // Sorted and grouped by company, this view has five entries for the four documents: two
    // categories and the three persons.
    rDb.CreateViewFolder("ByCompany", "SELECT Form = \"Person\"", columns({"Company", "LastName"}, 0, true, true));
}
// Every entry of a view through a navigator: type, note ID, response mark
// and the text of each of the columns.
QStringList listing(LNDatabase& rDb, const char* pszView, int iColumns)
{
    QStringList listEntries;
    LNViewFolder aView;
    // A failure gives a line of its own, so it cannot be mistaken for a view without entries.
    if (rDb.GetViewFolder(pszView, &aView) || aView.Open())
        return {QStringLiteral("<not opened>")};
    LNVFNavigator aNavigator;
    aView.GetEntries(&aNavigator);
    LNVFEntry aEntry;
    // The walk stops at the first status that is not LNNOERROR, an error as well as the end. A
    // broken walk therefore shows only as a shorter list, which is why callers also check counts.
    for (LNSTATUS u = aNavigator.GotoFirst(&aEntry); u == LNNOERROR; u = aNavigator.GotoNext(&aEntry))
    {
        // The line for a person in the person view reads 1, the note ID, 0 for no response, then
        // the column texts, all joined by bars. Note IDs are part of it, so listings of two files
        // agree only if their IDs do.
        QStringList listColumns{QString::number(aEntry.GetType()), QString::number(aEntry.GetNoteID()),
                                QString::number(aEntry.IsResponse())};
        for (int i = 0; i < iColumns; ++i)
            listColumns << columnText(aEntry, i);
        listEntries << listColumns.join(QLatin1Char('|'));
    }
    // The entry and the navigator belong to the open view, so they are let go before it closes.
    aEntry = LNVFEntry();
    aNavigator = LNVFNavigator();
    aView.Close();
    return listEntries;
}

// Runs SQL on the file through a connection of its own; false on failure.
bool runSql(const QString& strFile, const char* pszSql)
{
    sqlite3* pSqlite = nullptr;
    // Without the create flag a missing file is a failure instead of a new empty database. The SQL
    // runs only if the open succeeded.
    const bool bOk = sqlite3_open_v2(strFile.toUtf8().constData(), &pSqlite, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                     sqlite3_exec(pSqlite, pszSql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite can hand out a connection even when opening fails, so it is closed on both paths;
    // closing null does nothing.
    sqlite3_close(pSqlite);
    return bOk;
}

// The frames in the file's write-ahead log (-1 when it cannot be asked);
// with bEmpty the log is checkpointed and emptied first.
int walFrames(const QString& strFile, bool bEmpty)
{
    sqlite3* pSqlite = nullptr;
    int iFrames = -1;
    if (sqlite3_open_v2(strFile.toUtf8().constData(), &pSqlite, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    {
        // The checkpoint call reports the frames in the log and those already copied back. The
        // truncating mode leaves 0 in the log. The passive one leaves the log in place, so its
        // total is what was written since it was last emptied. Both stay -1 for a file that keeps
        // no such log.
        int iLog = -1, iDone = -1;
        // The log is opened with the first read.
        if (sqlite3_exec(pSqlite, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_wal_checkpoint_v2(pSqlite, nullptr, bEmpty ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                      &iLog, &iDone) == SQLITE_OK)
            iFrames = iLog;
    }
    // When the last connection to a file closes, SQLite copies the log back and removes it. Counts
    // from two calls can therefore be compared only while the database stays open elsewhere in
    // between.
    sqlite3_close(pSqlite);
    return iFrames;
}

// Everything a reader gets from the database: the listings of its views
// and the documents a search finds.
QStringList answers(LNDatabase& rDb)
{
    QStringList listAnswers = listing(rDb, "(OrgaAgentLastName)", 3);
    // People is the alias of the view before it, so its lines must repeat that listing.
    listAnswers << listing(rDb, "People", 3) << listing(rDb, "($Unit)", 1) << listing(rDb, "ByCompany", 2);
    LNNoteArray aNotes;
    // For the filled database this finds adams by name and Baker by company. A failed search adds
    // no line and shows only in the number of answers.
    if (rDb.Search(LNFormula("SELECT LastName = \"adams\" | Company = \"Brisel\""), &aNotes) == LNNOERROR)
        for (int i = 0; i < aNotes.GetCount(); ++i)
            listAnswers << QStringLiteral("found %1").arg(aNotes[i].GetNoteID());
    return listAnswers;
}

// The document of the view's entry for the key, opened.
bool openByKey(LNDatabase& rDb, const char* pszKey, LNDocument* pDoc)
{
    LNViewFolder aView;
    LNVFEntry aEntry;
    // Each call returns zero on success, so the chain stops at the first that fails. The key is
    // looked up in the first sorted column, LastName, and ignores case.
    const bool bFound = !rDb.GetViewFolder("(OrgaAgentLastName)", &aView) && !aView.Open() &&
                        !aView.Find(pszKey, &aEntry) && !aEntry.GetDocument(pDoc) && !pDoc->Open();
    // The entry goes before its view closes. The document stays open for the caller, who has to
    // close it.
    aEntry = LNVFEntry();
    aView.Close();
    return bFound;
}
} // namespace

void TestNotesViews::init()
{
    // Planted faults and switches from an earlier case or data row would otherwise carry over into
    // the next one.
    NotesControl::reset();
}

void TestNotesViews::viewSelectsAndSorts()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-sort"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("views.nsf", &aDb), LNNOERROR);
        fill(aDb);
        QVERIFY(aDb.ViewFolderExists("(OrgaAgentLastName)"));
        QVERIFY(aDb.ViewFolderExists("people")); // an alias, case ignored
        QVERIFY(!aDb.ViewFolderExists("(OrgaUnitsAll)"));
        LNViewFolder aMissing;
        // A view that does not exist is a warning here, not an error.
        QCOMPARE(aDb.GetViewFolder("(OrgaUnitsAll)", &aMissing), LNWARN_NOT_FOUND);

        LNViewFolder aView;
        QCOMPARE(aDb.GetViewFolder("(OrgaAgentLastName)", &aView), LNNOERROR);
        QVERIFY(aView.IsView());
        QVERIFY(!aView.IsDeleted());
        QCOMPARE(aView.Open(0), LNNOERROR);
        // The unit is not selected, so only three of the four documents count.
        QCOMPARE(aView.GetEntryCount(), 3);
        QCOMPARE(aView.SetCacheSize(3), LNNOERROR);
        QStringList listOrder;
        LNVFEntry aEntry;
        // The view keeps a position of its own, which FIRST sets and NEXT moves on; no navigator
        // is needed for a simple walk.
        LNSTATUS uStatus = aView.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry);
        while (uStatus == LNNOERROR)
        {
            QCOMPARE(aEntry.GetType(), 1);
            listOrder << columnText(aEntry, 0);
            uStatus = aView.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry);
        }
        QCOMPARE(uStatus, LNWARN_NOT_FOUND);
        QCOMPARE(listOrder, (QStringList{"adams", "Baker", "carter"})); // case ignored
        // Asking again at the end gives the same answer; the position does not wrap round to the
        // first entry.
        QCOMPARE(aView.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry), LNWARN_NOT_FOUND);

        LNViewFolder aUnits;
        QCOMPARE(aDb.GetViewFolder("($Unit)", &aUnits), LNNOERROR);
        aUnits.Open();
        QCOMPARE(aUnits.GetEntryCount(), 1);
        aUnits.Close();

        // a view that selects nothing
        aDb.CreateViewFolder("Empty", "SELECT Form = \"Nothing\"", columns({"LastName"}));
        LNViewFolder aEmpty;
        aDb.GetViewFolder("Empty", &aEmpty);
        aEmpty.Open();
        QCOMPARE(aEmpty.GetEntryCount(), 0);
        // FIRST in an empty view answers LNERR_NO_ENTRY_AT_POSITION, while running off the end of
        // a filled one answers LNWARN_NOT_FOUND. A loop has to treat both as its end.
        QCOMPARE(aEmpty.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry), LNERR_NO_ENTRY_AT_POSITION);
        LNVFNavigator aNavigator;
        QCOMPARE(aEmpty.GetEntries(&aNavigator), LNNOERROR);
        QCOMPARE(aNavigator.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry), LNERR_NO_ENTRY_AT_POSITION);
        aNavigator = LNVFNavigator();
        aEmpty.Close();

        QCOMPARE(aView.Close(), LNNOERROR);
        QVERIFY(!aView.IsOpen());
        // The handle outlives Close, but it has no entries to give until the view is opened again.
        QCOMPARE(aView.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry), LNERR_NOT_OPEN);
        // The formula is checked when the view is created, not when it is first opened.
        QCOMPARE(aDb.CreateViewFolder("Broken", "SELECT Form = ", columns({"LastName"})), LNERR_FORMULA_SYNTAX);
        aEntry = LNVFEntry();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesViews::findByKey()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-find"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("find.nsf", &aDb), LNNOERROR);
        fill(aDb);
        // Differs from Baker only in case, so both match one key and the company tells them apart.
        addPerson(aDb, QStringLiteral("baker"), QStringLiteral("Other"));
        LNViewFolder aView;
        aDb.GetViewFolder("(OrgaAgentLastName)", &aView);
        aView.Open();
        LNVFEntry aEntry;
        QCOMPARE(aView.Find("BAKER", &aEntry), LNNOERROR);
        LNDocument aDoc;
        QCOMPARE(aEntry.GetDocument(&aDoc), LNNOERROR);
        // An entry hands out its document unopened. The note ID is known before Open, but the case
        // opens the document before it reads items.
        QVERIFY(!aDoc.IsOpen());
        QCOMPARE(aDoc.GetNoteID(), aEntry.GetNoteID());
        QCOMPARE(aDoc.Open(), LNNOERROR);
        LNText aCompany;
        aDoc.GetItem("Company", &aCompany);
        QCOMPARE(toQ(aCompany[0]), QStringLiteral("Brisel")); // the first in view order
        aDoc.Close();

        LNVFNavigator aNavigator;
        QCOMPARE(aView.Find("baker", &aNavigator), LNNOERROR);
        // A navigator filled by Find holds only the matching entries, two here out of the four in
        // the view.
        QCOMPARE(aNavigator.GetEntryCount(), 2);
        QCOMPARE(aNavigator.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry), LNNOERROR);
        QCOMPARE(aNavigator.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry), LNNOERROR);
        QCOMPARE(aNavigator.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry), LNWARN_NOT_FOUND);
        // After a reset the position lies before the first entry, so NEXT gives the first match
        // again and not the second.
        QCOMPARE(aNavigator.ResetPosition(), LNNOERROR);
        QCOMPARE(aNavigator.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry), LNNOERROR);
        QCOMPARE(columnText(aEntry, 2), QStringLiteral("Brisel"));

        QCOMPARE(aView.Find("Nobody", &aEntry), LNWARN_NOT_FOUND);
        // Both forms of Find, for an entry and for a navigator, answer a missing key with the same
        // warning.
        QCOMPARE(aView.Find("Nobody", &aNavigator), LNWARN_NOT_FOUND);
        // a key is matched whole, never as a pattern
        QCOMPARE(aView.Find("bak", &aEntry), LNWARN_NOT_FOUND);
        aNavigator = LNVFNavigator();
        aEntry = LNVFEntry();
        aView.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesViews::viewFollowsSavedDocuments()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-follow"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb, aSecond;
        QCOMPARE(aSession.CreateDatabase("follow.nsf", &aDb), LNNOERROR);
        fill(aDb);
        LNViewFolder aView;
        aDb.GetViewFolder("(OrgaAgentLastName)", &aView);
        aView.Open();
        QCOMPARE(aView.GetEntryCount(), 3);
        addPerson(aDb, QStringLiteral("Dunn"), QStringLiteral("Tarvik"));
        // The view stays open throughout; the new document shows up in it without another Open.
        QCOMPARE(aView.GetEntryCount(), 4);
        // a write through another handle of the same file is seen too
        aSession.GetDatabase("follow.nsf", &aSecond);
        aSecond.Open();
        addPerson(aSecond, QStringLiteral("Evans"), QStringLiteral("Tarvik"));
        LNVFEntry aEntry;
        QCOMPARE(aView.Find("Evans", &aEntry), LNNOERROR);
        // a deleted document leaves the view
        QCOMPARE(aSecond.DeleteNote(aEntry.GetNoteID()), LNNOERROR);
        LNDocument aDoc;
        // The entry was read before the deletion and still exists as an object, but the document
        // it points to is gone.
        QCOMPARE(aEntry.GetDocument(&aDoc), LNWARN_NOT_FOUND);
        QCOMPARE(aView.Find("Evans", &aEntry), LNWARN_NOT_FOUND);
        // Three persons at first, then Dunn and Evans added and Evans deleted again: 3 + 2 - 1 =
        // 4.
        QCOMPARE(aView.GetEntryCount(), 4);
        aEntry = LNVFEntry();
        aView.Close();
        aSecond.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// Views opened again after writes through their own handle read only the
// written documents again; they list what a handle that reads everything lists.
void TestNotesViews::viewsOpenedAfterWritesListWhatAFreshReadLists()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-after-writes"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("writes.nsf", &aDb), LNNOERROR);
        fill(aDb);
        // The views are read once before the writes, so that reading them again has earlier
        // content to bring up to date.
        QCOMPARE(listing(aDb, "(OrgaAgentLastName)", 3).count(), 3);
        QCOMPARE(listing(aDb, "ByCompany", 2).count(), 5);

        LNDocument aDoc;
        LNText aText;
        // A sorted value changed, a document that moves to another view, one
        // that loses a column's item, a new one, a response and a deleted one.
        QVERIFY(openByKey(aDb, "carter", &aDoc));
        aText.SetValue("Zeller");
        QCOMPARE(aDoc.CreateItem("LastName", aText, 8, 0x20000), LNNOERROR);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        aDoc.Close();
        // Each lookup goes through the view that the save before it has just changed, so a stale
        // view would already show here.
        QVERIFY(openByKey(aDb, "Baker", &aDoc));
        aText.SetValue("Unit");
        // With another form the document has to leave the person views and turn up in the unit
        // view.
        QCOMPARE(aDoc.CreateItem("Form", aText, 0, 0x20000), LNNOERROR);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        aDoc.Close();
        QVERIFY(openByKey(aDb, "adams", &aDoc));
        QCOMPARE(aDoc.DeleteItem("Company"), LNNOERROR);
        QCOMPARE(aDoc.Save(), LNNOERROR);
        LNDocument aResponse;
        aDb.CreateDocument("Person", &aResponse);
        aText.SetValue("Reply");
        aResponse.CreateItem("LastName", aText, 8);
        // The parent is still open at this point and is closed only after the response has been
        // saved.
        QCOMPARE(aResponse.MakeResponse(aDoc), LNNOERROR);
        QCOMPARE(aResponse.Save(), LNNOERROR);
        // The response has no FullName and no Company, so its missing columns must come out alike
        // through both handles.
        aResponse.Close();
        aDoc.Close();
        addPerson(aDb, QStringLiteral("Baker"), QStringLiteral("Tarvik"));
        addPerson(aDb, QStringLiteral("Gone"), QStringLiteral("Brisel"));
        QVERIFY(openByKey(aDb, "Gone", &aDoc));
        // The ID is noted while the document is open, as the deletion goes through the database
        // and not through the document.
        const NOTEID iGone = aDoc.GetNoteID();
        aDoc.Close();
        QCOMPARE(aDb.DeleteNote(iGone), LNNOERROR);

        // This handle is opened after all the writes and has no earlier reading to build on, so
        // its listings serve as the measure.
        LNDatabase aFresh;
        QCOMPARE(aSession.GetDatabase("writes.nsf", &aFresh), LNNOERROR);
        QCOMPARE(aFresh.Open(), LNNOERROR);
        const QStringList listPersons = listing(aDb, "(OrgaAgentLastName)", 3);
        // Zeller, adams, Reply and the new Baker are left; the first Baker has become a unit and
        // Gone is deleted.
        QCOMPARE(listPersons.count(), 4);
        QCOMPARE(listPersons, listing(aFresh, "(OrgaAgentLastName)", 3));
        QCOMPARE(listing(aDb, "ByCompany", 2), listing(aFresh, "ByCompany", 2));
        const QStringList listUnits = listing(aDb, "($Unit)", 1);
        // Sales and the Baker that changed its form.
        QCOMPARE(listUnits.count(), 2);
        QCOMPARE(listUnits, listing(aFresh, "($Unit)", 1));
        aFresh.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// Files written before the items lost their index by name keep it: they
// open, and views and searches read from them what they read from a file
// without it, also where a document holds two items of one name (the one
// written first counts) and after a save through each.
void TestNotesViews::fileWithTheOlderIndexByNameAnswersAlike()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-older-index"));
    const QString strNew = aEnv.strData + QStringLiteral("/new.nsf");
    const QString strOld = aEnv.strData + QStringLiteral("/old.nsf");
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("new.nsf", &aDb), LNNOERROR);
        fill(aDb);
        // Closing also gives up the connection, so the SQL and the copy below work on a file
        // nobody else holds open.
        aDb.Close();
    }
    // A second LastName item, written after the first, in one document.
    QVERIFY(runSql(strNew, "INSERT INTO items(note_id, seq, name, lname, type, flags, value) "
                           "SELECT a.note_id, 99, b.name, b.lname, b.type, b.flags, b.value FROM items a, items b "
                           "WHERE a.lname = 'lastname' AND b.lname = 'lastname' AND a.note_id < b.note_id "
                           "ORDER BY a.note_id, b.note_id LIMIT 1"));
    // Only the main file is copied. That is enough because SQLite writes the log back when the
    // last connection closes, so both the database above and the helper's connection must be
    // closed by now. Copying also keeps the note IDs equal, and these are part of each listing.
    QVERIFY(QFile::copy(strNew, strOld));
    QVERIFY(runSql(strOld, "CREATE INDEX items_by_name ON items(lname, note_id)"));
    // The added index is the only difference between the two files, so it alone decides which
    // layout is reported.
    QVERIFY(!NotesStore::hasOlderLayout(strNew));
    QVERIFY(NotesStore::hasOlderLayout(strOld));
    {
        LNDatabase aNew, aOld;
        QCOMPARE(aSession.GetDatabase("new.nsf", &aNew), LNNOERROR);
        QCOMPARE(aSession.GetDatabase("old.nsf", &aOld), LNNOERROR);
        QCOMPARE(aNew.Open(), LNNOERROR);
        QCOMPARE(aOld.Open(), LNNOERROR);
        const QStringList listAnswers = answers(aNew);
        // Three persons, the same three through the alias, one unit, five entries by company (two
        // categories and three persons) and two documents found.
        QCOMPARE(listAnswers.count(), 3 + 3 + 1 + 5 + 2);
        // The second LastName must not come through: the line still shows carter, the item written
        // first.
        QVERIFY2(listAnswers.join(QLatin1Char('\n')).contains(QStringLiteral("|carter|")), qPrintable(listAnswers.join('\n')));
        QCOMPARE(answers(aOld), listAnswers);
        // Both files get the same document, so the new note ID has to be the same in each for the
        // answers to stay equal.
        for (LNDatabase* pDb : {&aNew, &aOld})
            addPerson(*pDb, QStringLiteral("Baker"), QStringLiteral("Brisel"), QStringLiteral("K4"));
        QCOMPARE(answers(aOld), answers(aNew));
        // The new person adds one line to each of four lists: the person view, its alias, the view
        // by company and the search for Brisel. That company already has its category, so no line
        // is added for one.
        QCOMPARE(answers(aNew).count(), listAnswers.count() + 4);
        aNew.Close();
        aOld.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// A save that gives a document items it lacked writes a few pages of the
// file, not one for each new name: a save of a large database gives many
// documents the items they lack, one transaction each.
void TestNotesViews::newItemsOfASavedDocumentWriteFewPages()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-new-items"));
    const QString strFile = aEnv.strData + QStringLiteral("/pages.nsf");
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("pages.nsf", &aDb), LNNOERROR);
        // Enough documents that the items of one name fill pages of their
        // own; all but one hold the items the save adds to that one.
        const int iLacking = 150;
        for (int i = 0; i < 300; ++i)
        {
            LNDocument aDoc;
            QCOMPARE(aDb.CreateDocument("Person", &aDoc), LNNOERROR);
            // The document at index 150 gets Item0 to Item11, all others Item0 to Item27.
            for (int iItem = 0; iItem < 12 + (i == iLacking ? 0 : 16); ++iItem)
            {
                LNText aText;
                aText.SetValue(toLN(QStringLiteral("value %1 of person %2").arg(iItem).arg(i)));
                aDoc.CreateItem(toLN(QStringLiteral("Item%1").arg(iItem)), aText, 8);
            }
            QCOMPARE(aDoc.Save(), LNNOERROR);
            aDoc.Close();
        }
        LNNoteArray aNotes;
        QCOMPARE(aDb.Search(LNFormula("SELECT Form = \"Person\""), &aNotes), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), 300);
        // Picking by index relies on the search listing the notes in the order in which they were
        // created.
        LNNote aNote = aNotes[iLacking];
        aNotes = LNNoteArray();
        QCOMPARE(aNote.Open(0), LNNOERROR);
        // Emptied after the document is opened, so the frames counted later come only from the new
        // items and their save.
        QCOMPARE(walFrames(strFile, true), 0);
        // Adds Item12 to Item27, just the names this document lacks and the other 299 hold.
        for (int iItem = 12; iItem < 12 + 16; ++iItem)
        {
            LNText aText;
            aText.SetValue(toLN(QStringLiteral("new %1").arg(iItem)));
            aNote.CreateItem(toLN(QStringLiteral("Item%1").arg(iItem)), aText, 8);
        }
        QCOMPARE(aNote.Save(), LNNOERROR);
        const int iFrames = walFrames(strFile, false);
        // One page for each of the 16 new names would be at least 16 frames, twice the limit. The
        // lower bound makes sure the save reached the log at all, and it also rejects the -1 of a
        // failed count.
        QVERIFY2(iFrames > 0 && iFrames <= 8, qPrintable(QStringLiteral("%1 pages written").arg(iFrames)));
        aNote.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesViews::categorizedView()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-category"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("cat.nsf", &aDb), LNNOERROR);
        fill(aDb);
        LNViewFolder aView;
        aDb.GetViewFolder("ByCompany", &aView);
        aView.Open();
        // The view counts documents and the navigator counts entries, so the two categories make
        // up the difference between 3 and 5.
        QCOMPARE(aView.GetEntryCount(), 3); // documents only
        LNVFNavigator aNavigator;
        QCOMPARE(aView.GetEntries(&aNavigator), LNNOERROR);
        QCOMPARE(aNavigator.GetEntryCount(), 5);
        QStringList listWalk;
        LNVFEntry aEntry;
        for (LNSTATUS u = aNavigator.GotoFirst(&aEntry); u == LNNOERROR; u = aNavigator.GotoNext(&aEntry))
        {
            LNDocument aDoc;
            QCOMPARE(aEntry.GetDocument(&aDoc), LNNOERROR);
            // Asking a category for its document succeeds but leaves the handle null, so callers
            // have to test the document and not only the status.
            QCOMPARE(aDoc.IsNull(), aEntry.GetType() == LNVFENTRYTYPE_CATEGORY);
            // A category carries its text in the grouped column 0; for a person the last name in
            // column 1 is taken.
            listWalk << QStringLiteral("%1:%2").arg(aEntry.GetType()).arg(columnText(aEntry, aEntry.GetType() == 2 ? 0 : 1));
        }
        // Each category comes before its own documents: Brisel with Baker, then Tarvik with adams
        // and carter in sorted order.
        QCOMPARE(listWalk, (QStringList{"2:Brisel", "1:Baker", "2:Tarvik", "1:adams", "1:carter"}));
        aNavigator = LNVFNavigator();
        aEntry = LNVFEntry();
        aView.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesViews::exportViewColumns()
{
    // The address-book export view, built from a description file.
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-export"));
    QString strError;
    // The database is built straight from the description, without a session, and has to be there
    // before the handle below is opened.
    QVERIFY2(NotesDbBuilder::buildFromFile(QStringLiteral(QM_TEST_DATA_DIR "/names.json"), aEnv.strData + QStringLiteral("/names.nsf"), false, &strError),
             qPrintable(strError));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        aSession.GetDatabase("names.nsf", &aDb);
        QCOMPARE(aDb.Open(), LNNOERROR);
        LNViewFolder aView;
        QCOMPARE(aDb.GetViewFolder("vaQLMExportPersons", &aView), LNNOERROR);
        aView.Open();
        QCOMPARE(aView.GetEntryCount(), 2);
        LNVFEntry aEntry;
        QCOMPARE(aView.GotoEntry(LNVFNAVIGATE_FIRST, &aEntry), LNNOERROR);
        QVERIFY(!aEntry.IsResponse());
        LNItem aItem;
        QCOMPARE(aEntry.GetColumnItem(0, &aItem), LNNOERROR);
        QCOMPARE(aItem.GetType(), LNITEMTYPE_TEXT);
        QCOMPARE(columnText(aEntry, 0), QStringLiteral("Berg"));
        QCOMPARE(aEntry.GetColumnItem(1, &aItem), LNNOERROR);
        // A column keeps the single values of a list; only the helper joins them with a semicolon.
        QCOMPARE(LNText(aItem).GetCount(), 2);
        QCOMPARE(columnText(aEntry, 1), QStringLiteral("CN=Bo Berg/O=Tarvik;Bo Berg"));
        QCOMPARE(columnText(aEntry, 5), QStringLiteral("male"));
        QCOMPARE(columnText(aEntry, 14), QString()); // a column without a formula
        QCOMPARE(aEntry.GetColumnItem(30, &aItem), LNNOERROR);
        // A column also keeps the type of its value, so a date arrives as a date and not as text.
        QCOMPARE(aItem.GetType(), LNITEMTYPE_DATETIMES);
        QCOMPARE(LNDatetimes(aItem)[0].GetYear(), 1971);
        // Columns are counted from 0 and 30 is the last one. An index beyond it is an invalid
        // argument, not an empty column.
        QCOMPARE(aEntry.GetColumnItem(31, &aItem), LNERR_INVALID_ARGUMENT);
        LNDocument aDoc;
        aEntry.GetDocument(&aDoc);
        LNUniversalID aUnid;
        QCOMPARE(aDoc.GetUniversalID(&aUnid), LNNOERROR);
        QCOMPARE(toQ(aUnid.GetText()).size(), 32);
        QCOMPARE(aView.GotoEntry(LNVFNAVIGATE_NEXT, &aEntry), LNNOERROR);
        // Persons and responses share this view, so a reader has to ask each entry which it is.
        QVERIFY(aEntry.IsResponse());
        QCOMPARE(columnText(aEntry, 0), QStringLiteral("Lee"));
        aEntry = LNVFEntry();
        aDoc = LNDocument();
        aView.Close();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

// Each row is a formula and the number of matches among the five documents searchFormulas writes:
// three perspectives with the keys K1 to K3, a text box with the key Say "hi" and the tags blue
// and red, and a response to that box without a key.
void TestNotesViews::searchFormulas_data()
{
    QTest::addColumn<QString>("strFormula");
    QTest::addColumn<int>("iMatches");
    QTest::newRow("form and key") << "SELECT FORM = \"fa_MatrixPerspective\" & Key = \"K1\"" << 1;
    QTest::newRow("form only") << "SELECT FORM = \"fa_MatrixPerspective\"" << 3;
    QTest::newRow("all") << "SELECT @All" << 5;
    QTest::newRow("or") << "SELECT Key = \"K1\" | Key = \"K3\"" << 2;
    // Only the two text box documents are left: the box and its response.
    QTest::newRow("not") << "SELECT !(Form = \"fa_MatrixPerspective\")" << 2;
    QTest::newRow("not equal") << "SELECT Form != \"fa_MatrixPerspective\"" << 2;
    // The parentheses group the two keys, and both of them belong to perspectives.
    QTest::newRow("parentheses") << "SELECT (Key = \"K1\" | Key = \"K2\") & Form = \"fa_MatrixPerspective\"" << 2;
    QTest::newRow("values are case-sensitive") << "SELECT Key = \"k1\"" << 0;
    QTest::newRow("item names are not") << "SELECT kEy = \"K1\"" << 1;
    QTest::newRow("missing item is empty") << "SELECT Nothing = \"\" & Form = \"fa_MatrixTextBox\"" << 2;
    // The box holds blue and red; one equal value in the list is enough for a match.
    QTest::newRow("list item, any value") << "SELECT Tags = \"red\"" << 1;
    // After C++ unescaping the formula still holds backslashes before the inner quotes, which make
    // them part of the text.
    QTest::newRow("quoted quote") << "SELECT Key = \"Say \\\"hi\\\"\"" << 1;
    // The escaped quotes keep everything in one literal that no key equals. If the first of them
    // ended the text, @All would match all five documents.
    QTest::newRow("injection stays data") << "SELECT Key = \"x\\\" | @All | Key = \\\"y\"" << 0;
    QTest::newRow("formula text in a value is data") << "SELECT Key = \"@All\"" << 0;
    // Looks for a part of the value, where the equals sign compares it whole: hi lies inside Say
    // "hi".
    QTest::newRow("contains") << "SELECT @Contains(Key; \"hi\")" << 1;
    QTest::newRow("responses") << "SELECT @IsResponseDoc" << 1;
    QTest::newRow("without SELECT") << "Form = \"fa_MatrixTextBox\"" << 2;
}

void TestNotesViews::searchFormulas()
{
    QFETCH(QString, strFormula);
    QFETCH(int, iMatches);
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-search"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("search.nsf", &aDb), LNNOERROR);
        // Changing any of these documents shifts the expected counts of several rows at once.
        addPerson(aDb, QStringLiteral("P1"), QStringLiteral("T"), QStringLiteral("K1"), QStringLiteral("fa_MatrixPerspective"));
        addPerson(aDb, QStringLiteral("P2"), QStringLiteral("T"), QStringLiteral("K2"), QStringLiteral("fa_MatrixPerspective"));
        addPerson(aDb, QStringLiteral("P3"), QStringLiteral("T"), QStringLiteral("K3"), QStringLiteral("fa_MatrixPerspective"));
        LNDocument aBox, aReply;
        aDb.CreateDocument("fa_MatrixTextBox", &aBox);
        LNText aKey;
        aKey.SetValue("Say \"hi\"");
        aBox.CreateItem("Key", aKey, 8);
        LNText aTags;
        aTags.Append("blue");
        aTags.Append("red");
        aBox.CreateItem("Tags", aTags, 8);
        aBox.Save();
        aDb.CreateDocument("fa_MatrixTextBox", &aReply);
        // The box is saved and still open when the response is tied to it.
        aReply.MakeResponse(aBox);
        aReply.Save();
        aBox.Close();
        aReply.Close();

        LNNoteArray aNotes;
        QCOMPARE(aDb.Search(LNFormula(toLN(strFormula)), &aNotes), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), iMatches);
        for (int i = 0; i < aNotes.GetCount(); ++i)
        {
            LNNote aNote = aNotes[i];
            QVERIFY(!aNote.IsNull());
            // A search returns notes that are not open yet; their items are read only after Open.
            QVERIFY(!aNote.IsOpen());
            QCOMPARE(aNote.Open(0), LNNOERROR);
            // A note can be taken as a document, and closing the document closes the note opened
            // above.
            LNDocument aDoc(aNote);
            QVERIFY(!aDoc.IsNull());
            aDoc.Close();
        }
        // The array still holds a handle to each note found, so it is emptied before the database
        // closes.
        aNotes = LNNoteArray();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesViews::searchLimitAndErrors()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-limit"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("limit.nsf", &aDb), LNNOERROR);
        for (int i = 0; i < 5; ++i)
            addPerson(aDb, QStringLiteral("P%1").arg(i), QStringLiteral("T"), QStringLiteral("K"), QStringLiteral("AdminKeywords"));
        LNSearchOptions aOptions;
        aOptions.SetMaxNotes(2);
        LNNoteArray aNotes;
        QCOMPARE(aDb.Search(LNFormula("SELECT FORM = \"AdminKeywords\""), &aNotes, &aOptions), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), 2);
        // Within the limit the notes come in ascending order of their IDs.
        QVERIFY(aNotes[0].GetNoteID() < aNotes[1].GetNoteID());
        // Zero lifts the limit, so all five come back.
        aOptions.SetMaxNotes(0);
        QCOMPARE(aDb.Search(LNFormula("SELECT FORM = \"AdminKeywords\""), &aNotes, &aOptions), LNNOERROR);
        QCOMPARE(aNotes.GetCount(), 5);
        // Among the broken forms are a text without its closing quote, an open parenthesis, an
        // unknown function, a comparison without a right side and two values without an operator
        // between them.
        const char* const apszBroken[] = {"SELECT FORM = \"AdminKeywords", "SELECT (Form = \"a\"", "SELECT @Unknown",
                                          "SELECT Form = ", "", "SELECT Form = \"a\" \"b\""};
        for (const char* pszFormula : apszBroken)
        {
            QCOMPARE(aDb.Search(LNFormula(pszFormula), &aNotes), LNERR_FORMULA_SYNTAX);
            // The array held five notes from the search before; a failed search must not leave old
            // results in it.
            QCOMPARE(aNotes.GetCount(), 0);
        }
        // deeply nested input is refused, not recursed into
        const QString strDeep = QStringLiteral("SELECT ") + QString(5000, QLatin1Char('(')) + QStringLiteral("@All") +
                                QString(5000, QLatin1Char(')'));
        // The parentheses are balanced, so nothing but the depth can be refused. A parser that
        // recursed for each of the 5000 levels could run out of stack.
        QCOMPARE(aDb.Search(LNFormula(toLN(strDeep)), &aNotes), LNERR_FORMULA_SYNTAX);
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesViews::sharedFieldFormula()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-shared"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("shared.nsf", &aDb), LNNOERROR);
        QVERIFY(!aDb.SharedFieldExists("TmpBriselLanguageCode"));
        LNSharedField aField;
        // A missing shared field is an error, unlike a missing view, which is only a warning.
        QCOMPARE(aDb.GetSharedField("TmpBriselLanguageCode", &aField), LNERR_OBJECT_NOT_FOUND);
        // The inner quotes belong to the formula: it is a text constant that evaluates to DE, not
        // the name of an item.
        QCOMPARE(aDb.CreateSharedField("TmpBriselLanguageCode", "\"DE\""), LNNOERROR);
        QCOMPARE(aDb.CreateSharedField("Empty", ""), LNNOERROR);
        QVERIFY(aDb.SharedFieldExists("TmpBriselLanguageCode"));
        QCOMPARE(aDb.GetSharedField("TmpBriselLanguageCode", &aField), LNNOERROR);
        LNFormField aFormField;
        // The handle is valid already, but its field can be read only after Open.
        QCOMPARE(aField.GetField(&aFormField), LNERR_NOT_OPEN);
        QCOMPARE(aField.Open(0), LNNOERROR);
        QCOMPARE(aField.GetField(&aFormField), LNNOERROR);
        LNFormula aFormula = aFormField.GetValueFormula();
        QVERIFY(!aFormula.IsNull());
        LNText aValue;
        // A constant needs no document to be evaluated on.
        QCOMPARE(aFormula.Evaluate(&aValue), LNNOERROR);
        LNString strValue;
        aValue.GetText(&strValue, ";");
        QCOMPARE(toQ(strValue), QStringLiteral("DE"));
        aField.Close();
        QCOMPARE(aDb.GetSharedField("Empty", &aField), LNNOERROR);
        aField.Open();
        aField.GetField(&aFormField);
        QVERIFY(aFormField.GetValueFormula().IsNull());
        aField.Close();
        // a formula evaluated on a document
        LNDocument aDoc;
        aDb.CreateDocument("Person", &aDoc);
        LNText aName;
        aName.SetValue("Lee");
        aDoc.CreateItem("LastName", aName);
        LNText aResult;
        // The document has not been saved, so the item is read from the open object: Lee becomes
        // LEE, and the mark is appended.
        QCOMPARE(LNFormula("@UpperCase(LastName) + \"!\"").Evaluate(&aResult, &aDoc), LNNOERROR);
        aResult.GetText(&strValue, ";");
        QCOMPARE(toQ(strValue), QStringLiteral("LEE!"));
        // Both handles live on in this block, so they are emptied before the database closes.
        aDoc = LNDocument();
        aField = LNSharedField();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}

void TestNotesViews::databaseIcon()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("views-icon"));
    LNNotesSession aSession;
    QVERIFY(startSession(&aSession, aEnv));
    {
        LNDatabase aDb;
        QCOMPARE(aSession.CreateDatabase("icon.nsf", &aDb), LNNOERROR);
        LNNote aIcon;
        // A new database has no icon until one is set; that is a warning and leaves nothing to
        // open.
        QCOMPARE(aDb.GetIcon(&aIcon), LNWARN_NOT_FOUND);
        // 8 + 128 + 512 make 648 bytes. Values near the start and in the very last byte make a
        // shifted or shortened copy show up in the comparison.
        QByteArray aBitmap(8 + 128 + 512, '\0');
        aBitmap[3] = 32;
        aBitmap[4] = 32;
        aBitmap[aBitmap.size() - 1] = 0x12;
        QCOMPARE(aDb.SetIconBitmap(aBitmap.constData(), aBitmap.size()), LNNOERROR);
        QCOMPARE(aDb.GetIcon(&aIcon), LNNOERROR);
        QCOMPARE(aIcon.Open(0), LNNOERROR);
        QVERIFY(aIcon.HasItem("IconBitmap"));
        LNItem aItem;
        QCOMPARE(aIcon.GetItem("IconBitmap", &aItem), LNNOERROR);
        QVERIFY(aItem.IsType(6));
        QCOMPARE(aItem.GetValueSize(), aBitmap.size());
        // The buffer is larger than the value, so only its first 648 bytes are compared.
        QByteArray aRead(1024, '\0');
        QCOMPARE(aItem.GetValue(0, aItem.GetValueSize(), aRead.data()), LNNOERROR);
        QCOMPARE(aRead.left(aBitmap.size()), aBitmap);
        aIcon.Close();
        // the icon is no document
        LNDocument aDoc;
        // The note exists and its ID can still be read after Close, so the answer is a status of
        // its own and not LNWARN_NOT_FOUND.
        QCOMPARE(aDb.GetDocument(aIcon.GetNoteID(), &aDoc), LNERR_NOT_A_DOCUMENT);
        aIcon = LNNote();
        aItem = LNItem();
        aDb.Close();
    }
    QCOMPARE(aSession.Term(1), LNNOERROR);
}
