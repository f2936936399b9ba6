/*
 * Tests the database chooser mode by mode, both built directly and reached through its static
 * entry point and Databases::openDatabase(). A typical test fills a ChooserFixture with databases,
 * queues answers, drives the chooser and compares its result, the settings and the recorded
 * prompts. Modal dialogs are answered by handlers queued in a ModalDriver, message boxes and file
 * choosers by answers queued in TestSupport::prompts(). Answers are queued ahead because the call
 * that opens a dialog returns only when that dialog is done. Settings and
 * DlgSelectDB::strLastServer outlive a single dialog, so init() and cleanup() both call
 * resetAll().
 */
#include "tst_DlgSelectDBModes.h"

#include "ChooserFixture.h"
#include "ModalDriver.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/NSF/NotesInterface.h"
#include "Databases/Databases.h"
#include "Dialogs/DlgGetLotusNotesAppPath.h"
#include "Dialogs/DlgSelectDB.h"
#include "Dialogs/SelectMappingFileDlg.h"
#include "Dialogs/SelectServerDlg.h"
#include "Notes/NotesControl.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace
{
// Texts of the server box from top to bottom, so a comparison checks the order as well as the
// names. The entry "Other..." is included.
QStringList boxItems(const DlgSelectDB& rDlg)
{
    QStringList strList;
    for (int i = 0; i < rDlg.getServerBox()->count(); ++i)
        strList << rDlg.getServerBox()->itemText(i);
    return strList;
}

// A mapping-file directory with one file.
QString mappingFiles()
{
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("chooser-filters"));
    writeTextFile(strDir + QStringLiteral("/A.fil"), "Title=Custom\nViewPersons=People\n");
    // The directory is set on DBMapper itself, not on a dialog, so this has to run before the OK
    // click that offers the mapping files.
    DBMapper::setMappingFileDirectory(strDir);
    return strDir;
}

// QM_SOURCE_DIR must be a string literal: it is joined to "/" at compile time, and QStringLiteral
// accepts nothing else.
QString sourceFile(const QString& strRelative)
{
    return QStringLiteral(QM_SOURCE_DIR "/") + strRelative;
}
} // namespace

void TestDlgSelectDBModes::init()
{
    ChooserFixture::resetAll();
}

void TestDlgSelectDBModes::cleanup()
{
    // Counted after the test function has returned, when its local dialogs and databases are
    // destroyed. Anything above 0 is a Notes object that outlived them.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    ChooserFixture::resetAll();
}

// The same chooser gets both databases: orga.nsf is refused with a message, then names.nsf, built
// with ($People), is accepted. This also shows that a refusal leaves the chooser usable.
void TestDlgSelectDBModes::addressBookMode()
{
    ChooserFixture aFixture(QStringLiteral("chooser-addressbook"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), database(QStringLiteral("Orga"))));
    QVERIFY(aFixture.build(QStringLiteral("names.nsf"), database(QStringLiteral("Names"), {QStringLiteral("($People)")})));
    DlgSelectDB aDlg(nullptr, DBP_ADDRESSBOOK, QString(), QString());
    QCOMPARE(aDlg.windowTitle(), QStringLiteral("Choose an IBM Notes Address Book"));
    QVERIFY(aDlg.getMappingSwitch()->isHidden());
    QVERIFY(selectFile(aDlg, QStringLiteral("orga.nsf")));
    aDlg.okButtonClickHdl();
    // 0 is the value a QDialog starts with, so the chooser has not been finished. Cancelling would
    // give 0x400000 instead, as cancelEscapeAndCloseButton() checks.
    QCOMPARE(aDlg.result(), 0);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Opening Database..."));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The selected database is not an address book."));
    QVERIFY(selectFile(aDlg, QStringLiteral("names.nsf")));
    aDlg.okButtonClickHdl();
    QCOMPARE(aDlg.result(), int(QMessageBox::Ok));
    QCOMPARE(aDlg.getTitle(), QStringLiteral("Names"));
    // Still the one prompt from the refusal: accepting names.nsf added none.
    QCOMPARE(TestSupport::prompts().count(), 1);
}

