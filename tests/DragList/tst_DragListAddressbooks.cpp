/*
 * Checks how the tool window lists address books and what a drag or a key lookup makes of them.
 * Each window test builds one or more books, stores their titles and paths in the settings and
 * switches a new window to an address-book mode, which fills the list. Header rows carry the path
 * of their book, entry rows a key of the form number;path, and the drag pool uses that path to
 * find the book again. Settings and answers to expected boxes have to be in place before
 * setMode(), because the filling happens inside it.
 */
#include "tst_DragListAddressbooks.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DragListFixture.h"
#include "MySettings/MySettings.h"
#include "NotesDatabaseFixture.h"
#include "NotesStoreTest.h"
#include "SampleAddressBook.h"
#include "DBInterfaces/DBDatabase.h"
#include "Notes/NotesDbBuilder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace
{
using SampleAddressBook::sourceFile;

// The sample directory with two more persons: one whose last name is
// empty, and one without a full name.
QJsonObject bookDescription()
{
    // Adds one person to the sample: the last name is empty and the full name is hierarchical, so
    // a row label can only come from the full name.
    QJsonObject aBook = SampleAddressBook::description();
    // An empty sample is passed on as it is. Appending to it would give a book with just the added
    // person, which would hide that the sample could not be loaded.
    if (aBook.isEmpty())
        return aBook;
    // toArray() returns a copy, so the extended array has to be put back under the same key below.
    QJsonArray aDocuments = aBook.value(QStringLiteral("documents")).toArray();
    aDocuments.append(QJsonObject{
        {QStringLiteral("form"), QStringLiteral("Person")},
        {QStringLiteral("items"),
         QJsonObject{{QStringLiteral("Form"), QStringLiteral("Person")},
                     {QStringLiteral("Type"), QStringLiteral("Person")},
                     {QStringLiteral("LastName"), QString()},
                     {QStringLiteral("FullName"), QJsonArray{QStringLiteral("CN=Anna Maria Berg/OU=Sales/O=Example")}}}}});
    // insert() replaces the value already stored under the key.
    aBook.insert(QStringLiteral("documents"), aDocuments);
    return aBook;
}

// Extends bookDescription() by a person who has a last name but no FullName item, the record that
// loading has to report.
QJsonObject bookWithoutFullName()
{
    QJsonObject aBook = bookDescription();
    QJsonArray aDocuments = aBook.value(QStringLiteral("documents")).toArray();
    aDocuments.append(QJsonObject{{QStringLiteral("form"), QStringLiteral("Person")},
                                  {QStringLiteral("items"),
                                   QJsonObject{{QStringLiteral("Form"), QStringLiteral("Person")},
                                               {QStringLiteral("Type"), QStringLiteral("Person")},
                                               {QStringLiteral("LastName"), QStringLiteral("Nobody")}}}});
    aBook.insert(QStringLiteral("documents"), aDocuments);
    return aBook;
}

// Returns the texts of all rows from top to bottom, headers included, so an index in the result is
// also a row number for dragRows().
QStringList rowTexts(const DragListDlg* pToolWindow)
{
    QStringList strList;
    for (int i = 0; i < pToolWindow->getListWidget()->count(); ++i)
        strList << pToolWindow->getListWidget()->item(i)->text();
    return strList;
}

// Returns the user data of the first row with exactly this text. The marker for a missing row
// keeps it apart from a row whose data is empty.
QString rowData(const DragListDlg* pToolWindow, const QString& strText)
{
    const QList<QListWidgetItem*> aList = pToolWindow->getListWidget()->findItems(strText, Qt::MatchExactly);
    return aList.isEmpty() ? QStringLiteral("<none>") : aList.first()->data(Qt::UserRole).toString();
}
} // namespace

// The store is reset and the mapping directory set before each test builds and reads its own
// books.
void TestDragListAddressbooks::init()
{
    NotesStoreTest::reset();
    DBMapper::setMappingFileDirectory(sourceFile(QStringLiteral("Filters")));
}

