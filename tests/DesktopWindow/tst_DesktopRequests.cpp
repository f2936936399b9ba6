/*
 * Drives the requests a desktop icon can make (open, remove, clear its row) through a whole main
 * window. A test writes the recent lists or loads a copy of the small XML database, triggers an
 * icon and then waits, because the icon's call only starts a timer and the work is done later in
 * the event loop. Answers to message boxes are queued before the request. The fixture's window
 * records show requests instead of opening document windows, so the results are read from the
 * icons, the stored lists, the prompts and these records.
 */
#include "tst_DesktopRequests.h"

#include "DesktopFixture.h"

#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "RecentThings/RecentThing.h"

#include <QMdiSubWindow>
#include <QtTest>

namespace
{
// The entry of the loaded fixture's database, and of an object in it.
QString databaseKey(OrganizationDB* pOrgaDB)
{
    // The key is built by RecentThing, so the expected text follows the format the application
    // stores and is not repeated here.
    return RecentThing(pOrgaDB, HGT_RECENT_DATABASES).getKey();
}

// strObject starts with the object's name and has no leading ';', which is added here. The name
// thus becomes section 5 of the key.
QString objectKey(OrganizationDB* pOrgaDB, const QString& strObject)
{
    return databaseKey(pOrgaDB) + QLatin1Char(';') + strObject;
}

// No test here loads this database, so its entries stand for a closed one. The empty section 3
// makes it a Notes database.
const QString CLOSED_NOTES_DB = QStringLiteral("Mail of Anna;srv01!!mail\\anna.nsf;;;00BB00BB00BB00BB");

// Some sub-window has to be active: QMdiArea returns null otherwise, and the callers use the
// result directly.
QMdiSubWindow* activeSubWindow(DesktopFixture& rFixture)
{
    return rFixture.window()->getMdiArea()->activeSubWindow();
}
} // namespace

// Settings and recorded prompts both outlive a single test, so both are emptied before each
// function and data row. The recent lists are then empty until a test writes them.
void TestDesktopRequests::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestDesktopRequests::openingAnOpenDatabaseLoadsNothing()
{
    DesktopFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.window()->getDatabases()->loadXMLDatabase(DesktopTest::tinyCopy());
    QVERIFY(pOrgaDB);
    // Loading recorded it, and the desktop shows it in front.
    QCOMPARE(DesktopTest::keysOf(aFixture.row(0)), QStringList{databaseKey(pOrgaDB)});
    // Loading may leave the explorer window in front. With the desktop active first, a later
    // change of the active window comes from open().
    aFixture.window()->setActiveSubWindow(aFixture.desktop());
    QCOMPARE(activeSubWindow(aFixture)->widget(), aFixture.desktop());
    aFixture.row(0)->first()->open();
    // QTRY_COMPARE runs the event loop until the values agree or its time is up. A plain QCOMPARE
    // would look before the timer has fired.
    QTRY_COMPARE(activeSubWindow(aFixture)->widget(), static_cast<QWidget*>(pOrgaDB->getExplorerMDI()));
    // Still one database, no question and no show request: the existing window was only brought to
    // the front.
    QCOMPARE(aFixture.window()->getDatabaseCount(), 1);
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(aFixture.window()->listRequests.isEmpty());
}