void TestDlgSelectDBModes::organisationModeOffersTheMappingFile()
{
    ChooserFixture aFixture(QStringLiteral("chooser-mapping"));
    QVERIFY(aFixture.build(QStringLiteral("other.nsf"), database(QStringLiteral("Other"), {QStringLiteral("People")})));
    const QString strFilters = mappingFiles();
    ModalDriver aDriver;
    // The handlers are used up in the order queued: the first OK click meets the rejection, the
    // second meets the choice of row 0, which is A.fil, the only file in the directory.
    aDriver.queue([](SelectMappingFileDlg* pDlg) { pDlg->reject(); });
    aDriver.queue([](SelectMappingFileDlg* pDlg) {
        pDlg->getFileList()->setCurrentRow(0);
        pDlg->accept();
    });
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QVERIFY(!aDlg.getMappingSwitch()->isHidden());
    QVERIFY(selectFile(aDlg, QStringLiteral("other.nsf")));
    // Declined: the chooser stays open.
    aDlg.okButtonClickHdl();
    QCOMPARE(aDlg.result(), 0);
    QCOMPARE(aDriver.countOf<SelectMappingFileDlg>(), 1);
    aDlg.okButtonClickHdl();
    QCOMPARE(aDlg.result(), int(QMessageBox::Ok));
    // The count runs on over the life of the driver, so 2 means one dialog for each OK click.
    QCOMPARE(aDriver.countOf<SelectMappingFileDlg>(), 2);
    QCOMPARE(aDlg.getMappingFile(), strFilters + QStringLiteral("/A.fil"));
}

void TestDlgSelectDBModes::mappingSwitchAlwaysOffersTheMappingFile()
{
    ChooserFixture aFixture(QStringLiteral("chooser-switch"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), database(QStringLiteral("Orga"))));
    mappingFiles();
    ModalDriver aDriver;
    // Queued once for both choosers below. The first must not open the mapping dialog, so the
    // handler is still waiting when the second one does.
    aDriver.queue([](SelectMappingFileDlg* pDlg) {
        pDlg->getFileList()->setCurrentRow(0);
        pDlg->accept();
    });
    {
        // A standard organisation database passes without a question.
        DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
        QVERIFY(selectFile(aDlg, QStringLiteral("orga.nsf")));
        aDlg.okButtonClickHdl();
        QCOMPARE(aDlg.result(), int(QMessageBox::Ok));
        QCOMPARE(aDriver.countOf<SelectMappingFileDlg>(), 0);
        QCOMPARE(aDlg.getMappingFile(), QString());
    }
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    // Checked before the OK click, this makes the difference: the same orga.nsf that passed above
    // without a question now brings up the mapping dialog.
    aDlg.getMappingSwitch()->setChecked(true);
    QVERIFY(selectFile(aDlg, QStringLiteral("orga.nsf")));
    aDlg.okButtonClickHdl();
    QCOMPARE(aDlg.result(), int(QMessageBox::Ok));
    QCOMPARE(aDriver.countOf<SelectMappingFileDlg>(), 1);
    QVERIFY(aDlg.getMappingFile().endsWith(QStringLiteral("/A.fil")));
    // Mode 7 has no switch.
    DlgSelectDB aNoMapping(nullptr, DBP_ORGANIZATION_DB_NO_MAPPING, QString(), QString());
    QCOMPARE(aNoMapping.windowTitle(), QStringLiteral("Open Database"));
    QVERIFY(aNoMapping.getMappingSwitch()->isHidden());
}