// The certifier choice is static and shared by all windows. Left on by one test, it would lengthen
// the person labels that later tests search for.
void TestDragListAddressbooks::cleanup()
{
    DBMapper::setMappingFileDirectory(QString());
    DragListDlg::setShowWithCertifiers(false);
}

// With one configured book there is nothing to choose from, so its entries appear without the
// header being opened first.
void TestDragListAddressbooks::oneBookIsListedAtOnce()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("dl-one"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), bookDescription()));
    MySettings().setAddressBooks({QStringLiteral("Company Directory")}, {QStringLiteral("names.nsf")});
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_ADDRESSBOOK_PERSONS, aFixture.db());
    const QStringList strListRows = rowTexts(pToolWindow);
    // The book gives 11 entries and a header, 12 rows in all; a list with only the header would
    // fail here.
    QVERIFY2(strListRows.count() > 10, qPrintable(strListRows.join(QLatin1Char('|'))));
    // The header is the title in capitals with a colon, all of it inside quotation marks.
    QCOMPARE(strListRows.first(), QStringLiteral("\"COMPANY DIRECTORY:\""));
    QVERIFY(strListRows.contains(QStringLiteral("Albrecht, Anna")));
    QCOMPARE(rowData(pToolWindow, strListRows.first()), QStringLiteral("names.nsf"));
    // isHidden() asks only whether the box itself was hidden; isVisible() would also depend on the
    // window being shown.
    QVERIFY(!pToolWindow->getCertifierCheckBox()->isHidden());
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestDragListAddressbooks::labelsKeysAndCertifiers()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("dl-labels"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), bookDescription()));
    MySettings().setAddressBooks({QStringLiteral("Company Directory")}, {QStringLiteral("names.nsf")});
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_ADDRESSBOOK_PERSONS, aFixture.db());
    // The record has no last name, so the label is taken from the common name: "Anna Maria Berg"
    // becomes "Berg, Anna Maria", with the last word in front.
    const QString strKey = rowData(pToolWindow, QStringLiteral("Berg, Anna Maria"));
    QVERIFY2(strKey.endsWith(QStringLiteral(";names.nsf")), qPrintable(strKey));
    // section() takes the part before the first semicolon, for example "12" of "12;names.nsf".
    // toInt() gives 0 for text that is no number, so this check rejects such a key too.
    QVERIFY(strKey.section(QLatin1Char(';'), 0, 0).toInt() > 0);

    pToolWindow->getCertifierCheckBox()->click();
    QVERIFY(DragListDlg::isShowWithCertifiers());
    // OU=Sales and O=Example are appended as "Sales/Example". Only the label changes; the key
    // stays the same, so a drag still leads to the same record.
    QCOMPARE(rowData(pToolWindow, QStringLiteral("Berg, Anna Maria Sales/Example")), strKey);
    // A new window follows the shared choice.
    QVERIFY(aFixture.newToolWindow()->getCertifierCheckBox()->isChecked());
}

// One unusable record must not stop the loading: it is left out and reported, and the other
// persons are still listed.
void TestDragListAddressbooks::recordWithoutFullNameIsReported()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("dl-nofullname"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), bookWithoutFullName()));
    MySettings().setAddressBooks({QStringLiteral("Company Directory")}, {QStringLiteral("names.nsf")});
    // Queued before setMode(), which loads the book and raises the box.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_ADDRESSBOOK_PERSONS, aFixture.db());
    QVERIFY(!rowTexts(pToolWindow).contains(QStringLiteral("Nobody")));
    QVERIFY(rowTexts(pToolWindow).contains(QStringLiteral("Albrecht, Anna")));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Address Books..."));
    QVERIFY(TestSupport::prompts().last().strText.contains(QStringLiteral("'Company Directory'")));
}

