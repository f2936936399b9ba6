/*
 * Checks what happens to names in a list that no item in the database bears. The
 * buildOrRemoveUnknown methods keep known names, and for an unknown one they either create an item
 * or drop the name. The bool passed last decides: if it is true, items are created without a
 * question, otherwise DlgUnknownObject asks. The tests therefore queue their answers in a
 * ModalDriver before the call, then check both the returned names and the items in the database.
 * Several later tests build the dialog themselves and call accept() directly, without a driver.
 */
#include "tst_OrgaDBUnknownNames.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "LogCapture.h"
#include "OrgaDBFixture.h"
#include "DialogAnswers.h"

#include <QtTest>

namespace
{
// Fixture for tests in which the database itself creates the items, as it does for unknown names.
class OwnItemsFixture : public OrgaDBFixture
{
public:
    // The destructor of a derived class runs before that of its base, so the database still exists
    // here. In the base's destructor or later it would depend on when the database itself goes.
    ~OwnItemsFixture() { db()->deleteListElementsPhysically(); }
};

// Turns "A|B" into the list of A and B. Empty parts are kept, so "A||B" has three entries with an
// empty one in the middle, which emptyEntryEndsOrIsSkipped() relies on.
QStringList names(const char* pszNames)
{
    return QString::fromUtf8(pszNames).split(QLatin1Char('|'));
}
} // namespace

void TestOrgaDBUnknownNames::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestOrgaDBUnknownNames::emptyListLeavesAnswer()
{
    OwnItemsFixture aFixture;
    // The answer is tried as true and as false, since a method that wrote a fixed value into it
    // would pass one of the two checks by chance.
    bool bAnswer = true;
    QVERIFY(aFixture.db()->buildOrRemoveUnknownPersons(nullptr, QStringList(), &bAnswer).isEmpty());
    QVERIFY(bAnswer);
    bAnswer = false;
    QVERIFY(aFixture.db()->buildOrRemoveUnknownWorkgroups(nullptr, QStringList(), &bAnswer).isEmpty());
    QVERIFY(!bAnswer);
    QVERIFY(!aFixture.db()->isGenerateMissing());
}

void TestOrgaDBUnknownNames::generateAnswerCreatesWithoutQuestion()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    ModalDriver aDriver;
    Person* pAda = pDB->createAPerson(QStringLiteral("Ada Voss"), nullptr);
    // True means that the user has already agreed to have missing items generated. No dialog may
    // appear, so none is answered in the driver either.
    bool bAnswer = true;
    const QStringList strListResult =
        pDB->buildOrRemoveUnknownPersons(nullptr, names("Ada Voss|Eva Holt|Bo Berg"), &bAnswer);
    QCOMPARE(strListResult, names("Ada Voss|Eva Holt|Bo Berg"));
    QVERIFY(aDriver.titlesOf<DlgUnknownObject>().isEmpty());
    QVERIFY(bAnswer);
    // The agreement is carried from call to call in the caller's bool. The database's own flag has
    // to be off again afterwards, or it would also hold for a later, unrelated paste.
    QVERIFY(!pDB->isGenerateMissing());
    // Ada existed before, Eva and Bo are new, which makes 3 and not 4. The next check compares the
    // pointer to show that Ada was kept and not replaced.
    QCOMPARE(pDB->getPersons().count(), 3);
    QCOMPARE(pDB->getPersonByFullName(QStringLiteral("Ada Voss"), true), pAda);
    QVERIFY(pDB->getPersonByFullName(QStringLiteral("Bo Berg"), true)->isNew());

    QCOMPARE(pDB->buildOrRemoveUnknownMaterials(nullptr, names("Beamer"), &bAnswer), names("Beamer"));
    QVERIFY(pDB->getMaterialByName(QStringLiteral("Beamer")));
    QCOMPARE(pDB->buildOrRemoveUnknownWorkgroups(nullptr, names("Team"), &bAnswer), names("Team"));
    // A workgroup made for an unknown name gets type 99, whatever the name is; the list has no
    // place for a type.
    QCOMPARE(pDB->getWorkgroupByName(QStringLiteral("Team"))->getWorkgroupType(), 99);
    // The creation still asks about a missing parent department.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QCOMPARE(pDB->buildOrRemoveUnknownDepartments(nullptr, names("Sales\\East"), &bAnswer), names("Sales\\East"));
    QVERIFY(pDB->getDepartmentBySortKey(QStringLiteral("Sales\\East")));
    QVERIFY(aDriver.titlesOf<DlgUnknownObject>().isEmpty());
}

