/*
 * Builds small organisations with PersonsFixture and checks who counts as boss, subordinate or
 * colleague of a person, then how the person collection finds people by login, full name and short
 * name. The list methods append to a QListWidget, so the tests clear it between calls and compare
 * its texts, order included. The relations have to be complete before a list is filled, because
 * nothing updates the widget afterwards.
 */
#pragma once
// Colleague lists on a small organisation, and the person collection's
// look-ups and statistics.

#include "Functions/Functions.h"
#include "PersonsFixture.h"
#include "TestSupport.h"

#include "ItemGroup/PersonGroup.h"

#include <QListWidget>
#include <QtTest>

class TestPersonColleagues : public QObject
{
    Q_OBJECT

    static QStringList texts(const QListWidget& rList)
    {
        // The texts are compared as string lists, so a right set of entries in the wrong order
        // fails too.
        return Functions::getAllEntries(&rList);
    }

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    // Sales (managed by Bea) holds Ann and Carl; the team Web (managed by
    // Bea, who carries a title) holds Ann and Dan; Carl also manages Support.
    void colleagueLists()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith");
        Person* pBea = aFixture.person("Bea", "Boss");
        Person* pCarl = aFixture.person("Carl", "Clerk");
        Person* pDan = aFixture.person("Dan", "Dev");
        // Bea needs a title to show what the flag of addBossesWorkgroups() does: "Bea Boss (Web)"
        // with false, "Dr. Bea Boss (Web)" with true.
        pBea->setTitle("Dr.");
        Department* pSales = aFixture.department("Sales");
        Department* pSupport = aFixture.department("Support");
        Workgroup* pWeb = aFixture.workgroup("Web");
        QVERIFY(pAnn->addToDepartment(pSales, false, true, false, false));
        QVERIFY(pCarl->addToDepartment(pSales, false, true, false, false));
        // The second argument makes the person a manager: true for Bea in Sales and Web and for
        // Carl in Support, false for plain members.
        QVERIFY(pBea->addToDepartment(pSales, true, true, false, false));
        QVERIFY(pCarl->addToDepartment(pSupport, true, true, false, false));
        QVERIFY(pAnn->addToWorkgroup(pWeb, false, true, true));
        QVERIFY(pDan->addToWorkgroup(pWeb, false, true, true));
        QVERIFY(pBea->addToWorkgroup(pWeb, true, true, true));

        QListWidget aList;
        pAnn->addBossesDepartments(&aList, false);
        QCOMPARE(texts(aList), QStringList("Bea Boss ()"));
        // Each entry carries its person as a void*, made from an Item*. Whoever reads it has to
        // cast back to Item* first, since a void* no longer knows its type.
        QCOMPARE(aList.item(0)->data(Qt::UserRole).value<void*>(), static_cast<void*>(static_cast<Item*>(pBea)));
        aList.clear();
        pAnn->addBossesWorkgroups(&aList, false);
        QCOMPARE(texts(aList), QStringList("Bea Boss (Web)"));
        aList.clear();
        pAnn->addBossesWorkgroups(&aList, true);
        QCOMPARE(texts(aList), QStringList("Dr. Bea Boss (Web)"));

        // Ann manages nothing.
        aList.clear();
        pAnn->addSubWorkersDepartments(&aList, true);
        pAnn->addSubWorkersWorkgroups(&aList, true);
        QCOMPARE(aList.count(), 0);

        aList.clear();
        pBea->addSubWorkersWorkgroups(&aList, false);
        // Sorted by last name, Dev before Smith, although Ann joined first. Bea manages the team
        // and is not listed under herself.
        QCOMPARE(texts(aList), QStringList({"Dan Dev (Web)", "Ann Smith (Web)"}));
        // Twice on the same widget adds nothing.
        pBea->addSubWorkersWorkgroups(&aList, false);
        QCOMPARE(aList.count(), 2);

        aList.clear();
        pAnn->addCoWorkersWorkgroups(&aList, false);
        // Co-workers include the manager but not Ann herself. The workgroup list names the shared
        // team, the department list marks the manager instead.
        QCOMPARE(texts(aList), QStringList({"Bea Boss (together in: Web)", "Dan Dev (together in: Web)"}));
        aList.clear();
        pAnn->addCoWorkersDepartments(&aList, false);
        QCOMPARE(texts(aList), QStringList({"Bea Boss (manager)", "Carl Clerk"}));

        QCOMPARE(pAnn->getManagerNamesAsStringList(false), QStringList("Bea Boss"));
        // Carl manages Support already and now becomes a plain member as well. His managers are
        // then Bea through Sales and Carl himself through Support.
        QVERIFY(pCarl->addToDepartment(pSupport, false, true, false, false));
        QCOMPARE(pCarl->getManagerNamesAsStringList(false), QStringList({"Bea Boss", "Carl Clerk"}));

