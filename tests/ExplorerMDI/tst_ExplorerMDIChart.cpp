/*
 * Checks that an open department chart keeps up with changes made through the database. The tests
 * make departments in the database of a WindowFixture, open the chart with showChart, make the
 * change under test and then compare boxes, parents, rectangles and colours with the departments
 * they stand for. The link is read from both ends: a department gives its box through
 * getDepartmentControl, and the chart's workspace lists the boxes it holds. One test goes on to
 * the property box, whose pages depend on the cards selected in the chart.
 */
#include "tst_ExplorerMDIChart.h"

#include "WindowFixture.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "BusinessCards/BusinessCardControl.h"
#include "MyClipboard/MyClipboard.h"
#include "PropertyBox/PropertyBox.h"

#include <QtTest>

namespace
{
DepartmentGraph* showChart(WindowFixture& f, Department* pStart = nullptr)
{
    // Uses the fixture's window if there is one and opens it otherwise, so a test need not open it
    // first. With a null pStart the chart covers all top-level departments; with a department it
    // is limited to that branch.
    ExplorerMDI* pExplorer = f.explorer() ? f.explorer() : f.openWindow(false);
    pExplorer->showThis(pStart, EWT_DEPARTMENT_GRAPH, false, false, HGT_NONE, false);
    return pExplorer->getDepartmentGraph();
}

// A backslash in the path separates the levels: "Sales\\North" is North below Sales. The tests
// make the parent first and the sub-department in a later call.
Department* create(WindowFixture& f, const QString& strPath)
{
    // As the department table's new row and a defined unknown name make one.
    return f.database()->createADepartment(strPath, false, QString(), true, false, nullptr, QString());
}

QStringList topLevel(DepartmentGraph* pGraph)
{
    // The names come in the order in which the root holds its sub-departments, so a comparison
    // checks the sorting too: Board, made after Sales, has to come out before it.
    QStringList strList;
    for (Department* pDepartment : pGraph->getWorkspace()->getRootDepartment()->getSubDepartments().getDepartments())
        strList.append(pDepartment->getName(false, false, false));
    return strList;
}
} // namespace

