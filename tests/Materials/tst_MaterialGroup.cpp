/*
 * Tests the material collection of a database: saving it to XML, resolving memberships after a
 * load, look-ups, the search for duplicates and the filling of list widgets. init() builds a new
 * MaterialsFixture and cleanup() drops it, so the items made through pFixture live for one test.
 * The save tests write into a second, XML-based database and read its material table back record
 * by record. Tests that put materials into departments or workgroups take them out again at their
 * end.
 */
#include "tst_MaterialGroup.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/XML/DataSetXML.h"
#include "Functions/Functions.h"
#include "ItemGroup/MaterialGroup.h"
#include "Items/Material.h"
#include "Items/Server.h"
#include "LogCapture.h"
#include "MySettings/MySettings.h"
#include "TestSupport.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QtTest>

namespace
{
// Built on the first call and kept until the program ends, so it outlives the databases that the
// tests create through it.
DBInterface* xmlInterface()
{
    static DBInterface aInterface(INTF_XML);
    return &aInterface;
}

// Each call gets a file in a directory of its own, so no records of an earlier test turn up. The
// mapper is passed as a plain pointer and remains the caller's; both callers that pass one keep it
// alive longer than the database.
std::unique_ptr<DBDatabase> newXMLDatabase(DBMapper* pMapper = nullptr)
{
    const QString strFileName = TestSupport::newEmptyDir(QStringLiteral("xmlg")) + QStringLiteral("/orga.xml");
    return std::unique_ptr<DBDatabase>(xmlInterface()->createDatabase(QString(), strFileName, pMapper));
}

// The names in the material table, in record order; the walk reads every
// record with the table's own record type.
QStringList storedNames(DBDatabase* pDatabase)
{
    // A table that can't be opened gives one marker entry instead of an empty list, so that it is
    // not mistaken for a table without records.
    QStringList strListNames;
    DBTable* pTable = pDatabase->loadMaterialsTable(false);
    if (!pTable)
        return {QStringLiteral("<no table>")};
    // The walk goes on from the record it is given, so the current record has to be passed back
    // in. Field 2 holds the name.
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
        strListNames.append(pRecord->loadTextField(2));
    pDatabase->closeTable(pTable);
    return strListNames;
}

QStringList entryTexts(const QListWidget& rList)
{
    return Functions::getAllEntries(&rList);
}

// A main window for the tests that watch its progress bar and wait state.
class WindowScope
{
public:
    // Puts its own window into the global pAppWin, where the code under test looks for it. The
    // member aWindow is complete before its address is published, and the destructor puts the old
    // pointer back before aWindow is destroyed, so the global doesn't refer to a window that is
    // going away.
    WindowScope() : pOldAppWin(pAppWin) { pAppWin = &aWindow; }
    ~WindowScope() { pAppWin = pOldAppWin; }
    QProgressBar* progressBar() { return aWindow.findChild<QProgressBar*>(); }

private:
    AppWin aWindow;
    AppWin* pOldAppWin;
};
} // namespace

// QtTest calls this before each test function and each data row. The settings are reset before the
// fixture is built, so its database doesn't start with a setting left by another test, such as the
// one listWithDepartments() changes.
void TestMaterialGroup::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pFixture.reset(new MaterialsFixture);
}

// Runs after a failed check too, so the fixture is released even when a test returns early.
void TestMaterialGroup::cleanup()
{
    pFixture.reset();
}

// Both rows work on the same three materials. "Room 1" is the one that makes the difference, being
// neither new nor changed.
void TestMaterialGroup::saveDirtyMembers_data()
{
    QTest::addColumn<bool>("bSaveAll");
    QTest::addColumn<QStringList>("strListStored");
    // In collection order (the names).
    QTest::newRow("only new and changed") << false
                                          << QStringList{QStringLiteral("Beamer"), QStringLiteral("Room 2")};
    QTest::newRow("all with a name") << true
                                     << QStringList{QStringLiteral("Beamer"), QStringLiteral("Room 1"),
                                                    QStringLiteral("Room 2")};
}