        // Related persons: the person's own department brings itself too.
        const QList<Item*> aListRelated = pAnn->getRelatedPersons(true, false, false, false, false, false, false, 1,
                                                                  false);
        // Sales holds Ann, Bea and Carl, which makes three. Dan shares only the workgroup with Ann
        // and is not counted.
        QCOMPARE(aListRelated.count(), 3);
        QVERIFY(aListRelated.contains(pAnn));
        QVERIFY(pAnn->getRelatedPersons(true, false, false, false, false, false, false, 4, false).isEmpty());
    }

    // With the associated teams the bosses reach up the trees: the
    // managers of the departments above the person's department, and of the
    // parent workgroups of its workgroup, the topmost workgroup first.
    void bossesOfAssociatedTeams()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith");
        Person* pBea = aFixture.person("Bea", "Boss");
        Person* pZoe = aFixture.person("Zoe", "Top");
        QVERIFY(pZoe->setTitle("Prof."));
        // The departments form the chain Board, Sales, East and the workgroups the chain Org,
        // Team, Sub. In both, Zoe manages the top, Bea the middle, and Ann is a plain member at
        // the bottom.
        Department* pBoard = aFixture.department("Board");
        Department* pSales = aFixture.department("Sales");
        Department* pEast = aFixture.department("East");
        QVERIFY(pSales->setParentDepartment(pBoard, -1));
        QVERIFY(pEast->setParentDepartment(pSales, -1));
        QVERIFY(pZoe->addToDepartment(pBoard, true, true, false, false));
        QVERIFY(pBea->addToDepartment(pSales, true, true, false, false));
        QVERIFY(pAnn->addToDepartment(pEast, false, true, false, false));
        Workgroup* pOrg = aFixture.workgroup("Org");
        Workgroup* pTeam = aFixture.workgroup("Team");
        Workgroup* pSub = aFixture.workgroup("Sub");
        // With the next two links Sub leads to Team, Team to Org and Org back to Sub. A walk up
        // the parents that did not stop at a group it had already seen would never end.
        QVERIFY(pTeam->insertParentWorkgroup(pOrg, false));
        QVERIFY(pSub->insertParentWorkgroup(pTeam, false));
        // A cycle of parents ends the walk.
        QVERIFY(pOrg->insertParentWorkgroup(pSub, false));
        QVERIFY(pZoe->addToWorkgroup(pOrg, true, true, false));
        QVERIFY(pBea->addToWorkgroup(pTeam, true, true, false));
        QVERIFY(pAnn->addToWorkgroup(pSub, false, true, false));
        // Read from the database, so the expected path does not depend on which delimiter is set.
        const QString d(aFixture.db()->getDepartmentPathDelimiter());

        QListWidget aList;
        pAnn->addBossesDepartments(&aList, false);
        // East has no manager of its own, so without the associated teams the list stays empty.
        QCOMPARE(aList.count(), 0);
        pAnn->addBossesDepartments(&aList, true);
        QCOMPARE(texts(aList), QStringList({"Bea Boss (Board" + d + "Sales)", "Zoe Top (Board)"}));
        QCOMPARE(aList.item(1)->data(Qt::UserRole).value<void*>(), static_cast<void*>(static_cast<Item*>(pZoe)));

        aList.clear();
        pAnn->addBossesWorkgroups(&aList, false);
        QCOMPARE(aList.count(), 0);
        pAnn->addBossesWorkgroups(&aList, true);
        // The brackets hold just the workgroup's own name, not a path as for departments, and Zoe
        // appears with her title, which the department list leaves out.
        QCOMPARE(texts(aList), QStringList({"Prof. Zoe Top (Org)", "Bea Boss (Team)"}));
        // The person itself is never its own boss.
        aList.clear();
        pBea->addBossesWorkgroups(&aList, true);
        // Bea manages Team herself, so only Zoe, from the parent workgroup Org, remains.
        QCOMPARE(texts(aList), QStringList({"Prof. Zoe Top (Org)"}));
    }

    void collectionLookups()
    {
        PersonsFixture aFixture;
        Person* pAnn = aFixture.person("Ann", "Smith", {"Ann Smith", "asmith/Acme"});
        Person* pBob = aFixture.person("Bob", "Jones");
        QVERIFY(pAnn->setLogin("asmith"));
        QVERIFY(pAnn->setShortNames({"AS"}, false));
        PersonGroup& rPersons = aFixture.db()->getPersons();
        QCOMPARE(rPersons.getPersonByLogin("asmith"), pAnn);
        // The login has to match in case, whereas the full name below is found in lower case.
        QVERIFY(!rPersons.getPersonByLogin("ASMITH"));
        QCOMPARE(rPersons.getPersonByFullName("ann smith", false), pAnn);
        QVERIFY(!rPersons.getPersonByFullName("asmith/Acme", false));
        // The name with the slash is found only when the second argument is true.
        QCOMPARE(rPersons.getPersonByFullName("asmith/Acme", true), pAnn);
        QCOMPARE(rPersons.getFullNameForThisShortName("AS", nullptr), QString("Ann Smith"));
        // The person passed in is left out of the search. Ann alone uses "AS", so the result is
        // empty, which answers whether anybody else has the short name.
        QCOMPARE(rPersons.getFullNameForThisShortName("AS", pAnn), QString());
        // One match in the list is enough: "x" belongs to nobody, "AS" to Ann.
        QCOMPARE(rPersons.getFullNameForTheseShortNames({"x", "AS"}, pBob), QString("Ann Smith"));
        QCOMPARE(rPersons.searchPersonsWithoutDepartment(false), QStringList({"Bob Jones", "Ann Smith"}));

        // Added only after the look-ups, which would otherwise have two persons for "ann smith".
        // The search for identical persons ignores case and reports the pair once.
        Person* pAnn2 = aFixture.person("ann", "smith", {"ann smith"});
        Q_UNUSED(pAnn2)
        QCOMPARE(rPersons.searchIdenticalPersons(false).count(), 1);

        QListWidget aList;
        QVERIFY(rPersons.addDirtyPersons(&aList));
        // Bob and the second Ann are absent because the fixture cleared their marks.
        QCOMPARE(aList.count(), 1); // Ann: login and short names changed
        QCOMPARE(aList.item(0)->text(), QString("Ann Smith (changed)"));
    }
};
