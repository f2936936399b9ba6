/*
 * Checks how an open database knows that it has unsaved changes, what closing and autosaving ask,
 * and what each answer does to the file and to the list of open databases. init() writes a fresh
 * fixture and an empty Databases object for each row; a test loads the file, edits it and calls
 * close(), closeAll() or autoSaveHdl(). Message boxes are recorded and answered by
 * TestSupport::prompts(), the save dialog by ModalDriver. Answers must be queued before the call,
 * which does not return until it has one. Closing an XML database asks by message box, closing a
 * Notes one by dialog, and autosave uses the dialog for both.
 */
#include "tst_Closing.h"

#include "SaveTestHelpers.h"
#include "TestSupport.h"

#include "SampleOrganization.h"

#include "AppWin/AppWin.h"
#include "Databases/Databases.h"
#include "Dialogs/DlgSaveSelectively.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QPushButton>

#include <functional>

using EditFunction = std::function<void(OrganizationDB*)>;
// Lets the function type be stored in a QVariant, which the columns of a test table need. The
// macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(EditFunction)
using ItemPick = std::function<Item*(OrganizationDB*)>;
// The table holds functions instead of items because the rows are made before a database is
// loaded.
Q_DECLARE_METATYPE(ItemPick)

namespace
{
// Gives an empty array if the file cannot be opened, so a search in the result then finds nothing.
QByteArray readFile(const QString& strFile)
{
    QFile aFile(strFile);
    return aFile.open(QIODevice::ReadOnly) ? aFile.readAll() : QByteArray();
}

// Null for an empty group. The edit functions below use the result at once and rely on the fixture
// having at least one item of each kind.
Item* firstOf(ItemGroup& rGroup)
{
    const QList<Item*> aListItems = rGroup.getMembersAsList(true);
    return aListItems.isEmpty() ? nullptr : aListItems.first();
}

// Returns an action that presses the given button once the dialog is up. The getter is captured by
// value, so the action can be stored in a test table and run much later.
ModalDriver::Action press(QPushButton* (DlgSaveSelectively::*fnButton)() const)
{
    return [fnButton](QWidget* pModal) {
        // If some other modal window comes up, it is rejected so that the test goes on and fails
        // at a check instead of hanging. The slot is called by name because a plain QWidget has no
        // reject().
        if (DlgSaveSelectively* pDialog = qobject_cast<DlgSaveSelectively*>(pModal))
            (pDialog->*fnButton)()->click();
        else
            QMetaObject::invokeMethod(pModal, "reject");
    };
}

// The main window of a test, put back on every way out, also when a check
// fails early.
struct MainWindowScope
{
    // This initializer runs before the constructor body, so it still sees the previous window,
    // which the destructor puts back.
    AppWin* pOld = pAppWin;
    explicit MainWindowScope(AppWin* pNew) { pAppWin = pNew; }
    ~MainWindowScope() { pAppWin = pOld; }
};

const char* const pszEditedTitle = "Edited Title";
// The title as the saved file contains it. Searching the raw bytes for the whole element tells
// whether the edit reached the disk.
const QByteArray aEditedTitleInFile = QByteArrayLiteral("<Title>Edited Title</Title>");
} // namespace

void TestClosing::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    strDir = TestSupport::newEmptyDir(QStringLiteral("closing"));
    strFile = SaveTestHelpers::writeFixture(strDir, QStringLiteral("Fixture"));
    // writeFixture() returns an empty string on failure. Stopping here keeps the tests from
    // failing later for a less obvious reason.
    QVERIFY(!strFile.isEmpty());
    pDatabases = std::make_unique<Databases>();
}

void TestClosing::cleanup()
{
    // Closed databases may still wait for their deletion. Flushing after the reset keeps them from
    // reaching into the next test.
    pDatabases.reset();
    SaveTestHelpers::flushDeletions();
}

