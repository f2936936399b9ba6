/*
 * Checks the way from a Notes address book to persons and workgroups in an open database. Each
 * test builds a sample book on disk and then, in the drop tests, looks up entry keys with keyOf(),
 * puts names and keys into the drag pool and lets the database take them from there. The outcome
 * is read from the imported objects and from the recorded message boxes, whose answers must be
 * queued before the drop that raises them. init() and cleanup() set and reset static settings
 * shared by the whole program.
 */
#include "tst_AddressbookImport.h"

#include "DragListFixture.h"
#include "NotesDatabaseFixture.h"
#include "NotesStoreTest.h"
#include "SampleAddressBook.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "Dialogs/DlgTakeDepartmentFromHierID.h"
#include "MySettings/MySettings.h"
#include "Notes/NotesControl.h"
#include "Notes/NotesDbBuilder.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

#include <memory>

using SampleAddressBook::description;
using SampleAddressBook::keyOf;
using SampleAddressBook::personNamed;
using SampleAddressBook::sourceFile;

// Runs before each test. The mapping directory has to be set before a book is read, and the fixed
// answer about hierarchical names keeps the drop from depending on that choice.
void TestAddressbookImport::init()
{
    NotesStoreTest::reset();
    DBMapper::setMappingFileDirectory(sourceFile(QStringLiteral("Filters")));
    // Departments are not derived from the hierarchical names here.
    OrganizationDB::setEvaluateHierID(DlgTakeDepartmentFromHierID::ANSWER_NEVER);
}

// Both settings are static, so what init() chose would otherwise carry over into the next test
// class run in this program.
void TestAddressbookImport::cleanup()
{
    OrganizationDB::setEvaluateHierID(7);
    DBMapper::setMappingFileDirectory(QString());
}

void TestAddressbookImport::personsAreImportedWithTheirPhotos()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("abi-persons"));
    // The book has to exist before keyOf() is called, because the keys are looked up in it.
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), description()));
    const QStringList strListKeys{
        keyOf(aFixture.pool(), QStringLiteral("SELECT LastName = \"Albrecht\""), DATA_SET_PERSON),
        keyOf(aFixture.pool(), QStringLiteral("SELECT LastName = \"Berg\""), DATA_SET_PERSON)};
    // QString() compares equal to every empty string, so this catches a null key as well as a
    // blank one. On failure the message prints all keys, which shows the query without a result.
    QVERIFY2(!strListKeys.contains(QString()), qPrintable(strListKeys.join(QLatin1Char('|'))));
    const QStringList strListNames{QStringLiteral("Albrecht, Anna"), QStringLiteral("Berg, Bo")};
    // Names and keys are parallel lists: the key at an index belongs to the name at the same
    // index.
    QVERIFY(aFixture.pool()->insertStrings(nullptr, DP_ADDRESS_BOOK_PERSONS, strListNames, strListKeys, QPoint()));
    QVERIFY(aFixture.db()->dropAddressbookPersonsFromDragPool(Qt::CopyAction, nullptr));
    // The box count runs on through the whole test, so zero here is what lets the later check for
    // exactly one box speak about the second drop alone.
    QCOMPARE(TestSupport::prompts().count(), 0);

    // Anna's photo is the document's attachment "ContactPhoto", Bo's an
    // attachment in the rich-text item "PhotoFile".
    Person* pAnna = personNamed(aFixture.db(), QStringLiteral("Anna Albrecht"));
    Person* pBo = personNamed(aFixture.db(), QStringLiteral("Bo Berg"));
    QVERIFY(pAnna && pBo);
    QVERIFY(pAnna->isNew() && pBo->isNew());
    QVERIFY(pAnna->hasPhoto());
    QVERIFY(pBo->hasPhoto());
    // Two different pictures show that each person got their own; hasPhoto() alone would also hold
    // if both had received the same one.
    QVERIFY(pAnna->getPhoto(false, false, false).toImage() != pBo->getPhoto(false, false, false).toImage());

    // The same person again is refused with a box; the other is imported.
    const QString strCaraKey = keyOf(aFixture.pool(), QStringLiteral("SELECT LastName = \"Dietrich\""), DATA_SET_PERSON);
    // strListKeys.first() is Anna's key, so this drop mixes a person already imported with a new
    // one.
    QVERIFY(aFixture.pool()->insertStrings(nullptr, DP_ADDRESS_BOOK_PERSONS,
                                           {QStringLiteral("Albrecht, Anna"), QStringLiteral("Dietrich, Clara")},
                                           {strListKeys.first(), strCaraKey}, QPoint()));
    // The answer is queued first, since the box comes up inside the drop call.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    // One refused person makes the whole call return false, although Clara is imported. The return
    // value therefore does not mean that nothing was changed.
    QVERIFY(!aFixture.db()->dropAddressbookPersonsFromDragPool(Qt::CopyAction, nullptr));
    QStringList strListShown;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        strListShown << rRecord.strTitle + QStringLiteral(": ") + rRecord.strText;
    // The titles and texts collected above serve only the failure message: they tell which
    // unexpected boxes came up.
    QVERIFY2(TestSupport::prompts().count() == 1, qPrintable(strListShown.join(QLatin1Char('\n'))));
    const PromptRecord aBox = TestSupport::prompts().last();
    QCOMPARE(aBox.strTitle, QStringLiteral("Importing Person..."));
    QCOMPARE(aBox.strText, QStringLiteral("The person '%1' already exists.\nHe or she cannot be imported now.")
                               .arg(pAnna->getFirstFullName()));
    QVERIFY(personNamed(aFixture.db(), QStringLiteral("Clara Dietrich")));
    // Anna and Bo from the first drop plus Clara make 3; a fourth entry would mean that Anna was
    // stored twice.
    QCOMPARE(aFixture.db()->getPersonsAsList().size(), 3);
}

