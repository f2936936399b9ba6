#pragma once
// Stand-ins: names kept while loading, resolved into items afterwards, or
// set from names at once; the readers hide deleted stand-ins.

#include "ItemsFixture.h"
#include "TestSupport.h"

class TestStandIns : public QObject
{
    Q_OBJECT

private slots:
    void init() { pFixture.reset(new ItemsFixture); }
    void cleanup() { pFixture.reset(); }

    void computeResolvesPersonsBeforeMaterials()
    {
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        pFixture->material(QStringLiteral("Jane Doe"));
        Department* pDepartment = pFixture->department(QStringLiteral("Berlin"), QStringLiteral("Sales"));
        Workgroup* pWorkgroup = pFixture->workgroup(QStringLiteral("Team"));
        Role* pRole = pFixture->role(QStringLiteral("Lead"), QStringLiteral("Berlin"));
        Material* pOwner = pFixture->material(QStringLiteral("Room"));

        StandIns& rStandIns = pOwner->getStandIns();
        // The first list is for persons and materials, the second for groups. The empty name is
        // skipped. The notation fits the type found: Sales\Berlin is a department, Team a
        // workgroup and Lead/Berlin a role.
        rStandIns.setTempStandIns({QStringLiteral("Jane Doe"), QString()},
                                  {QStringLiteral("Sales\\Berlin"), QStringLiteral("Team"), QStringLiteral("Lead/Berlin")});
        QVERIFY(rStandIns.computeStandIns(pFixture->db()));
        QCOMPARE(rStandIns.getPersons(), QList<Item*>({pPerson}));
        QVERIFY(rStandIns.getMaterials().isEmpty());
        QCOMPARE(rStandIns.getPersonsAndMaterials(), QStringList(QStringLiteral("Jane Doe")));
        QCOMPARE(rStandIns.getGroups(),
                 QStringList({QStringLiteral("Sales\\Berlin"), QStringLiteral("Team"), QStringLiteral("Lead/Berlin")}));
        QCOMPARE(rStandIns.getItemsOfThisType(ORGA_ITEM_DEPARTMENT), QList<Item*>({pDepartment}));
        QCOMPARE(rStandIns.getItemsOfThisType(ORGA_ITEM_WORKGROUP), QList<Item*>({pWorkgroup}));
        QCOMPARE(rStandIns.getItemsOfThisType(ORGA_ITEM_ROLE), QList<Item*>({pRole}));

        // A second resolution does not double them: the savers would write
        // every stand-in twice.
        QVERIFY(rStandIns.computeStandIns(pFixture->db()));
        // One person, one department, one workgroup and one role make 4, as after the first call.
        QCOMPARE(rStandIns.getAllStandIns().count(), 4);
    }

    void unknownGroupNameMakesTheResultFalse()
    {
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        StandIns aStandIns;
        aStandIns.setTempStandIns({QStringLiteral("Jane Doe")}, {QStringLiteral("No such group")});
        // One unknown group does not stop the rest: Jane is still resolved. False tells the caller
        // that a name is open, and that name stays among the temporary ones.
        QVERIFY(!aStandIns.computeStandIns(pFixture->db()));
        QCOMPARE(aStandIns.getPersons(), QList<Item*>({pPerson}));
        QVERIFY(aStandIns.getGroups().isEmpty());
        QCOMPARE(aStandIns.getTempGroupNames(), QStringList(QStringLiteral("No such group")));
    }

    void setFromNames()
    {
        Person* pPerson = pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        Department* pDepartment = pFixture->department(QStringLiteral("Berlin"), QStringLiteral("Sales"));
        Material* pOwner = pFixture->material(QStringLiteral("Room"));
        QVERIFY(pOwner->setStandIns({QStringLiteral("Jane Doe"), QStringLiteral("jane doe"),
                                     QStringLiteral("Sales\\Berlin"), QStringLiteral("Nobody")}));
        QCOMPARE(pOwner->getStandIns().getAllStandIns(),
                 QStringList({QStringLiteral("Jane Doe"), QStringLiteral("Sales\\Berlin")}));
        QCOMPARE(pOwner->getStandIns().getItemsOfThisType(ORGA_ITEM_DEPARTMENT), QList<Item*>({pDepartment}));
        QVERIFY(pOwner->isDirty());

        // A stand-in deleted later is hidden from every reader.
        pPerson->setDeleted();
        QCOMPARE(pOwner->getStandIns().getAllStandIns(), QStringList(QStringLiteral("Sales\\Berlin")));
        QVERIFY(pOwner->getStandIns().getPersons().isEmpty());
        QVERIFY(pOwner->getStandIns().getPersonsAndMaterials().isEmpty());

        StandIns aWithoutDatabase;
        aWithoutDatabase.setTempStandIns({QStringLiteral("Jane Doe")}, {});
        // Without a database no name can be resolved, but the call still discards the temporary
        // names set just before, so both lists end up empty.
        aWithoutDatabase.setStandIns(nullptr, {QStringLiteral("Jane Doe")});
        QVERIFY(aWithoutDatabase.getAllStandIns().isEmpty());
        QVERIFY(aWithoutDatabase.getTempNames().isEmpty());
    }

    void onlyPersonsHaveNoGroups()
    {
        pFixture->person(QStringLiteral("Jane"), QStringLiteral("Doe"));
        Material* pOwner = pFixture->material(QStringLiteral("Room"));
        QVERIFY(pOwner->setStandIns({QStringLiteral("Jane Doe")}));
        QVERIFY(pOwner->getStandIns().getGroups().isEmpty());
    }

    void tempStandInsMarkOnlyAfterLoading()
    {
        Material* pOwner = pFixture->material(QStringLiteral("Room"));
        // While this flag is set, storing names counts as reading a record and leaves the owner
        // unmarked. It must be cleared again before the second call, which is expected to mark.
        pFixture->db()->bLoading = true;
        QVERIFY(pOwner->setTempStandIns({QStringLiteral("A")}, {QStringLiteral("B")}));
        pFixture->db()->bLoading = false;
        QVERIFY(!pOwner->isDirty());
        QCOMPARE(pOwner->getStandIns().getTempNames(), QStringList(QStringLiteral("A")));
        // With the load over, replacing A and B by empty lists is a change to the item and has to
        // be saved.
        QVERIFY(pOwner->setTempStandIns({}, {}));
        QVERIFY(pOwner->isDirty());
    }

private:
    std::unique_ptr<ItemsFixture> pFixture;
};
