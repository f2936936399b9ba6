/*
 * Changes a person's workgroups, roles and departments and checks that the person's lists and the
 * groups' members and managers agree afterwards. init() gives every test a fresh OrganizationDB,
 * and the new... helpers allocate an item, note it in aListMade and insert it into that database.
 * cleanup() destroys the database first and the noted items after it. Tests that imitate the load
 * switch bLoading on and off themselves, around the calls concerned.
 */
#include "tst_PersonGroups.h"

#include "TestSupport.h"

#include "CostRates/CostRates.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"

#include "ModalDriver.h"

#include <QtTest>

namespace
{
// Sorted without regard to case, so a comparison checks which groups are listed and not their
// order: New and Kept always come out as Kept, New.
QStringList namesOf(const QList<Item*>& aList)
{
    QStringList strList;
    for (const Item* pItem : aList)
        strList.append(pItem->getName(false, false, false));
    strList.sort(Qt::CaseInsensitive);
    return strList;
}
} // namespace

// The item is noted in aListMade before it goes into the database. The list is what frees it in
// cleanup(), also after the item was deleted from the database with doDelete().
Workgroup* TestPersonGroups::newWorkgroup(const QString& strName)
{
    Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), strName, 0);
    aListMade.append(pWorkgroup);
    pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
    return pWorkgroup;
}

Role* TestPersonGroups::newRole(const QString& strName)
{
    Role* pRole = new Role(pOrgaDB.get(), strName, QString());
    aListMade.append(pRole);
    pOrgaDB->insertRoleSorted(pRole, false, false);
    return pRole;
}

