/*
 * Pastes copied or cut items and checks three things: the new item, the source that must stay as
 * it was, and the dialogs that came up on the way. A test creates its items with the PasteFixture
 * helpers, puts the source on the clipboard, queues the dialog answers and then calls one of the
 * paste methods. What is found by name in the target database is linked to the copy, so the tests
 * prepare matching or missing groups there to steer the outcome. Lookups are followed by a
 * comparison with the source pointer where a copy could be confused with it.
 */
#include "tst_PasteCopies.h"

#include "LogCapture.h"
#include "PasteFixture.h"
#include "Tagging/Tag.h"

#include <QSet>
#include <QtTest>

namespace
{
using Box = DlgAskWhatToPaste::PASTE_BOX;

// Sorted, so that comparisons do not depend on the order in which a group holds its members;
// duplicates are kept and would show. With these three flags a role gives its bare name, without
// the parameter.
QStringList namesOf(const QList<Item*>& aListItems)
{
    QStringList strList;
    for (const Item* pItem : aListItems)
        strList.append(pItem->getName(false, false, false));
    strList.sort();
    return strList;
}
} // namespace

void TestPasteCopies::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestPasteCopies::personWhoseFullNameIsTaken()
{
    PasteFixture f;
    // The helper already puts "Ann Lee" in front, so the source carries that name twice. Both
    // occurrences have to be gone from the copy once it is renamed, or it would still clash with
    // the other Ann.
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"), {"alee"},
                                        {"A. Lee", "Ann Lee"});
    Person* pOtherAnn = PasteFixture::person(f.second(), QStringLiteral("Ann"), QStringLiteral("Lee"), {"al"});
    QVERIFY(f.first()->copyThisItem(pAnn));
    // Meant for the name question. The relations question comes up as well, as the titles below
    // show, and takes the fixture's default answer.
    f.aDriver.queue(DialogAnswers::insertAs(QStringLiteral("Ann Lee-Smith")));

    QVERIFY(f.second()->pasteOnPersons({}));

    QCOMPARE(f.aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Persons...")});
    QCOMPARE(f.aDriver.textsOf<DlgPastingExistingObject>(), QStringList{QStringLiteral("Ann Lee")});
    QCOMPARE(f.second()->getPersons().count(), 2);
    Person* pCopy = f.second()->getPersonByFullName(QStringLiteral("Ann Lee-Smith"), true);
    QVERIFY(pCopy);
    // The new name first, the other full names behind it.
    QCOMPARE(pCopy->getFullNames(), (QStringList{"Ann Lee-Smith", "A. Lee"}));
    // The typed name replaces the full name alone; first and last name stay those of the source,
    // so the last name does not become "Lee-Smith".
    QCOMPARE(pCopy->getFirstName(), QStringLiteral("Ann"));
    QCOMPARE(pCopy->getLastName(), QStringLiteral("Lee"));
    QCOMPARE(pCopy->getShortNames(), QStringList{QStringLiteral("alee")});
    // A copy is an item of its own: without id or UNID and marked as new, it cannot be taken for
    // the source.
    QVERIFY(pCopy->getId().isEmpty());
    QVERIFY(pCopy->getUNID().isEmpty());
    QVERIFY(pCopy->isNew());
    // The person who had the name first keeps it and is still the one found under it.
    QCOMPARE(pOtherAnn->getFullNames(), QStringList{QStringLiteral("Ann Lee")});
    QCOMPARE(f.second()->getPersonByFullName(QStringLiteral("Ann Lee"), true), pOtherAnn);
}

void TestPasteCopies::shortNameQuestionRepeats_data()
{
    QTest::addColumn<QStringList>("strListAnswers");
    QTest::addColumn<QStringList>("strListExpected");
    QTest::addColumn<int>("iQuestions");
    // "=": OK with the names unchanged; "!": Cancel; else OK with the text.
    QTest::newRow("unchanged names are asked for again") << QStringList{"=", "an;cd"} << QStringList{"an", "cd"} << 2;
    // Bob holds "ab", so "ab;xy" is refused and the question returns; "an;xy" is free. That makes
    // two questions, with the names of the second answer on the copy.
    QTest::newRow("still one taken") << QStringList{"ab;xy", "an;xy"} << QStringList{"an", "xy"} << 2;
    // OK with the taken names leads to a second question, and Cancel there gives up the person,
    // not just the short names. Hence two questions and no copy.
    QTest::newRow("cancel skips the person") << QStringList{"=", "!"} << QStringList() << 2;
    // "0": OK with the field emptied: the copy has no short names, not one empty one.
    QTest::newRow("an emptied field") << QStringList{"0"} << QStringList() << 1;
    // Split at the semicolons, the text gives "an", an empty part, a blank and "cd". The two parts
    // without content are dropped and the rest is accepted at the first question.
    QTest::newRow("empty and blank parts") << QStringList{"an;; ;cd"} << QStringList{"an", "cd"} << 1;
}

