/*
 * Writes materials and servers into XML databases and checks both the stored elements and what
 * comes back. In the round trips an item is saved through the materials table, its record is
 * fetched with firstRecord, and a second fixture loads that record, so values found there have
 * come out of the document and not out of the original object. Other tests build a record by hand
 * from numbered fields to control exactly what the loader sees. The helpers childText and hasChild
 * look at the XML between the two halves, while captured log text and the new and changed marks
 * show how a save ended.
 */
#include "tst_MaterialStorage.h"

#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "Items/Material.h"
#include "Items/Server.h"
#include "Items/Group/Department.h"
#include "LogCapture.h"
#include "MySettings/MySettings.h"
#include "TestSupport.h"

#include <QDomElement>
#include <QtTest>

namespace
{
// One interface object serves the databases of the whole test run. Being a function static, it is
// made on the first call and outlives the databases that the test functions hold in local
// pointers.
DBInterface* xmlInterface()
{
    static DBInterface aInterface(INTF_XML);
    return &aInterface;
}

// Each call takes its directory from newEmptyDir, so two databases do not share one orga.xml and a
// first record found in a table is one the test has just written. Without pMapper the built-in
// field names apply, such as FullName; with one, the names come from the mapping.
std::unique_ptr<DBDatabase> newXMLDatabase(DBMapper* pMapper = nullptr)
{
    const QString strFileName = TestSupport::newEmptyDir(QStringLiteral("xml")) + QStringLiteral("/orga.xml");
    return std::unique_ptr<DBDatabase>(xmlInterface()->createDatabase(QString(), strFileName, pMapper));
}

// The first record of the table, read fresh from the document.
std::unique_ptr<DataSet> firstRecord(DBTable* pTable)
{
    return std::unique_ptr<DataSet>(pTable ? pTable->getFirstDocument() : nullptr);
}

// A null record or one that is not XML gives the text "<no record>", so a comparison with an empty
// string still fails for it. A missing element and an empty element both give an empty text;
// hasChild tells those two apart.
QString childText(DataSet* pDataSet, const QString& strElement)
{
    DataSetXML* pXML = qobject_cast<DataSetXML*>(pDataSet);
    return pXML ? pXML->getDomNode().firstChildElement(strElement).text() : QStringLiteral("<no record>");
}

// A record that answers like a Notes document: its own note ID and
// universal ID, whatever the common item fields hold.
class NotesShapedRecord : public DataSetXML
{
public:
    // Takes over the node of an existing record. QDomNode copies refer to the same node, so this
    // record and the one it was made from read the same fields, and just the overrides below make
    // them answer differently.
    NotesShapedRecord(DBDatabase* pDatabase, const QDomNode& aNode)
        : DataSetXML(pDatabase, DATA_SET_MATERIAL, aNode, QString(), true, true)
    {
    }
    // The identity test relies on this answer: with INTF_NOTES the loader is expected to take the
    // two values below and pass over the ones stored in the fields.
    INTERFACE_TYPE getInterfaceType() override { return INTF_NOTES; }
    int getNoteID() override { return 4711; }
    QString getDocumentUniversalID() override { return QStringLiteral("0123456789ABCDEF0123456789ABCDEF"); }
};

// False means either no such element or no XML record at all. A test that expects false therefore
// has to check its record pointer first, as the round trip does.
bool hasChild(DataSet* pDataSet, const QString& strElement)
{
    DataSetXML* pXML = qobject_cast<DataSetXML*>(pDataSet);
    return pXML && !pXML->getDomNode().firstChildElement(strElement).isNull();
}
} // namespace

// Runs before each test function and each data row. The settings are reset before the fixture is
// built, so that what a former test has switched, such as the department setting, is gone by then.
void TestMaterialStorage::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pFixture.reset(new MaterialsFixture);
}

// Runs after the test function has returned. The databases, records and second fixtures local to
// that function are already destroyed when the main fixture goes.
void TestMaterialStorage::cleanup()
{
    pFixture.reset();
}