void TestMaterialGroup::saveDirtyMembers()
{
    QFETCH(bool, bSaveAll);
    QFETCH(QStringList, strListStored);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    QVERIFY(pDatabase);
    Material* pUnchanged = pFixture->material(QStringLiteral("Room 1"));
    Material* pChanged = pFixture->material(QStringLiteral("Room 2"));
    // Changing a value is what marks this material as changed; "Beamer" gets its mark from
    // setNew() below, and "Room 1" gets none.
    pChanged->setCapacity(4);
    Material* pNew = pFixture->material(QStringLiteral("Beamer"));
    pNew->setNew();
    QVERIFY(pFixture->db()->getMaterials().saveDirtyMembers(pDatabase.get(), QStringLiteral("Ann"), QString(),
                                                             bSaveAll, false, true));
    // "Beamer" is created last but stored first, because the save follows the sorted collection
    // and not the order of creation.
    QCOMPARE(storedNames(pDatabase.get()), strListStored);
    // A successful save takes the marks off the members it wrote; left in place, they would have
    // the next save write the same records again.
    QVERIFY(!pChanged->isDirty());
    QVERIFY(!pNew->isNew());
    QVERIFY(!pUnchanged->isDirty());
}

// Saves a material and a server in one pass and loads both into a second database, to show that
// the values survive the way through the file.
void TestMaterialGroup::savedMaterialsAndServersReadBack()
{
    // Servers exist only with a mapping file; they are written into the
    // material table as records of their own kind.
    DBMapper* pMapper =
        pFixture->useMapper({QStringLiteral("FormName=Resource"), QStringLiteral("Name=ResName"),
                             QStringLiteral("MaterialType=ResKind"), QStringLiteral("Capacity=Seats"),
                             QStringLiteral("ResShortName=ResShort"),
                             QStringLiteral("ResourceTypes=Beamer|7, Car|12")},
                            {QStringLiteral("ViewServers=(Servers)"), QStringLiteral("[NoteServer]"),
                             QStringLiteral("FormName=Server"), QStringLiteral("Name=ServerName"),
                             QStringLiteral("Title=ServerTitle"), QStringLiteral("Location=Site")});
    QVERIFY(pMapper);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase(pMapper);
    QVERIFY(pDatabase);
    Material* pBeamer = pFixture->material(QStringLiteral("Beamer 2"));
    // The type is given by name and must be one of the mapping's ResourceTypes. "Beamer|7" pairs
    // the name with code 7, which is what the loaded material reports further down.
    QVERIFY(pBeamer->setType(QStringLiteral("Beamer")));
    pBeamer->setCapacity(2);
    pBeamer->setNew();
    Server* pServer = pFixture->keep(new Server(pFixture->db(), QStringLiteral("Mail01"), 12));
    pServer->setLocations({QStringLiteral("Basement")});
    pServer->setNew();
    // The server goes into the same collection as the materials, which is why the single
    // saveDirtyMembers() call below writes both.
    QVERIFY(pFixture->db()->insertMaterialSorted(pServer, false, false));

    // Saving just the new and changed members is enough here, as both items were marked new.
    QVERIFY(pFixture->db()->getMaterials().saveDirtyMembers(pDatabase.get(), QString(), QString(), false, false,
                                                             false));
    QVERIFY(!pBeamer->isNew() && !pServer->isNew());

    DBTable* pTable = pDatabase->loadMaterialsTable(false);
    QVERIFY(pTable);
    // Loading into a separate database makes sure that the values compared come from the records
    // and not from the objects still in memory. Its mapping has to repeat the ResourceTypes, since
    // the type is checked by its name and its code.
    MaterialsFixture aOther;
    aOther.useMapper({QStringLiteral("ResourceTypes=Beamer|7, Car|12")});
    int iRecords = 0;
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        ++iRecords;
        // The table walk reads every record as a material; a server record
        // is an element of its own kind.
        DataSetXML* pXML = qobject_cast<DataSetXML*>(pRecord);
        QVERIFY(pXML);
        // The tag name of the XML element is what tells the two kinds apart, as the walk itself
        // doesn't.
        if (pXML->getDomNode().toElement().tagName() != QLatin1String("Material"))
        {
            // Has to happen before loadServer() reads the record, because the walk handed it out
            // as a material.
            pRecord->setDataSetType(DATA_SET_SERVER);
            Server* pLoaded = aOther.keep(aOther.db()->loadServer(pRecord, QString(), nullptr, false));
            QVERIFY(pLoaded);
            QCOMPARE(pLoaded->getName(false, false, false), QStringLiteral("Mail01"));
            QCOMPARE(pLoaded->getLocations(), QStringList(QStringLiteral("Basement")));
            // The short name made up at the save: the first six characters.
            QCOMPARE(pLoaded->getShortNames(), QStringList(QStringLiteral("Mail01")));
            // Servers share one fixed type code that has no display text, unlike the material with
            // its 7 and "Beamer".
            QCOMPARE(pLoaded->getType(), int(Material::iServerTypeCode));
            QCOMPARE(pLoaded->getTypeDisplayString(), QString());
            QVERIFY(pLoaded->isServer());
        }
        else
        {
            Material* pLoaded = aOther.keep(aOther.db()->loadMaterial(pRecord, QString(), nullptr, true));
            QVERIFY(pLoaded);
            QCOMPARE(pLoaded->getName(false, false, false), QStringLiteral("Beamer 2"));
            // No short name was given, so the save made one here as well: "Beamer 2" cut to six
            // characters is "Beamer".
            QCOMPARE(pLoaded->getShortNames(), QStringList(QStringLiteral("Beamer")));
            QCOMPARE(pLoaded->getType(), 7);
            QCOMPARE(pLoaded->getTypeDisplayString(), QStringLiteral("Beamer"));
            QCOMPARE(pLoaded->getCapacity(), 2.0);
            QVERIFY(!pLoaded->isServer());
        }
    }
    // Guards the loop above: with no records its checks would not run at all, and with one record
    // a kind would go unchecked.
    QCOMPARE(iRecords, 2);
    pDatabase->closeTable(pTable);
}

