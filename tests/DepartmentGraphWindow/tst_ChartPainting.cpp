/*
 * Checks what the chart's canvas draws, in two ways. Connector lines are fetched as a list through
 * collect() and compared with lines worked out from the positions of the boxes, so a shift of one
 * pixel fails. The empty chart's notice, the dotted staff connectors and the line colour are read
 * from an image made by paintCanvas(), because the list does not hold them. Where a test picks an
 * arrangement, it sets the default before it adds departments to its ChartFixture.
 */
#include "tst_ChartPainting.h"

#include "../DepartmentGraph/ChartFixture.h"

#include "BusinessCards/BusinessCardControl.h"
#include "Items/Group/Department.h"
#include "Items/Person.h"

#include <QImage>
#include <climits>
#include <QLine>
#include <QPainter>
#include <QtTest>

namespace
{
// The 8 by 8 image is a throwaway: the call takes a painter, but the tests want the returned
// lines, whose coordinates may lie far outside the image.
QVector<QLine> collect(DepartmentGraphWorkspace* pCanvas)
{
    QImage aImage(8, 8, QImage::Format_RGB32);
    QPainter aPainter(&aImage);
    aPainter.setPen(pCanvas->getLinePen());
    return pCanvas->getOrPaintRelationLines(&aPainter, false);
}

// Magenta stays wherever the canvas leaves a pixel unpainted, so the comparison with the
// background colour in the empty chart's test also proves that the area around the notice is
// filled.
QImage paintCanvas(DepartmentGraphWorkspace* pCanvas)
{
    QImage aImage(pCanvas->size(), QImage::Format_RGB32);
    aImage.fill(Qt::magenta);
    pCanvas->render(&aImage);
    return aImage;
}

// Halves with integer division, so a width of 81 gives an offset of 40. The canvas has to round
// the same way, because the tests look for exact lines.
int centreX(DepartmentControl* pBox)
{
    return pBox->pos(false).x() + pBox->size(false).width() / 2;
}

// The first row below the box, y plus height. QRect::bottom(), used for the cards further down, is
// one less: y 10 and height 44 give 54 here and 53 there.
int bottom(DepartmentControl* pBox)
{
    return pBox->pos(false).y() + pBox->size(false).height();
}

int middle(DepartmentControl* pBox)
{
    return pBox->pos(false).y() + pBox->size(false).height() / 2;
}

QString describe(const QVector<QLine>& rLines)
{
    QStringList strList;
    for (const QLine& rLine : rLines)
        strList << QStringLiteral("(%1,%2)-(%3,%4)").arg(rLine.x1()).arg(rLine.y1()).arg(rLine.x2()).arg(rLine.y2());
    return strList.join(QLatin1Char(' '));
}
} // namespace

void TestChartPainting::emptyChartShowsTheNoticeCentred_data()
{
    QTest::addColumn<int>("iZoom");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
}

void TestChartPainting::emptyChartShowsTheNoticeCentred()
{
    QFETCH(int, iZoom);
    ChartFixture f;
    DepartmentGraph* pGraph = f.chart();
    QVERIFY(pGraph->setZoomFactor(iZoom, false));
    const QImage aImage = paintCanvas(f.canvas());
    QRect aText;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
        {
            // The notice is found by its blue tint: blue must exceed red and green by more than
            // 40. The background of 252, 237, 198 has less blue than red, so it cannot match.
            const QColor aColor = aImage.pixelColor(x, y);
            if (aColor.blue() > aColor.red() + 40 && aColor.blue() > aColor.green() + 40)
                aText |= QRect(x, y, 1, 1);
        }
    QVERIFY(!aText.isEmpty());
    // Nothing else is painted.
    const QRect aAround = aText.adjusted(-3, -3, 3, 3);
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (!aAround.contains(x, y))
                QCOMPARE(aImage.pixelColor(x, y), QColor(252, 237, 198));
    // Centred across the window at every zoom; the baseline stands at the
    // middle less the text's height.
    QVERIFY2(qAbs(aText.center().x() - aImage.width() / 2) <= 3 * iZoom / 100,
             qPrintable(QStringLiteral("%1 of %2").arg(aText.center().x()).arg(aImage.width())));
    QVERIFY(aText.bottom() <= aImage.height() / 2 + 4);
    QVERIFY(aText.top() >= aImage.height() / 2 - 3 * aText.height());
}