// Sends one material with many filled fields through save and loadMaterial and compares field by
// field. The XML elements are checked in between, so a failure shows whether the writing or the
// reading half lost a value.
void TestMaterialStorage::roundTripOverTheCatalogue()
{
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    QVERIFY(pDatabase);
    Material* pRoom = pFixture->keep(new Material(
        pFixture->db(), QStringLiteral("Meeting Room 1"), {QStringLiteral("MR1")}, QStringLiteral("Second floor"),
        QStringLiteral("<b>Quiet</b>"), true, QPixmap(), QString(), QColor(Qt::yellow),
        QStringLiteral("https://rooms.example/1"), QStringLiteral("room1@example.org"), 12.0, 1,
        {QStringLiteral("+49 1"), QStringLiteral("+49 2")}, {QStringLiteral("Bonn")}, {}, {}, 5));
    pRoom->setMaterialID(QStringLiteral("R-17"));
    pRoom->setId(QStringLiteral("ID-1"));
    // Both marks are set by hand so that the checks after the save have something to see cleared.
    pRoom->setNew();
    pRoom->setDirty();
    QVERIFY(pFixture->db()->insertMaterialSorted(pRoom, false, false));

    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    QVERIFY(pTable);
    // Capturing starts after the setup, so a warning counted below comes from the save.
    LogCapture aLog;
    QVERIFY(pRoom->save(pDatabase.get(), pTable, QStringLiteral("Ann Author"), QStringLiteral("a.nsf;b.nsf"), false));
    // Fields this record has no place for (access names, telephone numbers
    // without a mapping file) are not failures of the save.
    QCOMPARE(aLog.warnings(), QStringList());
    QVERIFY(!pRoom->isDirty());
    QVERIFY(!pRoom->isNew());
    // The test sets no universal ID itself. The one found here is compared again after loading,
    // which ties the loaded material to the saved one.
    QVERIFY(!pRoom->getUNID().isEmpty());

    std::unique_ptr<DataSet> pRecord = firstRecord(pTable);
    QVERIFY(pRecord);
    QCOMPARE(childText(pRecord.get(), QStringLiteral("FullName")), QStringLiteral("Meeting Room 1"));
    QCOMPARE(childText(pRecord.get(), QStringLiteral("Author")), QStringLiteral("Ann Author"));
    QCOMPARE(childText(pRecord.get(), QStringLiteral("PID")), QStringLiteral("R-17"));
    // In an XML file the record type is not written (no name in the catalogue).
    QVERIFY(!hasChild(pRecord.get(), QStringLiteral("ResType")));

    // A second fixture has its own database, so the name lookups below cannot find the original
    // material by mistake.
    MaterialsFixture aOther;
    Material* pLoaded = aOther.db()->loadMaterial(pRecord.get(), QString(), nullptr, true);
    QVERIFY(pLoaded);
    aOther.keep(pLoaded);
    // The reader returns the material; the table loader files it.
    QVERIFY(!aOther.db()->getMaterialByName(QStringLiteral("meeting room 1")));
    QVERIFY(aOther.db()->insertMaterialSorted(pLoaded, false, false));
    QCOMPARE(pLoaded->getName(false, false, false), QStringLiteral("Meeting Room 1"));
    QCOMPARE(pLoaded->getShortNames(), QStringList(QStringLiteral("MR1")));
    QCOMPARE(pLoaded->getDescription(), QStringLiteral("Second floor"));
    QCOMPARE(pLoaded->getURL(), QStringLiteral("https://rooms.example/1"));
    QCOMPARE(pLoaded->getEMailAddress(), QStringLiteral("room1@example.org"));
    QCOMPARE(pLoaded->getCapacity(), 12.0);
    QCOMPARE(pLoaded->getType(), 1);
    QCOMPARE(pLoaded->getTypeDisplayString(), QStringLiteral("Room"));
    QCOMPARE(pLoaded->getMaterialID(), QStringLiteral("R-17"));
    QCOMPARE(pLoaded->getUNID(), pRoom->getUNID());
    QCOMPARE(pLoaded->getBkdColor(), QColor(Qt::yellow));
    QCOMPARE(pLoaded->getIcon(), 5);
    // The comments went in as HTML, so just the word is looked for and not an exact text.
    QVERIFY(pLoaded->getComments().contains(QStringLiteral("Quiet")));
    // The record carries the short name MR1. A material stored without one can come back marked as
    // changed, as materialWithoutShortNamesIsMarkedChanged shows.
    QVERIFY(!pLoaded->isDirty());
    QCOMPARE(aOther.db()->getMaterialByName(QStringLiteral("meeting room 1")), pLoaded);
}

// Type code 0 has a stored form of its own: an empty text and not "0". Code 3 stands for the
// ordinary case, where the number is written as text.
void TestMaterialStorage::typeAndRecordTypeFields_data()
{
    QTest::addColumn<int>("iType");
    QTest::addColumn<QString>("strStored");
    QTest::newRow("code 0 stores an empty text") << 0 << QString();
    QTest::newRow("code 3 stores 3") << 3 << QStringLiteral("3");
}

