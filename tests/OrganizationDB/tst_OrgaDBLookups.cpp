/*
 * Checks how an OrganizationDB finds its items by name, id, universal ID, sort key, login and
 * short name, and how it lists selected, highlighted and deleted ones. Apart from the static name
 * cutter, the tests build a database with ItemsFixture, add a few items and mostly compare
 * pointers, so the very object has to come back and not one of equal content. LogCapture picks up
 * the warnings caused by refused input. ModalDriver, set up through DialogAnswers, answers and
 * records the notices that would otherwise wait for a user.
 */
#include "tst_OrgaDBLookups.h"

#include "../Items/ItemsFixture.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include <QtTest>

void TestOrgaDBLookups::init()
{
    // Settings and recorded prompts are shared by the tests of a program, so both start empty. The
    // prompt count in existenceChecks() would otherwise include those of earlier tests.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestOrgaDBLookups::byNameRoleBeforePerson()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pPerson = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    // The lower case spelling finds the person, so the search by name ignores case.
    QCOMPARE(pDB->getItemByName(QStringLiteral("ada voss")), static_cast<Item*>(pPerson));
    Role* pRole = aItems.role(QStringLiteral("Ada Voss"));
    // Now a role bears the same name, and it wins although the person was created first. The kind
    // of the item decides here, not the order of creation.
    QCOMPARE(pDB->getItemByName(QStringLiteral("Ada Voss")), static_cast<Item*>(pRole));
    QVERIFY(!pDB->getItemByName(QStringLiteral("Nobody")));
}

void TestOrgaDBLookups::roleByNameAndParameter()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Role* pPlain = aItems.role(QStringLiteral("Reviewer"));
    Role* pWithParameter = aItems.role(QStringLiteral("Tester"), QStringLiteral("QA"));
    QCOMPARE(pDB->getRoleByName(QStringLiteral("REVIEWER")), pPlain);
    // A role with a parameter is not found by its bare name. The name to ask for is name, slash
    // and parameter, here "tester/qa", again in any case.
    QVERIFY(!pDB->getRoleByName(QStringLiteral("Tester")));
    QCOMPARE(pDB->getRoleByName(QStringLiteral("tester/qa")), pWithParameter);
    QVERIFY(pDB->doesThisRoleExist(QStringLiteral("Tester/QA")));
}

void TestOrgaDBLookups::byIdAndUniversalID()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pPerson = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    Workgroup* pWorkgroup = aItems.workgroup(QStringLiteral("Team"));
    Role* pRole = aItems.role(QStringLiteral("Reviewer"));
    Material* pMaterial = aItems.material(QStringLiteral("Beamer"));
    // The id is given twice on purpose: the answer then depends on the order of the search, in
    // which the person has to come before the workgroup.
    pPerson->setId(QStringLiteral("42"));
    pWorkgroup->setId(QStringLiteral("42"));
    QCOMPARE(pDB->getItemById(QStringLiteral("42")), static_cast<Item*>(pPerson));
    // In the same way the role has to be found before the material with the same universal ID.
    pRole->setUNID(QStringLiteral("ABC"));
    pMaterial->setUNID(QStringLiteral("ABC"));
    QCOMPARE(pDB->getItemByUniversalID(QStringLiteral("ABC")), static_cast<Item*>(pRole));
    // Exact: the case counts.
    QVERIFY(!pDB->getItemByUniversalID(QStringLiteral("abc")));
    // The capture starts after the setup, so the warnings found below stem from the empty keys.
    LogCapture aLog;
    QVERIFY(!pDB->getItemById(QString()));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strId is empty")));
    QVERIFY(!pDB->getItemByUniversalID(QString()));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strUNID is empty")));
}

