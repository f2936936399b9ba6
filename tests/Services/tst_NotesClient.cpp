/*
 * Tests how the main window hands items, documents and databases to the Notes client, handles
 * dropped Notes links and adds the client's program folder to the application path. No client is
 * needed: most tests load a small XML database, give it a Notes type and path, and read the
 * started programs and opened addresses from a RecordingLauncher. If the client does not start, a
 * Notes URL goes to the system's opener instead. A database changed in this way must get its XML
 * identity back before the fixture closes it, from the path that the last load stored.
 */
#include "tst_NotesClient.h"

#include "RecordingLauncher.h"
#include "ServicesFixture.h"

#include "LogCapture.h"

#include "Items/Person.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "RecentThings/RecentThings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

namespace
{
// A document ID has 32 hexadecimal digits, the replica ID below has 16.
const char* const UNID = "0123456789ABCDEF0123456789ABCDEF";
const char* const REPLICA_ID = "00AA00AA00AA00AA";

// The build has to define QM_TEST_DATA_DIR as a string literal, because QStringLiteral needs one
// at compile time.
QString dataFile(const QString& strName)
{
    return QDir(QStringLiteral(QM_TEST_DATA_DIR)).filePath(strName);
}

// Written by loadDatabase and read by restoreXML. It holds one path only, so a test may have just
// one changed database at a time.
QString strLoadedXMLPath;

// The small XML fixture, loaded in the fixture's window and, with
// bNotes, standing for a Notes database at the given server and path.
OrganizationDB* loadDatabase(ServicesAppWin* pWindow, bool bNotes, const QString& strServerAndPath)
{
    // Works on a copy in a new folder, so that nothing a test does can change the shared test
    // data.
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("notes-client")) + QStringLiteral("/tiny.xml");
    QFile::copy(dataFile(QStringLiteral("tiny.xml")), strFile);
    // QFile::copy also copies the permissions; a read-only source would otherwise leave a copy
    // that cannot be written.
    QFile::setPermissions(strFile, QFile::ReadOwner | QFile::WriteOwner);
    OrganizationDB* pOrgaDB = pWindow->getDatabases()->loadXMLDatabase(strFile);
    // The path has to be read before setPath below replaces it. After a failed load it is empty
    // and the function returns null.
    strLoadedXMLPath = pOrgaDB ? pOrgaDB->getPath(false, false) : QString();
    if (pOrgaDB && bNotes)
    {
        pOrgaDB->setInterfaceType(INTF_NOTES);
        pOrgaDB->setPath(strServerAndPath);
    }
    return pOrgaDB;
}

// Accepts a null database, so a failed load shows up as a null person that the test can check. The
// same result stands for a database without persons.
Person* firstPerson(OrganizationDB* pOrgaDB)
{
    return pOrgaDB && pOrgaDB->getPersons().count() > 0 ? static_cast<Person*>(pOrgaDB->getPersons().at(0))
                                                         : nullptr;
}

// Gives the database back its XML identity so that it closes as one.
void restoreXML(OrganizationDB* pOrgaDB)
{
    // Needs a database that was loaded; a null pointer is not checked here.
    pOrgaDB->setInterfaceType(INTF_XML);
    pOrgaDB->setPath(strLoadedXMLPath);
}

// The settings object is created only to learn where its file lies. The arguments must be the same
// as in openAppPaths, or the tests would look at and delete a different file.
QString appPathsFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName())
        .fileName();
}

// The caller owns the returned object. QSettings cannot be copied, hence the pointer; its
// destructor writes pending changes to the file.
QSettings* openAppPaths()
{
    QSettings* pSettings = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                         QCoreApplication::organizationName(), QCoreApplication::applicationName());
    // The group is already open, so callers use the short keys "Default" and "Path".
    pSettings->beginGroup(AppWin::getAppPathsKey());
    return pSettings;
}

void clearAppPaths()
{
    QFileInfo aFile(appPathsFile());
    // appPathsUnwritableSettings puts a folder in the place of the file, and QFile::remove cannot
    // delete a folder.
    if (aFile.isDir())
        QDir(aFile.filePath()).removeRecursively();
    else
        QFile::remove(aFile.filePath());
}
} // namespace

