/*
 * Checks the dialog that lists a database's unsaved changes and lets the user save, discard or
 * cancel. Qt Test calls init() before and cleanup() after each test row, so each starts from a
 * freshly written fixture file and its own set of databases. Apart from the case without a
 * database, a test loads one, edits it and then builds the dialog, because the expected rows
 * describe what the dialog finds when it is constructed. The edits are shared function objects
 * that also serve as table data. Tests that save single entries load the fixture as a Notes
 * database, since for an XML file the dialog offers browsing only.
 */
#include "tst_SaveSelectivelyDialog.h"

#include "Functions/Functions.h"
#include "SaveTestHelpers.h"
#include "TestSupport.h"

#include "Databases/Databases.h"
#include "Dialogs/DlgSaveSelectively.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include <functional>

using DBEdit = std::function<void(OrganizationDB*)>;
// Lets the edits travel through addColumn() and QFETCH, which need a registered metatype. The
// macro has to stand at global scope, so the alias is declared outside the unnamed namespace as
// well.
Q_DECLARE_METATYPE(DBEdit)

namespace
{
QStringList texts(const QListWidget* pList)
{
    return Functions::getAllEntries(pList);
}

// The callers use the result at once without a null check, so the name has to exist in the fixture
// or have been created before.
Person* person(OrganizationDB* pOrgaDB, const char* pszName)
{
    return pOrgaDB->getPersonByFullName(QString::fromUtf8(pszName), false);
}

// Opens the details and picks the pending row that starts with the text.
bool showDetailsOf(DlgSaveSelectively* pDialog, const QString& strRowStart)
{
    // The button toggles the details, so a click while they are open would close them again.
    // Asking first lets a test call this several times on one dialog.
    if (pDialog->getDetailsList()->isHidden())
        pDialog->getDetailsButton()->click();
    QListWidget* pPending = pDialog->getPendingList();
    for (int i = 0; i < pPending->count(); ++i)
    {
        // Matching the start lets callers pass "Persons: " without knowing the counts behind it.
        if (pPending->item(i)->text().startsWith(strRowStart))
        {
            // Making the row current also selects it, and the dialog answers by filling the
            // details for that kind.
            pPending->setCurrentRow(i);
            return true;
        }
    }
    // No such row: the details stay open and the selection is as it was. Callers wrap the call in
    // QVERIFY, so a missing row ends their test.
    return false;
}

// Called for Notes databases, whose details list accepts more than one selected entry.
void selectAllDetails(DlgSaveSelectively* pDialog)
{
    pDialog->getDetailsList()->selectAll();
}

const DBEdit fnNothing = [](OrganizationDB*) {};
// Gives two new persons and one changed, which is where "Persons: 2 new, 1 changed" comes from. A
// failing QVERIFY inside one of these lambdas returns from the lambda and not from the test, which
// is marked as failed but runs on.
const DBEdit fnNewPersons = [](OrganizationDB* p) {
    QVERIFY(p->createAPerson(QStringLiteral("Cara Lee"), nullptr));
    QVERIFY(p->createAPerson(QStringLiteral("Dan Roe"), nullptr));
    person(p, "Ann Smith")->setComments(QStringLiteral("edited"), false);
};
const DBEdit fnDeletedBob = [](OrganizationDB* p) { QVERIFY(p->deleteItem(person(p, "Bob Jones"))); };
const DBEdit fnChangedTeam = [](OrganizationDB* p) {
    p->getWorkgroupByName(QStringLiteral("Team"))->setComments(QStringLiteral("edited"), false);
};
const DBEdit fnNewRole = [](OrganizationDB* p) { QVERIFY(p->createARole(QStringLiteral("Mentor"), QStringLiteral("QA"))); };
// One creation and one deletion in a single kind, so that both counts must appear in the same row.
// "Beamer" comes from the fixture.
const DBEdit fnMaterials = [](OrganizationDB* p) {
    QVERIFY(p->createAMaterial(QStringLiteral("Printer"), QStringList(), QString(), 0, QString(), nullptr));
    QVERIFY(p->deleteItem(p->getMaterialByName(QStringLiteral("Beamer"))));
};
// The list is a path from parent to child. "Things" is there already, so just "Cars" is new below
// it, and the parent counts as changed because it gains a child.
const DBEdit fnNewKeyword = [](OrganizationDB* p) { QVERIFY(p->addKeyword(QStringList{"Things", "Cars"}, true, -1)); };
// Removing the child touches its parent too, so one deletion shows up as "1 changed, 1 deleted".
const DBEdit fnDeletedKeyword = [](OrganizationDB* p) {
    QVERIFY(p->deleteKeyword(p->getKeyword(QStringLiteral("Things\\Devices"), false), QStringLiteral("Things\\Devices"),
                             true));
};
// value(0) yields a null pointer when no department has this name, where indexing an empty list
// would be undefined.
const DBEdit fnDeletedSales = [](OrganizationDB* p) {
    QVERIFY(p->deleteItem(p->getDepartmentsByName(QStringLiteral("Sales")).value(0)));
};
const DBEdit fnTitle = [](OrganizationDB* p) { p->setTitle(QStringLiteral("New Title")); };
} // namespace

