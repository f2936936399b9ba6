/*
 * Checks the database object itself: the forms of its path, the enabling of the save actions, the
 * current item, the settings taken over at creation and the selection by kind. The databases come
 * from OrgaDBFixture after init() has reset the settings. Where a test depends on a setting, it
 * writes that setting first and builds the fixture afterwards. One test also replaces the global
 * pAppWin and has to put it back before its own window is freed.
 */
#include "tst_OrgaDBObject.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Role.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "MySettings/MySettings.h"
#include "OrgaDBFixture.h"
#include "Tagging/Tag.h"

#include <QAction>
#include <QSettings>
#include <QtTest>

#include <memory>

void TestOrgaDBObject::init()
{
    TestSupport::resetSettings();
}

void TestOrgaDBObject::path_data()
{
    QTest::addColumn<QString>("strDataDir");
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<bool>("bWithServer");
    QTest::addColumn<bool>("bAbsolute");
    QTest::addColumn<QString>("strExpected");

    // The server stands before the two exclamation marks and the file behind them. The backslash
    // after the marks disappears in both forms: "org/staff.nsf" without the server and
    // "Hub/Acme!!org/staff.nsf" with it.
    const QString strServerPath = QStringLiteral("Hub/Acme!!\\org/staff.nsf");
    QTest::newRow("server, file only") << QString() << strServerPath << false << false << "org/staff.nsf";
    QTest::newRow("server, with server") << QString() << strServerPath << true << false << "Hub/Acme!!org/staff.nsf";
    // The local data directory must not be put before a file that lies on a server, so bAbsolute
    // changes nothing in this row.
    QTest::newRow("server, absolute plays no part")
        << QStringLiteral("/notes/data") << strServerPath << false << true << "org/staff.nsf";
    QTest::newRow("relative nsf made absolute")
        << QStringLiteral("/notes/data") << "org/staff.nsf" << false << true << "/notes/data/org/staff.nsf";
    // The extension is recognised in upper case too.
    QTest::newRow("relative NSF made absolute")
        << QStringLiteral("/notes/data") << "names.NSF" << false << true << "/notes/data/names.NSF";
    // A template or an XML file keeps its relative path even with bAbsolute; in these rows just
    // the nsf files are completed with the data directory.
    QTest::newRow("relative template stays") << QStringLiteral("/notes/data") << "tmpl.ntf" << false << true
                                             << "tmpl.ntf";
    QTest::newRow("relative xml stays") << QStringLiteral("/notes/data") << "org/staff.xml" << false << true
                                        << "org/staff.xml";
    QTest::newRow("absolute nsf stays") << QStringLiteral("/notes/data") << "/elsewhere/staff.nsf" << false << true
                                        << "/elsewhere/staff.nsf";
    // Without a data directory there is nothing to put in front, so the path comes back as it was
    // set.
    QTest::newRow("no data directory") << QString() << "org/staff.nsf" << false << true << "org/staff.nsf";
    // This is the opposite direction: with bAbsolute false the leading "/notes/data/" is cut off.
    // A file that lies elsewhere keeps its full path, as the next row shows.
    QTest::newRow("below data directory made relative")
        << QStringLiteral("/notes/data") << "/notes/data/org/staff.nsf" << false << false << "org/staff.nsf";
    QTest::newRow("outside data directory stays")
        << QStringLiteral("/notes/data") << "/other/staff.nsf" << false << false << "/other/staff.nsf";
}

void TestOrgaDBObject::path()
{
    QFETCH(QString, strDataDir);
    QFETCH(QString, strPath);
    QFETCH(bool, bWithServer);
    QFETCH(bool, bAbsolute);
    QFETCH(QString, strExpected);
    // The directory is set before the database exists, so it does not matter at which moment the
    // database reads it.
    MySettings().setLotusNotesDataDir(strDataDir);
    OrgaDBFixture aFixture;
    aFixture.db()->setPath(strPath);
    QCOMPARE(aFixture.db()->getPath(bWithServer, bAbsolute), strExpected);
}

void TestOrgaDBObject::somethingChangedEnablesSaving()
{
    // somethingChanged() gets no window passed and reaches it through this global, so the test
    // installs one of its own and remembers the old pointer.
    AppWin* pOldAppWin = pAppWin;
    std::unique_ptr<AppWin> pWindow(new AppWin());
    pAppWin = pWindow.get();
    // A failed check must not leave the global pointing at a freed window.
    struct Restore
    {
        AppWin* pOld;
        // aRestore is declared after pWindow and is therefore destroyed before it. The global has
        // its old value again by the time the window is freed, also when a failed check returns
        // early.
        ~Restore() { pAppWin = pOld; }
    } aRestore{pOldAppWin};
    {
        // The inner block ends the life of the database while the window is still installed, so
        // nothing it does on destruction can meet another window.
        OrgaDBFixture aFixture;
        // Both actions have to be off at the start, or finding Save All enabled afterwards would
        // prove nothing.
        pWindow->enableSaveFunctions(false);
        pWindow->getAction(AppWin::AA_FILE_SAVE_ALL)->setEnabled(false);
        aFixture.db()->somethingChanged();
        // A database that is not the one in front enables Save All only:
        // Save belongs to the active document window's database.
        QVERIFY(!pWindow->getAction(AppWin::AA_FILE_SAVE)->isEnabled());
        QVERIFY(pWindow->getAction(AppWin::AA_FILE_SAVE_ALL)->isEnabled());
    }
}