void TestNotesClient::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    // The tests of the application path start from a missing file; one of them checks that it is
    // still missing at the end.
    clearAppPaths();
}

void TestNotesClient::itemStartsTheClientWithItsDocument_data()
{
    QTest::addColumn<QString>("strServerAndPath");
    QTest::addColumn<QString>("strURL");
    QTest::newRow("server srv, mail\\abc.nsf")
        << QStringLiteral("srv!!mail\\abc.nsf")
        << QStringLiteral("Notes://srv/mail/abc.nsf/0/%1?OpenDocument").arg(QLatin1String(UNID));
    QTest::newRow("local data.nsf") << QStringLiteral("data.nsf")
                                    << QStringLiteral("Notes:///data.nsf/0/%1?OpenDocument").arg(QLatin1String(UNID));
    // Only the double sign separates: "srv!!apps!x.nsf" is the server "srv" and the path
    // "apps!x.nsf".
    QTest::newRow("a '!' inside the path stays")
        << QStringLiteral("srv!!apps!x.nsf")
        << QStringLiteral("Notes://srv/apps!x.nsf/0/%1?OpenDocument").arg(QLatin1String(UNID));
}

void TestNotesClient::itemStartsTheClientWithItsDocument()
{
    QFETCH(QString, strServerAndPath);
    QFETCH(QString, strURL);
    ServicesFixture aFixture;
    OrganizationDB* pOrgaDB = loadDatabase(aFixture.window(), true, strServerAndPath);
    QVERIFY(pOrgaDB);
    Person* pPerson = firstPerson(pOrgaDB);
    QVERIFY(pPerson);
    // The persons of the XML file were never stored in Notes, so the document ID has to be given
    // by hand.
    pPerson->setUNID(QLatin1String(UNID));
    RecordingLauncher aLauncher;
    QVERIFY(aFixture.window()->openInLotusNotes(pPerson));
    QCOMPARE(aLauncher.listStarted.count(), 1);
    QCOMPARE(aLauncher.listStarted.first().strProgram, QStringLiteral("notes.exe"));
    // The URL has to be the only argument, in one piece.
    QCOMPARE(aLauncher.listStarted.first().strListArguments, QStringList{strURL});
    // The opener is the second choice and must stay unused when the client has started.
    QVERIFY(aLauncher.listOpened.isEmpty());
    QCOMPARE(TestSupport::prompts().count(), 0);
    restoreXML(pOrgaDB);
}

void TestNotesClient::itemOfAnXMLDatabaseIsRefused()
{
    ServicesFixture aFixture;
    OrganizationDB* pOrgaDB = loadDatabase(aFixture.window(), false, QString());
    Person* pPerson = firstPerson(pOrgaDB);
    QVERIFY(pPerson);
    // The person has a document ID, so the refusal can only come from the database, which is still
    // an XML one.
    pPerson->setUNID(QLatin1String(UNID));
    RecordingLauncher aLauncher;
    QVERIFY(!aFixture.window()->openInLotusNotes(pPerson));
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.eKind, PromptRecord::PK_INFORMATION);
    QCOMPARE(aRecord.strTitle, QStringLiteral("Showing Item in IBM Notes Failed..."));
    QCOMPARE(aRecord.strText, QStringLiteral("The selected item cannot be shown in IBM Notes. - There is no "
                                             "matching Notes database."));
    QVERIFY(aLauncher.listStarted.isEmpty());
    // The cast picks the overload for items, as a plain nullptr would fit the one for links too. A
    // null item is refused, whereas a null link starts the client.
    QVERIFY(!aFixture.window()->openInLotusNotes(static_cast<Item*>(nullptr)));
}