void TestPasteCopies::shortNameQuestionRepeats()
{
    QFETCH(QStringList, strListAnswers);
    QFETCH(QStringList, strListExpected);
    QFETCH(int, iQuestions);
    PasteFixture f;
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"), {"ab", "cd"});
    PasteFixture::person(f.second(), QStringLiteral("Bob"), QStringLiteral("Ray"), {"ab"});
    QVERIFY(f.first()->copyThisItem(pAnn));
    for (const QString& strAnswer : strListAnswers)
    {
        // The marks of the data table become dialog answers here. "=" passes a default-constructed
        // QString, which leaves the field as shown, while other text replaces it. The answers are
        // used in the order queued, one for each time the question returns.
        if (strAnswer == QLatin1String("!"))
            f.aDriver.queue(DialogAnswers::shortNamesCancel());
        else if (strAnswer == QLatin1String("0"))
            f.aDriver.queue(DialogAnswers::shortNamesOk(QStringLiteral("")));
        else
            f.aDriver.queue(
                DialogAnswers::shortNamesOk(strAnswer == QLatin1String("=") ? QString() : strAnswer));
    }

    const bool bResult = f.second()->pasteOnPersons({});

    QCOMPARE(f.aDriver.textsOf<DlgIdenticalShortNames>(0).count(), iQuestions);
    // Text 0 of the recorded dialog is its message and text 1 the content of the edit field. The
    // message names both short names of the source, although Bob holds just "ab".
    QCOMPARE(f.aDriver.textsOf<DlgIdenticalShortNames>(0).first(),
             QStringLiteral("The short name(s) 'ab;cd' have already been assigned to 'Bob Ray'."));
    QCOMPARE(f.aDriver.textsOf<DlgIdenticalShortNames>(1).first(), QStringLiteral("ab;cd"));
    Person* pCopy = f.second()->getPersonByFullName(QStringLiteral("Ann Lee"), true);
    const bool bSkipped = strListAnswers.contains(QStringLiteral("!"));
    // With a single person on the clipboard, skipping it makes the whole paste return false.
    QCOMPARE(bResult, !bSkipped);
    if (bSkipped)
    {
        QVERIFY(!pCopy);
        QCOMPARE(f.second()->getPersons().count(), 1);
        return;
    }
    QVERIFY(pCopy);
    QCOMPARE(pCopy->getShortNames(), strListExpected);
}

// Workgroup and department exist under the same names in the target database and are matched
// there; the role does not, so its box leads to a question. All three boxes are ticked to have
// both cases in one paste.
void TestPasteCopies::relationsOfTheCheckedBoxes()
{
    PasteFixture f;
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    PasteFixture::workgroup(f.first(), QStringLiteral("Team"))->addMember(pAnn, true, false);
    PasteFixture::department(f.first(), QStringLiteral("Sales"))->addMember(pAnn, true, false);
    pAnn->addToRole(PasteFixture::role(f.first(), QStringLiteral("Tester")), true);
    Workgroup* pTeam = PasteFixture::workgroup(f.second(), QStringLiteral("Team"));
    Department* pSales = PasteFixture::department(f.second(), QStringLiteral("Sales"));
    QVERIFY(f.first()->copyThisItem(pAnn));
    f.aDriver.queue(DialogAnswers::pasteWith({Box::PB_ROLES, Box::PB_WORKGROUPS, Box::PB_DEPARTMENTS}));

    QVERIFY(f.second()->pasteOnPersons({}));

    Person* pCopy = f.second()->getPersonByFullName(QStringLiteral("Ann Lee"), true);
    QVERIFY(pCopy && pCopy != pAnn);
    // The link is checked from both ends, in the group's member list and in what the person
    // reports, because a paste that updated one side alone would leave the two out of step.
    QVERIFY(pTeam->getMembers().hasMember(pCopy));
    QVERIFY(pCopy->belongsToThisWorkgroup(pTeam));
    QVERIFY(pSales->getMembers().hasMember(pCopy));
    QCOMPARE(namesOf(pCopy->getDepartments().getMembersAsList(false)), QStringList{QStringLiteral("Sales")});
    // The role is unknown here; the question for it was declined.
    QCOMPARE(f.aDriver.titlesOf<DlgUnknownObject>(), QStringList{QStringLiteral("Unknown Role")});
    // Declining must not create the role, neither in the database nor on the copy.
    QCOMPARE(f.second()->getRoles().count(), 0);
    QVERIFY(pCopy->getRoles().isEmpty());
    // The source keeps its own relations.
    QVERIFY(pAnn->belongsToThisWorkgroup(qobject_cast<Workgroup*>(f.first()->getWorkgroupByName("Team"))));
}

