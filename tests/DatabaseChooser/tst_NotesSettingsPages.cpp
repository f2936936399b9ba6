/*
 * Drives the settings pages for Notes paths and address books, the database-title dialog and the
 * help database browser as a user would, then compares labels, stored settings and messages. Most
 * tests build a PropertyBoxFixture and put a page straight on its box, so that the page can be
 * read and clicked without switching tabs. File dialogs and message boxes go through
 * TestSupport::prompts(), which answers and records them, while modal dialogs are answered by
 * ModalDriver handlers. Either answer has to be queued before the click or call that opens the
 * dialog, because that call returns only once the dialog is closed. Settings outlive a single
 * test, so init() and cleanup() reset the shared state around each one.
 */
#include "tst_NotesSettingsPages.h"

#include "ChooserFixture.h"
#include "ModalDriver.h"
#include "PropertyBoxFixture.h"
#include "TestSupport.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Dialogs/DlgEditDatabaseTitle.h"
#include "Dialogs/DlgSelectDB.h"
#include "Dialogs/SelectMappingFileDlg.h"
#include "Notes/NotesControl.h"
#include "PropertyBox/PropertyTab/PropertyTabAddressBooks.h"
#include "PropertyBox/PropertyTab/PropertyTabApplicationMisc.h"
#include "PropertyBox/PropertyTab/PropertyTabLotusNotes.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace
{
QString sourceFile(const QString& strRelative)
{
    // QM_SOURCE_DIR has to be a string literal, because it is joined to the slash at compile time.
    // Relative paths are therefore passed without a leading slash.
    return QStringLiteral(QM_SOURCE_DIR "/") + strRelative;
}

QJsonObject sampleAddressBook()
{
    // The file is parsed anew on each call, so a caller may change the object, its title for
    // instance, without affecting other tests. A file that cannot be read or parsed gives an empty
    // object.
    QFile aFile(sourceFile(QStringLiteral("samples/SampleAddressBook.json")));
    aFile.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(aFile.readAll()).object();
}

QVariant stored(const QString& strKey)
{
    // A missing key gives an invalid QVariant, whose toString() is empty just like that of a
    // stored empty string. Tests that must tell the two apart ask contains() as well.
    return QSettings().value(strKey);
}

// The chooser's answer: the row of the file, then OK.
void chooseInDialog(ModalDriver* pDriver, const QString& strFile)
{
    // The file name is captured by value, since the handler runs later, when this function has
    // already returned.
    pDriver->queue([strFile](DlgSelectDB* pDlg) {
        selectFile(*pDlg, strFile);
        pDlg->okButtonClickHdl();
    });
}
} // namespace

void TestNotesSettingsPages::init()
{
    ChooserFixture::resetAll();
}

void TestNotesSettingsPages::cleanup()
{
    // Counted before the reset, so that a Notes object still alive is reported by the test that
    // left it behind. On a mismatch QCOMPARE leaves cleanup() at once, and the init() of the next
    // test does the reset instead.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    ChooserFixture::resetAll();
}

void TestNotesSettingsPages::applicationModeHasThePages()
{
    PropertyBoxFixture f;
    PropertyBox* pBox = f.box();
    QVERIFY(pBox->setMode(PROP_APPLICATION, true, 0));
    // The switch of mode may finish only in the event loop. QTRY_COMPARE keeps processing events
    // until the mode is current or its timeout runs out.
    QTRY_COMPARE(pBox->getCurrentMode(), PROP_APPLICATION);
    // The whole list is compared with its mnemonic marks, so an added page, another order or a
    // moved ampersand fails here.
    const QStringList strListOrder{QStringLiteral("&Appearance"), QStringLiteral("Auto&save"),
                                   QStringLiteral("&Checks"),     QStringLiteral("Address &Books"),
                                   QStringLiteral("IBM Notes"),   QStringLiteral("&Logging"),
                                   QStringLiteral("&Misc.")};
    QCOMPARE(f.tabLabels(), strListOrder);
    // Looked up by label to keep the icon check independent of the order. A missing label gives
    // -1, which the next check stops before it is used as a tab index.
    const int iNotes = f.tabLabels().indexOf(QStringLiteral("IBM Notes"));
    QVERIFY(iNotes >= 0);
    QVERIFY(!pBox->getTabWidget()->tabIcon(iNotes).isNull());
    QVERIFY(f.page<PropertyTabAddressBooks>());
    QVERIFY(f.page<PropertyTabLotusNotes>());
}