void TestChartPainting::collapsedDepartmentShowsItsStub_data()
{
    // The arrangements travel as int and are cast back to their enums in the test. In the last row
    // the middle department is collapsed instead of the top, and its stub is expected at the right
    // edge instead of below.
    QTest::addColumn<int>("iGraphAlignment");
    QTest::addColumn<int>("iTopAlignment");
    QTest::addColumn<bool>("bCollapseMiddle");
    QTest::addColumn<bool>("bRightStub");
    QTest::newRow("side by side, top collapsed") << 1 << int(SDA_FOLLOW_GRAPH) << false << false;
    QTest::newRow("mixed, top collapsed") << 4 << int(SDA_FOLLOW_GRAPH) << false << false;
    QTest::newRow("one below, top collapsed") << 4 << int(SDA_BELOW_EACH_OTHER) << false << false;
    QTest::newRow("one below, middle collapsed") << 4 << int(SDA_BELOW_EACH_OTHER) << true << true;
}

void TestChartPainting::collapsedDepartmentShowsItsStub()
{
    QFETCH(int, iGraphAlignment);
    QFETCH(int, iTopAlignment);
    QFETCH(bool, bCollapseMiddle);
    QFETCH(bool, bRightStub);
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(ENUM_DEPARTMENT_GRAPH_ALIGNMENT(iGraphAlignment));
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pMiddle = f.department(QStringLiteral("Middle"), pTop);
    f.department(QStringLiteral("Low 1"), pMiddle);
    f.department(QStringLiteral("Low 2"), pMiddle);
    pTop->setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT(iTopAlignment), false);
    f.expandAll();
    DepartmentControl* pCollapsed = f.box(bCollapseMiddle ? pMiddle : pTop);
    pCollapsed->setShowSubDepartments(false, false);
    // Laid out again after the collapse, so that the positions and lines read next belong to the
    // chart with one box collapsed.
    f.canvas()->arrange(nullptr, false);

    const QVector<QLine> aLines = collect(f.canvas());
    const QPoint aPos = pCollapsed->pos(false);
    const QSize aSize = pCollapsed->size(false);
    // A right stub leaves the edge at half height and is 7 long; the other leaves the bottom
    // centre and is 10 long. A box at x 20 and 120 wide gives a right stub from x 140 to 147.
    const QLine aStub = bRightStub ? QLine(aPos.x() + aSize.width(), middle(pCollapsed),
                                           aPos.x() + aSize.width() + 7, middle(pCollapsed))
                                   : QLine(centreX(pCollapsed), bottom(pCollapsed), centreX(pCollapsed),
                                           bottom(pCollapsed) + 10);
    QVERIFY2(aLines.contains(aStub), qPrintable(describe(aLines)));
    // Nothing below the collapsed box.
    const int iLowest = bCollapseMiddle ? bottom(pCollapsed) : bottom(pCollapsed) + 10;
    // The larger y counts, since a line may be stored from its lower end up. With a stub below the
    // box, its 10 pixels are allowed for.
    for (const QLine& rLine : aLines)
        QVERIFY2(std::max(rLine.y1(), rLine.y2()) <= iLowest, qPrintable(describe(aLines)));
    // Below each other: the top's trunk and the middle's stub toward it.
    QCOMPARE(aLines.size(), bCollapseMiddle ? 3 : 1);
}

void TestChartPainting::singleSubDepartmentBus()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pOnly = f.department(QStringLiteral("The only sub-department with a long name"), pTop);
    f.chart();
    const QVector<QLine> aLines = collect(f.canvas());
    DepartmentControl* pTopBox = f.box(pTop);
    DepartmentControl* pOnlyBox = f.box(pOnly);
    // A single sub-department still gets a trunk, a bus and a drop; the bus bridges the gap
    // between the two centres. It is expected 10 below the parent's box.
    const int iBus = bottom(pTopBox) + 10;
    QVERIFY2(aLines.contains(QLine(centreX(pTopBox), bottom(pTopBox), centreX(pTopBox), iBus)),
             qPrintable(describe(aLines)));
    // QLine compares its ends in order, so the bus must be given from the sub-department to the
    // parent, the direction in which the canvas stores it; the reverse would not be found.
    QVERIFY2(aLines.contains(QLine(centreX(pOnlyBox), iBus, centreX(pTopBox), iBus)), qPrintable(describe(aLines)));
    QVERIFY2(aLines.contains(QLine(centreX(pOnlyBox), iBus, centreX(pOnlyBox), pOnlyBox->pos(false).y())),
             qPrintable(describe(aLines)));
    QCOMPARE(aLines.size(), 3);
}

