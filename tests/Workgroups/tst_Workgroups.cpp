// Workgroups and their collection: names and their rules, parents and
// paths (cycles included), the sub-workgroup walks and level counts that
// must end on cyclic data, the relation passes of the load with their
// placeholders, the records written into an XML database, and the table
// that holds the workgroups' positions.

#include "LogCapture.h"
#include "TestSupport.h"
#include "tst_PersonGroups.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Group/WorkgroupPositions.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "VCFiles/VCFObject.h"

#include <QtTest>
#include <QUuid>

#include <memory>
#include <thread>
#include <vector>

// Runs every test on a fresh OrganizationDB without a parent database. Items made by a test are
// noted in aListMade and freed in cleanup() after the database; workgroups held by a local
// variable or a unique_ptr are left out of that list, as they would be freed twice.
class TestWorkgroups : public QObject
{
    Q_OBJECT

private:
    // The parents are given by name and have to be in the database already, so a cycle must be
    // closed afterwards with appendParentWorkgroup().
    Workgroup* newWorkgroup(const QString& strName, const QStringList& strListParents = QStringList());
    // Keeps the order of the list, unlike the sorting function of the same name in the person
    // tests. The checks on walks depend on that order.
    QStringList namesOf(const QList<Item*>& aList) const;

    std::unique_ptr<OrganizationDB> pOrgaDB;
    // Owns what it lists. An item must be entered once only, because qDeleteAll() deletes every
    // entry.
    QList<Item*> aListMade;

private slots:
    void init();
    void cleanup();

    void insertParentRules();
    void insertParentWithReplace();
    void paths_data();
    void paths();
    void pathsAreBounded();
    void subWorkgroupsOfACycle();
    void levels_data();
    void levels();
    void levelCountOfALongChainDoesNotRecurse();
    void renameRules();
    void characterRules_data();
    void characterRules();
    void typeTexts();
    void parentPassMakesOnePlaceholder();
    void subPassFromMembers();
    void identicalAndStatistics();
    void cloneCopiesNoRelations();
    void deleteDetachesEverything();
    void saveToXMLRecords();
    void recordsReadBackWithRelations();
    void fromAGroupCard();
    void deletedPersonLeavesEveryGroup();
    void positionSlotOfAGoneWorkgroupIsReusedCleared();
    void positionAddressesHoldWhileTheTableGrows();
    void positionSlotsTakenOnSeveralThreads();
};

Workgroup* TestWorkgroups::newWorkgroup(const QString& strName, const QStringList& strListParents)
{
    Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), strName, 0);
    aListMade.append(pWorkgroup);
    pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
    // The workgroup is inserted before its parents are set. They are appended in the given order,
    // which later decides the order of its paths.
    for (const QString& strParent : strListParents)
        pWorkgroup->appendParentWorkgroup(pOrgaDB->getWorkgroupByName(strParent));
    return pWorkgroup;
}

QStringList TestWorkgroups::namesOf(const QList<Item*>& aList) const
{
    QStringList strList;
    for (const Item* pItem : aList)
        strList.append(pItem->getName(false, false, false));
    return strList;
}

void TestWorkgroups::init()
{
    TestSupport::resetSettings();
    // Clears records and queued answers, which are shared between tests. Some checks count the
    // prompts from zero.
    TestSupport::prompts().clear();
    pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
}

void TestWorkgroups::cleanup()
{
    // Placeholders made by the database belong to its collection.
    for (Item* pItem : pOrgaDB->getWorkgroups().getMembersAsList(false))
        if (!aListMade.contains(pItem))
            aListMade.append(pItem);
    // The database is destroyed while the workgroups and persons it refers to still exist; they
    // are deleted after it.
    pOrgaDB.reset();
    qDeleteAll(aListMade);
    aListMade.clear();
}

void TestWorkgroups::insertParentRules()
{
    Workgroup* pA = newWorkgroup(QStringLiteral("A"));
    Workgroup* pB = newWorkgroup(QStringLiteral("B"));

    // A workgroup as its own parent is refused with a prompt. It is the one direct case that is
    // caught; longer cycles are allowed, as shown at the end of this test.
    QVERIFY(!pA->insertParentWorkgroup(pA, false));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Setting Parent Workgroup..."));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The workgroup 'A' cannot include itself."));

    QVERIFY(pA->insertParentWorkgroup(pB, false));
    QVERIFY(pA->isDirty());
    QVERIFY(pB->isDirty());
    // The number of prompts is taken before the repeated insertion, which must fail silently:
    // false is returned, but nobody is asked or told.
    const int iPrompts = TestSupport::prompts().records().count();
    QVERIFY(!pA->insertParentWorkgroup(pB, false));
    QCOMPARE(TestSupport::prompts().records().count(), iPrompts);
    // A null parent is accepted and changes nothing when the existing parents are not to be
    // replaced: B remains the only one.
    QVERIFY(pA->insertParentWorkgroup(nullptr, false));
    QCOMPARE(pA->getParentWorkgroups(), (QList<Item*>{pB}));

    // Nothing forbids a cycle through the sub-workgroup.
    QVERIFY(pB->insertParentWorkgroup(pA, false));
    // Sub-workgroups follow from the parents. A has the parent B and B the parent A, so each is
    // the other's sub-workgroup.
    QVERIFY(pA->hasSubWorkgroup());
    QVERIFY(pB->hasSubWorkgroup());
}

void TestWorkgroups::insertParentWithReplace()
{
    Workgroup* pP1 = newWorkgroup(QStringLiteral("P1"));
    Workgroup* pP2 = newWorkgroup(QStringLiteral("P2"));
    Workgroup* pNew = newWorkgroup(QStringLiteral("New"));
    Workgroup* pW = newWorkgroup(QStringLiteral("W"), {QStringLiteral("P1"), QStringLiteral("P2")});
    // With true the new parent takes the place of all others, so P1 and P2 go and New alone
    // remains. The counts below show that neither of them still has W as a sub-workgroup.
    QVERIFY(pW->insertParentWorkgroup(pNew, true));
    QCOMPARE(pW->getParentWorkgroups(), (QList<Item*>{pNew}));
    QCOMPARE(pOrgaDB->getWorkgroups().countSubWorkgroups(pP1), 0);
    QCOMPARE(pOrgaDB->getWorkgroups().countSubWorkgroups(pP2), 0);
    QCOMPARE(pOrgaDB->getWorkgroups().getSubWorkgroupsAsStringList(pNew, false), QStringList{"W"});
}