void TestNotesSettingsPages::programDirectoryApplied()
{
    PropertyBoxFixture f;
    // Stored before the page is made, because the page fills its labels from the settings when it
    // is constructed. AppDir is left out, so its label starts empty.
    QSettings().setValue(QStringLiteral("Lotus Notes/DataDir"), QStringLiteral("/old/data"));
    // The program directory has to exist, or apply() refuses it, as
    // programDirectoryThatIsNotThere() shows. The data directory chosen below is accepted although
    // this test never creates it.
    const QString strProgram = TestSupport::newEmptyDir(QStringLiteral("notes-page-program"));
    PropertyTabLotusNotes aPage(f.box());
    QCOMPARE(aPage.getDataDirLabel()->text(), QStringLiteral("/old/data"));
    QCOMPARE(aPage.getAppDirLabel()->text(), QString());
    QCOMPARE(aPage.getAppDirDeleteButton()->toolTip(), QStringLiteral("Delete application directory entry"));
    TestSupport::prompts().queueChoice(strProgram);
    QTest::mouseClick(aPage.getAppDirButton(), Qt::LeftButton);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Select IBM Notes Application Directory"));
    // No registry here: no proposal.
    QCOMPARE(TestSupport::prompts().last().strDirectory, QString());
    QCOMPARE(aPage.getAppDirLabel()->text(), QDir::toNativeSeparators(strProgram));
    QVERIFY(aPage.isDirty());
    // isVisibleTo() tells whether the button would show if the box were shown, so the check does
    // not need the window on screen.
    QVERIFY(f.box()->getApplyButton()->isVisibleTo(f.box()));
    // The data directory starts where it is; both changes give one message.
    TestSupport::prompts().queueChoice(QStringLiteral("/new/data"));
    QTest::mouseClick(aPage.getDataDirButton(), Qt::LeftButton);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Select IBM Notes Data Directory"));
    QCOMPARE(TestSupport::prompts().last().strDirectory, QStringLiteral("/old/data"));
    // The two directory dialogs are recorded in the same list as messages. Without clearing them
    // the count after apply() would be 3 instead of 1.
    TestSupport::prompts().clear();
    QVERIFY(aPage.apply());
    QCOMPARE(stored(QStringLiteral("Lotus Notes/AppDir")).toString(), QDir::toNativeSeparators(strProgram));
    QCOMPARE(stored(QStringLiteral("Lotus Notes/DataDir")).toString(), QDir::toNativeSeparators(QStringLiteral("/new/data")));
    // The program directory is also entered under the application paths key, outside the normal
    // settings, so it takes a QSettings object with explicit format and scope to read it back. The
    // check uses contains(), which leaves room for other text in the value.
    QSettings aAppPaths(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                        QCoreApplication::applicationName());
    aAppPaths.beginGroup(AppWin::getAppPathsKey());
    QVERIFY(aAppPaths.value(QStringLiteral("Path")).toString().contains(QDir::toNativeSeparators(strProgram)));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Applying Changes..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Please restart the Quillmont so that the new settings will take effect."));
    QVERIFY(!aPage.isDirty());
    // Library paths belong to the whole process and are not part of the settings. The temporary
    // directory is taken out so that later tests do not search it for plugins; removing a path
    // that is not listed does nothing.
    QCoreApplication::removeLibraryPath(strProgram);
}

