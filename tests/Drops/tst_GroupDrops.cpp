/*
 * Each test builds items in one of the two databases of DropsFixture, loads them into the
 * fixture's drag pool and drops the pool on a single group, then checks the returned bool and the
 * resulting relations from both ends. Answers to questions and dialogs are queued before the drop,
 * because they are asked while it runs, and the recorded prompts are compared afterwards. Small
 * helpers hide the difference between departments, workgroups and roles, so one data table can
 * drive all three. The fixture, the settings and the prompt records are renewed around every test,
 * so the tests do not depend on their order.
 */
#include "tst_GroupDrops.h"

#include "DialogAnswers.h"
#include "DropsFixture.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include <QtTest>

namespace
{
// The item's own list of the groups of the target's kind, as member or as
// manager.
const ItemGroup* groupsOf(Item* pItem, ORGA_ITEM_TYPE eGroupKind, bool bManaged)
{
    // An item that is not a Person is taken for a Material without a check, so only these two
    // kinds may be passed in.
    if (Person* pPerson = qobject_cast<Person*>(pItem))
    {
        switch (eGroupKind)
        {
        case ORGA_ITEM_DEPARTMENT:
            return bManaged ? &pPerson->getManagedDepartments() : &pPerson->getDepartments();
        case ORGA_ITEM_WORKGROUP:
            return bManaged ? &pPerson->getManagedWorkgroups() : &pPerson->getWorkgroups();
        default:
            // Roles have no managed list here, so bManaged is ignored. Asking for the managed
            // roles of a person returns the plain membership list.
            return &pPerson->getRoles();
        }
    }
    Material* pMaterial = static_cast<Material*>(pItem);
    if (eGroupKind == ORGA_ITEM_DEPARTMENT)
        return &pMaterial->getDepartments();
    // Materials ignore bManaged too, and any kind other than department ends up here, a role
    // included. No data row puts materials on a role.
    return &pMaterial->getWorkgroups();
}

// Calls drop() through the concrete class picked by item type, whereas
// navigatorDropInManagerMode() enters through the Group pointer itself. Any type other than
// department or workgroup is cast to Role, so a further group kind needs its own case.
bool dropOn(Group* pGroup, DragPool* pPool)
{
    switch (pGroup->getItemType())
    {
    case ORGA_ITEM_DEPARTMENT:
        return static_cast<Department*>(pGroup)->drop(pPool);
    case ORGA_ITEM_WORKGROUP:
        return static_cast<Workgroup*>(pGroup)->drop(pPool);
    default:
        return static_cast<Role*>(pGroup)->drop(pPool);
    }
}

// The letters come from the cTarget column: D, W, and anything else gives a role, so a mistyped
// letter tests a role instead of failing.
Group* makeGroup(QChar cKind, OrganizationDB* pDB, const QString& strName)
{
    switch (cKind.toLatin1())
    {
    case 'D':
        return DropsFixture::department(pDB, strName);
    case 'W':
        return DropsFixture::workgroup(pDB, strName);
    default:
        return DropsFixture::role(pDB, strName);
    }
}

// The delimiter is read from the database, so expected paths follow it instead of assuming a fixed
// character.
QString sep(const OrganizationDB* pDB)
{
    return QString(pDB->getDepartmentPathDelimiter());
}
} // namespace

// Constructor and destructor are defined here because the header only forward declares
// DropsFixture, and std::unique_ptr needs the complete type to delete it.
TestGroupDrops::TestGroupDrops() = default;
TestGroupDrops::~TestGroupDrops() = default;

void TestGroupDrops::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    // The old fixture is already gone through cleanup(), so two fixtures never exist side by side.
    // The settings are reset first, so that the new one starts from them.
    pFixture.reset(new DropsFixture());
}

void TestGroupDrops::cleanup()
{
    // The fixture goes before the prompts are cleared, so a prompt raised during its destruction
    // does not reach the next test either.
    pFixture.reset();
    TestSupport::prompts().clear();
}

