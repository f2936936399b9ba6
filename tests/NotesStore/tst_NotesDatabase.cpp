/*
 * Exercises the Notes database class and its tables against small databases described in JSON. A
 * test builds a description, opens it through NotesDatabaseFixture, often injects a fault or
 * switches on the journal, and then compares records, log entries and recorded calls. Setup must
 * come in that order, since faults and journal would otherwise also meet the calls made while
 * opening. Databases are declared after their fixture and so are destroyed before the back end
 * that opened them. Tables are left to the database, while records found by a search are deleted
 * by the test.
 */
#include "tst_NotesDatabase.h"

#include "LogCapture.h"
#include "NotesDatabaseFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/DatabaseACL.h"
#include "DBInterfaces/NSF/DBDatabaseNSF.h"
#include "DBInterfaces/NSF/DBTableNSF.h"
#include "DBInterfaces/NSF/FormulaText.h"
#include "DBInterfaces/NSF/NotesInterface.h"

#include <QJsonArray>
#include <QLocale>
#include <QtTest>

#include <memory>

namespace
{
// Without a unit the Unit item is left out altogether instead of being stored empty.
QJsonObject person(const QString& strLastName, const QString& strFirstName, const QString& strUnit = QString())
{
    QJsonObject aItems{{QStringLiteral("LastName"), strLastName}, {QStringLiteral("FirstName"), strFirstName}};
    if (!strUnit.isEmpty())
        aItems.insert(QStringLiteral("Unit"), strUnit);
    return {{QStringLiteral("form"), QStringLiteral("Person")}, {QStringLiteral("items"), aItems}};
}

// The six views of the standard layout (all of them, or all but one), the
// hidden settings document, the language field and a few persons.
QJsonObject standardLayout(const QString& strLeaveOut = QString())
{
    QJsonArray aViews;
    // The names have to match the store's own spelling letter by letter, including Rescource;
    // standardLayoutRecognised looks for the same strings in the journal.
    const QStringList strListViews = {QStringLiteral("(OrgaAgentLastName)"), QStringLiteral("($Workgroup)"),
                                      QStringLiteral("($Unit)"),             QStringLiteral("($Role)"),
                                      QStringLiteral("(OrgaSachRescource)"), QStringLiteral("($AllOrgaTypes)")};
    for (const QString& strView : strListViews)
        if (strView != strLeaveOut)
            aViews.append(view(strView, QStringLiteral("Person"), {QStringLiteral("LastName")}));
    // Added outside the loop, so strLeaveOut cannot remove it. It selects the AdminSettings
    // document appended below, from which factsOfTheDatabase expects the Status values.
    aViews.append(view(QStringLiteral("va_HiddenAdminBriselConfSet"), QStringLiteral("AdminSettings"),
                       {QStringLiteral("Key")}));
    QJsonArray aDocuments = {person(QStringLiteral("Lee"), QStringLiteral("Anna")),
                             person(QStringLiteral("Berg"), QStringLiteral("Jon"))};
    aDocuments.append(QJsonObject{
        {QStringLiteral("form"), QStringLiteral("AdminSettings")},
        {QStringLiteral("items"),
         QJsonObject{{QStringLiteral("Key"), QStringLiteral("SC")},
                     {QStringLiteral("Status"), QJsonArray{QStringLiteral("Released"), QStringLiteral("2026")}}}}});
    // The inner quotes of the shared field's formula belong to the formula language: \"DE\" is a
    // text constant that evaluates to DE, while a bare DE would be read as a field name.
    return {{QStringLiteral("title"), QStringLiteral("Tarvik Organisation")},
            {QStringLiteral("replicaId"), QStringLiteral("C1257A2B:0036F1E4")},
            {QStringLiteral("views"), aViews},
            {QStringLiteral("sharedFields"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("TmpBriselLanguageCode")},
                                    {QStringLiteral("formula"), QStringLiteral("\"DE\"")}}}},
            {QStringLiteral("documents"), aDocuments}};
}
} // namespace

