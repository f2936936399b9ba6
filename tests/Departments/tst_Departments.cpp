// The department tree: the order of sub-departments through left-neighbour
// references (placing, moves, renames, removals, loops, and a saved order
// that reloads in any arrival order), names and paths, parents and staff
// positions, deletion with and without sub-departments, the linking pass
// with its duplicates, storage in an XML file, and a person's department
// memberships on both sides.

#include "tst_Departments.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "Functions/Functions.h"
#include "International/Country.h"
#include "International/Language.h"
#include "ItemGroup/DepartmentGroup.h"
#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "VCFiles/VCFObject.h"

#include <QListWidget>

#include <algorithm>

namespace
{
// Counts on through the whole run and is not reset by init(), so the UNIDs from makeDepartment()
// stay distinct, also between two databases used in one test.
int iUNIDCounter = 0;

// Builds a department with its full set of attributes below pParent, or at the top level when
// pParent is null. The parent goes into the constructor, the database files the department, and
// then the parent's own child list takes it in, so the link exists on both sides.
Department* makeDepartment(OrganizationDB* pOrgaDB, const QString& strName, Department* pParent)
{
    Department* pDepartment = new Department(pOrgaDB, strName, QString(), QStringList(), nullptr, pParent, false,
                                             QString(), QString(), true, true, QStringList(), QStringList(), -1,
                                             QColor(Qt::lightGray), QColor(Qt::black), QPixmap(), QString(),
                                             SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
    // This takes the database, not the department above; that one went into the constructor.
    pDepartment->setParent(pOrgaDB);
    pDepartment->setUNID(QStringLiteral("UNID%1").arg(++iUNIDCounter));
    pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    if (pParent)
        pParent->addSubDepartment(pDepartment, false);
    return pDepartment;
}

// "X" or "X:Reference" ("X:LEFTMOST").
Department* arrive(OrganizationDB* pOrgaDB, Department* pParent, const QString& strSpec)
{
    // Splits at the first colon: "X:C" gives the name X and the reference C, while "X" alone gives
    // no reference, and then no left-neighbour attributes are set.
    const QString strName = strSpec.section(QLatin1Char(':'), 0, 0);
    const QString strReference = strSpec.section(QLatin1Char(':'), 1);
    Department* pDepartment = new Department(pOrgaDB, strName, QString());
    pDepartment->setParent(pOrgaDB);
    pDepartment->setUNID(QStringLiteral("UNID-") + strName);
    if (!strReference.isEmpty())
        pDepartment->setLeftNeighbourAttributes(strReference, QString());
    pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    // The parent is linked when the department is already in the database, unlike in
    // makeDepartment(). The order of the arrive() calls is therefore the order in which the
    // siblings meet each other below pParent.
    pDepartment->setParentDepartment(pParent, -1);
    return pDepartment;
}
} // namespace

// Qt Test calls this before each test function and each data row. The tests count prompts and
// switch the one-department setting, so anything left from the row before would change their
// results.
void TestDepartments::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
}

// Qt Test calls this after a failed check too, so a test that returned early does not leave its
// database behind.
void TestDepartments::cleanup()
{
    pOrgaDB.reset();
}

Department* TestDepartments::newDepartment(const QString& strName, Department* pParent)
{
    return makeDepartment(pOrgaDB.get(), strName, pParent);
}

Person* TestDepartments::newPerson(const QString& strFirstName, const QString& strLastName)
{
    // The list holds the name as "Anna Zander", which is the form in which stored member and
    // manager names refer to a person.
    Person* pPerson = new Person(pOrgaDB.get(), strFirstName, QString(), strLastName,
                                 {strFirstName + QLatin1Char(' ') + strLastName}, nullptr, nullptr, false, true, -1);
    pPerson->setParent(pOrgaDB.get());
    pOrgaDB->insertPersonSorted(pPerson, false, false);
    return pPerson;
}

// Reads the children in their stored order without sorting, so comparing the result checks the
// order as well as the content. A department without children gives an empty list.
QStringList TestDepartments::childNames(const Department* pDepartment)
{
    QStringList strList;
    for (const Department* pChild : pDepartment->getSubDepartments().getDepartments())
        strList.append(pChild->getName(false, false, false));
    return strList;
}

// ---------------------------------------------------------------------------
// Sub-department order

void TestDepartments::unreferencedChildrenSortByName()
{
    Department* pRoot = newDepartment(QStringLiteral("Root"));
    // The names arrive out of order and one starts in lower case. The expected place of beta
    // between Alpha and Gamma shows that case is ignored; by character code it would come last.
    newDepartment(QStringLiteral("beta"), pRoot);
    newDepartment(QStringLiteral("Alpha"), pRoot);
    newDepartment(QStringLiteral("Gamma"), pRoot);
    QCOMPARE(childNames(pRoot), (QStringList{"Alpha", "beta", "Gamma"}));
    QCOMPARE(pRoot->countSubDepartments(false), 3);
}

// A row holds the arrivals in the form that arrive() reads and the order the children must have at
// the end.
void TestDepartments::referencesPlaceChildren_data()
{
    QTest::addColumn<QStringList>("strListArrivals");
    QTest::addColumn<QStringList>("strListExpected");
    // X names C as its left neighbour and so stands directly behind it, although by name it would
    // come last.
    QTest::newRow("neighbour arrives first") << QStringList{"A", "C", "E", "X:C"} << QStringList{"A", "C", "X", "E"};
    // X finds no C yet and is placed by name behind E. When C arrives it goes directly in front of
    // X, although by name alone it would stand before E.
    QTest::newRow("neighbour arrives later") << QStringList{"A", "E", "X:C", "C"} << QStringList{"A", "E", "C", "X"};
    // Both ask for the first place and the later one gets it; the word is read without regard to
    // case. P must then refer to Q, which the test checks for this row.
    QTest::newRow("second leftmost stands first")
        << QStringList{"B", "P:LEFTMOST", "Q:leftmost"} << QStringList{"Q", "P", "B"};
    // When D arrives there is no C, when C arrives there is no B, and so on. A newcomer has to go
    // in front of the sibling that already names it.
    QTest::newRow("chain arrives backwards")
        << QStringList{"D:C", "C:B", "B:A", "A:LEFTMOST"} << QStringList{"A", "B", "C", "D"};
    // By name MM belongs between M and N, but N refers to M, so MM goes behind the pair.
    QTest::newRow("a pair is not split by the alphabet")
        << QStringList{"M", "N:M", "MM"} << QStringList{"M", "N", "MM"};
    // A department cannot stand to the right of itself, so A is placed as if it had no reference.
    QTest::newRow("reference to itself falls back to the alphabet")
        << QStringList{"B", "A:A", "C"} << QStringList{"A", "B", "C"};
}

void TestDepartments::referencesPlaceChildren()
{
    QFETCH(QStringList, strListArrivals);
    QFETCH(QStringList, strListExpected);
    Department* pRoot = newDepartment(QStringLiteral("Root"));
    // Loading is switched on while the children arrive, as when stored records are read and a
    // named neighbour may turn up later.
    pOrgaDB->bLoading = true;
    for (const QString& strSpec : strListArrivals)
        arrive(pOrgaDB.get(), pRoot, strSpec);
    pOrgaDB->bLoading = false;
    QCOMPARE(childNames(pRoot), strListExpected);
    // The order alone does not show whether P kept its claim to the first place. Two children
    // marked as leftmost would leave the stored order open, so P has to name Q now.
    if (QByteArray(QTest::currentDataTag()) == "second leftmost stands first")
    {
        const Department* pP = pRoot->getSubDepartments().getDepartments().at(1);
        QCOMPARE(pP->getLeftNeighbourName(), QStringLiteral("Q"));
    }
}

// Takes one chain A, B, C, D through moves and removals and checks after each step that the order
// and the references still agree. The steps build on one another, so their order matters.
void TestDepartments::movesAndRemovalsRepairReferences()
{
    Department* pRoot = newDepartment(QStringLiteral("Root"));
    pOrgaDB->bLoading = true;
    for (const char* pSpec : {"A:LEFTMOST", "B:A", "C:B", "D:C"})
        arrive(pOrgaDB.get(), pRoot, QString::fromLatin1(pSpec));
    pOrgaDB->bLoading = false;
    // The list is a copy taken while the order is A, B, C, D. The four pointers stay with their
    // departments when the positions change below.
    QList<Department*> aList = pRoot->getSubDepartments().getDepartments();
    Department* pA = aList.at(0);
    Department* pB = aList.at(1);
    Department* pC = aList.at(2);
    Department* pD = aList.at(3);

    // The first behind the last: its follower takes the first place.
    QVERIFY(pA->setLeftNeighbourPtr(pRoot, pD));
    QCOMPARE(childNames(pRoot), (QStringList{"B", "C", "D", "A"}));
    // B referred to A, which has left the front. B has to take over the leftmost mark, as
    // otherwise no child would hold the first place.
    QVERIFY(pB->isLeftmostReference());
    QCOMPARE(pA->getLeftNeighbourName(), QStringLiteral("D"));

    // Removing the first: its follower becomes the first.
    pRoot->removeSubDepartment(pB);
    QCOMPARE(childNames(pRoot), (QStringList{"C", "D", "A"}));
    QVERIFY(pC->isLeftmostReference());
    // The removed department gives up its own reference too, since the neighbour it named belongs
    // to a list it has left.
    QVERIFY(!pB->hasALeftNeighbourReference());

    // Removing a middle one: its follower names the removed one's left neighbour.
    pRoot->removeSubDepartment(pD);
    QCOMPARE(childNames(pRoot), (QStringList{"C", "A"}));
    QCOMPARE(pA->getLeftNeighbourName(), QStringLiteral("C"));

    // Back to the first place.
    QVERIFY(pA->setAsLeftmostDepartment(pRoot));
    QCOMPARE(childNames(pRoot), (QStringList{"A", "C"}));
    QVERIFY(pA->isLeftmostReference());
    QCOMPARE(pC->getLeftNeighbourName(), QStringLiteral("A"));
    // The parent keeps a separate list of the children that hold references, and the removed D
    // must be gone from there as well.
    QVERIFY(!pRoot->getSubDepartments().getReferencingDepartments().contains(pD));
}