void TestWorkgroups::paths_data()
{
    QTest::addColumn<QStringList>("strListSetup"); // "child<parent" entries, in order
    QTest::addColumn<QString>("strWorkgroup");
    QTest::addColumn<QStringList>("strListPaths");

    QTest::newRow("top level") << QStringList() << "A" << QStringList{"A\\"};
    // The paths follow the order in which the parents were added, P2 before P1, and are not sorted
    // by name.
    QTest::newRow("two parents, in parent order")
        << QStringList{"W<P2", "W<P1"} << "W" << QStringList{"P2\\W\\", "P1\\W\\"};
    QTest::newRow("cycle of two, from A") << QStringList{"B<A", "A<B"} << "A" << QStringList{"B\\A\\"};
    QTest::newRow("cycle of two, from B") << QStringList{"B<A", "A<B"} << "B" << QStringList{"A\\B\\"};
    QTest::newRow("chain") << QStringList{"B<A", "C<B"} << "C" << QStringList{"A\\B\\C\\"};
    // D is reached from A through B and through C. Each route is a path of its own, so the shared
    // top A appears in both.
    QTest::newRow("diamond") << QStringList{"B<A", "C<A", "D<B", "D<C"} << "D"
                             << QStringList{"A\\B\\D\\", "A\\C\\D\\"};
    // D itself is not in the cycle. The walk goes up over C, B and A; A's parent is C, which was
    // passed already, so the path starts with A.
    QTest::newRow("cycle above a chain") << QStringList{"B<A", "A<C", "C<B", "D<C"} << "D"
                                         << QStringList{"A\\B\\C\\D\\"};
}

void TestWorkgroups::paths()
{
    QFETCH(QStringList, strListSetup);
    QFETCH(QString, strWorkgroup);
    QFETCH(QStringList, strListPaths);
    // All names used in any row are created first, so the entries can link them in any order and
    // close cycles.
    for (const char* pName : {"A", "B", "C", "D", "W", "P1", "P2"})
        newWorkgroup(QString::fromLatin1(pName));
    for (const QString& strEntry : strListSetup)
    {
        // An entry such as B<A splits into B and A, and B gets A as its parent.
        const QStringList strListParts = strEntry.split(QLatin1Char('<'));
        pOrgaDB->getWorkgroupByName(strListParts.at(0))
            ->appendParentWorkgroup(pOrgaDB->getWorkgroupByName(strListParts.at(1)));
    }
    QCOMPARE(pOrgaDB->getWorkgroupByName(strWorkgroup)->getWorkgroupPathsStringList(QList<Item*>()), strListPaths);
}

void TestWorkgroups::pathsAreBounded()
{
    // 12 layers of two workgroups, each with both of the layer above as
    // parents: 2^12 routes to the top.
    QList<Workgroup*> aListAbove;
    // There are 13 layers because the first one has no parents. Each of the 12 below it doubles
    // the number of routes, which makes 4096 for a workgroup of the last layer.
    for (int iLayer = 0; iLayer < 13; ++iLayer)
    {
        QList<Workgroup*> aListLayer;
        for (int i = 0; i < 2; ++i)
        {
            Workgroup* pWorkgroup = newWorkgroup(QStringLiteral("L%1_%2").arg(iLayer).arg(i));
            // Each workgroup gets both of the layer above as parents. For the first layer the list
            // is still empty and nothing is linked.
            for (Workgroup* pParent : aListAbove)
                pWorkgroup->appendParentWorkgroup(pParent);
            aListLayer.append(pWorkgroup);
        }
        aListAbove = aListLayer;
    }
    // Has to exist before the paths are asked for, as the warning is logged during that call.
    LogCapture aLog;
    const QStringList strListPaths = aListAbove.first()->getWorkgroupPathsStringList(QList<Item*>());
    // The list is cut off at exactly the limit. The single warning shows that the cut is reported
    // once and not for each path left out.
    QCOMPARE(strListPaths.count(), Workgroup::iMaxWorkgroupPaths);
    QCOMPARE(aLog.countWarnings(QStringLiteral("Too many workgroup paths")), 1);
}

void TestWorkgroups::subWorkgroupsOfACycle()
{
    // A -> B -> C -> A and A -> C (parent -> sub).
    Workgroup* pA = newWorkgroup(QStringLiteral("A"));
    Workgroup* pB = newWorkgroup(QStringLiteral("B"), {QStringLiteral("A")});
    Workgroup* pC = newWorkgroup(QStringLiteral("C"), {QStringLiteral("B"), QStringLiteral("A")});
    // Closes the cycle: C has to exist before it can become A's parent, so this cannot be given
    // when A is made.
    pA->appendParentWorkgroup(pC);
    Workgroup* pD = newWorkgroup(QStringLiteral("D"), {QStringLiteral("B")});
    // The three persons go straight into A's members and are not inserted into the database. The
    // loop below picks them up from there, so that cleanup() frees them.
    for (int i = 0; i < 3; ++i)
        QVERIFY(pA->getMembers().insert(new Person(pOrgaDB.get(), QStringLiteral("F%1").arg(i), QString(),
                                                   QStringLiteral("L%1").arg(i), {}, nullptr, nullptr, false, true,
                                                   -1),
                                        true));
    for (Item* pItem : pA->getMembers().getMembersAsList(false))
        aListMade.append(pItem);
    QCOMPARE(namesOf(pA->getSubWorkgroupsAsList(false)), (QStringList{"B", "C"}));
    // The walk goes down first: A leads to B, B to C and D. C's sub-workgroup A is the start and
    // is left out, and C is not listed again as a direct sub-workgroup of A.
    QCOMPARE(namesOf(pA->getSubWorkgroupTree(false)), (QStringList{"B", "C", "D"}));
    // From B the walk takes C, then C's sub-workgroup A, and only then D. A walk level by level
    // would give C, D, A.
    QCOMPARE(namesOf(pB->getSubWorkgroupTree(false)), (QStringList{"C", "A", "D"}));
    // C has no members of its own. The three belong to A, which lies below C, and each is counted
    // once although A can be reached again through the cycle.
    QCOMPARE(pC->countMembers(true), 3);
    QCOMPARE(pD->getSubWorkgroupTree(false), QList<Item*>());
    // Every workgroup here has a parent, A too through the cycle, so none counts as top level.
    QCOMPARE(pOrgaDB->getWorkgroups().countTopLevelWorkgroups(), 0);
}

void TestWorkgroups::levels_data()
{
    QTest::addColumn<QStringList>("strListSetup");
    QTest::addColumn<int>("iLevels");
    // Four workgroups exist in this row, but without any parent relation the number of levels is 0
    // and not 1.
    QTest::newRow("no parents") << QStringList() << 0;
    QTest::newRow("chain of three") << QStringList{"B<A", "C<B"} << 3;
    // Every workgroup of a cycle counts as one level, so a closed ring of two gives 2 and one of
    // three gives 3.
    QTest::newRow("cycle of two") << QStringList{"B<A", "A<B"} << 2;
    QTest::newRow("cycle of three") << QStringList{"B<A", "C<B", "A<C"} << 3;
    // D hangs below A directly and also below C. The longest way counts: A, B, C, D make 4 levels,
    // not the 2 of the shortcut.
    QTest::newRow("chain with a shortcut") << QStringList{"B<A", "C<B", "D<C", "D<A"} << 4;
}