// Imports two groups into a database that holds only Anna and Bo, so one group finds some of its
// members and the other none. Both cases import the group and report the missing names.
void TestAddressbookImport::groupsAreImportedWithTheirMembers()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("abi-groups"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), description()));
    // The persons go in first, because a group is only linked to members the database already
    // carries.
    QVERIFY(aFixture.pool()->insertStrings(
        nullptr, DP_ADDRESS_BOOK_PERSONS, {QStringLiteral("Albrecht, Anna"), QStringLiteral("Berg, Bo")},
        {keyOf(aFixture.pool(), QStringLiteral("SELECT LastName = \"Albrecht\""), DATA_SET_PERSON),
         keyOf(aFixture.pool(), QStringLiteral("SELECT LastName = \"Berg\""), DATA_SET_PERSON)},
        QPoint()));
    QVERIFY(aFixture.db()->dropAddressbookPersonsFromDragPool(Qt::CopyAction, nullptr));

    const QStringList strListGroups{QStringLiteral("Sales team"), QStringLiteral("Finance team")};
    QStringList strListKeys;
    // Groups are looked up by ListName, and the loop keeps the keys in the order of the names, as
    // insertStrings() needs them.
    for (const QString& strGroup : strListGroups)
        strListKeys << keyOf(aFixture.pool(), QStringLiteral("SELECT ListName = \"%1\"").arg(strGroup),
                             DATA_SET_WORKGROUP);
    QVERIFY2(!strListKeys.contains(QString()), qPrintable(strListKeys.join(QLatin1Char('|'))));
    QVERIFY(aFixture.pool()->insertStrings(nullptr, DP_ADDRESS_BOOK_WORKGROUPS, strListGroups, strListKeys, QPoint()));
    // One answer for each group, as both have missing members.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    // Unlike the refused person above, missing members do not make the drop fail: it returns true
    // after two boxes.
    QVERIFY(aFixture.db()->dropWorkgroupsFromDragPool(Qt::CopyAction));

    Workgroup* pSales = aFixture.db()->getWorkgroupByName(QStringLiteral("Sales team"));
    Workgroup* pFinance = aFixture.db()->getWorkgroupByName(QStringLiteral("Finance team"));
    QVERIFY(pSales && pFinance);
    // The group's picture is the document's attachment "GroupPhoto".
    QVERIFY(pSales->hasPhoto());
    // Finance team has no picture, which shows that a photo is not handed on from the group
    // imported before it.
    QVERIFY(!pFinance->hasPhoto());
    // Sales team lists 3 members in the book; Anna and Bo are present and Ida Keller is not, which
    // leaves 2.
    QCOMPARE(pSales->getMembers().count(), 2);
    QCOMPARE(TestSupport::prompts().count(), 2);
    // The boxes come in the order of the dropped groups: index 0 is Sales team, index 1 Finance
    // team.
    const QList<PromptRecord>& rBoxes = TestSupport::prompts().records();
    QCOMPARE(rBoxes.at(0).strTitle, QStringLiteral("Importing Workgroup..."));
    QCOMPARE(rBoxes.at(0).strText,
             QStringLiteral("Not all members of the workgroup 'Sales team' could be inserted.\nThe workgroup has 3 "
                            "member(s), but the current database carries only 2 of them.\nMissing:\n"
                            "Ida Keller/Sales/Tarvik"));
    QCOMPARE(rBoxes.at(1).strTitle, QStringLiteral("Importing Workgroup..."));
    QCOMPARE(rBoxes.at(1).strText,
             QStringLiteral("The members of the workgroup 'Finance team' could be inserted.\nThe workgroup has 3 "
                            "member(s), but the current database does not carry any of them.\nMissing:\n"
                            "Clara Dietrich/Finance/Tarvik\nDavid Engel/Finance/Tarvik\nJonas Lange/Finance/Tarvik"));

    // Dropped again: the workgroups are there, nothing is imported twice.
    QVERIFY(aFixture.pool()->insertStrings(nullptr, DP_ADDRESS_BOOK_WORKGROUPS, strListGroups, strListKeys, QPoint()));
    // No answers are queued this time, and the count stays at 2, so existing groups are passed
    // over without a box and the call still succeeds.
    QVERIFY(aFixture.db()->dropWorkgroupsFromDragPool(Qt::CopyAction));
    QCOMPARE(TestSupport::prompts().count(), 2);
}

