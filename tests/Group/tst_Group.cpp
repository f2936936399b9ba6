// Groups with members, managers and sub-groups: both sides of every
// relation kept in step, the load-time resolution of member and manager
// names (with the missing-objects list), the membership collections of
// persons and material resources, and the walks over sub-group trees.

#include "tst_Group.h"

#include "ItemGroup/DepartmentMemberships.h"
#include "ItemGroup/RoleMemberships.h"
#include "ItemGroup/WorkgroupMemberships.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Missing/MissingObjectsOnStart.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QListWidget>

namespace
{
// This list owns the items: the helpers that make one append it, and cleanup() deletes them. An
// item on the stack, as in wrongKindIsInvalid(), must stay out of it or it would be destroyed
// twice.
QList<Item*> aListMade; // every item a test made, destroyed at cleanup

// A workgroup or department whose direct sub-groups the test sets.
class TreeGroup : public GroupWithSubGroups
{
public:
    TreeGroup(const QString& strName, ORGA_ITEM_TYPE eType, OrganizationDB* pOrgaDB)
        : GroupWithSubGroups(strName, eType, Qt::white, Qt::black, pOrgaDB)
    {
    }
    // Public, so that a test can wire up any shape, cycles included. The pointers are borrowed;
    // the groups belong to aListMade.
    QList<Item*> aListSubGroups;

protected:
    // Through this override the base class's walks see the list above, with no sub-group relations
    // needed in the database.
    QList<Item*> getDirectSubGroups() const override { return aListSubGroups; }
};

// Gives the group iMembers materials of its own. For "Top" and 2 they are "Top member 0" and "Top
// member 1".
TreeGroup* newTreeGroup(const QString& strName, ORGA_ITEM_TYPE eType, OrganizationDB* pOrgaDB, int iMembers)
{
    TreeGroup* pGroup = new TreeGroup(strName, eType, pOrgaDB);
    aListMade.append(pGroup);
    for (int i = 0; i < iMembers; ++i)
    {
        Item* pMember = new Item(strName + QStringLiteral(" member %1").arg(i), ORGA_ITEM_MATERIAL, nullptr);
        aListMade.append(pMember);
        // Put straight into the member collection and not through addMember(), because the tree
        // tests only need something to count.
        pGroup->getMembers().insert(pMember, true);
    }
    return pGroup;
}

// Keeps the order of the list, so a comparison of names also checks the order of a walk.
QStringList namesOf(const QList<Item*>& aList)
{
    QStringList strList;
    for (const Item* pItem : aList)
        strList.append(pItem->getName(false, false, false));
    return strList;
}
} // namespace

// An empty strFullName is replaced by first and last name, so "Anna" and "Zander" give "Anna
// Zander". A given one is used as it stands, such as "Anna Zander/Acme" in
// managerResolvedAtLoad().
Person* TestGroup::newPerson(const QString& strFirstName, const QString& strLastName, const QString& strFullName)
{
    const QString strName = strFullName.isEmpty() ? strFirstName + QLatin1Char(' ') + strLastName : strFullName;
    Person* pPerson =
        new Person(pOrgaDB.get(), strFirstName, QString(), strLastName, {strName}, nullptr, nullptr, false, true, -1);
    aListMade.append(pPerson);
    // The person must be in the database for the tests that look it up by name.
    pOrgaDB->insertPersonSorted(pPerson, false, false);
    return pPerson;
}

Material* TestGroup::newMaterial(const QString& strName)
{
    Material* pMaterial = new Material(pOrgaDB.get(), strName, QStringList());
    aListMade.append(pMaterial);
    pOrgaDB->insertMaterialSorted(pMaterial, false, false);
    return pMaterial;
}

Workgroup* TestGroup::newWorkgroup(const QString& strName)
{
    Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), strName, 0);
    aListMade.append(pWorkgroup);
    pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
    return pWorkgroup;
}

// strParentPath joins the parents' names with backslashes: "East" with the path "Acme\Sales" lies
// below the department "Sales" of "Acme".
Department* TestGroup::newDepartment(const QString& strName, const QString& strParentPath)
{
    Department* pDepartment = new Department(pOrgaDB.get(), strName, strParentPath);
    aListMade.append(pDepartment);
    pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    return pDepartment;
}

// The parameter is part of what tells roles apart; in a stored name it follows a slash, as in
// "team lead/eu".
Role* TestGroup::newRole(const QString& strName, const QString& strParameter)
{
    Role* pRole = new Role(pOrgaDB.get(), strName, strParameter);
    aListMade.append(pRole);
    pOrgaDB->insertRoleSorted(pRole, false, false);
    return pRole;
}

// Settings are reset once for the whole run; the prompts and the database are renewed for each
// test in init().
void TestGroup::initTestCase()
{
    TestSupport::resetSettings();
}

void TestGroup::init()
{
    TestSupport::prompts().clear();
    // A new, empty database for each test, since nearly all of them use the same names, such as
    // "Team" and "Anna Zander".
    pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
}

void TestGroup::cleanup()
{
    // The items go before the database, because they were built with a raw pointer to it. The list
    // is cleared right after, as qDeleteAll() leaves the dangling pointers in it.
    qDeleteAll(aListMade);
    aListMade.clear();
    pOrgaDB.reset();
}