void TestDesktopRequests::openingAClosedDatabaseLoadsIt()
{
    const QString strFile = DesktopTest::tinyCopy();
    QString strKey;
    {
        // This first window serves only to get the file's key. At the end of the block the fixture
        // closes its databases, so the second window starts with none.
        DesktopFixture aFirst(false);
        OrganizationDB* pOrgaDB = aFirst.window()->getDatabases()->loadXMLDatabase(strFile);
        QVERIFY(pOrgaDB);
        strKey = databaseKey(pOrgaDB);
    }
    // Must come before the fixture, whose constructor builds the desktop from the stored lists.
    DesktopTest::setEntries(HGT_RECENT_DATABASES, {strKey});
    DesktopFixture aFixture;
    QCOMPARE(aFixture.window()->getDatabaseCount(), 0);
    // Uses a real double click where the other tests call open(), so the icon's mouse handling is
    // covered too.
    QTest::mouseDClick(aFixture.row(0)->first(), Qt::LeftButton);
    QTRY_COMPARE(aFixture.window()->getDatabaseCount(), 1);
    QCOMPARE(TestSupport::prompts().count(), 0);
    // The row is the same after the database was loaded again.
    QCOMPARE(DesktopTest::keysOf(aFixture.row(0)), QStringList{strKey});
}

// Both rows take the same path and differ in section 3, empty or 3, which decides how the question
// names the database.
void TestDesktopRequests::itemOfAClosedDatabaseCancelled_data()
{
    QTest::addColumn<QString>("strDatabase");
    QTest::addColumn<QString>("strQuestion");
    QTest::newRow("an IBM Notes database")
        << CLOSED_NOTES_DB << QStringLiteral("The IBM Notes database 'Mail of Anna' is not open.\n\nShall it be loaded?");
    // The kind is named rightly: an XML file is no Notes database.
    QTest::newRow("an XML database") << QStringLiteral("Org Chart;/nowhere/org.xml;;3;")
                                     << QStringLiteral("The XML database 'Org Chart' is not open.\n\nShall it be loaded?");
}

void TestDesktopRequests::itemOfAClosedDatabaseCancelled()
{
    QFETCH(QString, strDatabase);
    QFETCH(QString, strQuestion);
    // The appended object part makes this an entry for a viewed item, shown in row 1. Its first
    // five sections tell which database would have to be loaded.
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, {strDatabase + QStringLiteral(";Jane Roe;1;1;U1;;0;")});
    DesktopFixture aFixture;
    // Queued after the fixture is built, because its constructor clears the prompts.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    aFixture.row(1)->first()->open();
    QTRY_COMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Opening Recent Item..."));
    QCOMPARE(aRecord.strText, strQuestion);
    QCOMPARE(aRecord.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(aRecord.eDefaultButton, QMessageBox::Ok);
    // The handler has ended with the answer: nothing further is asked.
    QCOMPARE(TestSupport::prompts().count(), 1);
    // After Cancel nothing is loaded and the icon stays: a closed database is no reason to drop
    // the entry.
    QCOMPARE(aFixture.window()->getDatabaseCount(), 0);
    QCOMPARE(aFixture.row(1)->count(), 1);
    // The Cancel belongs to this one question and must not remain as the application's own cancel
    // request, which is static and would outlast it.
    QVERIFY(!AppWin::isCancelRequested());
}

void TestDesktopRequests::goneDatabaseIsOfferedForRemoval()
{
    // A new, empty directory ensures that gone.xml does not exist on any machine.
    const QString strGone =
        QStringLiteral("Gone;%1/gone.xml;;3;").arg(TestSupport::newEmptyDir(QStringLiteral("gone")));
    // The second entry shows that only the one that failed is removed.
    const QString strOther = QStringLiteral("Other;/nowhere/other.xml;;3;");
    DesktopTest::setEntries(HGT_RECENT_DATABASES, {strGone, strOther});
    DesktopFixture aFixture;
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    aFixture.row(0)->first()->open();
    QTRY_COMPARE(aFixture.row(0)->count(), 1);
    QCOMPARE(DesktopTest::keysOf(aFixture.row(0)), QStringList{strOther});
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Database can not be Loaded"));
    // The directory differs from run to run, so the text is compared at its start and end only.
    QVERIFY2(aRecord.strText.startsWith(QStringLiteral("The database\n'Gone' (")), qPrintable(aRecord.strText));
    QVERIFY(aRecord.strText.endsWith(
        QStringLiteral("gone.xml)\ncan not be loaded.\n\nShall it be removed from the recent database list?")));
    // The entry is gone from the stored list as well, not just from the icons; otherwise it would
    // return with the next rebuild of the row.
    QCOMPARE(RecentThings(HGT_RECENT_DATABASES).count(), 1);
    // The only prompt is the one about the failure. The icon of a database loads it without asking
    // first, unlike the icon of an item in a closed database.
    QCOMPARE(TestSupport::prompts().count(), 1);
}