void TestNotesDatabase::init()
{
    NotesStoreTest::reset();
}

// Runs once the test's locals are destroyed, so a record or database that a test forgot to delete
// shows up here as a count above zero.
void TestNotesDatabase::cleanup()
{
    // Closing a database releases every view, note and the database itself.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

// Reads the plain properties of one standard database, including the answers for things that are
// not there: an unknown setting gives an empty list, and a table type without views gives no
// names.
void TestNotesDatabase::factsOfTheDatabase()
{
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-facts"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), standardLayout()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("orga.nsf")));
    QVERIFY(pDB);
    QCOMPARE(pDB->getInterfaceType(), INTF_NOTES);
    QCOMPARE(pDB->getTitle(), QStringLiteral("Tarvik Organisation"));
    // The second half of the replica stamp comes first.
    QCOMPARE(pDB->getReplicaID(), QStringLiteral("C1257A2B:0036F1E4"));
    // "DE" names the language as "de" does.
    QCOMPARE(pDB->getLanguageCode(), static_cast<int>(QLocale::German));
    // The item holds a list, and both values come back as separate strings in their stored order.
    QCOMPARE(pDB->getGlobalSetting(QStringLiteral("Status")),
             QStringList({QStringLiteral("Released"), QStringLiteral("2026")}));
    QCOMPARE(pDB->getGlobalSetting(QStringLiteral("NoSuchItem")), QStringList());
    QVERIFY(pDB->getSizeBytes() > 0);
    // The name is the relative one handed to open, not the full path of the file in the data
    // directory.
    QCOMPARE(pDB->getFileNameAndPath(), QStringLiteral("orga.nsf"));
    // These are candidate names, not views found: the layout has only the second one, yet both are
    // listed.
    QCOMPARE(pDB->getTableNames(DB_TABLE_MATERIALS),
             QStringList({QStringLiteral("va_MaterialResource"), QStringLiteral("(OrgaSachRescource)")}));
    QCOMPARE(pDB->getTableNames(DB_TABLE_SERVERS), QStringList());
    // Setting the replica ID is refused for a Notes database, whatever facts it reports when read.
    QVERIFY(!pDB->setReplicaID(QStringLiteral("0000000000000000")));
    QCOMPARE(pDB->getAddressbookType(), 0);
}

// The stored level is the Notes level plus one, so level 3 is expected as 4, while the flags pass
// through unchanged, as 0x5 does in the last row. The 1 given for level 0 is not compared, because
// accessLevels returns before it reads an ACL.
void TestNotesDatabase::accessLevels_data()
{
    QTest::addColumn<int>("iNotesLevel");
    QTest::addColumn<int>("iFlags");
    QTest::addColumn<int>("iStored");
    for (int iLevel = 0; iLevel <= 6; ++iLevel)
        QTest::addRow("level %d", iLevel) << iLevel << 0 << iLevel + 1;
    QTest::newRow("author, no create, no delete") << 3 << 0x5 << 4;
}

void TestNotesDatabase::accessLevels()
{
    QFETCH(int, iNotesLevel);
    QFETCH(int, iFlags);
    QFETCH(int, iStored);
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-access"));
    QJsonObject aDescription = standardLayout();
    // The entry carries the name of the user the session runs as, the same that
    // answersThroughItsSession reads; an entry for someone else would not set this user's level.
    aDescription.insert(QStringLiteral("access"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("CN=Anna Lee/OU=Sales/O=Tarvik")},
                                               {QStringLiteral("level"), iNotesLevel},
                                               {QStringLiteral("flags"), iFlags}}});
    QVERIFY(aFixture.build(QStringLiteral("acl.nsf"), aDescription));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("acl.nsf")));
    if (iNotesLevel == 0)
    {
        // No access: the stand-in refuses the database itself.
        QVERIFY(!pDB);
        return;
    }
    QVERIFY(pDB);
    DatabaseACL aACL;
    QVERIFY(pDB->loadDatabaseACL(&aACL));
    QCOMPARE(aACL.getAccessLevel(), iStored);
    QCOMPARE(aACL.getAccessFlags(), iFlags);
}