void TestGroup::addMemberKeepsBothSides()
{
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    Material* pBeamer = newMaterial(QStringLiteral("Beamer"));
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Department* pSales = newDepartment(QStringLiteral("Sales"));
    Role* pLead = newRole(QStringLiteral("Lead"));

    QVERIFY(pTeam->addMember(pAnna, true, false));
    QVERIFY(pTeam->addMember(pBeamer, true, false));
    QVERIFY(pSales->addMember(pAnna, true, false));
    QVERIFY(pLead->addMember(pAnna, true, false));
    // Each link is asked for from both ends: the group's member list, and the person's or
    // material's own list for that kind of group.
    QVERIFY(pTeam->getMembers().hasMember(pAnna));
    QVERIFY(pAnna->getWorkgroups().hasMember(pTeam));
    QVERIFY(pBeamer->getWorkgroups().hasMember(pTeam));
    QVERIFY(pAnna->getDepartments().hasMember(pSales));
    QVERIFY(pAnna->getRoles().hasMember(pLead));
    QVERIFY(pTeam->isDirty());

    // Adding a member again changes nothing, not even the dirty mark.
    pTeam->resetDirty();
    // True although nothing was added: the wanted state already holds. The count stays at 2, Anna
    // and the Beamer.
    QVERIFY(pTeam->addMember(pAnna, true, false));
    QCOMPARE(pTeam->getMembers().count(), 2);
    QVERIFY(!pTeam->isDirty());

    // addMembers: the AND over the single additions.
    Person* pBert = newPerson(QStringLiteral("Bert"), QStringLiteral("Albers"));
    QVERIFY(pSales->addMembers({pBert, pAnna}, true));
    // Anna was added long before Bert, yet he comes first: the list is sorted by last name, Albers
    // before Zander.
    QCOMPARE(pSales->getMembers().getMembersAsList(false), (QList<Item*>{pBert, pAnna}));
    QVERIFY(pBert->getDepartments().hasMember(pSales));

    // While the database loads, startupAddMember only fills the list.
    pOrgaDB->bLoading = true;
    Person* pCarl = newPerson(QStringLiteral("Carl"), QStringLiteral("Cohn"));
    pTeam->resetDirty();
    // The repeated call shows that duplicates are dropped while loading too: the count goes from 2
    // to 3 and not to 4.
    QVERIFY(pTeam->startupAddMember(pCarl));
    QVERIFY(pTeam->startupAddMember(pCarl));
    QCOMPARE(pTeam->getMembers().count(), 3);
    QVERIFY(!pTeam->isDirty());
    // This is the difference from addMember(): the person's own list is left alone.
    QVERIFY(!pCarl->getWorkgroups().hasMember(pTeam));
    // A failed check above returns before this line and leaves the flag set; that ends with this
    // test, because init() makes a new database.
    pOrgaDB->bLoading = false;
}

void TestGroup::sameNamedPersonsAreDistinctMembers()
{
    Person* pFirst = newPerson(QStringLiteral("Hans"), QStringLiteral("Meier"));
    Person* pSecond = newPerson(QStringLiteral("Hans"), QStringLiteral("Meier"));
    Department* pSales = newDepartment(QStringLiteral("Sales"));
    QVERIFY(pSales->addMember(pFirst, true, false));
    QVERIFY(pSales->addMember(pSecond, true, false));
    // Both count although their names are equal, so membership goes by the object and not by the
    // name. The removal below must likewise take out exactly the one it was given.
    QCOMPARE(pSales->getMembers().count(), 2);
    QVERIFY(pSecond->getDepartments().hasMember(pSales));
    QVERIFY(pSales->removeMember(pFirst, true));
    QVERIFY(pSales->getMembers().hasMember(pSecond));
    QVERIFY(!pSales->getMembers().hasMember(pFirst));
}

void TestGroup::removeMemberKeepsBothSides()
{
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    Material* pBeamer = newMaterial(QStringLiteral("Beamer"));
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    QVERIFY(pTeam->addMembers({pAnna, pBeamer}, true));
    // Reset after the additions, so that the mark checked at the end can only come from the
    // removals.
    pTeam->resetDirty();
    QVERIFY(pTeam->removeMember(pAnna, true));
    QVERIFY(pTeam->removeMember(pBeamer, true));
    QVERIFY(pTeam->getMembers().isEmpty());
    QVERIFY(!pAnna->getWorkgroups().hasMember(pTeam));
    QVERIFY(!pBeamer->getWorkgroups().hasMember(pTeam));
    QVERIFY(pTeam->isDirty());
}

void TestGroup::removeMemberOfNullOrStranger()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Person* pStranger = newPerson(QStringLiteral("Sven"), QStringLiteral("Fremd"));
    pTeam->resetDirty();
    // Cleared after the items were made, so that only the two calls below can supply the lines
    // searched for.
    aLog.clear();
    // Null and a non-member both give true, since the item is not in the group afterwards either
    // way. The cases leave a log line each, and the group is not marked as changed.
    QVERIFY(pTeam->removeMember(nullptr, true));
    QVERIFY(pTeam->removeMember(pStranger, true));
    const QString strLog = aLog.lines().join(QLatin1Char('\n'));
    QVERIFY(strLog.contains(QStringLiteral("pItem is NULL")));
    QVERIFY(strLog.contains(QStringLiteral("pItem not found")));
    QVERIFY(!pTeam->isDirty());
}