void TestChartFollowsDatabase::init()
{
    // Settings and recorded prompts are shared by the tests of the run, so both are emptied before
    // each one.
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestChartFollowsDatabase::departmentMadeOutsideGetsItsBox()
{
    WindowFixture f;
    Department* pSales = create(f, QStringLiteral("Sales"));
    DepartmentGraph* pGraph = showChart(f);
    QVERIFY(pGraph);
    // Has to come before Board is made further down, as a new top-level department takes the
    // default that is set at that moment.
    QVERIFY(pGraph->setDefaultDepartmentColor(QColor(Qt::darkCyan), false));

    Department* pNew = create(f, QStringLiteral("Sales\\North"));
    QVERIFY(pNew);
    DepartmentControl* pBox = pNew->getDepartmentControl();
    QVERIFY(pBox);
    QVERIFY(pGraph->getWorkspace()->getDepartmentControls().contains(pBox));
    QCOMPARE(pBox->getParentControl(), pSales->getDepartmentControl());
    QVERIFY(pBox->isVisible(false));
    // Strictly greater: the new box lies wholly below its parent's box and does not even share its
    // bottom row of pixels.
    QVERIFY(pBox->rect(false).top() > pSales->getDepartmentControl()->rect(false).bottom());
    // Under a parent it takes the parent's colours.
    QCOMPARE(pNew->getBkdColor(), pSales->getBkdColor());

    // A top-level one gets the chart's default colour, and its own
    // sub-department takes it from it.
    QVERIFY(create(f, QStringLiteral("Board")));
    Department* pDeep = create(f, QStringLiteral("Board\\Staff"));
    QVERIFY(pDeep && pDeep->getDepartmentControl());
    QVERIFY(pDeep->getParentDepartment()->getDepartmentControl());
    QCOMPARE(pDeep->getParentDepartment()->getBkdColor(), QColor(Qt::darkCyan));
    QCOMPARE(pDeep->getBkdColor(), QColor(Qt::darkCyan));
    QCOMPARE(topLevel(pGraph), (QStringList{"Board", "Sales"}));
}

void TestChartFollowsDatabase::subTreeChartTakesOnlyItsOwn()
{
    WindowFixture f;
    Department* pSales = create(f, QStringLiteral("Sales"));
    create(f, QStringLiteral("Other"));
    DepartmentGraph* pGraph = showChart(f, pSales);
    // One box, for Sales: Other is in the database but outside the branch the chart starts at.
    // North then raises the count to 2, while South, made below Other, gets no box and leaves it
    // there.
    QCOMPARE(pGraph->getWorkspace()->getDepartmentControls().count(), 1);
    QVERIFY(create(f, QStringLiteral("Sales\\North"))->getDepartmentControl());
    QVERIFY(!create(f, QStringLiteral("Other\\South"))->getDepartmentControl());
    QCOMPARE(pGraph->getWorkspace()->getDepartmentControls().count(), 2);
    QCOMPARE(topLevel(pGraph), QStringList{"Sales"});
}

// Departments copied in another database and pasted on the chart stand in it
// at once, each sub-department under its parent's box.
void TestChartFollowsDatabase::pastedDepartmentsGetTheirBoxes()
{
    WindowFixture f;
    create(f, QStringLiteral("Board"));
    DepartmentGraph* pGraph = showChart(f);
    QVERIFY(pGraph);
    OrganizationDB aSource(nullptr, nullptr, true, true);
    Department* pSales = new Department(&aSource, QStringLiteral("Sales"), QString());
    Department* pEast = new Department(&aSource, QStringLiteral("East"), QString());
    QVERIFY(aSource.insertDepartmentSorted(pSales, false, false));
    QVERIFY(aSource.insertDepartmentSorted(pEast, false, false));
    QVERIFY(pEast->setParentDepartment(pSales, -1));
    // Parent and child are both selected. The paste still has to put East below the copy of Sales;
    // an East pasted beside it would show up in the topLevel comparison below.
    QVERIFY(aSource.selectDepartments({pSales, pEast}));
    QVERIFY(aSource.copySelectedDepartments());

    QVERIFY(f.database()->pasteOnDepartmentGraph());
    Department* pSalesCopy = f.database()->getDepartmentBySortKey(QStringLiteral("Sales"));
    Department* pEastCopy = f.database()->getDepartmentBySortKey(QStringLiteral("Sales\\East"));
    QVERIFY(pSalesCopy && pEastCopy);
    QVERIFY(pSalesCopy->getDepartmentControl());
    QVERIFY(pEastCopy->getDepartmentControl());
    QVERIFY(pGraph->getWorkspace()->getDepartmentControls().contains(pSalesCopy->getDepartmentControl()));
    QCOMPARE(pEastCopy->getDepartmentControl()->getParentControl(), pSalesCopy->getDepartmentControl());
    QCOMPARE(topLevel(pGraph), (QStringList{"Board", "Sales"}));
    QVERIFY(pEastCopy->getDepartmentControl()->isVisible(false));
    // The clipboard is emptied before the source's departments are deleted, so nothing copied from
    // them stays on it after this test.
    pAppWin->getMyClipboard()->clear();
    aSource.deleteListElementsPhysically();
}

// As the property box's parent field sets it.
void TestChartFollowsDatabase::movedDepartmentStandsUnderItsNewParent()
{
    WindowFixture f;
    Department* pA = create(f, QStringLiteral("A"));
    create(f, QStringLiteral("A\\Kept"));
    Department* pB = create(f, QStringLiteral("B"));
    Department* pC = create(f, QStringLiteral("C"));
    DepartmentGraph* pGraph = showChart(f);
    const QRect aBefore = pC->getDepartmentControl()->rect(false);
    QCOMPARE(topLevel(pGraph), (QStringList{"A", "B", "C"}));

    QVERIFY(pC->setParentDepartment(QStringLiteral("B")));
    QCOMPARE(pC->getParentDepartment(), pB);
    QCOMPARE(topLevel(pGraph), (QStringList{"A", "B"}));
    DepartmentControl* pBox = pC->getDepartmentControl();
    QVERIFY(pBox->isVisible(false));
    // A changed rectangle does not tell where the box went, so the next checks place it: below B,
    // level with B's width or at most 20 to its right, and clear of A. If B reached from 100 to
    // 200, a box starting at 220 would pass and one at 221 would not.
    QVERIFY(pBox->rect(false) != aBefore);
    const QRect aParent = pB->getDepartmentControl()->rect(false);
    QVERIFY(pBox->rect(false).top() > aParent.bottom());
    QVERIFY(pBox->rect(false).right() >= aParent.left() && pBox->rect(false).left() <= aParent.right() + 20);
    QVERIFY(!pBox->rect(false).intersects(pA->getDepartmentControl()->rect(false)));
}

void TestChartFollowsDatabase::colourForAllDepartmentsIsTheChartDefault()
{
    WindowFixture f;
    create(f, QStringLiteral("Sales"));
    DepartmentGraph* pGraph = showChart(f);
    // The colour is set through the database, not through the chart, and the chart has to adopt it
    // as its default.
    QVERIFY(f.database()->setBkdColorForAllDepartments(QColor(Qt::darkGreen)));
    QCOMPARE(pGraph->getDefaultDepartmentBkdColor(false), QColor(Qt::darkGreen));
    QCOMPARE(create(f, QStringLiteral("Sales\\New"))->getBkdColor(), QColor(Qt::darkGreen));
}

void TestChartFollowsDatabase::deletingSeveralArrangesOnce()
{
    WindowFixture f;
    QList<Department*> aList;
    for (const char* pszName : {"A", "B", "C", "D"})
        aList.append(create(f, QString::fromLatin1(pszName)));
    DepartmentGraph* pGraph = showChart(f);
    // Selects A, B and C, at index 0 to 2. D stays and is the one box left after the deletion.
    for (int i = 0; i < 3; ++i)
        aList.at(i)->getDepartmentControl()->setSelected(true, true, false);
    const int iPassBefore = pGraph->getWorkspace()->getArrangementPass();

    QVERIFY(f.database()->deleteSelectedDepartments(true));
    QCOMPARE(pGraph->getWorkspace()->getDepartmentControls().count(), 1);
    // The workspace counts its arrangements, so the difference is compared: 1 for the whole
    // deletion, where arranging after each of the three departments would give 3.
    QCOMPARE(pGraph->getWorkspace()->getArrangementPass() - iPassBefore, 1);
    QCOMPARE(topLevel(pGraph), QStringList{"D"});
    QVERIFY(aList.at(3)->getDepartmentControl()->isVisible(false));
}

void TestChartFollowsDatabase::propertiesShowTheSelectedCardsItem()
{
    WindowFixture f;
    Department* pSales = create(f, QStringLiteral("Sales"));
    Person* pAnna = f.person(QStringLiteral("Anna"), QStringLiteral("Berg"));
    Person* pBen = f.person(QStringLiteral("Ben"), QStringLiteral("Holm"));
    QVERIFY(pSales->addMember(pAnna, true, false));
    QVERIFY(pSales->addMember(pBen, true, false));
    DepartmentGraph* pGraph = showChart(f);
    QVERIFY(pGraph);
    DepartmentControl* pBox = pSales->getDepartmentControl();
    QVERIFY(pBox);
    QCOMPARE(pBox->getBusinessCards().size(), 2);
    PropertyBox* pPropertyBox = f.window()->getPropertyBox(true);
    QVERIFY(pPropertyBox);
    // The property box works off requests later. Waiting until none is pending makes sure that the
    // mode read afterwards belongs to the latest request and not to an earlier one.
    QTRY_VERIFY(!pPropertyBox->isRequestPending());

    // Without a selected card: the chart's own pages.
    QVERIFY(f.explorer()->showProperties());
    QTRY_VERIFY(!pPropertyBox->isRequestPending());
    QCOMPARE(pPropertyBox->getCurrentMode(), PROP_DEPARTMENT_STRUCTURE);

    // One selected card: its person's pages at once, not the chart's.
    BusinessCardControl* pCard = pBox->getBusinessCards().at(1);
    pCard->setSelected(true);
    QVERIFY(f.explorer()->showProperties());
    QTRY_VERIFY(!pPropertyBox->isRequestPending());
    // The item is compared as well as the mode, since the pages of the other person would have the
    // same mode.
    QCOMPARE(pPropertyBox->getCurrentItem(), pCard->getItem());
    QCOMPARE(pPropertyBox->getCurrentMode(), PROP_PERSON);

    // Two selected cards name no single item: the chart's pages again.
    pBox->getBusinessCards().at(0)->setSelected(true);
    QVERIFY(f.explorer()->showProperties());
    QTRY_VERIFY(!pPropertyBox->isRequestPending());
    QCOMPARE(pPropertyBox->getCurrentMode(), PROP_DEPARTMENT_STRUCTURE);
}

// A cut department taken back by a paste stands in the open chart again,
// under the department it was pasted on.
void TestChartFollowsDatabase::pastedCutDepartmentGetsItsBoxAgain()
{
    WindowFixture f;
    Department* pSales = create(f, QStringLiteral("Sales"));
    Department* pOffice = create(f, QStringLiteral("Office"));
    DepartmentGraph* pGraph = showChart(f);
    QVERIFY(f.database()->selectDepartments({pSales}));
    QVERIFY(f.database()->cutSelectedDepartments());
    // The cut removes the box but not the department object: pSales stays in use, and after the
    // paste the same pointer has to have a parent and a box again.
    QVERIFY(!pSales->getDepartmentControl());
    QCOMPARE(topLevel(pGraph), QStringList{"Office"});

    QVERIFY(f.database()->pasteOnDepartments({pOffice}));
    QCOMPARE(pSales->getParentDepartment(), pOffice);
    DepartmentControl* pBox = pSales->getDepartmentControl();
    QVERIFY(pBox);
    QVERIFY(pGraph->getWorkspace()->getDepartmentControls().contains(pBox));
    QCOMPARE(pBox->getParentControl(), pOffice->getDepartmentControl());
    QCOMPARE(topLevel(pGraph), QStringList{"Office"});
    QVERIFY(pBox->isVisible(false));
    QVERIFY(pBox->rect(false).top() > pOffice->getDepartmentControl()->rect(false).bottom());
}