void TestOrgaDBLookups::bySortKeyAndDepartments()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Department* pSales = aItems.department(QStringLiteral("Sales"));
    Department* pEast = aItems.department(QStringLiteral("East"), QStringLiteral("Sales"));
    Department* pOtherEast = aItems.department(QStringLiteral("East"), QStringLiteral("Service"));
    // East exists twice, so its name alone is ambiguous. The sort key includes the path and tells
    // the one below Sales from the one below Service.
    const QString strKey = pEast->getSortKey();
    QCOMPARE(pDB->getDepartmentBySortKey(strKey), pEast);
    QCOMPARE(pDB->getItemBySortKey(strKey), static_cast<Item*>(pEast));
    // The second argument is a department to leave out of the search. Without pEast no other
    // department has this key.
    QVERIFY(!pDB->getDepartmentBySortKey(strKey, pEast));
    // By the bare name both departments called East come back, whatever their parent is.
    QCOMPARE(pDB->getDepartmentsByName(QStringLiteral("east")).count(), 2);
    QVERIFY(pDB->getDepartmentsByName(QStringLiteral("east")).contains(pOtherEast));
    QVERIFY(pDB->doesADeptWithThisNameExist(QStringLiteral("SALES"), nullptr));
    // Sales is itself the excluded department, so the one match falls away. With nullptr, as
    // above, nothing is excluded.
    QVERIFY(!pDB->doesADeptWithThisNameExist(QStringLiteral("Sales"), pSales));
    // getItemByName() accepts the full key of a department as well, which is how a single East can
    // be picked by text.
    QCOMPARE(pDB->getItemByName(strKey), static_cast<Item*>(pEast));
    LogCapture aLog;
    QVERIFY(!pDB->getItemBySortKey(QString()));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strSortKey is empty")));
}

void TestOrgaDBLookups::byLogin()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pPerson = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    QVERIFY(pPerson->setLogin(QStringLiteral("avoss")));
    QCOMPARE(pDB->getPersonByLogin(QStringLiteral("avoss")), pPerson);
    // Logins are compared exactly, unlike names: "AVOSS" does not find "avoss".
    QVERIFY(!pDB->getPersonByLogin(QStringLiteral("AVOSS")));
    LogCapture aLog;
    QVERIFY(!pDB->getPersonByLogin(QString()));
    // A person without a login is nothing unusual, so the empty key is answered with null and no
    // log entry, whereas empty ids and sort keys leave a warning.
    QCOMPARE(aLog.count(), 0);
}

void TestOrgaDBLookups::bySecondFullName()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pPerson = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    QVERIFY(pPerson->setFullNames({QStringLiteral("Ada Voss"), QStringLiteral("A. Voss")}, false));
    QVERIFY(pDB->canAPersonHaveMultipleFullNames());
    // With false a further full name matches too, ignoring case. With true the same name finds
    // nobody, as the search is then limited to the main one.
    QCOMPARE(pDB->getPersonByFullName(QStringLiteral("a. voss"), false), pPerson);
    QVERIFY(!pDB->getPersonByFullName(QStringLiteral("A. Voss"), true));
    // The standard Notes layout knows one full name per person.
    pDB->setInterfaceType(INTF_NOTES);
    QVERIFY(!pDB->getPersonByFullName(QStringLiteral("A. Voss"), false));
}

void TestOrgaDBLookups::listsFromNames()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pAda = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    Person* pEva = aItems.person(QStringLiteral("Eva"), QStringLiteral("Holt"));
    Workgroup* pTeam = aItems.workgroup(QStringLiteral("Team"));
    LogCapture aLog;
    // The result follows the order of the names asked for: Eva comes first although Ada was
    // created first. Empty and unknown names are passed over without ending the search, and the
    // empty one leaves a warning.
    QCOMPARE(pDB->getPersonsByFullName({QStringLiteral("Eva Holt"), QString(), QStringLiteral("Nobody"),
                                        QStringLiteral("Ada Voss")},
                                       true),
             QList<Item*>({pEva, pAda}));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("strFullName is empty")));
    // Here too case is ignored and the unknown "x" simply adds nothing to the list.
    QCOMPARE(pDB->getWorkgroupsByNameAsList({QStringLiteral("x"), QStringLiteral("TEAM")}), QList<Item*>({pTeam}));
    QCOMPARE(pDB->getWorkgroupsByNameAsArray({QStringLiteral("team")}).size(), 1);
    // The single name is tried along with the list. "x" is unknown and the first list entry empty,
    // so the search has to go on to "Team".
    QCOMPARE(pDB->getWorkgroupByNames(QStringLiteral("x"), {QString(), QStringLiteral("Team")}), pTeam);
    QCOMPARE(pDB->getWorkgroupByNames({QString(), QStringLiteral("team")}), pTeam);
}