void TestDragListAddressbooks::headerDragCollectsTheBook()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("dl-header"));
    // Both books have the same content, so only the path at the end of a key tells which of them
    // an entry came from.
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), bookDescription()));
    QVERIFY(aNotes.build(QStringLiteral("other.nsf"), bookDescription()));
    MySettings().setAddressBooks({QStringLiteral("First"), QStringLiteral("Second")},
                                 {QStringLiteral("names.nsf"), QStringLiteral("other.nsf")});
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_ADDRESSBOOK_PERSONS, aFixture.db());
    // Two books: both closed, only their headers.
    QCOMPARE(rowTexts(pToolWindow), QStringList({"\"FIRST:\"", "\"SECOND:\""}));

    // Dragging the last header opens that book and takes its entries down
    // to the end of the list.
    DragListFixture::dragRows(pToolWindow, {1});
    // Exactly one drag was started, even though the book had to be opened on the way.
    QCOMPARE(aFixture.iDrags, 1);
    QCOMPARE(aFixture.pool()->whatIsIn(), DP_ADDRESS_BOOK_PERSONS);
    const QStringList strListNames = aFixture.pool()->getPersonNames();
    // All 11 entries of the second book are in the pool; the header itself is not among them.
    QCOMPARE(strListNames.count(), 11);
    QVERIFY(strListNames.contains(QStringLiteral("Berg, Anna Maria")));
    QCOMPARE(aFixture.pool()->getEntryKeys().count(), 11);
    QVERIFY(aFixture.pool()->getEntryKeys().first().endsWith(QStringLiteral(";other.nsf")));
    // The entries come from a book and not from an open database, so the pool names none.
    QVERIFY(!aFixture.pool()->getOrgaDB());
    const QStringList strListRows = rowTexts(pToolWindow);
    QCOMPARE(strListRows.at(0), QStringLiteral("\"FIRST:\""));
    QCOMPARE(strListRows.at(1), QStringLiteral("\"SECOND:\""));
    // Two headers and the 11 entries of the second book. The first book is still closed, which is
    // why "SECOND" stays in row 1 above.
    QCOMPARE(strListRows.count(), 13);

    // The first header: its entries stop at the next header.
    DragListFixture::dragRows(pToolWindow, {0});
    // Still 11 and not 22: the new drag replaces what the pool held, and the entries of the second
    // book, now also open, are not taken along.
    QCOMPARE(aFixture.pool()->getPersonNames().count(), 11);
    QVERIFY(aFixture.pool()->getEntryKeys().first().endsWith(QStringLiteral(";names.nsf")));
    // Row 0 is the first header, rows 1 to 11 are its entries, so the second header has moved from
    // row 1 to row 12.
    QCOMPARE(rowTexts(pToolWindow).at(12), QStringLiteral("\"SECOND:\""));
}

void TestDragListAddressbooks::bookOnAServer()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("dl-server"));
    QString strError;
    // The book is written into the directory of server Alpha, so it can only be listed if the
    // server part of the configured path is used.
    QVERIFY2(NotesDbBuilder::buildFromJson(QJsonDocument(bookDescription()).toJson(), aNotes.aEnv.strRoot,
                                           aNotes.aEnv.strServerAlpha + QStringLiteral("/names.nsf"), true, &strError),
             qPrintable(strError));
    // The configured path has a backslash after "!!". The row data checked below has none, so keys
    // hold the path in one form however it was entered.
    MySettings().setAddressBooks({QStringLiteral("Alpha Directory")},
                                 {QStringLiteral("CN=Alpha/O=Tarvik!!\\names.nsf")});
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_ADDRESSBOOK_PERSONS, aFixture.db());
    const QStringList strListRows = rowTexts(pToolWindow);
    QVERIFY2(strListRows.contains(QStringLiteral("Albrecht, Anna")), qPrintable(strListRows.join(QLatin1Char('|'))));
    QCOMPARE(rowData(pToolWindow, strListRows.first()), QStringLiteral("CN=Alpha/O=Tarvik!!names.nsf"));
    QVERIFY(rowData(pToolWindow, QStringLiteral("Albrecht, Anna")).endsWith(QStringLiteral(";CN=Alpha/O=Tarvik!!names.nsf")));
}