void TestDepartments::renameKeepsFollowerAttached()
{
    Department* pRoot = newDepartment(QStringLiteral("Root"));
    pOrgaDB->bLoading = true;
    for (const char* pSpec : {"A:LEFTMOST", "B:A", "C:B"})
        arrive(pOrgaDB.get(), pRoot, QString::fromLatin1(pSpec));
    pOrgaDB->bLoading = false;
    Department* pA = pRoot->getSubDepartments().getDepartments().first();
    // By name Zulu would go last, but the references hold the order: it stays in front, and B's
    // reference changes from A to Zulu. A reference left at the old name would cut B loose from
    // its neighbour.
    QVERIFY(pA->setName(QStringLiteral("Zulu"), false, true));
    QCOMPARE(childNames(pRoot), (QStringList{"Zulu", "B", "C"}));
    QCOMPARE(pRoot->getSubDepartments().getDepartments().at(1)->getLeftNeighbourName(), QStringLiteral("Zulu"));
    // The sort key holds path and name, so the rename has to file the department under Root\Zulu
    // and leave nothing under Root\A.
    QCOMPARE(pOrgaDB->getDepartmentBySortKey(QStringLiteral("Root\\Zulu")), pA);
    QVERIFY(!pOrgaDB->getDepartmentBySortKey(QStringLiteral("Root\\A")));

    // Without references a renamed child moves to its alphabetical place.
    Department* pOther = newDepartment(QStringLiteral("Other"));
    Department* pApple = newDepartment(QStringLiteral("Apple"), pOther);
    newDepartment(QStringLiteral("Banana"), pOther);
    newDepartment(QStringLiteral("Cherry"), pOther);
    QVERIFY(pApple->setName(QStringLiteral("Date"), false, true));
    QCOMPARE(childNames(pOther), (QStringList{"Banana", "Cherry", "Date"}));
}

void TestDepartments::referenceLoopsEnd()
{
    Department* pRoot = newDepartment(QStringLiteral("Root"));
    pOrgaDB->bLoading = true;
    // X names Y and Y names X, so both references can never be met together. What counts is that
    // both children stay listed and that the rename, which has to look after the neighbours'
    // references, comes to an end.
    arrive(pOrgaDB.get(), pRoot, QStringLiteral("X:Y"));
    arrive(pOrgaDB.get(), pRoot, QStringLiteral("Y:X"));
    pOrgaDB->bLoading = false;
    QCOMPARE(pRoot->countSubDepartments(false), 2);
    // The order of the two is left open, so X is looked up by its name and not by its position.
    Department* pX = pRoot->getSubDepartments().getDepartmentByNameOrID(QStringLiteral("X"), QString());
    QVERIFY(pX->setName(QStringLiteral("W"), false, true));
    QCOMPARE(pRoot->countSubDepartments(false), 2);
    QVERIFY(childNames(pRoot).contains(QStringLiteral("W")));

    // A department listed below its own descendant: the walks down count
    // each department once and say so.
    Department* pTop = newDepartment(QStringLiteral("Top"));
    Department* pMiddle = newDepartment(QStringLiteral("Middle"), pTop);
    Department* pLow = newDepartment(QStringLiteral("Low"), pMiddle);
    // Puts Top straight into Low's child list, since setParentDepartment() would refuse to make
    // such a loop.
    pLow->getSubDepartments().insert(pTop);
    LogCapture aLog;
    // Middle and Low count once each and Top does not count below itself, which makes 2. Without a
    // stop the walk would go round forever.
    QCOMPARE(pTop->countSubDepartments(true), 2);
    QVERIFY(aLog.countWarnings(QStringLiteral("The department 'Top' is its own ancestor")) > 0);
    // All three are selected so that the check has to follow the whole loop; an unselected one
    // could end the walk early.
    pTop->setSelected(true, false, false, false);
    pMiddle->setSelected(true, false, false, false);
    pLow->setSelected(true, false, false, false);
    QVERIFY(pTop->areAllSubDepartmentsSelected());
    QVERIFY(pTop->departmentPathChanged(false));
    // Takes the forged entry out again, so that the tree is free of the loop before cleanup()
    // destroys the database.
    pLow->getSubDepartments().forget(pTop);
}

// The text picks the edit made before the order is saved; the first row makes none.
void TestDepartments::savedOrderReloadsInAnyArrivalOrder_data()
{
    QTest::addColumn<QString>("strEdit");
    QTest::newRow("alphabetical") << QString();
    QTest::newRow("first moved last") << QStringLiteral("move");
    QTest::newRow("renamed and removed") << QStringLiteral("rename");
}

// Saves the left-neighbour attributes of the children and rebuilds the tree from them in each
// possible arrival order. Five children give 120 orders and four give 24, and all of them have to
// lead back to the same sequence.
void TestDepartments::savedOrderReloadsInAnyArrivalOrder()
{
    QFETCH(QString, strEdit);
    Department* pRoot = newDepartment(QStringLiteral("Root"));
    QList<Department*> aList;
    for (const char* pName : {"Anna", "Bert", "Carl", "Dora", "Emil"})
        aList.append(newDepartment(QString::fromLatin1(pName), pRoot));
    if (strEdit == QLatin1String("move"))
    {
        // Anna goes behind Emil and then Carl to the front, which gives Carl, Bert, Dora, Emil,
        // Anna.
        QVERIFY(aList.at(0)->setLeftNeighbourPtr(pRoot, aList.at(4)));
        QVERIFY(aList.at(2)->setAsLeftmostDepartment(pRoot));
    }
    else if (strEdit == QLatin1String("rename"))
    {
        // Bert goes behind Dora, which gives Anna, Carl, Dora, Bert, Emil. Then Bert is renamed
        // and Carl leaves, so four children are saved and references have been repaired on the
        // way.
        QVERIFY(aList.at(1)->setLeftNeighbourPtr(pRoot, aList.at(3)));
        QVERIFY(aList.at(1)->setName(QStringLiteral("Albert"), false, true));
        pRoot->removeSubDepartment(aList.at(2));
        aList.at(2)->setParentDepartment(nullptr, -1);
        aList.removeAt(2);
    }
    const QStringList strListOrder = childNames(pRoot);

    struct Saved
    {
        QString strName, strUNID, strLeftName, strLeftUNID;
    };
    QList<Saved> aListSaved;
    for (Department* pChild : pRoot->getSubDepartments().getDepartments())
    {
        // Turns the present position into left-neighbour attributes, which a child placed by the
        // alphabet may lack. The copy has to be taken after this call, or it would miss them.
        QVERIFY(pChild->updateLeftNeighbourFromPosition());
        aListSaved.append({pChild->getName(false, false, false), pChild->getUNID(), pChild->getLeftNeighbourName(),
                           pChild->getLeftNeighbourUNID()});
    }

    // Every arrival order gives the saved order back.
    QVector<int> aOrder(aListSaved.size());
    // Starts from 0, 1, 2 and so on, because next_permutation() goes through all orders just from
    // the sorted one; it returns false after the last and so ends the loop.
    std::iota(aOrder.begin(), aOrder.end(), 0);
    int iOrders = 0;
    do
    {
        // Each round gets its own database, root and children, so nothing of the previous arrival
        // order can help or disturb the next one.
        OrganizationDB aReloaded(nullptr, nullptr, false, false);
        aReloaded.bLoading = true;
        Department* pNewRoot = makeDepartment(&aReloaded, QStringLiteral("Root"), nullptr);
        for (int iIndex : aOrder)
        {
            const Saved& rSaved = aListSaved.at(iIndex);
            Department* pChild = new Department(&aReloaded, rSaved.strName, QStringLiteral("Root"));
            pChild->setParent(&aReloaded);
            pChild->setUNID(rSaved.strUNID);
            // The attributes are set before the child is linked, since they have to be there when
            // its place among the siblings is chosen.
            pChild->setLeftNeighbourAttributes(rSaved.strLeftName, rSaved.strLeftUNID);
            aReloaded.insertDepartmentSorted(pChild, false, false);
            pChild->setParentDepartment(pNewRoot, -1);
        }
        aReloaded.bLoading = false;
        QStringList strListArrival;
        for (int iIndex : aOrder)
            strListArrival.append(aListSaved.at(iIndex).strName);
        QVERIFY2(childNames(pNewRoot) == strListOrder,
                 qPrintable(QStringLiteral("arrival ") + strListArrival.join(QLatin1Char(',')) +
                            QStringLiteral(" gave ") + childNames(pNewRoot).join(QLatin1Char(','))));
        ++iOrders;
    } while (std::next_permutation(aOrder.begin(), aOrder.end()));
    // Four children, the fewest that an edit leaves, already give 4 * 3 * 2 * 1 = 24 rounds. Fewer
    // would mean that the saved list was incomplete.
    QVERIFY(iOrders >= 24);
}

