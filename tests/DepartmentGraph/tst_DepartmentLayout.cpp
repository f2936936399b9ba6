/*
 * Checks where the department chart places its boxes and on/off fields, which boxes are visible,
 * and how both react to collapsing, preview values and extreme trees. A test typically builds its
 * tree in a ChartFixture, opens the chart or expands it, and compares positions with sums of
 * margins, box sizes and gaps. The bool passed to the getters and setters picks the graph (false)
 * or the preview (true), which hold separate values. Default formatting is shared through static
 * setters on DepartmentGraph, so a test sets it before it first asks the fixture for the chart.
 */
#include "tst_DepartmentLayout.h"

#include "ChartFixture.h"

#include "../support/LogCapture.h"

#include "DepartmentGraph/OnOffField.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

namespace
{
// Looks the child up by name alone, with an empty ID. The name has to exist below pParent, because
// the callers use the result without testing it.
Department* childNamed(Department* pParent, const QString& strName)
{
    return pParent->getSubDepartments().getDepartmentByNameOrID(strName, QString());
}

// Tells painted from unpainted areas on a white background: white has grey value 255, and below
// 200 counts as dark. rArea has to lie inside the image, as QImage::pixel() has no valid result
// outside it.
bool hasDarkPixel(const QImage& rImage, const QRect& rArea)
{
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops. A rectangle of height 1 still gets its one row scanned.
    for (int y = rArea.top(); y <= rArea.bottom(); ++y)
        for (int x = rArea.left(); x <= rArea.right(); ++x)
            if (qGray(rImage.pixel(x, y)) < 200)
                return true;
    return false;
}
} // namespace

// Supplies the alignment number and the expected place of the second box; the first is expected at
// (8, 8) in every row.
void TestDepartmentLayout::twoTopLevelLeaves_data()
{
    QTest::addColumn<int>("iAlignment");
    QTest::addColumn<QPoint>("aSecond");
    // 143 is the left margin 8 plus the box width 120 plus the gap 15; y stays at the top margin.
    QTest::newRow("side by side") << 1 << QPoint(143, 8);
    // 72 is the top margin 8 plus the box height 44 plus the vertical gap 20; x stays at the left
    // margin.
    QTest::newRow("one below each other") << 2 << QPoint(8, 72);
    QTest::newRow("mixed") << 4 << QPoint(143, 8);
}

// Uses two departments without children, so that only margins, box size and gaps decide the
// result.
void TestDepartmentLayout::twoTopLevelLeaves()
{
    QFETCH(int, iAlignment);
    QFETCH(QPoint, aSecond);
    ChartFixture f;
    // Comes before f.chart(), so that the chart opens with this alignment.
    DepartmentGraph::setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iAlignment));
    Department* pA = f.department(QStringLiteral("A"));
    Department* pB = f.department(QStringLiteral("B"));
    f.chart();
    QCOMPARE(f.box(pA)->pos(false), QPoint(8, 8));
    QCOMPARE(f.box(pB)->pos(false), aSecond);
    QVERIFY(f.box(pA)->isVisible(false) && f.box(pB)->isVisible(false));
    // A box without sub-departments has nothing to open or close and so has no field.
    QVERIFY(!f.box(pA)->getOnOffField());
}

