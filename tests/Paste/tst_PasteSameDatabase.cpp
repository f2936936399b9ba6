/*
 * Runs copies, cuts and pastes on items of one database, f.first(), and reads the outcome from the
 * item lists, from both sides of each relation under test and from the questions that came up.
 * Each test builds its own PasteFixture, makes named items with its helpers, fills the clipboard
 * by a copy or a cut and then, in the paste tests, pastes. Paste questions are answered and
 * recorded by the fixture's aDriver, message boxes by TestSupport::prompts(). An answer has to be
 * queued before the call that asks for it, because the question comes up inside that call.
 */
#include "tst_PasteSameDatabase.h"

#include "LogCapture.h"
#include "PasteFixture.h"
#include "Tagging/Tag.h"

#include <QtTest>

namespace
{
using Box = DlgAskWhatToPaste::PASTE_BOX;
}

// QtTest runs this before each test function and again before each data row, so neither settings
// nor recorded or queued message boxes carry over from one row to the next.
void TestPasteSameDatabase::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestPasteSameDatabase::copyWithNothingSelected()
{
    PasteFixture f;
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    // The clipboard needs content first; otherwise one left as it was could not be told from one
    // that had been emptied.
    QVERIFY(f.first()->copyThisItem(pAnn));
    Item* pCopy = f.clipboard()->getFirstPerson();
    // A successful copy enables Paste, so the flag is switched off by hand. If it is still off
    // after copySelected(), the failed copy did not touch it.
    f.window()->enablePasteAction(false);

    // On a graph: nothing to copy, the clipboard stays as it was.
    QVERIFY(!f.first()->copySelected());
    // Compares pointers, not names: the clipboard still holds the very same object and was not
    // refilled with an equal one.
    QCOMPARE(f.clipboard()->getFirstPerson(), pCopy);
    QVERIFY(!f.window()->bPasteEnabled);

    // One kind: the clipboard is emptied and Paste still enabled.
    QVERIFY(f.first()->copySelectedMaterials());
    // The copy of one kind reports success even with no material selected, and the person copied
    // before is gone from the clipboard.
    QCOMPARE(f.clipboard()->whatIsIn(), CIT_NOTHING);
    QVERIFY(f.window()->bPasteEnabled);
}

// With a person and a workgroup selected, one copy takes the workgroup alone. Once the workgroup
// is deselected, the same call gets as far as the persons.
void TestPasteSameDatabase::copyTakesTheFirstKindWithASelection()
{
    PasteFixture f;
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    Workgroup* pTeam = PasteFixture::workgroup(f.first(), QStringLiteral("Team"));
    pAnn->setSelectedFlag(true);
    pTeam->setSelectedFlag(true);
    QVERIFY(f.first()->copySelected());
    QCOMPARE(f.clipboard()->whatIsIn(), CIT_WORKGROUPS);
    // The clipboard holds an object of its own, and getClipboardSource() leads from it back to the
    // item it was copied from.
    QCOMPARE(f.clipboard()->getFirstWorkgroup()->getClipboardSource(), static_cast<Item*>(pTeam));
    QCOMPARE(f.clipboard()->getSourceOrgaDB(), f.first());
    pTeam->setSelectedFlag(false);
    QVERIFY(f.first()->copySelected());
    QCOMPARE(f.clipboard()->whatIsIn(), CIT_PERSONS);
    // A copy, unlike a cut, leaves its source undeleted.
    QVERIFY(!pAnn->isDeleted());
}