// The settings are reset because the dialog keeps its window size there, and a size left by an
// earlier test would spoil the check of the default size. The recorded prompts are cleared because
// one test expects none at all.
void TestSaveSelectivelyDialog::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    strFile = SaveTestHelpers::writeFixture(TestSupport::newEmptyDir(QStringLiteral("selective")),
                                            QStringLiteral("Fixture"));
    QVERIFY(!strFile.isEmpty());
    pDatabases = std::make_unique<Databases>();
}

// The databases go first, so that the flush can also deal with deletions their end has put off.
void TestSaveSelectivelyDialog::cleanup()
{
    pDatabases.reset();
    SaveTestHelpers::flushDeletions();
}

// A row names the kind and then its counts in the order new, changed, deleted, with counts of zero
// left out. Kinds without pending changes get no row, so an untouched database gives an empty
// list.
void TestSaveSelectivelyDialog::pendingRows_data()
{
    QTest::addColumn<DBEdit>("fnEdit");
    QTest::addColumn<QStringList>("strListRows");
    QTest::newRow("nothing pending") << fnNothing << QStringList();
    QTest::newRow("only the title") << fnTitle << QStringList{"Database title"};
    QTest::newRow("two new persons, one changed") << fnNewPersons << QStringList{"Persons: 2 new, 1 changed"};
    // Bob was a member of the workgroup and held the role: both changed too.
    QTest::newRow("a deleted person")
        << fnDeletedBob << QStringList{"Persons: 1 deleted", "Workgroups: 1 changed", "Roles: 1 changed"};
    // Ann was a member of Sales.
    QTest::newRow("a deleted department")
        << fnDeletedSales << QStringList{"Persons: 1 changed", "Departments: 1 deleted"};
    QTest::newRow("a changed workgroup") << fnChangedTeam << QStringList{"Workgroups: 1 changed"};
    QTest::newRow("a new role") << fnNewRole << QStringList{"Roles: 1 new"};
    QTest::newRow("a new and a deleted material resource")
        << fnMaterials << QStringList{"Material resources: 1 new, 1 deleted"};
    // The changed one is "Things", the parent of the new "Cars".
    QTest::newRow("a new keyword") << fnNewKeyword << QStringList{"Keywords: 1 new, 1 changed"};
    QTest::newRow("a deleted keyword") << fnDeletedKeyword << QStringList{"Keywords: 1 changed, 1 deleted"};
    // The edits run in another order than the rows are expected, so the order has to come from the
    // dialog. The counts add up across edits: the role row has the new "Mentor" and the role Bob
    // held. The workgroup was edited and also lost Bob, yet counts once, as it is one object.
    QTest::newRow("every kind, in the dialog's order")
        << DBEdit([](OrganizationDB* p) {
               fnNewKeyword(p);
               fnMaterials(p);
               fnNewRole(p);
               fnChangedTeam(p);
               fnDeletedBob(p);
               fnTitle(p);
           })
        << QStringList{"Database title", "Persons: 1 deleted", "Workgroups: 1 changed", "Roles: 1 new, 1 changed",
                       "Material resources: 1 new, 1 deleted", "Keywords: 1 new, 1 changed"};
}