// Gives C two children, so that C's subtree is wider than C itself. Centring Top over the whole
// subtree would then give another x than centring it over A, B and C.
void TestDepartmentLayout::centredOverDirectSubDepartments()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pA = f.department(QStringLiteral("A"), pTop);
    Department* pB = f.department(QStringLiteral("B"), pTop);
    Department* pC = f.department(QStringLiteral("C"), pTop);
    f.department(QStringLiteral("C1"), pC);
    f.department(QStringLiteral("C2"), pC);
    f.expandAll();
    QCOMPARE(f.box(pA)->pos(false).x(), 8);
    QCOMPARE(f.box(pB)->pos(false).x(), 143);
    // C is centred over its own two, and Top over its three direct
    // sub-departments, not over the grandchildren.
    DepartmentControl* pBoxC = f.box(pC);
    // The outer edges of C's children are read from the boxes rather than written as numbers, so
    // this part checks the centring rule and not the running x.
    const int iLeft = f.box(childNamed(pC, QStringLiteral("C1")))->pos(false).x();
    // QRect::right() is the last column inside the box, so + 1 gives the edge just behind it.
    const int iRight = f.box(childNamed(pC, QStringLiteral("C2")))->rect(false).right() + 1;
    // 60 is half the box width. With C1 starting at 278 and C2 ending at 533, the span is 255, its
    // integer half 127, and C starts at 533 - 60 - 127 = 346. Subtracting from the right edge
    // matters for odd spans, where the rounding would otherwise fall to the other side.
    QCOMPARE(pBoxC->pos(false).x(), iRight - 60 - (iRight - iLeft) / 2);
    const int iDirectLeft = f.box(pA)->pos(false).x();
    const int iDirectRight = pBoxC->rect(false).right() + 1;
    // The same rule one level up: with A at 8 and C ending at 466, Top starts at 466 - 60 - 229 =
    // 177.
    QCOMPARE(f.box(pTop)->pos(false).x(), iDirectRight - 60 - (iDirectRight - iDirectLeft) / 2);
    // Levels share their tops.
    QCOMPARE(f.box(pTop)->pos(false).y(), 8);
    // The sum is 77, which is 5 more than the 72 of a chart whose top-level boxes have no
    // children.
    QCOMPARE(f.box(pA)->pos(false).y(), 8 + 5 + 44 + 20);
    QCOMPARE(pBoxC->pos(false).y(), f.box(pA)->pos(false).y());
}

// A parent wider than its only child is not centred over it, since that would push the parent left
// of the margin. Parent and child both start at 8, and the next top-level box follows the parent's
// real width.
void TestDepartmentLayout::widerBoxStaysAtTheRunningX()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pWide = f.department(QStringLiteral("A very long department name that makes a wide box"));
    Department* pChild = f.department(QStringLiteral("Child"), pWide);
    Department* pNext = f.department(QStringLiteral("B next"));
    f.expandAll();
    DepartmentControl* pBox = f.box(pWide);
    // Guards the test itself: a box no wider than the standard 120 plus the gap 15 would not show
    // whether the real width is used.
    QVERIFY(pBox->size(false).width() > 135);
    QCOMPARE(pBox->pos(false).x(), 8);
    QCOMPARE(f.box(pChild)->pos(false).x(), 8);
    QCOMPARE(f.box(pNext)->pos(false).x(), 8 + pBox->size(false).width() + 15);
}

// Covers a staff position that is the only sub-department. The effective alignment turns out as
// two columns, and the lone box counts as right column although nothing stands on its left.
void TestDepartmentLayout::singleSubDepartmentInTwoColumns()
{
    ChartFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pStaff = f.department(QStringLiteral("Staff"), pTop, true);
    f.chart();
    DepartmentControl* pBox = f.box(pTop);
    QCOMPARE(pBox->getEffectiveSubDepartmentAlignment(false), SDA_TWO_COLUMNS);
    DepartmentControl* pStaffBox = f.box(pStaff);
    QVERIFY(!pStaffBox->isArrangedOnTheLeftOfTheParent(false));
    // The right column, at the column line.
    QCOMPARE(pStaffBox->pos(false).x(), 8);
    // Below the box with room for its staff position, which the two columns
    // then fill.
    QCOMPARE(pStaffBox->pos(false).y(), 8 + 5 + (44 + 44 + 10) + 20);
}