void TestClosing::loadedDatabaseIsUnchanged_data()
{
    QTest::addColumn<QString>("strSource");
    QTest::addColumn<int>("iChangedMaterials");
    // The empty source stands for strFile. The path itself cannot be put here, because the rows
    // are made before init() writes the file.
    QTest::newRow("the program's own file") << QString() << 0;
    QTest::newRow("the sample organisation") << QStringLiteral("sample") << 0;
    // A material without short names is marked changed: the save gives it one.
    QTest::newRow("records without IDs and short names") << QStringLiteral(QM_TEST_DATA_DIR "/handwritten.xml") << 1;
}

void TestClosing::loadedDatabaseIsUnchanged()
{
    QFETCH(QString, strSource);
    QFETCH(int, iChangedMaterials);
    QString strLoad = strSource.isEmpty() ? strFile : strSource;
    if (strSource == QLatin1String("sample"))
    {
        strLoad = strDir + QStringLiteral("/Sample.xml");
        SampleOrganizationOptions aOptions;
        aOptions.iPersons = 60;
        aOptions.iPhotos = 3;
        QString strError;
        QVERIFY2(SampleOrganization::write(strLoad, aOptions, &strError), qPrintable(strError));
    }
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strLoad);
    QVERIFY(pOrgaDB);
    // Guards the checks below: a load that read nothing would also report no changes and pass.
    QVERIFY(pOrgaDB->getPersons().count() >= 2);

    QCOMPARE(pOrgaDB->isThereSomethingToSave(), iChangedMaterials > 0);
    QCOMPARE(pOrgaDB->isDirty(), iChangedMaterials > 0);
    QVERIFY(!pOrgaDB->isNew());
    // Starting at -1 exposes a count function that leaves its results alone: the first sum would
    // be -3 instead of 0.
    int iNew = -1, iDirty = -1, iDeleted = -1;
    // The six count functions share one signature, so one loop can call them through member
    // pointers. The comparison inside the loop picks out materials, the one kind for which a row
    // may expect a change.
    for (auto fnCount : {&OrganizationDB::countNewDirtyAndDeletedPersons, &OrganizationDB::countNewDirtyAndDeletedDepartments,
                         &OrganizationDB::countNewDirtyAndDeletedWorkgroups, &OrganizationDB::countNewDirtyAndDeletedRoles,
                         &OrganizationDB::countNewDirtyAndDeletedMaterials, &OrganizationDB::countNewDirtyAndDeletedKeywords})
    {
        QVERIFY((pOrgaDB->*fnCount)(&iNew, &iDirty, &iDeleted));
        const bool bMaterials = fnCount == &OrganizationDB::countNewDirtyAndDeletedMaterials;
        QCOMPARE(iNew + iDirty + iDeleted, bMaterials ? iChangedMaterials : 0);
    }
    if (iChangedMaterials > 0)
    {
        // This database has a pending change, so close(false) would ask. The silent form ends the
        // row without a question.
        QVERIFY(pOrgaDB->close(true));
        return;
    }

    // Closing it asks nothing.
    ModalDriver aDriver;
    QVERIFY(pOrgaDB->close(false));
    // Both ways of asking are checked, the message boxes here and the modal dialogs in the next
    // line.
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(aDriver.strListTitles.isEmpty());
    // Looks for the pointer value in the list and does not dereference it, as the closed database
    // may already be gone.
    QVERIFY(!pDatabases->getDatabases().contains(pOrgaDB));
}

void TestClosing::editMakesItChanged_data()
{
    QTest::addColumn<EditFunction>("fnEdit");
    const QString strComment = QStringLiteral("edited");
    // The lambda is wrapped explicitly because the type of the data has to match the column type
    // exactly, and a lambda has a type of its own.
    QTest::newRow("a person's comment") << EditFunction(
        [=](OrganizationDB* p) { firstOf(p->getPersons())->setComments(strComment, false); });
    QTest::newRow("a department's comment") << EditFunction(
        [=](OrganizationDB* p) { firstOf(p->getDepartments())->setComments(strComment, false); });
    QTest::newRow("a workgroup's comment") << EditFunction(
        [=](OrganizationDB* p) { firstOf(p->getWorkgroups())->setComments(strComment, false); });
    QTest::newRow("a role's comment") << EditFunction(
        [=](OrganizationDB* p) { firstOf(p->getRoles())->setComments(strComment, false); });
    QTest::newRow("a material resource's comment") << EditFunction(
        [=](OrganizationDB* p) { firstOf(p->getMaterials())->setComments(strComment, false); });
    QTest::newRow("a new keyword") << EditFunction(
        [](OrganizationDB* p) { p->addKeyword(QStringList{"Things", "Cars"}, true, -1); });
    QTest::newRow("the title") << EditFunction([](OrganizationDB* p) { p->setTitle(QStringLiteral("Other")); });
    QTest::newRow("a deleted person") << EditFunction([](OrganizationDB* p) {
        // A failing QVERIFY leaves just this lambda. The test function carries on with its next
        // check, though the failure is recorded.
        QVERIFY(p->deleteItem(p->getPersonByFullName(QStringLiteral("Bob Jones"), false)));
    });
}