void TestGroupDrops::modesGiveTheirRelation_data()
{
    QTest::addColumn<QChar>("cTarget");
    // The mode travels as int and is cast back to DRAG_POOL_MODE when the pool is filled, so the
    // enum needs no metatype declaration.
    QTest::addColumn<int>("iMode");
    QTest::addColumn<bool>("bMaterials");
    QTest::addColumn<bool>("bManager");

    QTest::newRow("persons on a department") << QChar('D') << int(DP_PERSONS) << false << false;
    QTest::newRow("person card on a department") << QChar('D') << int(DP_CARD_PERSON) << false << false;
    // The manager mode differs by target: DP_UNUSED_4 for a department, DP_UNUSED_6 for a
    // workgroup.
    QTest::newRow("manager on a department") << QChar('D') << int(DP_UNUSED_4) << false << true;
    QTest::newRow("materials on a department") << QChar('D') << int(DP_MATERIALS) << true << false;
    QTest::newRow("material card on a department") << QChar('D') << int(DP_CARD_MATERIAL) << true << false;
    QTest::newRow("persons on a workgroup") << QChar('W') << int(DP_PERSONS) << false << false;
    QTest::newRow("person tile on a workgroup") << QChar('W') << int(DP_TILE_PERSON) << false << false;
    QTest::newRow("manager on a workgroup") << QChar('W') << int(DP_UNUSED_6) << false << true;
    QTest::newRow("materials on a workgroup") << QChar('W') << int(DP_MATERIALS) << true << false;
    QTest::newRow("persons on a role") << QChar('R') << int(DP_PERSONS) << false << false;
    QTest::newRow("person card on a role") << QChar('R') << int(DP_CARD_PERSON) << false << false;
}

void TestGroupDrops::modesGiveTheirRelation()
{
    QFETCH(QChar, cTarget);
    QFETCH(int, iMode);
    QFETCH(bool, bMaterials);
    QFETCH(bool, bManager);
    OrganizationDB* pDB = pFixture->target();
    Group* pGroup = makeGroup(cTarget, pDB, QStringLiteral("Target"));
    QVERIFY(pGroup);
    QList<Item*> aListDragged;
    // Two items are dragged so that a manager drop can be told from a member drop: with Ann and
    // Bob in the pool, Ann alone may join in manager mode, while both join otherwise.
    if (bMaterials)
        aListDragged = {DropsFixture::material(pDB, QStringLiteral("Beamer")),
                        DropsFixture::material(pDB, QStringLiteral("Crane"))};
    else
        aListDragged = {DropsFixture::person(pDB, QStringLiteral("Ann Smith")),
                        DropsFixture::person(pDB, QStringLiteral("Bob Jones"))};
    QVERIFY(pFixture->pool()->insertItems(pDB, DRAG_POOL_MODE(iMode), aListDragged, QPoint()));

    QVERIFY(dropOn(pGroup, pFixture->pool()));
    // A manager drop makes the first person the manager (and member), and
    // nobody else joins; the other modes make every dragged item a member.
    const QList<Item*> aListJoined = bManager ? QList<Item*>{aListDragged.first()} : aListDragged;
    for (Item* pItem : aListDragged)
    {
        // In a manager row this is true for Ann and false for Bob, and both sides of the relation
        // must agree with it. A link set on one side only fails one of the two comparisons.
        const bool bJoined = aListJoined.contains(pItem);
        QCOMPARE(pGroup->getMembers().hasMember(pItem), bJoined);
        QCOMPARE(groupsOf(pItem, pGroup->getItemType(), false)->hasMember(pGroup), bJoined);
    }
    if (bManager)
    {
        // The cast holds because the manager rows all have bMaterials false.
        Person* pManager = static_cast<Person*>(aListDragged.first());
        QCOMPARE(pGroup->getManager(), pManager);
        QVERIFY(groupsOf(pManager, pGroup->getItemType(), true)->hasMember(pGroup));
    }
    else
    {
        // An ordinary member drop must leave the group without a manager, even though it had none
        // before and persons joined.
        QCOMPARE(pGroup->getManager(), nullptr);
    }
}

void TestGroupDrops::navigatorDropInManagerMode_data()
{
    QTest::addColumn<QChar>("cTarget");
    QTest::addColumn<int>("iMode");
    QTest::addColumn<bool>("bManager");

    QTest::newRow("department, manager mode") << QChar('D') << int(DP_UNUSED_4) << true;
    QTest::newRow("workgroup, manager mode") << QChar('W') << int(DP_UNUSED_6) << true;
    // The other group's manager mode is one more person drop there.
    QTest::newRow("workgroup, department's manager mode") << QChar('W') << int(DP_UNUSED_4) << false;
    QTest::newRow("department, persons") << QChar('D') << int(DP_PERSONS) << false;
}