void TestAddressbookImport::toolWindowShowsTheBookPhotos()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("abi-tool"));
    QVERIFY(aNotes.build(QStringLiteral("names.nsf"), description()));
    // Titles and paths are parallel lists as well. With a single book the window lists its entries
    // at once, so the rows can be searched without opening a header.
    MySettings().setAddressBooks({QStringLiteral("Company Directory")}, {QStringLiteral("names.nsf")});
    DragListDlg* pToolWindow = aFixture.newToolWindow();
    pToolWindow->setMode(DRAG_MODE_ADDRESSBOOK_PERSONS, aFixture.db());
    // Returns the icon of the row with exactly this text as an image, or a null image if there is
    // no such row.
    const auto iconOf = [pToolWindow](const QString& strRow) {
        const QList<QListWidgetItem*> aList =
            pToolWindow->getListWidget()->findItems(strRow, Qt::MatchExactly);
        return aList.isEmpty() ? QImage() : aList.first()->icon().pixmap(32, 32).toImage();
    };
    // Anna's document carries "ContactPhoto"; Clara's row has the standard picture.
    const QImage aAnna = iconOf(QStringLiteral("Albrecht, Anna"));
    const QImage aClara = iconOf(QStringLiteral("Dietrich, Clara"));
    // Needed before the comparison: if one row were missing, its null image would differ from the
    // other icon and the next check would pass for the wrong reason.
    QVERIFY(!aAnna.isNull() && !aClara.isNull());
    QVERIFY(aAnna != aClara);
    QCOMPARE(TestSupport::prompts().count(), 0);
}

// Imports two persons from a book in a server's directory and uses the call journal to prove that
// the book is opened on that server, and just once for both.
void TestAddressbookImport::bookOnAServerIsOpenedThere()
{
    DragListFixture aFixture;
    NotesDatabaseFixture aNotes(QStringLiteral("abi-server"));
    QString strError;
    QVERIFY2(NotesDbBuilder::buildFromJson(QJsonDocument(description()).toJson(), aNotes.aEnv.strRoot,
                                           aNotes.aEnv.strServerAlpha + QStringLiteral("/names.nsf"), true, &strError),
             qPrintable(strError));
    // The part before "!!" is the server, the part after it the path of the book there.
    const QString strBook = QStringLiteral("CN=Alpha/O=Tarvik!!names.nsf");
    const QStringList strListKeys{
        keyOf(aFixture.pool(), QStringLiteral("SELECT LastName = \"Albrecht\""), DATA_SET_PERSON, strBook),
        keyOf(aFixture.pool(), QStringLiteral("SELECT LastName = \"Berg\""), DATA_SET_PERSON, strBook)};
    QVERIFY2(!strListKeys.contains(QString()), qPrintable(strListKeys.join(QLatin1Char('|'))));
    QVERIFY(aFixture.pool()->insertStrings(nullptr, DP_ADDRESS_BOOK_PERSONS,
                                           {QStringLiteral("Albrecht, Anna"), QStringLiteral("Berg, Bo")}, strListKeys,
                                           QPoint()));
    // Switched on only now, because keyOf() has already opened the book for its queries and those
    // calls must not be counted.
    NotesControl::setJournalEnabled(true);
    QVERIFY(aFixture.db()->dropAddressbookPersonsFromDragPool(Qt::CopyAction, nullptr));
    // Filling the pool closed the book; it is opened once, on its server,
    // for every entry there.
    const std::vector<std::string> listOpened = NotesControl::journalOf("LNNotesSession::GetDatabase");
    // Two persons from the same book, yet one call: the connection is shared. A failed check
    // leaves the test here, so front() below is not reached with an empty list.
    QCOMPARE(listOpened.size(), size_t(1));
    QVERIFY2(QString::fromStdString(listOpened.front()).contains(QStringLiteral("\"CN=Alpha/O=Tarvik\"")),
             listOpened.front().c_str());
    QCOMPARE(NotesControl::journalOf("LNDatabase::Open").size(), size_t(1));
    QVERIFY(personNamed(aFixture.db(), QStringLiteral("Anna Albrecht")));
    QVERIFY(personNamed(aFixture.db(), QStringLiteral("Bo Berg"))->hasPhoto());
    QCOMPARE(TestSupport::prompts().count(), 0);
}