void TestWorkgroups::levels()
{
    QFETCH(QStringList, strListSetup);
    QFETCH(int, iLevels);
    // D is made in every row. In those that do not link it, it stands alone and adds nothing to
    // the levels.
    for (const char* pName : {"A", "B", "C", "D"})
        newWorkgroup(QString::fromLatin1(pName));
    for (const QString& strEntry : strListSetup)
    {
        const QStringList strListParts = strEntry.split(QLatin1Char('<'));
        pOrgaDB->getWorkgroupByName(strListParts.at(0))
            ->appendParentWorkgroup(pOrgaDB->getWorkgroupByName(strListParts.at(1)));
    }
    QCOMPARE(pOrgaDB->getWorkgroups().countWorkgroupLevels(false), iLevels);
}

void TestWorkgroups::levelCountOfALongChainDoesNotRecurse()
{
    // Deep enough to overflow the stack of a recursive walk; closed to a cycle.
    const int iCount = 50000;
    QList<Workgroup*> aList;
    for (int i = 0; i < iCount; ++i)
    {
        // Padded to six digits, W000000 to W049999, so the order by name is the same as the order
        // of creation.
        Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), QStringLiteral("W%1").arg(i, 6, 10, QLatin1Char('0')), 0);
        aListMade.append(pWorkgroup);
        // Each workgroup becomes the child of the one before it; the first has none yet and gets
        // its parent after the loop.
        if (!aList.isEmpty())
            pWorkgroup->appendParentWorkgroup(aList.last());
        aList.append(pWorkgroup);
    }
    // The first one gets the last as its parent, which turns the chain into a ring of 50000
    // without any top.
    aList.first()->appendParentWorkgroup(aList.last());
    // The collection is filled only when all relations are set, and directly, without
    // insertWorkgroupSorted().
    for (Workgroup* pWorkgroup : aList)
        pOrgaDB->getWorkgroups().insert(pWorkgroup, false);
    QCOMPARE(pOrgaDB->getWorkgroups().countWorkgroupLevels(false), iCount);
    // In a ring every other workgroup lies below the chosen one, whichever that is. Only the start
    // itself is not counted, which leaves 49999.
    QCOMPARE(aList.at(10)->getSubWorkgroupTree(false).count(), iCount - 1);
    // Each workgroup has a single parent, so however long the walk gets there is one path only.
    QCOMPARE(aList.at(10)->getWorkgroupPathsStringList(QList<Item*>()).count(), 1);
}

void TestWorkgroups::renameRules()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    newWorkgroup(QStringLiteral("Board"));
    Workgroup* pSub = newWorkgroup(QStringLiteral("Sub"), {QStringLiteral("Team")});
    // Both marks are cleared so that the checks below show what the renaming itself marks as
    // changed.
    pTeam->resetDirty();
    pSub->resetDirty();

    // Setting the name it already has succeeds but counts as no change, so nothing would have to
    // be saved.
    QVERIFY(pTeam->setName(QStringLiteral("Team"), false, true));
    QVERIFY(!pTeam->isDirty());

    // BOARD collides with Board because names are compared without regard to case. A refused name
    // leaves Team as it was, as the next steps still work with it.
    QVERIFY(!pTeam->setName(QStringLiteral("BOARD"), false, true));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("A workgroup 'BOARD'\nalready exists."));

    QVERIFY(!pTeam->setName(QString(), false, true));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There must be a name given for this workgroup."));

    QVERIFY(pTeam->setName(QStringLiteral("Crew"), false, true));
    QCOMPARE(pOrgaDB->getWorkgroupByName(QStringLiteral("Crew")), pTeam);
    // The collection is sorted anew after a renaming: Team stood behind Sub, Crew belongs before
    // it.
    QCOMPARE(pOrgaDB->getWorkgroups().getWorkgroupNamesAsStringList(), (QStringList{"Board", "Crew", "Sub"}));
    QVERIFY(pTeam->isDirty());
    // The sub-workgroup stores a path with the old name.
    QVERIFY(pSub->isDirty());
    QCOMPARE(pSub->getWorkgroupPathsStringList(QList<Item*>()), QStringList{"Crew\\Sub\\"});
}

void TestWorkgroups::characterRules_data()
{
    // The third column is the character as the message names it. It stays empty in rows where the
    // name is accepted.
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bAccepted");
    QTest::addColumn<QString>("strNamedChar");
    QTest::newRow("ampersand") << "R&D" << true << "";
    QTest::newRow("slash") << "Sales/East" << false << "/";
    // A line feed could not be seen in the message, so its code is given there in words.
    QTest::newRow("line feed") << "Sales\nEast" << false << "char(10)";
    QTest::newRow("greek") << QString::fromUtf8("Ομάδα") << true << "";
    QTest::newRow("chinese") << QString::fromUtf8("小组") << true << "";
    // The name has a semicolon and a comma, and the message names the semicolon, which comes
    // first.
    QTest::newRow("first forbidden wins") << "a;b,c" << false << ";";
}

void TestWorkgroups::characterRules()
{
    QFETCH(QString, strName);
    QFETCH(bool, bAccepted);
    QFETCH(QString, strNamedChar);
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    // Only checks the text and names nothing: Team keeps its name. A refused text also brings up a
    // prompt that quotes the whole name.
    QCOMPARE(pTeam->areAllCharsOK(strName, true), bAccepted);
    if (bAccepted)
        QCOMPARE(TestSupport::prompts().records().count(), 0);
    else
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("A workgroup's name must not contain the char '%1'.\nPlease remove this character "
                                "in: '%2'.")
                     .arg(strNamedChar, strName));
}

void TestWorkgroups::typeTexts()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    QCOMPARE(pTeam->getWorkgroupTypeDisplayString(), QStringLiteral("Multi-purpose group"));
    // The type can be set by its display text, which is turned into its number, here 4.
    QVERIFY(pTeam->setWorkgroupType(QStringLiteral("Server list group")));
    QCOMPARE(pTeam->getWorkgroupType(), 4);
    // An unknown text is no failure: the call returns true and the type falls back to 0, the
    // multi-purpose group. The 4 set before does not remain.
    QVERIFY(pTeam->setWorkgroupType(QStringLiteral("Some other database's type")));
    QCOMPARE(pTeam->getWorkgroupType(), 0);
    LogCapture aLog;
    // The number 99 is also the type of the placeholders made for unknown parents. It is displayed
    // as a multi-purpose group and causes no warning.
    QVERIFY(pTeam->setWorkgroupType(99));
    QCOMPARE(pTeam->getWorkgroupTypeDisplayString(), QStringLiteral("Multi-purpose group"));
    QCOMPARE(aLog.countWarnings(QString()), 0);
    // An unknown number is accepted and kept, unlike an unknown text. It is displayed as the bare
    // number, and a warning is logged when the text is asked for.
    QVERIFY(pTeam->setWorkgroupType(7));
    QCOMPARE(pTeam->getWorkgroupTypeDisplayString(), QStringLiteral("7"));
    QCOMPARE(aLog.countWarnings(QStringLiteral("iWorkgroupType cannot be found: 7")), 1);
}