// ---------------------------------------------------------------------------
// Department tree

void TestDepartments::nameAndPathFollowTheTree()
{
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    Department* pC = newDepartment(QStringLiteral("C"), pB);
    // A backslash parts the levels. The full form includes the department's own name, the path
    // stops at the parent, and the path asked for with true ends in a backslash.
    QCOMPARE(pC->getNameAndPath(), QStringLiteral("A\\B\\C"));
    QCOMPARE(pC->getDepartmentPath(false), QStringLiteral("A\\B"));
    QCOMPARE(pC->getDepartmentPath(true), QStringLiteral("A\\B\\"));
    QCOMPARE(pA->getNameAndPath(), QStringLiteral("A"));
    QCOMPARE(pC->countLevels(), 3);
    QVERIFY(pC->isAChildOf(pA));
    QVERIFY(!pA->isAChildOf(pC));
    QVERIFY(pB->isExecutiveDepartment());
    QVERIFY(pA->isInstructionDepartment());
    // The list runs from the named department up to the top. With a level missing it holds what
    // was found above the gap: X does not exist below A, so just A is left and C is not looked for
    // elsewhere.
    QCOMPARE(Department::getDepartmentsOfPath(pOrgaDB.get(), QStringLiteral("A\\B\\C")),
             (QList<Item*>{pC, pB, pA}));
    QCOMPARE(Department::getDepartmentsOfPath(pOrgaDB.get(), QStringLiteral("A\\X\\C")), (QList<Item*>{pA}));

    // Below the dummy root of a graph the path is empty.
    Department aRoot(QStringLiteral("root"), pOrgaDB.get());
    Department* pTop = newDepartment(QStringLiteral("Top"));
    // The dummy root is linked on both sides, in its child list here and as the parent in the next
    // call. Even so hasParentDepartment() answers no for it, and its name stays out of the path.
    aRoot.addSubDepartmentToRoot(pTop);
    QVERIFY(pTop->setParentDepartment(&aRoot, -1));
    QVERIFY(!pTop->hasParentDepartment());
    QCOMPARE(pTop->getNameAndPath(), QStringLiteral("Top"));
    // aRoot is a local object and ends with this function, while Top stays in the database. Both
    // sides of the link have to be undone first, or Top would point to a parent that no longer
    // exists.
    aRoot.getSubDepartments().forget(pTop);
    pTop->setParentDepartment(nullptr, -1);

    // A stored path that names no department stays part of the identity.
    Department* pLost = new Department(pOrgaDB.get(), QStringLiteral("Lost"), QStringLiteral("X\\Y"));
    pLost->setParent(pOrgaDB.get());
    QVERIFY(!pLost->hasParentDepartment());
    QCOMPARE(pLost->getNameAndPath(), QStringLiteral("X\\Y\\Lost"));

    // Moving changes the keys of the whole sub-tree.
    Department* pD = newDepartment(QStringLiteral("D"));
    QVERIFY(pB->setParentDepartment(pD, -1));
    // C was not touched itself, yet its path and its sort key change because B above it moved. The
    // old key must find nothing, or a search would still lead to the former place.
    QCOMPARE(pC->getNameAndPath(), QStringLiteral("D\\B\\C"));
    QCOMPARE(pOrgaDB->getDepartmentBySortKey(QStringLiteral("D\\B\\C")), pC);
    QVERIFY(!pOrgaDB->getDepartmentBySortKey(QStringLiteral("A\\B\\C")));
    // A move touches two child lists: the old parent has to lose B and the new one has to gain it.
    QCOMPARE(childNames(pA), QStringList());
    QCOMPARE(childNames(pD), QStringList{"B"});
}

void TestDepartments::parentRefusesCyclesAndClashes()
{
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    Department* pC = newDepartment(QStringLiteral("C"), pB);
    // C lies two levels below A, so taking it as parent would close a loop. The refusal is shown
    // to the user, and A stays at the top level. Naming A as its own parent is refused in the same
    // way.
    QVERIFY(!pA->setParentDepartment(pC, -1));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Setting Parent Department..."));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The department 'A' cannot be a sub department of itself."));
    QVERIFY(!pA->setParentDepartment(pA, -1));
    QCOMPARE(pA->getParentDepartment(), nullptr);

    // Two departments called C can live side by side as A\B\C and A\C. Moving the second below B
    // would give both the same path and with it the same sort key.
    Department* pOtherC = newDepartment(QStringLiteral("C"), pA);
    QVERIFY(!pOtherC->setParentDepartment(pB, -1));
    QVERIFY(TestSupport::prompts().last().strText.startsWith(
        QStringLiteral("There is already a department 'C' below 'A\\B'.")));
    QCOMPARE(pOtherC->getParentDepartment(), pA);

    // Through a path: below its own descendant, below a staff position.
    QVERIFY(!pA->setDepartmentPath(QStringLiteral("A\\B\\C"), nullptr));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Changing Department Path..."));
    Department* pStaff = newDepartment(QStringLiteral("Staff"), pA);
    pStaff->setStaffPosition(true);
    // A path that leads below a staff position is refused, whereas setParentDepartment() accepts a
    // staff position as parent and ends its staff role, as staffPositionRules() shows.
    QVERIFY(!pOtherC->setDepartmentPath(QStringLiteral("A\\Staff"), nullptr));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("The department 'A\\Staff' is a staff-position department\nwhich cannot have sub "
                            "departments."));
}

void TestDepartments::walksStopOnCycles()
{
    // Parent links that form a loop (stored data can hold one): the walks up
    // end with a warning instead of running forever.
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    Department* pC = newDepartment(QStringLiteral("C"), pB);
    pOrgaDB->bLoading = true;
    // While loading the cycle check still refuses it...
    QVERIFY(!pA->setParentDepartment(pC, -1));
    pOrgaDB->bLoading = false;
    // ...so a loop can only come from outside; forge one below the graph's
    // level of checks.
    Department* pLoop = new Department(pOrgaDB.get(), QStringLiteral("Loop"), QString());
    pLoop->setParent(pOrgaDB.get());
    LogCapture aLog;
    // Lists A below its own descendant C. The walk down counts B and C, meets A again and ends
    // there with the warning, so the result is 2.
    pC->getSubDepartments().insert(pA);
    QCOMPARE(pA->countSubDepartments(true), 2);
    QVERIFY(aLog.countWarnings(QStringLiteral("The department 'A' is its own ancestor")) > 0);
    // The walk up from C still counts the three levels C, B and A.
    QCOMPARE(pC->countLevels(), 3);
    // The forged entry has to go before the database is destroyed.
    pC->getSubDepartments().forget(pA);
    Q_UNUSED(pLoop)
}

void TestDepartments::staffPositionRules()
{
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    Department* pC = newDepartment(QStringLiteral("C"), pB);
    // A staff position has no sub-departments, so B gives up C. C loses its parent and becomes a
    // top-level department, and its path shrinks from A\B\C to C.
    QVERIFY(pB->setStaffPosition(true));
    QCOMPARE(pB->getIsStaffPositionAsString(), QStringLiteral("yes"));
    QCOMPARE(pB->countSubDepartments(false), 0);
    QVERIFY(!pC->hasParentDepartment());
    QCOMPARE(pC->getNameAndPath(), QStringLiteral("C"));
    QCOMPARE(pA->getStaffDepartmentsAsList(), QList<Department*>{pB});

    // A staff position that receives a sub-department stops being one.
    Department* pD = newDepartment(QStringLiteral("D"));
    QVERIFY(pD->setParentDepartment(pB, -1));
    // Here the new child wins over the staff role: B is turned back into an ordinary department
    // instead of refusing D.
    QVERIFY(!pB->isStaffPosition());
    QVERIFY(pB->setIsStaffPositionByString(QStringLiteral("No")));
}