void TestClosing::editMakesItChanged()
{
    QFETCH(EditFunction, fnEdit);
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    // The database must start unchanged, or the checks after the edit would prove nothing.
    QVERIFY(!pOrgaDB->isDirty());
    fnEdit(pOrgaDB);
    QVERIFY(pOrgaDB->isThereSomethingToSave());
    QVERIFY(pOrgaDB->isDirty());
    // Just saved, it is unchanged again.
    QVERIFY(pOrgaDB->save(false));
    QVERIFY(!pOrgaDB->isThereSomethingToSave());
    QVERIFY(!pOrgaDB->isDirty());
}

// The answer alone decides: Yes and No both close, and they differ in whether the edited title
// reaches the file. Cancel does neither.
void TestClosing::closeQuestionForAnXMLFile_data()
{
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<bool>("bClosed");
    QTest::addColumn<bool>("bSaved");
    QTest::newRow("yes saves and closes") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no closes without saving") << int(QMessageBox::No) << true << false;
    QTest::newRow("cancel keeps it open") << int(QMessageBox::Cancel) << false << false;
}

void TestClosing::closeQuestionForAnXMLFile()
{
    QFETCH(int, iAnswer);
    QFETCH(bool, bClosed);
    QFETCH(bool, bSaved);
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    pOrgaDB->setTitle(QString::fromLatin1(pszEditedTitle));
    // Queued before close(), which asks for its answer while it runs.
    TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(iAnswer));

    QCOMPARE(pOrgaDB->close(false), bClosed);
    // If no question came, value(0) gives a default record, and the comparisons below fail instead
    // of reading past the end.
    const PromptRecord aRecord = TestSupport::prompts().records().value(0);
    QCOMPARE(aRecord.eKind, PromptRecord::PK_QUESTION);
    QCOMPARE(aRecord.strTitle, QStringLiteral("Closing Database"));
    // The question shows the edited title, not the one in the file, and below it the absolute path
    // with the separators of the platform.
    QCOMPARE(aRecord.strText, QStringLiteral("Would you like to save the database '%1'?\n\n%2")
                                  .arg(QString::fromLatin1(pszEditedTitle),
                                       QDir::toNativeSeparators(QFileInfo(strFile).absoluteFilePath())));
    QCOMPARE(aRecord.eButtons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(aRecord.eDefaultButton, QMessageBox::Yes);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(readFile(strFile).contains(aEditedTitleInFile), bSaved);
    // Closed also means taken off the list of open databases.
    QCOMPARE(pDatabases->getDatabases().contains(pOrgaDB), !bClosed);
    if (!bClosed)
    {
        // After Cancel the database has to be fully usable again: no longer in the closing state,
        // with the edit still pending and the new title kept.
        QVERIFY(!pOrgaDB->isClosing());
        QVERIFY(pOrgaDB->isDirty());
        QCOMPARE(pOrgaDB->getTitle(), QString::fromLatin1(pszEditedTitle));
    }
}