void TestWorkgroups::parentPassMakesOnePlaceholder()
{
    pOrgaDB->bLoading = true;
    // Makes a workgroup as the loader does: the parents are mere names at first, which
    // extractParentWorkgroupRelations() turns into relations later. So a name may refer to a
    // workgroup that is made afterwards or not at all.
    auto newLoaded = [this](const QString& strName, const QStringList& strListParents) {
        Workgroup* pWorkgroup = new Workgroup(pOrgaDB.get(), strName, {}, strListParents, {}, {}, false, true, {}, {},
                                              {}, {}, {}, Qt::white, Qt::black, true, {}, {}, {}, {}, 0, {}, {}, -1);
        aListMade.append(pWorkgroup);
        pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
        return pWorkgroup;
    };
    Workgroup* pTop = newLoaded(QStringLiteral("Top"), {});
    // Leading blanks of a parent's name are ignored, so this finds Top. Lost does not exist and
    // makes the pass create a placeholder.
    Workgroup* pA = newLoaded(QStringLiteral("A"), {QStringLiteral("  Top"), QStringLiteral("Lost")});
    // The other spelling lost must lead to the placeholder already made for A and not to a second
    // one.
    Workgroup* pZ = newLoaded(QStringLiteral("Z"), {QStringLiteral("lost"), QStringLiteral("Z")});
    // Returns true although one relation is refused and one parent had to be made up.
    QVERIFY(pOrgaDB->getWorkgroups().extractParentWorkgroupRelations(false));
    pOrgaDB->bLoading = false;

    Workgroup* pLost = pOrgaDB->getWorkgroupByName(QStringLiteral("Lost"));
    QVERIFY(pLost);
    QVERIFY(pLost->isPresentationOnly());
    QCOMPARE(pLost->getWorkgroupType(), 99);
    QCOMPARE(pLost->getDescription(),
             QStringLiteral("This workgroup has been created for presentation purposes and will not be saved."));
    // Top, A and Z make three, so a count of 4 leaves room for one placeholder only.
    QCOMPARE(pOrgaDB->getWorkgroups().count(), 4);
    QCOMPARE(pA->getParentWorkgroups(), (QList<Item*>{pTop, pLost}));
    // Its own name is refused with the box; the placeholder is shared.
    QCOMPARE(pZ->getParentWorkgroups(), (QList<Item*>{pLost}));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("The workgroup 'Z' cannot include itself."));
}

void TestWorkgroups::subPassFromMembers()
{
    pOrgaDB->bLoading = true;
    // The names read as members can be persons or sub-workgroups. Nothing tells them apart until
    // they are compared with the existing workgroups.
    Workgroup* pTeam = new Workgroup(pOrgaDB.get(), QStringLiteral("Team"), {}, {}, {}, {}, false, true, {}, {}, {}, {},
                                     {QStringLiteral("Ann Lee"), QStringLiteral("sub"), QStringLiteral(" Sub")},
                                     Qt::white, Qt::black, true, {}, {}, {}, {}, 0, {}, {}, -1);
    aListMade.append(pTeam);
    pOrgaDB->insertWorkgroupSorted(pTeam, false, false);
    Workgroup* pSub = newWorkgroup(QStringLiteral("Sub"));
    // Looks for workgroups among the member names: sub finds Sub without regard to case, makes
    // Team its parent and is taken out of the list. What is left are names for the pass over the
    // members.
    QVERIFY(pOrgaDB->getWorkgroups().extractSubWorkgroupRelations(true, false));
    pOrgaDB->bLoading = false;
    QCOMPARE(pSub->getParentWorkgroups(), (QList<Item*>{pTeam}));
    // The name with a blank is not trimmed here and stays for the member pass.
    QCOMPARE(pTeam->getTempMembers(), (QStringList{"Ann Lee", " Sub"}));
}

void TestWorkgroups::identicalAndStatistics()
{
    // A collection of its own beside that of the database. It is a local variable and goes before
    // cleanup() deletes the workgroups it lists.
    WorkgroupGroup aGroup(pOrgaDB.get());
    Workgroup* pA1 = newWorkgroup(QStringLiteral("Alpha"));
    Workgroup* pA2 = newWorkgroup(QStringLiteral("Alpha"));
    Workgroup* pA3 = newWorkgroup(QStringLiteral("Alpha"));
    Workgroup* pB = newWorkgroup(QStringLiteral("beta"));
    Workgroup* pB2 = newWorkgroup(QStringLiteral("Beta"));
    for (Item* pItem : QList<Item*>{pA1, pA2, pA3, pB, pB2})
        aGroup.insert(pItem, false);
    // Each name that occurs more than once is given once, whether it occurs two or three times.
    // Beta and beta count as the same name, and the spelling inserted first is shown.
    QCOMPARE(aGroup.searchIdenticalWorkgroups(false), (QStringList{"Alpha", "beta"}));
    // None of the five has a member, so all of them match 0 and the biggest size is 0 as well.
    QCOMPARE(aGroup.getWorkgroupsWithXMembersAsStringList(0, false).count(), 5);
    QCOMPARE(aGroup.getSizeOfBiggestWorkgroup(false), 0);
    // The types can be looked for by number or by text: 2 is the access list group, so both checks
    // find the same single workgroup.
    pB->setWorkgroupType(2);
    QCOMPARE(aGroup.countGroupsOfThisType(2), 1);
    QCOMPARE(namesOf(aGroup.getWorkgroupsAsList({QStringLiteral("Access list group")}, false)),
             QStringList{"beta"});
}

void TestWorkgroups::cloneCopiesNoRelations()
{
    Workgroup* pTop = newWorkgroup(QStringLiteral("Top"));
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"), {QStringLiteral("Top")});
    Person* pAnn = new Person(pOrgaDB.get(), QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                              {QStringLiteral("Ann Lee")}, nullptr, nullptr, false, true, -1);
    // Ann is not inserted into the database; she is noted here only so that she is freed.
    aListMade.append(pAnn);
    QVERIFY(pTeam->setManager(pAnn, true, true));
    // Differs from what a copy is expected to have, so the later check shows that the animation is
    // not taken over from the source.
    pTeam->setAnimation(false, false);
    pTeam->resetDirty();
    pTeam->setSelectedFlag(true);

    std::unique_ptr<Workgroup> pCopy(pTeam->clone(pOrgaDB.get()));
    // Copying leaves the source marked as changed. For a person the opposite holds, as
    // TestPersonGroups::cloneWithoutMemberships() checks.
    QVERIFY(pTeam->isDirty());
    QVERIFY(!pCopy->hasManager());
    QCOMPARE(pCopy->getMembers().count(), 0);
    QVERIFY(pCopy->isAnimated());
    QVERIFY(!pCopy->isSelected());
    QCOMPARE(pCopy->getParentWorkgroups(), QList<Item*>());
    // The copy remembers its parents by name only. As no relation is set, Top does not gain a
    // second sub-workgroup through the copying.
    QCOMPARE(pCopy->getTempParentWorkgroups(), QStringList{"Top"});
    Q_UNUSED(pTop);
}