// The check asks for the six views in a fixed order and stops at the first one missing. Without
// ($Role), the fourth, it makes four queries; without the last it makes six, as many as for a
// complete layout, but answers false.
void TestNotesDatabase::standardLayoutRecognised_data()
{
    QTest::addColumn<QString>("strLeaveOut");
    QTest::addColumn<bool>("bStandard");
    QTest::addColumn<int>("iQueries");
    QTest::newRow("all six views") << QString() << true << 6;
    QTest::newRow("no person view: one query") << QStringLiteral("(OrgaAgentLastName)") << false << 1;
    QTest::newRow("no view of all documents") << QStringLiteral("($AllOrgaTypes)") << false << 6;
    QTest::newRow("no role view") << QStringLiteral("($Role)") << false << 4;
}

void TestNotesDatabase::standardLayoutRecognised()
{
    QFETCH(QString, strLeaveOut);
    QFETCH(bool, bStandard);
    QFETCH(int, iQueries);
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-layout"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), standardLayout(strLeaveOut)));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("orga.nsf")));
    QVERIFY(pDB);
    // Enabled only after opening, so that the count covers the queries of the layout check alone.
    NotesControl::setJournalEnabled(true);
    QCOMPARE(pDB->isRegularBriselOrganizationDB(), bStandard);
    const std::vector<std::string> listQueries = NotesControl::journalOf("LNDatabase::ViewFolderExists");
    QCOMPARE(static_cast<int>(listQueries.size()), iQueries);
    const QStringList strListOrder = {QStringLiteral("(OrgaAgentLastName)"), QStringLiteral("($Workgroup)"),
                                      QStringLiteral("($Unit)"),             QStringLiteral("($Role)"),
                                      QStringLiteral("(OrgaSachRescource)"), QStringLiteral("($AllOrgaTypes)")};
    // For a stopped check only the first iQueries names are compared: with 4 the loop ends at
    // ($Role). The size check above keeps at() within the journal.
    for (int i = 0; i < iQueries; ++i)
        QVERIFY2(QString::fromStdString(listQueries.at(static_cast<size_t>(i))).contains(strListOrder.at(i)),
                 listQueries.at(static_cast<size_t>(i)).c_str());
}