void TestSaveSelectivelyDialog::pendingRows()
{
    QFETCH(DBEdit, fnEdit);
    QFETCH(QStringList, strListRows);
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    // The edit must come before the dialog is built, as the constructor already fills the pending
    // list.
    fnEdit(pOrgaDB);
    DlgSaveSelectively aDialog(nullptr, pOrgaDB);
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Database Changed"));
    // The title is read after the edit, so for a changed title the question has to show the new
    // one.
    QCOMPARE(aDialog.getMessageLabel()->text(),
             QStringLiteral("The database '%1' has been modified. - Would you like the changes to be saved?")
                 .arg(pOrgaDB->getTitle()));
    QCOMPARE(texts(aDialog.getPendingList()), strListRows);
    // Each row knows its kind.
    for (int i = 0; i < aDialog.getPendingList()->count(); ++i)
    {
        const int iMode = aDialog.getPendingList()->item(i)->data(Qt::UserRole).toInt();
        // Relies on the enum's order: DM_TITLE is the lowest kind and DM_NONE comes after the real
        // ones.
        QVERIFY(iMode >= DM_TITLE && iMode < DM_NONE);
    }
    // Filling again has to replace the rows, not append to them. The result is true even when
    // nothing is pending, as the first data row shows.
    QVERIFY(aDialog.fillListBoxWithPendingChanges());
    QCOMPARE(texts(aDialog.getPendingList()), strListRows);
}

// The details are sorted by their text, not grouped by state: a deleted Bob stands between a
// changed Ann and a new Cara. The state follows the name in brackets.
void TestSaveSelectivelyDialog::detailRows_data()
{
    QTest::addColumn<DBEdit>("fnEdit");
    QTest::addColumn<QString>("strRow");
    QTest::addColumn<QStringList>("strListDetails");
    QTest::newRow("persons: new, changed and deleted")
        << DBEdit([](OrganizationDB* p) {
               fnNewPersons(p);
               fnDeletedBob(p);
           })
        << QStringLiteral("Persons: ")
        << QStringList{"Ann Smith (changed)", "Bob Jones (deleted)", "Cara Lee (new)", "Dan Roe (new)"};
    QTest::newRow("material resources") << fnMaterials << QStringLiteral("Material resources: ")
                                        << QStringList{"Beamer (deleted)", "Printer (new)"};
    // A role is shown with its parameter after a slash, which is also how it is looked up here.
    QTest::newRow("a deleted role with its parameter")
        << DBEdit([](OrganizationDB* p) { QVERIFY(p->deleteItem(p->getRoleByName(QStringLiteral("Tester/QA")))); })
        << QStringLiteral("Roles: ") << QStringList{"Tester/QA (deleted)"};
    QTest::newRow("a deleted department") << fnDeletedSales << QStringLiteral("Departments: ")
                                          << QStringList{"Sales (deleted)"};
    QTest::newRow("a changed workgroup") << fnChangedTeam << QStringLiteral("Workgroups: ")
                                         << QStringList{"Team (changed)"};
    // Keywords appear with their full path, so the child is listed as "Things\Cars" and sorts
    // after its parent.
    QTest::newRow("keywords") << fnNewKeyword << QStringLiteral("Keywords: ")
                              << QStringList{"Things (changed)", "Things\\Cars (new)"};
}