void TestWorkgroups::deleteDetachesEverything()
{
    Workgroup* pTop = newWorkgroup(QStringLiteral("Top"));
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"), {QStringLiteral("Top")});
    Workgroup* pSub = newWorkgroup(QStringLiteral("Sub"), {QStringLiteral("Team")});
    Person* pAnn = new Person(pOrgaDB.get(), QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                              {QStringLiteral("Ann Lee")}, nullptr, nullptr, false, true, -1);
    aListMade.append(pAnn);
    pOrgaDB->insertPersonSorted(pAnn, false, false);
    QVERIFY(pTeam->setManager(pAnn, true, true));
    // Makes sure that the relation exists on the person's side too, or its absence after the
    // deletion would prove nothing.
    QVERIFY(pAnn->getManagedWorkgroups().hasMember(pTeam));

    // Asked about Sub, whose only parent Team is: No keeps it.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pTeam->doDelete(false));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Delete Workgroup"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The workgroup 'Team' is to be deleted.\n\nShall these sub-workgroups also be "
                            "deleted?\n\n'Sub'"));
    // The deleted workgroup still exists as an object, so its relations can be examined. It is
    // freed in cleanup() through aListMade.
    QVERIFY(pTeam->isDeleted());
    QVERIFY(!pOrgaDB->getWorkgroups().hasMember(pTeam));
    QVERIFY(!pTeam->hasManager());
    QVERIFY(!pAnn->getWorkgroups().hasMember(pTeam));
    QVERIFY(!pAnn->getManagedWorkgroups().hasMember(pTeam));
    // The kept sub-workgroup moves up to the deleted one's parent.
    QCOMPARE(pSub->getParentWorkgroups(), QList<Item*>({pTop}));
    QCOMPARE(pTeam->getParentWorkgroups(), QList<Item*>());
    QCOMPARE(pTop->getSubWorkgroupsAsList(false), QList<Item*>({pSub}));
}

void TestWorkgroups::saveToXMLRecords()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("save")) + QStringLiteral("/orga.xml");
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
    QVERIFY(pDatabase);

    Workgroup* pTop = newWorkgroup(QStringLiteral("Top"));
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"), {QStringLiteral("Top")});
    Workgroup* pSub = newWorkgroup(QStringLiteral("sub"), {QStringLiteral("Team")});
    Person* pAnn = new Person(pOrgaDB.get(), QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                              {QStringLiteral("Ann Lee")}, nullptr, nullptr, false, true, -1);
    aListMade.append(pAnn);
    QVERIFY(pTeam->addMember(pAnn, true, false));
    pTeam->setWorkgroupType(5);
    pTeam->moveTo(QPoint(40, 60));
    // Top was marked as changed when it was made or linked. Without the mark it must not be
    // written, which the keys of the records show below.
    pTop->resetDirty();
    pSub->setDirty();
    // The placeholder is not noted in aListMade; cleanup() finds it in the database's collection.
    Workgroup* pLost = pOrgaDB->createAWorkgroup(QStringLiteral("Lost"), {}, 99, QString(), nullptr, false, true);
    QVERIFY(pLost->isPresentationOnly());
    // A placeholder is never saved itself, but the path through it is stored with its child, so
    // the unknown parent's name is not lost.
    pSub->appendParentWorkgroup(pLost);

    QVERIFY(pOrgaDB->getWorkgroups().saveDirtyMembers(pDatabase.get(), true, false, QStringLiteral("Me"),
                                                      QStringLiteral("Src"), false, false, false));
    QVERIFY(!pTeam->isDirty());
    // The UNID was assigned by saving. fromString() gives a null UUID for a text it cannot read,
    // so the next check also covers the format.
    QVERIFY(!pTeam->getUNID().isEmpty());
    QVERIFY(!QUuid::fromString(pTeam->getUNID()).isNull());

    DBTable* pTable = pDatabase->loadWorkgroupsTable(false);
    QVERIFY(pTable);
    // The walk moves one record object on: take the values as it goes.
    struct Values
    {
        QStringList strListMembers, strListPaths;
        QString strType, strAuthor, strBkdColor;
        int iX = 0;
    };
    QMap<QString, Values> aMapRecords;
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
        aMapRecords.insert(pRecord->loadTextField(2),
                           Values{pRecord->loadTextList2(9), pRecord->loadTextList2(22), pRecord->loadTextField(28),
                                  pRecord->loadTextField(16), pRecord->loadTextField(10),
                                  pRecord->loadNumberFieldInt(14, 0)});
    // Top was unchanged, the placeholder is never written.
    QCOMPARE(aMapRecords.keys(), (QStringList{"Team", "sub"}));
    const Values aTeam = aMapRecords.value(QStringLiteral("Team"));
    // Without a mapping file the sub-workgroups are stored among the members.
    QCOMPARE(aTeam.strListMembers, (QStringList{"Ann Lee", "sub"}));
    QCOMPARE(aTeam.strListPaths, QStringList{"Top\\Team\\"});
    // The type is stored as its number in text form, while the x position is read as a number
    // field.
    QCOMPARE(aTeam.strType, QStringLiteral("5"));
    QCOMPARE(aTeam.iX, 40);
    QCOMPARE(aTeam.strAuthor, QStringLiteral("Me"));
    QCOMPARE(aTeam.strBkdColor, QString());
    const Values aSub = aMapRecords.value(QStringLiteral("sub"));
    // One path for each parent, in the order in which they were added: first the one through Team,
    // then the one through the placeholder.
    QCOMPARE(aSub.strListPaths, (QStringList{"Top\\Team\\sub\\", "Lost\\sub\\"}));
    // No type was set for sub, and its record holds an empty text for it. A reader has to take
    // that for the default.
    QCOMPARE(aSub.strType, QString());
    pDatabase->closeTable(pTable);

    // Nothing dirty: nothing written, true.
    QVERIFY(pOrgaDB->getWorkgroups().saveDirtyMembers(pDatabase.get(), true, false, QString(), QString(), false,
                                                      false, false));
}

namespace
{
// What the database loader does with a workgroup record, cut down to the
// relation fields: the direct parent of each stored path (the name before
// the last delimiter), the members with the sub-workgroups among them.
Workgroup* readWorkgroupRecord(OrganizationDB* pOrgaDB, DataSet* pRecord)
{
    QStringList strListParents;
    for (const QString& strPath : pRecord->loadTextList2(22))
    {
        const QStringList strListParts = strPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        // A path of one name belongs to a top-level workgroup and has no parent to offer.
        if (strListParts.count() >= 2)
            strListParents.append(strListParts.at(strListParts.count() - 2));
    }
    strListParents.sort(Qt::CaseInsensitive);
    strListParents.removeDuplicates();
    // The caller owns the result. Parents, manager and members are passed as names only; they
    // become relations when the extract passes run over the whole collection.
    return new Workgroup(pOrgaDB, pRecord->loadTextField(2), QStringList(), strListParents, QString(), QString(),
                         false, true, QStringList(), QStringList(), pRecord->loadTextList2(4),
                         pRecord->loadTextField(8), pRecord->loadTextList2(9), QColor(Qt::white), QColor(Qt::black),
                         true, QPixmap(), QString(), QString(), QString(), pRecord->loadTextField(28).toInt(),
                         QList<Tag*>(), QList<Tag*>(), -1);
}
} // namespace

