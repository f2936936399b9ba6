/*
 * Builds one set of items per test, drops one onto another and compares return value, log and
 * resulting memberships with what is expected. The drop matrix is driven by data rows: a row names
 * the dropped kind, the target kind and the action by letter or number, target() and drop() turn
 * these into a real call, and check() turns the row's effect text into a test of the items. The
 * remaining tests fill a DragPool or build a bare Item and call it directly. All of them rely on
 * init() having put the dropped items and the targets into known old groups, because only then can
 * a copy be told from a move.
 */
#pragma once
// Drops onto an item: every dropped kind onto every target kind with copy
// and move, the pool's other payloads, the popup label and the base save.

#include "ClipboardFixture.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DragAndDrop/DragPool.h"
#include "LogCapture.h"
#include "TestSupport.h"

#include <QtTest>

// QtTest runs init() before and cleanup() after each test function and each data row, so a row
// never sees the memberships left by the row before it. That matters here, since nearly every
// accepted drop changes the groups of the shared items.
class TestItemDrops : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClipboardFixture> pFixture;
    // What is dropped (each already in a group of its own kind's "old" place)
    // and the targets of each kind.
    Person* pAnn = nullptr;
    Material* pBeamer = nullptr;
    Workgroup* pDroppedWg = nullptr;
    Department* pDroppedDept = nullptr;
    Role* pDroppedRole = nullptr;
    // The old groups hold dropped items and targets alike: pAnn and pTargetPerson are in all
    // three, pBeamer and pTargetMaterial in the workgroup and the department, and pDroppedWg lies
    // below pOldWg. After a copy the old membership must still be there, after a move it must be
    // gone.
    Workgroup* pOldWg = nullptr;
    Department* pOldDept = nullptr;
    Role* pOldRole = nullptr;
    // The target person and material start with one group of each kind they can be in, while the
    // target workgroup, department and role start without members. The "unchanged" effect counts
    // on exactly these numbers.
    Person* pTargetPerson = nullptr;
    Material* pTargetMaterial = nullptr;
    Workgroup* pTargetWg = nullptr;
    Department* pTargetDept = nullptr;
    Role* pTargetRole = nullptr;

    // Maps the letter of a data row to the item that receives the drop. R has no case of its own,
    // so any letter other than P, M, W or D ends at the role too; a new kind needs its own case
    // here and in drop().
    Item* target(QChar cKind) const
    {
        switch (cKind.toLatin1())
        {
        case 'P':
            return pTargetPerson;
        case 'M':
            return pTargetMaterial;
        case 'W':
            return pTargetWg;
        case 'D':
            return pTargetDept;
        default:
            return pTargetRole;
        }
    }

    // Calls the drop method that belongs to the dropped kind with a list of one item and hands its
    // result back unchanged. The target is passed as a plain Item, so which override answers
    // depends on the object that target() chose. As there, every other letter means the role.
    bool drop(QChar cDropped, Item* pTarget, Qt::DropAction eAction)
    {
        switch (cDropped.toLatin1())
        {
        case 'P':
            return pTarget->dropPersons({pAnn}, eAction);
        case 'M':
            return pTarget->dropMaterials({pBeamer}, eAction);
        case 'W':
            return pTarget->dropWorkgroups({pDroppedWg}, eAction);
        case 'D':
            return pTarget->dropDepartments({pDroppedDept}, eAction);
        default:
            return pTarget->dropRoles({pDroppedRole}, eAction);
        }
    }

    // The state a row expects after the drop, checked by name.
    QString check(const QString& strEffect) const
    {
        // An empty string means the state is right, and any other text is the reason shown in the
        // failure message. dropMatrix() therefore only has to test for emptiness.
        auto verdict = [](bool bOk, const char* szWhat) { return bOk ? QString() : QString::fromLatin1(szWhat); };
        // Used by refused and unsupported drops. It looks at both ends: the dropped items must
        // still be in their old groups, and the targets must have the counts from init(), 1 for
        // each old group of the person and the material and 0 members for the group targets. A
        // count of 2 would reveal a drop that was refused but still added something, a missing old
        // group one that removed too much.
        if (strEffect == QLatin1String("unchanged"))
            return verdict(pAnn->getWorkgroups().hasMember(pOldWg) && pAnn->getDepartments().hasMember(pOldDept) &&
                               pAnn->getRoles().hasMember(pOldRole) && pBeamer->getWorkgroups().hasMember(pOldWg) &&
                               pTargetPerson->getWorkgroups().count() == 1 &&
                               pTargetPerson->getDepartments().count() == 1 && pTargetPerson->getRoles().count() == 1 &&
                               pTargetMaterial->getWorkgroups().count() == 1 &&
                               pTargetMaterial->getDepartments().count() == 1 && pTargetWg->getMembers().count() == 0 &&
                               pTargetDept->getMembers().count() == 0 && pTargetRole->getMembers().count() == 0 &&
                               pDroppedDept->getParentDepartment() == nullptr &&
                               pDroppedWg->getParentWorkgroups() == QList<Item*>{pOldWg},
                           "something changed");
        // The membership is checked from both sides, the person's list of workgroups and the
        // workgroup's list of members, because a link written on one side only would leave the two
        // disagreeing.
        if (strEffect == QLatin1String("person joins workgroup"))
            return verdict(pAnn->getWorkgroups().hasMember(pTargetWg) && pTargetWg->getMembers().hasMember(pAnn) &&
                               pAnn->getWorkgroups().hasMember(pOldWg),
                           "not both workgroups");
        if (strEffect == QLatin1String("person moves to workgroup"))
            return verdict(pAnn->getWorkgroups().hasMember(pTargetWg) && !pAnn->getWorkgroups().hasMember(pOldWg) &&
                               !pOldWg->getMembers().hasMember(pAnn),
                           "not moved");
        if (strEffect == QLatin1String("person joins department"))
            return verdict(pAnn->getDepartments().hasMember(pTargetDept) && pTargetDept->getMembers().hasMember(pAnn) &&
                               pAnn->getDepartments().hasMember(pOldDept),
                           "not both departments");
        if (strEffect == QLatin1String("person moves to department"))
            return verdict(pAnn->getDepartments().hasMember(pTargetDept) &&
                               !pAnn->getDepartments().hasMember(pOldDept),
                           "not moved");
        if (strEffect == QLatin1String("person holds role too"))
            return verdict(pAnn->getRoles().hasMember(pTargetRole) && pTargetRole->getMembers().hasMember(pAnn) &&
                               pAnn->getRoles().hasMember(pOldRole),
                           "not both roles");
        // A move onto a role replaces all roles of the person, not just one. The count of 1
        // together with the target role proves that nothing else was kept, and the old role must
        // have let go of the person as well.
        if (strEffect == QLatin1String("person holds role only"))
            return verdict(pAnn->getRoles().hasMember(pTargetRole) && pAnn->getRoles().count() == 1 &&
                               !pOldRole->getMembers().hasMember(pAnn),
                           "other roles kept");
        if (strEffect == QLatin1String("material joins workgroup"))
            return verdict(pBeamer->getWorkgroups().hasMember(pTargetWg) && pBeamer->getWorkgroups().hasMember(pOldWg),
                           "not both workgroups");
        if (strEffect == QLatin1String("material moves to workgroup"))
            return verdict(pBeamer->getWorkgroups().hasMember(pTargetWg) &&
                               !pBeamer->getWorkgroups().hasMember(pOldWg),
                           "not moved");
        if (strEffect == QLatin1String("material joins department"))
            return verdict(pBeamer->getDepartments().hasMember(pTargetDept) &&
                               pBeamer->getDepartments().hasMember(pOldDept),
                           "not both departments");
        if (strEffect == QLatin1String("material moves to department"))
            return verdict(pBeamer->getDepartments().hasMember(pTargetDept) &&
                               !pBeamer->getDepartments().hasMember(pOldDept),
                           "not moved");
        // From here on the roles are swapped: the target is the person or material whose groups
        // change, and the dropped group is what it gains. A move takes the target out of its own
        // old group, it does not move the dropped group.
        if (strEffect == QLatin1String("workgroup added to person"))
            return verdict(pTargetPerson->getWorkgroups().hasMember(pDroppedWg) &&
                               pTargetPerson->getWorkgroups().hasMember(pOldWg),
                           "not both workgroups");
        if (strEffect == QLatin1String("person moved to workgroup"))
            return verdict(pTargetPerson->getWorkgroups().hasMember(pDroppedWg) &&
                               !pTargetPerson->getWorkgroups().hasMember(pOldWg),
                           "not moved");
        if (strEffect == QLatin1String("workgroup added to material"))
            return verdict(pTargetMaterial->getWorkgroups().hasMember(pDroppedWg) &&
                               pTargetMaterial->getWorkgroups().hasMember(pOldWg),
                           "not both workgroups");
        if (strEffect == QLatin1String("material moved to workgroup"))
            return verdict(pTargetMaterial->getWorkgroups().hasMember(pDroppedWg) &&
                               !pTargetMaterial->getWorkgroups().hasMember(pOldWg),
                           "not moved");
        // A workgroup can have several parents, so a copy adds one. Lists compare element by
        // element, which means the new parent must also come after the old one.
        if (strEffect == QLatin1String("sub-workgroup added"))
            return verdict(pDroppedWg->getParentWorkgroups() == (QList<Item*>{pOldWg, pTargetWg}), "parents wrong");
        if (strEffect == QLatin1String("sub-workgroup moved"))
            return verdict(pDroppedWg->getParentWorkgroups() == QList<Item*>{pTargetWg}, "parents wrong");
        if (strEffect == QLatin1String("department added to person"))
            return verdict(pTargetPerson->getDepartments().hasMember(pDroppedDept) &&
                               pTargetPerson->getDepartments().hasMember(pOldDept),
                           "not both departments");
        if (strEffect == QLatin1String("person moved to department"))
            return verdict(pTargetPerson->getDepartments().hasMember(pDroppedDept) &&
                               !pTargetPerson->getDepartments().hasMember(pOldDept),
                           "not moved");
        if (strEffect == QLatin1String("department added to material"))
            return verdict(pTargetMaterial->getDepartments().hasMember(pDroppedDept) &&
                               pTargetMaterial->getDepartments().hasMember(pOldDept),
                           "not both departments");
        if (strEffect == QLatin1String("material moved to department"))
            return verdict(pTargetMaterial->getDepartments().hasMember(pDroppedDept) &&
                               !pTargetMaterial->getDepartments().hasMember(pOldDept),
                           "not moved");
        // getParentDepartment() gives a single parent, so copy and move end in the same state and
        // share this effect. The dropped department starts without a parent, hence no old one is
        // checked.
        if (strEffect == QLatin1String("sub-department"))
            return verdict(pDroppedDept->getParentDepartment() == pTargetDept, "not below the target");
        if (strEffect == QLatin1String("role added to person"))
            return verdict(pTargetPerson->getRoles().hasMember(pDroppedRole) &&
                               pTargetPerson->getRoles().hasMember(pOldRole),
                           "not both roles");
        if (strEffect == QLatin1String("roles replaced"))
            return verdict(pTargetPerson->getRoles().hasMember(pDroppedRole) &&
                               pTargetPerson->getRoles().count() == 1,
                           "not replaced");
        // Dropping "Tester" on "Lead" must create a role that can be found as "Lead/Tester". The
        // lookup goes through the database by name since the new role is a separate object; with a
        // copy the dropped one must not be marked deleted.
        if (strEffect == QLatin1String("sub-role"))
            return verdict(pFixture->first()->getRoleByName(QStringLiteral("Lead/Tester")) != nullptr &&
                               !pDroppedRole->isDeleted(),
                           "no sub-role, or the dropped role went");
        // The move differs from the copy only in the dropped role, which is marked deleted. The
        // object itself must still be there after the drop, because isDeleted() is asked through
        // the same pointer.
        if (strEffect == QLatin1String("sub-role, dropped role moved"))
            return verdict(pFixture->first()->getRoleByName(QStringLiteral("Lead/Tester")) != nullptr &&
                               pDroppedRole->isDeleted(),
                           "no sub-role, or the dropped role stayed");
        // A misspelt effect in a data row ends here and fails the row with its own text, instead
        // of passing without any check.
        return QStringLiteral("unknown effect ") + strEffect;
    }