void TestSaveSelectivelyDialog::detailRows()
{
    QFETCH(DBEdit, fnEdit);
    QFETCH(QString, strRow);
    QFETCH(QStringList, strListDetails);
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    fnEdit(pOrgaDB);
    DlgSaveSelectively aDialog(nullptr, pOrgaDB);
    QVERIFY(showDetailsOf(&aDialog, strRow));
    QListWidget* pDetails = aDialog.getDetailsList();
    QCOMPARE(texts(pDetails), strListDetails);
    // Every row carries the object it stands for.
    for (int i = 0; i < pDetails->count(); ++i)
    {
        // The pointer is stored as void*, so the item itself does not tell its type. The detail
        // mode decides which cast is right: Tag for keywords and Item for the other kinds tested
        // here.
        void* pObject = pDetails->item(i)->data(Qt::UserRole).value<void*>();
        QVERIFY(pObject);
        if (aDialog.getDetailMode() == DM_KEYWORDS)
            QVERIFY(pDetails->item(i)->text().startsWith(static_cast<Tag*>(pObject)->getName()) ||
                    pDetails->item(i)->text().contains(QLatin1Char('\\') + static_cast<Tag*>(pObject)->getName()));
        else
            QVERIFY(pDetails->item(i)->text().startsWith(static_cast<Item*>(pObject)->getName(false, false, false)
                                                              .section(QLatin1Char('/'), 0, 0)));
    }
    // A kind is chosen but no entry in the details, so there is nothing to save yet.
    QVERIFY(!aDialog.getSaveSelectedButton()->isEnabled());
}

void TestSaveSelectivelyDialog::titleDetails()
{
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    fnTitle(pOrgaDB);
    DlgSaveSelectively aDialog(nullptr, pOrgaDB);
    QVERIFY(showDetailsOf(&aDialog, QStringLiteral("Database title")));
    QCOMPARE(aDialog.getDetailMode(), DM_TITLE);
    // Sorted: the new title comes first.
    QCOMPARE(texts(aDialog.getDetailsList()),
             (QStringList{"New title: 'New Title'", "Old title: 'Fixture'"}));
    // The title is no object, so its rows carry no pointer, and code that reads one has to expect
    // an invalid value here.
    QVERIFY(!aDialog.getDetailsList()->item(0)->data(Qt::UserRole).isValid());
    // No pending row chosen: empty details.
    aDialog.getPendingList()->clearSelection();
    // clearSelection() leaves the current row where it is, so this shows that the mode follows the
    // selection and not the current item.
    QCOMPARE(aDialog.getDetailMode(), DM_NONE);
    QCOMPARE(aDialog.getDetailsList()->count(), 0);
}