void TestDepartments::renameCharacterRules_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bAccepted");
    QTest::addColumn<QString>("strTitle");
    QTest::addColumn<QString>("strText");
    // Rows without a title expect the name to be taken without a prompt.
    QTest::newRow("plain") << QStringLiteral("Sales") << true << QString() << QString();
    QTest::newRow("euro and cyrillic") << QStringLiteral("Продажи €") << true << QString() << QString();
    QTest::newRow("empty") << QString() << false << QStringLiteral("Changing Department Name...")
                           << QStringLiteral("There must be a name given for this department.");
    QTest::newRow("comma") << QStringLiteral("A,B") << false << QStringLiteral("Forbidden Character...")
                           << QStringLiteral("A department's name must not contain the char ','.\nPlease remove this "
                                             "character in: 'A,B'");
    // The character is shown as char(10) where the message names it, while the quoted name still
    // contains the real line break.
    QTest::newRow("line feed") << QStringLiteral("A\nB") << false << QStringLiteral("Forbidden Character...")
                               << QStringLiteral("A department's name must not contain the char 'char(10)'.\nPlease "
                                                 "remove this character in: 'A\nB'");
    // The delimiter would become '/', which is refused too: one correct
    // message instead of a promise and a refusal.
    QTest::newRow("delimiter") << QStringLiteral("A\\B") << false << QStringLiteral("Forbidden Character...")
                               << QStringLiteral("A department's name must not contain the char '\\'.\nPlease remove "
                                                 "this character in: 'A\\B'");
}

void TestDepartments::renameCharacterRules()
{
    QFETCH(QString, strName);
    QFETCH(bool, bAccepted);
    QFETCH(QString, strTitle);
    QFETCH(QString, strText);
    Department* pA = newDepartment(QStringLiteral("Old"));
    // Result, name and prompts belong together: a refused name returns false, leaves 'Old' in
    // place and shows exactly one message.
    QCOMPARE(pA->setName(strName, false, true), bAccepted);
    QCOMPARE(pA->getName(false, false, false), bAccepted ? strName : QStringLiteral("Old"));
    if (strTitle.isEmpty())
    {
        QCOMPARE(TestSupport::prompts().records().size(), 0);
    }
    else
    {
        QCOMPARE(TestSupport::prompts().records().size(), 1);
        QCOMPARE(TestSupport::prompts().last().strTitle, strTitle);
        QCOMPARE(TestSupport::prompts().last().strText, strText);
    }
}

void TestDepartments::siblingAndTopLevelNameClashes()
{
    Department* pTop = newDepartment(QStringLiteral("Sales"));
    newDepartment(QStringLiteral("Service"));
    // Top level: the sort-key test counts case.
    QVERIFY(pTop->setName(QStringLiteral("SERVICE"), false, true));
    QVERIFY(!pTop->setName(QStringLiteral("Service"), false, true));
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There is already a department 'Service'."));

    // Below a parent: the sibling test ignores case.
    Department* pParent = newDepartment(QStringLiteral("Acme"));
    Department* pEast = newDepartment(QStringLiteral("East"), pParent);
    newDepartment(QStringLiteral("West"), pParent);
    QVERIFY(!pEast->setName(QStringLiteral("WEST"), false, true));
    // The message quotes the spelling that was asked for, WEST, and not the sibling's own
    // spelling, West.
    QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There is already a department 'WEST' below 'Acme'."));
}

void TestDepartments::pathOfUnknownParentIsAsked()
{
    Department* pA = newDepartment(QStringLiteral("A"));
    // One answer for each missing level: neither New nor New\Level exists, so two questions come
    // before A can be placed below them.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pA->setDepartmentPath(QStringLiteral("New\\Level"), nullptr));
    QCOMPARE(TestSupport::prompts().records().size(), 2);
    QCOMPARE(TestSupport::prompts().records().at(0).strTitle, QStringLiteral("Setting Department Path..."));
    QCOMPARE(TestSupport::prompts().records().at(0).strText,
             QStringLiteral("The department 'New'\ndoes not exist.\n\nShall it be created?"));
    QCOMPARE(pA->getNameAndPath(), QStringLiteral("New\\Level\\A"));
    QCOMPARE(pOrgaDB->getDepartmentBySortKey(QStringLiteral("New\\Level\\A")), pA);

    TestSupport::prompts().queueButton(QMessageBox::No);
    // With No the path is not created, the call fails and A keeps the place it had.
    QVERIFY(!pA->setDepartmentPath(QStringLiteral("Other"), nullptr));
    QCOMPARE(pA->getNameAndPath(), QStringLiteral("New\\Level\\A"));
}

// ---------------------------------------------------------------------------
// Editing