void TestMaterialGroup::saveWithoutMaterialTableWritesNothing()
{
    // A mapping file that names no material view: there is no table to open.
    const QString strFileName = TestSupport::newEmptyDir(QStringLiteral("nomat")) + QStringLiteral("/n.fil");
    // Written by hand, because useMapper() puts a ViewMaterials line into every file it makes.
    QFile aFile(strFileName);
    QVERIFY(aFile.open(QIODevice::WriteOnly | QIODevice::Text));
    aFile.write("Version=2014-03-01\nViewPersons=(People)\n");
    aFile.close();
    // Declared before the database, and therefore destroyed after it.
    DBMapper aMapper(strFileName);
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase(&aMapper);
    QVERIFY(pDatabase);
    QVERIFY(!pDatabase->loadMaterialsTable(true));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pRoom->setNew();
    QVERIFY(!pFixture->db()->getMaterials().saveDirtyMembers(pDatabase.get(), QString(), QString(), true, false,
                                                              true));
    // A save that fails must leave the mark in place, or the material would pass for stored and be
    // left out of a later save of the new and changed ones.
    QVERIFY(pRoom->isNew());
    // Starts after the first failed save, so the message found below comes from the call without a
    // database.
    LogCapture aLog;
    QVERIFY(!pFixture->db()->getMaterials().saveDirtyMembers(nullptr, QString(), QString(), true, false, true));
    QVERIFY(aLog.errors().contains(QStringLiteral("pDBDatabase is NULL")));
}