// The icon of a viewed item whose database is gone: loading it is offered,
// fails, and Yes removes the item's own entry; the recent databases keep
// theirs.
void TestDesktopRequests::goneDatabaseOfAViewedItemLeavesItsOwnRow()
{
    const QString strGoneDatabase =
        QStringLiteral("Gone;%1/gone.xml;;3;").arg(TestSupport::newEmptyDir(QStringLiteral("gone-viewed")));
    // strGoneDatabase ends with an empty replica section, so the appended ID fills section 4 and
    // "Nobody Here" becomes section 5.
    const QString strViewed = strGoneDatabase + QStringLiteral("00AA00AA00AA00AA;Nobody Here;0;1;;;0;");
    const QString strOther = QStringLiteral("Other;/nowhere/other.xml;;3;");
    DesktopTest::setEntries(HGT_RECENT_DATABASES, {strGoneDatabase, strOther});
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, {strViewed});
    DesktopFixture aFixture;
    QCOMPARE(aFixture.row(1)->count(), 1);
    // Load it? OK. It cannot be loaded: remove its entry? Yes.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    // The second answer is for the question that follows the failed loading, so the order of these
    // two lines matters.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    aFixture.row(1)->first()->open();
    QTRY_COMPARE(aFixture.row(1)->count(), 0);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Database can not be Loaded"));
    QCOMPARE(RecentThings(HGT_RECENTLY_VIEWED_ITEMS).count(), 0);
    // The database's own entry names the same file and still stays, in the list and in row 0: both
    // counts remain 2.
    QCOMPARE(RecentThings(HGT_RECENT_DATABASES).count(), 2);
    QCOMPARE(aFixture.row(0)->count(), 2);
}

// The rows miss in different ways: a person without an ID by name, a keyword by its path, a
// country and a language with a number in section 8.
void TestDesktopRequests::missingObjectIsOfferedForRemoval_data()
{
    QTest::addColumn<QString>("strObject");
    QTest::addColumn<QString>("strName");
    QTest::newRow("deleted person") << QStringLiteral("Nobody Here;0;1;;;0;") << QStringLiteral("Nobody Here");
    QTest::newRow("unknown country code") << QStringLiteral("Atlantis;;Country;9999") << QStringLiteral("Atlantis");
    QTest::newRow("missing keyword") << QStringLiteral("Places\\Nowhere;;Keyword;")
                                     << QStringLiteral("Places\\Nowhere");
    QTest::newRow("language 0") << QStringLiteral("Nothing;;Language;0") << QStringLiteral("Nothing");
}

