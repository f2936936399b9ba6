/*
 * Runs the item writers of DataSetNSF against a database holding a single person and checks what
 * reaches the store. The tests share one path: build the sample, open it, fetch the person with
 * lee(), call writers, and where the outcome in the store matters, drop that record and read the
 * item again through stored(). A writer changes the open document in memory only, so save() has to
 * come before that second reading. The journal and the injected faults of NotesControl are global
 * state shared by the tests. That is why init() and cleanup() reset around every run, and why the
 * journal is switched on only once the preparation is done.
 */
#include "tst_NotesWriters.h"

#include "LogCapture.h"
#include "NotesDatabaseFixture.h"
#include "NotesSavingFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/NSF/DataSetNSF.h"
#include "DBInterfaces/NSF/NotesInterface.h"

#include <QJsonArray>
#include <QtTest>

#include <memory>

namespace
{
// One person whose items every writer meets.
QJsonObject writersDatabase()
{
    // The tests lean on these exact values: a refused save must leave "Annie", "1;2", "04.05.1971"
    // and 3 behind, and 0.25 serves as the value for empty of Ratio. Title and Owner are left out
    // on purpose of the checks: a writer that names them has to create an item that replaces
    // nothing.
    const QJsonObject aItems{
        {QStringLiteral("LastName"), QStringLiteral("Lee")},
        {QStringLiteral("Nickname"), QStringLiteral("Annie")},
        {QStringLiteral("Phones"), QJsonArray{QStringLiteral("1"), QStringLiteral("2")}},
        {QStringLiteral("Rooms"), 3},
        {QStringLiteral("Flag"), 1},
        {QStringLiteral("Ratio"), 0.25},
        {QStringLiteral("Birthday"), QJsonObject{{QStringLiteral("type"), QStringLiteral("datetime")},
                                                 {QStringLiteral("value"), QStringLiteral("1971-05-04")}}},
        {QStringLiteral("Manager"), QJsonObject{{QStringLiteral("type"), QStringLiteral("names")},
                                                {QStringLiteral("value"), QJsonArray{QStringLiteral("Bo Berg")}}}},
        {QStringLiteral("Comments"), QJsonObject{{QStringLiteral("type"), QStringLiteral("richtext")},
                                                 {QStringLiteral("text"), QStringLiteral("Old comment")}}}};
    return {{QStringLiteral("documents"),
             QJsonArray{QJsonObject{{QStringLiteral("form"), QStringLiteral("Person")},
                                    {QStringLiteral("items"), aItems}}}}};
}

// Looks the person up anew on each call and hands the record to the caller, who owns it. The
// result is null when the lookup gives no Notes record, so callers check it before use.
std::unique_ptr<DataSetNSF> lee(DBDatabase* pDB)
{
    std::unique_ptr<DataSet> pDataSet(
        pDB->getDocumentBySearchFormula(QStringLiteral("SELECT LastName = \"Lee\""), DATA_SET_PERSON));
    // release() gives up the base pointer's ownership in the same step in which the derived
    // pointer takes it, so the record is deleted only once.
    return std::unique_ptr<DataSetNSF>(qobject_cast<DataSetNSF*>(pDataSet.release()));
}

// The type is text for every field, even for dates and numbers. The item class a row expects
// therefore comes from the writer that is called: Rooms is defined as text here, yet
// saveNumberFieldInt() creates it with class 769.
FieldDef def(const QString& strNames, int iFlags = 8)
{
    FieldDef aDef;
    aDef.setValues(strNames, FIELD_TYPE_TEXT, 0, QString());
    aDef.setFlags(iFlags);
    return aDef;
}

// What a test compares after reading back. The defaults stand for an item that could not be read,
// and bHasTime is filled in for date items only.
struct StoredItem
{
    bool bThere = false;
    LNITEMTYPE uType = 0;
    int iFlags = 0;
    bool bHasTime = false;
    QString strText;
};

// The item as a fresh record of the stored document reads it.
StoredItem stored(DBDatabase* pDB, const QString& strName)
{
    StoredItem aStored;
    std::unique_ptr<DataSetNSF> pLee = lee(pDB);
    // A person who is not found gives the same answer as a missing item, bThere false. A test that
    // expects an item to be gone should also check one that must have stayed.
    if (!pLee)
        return aStored;
    LNItem aItem;
    if (pLee->getDocument().GetItem(DataSetNSF::getLNString(strName), &aItem) != LNNOERROR)
        return aStored;
    aStored.bThere = true;
    aStored.uType = aItem.GetType();
    aStored.iFlags = aItem.GetFlags();
    // Only a date item can be taken as LNDatetimes, so the class is asked first. The first entry
    // is enough, as the writers here store a single date.
    if (aStored.uType == LNITEMTYPE_DATETIMES)
        aStored.bHasTime = LNDatetimes(aItem)[0].HasTime();
    // Despite its name this call is used here for items of every class. The rows rely on its
    // format: list entries joined by semicolons, so "a", "", "b" reads "a;;b", and dates as
    // day.month.year.
    aStored.strText = pLee->getTimeDateFieldAsString(strName);
    return aStored;
}

// Names the one writer call that a row of the table stands for. The rows carry it as int, which a
// QtTest data column takes without any declaration.
enum WRITE
{
    TEXT_BY_NAME,
    TEXT_BY_DEFINITION,
    LIST_WITH_FLAG,
    LIST_WITHOUT_FLAG,
    NAMES,
    ONE_NAME,
    RICH_TEXT,
    INT_NUMBER,
    BOOL_TRUE,
    BOOL_FALSE,
    DOUBLE_NUMBER,
    DATE,
    DATE_AND_TIME
};

// Makes the fixed call that belongs to eWrite and passes on the writer's own result. The values
// written here and the texts expected in writersFollowTheTable_data() belong together, so change
// them as pairs.
bool write(DataSetNSF* pRecord, int eWrite, const QString& strName)
{
    FieldDef aPlain = def(strName);
    // 0x20 differs from the usual 8, so the stored flags show whether a writer follows the
    // definition. Rich text given this definition is stored with 0x20, while an int given the same
    // one is still stored with 8.
    FieldDef aFlagged = def(strName, 0x20);
    switch (eWrite)
    {
    case TEXT_BY_NAME: return pRecord->saveTextField(strName, QStringLiteral("Annie"));
    case TEXT_BY_DEFINITION: return pRecord->saveTextField(&aFlagged, QStringLiteral("Dr."));
    // The empty entry in the middle must survive as an entry of its own, giving "a;;b" and not
    // "a;b".
    case LIST_WITH_FLAG: return pRecord->saveTextList(strName, QString(), {"a", "", "b"}, true);
    case LIST_WITHOUT_FLAG: return pRecord->saveTextList(&aFlagged, QStringLiteral("Entry"), {"a", "", "b"}, false);
    // The first name is in the long form and must be shortened to Alpha/Beta/Gamma; the second is
    // short already and must come through unchanged.
    case NAMES:
        return pRecord->saveNamesIntoNameField(&aPlain, QString(), {"CN=Alpha/OU=Beta/O=Gamma", "Bo Berg/Tarvik"});
    case ONE_NAME: return pRecord->saveNameIntoNameField(&aPlain, QStringLiteral("CN=Alpha/OU=Beta/O=Gamma"));
    case RICH_TEXT: return pRecord->saveRichTextField(&aFlagged, QStringLiteral("First line"));
    case INT_NUMBER: return pRecord->saveNumberFieldInt(&aFlagged, 42);
    case BOOL_TRUE: return pRecord->saveNumberFieldBool(&aFlagged, true);
    case BOOL_FALSE: return pRecord->saveNumberFieldBool(&aFlagged, false);
    case DOUBLE_NUMBER: return pRecord->saveNumberFieldDouble(&aFlagged, 2.5, 2);
    case DATE: return pRecord->saveDateTimeField(&aPlain, QDate(2016, 2, 29), QTime());
    // The 250 milliseconds do not show in the text read back, which the row expects as "29.02.2016
    // 10:30:15".
    case DATE_AND_TIME: return pRecord->saveDateTimeField(&aPlain, QDate(2016, 2, 29), QTime(10, 30, 15, 250));
    }
    // Reached only by a number outside the enumeration; the false then fails the check in the
    // calling test.
    return false;
}
} // namespace