void TestOrgaDBUnknownNames::generateBoxHoldsForTheRestOfThePaste()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    ModalDriver aDriver;
    // One answer is queued, OK with the box for generating ticked. It settles Ada, and Eva is then
    // created without a question. The answer also reaches bAnswer, which was false before.
    aDriver.queue(DialogAnswers::unknownOk(true));
    bool bAnswer = false;
    QCOMPARE(pDB->buildOrRemoveUnknownPersons(nullptr, names("Ada Voss|Eva Holt"), &bAnswer),
             names("Ada Voss|Eva Holt"));
    QCOMPARE(aDriver.titlesOf<DlgUnknownObject>(), QStringList(QStringLiteral("Unknown Person")));
    QVERIFY(bAnswer);
    QVERIFY(!pDB->isGenerateMissing());
    // The same paste resolves its next list with the same answer.
    QCOMPARE(pDB->buildOrRemoveUnknownPersons(nullptr, names("Bo Berg"), &bAnswer), names("Bo Berg"));
    // It is still one dialog in all: the second call received bAnswer as true and created Bo
    // without asking.
    QCOMPARE(aDriver.titlesOf<DlgUnknownObject>().count(), 1);
    QCOMPARE(pDB->getPersons().count(), 3);
    QVERIFY(pDB->getPersonByFullName(QStringLiteral("Ada Voss"), true)->isNew());
}

void TestOrgaDBUnknownNames::emptyEntryEndsOrIsSkipped()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->createAPerson(QStringLiteral("Ada Voss"), nullptr);
    pDB->createAPerson(QStringLiteral("Bo Berg"), nullptr);
    pDB->createAWorkgroup(QStringLiteral("Team"), QStringList(), 99, QString(), nullptr, false, false);
    pDB->createAWorkgroup(QStringLiteral("Board"), QStringList(), 99, QString(), nullptr, false, false);
    // An empty entry ends the list for persons but is skipped for workgroups. So Bo Berg is lost
    // although he exists, while Board behind the empty entry is kept. The blanks before Ada's name
    // are trimmed.
    QCOMPARE(pDB->buildOrRemoveUnknownPersons(nullptr, names("  Ada Voss||Bo Berg"), nullptr), names("Ada Voss"));
    QCOMPARE(pDB->buildOrRemoveUnknownWorkgroups(nullptr, names("Team||Board"), nullptr), names("Team|Board"));
    // An entry with several names of one workgroup is kept whole.
    QCOMPARE(pDB->buildOrRemoveUnknownWorkgroups(nullptr, names("Unknown;Board"), nullptr), names("Unknown;Board"));
}

void TestOrgaDBUnknownNames::teamPartRemovedBeforeOffer()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    aDriver.queue(DialogAnswers::unknownOk());
    // The team is cut off at the slash before the name is offered. The returned list has the
    // shortened name too, so the caller must go on with the result and not with its own list.
    QCOMPARE(pDB->buildOrRemoveUnknownPersons(nullptr, names("Ada Voss/Sales"), nullptr), names("Ada Voss"));
    QCOMPARE(aDriver.textsOf<DlgUnknownObject>(), QStringList(QStringLiteral("Ada Voss")));
    Person* pAda = pDB->getPersonByFullName(QStringLiteral("Ada Voss"), true);
    QVERIFY(pAda);
    QCOMPARE(pAda->getFirstName(), QStringLiteral("Ada"));
    QCOMPARE(pAda->getLastName(), QStringLiteral("Voss"));
    // A person made in the dialog is saved with the next save.
    QVERIFY(pAda->isNew() && pAda->isDirty());
}