void TestChartPainting::staffTrunkMeetsTheBus_data()
{
    QTest::addColumn<int>("iDifY");
    QTest::newRow("20") << 20;
    QTest::newRow("30") << 30;
}

void TestChartPainting::staffTrunkMeetsTheBus()
{
    QFETCH(int, iDifY);
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    DepartmentGraph::setDefaultDifY(iDifY);
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pStaff1 = f.department(QStringLiteral("Staff 1"), pTop, true);
    Department* pStaff2 = f.department(QStringLiteral("Staff 2"), pTop, true);
    Department* pA = f.department(QStringLiteral("A"), pTop);
    Department* pB = f.department(QStringLiteral("B"), pTop);
    f.chart();
    DepartmentControl* pTopBox = f.box(pTop);
    DepartmentControl* pLowestStaff = pTopBox->getLowestStaffDepartment(false);
    QVERIFY(pLowestStaff == f.box(pStaff1) || pLowestStaff == f.box(pStaff2));
    // Half the vertical distance less 2, counted from the lowest staff box: 20 gives 8, 30 gives
    // 13. Trunk and bus must agree on this row, or there would be a gap or an overshoot where they
    // meet.
    const int iMeet = bottom(pLowestStaff) + iDifY / 2 - 2;
    const QVector<QLine> aLines = collect(f.canvas());
    QVERIFY2(aLines.contains(QLine(centreX(pTopBox), bottom(pTopBox), centreX(pTopBox), iMeet)),
             qPrintable(describe(aLines)));
    QVERIFY2(aLines.contains(QLine(centreX(f.box(pA)), iMeet, centreX(f.box(pB)), iMeet)),
             qPrintable(describe(aLines)));
    if (iDifY == 20)
        QCOMPARE(iMeet, bottom(pLowestStaff) + 8);
    // The staff stubs are drawn at once, not collected.
    QCOMPARE(aLines.size(), 4);
}

void TestChartPainting::staffConnectorsAreDotted()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pStaff = f.department(QStringLiteral("Staff"), pTop, true);
    f.department(QStringLiteral("Staff 2"), pTop, true);
    f.department(QStringLiteral("A"), pTop);
    f.department(QStringLiteral("B"), pTop);
    f.chart();
    DepartmentControl* pBox = f.box(pStaff);
    QVERIFY(pBox->isArrangedOnTheLeftOfTheParent(false));
    const QImage aImage = paintCanvas(f.canvas());
    const int y = middle(pBox);
    // Starts off the edge to keep the box's border and shadow out of the sample. Nine pixels are
    // counted, x0 + 1 to x0 + 9; a solid line would give nine dark ones and no light ones, a
    // missing line the opposite.
    const int x0 = pBox->pos(false).x() + pBox->size(false).width() + 5;
    int iDark = 0;
    int iLight = 0;
    for (int x = x0 + 1; x < x0 + 10; ++x)
        (qGray(aImage.pixel(x, y)) < 100 ? iDark : iLight) += 1;
    QVERIFY2(iDark >= 2 && iLight >= 2, qPrintable(QStringLiteral("%1 dark, %2 light").arg(iDark).arg(iLight)));
}

void TestChartPainting::darkBackgroundGivesWhiteLines()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("A"), pTop);
    f.department(QStringLiteral("B"), pTop);
    f.chart();
    // The pen follows the background. It is checked by itself and again through a painted pixel,
    // since the pen could be right and yet not be used.
    f.canvas()->setBkdBrush(QBrush(QColor(20, 20, 60)));
    QCOMPARE(f.canvas()->getLinePen().color(), QColor(Qt::white));
    const QImage aImage = paintCanvas(f.canvas());
    DepartmentControl* pTopBox = f.box(pTop);
    // On the trunk, between the box's shadow and the field.
    QCOMPARE(aImage.pixelColor(centreX(pTopBox), bottom(pTopBox) + 4), QColor(Qt::white));
}