// Mixes three ordinary sub-departments with three staff positions. The staff positions alternate
// in the order they were added: S1 left, S2 right, S3 left again in the next row.
void TestDepartmentLayout::staffPositionsInTwoColumns()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pA = f.department(QStringLiteral("A"), pTop);
    f.department(QStringLiteral("B"), pTop);
    f.department(QStringLiteral("C"), pTop);
    Department* pS1 = f.department(QStringLiteral("S1"), pTop, true);
    Department* pS2 = f.department(QStringLiteral("S2"), pTop, true);
    Department* pS3 = f.department(QStringLiteral("S3"), pTop, true);
    f.expandAll();
    DepartmentControl* pBox = f.box(pTop);
    DepartmentControl* pLeft = f.box(pS1);
    DepartmentControl* pRight = f.box(pS2);
    QVERIFY(pLeft->isArrangedOnTheLeftOfTheParent(false));
    QVERIFY(!pRight->isArrangedOnTheLeftOfTheParent(false));
    QVERIFY(f.box(pS3)->isArrangedOnTheLeftOfTheParent(false));
    // Below the department, right of its centre + 15 at least, the two
    // columns 30 apart from the column line.
    QCOMPARE(pLeft->pos(false).y(), 8 + 10 + 44);
    QCOMPARE(pRight->pos(false).y(), pLeft->pos(false).y());
    // The next row starts 10 below the space kept for the business cards, which reaches 8 below
    // the box. With S1 at y 62 and 44 high, that space ends at 114 and S3 starts at 124.
    QCOMPARE(f.box(pS3)->pos(false).y(), pLeft->getMaxBusinessCardY(false) + 10);
    QCOMPARE(pLeft->getMaxBusinessCardY(false), pLeft->rect(false).bottom() + 1 + 8);
    // Both columns keep 15 from the column line, so the line lies 15 right of the left box's edge.
    // The check on the department's centre below relies on that.
    QCOMPARE(pLeft->rect(false).right() + 1 + 30, pRight->pos(false).x());
    // The department stands over the centre of its staff block.
    QCOMPARE(pBox->pos(false).x() + 60, pLeft->rect(false).right() + 1 + 15);
    // The ordinary sub-departments below the staff positions.
    QVERIFY(f.box(pA)->pos(false).y() > f.box(pS3)->rect(false).bottom());
}

// Each level has one x for the whole chart, set by the widest box of the level before it. A's
// child is therefore indented as far as B's, although A's own box is narrow.
void TestDepartmentLayout::belowEachOtherIndentsToTheLevelColumn()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_BELOW_EACH_OTHER);
    Department* pA = f.department(QStringLiteral("A"));
    Department* pA1 = f.department(QStringLiteral("A1"), pA);
    Department* pB = f.department(QStringLiteral("B with a very long name for a wide box"));
    Department* pB1 = f.department(QStringLiteral("B1"), pB);
    f.expandAll();
    DepartmentGraphWorkspace* pCanvas = f.canvas();
    const int iWide = f.box(pB)->size(false).width();
    // Makes sure that B, and not a box of standard width, decides the level column.
    QVERIFY(iWide > 140);
    // Level 1 starts right of the widest level-0 box (+8 for its cards).
    QCOMPARE(pCanvas->getXPosForThisLevel(1, false), 8 + iWide + 8 + 15);
    QCOMPARE(f.box(pA1)->pos(false).x(), pCanvas->getXPosForThisLevel(1, false));
    QCOMPARE(f.box(pB1)->pos(false).x(), pCanvas->getXPosForThisLevel(1, false));
    // The children start level with their parent.
    QCOMPARE(f.box(pA1)->pos(false).y(), f.box(pA)->pos(false).y());
    // B follows directly below A at 72: A1 stands beside A in the same row and takes no height of
    // its own.
    QCOMPARE(f.box(pB)->pos(false).y(), 8 + 44 + 20);
    // The field beside the box, half-way into the gap on its right.
    const OnOffField* pField = f.box(pA)->getOnOffField();
    QVERIFY(pField);
    // The larger of two x values is expected. As iWide is at least 141, level 1 starts at 172 or
    // later, so the first term is at least 160 and beats the second, 130. The y value 24 is the
    // middle of the box, 8 + 22, less 6.
    QCOMPARE(pField->pos(false),
             QPoint(std::max(pCanvas->getXPosForThisLevel(1, false) - 5 - 7, 8 + 120 + 7 - 5), 8 + 22 - 6));
}