void TestPasteSameDatabase::cutWithoutClipboardDeletesNothing()
{
    PasteFixture f;
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    // The selection is made while the window still exists, so the missing window can affect only
    // the cut.
    QVERIFY(f.first()->selectPersons({pAnn}));
    AppWin* pWindow = pAppWin;
    pAppWin = nullptr;
    // Created after the setup, so the exact list compared at the end holds only what the cut
    // logged.
    LogCapture aLog;
    // Without the main window there is no clipboard to copy into: a cut
    // must not delete what it could not copy.
    const bool bResult = f.first()->cutSelectedPersons();
    // The global pointer is put back before the first check, because QVERIFY leaves the function
    // when it fails and the tests that follow would then run without a main window.
    pAppWin = pWindow;
    QVERIFY(!bResult);
    QVERIFY(!pAnn->isDeleted());
    QCOMPARE(f.first()->getPersons().count(), 1);
    // The whole list is compared: exactly one warning, and nothing logged after it.
    QCOMPARE(aLog.warnings(), QStringList{QStringLiteral("pMyClipboard is NULL")});
}

// Ann is cut while she belongs to Team, Sales and Tester, then pasted onto Board with the
// workgroups and departments boxes checked. She ends up in Board as the target, in Team and Sales
// through the boxes, and without the role, whose box stayed unchecked.
void TestPasteSameDatabase::cutItemsComeBackWithTheCheckedRelations()
{
    PasteFixture f;
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    Workgroup* pTeam = PasteFixture::workgroup(f.first(), QStringLiteral("Team"));
    Workgroup* pBoard = PasteFixture::workgroup(f.first(), QStringLiteral("Board"));
    Department* pSales = PasteFixture::department(f.first(), QStringLiteral("Sales"));
    Role* pTester = PasteFixture::role(f.first(), QStringLiteral("Tester"));
    pTeam->addMember(pAnn, true, false);
    pSales->addMember(pAnn, true, false);
    pAnn->addToRole(pTester, true);
    QVERIFY(f.first()->selectPersons({pAnn}));
    QVERIFY(f.first()->cutSelectedPersons());
    // A cut marks the person as deleted, takes her out of the group's member list and puts her in
    // the list of deleted items. When the paste runs, the member lists no longer show where she
    // belonged.
    QVERIFY(pAnn->isDeleted());
    QVERIFY(pTeam->getMembers().isEmpty());
    QVERIFY(f.first()->getDeletedItems(ORGA_ITEM_PERSON).contains(pAnn));
    f.aDriver.queue(DialogAnswers::pasteWith({Box::PB_WORKGROUPS, Box::PB_DEPARTMENTS}));

    QVERIFY(f.first()->pasteOnWorkgroups({pBoard}));

    // A source has to be taken back: the user chose what comes with it.
    QCOMPARE(f.aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Persons...")});
    QVERIFY(!pAnn->isDeleted());
    QVERIFY(!f.first()->getDeletedItems(ORGA_ITEM_PERSON).contains(pAnn));
    // The look-up by name gives the old object and the count stays 1: the cut person was revived,
    // not replaced by a copy.
    QCOMPARE(f.first()->getPersonByFullName(QStringLiteral("Ann Lee"), true), pAnn);
    QCOMPARE(f.first()->getPersons().count(), 1);
    QVERIFY(pBoard->getMembers().hasMember(pAnn));
    QVERIFY(pTeam->getMembers().hasMember(pAnn));
    // A membership is kept on both sides, so Team is checked from the group and from the person.
    QVERIFY(pAnn->belongsToThisWorkgroup(pTeam));
    QVERIFY(pSales->getMembers().hasMember(pAnn));
    QVERIFY(!pAnn->holdsRole(pTester));
    QVERIFY(pTester->getMembers().isEmpty());
    QVERIFY(f.aDriver.titlesOf<DlgUnknownObject>().isEmpty());
}

// The roles are the pasted items here and the persons the targets. Ann held the role before the
// cut and returns through the members box, while Tom gets it as the target, which makes 1 + 1 = 2
// holders.
void TestPasteSameDatabase::cutRoleComesBackWithItsHolders()
{
    PasteFixture f;
    Role* pTester = PasteFixture::role(f.first(), QStringLiteral("Tester"));
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    Person* pTom = PasteFixture::person(f.first(), QStringLiteral("Tom"), QStringLiteral("Wolf"));
    pAnn->addToRole(pTester, true);
    QVERIFY(f.first()->selectRoles({pTester}));
    QVERIFY(f.first()->cutSelectedRoles());
    QVERIFY(pTester->isDeleted());
    // The cut ends the relation on the person's side as well, so Ann can hold the role again later
    // only through the paste.
    QVERIFY(!pAnn->holdsRole(pTester));
    f.aDriver.queue(DialogAnswers::pasteWith({Box::PB_MEMBERS}));

    QVERIFY(f.first()->pasteOnPersons({pTom}));

    QCOMPARE(f.aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Roles...")});
    QVERIFY(!pTester->isDeleted());
    QCOMPARE(f.first()->getRoles().count(), 1);
    // The holder of the holders box and the target, on both sides.
    QVERIFY(pAnn->holdsRole(pTester));
    QVERIFY(pTom->holdsRole(pTester));
    QCOMPARE(pTester->getMembers().count(), 2);
    // Still Ann and Tom: the members box links the existing holder again and makes no second
    // person.
    QCOMPARE(f.first()->getPersons().count(), 2);
}

// Beamer is cut out of Lab and Team and pasted onto Board with only the departments box checked.
// It returns to Lab through the box and to Board as the target, and stays out of Team.
void TestPasteSameDatabase::cutMaterialComesBackWithTheCheckedBoxOnly()
{
    PasteFixture f;
    Material* pBeamer = PasteFixture::material(f.first(), QStringLiteral("Beamer"));
    Department* pLab = PasteFixture::department(f.first(), QStringLiteral("Lab"));
    Workgroup* pTeam = PasteFixture::workgroup(f.first(), QStringLiteral("Team"));
    Workgroup* pBoard = PasteFixture::workgroup(f.first(), QStringLiteral("Board"));
    pLab->addMember(pBeamer, true, false);
    pTeam->addMember(pBeamer, true, false);
    QVERIFY(f.first()->selectMaterials({pBeamer}));
    QVERIFY(f.first()->cutSelectedMaterials());
    QVERIFY(pBeamer->isDeleted());
    QVERIFY(pLab->getMembers().isEmpty());
    f.aDriver.queue(DialogAnswers::pasteWith({Box::PB_DEPARTMENTS}));

    QVERIFY(f.first()->pasteOnWorkgroups({pBoard}));

    QCOMPARE(f.aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Materials...")});
    QVERIFY(!pBeamer->isDeleted());
    QCOMPARE(f.first()->getMaterialByName(QStringLiteral("Beamer")), pBeamer);
    QVERIFY(pLab->getMembers().hasMember(pBeamer));
    QCOMPARE(pBeamer->getDepartmentsAsArray().count(), 1);
    // The workgroups box was unchecked: only the target workgroup.
    QVERIFY(pBoard->getMembers().hasMember(pBeamer));
    QVERIFY(!pTeam->getMembers().hasMember(pBeamer));
    // Comparing the complete list shows that Team is missing on the material's side too, not only
    // in Team's member list.
    QCOMPARE(pBeamer->getWorkgroups().getMembersAsList(false), QList<Item*>{pBoard});
}

// The answer is kept as an int, with NoButton for rows that queue none. An empty strPrompt means
// that no message box may appear, and strListDepartments names the departments the item is in
// afterwards, in alphabetical order.
void TestPasteSameDatabase::itemsOntoDepartments_data()
{
    QTest::addColumn<bool>("bSeveral");
    QTest::addColumn<bool>("bPerson");
    QTest::addColumn<int>("iTargets");
    QTest::addColumn<int>("eAnswer");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strPrompt");
    QTest::addColumn<QStringList>("strListDepartments");
    const int iNone = int(QMessageBox::NoButton);
    // A single target fits the one-department rule: Ann leaves Home for North without a question.
    QTest::newRow("one department only: moved unasked")
        << false << true << 1 << iNone << true << "" << QStringList{"North"};
    // Two targets cannot both become the only department, so the paste is refused with a message
    // and Ann stays in Home.
    QTest::newRow("one department only, two targets: refused")
        << false << true << 2 << iNone << false << "Pasting Persons onto Departments" << QStringList{"Home"};
    QTest::newRow("material, two targets: refused")
        << false << false << 2 << iNone << false << "Pasting Material Ressources onto Departments"
        << QStringList{"Home"};
    QTest::newRow("several departments, leaving the others")
        << true << true << 1 << int(QMessageBox::Yes) << true << "Removing Person?" << QStringList{"North"};
    // Answering No keeps Home and adds both targets, which gives three departments.
    QTest::newRow("several departments, keeping the others")
        << true << true << 2 << int(QMessageBox::No) << true << "Removing Person?"
        << QStringList{"Home", "North", "South"};
    QTest::newRow("material, leaving the others")
        << true << false << 1 << int(QMessageBox::Yes) << true << "Remove Material Resource?"
        << QStringList{"North"};
}

void TestPasteSameDatabase::itemsOntoDepartments()
{
    QFETCH(bool, bSeveral);
    QFETCH(bool, bPerson);
    QFETCH(int, iTargets);
    QFETCH(int, eAnswer);
    QFETCH(bool, bResult);
    QFETCH(QString, strPrompt);
    QFETCH(QStringList, strListDepartments);
    PasteFixture f;
    f.window()->aSettings.setPersonsAndMaterialsCanBeInMultipleDepartments(bSeveral);
    Department* pHome = PasteFixture::department(f.first(), QStringLiteral("Home"));
    Department* pNorth = PasteFixture::department(f.first(), QStringLiteral("North"));
    Department* pSouth = PasteFixture::department(f.first(), QStringLiteral("South"));
    // The cast gives both branches a common type; a Person* and a Material* have none of their own
    // for the conditional operator.
    Item* pItem = bPerson ? static_cast<Item*>(PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee")))
                          : PasteFixture::material(f.first(), QStringLiteral("Beamer"));
    pHome->addMember(pItem, true, false);
    QVERIFY(f.first()->copyThisItem(pItem));
    // Cleared once more after the setup and the copy, so that the count below covers the paste
    // alone.
    TestSupport::prompts().clear();
    if (eAnswer != int(QMessageBox::NoButton))
        TestSupport::prompts().queueButton(QMessageBox::StandardButton(eAnswer));
    const QList<Item*> aListTargets = iTargets == 1 ? QList<Item*>{pNorth} : QList<Item*>{pNorth, pSouth};

    QCOMPARE(f.first()->pasteOnDepartments(aListTargets), bResult);

    // The item is here: no relations question.
    QVERIFY(f.aDriver.titlesOf<DlgAskWhatToPaste>().isEmpty());
    // At most one message box per paste: the row with two targets is asked once, not once for each
    // target.
    QCOMPARE(TestSupport::prompts().count(), strPrompt.isEmpty() ? 0 : 1);
    if (!strPrompt.isEmpty())
        QCOMPARE(TestSupport::prompts().last().strTitle, strPrompt);
    // "Remov" matches both "Removing Person?" and "Remove Material Resource?" but not the
    // refusals, whose titles start with "Pasting". Buttons and text are therefore checked for the
    // questions only.
    if (strPrompt.startsWith(QLatin1String("Remov")))
    {
        QCOMPARE(TestSupport::prompts().last().eButtons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(TestSupport::prompts().last().eDefaultButton, QMessageBox::Yes);
        QCOMPARE(TestSupport::prompts().last().strText,
                 bPerson ? QStringLiteral("Shall the person 'Ann Lee' be removed from the other department(s)?")
                         : QStringLiteral("Shall the material resource 'Beamer' be removed from the other "
                                          "department(s)?"));
    }
    const ItemArray aDepartments = bPerson ? static_cast<Person*>(pItem)->getDepartments().getMembersAsArray()
                                           : static_cast<Material*>(pItem)->getDepartmentsAsArray();
    QStringList strListNames;
    for (Item* pDepartment : aDepartments)
        strListNames.append(pDepartment->getName(false, false, false));
    // The expected lists are alphabetical, so the order in which the departments were joined does
    // not matter.
    strListNames.sort();
    QCOMPARE(strListNames, strListDepartments);
    // Both sides agree.
    for (Department* pDepartment : {pHome, pNorth, pSouth})
        QCOMPARE(pDepartment->getMembers().hasMember(pItem),
                 strListDepartments.contains(pDepartment->getName(false, false, false)));
}

// Calls pasteItemsOntoRoles() directly for the material, because a paste chosen by target and
// content would refuse it first.
void TestPasteSameDatabase::materialResourcesOntoARoleHoldNothing()
{
    PasteFixture f;
    Material* pBeamer = PasteFixture::material(f.first(), QStringLiteral("Beamer"));
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    Role* pTester = PasteFixture::role(f.first(), QStringLiteral("Tester"));
    QVERIFY(f.first()->copyThisItem(pBeamer));
    // Materials never go onto roles from a table; the operation itself
    // takes them and gives them no role.
    QVERIFY(f.first()->pasteItemsOntoRoles({pTester}));
    QVERIFY(pTester->getMembers().isEmpty());

    // A person who holds the role already: nothing to do, no failure.
    pAnn->addToRole(pTester, true);
    QVERIFY(f.first()->copyThisItem(pAnn));
    QVERIFY(f.first()->pasteOnRoles({pTester}));
    // Exactly one entry: the second paste neither doubled Ann nor dropped her.
    QCOMPARE(pTester->getMembers().getMembersAsList(false), QList<Item*>{pAnn});
}

void TestPasteSameDatabase::pasteOnTagTagsTheItemsHere_data()
{
    QTest::addColumn<QString>("strKind");
    QTest::newRow("persons") << "P";
    QTest::newRow("departments") << "D";
}

void TestPasteSameDatabase::pasteOnTagTagsTheItemsHere()
{
    QFETCH(QString, strKind);
    PasteFixture f;
    // The cast settles the type of the conditional operator, as Person* and Department* do not
    // convert to each other.
    Item* pItem = strKind == QLatin1String("P")
                      ? static_cast<Item*>(PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee")))
                      : PasteFixture::department(f.first(), QStringLiteral("Sales"));
    Tag* pTag = f.first()->addKeyword({QStringLiteral("Skills"), QStringLiteral("Sales")}, true, -1);
    // Made in the second database for the refusal at the end of the test.
    Tag* pForeignTag = f.second()->addKeyword({QStringLiteral("Skills")}, true, -1);
    QVERIFY(f.first()->copyThisItem(pItem));

    QVERIFY(f.first()->pasteOnTag(pTag));

    QVERIFY(pItem->hasThisTag(pTag));
    QCOMPARE(pTag->getTaggedItemsAsList().count(), 1);
    // The clipboard's copy is no item of this database and carries no tag.
    Item* pCopy = strKind == QLatin1String("P") ? static_cast<Item*>(f.clipboard()->getFirstPerson())
                                                : f.clipboard()->getFirstDepartment();
    QVERIFY(!pCopy->hasThisTag(pTag));
    // Pasting again adds nothing twice.
    QVERIFY(f.first()->pasteOnTag(pTag));
    // A repeated paste still reports success, although the item carries the tag already.
    QCOMPARE(pTag->getTaggedItemsAsList().count(), 1);
    // A tag of another database takes nothing.
    LogCapture aLog;
    QVERIFY(!f.first()->pasteOnTag(pForeignTag));
    QVERIFY(!pItem->hasThisTag(pForeignTag));
    QCOMPARE(aLog.errors(), QStringList{QStringLiteral("pTag->getOrgaDB() != this")});
}