void TestGroup::managerIsAlsoMember_data()
{
    // The same steps run for both kinds of group, because a person keeps managed departments and
    // managed workgroups in two separate lists.
    QTest::addColumn<bool>("bDepartment");
    QTest::newRow("workgroup") << false;
    QTest::newRow("department") << true;
}

void TestGroup::managerIsAlsoMember()
{
    QFETCH(bool, bDepartment);
    // The cast gives both branches a common type; a Department pointer and a Workgroup pointer do
    // not convert to each other.
    GroupWithManagers* pGroup = bDepartment ? static_cast<GroupWithManagers*>(newDepartment(QStringLiteral("Sales")))
                                            : newWorkgroup(QStringLiteral("Team"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    Person* pBert = newPerson(QStringLiteral("Bert"), QStringLiteral("Albers"));
    // Looks at the relation from the person's end, in the list that fits the row being run.
    auto managedBy = [&](Person* pPerson) {
        return bDepartment ? pPerson->getManagedDepartments().hasMember(pGroup)
                           : pPerson->getManagedWorkgroups().hasMember(pGroup);
    };

    // Making Anna the manager also makes her a member, and both of her lists must show it.
    QVERIFY(pGroup->setManager(pAnna, true, true));
    QCOMPARE(pGroup->getManager(), pAnna);
    QVERIFY(pGroup->hasManager());
    QVERIFY(pGroup->getMembers().hasMember(pAnna));
    QVERIFY(managedBy(pAnna));
    QCOMPARE(pGroup->getManagerName(), QStringLiteral("Anna Zander"));

    // A new manager who is already a member is not added again.
    QVERIFY(pGroup->addMember(pBert, true, false));
    QVERIFY(pGroup->setManager(pBert, true, true));
    // Anna came in as manager and Bert through addMember(). The 2 shows that he was not entered
    // twice and that she stayed a member after losing the post.
    QCOMPARE(pGroup->getMembers().count(), 2);
    QVERIFY(managedBy(pBert));
    QVERIFY(!managedBy(pAnna));

    // A null manager removes the manager; the former one stays a member.
    QVERIFY(pGroup->setManager(static_cast<Person*>(nullptr), true, true));
    QVERIFY(!pGroup->hasManager());
    QVERIFY(pGroup->getMembers().hasMember(pBert));
    QVERIFY(!managedBy(pBert));
    aLog.clear();
    // Having no manager is an ordinary state, so both getters must return an empty string without
    // writing to the log.
    QVERIFY(pGroup->getManagerName().isEmpty());
    QVERIFY(pGroup->getManagerLogin().isEmpty());
    QVERIFY(aLog.lines().isEmpty());

    // By name: an empty name removes, a known name sets.
    QVERIFY(pGroup->setManager(QStringLiteral("Anna Zander"), true, true));
    QCOMPARE(pGroup->getManager(), pAnna);
    // The login is set only after Anna became manager, and the group still returns it: it is read
    // from the person when asked for.
    pAnna->setLogin(QStringLiteral("azander"));
    QCOMPARE(pGroup->getManagerLogin(), QStringLiteral("azander"));
    QVERIFY(pGroup->setManager(QString(), true, true));
    QVERIFY(!pGroup->hasManager());
}

void TestGroup::unchangedManagerChangesNothing()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    Person* pBert = newPerson(QStringLiteral("Bert"), QStringLiteral("Albers"));
    QVERIFY(pTeam->setManager(pAnna, true, true));
    pTeam->resetDirty();
    // Changed members have a mark of their own next to the dirty mark, so both are cleared first
    // and both must stay off.
    pTeam->setMembersChanged(false);
    QVERIFY(pTeam->setManager(pAnna, true, true));
    QVERIFY(!pTeam->isDirty());
    QVERIFY(!pTeam->isMembersChanged());

    // removeManager with someone else: true, nothing changes.
    QVERIFY(pTeam->removeManager(pBert, true));
    QCOMPARE(pTeam->getManager(), pAnna);
    QVERIFY(!pTeam->isDirty());
    // Only the removal of the real manager takes effect and marks the group.
    QVERIFY(pTeam->removeManager(pAnna, true));
    QVERIFY(!pTeam->hasManager());
    QVERIFY(pTeam->isDirty());
}

void TestGroup::removeAllMembersRemovesManagerFirst()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    Material* pBeamer = newMaterial(QStringLiteral("Beamer"));
    QVERIFY(pTeam->setManager(pAnna, true, true));
    QVERIFY(pTeam->addMember(pBeamer, true, false));
    // Anna is manager and member at once. Emptying the member list alone would leave a manager who
    // is no longer in the group.
    QVERIFY(pTeam->removeAllMembers(true));
    QVERIFY(!pTeam->hasManager());
    QVERIFY(pTeam->getMembers().isEmpty());
    QVERIFY(!pAnna->getWorkgroups().hasMember(pTeam));
    QVERIFY(!pBeamer->getWorkgroups().hasMember(pTeam));
}