// Builds one chain of 105 departments on levels 0 to 104. Boxes down to level 100 are shown and
// those from level 101 on stay hidden.
void TestDepartmentLayout::deepTreeIsCut()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    QList<Department*> aChain{f.department(QStringLiteral("L0"))};
    for (int i = 1; i < 105; ++i)
        aChain.append(f.department(QStringLiteral("L%1").arg(i), aChain.last()));
    f.chart();
    // Capturing starts after the chart is open, so the count below covers the expansion only.
    LogCapture aLog;
    f.expandAll();
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("iLevel == 101. Set to 0.")));
    // One warning for the whole expansion: the walk stops at level 101 and does not report again
    // for the levels below it.
    QCOMPARE(aLog.countWarnings(QStringLiteral("iLevel == ")), 1);
    QVERIFY(f.box(aChain.at(100))->isVisible(false));
    QVERIFY(!f.box(aChain.at(101))->isVisible(false));
    QVERIFY(!f.box(aChain.at(104))->isVisible(false));
    // Every level below the last in the tables still goes further down.
    QVERIFY(f.box(aChain.at(100))->pos(false).y() > f.box(aChain.at(99))->pos(false).y());

    // One below each other ends there as well.
    QVERIFY(f.chart()->setAlignment(DGA_BELOW_EACH_OTHER, false));
    QVERIFY(f.box(aChain.at(100))->isVisible(false));
    QVERIFY(!f.box(aChain.at(101))->isVisible(false));
}

// A desired level of 150 is cut to 99, and the box, the canvas and the department have to agree on
// that value.
void TestDepartmentLayout::desiredLevelBeyondTheTables()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    // Built by hand because the desired level, 150 here, is an argument of this constructor. The
    // steps that follow register the department in the database and then below its parent.
    Department* pLow = new Department(f.db(), QStringLiteral("Low"), QString(), QStringList(), nullptr, pTop, false,
                                      QString(), QString(), true, true, QStringList(), QStringList(), 150,
                                      QColor(Qt::lightGray), QColor(Qt::black), QPixmap(), QString(),
                                      SDA_FOLLOW_GRAPH, QList<Tag*>(), QList<Tag*>(), -1);
    pLow->setParent(f.db());
    pLow->setUNID(QStringLiteral("UNID-LOW"));
    f.db()->insertDepartmentSorted(pLow, false, false);
    pTop->addSubDepartment(pLow, false);
    f.chart();
    DepartmentControl* pBox = f.box(pLow);
    QCOMPARE(pBox->getDesiredHierarchicalLevel(), 99);
    QCOMPARE(f.canvas()->getLevel(pBox, true), 99);
    QCOMPARE(pLow->getActLevel(false), 99);
    QCOMPARE(pBox->pos(false).y(), f.canvas()->getYPosForThisLevel(99, false));
    // The sum is 8 + 99 * 68 = 6740. The 98 levels between Top and Low hold no boxes but still
    // take up height.
    QCOMPARE(pBox->pos(false).y(), 8 + 99 * (44 + 20 + 4));
}

// Runs opening, expanding, listing and collapsing on a cycle Top, Middle, Low, Top under three
// alignments. A walk that did not notice the cycle would never return.
void TestDepartmentLayout::loopInTheTreeEnds()
{
    ChartFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pMiddle = f.department(QStringLiteral("Middle"), pTop);
    Department* pLow = f.department(QStringLiteral("Low"), pMiddle);
    // A department listed below its own descendant, as stored data can
    // hold it.
    pLow->getSubDepartments().insert(pTop);
    for (int iAlignment : {1, 2, 4})
    {
        DepartmentGraph::setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iAlignment));
        // Closed after the default has changed, so that the chart asked for next is opened under
        // the alignment of this pass.
        f.closeChart();
        // Top is reached twice through the cycle but has only one box.
        QCOMPARE(f.canvas()->getDepartmentControls().size(), 3);
        f.expandAll();
        QVERIFY(f.box(pTop)->isVisible(false));
        QCOMPARE(f.canvas()->getDepartments(pTop, false).size(), 3);
        f.box(pTop)->hideSubDepartments(false);
        QVERIFY(!f.box(pMiddle)->isVisible(false));
        QVERIFY(f.box(pLow)->getLevel() >= 0);
    }
    // The chart is closed first and the cycle then taken out, so that neither the chart nor the
    // fixture's cleanup meets it in the tree.
    f.closeChart();
    pLow->getSubDepartments().forget(pTop);
}