void TestOrgaDBUnknownNames::roleParameterFromDelimiter()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    bool bAnswer = true;
    // The first slash alone separates name and parameter: "Leader/Project X/2" is the role Leader
    // with the parameter "Project X/2", in which the second slash stays.
    QCOMPARE(pDB->buildOrRemoveUnknownRoles(nullptr, names("Leader/Project X/2"), &bAnswer),
             names("Leader/Project X/2"));
    Role* pRole = pDB->getRoleByName(QStringLiteral("Leader/Project X/2"));
    QVERIFY(pRole);
    QCOMPARE(pRole->getName(false, false, false), QStringLiteral("Leader"));
    // Through the question: the parameter comes from the second field.
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    aDriver.queue(DialogAnswers::unknownOk());
    QCOMPARE(pDB->buildOrRemoveUnknownRoles(nullptr, names("Tester/QA"), nullptr), names("Tester/QA"));
    QCOMPARE(aDriver.titlesOf<DlgUnknownObject>(), QStringList(QStringLiteral("Unknown Role")));
    QCOMPARE(aDriver.textsOf<DlgUnknownObject>(), QStringList(QStringLiteral("Tester")));
    QVERIFY(pDB->getRoleByName(QStringLiteral("Tester/QA")));
}

void TestOrgaDBUnknownNames::cancelDropsThatNameOnly()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    ModalDriver aDriver;
    // The answers are used in the order they were queued: cancel for Beamer, OK for Laptop.
    // Cancelling does not end the list, so two dialogs appear and Laptop is still created.
    aDriver.queue(DialogAnswers::unknownCancel());
    aDriver.queue(DialogAnswers::unknownOk());
    QCOMPARE(pDB->buildOrRemoveUnknownMaterials(nullptr, names("Beamer|Laptop"), nullptr), names("Laptop"));
    QCOMPARE(aDriver.titlesOf<DlgUnknownObject>().count(), 2);
    QCOMPARE(aDriver.titlesOf<DlgUnknownObject>().first(), QStringLiteral("Unknown Material Resource"));
    QVERIFY(!pDB->getMaterialByName(QStringLiteral("Beamer")));
    QVERIFY(pDB->getMaterialByName(QStringLiteral("Laptop")));
}

void TestOrgaDBUnknownNames::departmentMembersMaterialOrPerson()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->createAMaterial(QStringLiteral("Beamer"), QStringList(), QString(), 0.0, QString(), nullptr);
    ModalDriver aDriver;
    // One answer is enough. Beamer is found as a material and kept without a question; Eva Holt is
    // neither person nor material and is offered as a person.
    aDriver.queue(DialogAnswers::unknownOk());
    QCOMPARE(pDB->buildOrRemoveUnknownPersonsAndMaterials(nullptr, names("Beamer|Eva Holt"), nullptr),
             names("Beamer|Eva Holt"));
    QCOMPARE(aDriver.titlesOf<DlgUnknownObject>(), QStringList(QStringLiteral("Unknown Person")));
    QVERIFY(pDB->getPersonByFullName(QStringLiteral("Eva Holt"), true));
}

