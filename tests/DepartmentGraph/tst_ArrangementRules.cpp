/*
 * Checks which alignment a department box really uses for its sub-departments, and where a box
 * shows its members. Each table row gives the graph's default, the department's own setting and a
 * shape string, from which buildShape() makes the tree. The settings are applied before the chart
 * is built, and the box is then asked for its result.
 */
#include "tst_ArrangementRules.h"

#include "ChartFixture.h"

#include "Items/Group/Department.h"

#include <QtTest>

namespace
{
// Builds "P" with the sub-departments a shape names: B a branch (with one
// sub-department of its own), L and M leaves, S and T staff positions.
Department* buildShape(ChartFixture* pFixture, const QString& strShape)
{
    Department* pParent = pFixture->department(QStringLiteral("P"));
    // Each letter adds to P in turn: "BLM" gives Branch with Branch Below, then Leaf and Leaf2. An
    // empty shape leaves P alone, which the top-level row uses.
    for (const QChar c : strShape)
    {
        if (c == QLatin1Char('B'))
            pFixture->department(QStringLiteral("Branch Below"), pFixture->department(QStringLiteral("Branch"), pParent));
        else if (c == QLatin1Char('L'))
            pFixture->department(QStringLiteral("Leaf"), pParent);
        else if (c == QLatin1Char('M'))
            pFixture->department(QStringLiteral("Leaf2"), pParent);
        else if (c == QLatin1Char('S'))
            pFixture->department(QStringLiteral("Staff1"), pParent, true);
        else if (c == QLatin1Char('T'))
            pFixture->department(QStringLiteral("Staff2"), pParent, true);
    }
    return pParent;
}

Department* child(Department* pParent, const QString& strName)
{
    // The lookup goes by name with an empty ID, which is clear as long as no letter occurs twice
    // in a shape.
    return pParent->getSubDepartments().getDepartmentByNameOrID(strName, QString());
}
} // namespace

void TestArrangementRules::effectiveAlignment_data()
{
    // In the own and expected columns 1 is side by side, 2 one below each other and 3 two columns;
    // an own value of 0 follows the graph. The graph column uses 1 and 2 alike, and 4 for mixed.
    QTest::addColumn<int>("iGraph");
    QTest::addColumn<int>("iOwn");
    QTest::addColumn<QString>("strShape");
    QTest::addColumn<bool>("bExpandBranch");
    QTest::addColumn<int>("iExpected");
    // Two columns holds only while every sub-department is a leaf.
    QTest::newRow("own 3, one leaf") << 4 << 3 << "L" << false << 2;
    QTest::newRow("own 3, two leaves") << 4 << 3 << "LM" << false << 3;
    // The staff position does not count as a second leaf, so the result is the same as for one
    // leaf alone.
    QTest::newRow("own 3, one leaf and a staff position") << 4 << 3 << "LS" << false << 2;
    // Having a sub-department is enough to rule out two columns, even while the branch is
    // collapsed.
    QTest::newRow("own 3, a sub-department with its own") << 4 << 3 << "BL" << false << 1;
    QTest::newRow("own 1") << 2 << 1 << "LM" << false << 1;
    // One below each other holds while every sub-department is collapsed.
    QTest::newRow("own 2, leaves") << 1 << 2 << "LM" << false << 2;
    QTest::newRow("own 2, collapsed branch") << 4 << 2 << "BL" << false << 2;
    QTest::newRow("own 2, expanded branch") << 4 << 2 << "BL" << true << 1;
    QTest::newRow("follow, side by side") << 1 << 0 << "LM" << false << 1;
    // An expanded branch does not change a value taken from the graph, whereas the same shape with
    // its own value of 2 drops to 1.
    QTest::newRow("follow, one below each other") << 2 << 0 << "BL" << true << 2;
    QTest::newRow("follow, mixed, two leaves") << 4 << 0 << "LM" << false << 3;
    // A single leaf falls back to 1 here, but to 2 when two columns is the department's own
    // setting.
    QTest::newRow("follow, mixed, one leaf") << 4 << 0 << "L" << false << 1;
    QTest::newRow("follow, mixed, one leaf and a staff position") << 4 << 0 << "LS" << false << 1;
    // Two staff positions give two columns just as two leaves do, while one of each does not: the
    // kinds are not added together.
    QTest::newRow("follow, mixed, two staff positions") << 4 << 0 << "ST" << false << 3;
    QTest::newRow("follow, mixed, collapsed branch") << 4 << 0 << "BL" << false << 1;
}

