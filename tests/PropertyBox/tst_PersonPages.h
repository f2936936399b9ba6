/*
 * Drives the property box much as a user does, by key strokes and clicks, and then compares the
 * controls, the Person and the prompts with what should have come of it. Each test builds its own
 * PropertyBoxFixture and loads the sample; a typical one then shows a person, edits through the
 * page helpers and calls applyHdl(). Message boxes take their answers from the shared
 * TestSupport::prompts(), pickers from a ModalDriver, and both must be queued before the action
 * that opens them. The field test is a table of function pairs, one to edit and one to read, so
 * the same reader checks the person before saving and after loading the file again.
 */
#pragma once
// The pages of a person on the sample database: every field edited through
// its control and applied reaches the person and the saved file; refusals
// lose nothing; memberships; the pages of the mode; the comment page.

#include "PropertyBoxFixture.h"

#include "Dialogs/DlgAddSomething.h"
#include "International/Country.h"
#include "International/Language.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "LogCapture.h"
#include "ModalDriver.h"
#include "PropertyBox/PropertyTab/PropertyTabItemMLE.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonContact.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonMemberships.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonWorkingRelations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

// The edit of one field through its control: returns the value the person
// should then hold.
using FieldEdit = std::function<QVariant(PropertyBoxFixture&)>;
using FieldRead = std::function<QVariant(Person*)>;
// QtTest stores the cells of a data table by meta type, so addColumn() and QFETCH accept these
// function types only once they are declared. The macro has to stand at namespace scope, ahead of
// its first use.
Q_DECLARE_METATYPE(FieldEdit)
Q_DECLARE_METATYPE(FieldRead)

class TestPersonPages : public QObject
{
    Q_OBJECT

    static const QString& amira()
    {
        // Built once and kept until the program ends, which is what makes returning a reference to
        // it valid.
        static const QString strName = QStringLiteral("Amira Albrecht");
        return strName;
    }

    // Sends real key events instead of calling setText(), because QLineEdit emits textEdited()
    // only for user input and not for text set by the program.
    static void type(QLineEdit* pEdit, const QString& strText)
    {
        // With the old text selected, the first key replaces it: "Amy" typed over "Amira" gives
        // "Amy", not "AmiraAmy".
        pEdit->selectAll();
        // An empty string would produce no key event at all and leave the old text standing, so
        // clearing a field takes the Delete key on the selection.
        if (strText.isEmpty())
            QTest::keyClick(pEdit, Qt::Key_Delete);
        else
            QTest::keyClicks(pEdit, strText);
    }

    // Both helpers ask the fixture on every call and keep no pointer, so a test that uses them
    // after an apply or a change of item works with the page that is current then.
    static PropertyTabPersonBasics* basics(PropertyBoxFixture& f) { return f.page<PropertyTabPersonBasics>(); }
    static PropertyTabPersonContact* contact(PropertyBoxFixture& f) { return f.page<PropertyTabPersonContact>(); }

    // Makes the edit function for a plain text field. The expected value is passed separately
    // because the page may split or trim what was typed: " AALBX " goes in, the list with "AALBX"
    // is expected.
    static FieldEdit typeInto(std::function<QLineEdit*(PropertyBoxFixture&)> fnEdit, const QString& strText,
                              const QVariant& aExpected)
    {
        // Everything is captured by value, since the function runs long after the table row was
        // built. The control itself is looked up only then, because no fixture exists while the
        // table is being filled.
        return [=](PropertyBoxFixture& f) {
            type(fnEdit(f), strText);
            return aExpected;
        };
    }

    // Keeps the order in which the person holds its languages, so a comparison also checks that
    // the preferred one comes first. English names make the result independent of the user
    // interface language.
    static QStringList languageNames(Person* pPerson)
    {
        QStringList strList;
        for (Language* pLanguage : pPerson->getLanguages())
            strList << pLanguage->getName(QLocale::English);
        return strList;
    }

    // Saves the sample, closes it and loads the file again.
    static Person* saveAndReload(PropertyBoxFixture& f, const QString& strName)
    {
        // A failed save ends here with a null pointer, so a caller's QVERIFY on the result covers
        // saving, closing and loading together.
        if (!f.pOrgaDB->save(false))
            return nullptr;
        // Answers a question that closing may ask; it has to be queued before close() is called.
        TestSupport::prompts().queueButton(QMessageBox::No);
        if (!f.pOrgaDB->close(true))
            return nullptr;
        // The fixture's database pointer is replaced, so lookups must go through f from here on. A
        // caller compares the returned person, not the one it held before: only the returned one
        // proves what is in the file.
        f.pOrgaDB = f.window()->getDatabases()->loadXMLDatabase(f.strSampleFile);
        return f.pOrgaDB ? f.person(strName) : nullptr;
    }

    // Finds an entry by the identity of its item and not by its text, so two items with equal
    // names are not confused. Returns null if the item is not listed; callers that use the result
    // without a check rely on the entry being there.
    static QListWidgetItem* entryOf(QListWidget* pList, const Item* pItem)
    {
        for (int i = 0; i < pList->count(); ++i)
            if (PropertyTab::getEntryItem(pList->item(i)) == pItem)
                return pList->item(i);
        return nullptr;
    }