// Without the keywords box the outcome depends on the target: a copy within the database keeps the
// tags, a copy elsewhere has none. With the box ticked the tag is found or made again under its
// path.
void TestPasteCopies::tagsOfACopy_data()
{
    QTest::addColumn<bool>("bSameDatabase");
    QTest::addColumn<bool>("bKeywordsBox");
    QTest::addColumn<QStringList>("strListKeywords");
    QTest::newRow("same database: the source's tags") << true << false << QStringList{"Skills\\C++"};
    QTest::newRow("other database: none") << false << false << QStringList();
    QTest::newRow("other database, keywords box: by path") << false << true << QStringList{"Skills\\C++"};
}

void TestPasteCopies::tagsOfACopy()
{
    QFETCH(bool, bSameDatabase);
    QFETCH(bool, bKeywordsBox);
    QFETCH(QStringList, strListKeywords);
    PasteFixture f;
    OrganizationDB* pTargetDB = bSameDatabase ? f.first() : f.second();
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    // The two path elements are reported as one string joined with a backslash, which is the form
    // the expected lists use.
    Tag* pTag = f.first()->addKeyword({QStringLiteral("Skills"), QStringLiteral("C++")}, true, -1);
    QVERIFY(pTag);
    QVERIFY(pAnn->addKeywords(QList<Tag*>{pTag}, true));
    QVERIFY(f.first()->copyThisItem(pAnn));
    // The name answer is needed in the same database, where "Ann Lee" is taken by the source. In
    // the other database the name is free, the question does not come up, and the copy is looked
    // up as "Ann Lee".
    f.aDriver.queue(bKeywordsBox ? DialogAnswers::pasteWith({Box::PB_KEYWORDS}) : DialogAnswers::pasteWith({}));
    f.aDriver.queue(DialogAnswers::insertAs(QStringLiteral("Ann Lee 2")));

    QVERIFY(pTargetDB->pasteOnPersons({}));

    Person* pCopy = pTargetDB->getPersonByFullName(bSameDatabase ? QStringLiteral("Ann Lee 2") : QStringLiteral("Ann Lee"), true);
    QVERIFY(pCopy && pCopy != pAnn);
    QCOMPARE(pCopy->getKeywordsAsStringList(false), strListKeywords);
    // Equal paths are not enough: the tags must be objects of the target database, not pointers
    // into the source's, which is freed on its own.
    for (Tag* pKeyword : pCopy->getKeywords())
        QCOMPARE(pKeyword->getOrgaDB(), pTargetDB);
    QCOMPARE(pAnn->getKeywordsAsStringList(false), QStringList{QStringLiteral("Skills\\C++")});
}

void TestPasteCopies::materialWithTargets_data()
{
    QTest::addColumn<bool>("bOntoDepartment");
    QTest::addColumn<QStringList>("strListDepartments");
    QTest::addColumn<QStringList>("strListWorkgroups");
    QTest::addColumn<QStringList>("strListUnknownTitles");
    // Target departments replace the departments box; target workgroups
    // come on top of those of the box.
    QTest::newRow("onto a department") << true << QStringList{"Office"} << QStringList{"Team"} << QStringList();
    // The beamer belongs to "Lab" and "Team". Here "Lab" is looked up because of the departments
    // box, is unknown and declined, so no department remains; "Team" is found and joins the target
    // "Board". Onto a department, "Office" takes the place of "Lab" and no question comes up.
    QTest::newRow("onto a workgroup") << false << QStringList() << QStringList{"Board", "Team"}
                                      << QStringList{"Unknown Department"};
}