void TestWorkgroups::recordsReadBackWithRelations()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("readback")) + QStringLiteral("/orga.xml");
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
    QVERIFY(pDatabase);

    // A tree Top -> Team -> Sub beside a cycle A -> B -> C -> A (parent ->
    // sub); Ann manages Team, Bob is member of Team and of B; both hold a role.
    newWorkgroup(QStringLiteral("Top"));
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"), {QStringLiteral("Top")});
    newWorkgroup(QStringLiteral("Sub"), {QStringLiteral("Team")});
    Workgroup* pA = newWorkgroup(QStringLiteral("A"));
    newWorkgroup(QStringLiteral("B"), {QStringLiteral("A")});
    newWorkgroup(QStringLiteral("C"), {QStringLiteral("B")});
    // Closes the cycle once C exists. From here on A, B and C have no top-level workgroup above
    // them.
    pA->appendParentWorkgroup(pOrgaDB->getWorkgroupByName(QStringLiteral("C")));
    Person* pAnn = new Person(pOrgaDB.get(), QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                              {QStringLiteral("Ann Lee")}, nullptr, nullptr, false, true, -1);
    Person* pBob = new Person(pOrgaDB.get(), QStringLiteral("Bob"), QString(), QStringLiteral("Roe"),
                              {QStringLiteral("Bob Roe")}, nullptr, nullptr, false, true, -1);
    aListMade << pAnn << pBob;
    QVERIFY(pTeam->setManager(pAnn, true, true));
    QVERIFY(pTeam->addMember(pBob, true, false));
    QVERIFY(pOrgaDB->getWorkgroupByName(QStringLiteral("B"))->addMember(pBob, true, false));
    Role* pLead = new Role(pOrgaDB.get(), QStringLiteral("Lead"), QStringLiteral("EU"));
    aListMade.append(pLead);
    pOrgaDB->insertRoleSorted(pLead, false, false);
    QVERIFY(pLead->addMember(pAnn, true, false));
    QVERIFY(pLead->addMember(pBob, true, false));
    QVERIFY(pOrgaDB->getWorkgroups().saveDirtyMembers(pDatabase.get(), true, false, QString(), QString(), true,
                                                      false, false));
    // The roles go into a table of their own in the same database file, and their holders are
    // stored with them.
    QVERIFY(pOrgaDB->getRoles().saveDirtyMembers(pDatabase.get(), QString(), QString(), true, false, false));

    // Read back into a database of its own that holds the two persons.
    OrganizationDB aReloaded(nullptr, nullptr, false, false);
    Person* pAnn2 = new Person(&aReloaded, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                               {QStringLiteral("Ann Lee")}, nullptr, nullptr, false, true, -1);
    Person* pBob2 = new Person(&aReloaded, QStringLiteral("Bob"), QString(), QStringLiteral("Roe"),
                               {QStringLiteral("Bob Roe")}, nullptr, nullptr, false, true, -1);
    aListMade << pAnn2 << pBob2;
    // The persons have to be there before the passes run, as members, managers and role holders
    // are looked up among them by name.
    aReloaded.insertPersonSorted(pAnn2, false, false);
    aReloaded.insertPersonSorted(pBob2, false, false);
    aReloaded.bLoading = true;
    DBTable* pTable = pDatabase->loadWorkgroupsTable(false);
    QVERIFY(pTable);
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        Workgroup* pWorkgroup = readWorkgroupRecord(&aReloaded, pRecord);
        aListMade.append(pWorkgroup);
        // A record may name workgroups that are read later, so all of them are inserted first and
        // no relation is resolved within this loop.
        aReloaded.insertWorkgroupSorted(pWorkgroup, false, false);
    }
    pDatabase->closeTable(pTable);
    pTable = pDatabase->loadRolesTable(false);
    QVERIFY(pTable);
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        const QString strParameter = pRecord->loadTextField(4);
        const QString strPath = pRecord->loadTextField(2);
        // The stored path holds name and parameter, joined by a slash. Lead/EU has 7 characters;
        // without the 2 of EU and the slash the first 4 remain, which is Lead.
        Role* pRole = new Role(&aReloaded, strPath.left(strPath.length() - strParameter.length() - 1), strParameter,
                               QString(), QString(), false, true, QStringList(), QStringList(),
                               pRecord->loadTextList2(8), QColor(Qt::white), QColor(Qt::black), QPixmap(), QString(),
                               QList<Tag*>(), QList<Tag*>(), -1);
        aListMade.append(pRole);
        aReloaded.insertRoleSorted(pRole, false, false);
    }
    pDatabase->closeTable(pTable);

    WorkgroupGroup& rWorkgroups = aReloaded.getWorkgroups();
    MissingObjectsOnStart& rMissing = aReloaded.getMissingObjectsOnStart();
    // The order of these passes matters. The one for sub-workgroups takes their names out of the
    // member lists; if the member pass came first, it would find no person for Sub and report it
    // in rMissing.
    QVERIFY(rWorkgroups.extractParentWorkgroupRelations(false));
    QVERIFY(rWorkgroups.extractSubWorkgroupRelations(true, false));
    QVERIFY(rWorkgroups.extractTempWorkgroupMembers(&rMissing, false));
    QVERIFY(rWorkgroups.extractTempWorkgroupManagers(&rMissing, false));
    QVERIFY(aReloaded.getRoles().extractTempRoleHoldersOnStart(&rMissing, false));
    aReloaded.bLoading = false;

    // The hierarchy, cycle included, is back; no placeholder was needed and
    // no sub-workgroup was taken for a missing member.
    QCOMPARE(rWorkgroups.count(), 6);
    QVERIFY(rMissing.isEmpty());
    auto parentsOf = [&](const char* pName) {
        return namesOf(aReloaded.getWorkgroupByName(QString::fromLatin1(pName))->getParentWorkgroups());
    };
    QCOMPARE(parentsOf("Top"), QStringList());
    QCOMPARE(parentsOf("Team"), QStringList{"Top"});
    QCOMPARE(parentsOf("Sub"), QStringList{"Team"});
    QCOMPARE(parentsOf("A"), QStringList{"C"});
    QCOMPARE(parentsOf("B"), QStringList{"A"});
    QCOMPARE(parentsOf("C"), QStringList{"B"});
    Workgroup* pTeam2 = aReloaded.getWorkgroupByName(QStringLiteral("Team"));
    Workgroup* pB2 = aReloaded.getWorkgroupByName(QStringLiteral("B"));
    QCOMPARE(namesOf(pTeam2->getSubWorkgroupsAsList(false)), QStringList{"Sub"});
    // The cyclic part counts and walks to an end.
    QCOMPARE(rWorkgroups.countWorkgroupLevels(false), 3);
    // Only Top has no parent; the three in the cycle all have one.
    QCOMPARE(rWorkgroups.countTopLevelWorkgroups(), 1);
    // From B the walk goes to C and then to A, whose sub-workgroup is the start again and ends it.
    // Upwards the same ring gives the path C\A\B\.
    QCOMPARE(namesOf(pB2->getSubWorkgroupTree(false)), (QStringList{"C", "A"}));
    QCOMPARE(pB2->getWorkgroupPathsStringList(QList<Item*>()), QStringList{"C\\A\\B\\"});
    // A has no member of its own. Bob is counted because he is a member of B, which lies below A.
    QCOMPARE(aReloaded.getWorkgroupByName(QStringLiteral("A"))->countMembers(true), 1);
    // Members and manager on both sides.
    QCOMPARE(pTeam2->getManager(), pAnn2);
    QVERIFY(pAnn2->isManagerOfThisWorkgroup(pTeam2));
    QVERIFY(pTeam2->getMembers().hasMember(pBob2));
    QVERIFY(pBob2->belongsToThisWorkgroup(pTeam2));
    QVERIFY(pB2->getMembers().hasMember(pBob2));
    QVERIFY(pBob2->belongsToThisWorkgroup(pB2));
    // The role with its parameter and both holders.
    Role* pLead2 = aReloaded.getRoleByName(QStringLiteral("Lead/EU"));
    QVERIFY(pLead2);
    QCOMPARE(pLead2->getParameter(), QStringLiteral("EU"));
    QCOMPARE(pLead2->getMembers().count(), 2);
    QVERIFY(pAnn2->holdsRole(pLead2));
    QVERIFY(pBob2->carriesThisRolePath(QStringLiteral("Lead/EU")));
}