// Checks the stored text first and then the way back, so the empty text must be read as type 0
// again and "3" as type 3.
void TestMaterialStorage::typeAndRecordTypeFields()
{
    QFETCH(int, iType);
    QFETCH(QString, strStored);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pRoom->setType(iType);
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    QVERIFY(pRoom->save(pDatabase.get(), pTable, QString(), QString(), false));
    std::unique_ptr<DataSet> pRecord = firstRecord(pTable);
    // "Type" is the material type code in an XML file, read from "Type" or "MaterialType".
    QCOMPARE(childText(pRecord.get(), QStringLiteral("Type")), strStored);
    MaterialsFixture aOther;
    Material* pLoaded = aOther.keep(aOther.db()->loadMaterial(pRecord.get(), QString(), nullptr, true));
    QCOMPARE(pLoaded->getType(), iType);
}

// Grey keeps the colour a new material starts with, and that is stored as an empty brush which
// loads as light grey. Red is stored as some text, whose form is left open here, and must load as
// red.
void TestMaterialStorage::backgroundBrushField()
{
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    Material* pGrey = pFixture->material(QStringLiteral("Grey"));
    Material* pRed = pFixture->material(QStringLiteral("Red"));
    pRed->setBkdColor(QColor(Qt::red));
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    QVERIFY(pGrey->save(pDatabase.get(), pTable, QString(), QString(), false));
    QVERIFY(pRed->save(pDatabase.get(), pTable, QString(), QString(), false));
    MaterialsFixture aOther;
    // Counts the records walked. Without the final comparison with 2, an empty table would skip
    // the loop and the test would pass with nothing checked.
    int iRecords = 0;
    // The walk deletes each record when it moves on.
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        ++iRecords;
        const QString strBrush = childText(pRecord, QStringLiteral("BackgroundBrush"));
        Material* pLoaded = aOther.keep(aOther.db()->loadMaterial(pRecord, QString(), nullptr, true));
        if (pLoaded->getName(false, false, false) == QLatin1String("Grey"))
        {
            QCOMPARE(strBrush, QString());
            QCOMPARE(pLoaded->getBkdColor(), QColor(Qt::lightGray));
        }
        else
        {
            QVERIFY(!strBrush.isEmpty());
            QCOMPARE(pLoaded->getBkdColor(), QColor(Qt::red));
        }
    }
    QCOMPARE(iRecords, 2);
}

// The person already uses Lab, so the save cannot give that to "Lab A" and makes up Lab1. The
// result must be in two places: on the material itself and in the ShortName element of its record.
void TestMaterialStorage::shortNameMadeUpWhenMissing()
{
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    pFixture->person(QStringLiteral("Lab"), QStringLiteral("Person"), {QStringLiteral("Lab")});
    Material* pLab = pFixture->material(QStringLiteral("Lab A"));
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    QVERIFY(pLab->save(pDatabase.get(), pTable, QString(), QString(), false));
    QCOMPARE(pLab->getShortNames(), QStringList(QStringLiteral("Lab1")));
    std::unique_ptr<DataSet> pRecord = firstRecord(pTable);
    QCOMPARE(childText(pRecord.get(), QStringLiteral("ShortName")), QStringLiteral("Lab1"));
}

// An XML save needs the table. With a null table it returns false and logs the reason, and the
// changed mark stays, so the unsaved capacity is still known to be unsaved.
void TestMaterialStorage::xmlSaveWithoutTableFails()
{
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pRoom->setCapacity(3);
    LogCapture aLog;
    QVERIFY(!pRoom->save(pDatabase.get(), nullptr, QString(), QString(), false));
    QVERIFY(aLog.errors().contains(QStringLiteral("For INTF_XML, the pDBTable must not be NULL")));
    QVERIFY(pRoom->isDirty());
}

// The last argument of save is true here. The record is written and the call succeeds, but the
// material stays new and changed, unlike in the round trip, where false clears both marks.
void TestMaterialStorage::saveAsKeepsTheMarks()
{
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pRoom->setNew();
    pRoom->setCapacity(3);
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    QVERIFY(pRoom->save(pDatabase.get(), pTable, QString(), QString(), true));
    QVERIFY(pRoom->isDirty());
    QVERIFY(pRoom->isNew());
    QCOMPARE(pRoom->getOriginalPhotoAttachmentName(), QString());
}