void TestDepartments::deleteWithSubDepartmentsLeavesNoOrphans()
{
    // A and what lies below it make six departments: A, B, B1, C, C1 and C2. Keep stands beside
    // them and must survive.
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    newDepartment(QStringLiteral("B1"), pB);
    Department* pC = newDepartment(QStringLiteral("C"), pA);
    newDepartment(QStringLiteral("C1"), pC);
    newDepartment(QStringLiteral("C2"), pC);
    Department* pKeep = newDepartment(QStringLiteral("Keep"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    // Anna manages a department inside the part that goes, so the deletion has to clear the links
    // on the person's side as well.
    QVERIFY(pAnna->addToDepartment(pC, true, true, true, false));

    // Yes deletes the sub-departments along with A; No would move them up one level, as the next
    // test shows.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pA->doDelete());
    // One question for the whole deletion.
    QCOMPARE(TestSupport::prompts().records().size(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Deleting Department"));
    QCOMPARE(pOrgaDB->getDepartments().count(), 1);
    QCOMPARE(pOrgaDB->getDepartments().at(0), pKeep);
    // Deleted departments are not destroyed at once. They go to the database's list of deleted
    // items and carry a mark, so the pointers held here can still be asked.
    const QList<Item*> aListDeleted = pOrgaDB->getDeletedItems(ORGA_ITEM_DEPARTMENT);
    QCOMPARE(aListDeleted.size(), 6);
    for (Item* pItem : aListDeleted)
        QVERIFY(pItem->isDeleted());
    QVERIFY(pAnna->getDepartments().isEmpty());
    QVERIFY(pAnna->getManagedDepartments().isEmpty());
    // The database remembers the answer so that one question serves the whole deletion. Afterwards
    // it has to be back at Retry, which stands for no answer; a Yes left over could decide the
    // next deletion without asking.
    QCOMPARE(pOrgaDB->getSubDepartmentAnswer(), QMessageBox::Retry);
}

void TestDepartments::deleteShiftsSubDepartmentsUp()
{
    Department* pTop = newDepartment(QStringLiteral("Top"));
    Department* pA = newDepartment(QStringLiteral("A"), pTop);
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    Department* pB1 = newDepartment(QStringLiteral("B1"), pB);
    // No keeps what lies below A: B goes up to A's parent Top and takes B1 along.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pA->doDelete());
    QCOMPARE(childNames(pTop), QStringList{"B"});
    QCOMPARE(pB->getParentDepartment(), pTop);
    QCOMPARE(pB1->getNameAndPath(), QStringLiteral("Top\\B\\B1"));
    // The sort keys must follow for the whole shifted branch, so B1 is found without A in its
    // path.
    QCOMPARE(pOrgaDB->getDepartmentBySortKey(QStringLiteral("Top\\B\\B1")), pB1);

    // All sub-departments selected too: shifted up without a question.
    Department* pX = newDepartment(QStringLiteral("X"), pTop);
    Department* pY = newDepartment(QStringLiteral("Y"), pX);
    pY->setSelected(true, false, false, false);
    // Forgets the question recorded above, so that the count after the second deletion starts at
    // 0.
    TestSupport::prompts().clear();
    QVERIFY(pX->doDelete());
    QCOMPARE(TestSupport::prompts().records().size(), 0);
    QCOMPARE(pY->getParentDepartment(), pTop);
}

void TestDepartments::deleteShiftMergesIntoExistingDepartment()
{
    Department* pTop = newDepartment(QStringLiteral("Top"));
    Department* pA = newDepartment(QStringLiteral("A"), pTop);
    // When A goes, this Sales would move up to Top\Sales, where another one already stands. It is
    // therefore merged: its member and its sub-department go over to the outer Sales, and the
    // inner one is deleted.
    Department* pInnerSales = newDepartment(QStringLiteral("Sales"), pA);
    Department* pDeep = newDepartment(QStringLiteral("Deep"), pInnerSales);
    Department* pOuterSales = newDepartment(QStringLiteral("Sales"), pTop);
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    QVERIFY(pInnerSales->addMember(pAnna, true, false));

    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pA->doDelete());
    // The place one level up was taken: nothing below is lost.
    QVERIFY(pInnerSales->isDeleted());
    // The membership is kept on both sides, so both have to change: the outer Sales lists Anna,
    // and Anna lists the outer Sales and no longer the deleted one.
    QVERIFY(pOuterSales->getMembers().hasMember(pAnna));
    QVERIFY(pAnna->getDepartments().hasMember(pOuterSales));
    QVERIFY(!pAnna->getDepartments().hasMember(pInnerSales));
    QCOMPARE(pDeep->getParentDepartment(), pOuterSales);
    QCOMPARE(pDeep->getNameAndPath(), QStringLiteral("Top\\Sales\\Deep"));
}

void TestDepartments::deleteCancelledChangesNothing()
{
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    // Cancel stops the whole deletion and not just the part about the sub-departments, so A, its
    // child and the number of departments stay as they were.
    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    QVERIFY(!pA->doDelete());
    QVERIFY(!pA->isDeleted());
    QCOMPARE(childNames(pA), QStringList{"B"});
    QCOMPARE(pOrgaDB->getDepartments().count(), 2);
    // A remembered Cancel must be cleared too, or it could end the next deletion without a
    // question.
    QCOMPARE(pOrgaDB->getSubDepartmentAnswer(), QMessageBox::Retry);

    // A selection shares one answer.
    Department* pC = newDepartment(QStringLiteral("C"));
    newDepartment(QStringLiteral("C1"), pC);
    pA->setSelected(true, false, false, false);
    pC->setSelected(true, false, false, false);
    TestSupport::prompts().clear();
    // One Yes is queued although A and C both have sub-departments. A question for each of them
    // would show up in the count below.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pOrgaDB->deleteSelectedDepartments(true));
    QCOMPARE(TestSupport::prompts().records().size(), 1);
    QCOMPARE(pOrgaDB->getDepartments().count(), 0);
    QVERIFY(pB->isDeleted());
}

void TestDepartments::cloneLeavesSourceUnmarked()
{
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    pB->setStaffPosition(true);
    // Clears the mark that setStaffPosition() may have left, so a dirty department after this can
    // come from clone() alone.
    pB->resetDirty();
    OrganizationDB aTarget(nullptr, nullptr, false, false);
    // The test owns the copy. aTarget is declared before it, so the copy is destroyed while its
    // database still exists.
    std::unique_ptr<Department> pCopy(pB->clone(&aTarget));
    QVERIFY(!pB->isDirty());
    QCOMPARE(pCopy->getName(false, false, false), QStringLiteral("B"));
    QVERIFY(pCopy->isStaffPosition());
    // The copy comes back selected, although B was not.
    QVERIFY(pCopy->isSelected());
    QCOMPARE(pCopy->countSubDepartments(false), 0);
    pCopy->getParentLink() ? (void)0 : (void)0;
}

// ---------------------------------------------------------------------------
// Collection and storage

void TestDepartments::linkingResolvesPathsAndReportsMissing()
{
    // The parents are given as path text here, as stored data has them; there are no links between
    // the departments before the linking pass.
    pOrgaDB->bLoading = true;
    for (const QPair<QString, QString>& rPair : QList<QPair<QString, QString>>{
             {"Acme", ""}, {"Sales", "Acme"}, {"East", "Acme\\Sales"}, {"Orphan", "Nowhere\\Land"}})
    {
        Department* pDepartment = new Department(pOrgaDB.get(), rPair.first, rPair.second);
        pDepartment->setParent(pOrgaDB.get());
        pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    }
    LogCapture aLog;
    // Turns the path texts into parent links. One missing parent is logged as an error and makes
    // the result false, but the departments whose parents exist are linked all the same.
    QVERIFY(!pOrgaDB->getDepartments().computeDepartmentRelations());
    pOrgaDB->bLoading = false;
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("The department 'Nowhere\\Land' does not exist.")));
    Department* pEast = pOrgaDB->getDepartmentBySortKey(QStringLiteral("Acme\\Sales\\East"));
    QVERIFY(pEast);
    QCOMPARE(pEast->getParentDepartment()->getName(false, false, false), QStringLiteral("Sales"));
    // A path text that has been resolved is cleared, as the parent link gives the path from now
    // on. The orphan keeps its text, and so its sort key still starts with Nowhere\Land.
    QVERIFY(pEast->getStoredDepartmentPath().isEmpty());
    Department* pOrphan = pOrgaDB->getDepartmentBySortKey(QStringLiteral("Nowhere\\Land\\Orphan"));
    QVERIFY(pOrphan);
    QVERIFY(!pOrphan->hasParentDepartment());
    // These are Acme and Orphan: a department whose parent was not found counts as top level.
    QCOMPARE(pOrgaDB->getDepartments().countTopLevelDepartments(), 2);
}

void TestDepartments::duplicateIsMergedIntoKeptDepartment()
{
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    Person* pBert = newPerson(QStringLiteral("Bert"), QStringLiteral("Yilmaz"));
    pOrgaDB->bLoading = true;
    // Makes a department as it stands after reading and before linking: its parent is a path text
    // and its members are plain names.
    auto loaded = [this](const QString& strName, const QString& strPath, const QStringList& strListMembers) {
        Department* pDepartment = new Department(pOrgaDB.get(), strName, strPath);
        pDepartment->setParent(pOrgaDB.get());
        pDepartment->setTempMembers(strListMembers);
        pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
        return pDepartment;
    };
    loaded(QStringLiteral("Acme"), QString(), {});
    loaded(QStringLiteral("Sales"), QStringLiteral("Acme"), {QStringLiteral("Anna Zander")});
    // Differs from Sales just by case and has the same parent, so it counts as a duplicate. The
    // two bring one member each, which shows whether merging keeps both.
    loaded(QStringLiteral("SALES"), QStringLiteral("Acme"), {QStringLiteral("Bert Yilmaz")});
    // Names its parent in the duplicate's spelling, so linking has to end at whichever of the two
    // is kept.
    loaded(QStringLiteral("East"), QStringLiteral("Acme\\SALES"), {});
    LogCapture aLog;
    // The departments are linked and merged first, then the member names are turned into persons,
    // so both names arrive at the kept department.
    QVERIFY(pOrgaDB->getDepartments().computeDepartmentRelations());
    QVERIFY(pOrgaDB->getDepartments().extractTempMembersOnStart(nullptr, false));
    pOrgaDB->bLoading = false;

    // Four departments were loaded and one of them was merged away, which leaves Acme, one Sales
    // and East.
    QCOMPARE(pOrgaDB->getDepartments().count(), 3);
    QCOMPARE(pOrgaDB->getDepartments().getMergedDuplicates().size(), 1);
    // The text stops after the parent's name because the test leaves open which spelling is kept.
    // For the same reason the kept department is taken by its position below and not by its name.
    QVERIFY(aLog.countWarnings(QStringLiteral("The department 'Acme\\")) > 0);
    Department* pAcme = pOrgaDB->getDepartmentBySortKey(QStringLiteral("Acme"));
    QCOMPARE(pAcme->countSubDepartments(false), 1);
    Department* pKept = pAcme->getSubDepartments().getDepartments().first();
    QCOMPARE(pKept->getMembers().count(), 2);
    QVERIFY(pKept->getMembers().hasMember(pAnna));
    QVERIFY(pKept->getMembers().hasMember(pBert));
    // The child of the duplicate found the kept department.
    QCOMPARE(pKept->countSubDepartments(false), 1);
    QCOMPARE(childNames(pKept), QStringList{"East"});
}

void TestDepartments::countsAndSearches()
{
    // A reference to the database's own group, so the same variable is asked while the group is
    // still empty and again after departments have been added.
    DepartmentGroup& rGroup = pOrgaDB->getDepartments();
    QCOMPARE(rGroup.countDepartmentLevels(false), 0);
    QVERIFY(rGroup.getFirstDepartmentName().isEmpty());
    QVERIFY(rGroup.searchIdenticalDepartments(false).isEmpty());

    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"), pA);
    Department* pC = newDepartment(QStringLiteral("C"), pB);
    Department* pStaff = newDepartment(QStringLiteral("Staff"), pA);
    pStaff->setStaffPosition(true);
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    QVERIFY(pAnna->addToDepartment(pC, true, true, true, false));
    // A, B and C stand on three levels; Staff is on the second one and does not add to the depth.
    QCOMPARE(rGroup.countDepartmentLevels(false), 3);
    QCOMPARE(rGroup.countExecutiveDepartments(false), 2);
    QCOMPARE(rGroup.countInstructionDepartments(false), 1);
    QCOMPARE(rGroup.getSizeOfBiggestDepartment(false), 1);
    // C is missing from both lists because of Anna, who is its manager and its one member. The
    // lists name departments by their full path.
    QCOMPARE(rGroup.searchDepartmentsWithoutManager(false), (QStringList{"A", "A\\B", "A\\Staff"}));
    QCOMPARE(rGroup.searchDepartmentsWithXMembers(0, false), (QStringList{"A", "A\\B", "A\\Staff"}));
    QCOMPARE(pA->countSubDepartments(true), 3);
    // The search takes a path and ignores case, so a\b finds A\B.
    QVERIFY(rGroup.doesADeptWithThisNameExist(QStringLiteral("a\\b"), nullptr));

    QListWidget aList;
    QVERIFY(rGroup.addDepartments(&aList, true, false, pB));
    QCOMPARE(Functions::getAllEntries(&aList), (QStringList{"A", "A\\B", "A\\Staff"}));
    // The entry holds its department as an untyped pointer to Item. It has to be cast back to Item
    // and not straight to Department, since the two addresses can differ when a class has several
    // bases.
    QCOMPARE(static_cast<Item*>(aList.item(0)->data(Qt::UserRole).value<void*>()), pA);
    QListWidget aChildren;
    QVERIFY(pA->getSubDepartments().addDepartments(&aChildren));
    QCOMPARE(aChildren.item(1)->text(), QStringLiteral("A\\Staff (staff position)"));
}

// Saves a tree to an XML file, reads it into a second database and compares the two. Reading goes
// in stages: the records are inserted, the departments are linked by their paths, and then the
// member and manager names are turned into persons.
void TestDepartments::storageRoundTrip()
{
    const QString strFile = TestSupport::newEmptyDir(QStringLiteral("roundtrip")) + QStringLiteral("/orga.xml");
    DBInterface aInterface(INTF_XML);
    Department* pAcme = newDepartment(QStringLiteral("Acme"));
    QList<Department*> aList;
    for (const char* pName : {"Anna", "Bert", "Carl", "Dora"})
        aList.append(newDepartment(QString::fromLatin1(pName), pAcme));
    // Anna goes behind Dora, so the saved order is Bert, Carl, Dora, Anna. As it differs from the
    // alphabet, a reload that merely sorted by name would be noticed.
    QVERIFY(aList.at(0)->setLeftNeighbourPtr(pAcme, aList.at(3)));
    Department* pStaff = newDepartment(QStringLiteral("Staff"), aList.at(1));
    QVERIFY(pStaff->setStaffPosition(true));
    aList.at(2)->setBkdColor(QColor(10, 20, 30));
    QVERIFY(aList.at(2)->setSubDepartmentAlignment(SDA_TWO_COLUMNS));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    QVERIFY(pAnna->addToDepartment(aList.at(3), true, true, true, false));
    const QStringList strListOrder = childNames(pAcme);

    {
        // The inner block closes and releases the database used for writing before the same file
        // is opened again for reading.
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
        QVERIFY(pDatabase);
        LogCapture aLog;
        QVERIFY2(pOrgaDB->getDepartments().saveDirtyMembers(pDatabase.get(), QStringLiteral("Tester"), QString(), true,
                                                             false, false),
                 qPrintable(aLog.lines().join(QLatin1Char('\n'))));
        QVERIFY(pDatabase->close());
    }
    // After a successful save the department no longer counts as changed, and it has a UNID that
    // the reloaded one is compared with below.
    QVERIFY(!aList.at(2)->isDirty());
    QVERIFY(!aList.at(2)->getUNID().isEmpty());

    OrganizationDB aReloaded(nullptr, nullptr, false, false);
    // The loop below reads departments alone, so the person is made by hand. She has to be in the
    // new database before the names are resolved, or Dora's member and manager would find nobody.
    Person* pReloadedAnna = new Person(&aReloaded, QStringLiteral("Anna"), QString(), QStringLiteral("Zander"),
                                       {QStringLiteral("Anna Zander")}, nullptr, nullptr, false, true, -1);
    pReloadedAnna->setParent(&aReloaded);
    aReloaded.insertPersonSorted(pReloadedAnna, false, false);
    std::unique_ptr<DBDatabase> pDatabase(aInterface.openDatabase(QString(), strFile, QString(), nullptr, true));
    QVERIFY(pDatabase);
    DBTable* pTable = pDatabase->loadDepartmentsTable(false);
    QVERIFY(pTable);
    aReloaded.bLoading = true;
    int iRecords = 0;
    for (DataSet* pRecord = pTable->getFirstDocument(); pRecord; pRecord = pTable->getNextDocument(pRecord))
    {
        Department* pDepartment = new Department(pRecord, QString(), pDatabase.get(), &aReloaded);
        pDepartment->setParent(&aReloaded);
        QVERIFY(pDepartment->isValid());
        aReloaded.insertDepartmentSorted(pDepartment, false, false);
        ++iRecords;
    }
    // Acme, its four children and Staff make 6 records; Anna is a person and not in this table.
    QCOMPARE(iRecords, 6);
    QVERIFY(aReloaded.getDepartments().computeDepartmentRelations());
    QVERIFY(aReloaded.getDepartments().extractTempMembersOnStart(nullptr, false));
    QVERIFY(aReloaded.getDepartments().extractTempManagerOnStart(nullptr, false));
    aReloaded.bLoading = false;

    Department* pReloadedAcme = aReloaded.getDepartmentBySortKey(QStringLiteral("Acme"));
    QVERIFY(pReloadedAcme);
    // The records are linked by stored references, so this comparison covers the whole way of the
    // order: position, attribute, file and back.
    QCOMPARE(childNames(pReloadedAcme), strListOrder);
    Department* pReloadedStaff = aReloaded.getDepartmentBySortKey(QStringLiteral("Acme\\Bert\\Staff"));
    QVERIFY(pReloadedStaff);
    QVERIFY(pReloadedStaff->isStaffPosition());
    Department* pCarl = aReloaded.getDepartmentBySortKey(QStringLiteral("Acme\\Carl"));
    QCOMPARE(pCarl->getBkdColor(), QColor(10, 20, 30));
    QCOMPARE(pCarl->getSubDepartmentAlignment(), SDA_TWO_COLUMNS);
    QCOMPARE(pCarl->getUNID(), aList.at(2)->getUNID());
    // Acme still has the light grey from makeDepartment(), so Carl's colour came from his own
    // record and did not spread.
    QCOMPARE(pReloadedAcme->getBkdColor(), QColor(Qt::lightGray));
    Department* pDora = aReloaded.getDepartmentBySortKey(QStringLiteral("Acme\\Dora"));
    QCOMPARE(pDora->getManager(), pReloadedAnna);
    QVERIFY(pDora->getMembers().hasMember(pReloadedAnna));
    // The file was read for departments alone, so the list on the person's side must have been
    // filled while the manager name was resolved.
    QVERIFY(pReloadedAnna->getManagedDepartments().hasMember(pDora));
}

// ---------------------------------------------------------------------------
// Person memberships

void TestDepartments::sourceDatabasesThroughTheMappingFile()
{
    // A database read with a mapping file keeps its list of source databases
    // in the item the mapping names, not in the standard one.
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("sourcedb-mapping"));
    const QString strFile = strDir + QStringLiteral("/orga.xml");
    const QString strMapping = strDir + QStringLiteral("/orga.fil");
    // Writes the data file and its mapping file. The record carries both the standard item and the
    // mapped one with different values, so the result shows which of them was read.
    for (const auto& aFile : {qMakePair(strFile, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                              "<OrganizationDB><Title>Mapped</Title><Units><Department>"
                                                              "<Name>Acme</Name><Path>Acme\\</Path>"
                                                              "<SourceDB>standard.nsf</SourceDB>"
                                                              "<OrigDB>mapped.nsf</OrigDB>"
                                                              "</Department></Units></OrganizationDB>\n")),
                              qMakePair(strMapping, QByteArray("Title=Mapped\nVersion=2014-03-01\nSourceDB=OrigDB\n"))})
    {
        QFile aOut(aFile.first);
        QVERIFY(aOut.open(QIODevice::WriteOnly));
        aOut.write(aFile.second);
    }
    std::unique_ptr<DBMapper> pMapper(new DBMapper(strMapping));
    // Checks the mapper by itself first, so that a misread mapping shows up here and not as a
    // wrong list further down.
    QCOMPARE(pMapper->getSourceDB(), QStringLiteral("OrigDB"));
    OrganizationDB aReloaded(nullptr, nullptr, false, false);
    // The mapper has to be in place before the department is built from the record, because that
    // is when the source databases are read.
    aReloaded.setDBMapper(pMapper.get());
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase(aInterface.openDatabase(QString(), strFile, QString(), nullptr, true));
    QVERIFY(pDatabase);
    DBTable* pTable = pDatabase->loadDepartmentsTable(false);
    QVERIFY(pTable);
    aReloaded.bLoading = true;
    DataSet* pRecord = pTable->getFirstDocument();
    QVERIFY(pRecord);
    auto* pDepartment = new Department(pRecord, QString(), pDatabase.get(), &aReloaded);
    pDepartment->setParent(&aReloaded);
    QVERIFY(pDepartment->isValid());
    // Building the department puts the source into the list of the database. The value must come
    // from OrigDB, and standard.nsf must not appear beside it.
    QCOMPARE(aReloaded.getSourceDBField(), QStringList{QStringLiteral("mapped.nsf")});
    delete pRecord;
    aReloaded.bLoading = false;
    // The mapper belongs to pMapper and not to the database, so the pointer is taken back at the
    // end.
    aReloaded.setDBMapper(nullptr);
}