void TestDesktopRequests::missingObjectIsOfferedForRemoval()
{
    QFETCH(QString, strObject);
    QFETCH(QString, strName);
    DesktopFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.window()->getDatabases()->loadXMLDatabase(DesktopTest::tinyCopy());
    QVERIFY(pOrgaDB);
    const QString strKey = objectKey(pOrgaDB, strObject);
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, {strKey});
    // The desktop was built before the list was written, so the row has to be rebuilt before the
    // new icon exists.
    QVERIFY(aFixture.window()->updateDesktopWindowRow(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS));
    // Drops whatever was recorded during loading, so that last() below is the prompt caused by
    // open().
    TestSupport::prompts().clear();
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    aFixture.row(1)->first()->open();
    // The show request comes after the answer, so waiting for it ensures that the prompt is
    // recorded and dealt with.
    QTRY_COMPARE(aFixture.window()->listRequests.count(), 1);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.strTitle, QStringLiteral("Opening Recent Item"));
    QCOMPARE(aRecord.strText,
             QStringLiteral("The item '%1' cannot be found.\n\nShall the desktop symbol be removed?").arg(strName));
    QCOMPARE(aRecord.eDefaultButton, QMessageBox::Yes);
    // Then the department graph, without an object.
    const DesktopShowRequest aRequest = aFixture.window()->listRequests.first();
    QCOMPARE(aRequest.iWindowType, int(EWT_DEPARTMENT_GRAPH));
    QVERIFY(!aRequest.pObject);
    QCOMPARE(aRequest.iGroup, 0);
    QVERIFY(aFixture.row(1)->isEmpty());
    // Yes removes the entry from the stored list too, not only the icon from the row.
    QCOMPARE(RecentThings(HGT_RECENTLY_VIEWED_ITEMS).count(), 0);
}

void TestDesktopRequests::foundObjectIsShown()
{
    DesktopFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.window()->getDatabases()->loadXMLDatabase(DesktopTest::tinyCopy());
    QVERIFY(pOrgaDB);
    Person* pPerson = static_cast<Person*>(pOrgaDB->getPersons().at(0));
    // Here the application writes the key from the object, so the test covers the whole circle
    // from object to key and back.
    RecentThings(HGT_RECENTLY_VIEWED_ITEMS).addItem(pPerson);
    QVERIFY(aFixture.window()->updateDesktopWindowRow(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS));
    QCOMPARE(aFixture.row(1)->first()->getType(), DESKTOP_ITEM_PERSON);
    aFixture.row(1)->first()->open();
    QTRY_COMPARE(aFixture.window()->listRequests.count(), 1);
    // Compares pointers: the request must carry the loaded object itself, not another one of the
    // same name.
    QCOMPARE(aFixture.window()->listRequests.first().pObject, static_cast<void*>(pPerson));
    QCOMPARE(aFixture.window()->listRequests.first().iWindowType, int(EWT_ITEM_GRAPH));
    QCOMPARE(aFixture.window()->listRequests.first().iGroup, int(HGT_RECENTLY_VIEWED_ITEMS));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestDesktopRequests::defectEntry()
{
    DesktopFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.window()->getDatabases()->loadXMLDatabase(DesktopTest::tinyCopy());
    QVERIFY(pOrgaDB);
    // Section 7 is 0, which is no kind. The database is loaded, so the failure can only come from
    // the entry.
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, {objectKey(pOrgaDB, QStringLiteral("Thing;0;0;;;0;"))});
    QVERIFY(aFixture.window()->updateDesktopWindowRow(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS));
    TestSupport::prompts().clear();
    LogCapture aLog;
    aFixture.row(1)->first()->open();
    QTRY_COMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_WARNING);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Item..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The entry seems to be defect and cannot be opened."));
    QVERIFY(
        aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unknown desktop window item type. Cannot be opened.")));
    // A missing object is followed by the department graph, but an entry without a kind ends with
    // the warning and shows nothing.
    QVERIFY(aFixture.window()->listRequests.isEmpty());
}