// Saves the pending entries in two rounds from inside the running dialog and checks that it stays
// open after the first and ends by itself after the second.
void TestSaveSelectivelyDialog::savingChosenEntriesUntilNothingIsLeft()
{
    OrganizationDB* pOrgaDB = SaveTestHelpers::loadAsNotes(pDatabases.get(), strFile);
    QVERIFY(pOrgaDB);
    // Entries made and deleted again since loading: never stored, so
    // writing them out needs no store at all.
    Person* pCara = pOrgaDB->createAPerson(QStringLiteral("Cara Lee"), nullptr);
    Person* pDan = pOrgaDB->createAPerson(QStringLiteral("Dan Roe"), nullptr);
    Role* pRole = pOrgaDB->createARole(QStringLiteral("Mentor"), QStringLiteral("QA"));
    QVERIFY(pCara && pDan && pRole);
    QVERIFY(pOrgaDB->deleteItem(pCara));
    QVERIFY(pOrgaDB->deleteItem(pDan));
    QVERIFY(pOrgaDB->deleteItem(pRole));
    QVERIFY(pOrgaDB->isThereSomethingToSave());

    // Filled from inside the modal dialog and compared after exec() has returned, so they have to
    // outlive the queued lambda that captures them by reference.
    QStringList strListAfterFirst;
    bool bEnabledBeforeSaving = false;
    ModalDriver aDriver;
    // Queued before exec(), which blocks until the dialog ends. Code placed after exec() could no
    // longer reach the open dialog.
    aDriver.queue([&](QWidget* pModal) {
        DlgSaveSelectively* pDialog = qobject_cast<DlgSaveSelectively*>(pModal);
        QVERIFY(pDialog);
        QVERIFY(showDetailsOf(pDialog, QStringLiteral("Persons: ")));
        selectAllDetails(pDialog);
        bEnabledBeforeSaving = pDialog->getSaveSelectedButton()->isEnabled();
        pDialog->getSaveSelectedButton()->click();
        // Filled again; the role still waits, so the dialog stays.
        strListAfterFirst = texts(pDialog->getPendingList());
        QVERIFY(pDialog->isVisible());
        QVERIFY(!pDialog->getSaveSelectedButton()->isEnabled());
        QVERIFY(showDetailsOf(pDialog, QStringLiteral("Roles: ")));
        selectAllDetails(pDialog);
        // This empties the pending list, whereupon the dialog ends without a further click.
        pDialog->getSaveSelectedButton()->click();
    });
    DlgSaveSelectively aDialog(nullptr, pOrgaDB);
    // An entry that was created and then deleted counts as deleted alone, not as new as well.
    QCOMPARE(texts(aDialog.getPendingList()), (QStringList{"Persons: 2 deleted", "Roles: 1 deleted"}));
    // The dialog ends with the same answer as its discard button, since nothing is left for the
    // caller to save.
    QCOMPARE(aDialog.exec(), int(QMessageBox::No));
    QVERIFY(bEnabledBeforeSaving);
    QCOMPARE(strListAfterFirst, QStringList{"Roles: 1 deleted"});
    QVERIFY(pOrgaDB->getDeletedItems(ORGA_ITEM_PERSON).isEmpty());
    QVERIFY(pOrgaDB->getDeletedItems(ORGA_ITEM_ROLE).isEmpty());
    // The deletion lists must be emptied by the saving itself, or the database would still count
    // as changed and the question would come again.
    QVERIFY(!pOrgaDB->somethingToDelete());
    QVERIFY(!pOrgaDB->isThereSomethingToSave());
    // Nothing had to be opened for it.
    QCOMPARE(TestSupport::prompts().count(), 0);
}

// Tries to save first the title and then a person without a reachable store. A failed attempt must
// leave the data, the change marks and the rows as they were, so that the user can try again or
// discard.
void TestSaveSelectivelyDialog::entriesThatCannotBeStoredStayPending()
{
    OrganizationDB* pOrgaDB = SaveTestHelpers::loadAsNotes(pDatabases.get(), strFile);
    QVERIFY(pOrgaDB);
    fnTitle(pOrgaDB);
    person(pOrgaDB, "Ann Smith")->setComments(QStringLiteral("edited"), false);
    DlgSaveSelectively aDialog(nullptr, pOrgaDB);
    const QStringList strListRows{"Database title", "Persons: 1 changed"};
    QCOMPARE(texts(aDialog.getPendingList()), strListRows);

    // The IBM Notes store cannot be reached here: the title stays as it
    // was and pending, and the dialog stays open.
    QVERIFY(showDetailsOf(&aDialog, QStringLiteral("Database title")));
    // Row 1 is the old title, as the new one sorts first. Choosing either single line is meant to
    // stand for the title, and one is enough to enable the button.
    aDialog.getDetailsList()->item(1)->setSelected(true);
    QVERIFY(aDialog.getSaveSelectedButton()->isEnabled());
    aDialog.getSaveSelectedButton()->click();
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Accessing IBM Notes..."));
    QCOMPARE(pOrgaDB->getTitle(), QStringLiteral("New Title"));
    QCOMPARE(pOrgaDB->getOldTitle(), QStringLiteral("Fixture"));
    // New title, old title and the mark belong together: losing one of them after a failure would
    // hide the pending change or what it replaced.
    QVERIFY(pOrgaDB->isTitleChanged());
    QCOMPARE(texts(aDialog.getPendingList()), strListRows);
    // A dialog that had ended itself would hold the value of QMessageBox::No here, which is not 0.
    QCOMPARE(aDialog.result(), 0);

    QVERIFY(showDetailsOf(&aDialog, QStringLiteral("Persons: ")));
    selectAllDetails(&aDialog);
    aDialog.getSaveSelectedButton()->click();
    // The person has to stay dirty, because that is what keeps it in the pending list for the next
    // attempt.
    QVERIFY(person(pOrgaDB, "Ann Smith")->isDirty());
    QCOMPARE(texts(aDialog.getPendingList()), strListRows);
    QCOMPARE(aDialog.result(), 0);
}