    // The picker answers by selecting exactly these items.
    static void pick(ModalDriver& rDriver, const QList<Item*>& listItems)
    {
        // The function runs only once the dialog is open, while the click that opened it is still
        // waiting. That is why pick() comes before the click, and why the list is captured by
        // copy.
        rDriver.queue([listItems](DlgAddSomething* pDialog) {
            QListWidget* pList = pDialog->getList();
            // The picker opens with the person's present memberships selected; without clearing
            // them, they would be part of the answer too.
            pList->clearSelection();
            // An item the picker does not list is skipped silently, so the test notices it only by
            // the missing result.
            for (Item* pItem : listItems)
                if (QListWidgetItem* pEntry = entryOf(pList, pItem))
                    pEntry->setSelected(true);
            // Accepting comes last because it ends the dialog with the selection made up to this
            // point.
            pDialog->getOKButton()->click();
        });
    }

    // Returns the workgroup at position iSkip, counted from 0, among those the person neither
    // belongs to nor manages, or null if there are too few. Calls with 0 and 1 on an unchanged
    // person therefore give two different workgroups.
    static Workgroup* workgroupWithout(OrganizationDB* pOrgaDB, Person* pPerson, int iSkip)
    {
        for (Item* pItem : pOrgaDB->getWorkgroups().getMembersAsList(false))
        {
            // The cast is unchecked and relies on this collection holding workgroups only.
            auto* pWorkgroup = static_cast<Workgroup*>(pItem);
            // The counter stands last in the condition so that it goes down only for a workgroup
            // that fits. With iSkip 1 the first fit compares 1 with 0 and fails, leaving 0; the
            // second fit then matches.
            if (!pPerson->getWorkgroups().hasMember(pWorkgroup) && pWorkgroup->getManager() != pPerson &&
                iSkip-- == 0)
                return pWorkgroup;
        }
        return nullptr;
    }

private slots:
    // QtTest calls this before every test function and before every row of a data table, so no
    // test sees settings left by an earlier one, such as a stored dialog size.
    void init()
    {
        TestSupport::resetSettings();
        // Written after the reset, so that the reset cannot undo it.
        QSettings().setValue(QStringLiteral("Startup/CheckDBBeforeSaving"), false);
    }