void TestOrgaDBUnknownNames::singlePersonSplitAtSemicolon()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    aDriver.queue(DialogAnswers::unknownCancel());
    aDriver.queue(DialogAnswers::unknownOk());
    // One text can hold several names. It is split at the semicolon and each part is asked about
    // separately: Ada is cancelled and Eva accepted, so "Eva Holt" is what remains of the text.
    QCOMPARE(pDB->buildOrRemoveUnknownPerson(nullptr, QStringLiteral("Ada Voss;Eva Holt"), nullptr),
             QStringLiteral("Eva Holt"));
    QCOMPARE(aDriver.textsOf<DlgUnknownObject>(), names("Ada Voss|Eva Holt"));
    // Eva exists by now, so her name is returned at once and no answer is needed.
    QCOMPARE(pDB->buildOrRemoveUnknownPerson(nullptr, QStringLiteral("Eva Holt"), nullptr),
             QStringLiteral("Eva Holt"));
    // The unanswered question is closed: the name is dropped.
    QCOMPARE(pDB->buildOrRemoveUnknownWorkgroup(nullptr, QStringLiteral("Team"), nullptr), QString());
    QVERIFY(!pDB->getWorkgroupByName(QStringLiteral("Team")));
}

void TestOrgaDBUnknownNames::dialogFillsFields_data()
{
    // The kind travels as an int and is cast back in the test, so the enum needs no registration
    // with Qt's meta-type system.
    QTest::addColumn<int>("eKind");
    QTest::addColumn<QString>("strName");
    // These are the texts of the four edits in order. What they hold depends on the kind: path and
    // name, name and parameter, or full, first, middle and last name. Edits a kind does not use
    // are expected to be empty.
    QTest::addColumn<QStringList>("strListFields");
    QTest::addColumn<QString>("strResolved");
    // The path keeps its closing delimiter, so the first two fields joined give the whole name
    // again: "A\B\" and "C" make "A\B\C".
    QTest::newRow("department with path") << int(UNKNOWN_OBJECT_DEPARTMENT) << "A\\B\\C"
                                          << QStringList{"A\\B\\", "C", "", ""} << "A\\B\\C";
    QTest::newRow("department without path") << int(UNKNOWN_OBJECT_DEPARTMENT) << "Sales"
                                             << QStringList{"", "Sales", "", ""} << "Sales";
    // The dialog itself keeps the team in the full name and leaves it out of the three parts.
    // Cutting it from the name is done by the list method before it opens the dialog.
    QTest::newRow("person with team") << int(UNKNOWN_OBJECT_PERSON) << "Anna Maria Berg/Sales"
                                      << QStringList{"Anna Maria Berg/Sales", "Anna", "Maria", "Berg"}
                                      << "Anna Maria Berg/Sales";
    // A single word is taken as the last name; first and middle name stay empty.
    QTest::newRow("person, one word") << int(UNKNOWN_OBJECT_PERSON) << "Berg" << QStringList{"Berg", "", "", "Berg"}
                                      << "Berg";
    QTest::newRow("role with parameter") << int(UNKNOWN_OBJECT_ROLE) << "Leader/Project X/2"
                                         << QStringList{"Leader", "Project X/2", "", ""} << "Leader/Project X/2";
    // The edit shows the name as it was passed, with its blank at the end; getObjectName() trims
    // it.
    QTest::newRow("workgroup") << int(UNKNOWN_OBJECT_WORKGROUP) << "Team " << QStringList{"Team ", "", "", ""}
                               << "Team";
}

void TestOrgaDBUnknownNames::dialogFillsFields()
{
    QFETCH(int, eKind);
    QFETCH(QString, strName);
    QFETCH(QStringList, strListFields);
    QFETCH(QString, strResolved);
    OwnItemsFixture aFixture;
    DlgUnknownObject aDialog(nullptr, aFixture.db(), static_cast<UNKNOWN_OBJECT_TYPES>(eKind), strName);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(aDialog.getEdit(i)->text(), strListFields.at(i));
    QCOMPARE(aDialog.getObjectName(), strResolved);
}

