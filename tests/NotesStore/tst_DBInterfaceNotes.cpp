/*
 * Checks how the storage factory starts, uses and ends its Notes session, and what the user sees
 * when no session can start. Each test first writes the settings and sets up faults or dialog
 * answers, because the DBInterface constructor already starts the session and may already prompt.
 * The results are then read from the call journal, the recorded prompts, the log and the stored
 * settings. init and cleanup reset this shared state around every test and data row.
 */
#include "tst_DBInterfaceNotes.h"

#include "LogCapture.h"
#include "ModalDriver.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/NSF/NotesInterface.h"
#include "Dialogs/DlgGetLotusNotesAppPath.h"
#include "MySettings/MySettings.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

#include <memory>

using namespace NotesStoreTest;

namespace
{
// Needed by the tests that create a DBInterface directly, without NotesDatabaseFixture; it must
// run before the factory is constructed.
void setIniFileSetting(const QString& strIniFile)
{
    QSettings aSettings;
    aSettings.setValue(QStringLiteral("Lotus Notes/IniFile"), strIniFile);
    aSettings.sync();
}

// Compared as a whole with the prompt's text, so a change of wording in the back end has to be
// made here too.
const QString CONNECTING_FAILED = QStringLiteral(
    "Connecting with IBM Notes failed.\nYou will not be able to access IBM Notes databases.\n\nPlease contact your "
    "administrator.");
} // namespace

void TestDBInterfaceNotes::init()
{
    NotesStoreTest::reset();
}

// Runs after the test function has returned, so its local factories and windows are already
// destroyed when the objects are counted.
void TestDBInterfaceNotes::cleanup()
{
    // No session outlives its factory, nor anything taken through it.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

void TestDBInterfaceNotes::answersThroughItsSession()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("factory-session"));
    setIniFileSetting(aEnv.strIni);
    // Switched on before the factory exists, since Initialize is called while it is being
    // constructed.
    NotesControl::setJournalEnabled(true);
    {
        // The block bounds the factory's life: Term must be absent from the journal inside it and
        // appear once after it.
        DBInterface aNotes(INTF_NOTES);
        QVERIFY(!aNotes.hasFailed());
        QVERIFY(aNotes.getNotesInterface());
        QVERIFY(aNotes.getNotesInterface()->isInitialized());
        QCOMPARE(TestSupport::prompts().count(), 0);
        // The last recorded argument is the path from the settings, which shows that the stored
        // notes.ini is the one used.
        QCOMPARE(QString::fromStdString(NotesControl::journalOf("LNNotesSession::Initialize").front()),
                 QStringLiteral("LNNotesSession::Initialize(802, 0, null, 1, \"%1\")").arg(aEnv.strIni));
        QCOMPARE(aNotes.getUserName(false), QStringLiteral("CN=Anna Lee/OU=Sales/O=Tarvik"));
        // With true the name comes without its CN=, OU= and O= labels.
        QCOMPARE(aNotes.getUserName(true), QStringLiteral("Anna Lee/Sales/Tarvik"));
        QCOMPARE(aNotes.getLocationName(), QStringLiteral("Office"));
        // The back end may answer with native separators, so both sides are brought to forward
        // slashes first.
        QCOMPARE(QDir::fromNativeSeparators(aNotes.getDataDirectory()), QDir::cleanPath(aEnv.strData));
        // Still no Notes databases to create.
        QVERIFY(!aNotes.createDatabase(QString(), QStringLiteral("new.nsf"), nullptr));
        QCOMPARE(NotesControl::journalOf("LNNotesSession::Term").size(), size_t(0));
    }
    // The session ended with the factory.
    QCOMPARE(NotesControl::journalOf("LNNotesSession::Term").size(), size_t(1));

    // An XML factory starts nothing.
    DBInterface aXML(INTF_XML);
    QVERIFY(!aXML.getNotesInterface());
    QCOMPARE(aXML.getLocationName(), QString());
    // The journal still holds the first factory's Initialize, so a count of one means that the XML
    // factory added none.
    QCOMPARE(NotesControl::journalOf("LNNotesSession::Initialize").size(), size_t(1));
}

// Covers an empty setting and a path to a file that does not exist. Both must leave a factory that
// has failed but can still be asked: its getters return empty strings and write to the log without
// prompting again.
void TestDBInterfaceNotes::withoutAUsableNotesIni()
{
    const auto aEnv = NotesTestEnvironment::make(QStringLiteral("factory-no-ini"));
    for (const QString& strIni : {QString(), QString(aEnv.strRoot + QStringLiteral("/missing.ini"))})
    {
        // init runs once for the whole function, not for each pass of the loop; without this the
        // second pass would count four prompts instead of two.
        TestSupport::prompts().clear();
        // Each setting as in a run of its own: the session's reason is
        // reported once per run.
        NotesInterface::forgetStartFailureReport();
        setIniFileSetting(strIni);
        DBInterface aNotes(INTF_NOTES);
        QVERIFY(aNotes.hasFailed());
        QVERIFY(!aNotes.getNotesInterface());
        // The session's reason first, then what it means for the user.
        QCOMPARE(TestSupport::prompts().count(), 2);
        QCOMPARE(TestSupport::prompts().records().at(0).strTitle, QStringLiteral("Quillmont"));
        QCOMPARE(TestSupport::prompts().records().at(1).eKind, PromptRecord::PK_CRITICAL);
        QCOMPARE(TestSupport::prompts().records().at(1).strTitle, QStringLiteral("Accessing IBM Notes..."));
        QCOMPARE(TestSupport::prompts().records().at(1).strText, CONNECTING_FAILED);
        // Created after the factory, so that the three warnings counted below are those of the
        // three getters, one each.
        LogCapture aLog;
        QCOMPARE(aNotes.getUserName(true), QString());
        QCOMPARE(aNotes.getLocationName(), QString());
        QCOMPARE(aNotes.getDataDirectory(), QString());
        QCOMPARE(aLog.warnings().count(), 3);
        QCOMPARE(TestSupport::prompts().count(), 2);
    }
}