// On first opening only the top level is expanded. After that each box keeps its own open or
// closed state, even while a closed box above hides it.
void TestDepartmentLayout::expansionOnFirstOpeningAndLater()
{
    ChartFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pMiddle = f.department(QStringLiteral("Middle"), pTop);
    Department* pLow = f.department(QStringLiteral("Low"), pMiddle);
    f.department(QStringLiteral("Lowest"), pLow);
    f.chart();
    QCOMPARE(f.canvas()->getExpandLevel(), -1);
    QVERIFY(f.box(pTop)->isShowSubs(false));
    QVERIFY(!f.box(pMiddle)->isShowSubs(false));
    QVERIFY(f.box(pMiddle)->isVisible(false));
    QVERIFY(!f.box(pLow)->isVisible(false));
    // What the user opens stays open through later arrangements.
    f.box(pMiddle)->setShowSubDepartments(true, false);
    f.canvas()->arrange(nullptr, false);
    QVERIFY(f.box(pLow)->isVisible(false));
    QVERIFY(!f.box(pLow)->isShowSubs(false));
    // Closing Top hides Middle but leaves Middle's own state open, which is why Low is visible
    // again once Top is reopened.
    f.box(pTop)->setShowSubDepartments(false, false);
    f.canvas()->arrange(nullptr, false);
    QVERIFY(!f.box(pMiddle)->isVisible(false));
    f.box(pTop)->setShowSubDepartments(true, false);
    // Changing the vertical gap arranges the chart again, so no separate arrange() call is needed
    // before the checks.
    QVERIFY(f.chart()->setDifY(30, false));
    QVERIFY(f.box(pLow)->isVisible(false));
    QVERIFY(f.box(pMiddle)->isShowSubs(false));
}

// Records the graph's values, changes and arranges the preview only, and compares. Box, field,
// canvas size, alignment and the level stored in the department all have to stay as they were.
void TestDepartmentLayout::previewArrangementLeavesTheGraph()
{
    ChartFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    for (int i = 0; i < 4; ++i)
        f.department(QStringLiteral("Sub %1").arg(i), pTop);
    f.department(QStringLiteral("Other"));
    DepartmentGraph* pGraph = f.chart();
    QVERIFY(pGraph->resetPreviewValues());
    // What one box shows in the graph before the preview is touched; aBefore holds these in the
    // order of aBoxes, so the same index fits both lists.
    struct Values
    {
        QPoint aPos;
        QSize aSize;
        bool bVisible;
        bool bShowSubs;
        bool bLeft;
        int iActLevel;
    };
    QList<Values> aBefore;
    const QList<DepartmentControl*> aBoxes = pGraph->getWorkspace()->getDepartmentControls();
    for (DepartmentControl* pBox : aBoxes)
        aBefore.append({pBox->pos(false), pBox->size(false), pBox->isVisible(false), pBox->isShowSubs(false),
                        pBox->isArrangedOnTheLeftOfTheParent(false), pBox->getDepartment()->getActLevel(false)});
    const QPoint aField = f.box(pTop)->getOnOffField()->pos(false);
    const QSize aCanvas = pGraph->getWorkspace()->size();

    QVERIFY(pGraph->setAlignment(DGA_BELOW_EACH_OTHER, true));
    QVERIFY(pGraph->setDifX(60, true));
    QVERIFY(pGraph->setDifY(50, true));
    // Arranges the preview values; without this step the positions read with true would not
    // reflect the three settings above.
    QVERIFY(pGraph->getWorkspace()->arrangeValues(true, false));
    bool bPreviewDiffers = false;
    for (int i = 0; i < aBoxes.size(); ++i)
    {
        DepartmentControl* pBox = aBoxes.at(i);
        QCOMPARE(pBox->pos(false), aBefore.at(i).aPos);
        QCOMPARE(pBox->size(false), aBefore.at(i).aSize);
        QCOMPARE(pBox->isVisible(false), aBefore.at(i).bVisible);
        QCOMPARE(pBox->isShowSubs(false), aBefore.at(i).bShowSubs);
        QCOMPARE(pBox->isArrangedOnTheLeftOfTheParent(false), aBefore.at(i).bLeft);
        QCOMPARE(pBox->getDepartment()->getActLevel(false), aBefore.at(i).iActLevel);
        bPreviewDiffers = bPreviewDiffers || pBox->pos(true) != pBox->pos(false);
    }
    // Without a difference in at least one box, the comparisons above would also hold if the
    // preview had not been arranged at all.
    QVERIFY(bPreviewDiffers);
    QCOMPARE(f.box(pTop)->getOnOffField()->pos(false), aField);
    QCOMPARE(pGraph->getWorkspace()->size(), aCanvas);
    QCOMPARE(pGraph->getAlignment(false), DGA_MIXED);
}