// Plays the second pass of a load. The materials hold the names of their groups as plain text, and
// computeMembershipsOnStart() turns them into links once the groups exist.
void TestMaterialGroup::secondLoadPassResolvesNames()
{
    Department* pSales = pFixture->department(QStringLiteral("Sales"), QStringLiteral("Acme"));
    Workgroup* pTeam = pFixture->workgroup(QStringLiteral("Team"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    Material* pCar = pFixture->material(QStringLiteral("Car"));
    // Set around the whole pass, as the links made here restore a stored state. Neither material
    // may count as changed afterwards, which is checked below.
    pFixture->db()->bLoading = true;
    // A department is named with its path, so "Acme\Sales" is the department Sales below Acme.
    // "Acme\Gone" here and "Lost" below match no group in the database.
    pRoom->getDepartments().setTempNames({QStringLiteral("Acme\\Sales"), QStringLiteral("Acme\\Gone")});
    pRoom->getWorkgroups().setTempNames({QStringLiteral("Team")});
    pCar->getWorkgroups().setTempNames({QStringLiteral("Lost"), QStringLiteral("Team")});
    QVERIFY(pFixture->db()->getMaterials().computeMembershipsOnStart());
    pFixture->db()->bLoading = false;

    // Both sides of each relation, for every member of the collection.
    QVERIFY(pRoom->getDepartments().hasMember(pSales));
    QVERIFY(pSales->getMembers().hasMember(pRoom));
    QVERIFY(pRoom->getWorkgroups().hasMember(pTeam) && pCar->getWorkgroups().hasMember(pTeam));
    QVERIFY(pTeam->getMembers().hasMember(pRoom) && pTeam->getMembers().hasMember(pCar));
    QVERIFY(!pRoom->isDirty() && !pCar->isDirty());
    // The names no group carries go to the missing objects, with the material.
    const MissingObjectsOnStart& rMissing = pFixture->db()->getMissingObjectsOnStart();
    // The map goes from the missing name to the materials that refer to it, so one entry can
    // collect several materials.
    QCOMPARE(rMissing.getDepartmentsReferencedByMaterials().value(QStringLiteral("Acme\\Gone")),
             QStringList(QStringLiteral("Room")));
    QCOMPARE(rMissing.getWorkgroupsReferencedByMaterials().value(QStringLiteral("Lost")),
             QStringList(QStringLiteral("Car")));
    // "Team" was found for both materials and must not appear, which leaves "Lost" as the single
    // key.
    QCOMPARE(rMissing.getWorkgroupsReferencedByMaterials().count(), 1);
    // Undoes the links while groups and materials all still exist, so no group lists a material
    // when the fixture is torn down.
    for (Material* pMaterial : {pRoom, pCar})
    {
        pMaterial->removeFromAllDepartments(false);
        pMaterial->removeFromAllWorkgroups(false);
    }
}

// Three passes over the collection report to the main window's progress bar. After each of them
// the bar has to be hidden again, and no wait cursor may be left after the save or at the end.
void TestMaterialGroup::passesHideTheProgressBar()
{
    // Must exist before the passes run, since they reach the bar through pAppWin.
    WindowScope aWindow;
    QProgressBar* pBar = aWindow.progressBar();
    QVERIFY(pBar);
    QVERIFY(pBar->isHidden());
    std::unique_ptr<DBDatabase> pDatabase = newXMLDatabase();
    for (int i = 0; i < 3; ++i)
        pFixture->material(QStringLiteral("Room %1").arg(i))->setNew();

    QVERIFY(pFixture->db()->getMaterials().saveDirtyMembers(pDatabase.get(), QString(), QString(), false, false,
                                                             true));
    QCOMPARE(storedNames(pDatabase.get()).count(), 3);
    // Hiding the bar doesn't reset it. The maximum of 3, one step for each new material, and the
    // text are still there and prove that the pass really used it.
    QVERIFY(pBar->isHidden());
    QCOMPARE(pBar->maximum(), 3);
    QVERIFY(pBar->format().startsWith(QStringLiteral("Saving material resources... ")));
    QVERIFY(!QApplication::overrideCursor());

    QVERIFY(pFixture->db()->getMaterials().computeMembershipsOnStart());
    QVERIFY(pBar->isHidden());
    // The text has changed from that of the save, so this pass has set up the bar for itself.
    QVERIFY(pBar->format().startsWith(QStringLiteral("Extracting material-resource memberships...")));
    // The names "Room 0" to "Room 2" differ, so there is nothing to report.
    QVERIFY(pFixture->db()->getMaterials().searchIdenticalMaterials(false).isEmpty());
    QVERIFY(pBar->isHidden());
    QVERIFY(!QApplication::overrideCursor());
}

// A material is found by any of its short names; "PRJ" is the second one of "Beamer". The last
// argument names an item to leave out, so that a material can be checked against the others
// without finding itself.
void TestMaterialGroup::shortNameLookUps()
{
    Material* pBeamer = pFixture->material(QStringLiteral("Beamer"), {QStringLiteral("BM"), QStringLiteral("PRJ")});
    pFixture->material(QStringLiteral("Car"), {QStringLiteral("CAR")});
    const MaterialGroup& rMaterials = pFixture->db()->getMaterials();
    QCOMPARE(rMaterials.getFullNameForThisShortName(QStringLiteral("PRJ"), nullptr), QStringLiteral("Beamer"));
    // "X" belongs to nobody and is passed over; the search goes on to "CAR" and gives the full
    // name of its owner.
    QCOMPARE(rMaterials.getFullNameForTheseShortNames({QStringLiteral("X"), QStringLiteral("CAR")}, nullptr),
             QStringLiteral("Car"));
    QCOMPARE(rMaterials.getFullNameForTheseShortNames({QStringLiteral("BM")}, nullptr), QStringLiteral("Beamer"));
    // Only the left-out item carries it: nobody else does.
    QCOMPARE(rMaterials.getFullNameForTheseShortNames({QStringLiteral("BM")}, pBeamer), QString());
    QCOMPARE(rMaterials.getFullNameForThisShortName(QStringLiteral("PRJ"), pBeamer), QString());

    LogCapture aLog;
    // Empty input gives an empty result and one warning per call. The texts differ between the two
    // methods, so the order of the calls counts.
    QCOMPARE(rMaterials.getFullNameForTheseShortNames(QStringList(), nullptr), QString());
    QCOMPARE(rMaterials.getFullNameForThisShortName(QString(), nullptr), QString());
    QCOMPARE(aLog.warnings(),
             QStringList({QStringLiteral("strListShortNames is empty"), QStringLiteral("strShortName is empty")}));
}

// The first argument is the state to set, so the same call with false clears the selection again.
// The second one decides whether items of other kinds lose theirs.
void TestMaterialGroup::selectAllMarksEveryMember()
{
    Person* pPerson = pFixture->person(QStringLiteral("Ann"), QStringLiteral("Smith"));
    // Selected beforehand, so that a call that wrongly cleared the other kinds would show.
    pPerson->setSelectedFlag(true);
    Material* pA = pFixture->material(QStringLiteral("A"));
    Material* pB = pFixture->material(QStringLiteral("B"));
    QVERIFY(pFixture->db()->getMaterials().selectAll(true, false));
    QVERIFY(pA->isSelected() && pB->isSelected());
    // Not exclusive: the other kinds keep their selection.
    QVERIFY(pPerson->isSelected());
    QVERIFY(pFixture->db()->getMaterials().selectAll(false, false));
    QVERIFY(!pA->isSelected() && !pB->isSelected());
}

// The second column holds one name for each set of equal names, not one for each pair.
void TestMaterialGroup::identicalNeighbours_data()
{
    QTest::addColumn<QStringList>("strListNames");
    QTest::addColumn<QStringList>("strListIdentical");
    QTest::newRow("fewer than two") << QStringList{QStringLiteral("Room")} << QStringList();
    QTest::newRow("all different") << QStringList{QStringLiteral("Car"), QStringLiteral("Room")} << QStringList();
    QTest::newRow("two differing in case")
        << QStringList{QStringLiteral("Room"), QStringLiteral("ROOM"), QStringLiteral("Car")}
        << QStringList{QStringLiteral("ROOM")};
    // Three equal names in a row form two neighbouring pairs, but the name appears once in the
    // result.
    QTest::newRow("three of one name, reported once")
        << QStringList{QStringLiteral("Room"), QStringLiteral("Room"), QStringLiteral("Room")}
        << QStringList{QStringLiteral("Room")};
}

// Equal names end up next to each other in the sorted group, whatever the order of insertion. The
// row Room, ROOM, Car is sorted with Car in front, which leaves the other two as neighbours.
void TestMaterialGroup::identicalNeighbours()
{
    QFETCH(QStringList, strListNames);
    QFETCH(QStringList, strListIdentical);
    // A group of its own rather than the database's collection, so the search sees just the names
    // of the row.
    MaterialGroup aGroup(pFixture->db());
    QList<Item*> aListMaterials;
    for (const QString& strName : strListNames)
    {
        Material* pMaterial = pFixture->keep(new Material(pFixture->db(), strName));
        aListMaterials.append(pMaterial);
        // Inserting a second material of the same name has to succeed, otherwise there would be no
        // duplicates to search for.
        QVERIFY(aGroup.insert(pMaterial, false));
    }
    QStringList strListFound = aGroup.searchIdenticalMaterials(false);
    // Which of two names that differ only in case sorts first is the key
    // order's business; the pair is reported once.
    if (strListIdentical.count() == 1 && strListFound.count() == 1)
        QCOMPARE(strListFound.first().compare(strListIdentical.first(), Qt::CaseInsensitive), 0);
    else
        QCOMPARE(strListFound, strListIdentical);
    // The same object twice is no duplicate.
    MaterialGroup aTwice(pFixture->db());
    // Every row has at least one name, so first() is valid here. Both entries are one and the same
    // object, and the search must tell that from two objects with equal names.
    aTwice.insert(aListMaterials.first(), false);
    aTwice.insert(aListMaterials.first(), false);
    QCOMPARE(aTwice.searchIdenticalMaterials(false), QStringList());
}

// The list shows the members that still have something to save, in name order and with their state
// in brackets. "A clean" has no mark and is left out.
void TestMaterialGroup::dirtyMaterialsList()
{
    pFixture->material(QStringLiteral("A clean"));
    Material* pChanged = pFixture->material(QStringLiteral("B changed"));
    pChanged->setCapacity(3);
    Material* pNew = pFixture->material(QStringLiteral("C new"));
    pNew->setNew();
    Material* pGone = pFixture->material(QStringLiteral("D gone"));
    pGone->setNew();
    // This material is new and deleted at once, and the text names it as deleted: that state goes
    // before the other.
    pGone->setDeleted();
    QListWidget aList;
    QVERIFY(pFixture->db()->getMaterials().addDirtyMaterials(&aList));
    QCOMPARE(entryTexts(aList), QStringList({QStringLiteral("B changed (changed)"), QStringLiteral("C new (new)"),
                                             QStringLiteral("D gone (deleted)")}));
    // The entry carries its item as a void pointer taken from an Item*. Code that reads it back
    // has to cast to Item* first, which is why the expected value goes through Item* as well.
    QCOMPARE(aList.item(1)->data(Qt::UserRole).value<void*>(), static_cast<void*>(static_cast<Item*>(pNew)));
    // Filling the list also sets its colour for alternate rows.
    QCOMPARE(aList.palette().color(QPalette::AlternateBase), QColor(255, 198, 121));
}

void TestMaterialGroup::listWithDepartments()
{
    // Needed before the material joins two departments below; init() resets the setting for the
    // next test.
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    Department* pSales = pFixture->department(QStringLiteral("Sales"));
    Department* pEast = pFixture->department(QStringLiteral("East"), QStringLiteral("Sales"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pFixture->material(QStringLiteral("Shelf"));
    QVERIFY(pRoom->addToDepartments({pSales, pEast}, true));

    QListWidget aWith;
    QVERIFY(pFixture->db()->getMaterials().addMaterialsToListWidget(&aWith, true));
    // East lies below Sales, so its text in the list includes the path, while Sales is shown by
    // its bare name.
    const QString strEast = pEast->getNameAndPath();
    const QStringList strListTexts = entryTexts(aWith);
    QCOMPARE(strListTexts.count(), 2);
    // The order of the two departments inside the brackets is not laid down, so either one passes.
    // They are separated by a comma without a blank.
    QVERIFY2(strListTexts.first() == QStringLiteral("Room (Sales,%1)").arg(strEast) ||
                 strListTexts.first() == QStringLiteral("Room (%1,Sales)").arg(strEast),
             qPrintable(strListTexts.first()));
    // Without departments the bare name.
    QCOMPARE(strListTexts.at(1), QStringLiteral("Shelf"));

    // With false the same materials come without the brackets, even "Room" with its two
    // departments.
    QListWidget aWithout;
    QVERIFY(pFixture->db()->getMaterials().addMaterialsToListWidget(&aWithout, false));
    QCOMPARE(entryTexts(aWithout), QStringList({QStringLiteral("Room"), QStringLiteral("Shelf")}));

    LogCapture aLog;
    QVERIFY(!pFixture->db()->getMaterials().addMaterialsToListWidget(nullptr, true));
    QVERIFY(aLog.errors().contains(QStringLiteral("pBox is NULL")));
    pRoom->removeFromAllDepartments(false);
}

// Each material is in one group and missing from the other, so each picker has exactly one to
// offer: "Car" for the department and "Room" for the workgroup.
void TestMaterialGroup::pickersLeaveOutMembers()
{
    Department* pSales = pFixture->department(QStringLiteral("Sales"));
    Workgroup* pTeam = pFixture->workgroup(QStringLiteral("Team"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    Material* pCar = pFixture->material(QStringLiteral("Car"));
    pRoom->addToDepartment(pSales, true, false, false);
    pCar->addToWorkgroup(pTeam, true, true);

    QListWidget aNotInSales;
    QVERIFY(pFixture->db()->getMaterials().addMaterialsNotInThisDepartment(&aNotInSales, pSales));
    QCOMPARE(entryTexts(aNotInSales), QStringList(QStringLiteral("Car")));
    QListWidget aNotInTeam;
    QVERIFY(pFixture->db()->getMaterials().addMaterialsNotInThisWorkgroup(&aNotInTeam, pTeam));
    QCOMPARE(entryTexts(aNotInTeam), QStringList(QStringLiteral("Room")));

    LogCapture aLog;
    QVERIFY(!pFixture->db()->getMaterials().addMaterialsNotInThisWorkgroup(&aNotInTeam, nullptr));
    QVERIFY(aLog.errors().contains(QStringLiteral("pWorkgroup is NULL")));
    // The refused call has left the list as it was, with "Room" still in it.
    QCOMPARE(aNotInTeam.count(), 1);
    pRoom->removeFromAllDepartments(false);
    pCar->removeFromAllWorkgroups(false);
}

// Groups keep their members sorted by name, so a rename has to move the material in every group
// that holds it, not just in the database's own collection.
void TestMaterialGroup::renameResortsGroupMemberLists()
{
    Department* pSales = pFixture->department(QStringLiteral("Sales"));
    Workgroup* pTeam = pFixture->workgroup(QStringLiteral("Team"));
    Material* pAlpha = pFixture->material(QStringLiteral("Alpha"));
    Material* pMike = pFixture->material(QStringLiteral("Mike"));
    for (Material* pMaterial : {pAlpha, pMike})
    {
        pMaterial->addToDepartment(pSales, true, false, false);
        pMaterial->addToWorkgroup(pTeam, true, true);
    }
    // The starting order, with "Alpha" before "Mike"; the rename below has to turn it round.
    QCOMPARE(pSales->getMembers().at(0), static_cast<Item*>(pAlpha));

    QVERIFY(pAlpha->setName(QStringLiteral("Zulu"), false));
    // Department and workgroup are checked through their common base, because the rename must
    // reach both kinds.
    for (Group* pGroup : QList<Group*>{pSales, pTeam})
    {
        const GroupMembers& rMembers = pGroup->getMembers();
        QCOMPARE(rMembers.count(), 2);
        QCOMPARE(rMembers.at(0), static_cast<Item*>(pMike));
        QCOMPARE(rMembers.at(1), static_cast<Item*>(pAlpha));
        // The look-up has to know the new key and no longer the old one, so moving the entry
        // without renewing its key would not be enough.
        QCOMPARE(rMembers.getItemBySortKey(QStringLiteral("Zulu"), nullptr), static_cast<Item*>(pAlpha));
        QVERIFY(!rMembers.getItemBySortKey(QStringLiteral("Alpha"), nullptr));
    }
    // A material joining later lands in order.
    Material* pOscar = pFixture->material(QStringLiteral("Oscar"));
    // "Oscar" belongs between "Mike" and "Zulu", at index 1. If the list were still sorted by the
    // old name, the new member would be placed by a wrong order.
    pOscar->addToDepartment(pSales, true, false, false);
    QCOMPARE(pSales->getMembers().at(1), static_cast<Item*>(pOscar));
    for (Material* pMaterial : {pAlpha, pMike, pOscar})
    {
        pMaterial->removeFromAllDepartments(false);
        pMaterial->removeFromAllWorkgroups(false);
    }
}