// Search values containing a quote or a backslash must reach the formula escaped and come back
// unchanged. The same formula is put to the search for many records and to the one for a single
// record. The end of the test covers an empty result and a limit.
void TestNotesDatabase::searchesQuoteTheirValues()
{
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-search"));
    QJsonObject aDescription = standardLayout();
    QJsonArray aDocuments = aDescription.value(QStringLiteral("documents")).toArray();
    aDocuments.append(person(QStringLiteral("O\"Brien"), QStringLiteral("Kate")));
    // A decoy: if the quote in O\"Brien ended the text early, the value left would be O, which is
    // this person's name.
    aDocuments.append(person(QStringLiteral("O"), QStringLiteral("Tom")));
    aDocuments.append(person(QStringLiteral("back\\slash"), QStringLiteral("Ed")));
    aDescription.insert(QStringLiteral("documents"), aDocuments);
    QVERIFY(aFixture.build(QStringLiteral("search.nsf"), aDescription));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("search.nsf")));
    QVERIFY(pDB);
    for (const QString& strKey : {QStringLiteral("O\"Brien"), QStringLiteral("back\\slash")})
    {
        // In a formula's text constant the backslash escapes the next character, so both the quote
        // and the backslash itself need one in front.
        const QString strFormula = QStringLiteral("SELECT LastName = ") + FormulaText::quote(strKey);
        // A limit of -1 means no limit, in contrast to the 2 passed at the end of the test.
        QVarLengthArray<DataSet*, 256> aFound = pDB->getDocumentsBySearchFormula(strFormula, DATA_SET_PERSON, -1);
        QCOMPARE(aFound.size(), 1);
        QCOMPARE(aFound.at(0)->loadTextField(QStringLiteral("LastName")), strKey);
        // The search hands its records over to the caller; cleanup would count those not deleted.
        qDeleteAll(aFound);
        std::unique_ptr<DataSet> pOne(pDB->getDocumentBySearchFormula(strFormula, DATA_SET_PERSON));
        QVERIFY(pOne);
        // Only one of the two keys begins with O, so the first letter tells which first name
        // belongs to it.
        QCOMPARE(pOne->loadTextField(QStringLiteral("FirstName")),
                 strKey.startsWith(QLatin1Char('O')) ? QStringLiteral("Kate") : QStringLiteral("Ed"));
    }
    // Nothing found is no error.
    LogCapture aLog;
    QVERIFY(!pDB->getDocumentBySearchFormula(QStringLiteral("SELECT LastName = \"Nobody\""), DATA_SET_PERSON));
    QCOMPARE(pDB->getDocumentsBySearchFormula(QStringLiteral("SELECT LastName = \"Nobody\""), DATA_SET_PERSON, -1)
                 .size(),
             0);
    QCOMPARE(aLog.errors(), QStringList());
    // A limit caps the records.
    QVarLengthArray<DataSet*, 256> aTwo =
        pDB->getDocumentsBySearchFormula(QStringLiteral("SELECT Form = \"Person\""), DATA_SET_PERSON, 2);
    // Five documents have the form Person, two from the layout and three added here, so two
    // records show that the limit took effect.
    QCOMPARE(aTwo.size(), 2);
    qDeleteAll(aTwo);
}

// One unreadable note must not spoil a whole search. Of the layout's two persons one is lost, one
// valid record remains, and the log holds a single error with the status code.
void TestNotesDatabase::manyDocumentSearchSkipsANoteThatDoesNotOpen()
{
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-search-open"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), standardLayout()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("orga.nsf")));
    QVERIFY(pDB);
    LogCapture aLog;
    // The first found note does not open: the other person still comes back.
    NotesControl::injectStatus("LNNote::Open", LNERR_DATABASE_IO, 1, 0);
    QVarLengthArray<DataSet*, 256> aFound =
        pDB->getDocumentsBySearchFormula(QStringLiteral("SELECT Form = \"Person\""), DATA_SET_PERSON, -1);
    QCOMPARE(aFound.size(), 1);
    QVERIFY(aFound.at(0)->isValid());
    qDeleteAll(aFound);
    QCOMPARE(aLog.errors().count(), 1);
    QVERIFY(aLog.errors().first().contains(NotesStoreTest::code(LNERR_DATABASE_IO)));
}