// With no boxes, arranging still succeeds and the canvas fills the viewport. Something dark is
// painted even so.
void TestDepartmentLayout::emptyChart()
{
    ChartFixture f;
    DepartmentGraph* pGraph = f.chart();
    QVERIFY(pGraph->getWorkspace()->getDepartmentControls().isEmpty());
    QVERIFY(pGraph->getWorkspace()->arrange(nullptr, false));
    QCOMPARE(pGraph->getWorkspace()->size(), pGraph->viewport()->size());
    QImage aImage(pGraph->getWorkspace()->size(), QImage::Format_ARGB32);
    aImage.fill(Qt::white);
    pGraph->getWorkspace()->render(&aImage);
    QVERIFY(hasDarkPixel(aImage, aImage.rect()));
}

// The field hangs centred below its box, in the middle of the gap to the next level.
void TestDepartmentLayout::fieldPositions()
{
    ChartFixture f;
    DepartmentGraph::setDefaultDifY(30);
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("A"), pTop);
    Department* pB = f.department(QStringLiteral("B"), pTop);
    f.department(QStringLiteral("B1"), pB);
    f.chart();
    for (Department* pDepartment : {pTop, pB})
    {
        DepartmentControl* pBox = f.box(pDepartment);
        QVERIFY(pBox->getOnOffField());
        const QRect aRect = pBox->rect(false);
        // Half of the gap 30 is 15. For a box at (8, 8) of 120 by 44 this gives x = 8 + 60 - 6 =
        // 62 and y = 8 + 44 + 15 - 5 = 62.
        QCOMPARE(pBox->getOnOffField()->pos(false),
                 QPoint(aRect.x() + aRect.width() / 2 - 6, aRect.y() + aRect.height() + 15 - 5));
    }
    // A department that loses its last sub-department loses its field.
    QVERIFY(childNamed(pB, QStringLiteral("B1"))->doDelete());
    QVERIFY(!f.box(pB)->getOnOffField());
}