void TestGroupDrops::navigatorDropInManagerMode()
{
    QFETCH(QChar, cTarget);
    QFETCH(int, iMode);
    QFETCH(bool, bManager);
    OrganizationDB* pDB = pFixture->target();
    Group* pGroup = makeGroup(cTarget, pDB, QStringLiteral("Target"));
    Person* pAnn = DropsFixture::person(pDB, QStringLiteral("Ann Smith"));
    QVERIFY(pFixture->pool()->insertItems(pDB, DRAG_POOL_MODE(iMode), {pAnn}, QPoint()));

    QVERIFY(pGroup->dropDragPoolContent(Qt::CopyAction));
    QVERIFY(pGroup->getMembers().hasMember(pAnn));
    // Comparing the equality with bManager covers both outcomes: in the rows with false, Ann is a
    // member but must not be the manager.
    QCOMPARE(pGroup->getManager() == pAnn, bManager);
    QCOMPARE(groupsOf(pAnn, pGroup->getItemType(), true)->hasMember(pGroup), bManager);
}

void TestGroupDrops::personsOfAnotherDatabaseJoinAsNamesakes()
{
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    Department* pDepartment = DropsFixture::department(pTarget, QStringLiteral("Sales"));
    Person* pThere = DropsFixture::person(pSource, QStringLiteral("Ann Smith"));
    Person* pHere = DropsFixture::person(pTarget, QStringLiteral("Ann Smith"));
    // This person has no namesake in the target, so the drop has to pass over her without failing
    // or creating her there.
    DropsFixture::person(pSource, QStringLiteral("Nobody Here"));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_UNUSED_4, pSource->getPersons().getMembersAsList(false),
                                          QPoint()));

    // No relation may point into a database that can close first.
    QVERIFY(pDepartment->drop(pFixture->pool()));
    QCOMPARE(pDepartment->getManager(), pHere);
    // The exact list shows three things at once: the namesake joined once, the source's own Ann
    // did not, and the person without a namesake left no trace.
    QCOMPARE(pDepartment->getMembers().getMembersAsList(false), QList<Item*>{pHere});
    QVERIFY(pThere->getDepartments().isEmpty());
}

void TestGroupDrops::subDepartmentsHierarchicallyOrFlat_data()
{
    QTest::addColumn<int>("eAnswer");
    QTest::addColumn<bool>("bChildBelowParent");

    QTest::newRow("hierarchically") << int(QMessageBox::Yes) << true;
    QTest::newRow("flat") << int(QMessageBox::No) << false;
}

void TestGroupDrops::subDepartmentsHierarchicallyOrFlat()
{
    QFETCH(int, eAnswer);
    QFETCH(bool, bChildBelowParent);
    OrganizationDB* pDB = pFixture->target();
    const QString d = sep(pDB);
    Department* pTarget = DropsFixture::department(pDB, QStringLiteral("Board"));
    Department* pA = DropsFixture::department(pDB, QStringLiteral("A"));
    Department* pB = DropsFixture::department(pDB, QStringLiteral("A") + d + QStringLiteral("B"));
    Department* pC = DropsFixture::department(pDB, QStringLiteral("C"));
    // Selected beforehand so that the last check of this test has something to see being cleared.
    pA->setSelected(true, false, false, false);
    // The child stands before its parent in the list, so the hierarchical result must not depend
    // on parents coming first.
    QVERIFY(pFixture->pool()->insertItems(pDB, DP_DEPARTMENTS, {pB, pA, pC}, QPoint()));
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(eAnswer));

    QVERIFY(pTarget->drop(pFixture->pool()));
    // One question covers the whole drop, not one for each of the three departments.
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aQuestion = TestSupport::prompts().last();
    QCOMPARE(aQuestion.strTitle, QStringLiteral("Dropping..."));
    QCOMPARE(aQuestion.strText, QStringLiteral("Do you want the departments to be dropped hierarchically?"));
    QCOMPARE(aQuestion.eButtons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(aQuestion.eDefaultButton, QMessageBox::Yes);

    // Both sides of the tree agree, and the sort keys follow.
    QCOMPARE(pA->getParentDepartment(), pTarget);
    QCOMPARE(pC->getParentDepartment(), pTarget);
    // B starts below A by its path. Answered Yes, it stays there and its key becomes Board, A, B;
    // answered No, it moves directly below Board and its key is Board, B. A and C end below Board
    // either way.
    Department* pParentOfB = bChildBelowParent ? pA : pTarget;
    QCOMPARE(pB->getParentDepartment(), pParentOfB);
    QVERIFY(pParentOfB->getSubDepartments().getDepartments().contains(pB));
    // In the flat case this proves that B has left its old parent's list and is not held by two
    // parents.
    QCOMPARE(pA->getSubDepartments().getDepartments().contains(pB), bChildBelowParent);
    QCOMPARE(pDB->getDepartmentBySortKey(pParentOfB->getNameAndPath() + d + QStringLiteral("B")), pB);
    QCOMPARE(pDB->getDepartmentBySortKey(QStringLiteral("Board") + d + QStringLiteral("C")), pC);
    QVERIFY(pTarget->isDirty());
    // The drop ends with nothing selected.
    QVERIFY(!pA->isSelected());
}