void TestClosing::closeQuestionTellsDatabasesOfOneTitleApart()
{
    // The same title in another directory gives a second file that is also called Fixture.xml.
    const QString strCopy = SaveTestHelpers::writeFixture(TestSupport::newEmptyDir(QStringLiteral("closing-copy")),
                                                          QStringLiteral("Fixture"));
    OrganizationDB* pFirst = pDatabases->loadXMLDatabase(strFile);
    OrganizationDB* pSecond = pDatabases->loadXMLDatabase(strCopy);
    QVERIFY(pFirst && pSecond && pFirst != pSecond);
    // The premise of the test: without equal titles the question would have no need for the file
    // name.
    QCOMPARE(pFirst->getTitle(), pSecond->getTitle());
    // Cancel keeps each database open, so the clash of titles still exists when the second one
    // asks. Clearing the prompts in each round leaves just the latest question.
    for (OrganizationDB* pOrgaDB : {pFirst, pSecond})
    {
        pOrgaDB->setDirty();
        TestSupport::prompts().clear();
        TestSupport::prompts().queueButton(QMessageBox::Cancel);
        QVERIFY(!pOrgaDB->close(false));
    }
    // Only the question of the second one is shown here; the first's is
    // compared by closeQuestionForAnXMLFile.
    const QString strTitle = pSecond->getTitle();
    // With equal titles the file name is added in brackets, here 'Fixture (Fixture.xml)'. As the
    // file names are equal too, it is the path below that tells the two apart.
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("Would you like to save the database '%1 (%2)'?\n\n%3")
                 .arg(strTitle, QFileInfo(strCopy).fileName(),
                      QDir::toNativeSeparators(QFileInfo(strCopy).absoluteFilePath())));
}

void TestClosing::closeQuestionForANotesDatabase_data()
{
    QTest::addColumn<ModalDriver::Action>("fnAnswer");
    QTest::addColumn<bool>("bClosed");
    // Text of the error message expected after the answer; empty means that no message box may
    // appear.
    QTest::addColumn<QString>("strCritical");
    // The IBM Notes store cannot be reached here: saving everything fails,
    // which keeps the database open and says so.
    QTest::newRow("save all, the save fails")
        << press(&DlgSaveSelectively::getSaveAllButton) << false
        << QStringLiteral("The database could not properly be saved.\n\nYou may try again, or export to an XML file "
                          "and contact you local administrator.");
    QTest::newRow("discard closes") << press(&DlgSaveSelectively::getDiscardButton) << true << QString();
    QTest::newRow("cancel keeps it open") << press(&DlgSaveSelectively::getCancelButton) << false << QString();
    // Closes the window without pressing a button, which has to count as Cancel and not as
    // Discard.
    QTest::newRow("the close box keeps it open")
        << ModalDriver::Action([](QWidget* pModal) { pModal->close(); }) << false << QString();
}

void TestClosing::closeQuestionForANotesDatabase()
{
    QFETCH(ModalDriver::Action, fnAnswer);
    QFETCH(bool, bClosed);
    QFETCH(QString, strCritical);
    OrganizationDB* pOrgaDB = SaveTestHelpers::loadAsNotes(pDatabases.get(), strFile);
    QVERIFY(pOrgaDB);
    QVERIFY(!pOrgaDB->isDirty());
    // One changed item is enough to bring up the dialog. The check before it makes sure that
    // loading and giving out note IDs left no changes of their own.
    firstOf(pOrgaDB->getPersons())->setComments(QStringLiteral("edited"), false);

    ModalDriver aDriver;
    aDriver.queue(fnAnswer);
    QCOMPARE(pOrgaDB->close(false), bClosed);
    // Compares the whole list, so a second dialog would fail the test as well.
    QCOMPARE(aDriver.strListTitles, QStringList{QStringLiteral("Database Changed")});
    QCOMPARE(pDatabases->getDatabases().contains(pOrgaDB), !bClosed);
    if (!strCritical.isEmpty())
    {
        QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_CRITICAL);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Saving..."));
        QCOMPARE(TestSupport::prompts().last().strText, strCritical);
    }
    else
    {
        QCOMPARE(TestSupport::prompts().count(), 0);
    }
    // Covers Cancel as well as the failed save. In both cases the closing state is taken back and
    // the edit is still there to be saved or exported.
    if (!bClosed)
    {
        QVERIFY(!pOrgaDB->isClosing());
        QVERIFY(pOrgaDB->isDirty());
    }
}