void TestDepartments::oneDepartmentRule()
{
    // The value outlives the temporary object it is set through and is seen by the code under test
    // until init() resets the settings for the next test.
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(false);
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    // The second argument would make Anna the manager, and the last one would ask about the
    // departments she is already in; both are off here.
    QVERIFY(pAnna->addToDepartment(pA, false, true, true, false));
    // Naming two departments is refused as a whole: B is not joined, and the membership in A
    // stays.
    QVERIFY(!pAnna->addToDepartments({pA, pB}, true));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Adding Persons to Departments"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("In this type of database a person cannot be member of more than one department."));
    QCOMPARE(pAnna->getDepartments().getMembersAsList(false), QList<Item*>{pA});

    // Joining another leaves the first on both sides.
    QVERIFY(pAnna->addToDepartment(pB, false, true, true, false));
    QCOMPARE(pAnna->getDepartments().getMembersAsList(false), QList<Item*>{pB});
    QVERIFY(!pA->getMembers().hasMember(pAnna));
    QVERIFY(pB->getMembers().hasMember(pAnna));

    // Refusing the move refuses the join.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(!pAnna->addToDepartment(pA, false, true, true, true));
    QCOMPARE(pAnna->getDepartments().getMembersAsList(false), QList<Item*>{pB});
}