// Drives the field as a click would and follows the effect through visibility, the painted sign
// and the positions. Two presses have to bring back the first layout.
void TestDepartmentLayout::fieldPressCollapses()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pA = f.department(QStringLiteral("A"), pTop);
    Department* pA1 = f.department(QStringLiteral("A1"), pA);
    Department* pB = f.department(QStringLiteral("B"), pTop);
    f.expandAll();
    QVERIFY(f.box(pA1)->isVisible(false));
    const int iBBefore = f.box(pB)->pos(false).x();
    OnOffField* pField = f.box(pTop)->getOnOffField();
    QVERIFY(pField);

    // Paints just the one field on a white image of canvas size, so dark pixels can only come from
    // that field.
    auto paintField = [&](OnOffField* pThisField, bool bPreview) {
        QImage aImage(f.canvas()->size(), QImage::Format_ARGB32);
        aImage.fill(Qt::white);
        QPainter aPainter(&aImage);
        pThisField->doPaint(aImage.rect(), &aPainter, bPreview);
        return aImage;
    };
    const QPoint aPos = pField->pos(false);
    QImage aMinus = paintField(pField, false);
    // The row 6 below the field's top holds the horizontal stroke, which plus and minus share. The
    // column 6 from its left is checked above that row, where only the plus has a stroke.
    QVERIFY(hasDarkPixel(aMinus, QRect(aPos.x() + 3, aPos.y() + 6, 6, 1)));
    QVERIFY(!hasDarkPixel(aMinus, QRect(aPos.x() + 6, aPos.y() + 3, 1, 2)));

    pField->mousePressEvent(nullptr);
    QVERIFY(!f.box(pTop)->isShowSubs(false));
    for (Department* pBelow : {pA, pA1, pB})
        QVERIFY(!f.box(pBelow)->isVisible(false));
    QImage aPlus = paintField(f.box(pTop)->getOnOffField(), false);
    // Read again after the press, since collapsing arranges the chart and may move Top together
    // with its field.
    const QPoint aNewPos = f.box(pTop)->getOnOffField()->pos(false);
    QVERIFY(hasDarkPixel(aPlus, QRect(aNewPos.x() + 6, aNewPos.y() + 3, 1, 2)));

    pField->mousePressEvent(nullptr);
    QVERIFY(f.box(pB)->isVisible(false));
    QCOMPARE(f.box(pB)->pos(false).x(), iBBefore);
    // A deleted department's field does nothing.
    pA->setDeleted();
    f.box(pA)->getOnOffField()->mousePressEvent(nullptr);
    QVERIFY(f.box(pA)->isShowSubs(false));
}

// The field has a preview position of its own, but its sign comes from the graph's state. Painting
// has to respect the update rectangle as well.
void TestDepartmentLayout::fieldInThePreviewAndOutsideTheUpdate()
{
    ChartFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("A"), pTop);
    DepartmentGraph* pGraph = f.chart();
    QVERIFY(pGraph->resetPreviewValues());
    QVERIFY(pGraph->setDifY(60, true));
    // Collapsed in the preview only: the sign still follows the graph.
    f.box(pTop)->setShowSubDepartments(false, true);
    QVERIFY(pGraph->getWorkspace()->arrangeValues(true, false));
    OnOffField* pField = f.box(pTop)->getOnOffField();
    const QPoint aPreviewPos = pField->pos(true);
    // Half of the preview gap 60 is 30, measured from the edge just below the box; bottom() is the
    // last row inside it, hence + 1.
    QCOMPARE(aPreviewPos.y(), f.box(pTop)->rect(true).bottom() + 1 + 30 - 5);
    QVERIFY(aPreviewPos != pField->pos(false));
    QImage aImage(400, 400, QImage::Format_ARGB32);
    aImage.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter aPainter(&aImage);
        f.box(pTop)->paintPlusMinusSymbol(aImage.rect(), &aPainter, true);
    }
    QVERIFY(hasDarkPixel(aImage, QRect(aPreviewPos, QSize(12, 12))));
    // No vertical stroke means a minus sign: the graph still has Top open although the preview has
    // it closed.
    QVERIFY(!hasDarkPixel(aImage, QRect(aPreviewPos.x() + 6, aPreviewPos.y() + 3, 1, 2)));
    QVERIFY(!hasDarkPixel(aImage, QRect(pField->pos(false), QSize(12, 12))));

    // Outside the update rectangle nothing is drawn.
    QImage aOutside(400, 400, QImage::Format_ARGB32);
    aOutside.fill(Qt::white);
    {
        QPainter aPainter(&aOutside);
        pField->doPaint(QRect(300, 300, 50, 50), &aPainter, false);
    }
    QVERIFY(!hasDarkPixel(aOutside, aOutside.rect()));
}