void TestDlgSelectDBModes::helpFileModeListsTheProgramDirectory()
{
    ChooserFixture aFixture(QStringLiteral("chooser-help"));
    // A remembered server other than local, so that the checks below prove the help file mode
    // overrides it. Without this line they could pass on a default.
    DlgSelectDB::strLastServer = QStringLiteral("Alpha/Tarvik");
    DlgSelectDB aDlg(nullptr, DBP_HELPFILE, QString(), QString());
    QVERIFY(aDlg.bReady);
    QCOMPARE(aDlg.windowTitle(), QStringLiteral("Locating Helpfile"));
    QVERIFY(aDlg.getMappingSwitch()->isHidden());
    QCOMPARE(aDlg.getServer(), QStringLiteral("local"));
    // The static is overwritten too, not just the server of this dialog, so a chooser opened later
    // starts from local.
    QCOMPARE(DlgSelectDB::strLastServer, QStringLiteral("local"));
    QCOMPARE(aDlg.getServerBox()->currentText(), QStringLiteral("local"));
    QCOMPARE(aDlg.getDirectory(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

void TestDlgSelectDBModes::otherAsksBeforeSearching()
{
    ChooserFixture aFixture(QStringLiteral("chooser-other"));
    // Names beyond Latin-1 come back as stored.
    QSettings().setValue(QStringLiteral("Server/ServerNames"),
                         QStringLiteral("Zeta/Tarvik;\u03a9mega/Tarvik;local; Alpha/Tarvik;"));
    ModalDriver aDriver;
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    // The stored text is "Zeta/Tarvik;Ωmega/Tarvik;local; Alpha/Tarvik;". The box puts local first
    // and lists it once, keeps the others in stored order without sorting, trims the blank before
    // Alpha, makes no entry from the trailing semicolon and adds "Other..." at the end.
    QCOMPARE(boxItems(aDlg), (QStringList{QStringLiteral("local"), QStringLiteral("Zeta/Tarvik"),
                                          QStringLiteral("\u03a9mega/Tarvik"), QStringLiteral("Alpha/Tarvik"),
                                          QStringLiteral("Other...")}));
    // Must come before the index changes: the change signal asks the question at once, inside
    // setCurrentIndex(), which is why the prompt can be counted on the next line.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    aDlg.getServerBox()->setCurrentIndex(aDlg.getServerBox()->findText(QStringLiteral("Other...")));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Searching Servers..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Searching for available servers may take some minutes.\nWould you like to continue?"));
    QCOMPARE(TestSupport::prompts().last().eDefaultButton, QMessageBox::Ok);
    // Cancel at the question stops before any search, so the server dialog never opens.
    QCOMPARE(aDriver.countOf<SelectServerDlg>(), 0);
    QCOMPARE(boxItems(aDlg).last(), QStringLiteral("Other..."));
    QVERIFY(boxItems(aDlg).contains(QStringLiteral("Zeta/Tarvik")));
}

void TestDlgSelectDBModes::otherSearchesAndOpensTheChosenServer()
{
    ChooserFixture aFixture(QStringLiteral("chooser-search"));
    // Placed in the data directory of the Alpha server, not the local one, so its title can appear
    // in the rows only after the switch to Alpha.
    QVERIFY(aFixture.build(aFixture.aEnv.strServerAlpha + QStringLiteral("/orga.nsf"), database(QStringLiteral("On Alpha"))));
    ModalDriver aDriver;
    QStringList strListOffered;
    // The list is captured by reference, as the handler runs later, inside setCurrentIndex(), and
    // the offered names are compared after it returns.
    aDriver.queue([&strListOffered](SelectServerDlg* pDlg) {
        for (int i = 0; i < pDlg->getServerList()->count(); ++i)
            strListOffered << pDlg->getServerList()->item(i)->text();
        pDlg->getServerList()->findItems(QStringLiteral("Alpha/Tarvik"), Qt::MatchExactly).value(0)->setSelected(true);
        pDlg->accept();
    });
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    aDlg.getServerBox()->setCurrentIndex(aDlg.getServerBox()->findText(QStringLiteral("Other...")));
    QCOMPARE(aDriver.countOf<SelectServerDlg>(), 1);
    // The session's servers, abbreviated.
    QCOMPARE(strListOffered, (QStringList{QStringLiteral("local"), QStringLiteral("Alpha/Tarvik"), QStringLiteral("Beta/Tarvik")}));
    QCOMPARE(aDlg.getServer(), QStringLiteral("Alpha/Tarvik"));
    QCOMPARE(rowTexts(aDlg), QStringList{QStringLiteral("On Alpha")});
    // The servers found are stored for later choosers, joined by semicolons. Of the three names
    // offered, local is left out, as the box supplies it by itself.
    QCOMPARE(QSettings().value(QStringLiteral("Server/ServerNames")).toString(), QStringLiteral("Alpha/Tarvik;Beta/Tarvik"));
}

void TestDlgSelectDBModes::cancelEscapeAndCloseButton_data()
{
    // iWay picks the way out in the handler: 0 clicks Cancel, 1 presses Escape, 2 closes the
    // window.
    QTest::addColumn<int>("iWay");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close button") << 2;
}

void TestDlgSelectDBModes::cancelEscapeAndCloseButton()
{
    QFETCH(int, iWay);
    ChooserFixture aFixture(QStringLiteral("chooser-cancel"));
    QVERIFY(aFixture.build(QStringLiteral("orga.nsf"), database(QStringLiteral("Orga"))));
    ModalDriver aDriver;
    aDriver.queue([iWay](DlgSelectDB* pDlg) {
        if (iWay == 0)
            QTest::mouseClick(pDlg->getCancelButton(), Qt::LeftButton);
        else if (iWay == 1)
            QTest::keyClick(pDlg, Qt::Key_Escape);
        else
            pDlg->close();
    });
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    // 0x400000 is QMessageBox::Cancel. All three ways must end in it, although QDialog's own
    // rejection code is 0.
    QCOMPARE(aDlg.exec(), 0x400000);
    QCOMPARE(aDriver.countOf<DlgSelectDB>(), 1);
    // A cancelled chooser leaves no server remembered for the next one.
    QVERIFY(DlgSelectDB::strLastServer.isEmpty());
}

void TestDlgSelectDBModes::notesUnavailable()
{
    ChooserFixture aFixture(QStringLiteral("chooser-no-notes"));
    // Points the settings at a notes.ini that is not created here, so that Notes cannot start.
    QSettings().setValue(QStringLiteral("Lotus Notes/IniFile"), QString(aFixture.aEnv.strRoot + QStringLiteral("/missing.ini")));
    ModalDriver aDriver;
    {
        DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
        QVERIFY(!aDlg.bReady);
        // bReady alone does not tell the two outcomes apart, as it is false in both.
        // bNotesUnavailable is true here, where no program directory was given, and false below,
        // where one was.
        QVERIFY(aDlg.bNotesUnavailable);
        QCOMPARE(aDriver.countOf<DlgGetLotusNotesAppPath>(), 1);
    }
    // The failed start is told once per run: in a later run, a program
    // directory given is stored, and there is no XML fallback.
    NotesInterface::forgetStartFailureReport();
    const QString strProgram = TestSupport::newEmptyDir(QStringLiteral("chooser-notes-program"));
    aDriver.queue([strProgram](DlgGetLotusNotesAppPath* pDlg) {
        pDlg->getPathEdit()->setText(strProgram);
        pDlg->accept();
    });
    DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
    QVERIFY(!aDlg.bReady);
    QVERIFY(!aDlg.bNotesUnavailable);
    QCOMPARE(QSettings().value(QStringLiteral("Lotus Notes/AppDir")).toString(), strProgram);
}

// The notes.ini of the command line is the session's, also for File ->
// Open's chooser: a settings file naming none that works changes nothing.
void TestDlgSelectDBModes::theCommandLinesNotesIniHolds()
{
    ChooserFixture aFixture(QStringLiteral("chooser-command-line-ini"));
    QSettings().setValue(QStringLiteral("Lotus Notes/IniFile"), QString(aFixture.aEnv.strRoot + QStringLiteral("/missing.ini")));
    AppWin* pOldAppWin = pAppWin;
    {
        AppWin aWindow;
        // The chooser is built while pAppWin points to the window that took the -INI= parameter.
        // The first entry of the list below stands for the program name, as in argv.
        pAppWin = &aWindow;
        QVERIFY(aWindow.processCommandLineParameters({QStringLiteral("quillmont"), QStringLiteral("-INI=") + aFixture.aEnv.strIni}));
        ModalDriver aDriver;
        DlgSelectDB aDlg(nullptr, DBP_ORGANIZATION_DB, QString(), QString());
        // Put back before the checks that follow, because a failing QVERIFY returns from the
        // function at once and would leave the pointer on a destroyed window.
        pAppWin = pOldAppWin;
        QVERIFY(aDlg.bReady);
        QVERIFY(!aDlg.bNotesUnavailable);
        // The missing.ini of the settings was not tried, or the dialog for the program directory
        // would have appeared.
        QCOMPARE(aDriver.countOf<DlgGetLotusNotesAppPath>(), 0);
    }
    pAppWin = pOldAppWin;
}

void TestDlgSelectDBModes::staticEntryPoint()
{
    ChooserFixture aFixture(QStringLiteral("chooser-static"));
    QVERIFY(aFixture.build(QStringLiteral("help.nsf"), database(QStringLiteral("Help\nsecond line"), {})));
    ModalDriver aDriver;
    aDriver.queue([&aFixture](DlgSelectDB* pDlg) {
        pDlg->getFileNameEdit()->setText(aFixture.dataPath(QStringLiteral("help.nsf")));
        // setText() clears the modified flag of a QLineEdit, so it has to be set afterwards for
        // the text to count as typed by the user.
        pDlg->getFileNameEdit()->setModified(true);
        pDlg->okButtonClickHdl();
    });
    QString strPath, strTitle;
    QVERIFY(DlgSelectDB::chooseDatabase(nullptr, DBP_HELPFILE, &strPath, &strTitle));
    QCOMPARE(strPath, QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("help.nsf"))));
    // The stored title is "Help\nsecond line"; only its first line is handed back.
    QCOMPARE(strTitle, QStringLiteral("Help"));
    // Cancelled: nothing handed back.
    strPath.clear();
    // No handler is queued this time, so the chooser ends without a choice. strPath was cleared
    // first because the earlier call had filled it; strTitle still holds "Help" and is not
    // compared.
    QVERIFY(!DlgSelectDB::chooseDatabase(nullptr, DBP_HELPFILE, &strPath, &strTitle));
    QVERIFY(strPath.isEmpty());
}

void TestDlgSelectDBModes::fileOpenNotesDatabase()
{
    ChooserFixture aFixture(QStringLiteral("chooser-fileopen"));
    QFile aSample(sourceFile(QStringLiteral("samples/SampleNotes.json")));
    QVERIFY(aSample.open(QIODevice::ReadOnly));
    QVERIFY(aFixture.build(QStringLiteral("SampleNotes.nsf"), QJsonDocument::fromJson(aSample.readAll()).object()));
    ModalDriver aDriver;
    aDriver.queue([](DlgSelectDB* pDlg) {
        selectFile(*pDlg, QStringLiteral("SampleNotes.nsf"));
        QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton);
    });
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.openDatabase();
    // openDatabase() reports a failure only as a null pointer. The dialogs and prompts seen are
    // collected here so that the failure message can show what got in the way.
    QStringList strListShown = aDriver.strListShown;
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        strListShown << rRecord.strTitle + QStringLiteral(": ") + rRecord.strText;
    QVERIFY2(pOrgaDB, qPrintable(strListShown.join(QLatin1Char('\n'))));
    QCOMPARE(pOrgaDB->getInterfaceType(), INTF_NOTES);
    QCOMPARE(pOrgaDB->getTitle(), QStringLiteral("Quillmont Sample Organisation"));
    // The standard layout is of the kind: no mapping file is asked for.
    QCOMPARE(aDriver.countOf<SelectMappingFileDlg>(), 0);
    QVERIFY(!pOrgaDB->getDBMapper());
    QVERIFY(pOrgaDB->getPath(false, true).endsWith(QStringLiteral("SampleNotes.nsf")));
    // pOrgaDB came from aDatabases and is not deleted by the test; it must not be used after this
    // call.
    aDatabases.closeAll();
}