void TestDepartments::addingWithoutAskingKeepsOtherDepartments()
{
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"));
    Department* pC = newDepartment(QStringLiteral("C"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    QVERIFY(pAnna->addToDepartment(pA, false, true, true, false));
    // Joining two more departments adds to the list and takes nothing away, so Anna ends in three,
    // with the link present on the side of each department.
    QVERIFY(pAnna->addToDepartments({pB, pC}, true));
    QCOMPARE(pAnna->getDepartments().count(), 3);
    for (Department* pDepartment : {pA, pB, pC})
        QVERIFY(pDepartment->getMembers().hasMember(pAnna));

    // A move still moves.
    QVERIFY(pAnna->moveToDepartment(pC, false));
    // Anna is already in C, so the move has nothing to add there; what it has to do is end the
    // membership in A on both sides.
    QVERIFY(!pAnna->getDepartments().hasMember(pA));
    QVERIFY(!pA->getMembers().hasMember(pAnna));
    QVERIFY(pC->getMembers().hasMember(pAnna));
}

void TestDepartments::askingAnswersDecide()
{
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    QVERIFY(pAnna->addToDepartment(pA, false, true, true, false));

    // The three answers differ: No joins the new department and stays in the old one, Yes joins
    // and leaves A, and Cancel gives up the join and makes the call return false.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pAnna->addToDepartment(pB, false, true, true, true));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Adding Person to a Department"));
    QCOMPARE(TestSupport::prompts().last().strText,
             QStringLiteral("'Anna Zander' is engaged in department\n'A'.\n\nDo you want to remove him or her there "
                            "and assign as new member to\n'B'?"));
    // She is still in A and now in B as well.
    QCOMPARE(pAnna->getDepartments().count(), 2);

    Department* pC = newDepartment(QStringLiteral("C"));
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pAnna->addToDepartment(pC, false, true, true, true));
    QVERIFY(!pAnna->getDepartments().hasMember(pA));
    QVERIFY(!pA->getMembers().hasMember(pAnna));
    QVERIFY(pAnna->getDepartments().hasMember(pC));

    TestSupport::prompts().queueButton(QMessageBox::Cancel);
    Department* pD = newDepartment(QStringLiteral("D"));
    QVERIFY(!pAnna->addToDepartment(pD, false, true, true, true));
    QVERIFY(!pAnna->getDepartments().hasMember(pD));

    // While loading nothing is asked and the department is not told.
    TestSupport::prompts().clear();
    pOrgaDB->bLoading = true;
    QVERIFY(pAnna->addToDepartment(pD, false, true, true, true));
    pOrgaDB->bLoading = false;
    QCOMPARE(TestSupport::prompts().records().size(), 0);
    QVERIFY(pAnna->getDepartments().hasMember(pD));
    QVERIFY(!pD->getMembers().hasMember(pAnna));
}

void TestDepartments::managerAndMemberBothSides()
{
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    Department* pA = newDepartment(QStringLiteral("A"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    // With the second argument on, one call sets the manager and the member on the department's
    // side and the managed department on the person's side. The steps below undo these links in
    // different ways and check both ends.
    QVERIFY(pAnna->addToDepartment(pA, true, true, true, false));
    QCOMPARE(pA->getManager(), pAnna);
    QVERIFY(pA->getMembers().hasMember(pAnna));
    QVERIFY(pAnna->getManagedDepartments().hasMember(pA));

    // Leaving ends the management too.
    QVERIFY(pAnna->removeFromDepartment(pA, true));
    QCOMPARE(pA->getManager(), nullptr);
    QVERIFY(!pA->getMembers().hasMember(pAnna));
    QVERIFY(pAnna->getManagedDepartments().isEmpty());

    // Ending the management with tell ends the membership on both sides.
    QVERIFY(pAnna->addToDepartment(pA, true, true, true, false));
    QVERIFY(pAnna->removeAsDepartmentManager(pA, true));
    QCOMPARE(pA->getManager(), nullptr);
    QVERIFY(!pA->getMembers().hasMember(pAnna));
    QVERIFY(!pAnna->getDepartments().hasMember(pA));

    // Under the one-department rule a new managed department replaces the
    // old one on both sides.
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(false);
    Department* pB = newDepartment(QStringLiteral("B"));
    QVERIFY(pAnna->addToDepartment(pA, true, true, true, false));
    QVERIFY(pAnna->addToDepartment(pB, true, true, true, false));
    // A has to lose its manager although the call names just B; otherwise A would point to a
    // person who no longer lists it.
    QCOMPARE(pA->getManager(), nullptr);
    QCOMPARE(pB->getManager(), pAnna);
    QCOMPARE(pAnna->getManagedDepartments().getMembersAsList(false), QList<Item*>{pB});
}

void TestDepartments::moveToDepartmentsEndsInExactlyThose()
{
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    Department* pA = newDepartment(QStringLiteral("A"));
    Department* pB = newDepartment(QStringLiteral("B"));
    Department* pC = newDepartment(QStringLiteral("C"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    QVERIFY(pAnna->addToDepartment(pA, false, true, true, false));
    // One answer for each of the two targets. No leaves Anna in A while she joins, but the move as
    // a whole still takes her out of A, so she ends in B and C alone.
    TestSupport::prompts().queueButton(QMessageBox::No);
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pAnna->moveToDepartments({pB, pC}, true));
    QCOMPARE(TestSupport::prompts().records().size(), 2);
    QCOMPARE(pAnna->getDepartments().getMembersAsList(false), (QList<Item*>{pB, pC}));
    QVERIFY(!pA->getMembers().hasMember(pAnna));

    // The call takes this kind of array and not a QList, so the department to leave is put in by
    // hand.
    QVarLengthArray<Item*, 256> aLeave;
    aLeave.append(pB);
    QVERIFY(pAnna->removeFromTheseDepartments(aLeave, true));
    QCOMPARE(pAnna->getDepartments().getMembersAsList(false), QList<Item*>{pC});
    QVERIFY(pAnna->removeFromAllDepartments(true));
    QVERIFY(pAnna->getDepartments().isEmpty());
    QVERIFY(!pC->getMembers().hasMember(pAnna));
}

void TestDepartments::setDepartmentsByName()
{
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(true);
    Department* pA = newDepartment(QStringLiteral("A"));
    Person* pAnna = newPerson(QStringLiteral("Anna"), QStringLiteral("Zander"));
    // A exists and New does not, so there is one question to answer, about creating New.
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(pAnna->setDepartments({QStringLiteral("A"), QStringLiteral("New")}, true, false, false, nullptr));
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Create Department?"));
    Department* pNew = pOrgaDB->getDepartmentBySortKey(QStringLiteral("New"));
    QVERIFY(pNew);
    QCOMPARE(pAnna->getDepartments().getMembersAsList(false), (QList<Item*>{pA, pNew}));
    QVERIFY(pNew->getMembers().hasMember(pAnna));

    // One department only: the first name decides, and its join is the answer.
    MySettings().setPersonsAndMaterialsCanBeInMultipleDepartments(false);
    QVERIFY(pAnna->setDepartments({QStringLiteral("New"), QStringLiteral("A")}, true, false, false, nullptr));
    // Anna was in both departments when the rule changed. New is named first and stays, while A is
    // dropped on both sides.
    QCOMPARE(pAnna->getDepartments().getMembersAsList(false), QList<Item*>{pNew});
    QVERIFY(!pA->getMembers().hasMember(pAnna));

    QListWidget aList;
    // The list box gets both departments of the database and not just Anna's. New is the second
    // entry and is selected because she belongs to it.
    pAnna->addDepartments(&aList, true);
    QCOMPARE(aList.count(), 2);
    QVERIFY(aList.item(1)->isSelected());
}

// ---------------------------------------------------------------------------
// vCard and the main window

namespace
{
// A main window with its registries for one test; the one before comes back.
class MainWindowScope
{
public:
    MainWindowScope() : pOld(pAppWin), pWindow(std::make_unique<AppWin>())
    {
        // The global is switched before the registries are filled, so that code run by the two
        // calls can already reach this window. The vCard test needs the registries to turn country
        // and language names into objects.
        pAppWin = pWindow.get();
        pWindow->initializeCountries();
        pWindow->initializeLanguages();
    }
    ~MainWindowScope()
    {
        // The old window is back in the global before pWindow is destroyed with the other members,
        // so nothing that runs during the destruction finds the dying window there.
        pAppWin = pOld;
    }
    AppWin* window() const { return pWindow.get(); }

private:
    AppWin* pOld = nullptr;
    std::unique_ptr<AppWin> pWindow;
};

// Frames the given lines as a version 4.0 card of the kind org, so that a test lists just the
// properties it is about.
QStringList cardOf(const QStringList& strListLines)
{
    return QStringList{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:4.0"), QStringLiteral("KIND:org")} +
           strListLines + QStringList{QStringLiteral("END:VCARD")};
}
} // namespace

void TestDepartments::vCardDepartmentArrivesWhole()
{
    MainWindowScope aWindow;
    const VCFObject aCard(cardOf({QStringLiteral("FN:Research"), QStringLiteral("NICKNAME:RSC,Lab"),
                                  QStringLiteral("UID:dep-17"),
                                  QStringLiteral("ADR;TYPE=work:;Building 4;Main Street 1;Oslo;;0150;Norway"),
                                  QStringLiteral("CATEGORIES:Science"),
                                  QStringLiteral("EMAIL;TYPE=work:research@example.org"),
                                  QStringLiteral("EMAIL;TYPE=home:lab@example.org"),
                                  QStringLiteral("TEL;TYPE=work,voice:+47 22 00 00 01"),
                                  QStringLiteral("TEL;TYPE=work,fax:+47 22 00 00 02"),
                                  QStringLiteral("TEL;TYPE=cell:+47 900 00 003"),
                                  QStringLiteral("URL:https://example.org/research"),
                                  QStringLiteral("NOTE:Where ideas are tried."), QStringLiteral("LANG:German;English"),
                                  QStringLiteral("MEMBER:urn:uuid:ann"),
                                  QStringLiteral("X-MANAGER:CN=Bo Berg/O=Acme")}));
    QVERIFY(aCard.isValid());
    // The constructor takes a non-const pointer, hence the cast. It must not change the card,
    // since aCard is declared const and is asked again for the comparisons below.
    Department aDepartment(const_cast<VCFObject*>(&aCard), QStringLiteral("Research"), pOrgaDB.get());
    QVERIFY(aDepartment.isValid());
    QCOMPARE(aDepartment.getShortNames(), (QStringList{"RSC", "Lab"}));
    QCOMPARE(aDepartment.getId(), QStringLiteral("dep-17"));
    // Comparing with the card's own answer ties the department to the card's way of writing an
    // address. The check after it rules out that both are merely empty.
    QCOMPARE(aDepartment.getLocations(), aCard.getLocations(true));
    QVERIFY(!aDepartment.getLocations().isEmpty());
    QCOMPARE(aDepartment.getCategoriesAsStringList(false), QStringList{QStringLiteral("Science")});
    // Each contact value as the workgroup's and the material's cards take it.
    QCOMPARE(aDepartment.getEMailAddress(), aCard.getEMailAddresses(true).join(QStringLiteral(", ")));
    QVERIFY(aDepartment.getEMailAddress().contains(QStringLiteral("research@example.org")));
    QVERIFY(aDepartment.getEMailAddress().contains(QStringLiteral("lab@example.org")));
    QCOMPARE(aDepartment.getTelephoneNumbers(), aCard.getTelephoneNumbers(true, true, true));
    QVERIFY(!aDepartment.getTelephoneNumbers().isEmpty());
    QCOMPARE(aDepartment.getFax(), aCard.getFaxNumbers(true).join(QStringLiteral(", ")));
    // The fax number ends in 02 and the voice number in 01, so this also shows that the right one
    // of the two was taken.
    QVERIFY(aDepartment.getFax().contains(QStringLiteral("02")));
    QCOMPARE(aDepartment.getMobileNumber(), aCard.getMobileNumbers(true).join(QStringLiteral(", ")));
    QVERIFY(aDepartment.getMobileNumber().contains(QStringLiteral("003")));
    QCOMPARE(aDepartment.getURL(), QStringLiteral("https://example.org/research"));
    QCOMPARE(aDepartment.getComments(), QStringLiteral("Where ideas are tried."));
    // The single LANG line holds two names parted by a semicolon, and both have to be found in the
    // registry.
    QCOMPARE(aDepartment.getLanguages().count(), 2);
    QVERIFY(aDepartment.getCountry());
    // The country comes from the last part of the ADR line and is found by its name in the
    // registry that MainWindowScope filled.
    QCOMPARE(aDepartment.getCountry()->getName(0), QStringLiteral("Norway"));
    // Members and manager stay plain text at this point, as with departments read from a database,
    // and are turned into persons in a later step.
    QCOMPARE(aDepartment.getTempMembers(), QStringList{QStringLiteral("urn:uuid:ann")});
    // The labels in the name are dropped: CN=Bo Berg/O=Acme becomes Bo Berg/Acme.
    QCOMPARE(aDepartment.getTempManager(), QStringLiteral("Bo Berg/Acme"));
    QVERIFY(!aWindow.window()->bImportAborted);
}

void TestDepartments::vCardRefusedNickNameEndsTheCard_data()
{
    QTest::addColumn<QString>("strNickName");
    QTest::addColumn<QString>("strText");
    // The backslash escapes the semicolon, so the card holds one nickname with a semicolon in it.
    // The message quotes the name as it reads after unescaping.
    QTest::newRow("semicolon") << QStringLiteral("NICKNAME:a\\;b")
                               << QStringLiteral("A department's name must not contain the char ';'.\nPlease "
                                                 "remove this character in: 'a;b'");
    // A plain comma parts two nicknames, as in RSC,Lab above. Escaped it becomes part of the name,
    // where it is forbidden.
    QTest::newRow("comma inside a name") << QStringLiteral("NICKNAME:x\\,y")
                                         << QStringLiteral("A department's name must not contain the char ','.\n"
                                                           "Please remove this character in: 'x,y'");
}

void TestDepartments::vCardRefusedNickNameEndsTheCard()
{
    QFETCH(QString, strNickName);
    QFETCH(QString, strText);
    MainWindowScope aWindow;
    const VCFObject aCard(cardOf({QStringLiteral("FN:Research"), strNickName,
                                  QStringLiteral("EMAIL:research@example.org")}));
    Department aDepartment(const_cast<VCFObject*>(&aCard), QStringLiteral("Research"), pOrgaDB.get());
    // The refused nickname ends the reading: the department is invalid, and the EMAIL line after
    // it is not taken over.
    QVERIFY(!aDepartment.isValid());
    QVERIFY(aDepartment.getShortNames().isEmpty());
    QVERIFY(aDepartment.getEMailAddress().isEmpty());
    // The flag at the main window tells the import as a whole to stop, not just this one card.
    QVERIFY(aWindow.window()->bImportAborted);
    QCOMPARE(TestSupport::prompts().count(), 1);
    QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Forbidden Character..."));
    QCOMPARE(TestSupport::prompts().last().strText, strText);
}

void TestDepartments::selectionTellsTheMainWindow()
{
    MainWindowScope aWindow;
    Department* pSales = newDepartment(QStringLiteral("Sales"));
    // No graph is open here: the department itself has to reach the main window through pAppWin
    // and switch the edit commands on, and off again when it is deselected.
    pSales->setSelected(true, false, false, false);
    QVERIFY(aWindow.window()->bCutEnabled && aWindow.window()->bCopyEnabled && aWindow.window()->bDeleteEnabled);
    pSales->setSelected(false, false, false, false);
    QVERIFY(!aWindow.window()->bCutEnabled && !aWindow.window()->bCopyEnabled && !aWindow.window()->bDeleteEnabled);
}

void TestDepartments::membershipChangesShowThePerson()
{
    MainWindowScope aWindow;
    PropertyBox* pBox = aWindow.window()->getPropertyBox(true);
    QVERIFY(pBox && !pBox->isHidden());
    Department* pSales = newDepartment(QStringLiteral("Sales"));
    Department* pLab = newDepartment(QStringLiteral("Lab"));
    Person* pAnn = newPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));

    // Joining shows the person; leaving a department that the box shows
    // keeps that department there.
    // The box carries requests out from its timer.
    QVERIFY(pAnn->addToDepartment(pSales, false, true, false, false));
    // The box keeps its object as an untyped pointer made from an Item, so the person has to be
    // cast to Item first for the addresses to match.
    QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pAnn)));
    QVERIFY(pBox->setMode(pLab, nullptr, nullptr, nullptr, nullptr, false, false, 0));
    QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pLab)));
    QVERIFY(pAnn->addToDepartment(pLab, true, true, false, false));
    // Waits until the box has nothing left to carry out. Without this an unchanged object might
    // just mean that the timer has not run yet.
    QTRY_VERIFY(!pBox->isRequestPending());
    QCOMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pLab)));
    QVERIFY(pAnn->removeAsDepartmentManager(pLab, false));
    QTRY_VERIFY(!pBox->isRequestPending());
    QCOMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pLab)));
    // Turns the box to Sales first. Lab is then no longer the object on show, and leaving it
    // brings up the person, in contrast to the steps before.
    QVERIFY(pBox->setMode(pSales, nullptr, nullptr, nullptr, nullptr, false, false, 0));
    QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pSales)));
    QVERIFY(pAnn->removeFromDepartment(pLab, true));
    QTRY_COMPARE(pBox->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pAnn)));
    QVERIFY(!pLab->getMembers().hasMember(pAnn));
}

QM_TEST_MAIN(TestDepartments)
