/*
 * Checks what a desktop icon reads out of its stored key: kind, database, labels, picture, context
 * menu and Notes link. A key is a text of sections separated by ';', where the first five describe
 * the database and the later ones an object in it, so many tests append an object part to one of
 * two database keys. The items are built directly, without a desktop; tests that need a main
 * window create a DesktopFixture with false. The later tests also check which object an entry
 * stands for, through showsThis and through the database's getItem.
 */
#include "tst_DesktopItems.h"

#include "DesktopFixture.h"
#include "LogCapture.h"

#include "Items/Person.h"
#include "NotesLink/NotesLink.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace
{
// Sections counted from 0: name, server!!path, mapping file, interface, replica ID. The empty
// interface section is expected to read as INTF_NOTES, and the replica ID loses its colon:
// 85256A2B:0045C1D2 becomes 85256A2B0045C1D2.
const QString NOTES_DB = QStringLiteral("Org;srv!!mail\\org.nsf;;;85256A2B:0045C1D2");
// The final ';' keeps the empty replica section present, so that an appended ";Jane Roe;..." puts
// the name into section 5. Without it the name would be taken for section 4.
const QString XML_DB = QStringLiteral("Loc;C:/d/org.xml;;3;");

// Flattens a menu into its texts, with "-" for a separator, so that one list comparison checks
// entries, order and grouping together.
QStringList menuTexts(QMenu* pMenu)
{
    QStringList strList;
    for (const QAction* pAction : pMenu->actions())
        strList.append(pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    return strList;
}
} // namespace

// Runs before each test function and each data row. The recent lists are kept in the settings, so
// nothing written by an earlier test is carried over.
void TestDesktopItems::init()
{
    TestSupport::resetSettings();
}

// The desktop row is part of the input: keyIsRead announces an item in row 0 as a database, while
// items in the other rows start as unknown and must get their type from the key.
void TestDesktopItems::keyIsRead_data()
{
    QTest::addColumn<QString>("strKey");
    QTest::addColumn<int>("iRow");
    QTest::addColumn<int>("iType");
    QTest::addColumn<QString>("strServer");
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QString>("strReplicaID");
    QTest::addColumn<int>("iInterface");
    QTest::addColumn<QString>("strShortLabel");
    QTest::addColumn<QString>("strKindText");

    QTest::newRow("Notes database") << NOTES_DB << 0 << int(DESKTOP_ITEM_DATABASE) << "srv"
                                    << "mail\\org.nsf"
                                    << "85256A2B0045C1D2" << int(INTF_NOTES) << "Org\non srv"
                                    << "Database";
    // Without "!!" in section 1 the whole section is the path and the server stays empty, which
    // the label shows as "local".
    QTest::newRow("XML database") << XML_DB << 0 << int(DESKTOP_ITEM_DATABASE) << ""
                                  << "C:/d/org.xml"
                                  << "" << int(INTF_XML) << "Loc\non local"
                                  << "Database";
    // Only "!!" separates server and path: "srv!!apps!x.nsf" gives "srv" and "apps!x.nsf".
    QTest::newRow("a '!' in the path stays")
        << QStringLiteral("Org;srv!!apps!x.nsf;;;") << 0 << int(DESKTOP_ITEM_DATABASE) << "srv"
        << "apps!x.nsf"
        << "" << int(INTF_NOTES) << "Org\non srv"
        << "Database";
    // The kind is found in section 6 here: 5 is "Matrix", 6 "perspective", 7 "K-1". The expected
    // kind text includes its break, "Perspec- tive".
    QTest::newRow("perspective") << XML_DB + QStringLiteral(";Matrix;perspective;K-1") << 1
                                 << int(DESKTOP_ITEM_PERSPECTIVE) << ""
                                 << "C:/d/org.xml"
                                 << "" << int(INTF_XML) << "Matrix\non local"
                                 << "Perspec- tive";
    // Section 7 holds a word instead of a number. A keyword's short label keeps the whole path,
    // unlike that of a department.
    QTest::newRow("keyword") << XML_DB + QStringLiteral(";Places\\Europe;;Keyword;") << 1 << int(DESKTOP_ITEM_KEYWORD)
                             << ""
                             << "C:/d/org.xml"
                             << "" << int(INTF_XML) << "Places\\Europe\non local"
                             << "Keyword";
    // For organization items section 7 is a number: 1 person, 2 server, 3 group, 4 department.
    // Section 8 is the universal ID and section 9 the picture.
    QTest::newRow("server material") << XML_DB + QStringLiteral(";Mail01;0;2;U2;;0;1") << 1 << int(DESKTOP_ITEM_SERVER)
                                     << ""
                                     << "C:/d/org.xml"
                                     << "" << int(INTF_XML) << "Mail01\non local"
                                     << "Server";
    // The type is the general DESKTOP_ITEM_WORKGROUP while the kind text is more exact, so neither
    // can be derived from the other alone.
    QTest::newRow("deny access group") << XML_DB + QStringLiteral(";Board;0;3;U3;;3;") << 1
                                       << int(DESKTOP_ITEM_WORKGROUP) << ""
                                       << "C:/d/org.xml"
                                       << "" << int(INTF_XML) << "Board\non local"
                                       << "Deny access group";
    QTest::newRow("department shows its last name")
        << XML_DB + QStringLiteral(";Sales\\North;0;4;U4;;0;") << 1 << int(DESKTOP_ITEM_DEPARTMENT) << ""
        << "C:/d/org.xml"
        << "" << int(INTF_XML) << "North\non local"
        << "Depart- ment";
    QTest::newRow("person") << XML_DB + QStringLiteral(";Jane Roe;1;1;U1;;0;") << 2 << int(DESKTOP_ITEM_PERSON) << ""
                            << "C:/d/org.xml"
                            << "" << int(INTF_XML) << "Jane Roe\non local"
                            << "Person";
    QTest::newRow("country") << XML_DB + QStringLiteral(";Germany;;Country;82") << 1 << int(DESKTOP_ITEM_COUNTRY) << ""
                             << "C:/d/org.xml"
                             << "" << int(INTF_XML) << "Germany\non local"
                             << "Country";
    // Sections 6 and 7 are absent, so no kind can be read, yet the name and the database part
    // still must be.
    QTest::newRow("a key cut after section 5 is unknown")
        << XML_DB + QStringLiteral(";Jane Roe") << 1 << int(DESKTOP_ITEM_UNKNOWN) << ""
        << "C:/d/org.xml"
        << "" << int(INTF_XML) << "Jane Roe\non local"
        << "";
    // The key has to be split before "%3B" is turned back into ';'. In the other order "Sales;
    // Europe" would become two sections and the kind number would move from section 7 to 8.
    QTest::newRow("an escaped ';' reads back")
        << XML_DB + QStringLiteral(";Sales%3B Europe;0;4;U4;;0;") << 1 << int(DESKTOP_ITEM_DEPARTMENT) << ""
        << "C:/d/org.xml"
        << "" << int(INTF_XML) << "Sales; Europe\non local"
        << "Depart- ment";
}

void TestDesktopItems::keyIsRead()
{
    QFETCH(QString, strKey);
    QFETCH(int, iRow);
    QFETCH(int, iType);
    // Sets pAppWin to a main window for the length of the test; false leaves out the desktop.
    DesktopFixture aFixture(false);
    DesktopWindowItem aItem(nullptr, strKey, iRow == 0 ? DESKTOP_ITEM_DATABASE : DESKTOP_ITEM_UNKNOWN, QPixmap(),
                            static_cast<DESKTOP_WINDOW_ROW>(iRow));
    QCOMPARE(int(aItem.getType()), iType);
    // QTEST fetches the expected value from the named column itself, so these columns need no
    // QFETCH.
    QTEST(aItem.getDBServer(), "strServer");
    QTEST(aItem.getDBPathAndFilename(), "strPath");
    QTEST(aItem.getDBReplicaID(), "strReplicaID");
    QTEST(int(aItem.getDBInterfaceType()), "iInterface");
    QTEST(aItem.getLabel(false, false), "strShortLabel");
    QTEST(aItem.getDesktopItemTypeAsString(), "strKindText");
    // The key goes back to the list as it was stored.
    QCOMPARE(aItem.getKey(), strKey);
    // The item was given a null picture, so a picture found here was chosen by the item from its
    // kind.
    if (iType != DESKTOP_ITEM_UNKNOWN)
        QVERIFY(!aItem.getPixmap().isNull());
    // Scaled into 32 x 32, keeping its aspect ratio.
    if (!aItem.getPixmap().isNull())
        QCOMPARE(qMax(aItem.getPixmap().width(), aItem.getPixmap().height()), 32);
}

void TestDesktopItems::labelsOfADatabase()
{
    DesktopWindowItem aItem(nullptr, NOTES_DB + QStringLiteral(""), DESKTOP_ITEM_DATABASE, QPixmap(),
                            DESKTOP_ROW_RECENT_DATABASES);
    // With both flags true the label is a single line including the database path; the short label
    // has a line break before "on".
    QCOMPARE(aItem.getLabel(true, true), QStringLiteral("Org on srv. Database path: mail\\org.nsf"));
    // Section 2 is filled here, which adds the sentence about the mapping file. The item above has
    // none and gets no such sentence.
    DesktopWindowItem aMapped(nullptr, QStringLiteral("Loc;C:/d/org.xml;map.xml;3;"), DESKTOP_ITEM_DATABASE, QPixmap(),
                              DESKTOP_ROW_RECENT_DATABASES);
    QCOMPARE(aMapped.getLabel(true, true),
             QStringLiteral("Loc on local. Database path: C:/d/org.xml. Mapping file: map.xml"));
    // A department's full label keeps its path.
    DesktopWindowItem aDepartment(nullptr, XML_DB + QStringLiteral(";Sales\\North;0;4;U4;;0;"), DESKTOP_ITEM_UNKNOWN,
                                  QPixmap(), DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    // The same kind of entry, "Sales\North", is shortened to "North" in keyIsRead, where both
    // flags are false.
    QCOMPARE(aDepartment.getLabel(true, false), QStringLiteral("Sales\\North\non local"));
}

void TestDesktopItems::unknownKindHasNoPictureNorKindText()
{
    DesktopFixture aFixture(false);
    // Created before the item, so that a warning logged while the key is being read is caught as
    // well.
    LogCapture aLog;
    // Section 7 holds 7, which belongs to no kind. The item must still come into being, as an
    // unknown one.
    DesktopWindowItem aItem(nullptr, XML_DB + QStringLiteral(";Thing;0;7;U7;;0;"), DESKTOP_ITEM_UNKNOWN, QPixmap(),
                            DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    QCOMPARE(aItem.getType(), DESKTOP_ITEM_UNKNOWN);
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled orga-item-type: 7")));
    QVERIFY(aItem.getPixmap().isNull());
    QVERIFY(aItem.getDesktopItemTypeAsString().isEmpty());
}

void TestDesktopItems::sameEntryIgnoresItsPicture()
{
    const QString strKey = XML_DB + QStringLiteral(";Jane Roe;1;1;U1;/pics/a.png;0;");
    DesktopWindowItem aItem(nullptr, strKey, DESKTOP_ITEM_UNKNOWN, QPixmap(), DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    // Only section 9 differs, a.png against b.png, so both keys stand for the same entry.
    QVERIFY(aItem.showsThis(DesktopWindowItem::splitKey(XML_DB + QStringLiteral(";Jane Roe;1;1;U1;/pics/b.png;0;"))));
    QVERIFY(!aItem.showsThis(DesktopWindowItem::splitKey(XML_DB + QStringLiteral(";Jane Doe;1;1;U2;;0;"))));
    // Both keys carry an ID, U1 and U2, and different IDs outweigh the equal name.
    QVERIFY(!aItem.showsThis(DesktopWindowItem::splitKey(XML_DB + QStringLiteral(";Jane Roe;1;1;U2;;0;"))));
    // This key ends with section 7. A shortened key does not match, although name and kind agree
    // as far as it goes.
    QVERIFY(!aItem.showsThis(DesktopWindowItem::splitKey(XML_DB + QStringLiteral(";Jane Roe;1;1"))));
    LogCapture aLog;
    // An empty list has no section to compare; it is answered with false and a warning.
    QVERIFY(!aItem.showsThis(QStringList()));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strListKey is empty")));
}

void TestDesktopItems::oneObjectHoweverItsKeyWasMade()
{
    // The entry written before the item's first save has no universal ID.
    const QString strUnsaved = XML_DB + QStringLiteral(";Jane Roe;1;1;;;0;");
    const QString strSaved = XML_DB + QStringLiteral(";Jane Roe;1;1;U1;/pics/a.png;0;");
    DesktopWindowItem aUnsaved(nullptr, strUnsaved, DESKTOP_ITEM_UNKNOWN, QPixmap(), DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    DesktopWindowItem aSaved(nullptr, strSaved, DESKTOP_ITEM_UNKNOWN, QPixmap(), DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    // Checked in both directions, because either side may be the one without an ID. As soon as one
    // ID is missing the name decides, here "Jane Roe" on both sides.
    QVERIFY(aUnsaved.showsThis(DesktopWindowItem::splitKey(strSaved)));
    QVERIFY(aSaved.showsThis(DesktopWindowItem::splitKey(strUnsaved)));
    // Renamed after its save it is still the same object; another name
    // without ID is another object.
    QVERIFY(aSaved.showsThis(DesktopWindowItem::splitKey(XML_DB + QStringLiteral(";Jane Doe;1;1;U1;;0;"))));
    QVERIFY(!aUnsaved.showsThis(DesktopWindowItem::splitKey(XML_DB + QStringLiteral(";Jane Doe;1;1;;;0;"))));
}

void TestDesktopItems::showsTheItemOfItsKindAndDatabase()
{
    DesktopFixture aFixture(false);
    OrganizationDB* pOrgaDB = aFixture.window()->getDatabases()->loadXMLDatabase(DesktopTest::tinyCopy());
    QVERIFY(pOrgaDB);
    Person* pPerson = static_cast<Person*>(pOrgaDB->getPersons().at(0));
    // Ends with the ';' after the replica ID, so the object parts below start directly with the
    // name as section 5.
    const QString strDB = QStringLiteral("Tiny Fixture;%1;;3;00AA00AA00AA00AA;").arg(pOrgaDB->getPath(true, false));
    // The returned pointer owns the item. As a temporary it lives until the end of the full
    // expression, long enough for showsThis or getItem to use it.
    const auto fnItem = [](const QString& strKey)
    {
        return std::make_unique<DesktopWindowItem>(nullptr, strKey, DESKTOP_ITEM_UNKNOWN, QPixmap(),
                                                   DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    };
    // By name in its database (without case), by UNID anywhere; never another kind.
    QVERIFY(fnItem(strDB + QStringLiteral("ada lindqvist;0;1;;;0;"))->showsThis(pPerson));
    // Set only after the first check, which therefore had to match by name. From here on the key's
    // "ab12" can match "AB12", again without regard to case.
    pPerson->setUNID(QStringLiteral("AB12"));
    // Name, path and replica ID of the database and the person's name all differ; the equal ID
    // alone is enough.
    QVERIFY(fnItem(QStringLiteral("Other;/x.xml;;3;FFFF;Someone;0;1;ab12;;0;"))->showsThis(pPerson));
    // Without an ID the database counts: the same name in another database is another person.
    QVERIFY(!fnItem(QStringLiteral("Other;/x.xml;;3;FFFF;Ada Lindqvist;0;1;;;0;"))->showsThis(pPerson));
    // Database and name fit, but section 7 says department (4) where the object is a person.
    QVERIFY(!fnItem(strDB + QStringLiteral("Ada Lindqvist;0;4;;;0;"))->showsThis(pPerson));
    // The database finds the item by the same rule.
    QCOMPARE(pOrgaDB->getItem(fnItem(strDB + QStringLiteral("Ada Lindqvist;0;1;;;0;")).get()),
             static_cast<Item*>(pPerson));
    QCOMPARE(pOrgaDB->getItem(fnItem(strDB + QStringLiteral("Nobody;0;1;;;0;")).get()), static_cast<Item*>(nullptr));
    // Without an ID the kind's own look-up finds it, case ignored; an entry
    // of no kind stands for nothing and says nothing.
    QCOMPARE(pOrgaDB->getItem(fnItem(strDB + QStringLiteral("ADA LINDQVIST;0;1;;;0;")).get()),
             static_cast<Item*>(pPerson));
    // Started only now, so that the check for warnings covers just the look-up of the entry
    // without a kind.
    LogCapture aLog;
    QCOMPARE(pOrgaDB->getItem(fnItem(strDB + QStringLiteral("Ada Lindqvist;0;0;;;0;")).get()),
             static_cast<Item*>(nullptr));
    // On failure the message lists the unexpected warnings themselves.
    QVERIFY2(aLog.warnings().isEmpty(), qPrintable(aLog.warnings().join(QLatin1Char('\n'))));
}

void TestDesktopItems::menusByKindAndInterface_data()
{
    QTest::addColumn<QString>("strKey");
    QTest::addColumn<int>("iRow");
    QTest::addColumn<QStringList>("strListMenu");
    // The common end of each expected menu, so a row below states only what comes before it.
    const QStringList strListTail{QStringLiteral("-"), QStringLiteral("Remove This Entry"),
                                  QStringLiteral("Clear This Row")};
    QTest::newRow("Notes database") << NOTES_DB << 0
                                    << (QStringList{"Open", "-", "Open Database in IBM Notes"} + strListTail);
    // The entry for Notes is worded by kind: "Open Database" for a database, "Open this Item" for
    // a person.
    QTest::newRow("Notes person") << NOTES_DB + QStringLiteral(";Jane Roe;1;1;U1;;0;") << 1
                                  << (QStringList{"Open", "-", "Open this Item in IBM Notes"} + strListTail);
    // A keyword gets no entry for Notes, although its database is a Notes database.
    QTest::newRow("Notes keyword") << NOTES_DB + QStringLiteral(";Red;;Keyword;") << 1
                                   << (QStringList{"Open"} + strListTail);
    // Nothing of an XML database can be opened in Notes, so "Open" is followed directly by the
    // common end.
    QTest::newRow("XML database") << XML_DB << 0 << (QStringList{"Open"} + strListTail);
    QTest::newRow("XML person") << XML_DB + QStringLiteral(";Jane Roe;1;1;U1;;0;") << 2
                                << (QStringList{"Open"} + strListTail);
}

void TestDesktopItems::menusByKindAndInterface()
{
    QFETCH(QString, strKey);
    QFETCH(int, iRow);
    QFETCH(QStringList, strListMenu);
    DesktopWindowItem aItem(nullptr, strKey, iRow == 0 ? DESKTOP_ITEM_DATABASE : DESKTOP_ITEM_UNKNOWN, QPixmap(),
                            static_cast<DESKTOP_WINDOW_ROW>(iRow));
    // The test takes over the menu and deletes it at the end of the function.
    std::unique_ptr<QMenu> pMenu(aItem.createPopupMenu());
    QCOMPARE(menuTexts(pMenu.get()), strListMenu);
}

void TestDesktopItems::notesLinkByKind()
{
    DesktopWindowItem aDatabase(nullptr, NOTES_DB, DESKTOP_ITEM_DATABASE, QPixmap(), DESKTOP_ROW_RECENT_DATABASES);
    // The path's backslash becomes a slash in the URL: "mail\org.nsf" turns into "mail/org.nsf".
    QCOMPARE(aDatabase.getNotesLink().getURL(), QStringLiteral("Notes://srv/mail/org.nsf?OpenDatabase"));
    // A Notes universal ID has 32 hexadecimal digits, so this key carries one of full length
    // instead of the short "U1" used in other tests.
    DesktopWindowItem aPerson(nullptr, NOTES_DB + QStringLiteral(";Jane Roe;1;1;0123456789ABCDEF0123456789ABCDEF;;0;"),
                              DESKTOP_ITEM_UNKNOWN, QPixmap(), DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    QCOMPARE(aPerson.getNotesLink().getURL(),
             QStringLiteral("Notes://srv/mail/org.nsf/0/0123456789ABCDEF0123456789ABCDEF?OpenDocument"));
    DesktopWindowItem aCountry(nullptr, NOTES_DB + QStringLiteral(";Germany;;Country;82"), DESKTOP_ITEM_UNKNOWN,
                               QPixmap(), DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    // A country's key has a code in section 8, not a universal ID, so there is no document to link
    // to. The link must be invalid and not fall back to the database.
    QVERIFY(!aCountry.getNotesLink().isValid());
}