void TestOrgaDBLookups::existenceChecks()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pAda = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    pDB->setTitle(QStringLiteral("Staff"));
    // The driver has to exist before the first call that may open a dialog, since such a call does
    // not return until the dialog is closed.
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    QVERIFY(pDB->doesThisItemExist(pAda));
    // The object passed is the one in the database. It does not collide with itself, so the answer
    // is false and no notice appears.
    QVERIFY(!pDB->doesThisPersonExist(pAda, true));
    QCOMPARE(aDriver.strListTitles.count(), 0);
    // A person of another database with the same name.
    ItemsFixture aOther;
    Person* pCopy = aOther.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    // doesThisItemExist() goes by the object, doesThisPersonExist() by the name. The copy
    // therefore fails the first check and meets the second.
    QVERIFY(!pDB->doesThisItemExist(pCopy));
    QVERIFY(pDB->doesThisPersonExist(pCopy, true));
    QCOMPARE(aDriver.strListTitles.last(), QStringLiteral("Pasting an Object"));
    QCOMPARE(aDriver.textsOf<DlgObjectExists>().last(),
             QStringLiteral("A person 'Ada Voss' already exists in database\n'Staff'."));
    Person* pStranger = aOther.person(QStringLiteral("Kim"), QStringLiteral("Lee"));
    aDriver.clearRecords();
    QVERIFY(!pDB->doesThisPersonExist(pStranger, true));
    QCOMPARE(aDriver.strListTitles.count(), 0);
    // Without the flag nothing is shown; the answer stays the same.
    QVERIFY(pDB->doesThisPersonExist(pCopy, false));
    QCOMPARE(aDriver.strListTitles.count(), 0);
    // The notice is a DlgObjectExists and does not go through the prompts, which have to stay
    // empty throughout.
    QCOMPARE(TestSupport::prompts().count(), 0);
    LogCapture aLog;
    QVERIFY(!pDB->doesThisItemExist(nullptr));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pItem is NULL")));
}

void TestOrgaDBLookups::existenceNoticeConfirmAll_data()
{
    QTest::addColumn<bool>("bConfirmAll");
    QTest::addColumn<int>("iNotices");
    // The test asks twice about the same material. With the box ticked the second notice is left
    // out, which makes 1; otherwise both appear, which makes 2.
    QTest::newRow("confirm all ticked: told once") << true << 1;
    QTest::newRow("not ticked: told each time") << false << 2;
}

void TestOrgaDBLookups::existenceNoticeConfirmAll()
{
    QFETCH(bool, bConfirmAll);
    QFETCH(int, iNotices);
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    aItems.material(QStringLiteral("Beamer"));
    pDB->setTitle(QStringLiteral("Staff"));
    ItemsFixture aOther;
    Material* pCopy = aOther.material(QStringLiteral("Beamer"));
    ModalDriver aDriver;
    DialogAnswers::recordTexts(&aDriver);
    aDriver.setDefault(DialogAnswers::objectExistsOk(bConfirmAll));
    // This flag belongs to the caller and is carried through a whole insertion. It starts as true,
    // a ticked box turns it to false, and the second call finds it that way and shows nothing.
    bool bAskAgain = true;
    QVERIFY(pDB->doesThisMaterialExist(pCopy, true, &bAskAgain));
    QCOMPARE(bAskAgain, !bConfirmAll);
    // The insertion goes on: a confirmed notice is not shown again, though
    // the answer stays the same.
    QVERIFY(pDB->doesThisMaterialExist(pCopy, true, &bAskAgain));
    const QStringList strListNotices = aDriver.textsOf<DlgObjectExists>();
    QCOMPARE(strListNotices.count(), iNotices);
    for (const QString& strNotice : strListNotices)
        QCOMPARE(strNotice, QStringLiteral("A material resource 'Beamer' already exists in database\n'Staff'."));
}

void TestOrgaDBLookups::shortNames()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pAda = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"), {QStringLiteral("AV")});
    aItems.material(QStringLiteral("Beamer"), {QStringLiteral("BM")});
    // The last argument is an item to leave out. With nullptr Ada is found as the owner of "AV";
    // with pAda, as in the next check, her own short name does not count as taken.
    QCOMPARE(pDB->getFullNameForThisShortName(QStringLiteral("AV"), nullptr), QStringLiteral("Ada Voss"));
    QVERIFY(!pDB->doesThisShortNameExist(QStringLiteral("AV"), pAda));
    // Nobody has "XX", so the search goes on to "BM" and answers with the name of the material.
    // Persons and materials are both searched for short names.
    QCOMPARE(pDB->getFullNameForTheseShortNames({QStringLiteral("XX"), QStringLiteral("BM")}, nullptr),
             QStringLiteral("Beamer"));
    QVERIFY(pDB->getFullNameForThisShortName(QString(), nullptr).isEmpty());
}