void TestWorkgroups::fromAGroupCard()
{
    // Puts the given lines between the opening and closing lines that every vCard 4.0 needs; the
    // version has to come right after BEGIN.
    auto card = [](const QStringList& strListLines) {
        return std::make_unique<VCFObject>(QStringList{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:4.0")} +
                                           strListLines + QStringList{QStringLiteral("END:VCARD")});
    };
    const auto pCard = card({QStringLiteral("KIND:group"), QStringLiteral("FN:Team"), QStringLiteral("UID:urn:uuid:7"),
                             QStringLiteral("NICKNAME:TM"), QStringLiteral("URL:https://team.example"),
                             QStringLiteral("NOTE:Weekly"), QStringLiteral("MEMBER:urn:uuid:1"),
                             QStringLiteral("MEMBER:urn:uuid:2")});
    // The names are passed in beside the card: the first becomes the workgroup's name and the rest
    // its additional names.
    std::unique_ptr<Workgroup> pTeam(
        new Workgroup(pCard.get(), {QStringLiteral("Team"), QStringLiteral("Crew")}, pOrgaDB.get()));
    QVERIFY(pTeam->isValid());
    QCOMPARE(pTeam->getName(false, false, false), QStringLiteral("Team"));
    QCOMPARE(pTeam->getAdditionalNames(), QStringList{"Crew"});
    QCOMPARE(pTeam->getId(), QStringLiteral("urn:uuid:7"));
    QCOMPARE(pTeam->getShortNames(), QStringList{"TM"});
    QCOMPARE(pTeam->getURL(), QStringLiteral("https://team.example"));
    QCOMPARE(pTeam->getComments(), QStringLiteral("Weekly"));
    QVERIFY(pTeam->isCommentsRichText());
    // The members of a card are references to other cards. They are kept as temporary names in
    // their order and are not resolved here.
    QCOMPARE(pTeam->getTempMembers(), (QStringList{"urn:uuid:1", "urn:uuid:2"}));
    QCOMPARE(pTeam->getWorkgroupType(), 0);
    QVERIFY(pTeam->isAnimated());

    // A person's card, and no card, give invalid workgroups.
    LogCapture aLog;
    // Has no KIND line, and by the vCard standard such a card describes an individual. So the
    // workgroup is not valid, and the kind is logged.
    const auto pPersonCard = card({QStringLiteral("FN:Ann Lee")});
    std::unique_ptr<Workgroup> pNotAGroup(new Workgroup(pPersonCard.get(), {QStringLiteral("Ann")}, pOrgaDB.get()));
    QVERIFY(!pNotAGroup->isValid());
    QCOMPARE(aLog.countWarnings(QStringLiteral("Not a group, but: 1")), 1);
    // A null card still gives an object that can be used, but only to ask it whether it is valid.
    std::unique_ptr<Workgroup> pNoCard(new Workgroup(nullptr, {QStringLiteral("X")}, pOrgaDB.get()));
    QVERIFY(!pNoCard->isValid());
}

void TestWorkgroups::deletedPersonLeavesEveryGroup()
{
    Workgroup* pTeam = newWorkgroup(QStringLiteral("Team"));
    Workgroup* pBoard = newWorkgroup(QStringLiteral("Board"));
    Person* pAnn = new Person(pOrgaDB.get(), QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                              {QStringLiteral("Ann Lee")}, nullptr, nullptr, false, true, -1);
    aListMade.append(pAnn);
    pOrgaDB->insertPersonSorted(pAnn, false, false);
    // Ann is manager of one workgroup and plain member of the other, so the deletion has to clear
    // both kinds of relation.
    QVERIFY(pTeam->setManager(pAnn, true, true));
    QVERIFY(pBoard->addMember(pAnn, true, false));
    QVERIFY(pAnn->isManagerOfThisWorkgroup(pTeam));
    QVERIFY(pAnn->belongsToThisWorkgroup(pBoard));

    QVERIFY(pAnn->doDelete());
    QVERIFY(pAnn->isDeleted());
    QVERIFY(!pTeam->hasManager());
    QVERIFY(!pTeam->getMembers().hasMember(pAnn));
    QVERIFY(!pBoard->getMembers().hasMember(pAnn));
    // The person's own lists must be empty too. Both counts are sums of entries and cannot be
    // negative, so a total of 0 means that each is 0.
    QCOMPARE(pAnn->getWorkgroups().count() + pAnn->getManagedWorkgroups().count(), 0);
}

// A workgroup's position lives in its slot of the table of positions; the
// slot of a workgroup that went is handed to the next one, at (0,0).
void TestWorkgroups::positionSlotOfAGoneWorkgroupIsReusedCleared()
{
    // Held by a unique_ptr and not noted in aListMade, because the test destroys it half way
    // through.
    auto pGone = std::make_unique<Workgroup>(pOrgaDB.get(), QStringLiteral("Gone"), 0);
    pGone->moveTo(QPoint(40, 60));
    pGone->move(5, -10);
    QVERIFY(pGone->isDirty());
    // move() adds to the position: (40,60) moved by (5,-10) gives (45,50). The address leads to
    // the same values, as the position is kept only in the slot.
    QCOMPARE(pGone->getPosition(), QPoint(45, 50));
    QCOMPARE(*pGone->getPositionAddress(), QPoint(45, 50));
    pGone->storeArrangedPosition(QPoint(8, 8), false);
    QCOMPARE(pGone->getPosition(), QPoint(8, 8));
    // Only the address is remembered. Once the workgroup is gone it is compared with the next
    // one's and not read through.
    const QPoint* pSlot = pGone->getPositionAddress();
    const size_t iFree = WorkgroupPositions::freeCount();
    pGone.reset();
    QCOMPARE(WorkgroupPositions::freeCount(), iFree + 1);

    Workgroup aNext(pOrgaDB.get(), QStringLiteral("Next"), 0);
    QVERIFY(aNext.getPositionAddress() == pSlot);
    // The slot last held (8,8), so (0,0) shows that it was cleared before it was handed out again.
    QCOMPARE(aNext.getPosition(), QPoint(0, 0));
    QCOMPARE(WorkgroupPositions::freeCount(), iFree);
    // Nothing moved: no mark.
    aNext.moveTo(QPoint(0, 0));
    aNext.move(0, 0);
    QVERIFY(!aNext.isDirty());
}

// More workgroups than the free slots and two more blocks hold: every one
// has a slot of its own, and the first one's slot neither moves nor loses
// its point.
void TestWorkgroups::positionAddressesHoldWhileTheTableGrows()
{
    pOrgaDB->bLoading = true;
    Workgroup aFirst(pOrgaDB.get(), QStringLiteral("First"), 0);
    aFirst.moveTo(QPoint(7, 9));
    const QPoint* pFirst = aFirst.getPositionAddress();
    // The free slots first, then new blocks.
    const size_t iCapacity = WorkgroupPositions::capacity();
    // With 3 free slots and blocks of 100, say, n would be 208: 3 fill the free slots, 200 fill
    // two new blocks and the last 5 need a third. So the table has to grow more than once.
    const int n = int(WorkgroupPositions::freeCount() + 2 * WorkgroupPositions::BLOCK_SIZE) + 5;
    std::vector<std::unique_ptr<Workgroup>> aMany;
    aMany.reserve(size_t(n));
    // The first slot is in the set from the start, so a later workgroup that was given the same
    // slot would make the set too small.
    QSet<const QPoint*> aSetSlots{pFirst};
    for (int i = 0; i < n; ++i)
    {
        aMany.push_back(std::make_unique<Workgroup>(pOrgaDB.get(), QStringLiteral("W%1").arg(i), 0));
        // Every workgroup gets a point of its own, (i,-i), so a slot overwritten by another one
        // can be recognised.
        aMany.back()->moveTo(QPoint(i, -i));
        aSetSlots.insert(aMany.back()->getPositionAddress());
    }
    // A set holds each address once. With n workgroups and the first one, n + 1 entries mean that
    // no two share a slot.
    QCOMPARE(aSetSlots.size(), n + 1);
    QVERIFY(aFirst.getPositionAddress() == pFirst);
    QCOMPARE(aFirst.getPosition(), QPoint(7, 9));
    for (int i = 0; i < n; ++i)
        if (aMany[size_t(i)]->getPosition() != QPoint(i, -i))
            QFAIL(qPrintable(QStringLiteral("workgroup %1 lost its position").arg(i)));
    QVERIFY(WorkgroupPositions::capacity() >= iCapacity + 2 * WorkgroupPositions::BLOCK_SIZE);
    pOrgaDB->bLoading = false;
}

// Workgroups may be made off the GUI thread: slots taken and given back on
// several threads at once are each handed to one taker, and a workgroup
// made on another thread keeps its position.
void TestWorkgroups::positionSlotsTakenOnSeveralThreads()
{
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 4000;
    // Has its full size before the first thread starts, and each thread writes to its own inner
    // list only. So the lists need no lock, and the slot table is the only thing the threads
    // compete for.
    std::vector<std::vector<QPoint*>> aKept(THREADS);
    std::vector<std::thread> aThreads;
    // The number t is captured by value, as the loop changes it while the threads are running.
    for (int t = 0; t < THREADS; ++t)
        aThreads.emplace_back([t, &aKept] {
            for (int i = 0; i < ROUNDS; ++i)
            {
                QPoint* pKept = WorkgroupPositions::take();
                *pKept = QPoint(t, i);
                aKept[size_t(t)].push_back(pKept);
                // Given back at once: the next taker on any thread gets it.
                WorkgroupPositions::release(WorkgroupPositions::take());
            }
        });
    std::unique_ptr<Workgroup> pMadeElsewhere;
    // Set before the thread that makes the workgroup starts and reset only after it was joined, so
    // the flag never changes while that thread runs.
    pOrgaDB->bLoading = true;
    std::thread aMaker([this, &pMadeElsewhere] {
        pMadeElsewhere = std::make_unique<Workgroup>(pOrgaDB.get(), QStringLiteral("Elsewhere"), 0);
        pMadeElsewhere->moveTo(QPoint(3, 4));
    });
    // All threads are joined before anything is checked. A failed check leaves the function, and
    // destroying a thread that was not joined would end the program.
    for (std::thread& rThread : aThreads)
        rThread.join();
    aMaker.join();
    pOrgaDB->bLoading = false;

    QSet<const QPoint*> aSetSlots;
    for (int t = 0; t < THREADS; ++t)
        for (int i = 0; i < ROUNDS; ++i)
        {
            const QPoint* pKept = aKept[size_t(t)][size_t(i)];
            // Each kept slot was marked with thread and round. If another thread had been given
            // the same slot, its mark would have replaced this one.
            if (*pKept != QPoint(t, i))
                QFAIL(qPrintable(QStringLiteral("slot %1/%2 was handed out twice").arg(t).arg(i)));
            aSetSlots.insert(pKept);
        }
    // 8 threads with 4000 kept slots each make 32000 different addresses. The slots that were
    // given back at once are not among them.
    QCOMPARE(aSetSlots.size(), THREADS * ROUNDS);
    QVERIFY(!aSetSlots.contains(pMadeElsewhere->getPositionAddress()));
    QCOMPARE(pMadeElsewhere->getPosition(), QPoint(3, 4));
    // These slots were taken without a workgroup, so no destructor gives them back; the table
    // would stay that much fuller for the tests after this one.
    for (const std::vector<QPoint*>& rKept : aKept)
        for (QPoint* pKept : rKept)
            WorkgroupPositions::release(pKept);
}

// Runs both test classes in one program. TestWorkgroups is declared in this .cpp with Q_OBJECT,
// which is why its .moc is included below; TestPersonGroups has a header of its own.
QM_TEST_MAIN_MULTI(TestWorkgroups, TestPersonGroups)
#include "tst_Workgroups.moc"