void TestGroupDrops::subDepartmentsRefusedBelowThemselves()
{
    OrganizationDB* pDB = pFixture->target();
    const QString d = sep(pDB);
    Department* pA = DropsFixture::department(pDB, QStringLiteral("A"));
    Department* pB = DropsFixture::department(pDB, QStringLiteral("A") + d + QStringLiteral("B"));
    // Onto itself nothing moves; onto its own child the move is refused
    // and the drop says so.
    QVERIFY(pFixture->pool()->insertItems(pDB, DP_DEPARTMENTS, {pA}, QPoint()));
    // Dropping onto itself still answers true. It also raises no prompt, which the check after
    // next relies on.
    QVERIFY(pA->drop(pFixture->pool()));
    QVERIFY(!pA->hasParentDepartment());
    QVERIFY(TestSupport::prompts().records().isEmpty());
    // The pool is not refilled, so this second drop needs the first one to have left A in it.
    // Accepting it would make A and B each other's parent.
    QVERIFY(!pB->drop(pFixture->pool()));
    // No prompt had been recorded up to here, so this one comes from the refused drop.
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Setting Parent Department..."));
    QVERIFY(!pA->hasParentDepartment());
    QCOMPARE(pB->getParentDepartment(), pA);
}

void TestGroupDrops::subDepartmentsOfAnotherDatabase()
{
    OrganizationDB* pSource = pFixture->source();
    OrganizationDB* pTarget = pFixture->target();
    const QString d = sep(pTarget);
    Department* pBoard = DropsFixture::department(pTarget, QStringLiteral("Board"));
    // Occupies the place that the dragged Sales would take below Board, which provokes the report
    // that the object exists.
    Department* pExisting = DropsFixture::department(pTarget, QStringLiteral("Board") + d + QStringLiteral("Sales"));
    Person* pAnnHere = DropsFixture::person(pTarget, QStringLiteral("Ann Smith"));
    Department* pSales = DropsFixture::department(pSource, QStringLiteral("Sales"));
    Department* pEast = DropsFixture::department(pSource, QStringLiteral("Sales") + d + QStringLiteral("East"));
    Department* pLab = DropsFixture::department(pSource, QStringLiteral("Lab"));
    // A colour set on purpose, so that the copy can be seen to carry the values and not just the
    // name.
    pLab->setBkdColor(QColor(Qt::darkGreen));
    QVERIFY(pLab->addMember(DropsFixture::person(pSource, QStringLiteral("Ann Smith")), true, false));
    QVERIFY(pFixture->pool()->insertItems(pSource, DP_DEPARTMENTS, {pSales, pEast, pLab}, QPoint()));
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    // Queued ahead because the dialog opens inside drop(), which returns only after it has been
    // answered.
    aDriver.queue(DialogAnswers::objectExistsOk(false));

    QVERIFY(pBoard->drop(pFixture->pool()));
    // The department that has the place already is reported and takes the
    // dragged one's place for its dragged child; the others are copied
    // with their values and the members this database has.
    QCOMPARE(aDriver.textsOf<DlgObjectExists>(),
             QStringList{QStringLiteral("A department 'Board") + d +
                         QStringLiteral("Sales' already exists in database\n'Target'.")});
    // East was below the source's Sales and must now be found below the existing one, at Board,
    // Sales, East.
    Department* pNewEast = pTarget->getDepartmentBySortKey(pExisting->getNameAndPath() + d + QStringLiteral("East"));
    QVERIFY(pNewEast);
    QCOMPARE(pNewEast->getParentDepartment(), pExisting);
    Department* pNewLab = pTarget->getDepartmentBySortKey(QStringLiteral("Board") + d + QStringLiteral("Lab"));
    QVERIFY(pNewLab);
    QCOMPARE(pNewLab->getOrgaDB(), pTarget);
    QCOMPARE(pNewLab->getBkdColor(), QColor(Qt::darkGreen));
    QVERIFY(pNewLab->getMembers().hasMember(pAnnHere));
    QVERIFY(pAnnHere->getDepartments().hasMember(pNewLab));
    // Board and its Sales were there before, East and Lab are new, which makes four. A second
    // Sales would make five.
    QCOMPARE(pTarget->getDepartments().count(), 4);
    // A drop copies: the source keeps everything.
    QCOMPARE(pSource->getDepartments().count(), 3);
    QVERIFY(!pLab->isDeleted());
}