void TestDBInterfaceNotes::librariesNotLoaded_data()
{
    QTest::addColumn<QString>("strAnswer"); // "dir", "missing", "cancel"
    QTest::newRow("an existing directory is remembered") << "dir";
    QTest::newRow("a directory that is not there is not") << "missing";
    QTest::newRow("cancelled") << "cancel";
}

// A session whose constructor throws makes the factory ask for the program directory. Only an
// existing directory replaces the stored one; a missing one brings a prompt, and cancelling
// changes nothing.
void TestDBInterfaceNotes::librariesNotLoaded()
{
    QFETCH(QString, strAnswer);
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("notes-client"));
    const QString strMissing = strDir + QStringLiteral("/nowhere");
    // Serves twice: as the path the dialog must propose, and as the value that must survive the
    // rows missing and cancel.
    MySettings().setLotusNotesAppDir(QStringLiteral("/old/notes"));
    // What the structured-exception translator makes of a failed delayed load.
    NotesControl::injectException("LNNotesSession::LNNotesSession", "Win32 exception");
    ModalDriver aDriver;
    QString strProposed;
    // Queued ahead because the modal dialog opens inside the DBInterface constructor, which does
    // not return until it is answered.
    aDriver.queue([&](DlgGetLotusNotesAppPath* pDlg) {
        // Read before setText below overwrites the proposal.
        strProposed = pDlg->getPath();
        if (strAnswer == QLatin1String("cancel"))
        {
            QTest::mouseClick(pDlg->getCancelButton(), Qt::LeftButton);
            return;
        }
        pDlg->getPathEdit()->setText(strAnswer == QLatin1String("dir") ? strDir : strMissing);
        QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton);
    });
    // The main window keeps the App Paths entry.
    AppWin* pOldAppWin = pAppWin;
    std::unique_ptr<AppWin> pWindow(new AppWin());
    pAppWin = pWindow.get();
    // A failing QVERIFY or QCOMPARE returns from the function at once, so the global pointer is
    // restored by a guard. It destroys the window first, while pAppWin still points to it, and
    // runs after aNotes is gone because aNotes is declared later.
    const auto restore = qScopeGuard([&]() {
        pWindow.reset();
        pAppWin = pOldAppWin;
    });
    DBInterface aNotes(INTF_NOTES);
    // Holds for the row dir as well: the new directory is stored, but this factory stays failed.
    QVERIFY(aNotes.hasFailed());
    QVERIFY(!aNotes.getNotesInterface());
    QCOMPARE(aDriver.countOf<DlgGetLotusNotesAppPath>(), 1);
    QCOMPARE(strProposed, QStringLiteral("/old/notes"));
    const QString strStored = MySettings().getLotusNotesAppDir();
    if (strAnswer == QLatin1String("dir"))
    {
        QCOMPARE(strStored, strDir);
        QCOMPARE(TestSupport::prompts().count(), 0);
        // And the program's App Paths entry names it for the next start.
        QSettings aAppPaths(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                            QCoreApplication::applicationName());
        aAppPaths.beginGroup(AppWin::getAppPathsKey());
        // Checked with contains, so the entry may hold more than this directory.
        QVERIFY2(aAppPaths.value(QStringLiteral("Path")).toString().contains(QDir::toNativeSeparators(strDir)),
                 qPrintable(aAppPaths.value(QStringLiteral("Path")).toString()));
    }
    else if (strAnswer == QLatin1String("missing"))
    {
        QCOMPARE(strStored, QStringLiteral("/old/notes"));
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Setting IBM Notes Application Directory"));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("The directory '%1' does not exist.\n\nThe IBM Notes application path has not been "
                                "changed.")
                     .arg(strMissing));
    }
    else
    {
        QCOMPARE(strStored, QStringLiteral("/old/notes"));
        QCOMPARE(TestSupport::prompts().count(), 0);
    }
}

void TestDBInterfaceNotes::askForTheProgramDirectory()
{
    MySettings().setLotusNotesAppDir(QStringLiteral("/opt/ibm/notes"));
    // An XML factory starts no session, so the dialog appears only when the test asks for it.
    DBInterface aXML(INTF_XML);
    ModalDriver aDriver;
    aDriver.queue([](DlgGetLotusNotesAppPath* pDlg) {
        pDlg->getPathEdit()->setText(QStringLiteral("/opt/hcl/notes"));
        QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton);
    });
    QCOMPARE(aXML.askForLotusNotesApplicationDir(), QStringLiteral("/opt/hcl/notes"));
    aDriver.queue([](DlgGetLotusNotesAppPath* pDlg) { QTest::mouseClick(pDlg->getCancelButton(), Qt::LeftButton); });
    QCOMPARE(aXML.askForLotusNotesApplicationDir(), QString());
    // Asking stores nothing.
    QCOMPARE(MySettings().getLotusNotesAppDir(), QStringLiteral("/opt/ibm/notes"));
}