void TestNotesClient::itemNeverStoredInNotesIsRefused()
{
    ServicesFixture aFixture;
    OrganizationDB* pOrgaDB = loadDatabase(aFixture.window(), true, QStringLiteral("srv!!mail\\abc.nsf"));
    QVERIFY(pOrgaDB);
    Person* pPerson = firstPerson(pOrgaDB);
    QVERIFY(pPerson);
    // States the precondition: the database is a Notes one, but this person has no document in it.
    // The prompt therefore gives a different reason than for an XML database.
    QVERIFY(!pPerson->existsInIBMNotes());
    RecordingLauncher aLauncher;
    QVERIFY(!aFixture.window()->openInLotusNotes(pPerson));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Showing Item in IBM Notes Failed..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The selected item cannot be shown in IBM Notes. - It has not been saved yet and "
                            "therefore does not exist in a Notes database."));
    QVERIFY(aLauncher.listStarted.isEmpty());
    restoreXML(pOrgaDB);
}

void TestNotesClient::clientThatDoesNotStartFallsBackToNotesURL()
{
    ServicesFixture aFixture;
    OrganizationDB* pOrgaDB = loadDatabase(aFixture.window(), true, QStringLiteral("srv!!mail\\abc.nsf"));
    QVERIFY(pOrgaDB);
    Person* pPerson = firstPerson(pOrgaDB);
    pPerson->setUNID(QLatin1String(UNID));
    RecordingLauncher aLauncher;
    // The launcher now reports that the program could not be started, which leads to the opener.
    aLauncher.bStarts = false;
    // The opener took it: that counts as shown.
    QVERIFY(aFixture.window()->openInLotusNotes(pPerson));
    QCOMPARE(aLauncher.listOpened.count(), 1);
    // QUrl turns the scheme into lower case, so the "Notes" of the argument is "notes" here.
    QCOMPARE(aLauncher.listOpened.first().scheme(), QStringLiteral("notes"));
    // Now neither the client nor the opener works, and only then is the item reported as not
    // shown.
    aLauncher.bOpens = false;
    QVERIFY(!aFixture.window()->openInLotusNotes(pPerson));
    restoreXML(pOrgaDB);
}

// This overload takes server, path and document ID directly and needs no loaded database. The
// slash and the equals signs in the server name must stay as they are; only the backslash in the
// path is changed.
void TestNotesClient::documentByServerPathAndID()
{
    ServicesFixture aFixture;
    RecordingLauncher aLauncher;
    QVERIFY(aFixture.window()->openInLotusNotes(QStringLiteral("CN=Alpha/O=Tarvik"), QStringLiteral("org\\x.nsf"),
                                                QLatin1String(UNID)));
    QCOMPARE(aLauncher.listStarted.first().strListArguments,
             QStringList{QStringLiteral("Notes://CN=Alpha/O=Tarvik/org/x.nsf/0/%1?OpenDocument")
                             .arg(QLatin1String(UNID))});
}

void TestNotesClient::nullLinkStartsTheClient()
{
    ServicesFixture aFixture;
    RecordingLauncher aLauncher;
    // With no link there is nothing to show, but the client is still started, without arguments,
    // and that counts as success.
    QVERIFY(aFixture.window()->openInLotusNotes(static_cast<const NotesLink*>(nullptr)));
    QCOMPARE(aLauncher.listStarted.count(), 1);
    QVERIFY(aLauncher.listStarted.first().strListArguments.isEmpty());

    // This link has a server, a path and a replica ID but no document ID, so its URL has no "/0/"
    // part and ends in "?OpenDatabase".
    const NotesLink aLink(QStringLiteral("srv"), QStringLiteral("a.nsf"), QLatin1String(REPLICA_ID), QString(),
                          QString(), QString(), QString(), QString());
    QVERIFY(aFixture.window()->openInLotusNotes(&aLink));
    QCOMPARE(aLauncher.listStarted.last().strListArguments, QStringList{QStringLiteral("Notes://srv/a.nsf?OpenDatabase")});
}