void TestChartPainting::belowEachOtherColumnLines()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_BELOW_EACH_OTHER);
    Department* pTop = f.department(QStringLiteral("Top"));
    Department* pA = f.department(QStringLiteral("A"), pTop);
    Department* pB = f.department(QStringLiteral("B"), pTop);
    f.chart();
    const QVector<QLine> aLines = collect(f.canvas());
    DepartmentControl* pTopBox = f.box(pTop);
    DepartmentControl* pABox = f.box(pA);
    DepartmentControl* pBBox = f.box(pB);
    // The column runs 7 to the left of the sub-departments. Three pieces are expected: from the
    // parent's right edge to the column, down the column from A's middle to B's, and from B's left
    // edge back to it.
    const int xc = pABox->pos(false).x() - 7;
    QVERIFY2(aLines.contains(QLine(pTopBox->pos(false).x() + pTopBox->size(false).width(), middle(pTopBox), xc,
                                   middle(pTopBox))),
             qPrintable(describe(aLines)));
    QVERIFY2(aLines.contains(QLine(xc, middle(pABox), xc, middle(pBBox))), qPrintable(describe(aLines)));
    QVERIFY2(aLines.contains(QLine(pBBox->pos(false).x(), middle(pBBox), xc, middle(pBBox))),
             qPrintable(describe(aLines)));
}

void TestChartPainting::busRunsBelowTheCardsBesideTheBox()
{
    ChartFixture f;
    DepartmentGraph::setDefaultAlignment(DGA_SIDE_BY_SIDE);
    Department* pTop = f.department(QStringLiteral("Production"));
    QList<Department*> aListSubs;
    for (int i = 0; i < 4; ++i)
        aListSubs << f.department(QStringLiteral("Production department number %1").arg(i), pTop);
    for (int i = 0; i < 8; ++i)
        pTop->addMember(f.person(QStringLiteral("Member"), QStringLiteral("Number %1").arg(i)), true, false);
    f.chart();
    f.expandAll();
    DepartmentControl* pTopBox = f.box(pTop);
    // The rest of the test makes sense just for cards in a column beside the box, so that
    // placement is checked first.
    QCOMPARE(int(pTopBox->whereToShowMembers(false)), int(MA_RIGHT));
    QCOMPARE(pTopBox->getBusinessCards().size(), 8);
    QRect aCards;
    for (const BusinessCardControl* pCard : pTopBox->getBusinessCards())
        aCards = aCards.united(QRect(pCard->pos(false), pCard->size(false)));
    int iTopOfSubs = INT_MAX;
    for (Department* pSub : aListSubs)
        iTopOfSubs = qMin(iTopOfSubs, f.box(pSub)->pos(false).y());
    // The cards reach down past the place the bus would take.
    QVERIFY(aCards.bottom() > bottom(pTopBox) + 10);
    QVERIFY(aCards.bottom() < iTopOfSubs);

    const QVector<QLine> aLines = collect(f.canvas());
    // No connector runs through the card column.
    for (const QLine& rLine : aLines)
    {
        // normalized() puts the ends in order, because a line may be stored from right to left. A
        // vertical line gives a rectangle of width 1, since QRect counts both end pixels. The card
        // area is widened by 1 so that a line touching its right or lower edge counts as a hit.
        const QRect aLine = QRect(rLine.p1(), rLine.p2()).normalized();
        QVERIFY2(!aLine.intersects(aCards.adjusted(0, 0, 1, 1)) || (aLine.width() <= 1 && aLine.left() < aCards.left()),
                 qPrintable(describe(aLines)));
    }
    // The trunk goes down to the bus below the cards, the bus joins the
    // outer sub-departments, and each drop meets its box.
    int iBus = -1;
    // The bus is recognised as the horizontal line starting at the centre of the first
    // sub-department. If none is found, iBus stays -1 and the check against the cards' bottom
    // fails.
    for (const QLine& rLine : aLines)
        if (rLine.y1() == rLine.y2() && rLine.x1() == centreX(f.box(aListSubs.first())))
            iBus = rLine.y1();
    QVERIFY2(iBus > aCards.bottom() && iBus < iTopOfSubs, qPrintable(describe(aLines)));
    QVERIFY2(aLines.contains(QLine(centreX(pTopBox), bottom(pTopBox), centreX(pTopBox), iBus)),
             qPrintable(describe(aLines)));
    // Relies on the sub-departments standing left to right in the order they were added, so that
    // first and last are the outer ones.
    QVERIFY2(aLines.contains(QLine(centreX(f.box(aListSubs.first())), iBus, centreX(f.box(aListSubs.last())), iBus)),
             qPrintable(describe(aLines)));
    for (Department* pSub : aListSubs)
        QVERIFY2(aLines.contains(QLine(centreX(f.box(pSub)), iBus, centreX(f.box(pSub)), f.box(pSub)->pos(false).y())),
                 qPrintable(describe(aLines)));
}