void TestArrangementRules::effectiveAlignment()
{
    QFETCH(int, iGraph);
    QFETCH(int, iOwn);
    QFETCH(QString, strShape);
    QFETCH(bool, bExpandBranch);
    QFETCH(int, iExpected);
    ChartFixture f;
    // Set after the fixture, whose constructor resets the settings, and before chart(), so that
    // the first arrangement already uses it.
    DepartmentGraph::setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iGraph));
    Department* pParent = buildShape(&f, strShape);
    QVERIFY(pParent->setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT(iOwn)));
    f.chart();
    if (bExpandBranch)
    {
        // The first arrangement leaves Branch collapsed, so it is opened by hand and the graph
        // arranged again.
        f.box(child(pParent, QStringLiteral("Branch")))->setShowSubDepartments(true, false);
        f.canvas()->arrange(nullptr, false);
    }
    QCOMPARE(int(f.box(pParent)->getEffectiveSubDepartmentAlignment(false)), iExpected);
    // The same outside an arrangement and in the preview set once reset.
    QVERIFY(f.chart()->resetPreviewValues());
    QCOMPARE(int(f.box(pParent)->getEffectiveSubDepartmentAlignment(true)), iExpected);
}

void TestArrangementRules::collapsedBoxFollowsItsParent()
{
    ChartFixture f;
    Department* pParent = buildShape(&f, QStringLiteral("BLM"));
    QVERIFY(pParent->setSubDepartmentAlignment(SDA_SIDE_BY_SIDE));
    f.chart();
    DepartmentControl* pBranch = f.box(child(pParent, QStringLiteral("Branch")));
    // The rule under test applies only to a collapsed box, so this is made certain first.
    QVERIFY(!pBranch->isShowSubs(false));
    QCOMPARE(pBranch->getEffectiveSubDepartmentAlignment(false), SDA_SIDE_BY_SIDE);
    // No new arrangement follows: the effective value is worked out when asked for, so the change
    // at the parent shows at once.
    QVERIFY(pParent->setSubDepartmentAlignment(SDA_BELOW_EACH_OTHER));
    QCOMPARE(pBranch->getEffectiveSubDepartmentAlignment(false), SDA_BELOW_EACH_OTHER);
    QCOMPARE(f.box(child(pParent, QStringLiteral("Leaf")))->getEffectiveSubDepartmentAlignment(false),
             SDA_BELOW_EACH_OTHER);
}

void TestArrangementRules::whereToShowMembers_data()
{
    QTest::addColumn<int>("iGraph");
    QTest::addColumn<int>("iOwn");
    QTest::addColumn<QString>("strShape");
    QTest::addColumn<QString>("strChild");
    QTest::addColumn<int>("iExpected");
    // Side by side, a leaf gives 2 and a box with sub-departments 1; one below each other, the two
    // values are swapped.
    QTest::newRow("side by side, leaf") << 4 << 1 << "BL" << "Leaf" << 2;
    QTest::newRow("side by side, with sub-departments") << 4 << 1 << "BL" << "Branch" << 1;
    // Both staff positions are leaves under the same parent, yet the first gives 2 and the second
    // 1, so the side they stand on decides.
    QTest::newRow("side by side, staff on the left") << 1 << 1 << "LST" << "Staff1" << 2;
    QTest::newRow("side by side, staff on the right") << 1 << 1 << "LST" << "Staff2" << 1;
    QTest::newRow("below each other, leaf") << 4 << 2 << "BL" << "Leaf" << 1;
    QTest::newRow("below each other, with sub-departments") << 4 << 2 << "BL" << "Branch" << 2;
    QTest::newRow("two columns, left") << 4 << 3 << "LM" << "Leaf" << 0;
    QTest::newRow("two columns, right") << 4 << 3 << "LM" << "Leaf2" << 1;
    QTest::newRow("graph below each other, with sub-departments") << 2 << 0 << "BL" << "Branch" << 2;
    QTest::newRow("graph below each other, leaf") << 2 << 0 << "BL" << "Leaf" << 1;
    QTest::newRow("top level, leaf") << 4 << 0 << "" << "P" << 2;
}

void TestArrangementRules::whereToShowMembers()
{
    QFETCH(int, iGraph);
    QFETCH(int, iOwn);
    QFETCH(QString, strShape);
    QFETCH(QString, strChild);
    QFETCH(int, iExpected);
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iGraph));
    Department* pParent = buildShape(&f, strShape);
    QVERIFY(pParent->setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT(iOwn)));
    f.chart();
    // child() searches below P and so cannot find P itself.
    Department* pChild = strChild == QLatin1String("P") ? pParent : child(pParent, strChild);
    // Stops a row whose child is not in its shape before box() dereferences the pointer.
    QVERIFY(pChild);
    QCOMPARE(int(f.box(pChild)->whereToShowMembers(false)), iExpected);
}
