#include "tst_NotesClientTargets.h"

#include "RecordingLauncher.h"
#include "ServicesFixture.h"

#include "DesktopWindow/DesktopWindow.h"
#include "DesktopWindow/DesktopWindowItem.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "RecentThings/RecentThings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace
{
const char* const UNID = "0123456789ABCDEF0123456789ABCDEF";

// Returns nullptr when loading fails and then leaves pstrXMLPath untouched. On success the caller
// gets the XML path there and needs it to undo the change of type and path.
OrganizationDB* loadNotesFixture(ServicesAppWin* pWindow, QString* pstrXMLPath)
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("notes-targets")) + QStringLiteral("/tiny.xml");
    QFile::copy(QDir(QStringLiteral(QM_TEST_DATA_DIR)).filePath(QStringLiteral("tiny.xml")), strFile);
    // QFile::copy() takes over the permissions of its source, so a copy of write-protected test
    // data would be write-protected too.
    QFile::setPermissions(strFile, QFile::ReadOwner | QFile::WriteOwner);
    OrganizationDB* pOrgaDB = pWindow->getDatabases()->loadXMLDatabase(strFile);
    if (!pOrgaDB)
        return nullptr;
    *pstrXMLPath = pOrgaDB->getPath(false, false);
    pOrgaDB->setInterfaceType(INTF_NOTES);
    pOrgaDB->setPath(QStringLiteral("srv!!mail\\abc.nsf"));
    return pOrgaDB;
}
} // namespace

void TestNotesClientTargets::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestNotesClientTargets::itemOfThePropertyBox()
{
    ServicesFixture aFixture;
    QString strXMLPath;
    OrganizationDB* pOrgaDB = loadNotesFixture(aFixture.window(), &strXMLPath);
    QVERIFY(pOrgaDB);
    QCOMPARE(aFixture.window()->getDatabases()->pCurrentOrgaDB, pOrgaDB);
    Person* pPerson = static_cast<Person*>(pOrgaDB->getPersons().at(0));
    pPerson->setUNID(QLatin1String(UNID));
    PropertyBox* pBox = aFixture.window()->getPropertyBox(true);
    QVERIFY(pBox->setMode(pPerson, nullptr, nullptr, nullptr, nullptr, false, true, 0));
    // The box may still have a request pending after setMode(); QTRY_VERIFY keeps the event loop
    // running until it is done, and only then is the current item checked.
    QTRY_VERIFY(!pBox->isRequestPending());
    QCOMPARE(pBox->getCurrentItem(), static_cast<Item*>(pPerson));
    RecordingLauncher aLauncher;
    aFixture.window()->openLotusNotes();
    QCOMPARE(aLauncher.listStarted.count(), 1);
    QCOMPARE(aLauncher.listStarted.first().strListArguments,
             QStringList{QStringLiteral("Notes://srv/mail/abc.nsf/0/%1?OpenDocument").arg(QLatin1String(UNID))});
    // Restored while aFixture still lives, so that its teardown meets the XML database as it was
    // loaded.
    pOrgaDB->setInterfaceType(INTF_XML);
    pOrgaDB->setPath(strXMLPath);
}

void TestNotesClientTargets::selectedIconOfTheDesktop()
{
    ServicesFixture aFixture;
    RecentThings aRecent(HGT_RECENT_DATABASES);
    // The entry is stored before the desktop window is created, so its row starts with this one
    // icon. The second field is the path that the URL below is built from.
    aRecent.replaceEntry(QLatin1Char('a'), QStringLiteral("Org;srv!!mail\\org.nsf;;;85256A2B:0045C1D2"));
    aRecent.setSortChars(QStringLiteral("a"));
    QVERIFY(aFixture.window()->createDesktopWindow());
    DesktopWindow* pDesktop = aFixture.window()->getDesktopWindow();
    QCOMPARE(pDesktop->getRowList(0)->count(), 1);
    RecordingLauncher aLauncher;
    // Nothing selected, no database: the bare client.
    aFixture.window()->openLotusNotes();
    QVERIFY(aLauncher.listStarted.last().strListArguments.isEmpty());
    pDesktop->getRowList(0)->first()->setSelected(true);
    aFixture.window()->openLotusNotes();
    QCOMPARE(aLauncher.listStarted.last().strListArguments,
             QStringList{QStringLiteral("Notes://srv/mail/org.nsf?OpenDatabase")});
    // With an active database the icon counts while the desktop is in use.
    QString strXMLPath;
    OrganizationDB* pOrgaDB = loadNotesFixture(aFixture.window(), &strXMLPath);
    QVERIFY(pOrgaDB);
    // After the load the org.nsf icon is taken from the end of the row. It stays selected through
    // both calls below, so only the active sub window decides between abc.nsf and org.nsf.
    pDesktop->getRowList(0)->last()->setSelected(true);
    aFixture.window()->setActiveSubWindow(pOrgaDB->getExplorerMDI());
    aFixture.window()->openLotusNotes();
    QCOMPARE(aLauncher.listStarted.last().strListArguments,
             QStringList{QStringLiteral("Notes://srv/mail/abc.nsf?OpenDatabase")});
    aFixture.window()->setActiveSubWindow(pDesktop);
    aFixture.window()->openLotusNotes();
    QCOMPARE(aLauncher.listStarted.last().strListArguments,
             QStringList{QStringLiteral("Notes://srv/mail/org.nsf?OpenDatabase")});
    pOrgaDB->setInterfaceType(INTF_XML);
    pOrgaDB->setPath(strXMLPath);
}