void TestClosing::closingSilentlyNeverAsks()
{
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    pOrgaDB->setTitle(QString::fromLatin1(pszEditedTitle));
    ModalDriver aDriver;
    // With true the change is dropped without asking. The file keeps its old title and the
    // database still leaves the list.
    QVERIFY(pOrgaDB->close(true));
    QCOMPARE(TestSupport::prompts().count(), 0);
    QVERIFY(aDriver.strListTitles.isEmpty());
    QVERIFY(!readFile(strFile).contains(aEditedTitleInFile));
    QCOMPARE(pDatabases->count(), 0);
}

void TestClosing::closingAllAtExit_data()
{
    QTest::addColumn<QList<int>>("listAnswers");
    QTest::addColumn<bool>("bAllClosed");
    // Counts the edited databases left open, without the unchanged third one that
    // closingAllAtExit() adds.
    QTest::addColumn<int>("iStillOpen");
    QTest::addColumn<QList<bool>>("listSaved");
    QTest::newRow("discard both")
        << QList<int>{QMessageBox::No, QMessageBox::No} << true << 0 << QList<bool>{false, false};
    QTest::newRow("save both") << QList<int>{QMessageBox::Yes, QMessageBox::Yes} << true << 0
                               << QList<bool>{true, true};
    // Closing is not undone: the first database is already saved and gone when Cancel at the
    // second stops the rest.
    QTest::newRow("save the first, cancel at the second")
        << QList<int>{QMessageBox::Yes, QMessageBox::Cancel} << false << 1 << QList<bool>{true, false};
    // The second is not even asked.
    QTest::newRow("cancel at the first") << QList<int>{QMessageBox::Cancel} << false << 2
                                         << QList<bool>{false, false};
}

void TestClosing::closingAllAtExit()
{
    QFETCH(QList<int>, listAnswers);
    QFETCH(bool, bAllClosed);
    QFETCH(int, iStillOpen);
    QFETCH(QList<bool>, listSaved);
    const QString strSecond = SaveTestHelpers::writeFixture(strDir, QStringLiteral("Second"));
    QVERIFY(!strSecond.isEmpty());
    const QStringList strListFiles{strFile, strSecond};
    QList<OrganizationDB*> aListDBs;
    for (const QString& strName : strListFiles)
    {
        OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strName);
        QVERIFY(pOrgaDB);
        // Both get the same title, so one search text serves for both files.
        pOrgaDB->setTitle(QString::fromLatin1(pszEditedTitle));
        aListDBs.append(pOrgaDB);
    }
    // A third one without changes closes without a question.
    const QString strThird = SaveTestHelpers::writeFixture(strDir, QStringLiteral("Third"));
    QVERIFY(pDatabases->loadXMLDatabase(strThird));
    for (int iAnswer : listAnswers)
        TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(iAnswer));

    QCOMPARE(pDatabases->closeAll(), bAllClosed);
    // As many questions as answers: the unchanged third database asked nothing, and after a Cancel
    // no further question came. No pending answers means that each queued one was used.
    QCOMPARE(TestSupport::prompts().count(), listAnswers.count());
    QCOMPARE(TestSupport::prompts().pendingAnswers(), 0);
    // The third database was loaded last, so a Cancel stops before it and it stays open too.
    // Cancel at the first leaves 2 + 1 = 3, Cancel at the second 1 + 1 = 2.
    QCOMPARE(pDatabases->count(), bAllClosed ? 0 : iStillOpen + 1);
    for (int i = 0; i < strListFiles.count(); ++i)
    {
        QCOMPARE(readFile(strListFiles.at(i)).contains(aEditedTitleInFile), listSaved.at(i));
        // Databases close in the order they were loaded, so those still open are at the end of the
        // list. With two files and one still open, index 0 is closed and index 1 is open.
        const bool bOpen = i >= strListFiles.count() - iStillOpen;
        QCOMPARE(pDatabases->getDatabases().contains(aListDBs.at(i)), bOpen);
    }
}