void TestNotesSettingsPages::programDirectoryThatIsNotThere()
{
    PropertyBoxFixture f;
    PropertyTabLotusNotes aPage(f.box());
    // Only the name is composed here; the directory is never created.
    const QString strMissing = TestSupport::rootDir() + QStringLiteral("/no-such-notes");
    TestSupport::prompts().queueChoice(strMissing);
    aPage.browseNotesAppDirClickHdl();
    TestSupport::prompts().clear();
    // A refused directory still makes apply() return true, so callers cannot take the result as
    // proof that every path was stored.
    QVERIFY(aPage.apply());
    // Nothing is stored, and the user is told why; no restart is needed.
    QVERIFY(!QSettings().contains(QStringLiteral("Lotus Notes/AppDir")));
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Applying Changes..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The directory '%1' does not exist.\n\nThe IBM Notes application path has not been changed.")
                 .arg(QDir::toNativeSeparators(strMissing)));
    // The label goes back to the stored path, which is empty here, and no longer shows the refused
    // one.
    QCOMPARE(aPage.getAppDirLabel()->text(), QString());
}

void TestNotesSettingsPages::deletingTheIniEntryOnly()
{
    PropertyBoxFixture f;
    // Two paths are stored so that the deletion of one can be seen to leave the other alone.
    QSettings().setValue(QStringLiteral("Lotus Notes/IniFile"), QStringLiteral("/notes/notes.ini"));
    QSettings().setValue(QStringLiteral("Lotus Notes/AppDir"), QStringLiteral("/notes"));
    PropertyTabLotusNotes aPage(f.box());
    QCOMPARE(aPage.getIniFileLabel()->text(), QStringLiteral("/notes/notes.ini"));
    QTest::mouseClick(aPage.getIniFileDeleteButton(), Qt::LeftButton);
    QCOMPARE(aPage.getIniFileLabel()->text(), QString());
    QVERIFY(aPage.apply());
    // Deleting keeps the key and stores an empty string in it. contains() is what proves this,
    // since the text alone would be empty for a missing key too.
    QVERIFY(QSettings().contains(QStringLiteral("Lotus Notes/IniFile")));
    QCOMPARE(stored(QStringLiteral("Lotus Notes/IniFile")).toString(), QString());
    QCOMPARE(stored(QStringLiteral("Lotus Notes/AppDir")).toString(), QStringLiteral("/notes"));
    // Unlike a changed directory, a changed ini file brings no restart message.
    QCOMPARE(TestSupport::prompts().count(), 0);
    // Choosing a file: the notes.ini dialog starts in the program directory.
    TestSupport::prompts().queueChoice(QStringLiteral("/notes/other.ini"));
    aPage.browseNotesIniFileClickHdl();
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Select IBM Notes ini File"));
    QCOMPARE(TestSupport::prompts().last().strDirectory, QStringLiteral("/notes"));
    QCOMPARE(TestSupport::prompts().last().strFilter, QStringLiteral("IBM Notes ini (*.ini)"));
    QVERIFY(aPage.isDirty());
    QVERIFY(aPage.apply());
    QCOMPARE(stored(QStringLiteral("Lotus Notes/IniFile")).toString(), QStringLiteral("/notes/other.ini"));
    // The single prompt is the file dialog itself, so apply() has again added no message.
    QCOMPARE(TestSupport::prompts().count(), 1);
}