Department* TestPersonGroups::newDepartment(const QString& strName)
{
    Department* pDepartment = new Department(pOrgaDB.get(), strName, QString(), QStringList(), nullptr, nullptr,
                                             false, QString(), QString(), true, true, QStringList(), QStringList(),
                                             -1, QColor(Qt::lightGray), QColor(Qt::black), QPixmap(), QString(),
                                             SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
    aListMade.append(pDepartment);
    pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    return pDepartment;
}

// The full name is built from both parts, so Ann and Lee give Ann Lee. That is the name under
// which the reports of unresolved names list the person.
Person* TestPersonGroups::newPerson(const QString& strFirstName, const QString& strLastName)
{
    Person* pPerson = new Person(pOrgaDB.get(), strFirstName, QString(), strLastName,
                                 {strFirstName + QLatin1Char(' ') + strLastName}, nullptr, nullptr, false, true, -1);
    aListMade.append(pPerson);
    pOrgaDB->insertPersonSorted(pPerson, false, false);
    return pPerson;
}

void TestPersonGroups::init()
{
    TestSupport::resetSettings();
    // Prompts are shared by all tests, so records and queued answers of the test before must not
    // be left for this one.
    TestSupport::prompts().clear();
    pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
}

void TestPersonGroups::cleanup()
{
    // The database goes first, while the items it still refers to exist. Deleting the items first
    // would leave it with dangling pointers during its own destruction.
    pOrgaDB.reset();
    qDeleteAll(aListMade);
    aListMade.clear();
}

void TestPersonGroups::setWorkgroupsReplacesOnBothSides()
{
    Workgroup* pOld = newWorkgroup(QStringLiteral("Old"));
    Workgroup* pKept = newWorkgroup(QStringLiteral("Kept"));
    Workgroup* pNew = newWorkgroup(QStringLiteral("New"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // Old is to be dropped, Kept to be retained and New to be added, so one call of
    // setWorkgroups() covers all three cases.
    QVERIFY(pAnn->addToWorkgroups({pOld, pKept}, true));
    QVERIFY(pOld->getMembers().hasMember(pAnn));

    // An unknown name is dropped (its question cancelled); the others
    // replace the member workgroups.
    ModalDriver aDriver;
    // The name new finds New, as case does not count. Ghost finds nothing and is left out, yet the
    // call still succeeds for the other two.
    QVERIFY(pAnn->setWorkgroups({QStringLiteral("new"), QStringLiteral("Kept"), QStringLiteral("Ghost")}, true));
    QCOMPARE(namesOf(pAnn->getWorkgroups().getMembersAsList(false)), (QStringList{"Kept", "New"}));
    QVERIFY(!pOld->getMembers().hasMember(pAnn));
    QVERIFY(pKept->getMembers().hasMember(pAnn));
    QVERIFY(pNew->getMembers().hasMember(pAnn));
    // A count of 1 shows that Ann was entered in New once, although both the person's and the
    // group's side are updated.
    QCOMPARE(pNew->getMembers().count(), 1);
    QVERIFY(pAnn->belongsToThisWorkgroup(pNew));
    QVERIFY(!pAnn->belongsToThisWorkgroup(pOld));
}

void TestPersonGroups::setWorkgroupsRefusedWhileLoading()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    QVERIFY(pAnn->addToWorkgroup(pTeam, false, true, false));
    pOrgaDB->bLoading = true;
    // An empty list would take Ann out of Team, so a call that wrongly went through would show in
    // the two checks below. The refusal must leave both sides as they were.
    QVERIFY(!pAnn->setWorkgroups(QStringList(), true));
    pOrgaDB->bLoading = false;
    QVERIFY(pAnn->belongsToThisWorkgroup(pTeam));
    QVERIFY(pTeam->getMembers().hasMember(pAnn));
}

void TestPersonGroups::setManagerOfWorkgroupsKeepsOthersManagers()
{
    Workgroup* pOld = newWorkgroup(QStringLiteral("Old"));
    Workgroup* pNew = newWorkgroup(QStringLiteral("New"));
    Workgroup* pOther = newWorkgroup(QStringLiteral("Other"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    Person* pBob = newPerson(QStringLiteral("Bob"), QStringLiteral("Roe"));
    QVERIFY(pOld->setManager(pAnn, true, true));
    QVERIFY(pOther->setManager(pBob, true, true));
    // Ann's list names a workgroup that Bob manages (as read from a record
    // that disagrees with the workgroup's).
    QVERIFY(pAnn->addToWorkgroup(pOther, true, false, false));

    // Ann's managed list goes from Old and Other to New alone. Old really had Ann as manager and
    // loses her; Other is merely struck from her list, because its manager is Bob.
    QVERIFY(pAnn->setManagerOfWorkgroups({QStringLiteral("New")}, true, true));
    QCOMPARE(namesOf(pAnn->getManagedWorkgroups().getMembersAsList(false)), QStringList{"New"});
    QCOMPARE(pNew->getManager(), pAnn);
    QVERIFY(pNew->getMembers().hasMember(pAnn));
    QVERIFY(pAnn->belongsToThisWorkgroup(pNew));
    QVERIFY(!pOld->hasManager());
    // Giving up the management also ends the membership that came with it.
    QVERIFY(!pOld->getMembers().hasMember(pAnn));
    // Dropping a workgroup from Ann's list does not end Bob's management.
    QCOMPARE(pOther->getManager(), pBob);
    QVERIFY(pBob->isManagerOfThisWorkgroup(pOther));
}

void TestPersonGroups::moveToWorkgroup()
{
    Workgroup* pA = newWorkgroup(QStringLiteral("A"));
    Workgroup* pB = newWorkgroup(QStringLiteral("B"));
    Workgroup* pC = newWorkgroup(QStringLiteral("C"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    QVERIFY(pAnn->addToWorkgroups({pA, pB}, true));
    // Ann becomes manager of B, so moving her away has to end a management as well as two plain
    // memberships.
    QVERIFY(pB->setManager(pAnn, true, true));

    QVERIFY(pAnn->moveToWorkgroup(pC, false));
    QCOMPARE(namesOf(pAnn->getWorkgroups().getMembersAsList(false)), QStringList{"C"});
    QVERIFY(pAnn->getManagedWorkgroups().isEmpty());
    QVERIFY(!pA->getMembers().hasMember(pAnn));
    QVERIFY(!pB->getMembers().hasMember(pAnn));
    QVERIFY(!pB->hasManager());
    QVERIFY(pC->getMembers().hasMember(pAnn));

    // The move to several workgroups replaces the whole list in the same way: C is left, A and B
    // are entered.
    QVERIFY(pAnn->moveToWorkgroups({pA, pB}, true));
    QCOMPARE(namesOf(pAnn->getWorkgroups().getMembersAsList(false)), (QStringList{"A", "B"}));
    QVERIFY(!pC->getMembers().hasMember(pAnn));
    QVERIFY(pA->getMembers().hasMember(pAnn));
}

void TestPersonGroups::setRolesTellsTheRoles()
{
    Role* pOld = newRole(QStringLiteral("Old"));
    Role* pKept = newRole(QStringLiteral("Kept"));
    Role* pNew = newRole(QStringLiteral("New"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    QVERIFY(pAnn->addToRoles({pOld, pKept}, true));
    QVERIFY(pOld->getMembers().hasMember(pAnn));

    // Leading blanks are dropped, unknown names left out (their question
    // cancelled).
    ModalDriver aDriver;
    QVERIFY(pAnn->setRoles(QStringList{QStringLiteral("  New"), QStringLiteral("Kept"), QStringLiteral("Ghost")},
                           true));
    QCOMPARE(namesOf(pAnn->getRoles().getMembersAsList(false)), (QStringList{"Kept", "New"}));
    QVERIFY(!pOld->getMembers().hasMember(pAnn));
    QVERIFY(pKept->getMembers().hasMember(pAnn));
    // Kept stays in the list through the replacement, and Ann must not be entered there a second
    // time.
    QCOMPARE(pKept->getMembers().count(), 1);
    QVERIFY(pNew->getMembers().hasMember(pAnn));
    QVERIFY(pAnn->holdsRole(pNew));
    // A role can be asked for by object or by name, and the name is compared without regard to
    // case.
    QVERIFY(pAnn->holdsRole(QStringLiteral("new")));
    QVERIFY(!pAnn->holdsRole(QStringLiteral("Old")));

    // The overload for items replaces the roles just as the one for names does: New and Kept lose
    // Ann, and Old gets her back.
    QVERIFY(pAnn->setRoles(QList<Item*>{pOld}, true));
    QCOMPARE(namesOf(pAnn->getRoles().getMembersAsList(false)), QStringList{"Old"});
    QVERIFY(pOld->getMembers().hasMember(pAnn));
    QVERIFY(!pNew->getMembers().hasMember(pAnn));
    QVERIFY(!pKept->getMembers().hasMember(pAnn));
}

void TestPersonGroups::cloneWithoutMemberships()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Role* pLead = newRole(QStringLiteral("Lead"));
    Department* pSales = newDepartment(QStringLiteral("Sales"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    QVERIFY(pAnn->addToWorkgroup(pTeam, false, true, false));
    QVERIFY(pAnn->addToRole(pLead, true));
    QVERIFY(pAnn->addToDepartment(pSales, false, true, true, false));
    pAnn->getCostRates().setStandardRate(80.5);
    pAnn->setNoteID(12);
    pAnn->setUNID(QStringLiteral("U-ANN"));
    // The setters above may have marked Ann as changed. The mark is cleared here so that one found
    // after clone() could come only from the copying.
    pAnn->resetDirty();
    QVERIFY(!pAnn->isDirty());

    // The caller owns the copy. It is not in aListMade, so the unique_ptr frees it at the end of
    // the test, while the database still exists.
    std::unique_ptr<Person> pCopy(pAnn->clone(pOrgaDB.get(), false));
    QVERIFY(pCopy);
    // Copying (to the clipboard, too) leaves the source unmarked.
    QVERIFY(!pAnn->isDirty());
    QCOMPARE(pCopy->getFirstFullName(), QStringLiteral("Ann Lee"));
    QCOMPARE(pCopy->getCostRates().getStandardRate(), 80.5);
    // The IDs 12 and U-ANN stay with the source; the copy starts with -1 and an empty text,
    // although it takes over the name and the standard rate of 80.5.
    QCOMPARE(pCopy->getNoteID(), -1);
    QVERIFY(pCopy->getUNID().isEmpty());
    QVERIFY(pCopy->getWorkgroups().isEmpty());
    QVERIFY(pCopy->getRoles().isEmpty());
    QVERIFY(pCopy->getDepartments().isEmpty());
}

void TestPersonGroups::cloneWithMemberships()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Workgroup* pBoard = newWorkgroup(QStringLiteral("Board"));
    Role* pLead = newRole(QStringLiteral("Lead"));
    Department* pSales = newDepartment(QStringLiteral("Sales"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    QVERIFY(pAnn->addToWorkgroup(pTeam, false, true, false));
    QVERIFY(pBoard->setManager(pAnn, true, true));
    QVERIFY(pAnn->addToRole(pLead, true));
    QVERIFY(pAnn->addToDepartment(pSales, true, true, true, false));
    QVERIFY(pAnn->getManagedDepartments().hasMember(pSales));

    std::unique_ptr<Person> pCopy(pAnn->clone(pOrgaDB.get(), true));
    QVERIFY(pCopy);
    QCOMPARE(namesOf(pCopy->getWorkgroups().getMembersAsList(false)), (QStringList{"Board", "Team"}));
    // Management is copied for workgroups but not for departments: Ann manages Board and Sales,
    // and the copy has Board among its managed workgroups but Sales only as a plain department.
    QCOMPARE(namesOf(pCopy->getManagedWorkgroups().getMembersAsList(false)), QStringList{"Board"});
    QVERIFY(pCopy->holdsRole(pLead));
    QCOMPARE(namesOf(pCopy->getDepartments().getMembersAsList(false)), QStringList{"Sales"});
    QVERIFY(pCopy->getManagedDepartments().isEmpty());
    // The groups do not list the copy, and the source keeps all its places.
    for (Group* pGroup : {static_cast<Group*>(pTeam), static_cast<Group*>(pBoard), static_cast<Group*>(pLead),
                          static_cast<Group*>(pSales)})
    {
        QVERIFY(!pGroup->getMembers().hasMember(pCopy.get()));
        QVERIFY(pGroup->getMembers().hasMember(pAnn));
    }
    QCOMPARE(pBoard->getManager(), pAnn);
    QCOMPARE(pSales->getManager(), pAnn);
}

// The answer decides what happens to the department already copied: No adds West to East, Yes puts
// West in its place.
void TestPersonGroups::cloneAsksForEachFurtherDepartment_data()
{
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<QStringList>("strListDepartments");
    QTest::newRow("no keeps both") << int(QMessageBox::No) << QStringList{"East", "West"};
    QTest::newRow("yes keeps the last") << int(QMessageBox::Yes) << QStringList{"West"};
}

void TestPersonGroups::cloneAsksForEachFurtherDepartment()
{
    QFETCH(int, iAnswer);
    QFETCH(QStringList, strListDepartments);
    // Must be set before the departments are added, since the test needs Ann in two departments at
    // once.
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    Department* pEast = newDepartment(QStringLiteral("East"));
    Department* pWest = newDepartment(QStringLiteral("West"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    QVERIFY(pAnn->addToDepartments({pEast, pWest}, true));
    QCOMPARE(pAnn->getDepartments().count(), 2);

    TestSupport::prompts().clear();
    // The answer has to be queued before clone(), which asks while it runs. The records were
    // cleared just above, so their number counts this call's questions only.
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(iAnswer));
    std::unique_ptr<Person> pCopy(pAnn->clone(pOrgaDB.get(), true));
    // Two departments give one question: the first is copied unasked, and only the second one
    // needs an answer.
    QCOMPARE(TestSupport::prompts().records().size(), 1);
    QCOMPARE(namesOf(pCopy->getDepartments().getMembersAsList(false)), strListDepartments);
    QVERIFY(pEast->getMembers().hasMember(pAnn));
    QVERIFY(!pEast->getMembers().hasMember(pCopy.get()));
}

void TestPersonGroups::deleteLeavesEveryGroupOnBothSides()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Workgroup* pBoard = newWorkgroup(QStringLiteral("Board"));
    Role* pLead = newRole(QStringLiteral("Lead"));
    Department* pSales = newDepartment(QStringLiteral("Sales"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    Person* pBob = newPerson(QStringLiteral("Bob"), QStringLiteral("Roe"));
    QVERIFY(pAnn->addToWorkgroup(pTeam, false, true, false));
    QVERIFY(pBoard->setManager(pAnn, true, true));
    QVERIFY(pAnn->addToRole(pLead, true));
    // Bob holds the same role, which shows later that deleting Ann removes her entry and not the
    // others.
    QVERIFY(pBob->addToRole(pLead, true));
    QVERIFY(pAnn->addToDepartment(pSales, true, true, true, false));

    // doDelete() takes Ann out of the database and her groups but does not free her, so she can
    // still be examined below and is freed in cleanup().
    QVERIFY(pAnn->doDelete());
    QVERIFY(pAnn->isDeleted());
    QVERIFY(!pOrgaDB->getPersons().hasMember(pAnn));
    for (Group* pGroup : {static_cast<Group*>(pTeam), static_cast<Group*>(pBoard), static_cast<Group*>(pLead),
                          static_cast<Group*>(pSales)})
        QVERIFY(!pGroup->getMembers().hasMember(pAnn));
    QVERIFY(!pBoard->hasManager());
    QCOMPARE(pSales->getManager(), nullptr);
    QVERIFY(pLead->getMembers().hasMember(pBob));
    QVERIFY(pAnn->getWorkgroups().isEmpty());
    QVERIFY(pAnn->getManagedWorkgroups().isEmpty());
    QVERIFY(pAnn->getRoles().isEmpty());
    QVERIFY(pAnn->getDepartments().isEmpty());
    QVERIFY(pAnn->getManagedDepartments().isEmpty());
}

void TestPersonGroups::startUpNamesResolvedOrReported()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Role* pLead = newRole(QStringLiteral("Lead"));
    Department* pSales = newDepartment(QStringLiteral("Sales"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    Person* pBob = newPerson(QStringLiteral("Bob"), QStringLiteral("Roe"));
    // Imitates the state after reading records, when a person holds only the names of its groups.
    // Each list mixes a name that exists with one that does not, except for Phantom and Bob's
    // Ghost, which stand alone.
    pAnn->getDepartments().setTempNames({QStringLiteral("Sales"), QStringLiteral("Gone")});
    pAnn->getWorkgroups().setTempNames({QStringLiteral("Team"), QStringLiteral("Ghost")});
    pAnn->getManagedWorkgroups().setTempNames({QStringLiteral("Phantom")});
    pAnn->getRoles().setTempNames({QStringLiteral("Lead"), QStringLiteral("Nobody")});
    pBob->getWorkgroups().setTempNames({QStringLiteral("Ghost")});

    pOrgaDB->bLoading = true;
    // Returns true although some names cannot be resolved: those are noted in the database's
    // report and do not make the call fail.
    QVERIFY(pAnn->extractTempMemberships());
    QVERIFY(pBob->extractTempMemberships());
    pOrgaDB->bLoading = false;

    // The names found are memberships on both sides ...
    QVERIFY(pAnn->belongsToThisWorkgroup(pTeam));
    QVERIFY(pTeam->getMembers().hasMember(pAnn));
    QVERIFY(pAnn->holdsRole(pLead));
    QVERIFY(pLead->getMembers().hasMember(pAnn));
    QVERIFY(pAnn->getDepartments().hasMember(pSales));
    QVERIFY(pSales->getMembers().hasMember(pAnn));
    // ... the others are reported once per name with the persons naming them.
    const MissingObjectsOnStart& rMissing = pOrgaDB->getMissingObjectsOnStart();
    QCOMPARE(rMissing.getDepartmentsReferencedByPersons().value(QStringLiteral("Gone")), QStringList{"Ann Lee"});
    // Ghost was named by two persons and has one entry with both names. Phantom is kept in a
    // separate map, because it was named as a managed workgroup.
    QCOMPARE(rMissing.getWorkgroupsReferencedByPersons().value(QStringLiteral("Ghost")),
             (QStringList{"Ann Lee", "Bob Roe"}));
    QCOMPARE(rMissing.getWorkgroupsManagedByPersons().keys(), QStringList{"Phantom"});
    QCOMPARE(rMissing.getRolesReferencedByPersons().keys(), QStringList{"Nobody"});
    // value() gives an empty list for a key that is not there, so this shows that the resolved
    // name Team was not reported.
    QVERIFY(rMissing.getWorkgroupsReferencedByPersons().value(QStringLiteral("Team")).isEmpty());

    // A person whose names all resolve reports nothing.
    Person* pCid = newPerson(QStringLiteral("Cid"), QStringLiteral("Poe"));
    pCid->getRoles().setTempNames({QStringLiteral("Lead")});
    QVERIFY(pCid->extractTempMemberships());
    QCOMPARE(pOrgaDB->getMissingObjectsOnStart().getRolesReferencedByPersons().keys(), QStringList{"Nobody"});
}

void TestPersonGroups::clipboardLists()
{
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // These lists hold plain names as they were given, with their order and the slash in Lead/EU.
    // None of the roles has to exist in the database.
    pAnn->setClpBdRoles({QStringLiteral("Lead/EU"), QStringLiteral("Clerk")});
    pAnn->setClpBdManagerOfWorkgroups({QStringLiteral("Board")});
    QCOMPARE(pAnn->getClpBdRoles(), (QStringList{"Lead/EU", "Clerk"}));
    QCOMPARE(pAnn->getClpBdManagerOfWorkgroups(), QStringList{"Board"});
    // Board was set as a managed workgroup, and the list of plain workgroups must not pick it up.
    QVERIFY(pAnn->getClpBdWorkgroups().isEmpty());
}