void TestNotesClient::activeLocalDatabaseGoesAsNotesURL()
{
    ServicesFixture aFixture;
    const QString strLocal = TestSupport::newEmptyDir(QStringLiteral("notes-local")) + QStringLiteral("/data.nsf");
    OrganizationDB* pOrgaDB = loadDatabase(aFixture.window(), true, QString());
    QVERIFY(pOrgaDB);
    // Gives the database an absolute local path without a server. No file is created there, so the
    // call may not depend on its existence.
    pOrgaDB->setPath(strLocal);
    // openLotusNotes takes no argument and works on the current database, so that has to be set by
    // hand.
    aFixture.window()->getDatabases()->pCurrentOrgaDB = pOrgaDB;
    RecordingLauncher aLauncher;
    aLauncher.bStarts = false;
    aFixture.window()->openLotusNotes();
    QCOMPARE(aLauncher.listStarted.count(), 1);
    // A local database is passed to the client as a plain path in the system's form, not as a
    // Notes URL.
    QCOMPARE(aLauncher.listStarted.first().strListArguments, QStringList{QDir::toNativeSeparators(strLocal)});
    // Never a file URL: the path goes as a Notes URL.
    QCOMPARE(aLauncher.listOpened.count(), 1);
    const QUrl aOpened = aLauncher.listOpened.first();
    QCOMPARE(aOpened.scheme(), QStringLiteral("notes"));
    QVERIFY2(aOpened.toString().startsWith(QStringLiteral("notes:///")), qPrintable(aOpened.toString()));
    QVERIFY(!aOpened.toString().startsWith(QStringLiteral("notes:////")));
    QVERIFY(aOpened.toString().endsWith(QStringLiteral("/data.nsf")));
    restoreXML(pOrgaDB);
}

// The counterpart for a database on a server: its path is no local file, so the client receives a
// Notes URL in place of the path.
void TestNotesClient::activeServerDatabaseGoesAsItsLink()
{
    ServicesFixture aFixture;
    OrganizationDB* pOrgaDB = loadDatabase(aFixture.window(), true, QStringLiteral("srv!!mail\\abc.nsf"));
    QVERIFY(pOrgaDB);
    aFixture.window()->getDatabases()->pCurrentOrgaDB = pOrgaDB;
    RecordingLauncher aLauncher;
    aFixture.window()->openLotusNotes();
    QCOMPARE(aLauncher.listStarted.count(), 1);
    QCOMPARE(aLauncher.listStarted.first().strListArguments,
             QStringList{QStringLiteral("Notes://srv/mail/abc.nsf?OpenDatabase")});
    QVERIFY(aLauncher.listOpened.isEmpty());
    restoreXML(pOrgaDB);
}

// No database is loaded here, so the client is started without arguments.
void TestNotesClient::nothingActiveStartsTheBareClient()
{
    ServicesFixture aFixture;
    RecordingLauncher aLauncher;
    aLauncher.bStarts = false;
    aFixture.window()->openLotusNotes();
    QCOMPARE(aLauncher.listStarted.count(), 1);
    QCOMPARE(aLauncher.listStarted.first().strProgram, QStringLiteral("notes.exe"));
    QVERIFY(aLauncher.listStarted.first().strListArguments.isEmpty());
    // With nothing to name, the fallback URL consists of the scheme and an empty path. The list
    // comparison also rules out a second attempt.
    QCOMPARE(aLauncher.listOpened, QList<QUrl>{QUrl(QStringLiteral("notes:///"))});
}

void TestNotesClient::droppedLinkOfAClosedDatabaseCancelled()
{
    ServicesFixture aFixture;
    NotesLink aLink(QStringLiteral("srv01"), QStringLiteral("mail\\abc.nsf"), QLatin1String(REPLICA_ID),
                    QStringLiteral("Mail of Anna"), QString(), QString(), QLatin1String(UNID), QString());
    // The answer must be queued first, because the prompt is asked and answered within the next
    // call.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(!aFixture.window()->showDroppedNotesDocumentOrDatabase(&aLink));
    // Cancel must leave no trace: no database loaded, and further below no request to show
    // anything.
    QCOMPARE(aFixture.window()->getDatabaseCount(), 0);
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.eKind, PromptRecord::PK_QUESTION);
    QCOMPARE(aRecord.strTitle, QStringLiteral("Dragging from IBM Notes"));
    QVERIFY(aRecord.strText.startsWith(QStringLiteral("Shall the database 'Mail of Anna' be loaded?")));
    // The question has to name the server and the path as well, as the title alone may not
    // identify a database.
    QVERIFY2(aRecord.strText.contains(QStringLiteral("srv01")), qPrintable(aRecord.strText));
    QVERIFY2(aRecord.strText.contains(QStringLiteral("mail\\abc.nsf")), qPrintable(aRecord.strText));
    QCOMPARE(aRecord.eButtons, QMessageBox::StandardButtons(QMessageBox::Ok | QMessageBox::Cancel));
    QCOMPARE(aRecord.eDefaultButton, QMessageBox::Ok);
    QVERIFY(aFixture.window()->listRequests.isEmpty());
}