void TestNotesSettingsPages::unchangedPageWritesNothing()
{
    PropertyBoxFixture f;
    {
        PropertyTabLotusNotes aPage(f.box());
        QVERIFY(aPage.apply());
    }
    {
        // Dirty, but every path as it was.
        PropertyTabLotusNotes aPage(f.box());
        // Sets the dirty flag without touching a path. apply() must therefore compare the paths
        // themselves: going by the flag alone, it would write three empty entries and ask for a
        // restart.
        aPage.changeHdl();
        QVERIFY(aPage.isDirty());
        QVERIFY(aPage.apply());
    }
    // Absence is checked, not emptiness, because an empty entry would also count as written.
    const QSettings aSettings;
    QVERIFY(!aSettings.contains(QStringLiteral("Lotus Notes/AppDir")));
    QVERIFY(!aSettings.contains(QStringLiteral("Lotus Notes/DataDir")));
    QVERIFY(!aSettings.contains(QStringLiteral("Lotus Notes/IniFile")));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

void TestNotesSettingsPages::addressBooksGetUniqueTitles()
{
    PropertyBoxFixture f;
    ChooserFixture aFixture(QStringLiteral("addressbooks-unique"));
    DBMapper::setMappingFileDirectory(sourceFile(QStringLiteral("Filters")));
    QJsonObject aBook = sampleAddressBook();
    // All three databases carry the same title, so the page has to number them: the first stays
    // "Names", the second becomes "Names2" and the third "Names3".
    aBook.insert(QStringLiteral("title"), QStringLiteral("Names"));
    for (const char* pszFile : {"names1.nsf", "names2.nsf", "names3.nsf"})
        QVERIFY(aFixture.build(QString::fromLatin1(pszFile), aBook));
    ModalDriver aDriver;
    PropertyTabAddressBooks aPage(f.box());
    for (const char* pszFile : {"names1.nsf", "names2.nsf", "names3.nsf"})
    {
        chooseInDialog(&aDriver, QString::fromLatin1(pszFile));
        // An untouched edit opens the chooser.
        QTest::mouseClick(aPage.getAddButton(), Qt::LeftButton);
    }
    QCOMPARE(aDriver.countOf<DlgSelectDB>(), 3);
    QCOMPARE(aDriver.titlesOf<DlgSelectDB>().first(), QStringLiteral("Choose an IBM Notes Address Book"));
    QCOMPARE(aPage.getTitles(), (QStringList{QStringLiteral("Names"), QStringLiteral("Names2"), QStringLiteral("Names3")}));
    QCOMPARE(aPage.getList()->item(2)->text(), QStringLiteral("Names3"));
    // Titles and paths are parallel lists: index 1 is "Names2" in one and names2.nsf in the other.
    QCOMPARE(aPage.getPaths().at(1), QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("names2.nsf"))));
    // The same path again: nothing added, nothing said.
    TestSupport::prompts().clear();
    // Duplicates are recognised by path. Going by title, this fourth choice would have been added
    // as "Names4".
    chooseInDialog(&aDriver, QStringLiteral("names2.nsf"));
    aPage.addHdl();
    QCOMPARE(aPage.getTitles().size(), 3);
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(aPage.apply());
    // Each list is stored as one string joined with semicolons. The order has to be the same in
    // both, as the position is all that links a title to its path.
    QCOMPARE(stored(QStringLiteral("AddressBooks/Titles")).toString(), QStringLiteral("Names;Names2;Names3"));
    QCOMPARE(stored(QStringLiteral("AddressBooks/Paths")).toString(), aPage.getPaths().join(QLatin1Char(';')));
}

void TestNotesSettingsPages::typedDatabaseWithoutPersons()
{
    PropertyBoxFixture f;
    ChooserFixture aFixture(QStringLiteral("addressbooks-no-persons"));
    DBMapper::setMappingFileDirectory(sourceFile(QStringLiteral("Filters")));
    // The database can be opened, but it is built with the groups view alone, so the refusal below
    // comes from its content and not from a failed open.
    QVERIFY(aFixture.build(QStringLiteral("groups.nsf"), database(QStringLiteral("Groups"), {QStringLiteral("($VIMGroups)")})));
    ModalDriver aDriver;
    // Should the layout be asked for, the directory's mapping file is taken.
    aDriver.setDefault([](SelectMappingFileDlg* pDlg) {
        pDlg->getFileList()->setCurrentRow(0);
        pDlg->accept();
    });
    PropertyTabAddressBooks aPage(f.box());
    // Typing by key events marks the edit as modified, which setText() would not do. With an
    // unmodified edit addHdl() would open the chooser instead of taking the text.
    QTest::keyClicks(aPage.getFileNameEdit(), QStringLiteral("groups.nsf"));
    aPage.addHdl();
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Adding Address Book..."));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The selected database is not an address book."));
    QVERIFY(aPage.getTitles().isEmpty());
    // A refused database leaves the page as it was, with nothing to apply.
    QVERIFY(!aPage.isDirty());
}