void TestOrgaDBUnknownNames::dialogTryNewSpelling()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    pDB->createAMaterial(QStringLiteral("Beamer"), QStringList(), QString(), 0.0, QString(), nullptr);
    {
        DlgUnknownObject aDialog(nullptr, pDB, UNKNOWN_OBJECT_MATERIAL, QStringLiteral("Beamr"));
        // With this box ticked accept() looks the name up instead of creating an item. "Beamr" is
        // unchanged and still unknown, so it has to warn and return without closing.
        aDialog.getTryNewSpellingBox()->setChecked(true);
        aDialog.accept();
        // Still unknown: warned, the dialog stays, the box is reset.
        QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The material resource is still unknown!"));
        QVERIFY(!aDialog.getTryNewSpellingBox()->isChecked());
        QVERIFY(!aDialog.getTryNewSpellingBox()->isEnabled());
        // The result is still 0, the value from before closing, so accept() has not ended the
        // dialog.
        QCOMPARE(aDialog.result(), 0);
        aDialog.getEdit(0)->setText(QStringLiteral("Beamer"));
        // setChecked() also works on a disabled box, so this step does not depend on whether the
        // new text has enabled it again.
        aDialog.getTryNewSpellingBox()->setChecked(true);
        aDialog.accept();
        // The dialog ends with QMessageBox::Ok and not with QDialog::Accepted, so a caller has to
        // compare with that value.
        QCOMPARE(aDialog.result(), int(QMessageBox::Ok));
        QCOMPARE(aDialog.getObjectName(), QStringLiteral("Beamer"));
    }
    // The corrected name led to the existing material; no second one was made.
    QCOMPARE(pDB->getMaterials().count(), 1);
}

void TestOrgaDBUnknownNames::dialogEnablingAndEmptyName()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    DlgUnknownObject aPerson(nullptr, pDB, UNKNOWN_OBJECT_PERSON, QStringLiteral("Ada Voss"));
    // The text is changed by key events as a user would do it. QLineEdit emits textEdited() for
    // these but not for setText(), so the enabling is tested whichever signal drives it.
    QTest::keyClick(aPerson.getEdit(0), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(aPerson.getEdit(0), Qt::Key_Delete);
    QVERIFY(!aPerson.getOKButton()->isEnabled());
    QVERIFY(!aPerson.getTryNewSpellingBox()->isEnabled());
    QTest::keyClicks(aPerson.getEdit(0), QStringLiteral("B"));
    QVERIFY(aPerson.getOKButton()->isEnabled());
    QVERIFY(aPerson.getTryNewSpellingBox()->isEnabled());

    DlgUnknownObject aWorkgroup(nullptr, pDB, UNKNOWN_OBJECT_WORKGROUP, QString());
    // accept() is called directly here, past the state of the OK button, so it has to check for an
    // empty name itself: it warns, stays open and creates nothing.
    aWorkgroup.accept();
    QCOMPARE(aWorkgroup.result(), 0);
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There must be a name given for this workgroup."));
    QCOMPARE(pDB->getWorkgroups().count(), 0);
}

void TestOrgaDBUnknownNames::dialogNamesOnlyCreatesNothing()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    // This kind is there to split a name into its parts: "Ada K Voss" gives Ada, K and Voss, and
    // accepting creates no person.
    DlgUnknownObject aDialog(nullptr, pDB, UNKNOWN_OBJECT_PERSON_NAMES_ONLY, QStringLiteral("Ada K Voss"));
    // isHidden() tells whether a widget was hidden on purpose. The dialog is not shown in this
    // test, so isVisible() would be false for its other widgets as well and prove nothing.
    QVERIFY(aDialog.getGenerateBox()->isHidden());
    QVERIFY(aDialog.getTryNewSpellingBox()->isHidden());
    // The box is ticked although it is hidden, to show that accept() takes no notice of it for
    // this kind: the database's flag is still off at the end.
    aDialog.getGenerateBox()->setChecked(true);
    aDialog.accept();
    QCOMPARE(aDialog.result(), int(QMessageBox::Ok));
    QCOMPARE(aDialog.getFirstNames(), QStringLiteral("Ada"));
    QCOMPARE(aDialog.getMiddleInitial(), QStringLiteral("K"));
    QCOMPARE(aDialog.getLastName(), QStringLiteral("Voss"));
    QCOMPARE(pDB->getPersons().count(), 0);
    QVERIFY(!pDB->isGenerateMissing());
}