void TestSaveSelectivelyDialog::anXMLFileIsOnlyBrowsed()
{
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    fnNewPersons(pOrgaDB);
    DlgSaveSelectively aDialog(nullptr, pOrgaDB);
    QVERIFY(showDetailsOf(&aDialog, QStringLiteral("Persons: ")));
    QCOMPARE(aDialog.getDetailsList()->selectionMode(), QAbstractItemView::SingleSelection);
    aDialog.getDetailsList()->item(0)->setSelected(true);
    // Even with an entry selected the button stays disabled: an XML file is written as a whole, so
    // there is no saving of single entries.
    QVERIFY(!aDialog.getSaveSelectedButton()->isEnabled());

    // A Notes database takes several entries at once.
    OrganizationDB* pNotes = SaveTestHelpers::loadAsNotes(pDatabases.get(), QStringLiteral(QM_TEST_DATA_DIR "/handwritten.xml"));
    QVERIFY(pNotes);
    DlgSaveSelectively aNotesDialog(nullptr, pNotes);
    QCOMPARE(aNotesDialog.getDetailsList()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void TestSaveSelectivelyDialog::buttonsAnswer_data()
{
    QTest::addColumn<ModalDriver::Action>("fnAnswer");
    QTest::addColumn<int>("iResult");
    // Takes a getter instead of a button, because the dialog does not exist yet when the table is
    // built. The returned action finds the button once the dialog is running.
    auto click = [](QPushButton* (DlgSaveSelectively::*fnButton)() const) {
        return ModalDriver::Action(
            [fnButton](QWidget* pModal) { (qobject_cast<DlgSaveSelectively*>(pModal)->*fnButton)()->click(); });
    };
    QTest::newRow("save all") << click(&DlgSaveSelectively::getSaveAllButton) << int(QMessageBox::Yes);
    QTest::newRow("discard") << click(&DlgSaveSelectively::getDiscardButton) << int(QMessageBox::No);
    QTest::newRow("cancel") << click(&DlgSaveSelectively::getCancelButton) << 0;
    QTest::newRow("escape")
        << ModalDriver::Action([](QWidget* pModal) { QTest::keyClick(pModal, Qt::Key_Escape); }) << 0;
    // Return goes to the default button, so this depends on save all being the default.
    QTest::newRow("enter presses save all")
        << ModalDriver::Action([](QWidget* pModal) { QTest::keyClick(pModal, Qt::Key_Return); })
        << int(QMessageBox::Yes);
    // Closing the window has to count as cancel with 0, not as discard, or changes could be lost
    // by accident.
    QTest::newRow("the close box") << ModalDriver::Action([](QWidget* pModal) { pModal->close(); }) << 0;
}

void TestSaveSelectivelyDialog::buttonsAnswer()
{
    QFETCH(ModalDriver::Action, fnAnswer);
    QFETCH(int, iResult);
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    fnTitle(pOrgaDB);
    // The answer is queued first, since exec() does not return until the driver has ended the
    // dialog.
    ModalDriver aDriver;
    aDriver.queue(fnAnswer);
    DlgSaveSelectively aDialog(nullptr, pOrgaDB);
    QCOMPARE(aDialog.exec(), iResult);
    // The buttons decide; nothing is saved by the dialog itself.
    QVERIFY(pOrgaDB->isTitleChanged());
}

void TestSaveSelectivelyDialog::detailsOpenAndClose()
{
    OrganizationDB* pOrgaDB = pDatabases->loadXMLDatabase(strFile);
    QVERIFY(pOrgaDB);
    fnNewPersons(pOrgaDB);
    // Declared outside the block, because the dialog has to be destroyed before the settings are
    // read.
    QSize aStoredSize;
    {
        DlgSaveSelectively aDialog(nullptr, pOrgaDB);
        aDialog.show();
        // This is the size used when the settings hold none, which init() makes sure of.
        QCOMPARE(aDialog.size(), QSize(435, 448));
        QCOMPARE(aDialog.getDetailsButton()->text(), QStringLiteral("&Details >>"));
        QVERIFY(aDialog.getDetailsList()->isHidden());
        QVERIFY(aDialog.getSaveSelectedButton()->isHidden());
        QVERIFY(aDialog.getSaveAllButton()->isDefault());
        QCOMPARE(aDialog.getDiscardButton()->toolTip(),
                 QStringLiteral("Quits this dialog. The remaining changes will not be saved."));

        aDialog.getDetailsButton()->click();
        QCOMPARE(aDialog.getDetailsButton()->text(), QStringLiteral("<< &Details"));
        QVERIFY(!aDialog.getDetailsList()->isHidden());
        QVERIFY(!aDialog.getSaveSelectedButton()->isHidden());
        // The two lists share the height; the details sit below the buttons.
        QListWidget* pPending = aDialog.getPendingList();
        QListWidget* pDetails = aDialog.getDetailsList();
        QCOMPARE(pDetails->height(), pPending->height());
        // From top to bottom come the pending list, a gap of 4, the buttons, a gap of 3, the
        // details and below them the button for saving the selection. The checks use relative
        // positions, so they hold for other heights too.
        QCOMPARE(pDetails->y(), aDialog.getDetailsButton()->y() + aDialog.getDetailsButton()->height() + 3);
        QCOMPARE(aDialog.getDetailsButton()->y(), pPending->y() + pPending->height() + 4);
        QCOMPARE(aDialog.getCancelButton()->x(), aDialog.width() - aDialog.getCancelButton()->width() - 18);
        QVERIFY(aDialog.getSaveSelectedButton()->y() > pDetails->y() + pDetails->height());

        aDialog.getDetailsButton()->click();
        QCOMPARE(aDialog.getDetailsButton()->text(), QStringLiteral("&Details >>"));
        QVERIFY(aDialog.getDetailsList()->isHidden());
        QVERIFY(aDialog.getSaveSelectedButton()->isHidden());
        // Resized after the details are closed again, so the stored size is that of the small
        // form. It is read back from the dialog in case its limits alter the requested size.
        aDialog.resize(500, 420);
        aStoredSize = aDialog.size();
    }
    // The size is kept for the next time.
    QCOMPARE(QSettings().value(QStringLiteral("Windows/DlgSaveSelectively/size")).toSize(), aStoredSize);
    DlgSaveSelectively aAgain(nullptr, pOrgaDB);
    QCOMPARE(aAgain.size(), aStoredSize);
}

void TestSaveSelectivelyDialog::withoutDatabase()
{
    // The capture has to exist before the dialog, because the first error is logged by the
    // constructor.
    LogCapture aLog;
    DlgSaveSelectively aDialog(nullptr, nullptr);
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Database Changed"));
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pOrgaDB must not be NULL")));
    QVERIFY(!aDialog.fillListBoxWithPendingChanges());
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("pOrgaDB is NULL")));
    // Without a database the widgets are not created, so the getters return null and the slots
    // called below have to cope with that.
    QVERIFY(!aDialog.getPendingList());
    // Nothing to click; the slots do nothing.
    aDialog.saveSelectedHdl();
    aDialog.listBoxSelectHdl();
}