void TestGroupDrops::workgroupModesAndSubWorkgroups()
{
    OrganizationDB* pDB = pFixture->target();
    Workgroup* pTeam = DropsFixture::workgroup(pDB, QStringLiteral("Team"));
    Workgroup* pSub = DropsFixture::workgroup(pDB, QStringLiteral("Sub"));
    DragPool* pPool = pFixture->pool();

    QVERIFY(pPool->insertItems(pDB, DP_WORKGROUPS, {pSub, pTeam}, QPoint()));
    // The workgroup itself is refused with the parent rule's message; the
    // other one becomes a sub-workgroup, once however often it is dropped.
    QVERIFY(!pTeam->drop(pPool));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The workgroup 'Team' cannot include itself."));
    QVERIFY(pSub->hasThisParentWorkgroup(pTeam));
    QVERIFY(!pTeam->hasThisParentWorkgroup(pTeam));
    // Dropped again alone, Sub is already below Team. The drop answers true and the parent list
    // still holds Team once.
    QVERIFY(pPool->insertItems(pDB, DP_WORKGROUPS, {pSub}, QPoint()));
    QVERIFY(pTeam->drop(pPool));
    QCOMPARE(pSub->getParentWorkgroups(), QList<Item*>{pTeam});
    QCOMPARE(pDB->getWorkgroups().getSubWorkgroupsAsList(pTeam, false, false), QList<Item*>{pSub});

    // A mode it does not know is logged and answered true; a new workgroup
    // and a country are refused.
    Person* pAnn = DropsFixture::person(pDB, QStringLiteral("Ann Smith"));
    // Departments and roles take this mode, as the rows of modesGiveTheirRelation_data() show, but
    // a workgroup takes DP_TILE_PERSON instead.
    QVERIFY(pPool->insertItems(pDB, DP_CARD_PERSON, {pAnn}, QPoint()));
    // The capture must exist before the drop to catch its warning. The expected text contains the
    // mode's number, 3, so renumbering DRAG_POOL_MODE breaks the check.
    LogCapture aLog;
    QVERIFY(pTeam->drop(pPool));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled pDragPool->whatIsIn(): 3")));
    // True is the answer here although Ann did not join, so callers cannot read it as proof of a
    // new relation.
    QVERIFY(!pTeam->getMembers().hasMember(pAnn));
    QVERIFY(pPool->insertNewWorkgroup(pDB, QPoint()));
    QVERIFY(!pTeam->drop(pPool));
    // A null pool is answered with false, as it is for the role and the department in the next
    // test.
    QVERIFY(!pTeam->drop(nullptr));
}

void TestGroupDrops::roleAndDepartmentRefuseOtherModes()
{
    OrganizationDB* pDB = pFixture->target();
    Role* pLead = DropsFixture::role(pDB, QStringLiteral("Lead"));
    Department* pSales = DropsFixture::department(pDB, QStringLiteral("Sales"));
    Workgroup* pTeam = DropsFixture::workgroup(pDB, QStringLiteral("Team"));
    DragPool* pPool = pFixture->pool();

    QVERIFY(pPool->insertItems(pDB, DP_WORKGROUPS, {pTeam}, QPoint()));
    // Unlike the workgroup with a mode it does not know, the role and the department answer false
    // for modes they do not take.
    QVERIFY(!pLead->drop(pPool));
    QVERIFY(!pSales->drop(pPool));
    QVERIFY(pPool->insertItems(pDB, DP_DEPARTMENTS, {pSales}, QPoint()));
    QVERIFY(!pLead->drop(pPool));
    // Neither the workgroup nor the department may have slipped in as a member during the two
    // refused drops.
    QVERIFY(pLead->getMembers().isEmpty());
    QVERIFY(!pLead->drop(nullptr));
    QVERIFY(!pSales->drop(nullptr));
}