private slots:
    void init()
    {
        // Prompts are shared between tests through TestSupport. Clearing them first keeps the
        // count at the end of dropMatrix() limited to the prompts of the current row.
        TestSupport::prompts().clear();
        pFixture = std::make_unique<ClipboardFixture>();
        ClipboardFixture& f = *pFixture;
        pAnn = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"));
        pBeamer = f.material(QStringLiteral("Beamer"));
        pOldWg = f.workgroup(QStringLiteral("Old team"));
        pOldDept = f.department(QStringLiteral("Old dept"));
        pOldRole = f.role(QStringLiteral("Old role"));
        pDroppedWg = f.workgroup(QStringLiteral("Dropped team"));
        pDroppedDept = f.department(QStringLiteral("Dropped dept"));
        pDroppedRole = f.role(QStringLiteral("Tester"));
        pTargetPerson = f.person(QStringLiteral("Tim"), QStringLiteral("Target"));
        pTargetMaterial = f.material(QStringLiteral("Target car"));
        pTargetWg = f.workgroup(QStringLiteral("Target team"));
        pTargetDept = f.department(QStringLiteral("Target dept"));
        pTargetRole = f.role(QStringLiteral("Lead"));
        // The old groups are filled only after every item exists. Each step is verified, because a
        // missing old membership would make a later "not moved" or "unchanged" verdict
        // meaningless.
        QVERIFY(pAnn->addToWorkgroup(pOldWg, false, true, false));
        QVERIFY(pAnn->addToDepartment(pOldDept, false, true, false, false));
        QVERIFY(pAnn->addToRole(pOldRole, true));
        QVERIFY(pBeamer->addToWorkgroup(pOldWg, true, false));
        QVERIFY(pBeamer->addToDepartment(pOldDept, true, false, false));
        QVERIFY(pTargetPerson->addToWorkgroup(pOldWg, false, true, false));
        QVERIFY(pTargetPerson->addToDepartment(pOldDept, false, true, false, false));
        QVERIFY(pTargetPerson->addToRole(pOldRole, true));
        QVERIFY(pTargetMaterial->addToWorkgroup(pOldWg, true, false));
        QVERIFY(pTargetMaterial->addToDepartment(pOldDept, true, false, false));
        QVERIFY(pDroppedWg->insertParentWorkgroup(pOldWg, false));
    }
    // The item pointers above come from this fixture and must not be used once it is gone. The
    // next init() sets every one of them again.
    void cleanup() { pFixture.reset(); }

    // Five dropped kinds on five target kinds make 25 pairs: 12 are refused and 13 accepted. With
    // copy and move for each this gives 24 and 26 rows, and the three link rows bring the total to
    // 53. A new kind of item needs a row for each new pair in one of the two tables.
    void dropMatrix_data()
    {
        QTest::addColumn<QString>("strDropped");
        QTest::addColumn<QString>("strTarget");
        QTest::addColumn<int>("iAction");
        QTest::addColumn<bool>("bResult");
        QTest::addColumn<QString>("strWarning");
        QTest::addColumn<QString>("strEffect");
        // The actions are kept as int because the column is declared as int, and QFETCH insists on
        // the declared type. dropMatrix() casts back to Qt::DropAction.
        const int C = Qt::CopyAction;
        const int M = Qt::MoveAction;
        struct Refusal
        {
            const char* szDropped;
            const char* szTarget;
            const char* szWarning;
        };
        // A refusal does not depend on the action, so the table leaves it out and the loop below
        // adds a copy and a move row for each entry. {"P", "M", ...} becomes "P on M, copy:
        // refused" and "P on M, move: refused", both with result false and effect "unchanged".
        const Refusal aRefusals[] = {
            {"P", "P", "Dropping persons on a person is not supported."},
            {"P", "M", "Dropping persons on a material resource is not supported."},
            {"M", "P", "Dropping materials on a person is not supported."},
            {"M", "M", "Dropping materials on a material is not supported."},
            {"M", "R", "Dropping materials on a role is not supported."},
            {"W", "D", "Dropping workgroups on a department is not supported."},
            {"W", "R", "Dropping workgroups on a role is not supported."},
            {"D", "W", "Dropping departments on a workgroup is not supported."},
            {"D", "R", "Dropping departments on a role is not supported."},
            {"R", "M", "Dropping roles on a material is not supported."},
            {"R", "W", "Dropping roles on a workgroup is not supported."},
            {"R", "D", "Dropping roles on a department is not supported."},
        };
        for (const Refusal& r : aRefusals)
        {
            for (int iAction : {C, M})
                QTest::addRow("%s on %s, %s: refused", r.szDropped, r.szTarget, iAction == C ? "copy" : "move")
                    << r.szDropped << r.szTarget << iAction << false << r.szWarning << "unchanged";
        }
        struct Accepted
        {
            const char* szDropped;
            const char* szTarget;
            int iAction;
            const char* szEffect;
        };
        // Here the action belongs to the entry, as copy and move usually lead to different
        // effects. The effect texts must match those in check() letter by letter.
        const Accepted aAccepted[] = {
            {"P", "W", C, "person joins workgroup"},
            {"P", "W", M, "person moves to workgroup"},
            {"P", "D", C, "person joins department"},
            {"P", "D", M, "person moves to department"},
            {"P", "R", C, "person holds role too"},
            {"P", "R", M, "person holds role only"},
            {"M", "W", C, "material joins workgroup"},
            {"M", "W", M, "material moves to workgroup"},
            {"M", "D", C, "material joins department"},
            {"M", "D", M, "material moves to department"},
            {"W", "P", C, "workgroup added to person"},
            {"W", "P", M, "person moved to workgroup"},
            {"W", "M", C, "workgroup added to material"},
            {"W", "M", M, "material moved to workgroup"},
            {"W", "W", C, "sub-workgroup added"},
            {"W", "W", M, "sub-workgroup moved"},
            {"D", "P", C, "department added to person"},
            {"D", "P", M, "person moved to department"},
            {"D", "M", C, "department added to material"},
            {"D", "M", M, "material moved to department"},
            {"D", "D", C, "sub-department"},
            {"D", "D", M, "sub-department"},
            {"R", "P", C, "role added to person"},
            {"R", "P", M, "roles replaced"},
            {"R", "R", C, "sub-role"},
            {"R", "R", M, "sub-role, dropped role moved"},
        };
        for (const Accepted& a : aAccepted)
            QTest::addRow("%s on %s, %s", a.szDropped, a.szTarget, a.iAction == C ? "copy" : "move")
                << a.szDropped << a.szTarget << a.iAction << true << "" << a.szEffect;
        // Neither copy nor move where the two differ.
        QTest::newRow("P on W, link: unsupported") << "P" << "W" << int(Qt::LinkAction) << false
                                                   << "Unsupported eAction: 4" << "unchanged";
        QTest::newRow("R on P, link: unsupported") << "R" << "P" << int(Qt::LinkAction) << false
                                                   << "Unsupported eAction: 4" << "unchanged";
        QTest::newRow("D on M, link: unsupported") << "D" << "M" << int(Qt::LinkAction) << false
                                                   << "Unsupported eAction: 4" << "unchanged";
    }

    void dropMatrix()
    {
        QFETCH(QString, strDropped);
        QFETCH(QString, strTarget);
        QFETCH(int, iAction);
        QFETCH(bool, bResult);
        QFETCH(QString, strWarning);
        QFETCH(QString, strEffect);
        // Opened before the drop so that its warnings are recorded. The list is compared as a
        // whole, so a refused drop that warned twice would fail too; rows without an expected
        // warning do not look at the log.
        LogCapture aLog;
        // Moving a person or material resource into departments asks
        // whether it leaves the department it is in.
        const bool bAsks = strDropped == QLatin1String("D") && iAction == Qt::MoveAction &&
                           (strTarget == QLatin1String("P") || strTarget == QLatin1String("M"));
        // The answer has to be queued before the drop, since the question comes up while drop() is
        // still running. Yes stands for leaving the old department, which is what the effects
        // "person moved to department" and "material moved to department" expect.
        if (bAsks)
            TestSupport::prompts().queueButton(QMessageBox::Yes);
        QCOMPARE(drop(strDropped.at(0), target(strTarget.at(0)), Qt::DropAction(iAction)), bResult);
        if (!strWarning.isEmpty())
            QCOMPARE(aLog.warnings(), QStringList{strWarning});
        const QString strFailure = check(strEffect);
        QVERIFY2(strFailure.isEmpty(), qPrintable(strFailure));
        // Checked for every row, so a question in a row that should not ask fails as well. A
        // department moved onto a person gives 1, the same department copied gives 0.
        QCOMPARE(TestSupport::prompts().count(), bAsks ? 1 : 0);
    }

    void unknownTargetKindAnswersFalse()
    {
        // The value 6 is cast into the enum to get an item whose type the drop code has no branch
        // for. Each call must warn and answer false by itself, which is why the same text is
        // expected twice.
        Item aOdd(QStringLiteral("odd"), ORGA_ITEM_TYPE(6), pFixture->first());
        LogCapture aLog;
        QVERIFY(!aOdd.dropPersons({pAnn}, Qt::CopyAction));
        QVERIFY(!aOdd.dropRoles({pDroppedRole}, Qt::CopyAction));
        QCOMPARE(aLog.warnings(), (QStringList{QStringLiteral("Unhandled ORGA_ITEM_xxx: 6"), QStringLiteral("Unhandled ORGA_ITEM_xxx: 6")}));
    }

    void poolOfItems()
    {
        DragPool aPool;
        // The pool is filled with DP_EMPTY as its mode, and the drop must still deliver the item
        // it holds. The second half reuses the pool with setItem(), the way for a single item, and
        // drops the same person on a role.
        QVERIFY(aPool.insertItems(pFixture->first(), DP_EMPTY, {pAnn}, QPoint()));
        QVERIFY(pTargetWg->dropDragPoolContent(&aPool, Qt::CopyAction));
        QVERIFY(pTargetWg->getMembers().hasMember(pAnn));
        QVERIFY(aPool.setItem(pFixture->first(), DP_TILE_PERSON, pAnn, QPoint()));
        QVERIFY(pTargetRole->dropDragPoolContent(&aPool, Qt::CopyAction));
        QVERIFY(pAnn->getRoles().hasMember(pTargetRole));
    }

    void poolOfNamesFromThisDatabase()
    {
        DragPool aPool;
        QVERIFY(aPool.insertStrings(pFixture->first(), DP_PERSONS,
                                    {QStringLiteral("Ann Lee"), QStringLiteral("Nobody Here")}, {}, QPoint()));
        // Names are resolved in the target's database when the drop happens. "Ann Lee" is found
        // and joins, "Nobody Here" is skipped, and the drop as a whole still counts as done.
        QVERIFY(pTargetDept->dropDragPoolContent(&aPool, Qt::CopyAction));
        QCOMPARE(pTargetDept->getMembers().getMembersAsList(false), QList<Item*>{pAnn});
        // With no name left that can be found the drop changes nothing but still answers true. A
        // caller can't read the result as a sign that somebody was added.
        QVERIFY(aPool.insertStrings(pFixture->first(), DP_PERSONS, {QStringLiteral("Nobody Here")}, {}, QPoint()));
        QVERIFY(pTargetWg->dropDragPoolContent(&aPool, Qt::CopyAction));
        QCOMPARE(pTargetWg->getMembers().count(), 0);
    }

    void itemsOfAnotherDatabaseAreLookedUpHere()
    {
        // The namesake in the second database stands for the dragged person;
        // a person the second database does not know is left out.
        ClipboardFixture& f = *pFixture;
        // Both databases now have an "Ann Lee", but only the first has "Tim Target". Of the two
        // dragged people just the namesake may arrive, so the member list is compared with
        // pAnnThere alone.
        Person* pAnnThere = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"), f.second());
        Workgroup* pTeamThere = f.workgroup(QStringLiteral("Team there"), f.second());
        DragPool aPool;
        QVERIFY(aPool.insertItems(f.first(), DP_PERSONS, {pAnn, pTargetPerson}, QPoint()));
        QVERIFY(pTeamThere->dropDragPoolContent(&aPool, Qt::CopyAction));
        QCOMPARE(pTeamThere->getMembers().getMembersAsList(false), QList<Item*>{pAnnThere});
        // The dragged object itself must stay out of the foreign workgroup, otherwise an item of
        // one database would point into another.
        QVERIFY(!pAnn->getWorkgroups().hasMember(pTeamThere));
    }

    void tagsCountryLanguagesAndColour()
    {
        ClipboardFixture& f = *pFixture;
        DragPool aPool;
        // Copy adds to the tags already there and move replaces them. The first two drops give
        // "Skills\\C++" and "Skills\\Qt", and the move that follows leaves only "Skills\\Go". The
        // pool is the same object throughout, so each insert must also push out what the one
        // before had put in.
        QVERIFY(aPool.insertKeywords(f.first(), {QStringLiteral("Skills\\C++")}, QPoint()));
        QVERIFY(pAnn->dropDragPoolContent(&aPool, Qt::CopyAction));
        QVERIFY(aPool.insertKeywords(f.first(), {QStringLiteral("Skills\\Qt")}, QPoint()));
        QVERIFY(pAnn->dropDragPoolContent(&aPool, Qt::CopyAction));
        QCOMPARE(pAnn->getKeywordsAsStringList(true),
                 (QStringList{QStringLiteral("Skills\\C++"), QStringLiteral("Skills\\Qt")}));
        QVERIFY(aPool.insertKeywords(f.first(), {QStringLiteral("Skills\\Go")}, QPoint()));
        QVERIFY(pAnn->dropDragPoolContent(&aPool, Qt::MoveAction));
        QCOMPARE(pAnn->getKeywordsAsStringList(true), QStringList{QStringLiteral("Skills\\Go")});
        {
            LogCapture aLog;
            // The pool still holds "Skills\\Go" from the step above, so the refusal comes from the
            // action and not from missing content.
            QVERIFY(!pAnn->dropDragPoolContent(&aPool, Qt::LinkAction));
            QCOMPARE(aLog.warnings(), QStringList{QStringLiteral("Unhandled Qt::DragAction: 4")});
        }
        QVERIFY(aPool.insertCategories(f.first(), {QStringLiteral("Grade\\A")}, QPoint()));
        QVERIFY(pAnn->dropDragPoolContent(&aPool, Qt::CopyAction));
        QCOMPARE(pAnn->getCategoriesAsStringList(true), QStringList{QStringLiteral("Grade\\A")});

        // A pool that claims a country but holds none takes nothing away.
        QVERIFY(aPool.setCountry(nullptr));
        {
            LogCapture aLog;
            QVERIFY(!pAnn->dropDragPoolContent(&aPool, Qt::CopyAction));
            QCOMPARE(aLog.warnings(), QStringList{QStringLiteral("pCountry is NULL")});
        }

        // Unlike the missing country, an empty list of languages is valid content: the drop
        // answers true and the person has no languages afterwards.
        QVERIFY(aPool.insertLanguages({}));
        QVERIFY(pAnn->dropDragPoolContent(&aPool, Qt::CopyAction));
        QVERIFY(pAnn->getLanguages().isEmpty());

        // An empty pool drops nothing.
        DragPool aEmpty;
        QVERIFY(!pAnn->dropDragPoolContent(&aEmpty, Qt::CopyAction));
    }

    void modesWithoutADrop()
    {
        DragPool aPool;
        // A pool for a new workgroup holds no existing item to drop, so the answer is false
        // without an error. The only error in the log belongs to the null pool in the second call.
        QVERIFY(aPool.insertNewWorkgroup(pFixture->first(), QPoint()));
        LogCapture aLog;
        QVERIFY(!pTargetWg->dropDragPoolContent(&aPool, Qt::CopyAction));
        QVERIFY(!pTargetWg->dropDragPoolContent(nullptr, Qt::CopyAction));
        QCOMPARE(aLog.errors(), QStringList{QStringLiteral("pDragPool is NULL")});
    }

    // The short form abbreviates the kind and the long form spells it out, with the name in single
    // quotes in both. For a role the two are the same.
    void popupLabel_data()
    {
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<QString>("strShort");
        QTest::addColumn<QString>("strLong");
        QTest::newRow("person") << "P" << "Pers.: 'Ann Lee'" << "Person: 'Ann Lee'";
        QTest::newRow("material") << "M" << "Mat.: 'Beamer'" << "Material resource: 'Beamer'";
        QTest::newRow("workgroup") << "W" << "Wg: 'Dropped team'" << "Workgroup: 'Dropped team'";
        QTest::newRow("department") << "D" << "Dept.: 'Dropped dept'" << "Department: 'Dropped dept'";
        QTest::newRow("role") << "R" << "Role: 'Tester'" << "Role: 'Tester'";
    }

    void popupLabel()
    {
        QFETCH(QString, strKind);
        QFETCH(QString, strShort);
        QFETCH(QString, strLong);
        Item* pItem = nullptr;
        switch (strKind.at(0).toLatin1())
        {
        case 'P':
            pItem = pAnn;
            break;
        case 'M':
            pItem = pBeamer;
            break;
        case 'W':
            pItem = pDroppedWg;
            break;
        case 'D':
            pItem = pDroppedDept;
            break;
        default:
            pItem = pDroppedRole;
            break;
        }
        QCOMPARE(pItem->getPopupLabel(true), strShort);
        QCOMPARE(pItem->getPopupLabel(false), strLong);
    }

    void popupLabelOfADummyRole()
    {
        // The item lives on the stack and is gone when the test returns, before cleanup() frees
        // the database it was given.
        Item aDummy(QPixmap(), ORGA_ITEM_DUMMY_ROLE, Qt::white, Qt::black, QStringLiteral("Node"), QStringList(),
                    pFixture->first(), -1);
        LogCapture aLog;
        // A type without a prefix of its own still gets a usable label, the quoted name alone, and
        // the error in the log reports the type.
        QCOMPARE(aDummy.getPopupLabel(true), QStringLiteral("'Node'"));
        QCOMPARE(aLog.errors(), QStringList{QStringLiteral("Unhandled item type: 7")});
        QVERIFY(!aDummy.hasAnyMembers());
    }

    void baseSave()
    {
        DBInterface aInterface(INTF_XML);
        // The pointer owns the database and is declared after aInterface, so it is destroyed
        // first. The file goes into a directory made empty for this test, so no earlier content
        // can play a part.
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(
            QString(), TestSupport::newEmptyDir(QStringLiteral("save")) + QStringLiteral("/new.xml"), nullptr));
        QVERIFY(pDatabase);
        Item aUnknown(QStringLiteral("odd"), ORGA_ITEM_UNKNOWN, pFixture->first());
        Item aOdd(QStringLiteral("odd"), ORGA_ITEM_TYPE(6), pFixture->first());
        // For the unknown type the base save() has nothing to refuse and answers true. The log is
        // opened only after this call, so it holds just the messages of the two failures below.
        QVERIFY(aUnknown.save(pDatabase.get(), nullptr));
        LogCapture aLog;
        QVERIFY(!aUnknown.save(nullptr, nullptr));
        QCOMPARE(aLog.errors(), QStringList{QStringLiteral("pDBDatabase is NULL")});
        // A type without a branch is a warning, a missing database an error. Since each list is
        // compared in full, neither failure may leave a message in the other's list.
        QVERIFY(!aOdd.save(pDatabase.get(), nullptr));
        QCOMPARE(aLog.warnings(), QStringList{QStringLiteral("Unhandled ORGA_ITEM_xxx: 6")});
    }
};