// The cost rates are an object within the material with a changed mark of their own. The test sets
// seven values, saves, and expects the same seven from a material in another database.
void TestMaterialStorage::costRatesRoundTrip()
{
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    CostRates aRates(pFixture->db());
    aRates.setCurrency(QStringLiteral("EUR"));
    aRates.setStandardRate(80.0);
    aRates.setStandardRateUnit(TIME_UNIT_DAY);
    aRates.setOvertimeRate(12.5);
    aRates.setCostPerAssignment(7.0);
    aRates.setCostCenter(QStringLiteral("CC-1"));
    aRates.setDueDateRule(ACCRUE_AT_END);
    QVERIFY(pRoom->setCostRates(&aRates));
    // Marks the rates held by the material, not the local aRates. Saving the material must then
    // clear the mark on both levels.
    pRoom->getCostRates()->setDirty();
    QVERIFY(pRoom->isDirty());
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    QVERIFY(pRoom->save(pDatabase.get(), pTable, QString(), QString(), false));
    QVERIFY(!pRoom->isDirty());
    QVERIFY(!pRoom->getCostRates()->isDirty());

    std::unique_ptr<DataSet> pRecord = firstRecord(pTable);
    MaterialsFixture aOther;
    Material* pLoaded = aOther.keep(aOther.db()->loadMaterial(pRecord.get(), QString(), nullptr, true));
    const CostRates* pLoadedRates = pLoaded->getCostRates();
    QCOMPARE(pLoadedRates->getCurrency(), QStringLiteral("EUR"));
    QCOMPARE(pLoadedRates->getStandardRate(), 80.0);
    QCOMPARE(pLoadedRates->getStandardRateUnit(), TIME_UNIT_DAY);
    QCOMPARE(pLoadedRates->getOvertimeRate(), 12.5);
    QCOMPARE(pLoadedRates->getCostPerAssignment(), 7.0);
    QCOMPARE(pLoadedRates->getCostCenter(), QStringLiteral("CC-1"));
    QCOMPARE(pLoadedRates->getDueDateRule(), ACCRUE_AT_END);
    QVERIFY(!pLoaded->isDirty());
}

// Unit texts with no slash and with two slashes must both lead to the plain unit.
void TestMaterialStorage::unitTextsAreNormalisedOnLoad_data()
{
    QTest::addColumn<QString>("strStored");
    QTest::addColumn<int>("iUnit");
    QTest::newRow("hour without slash") << QStringLiteral("hour") << int(TIME_UNIT_HOUR);
    QTest::newRow("double slash day") << QStringLiteral("//day") << int(TIME_UNIT_DAY);
}

// Builds the record by hand so that an unusual unit text gets into it, then calls loadCostRates
// directly. For example, "//day" is stored in field 14 and must come back as TIME_UNIT_DAY.
void TestMaterialStorage::unitTextsAreNormalisedOnLoad()
{
    QFETCH(QString, strStored);
    QFETCH(int, iUnit);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_MATERIAL, QString()));
    QVERIFY(pRecord);
    QVERIFY(pRecord->saveTextField(2, QStringLiteral("Room")));
    // The unit belongs inside the CostRates element. Field 14 is therefore written between
    // openSubTag and closeSubTag, and the sub tag is closed before the record is read.
    QVERIFY(pRecord->openSubTag(QStringLiteral("CostRates"), true, false));
    QVERIFY(pRecord->saveTextField(14, strStored));
    QVERIFY(pRecord->closeSubTag(QStringLiteral("CostRates")));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    QVERIFY(pRoom->loadCostRates(pRecord.get()));
    QCOMPARE(int(pRoom->getCostRates()->getStandardRateUnit()), iUnit);
    // Reading a text in another form than the usual one does not count as a change to the
    // material.
    QVERIFY(!pRoom->isDirty());
}

// A record without a CostRates element is no failure: loadCostRates returns true and leaves the
// rates as they were, here with CHF. A caller that reuses a material keeps its former rates in
// that case. A null record does return false.
void TestMaterialStorage::recordWithoutCostRatesLoads()
{
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_MATERIAL, QString()));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    CostRates aRates(pFixture->db());
    aRates.setCurrency(QStringLiteral("CHF"));
    pRoom->setCostRates(&aRates);
    QVERIFY(pRoom->loadCostRates(pRecord.get()));
    QCOMPARE(pRoom->getCostRates()->getCurrency(), QStringLiteral("CHF"));
    QVERIFY(!pRoom->loadCostRates(nullptr));
}