void TestClosing::mainWindowStaysWhenAClosingIsRefused()
{
    AppWin aAppWin;
    // Declared after the window, so it is destroyed before it: pAppWin already points back to the
    // old window when this one goes.
    const MainWindowScope aScope(&aAppWin);
    aAppWin.show();
    Databases* pWindowDatabases = aAppWin.getDatabases();
    OrganizationDB* pOrgaDB = pWindowDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    // With a main window, loading also opens an explorer window for the database. Its fate is
    // checked further down.
    QVERIFY(pOrgaDB->getExplorerMDI());
    QVERIFY(!pOrgaDB->isDirty());
    pOrgaDB->setTitle(QString::fromLatin1(pszEditedTitle));

    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    // One refused database must refuse the closing of the whole window. The window stays visible,
    // takes back its own closing flag and keeps the database with its explorer window.
    QVERIFY(!aAppWin.close());
    QVERIFY(aAppWin.isVisible());
    QVERIFY(!aAppWin.bClosing);
    QVERIFY(pWindowDatabases->getDatabases().contains(pOrgaDB));
    QVERIFY(pOrgaDB->getExplorerMDI());
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Closing Database"));

    // The closing that the window does at exit, answered "No": the window
    // of the database goes with it.
    QPointer<ExplorerMDI> pWindow = pOrgaDB->getExplorerMDI();
    // Exactly one window beforehand, so the empty list later shows that it was removed and not
    // that it never existed.
    QCOMPARE(aAppWin.findChild<QMdiArea*>()->subWindowList().count(), 1);
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pWindowDatabases->closeAll());
    // Deletions put off with deleteLater() happen here. Without this the explorer window could
    // still exist at the checks below.
    SaveTestHelpers::flushDeletions();
    QVERIFY(aAppWin.findChild<QMdiArea*>()->subWindowList().isEmpty());
    QVERIFY(pWindow.isNull());
    QVERIFY(!readFile(strFile).contains(aEditedTitleInFile));
}

void TestClosing::closingLetsGoOfItsItemInThePropertyBox_data()
{
    QTest::addColumn<ItemPick>("fnPick");
    QTest::addColumn<bool>("bOwnItem");
    // Used in the first and the last row. The bOwnItem column decides whether the person comes
    // from the database being closed or from the other one.
    const ItemPick fnPerson = [](OrganizationDB* p) { return firstOf(p->getPersons()); };
    QTest::newRow("its person") << fnPerson << true;
    QTest::newRow("its department") << ItemPick([](OrganizationDB* p) { return firstOf(p->getDepartments()); })
                                    << true;
    QTest::newRow("its workgroup") << ItemPick([](OrganizationDB* p) { return firstOf(p->getWorkgroups()); }) << true;
    QTest::newRow("its role") << ItemPick([](OrganizationDB* p) { return firstOf(p->getRoles()); }) << true;
    QTest::newRow("its material resource")
        << ItemPick([](OrganizationDB* p) { return firstOf(p->getMaterials()); }) << true;
    QTest::newRow("a person of another database") << fnPerson << false;
}

void TestClosing::closingLetsGoOfItsItemInThePropertyBox()
{
    QFETCH(ItemPick, fnPick);
    QFETCH(bool, bOwnItem);
    AppWin aAppWin;
    const MainWindowScope aScope(&aAppWin);
    Databases* pWindowDatabases = aAppWin.getDatabases();
    const QString strSecond = SaveTestHelpers::writeFixture(strDir, QStringLiteral("Second"));
    OrganizationDB* pClosing = pWindowDatabases->loadXMLDatabase(strFile);
    // Stays open while the first one closes, so that the last row has an item that must remain in
    // the box.
    OrganizationDB* pOther = pWindowDatabases->loadXMLDatabase(strSecond);
    QVERIFY(pClosing);
    QVERIFY(pOther);
    Item* pShown = fnPick(bOwnItem ? pClosing : pOther);
    QVERIFY(pShown);
    PropertyBox* pBox = aAppWin.getPropertyBox(true);
    QVERIFY(pBox);
    pBox->setMode(pShown, nullptr, nullptr, nullptr, nullptr, true, false, 0);
    // Waits, with events being processed, until the box has taken over the item. The cast is
    // needed because getCurrentObject() returns a void pointer and both sides must have the same
    // type.
    QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(pShown));

    // Nothing was edited, so this closes without a question and no answer is queued.
    QVERIFY(pClosing->close(false));
    // An item of the closed database must be let go, or the box would keep a pointer to something
    // about to be deleted. An item of the other database has to stay.
    QCOMPARE(pBox->getCurrentObject(), bOwnItem ? nullptr : static_cast<void*>(pShown));
    // Closes the second database while the main window and its property box still exist. The flush
    // that follows also runs before the window is destroyed.
    QVERIFY(pWindowDatabases->closeAll());
    SaveTestHelpers::flushDeletions();
}