void TestDlgSelectDBModes::fileOpenXmlThroughBrowse()
{
    ChooserFixture aFixture(QStringLiteral("chooser-fileopen-xml"));
    const QString strXML = aFixture.aEnv.strRoot + QStringLiteral("/Sample.xml");
    // QFile::copy() does not overwrite and returns false when the target exists, so this relies on
    // a fresh root directory.
    QVERIFY(QFile::copy(sourceFile(QStringLiteral("samples/Sample.xml")), strXML));
    // Answers the file chooser that the Browse click opens. The OK click after it then accepts the
    // path Browse has brought back.
    TestSupport::prompts().queueChoice(strXML);
    ModalDriver aDriver;
    aDriver.queue([](DlgSelectDB* pDlg) {
        QTest::mouseClick(pDlg->getBrowseButton(), Qt::LeftButton);
        QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton);
    });
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.openDatabase();
    QVERIFY(pOrgaDB);
    QCOMPARE(pOrgaDB->getInterfaceType(), INTF_XML);
    QCOMPARE(TestSupport::prompts().records().first().strTitle, QStringLiteral("Select Database or XML File"));
    QCOMPARE(TestSupport::prompts().records().first().strFilter,
             QStringLiteral("IBM Notes / XML (*.ns? *.xml);;IBM Notes (*.ns?);;XML files (*.xml);;All files (*.*)"));
    aDatabases.closeAll();
}