// Walks a categorized view twice, by records and by raw entries. The five documents fall into the
// categories Admin, Finance and Sales, so the view has eight rows, and each walk must yield just
// the five documents.
void TestNotesDatabase::categorizedViewIsWalkedWhole()
{
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-categories"));
    QJsonArray aDocuments;
    const QStringList strListUnits = {QStringLiteral("Sales"), QStringLiteral("Admin"), QStringLiteral("Sales"),
                                      QStringLiteral("Finance"), QStringLiteral("Admin")};
    for (int i = 0; i < strListUnits.count(); ++i)
        aDocuments.append(person(QStringLiteral("Person%1").arg(i), QStringLiteral("P"), strListUnits.at(i)));
    const QJsonObject aDescription{
        {QStringLiteral("views"),
         QJsonArray{view(QStringLiteral("ByUnit"), QStringLiteral("Person"),
                         {QStringLiteral("Unit"), QStringLiteral("LastName")}, true)}},
        {QStringLiteral("documents"), aDocuments}};
    QVERIFY(aFixture.build(QStringLiteral("cat.nsf"), aDescription));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("cat.nsf")));
    QVERIFY(pDB);
    // The names are tried in turn: Missing does not exist, so the table opened is ByUnit.
    DBTable* pTable = pDB->openTable(DB_TABLE_UNSPECIFIED, QStringList{QStringLiteral("Missing"), QStringLiteral("ByUnit")},
                                     false);
    QVERIFY(pTable);
    QCOMPARE(pTable->getTableName(), QStringLiteral("ByUnit"));
    // Three categories stand before, between and after the documents.
    QStringList strListRead;
    // One record object serves the whole walk. getNextDocument loads the next document into it and
    // returns the same pointer, or deletes it at the end and returns null, so the test neither
    // keeps nor deletes it.
    DataSet* pFirst = pTable->getFirstDocument();
    QVERIFY(pFirst);
    DataSet* pDataSet = pFirst;
    while (pDataSet)
    {
        strListRead.append(pDataSet->loadTextField(QStringLiteral("LastName")));
        DataSet* pNext = pTable->getNextDocument(pDataSet);
        // The walk moves the one record it handed out.
        QVERIFY(!pNext || pNext == pFirst);
        pDataSet = pNext;
    }
    QCOMPARE(strListRead.count(), 5);
    // A null record ends the loop both at the end of the view and on an error; only this flag
    // tells them apart.
    QVERIFY(!pTable->hasWalkFailed());
    // The view orders by unit, so Person1 and Person4 of Admin come before Person0 of Sales;
    // sorting makes the check independent of that.
    strListRead.sort();
    QCOMPARE(strListRead.first(), QStringLiteral("Person0"));

    // The entries of the view skip the categories as well.
    DBTableNSF* pNSFTable = qobject_cast<DBTableNSF*>(pTable);
    QVERIFY(pNSFTable);
    int iEntries = 0;
    // The entry walk signals its end with a null entry instead of a null pointer.
    for (LNVFEntry aEntry = pNSFTable->getFirstEntry(); !aEntry.IsNull(); aEntry = pNSFTable->getNextEntry())
    {
        QCOMPARE(aEntry.GetType(), static_cast<LNINT>(LNVFENTRYTYPE_DOCUMENT));
        ++iEntries;
    }
    QCOMPARE(iEntries, 5);
    QVERIFY(!pNSFTable->hasWalkFailed());
}

// Lets the step to the second of two persons fail and then repeats the walk. Both the failure and
// the true end return null and delete the record passed in, so pDataSet must not be used again
// until getFirstDocument has given a new one. hasWalkFailed is true after the first walk and false
// from the start of the second.
void TestNotesDatabase::walkThatFailsIsToldFromItsEnd()
{
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-walk-fails"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), standardLayout()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("orga.nsf")));
    QVERIFY(pDB);
    DBTable* pTable = pDB->loadPersonsTable(false);
    QVERIFY(pTable);
    QCOMPARE(pTable->countDocuments(), 2);
    DataSet* pDataSet = pTable->getFirstDocument();
    QVERIFY(pDataSet);
    LogCapture aLog;
    // Injected after the first record has been fetched, so the fault meets the move to the next
    // entry.
    NotesControl::injectStatus("LNViewFolder::GotoEntry", LNERR_DATABASE_IO);
    // The record handed in is deleted on the failure, as at the end.
    QVERIFY(!pTable->getNextDocument(pDataSet));
    QVERIFY(pTable->hasWalkFailed());
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Could not open next document in IBM Notes view. ") +
                                                       NotesInterface::getErrorCodeText(LNERR_DATABASE_IO)));
    // A new walk starts clean and ends at the end of the view.
    pDataSet = pTable->getFirstDocument();
    QVERIFY(pDataSet);
    QVERIFY(!pTable->hasWalkFailed());
    pDataSet = pTable->getNextDocument(pDataSet);
    QVERIFY(pDataSet);
    QVERIFY(!pTable->getNextDocument(pDataSet));
    QVERIFY(!pTable->hasWalkFailed());
}