void TestNotesWriters::init()
{
    NotesStoreTest::reset();
}

// Runs after every test and every data row, when the locals of the test are gone, even if a check
// made it return early. A count above 0 therefore means that a Notes object outlived its owner.
// The count has to be taken before the reset.
void TestNotesWriters::cleanup()
{
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

// Each row gives the writer, the item it writes and the class, flags and text expected in the
// store. Text, text lists and names share the class 1281, numbers have 769, dates 1025 and rich
// text 1.
void TestNotesWriters::writersFollowTheTable_data()
{
    // The definitions carry the flags 8, or 0x20 where the catalogue would set others.
    QTest::addColumn<int>("eWrite");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<uint>("uType");
    QTest::addColumn<int>("iFlags");
    QTest::addColumn<QString>("strText");
    QTest::newRow("text by name: 8") << int(TEXT_BY_NAME) << "Nickname" << uint(1281) << 8 << "Annie";
    QTest::newRow("text: the definition's flags") << int(TEXT_BY_DEFINITION) << "Title" << uint(1281) << 0x20 << "Dr.";
    QTest::newRow("text list, the flag true: 8") << int(LIST_WITH_FLAG) << "Phones" << uint(1281) << 8 << "a;;b";
    QTest::newRow("text list, the flag false: 0") << int(LIST_WITHOUT_FLAG) << "Phones" << uint(1281) << 0 << "a;;b";
    // The flags are those of the definition with one bit added: 8 | 0x40 = 0x48.
    QTest::newRow("names abbreviated, 0x40 added")
        << int(NAMES) << "Manager" << uint(1281) << 0x48 << "Alpha/Beta/Gamma;Bo Berg/Tarvik";
    // The same long name as in the row above, but this writer does not shorten it, so it comes
    // back with its CN=, OU= and O= parts.
    QTest::newRow("one name as given") << int(ONE_NAME) << "Owner" << uint(1281) << 0x48 << "CN=Alpha/OU=Beta/O=Gamma";
    QTest::newRow("rich text: the definition's flags") << int(RICH_TEXT) << "Comments" << uint(1) << 0x20 << "First line";
    QTest::newRow("int: always 8") << int(INT_NUMBER) << "Rooms" << uint(769) << 8 << "42";
    QTest::newRow("true as 1") << int(BOOL_TRUE) << "Flag" << uint(769) << 8 << "1";
    QTest::newRow("false as 0") << int(BOOL_FALSE) << "Flag" << uint(769) << 8 << "0";
    QTest::newRow("double: the definition's flags") << int(DOUBLE_NUMBER) << "Ratio" << uint(769) << 0x20 << "2.5";
    // The 29th of February is set in one step: no roll-over through a month without it.
    QTest::newRow("date without time of day") << int(DATE) << "Birthday" << uint(1025) << 8 << "29.02.2016";
    QTest::newRow("date and time") << int(DATE_AND_TIME) << "Birthday" << uint(1025) << 8 << "29.02.2016 10:30:15";
}

void TestNotesWriters::writersFollowTheTable()
{
    QFETCH(int, eWrite);
    QFETCH(QString, strName);
    QFETCH(uint, uType);
    QFETCH(int, iFlags);
    QFETCH(QString, strText);
    NotesDatabaseFixture aFixture(QStringLiteral("writers-table"));
    QVERIFY(aFixture.build(QStringLiteral("writers.nsf"), writersDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("writers.nsf")));
    QVERIFY(pDB);
    // Declared after the database and the fixture, so the record is destroyed before them when the
    // test returns early.
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    // Switched on after the person was looked up, so the journal holds the calls of the writer and
    // none of the preparation.
    NotesControl::setJournalEnabled(true);
    LogCapture aLog;
    QVERIFY(write(pLee.get(), eWrite, strName));
    QCOMPARE(aLog.errors(), QStringList());
    // Every item is created anew, replacing the one of that name, with no item handed back.
    const std::vector<std::string> listCreated = NotesControl::journalOf("LNNote::CreateItem");
    QCOMPARE(int(listCreated.size()), 1);
    // The numbers are filled in as decimals. For the names row the expected line is
    // LNNote::CreateItem("Manager", 1281, 72, 0x20000, null), 72 being 0x48.
    QCOMPARE(QString::fromStdString(listCreated.front()),
             QStringLiteral("LNNote::CreateItem(\"%1\", %2, %3, 0x20000, null)").arg(strName).arg(uType).arg(iFlags));
    // Only in memory until the record is saved.
    QVERIFY(!NotesSavingFixture::called("LNNote::Save"));
    QVERIFY(pLee->save());
    // The record that was written to is let go first, so that what follows is read from the store
    // and not from its memory.
    pLee.reset();
    const StoredItem aStored = stored(pDB.get(), strName);
    QVERIFY(aStored.bThere);
    QCOMPARE(aStored.uType, LNITEMTYPE(uType));
    QCOMPARE(aStored.iFlags, iFlags);
    QCOMPARE(aStored.strText, strText);
    // A null QTime must leave the item without a time of day, which is not the same as storing
    // midnight.
    if (uType == LNITEMTYPE_DATETIMES)
        QCOMPARE(aStored.bHasTime, eWrite == DATE_AND_TIME);
}

// Each row names an item the sample holds; removeIt in the test picks the writer by that name. A
// new row needs its own branch there, or it falls through to the rich text writer.
void TestNotesWriters::emptyValuesRemoveItems_data()
{
    QTest::addColumn<QString>("strName");
    QTest::newRow("empty text") << "Nickname";
    QTest::newRow("empty list") << "Phones";
    QTest::newRow("the int that stands for empty") << "Rooms";
    QTest::newRow("the bool that stands for empty") << "Flag";
    QTest::newRow("the double that stands for empty") << "Ratio";
    QTest::newRow("invalid date, null time") << "Birthday";
    QTest::newRow("empty name") << "Manager";
    QTest::newRow("empty rich text") << "Comments";
}

void TestNotesWriters::emptyValuesRemoveItems()
{
    QFETCH(QString, strName);
    NotesDatabaseFixture aFixture(QStringLiteral("writers-empty"));
    QVERIFY(aFixture.build(QStringLiteral("writers.nsf"), writersDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("writers.nsf")));
    QVERIFY(pDB);
    FieldDef aDef = def(strName);
    // For numbers the last argument is the value that stands for empty. Rooms holds 3 and is
    // written with 7 where 7 means empty, so the item must go although 7 would otherwise be a
    // proper number. For text, lists, names and dates the empty value itself is the sign.
    const auto removeIt = [&](DataSetNSF* pRecord) {
        if (strName == QLatin1String("Nickname"))
            return pRecord->saveTextField(strName, QString());
        if (strName == QLatin1String("Phones"))
            return pRecord->saveTextList(&aDef, QString(), QStringList(), true);
        if (strName == QLatin1String("Rooms"))
            return pRecord->saveNumberFieldInt(&aDef, 7, 7);
        if (strName == QLatin1String("Flag"))
            return pRecord->saveNumberFieldBool(&aDef, false, false);
        if (strName == QLatin1String("Ratio"))
            return pRecord->saveNumberFieldDouble(&aDef, 0.25, 2, 0.25);
        if (strName == QLatin1String("Birthday"))
            return pRecord->saveDateTimeField(&aDef, QDate(), QTime());
        if (strName == QLatin1String("Manager"))
            return pRecord->saveNameIntoNameField(&aDef, QString());
        return pRecord->saveRichTextField(&aDef, QString());
    };
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    // Without the item there at the start, its absence later would prove nothing.
    QVERIFY(pLee->doesThisFieldExist(strName));
    NotesControl::setJournalEnabled(true);
    QVERIFY(removeIt(pLee.get()));
    QVERIFY(!pLee->doesThisFieldExist(strName));
    // Nothing is written for an empty value; with the item gone there is nothing to remove.
    QVERIFY(!NotesSavingFixture::called("LNNote::CreateItem"));
    QVERIFY(removeIt(pLee.get()));
    // Two calls of the writer, one deletion: the second call finds no item, deletes nothing and
    // still reports success.
    QCOMPARE(int(NotesControl::journalOf("LNNote::DeleteItem").size()), 1);
    QVERIFY(pLee->save());
    pLee.reset();
    QVERIFY(!stored(pDB.get(), strName).bThere);
    // Shows that the person was found and still has other items, since stored() reports a missing
    // person just like a missing item.
    QVERIFY(stored(pDB.get(), QStringLiteral("LastName")).bThere);
}

// The counterpart of emptyValuesRemoveItems(): values close to empty, or empty by another measure,
// must be stored and not taken as a wish to remove the item.
void TestNotesWriters::valuesThatAreNotEmptyAreWritten()
{
    NotesDatabaseFixture aFixture(QStringLiteral("writers-not-empty"));
    QVERIFY(aFixture.build(QStringLiteral("writers.nsf"), writersDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("writers.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    FieldDef aRatio = def(QStringLiteral("Ratio"));
    FieldDef aFlag = def(QStringLiteral("Flag"));
    FieldDef aRooms = def(QStringLiteral("Rooms"));
    // Any difference from the value that stands for empty is a value.
    QVERIFY(pLee->saveNumberFieldDouble(&aRatio, 0.25 + 1e-12, 2, 0.25));
    QVERIFY(pLee->saveNumberFieldBool(&aFlag, true, false));
    // Here -1 stands for empty, so 0 is an ordinary value and must replace the stored 3.
    QVERIFY(pLee->saveNumberFieldInt(&aRooms, 0, -1));
    // A list of one empty entry is one empty entry, not nothing.
    QVERIFY(pLee->saveTextList(QStringLiteral("Phones"), QString(), QStringList(QString()), true));
    QVERIFY(pLee->save());
    pLee.reset();
    // Had 0.25 + 1e-12 been taken for 0.25, the item would have been removed, so its presence is
    // what counts here.
    QVERIFY(stored(pDB.get(), QStringLiteral("Ratio")).bThere);
    QCOMPARE(stored(pDB.get(), QStringLiteral("Flag")).strText, QStringLiteral("1"));
    QCOMPARE(stored(pDB.get(), QStringLiteral("Rooms")).strText, QStringLiteral("0"));
    const StoredItem aPhones = stored(pDB.get(), QStringLiteral("Phones"));
    // The text alone could not tell the two cases apart: a missing item also leaves strText empty.
    QVERIFY(aPhones.bThere);
    QCOMPARE(aPhones.strText, QString());
}

// A missing definition or an empty field name must make a writer return false before it touches
// the document, and must not count as a failed write that blocks a later save.
void TestNotesWriters::argumentsRefusedChangeNothing()
{
    NotesDatabaseFixture aFixture(QStringLiteral("writers-arguments"));
    QVERIFY(aFixture.build(QStringLiteral("writers.nsf"), writersDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("writers.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    FieldDef aNoName = def(QString());
    LogCapture aLog;
    NotesControl::setJournalEnabled(true);
    // The cast picks the form that takes a definition and not the one that takes a name.
    QVERIFY(!pLee->saveTextField(static_cast<FieldDef*>(nullptr), QStringLiteral("x")));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pFieldDef is NULL")));
    QVERIFY(!pLee->saveTextField(QString(), QStringLiteral("x")));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("strFieldName is empty")));
    // Emptied so that the count below starts from zero. The five writers that follow report the
    // empty name as a warning, where the text writer above reports an error.
    aLog.clear();
    QVERIFY(!pLee->saveNamesIntoNameField(&aNoName, QString(), {"Bo Berg"}));
    QVERIFY(!pLee->saveNumberFieldInt(&aNoName, 1));
    QVERIFY(!pLee->saveNumberFieldDouble(&aNoName, 1.5, 2));
    QVERIFY(!pLee->saveDateTimeField(&aNoName, QDate(2001, 1, 1), QTime()));
    QVERIFY(!pLee->saveRichTextField(&aNoName, QStringLiteral("x")));
    QCOMPARE(aLog.countWarnings(QStringLiteral("strFieldName is empty")), 5);
    // The field-definition form of the text list tells it as an error.
    QVERIFY(!pLee->saveTextList(&aNoName, QString(), {"a"}, true));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("strFieldName is empty")));
    QVERIFY(!NotesSavingFixture::called("LNNote::CreateItem"));
    QVERIFY(!NotesSavingFixture::called("LNNote::DeleteItem"));
    // Refused arguments are no failed write: the document still saves.
    QVERIFY(pLee->saveTextField(QStringLiteral("Nickname"), QStringLiteral("Ann")));
    QVERIFY(pLee->save());
    pLee.reset();
    QCOMPARE(stored(pDB.get(), QStringLiteral("Nickname")).strText, QStringLiteral("Ann"));
}

void TestNotesWriters::deleteOnAClosedDocument()
{
    NotesDatabaseFixture aFixture(QStringLiteral("writers-closed"));
    QVERIFY(aFixture.build(QStringLiteral("writers.nsf"), writersDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("writers.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    // Closes the document the record itself works on, so the deletion below meets a closed one.
    pLee->getDocument().Close();
    LogCapture aLog;
    // The call reports success although nothing is deleted; only the warning tells of it, and the
    // item is still in the store afterwards.
    QVERIFY(pLee->deleteField(QStringLiteral("Nickname")));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("aLNDocument is not open")));
    pLee.reset();
    QVERIFY(stored(pDB.get(), QStringLiteral("Nickname")).bThere);
}

// Each row names the Notes call that is made to fail, the way it fails and the start of the error
// expected in the log. The test also chooses the writer by words in that message.
void TestNotesWriters::failedWriteKeepsTheDocumentUnsaved_data()
{
    QTest::addColumn<QString>("strCall");
    QTest::addColumn<bool>("bThrown");
    QTest::addColumn<QString>("strMessage");
    // Compared in full, including the space at the end, because the text of the error code is
    // appended directly to it.
    const QString strText = QStringLiteral("Could not write the string 'Ann' to text field 'Nickname'. ");
    const QString strDelete = QStringLiteral("The field 'Nickname' could not be deleted. Call document.DeleteItem() failed. ");
    const QString strList = QStringLiteral("Could not write text list to field 'Phones'. ");
    const QString strDate = QStringLiteral("Could not write date / time into field 'Birthday'. ");
    const QString strNumber = QStringLiteral("Could not write the value '4' into number field 'Rooms. ");
    // A Notes call can report a fault by the status it returns or by throwing it. The writers must
    // turn both into the same message and the same false.
    for (const bool bThrown : {false, true})
    {
        const char* pszHow = bThrown ? " (thrown)" : " (returned)";
        QTest::addRow("item created%s", pszHow) << "LNNote::CreateItem" << bThrown << strText;
        QTest::addRow("text value%s", pszHow) << "LNText::SetValue" << bThrown << strText;
        QTest::addRow("list entry%s", pszHow) << "LNText::Insert" << bThrown << strList;
        QTest::addRow("number%s", pszHow) << "LNNumbers::SetValue" << bThrown << strNumber;
        // A date the library refuses fails the write.
        QTest::addRow("date refused%s", pszHow) << "LNDatetime::SetDate" << bThrown << strDate;
        QTest::addRow("item deleted%s", pszHow) << "LNNote::DeleteItem" << bThrown << strDelete;
    }
    // A question without a status: its fault is thrown.
    QTest::newRow("item asked for") << "LNNote::HasItem" << true << strDelete;
}

void TestNotesWriters::failedWriteKeepsTheDocumentUnsaved()
{
    QFETCH(QString, strCall);
    QFETCH(bool, bThrown);
    QFETCH(QString, strMessage);
    NotesDatabaseFixture aFixture(QStringLiteral("writers-failed"));
    QVERIFY(aFixture.build(QStringLiteral("writers.nsf"), writersDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("writers.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    FieldDef aDate = def(QStringLiteral("Birthday"));
    FieldDef aRooms = def(QStringLiteral("Rooms"));
    // A write before the failing one succeeds.
    QVERIFY(pLee->saveTextField(QStringLiteral("Title"), QStringLiteral("Dr.")));
    const QByteArray aCall = strCall.toUtf8();
    if (bThrown)
        NotesControl::injectThrownStatus(aCall.toStdString(), LNERR_DATABASE_IO);
    else
        NotesControl::injectStatus(aCall.toStdString(), LNERR_DATABASE_IO);
    LogCapture aLog;
    bool bWritten = true;
    // The writer follows from a word in the expected message: "deleted" leads to writing an empty
    // text, "list", "date" and "number" to their own writers. Any other message means the plain
    // text write, so a new message must not contain one of these words by chance.
    if (strMessage.contains(QLatin1String("deleted")))
        bWritten = pLee->saveTextField(QStringLiteral("Nickname"), QString());
    else if (strMessage.contains(QLatin1String("list")))
        bWritten = pLee->saveTextList(QStringLiteral("Phones"), QString(), {"7", "8"}, true);
    else if (strMessage.contains(QLatin1String("date")))
        bWritten = pLee->saveDateTimeField(&aDate, QDate(2016, 2, 29), QTime());
    else if (strMessage.contains(QLatin1String("number")))
        bWritten = pLee->saveNumberFieldInt(&aRooms, 4);
    else
        bWritten = pLee->saveTextField(QStringLiteral("Nickname"), QStringLiteral("Ann"));
    QVERIFY(!bWritten);
    const QString strExpected = strMessage + NotesInterface::getErrorCodeText(LNERR_DATABASE_IO);
    QVERIFY2(aLog.errors().contains(strExpected), qPrintable(aLog.lines().join(QLatin1Char('\n'))));
    // The faults are lifted before saving, so the refusal below comes from the record remembering
    // its failed write and not from another failing call.
    NotesControl::clearFaults();
    // The record refuses to store a document that holds the new values of some items and
    // the old value of the one that failed.
    NotesControl::setJournalEnabled(true);
    QVERIFY(!pLee->save());
    // The record must refuse by itself, before the Notes save is even called.
    QVERIFY(!NotesSavingFixture::called("LNNote::Save"));
    QVERIFY(aLog.errors().last().startsWith(QStringLiteral("The document was not saved")));
    pLee.reset();
    // Title was written without a fault and was not in the sample, so finding it now would mean
    // that part of the document had been stored. The four items below must show the sample's
    // values whichever call failed.
    QVERIFY(!stored(pDB.get(), QStringLiteral("Title")).bThere);
    QCOMPARE(stored(pDB.get(), QStringLiteral("Nickname")).strText, QStringLiteral("Annie"));
    QCOMPARE(stored(pDB.get(), QStringLiteral("Phones")).strText, QStringLiteral("1;2"));
    QCOMPARE(stored(pDB.get(), QStringLiteral("Birthday")).strText, QStringLiteral("04.05.1971"));
    QCOMPARE(stored(pDB.get(), QStringLiteral("Rooms")).strText, QStringLiteral("3"));
}