void TestNotesClient::droppedLinkOfAnOpenDatabaseShowsTheItem()
{
    ServicesFixture aFixture;
    // The list of dropped things is kept between uses, so older entries have to go before the
    // count of 1 below can be expected.
    RecentThings(HG_RECENTLY_DROPPED).clear();
    OrganizationDB* pOrgaDB = loadDatabase(aFixture.window(), true, QStringLiteral("srv!!mail\\abc.nsf"));
    QVERIFY(pOrgaDB);
    Person* pPerson = firstPerson(pOrgaDB);
    pPerson->setUNID(QLatin1String(UNID));
    // Server and path match the open database "srv!!mail\abc.nsf", so the item is looked up there
    // and nothing is asked.
    NotesLink aLink(QStringLiteral("srv"), QStringLiteral("mail\\abc.nsf"), QLatin1String(REPLICA_ID),
                    QStringLiteral("Tiny Fixture"), QString(), QString(), QLatin1String(UNID), QString());
    QVERIFY(aFixture.window()->showDroppedNotesDocumentOrDatabase(&aLink));
    QCOMPARE(TestSupport::prompts().count(), 0);
    QCOMPARE(aFixture.window()->listRequests.count(), 1);
    const ShowRequest aRequest = aFixture.window()->listRequests.first();
    QCOMPARE(aRequest.pExplorerMDI, pOrgaDB->getExplorerMDI());
    // The request holds an untyped pointer, so this compares the identity of the object and not
    // its content.
    QCOMPARE(aRequest.pObject, static_cast<void*>(pPerson));
    QCOMPARE(aRequest.iWindowType, 9);
    QVERIFY(aRequest.bRecord);
    QVERIFY(aRequest.bAddToHistory);
    QCOMPARE(aRequest.iGroup, 2);
    QVERIFY(!aRequest.bLater);
    // A new object for the same group finds the entry, so the drop was recorded in the list itself
    // and not only passed to the window.
    RecentThings aRecent(HG_RECENTLY_DROPPED);
    QCOMPARE(aRecent.getGroupName(), QStringLiteral("RECENTLYDROPPED"));
    QCOMPARE(aRecent.count(), 1);
    restoreXML(pOrgaDB);
}

void TestNotesClient::droppedLinkWithAnUnknownDocument()
{
    ServicesFixture aFixture;
    OrganizationDB* pOrgaDB = loadDatabase(aFixture.window(), true, QStringLiteral("srv!!mail\\abc.nsf"));
    QVERIFY(pOrgaDB);
    // The database is open but holds no item with this document ID, so the search itself has to
    // fail.
    NotesLink aLink(QStringLiteral("srv"), QStringLiteral("mail\\abc.nsf"), QLatin1String(REPLICA_ID), QString(),
                    QString(), QString(), QStringLiteral("FFFF0000FFFF0000FFFF0000FFFF0000"), QString());
    LogCapture aLog;
    // The failure is reported twice: a prompt without technical detail for the user, and a log
    // entry with the ID for the maintainer.
    QVERIFY(!aFixture.window()->showDroppedNotesDocumentOrDatabase(&aLink));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Item Not Loaded"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The dropped item could not be loaded. Please check if it has been deleted or is defect."));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pItem with this UNID not found / not loaded: "
                                                                  "FFFF0000FFFF0000FFFF0000FFFF0000")));
    QVERIFY(aFixture.window()->listRequests.isEmpty());
    // A link that names only the database is shown by its window alone.
    NotesLink aDatabaseLink(QStringLiteral("srv"), QStringLiteral("mail\\abc.nsf"), QLatin1String(REPLICA_ID),
                            QString(), QString(), QString(), QString(), QString());
    // Without a document ID there is no item to look for, so the same open database now gives
    // success.
    QVERIFY(aFixture.window()->showDroppedNotesDocumentOrDatabase(&aDatabaseLink));
    restoreXML(pOrgaDB);
}