void TestClosing::autosaveAsksFirst_data()
{
    QTest::addColumn<ModalDriver::Action>("fnAnswer");
    QTest::addColumn<bool>("bSaved");
    QTest::newRow("save all") << press(&DlgSaveSelectively::getSaveAllButton) << true;
    QTest::newRow("discard") << press(&DlgSaveSelectively::getDiscardButton) << false;
    QTest::newRow("cancel") << press(&DlgSaveSelectively::getCancelButton) << false;
}

void TestClosing::autosaveAsksFirst()
{
    QFETCH(ModalDriver::Action, fnAnswer);
    QFETCH(bool, bSaved);
    // The question is a setting, and init() resets the settings, so it has to be switched on in
    // each row.
    MySettings().setAskBeforeAutosave(true);
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    // Nothing pending: no question.
    ModalDriver aDriver;
    pOrgaDB->autoSaveHdl();
    QVERIFY(aDriver.strListTitles.isEmpty());

    // After the quiet first call, this edit is the sole reason for a question.
    pOrgaDB->setTitle(QString::fromLatin1(pszEditedTitle));
    aDriver.queue(fnAnswer);
    pOrgaDB->autoSaveHdl();
    QCOMPARE(aDriver.strListTitles, QStringList{QStringLiteral("Database Changed")});
    QCOMPARE(readFile(strFile).contains(aEditedTitleInFile), bSaved);
    // Discard means something else here than on closing: the file is left alone, but the edit
    // stays pending in memory, just as with Cancel. Saving alone removes the change mark.
    QCOMPARE(pOrgaDB->isDirty(), !bSaved);
    QCOMPARE(TestSupport::prompts().count(), 0);
    // The autosave question never closes anything.
    QVERIFY(pDatabases->getDatabases().contains(pOrgaDB));
}

void TestClosing::failedAutosaveIsTold()
{
    MySettings().setAskBeforeAutosave(true);
    // The Notes store cannot be reached in the tests, which makes the save fail reliably.
    OrganizationDB* pOrgaDB = SaveTestHelpers::loadAsNotes(pDatabases.get(), strFile);
    QVERIFY(pOrgaDB);
    pOrgaDB->setTitle(QString::fromLatin1(pszEditedTitle));
    ModalDriver aDriver;
    aDriver.queue(press(&DlgSaveSelectively::getSaveAllButton));
    pOrgaDB->autoSaveHdl();
    QCOMPARE(TestSupport::prompts().last().eKind, PromptRecord::PK_CRITICAL);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Saving..."));
    // Autosave words its message differently from closing, which says 'could not properly be
    // saved' and 'XML file', so the two texts cannot be shared between the tests.
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The database could not be saved properly.\n\nYou may try again, or export to an xml "
                            "file and contact you local administrator."));
    // A failed save must not remove the change mark, or the edit would be lost without notice at
    // the next closing.
    QVERIFY(pOrgaDB->isDirty());

    // Without the question a due autosave saves at once; its failure shows
    // only what the save itself shows.
    MySettings().setAskBeforeAutosave(false);
    TestSupport::prompts().clear();
    pOrgaDB->autoSaveHdl();
    // Still the one dialog from the first autosave: the second call did not ask.
    QVERIFY(aDriver.strListTitles.count() == 1);
    // Other prompts from the save itself are allowed, and so is none. What must not appear is the
    // "Saving..." message that follows a save the user asked for in the dialog.
    for (const PromptRecord& rRecord : TestSupport::prompts().records())
        QVERIFY(rRecord.strTitle != QLatin1String("Saving..."));
}