// Looks up documents by the first sorted column of the persons view: a key shared by four
// documents, one that matches nothing, and one written in another case.
void TestNotesDatabase::keySearches()
{
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-keys"));
    QJsonArray aDocuments;
    for (int i = 0; i < 4; ++i)
        aDocuments.append(person(QStringLiteral("Smith"), QStringLiteral("No%1").arg(i)));
    aDocuments.append(person(QStringLiteral("Jones"), QStringLiteral("Ann")));
    const QJsonObject aDescription{
        {QStringLiteral("views"),
         QJsonArray{view(QStringLiteral("(OrgaAgentLastName)"), QStringLiteral("Person"), {QStringLiteral("LastName")})}},
        {QStringLiteral("documents"), aDocuments}};
    QVERIFY(aFixture.build(QStringLiteral("keys.nsf"), aDescription));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("keys.nsf")));
    QVERIFY(pDB);
    DBTable* pTable = pDB->loadPersonsTable(false);
    QVERIFY(pTable);
    // All four documents filed under the same key are returned, not just the first match, and the
    // caller owns them.
    QList<DataSet*> listFound = pTable->findDocumentsByKey(DATA_SET_PERSON, QStringLiteral("Smith"));
    QCOMPARE(listFound.count(), 4);
    // The records report an unspecified type although DATA_SET_PERSON was passed to the search.
    for (DataSet* pDataSet : listFound)
        QCOMPARE(pDataSet->getDataSetType(), DATA_SET_UNSPECIFIED);
    qDeleteAll(listFound);
    // A document that does not open is left out, never listed as null.
    NotesControl::injectStatus("LNDatabase::GetDocument", LNERR_DATABASE_IO, 1, 1);
    listFound = pTable->findDocumentsByKey(DATA_SET_PERSON, QStringLiteral("Smith"));
    // Four documents match and one fails to open, which leaves three.
    QCOMPARE(listFound.count(), 3);
    QVERIFY(!listFound.contains(nullptr));
    qDeleteAll(listFound);
    // Removes the injected fault so that it cannot disturb the single lookups below.
    NotesControl::clearFaults();

    LogCapture aLog;
    // A key without a match is an ordinary answer: null, with neither an error nor a warning in
    // the log.
    QVERIFY(!pTable->findDocumentByKey(DATA_SET_UNSPECIFIED, QStringLiteral("Nobody")));
    QCOMPARE(aLog.errors(), QStringList());
    QCOMPARE(aLog.warnings(), QStringList());
    // Finds Jones by the lower-case key, so the lookup ignores case. The pointer is declared after
    // pDB and therefore releases its record before the database closes.
    std::unique_ptr<DataSet> pJones(pTable->findDocumentByKey(DATA_SET_UNSPECIFIED, QStringLiteral("jones")));
    QVERIFY(pJones);
    QCOMPARE(pJones->loadTextField(QStringLiteral("FirstName")), QStringLiteral("Ann"));
    QList<int> listNone;
    // An empty list of note IDs counts as success, since there is nothing to delete.
    QVERIFY(pTable->deleteTheseDataSetsByNoteID(&listNone));
}

// openDatabase answers null both when it is given neither path nor replica ID and when the named
// file does not exist.
void TestNotesDatabase::noDatabaseWithoutPathOrReplicaID()
{
    // Used only for its environment and the notes.ini setting, which must be in place before
    // aNotes starts its session.
    NotesDatabaseFixture aFixture(QStringLiteral("nsf-nothing"));
    // Its own factory instead of the fixture's open, which passes true as the last argument where
    // these calls pass false.
    DBInterface aNotes(INTF_NOTES);
    QVERIFY(!aNotes.openDatabase(QString(), QString(), QString(), nullptr, false));
    // A database that does not exist gives none either, and leaves nothing open.
    QVERIFY(!aNotes.openDatabase(QString(), QStringLiteral("missing.nsf"), QString(), nullptr, false));
}