void TestOrgaDBLookups::nameWithoutTeam()
{
    // The part from the slash on is cut together with the remark in brackets, and a run of blanks
    // shrinks to one: "Ada   Voss/Sales (on leave)" becomes "Ada Voss".
    QCOMPARE(OrganizationDB::getNameWithoutTeam(QStringLiteral("Ada   Voss/Sales (on leave)")),
             QStringLiteral("Ada Voss"));
    QCOMPARE(OrganizationDB::getNameWithoutTeam(QStringLiteral(" Eva Holt (new)")), QStringLiteral("Eva Holt"));
}

void TestOrgaDBLookups::selectedAndHighlightedLists()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pAda = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    aItems.person(QStringLiteral("Eva"), QStringLiteral("Holt"));
    Workgroup* pMail = aItems.workgroup(QStringLiteral("Mailers"), 1);
    aItems.workgroup(QStringLiteral("Team"), 0);
    QVERIFY(pDB->selectPersons({pAda}));
    QCOMPARE(pDB->getSelectedPersonsAsList(), QList<Item*>({pAda}));
    QVERIFY(pDB->getSelectedRolesAsList().isEmpty());
    QCOMPARE(pDB->getPersonsAsList().count(), 2);
    // With true just the workgroups of highlighted types are listed. As long as no type is
    // highlighted this filters nothing, so both come back.
    QCOMPARE(pDB->getWorkgroupsAsList(true, false).count(), 2);
    pDB->setHighlightedGroupTypes({QStringLiteral("Mailing list group")});
    QCOMPARE(pDB->getHighlightedGroupTypes(), QStringList({QStringLiteral("Mailing list group")}));
    // Now the filter takes effect: the group created with type 1 passes and the one with type 0
    // does not. With false, as in the next check, the highlighting is ignored.
    QCOMPARE(pDB->getWorkgroupsAsList(true, false), QList<Item*>({pMail}));
    QCOMPARE(pDB->getWorkgroupsAsList(false, false).count(), 2);
    // Ada is in the list twice and counts twice, as entries are counted and not distinct persons.
    // The workgroup is left out.
    QList<Item*> aListMixed = {pAda, pMail, pAda};
    QCOMPARE(OrganizationDB::countItemsOfThisType(&aListMixed, ORGA_ITEM_PERSON), 2);
    // The returned list is not needed. What matters is that the call leaves the path among the
    // known keywords, where the next check looks for it.
    pDB->getKeywordsAsList({QStringLiteral("Skills\\Qt")}, true);
    QVERIFY(pDB->getAllKeywordPaths().contains(QStringLiteral("Skills\\Qt")));
}

void TestOrgaDBLookups::deletionLists()
{
    ItemsFixture aItems;
    OrganizationDB* pDB = aItems.db();
    Person* pAda = aItems.person(QStringLiteral("Ada"), QStringLiteral("Voss"));
    QVERIFY(!pDB->hasThisItemBeenDeleted(pAda));
    // Taking an item out of the database and noting it as deleted are two steps. The person is not
    // freed by the removal, as the pointer is still used for the deletion list.
    QVERIFY(pDB->removeItem(QString(), pAda));
    QVERIFY(pDB->insertInDeletionList(pAda));
    QCOMPARE(pDB->getDeletedItems(ORGA_ITEM_PERSON), QList<Item*>({pAda}));
    QVERIFY(pDB->hasThisItemBeenDeleted(pAda));
    QVERIFY(pDB->isThereSomethingToSave());
    QVERIFY(pDB->removeFromDeletionList(pAda));
    QVERIFY(pDB->getDeletedItems(ORGA_ITEM_PERSON).isEmpty());
    // With the list empty again nothing is left to save, so the noted deletion alone made the
    // database count as unsaved.
    QVERIFY(!pDB->isThereSomethingToSave());
    // Null counts as deleted, so a true answer does not prove that there is an item to work with.
    QVERIFY(pDB->hasThisItemBeenDeleted(nullptr));
}