// Servers are stored through the same table as materials, but under the element names of the
// mapping. Name=ServerName puts the name into the element ServerName, and Icon=Symbol puts the
// icon 12 into Symbol.
void TestMaterialStorage::serverRoundTripWithMappingFile()
{
    DBMapper* pMapper = pFixture->useMapper({QStringLiteral("Name=ResName")},
                                            {QStringLiteral("ViewServers=(Servers)"), QStringLiteral("[NoteServer]"),
                                             QStringLiteral("FormName=Server"), QStringLiteral("Name=ServerName"),
                                             QStringLiteral("Title=ServerTitle"), QStringLiteral("Comment=Remark"),
                                             QStringLiteral("Description=Text"), QStringLiteral("Icon=Symbol"),
                                             QStringLiteral("Location=Site"), QStringLiteral("IconValue=54")});
    QVERIFY(pMapper);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase(pMapper);
    QVERIFY(pDatabase);
    Server* pServer = pFixture->keep(new Server(pFixture->db(), QStringLiteral("Mail/Acme"), 12));
    QVERIFY(pServer->isServer());
    // A server has the fixed type 99, for which there is no label, so the display string is empty.
    QCOMPARE(pServer->getType(), 99);
    QCOMPARE(pServer->getTypeDisplayString(), QString());
    pServer->setLocations({QStringLiteral("Basement")});
    pServer->setDescription(QStringLiteral("Main mail server"));
    pServer->setShortNames({QStringLiteral("MAIL")}, false);
    pServer->setNew();
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    QVERIFY(pTable);
    QVERIFY(pServer->save(pDatabase.get(), pTable, QString(), QString(), false));
    QVERIFY(!pServer->isNew());

    std::unique_ptr<DataSet> pRecord = firstRecord(pTable);
    QVERIFY(pRecord);
    QCOMPARE(childText(pRecord.get(), QStringLiteral("ServerName")), QStringLiteral("Mail/Acme"));
    QCOMPARE(childText(pRecord.get(), QStringLiteral("Symbol")), QStringLiteral("12"));
    // The record was fetched from the materials table, so it is given the server type before
    // loadServer reads it.
    pRecord->setDataSetType(DATA_SET_SERVER);
    MaterialsFixture aOther;
    Server* pLoaded = aOther.keep(aOther.db()->loadServer(pRecord.get(), QString(), nullptr, false));
    QVERIFY(pLoaded);
    QCOMPARE(pLoaded->getName(false, false, false), QStringLiteral("Mail/Acme"));
    QCOMPARE(pLoaded->getShortNames(), QStringList(QStringLiteral("MAIL")));
    QCOMPARE(pLoaded->getLocations(), QStringList(QStringLiteral("Basement")));
    QCOMPARE(pLoaded->getDescription(), QStringLiteral("Main mail server"));
    QCOMPARE(pLoaded->getIcon(), 12);
    // The loaded server has a white background, where a material without a stored brush gets light
    // grey.
    QCOMPARE(pLoaded->getBkdColor(), QColor(Qt::white));
    QVERIFY(pLoaded->isServer());
}

// The same rule as for materials: no table, no XML save. Here the new mark shows that the failed
// save has left the server's state alone.
void TestMaterialStorage::serverSaveWithoutTableFails()
{
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    Server* pServer = pFixture->keep(new Server(pFixture->db(), QStringLiteral("Srv"), 3));
    pServer->setNew();
    LogCapture aLog;
    QVERIFY(!pServer->save(pDatabase.get(), nullptr, QString(), QString(), false));
    QVERIFY(aLog.errors().contains(QStringLiteral("For INTF_XML, the pDBTable must not be NULL")));
    QVERIFY(pServer->isNew());
}

// Both rows use a record with the same stored fields. They differ in the interface type the record
// reports and thus in the identity expected from it.
void TestMaterialStorage::identityComesFromTheBackEnd_data()
{
    QTest::addColumn<bool>("bNotes");
    QTest::addColumn<int>("iNoteID");
    QTest::addColumn<QString>("strUNID");
    QTest::newRow("XML: the common item fields") << false << 12 << QStringLiteral("xml-unid");
    QTest::newRow("Notes: the document's own") << true << 4711 << QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
}