void TestGroup::membersResolvedAtLoad()
{
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    Person* pTwin = newPerson(QStringLiteral("Twin"), QStringLiteral("Name"));
    Material* pTwinMaterial = newMaterial(QStringLiteral("Twin Name"));
    Material* pBeamer = newMaterial(QStringLiteral("Beamer"));
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Department* pSales = newDepartment(QStringLiteral("Sales"), QStringLiteral("Company"));
    Role* pLead = newRole(QStringLiteral("Lead"), QStringLiteral("EU"));

    pOrgaDB->bLoading = true;
    // The five names cover a person, an empty entry, a name shared by a person and a material, a
    // material, and an unknown name. The empty one is passed over and is not reported as missing.
    pTeam->setTempMembers({QStringLiteral("Anna Zander"), QString(), QStringLiteral("Twin Name"),
                           QStringLiteral("Beamer"), QStringLiteral("Nobody")});
    pSales->setTempMembers({QStringLiteral("Ghost")});
    pLead->setTempMembers({QStringLiteral("Phantom")});
    MissingObjectsOnStart aMissing;
    // An unknown name does not make this call fail; it is noted in aMissing. The lookup by item ID
    // further down answers false instead.
    QVERIFY(pTeam->extractTempMembersOnStart(&aMissing));
    QVERIFY(pSales->extractTempMembersOnStart(&aMissing));
    QVERIFY(pLead->extractTempMembersOnStart(&aMissing));
    pOrgaDB->bLoading = false;

    // The person wins over the material resource of the same name.
    QCOMPARE(pTeam->getMembers().getMembersAsList(false), (QList<Item*>{pBeamer, pTwin, pAnna}));
    // The list above has persons and materials sorted together: Beamer, then Name (Twin's last
    // name), then Zander.
    QVERIFY(!pTeam->getMembers().hasMember(pTwinMaterial));
    // Unlike startupAddMember(), the resolving of names also fills the person's side.
    QVERIFY(pAnna->getWorkgroups().hasMember(pTeam));

    // One collector serves all three groups. The names come out sorted, although the team's
    // "Nobody" was met first.
    QCOMPARE(aMissing.getMissingNames(), (QStringList{"Ghost", "Nobody", "Phantom"}));
    const auto aTeamRef = aMissing.getReferences(QStringLiteral("Nobody")).first();
    QCOMPARE(aTeamRef.eReferrerType, MissingObjectsOnStart::REFERRER_WORKGROUP);
    QCOMPARE(aTeamRef.strReferrer, QStringLiteral("Team"));
    QVERIFY(aTeamRef.bAsMember && !aTeamRef.bAsManager);
    // Departments are reported with their path and roles with their parameter, because a plain
    // name can occur more than once, as "East" does in departmentNamesResolved().
    QCOMPARE(aMissing.getReferences(QStringLiteral("Ghost")).first().strReferrer, pSales->getNameAndPath());
    QCOMPARE(aMissing.getReferences(QStringLiteral("Phantom")).first().strReferrer, pLead->getNameAndParameter());

    // Item IDs (a vCard import): a missing ID makes the result false, the
    // others are still added.
    pBeamer->setId(QStringLiteral("M-1"));
    Workgroup* pImported = newWorkgroup(QStringLiteral("Imported"));
    pImported->setTempMembers({QStringLiteral("M-1"), QStringLiteral("X-404")});
    QVERIFY(!pImported->extractTempMembersFromUids(false));
    QVERIFY(pImported->getMembers().hasMember(pBeamer));
}

void TestGroup::managerResolvedAtLoad_data()
{
    QTest::addColumn<QString>("strTempManager");
    // Tells whether there was a name to work with, not whether a manager was found: the last two
    // rows expect true and still end without one.
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<QString>("strManager");
    QTest::addColumn<QString>("strMissing");
    // The trailing blank, semicolon and comma are cut and the labels CN= and O= dropped. That
    // leaves "Anna Zander/Acme", the full name the person is made with.
    QTest::newRow("canonical name with trailing separators")
        << "CN=Anna Zander/O=Acme ;," << true << "Anna Zander/Acme" << QString();
    // Nothing is left once the separators are cut, so the result is false and no name is reported
    // as missing.
    QTest::newRow("only blanks, commas and semicolons") << " ,; " << false << QString() << QString();
    // "Board" exists, but as a workgroup. It cannot become the manager, yet it is not listed as
    // missing either.
    QTest::newRow("the name of a workgroup") << "Board" << true << QString() << QString();
    // The missing name is reported in its short form, "Nobody/Acme", and not as it was stored.
    QTest::newRow("unknown person") << "CN=Nobody/O=Acme" << true << QString() << "Nobody/Acme";
}