// The rows pass a case number, and the test builds the matching link from it. Each row expects its
// own message, which shows which condition stopped the drop.
void TestNotesClient::droppedLinkThatIsNotUsable_data()
{
    QTest::addColumn<int>("iCase");
    QTest::addColumn<QString>("strError");
    QTest::newRow("null") << 0 << QStringLiteral("pNotesLink is NULL");
    QTest::newRow("not valid") << 1 << QStringLiteral("pNotesLink is not valid");
    QTest::newRow("no replica ID") << 2 << QStringLiteral("strReplicaID is empty");
}

void TestNotesClient::droppedLinkThatIsNotUsable()
{
    QFETCH(int, iCase);
    QFETCH(QString, strError);
    ServicesFixture aFixture;
    const NotesLink aInvalid;
    // A path without a server makes this link valid, so only the missing replica ID can stop it.
    const NotesLink aWithoutReplica(QString(), QStringLiteral("a.nsf"), QString(), QString(), QString(), QString(),
                                    QString(), QString());
    // The call takes a pointer to a link that can be changed, so the constant links are copied. In
    // case 0 the copy is made but null is passed.
    NotesLink aCopy = iCase == 1 ? aInvalid : aWithoutReplica;
    LogCapture aLog;
    QVERIFY(!aFixture.window()->showDroppedNotesDocumentOrDatabase(iCase == 0 ? nullptr : &aCopy));
    QVERIFY2(aLog.contains(QStringLiteral("ERROR"), strError), qPrintable(aLog.lines().join(QLatin1Char('\n'))));
    // An unusable link is only logged; the user sees no prompt.
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestNotesClient::appPathsFirstCallWritesBothValues()
{
    ServicesFixture aFixture;
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("notes-program"));
    // Makes sure that the folder is not yet in the library path, so that finding it there later
    // proves that the call added it.
    QCoreApplication::removeLibraryPath(strDir);
    QVERIFY(aFixture.window()->addLotusNotesAppDirToAppPath(strDir));
    // Checks that the settings file lies below the test folder, so that the real settings of the
    // user are not touched.
    QVERIFY(appPathsFile().startsWith(TestSupport::rootDir()));
    QVERIFY(QFileInfo(appPathsFile()).isFile());
    std::unique_ptr<QSettings> pSettings(openAppPaths());
    // "Default" holds the path of the running program, "Path" the folder of the Notes client.
    QCOMPARE(pSettings->value(QStringLiteral("Default")).toString(),
             QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    QCOMPARE(pSettings->value(QStringLiteral("Path")).toString(), QDir::toNativeSeparators(strDir));
    QVERIFY(QCoreApplication::libraryPaths().contains(strDir));
    // Nothing lands in the working directory.
    QVERIFY(!QFileInfo::exists(QStringLiteral("HKEY_CURRENT_USER")));
    // The library path belongs to the whole process, so the folder is taken out again for the
    // tests that follow.
    QCoreApplication::removeLibraryPath(strDir);
}

void TestNotesClient::appPathsSecondCallChangesNothing()
{
    ServicesFixture aFixture;
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("notes-program-twice"));
    QVERIFY(aFixture.window()->addLotusNotesAppDirToAppPath(strDir));
    // Taken out after the first call: if the second call did any work, the folder would be back in
    // the library path.
    QCoreApplication::removeLibraryPath(strDir);
    // Reads the raw bytes, so that even a rewrite with another order or format would be noticed.
    const auto fnContent = [] {
        QFile aFile(appPathsFile());
        aFile.open(QIODevice::ReadOnly);
        return aFile.readAll();
    };
    const QByteArray aBefore = fnContent();

    // The same directory again, and a case variant with other separators.
    QVERIFY(aFixture.window()->addLotusNotesAppDirToAppPath(strDir));
    QVERIFY(!QCoreApplication::libraryPaths().contains(strDir));
    QCOMPARE(fnContent(), aBefore);
    {
        // The inner block ends the life of the settings object, which writes the value to the file
        // before the next call reads it.
        std::unique_ptr<QSettings> pSettings(openAppPaths());
        // The same folder in capital letters and with a slash at the end. It has to be recognized
        // as present, so that no second entry is added.
        pSettings->setValue(QStringLiteral("Path"), QString(QDir::toNativeSeparators(strDir.toUpper()) + QStringLiteral("/")));
    }
    QVERIFY(aFixture.window()->addLotusNotesAppDirToAppPath(strDir));
    std::unique_ptr<QSettings> pSettings(openAppPaths());
    // The variant must stay as it was written and must not be replaced by the usual spelling.
    QCOMPARE(pSettings->value(QStringLiteral("Path")).toString(),
             QDir::toNativeSeparators(strDir.toUpper()) + QStringLiteral("/"));
    QVERIFY(!QCoreApplication::libraryPaths().contains(strDir));
}