void TestNotesSettingsPages::typedUnopenablePathAsksForATitle()
{
    PropertyBoxFixture f;
    ChooserFixture aFixture(QStringLiteral("addressbooks-unopenable"));
    ModalDriver aDriver;
    // Notes the database text of each title dialog as it comes up; textsOf() returns these texts
    // further down.
    aDriver.record([](DlgEditDatabaseTitle* pDlg) { return pDlg->getDatabaseEdit()->text(); });
    aDriver.queue([](DlgEditDatabaseTitle* pDlg) {
        QTest::keyClicks(pDlg->getTitleEdit(), QStringLiteral("Archive"));
        QTest::mouseClick(pDlg->getOKButton(), Qt::LeftButton);
    });
    PropertyTabAddressBooks aPage(f.box());
    // In Notes notation the part before the two exclamation marks is the server and the rest is
    // the path on it. The text must reach the dialog and the list unchanged, slashes included.
    QTest::keyClicks(aPage.getFileNameEdit(), QStringLiteral("Alpha/Tarvik!!old/archive.nsf"));
    aPage.addHdl();
    QCOMPARE(aDriver.titlesOf<DlgEditDatabaseTitle>(), QStringList{QStringLiteral("Database Title")});
    QCOMPARE(aDriver.textsOf<DlgEditDatabaseTitle>(), QStringList{QStringLiteral("Alpha/Tarvik!!old/archive.nsf")});
    QCOMPARE(aPage.getTitles(), QStringList{QStringLiteral("Archive")});
    QCOMPARE(aPage.getPaths(), QStringList{QStringLiteral("Alpha/Tarvik!!old/archive.nsf")});
    // The line is emptied after a successful add. The next typed name relies on this, since key
    // events add to the text already there.
    QVERIFY(aPage.getFileNameEdit()->text().isEmpty());
    // Without a title nothing is added.
    QTest::keyClicks(aPage.getFileNameEdit(), QStringLiteral("missing.nsf"));
    // No answer is queued for this second question. It still comes up, hence the count of 2, but
    // the list stays at one entry.
    aPage.addHdl();
    QCOMPARE(aDriver.countOf<DlgEditDatabaseTitle>(), 2);
    QCOMPARE(aPage.getTitles().size(), 1);
}