void TestGroup::managerResolvedAtLoad()
{
    QFETCH(QString, strTempManager);
    QFETCH(bool, bResult);
    QFETCH(QString, strManager);
    QFETCH(QString, strMissing);
    newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"), QStringLiteral("Anna Zander/Acme"));
    newWorkgroup(QStringLiteral("Board"));
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    pTeam->setTempManager(strTempManager);
    MissingObjectsOnStart aMissing;
    pOrgaDB->bLoading = true;
    QCOMPARE(pTeam->extractTempManager(&aMissing), bResult);
    pOrgaDB->bLoading = false;
    QCOMPARE(pTeam->getManagerName(), strManager);
    // A manager found at load must be linked like one set by hand, as member and in the person's
    // managed list. The temporary name is used up by then.
    if (!strManager.isEmpty())
    {
        QVERIFY(pTeam->getMembers().hasMember(pTeam->getManager()));
        QVERIFY(pTeam->getManager()->getManagedWorkgroups().hasMember(pTeam));
        QVERIFY(pTeam->getTempManager().isEmpty());
    }
    QCOMPARE(aMissing.getMissingNames(), strMissing.isEmpty() ? QStringList() : QStringList{strMissing});
    if (!strMissing.isEmpty())
        QVERIFY(aMissing.getReferences(strMissing).first().bAsManager);
}