void TestOrgaDBObject::currentItem()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.db();
    Person* pPerson = pOrgaDB->createAPerson(QStringLiteral("Anna Berg"), nullptr);
    Role* pRole = pOrgaDB->createARole(QStringLiteral("Auditor"), QString());
    QVERIFY(pPerson);
    QVERIFY(pRole);
    // The current item is the single selected one across the kinds. Here none is selected, so
    // there is none. A person and a role together give null as well, the role alone gives the
    // role, and two roles give null again.
    QCOMPARE(pOrgaDB->getCurrentItem(), static_cast<Item*>(nullptr));

    pPerson->setSelectedFlag(true);
    pRole->setSelectedFlag(true);
    QCOMPARE(pOrgaDB->getCurrentItem(), static_cast<Item*>(nullptr));

    pPerson->setSelectedFlag(false);
    QCOMPARE(pOrgaDB->getCurrentItem(), static_cast<Item*>(pRole));

    Role* pSecond = pOrgaDB->createARole(QStringLiteral("Buyer"), QString());
    QVERIFY(pSecond);
    pSecond->setSelectedFlag(true);
    QCOMPARE(pOrgaDB->getCurrentItem(), static_cast<Item*>(nullptr));
}

void TestOrgaDBObject::itemAddedNeedsAnItem()
{
    OrgaDBFixture aFixture;
    LogCapture aLog;
    // Null is refused with false and an entry at error level, not just a warning; the text looked
    // for is a piece of the refused condition.
    QVERIFY(!aFixture.db()->itemAdded(nullptr));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("!pItem)")));
}

void TestOrgaDBObject::newDatabaseTakesSaveDefaults()
{
    {
        // The block ends before the database is built, because a new database takes its save
        // options from the settings at its creation.
        MySettings aSettings;
        aSettings.setDefaultXMLEncoding(XML_ENCODING_UTF16);
        aSettings.setEncodePicturesInXMLFiles(true);
        aSettings.setCompressPicturesInXMLFiles(true);
    }
    OrgaDBFixture aFixture;
    QCOMPARE(aFixture.db()->getXMLEncoding(), XML_ENCODING_UTF16);
    QVERIFY(aFixture.db()->isEncodePicturesInXML());
    QVERIFY(aFixture.db()->isCompressPicturesInXML());
    // Nothing of the empty trees waits to be saved.
    QVERIFY(!aFixture.db()->getKeywords().getRoot()->isDirty());
    QVERIFY(!aFixture.db()->getCategories().getRoot()->isDirty());

    {
        // The second round uses other values. A database that ignored the settings might match one
        // set by chance, but not both.
        MySettings aSettings;
        aSettings.setDefaultXMLEncoding(XML_ENCODING_ISO_8859_1);
        aSettings.setEncodePicturesInXMLFiles(false);
        aSettings.setCompressPicturesInXMLFiles(false);
    }
    OrgaDBFixture aSecond;
    QCOMPARE(aSecond.db()->getXMLEncoding(), XML_ENCODING_ISO_8859_1);
    QVERIFY(!aSecond.db()->isEncodePicturesInXML());
    QVERIFY(!aSecond.db()->isCompressPicturesInXML());
}

void TestOrgaDBObject::rootTagsEditable()
{
    // An XML database lets the user edit both trees.
    OrgaDBFixture aFixture;
    QVERIFY(aFixture.db()->getKeywords().getRoot()->getCreationFlag());
    QVERIFY(aFixture.db()->getCategories().getRoot()->getCreationFlag());
}

void TestOrgaDBObject::workgroupColourBecomesDefault()
{
    OrgaDBFixture aFixture;
    QVERIFY(aFixture.db()->setBkdColorForAllWorkgroups(QColor(Qt::darkCyan)));
    // The colour is read from the settings and not from the database, to show that it was stored
    // as the default. It is kept as text for a whole brush, so colour and pattern are both
    // checked.
    QSettings aSettings;
    const QBrush aBrush =
        Functions::getBrushFromString(aSettings.value(QStringLiteral("WorkgroupGraph/WorkgroupBkdColor")).toString());
    QCOMPARE(aBrush.color(), QColor(Qt::darkCyan));
    QCOMPARE(aBrush.style(), Qt::SolidPattern);
}

void TestOrgaDBObject::selectAllIsExclusive()
{
    OrgaDBFixture aFixture;
    OrganizationDB* pOrgaDB = aFixture.db();
    Person* pAnna = pOrgaDB->createAPerson(QStringLiteral("Anna Berg"), nullptr);
    Person* pBen = pOrgaDB->createAPerson(QStringLiteral("Ben Kraus"), nullptr);
    Role* pRole = pOrgaDB->createARole(QStringLiteral("Auditor"), QString());
    QVERIFY(pAnna && pBen && pRole);

    QVERIFY(pOrgaDB->selectAllPersons(true));
    QVERIFY(pAnna->isSelected() && pBen->isSelected());
    QVERIFY(pOrgaDB->isSomethingSelected());
    // Unselecting one kind leaves the others as they were.
    QVERIFY(pOrgaDB->selectAllRoles(false));
    QVERIFY(pAnna->isSelected() && pBen->isSelected());
    // Selecting one kind takes the selection from the others.
    QVERIFY(pOrgaDB->selectAllRoles(true));
    QVERIFY(pRole->isSelected());
    QVERIFY(!pAnna->isSelected() && !pBen->isSelected());
    QCOMPARE(pOrgaDB->getCurrentItem(), static_cast<Item*>(pRole));

    // The tables' own rows: exactly the listed persons.
    QVERIFY(pOrgaDB->selectPersons({pBen}));
    QVERIFY(!pAnna->isSelected() && pBen->isSelected());
    // An empty list means that no person is to be selected; it is not a request to leave the
    // selection alone.
    QVERIFY(pOrgaDB->selectPersons({}));
    QVERIFY(!pBen->isSelected());
    pOrgaDB->unselectEverything();
    QVERIFY(!pOrgaDB->isSomethingSelected());
}