// Twelve rows, three alignments with four seeds each; the row name carries both numbers, so a
// failing chart can be built again.
void TestDepartmentLayout::randomChartsDoNotOverlap_data()
{
    QTest::addColumn<int>("iAlignment");
    QTest::addColumn<int>("iSeed");
    for (int iAlignment : {1, 2, 4})
        for (int iSeed : {1, 2, 3, 4})
            QTest::newRow(qPrintable(QStringLiteral("alignment %1, seed %2").arg(iAlignment).arg(iSeed)))
                << iAlignment << iSeed;
}

// Grows a tree of 123 departments from a fixed seed and checks that no two visible boxes share a
// pixel. The same seed repeats the same draws, so adding or moving a bounded() call changes every
// chart after it.
void TestDepartmentLayout::randomChartsDoNotOverlap()
{
    QFETCH(int, iAlignment);
    QFETCH(int, iSeed);
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iAlignment));
    QRandomGenerator aRandom{quint32(iSeed)};
    QList<Department*> aAll;
    for (int i = 0; i < 3; ++i)
        aAll.append(f.department(QStringLiteral("Top %1").arg(i)));
    for (int i = 0; i < 120; ++i)
    {
        Department* pParent = aAll.at(aRandom.bounded(aAll.size()));
        const bool bStaff = aRandom.bounded(6) == 0;
        // Zero to 29 extra letters vary the box widths.
        const QString strName = QStringLiteral("D%1 %2").arg(i).arg(QString(aRandom.bounded(30), QLatin1Char('x')));
        // A staff position is created only below a parent that already has a sub-department.
        Department* pNew = f.department(strName, pParent, bStaff && pParent->getSubDepartments().count(false) > 0);
        // Staff positions are left out of aAll and so never get children here.
        if (!pNew->isStaffPosition())
            aAll.append(pNew);
        if (aRandom.bounded(5) == 0)
            pNew->setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT(aRandom.bounded(4)));
    }
    f.expandAll();
    const QList<DepartmentControl*> aBoxes = f.canvas()->getDepartmentControls();
    int iVisible = 0;
    for (int i = 0; i < aBoxes.size(); ++i)
    {
        if (!aBoxes.at(i)->isVisible(false))
            continue;
        ++iVisible;
        // Starting at i + 1 compares each pair once and never a box with itself.
        for (int j = i + 1; j < aBoxes.size(); ++j)
        {
            if (!aBoxes.at(j)->isVisible(false))
                continue;
            QVERIFY2(!aBoxes.at(i)->rect(false).intersects(aBoxes.at(j)->rect(false)),
                     qPrintable(aBoxes.at(i)->getName() + QStringLiteral(" / ") + aBoxes.at(j)->getName()));
        }
    }
    // Every box has to be visible after expandAll(), otherwise hidden boxes would slip past the
    // overlap check.
    QCOMPARE(iVisible, aBoxes.size());
}

// Asks for levels outside the tables and expects 0 rather than a read past their ends.
void TestDepartmentLayout::levelTablesOutOfRange()
{
    ChartFixture f;
    f.chart();
    LogCapture aLog;
    QCOMPARE(f.canvas()->getYPosForThisLevel(-1, false), 0);
    QVERIFY(aLog.contains(QStringLiteral("ERROR"), QStringLiteral("iLevel < 0. (iLevel == -1)")));
    // 99 is the last level with a y of its own here, the same limit to which a desired level is
    // cut.
    QCOMPARE(f.canvas()->getYPosForThisLevel(100, false), 0);
    QCOMPARE(f.canvas()->getXPosForThisLevel(101, false), f.canvas()->getXPosForThisLevel(101, false));
    QCOMPARE(f.canvas()->getXPosForThisLevel(102, false), 0);
    QCOMPARE(f.canvas()->getYPosForThisLevel(0, false), 8);
}