void TestGroup::wrongKindIsInvalid()
{
    aLog.clear();
    // A local object, so it is not in aListMade; it is destroyed at the end of this function,
    // before cleanup() drops the database.
    TreeGroup aPersonGroup(QStringLiteral("Not a group"), ORGA_ITEM_PERSON, pOrgaDB.get());
    QVERIFY(!aPersonGroup.isValid());
    QVERIFY(aLog.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Unsupported ORGA_ITEM_xxx: 1")));
    TreeGroup aWorkgroup(QStringLiteral("Fine"), ORGA_ITEM_WORKGROUP, pOrgaDB.get());
    QVERIFY(aWorkgroup.isValid());

    aLog.clear();
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    // The numbers in the log lines are item types: 1 was the person above, 2 is the material
    // refused as manager here.
    QVERIFY(!aWorkgroup.startupSetManager(newMaterial(QStringLiteral("Desk"))));
    QVERIFY(aLog.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Unsupported ORGA_ITEM_xxx: 2")));
    QVERIFY(aWorkgroup.startupSetManager(pAnna));
    QCOMPARE(aWorkgroup.getManager(), pAnna);
    QVERIFY(!aWorkgroup.getMembers().hasMember(pAnna)); // load time: nothing else happens
}

void TestGroup::countMembersOverTheSubTree()
{
    TreeGroup* pTop = newTreeGroup(QStringLiteral("Top"), ORGA_ITEM_DEPARTMENT, pOrgaDB.get(), 2);
    TreeGroup* pLeft = newTreeGroup(QStringLiteral("Left"), ORGA_ITEM_DEPARTMENT, pOrgaDB.get(), 3);
    TreeGroup* pRight = newTreeGroup(QStringLiteral("Right"), ORGA_ITEM_DEPARTMENT, pOrgaDB.get(), 4);
    pTop->aListSubGroups = {pLeft, pRight};
    // Without the sub-tree only the group's own 2 members count; with it the sum is 2 + 3 + 4 = 9.
    QCOMPARE(pTop->countMembers(false), 2);
    QCOMPARE(pTop->countMembers(true), 9);

    // A member of two groups of the tree counts once per group.
    QVERIFY(pRight->getMembers().insert(pLeft->getMembers().at(0), true));
    // The shared member raises Right from 4 to 5, so the sum is 2 + 3 + 5 = 10, although there are
    // only 9 different items.
    QCOMPARE(pTop->countMembers(true), 10);
}

void TestGroup::subGroupWalksStopAtCycles()
{
    // A -> B -> C -> A, and A -> C: every group counted once, no endless walk.
    TreeGroup* pA = newTreeGroup(QStringLiteral("A"), ORGA_ITEM_WORKGROUP, pOrgaDB.get(), 1);
    // The member counts 1, 2, 4 and 8 are powers of two, so a sum shows which groups went into it.
    // 15 means that all four did, once each.
    TreeGroup* pB = newTreeGroup(QStringLiteral("B"), ORGA_ITEM_WORKGROUP, pOrgaDB.get(), 2);
    TreeGroup* pC = newTreeGroup(QStringLiteral("C"), ORGA_ITEM_WORKGROUP, pOrgaDB.get(), 4);
    TreeGroup* pD = newTreeGroup(QStringLiteral("D"), ORGA_ITEM_WORKGROUP, pOrgaDB.get(), 8);
    pA->aListSubGroups = {pB, pC};
    pB->aListSubGroups = {pC, pD};
    pC->aListSubGroups = {pA};
    QCOMPARE(pA->countMembers(true), 15);
    QCOMPARE(pB->countMembers(true), 15);
    QCOMPARE(namesOf(pA->getSubGroupsAsList(false)), (QStringList{"B", "C"}));
    // The starting group is not in its own list, although C leads back to it.
    QCOMPARE(namesOf(pA->getSubGroupsAsList(true)), (QStringList{"B", "C", "D"}));
    // The walk goes down before it goes on: from B to C, from there to A, and only then to D, the
    // second sub-group of B.
    QCOMPARE(namesOf(pB->getSubGroupsAsList(true)), (QStringList{"C", "A", "D"}));
}

void TestGroup::setMembersReplacesAndTells()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Person* pA = newPerson(QStringLiteral("Alf"), QStringLiteral("A"));
    Person* pB = newPerson(QStringLiteral("Bea"), QStringLiteral("B"));
    Person* pC = newPerson(QStringLiteral("Cid"), QStringLiteral("C"));
    Person* pNew = newPerson(QStringLiteral("Neo"), QStringLiteral("N"));
    Material* pBeamer = newMaterial(QStringLiteral("Beamer"));
    QVERIFY(pTeam->addMembers({pA, pB, pC}, true));

    aLog.clear();
    GroupMembers& rMembers = pTeam->getMembers();
    // Persons and materials come in separate lists of names. The blanks in front of "   Neo N" do
    // not hinder the search.
    QVERIFY(rMembers.setMembers({QStringLiteral("   Neo N")}, {QStringLiteral("Beamer")}, true));
    QCOMPARE(rMembers.getMembersAsList(false), (QList<Item*>{pBeamer, pNew}));
    // The three who were replaced must have lost the team from their own lists as well.
    for (Person* pLeft : {pA, pB, pC})
        QVERIFY(!pLeft->getWorkgroups().hasMember(pTeam));
    QVERIFY(pNew->getWorkgroups().hasMember(pTeam));
    QVERIFY(pBeamer->getWorkgroups().hasMember(pTeam));

    // Unknown names: the rest is still set, the result says so.
    QVERIFY(!rMembers.setMembers({QStringLiteral("Nobody"), QStringLiteral("Alf A")}, {QStringLiteral("Nothing")},
                                 true));
    // The second call replaces as well, so Neo and the Beamer are out; the two unknown names did
    // not keep Alf from being set.
    QCOMPARE(rMembers.getMembersAsList(false), (QList<Item*>{pA}));
    const QString strLog = aLog.lines().join(QLatin1Char('\n'));
    QVERIFY(strLog.contains(QStringLiteral("Person not found: Nobody")));
    QVERIFY(strLog.contains(QStringLiteral("Material not found: Nothing")));
}

void TestGroup::departmentNamesResolved()
{
    Department* pSales = newDepartment(QStringLiteral("Sales"), QStringLiteral("Acme"));
    Department* pSalesEast = newDepartment(QStringLiteral("East"), QStringLiteral("Acme\\Sales"));
    // Made only so that the plain name "East" fits two departments.
    newDepartment(QStringLiteral("East"), QStringLiteral("Acme\\Service"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));

    pOrgaDB->bLoading = true;
    DepartmentMemberships& rDepartments = pAnna->getDepartments();
    // The names in turn: the trailing backslash is ignored and Sales found; "\Sales" leads to
    // Sales again, without a second entry; "East" fits two departments and stays open; the full
    // path settles which East is meant; the empty name is skipped.
    rDepartments.setTempNames({QStringLiteral("Acme\\Sales\\"), QStringLiteral("\\Sales"), QStringLiteral("East"),
                               QStringLiteral("Acme\\Sales\\East"), QString()});
    QCOMPARE(rDepartments.extractTempDepartments(), QStringList{QStringLiteral("East")}); // ambiguous
    QCOMPARE(rDepartments.getMembersAsList(false), (QList<Item*>{pSales, pSalesEast}));
    // The department's side is filled too, although only the person's list was resolved.
    QVERIFY(pSales->getMembers().hasMember(pAnna));
    // Running it again inserts nothing twice.
    rDepartments.extractTempDepartments();
    QCOMPARE(rDepartments.count(), 2);
    QCOMPARE(pSales->getMembers().count(), 1);

    // A managed department found by its plain name among the person's own.
    DepartmentMemberships& rManaged = pAnna->getManagedDepartments();
    // Two spellings of one department: both must be resolved, leaving nothing in the returned
    // list.
    rManaged.setTempNames({QStringLiteral("Sales"), QStringLiteral("sales")});
    const QStringList strListUnresolved = rManaged.extractTempDepartments();
    pOrgaDB->bLoading = false;
    QVERIFY(strListUnresolved.isEmpty()); // "sales" is found by the case-blind plain-name search
    // Resolving the list of managed departments makes the person the manager in the department
    // itself.
    QCOMPARE(pSales->getManager(), pAnna);
}

void TestGroup::workgroupNamesResolved()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    pOrgaDB->bLoading = true;
    WorkgroupMemberships& rWorkgroups = pAnna->getWorkgroups();
    // Leading blanks and the trailing backslash are dropped, and of "Parent\Team" only the last
    // part is needed to find the workgroup.
    rWorkgroups.setTempNames({QStringLiteral("  Parent\\Team\\"), QStringLiteral("Nowhere")});
    QCOMPARE(rWorkgroups.extractTempWorkgroups(), QStringList{QStringLiteral("Nowhere")});
    // The temporary names are used up here, even the one that was not found; the role list in
    // roleNamesResolved() keeps its own.
    QVERIFY(rWorkgroups.getTempNames().isEmpty());
    QVERIFY(rWorkgroups.hasMember(pTeam));
    QVERIFY(pTeam->getMembers().hasMember(pAnna));

    WorkgroupMemberships& rManaged = pAnna->getManagedWorkgroups();
    rManaged.setTempNames({QStringLiteral("Team")});
    QVERIFY(rManaged.extractTempWorkgroups().isEmpty());
    pOrgaDB->bLoading = false;
    // As with departments, resolving the managed list sets the manager on the group's side.
    QCOMPARE(pTeam->getManager(), pAnna);
}