// The stored fields hold 12 and "xml-unid" in both rows. Read as XML, the material gets these
// values; read through NotesShapedRecord, it gets 4711 and the long ID, although the fields are
// still there.
void TestMaterialStorage::identityComesFromTheBackEnd()
{
    QFETCH(bool, bNotes);
    QFETCH(int, iNoteID);
    QFETCH(QString, strUNID);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_MATERIAL, QString()));
    QVERIFY(pRecord->saveTextField(2, QStringLiteral("Projector")));
    QVERIFY(pRecord->saveTextList(6, QStringLiteral("ShortName"), {QStringLiteral("PRJ")}, false));
    QVERIFY(pRecord->saveNumberFieldInt(9002, 12));
    QVERIFY(pRecord->saveTextField(9003, QStringLiteral("xml-unid")));
    // Filled in the Notes row alone. It wraps the node of pRecord, so pRecord has to stay alive
    // while the material is loaded from it.
    std::unique_ptr<DataSet> pRead;
    if (bNotes)
        pRead.reset(new NotesShapedRecord(pDatabase.get(), qobject_cast<DataSetXML*>(pRecord.get())->getDomNode()));
    Material* pLoaded = pFixture->keep(
        pFixture->db()->loadMaterial(bNotes ? pRead.get() : pRecord.get(), QString(), pDatabase.get(), false));
    QVERIFY(pLoaded);
    QCOMPARE(pLoaded->getNoteID(), iNoteID);
    QCOMPARE(pLoaded->getUNID(), strUNID);
}

// The same record, with a name and no short names, is judged by how it is read: changed without a
// mapping file, unchanged with one.
void TestMaterialStorage::materialWithoutShortNamesIsMarkedChanged_data()
{
    QTest::addColumn<bool>("bMapper");
    QTest::addColumn<bool>("bChanged");
    QTest::newRow("XML without a mapping file") << false << true;
    QTest::newRow("through a mapping file") << true << false;
}

// Loads a hand-made record that holds nothing but a name and looks at the changed mark afterwards.
void TestMaterialStorage::materialWithoutShortNamesIsMarkedChanged()
{
    QFETCH(bool, bMapper);
    QFETCH(bool, bChanged);
    DBMapper* pMapper = bMapper ? pFixture->useMapper({QStringLiteral("Name=ResName")}) : nullptr;
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase(pMapper);
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    QVERIFY(pTable);
    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_MATERIAL, QString()));
    QVERIFY(pRecord->saveTextField(2, QStringLiteral("Projector")));
    // The flag is raised for the load alone, as in a normal database load, and lowered before the
    // check so that the fixture is left in its usual state.
    pFixture->db()->bLoading = true;
    Material* pLoaded = pFixture->keep(pFixture->db()->loadMaterial(pRecord.get(), QString(), pDatabase.get(), true));
    pFixture->db()->bLoading = false;
    QVERIFY(pLoaded);
    QCOMPARE(pLoaded->isDirty(), bChanged);
}

// The record lists the departments as B, A. With one department allowed, the list is sorted first
// and then cut, so A remains although B was stored first, and B must not list the material as a
// member.
void TestMaterialStorage::oneDepartmentIsTheFirstAfterSorting()
{
    // Has to be set before the load, which reads the memberships. The next init resets it.
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(false);
    Department* pA = pFixture->department(QStringLiteral("A"));
    Department* pB = pFixture->department(QStringLiteral("B"));
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_MATERIAL, QString()));
    QVERIFY(pRecord->saveTextField(2, QStringLiteral("Projector")));
    QVERIFY(pRecord->saveTextList(4, QStringLiteral("Department"), {QStringLiteral("B"), QStringLiteral("A")}, false));
    pFixture->db()->bLoading = true;
    // The last argument decides whether memberships are read: true gives the one department, false
    // gives none from the same record.
    Material* pLoaded = pFixture->keep(pFixture->db()->loadMaterial(pRecord.get(), QString(), pDatabase.get(), true));
    // The address-book import reads without memberships.
    Material* pImported =
        pFixture->keep(pFixture->db()->loadMaterial(pRecord.get(), QString(), pDatabase.get(), false));
    pFixture->db()->bLoading = false;
    QVERIFY(pLoaded && pImported);
    QCOMPARE(pLoaded->getDepartments().count(), 1);
    QVERIFY(pLoaded->getDepartments().hasMember(pA));
    QVERIFY(!pB->getMembers().hasMember(pLoaded));
    QCOMPARE(pImported->getDepartments().count(), 0);
}