void TestOrgaDBUnknownNames::editedNameOfAnExistingItemCreatesNothing()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    Person* pAda = pDB->createAPerson(QStringLiteral("Ada Voss"), nullptr);
    QVERIFY(pDB->createARole(QStringLiteral("Tester"), QStringLiteral("QA")));
    pDB->createAMaterial(QStringLiteral("Beamer"), QStringList(), QString(), 0.0, QString(), nullptr);
    LogCapture aLog;
    ModalDriver aDriver;
    // A name edited into an existing one is that item, as with the new
    // spelling: the reference stays and nothing is made a second time.
    aDriver.queue(DialogAnswers::unknownOk(false, QStringLiteral("Ada Voss")));
    // The corrected name is returned in place of "Ada Vos", so the caller's reference leads to the
    // existing person.
    QCOMPARE(pDB->buildOrRemoveUnknownPersons(nullptr, names("Ada Vos"), nullptr), names("Ada Voss"));
    QCOMPARE(pDB->getPersons().count(), 1);
    QCOMPARE(pDB->getPersonByFullName(QStringLiteral("Ada Voss"), true), pAda);

    // The answer replaces the name alone and QA stays as the parameter. "Testr/QA" thus becomes
    // "Tester/QA", which exists, and the number of roles remains 1.
    aDriver.queue(DialogAnswers::unknownOk(false, QStringLiteral("Tester")));
    QCOMPARE(pDB->buildOrRemoveUnknownRoles(nullptr, names("Testr/QA"), nullptr), names("Tester/QA"));
    QCOMPARE(pDB->getRoles().count(), 1);

    aDriver.queue(DialogAnswers::unknownOk(false, QStringLiteral("Beamer")));
    QCOMPARE(pDB->buildOrRemoveUnknownMaterials(nullptr, names("Beamr"), nullptr), names("Beamer"));
    QCOMPARE(pDB->getMaterials().count(), 1);
    // Each of the three misspelt names was asked about once; finding the existing item did not
    // open a second dialog.
    QCOMPARE(aDriver.countOf<DlgUnknownObject>(), 3);
    // The item has to be found before a creation is tried. Trying first and being refused would
    // leave the same counts, but also this warning in the log.
    QVERIFY(!aLog.contains(QStringLiteral("WARN"), QStringLiteral("already exists")));
    QVERIFY(!pDB->isGenerateMissing());
}

void TestOrgaDBUnknownNames::fullNamesSplitWithoutEmptyParts()
{
    OwnItemsFixture aFixture;
    OrganizationDB* pDB = aFixture.db();
    {
        DlgUnknownObject aDialog(nullptr, pDB, UNKNOWN_OBJECT_PERSON, QStringLiteral("Ann Lee"));
        // Split at the semicolons, this gives "Ann Lee", an empty part, a blank, "Ann B. Lee" and
        // an empty end. The empty part, the blank and the end must not become full names.
        aDialog.getEdit(0)->setText(QStringLiteral("Ann Lee;; ;Ann B. Lee;"));
        aDialog.accept();
        QCOMPARE(aDialog.result(), int(QMessageBox::Ok));
    }
    // Inside the dialog the semicolon separates the full names of one person, whereas
    // buildOrRemoveUnknownPerson() takes it as the border between two persons. So there is one
    // person here.
    QCOMPARE(pDB->getPersons().count(), 1);
    Person* pAnn = pDB->getPersonByFullName(QStringLiteral("Ann Lee"), true);
    QVERIFY(pAnn);
    // The extra parentheses keep the comma between the braces from being read as a separator of
    // macro arguments.
    QCOMPARE(pAnn->getFullNames(), (QStringList{"Ann Lee", "Ann B. Lee"}));
}
