/*
 * Tests how a material and its departments and workgroups keep track of each other when the
 * material joins, moves, is loaded, cloned, deleted or imported from a vCard. Qt Test runs init()
 * before and cleanup() after each test function and data row, so a case starts with its own
 * fixture, reset settings and no recorded prompts. A case builds its groups and material through
 * the fixture, queues a button where a question is expected, makes the call and then looks at both
 * sides, because the material's list and the group's member list can differ. Setting the
 * database's bLoading flag switches the same calls to their load-time behaviour.
 */
#include "tst_MaterialMemberships.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "Items/Material.h"
#include "LogCapture.h"
#include "MySettings/MySettings.h"
#include "TestSupport.h"
#include "VCFiles/VCFObject.h"

#include <QtTest>

namespace
{
// The database's own setting: several departments allowed (true) or not.
void allowSeveralDepartments(bool bAllow)
{
    // The value is written through a temporary object, so it has to live outside MySettings for
    // the material code to see it. It would also carry over into the next test if init() did not
    // reset the settings.
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(bAllow);
}

// Wraps the given lines in the frame of a version 4.0 vCard. The caller owns the returned object;
// the tests put it straight into a unique_ptr.
VCFObject* card(const QStringList& strListLines)
{
    return new VCFObject(QStringList{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:4.0")} + strListLines +
                         QStringList{QStringLiteral("END:VCARD")});
}
} // namespace

void TestMaterialMemberships::init()
{
    TestSupport::resetSettings();
    // The prompt recorder is reached through a static function and outlives the fixture. Without
    // clearing it, the exact counts below would include prompts of earlier cases.
    TestSupport::prompts().clear();
    // The new fixture is constructed before reset() drops an old one, so cleanup() has to empty
    // the pointer first, or two fixtures would exist side by side for a moment.
    pFixture.reset(new MaterialsFixture);
}

void TestMaterialMemberships::cleanup()
{
    pFixture.reset();
}

void TestMaterialMemberships::joiningWithoutAskingKeepsOtherDepartments()
{
    allowSeveralDepartments(true);
    Department* pA = pFixture->department(QStringLiteral("A"));
    Department* pB = pFixture->department(QStringLiteral("B"));
    Department* pC = pFixture->department(QStringLiteral("C"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    // The last argument decides whether the user may be asked about existing departments. It is
    // false here, so no button needs to be queued.
    QVERIFY(pRoom->addToDepartment(pA, true, false, false));
    QVERIFY(pRoom->addToDepartments({pB, pC}, true));
    // Where several departments are allowed, joining without a question
    // takes the material out of none.
    QCOMPARE(pRoom->getDepartments().count(), 3);
    for (Department* pDepartment : {pA, pB, pC})
        QVERIFY(pDepartment->getMembers().hasMember(pRoom));
    QVERIFY(pRoom->isDirty());
    QCOMPARE(TestSupport::prompts().count(), 0);
}

// Each row starts with the material in A and lets it join B. Yes leaves A whatever the setting
// would allow, Cancel changes nothing and returns false, and No depends on the setting: with
// several departments allowed the material ends up in both, otherwise the join fails and it stays
// in A.
void TestMaterialMemberships::askingAndAnswering_data()
{
    QTest::addColumn<bool>("bSeveral");
    QTest::addColumn<int>("iAnswer");
    QTest::addColumn<bool>("bResult");
    QTest::addColumn<bool>("bInA");
    QTest::addColumn<bool>("bInB");
    QTest::newRow("yes moves") << true << int(QMessageBox::Yes) << true << false << true;
    QTest::newRow("no keeps both where several are allowed") << true << int(QMessageBox::No) << true << true << true;
    QTest::newRow("no refuses under the one-department rule") << false << int(QMessageBox::No) << false << true
                                                               << false;
    QTest::newRow("cancel refuses") << true << int(QMessageBox::Cancel) << false << true << false;
}

void TestMaterialMemberships::askingAndAnswering()
{
    QFETCH(bool, bSeveral);
    QFETCH(int, iAnswer);
    QFETCH(bool, bResult);
    QFETCH(bool, bInA);
    QFETCH(bool, bInB);
    allowSeveralDepartments(bSeveral);
    Department* pA = pFixture->department(QStringLiteral("A"));
    Department* pB = pFixture->department(QStringLiteral("B"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    // This first join may ask too, but the material has no department yet, so nothing is shown.
    // That is why one prompt in total is expected after the second join.
    QVERIFY(pRoom->addToDepartment(pA, true, false, true));
    // The button must be queued before the call, as the question is answered while
    // addToDepartment() runs.
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(iAnswer));
    QCOMPARE(pRoom->addToDepartment(pB, true, false, true), bResult);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Assigning Material Resource to a Department"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("'Room' is engaged in department\n'A'.\n\nDo you want to remove it there and assign as "
                            "new member to\n'B'?"));
    // The same expected value is used for the material's list and the department's list, so a
    // change made on one side alone fails the row.
    QCOMPARE(pRoom->getDepartments().hasMember(pA), bInA);
    QCOMPARE(pA->getMembers().hasMember(pRoom), bInA);
    QCOMPARE(pRoom->getDepartments().hasMember(pB), bInB);
    QCOMPARE(pB->getMembers().hasMember(pRoom), bInB);
}

// Under the one-department rule a list of two is refused as a whole, with a message and without
// joining the first entry. A list of one passes, and a single join without a question replaces the
// old department instead of failing.
void TestMaterialMemberships::oneDepartmentRuleRefusesTwo()
{
    allowSeveralDepartments(false);
    Department* pA = pFixture->department(QStringLiteral("A"));
    Department* pB = pFixture->department(QStringLiteral("B"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    QVERIFY(!pRoom->addToDepartments({pA, pB}, true));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("In this type of database a material resource cannot be member of more than one "
                            "department."));
    QVERIFY(pRoom->getDepartments().isEmpty());
    QVERIFY(pRoom->moveToDepartments({pA}, true));
    // No question is allowed here, so the rule is kept by leaving A: the count stays 1 and A loses
    // its member.
    QVERIFY(pRoom->addToDepartment(pB, true, false, false));
    QCOMPARE(pRoom->getDepartments().count(), 1);
    QVERIFY(!pA->getMembers().hasMember(pRoom));
    QVERIFY(pB->getMembers().hasMember(pRoom));
}

// The three rows differ in setting and queued answer but share one expected result, because a
// move, unlike a join, ends with exactly the departments passed in.
void TestMaterialMemberships::moveLeavesTheOtherDepartmentsOnBothSides_data()
{
    QTest::addColumn<bool>("bSeveral");
    QTest::addColumn<int>("iAnswer");
    QTest::newRow("several allowed, kept at the question") << true << int(QMessageBox::No);
    QTest::newRow("several allowed, left at the question") << true << int(QMessageBox::Yes);
    QTest::newRow("one department") << false << int(QMessageBox::Yes);
}

void TestMaterialMemberships::moveLeavesTheOtherDepartmentsOnBothSides()
{
    QFETCH(bool, bSeveral);
    QFETCH(int, iAnswer);
    allowSeveralDepartments(bSeveral);
    Department* pA = pFixture->department(QStringLiteral("A"));
    Department* pB = pFixture->department(QStringLiteral("B"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    QVERIFY(pRoom->addToDepartment(pA, true, false, false));
    TestSupport::prompts().queueButton(QMessageBox::StandardButton(iAnswer));

    // Moved from A to B: A no longer lists it, whatever was answered.
    QVERIFY(pRoom->moveToDepartments({pB}, true));
    // Comparing the whole list, not just looking for B, also catches a leftover A or a second
    // entry for B.
    QCOMPARE(pRoom->getDepartments().getMembersAsList(false), QList<Item*>{pB});
    QVERIFY(pB->getMembers().hasMember(pRoom));
    QVERIFY(!pA->getMembers().hasMember(pRoom));
    QVERIFY(pA->getMembers().isEmpty());
}

// While the database loads, a join asks nothing, marks nothing as changed and leaves the
// department's member list alone. The one-department rule still holds on the material: joining A
// and then B leaves B as its single department.
void TestMaterialMemberships::whileLoadingOnlyTheMaterialChanges()
{
    allowSeveralDepartments(false);
    Department* pA = pFixture->department(QStringLiteral("A"));
    Department* pB = pFixture->department(QStringLiteral("B"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    // The flag is set by hand and must be taken back before normal behaviour is tested again. If a
    // check in between fails, the function returns with the flag still set; the next case is not
    // affected because it gets a new fixture.
    pFixture->db()->bLoading = true;
    QVERIFY(pRoom->addToDepartment(pA, true, false, true));
    QVERIFY(pRoom->addToDepartment(pB, true, false, true));
    pFixture->db()->bLoading = false;
    QCOMPARE(TestSupport::prompts().count(), 0);
    QCOMPARE(pRoom->getDepartments().count(), 1);
    QVERIFY(pRoom->getDepartments().hasMember(pB));
    QVERIFY(!pB->getMembers().hasMember(pRoom));
    QVERIFY(!pRoom->isDirty());
}

void TestMaterialMemberships::workgroupsOnBothSides()
{
    Workgroup* pW1 = pFixture->workgroup(QStringLiteral("W1"));
    Workgroup* pW2 = pFixture->workgroup(QStringLiteral("W2"));
    Workgroup* pW3 = pFixture->workgroup(QStringLiteral("W3"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    QVERIFY(pRoom->addToWorkgroups({pW1, pW2}, true));
    QVERIFY(pW1->getMembers().hasMember(pRoom) && pW2->getMembers().hasMember(pRoom));
    // The list replaces the memberships: W1 is not named and drops out, W2 stays, and "w3" finds
    // W3 although the case differs. The unknown "Nowhere" is skipped without making the call fail,
    // so two workgroups remain.
    QVERIFY(pRoom->setWorkgroups({QStringLiteral("w3"), QStringLiteral("W2"), QStringLiteral("Nowhere")}, false));
    QCOMPARE(pRoom->getWorkgroups().count(), 2);
    QVERIFY(!pRoom->getWorkgroups().hasMember(pW1));
    QVERIFY(pRoom->getWorkgroups().hasMember(pW3));
    QVERIFY(pRoom->removeFromWorkgroup(pW2, true));
    QVERIFY(!pW2->getMembers().hasMember(pRoom));
    // The group side drops the material on both sides.
    QVERIFY(pW3->addMember(pRoom, false, false));
    QVERIFY(pW3->removeMember(pRoom, true));
    QVERIFY(pRoom->getWorkgroups().isEmpty());

    LogCapture aLog;
    // A null workgroup is handled differently by the two calls: adding returns false and logs
    // nothing, removing returns true and logs a warning. The empty log has to be checked between
    // them, before the second call writes to it.
    QVERIFY(!pRoom->addToWorkgroup(nullptr, true, true));
    QVERIFY(aLog.warnings().isEmpty() && aLog.errors().isEmpty());
    QVERIFY(pRoom->removeFromWorkgroup(nullptr, true));
    QVERIFY(aLog.warnings().contains(QStringLiteral("pWorkgroup is NULL")));
}

// Moving to or setting workgroups is refused during loading: the calls return false, log an error
// naming the method and leave the material without workgroups. Load-time assignment goes through
// startupAssignToWorkgroups() instead.
void TestMaterialMemberships::workgroupOperationsWhileLoadingRefused()
{
    Workgroup* pW1 = pFixture->workgroup(QStringLiteral("W1"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    LogCapture aLog;
    pFixture->db()->bLoading = true;
    QVERIFY(!pRoom->moveToWorkgroups({pW1}, true));
    QVERIFY(!pRoom->setWorkgroups({QStringLiteral("W1")}, true));
    pFixture->db()->bLoading = false;
    QVERIFY(pRoom->getWorkgroups().isEmpty());
    QVERIFY(aLog.errors().contains(
        QStringLiteral("While loading a database Material::moveToWorkgroups() should not be called!")));
    QVERIFY(aLog.errors().contains(
        QStringLiteral("While loading a database Material::setWorkgroups() should not be called!")));
}

// addToGroup() picks the matching join by the kind of group. A role is not a group a material can
// join, so the call fails with a warning that carries the kind's number; a null group logs a
// warning too but returns true.
void TestMaterialMemberships::dispatchByGroupKind()
{
    Role* pRole = pFixture->role(QStringLiteral("Chair"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    LogCapture aLog;
    QVERIFY(!pRoom->addToGroup(pRole, false, true, false));
    QVERIFY(aLog.warnings().contains(QStringLiteral("Unhandled ORGA_ITEM_xxx: 5")));
    QVERIFY(pRoom->addToGroup(nullptr, false, true, false));
    QVERIFY(aLog.warnings().contains(QStringLiteral("pGroup is NULL")));
}

// The load-time assignment takes names, joins the groups it finds and returns the names it could
// not find. A trailing backslash is cut from department names and leading blanks from workgroup
// names, so "Sales\" finds Sales and "Gone\" comes back as "Gone".
void TestMaterialMemberships::startupAssignmentTrimsNames()
{
    Department* pSales = pFixture->department(QStringLiteral("Sales"));
    Workgroup* pTeam = pFixture->workgroup(QStringLiteral("Team"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pFixture->db()->bLoading = true;
    QCOMPARE(pRoom->startupAssignToDepartments({QStringLiteral("Sales\\"), QStringLiteral("Gone\\")}),
             QStringList(QStringLiteral("Gone")));
    QCOMPARE(pRoom->startupAssignToWorkgroups({QStringLiteral("  Team"), QStringLiteral("  Lost")}),
             QStringList(QStringLiteral("Lost")));
    pFixture->db()->bLoading = false;
    QVERIFY(pRoom->getDepartments().hasMember(pSales));
    QVERIFY(pRoom->getWorkgroups().hasMember(pTeam));
    Material* pLoose = pFixture->keep(new Material(nullptr, QStringLiteral("Loose")));
    // Without a database there is nothing to look names up in, so the list comes back untouched,
    // with its backslash.
    QCOMPARE(pLoose->startupAssignToDepartments({QStringLiteral("X\\")}), QStringList(QStringLiteral("X\\")));
}

void TestMaterialMemberships::membershipFieldsRoundTrip()
{
    // Being static, the interface outlives the database created from it, which is destroyed when
    // the function returns.
    static DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(
        QString(), TestSupport::newEmptyDir(QStringLiteral("xmlm")) + QStringLiteral("/orga.xml"), nullptr));
    Department* pSales = pFixture->department(QStringLiteral("Sales"));
    Workgroup* pTeam = pFixture->workgroup(QStringLiteral("Team"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pRoom->addToDepartment(pSales, true, false, false);
    pRoom->addToWorkgroup(pTeam, true, true);
    DBTable* pTable = pDatabase->loadMaterialsTable(true);
    // The memberships must be in place before saving, since the record written here is the sole
    // source for the loaded material further down.
    QVERIFY(pRoom->save(pDatabase.get(), pTable, QString(), QString(), false));
    std::unique_ptr<DataSet> pRecord(pTable->getFirstDocument());
    QVERIFY(pRecord);
    // The loader hands the record's groups to a material of the same database.
    pRoom->removeFromAllDepartments(false);
    pRoom->removeFromAllWorkgroups(false);
    pFixture->free(pRoom);
    pFixture->db()->bLoading = true;
    Material* pLoaded = pFixture->keep(pFixture->db()->loadMaterial(pRecord.get(), QString(), nullptr, true));
    pFixture->db()->bLoading = false;
    QVERIFY(pLoaded);
    QVERIFY(pLoaded->getDepartments().hasMember(pSales));
    QVERIFY(pLoaded->getWorkgroups().hasMember(pTeam));
    // After loadMaterial() the department lists the material as well, unlike after a plain
    // addToDepartment() under the loading flag.
    QVERIFY(pSales->getMembers().hasMember(pLoaded));
}

void TestMaterialMemberships::cloneLeavesSourceUnmarked()
{
    Department* pSales = pFixture->department(QStringLiteral("Sales"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pRoom->addToDepartment(pSales, true, false, false);
    pRoom->setCapacity(8);
    pRoom->setMaterialID(QStringLiteral("M-1"));
    // The join and the setters above mark the source as changed. The mark is taken off here so
    // that the check after clone() shows what cloning itself does.
    pRoom->resetDirty();
    // A clone without a database and without groups takes over name and capacity, but not the
    // material ID, which comes out empty.
    Material* pCopy = pFixture->keep(pRoom->clone(nullptr, false));
    QVERIFY(pCopy);
    QVERIFY(!pRoom->isDirty());
    QCOMPARE(pCopy->getName(false, false, false), QStringLiteral("Room"));
    QCOMPARE(pCopy->getCapacity(), 8.0);
    QCOMPARE(pCopy->getMaterialID(), QString());
    QVERIFY(pCopy->getDepartments().isEmpty());
    QVERIFY(!pSales->getMembers().hasMember(pCopy));
    // With groups requested, the clone knows its department, but the department does not list the
    // clone. Code that wants the copy as a real member has to add it on the department's side.
    Material* pWith = pFixture->keep(pRoom->clone(pFixture->db(), true));
    QVERIFY(pWith->getDepartments().hasMember(pSales));
    QVERIFY(!pSales->getMembers().hasMember(pWith));
}

// Deleting takes the material out of both departments and the workgroup and out of the look-up by
// name. The object itself lives on in the database's list of deleted items, so the pointer can
// still be used in the checks.
void TestMaterialMemberships::deleteLeavesEveryGroup()
{
    allowSeveralDepartments(true);
    Department* pA = pFixture->department(QStringLiteral("A"));
    Department* pB = pFixture->department(QStringLiteral("B"));
    Workgroup* pTeam = pFixture->workgroup(QStringLiteral("Team"));
    Material* pRoom = pFixture->material(QStringLiteral("Room"));
    pRoom->addToDepartments({pA, pB}, true);
    pRoom->addToWorkgroup(pTeam, true, true);
    QVERIFY(pRoom->doDelete());
    QVERIFY(pRoom->isDeleted());
    QVERIFY(!pA->getMembers().hasMember(pRoom) && !pB->getMembers().hasMember(pRoom));
    QVERIFY(!pTeam->getMembers().hasMember(pRoom));
    QVERIFY(pFixture->db()->getDeletedItems(ORGA_ITEM_MATERIAL).contains(pRoom));
    QVERIFY(!pFixture->db()->getMaterialByName(QStringLiteral("Room")));
}

void TestMaterialMemberships::vCardImport()
{
    std::unique_ptr<VCFObject> pCard(card({QStringLiteral("KIND:thing"), QStringLiteral("UID:urn:uuid:1"),
                                           QStringLiteral("FN:Beamer 3"), QStringLiteral("NICKNAME:BM3"),
                                           QStringLiteral("ORG:Acme;Sales"), QStringLiteral("URL:https://x.example"),
                                           QStringLiteral("NOTE:Handle with care")}));
    // The department has to exist before the import, with "Acme" as its second argument. The
    // card's ORG value "Acme;Sales" is split into company and department, so Sales is found and no
    // question about creating it appears.
    Department* pSales = pFixture->department(QStringLiteral("Sales"), QStringLiteral("Acme"));
    Material* pBeamer = pFixture->keep(new Material(pCard.get(), QString(), true, pFixture->db()));
    QVERIFY(pBeamer->isValid());
    QCOMPARE(pBeamer->getName(false, false, false), QStringLiteral("Beamer 3"));
    QCOMPARE(pBeamer->getId(), QStringLiteral("urn:uuid:1"));
    QCOMPARE(pBeamer->getShortNames(), QStringList(QStringLiteral("BM3")));
    QCOMPARE(pBeamer->getURL(), QStringLiteral("https://x.example"));
    QCOMPARE(pBeamer->getCompany(), QStringLiteral("Acme"));
    QVERIFY(pBeamer->getDepartments().hasMember(pSales));
    QVERIFY(pSales->getMembers().hasMember(pBeamer));
    QCOMPARE(TestSupport::prompts().count(), 0);
}

// A card without a KIND line describes a person, so the material built from it is invalid, and no
// message is shown. A null card gives an invalid material as well, so callers must test isValid()
// after constructing one.
void TestMaterialMemberships::vCardOfAPersonIsInvalid()
{
    std::unique_ptr<VCFObject> pCard(card({QStringLiteral("FN:Ann Smith")}));
    Material* pMaterial = pFixture->keep(new Material(pCard.get(), QString(), true, pFixture->db()));
    QVERIFY(!pMaterial->isValid());
    QCOMPARE(TestSupport::prompts().count(), 0);
    Material* pNoCard = pFixture->keep(new Material(nullptr, QString(), true, pFixture->db()));
    QVERIFY(!pNoCard->isValid());
}

// "No to all" is remembered by the database across imported cards until resetVCardImportAnswers()
// is called. One button is queued for three cards that name the same missing department, and one
// prompt is expected.
void TestMaterialMemberships::vCardNoToAllAsksOnce()
{
    pFixture->db()->resetVCardImportAnswers();
    TestSupport::prompts().queueButton(QMessageBox::NoToAll);
    for (int i = 1; i <= 3; ++i)
    {
        std::unique_ptr<VCFObject> pCard(card({QStringLiteral("KIND:thing"),
                                               QStringLiteral("FN:Room %1").arg(i), QStringLiteral("ORG:Nowhere")}));
        Material* pRoom = pFixture->keep(new Material(pCard.get(), QString(), true, pFixture->db()));
        // Declining the department does not spoil the import: the material is valid and simply
        // belongs to no department.
        QVERIFY(pRoom->isValid());
        QVERIFY(pRoom->getDepartments().isEmpty());
    }
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Importing Material..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The department 'Nowhere' is missing.\n\nShall it be created?"));
    QVERIFY(!pFixture->db()->getDepartmentBySortKey(QStringLiteral("Nowhere")));

    // The next import asks again.
    pFixture->db()->resetVCardImportAnswers();
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    std::unique_ptr<VCFObject> pCard(card({QStringLiteral("KIND:thing"), QStringLiteral("FN:Room 9"),
                                           QStringLiteral("ORG:Nowhere")}));
    Material* pRoom = pFixture->keep(new Material(pCard.get(), QString(), true, pFixture->db()));
    // The count goes on from the loop, so 2 means one further question. Answering Yes creates the
    // department and makes the material a member in the same step.
    QCOMPARE(TestSupport::prompts().count(), 2);
    Department* pCreated = pFixture->db()->getDepartmentBySortKey(QStringLiteral("Nowhere"));
    QVERIFY(pCreated);
    QVERIFY(pRoom->getDepartments().hasMember(pCreated));
    // The import created this department, not the fixture, so it is handed over with keep() like
    // the other objects built here. The membership is dissolved before that.
    pRoom->removeFromAllDepartments(false);
    pFixture->keep(pCreated);
}