void TestPasteCopies::materialWithTargets()
{
    QFETCH(bool, bOntoDepartment);
    QFETCH(QStringList, strListDepartments);
    QFETCH(QStringList, strListWorkgroups);
    QFETCH(QStringList, strListUnknownTitles);
    PasteFixture f;
    Material* pBeamer = PasteFixture::material(f.first(), QStringLiteral("Beamer"), {"bm"});
    PasteFixture::department(f.first(), QStringLiteral("Lab"))->addMember(pBeamer, true, false);
    PasteFixture::workgroup(f.first(), QStringLiteral("Team"))->addMember(pBeamer, true, false);
    Department* pOffice = PasteFixture::department(f.second(), QStringLiteral("Office"));
    Workgroup* pBoard = PasteFixture::workgroup(f.second(), QStringLiteral("Board"));
    PasteFixture::workgroup(f.second(), QStringLiteral("Team"));
    QVERIFY(f.first()->copyThisItem(pBeamer));
    f.aDriver.queue(DialogAnswers::pasteWith({Box::PB_WORKGROUPS, Box::PB_DEPARTMENTS}));

    // The same copy and the same ticked boxes serve both rows; what differs is the kind of group
    // that is pasted on.
    QVERIFY(bOntoDepartment ? f.second()->pasteOnDepartments({pOffice}) : f.second()->pasteOnWorkgroups({pBoard}));

    QCOMPARE(f.aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Materials...")});
    Material* pCopy = f.second()->getMaterialByName(QStringLiteral("Beamer"));
    QVERIFY(pCopy && pCopy != pBeamer);
    QCOMPARE(pCopy->getShortNames(), QStringList{QStringLiteral("bm")});
    QCOMPARE(namesOf(pCopy->getDepartments().getMembersAsList(false)), strListDepartments);
    QCOMPARE(namesOf(pCopy->getWorkgroups().getMembersAsList(false)), strListWorkgroups);
    QCOMPARE(f.aDriver.titlesOf<DlgUnknownObject>(), strListUnknownTitles);
    // The group pasted on must have the copy as a member, and the other one must not have been
    // touched.
    QCOMPARE(pOffice->getMembers().hasMember(pCopy), bOntoDepartment);
    QCOMPARE(pBoard->getMembers().hasMember(pCopy), !bOntoDepartment);
    // No department of the source's was brought along.
    QCOMPARE(f.second()->getDepartments().count(), 1);
}

// Ann is missing in the target database. With the members box ticked she is created there together
// with the role, and no unknown-object question may appear, unlike for a missing role or
// department.
void TestPasteCopies::roleHoldersBecomePersonsUnasked()
{
    PasteFixture f;
    Role* pTester = PasteFixture::role(f.first(), QStringLiteral("Tester"), QStringLiteral("QA"));
    PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"))->addToRole(pTester, true);
    Workgroup* pBoard = PasteFixture::workgroup(f.second(), QStringLiteral("Board"));
    QVERIFY(f.first()->copyThisItem(pTester));
    f.aDriver.queue(DialogAnswers::pasteWith({Box::PB_MEMBERS}));

    QVERIFY(f.second()->pasteOnWorkgroups({pBoard}));

    QCOMPARE(f.aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Roles...")});
    // A role with a parameter is looked up as name, slash, parameter; "Tester" with "QA" is found
    // as "Tester/QA".
    Role* pCopy = f.second()->getRoleByName(QStringLiteral("Tester/QA"));
    QVERIFY(pCopy && pCopy != pTester);
    QCOMPARE(pCopy->getParameter(), QStringLiteral("QA"));
    Person* pHolder = f.second()->getPersonByFullName(QStringLiteral("Ann Lee"), true);
    QVERIFY(pHolder);
    // Checked on the person and on the role, since both keep track of who holds what.
    QVERIFY(pHolder->holdsRole(pCopy));
    QVERIFY(pCopy->getMembers().hasMember(pHolder));
    QVERIFY(f.aDriver.titlesOf<DlgUnknownObject>().isEmpty());
    // Roles pasted on a workgroup have nothing to do with it.
    QVERIFY(!pBoard->getMembers().hasMember(pHolder));
}

void TestPasteCopies::roleNameAndParameter()
{
    PasteFixture f;
    Role* pTester = PasteFixture::role(f.first(), QStringLiteral("Tester"));
    PasteFixture::role(f.first(), QStringLiteral("Lead"));
    QVERIFY(f.first()->copyThisItem(pTester));
    // Two answers for one question that comes up twice: "lead" collides with the existing "Lead",
    // and "Tester/QA" is then accepted.
    f.aDriver.queue(DialogAnswers::insertAs(QStringLiteral("lead")));
    f.aDriver.queue(DialogAnswers::insertAs(QStringLiteral("Tester/QA")));

    QVERIFY(f.first()->pasteOnRoles({}));

    // The typed name is taken too (case ignored): the question comes again.
    QCOMPARE(f.aDriver.textsOf<DlgPastingExistingObject>(), (QStringList{"Tester", "lead"}));
    // Tester, Lead and the one copy; the refused name has not left a role behind.
    QCOMPARE(f.first()->getRoles().count(), 3);
    Role* pCopy = f.first()->getRoleByName(QStringLiteral("Tester/QA"));
    QVERIFY(pCopy && pCopy != pTester);
    // The typed text is divided at the slash into name and parameter. The copy may share the bare
    // name "Tester" with its source because the parameter tells them apart, and the source must
    // not receive that parameter.
    QCOMPARE(pCopy->getName(false, false, false), QStringLiteral("Tester"));
    QCOMPARE(pCopy->getParameter(), QStringLiteral("QA"));
    QVERIFY(pTester->getParameter().isEmpty());
}

void TestPasteCopies::parentAndChildWorkgroupsOntoAnotherDatabase()
{
    PasteFixture f;
    Workgroup* pProjects = PasteFixture::workgroup(f.first(), QStringLiteral("Projects"));
    Workgroup* pWeb = PasteFixture::workgroup(f.first(), QStringLiteral("Web"), pProjects);
    Workgroup* pBoard = PasteFixture::workgroup(f.second(), QStringLiteral("Board"));
    // Parent and child are both selected, so the clipboard holds two workgroups and the paste has
    // to rebuild the link between them.
    QVERIFY(f.first()->selectWorkgroups({pProjects, pWeb}));
    QVERIFY(f.first()->copySelectedWorkgroups());
    QCOMPARE(f.clipboard()->getWorkgroups().count(), 2);

    QVERIFY(f.second()->pasteOnWorkgroups({pBoard}));

    QCOMPARE(f.aDriver.titlesOf<DlgAskWhatToPaste>(), QStringList{QStringLiteral("Pasting Workgroups...")});
    // Board plus the two copies. A child pasted once by itself and once below its parent would
    // raise the count.
    QCOMPARE(f.second()->getWorkgroups().count(), 3);
    Workgroup* pProjectsCopy = f.second()->getWorkgroupByName(QStringLiteral("Projects"));
    Workgroup* pWebCopy = f.second()->getWorkgroupByName(QStringLiteral("Web"));
    QVERIFY(pProjectsCopy && pWebCopy);
    // The top workgroup of the pasted set goes below the target. Web stays below Projects and must
    // point at the copied Projects, not at Board and not at the source's parent.
    QCOMPARE(pProjectsCopy->getParentWorkgroups(), QList<Item*>{pBoard});
    QCOMPARE(pWebCopy->getParentWorkgroups(), QList<Item*>{pProjectsCopy});
    QCOMPARE(namesOf(pBoard->getSubWorkgroupsAsList(false)), QStringList{QStringLiteral("Projects")});
    QVERIFY(pProjectsCopy->isNew() && pWebCopy->isNew());
    // The sources keep their own hierarchy.
    QCOMPARE(pWeb->getParentWorkgroups(), QList<Item*>{pProjects});
    QVERIFY(!pProjects->hasParentWorkgroups());
}

// The copy has already joined groups when a later step fails, so the paste has to take back each
// of those links along with the person. The test then repeats the paste with a valid target to
// show that the database is still usable.
void TestPasteCopies::failedCopyLeavesNothingBehind()
{
    PasteFixture f;
    // With this setting a person may belong to one department, which is what makes the paste onto
    // two of them fail.
    f.window()->aSettings.setPersonsAndMaterialsCanBeInMultipleDepartments(false);
    Person* pAnn = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
    PasteFixture::workgroup(f.first(), QStringLiteral("Team"))->addMember(pAnn, true, false);
    pAnn->addToRole(PasteFixture::role(f.first(), QStringLiteral("Tester")), true);
    Workgroup* pTeam = PasteFixture::workgroup(f.second(), QStringLiteral("Team"));
    Role* pTester = PasteFixture::role(f.second(), QStringLiteral("Tester"));
    Department* pNorth = PasteFixture::department(f.second(), QStringLiteral("North"));
    Department* pSouth = PasteFixture::department(f.second(), QStringLiteral("South"));
    QVERIFY(f.first()->copyThisItem(pAnn));
    f.aDriver.queue(DialogAnswers::pasteWith({Box::PB_ROLES, Box::PB_WORKGROUPS}));
    // Created before the paste so that the warning logged during it is caught.
    LogCapture aLog;

    // Two target departments where a person may be in one only: joining
    // them fails after the copy had joined the workgroup and the role.
    QVERIFY(!f.second()->pasteOnDepartments({pNorth, pSouth}));

    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Adding Persons to Departments"));
    QCOMPARE(f.second()->getPersons().count(), 0);
    QVERIFY(!f.second()->getPersonByFullName(QStringLiteral("Ann Lee"), false));
    // A link left in one of these member lists would point at a person that is no longer there.
    QVERIFY(pTeam->getMembers().isEmpty());
    QVERIFY(pTester->getMembers().isEmpty());
    QVERIFY(pNorth->getMembers().isEmpty());
    QVERIFY(pSouth->getMembers().isEmpty());
    // The copy is removed outright. It must not be listed as a deleted item either, where it would
    // look like something the user had removed.
    QVERIFY(f.second()->getDeletedItems(ORGA_ITEM_PERSON).isEmpty());
    QVERIFY(aLog.warnings().contains(QStringLiteral("The pasted copy 'Ann Lee' is not kept: a step of the paste failed")));
    // The next paste still works: nothing in the database names the copy.
    QVERIFY(f.second()->pasteOnDepartments({pNorth}));
    // The failed paste left the clipboard filled, so Ann could be pasted again without a new copy.
    // The single target department respects the setting.
    Person* pCopy = f.second()->getPersonByFullName(QStringLiteral("Ann Lee"), true);
    QVERIFY(pCopy);
    QCOMPARE(pNorth->getMembers().getMembersAsList(false), QList<Item*>{pCopy});
}

void TestPasteCopies::cutIntoAnotherDatabaseBuildsANewItem_data()
{
    QTest::addColumn<bool>("bPerson");
    QTest::newRow("person") << true;
    QTest::newRow("department") << false;
}

// Cutting marks the source as deleted at once, before a paste happens. The other database does not
// take the object over but builds its own item, so two objects exist afterwards, each belonging to
// its own database.
void TestPasteCopies::cutIntoAnotherDatabaseBuildsANewItem()
{
    QFETCH(bool, bPerson);
    PasteFixture f;
    Item* pSource = nullptr;
    if (bPerson)
    {
        pSource = PasteFixture::person(f.first(), QStringLiteral("Ann"), QStringLiteral("Lee"));
        QVERIFY(f.first()->selectPersons({pSource}));
        QVERIFY(f.first()->cutSelectedPersons());
    }
    else
    {
        pSource = PasteFixture::department(f.first(), QStringLiteral("Sales"));
        QVERIFY(f.first()->selectDepartments({pSource}));
        QVERIFY(f.first()->cutSelectedDepartments());
    }
    QVERIFY(pSource->isDeleted());
    // isEmpty() does not count deleted items: the cut one is still held by the database, as the
    // last checks show.
    QVERIFY(f.first()->isEmpty());

    QVERIFY(bPerson ? f.second()->pasteOnPersons({}) : f.second()->pasteOnDepartmentGraph());

    // The cast gives both branches a common type; a Person pointer and a Department pointer have
    // none by themselves, though either converts to Item.
    Item* pCopy = bPerson ? static_cast<Item*>(f.second()->getPersonByFullName(QStringLiteral("Ann Lee"), true))
                          : f.second()->getDepartmentBySortKey(QStringLiteral("Sales"));
    QVERIFY(pCopy && pCopy != pSource);
    QCOMPARE(pCopy->getOrgaDB(), f.second());
    // The cut item stays where it was: deleted in its own database.
    QVERIFY(pSource->isDeleted());
    QCOMPARE(pSource->getOrgaDB(), f.first());
    QVERIFY(f.first()->getDeletedItems(pSource->getItemType()).contains(pSource));
    // The target database also reports the source as deleted, although the item belongs to the
    // other one.
    QVERIFY(f.second()->hasThisItemBeenDeleted(pSource));
}