void TestDlgSelectDBModes::fileOpenWithoutNotesAsksForXml()
{
    ChooserFixture aFixture(QStringLiteral("chooser-fileopen-no-notes"));
    QSettings().setValue(QStringLiteral("Lotus Notes/IniFile"), QString(aFixture.aEnv.strRoot + QStringLiteral("/missing.ini")));
    const QString strXML = aFixture.aEnv.strRoot + QStringLiteral("/Sample.xml");
    QVERIFY(QFile::copy(sourceFile(QStringLiteral("samples/Sample.xml")), strXML));
    ModalDriver aDriver;
    Databases aDatabases;
    // The Notes start fails (its box), the program directory is not given.
    TestSupport::prompts().queueButton(QMessageBox::Ok);
    // Two answers for two different windows: the button closes the box about the failed start, the
    // choice serves the XML file chooser that follows.
    TestSupport::prompts().queueChoice(strXML);
    OrganizationDB* pOrgaDB = aDatabases.openDatabase();
    QVERIFY(pOrgaDB);
    QCOMPARE(pOrgaDB->getInterfaceType(), INTF_XML);
    QCOMPARE(aDriver.countOf<DlgGetLotusNotesAppPath>(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Select an XML File"));
    aDatabases.closeAll();

    // The next File/Open of the run goes straight to the file chooser.
    TestSupport::prompts().clear();
    TestSupport::prompts().queueChoice(strXML);
    pOrgaDB = aDatabases.openDatabase();
    QVERIFY(pOrgaDB);
    // The driver was not reset, so an unchanged 1 means that the program directory was not asked
    // for a second time.
    QCOMPARE(aDriver.countOf<DlgGetLotusNotesAppPath>(), 1);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Select an XML File"));
    aDatabases.closeAll();
}