void TestNotesSettingsPages::removingKeepsTitlesAndPathsAligned()
{
    PropertyBoxFixture f;
    // Stored before the page is made, so that its list starts with three rows.
    MySettings().setAddressBooks({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                                 {QStringLiteral("a.nsf"), QStringLiteral("S!!b.nsf"), QStringLiteral("c.nsf")});
    PropertyTabAddressBooks aPage(f.box());
    QCOMPARE(aPage.getList()->count(), 3);
    QVERIFY(!aPage.getRemoveButton()->isEnabled());
    // One selected row puts its path in the edit and enables the remove button.
    aPage.getList()->item(1)->setSelected(true);
    QCOMPARE(aPage.getFileNameEdit()->text(), QStringLiteral("S!!b.nsf"));
    QVERIFY(aPage.getRemoveButton()->isEnabled());
    // The selection moves to rows 0 and 2, around the one to be kept. Removing row 0 shifts the
    // later rows up, so a removal that went on using the old index 2 would miss "C"; only "B" with
    // its own path may remain.
    aPage.getList()->item(0)->setSelected(true);
    aPage.getList()->item(1)->setSelected(false);
    aPage.getList()->item(2)->setSelected(true);
    QTest::mouseClick(aPage.getRemoveButton(), Qt::LeftButton);
    QCOMPARE(aPage.getTitles(), QStringList{QStringLiteral("B")});
    QCOMPARE(aPage.getPaths(), QStringList{QStringLiteral("S!!b.nsf")});
    QCOMPARE(aPage.getList()->item(0)->text(), QStringLiteral("B"));
    // The selected rows are gone, so there is nothing left to remove.
    QVERIFY(!aPage.getRemoveButton()->isEnabled());
    QVERIFY(aPage.apply());
    QCOMPARE(MySettings().getAddressBookTitles(), QStringList{QStringLiteral("B")});
    QCOMPARE(MySettings().getAddressBookPaths(), QStringList{QStringLiteral("S!!b.nsf")});
}

void TestNotesSettingsPages::databaseTitleDialog()
{
    DlgEditDatabaseTitle aDlg(nullptr, QStringLiteral("names.nsf"));
    QCOMPARE(aDlg.windowTitle(), QStringLiteral("Database Title"));
    QCOMPARE(aDlg.size(), QSize(299, 166));
    QCOMPARE(aDlg.getDatabaseEdit()->text(), QStringLiteral("names.nsf"));
    QVERIFY(!aDlg.getOKButton()->isEnabled());
    QTest::keyClicks(aDlg.getTitleEdit(), QStringLiteral("A title that is far longer than thirty-two characters"));
    // Of the 53 typed characters the first 32 are kept. The last of them is the blank after
    // "than", so the title is not trimmed either.
    QCOMPARE(aDlg.getTitle().size(), 32);
    QVERIFY(aDlg.getOKButton()->isEnabled());
    aDlg.getTitleEdit()->clear();
    // clear() is a change by code, for which QLineEdit does not emit textEdited(). Calling the
    // handler directly makes the check independent of the signal it is connected to.
    aDlg.editModifiedHdl(QString());
    QVERIFY(!aDlg.getOKButton()->isEnabled());
    ModalDriver aDriver;
    aDriver.queue([](DlgEditDatabaseTitle* pDlg) {
        QTest::keyClicks(pDlg->getTitleEdit(), QStringLiteral("Kept?"));
        QTest::mouseClick(pDlg->getCancelButton(), Qt::LeftButton);
    });
    // Cancel ends the dialog with this value and not with QDialog::Rejected, which is 0, so a
    // caller must not test the result for zero.
    QCOMPARE(aDlg.exec(), 0x400000);
    // The text typed before Cancel is dropped, so the title cannot be mistaken for an answer.
    QCOMPARE(aDlg.getTitle(), QString());
}

void TestNotesSettingsPages::miscPageBrowsesForTheHelpDatabase()
{
    // The main window first: the chooser's notes.ini is stored after it.
    PropertyBoxFixture f;
    ChooserFixture aFixture(QStringLiteral("misc-browse"));
    // The title has two lines, of which the page is to show only the first.
    QVERIFY(aFixture.build(QStringLiteral("help.nsf"), database(QStringLiteral("Program Help\nsecond line"), {})));
    PropertyBox* pBox = f.box();
    // This page is taken from the box in its real mode, because the Apply button of the box is
    // checked at the end.
    QVERIFY(pBox->setMode(PROP_APPLICATION, true, 0));
    QTRY_COMPARE(pBox->getCurrentMode(), PROP_APPLICATION);
    auto* pPage = f.page<PropertyTabApplicationMisc>();
    QVERIFY(pPage);

    // Cancelled: the lines keep what they show.
    pPage->getHelpPathEdit()->setText(QStringLiteral("old.nsf"));
    ModalDriver aDriver;
    aDriver.queue([](DlgSelectDB* pDlg) { pDlg->reject(); });
    pPage->getBrowseButton()->click();
    QCOMPARE(pPage->getHelpPathEdit()->text(), QStringLiteral("old.nsf"));

    // Chosen: the full path and the first line of the title.
    const QString strHelp = aFixture.dataPath(QStringLiteral("help.nsf"));
    aDriver.queue([strHelp](DlgSelectDB* pDlg) {
        pDlg->getFileNameEdit()->setText(strHelp);
        // Must follow setText(), which clears the modified flag. Without the flag the chooser
        // would see an untouched line.
        pDlg->getFileNameEdit()->setModified(true);
        pDlg->okButtonClickHdl();
    });
    pPage->getBrowseButton()->click();
    QCOMPARE(pPage->getHelpPathEdit()->text(),
             QDir::toNativeSeparators(aFixture.dataPath(QStringLiteral("help.nsf"))));
    QCOMPARE(pPage->getHelpTitleEdit()->text(), QStringLiteral("Program Help"));
    QVERIFY(pBox->getApplyButton()->isVisibleTo(pBox));
}