    // Each row holds an edit, the matching reader and the name to find the person by after the
    // reload. That name stays the same even where the first or last name is changed, so those
    // edits must leave the user name alone.
    void everyFieldReachesThePersonAndTheFile_data()
    {
        QTest::addColumn<FieldEdit>("fnEdit");
        QTest::addColumn<FieldRead>("fnRead");
        QTest::addColumn<QString>("strFindAs");
        auto names = [](Person* p) { return QVariant(p->getFullNames()); };
        // The old user name stays first in the new list, and the person can still be found by it
        // after the reload. Both separators occur in one input and give three names.
        QTest::newRow("user names split at , and ; keeping empty parts")
            << typeInto([](PropertyBoxFixture& f) { return basics(f)->getUserNamesEdit(); },
                        "Amira Albrecht;Amira B. Albrecht,Ami Albrecht",
                        QStringList({"Amira Albrecht", "Amira B. Albrecht", "Ami Albrecht"}))
            << FieldRead(names) << amira();
        QTest::newRow("first name") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getFirstNameEdit(); },
                                                "Amy", "Amy")
                                    << FieldRead([](Person* p) { return QVariant(p->getFirstName()); }) << amira();
        QTest::newRow("middle initials")
            << typeInto([](PropertyBoxFixture& f) { return basics(f)->getMiddleInitialsEdit(); }, "B.", "B.")
            << FieldRead([](Person* p) { return QVariant(p->getMiddleInitials()); }) << amira();
        QTest::newRow("last name") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getLastNameEdit(); },
                                               "Albrecht-Berg", "Albrecht-Berg")
                                   << FieldRead([](Person* p) { return QVariant(p->getLastName()); }) << amira();
        // The blanks on both sides are typed on purpose; the stored list must hold the name
        // without them.
        QTest::newRow("short name trimmed")
            << typeInto([](PropertyBoxFixture& f) { return basics(f)->getShortNamesEdit(); }, " AALBX ",
                        QStringList({"AALBX"}))
            << FieldRead([](Person* p) { return QVariant(p->getShortNames()); }) << amira();
        QTest::newRow("login") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getLoginEdit(); }, "aalb",
                                           "aalb")
                               << FieldRead([](Person* p) { return QVariant(p->getLogin()); }) << amira();
        QTest::newRow("employee id")
            << typeInto([](PropertyBoxFixture& f) { return basics(f)->getEmployeeIDEdit(); }, "E-4711", "E-4711")
            << FieldRead([](Person* p) { return QVariant(p->getEmployeeID()); }) << amira();
        QTest::newRow("salutation")
            << typeInto([](PropertyBoxFixture& f) { return basics(f)->getSalutationEdit(); }, "Dr.", "Dr.")
            << FieldRead([](Person* p) { return QVariant(p->getSalutation()); }) << amira();
        QTest::newRow("title") << typeInto([](PropertyBoxFixture& f) { return basics(f)->getTitleEdit(); }, "PhD",
                                           "PhD")
                               << FieldRead([](Person* p) { return QVariant(p->getTitle()); }) << amira();
        QTest::newRow("position")
            << typeInto([](PropertyBoxFixture& f) { return basics(f)->getPositionEdit(); }, "Head of Finance",
                        "Head of Finance")
            << FieldRead([](Person* p) { return QVariant(p->getPosition()); }) << amira();
        // Splitting gives "Ostara", "  Berlin ", " ", "Hamburg " and an empty end. Trimming leaves
        // the third part empty as well, so three locations remain.
        QTest::newRow("locations split at , and ; dropping empty parts, trimmed")
            << typeInto([](PropertyBoxFixture& f) { return basics(f)->getLocationEdit(); },
                        "Ostara;  Berlin , ,Hamburg ;", QStringList({"Ostara", "Berlin", "Hamburg"}))
            << FieldRead([](Person* p) { return QVariant(p->getLocations()); }) << amira();
        // The company is a combo box, so the text goes into its line edit; this way a name that is
        // not among the choices can be entered too.
        QTest::newRow("company") << FieldEdit([](PropertyBoxFixture& f) {
            type(basics(f)->getCompanyBox()->lineEdit(), QStringLiteral("Other Company plc"));
            return QVariant(QStringLiteral("Other Company plc"));
        }) << FieldRead([](Person* p) { return QVariant(p->getCompany()); })
                                 << amira();
        // Turns "no birthday" into an invalid QDate, so one reader serves both birthday rows and
        // the unknown case can be compared like any other value.
        const FieldRead fnBirthday = [](Person* p) { return QVariant(p->isBirthdaySet() ? p->getBirthday() : QDate()); };
        QTest::newRow("birthday") << FieldEdit([](PropertyBoxFixture& f) {
            basics(f)->getBirthdayEdit()->setDate(QDate(1990, 5, 17));
            return QVariant(QDate(1990, 5, 17));
        }) << fnBirthday << amira();
        // One click is enough because the sample person starts with a known birthday; the click
        // therefore turns the check box on.
        QTest::newRow("birthday unknown") << FieldEdit([](PropertyBoxFixture& f) {
            basics(f)->getUnknownBirthdayCheckBox()->click();
            return QVariant(QDate());
        }) << fnBirthday << amira();
        // The enum travels as an int, which QVariant can hold and compare without a registration
        // of its own.
        QTest::newRow("sex") << FieldEdit([](PropertyBoxFixture& f) {
            basics(f)->getMaleRadio()->click();
            return QVariant(int(SEX_MALE));
        }) << FieldRead([](Person* p) { return QVariant(int(p->getSex())); })
                             << amira();
        QTest::newRow("status") << FieldEdit([](PropertyBoxFixture& f) {
            QComboBox* pBox = basics(f)->getStatusBox();
            // Picks an entry other than the current one, as choosing the same status again would
            // change nothing. If the present status is at index 0, index 1 is taken; at any other
            // index, or when it is not found (-1), index 0 is. The box needs at least two entries
            // for this.
            const int iIndex = pBox->findText(f.person(amira())->getStatus4Display()) == 0 ? 1 : 0;
            pBox->setCurrentIndex(iIndex);
            return QVariant(f.pOrgaDB->getPersonStatusFromLabel(pBox->itemText(iIndex)));
        }) << FieldRead([](Person* p) { return QVariant(p->getStatus()); })
                                << amira();
        QTest::newRow("country") << FieldEdit([](PropertyBoxFixture& f) {
            QComboBox* pBox = basics(f)->getCountryBox();
            // findText() gives -1 for a missing entry, which would clear the selection, and the
            // comparison with "Germany" would then fail.
            pBox->setCurrentIndex(pBox->findText(QStringLiteral("Germany")));
            return QVariant(QStringLiteral("Germany"));
        }) << FieldRead([](Person* p) { return QVariant(p->getCountryAsString(QLocale::English)); })
                                 << amira();
        QTest::newRow("e-mail") << typeInto([](PropertyBoxFixture& f) { return contact(f)->getEMailEdit(); },
                                            "amira@example.org", "amira@example.org")
                                << FieldRead([](Person* p) { return QVariant(p->getEMailAddress()); }) << amira();
        QTest::newRow("telephone numbers split at , and ; trimmed")
            << typeInto([](PropertyBoxFixture& f) { return contact(f)->getTelephoneEdit(); }, "+99 1; +99 2 ,+99 3",
                        QStringList({"+99 1", "+99 2", "+99 3"}))
            << FieldRead([](Person* p) { return QVariant(p->getTelephoneNumbers()); }) << amira();
        QTest::newRow("mobile") << typeInto([](PropertyBoxFixture& f) { return contact(f)->getMobileEdit(); },
                                            "+99 170 1", "+99 170 1")
                                << FieldRead([](Person* p) { return QVariant(p->getMobileNumber()); }) << amira();
        QTest::newRow("fax") << typeInto([](PropertyBoxFixture& f) { return contact(f)->getFaxEdit(); }, "+99 9",
                                         "+99 9")
                             << FieldRead([](Person* p) { return QVariant(p->getFax()); }) << amira();
        QTest::newRow("url") << typeInto([](PropertyBoxFixture& f) { return contact(f)->getURLEdit(); },
                                         "https://example.org/amira", "https://example.org/amira")
                             << FieldRead([](Person* p) { return QVariant(p->getURL()); }) << amira();
        // German is chosen as preferred and again among the additional languages, next to French.
        // The result must be German, French: the preferred one in front and not repeated.
        QTest::newRow("languages, preferred first and once") << FieldEdit([](PropertyBoxFixture& f) {
            QComboBox* pPreferred = contact(f)->getPreferredBox();
            pPreferred->setCurrentIndex(pPreferred->findText(QStringLiteral("German")));
            QListWidget* pList = contact(f)->getAdditionalList();
            // first() needs a match, so both names must be in the list of additional languages.
            for (const QString& strName : {QStringLiteral("French"), QStringLiteral("German")})
                pList->findItems(strName, Qt::MatchExactly).first()->setSelected(true);
            return QVariant(QStringList({"German", "French"}));
        }) << FieldRead(languageNames) << amira();
    }

    // Runs once for each row of the table, with a fresh fixture and a freshly loaded sample, so no
    // edit can influence the next.
    void everyFieldReachesThePersonAndTheFile()
    {
        QFETCH(FieldEdit, fnEdit);
        QFETCH(FieldRead, fnRead);
        QFETCH(QString, strFindAs);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(pPerson);
        QVERIFY(f.showItem(pPerson));
        // Showing a person must not change it. Without this check, the dirty flag tested after the
        // apply would prove nothing.
        QVERIFY(!pPerson->isDirty());
        const QVariant aExpected = fnEdit(f);
        // isVisibleTo() asks whether the button would show if the box did, so the answer does not
        // depend on the window being on screen. A visible button means that the page reported the
        // edit to the box.
        QVERIFY(f.box()->getApplyButton()->isVisibleTo(f.box()));
        f.box()->applyHdl();
        QVERIFY(!f.box()->getApplyButton()->isVisibleTo(f.box()));
        // Read from the object in memory first; a failure here lies in the apply, while one after
        // the reload lies in saving or loading.
        QCOMPARE(fnRead(pPerson), aExpected);
        QVERIFY(pPerson->isDirty());
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());
        // The page shows what was stored.
        QVERIFY(!basics(f)->isDirty());

        // From here on only the reloaded person counts.
        Person* pReloaded = saveAndReload(f, strFindAs);
        QVERIFY(pReloaded);
        QCOMPARE(fnRead(pReloaded), aExpected);
    }

    void anEmptyUserNameIsRefusedAndWritesNothing()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(f.showItem(pPerson));
        // A second, valid edit goes along with the bad one. The first name must still be "Amira"
        // at the end, which shows that the page checks the user name before it writes anything.
        type(basics(f)->getFirstNameEdit(), QStringLiteral("Amy"));
        type(basics(f)->getUserNamesEdit(), QString());
        // Forgets earlier prompts, so that last() can only be the one raised by this apply.
        TestSupport::prompts().clear();
        // The page is applied directly to see its return value, which applyHdl() is not asked for
        // here. The second attempt goes through the box and checks that the button stays for a
        // page that refused.
        QVERIFY(!basics(f)->apply());
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Applying Changes..."));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("There must be a user name given for this person."));
        f.box()->applyHdl();
        QVERIFY(f.box()->getApplyButton()->isVisibleTo(f.box()));
        QCOMPARE(pPerson->getFirstName(), QStringLiteral("Amira"));
        QCOMPARE(pPerson->getFullNames(), QStringList({amira()}));
        QVERIFY(!pPerson->isDirty());
    }

    // Unlike an empty user name, this refusal concerns one field only: the position typed with it
    // is stored, while the short names go back to the old ones.
    void aShortNameInUseAnsweredWithCancelKeepsTheStoredOnes()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        Person* pOther = f.person(QStringLiteral("Anna Albrecht"));
        // first() is called on this list below and must not meet an empty one.
        QVERIFY(pOther && !pOther->getShortNames().isEmpty());
        const QStringList strListStored = pPerson->getShortNames();
        QVERIFY(f.showItem(pPerson));
        type(basics(f)->getShortNamesEdit(), pOther->getShortNames().first());
        type(basics(f)->getPositionEdit(), QStringLiteral("Auditor"));
        TestSupport::prompts().clear();
        // Queues the cancelled answer to the question for another short name.
        TestSupport::prompts().queueText(QString(), false);
        f.box()->applyHdl();
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Short Name Already in Use..."));
        QCOMPARE(pPerson->getShortNames(), strListStored);
        QCOMPARE(pPerson->getPosition(), QStringLiteral("Auditor"));
        // The field no longer shows the rejected name but the stored list, joined with "; ".
        QCOMPARE(basics(f)->getShortNamesEdit()->text(), strListStored.join(QStringLiteral("; ")));
        QVERIFY(f.box()->getApplyButton()->isVisibleTo(f.box()));
    }

    void aLoginInUseIsRefused()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        Person* pOther = f.person(QStringLiteral("Anna Albrecht"));
        // With an empty login there would be no conflict, and type() would merely clear the field.
        QVERIFY(!pOther->getLogin().isEmpty());
        QVERIFY(f.showItem(pPerson));
        type(basics(f)->getLoginEdit(), pOther->getLogin());
        TestSupport::prompts().clear();
        f.box()->applyHdl();
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Setting Login..."));
        QCOMPARE(pPerson->getLogin(), QStringLiteral("amira.albrecht"));
    }

    void anImpossibleBirthdayIsNotTaken()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        const QDate aStored = pPerson->getBirthday();
        // Pins the value in the sample, so a change to the sample data shows up here and not as a
        // puzzling failure further down.
        QCOMPARE(aStored, QDate(1986, 3, 27));
        QVERIFY(f.showItem(pPerson));
        QDateEdit* pEdit = basics(f)->getBirthdayEdit();
        // The default format follows the locale; the keys typed below fit only day, month and year
        // in this order.
        pEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        pEdit->setFocus();
        pEdit->selectAll();
        QTest::keyClicks(pEdit, QStringLiteral("31.02.1986"));
        QTest::keyClick(pEdit, Qt::Key_Enter);
        // The edit holds a real date; the 31st of February never reaches the
        // person, and its birthday is not lost.
        QVERIFY(pEdit->date().isValid());
        // The test leaves open which real date the edit settles on: another month will do, or a
        // day up to the 28th in February.
        QVERIFY(pEdit->date().month() != 2 || pEdit->date().day() <= 28);
        // Gives the apply something to write even if the edit has returned to the stored birthday.
        type(basics(f)->getPositionEdit(), QStringLiteral("Auditor"));
        f.box()->applyHdl();
        QCOMPARE(pPerson->getPosition(), QStringLiteral("Auditor"));
        QVERIFY(pPerson->getBirthday().isValid());
        // Whatever date the edit shows must be the one stored, so page and person cannot drift
        // apart.
        QCOMPARE(pPerson->getBirthday(), pEdit->date());
        QVERIFY(pPerson->getBirthday().month() != 2 || pPerson->getBirthday().day() <= 28);
    }

    void shortNamesAreSplitAtSemicolons()
    {
        // The file of this database keeps one short name; the person holds
        // what the page split.
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(f.showItem(pPerson));
        QCOMPARE(basics(f)->getShortNamesLabel()->text(), QStringLiteral("Short name(s):"));
        QCOMPARE(basics(f)->getShortNamesEdit()->toolTip(), QStringLiteral("Separate multiple names with ';'"));
        // The blank after the semicolon belongs to the separator, not to the name: two names
        // without blanks are stored, and the field joins them again to the same text.
        type(basics(f)->getShortNamesEdit(), QStringLiteral("AALBX; AMIRA"));
        f.box()->applyHdl();
        QCOMPARE(pPerson->getShortNames(), QStringList({"AALBX", "AMIRA"}));
        QCOMPARE(basics(f)->getShortNamesEdit()->text(), QStringLiteral("AALBX; AMIRA"));
    }

    // The two radio buttons cannot show this value. An apply that took "no button checked" for a
    // choice would overwrite it, although the user only changed the title.
    void sexNineSurvivesAnApplyOfAnotherField()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        pPerson->setSex(SEX_NOT_APPLICABLE);
        // Clears the flag set by the preparation, so the person is shown as an unchanged one.
        pPerson->resetDirty();
        QVERIFY(f.showItem(pPerson));
        QVERIFY(!basics(f)->getFemaleRadio()->isChecked() && !basics(f)->getMaleRadio()->isChecked());
        const QString strStatus = pPerson->getStatus4Display();
        type(basics(f)->getTitleEdit(), QStringLiteral("Prof."));
        f.box()->applyHdl();
        QCOMPARE(pPerson->getTitle(), QStringLiteral("Prof."));
        QCOMPARE(int(pPerson->getSex()), int(SEX_NOT_APPLICABLE));
        // The status was not touched either and must come through the same apply unchanged.
        QCOMPARE(pPerson->getStatus4Display(), strStatus);
    }

    void workgroupMemberships()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        // Two different workgroups without any tie to the person, so every relation found later
        // was made by this test.
        Workgroup* pFirst = workgroupWithout(f.pOrgaDB, pPerson, 0);
        Workgroup* pSecond = workgroupWithout(f.pOrgaDB, pPerson, 1);
        QVERIFY(pFirst && pSecond);
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabPersonMemberships>();
        QVERIFY(pPage->getWorkgroupsRadio()->isChecked());
        QListWidget* pMembers = pPage->getWorkgroupMembers().pList;
        QListWidget* pManagers = pPage->getWorkgroupManagers().pList;

        // Added as manager: listed under both.
        ModalDriver aDriver;
        pick(aDriver, {pFirst});
        pPage->getWorkgroupManagers().pButtonAdd->click();
        QVERIFY(entryOf(pManagers, pFirst) && entryOf(pMembers, pFirst));
        // Added twice: listed once.
        pick(aDriver, {pFirst, pSecond});
        pPage->getWorkgroupMembers().pButtonAdd->click();
        pick(aDriver, {pSecond});
        pPage->getWorkgroupMembers().pButtonAdd->click();
        // Counts by text, since entryOf() stops at the first hit and would not reveal a second
        // entry.
        QCOMPARE(pMembers->findItems(entryOf(pMembers, pSecond)->text(), Qt::MatchExactly).count(), 1);
        f.box()->applyHdl();
        // Each relation is checked from the person and from the workgroup, because both sides keep
        // it and one could be updated without the other.
        QVERIFY(pFirst->getManager() == pPerson);
        QVERIFY(pPerson->getManagedWorkgroups().hasMember(pFirst));
        QVERIFY(pPerson->getWorkgroups().hasMember(pSecond));
        QVERIFY(pSecond->getMembers().hasMember(pPerson));

        // Removed under "Member of:": gone under "Manager of:" too; after the
        // apply neither side holds the manager relation.
        pPage = f.page<PropertyTabPersonMemberships>();
        pMembers = pPage->getWorkgroupMembers().pList;
        pManagers = pPage->getWorkgroupManagers().pList;
        // The remove button works on the selected entries, so the selection has to come first.
        entryOf(pMembers, pFirst)->setSelected(true);
        pPage->getWorkgroupMembers().pButtonRemove->click();
        QVERIFY(!entryOf(pManagers, pFirst));
        f.box()->applyHdl();
        QVERIFY(pFirst->getManager() != pPerson);
        QVERIFY(!pPerson->getManagedWorkgroups().hasMember(pFirst));
        QVERIFY(!pPerson->getWorkgroups().hasMember(pFirst));
        QVERIFY(!pFirst->getMembers().hasMember(pPerson));
    }

    // The counterpart to removal under "Member of:". Giving up the management keeps the
    // membership, whereas giving up the membership ends both.
    void removingOnlyTheManagementEndsItOnBothSides()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        Workgroup* pWorkgroup = workgroupWithout(f.pOrgaDB, pPerson, 0);
        // The relation is set up on the person directly, before the page is shown, so that the
        // page loads it as an existing one.
        QVERIFY(pPerson->addToWorkgroup(pWorkgroup, true, true, false));
        QCOMPARE(pWorkgroup->getManager(), pPerson);
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabPersonMemberships>();
        entryOf(pPage->getWorkgroupManagers().pList, pWorkgroup)->setSelected(true);
        pPage->getWorkgroupManagers().pButtonRemove->click();
        f.box()->applyHdl();
        QVERIFY(pWorkgroup->getManager() != pPerson);
        QVERIFY(!pPerson->getManagedWorkgroups().hasMember(pWorkgroup));
        QVERIFY(pPerson->getWorkgroups().hasMember(pWorkgroup));
    }

    // Pressing the add button alone counts as a change: the list stays as long as it was, and the
    // apply button appears all the same.
    void aCancelledPickerStillShowsApply()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        QVERIFY(f.showItem(f.person(amira())));
        auto* pPage = f.page<PropertyTabPersonMemberships>();
        ModalDriver aDriver;
        // Has to be in the queue before the click, which does not return until the dialog is
        // closed.
        aDriver.queue([](DlgAddSomething* pDialog) { pDialog->getCancelButton()->click(); });
        const int iBefore = pPage->getRoles().pList->count();
        pPage->getRolesRadio()->click();
        pPage->getRoles().pButtonAdd->click();
        QCOMPARE(pPage->getRoles().pList->count(), iBefore);
        QVERIFY(f.box()->getApplyButton()->isVisibleTo(f.box()));
    }

    void anApplyKeepsTheRolesAlreadyHeld()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        const QList<Item*> listRoles = f.pOrgaDB->getRoles().getMembersAsList(false);
        QVERIFY(listRoles.count() >= 2);
        Role* pHeld = static_cast<Role*>(listRoles.at(0));
        Role* pNew = static_cast<Role*>(listRoles.at(1));
        // Brings the person into a known state whatever the sample contains: the first role held,
        // the second not.
        if (!pPerson->getRoles().hasMember(pHeld))
            QVERIFY(pPerson->addToRole(pHeld, true));
        if (pPerson->getRoles().hasMember(pNew))
            QVERIFY(pPerson->removeRole(pNew, true));
        // Shown only after the roles are arranged, so the page starts from them.
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabPersonMemberships>();
        pPage->getRolesRadio()->click();
        ModalDriver aDriver;
        pick(aDriver, {static_cast<Item*>(pNew)});
        pPage->getRoles().pButtonAdd->click();
        f.box()->applyHdl();
        // The role held before the apply must not make the apply fail.
        QVERIFY(!f.box()->getApplyButton()->isVisibleTo(f.box()));
        QVERIFY(pPerson->getRoles().hasMember(pHeld));
        QVERIFY(pPerson->getRoles().hasMember(pNew));
        QVERIFY(pHeld->getMembers().hasMember(pPerson));
    }

    // With a single department allowed, becoming manager of another one clears the member list on
    // the page at once. Only the lists are checked; nothing is applied.
    void aOneDepartmentDatabaseEmptiesTheMemberList()
    {
        PropertyBoxFixture f;
        // Set before the sample is loaded and the page is filled, so both happen under this rule.
        f.window()->aSettings.setPersonsAndMaterialsCanBeInMultipleDepartments(false);
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabPersonMemberships>();
        QListWidget* pMembers = pPage->getDepartmentMembers().pList;
        QCOMPARE(pMembers->count(), 1);
        Item* pOld = PropertyTab::getEntryItem(pMembers->item(0));
        // Two departments are offered to the picker although only one may end up in the manager
        // list, which is how the limit is put to the test.
        QList<Item*> listOthers;
        for (Item* pDepartment : f.pOrgaDB->getDepartments().getMembersAsList(false))
            if (pDepartment != pOld && listOthers.count() < 2)
                listOthers << pDepartment;
        ModalDriver aDriver;
        pick(aDriver, listOthers);
        pPage->getDepartmentsRadio()->click();
        pPage->getDepartmentManagers().pButtonAdd->click();
        QCOMPARE(pMembers->count(), 0);
        QCOMPARE(pPage->getDepartmentManagers().pList->count(), 1);
    }

    void departmentListsChangeOnlyWhereTheUserChangedThem()
    {
        PropertyBoxFixture f;
        f.window()->aSettings.setPersonsAndMaterialsCanBeInMultipleDepartments(false);
        QVERIFY(f.loadSample());
        Department* pBoard = f.pOrgaDB->getDepartmentBySortKey(QStringLiteral("Board"));
        QVERIFY(pBoard && pBoard->getManager());
        // The person is taken from the department and not by name, so the test does not depend on
        // who manages it.
        Person* pPerson = pBoard->getManager();
        Department* pOther = nullptr;
        for (Item* pItem : f.pOrgaDB->getDepartments().getMembersAsList(false))
            if (pItem != pBoard && !pOther)
                pOther = static_cast<Department*>(pItem);
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabPersonMemberships>();
        pPage->getDepartmentsRadio()->click();
        QListWidget* pMembers = pPage->getDepartmentMembers().pList;
        QListWidget* pManagers = pPage->getDepartmentManagers().pList;
        QVERIFY(entryOf(pManagers, pBoard));
        // A manager need not be listed as a member. If he is not, he is added first, since the
        // removal below needs an entry to select.
        if (!entryOf(pMembers, pBoard))
        {
            ModalDriver aDriver;
            pick(aDriver, {pBoard});
            pPage->getDepartmentMembers().pButtonAdd->click();
        }
        // Leaving Board's members leaves its management alone.
        entryOf(pMembers, pBoard)->setSelected(true);
        pPage->getDepartmentMembers().pButtonRemove->click();
        QVERIFY(!entryOf(pMembers, pBoard));
        QVERIFY(entryOf(pManagers, pBoard));
        ModalDriver aDriver;
        pick(aDriver, {pOther});
        pPage->getDepartmentMembers().pButtonAdd->click();
        QVERIFY(entryOf(pMembers, pOther));

        // Apply asks at most once about each department.
        TestSupport::prompts().clear();
        // More answers than the one question allowed, so that a superfluous question is answered,
        // recorded and counted below.
        for (int i = 0; i < 4; ++i)
            TestSupport::prompts().queueButton(QMessageBox::Yes);
        f.box()->applyHdl();
        QStringList strListAsked;
        for (const PromptRecord& rRecord : TestSupport::prompts().records())
            strListAsked << rRecord.strText;
        // On failure the message shows the texts of all the questions asked, which tells what was
        // asked too often.
        QVERIFY2(strListAsked.count() <= 1, qPrintable(strListAsked.join(QStringLiteral("\n---\n"))));
        // With one department per person, the Yes to the move takes the
        // person out of Board, its management too.
        QVERIFY(pPerson->getDepartments().hasMember(pOther));
        QVERIFY(!pPerson->getDepartments().hasMember(pBoard));
    }

    void aPersonHasItsPagesInOrder()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(f.showItem(pPerson));
        QTabWidget* pTabs = f.box()->getTabWidget();
        // Only the first three positions are fixed; the relations page may stand anywhere behind
        // them. The last tab carries an icon in place of a text, hence the empty label.
        QCOMPARE(f.tabLabels().mid(0, 3), QStringList({"&Basics", "&Contact", "&Groups"}));
        QVERIFY(f.tabLabels().contains(QStringLiteral("&Relations")));
        QCOMPARE(f.tabLabels().last(), QString());
        QVERIFY(!pTabs->tabIcon(pTabs->count() - 1).isNull());
        QVERIFY(qobject_cast<PropertyTabItemMLE*>(pTabs->widget(pTabs->count() - 1)));
        // Measured from the top of the tab widget, so the check holds whatever height the part
        // above it has.
        QCOMPARE(f.box()->height(), pTabs->y() + 312 + 24);

        // Rebuilding the mode keeps its tab.
        pTabs->setCurrentIndex(2);
        f.showItem(pPerson, true);
        // Waits with the event loop running, as the tab may be selected again only after
        // showItem() has returned.
        QTRY_COMPARE(f.box()->getTabWidget()->currentIndex(), 2);
    }

    // The Yes must write to the person being left and not to the one about to be shown, so the old
    // page has to be applied before its item is exchanged.
    void unappliedChangesAreOfferedBeforeAnotherItemIsShown()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        Person* pOther = f.person(QStringLiteral("Anna Albrecht"));
        QVERIFY(f.showItem(pPerson));
        type(basics(f)->getTitleEdit(), QStringLiteral("Dipl.-Ing."));
        TestSupport::prompts().clear();
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        QVERIFY(f.showItem(pOther));
        // Exactly one question, however many pages the box holds.
        QCOMPARE(TestSupport::prompts().count(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Confirm Changes"));
        QCOMPARE(pPerson->getTitle(), QStringLiteral("Dipl.-Ing."));
        QCOMPARE(basics(f)->getPerson(), pOther);
    }

    void aFailingPageLeavesTheOthersApplied()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(f.showItem(pPerson));
        type(basics(f)->getTitleEdit(), QStringLiteral("MBA"));
        auto* pComment = f.page<PropertyTabItemMLE>();
        // The text makes this page dirty while it still has its item; otherwise the apply would
        // have no reason to deal with it.
        pComment->getEditor()->setPlainText(QStringLiteral("lost"));
        // The comment page loses its item: its apply fails.
        pComment->setItem(nullptr);
        // Has to exist before the apply, whose warning it is meant to catch.
        LogCapture aLog;
        f.box()->applyHdl();
        QCOMPARE(pPerson->getTitle(), QStringLiteral("MBA"));
        QVERIFY(aLog.warnings().contains(QStringLiteral("pItem is NULL")));
        // One failed page is enough to keep the button, even though the title was stored.
        QVERIFY(f.box()->getApplyButton()->isVisibleTo(f.box()));
        // Every page was reloaded: the basics page is clean again.
        QVERIFY(!basics(f)->isDirty());
        QCOMPARE(basics(f)->getTitleEdit()->text(), QStringLiteral("MBA"));
    }

    void aDatabaseThatCannotBeSavedOffersNoEdits()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // Reader access: nothing can be saved.
        f.pOrgaDB->getDatabaseACLPointer()->setValues(3, 0);
        QVERIFY(!f.pOrgaDB->isSavingAllowed());
        Person* pPerson = f.person(amira());
        QVERIFY(f.showItem(pPerson));
        QVERIFY(basics(f)->getTitleEdit()->isReadOnly());
        QVERIFY(!f.page<PropertyTabPersonMemberships>()->getWorkgroupMembers().pButtonAdd->isEnabled());
        // Even a direct request for the button is turned down and reported as false, so no path
        // leads to an apply.
        QVERIFY(!basics(f)->showApplyButton(true));
        QVERIFY(!f.box()->getApplyButton()->isVisibleTo(f.box()));
    }

    // Follows the lock through its states: plain text is editable, formatted content is locked
    // behind a button, a No keeps the lock, and a Yes lifts it without counting as a change.
    void theCommentPageLocksNotesContent()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        QVERIFY(f.showItem(pPerson));
        auto* pComment = f.page<PropertyTabItemMLE>();
        QVERIFY(pComment->getEditor()->isEnabled());
        QCOMPARE(pComment->getEditor()->height(), 224);
        QVERIFY(pComment->getEditButton()->isHidden());

        // Comments with more than plain text.
        QVERIFY(pPerson->setComments(QStringLiteral("<b>Notes</b> text"), false));
        pComment->setItem(pPerson);
        pComment->setItem(pPerson);
        QVERIFY(!pComment->getEditor()->isEnabled());
        // The editor is 25 lower than before (224 - 199) while the button is shown, and gets its
        // full height back once unlocked.
        QCOMPARE(pComment->getEditor()->height(), 199);
        QVERIFY(!pComment->getEditButton()->isHidden());
        TestSupport::prompts().clear();
        TestSupport::prompts().queueButton(QMessageBox::No);
        pComment->getEditButton()->click();
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Overwriting Multimedia Content?"));
        // With No as the default, confirming the box by the Enter key does not give up the
        // formatted content.
        QCOMPARE(TestSupport::prompts().last().eDefaultButton, QMessageBox::No);
        QVERIFY(!pComment->getEditor()->isEnabled());
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        pComment->getEditButton()->click();
        QVERIFY(pComment->getEditor()->isEnabled());
        QCOMPARE(pComment->getEditor()->height(), 224);
        // Unlocking alone changes nothing that could be applied; the button comes with the first
        // change of the text.
        QVERIFY(!f.box()->getApplyButton()->isVisibleTo(f.box()));
        pComment->getEditor()->setPlainText(QStringLiteral("plain now"));
        QVERIFY(f.box()->getApplyButton()->isVisibleTo(f.box()));
        f.box()->applyHdl();
        QCOMPARE(pPerson->getComments(), QStringLiteral("plain now"));
        // The comments still count as rich text, yet the editor is open. The lock therefore
        // depends on what the content holds and not on this flag.
        QVERIFY(pPerson->isCommentsRichText());
        QVERIFY(f.page<PropertyTabItemMLE>()->getEditor()->isEnabled());
    }

    void thePickerListsPreselectsAndKeepsItsSize()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(amira());
        Workgroup* pWorkgroup = workgroupWithout(f.pOrgaDB, pPerson, 0);
        // Makes sure there is at least one membership to preselect.
        QVERIFY(pPerson->addToWorkgroup(pWorkgroup, false, true, false));
        // Declared outside the block because the size is compared after the dialog is gone. The
        // block destroys the first dialog, and by then its size must be in the settings.
        QSize aEnlarged;
        {
            DlgAddSomething aDialog(nullptr);
            // The size used without a stored one; it holds because init() resets the settings.
            QCOMPARE(aDialog.size(), QSize(354, 328));
            QCOMPARE(aDialog.windowTitle(), QStringLiteral("Add..."));
            aDialog.setPersonWorkgroups(pPerson);
            // The list offers all workgroups, including those the person already belongs to, and
            // marks the latter by selection.
            QCOMPARE(aDialog.getList()->count(), f.pOrgaDB->getWorkgroups().count());
            const QList<void*> listSelected = aDialog.getSelectedEntryList();
            QCOMPARE(listSelected.count(), pPerson->getWorkgroups().count());
            // The entries hold an Item pointer as void*. The cast to Item* comes first because a
            // base class part may lie at another address than the whole object, and void* compares
            // bare addresses.
            QVERIFY(listSelected.contains(static_cast<void*>(static_cast<Item*>(pWorkgroup))));
            aDialog.getDeselectAllButton()->click();
            QVERIFY(aDialog.getSelectedEntryList().isEmpty());
            aDialog.getSelectAllButton()->click();
            QCOMPARE(aDialog.getSelectedEntries().count(), aDialog.getList()->count());
            // No person means an empty list, not the entries of the person before.
            aDialog.setPersonWorkgroups(nullptr);
            QCOMPARE(aDialog.getList()->count(), 0);
            // Shown first because Qt holds back the resize event of a hidden widget, and the
            // buttons would not have moved yet.
            aDialog.show();
            aDialog.resize(500, 420);
            // bottom() of a QRect is top + height - 1, so 1 is added to get the edge: it lies at
            // 415 in a height of 420. The right edge of the OK button is found the same way, at
            // 496 of 500.
            QCOMPARE(aDialog.getCancelButton()->geometry().bottom() + 1, 420 - 5);
            QCOMPARE(aDialog.getOKButton()->geometry().bottom() + 1, aDialog.getCancelButton()->y() - 5);
            QCOMPARE(aDialog.getOKButton()->geometry().right() + 1, 500 - 4);
            aEnlarged = aDialog.size();
        }
        QCOMPARE(QSettings().value(QStringLiteral("Windows/DlgAddSomething/size")).toSize(), aEnlarged);
        // A new dialog must take over the stored size, 500 by 420, in place of the initial one.
        DlgAddSomething aNext(nullptr);
        QCOMPARE(aNext.size(), aEnlarged);
    }
};