void TestNotesClient::appPathsAppendsToAnExistingValue()
{
    ServicesFixture aFixture;
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("notes-program-append"));
    {
        // Closed at the end of the block for the same reason: the call below must find the value
        // in the file.
        std::unique_ptr<QSettings> pSettings(openAppPaths());
        pSettings->setValue(QStringLiteral("Path"), QStringLiteral("C:\\Tools;;C:\\Other"));
    }
    QVERIFY(aFixture.window()->addLotusNotesAppDirToAppPath(strDir));
    std::unique_ptr<QSettings> pSettings(openAppPaths());
    // The old value is kept letter by letter, including the empty entry between the two
    // semicolons, and the new folder follows after one more semicolon.
    QCOMPARE(pSettings->value(QStringLiteral("Path")).toString(),
             QStringLiteral("C:\\Tools;;C:\\Other;") + QDir::toNativeSeparators(strDir));
    QCoreApplication::removeLibraryPath(strDir);
}

void TestNotesClient::appPathsRefusesWhatIsNoDirectory_data()
{
    QTest::addColumn<QString>("strDir");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QStringLiteral("notes");
    // Lies in the test folder but is never created, so an absolute path alone is not enough.
    QTest::newRow("missing") << TestSupport::rootDir() + QStringLiteral("/no-such-notes-dir");
}

void TestNotesClient::appPathsRefusesWhatIsNoDirectory()
{
    QFETCH(QString, strDir);
    ServicesFixture aFixture;
    // Compares the whole list and not just the folder, as an empty or relative entry could be
    // stored in another form.
    const QStringList strListBefore = QCoreApplication::libraryPaths();
    QVERIFY(!aFixture.window()->addLotusNotesAppDirToAppPath(strDir));
    QCOMPARE(QCoreApplication::libraryPaths(), strListBefore);
    // A refused folder must not even create the settings file. This relies on init having removed
    // it.
    QVERIFY(!QFileInfo::exists(appPathsFile()));
}

void TestNotesClient::appPathsUnwritableSettings()
{
    ServicesFixture aFixture;
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("notes-program-unwritable"));
    // A directory where the settings file should be: nothing can write it.
    QVERIFY(QDir().mkpath(appPathsFile()));
    // The folder itself exists and is valid, so the failure comes from the settings file that
    // cannot be written.
    QVERIFY(!aFixture.window()->addLotusNotesAppDirToAppPath(strDir));
    const PromptRecord aRecord = TestSupport::prompts().last();
    QCOMPARE(aRecord.eKind, PromptRecord::PK_WARNING);
    QCOMPARE(aRecord.strTitle, QStringLiteral("Error While Setting IBM Notes Path"));
    QCOMPARE(aRecord.strText,
             QStringLiteral("An Microsoft Windows registry value could not be set.\nPlease restart the Quillmont as "
                            "administrator (rightclick + 'Run as administrator') and specify the IBM Notes "
                            "application path again."));
    // The library path is extended all the same.
    QVERIFY(QCoreApplication::libraryPaths().contains(strDir));
    QCoreApplication::removeLibraryPath(strDir);
    // Removes the folder that blocks the settings file. If a check above fails, this line is not
    // reached and the next init does it.
    clearAppPaths();
}