// No books are stored here, so the test needs settings that hold none when it starts. The list
// then stays empty and a box tells where books can be set.
void TestDragListAddressbooks::noBooksConfigured()
{
    DragListFixture aFixture;
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_ADDRESSBOOK_WORKGROUPS, aFixture.db());
    QCOMPARE(pToolWindow->getListWidget()->count(), 0);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Loading Address Book(s)..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("There are no address books defined.\nThey can be set in 'EDIT -> PROPERTIES."));
}

void TestDragListAddressbooks::groupsOfABook()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("dl-groups"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), bookDescription()));
    MySettings().setAddressBooks({QStringLiteral("Company Directory")}, {QStringLiteral("names.nsf")});
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_ADDRESSBOOK_WORKGROUPS, aFixture.db());
    const QStringList strListRows = rowTexts(pToolWindow);
    // This also guards the drag below: indexOf() would give -1 for a missing group, which is no
    // row.
    QVERIFY2(strListRows.contains(QStringLiteral("Sales team")), qPrintable(strListRows.join(QLatin1Char('|'))));
    // The certifier choice applies to person labels, so its box is not offered for groups.
    QVERIFY(pToolWindow->getCertifierCheckBox()->isHidden());
    // The row is looked up because its position depends on the content of the book. The cast is
    // needed where indexOf() returns a type wider than int, since the braces allow no narrowing.
    DragListFixture::dragRows(pToolWindow, {int(strListRows.indexOf(QStringLiteral("Sales team")))});
    QCOMPARE(aFixture.pool()->whatIsIn(), DP_ADDRESS_BOOK_WORKGROUPS);
    QCOMPARE(aFixture.pool()->getWorkgroupNames(), QStringList({"Sales team"}));
}

// Asks the pool directly for the book behind a key: a local one, one on a server, an empty key and
// a book that does not exist.
void TestDragListAddressbooks::poolOpensTheBookOfAKey()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("dl-pool"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), bookDescription()));
    QString strError;
    QVERIFY2(NotesDbBuilder::buildFromJson(QJsonDocument(bookDescription()).toJson(), aNotes.aEnv.strRoot,
                                           aNotes.aEnv.strServerAlpha + QStringLiteral("/alpha.nsf"), true, &strError),
             qPrintable(strError));
    DragPool* pPool = aFixture.pool();
    DBDatabase* pLocal = pPool->getDBDatabase(INTF_XML, QStringLiteral("names.nsf"));
    QVERIFY(pLocal);
    // The same pointer comes back for the same path, so the pool keeps the connection instead of
    // opening the book again.
    QCOMPARE(pPool->getDBDatabase(INTF_XML, QStringLiteral("names.nsf")), pLocal);
    // The server part of the key is where the book is opened.
    DBDatabase* pServer = pPool->getDBDatabase(INTF_NOTES, QStringLiteral("CN=Alpha/O=Tarvik!!alpha.nsf"));
    QVERIFY(pServer);
    QVERIFY(pServer->getServerName().contains(QStringLiteral("Alpha")));
    // An empty path yields no database.
    QVERIFY(!pPool->getDBDatabase(INTF_NOTES, QString()));
    // The pool gives up its connections here, so pLocal and pServer are not used after this line.
    QVERIFY(pPool->clearDatabaseConnections());

    // A book that is not there: the user is told, nothing is opened.
    TestSupport::prompts().clear();
    // The records were cleared just before, so the box found below can only come from this call.
    QVERIFY(!pPool->getDBDatabase(INTF_NOTES, QStringLiteral("missing.nsf")));
    // All records are searched, so the test does not depend on whether other boxes come up before
    // or after the expected one.
    bool bTold = false;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        bTold = bTold || (rRecord.strTitle == QStringLiteral("Dropping Failed") &&
                          rRecord.strText == QStringLiteral("The address book 'missing.nsf' could not be opened."));
    QVERIFY(bTold);
    QVERIFY(pPool->clearDatabaseConnections());
}