void TestGroup::roleNamesResolved()
{
    Role* pLead = newRole(QStringLiteral("Team Lead"), QStringLiteral("EU"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    pOrgaDB->bLoading = true;
    RoleMemberships& rRoles = pAnna->getRoles();
    // Runs of blanks shrink to one and case does not count, so "  team   lead/eu " finds the role
    // "Team Lead" with the parameter "EU".
    rRoles.setTempNames({QStringLiteral("  team   lead/eu "), QStringLiteral("Nobody  Knows")});
    // What was not found comes back in the tidied form, with one blank where the stored name had
    // two.
    QCOMPARE(rRoles.extractTempRoles(), QStringList{QStringLiteral("Nobody Knows")});
    pOrgaDB->bLoading = false;
    QVERIFY(rRoles.hasMember(pLead));
    QVERIFY(pLead->getMembers().hasMember(pAnna));
    QCOMPARE(rRoles.getTempNames().size(), 2); // left in place
}

void TestGroup::leavingWorkgroups()
{
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    Workgroup* pOne = newWorkgroup(QStringLiteral("One"));
    Workgroup* pTwo = newWorkgroup(QStringLiteral("Two"));
    Workgroup* pThree = newWorkgroup(QStringLiteral("Three"));
    for (Workgroup* pWorkgroup : {pOne, pTwo, pThree})
        QVERIFY(pWorkgroup->addMember(pAnna, true, false));
    WorkgroupMemberships& rWorkgroups = pAnna->getWorkgroups();
    // The second argument decides whether the groups are told. With true, One and Three lose Anna
    // too; with false further down, only her own list is emptied.
    QVERIFY(rWorkgroups.removeFromWorkgroupsNotInThisList({pTwo}, true));
    QCOMPARE(rWorkgroups.getMembersAsList(false), (QList<Item*>{pTwo}));
    QVERIFY(!pOne->getMembers().hasMember(pAnna));
    QVERIFY(!pThree->getMembers().hasMember(pAnna));

    // An empty list names no workgroup to keep, so she leaves all that remain, here only Two.
    QVERIFY(rWorkgroups.removeFromWorkgroupsNotInThisList({}, false));
    QVERIFY(rWorkgroups.isEmpty());
    QVERIFY(pTwo->getMembers().hasMember(pAnna)); // not told

    QVERIFY(pOne->addMember(pAnna, true, false));
    QVERIFY(pThree->addMember(pAnna, true, false));
    // This false does not mean the same as the one above: the groups are told here and lose Anna
    // from their lists.
    QVERIFY(rWorkgroups.removeFromAllWorkgroups(false));
    QVERIFY(rWorkgroups.isEmpty());
    QVERIFY(!pOne->getMembers().hasMember(pAnna));
    QVERIFY(!pThree->getMembers().hasMember(pAnna));
}

void TestGroup::groupListFillers()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Person* pAda = newPerson(QStringLiteral("Ada"), QStringLiteral("Arm"));
    Person* pZora = newPerson(QStringLiteral("Zora"), QStringLiteral("Zeh"));
    QVERIFY(pTeam->addMember(pAda, true, false));
    // Zora becomes a member by this call too, which is why the lists below have two rows.
    QVERIFY(pTeam->setManager(pZora, true, true));
    QListWidget aList;
    QVERIFY(pTeam->addPersonsToListWidget(&aList, true));
    QCOMPARE(aList.count(), 2);
    // The manager is put first, so Zora Zeh stands before Ada Arm. The row holds its item as a
    // void pointer, which is cast back to Item* before the comparison.
    QCOMPARE(static_cast<Item*>(aList.item(0)->data(Qt::UserRole).value<void*>()), static_cast<Item*>(pZora));
    QListWidget aMembers;
    QVERIFY(pTeam->addMembersToListWidget(&aMembers, true));
    // This filler gives the manager no special place: Arm comes before Zeh.
    QCOMPARE(static_cast<Item*>(aMembers.item(0)->data(Qt::UserRole).value<void*>()), static_cast<Item*>(pAda));

    // The pickers list what is not yet in the group.
    Person* pOutsider = newPerson(QStringLiteral("Otto"), QStringLiteral("Out"));
    Material* pBeamer = newMaterial(QStringLiteral("Beamer"));
    Material* pDesk = newMaterial(QStringLiteral("Desk"));
    // With Desk in the team and Beamer outside it, the material picker has one item to leave out
    // and one to offer.
    QVERIFY(pTeam->addMember(pDesk, true, false));
    QListWidget aPersons;
    QVERIFY(pTeam->addPersonsNonMembersToListWidget(&aPersons));
    // Ada and Zora are members already, so only Otto is left to pick.
    QCOMPARE(aPersons.count(), 1);
    QCOMPARE(static_cast<Item*>(aPersons.item(0)->data(Qt::UserRole).value<void*>()), static_cast<Item*>(pOutsider));
    QListWidget aMaterials;
    QVERIFY(pTeam->addMaterialsNonMembersToListWidget(&aMaterials));
    QCOMPARE(aMaterials.count(), 1);
    QCOMPARE(static_cast<Item*>(aMaterials.item(0)->data(Qt::UserRole).value<void*>()), static_cast<Item*>(pBeamer));

    Role* pLead = newRole(QStringLiteral("Lead"));
    QVERIFY(pLead->addMember(pAda, true, false));
    QListWidget aHolders;
    QVERIFY(pLead->addPersonsNonMembersToListWidget(&aHolders));
    QCOMPARE(aHolders.count(), 2); // Zora and Otto, last name first
    // Sorted by last name, Out comes before Zeh.
    QCOMPARE(aHolders.item(0)->text(), pOutsider->getNameWithLastNameFirst());
    QListWidget aNone;
    aLog.clear();
    // For a role the material picker adds nothing and still returns true; the log line carries the
    // role's item type, 5.
    QVERIFY(pLead->addMaterialsNonMembersToListWidget(&aNone));
    QCOMPARE(aNone.count(), 0);
    QVERIFY(aLog.lines().join(QLatin1Char('\n')).contains(QStringLiteral("Unhandled ORGA_ITEM_xxx: 5")));
}

// The two functions below still belong to the run: QtTest finds tests through the class's meta
// object, not through their place in the file.
QM_TEST_MAIN(TestGroup)

// A group's short names are checked by the group's own name rules: the
// separators of the stored lists (';' and ',') never get in, and the user
// is told which character it was.
void TestGroup::shortNamesRefuseListSeparators_data()
{
    // One letter picks the group to make: W for a workgroup, D for a department, R for a role.
    QTest::addColumn<QChar>("cKind");
    QTest::addColumn<QString>("strShortName");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strText");

    QTest::newRow("workgroup, semicolon")
        << QChar('W') << QStringLiteral("a;b") << QStringLiteral("Invalid Character Found...")
        << QStringLiteral("A workgroup's name must not contain the char ';'.\nPlease remove this character in: 'a;b'.");
    QTest::newRow("workgroup, comma")
        << QChar('W') << QStringLiteral("a,b") << QStringLiteral("Invalid Character Found...")
        << QStringLiteral("A workgroup's name must not contain the char ','.\nPlease remove this character in: 'a,b'.");
    // Departments have a title of their own, and their text ends without the full stop that the
    // other two have. Both strings are compared exactly, so the difference matters.
    QTest::newRow("department, semicolon")
        << QChar('D') << QStringLiteral("a;b") << QStringLiteral("Forbidden Character...")
        << QStringLiteral("A department's name must not contain the char ';'.\nPlease remove this character in: 'a;b'");
    QTest::newRow("department, comma")
        << QChar('D') << QStringLiteral("a,b") << QStringLiteral("Forbidden Character...")
        << QStringLiteral("A department's name must not contain the char ','.\nPlease remove this character in: 'a,b'");
    QTest::newRow("role, semicolon")
        << QChar('R') << QStringLiteral("a;b") << QStringLiteral("Invalid Character Found...")
        << QStringLiteral("A role's name must not contain the char ';'.\nPlease remove this character in: 'a;b'.");
    QTest::newRow("role, comma")
        << QChar('R') << QStringLiteral("a,b") << QStringLiteral("Invalid Character Found...")
        << QStringLiteral("A role's name must not contain the char ','.\nPlease remove this character in: 'a,b'.");
}

void TestGroup::shortNamesRefuseListSeparators()
{
    QFETCH(QChar, cKind);
    QFETCH(QString, strShortName);
    QFETCH(QString, strTitle);
    QFETCH(QString, strText);
    Item* pGroup = nullptr;
    // A switch needs an integral value, which QChar is not, hence the conversion to a plain char.
    switch (cKind.toLatin1())
    {
    case 'W':
        pGroup = newWorkgroup(QStringLiteral("Team"));
        break;
    case 'D':
        pGroup = newDepartment(QStringLiteral("Sales"));
        break;
    default:
        pGroup = newRole(QStringLiteral("Lead"));
        break;
    }
    // A valid name is stored first, so that the refusal can be seen to leave the old list in
    // place.
    QVERIFY(pGroup->setShortNames({QStringLiteral("ok")}, true));
    aLog.clear();

    QVERIFY(!pGroup->setShortNames({strShortName}, true));
    QCOMPARE(pGroup->getShortNames(), QStringList{QStringLiteral("ok")});
    // Exactly one message: init() cleared the record, and storing "ok" must not have asked
    // anything.
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, strTitle);
    QCOMPARE(TestSupport::prompts().last().strText, strText);
    // Without messages the refusal is silent; the group's kind is handled.
    QVERIFY(!pGroup->areAllCharsOK(INP_SHORT_NAME, {strShortName}, false));
    // Still the 1 from before, so the check with messages switched off added no prompt.
    QCOMPARE(TestSupport::prompts().count(), 1);
    QVERIFY(pGroup->areAllCharsOK(INP_SHORT_NAME, {QStringLiteral("fine")}, false));
    // The log was cleared after "ok" was stored, so this covers the refused names and the valid
    // "fine" alike.
    QCOMPARE(aLog.countWarnings(QStringLiteral("Unhandled ORGA_ITEM_xxx")), 0);
}