void TestDesktopRequests::openAndRemoveOnTwoIconsEachAct()
{
    DesktopFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.window()->getDatabases()->loadXMLDatabase(DesktopTest::tinyCopy());
    QVERIFY(pOrgaDB);
    Person* pPerson = static_cast<Person*>(pOrgaDB->getPersons().at(0));
    // No such person is needed in the database, because removing an icon works without looking up
    // its object.
    const QString strOther = objectKey(pOrgaDB, QStringLiteral("Somebody Else;0;1;;;0;"));
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS,
                            {objectKey(pOrgaDB, QStringLiteral("Ada Lindqvist;0;1;;;0;")), strOther});
    QVERIFY(aFixture.window()->updateDesktopWindowRow(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS));
    TestSupport::prompts().clear();
    // Both requests before either timer fires.
    aFixture.row(1)->at(0)->open();
    // Opening and removing must be kept pending separately. If they shared one pending icon, this
    // call would displace the open() before it.
    aFixture.row(1)->at(1)->removeMe();
    QTRY_COMPARE(aFixture.window()->listRequests.count(), 1);
    QCOMPARE(aFixture.window()->listRequests.first().pObject, static_cast<void*>(pPerson));
    QTRY_COMPARE(aFixture.row(1)->count(), 1);
    // One entry is left and it is not the removed one, so the request took the right icon.
    QVERIFY(!RecentThings(HGT_RECENTLY_VIEWED_ITEMS).getEntry(0).contains(QStringLiteral("Somebody Else")));
    QCOMPARE(TestSupport::prompts().count(), 0);
    // A second open before the timer replaces the first.
    aFixture.window()->listRequests.clear();
    RecentThings(HGT_RECENTLY_VIEWED_ITEMS).clear();
    RecentThings(HGT_RECENTLY_VIEWED_ITEMS).addItem(pOrgaDB->getDepartments().at(0));
    // Added last and therefore the most recent: at(0) is the person and at(1) the department.
    RecentThings(HGT_RECENTLY_VIEWED_ITEMS).addItem(pPerson);
    QVERIFY(aFixture.window()->updateDesktopWindowRow(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS));
    aFixture.row(1)->at(0)->open();
    aFixture.row(1)->at(1)->open();
    QTRY_COMPARE(aFixture.window()->listRequests.count(), 1);
    // The department was the second to be opened, so its type proves that the later request won
    // and the person's was dropped.
    QCOMPARE(static_cast<Item*>(aFixture.window()->listRequests.first().pObject)->getItemType(), ORGA_ITEM_DEPARTMENT);
}

void TestDesktopRequests::removingTheLastDroppedIcon()
{
    // The database of this entry is closed; removing the icon must work without loading it.
    DesktopTest::setEntries(HGT_RECENTLY_DROPPED_ITEMS, {CLOSED_NOTES_DB + QStringLiteral(";Jane Roe;1;1;U1;;0;")});
    DesktopFixture aFixture;
    QCOMPARE(aFixture.row(2)->count(), 1);
    aFixture.row(2)->first()->removeMe();
    // Row and stored list both go from one entry to none, the case in which nothing is left to
    // show.
    QTRY_VERIFY(aFixture.row(2)->isEmpty());
    QCOMPARE(RecentThings(HGT_RECENTLY_DROPPED_ITEMS).count(), 0);
}

void TestDesktopRequests::clearingTheDatabaseRow()
{
    DesktopTest::setEntries(HGT_RECENT_DATABASES, {CLOSED_NOTES_DB, QStringLiteral("Loc;/d/org.xml;;3;")});
    DesktopTest::setEntries(HGT_RECENTLY_VIEWED_ITEMS, {CLOSED_NOTES_DB + QStringLiteral(";Jane Roe;1;1;U1;;0;")});
    DesktopFixture aFixture;
    QCOMPARE(aFixture.row(0)->count(), 2);
    // Called on the second icon, yet the whole row must go, including the icon before it.
    aFixture.row(0)->at(1)->clearRow();
    QTRY_VERIFY(aFixture.row(0)->isEmpty());
    QCOMPARE(RecentThings(HGT_RECENT_DATABASES).count(), 0);
    // The viewed item belongs to one of the cleared databases and still keeps its icon, since only
    // the icon's own row is cleared.
    QCOMPARE(aFixture.row(1)->count(), 1);
    // Nothing pending: the handler only logs.
    LogCapture aLog;
    // The row remembered by clearRow was used up in the run above, so this direct call finds none
    // and must leave the lists alone.
    aFixture.window()->clearDesktopRow();
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("eRow == undefined")));
}
