/*
 * Builds small Notes databases from JSON, opens them through DBDatabase and checks what the
 * DataSetNSF records read, refuse and save. Nearly every test takes the same path: a fixture with
 * its own name, build(), open(), then a record found by search, walk or note ID. Failures are
 * produced by injecting a status for a named library call, and their effect is read from the log
 * or the recorded prompts. Databases and records are held by locals of the test, since cleanup()
 * expects no live Notes object once the test function has returned.
 */
#include "tst_NotesRecords.h"

#include "LogCapture.h"
#include "NotesDatabaseFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/NSF/DataSetNSF.h"

#include <QFile>
#include <QJsonArray>
#include <QtTest>

#include <memory>

namespace
{
// One person with items of every kind the readers meet, and a response to it.
QJsonObject recordsDatabase()
{
    // Each item is there for one rule. Count is 3.99 and Negative is -2.9 so that truncation and
    // rounding give different integers. CountText holds a number as text, and DateDots and
    // DateSlashes both mean 1 February. Tests depend on these exact values, so a new case is
    // better served by a new item than by a changed one.
    const QJsonObject aItems{
        {QStringLiteral("LastName"), QStringLiteral("Lee")},
        {QStringLiteral("Pair"), QJsonArray{QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("Joined"), QStringLiteral("a , b,c")},
        {QStringLiteral("Company"), QJsonArray{QStringLiteral("Smith, Jones & Co"), QStringLiteral("Lee, Anna")}},
        {QStringLiteral("Rich"), QJsonObject{{QStringLiteral("type"), QStringLiteral("richtext")},
                                             {QStringLiteral("text"), QStringLiteral("Long comment")}}},
        {QStringLiteral("Count"), 3.99},
        {QStringLiteral("Negative"), -2.9},
        {QStringLiteral("CountText"), QStringLiteral("42")},
        {QStringLiteral("Word"), QStringLiteral("abc")},
        {QStringLiteral("Lsa"), QStringLiteral("#~#North#x")},
        {QStringLiteral("DateDots"), QStringLiteral("1.2.2015")},
        {QStringLiteral("DateSlashes"), QStringLiteral("1/2/2015")},
        {QStringLiteral("DateIso"), QStringLiteral("2015-02-01")},
        {QStringLiteral("DateBad"), QStringLiteral("31.2.2015")},
        {QStringLiteral("Stamp"), QJsonObject{{QStringLiteral("type"), QStringLiteral("datetime")},
                                              {QStringLiteral("value"), QStringLiteral("1971-05-04T10:30:00")}}},
        {QStringLiteral("MaxUnits"), QStringLiteral("12 units")}};
    // The reply names the id "lee" as its parent, which makes it a response. It has the same form
    // and a LastName of its own, so the parent link is what sets it apart as a kind of document.
    const QJsonArray aDocuments{
        QJsonObject{{QStringLiteral("id"), QStringLiteral("lee")},
                    {QStringLiteral("form"), QStringLiteral("Person")},
                    {QStringLiteral("items"), aItems}},
        QJsonObject{{QStringLiteral("form"), QStringLiteral("Person")},
                    {QStringLiteral("parent"), QStringLiteral("lee")},
                    {QStringLiteral("items"), QJsonObject{{QStringLiteral("LastName"), QStringLiteral("Reply")}}}}};
    // The mapping file in commaValuesSplitOnlyWhereStoredJoined() names this view under
    // ViewPersons, so the two spellings have to stay equal.
    return {{QStringLiteral("views"),
             QJsonArray{view(QStringLiteral("(OrgaAgentLastName)"), QStringLiteral("Person"),
                             {QStringLiteral("LastName")})}},
            {QStringLiteral("documents"), aDocuments}};
}

// The record of the person "Lee" (the first document).
std::unique_ptr<DataSetNSF> lee(DBDatabase* pDB)
{
    std::unique_ptr<DataSet> pDataSet(
        pDB->getDocumentBySearchFormula(QStringLiteral("SELECT LastName = \"Lee\""), DATA_SET_PERSON));
    // Ownership moves from the base pointer to the derived one. qobject_cast passes null through,
    // so a search without a match ends as an empty pointer, which the tests check before they use
    // the record.
    return std::unique_ptr<DataSetNSF>(qobject_cast<DataSetNSF*>(pDataSet.release()));
}

// Persons with other items, in other orders and spellings, one after the
// other in the view: what a walk's one record meets from document to document.
QJsonObject walkDatabase()
{
    // Neighbours differ on purpose. B has no Title and no Extra, C has two items whose names
    // differ only in case, E has nothing but LastName, and F has the same names as A again. An
    // item position or a value kept from the document before would therefore show up as a wrong
    // answer at the next one.
    const QList<QJsonObject> listItems = {
        {{QStringLiteral("LastName"), QStringLiteral("A")}, {QStringLiteral("Title"), QStringLiteral("Dr")},
         {QStringLiteral("Unit"), QStringLiteral("Sales")}, {QStringLiteral("Extra"), QStringLiteral("x")}},
        {{QStringLiteral("LastName"), QStringLiteral("B")}, {QStringLiteral("Unit"), QStringLiteral("Admin")}},
        {{QStringLiteral("LastName"), QStringLiteral("C")}, {QStringLiteral("EXTRA"), QStringLiteral("upper")},
         {QStringLiteral("extra"), QStringLiteral("lower")}, {QStringLiteral("Role"), QStringLiteral("Lead")}},
        {{QStringLiteral("LastName"), QStringLiteral("D")}, {QStringLiteral("Title"), QStringLiteral("Prof")},
         {QStringLiteral("Unit"), QStringLiteral("Finance")}, {QStringLiteral("Extra"), QStringLiteral("y")}},
        {{QStringLiteral("LastName"), QStringLiteral("E")}},
        {{QStringLiteral("LastName"), QStringLiteral("F")}, {QStringLiteral("Title"), QStringLiteral("Ms")},
         {QStringLiteral("Unit"), QStringLiteral("Sales")}, {QStringLiteral("Extra"), QStringLiteral("z")}}};
    QJsonArray aDocuments;
    for (const QJsonObject& aItems : listItems)
        aDocuments.append(QJsonObject{{QStringLiteral("form"), QStringLiteral("Person")}, {QStringLiteral("items"), aItems}});
    return {{QStringLiteral("views"),
             QJsonArray{view(QStringLiteral("ByName"), QStringLiteral("Person"), {QStringLiteral("LastName")})}},
            {QStringLiteral("documents"), aDocuments}};
}

// Gives a number field definition for one or more item names. The -1 set here is not what
// numbers() expects for a missing item: there the default handed to the reader, -7, comes back.
FieldDef numberDef(const QString& strNames)
{
    FieldDef aDef;
    aDef.setValues(strNames, FIELD_TYPE_NUMBER, 0, -1);
    return aDef;
}
} // namespace

void TestNotesRecords::init()
{
    NotesStoreTest::reset();
}

void TestNotesRecords::cleanup()
{
    // The locals of the test are already destroyed when Qt calls cleanup(), so anything still
    // counted here was left behind by the code under test or by the test. The count has to be
    // taken before the reset.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

void TestNotesRecords::textReaders()
{
    NotesDatabaseFixture aFixture(QStringLiteral("rec-text"));
    QVERIFY(aFixture.build(QStringLiteral("rec.nsf"), recordsDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    QVERIFY(pLee->isValid());
    QCOMPARE(pLee->getInterfaceType(), INTF_NOTES);
    // The single-string reader joins several values with a semicolon, while the list reader keeps
    // them apart.
    QCOMPARE(pLee->getTextField(QStringLiteral("Pair")), QStringLiteral("a;b"));
    QCOMPARE(pLee->getTextList(QStringLiteral("Pair")), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(pLee->getTextField(QStringLiteral("Rich")), QStringLiteral("Long comment"));
    // A missing item reads as empty text. QString() compares equal to an empty string, so this
    // does not tell null from empty.
    QCOMPARE(pLee->getTextField(QStringLiteral("Missing")), QString());
    // "#~#" values read as their third section, and raw where no mapping file is used.
    QCOMPARE(pLee->loadTextField(QStringLiteral("Lsa")), QStringLiteral("North"));
    // Cut at each "#", the value "#~#North#x" gives an empty section, "~", "North" and "x", and
    // the third is what loadTextField() returned above. getFieldValueString() leaves the value
    // whole here because the database was opened without a mapper.
    QCOMPARE(pLee->getFieldValueString(QStringLiteral("Lsa")), QStringLiteral("#~#North#x"));
    QCOMPARE(DataSetNSF::transformLSAField(QStringLiteral("#~#Sales")), QStringLiteral("Sales"));
    // The third section would be "B" here as well, but the value does not begin with "#~#", so it
    // has to come back unchanged.
    QCOMPARE(DataSetNSF::transformLSAField(QStringLiteral("A#~#B")), QStringLiteral("A#~#B"));
    {
        // The capture lives only for this block, around one read. A number item is not converted
        // to text: the reader returns empty text and logs an error that names the item.
        LogCapture aLog;
        QCOMPARE(pLee->getTextField(QStringLiteral("Count")), QString());
        QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("Count is not of type text or richtext")));
    }
    // Two entries per item: its name and its type's name.
    const QStringList strListFields = pLee->getAllFields();
    // Names and types alternate in one flat list, so its length must be even and the type stands
    // directly after the name. The position found for "Count" is therefore followed by "numbers".
    QCOMPARE(strListFields.count() % 2, 0);
    const int iCount = static_cast<int>(strListFields.indexOf(QStringLiteral("Count")));
    QVERIFY(iCount >= 0);
    QCOMPARE(strListFields.at(iCount + 1), QStringLiteral("numbers"));
    QVERIFY(pLee->doesThisFieldExist(QStringLiteral("Stamp")));
    QVERIFY(!pLee->doesThisFieldExist(QStringLiteral("Nothing")));
    QVERIFY(!pLee->getDocumentUniversalID().isEmpty());
    // A record holds no picture here; a write changes the open document.
    QVERIFY(pLee->loadPixmap(QStringLiteral("Photo"), QString()).isNull());
    // The write comes last because it replaces the LastName by which lee() found the record.
    // Nothing is saved, and the new value is read back from the open document.
    QVERIFY(pLee->saveTextField(QStringLiteral("LastName"), QStringLiteral("Other")));
    QCOMPARE(pLee->getTextField(QStringLiteral("LastName")), QStringLiteral("Other"));
}

void TestNotesRecords::itemLookupsFollowEveryDocumentOfAWalk()
{
    NotesDatabaseFixture aFixture(QStringLiteral("rec-walk"));
    QVERIFY(aFixture.build(QStringLiteral("walk.nsf"), walkDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("walk.nsf")));
    QVERIFY(pDB);
    // The list mixes spellings of the same item, such as "Title" and "TITLE", with names that only
    // some documents have. "Missing" is in none of them, and "Form" comes from the form of the
    // document instead of its item list.
    const QStringList strListNames = {QStringLiteral("LastName"), QStringLiteral("lastname"), QStringLiteral("TITLE"),
                                      QStringLiteral("Title"),    QStringLiteral("Unit"),     QStringLiteral("Extra"),
                                      QStringLiteral("extra"),    QStringLiteral("Role"),     QStringLiteral("Form"),
                                      QStringLiteral("Missing")};
    // Every name read through the one record that the walk moves on.
    QMap<int, QStringList> mapWalked;
    DBTable* pTable = pDB->openTable(DB_TABLE_UNSPECIFIED, QStringList{QStringLiteral("ByName")}, false);
    QVERIFY(pTable);
    // The record is moved on by getNextDocument(), so nothing may be kept through this pointer.
    // The values are copied out during each turn.
    for (DataSet* pDataSet = pTable->getFirstDocument(); pDataSet; pDataSet = pTable->getNextDocument(pDataSet))
    {
        QStringList strListValues;
        for (const QString& strName : strListNames)
            strListValues.append(pDataSet->getFieldValueString(strName));
        // The values are stored before B is changed, so the map holds B without a Title. The
        // second pass opens B afresh and expects the same, because the write below is never saved.
        // The note ID is the key since that pass does not go through the view.
        mapWalked.insert(pDataSet->getNoteID(), strListValues);
        // An item written into the document is found by the next read.
        if (strListValues.first() == QLatin1String("B"))
        {
            // B had no Title when its names were read just before, so a remembered "not found"
            // would fail here. Writing "Title" and reading "title" also shows that case does not
            // matter for a new item.
            QVERIFY(pDataSet->saveTextField(QStringLiteral("Title"), QStringLiteral("Sir")));
            QCOMPARE(pDataSet->getFieldValueString(QStringLiteral("title")), QStringLiteral("Sir"));
        }
    }
    // A null record ends the loop whatever the cause, so the failure mark is checked too. Six
    // entries show that every document was visited and that each had its own note ID.
    QVERIFY(!pTable->hasWalkFailed());
    QCOMPARE(mapWalked.count(), 6);

    // The same names asked of each document by name, one look-up per field,
    // as when the document's items cannot be listed.
    NotesControl::injectStatus("LNNote::GetItems", LNERR_DATABASE_IO, -1);
    // The injected status has to last through this whole loop. If a document could list its items
    // again, both sides would come from the same kind of look-up and the comparison would prove
    // little.
    for (auto it = mapWalked.cbegin(); it != mapWalked.cend(); ++it)
    {
        std::unique_ptr<DataSet> pDataSet(pDB->openNoteByNoteID(it.key(), DATA_SET_PERSON));
        QVERIFY(pDataSet);
        QStringList strListValues;
        for (const QString& strName : strListNames)
            strListValues.append(pDataSet->getFieldValueString(strName));
        QCOMPARE(it.value(), strListValues);
    }
    NotesControl::clearFaults();
}

void TestNotesRecords::commaValuesSplitOnlyWhereStoredJoined()
{
    NotesDatabaseFixture aFixture(QStringLiteral("rec-commas"));
    QVERIFY(aFixture.build(QStringLiteral("rec.nsf"), recordsDatabase()));
    {
        // The block closes the record and the database before the same file is opened again with a
        // mapper. The data is identical in both halves, so only the mapper can explain the
        // different results.
        std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf")));
        QVERIFY(pDB);
        std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
        QVERIFY(pLee);
        // The standard layout stores one value per entry: a comma is part of it.
        QCOMPARE(pLee->getTextList(QStringLiteral("Company")),
                 QStringList({QStringLiteral("Smith, Jones & Co"), QStringLiteral("Lee, Anna")}));
        // Without a mapper the text is one entry, with its spaces and commas untouched.
        QCOMPARE(pLee->loadTextList2(QStringLiteral("Joined")), QStringList({QStringLiteral("a , b,c")}));
    }
    // A database read through a mapping file keeps comma-joined lists.
    const QString strMappingFile = aFixture.aEnv.strRoot + QStringLiteral("/people.fil");
    QFile aFile(strMappingFile);
    QVERIFY(aFile.open(QIODevice::WriteOnly));
    aFile.write("[General]\nTitle=People\nVersion=2014-03-01\nViewPersons=(OrgaAgentLastName)\n"
                "[NotePerson]\nLastName=LastName\n");
    // Closing flushes the text to disk, which must happen before the mapper reads the file.
    aFile.close();
    // The mapper is passed by address and declared before the database, so it is destroyed after
    // it.
    DBMapper aMapper(strMappingFile);
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf"), &aMapper));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    // The text "a , b,c" is split at its commas and the spaces around the entries are dropped.
    // Joined does not appear in the mapping file, so the split follows from the use of a mapper
    // and not from an entry for this field.
    QCOMPARE(pLee->getTextList(QStringLiteral("Joined")),
             QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(pLee->loadTextList2(QStringLiteral("Lsa")), QStringList({QStringLiteral("North")}));
    // textReaders() gets the raw "#~#North#x" from this same call without a mapper.
    QCOMPARE(pLee->getFieldValueString(QStringLiteral("Lsa")), QStringLiteral("North"));
}

void TestNotesRecords::numbers_data()
{
    // Each row reads one item twice, as an integer and as a double, since the two readers treat
    // text differently.
    QTest::addColumn<QString>("strField");
    QTest::addColumn<int>("iInt");
    QTest::addColumn<double>("fDouble");
    QTest::newRow("number item truncated") << QStringLiteral("Count") << 3 << 3.99;
    // Rounding down would give -3, and so would rounding to the nearest integer. Only cutting off
    // the fraction gives -2.
    QTest::newRow("negative toward zero") << QStringLiteral("Negative") << -2 << -2.9;
    // The integer reader converts text, so "42" gives 42. The double reader does not, and returns
    // the default it was given, -1.0.
    QTest::newRow("text holding a number") << QStringLiteral("CountText") << 42 << -1.0;
    // Text that is no number gives 0 and not the default -7. The default is kept for an item that
    // does not exist, as in the next row.
    QTest::newRow("text holding a word") << QStringLiteral("Word") << 0 << -1.0;
    QTest::newRow("missing item") << QStringLiteral("Missing") << -7 << -1.0;
}

void TestNotesRecords::numbers()
{
    QFETCH(QString, strField);
    QFETCH(int, iInt);
    QFETCH(double, fDouble);
    NotesDatabaseFixture aFixture(QStringLiteral("rec-numbers"));
    QVERIFY(aFixture.build(QStringLiteral("rec.nsf"), recordsDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    FieldDef aDef = numberDef(strField);
    // No item holds -7 or -1.0, so a result with one of these values can only be the default.
    QCOMPARE(pLee->loadNumberFieldInt(&aDef, -7), iInt);
    QCOMPARE(pLee->loadNumberFieldDouble(&aDef, -1.0), fDouble);
}

void TestNotesRecords::dates_data()
{
    QTest::addColumn<QString>("strField");
    QTest::addColumn<QDate>("aDate");
    QTest::addColumn<QString>("strWarning");
    // The day comes first in both separators: "1.2.2015" and "1/2/2015" are 1 February, not 2
    // January.
    QTest::newRow("day.month.year") << QStringLiteral("DateDots") << QDate(2015, 2, 1) << QString();
    QTest::newRow("day/month/year") << QStringLiteral("DateSlashes") << QDate(2015, 2, 1) << QString();
    QTest::newRow("ISO text") << QStringLiteral("DateIso") << QDate()
                              << QStringLiteral("strDate could not be evaluated: 2015-02-01");
    // The text has the accepted form but names 31 February. The result is a null date as for the
    // ISO text, yet without a warning, so the warning is tied to the form and not to the calendar.
    QTest::newRow("no such day") << QStringLiteral("DateBad") << QDate() << QString();
    QTest::newRow("date/time item: its date") << QStringLiteral("Stamp") << QDate(1971, 5, 4) << QString();
    QTest::newRow("missing") << QStringLiteral("Missing") << QDate() << QString();
}

void TestNotesRecords::dates()
{
    QFETCH(QString, strField);
    QFETCH(QDate, aDate);
    QFETCH(QString, strWarning);
    NotesDatabaseFixture aFixture(QStringLiteral("rec-dates"));
    QVERIFY(aFixture.build(QStringLiteral("rec.nsf"), recordsDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    // The capture starts after the database is open and the record found, so only messages from
    // the date reader count. An empty strWarning means that no warning at all is accepted.
    LogCapture aLog;
    QCOMPARE(pLee->loadDateField(strField), aDate);
    if (strWarning.isEmpty())
        QCOMPARE(aLog.warnings(), QStringList());
    else
        QVERIFY(aLog.contains(QStringLiteral("WARN"), strWarning));
}

void TestNotesRecords::alternativeNames()
{
    NotesDatabaseFixture aFixture(QStringLiteral("rec-alternatives"));
    QVERIFY(aFixture.build(QStringLiteral("rec.nsf"), recordsDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    FieldDef aDef;
    // One definition can carry several item names separated by "#". The document has no Capacity
    // item, so the value comes from MaxUnits.
    aDef.setValues(QStringLiteral("Capacity#MaxUnits"), FIELD_TYPE_TEXT, 0, QString());
    QCOMPARE(pLee->loadTextField(&aDef), QStringLiteral("12 units"));
    FieldDef aNone;
    aNone.setValues(QStringLiteral("Capacity#Nothing"), FIELD_TYPE_TEXT, 0, QString());
    // None of the names exists, so the default of the definition is returned. It is asked from the
    // definition, which keeps the test independent of how an empty default is stored.
    QCOMPARE(pLee->loadTextField(&aNone), aNone.getDefaultText());
}

void TestNotesRecords::itemTypeNames_data()
{
    QTest::addColumn<quint32>("uType");
    QTest::addColumn<QString>("strName");
    QTest::newRow("17") << quint32(17) << QStringLiteral("any");
    // This is 1025 with the highest bit set, since 0x401 is 1025. The two have different names, so
    // that bit must not be masked off before the look-up. The unsigned column type is needed
    // because the value does not fit a signed 32-bit integer.
    QTest::newRow("0x80000401") << quint32(0x80000401u) << QStringLiteral("datetimeranges");
    QTest::newRow("1") << quint32(1) << QStringLiteral("richtext");
    QTest::newRow("769") << quint32(769) << QStringLiteral("numbers");
    QTest::newRow("1025") << quint32(1025) << QStringLiteral("datetimes");
    QTest::newRow("1281") << quint32(1281) << QStringLiteral("text");
    QTest::newRow("0x80000000") << quint32(0x80000000u) << QStringLiteral("unknown");
}

void TestNotesRecords::itemTypeNames()
{
    QFETCH(quint32, uType);
    QFETCH(QString, strName);
    QCOMPARE(DataSetNSF::getItemTypeAsString(uType), strName);
}

void TestNotesRecords::responseDocumentIsInvalid()
{
    NotesDatabaseFixture aFixture(QStringLiteral("rec-response"));
    QVERIFY(aFixture.build(QStringLiteral("rec.nsf"), recordsDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf")));
    QVERIFY(pDB);
    // The list search does hand out invalid records, and the caller owns them as plain pointers.
    // They are deleted below, before the database closes.
    QVarLengthArray<DataSet*, 256> aAll =
        pDB->getDocumentsBySearchFormula(QStringLiteral("SELECT @IsResponseDoc"), DATA_SET_PERSON, -1);
    QCOMPARE(aAll.size(), 1);
    DataSet* pReply = aAll.at(0);
    QVERIFY(!pReply->isValid());
    QVERIFY(pReply->isResponseDocument());
    // The note ID is read from the open document when asked.
    QVERIFY(pReply->getNoteID() > 0);
    qDeleteAll(aAll);
    // The single search hands out no invalid record.
    QVERIFY(!pDB->getDocumentBySearchFormula(QStringLiteral("SELECT @IsResponseDoc"), DATA_SET_PERSON));
}

void TestNotesRecords::savingANewDocument()
{
    NotesDatabaseFixture aFixture(QStringLiteral("rec-save"));
    QVERIFY(aFixture.build(QStringLiteral("rec.nsf"), recordsDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf")));
    QVERIFY(pDB);
    // The record is new and dirty from the start, before any field is set, so save() has something
    // to write.
    std::unique_ptr<DataSet> pNew(pDB->createDataSet(nullptr, DATA_SET_PERSON, QString()));
    QVERIFY(pNew);
    QVERIFY(pNew->isNew());
    QVERIFY(pNew->isDirty());
    QVERIFY(pNew->save());
    const int iNoteID = pNew->getNoteID();
    QVERIFY(iNoteID > 0);
    QVERIFY(!pNew->isNew());
    // A second record is opened by note ID so that the form is read from the stored document and
    // not from the memory of pNew.
    std::unique_ptr<DataSet> pAgain(pDB->openNoteByNoteID(iNoteID, DATA_SET_PERSON));
    QVERIFY(pAgain);
    // The default form of the kind.
    QCOMPARE(pAgain->loadTextField(QStringLiteral("Form")), QStringLiteral("Person"));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestNotesRecords::savingFails()
{
    NotesDatabaseFixture aFixture(QStringLiteral("rec-save-fails"));
    QVERIFY(aFixture.build(QStringLiteral("rec.nsf"), recordsDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("rec.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSet> pNew(pDB->createDataSet(nullptr, DATA_SET_PERSON, QString()));
    QVERIFY(pNew);
    // The first failure is in the save itself. It must give exactly one box, and the record stays
    // new.
    NotesControl::injectStatus("LNNote::Save", LNERR_DATABASE_IO);
    QVERIFY(!pNew->save());
    QCOMPARE(TestSupport::prompts().count(), 1);
    PromptRecord aBox = TestSupport::prompts().last();
    QCOMPARE(aBox.eKind, PromptRecord::PK_CRITICAL);
    QCOMPARE(aBox.strTitle, QStringLiteral("Saving Document Failed"));
    // Only the beginning is compared, because the text goes on with the UNID of the document.
    QVERIFY2(aBox.strText.startsWith(QStringLiteral("A document could not be saved.\n\nIBM Notes error code: %1, which "
                                                    "means: '%2'.\nDocument UNID: ")
                                         .arg(NotesStoreTest::code(LNERR_DATABASE_IO),
                                              NotesStoreTest::meaning(LNERR_DATABASE_IO))),
             qPrintable(aBox.strText));
    // The record keeps its marks.
    QVERIFY(pNew->isNew());

    // A document that no longer opens for saving.
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    // Closing the document forces save() to open it again. The status is injected after lee() has
    // its record, so that it meets the save and not the search. This failure gives a warning box,
    // where the one above was critical.
    pLee->getDocument().Close();
    NotesControl::injectStatus("LNNote::Open", LNERR_DATABASE_IO);
    QVERIFY(!pLee->save());
    aBox = TestSupport::prompts().last();
    QCOMPARE(aBox.eKind, PromptRecord::PK_WARNING);
    QCOMPARE(aBox.strTitle, QStringLiteral("Saving Document Failed"));
    QCOMPARE(aBox.strText, QStringLiteral("A document could not be opened for saving. IBM Notes error code: %1, which "
                                          "means: %2")
                               .arg(NotesStoreTest::code(LNERR_DATABASE_IO), NotesStoreTest::meaning(LNERR_DATABASE_IO)));
}
