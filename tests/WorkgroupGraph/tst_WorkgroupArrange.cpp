/*
 * Places workgroups at known positions, opens their graph, runs an arrangement and compares the
 * resulting positions; the last tests look at the wedges drawn between parents and sub-workgroups.
 * Expected places are mostly computed from the real box sizes, because those can depend on the
 * font, with a margin of 8 and default gaps of 15 across and 30 down. Opening a graph can itself
 * move boxes or ask a question, so answers are queued before the call that asks. A workgroup at
 * (0,0) counts as unplaced, which is why tests that want a quiet start use other positions.
 */
#include "tst_WorkgroupArrange.h"

#include "WorkgroupFixture.h"

#include "../support/TestSupport.h"

#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupLine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QtTest>

// Qt Test calls this before each test function and again before each data row, so no row sees the
// settings of another.
void TestWorkgroupArrange::init()
{
    TestSupport::resetSettings();
}

// With no workgroup placed at all, opening arranges them without a question, sub-workgroups to the
// right of their parents.
void TestWorkgroupArrange::opensUnplacedInAColumn()
{
    WorkgroupFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"));
    Workgroup* pA1 = f.workgroup(QStringLiteral("A1"), {QStringLiteral("A")});
    Workgroup* pB = f.workgroup(QStringLiteral("B"));
    f.graph();
    QVERIFY(TestSupport::prompts().records().isEmpty());
    const int h = f.box(pA)->getSize().height();
    QCOMPARE(pA->getPosition(), QPoint(8, 8));
    // A1 stands beside its parent: 8 + box width + gap 15 = 153, which means a box 130 wide.
    QCOMPARE(pA1->getPosition(), QPoint(153, 8));
    // B starts below A's box: 8 + h + the vertical gap of 30.
    QCOMPARE(pB->getPosition(), QPoint(8, 38 + h));
    // A position given on opening is a change that has to be saved.
    QVERIFY(pB->isDirty());
}

void TestWorkgroupArrange::asksForSeveralUnplaced_data()
{
    QTest::addColumn<bool>("bYes");
    QTest::newRow("yes arranges") << true;
    QTest::newRow("no stacks them") << false;
}

void TestWorkgroupArrange::asksForSeveralUnplaced()
{
    QFETCH(bool, bYes);
    WorkgroupFixture f;
    // One placed workgroup makes the difference to the test before: arranging would now move it
    // too, so the user is asked.
    f.workgroup(QStringLiteral("Placed"), {}, QPoint(400, 300));
    Workgroup* pU1 = f.workgroup(QStringLiteral("U1"));
    Workgroup* pU2 = f.workgroup(QStringLiteral("U2"));
    // The question comes up while the graph is being built, so the answer has to be waiting before
    // f.graph().
    TestSupport::prompts().queueButton(bYes ? QMessageBox::Yes : QMessageBox::No);
    f.graph();
    QCOMPARE(TestSupport::prompts().records().size(), 1);
    QCOMPARE(TestSupport::prompts().records().at(0).strTitle, QStringLiteral("Arrange Workgroups?"));
    if (bYes)
    {
        QCOMPARE(pU1->getPosition().x(), 8);
        QVERIFY(pU2->getPosition().y() > pU1->getPosition().y());
    }
    else
    {
        // After No the boxes are stacked at x 0 without margin or gap, so the second starts
        // exactly one box height down.
        QCOMPARE(pU1->getPosition(), QPoint(0, 0));
        QCOMPARE(pU2->getPosition(), QPoint(0, f.box(pU1)->getSize().height()));
    }
}

// A single unplaced workgroup beside placed ones causes no question and moves nothing; it simply
// stays at (0,0).
void TestWorkgroupArrange::oneUnplacedStandsAtTheOrigin()
{
    WorkgroupFixture f;
    Workgroup* pPlaced = f.workgroup(QStringLiteral("Placed"), {}, QPoint(400, 300));
    Workgroup* pNew = f.workgroup(QStringLiteral("New"));
    f.graph();
    QVERIFY(TestSupport::prompts().records().isEmpty());
    QCOMPARE(pNew->getPosition(), QPoint(0, 0));
    QCOMPARE(pPlaced->getPosition(), QPoint(400, 300));
}

void TestWorkgroupArrange::multipleRowsBreakAtTheScreen()
{
    WorkgroupFixture f;
    QList<Workgroup*> aList;
    // No position here is (0,0), so opening asks nothing. The padded numbers make the sorted order
    // W00 to W29 equal to the order of the list.
    for (int i = 0; i < 30; ++i)
        aList.append(f.workgroup(QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')), {}, QPoint(5, 5 + i)));
    f.graph();
    QVERIFY(f.canvas()->arrangeInMultipleRows());
    const int iLimit = QGuiApplication::primaryScreen()->geometry().width();
    const int w = f.box(aList.at(0))->getSize().width();
    const int h = f.box(aList.at(0))->getSize().height();
    // The box that passes the screen's width stays in its row.
    int iFirstInSecondRow = -1;
    int x = 8;
    // Retraces the row by adding box width and gap. With a screen 1000 wide and boxes of 130, x
    // runs 153, 298 and so on to 878 and then 1023, so the seventh box is the last in its row and
    // index 7 opens the second.
    for (int i = 0; i < aList.size(); ++i)
    {
        x += 15 + w;
        if (x > iLimit)
        {
            iFirstInSecondRow = i + 1;
            break;
        }
    }
    // The value is still -1 if the screen is too wide for a break; the check ends the test before
    // it is used as an index.
    QVERIFY(iFirstInSecondRow > 0);
    QCOMPARE(aList.at(iFirstInSecondRow - 1)->getPosition().y(), 8);
    // Rows follow each other without a vertical gap, so the second starts at 8 + h.
    QCOMPARE(aList.at(iFirstInSecondRow)->getPosition(), QPoint(8, 8 + h));
    QCOMPARE(aList.at(1)->getPosition(), QPoint(8 + w + 15, 8));
}

void TestWorkgroupArrange::selectedInOneColumn_data()
{
    QTest::addColumn<int>("iDifY");
    QTest::newRow("distance 15") << 15;
    QTest::newRow("distance 0") << 0;
}

// Selected boxes move to the left edge while unselected ones stay and have to be avoided.
void TestWorkgroupArrange::selectedInOneColumn()
{
    QFETCH(int, iDifY);
    WorkgroupFixture f;
    Workgroup* pFixed = f.workgroup(QStringLiteral("Fixed"), {}, QPoint(8, 8));
    Workgroup* pSel = f.workgroup(QStringLiteral("Sel"), {}, QPoint(500, 500));
    f.graph()->iDifY = iDifY;
    pSel->setSelected(true, false, true, false);
    QVERIFY(f.canvas()->arrangeToTheLeft(true));
    const int h = f.box(pFixed)->getSize().height();
    QCOMPARE(pFixed->getPosition(), QPoint(8, 8));
    QCOMPARE(pSel->getPosition().x(), 8);
    // The first y from 8 on, in steps of the distance (at least 1), that
    // clears the unselected box.
    const int iStep = qMax(1, iDifY);
    int y = 8;
    // The result depends on where the steps fall. For boxes 65 high and a distance of 15, y runs
    // 8, 23, 38, 53, 68, all overlapping, and ends at 83. For distance 0 it ends at 8 + 65 = 73,
    // directly below the fixed box.
    while (QRect(QPoint(8, y), f.box(pSel)->getSize()).intersects(QRect(QPoint(8, 8), f.box(pFixed)->getSize())))
        y += iStep;
    QCOMPARE(pSel->getPosition().y(), y);
    QVERIFY(pSel->getPosition().y() >= 8 + h);
}

void TestWorkgroupArrange::freeSpaceToTheRight_data()
{
    QTest::addColumn<int>("iZoom");
    QTest::newRow("zoom 100") << 100;
    QTest::newRow("zoom 200") << 200;
}

// Mouse positions come in zoomed pixels, but workgroup positions are kept unzoomed, so the
// expected places are the same in both rows.
void TestWorkgroupArrange::freeSpaceToTheRight()
{
    QFETCH(int, iZoom);
    WorkgroupFixture f;
    Workgroup* pLeft = f.workgroup(QStringLiteral("Left"), {}, QPoint(100, 20));
    Workgroup* pRight = f.workgroup(QStringLiteral("Right"), {}, QPoint(400, 20));
    WorkgroupGraph* pGraph = f.graph();
    QVERIFY(pGraph->setZoomFactor(iZoom));
    WorkgroupGraphWorkspace* pCanvas = f.canvas();
    // Whole-number division is enough because the rows use multiples of 100.
    const int k = iZoom / 100;
    // The click at x 300 of the graph, as the mouse gives it.
    pCanvas->setMousePressPos(QPoint(300 * k, 50 * k));
    pCanvas->addFreeSpaceToTheRight();
    QVERIFY(pCanvas->getFreeSpaceSplitter());
    pCanvas->addFreeSpaceHdl(45 * k, 1);
    QCOMPARE(pRight->getPosition(), QPoint(445, 20));
    // The handler gets the distance from the start of the drag, not from its last call: 60 gives
    // 400 + 60 = 460 and not 445 + 60 = 505.
    pCanvas->addFreeSpaceHdl(60 * k, 1);
    QCOMPARE(pRight->getPosition(), QPoint(460, 20));
    // The box to the left of the click stays where it is.
    QCOMPARE(pLeft->getPosition(), QPoint(100, 20));
}

void TestWorkgroupArrange::levelsApartByVerticalDistance()
{
    WorkgroupFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), {}, QPoint(5, 5));
    Workgroup* pSub = f.workgroup(QStringLiteral("Sub"), {QStringLiteral("Top")}, QPoint(5, 500));
    WorkgroupGraph* pGraph = f.graph();
    // The two distances differ, so using the horizontal one between levels would show: the
    // sub-workgroup has to be 25 below its parent's box, not 40.
    pGraph->iDifX = 40;
    pGraph->iDifY = 25;
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(f.canvas()->arrangeHierarchicallyLeftToRight(true));
    QCOMPARE(pTop->getPosition().y(), 8);
    QCOMPARE(pSub->getPosition().y(), 8 + f.box(pTop)->getSize().height() + 25);
}

// Each parent stands in the middle above its sub-tree, and the next top-level workgroup starts
// where the widest level of that sub-tree ends.
void TestWorkgroupArrange::rowHierarchyCentresParent()
{
    WorkgroupFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), {}, QPoint(5, 5));
    Workgroup* pWide = f.workgroup(QStringLiteral("Wide"), {QStringLiteral("Top")}, QPoint(5, 500));
    Workgroup* pNext = f.workgroup(QStringLiteral("Zed"), {}, QPoint(600, 5));
    // Ten members make this box wider than its parent's, which is what pushes the parent to the
    // right.
    f.members(pWide, 10);
    f.graph();
    QVERIFY(f.canvas()->arrangeHierarchicallyLeftToRight(false));
    const int wTop = f.box(pTop)->getSize().width();
    const int wWide = f.box(pWide)->getSize().width();
    QVERIFY(wWide > wTop);
    QCOMPARE(pWide->getPosition().x(), 8);
    // For widths 240 and 130 this gives (8 + 240 - 130 + 8) / 2 = 63, so both boxes have their
    // centre at 128. The lower limit keeps a parent at the margin if it is wider than its
    // sub-tree.
    QCOMPARE(pTop->getPosition().x(), std::max(8, (8 + wWide - wTop + 8) >> 1));
    // The neighbour clears the wide sub-workgroup, not just the parent: with the widths above, 8 +
    // 240 + 15 = 263.
    QCOMPARE(pNext->getPosition().x(), 8 + wWide + 15);
}

// The arrangement goes down a limited number of levels. In a chain of 103 workgroups, those at
// levels 101 and 102, counted from 0, are not moved.
void TestWorkgroupArrange::deepLevelsKeepTheirPlaces()
{
    WorkgroupFixture f;
    QStringList strListParent;
    QList<Workgroup*> aChain;
    for (int i = 0; i <= 102; ++i)
    {
        // Each link has a position of its own, so an untouched one can be recognised: L101 has to
        // be still at (1101,1101).
        aChain.append(f.workgroup(QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')), strListParent,
                                  QPoint(1000 + i, 1000 + i)));
        // The workgroup just made is the only parent of the next one; the first gets an empty list
        // and so is the top.
        strListParent = QStringList(aChain.last()->getName(false, false, false));
    }
    f.graph();
    QVERIFY(f.canvas()->arrangeHierarchicallyLeftToRight(false));
    QCOMPARE(aChain.at(0)->getPosition().y(), 8);
    QCOMPARE(aChain.at(101)->getPosition(), QPoint(1101, 1101));
    QCOMPARE(aChain.at(102)->getPosition(), QPoint(1102, 1102));
}

// The point is that both arrangements return at all: following sub-workgroups from Root leads to
// A, B and A again.
void TestWorkgroupArrange::cyclicParentsEnd()
{
    WorkgroupFixture f;
    Workgroup* pRoot = f.workgroup(QStringLiteral("Root"), {}, QPoint(5, 5));
    Workgroup* pA = f.workgroup(QStringLiteral("A"), {QStringLiteral("Root")}, QPoint(5, 100));
    Workgroup* pB = f.workgroup(QStringLiteral("B"), {QStringLiteral("A")}, QPoint(5, 200));
    // A loop as a loaded file can hold it: A below B as well.
    pA->appendParentWorkgroup(pB);
    f.graph();
    QVERIFY(f.canvas()->arrangeHierarchicallyTopToBottom(false));
    QVERIFY(f.canvas()->arrangeHierarchicallyLeftToRight(false));
    QCOMPARE(pRoot->getPosition().y(), 8);
    // The loop must not cost either workgroup its box.
    QVERIFY(f.box(pA) && f.box(pB));
}

// In the graph of one workgroup, the left-to-right arrangement puts its sub-workgroups in the same
// row instead of on a level below.
void TestWorkgroupArrange::graphOfASubWorkgroupInOneRow()
{
    WorkgroupFixture f;
    f.workgroup(QStringLiteral("Parent"), {}, QPoint(5, 5));
    Workgroup* pMid = f.workgroup(QStringLiteral("Mid"), {QStringLiteral("Parent")}, QPoint(5, 100));
    Workgroup* pLow = f.workgroup(QStringLiteral("Low"), {QStringLiteral("Mid")}, QPoint(5, 200));
    f.graph(pMid);
    // Parent is above the chosen workgroup and gets no box; only Mid and Low are shown.
    QCOMPARE(f.canvas()->getWorkgroupControls().size(), 2);
    QVERIFY(f.canvas()->arrangeHierarchicallyLeftToRight(false));
    QCOMPARE(pMid->getPosition().y(), 8);
    QCOMPARE(pLow->getPosition().y(), 8);
}

void TestWorkgroupArrange::columnHierarchySiblings()
{
    WorkgroupFixture f;
    Workgroup* pR = f.workgroup(QStringLiteral("R"), {}, QPoint(5, 5));
    Workgroup* pS = f.workgroup(QStringLiteral("S"), {QStringLiteral("R")}, QPoint(5, 100));
    Workgroup* pT = f.workgroup(QStringLiteral("T"), {}, QPoint(5, 200));
    f.graph();
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    QVERIFY(f.canvas()->arrangeHierarchicallyTopToBottom(true));
    const QSize s = f.box(pR)->getSize();
    QCOMPARE(pR->getPosition(), QPoint(8, 8));
    QCOMPARE(pS->getPosition(), QPoint(8 + s.width() + 15, 8));
    // T starts below the whole sub-tree of R, which here is one box high because S stands beside
    // R.
    QCOMPARE(pT->getPosition(), QPoint(8, 8 + s.height() + 30));
}

// The positions every arrangement gives a graph with the shapes where a
// faster arrangement could go astray: sub-trees wider than their parents,
// a workgroup with two parents, a parent loop without a top-level
// workgroup, boxes of different sizes. They were taken from the
// arrangements as they stood before their speed was worked on; any change
// of an arrangement keeps them.
void TestWorkgroupArrange::arrangementsKeepTheirPositions_data()
{
    // The boxes get 10 wider with each member from a base of 120, so Alpha with two is 140 wide
    // and Gamma Wide with twelve is 240. The expected places below can be recomputed from that and
    // the gaps of 15 and 30.
    QTest::addColumn<QString>("strArrangement");
    QTest::addColumn<QString>("strPositions");
    // The standard arrangement leaves each box where the test put it, at 900 - 37 * i and 40 + 53
    // * i.
    QTest::newRow("standard")
        << "standard"
        << "Alpha 900,40; Alpha One 863,93; Alpha Two 826,146; Alpha Two A 789,199; "
           "Alpha Two B 752,252; Beta 715,305; Gamma 678,358; Gamma Wide 641,411; "
           "Gamma Wide Leaf 604,464; Loop A 567,517; Loop B 530,570; Multi 493,623";
    // Multi has two parents and ends up in the column beside Gamma, the later one, at x 153. The
    // loop cannot be reached from a top-level workgroup, so both of its boxes keep their starting
    // places.
    QTest::newRow("one column, with hierarchy")
        << "column+hier"
        << "Alpha 8,8; Alpha One 163,8; Alpha Two 163,83; Alpha Two A 368,83; "
           "Alpha Two B 368,160; Beta 8,347; Gamma 8,422; Gamma Wide 153,422; "
           "Gamma Wide Leaf 408,422; Loop A 567,517; Loop B 530,570; Multi 153,527";
    // Here Multi stays in Alpha's sub-tree, and the two loop boxes join the top row. The tallest
    // box of a level sets the start of the next: 8 + 52 + 30 = 90 because of Loop A, then 90 + 75
    // + 30 = 195 because of Gamma Wide.
    QTest::newRow("one row, with hierarchy")
        << "row+hier"
        << "Alpha 220,8; Alpha One 8,90; Alpha Two 180,90; Alpha Two A 143,195; "
           "Alpha Two B 288,195; Beta 588,8; Gamma 778,8; Gamma Wide 723,90; "
           "Gamma Wide Leaf 763,195; Loop A 978,8; Loop B 1143,8; Multi 423,90";
    // Hierarchy plays no part: the boxes follow in order of name, each one box width and 15
    // further on, as in 8 + 140 + 15 = 163.
    QTest::newRow("one row, flat")
        << "row"
        << "Alpha 8,8; Alpha One 163,8; Alpha Two 298,8; Alpha Two A 503,8; "
           "Alpha Two B 648,8; Beta 783,8; Gamma 918,8; Gamma Wide 1063,8; "
           "Gamma Wide Leaf 1318,8; Loop A 1493,8; Loop B 1658,8; Multi 1793,8";
    QTest::newRow("one column, flat")
        << "column"
        << "Alpha 8,8; Alpha One 8,88; Alpha Two 8,163; Alpha Two A 8,255; "
           "Alpha Two B 8,332; Beta 8,407; Gamma 8,482; Gamma Wide 8,559; "
           "Gamma Wide Leaf 8,664; Loop A 8,749; Loop B 8,831; Multi 8,906";
    // Only Alpha Two, Gamma Wide and Multi move. No other box stands at the left edge, so they are
    // simply stacked: 8 + 62 + 30 = 100 and 100 + 75 + 30 = 205.
    QTest::newRow("selected in one column")
        << "selected"
        << "Alpha 900,40; Alpha One 863,93; Alpha Two 8,8; Alpha Two A 789,199; "
           "Alpha Two B 752,252; Beta 715,305; Gamma 678,358; Gamma Wide 8,100; "
           "Gamma Wide Leaf 604,464; Loop A 567,517; Loop B 530,570; Multi 8,205";
    // Twelve boxes go four to a row, and the tallest box of a row decides where the next begins: 8
    // + 62 + 30 = 100 because of Alpha Two.
    QTest::newRow("square grid")
        << "grid"
        << "Alpha 8,8; Alpha One 163,8; Alpha Two 298,8; Alpha Two A 503,8; "
           "Alpha Two B 8,100; Beta 143,100; Gamma 278,100; Gamma Wide 423,100; "
           "Gamma Wide Leaf 8,205; Loop A 183,205; Loop B 348,205; Multi 483,205";
}

void TestWorkgroupArrange::arrangementsKeepTheirPositions()
{
    QFETCH(QString, strArrangement);
    QFETCH(QString, strPositions);
    WorkgroupFixture f;
    struct Shape
    {
        const char* pszName;
        QStringList strListParents;
        int iMembers;
    };
    // The order matters twice: parents come before their sub-workgroups, since the fixture looks
    // them up by name, and the indexes used further down point into this list.
    const QList<Shape> aShapes{{"Alpha", {}, 2},
                               {"Alpha One", {"Alpha"}, 0},
                               {"Alpha Two", {"Alpha"}, 7},
                               {"Alpha Two A", {"Alpha Two"}, 1},
                               {"Alpha Two B", {"Alpha Two"}, 0},
                               {"Beta", {}, 0},
                               {"Gamma", {}, 1},
                               {"Gamma Wide", {"Gamma"}, 12},
                               {"Gamma Wide Leaf", {"Gamma Wide"}, 4},
                               {"Loop A", {}, 3},
                               {"Loop B", {"Loop A"}, 0},
                               {"Multi", {"Alpha", "Gamma"}, 3}};
    QList<Workgroup*> aList;
    for (int i = 0; i < aShapes.size(); ++i)
    {
        // Going down the list, boxes move to the left and down, so an arrangement sorting by x
        // instead of by name would give other results.
        aList.append(f.workgroup(QString::fromLatin1(aShapes.at(i).pszName), aShapes.at(i).strListParents,
                                 QPoint(900 - 37 * i, 40 + 53 * i)));
        f.members(aList.last(), aShapes.at(i).iMembers);
    }
    // The loop: "Loop A" below "Loop B" as well.
    aList.at(9)->appendParentWorkgroup(aList.at(10));
    f.graph();
    // Sizes from the members only, not from the font.
    f.canvas()->setControlSize(QSize(120, 60), false);
    TestSupport::prompts().queueButton(QMessageBox::Yes);
    // The last branch takes whatever name is left, so a new row needs a branch of its own or it is
    // tested as the grid.
    if (strArrangement == QLatin1String("standard"))
        QVERIFY(f.canvas()->arrange(true, AM_STANDARD));
    else if (strArrangement == QLatin1String("column+hier"))
        QVERIFY(f.canvas()->arrangeHierarchicallyTopToBottom(false));
    else if (strArrangement == QLatin1String("row+hier"))
        QVERIFY(f.canvas()->arrangeHierarchicallyLeftToRight(false));
    else if (strArrangement == QLatin1String("row"))
        QVERIFY(f.canvas()->arrangeFlatInOneRow());
    else if (strArrangement == QLatin1String("column"))
        QVERIFY(f.canvas()->arrangeToTheLeft(false));
    else if (strArrangement == QLatin1String("selected"))
    {
        // The indexes stand for Alpha Two, Gamma Wide and Multi.
        for (int i : {2, 7, 11})
            f.box(aList.at(i))->setSelected(true, true);
        QVERIFY(f.canvas()->arrangeToTheLeft(true));
    }
    else
        QVERIFY(f.canvas()->arrangeWithoutHierarchy());
    // Lists all workgroups, moved or not, in the very format of the table, so that one comparison
    // covers both.
    QStringList strList;
    for (const Workgroup* pWorkgroup : qAsConst(aList))
        strList << QStringLiteral("%1 %2,%3")
                       .arg(pWorkgroup->getName(false, false, false))
                       .arg(pWorkgroup->getPosition().x())
                       .arg(pWorkgroup->getPosition().y());
    QCOMPARE(strList.join(QStringLiteral("; ")), strPositions);
}

// An arrangement keeps the wedges while the relations and the boxes stay:
// after each edit the wedges after "arrange" are those a fresh computation
// gives, in the same order.
void TestWorkgroupArrange::keptWedgesFollowTheRelations()
{
    WorkgroupFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), {}, QPoint(10, 10));
    Workgroup* pLeft = f.workgroup(QStringLiteral("Left"), {QStringLiteral("Top")}, QPoint(10, 200));
    Workgroup* pRight = f.workgroup(QStringLiteral("Right"), {QStringLiteral("Top")}, QPoint(300, 200));
    f.graph();
    WorkgroupGraphWorkspace* pCanvas = f.canvas();
    // Writes the wedges in the order of the canvas's list, because the order is part of what is
    // compared.
    const auto wedges = [pCanvas] {
        QStringList strList;
        for (const WorkgroupLine* pLine : pCanvas->getWorkgroupLines())
            strList << pLine->getParentWorkgroup()->getName(false, false, false) + QLatin1String(">") +
                           pLine->getSubWorkgroup()->getName(false, false, false);
        return strList.join(QLatin1Char(' '));
    };
    // The expected text is needed as well as the fresh computation: if both went wrong in the same
    // way, comparing them with each other would not show it.
    const auto arrangedAndFresh = [&](const QString& strExpected) {
        pCanvas->arrange(false, AM_STANDARD);
        const QString strKept = wedges();
        pCanvas->clearLineList();
        pCanvas->computeLines();
        return strKept == wedges() && strKept == strExpected;
    };
    QVERIFY(arrangedAndFresh(QStringLiteral("Top>Left Top>Right")));
    // Nothing has changed since the call before, so this is the plain case of wedges being kept.
    QVERIFY(arrangedAndFresh(QStringLiteral("Top>Left Top>Right")));
    // Adding or removing a parent leaves the number of boxes as it was, so a check of the boxes
    // alone would miss it.
    QVERIFY(pRight->insertParentWorkgroup(pLeft, false));
    QVERIFY(arrangedAndFresh(QStringLiteral("Left>Right Top>Left Top>Right")));
    pRight->removeParentWorkgroup(pTop);
    QVERIFY(arrangedAndFresh(QStringLiteral("Left>Right Top>Left")));
    // A new workgroup gets its box and its wedge.
    Workgroup* pNew = f.workgroup(QStringLiteral("Middle"), {QStringLiteral("Top")}, QPoint(600, 200));
    QVERIFY(pCanvas->insertNewWorkgroup(pNew, false));
    QVERIFY(arrangedAndFresh(QStringLiteral("Left>Right Top>Left Top>Middle")));
    // A box taken away takes its wedges.
    WorkgroupControl* pBox = f.box(pNew);
    // The box is detached by doDelete() before it is freed, and the next arrangement must not meet
    // a wedge that still refers to it.
    pBox->doDelete(false, true, false);
    delete pBox;
    QVERIFY(arrangedAndFresh(QStringLiteral("Left>Right Top>Left")));
    // A wedge cut by the user stays cut.
    pCanvas->cutRelation(pCanvas->getWorkgroupLines().first());
    // The first wedge was Left>Right. It must not come back even when the list is cleared and
    // computed anew.
    QVERIFY(arrangedAndFresh(QStringLiteral("Top>Left")));
}

// A wedge is a triangle whose base lies across the sub-workgroup's box and whose tip is the centre
// of the parent's box. The base is horizontal if the sub-workgroup is mainly below and vertical if
// it is mainly to the side.
void TestWorkgroupArrange::wedgeBases()
{
    WorkgroupFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), {}, QPoint(100, 10));
    Workgroup* pBelow = f.workgroup(QStringLiteral("Below"), {QStringLiteral("Top")}, QPoint(100, 300));
    Workgroup* pBeside = f.workgroup(QStringLiteral("Beside"), {QStringLiteral("Top")}, QPoint(600, 10));
    f.graph();
    const WorkgroupLine aDown(pTop, pBelow, f.canvas());
    const QRect r = f.box(pBelow)->getRect();
    const QPolygon aDownWedge = aDown.getPolygon();
    QCOMPARE(aDownWedge.size(), 3);
    QCOMPARE(aDownWedge.point(0), QPoint(r.left(), (r.top() + r.bottom()) >> 1));
    QCOMPARE(aDownWedge.point(1), QPoint(r.right(), (r.top() + r.bottom()) >> 1));
    QCOMPARE(aDownWedge.point(2), f.box(pTop)->getMiddlePoint(MPM_CENTRE, false));

    const WorkgroupLine aSide(pTop, pBeside, f.canvas());
    const QRect s = f.box(pBeside)->getRect();
    const QPolygon aSideWedge = aSide.getPolygon();
    // The vertical base is shortened at the top and shifted up by 10. For a box with top 10 and
    // height 50 it runs from 10 + 49 / 5 - 10 = 9 to 59 - 10 = 49.
    QCOMPARE(aSideWedge.point(0), QPoint((s.left() + s.right()) >> 1, s.top() + (s.height() - 1) / 5 - 10));
    QCOMPARE(aSideWedge.point(1), QPoint((s.left() + s.right()) >> 1, s.bottom() - 10));
    // The point tested is 20 below the middle of the edge that runs from the upper base point to
    // the tip.
    QVERIFY(aSide.isPointNearby((aSideWedge.point(0) + aSideWedge.point(2)) / 2 + QPoint(0, 20)));

    // An exact diagonal takes the vertical base too.
    const QPoint p = f.box(pTop)->getMiddlePoint(MPM_CENTRE, false);
    const QSize b = f.box(pBeside)->getSize();
    // Puts the centre of the box 300 to the right of and 300 below the parent's centre, so neither
    // direction is the larger.
    f.box(pBeside)->moveTo(QPoint(p.x() + 300 - (b.width() >> 1), p.y() + 300 - (b.height() >> 1)));
    const QRect d = f.box(pBeside)->getRect();
    // The line was made before the box moved, so its polygon has to be computed from the current
    // places on each call.
    QCOMPARE(aSide.getPolygon().point(1), QPoint((d.left() + d.right()) >> 1, d.bottom() - 10));
}

void TestWorkgroupArrange::wedgeWithoutBox()
{
    WorkgroupFixture f;
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), {}, QPoint(100, 10));
    Workgroup* pHidden = f.workgroup(QStringLiteral("Hidden"), {}, QPoint(100, 300));
    // The graph of Top alone gives Hidden no box, although both workgroups are in the database.
    f.graph(pTop);
    QVERIFY(!f.box(pHidden));
    const WorkgroupLine aLine(pTop, pHidden, f.canvas());
    // Without a box at one end there is no triangle, so hit test and drawing have to cope with an
    // empty polygon.
    QVERIFY(aLine.getPolygon().isEmpty());
    QVERIFY(!aLine.isPointNearby(QPoint(150, 200)));
    QImage aImage(50, 50, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    aLine.draw(&aPainter, false);
    // The painter has to be finished before the image is read.
    aPainter.end();
    QCOMPARE(aImage.pixelColor(25, 25), QColor(Qt::white));
}

// The wedge takes its colour from the background brush: darker on a light background, lighter on a
// darker one.
void TestWorkgroupArrange::wedgeColours()
{
    WorkgroupFixture f;
    // A lone workgroup at the origin is left there without a question, and both boxes then lie
    // within the 400 x 400 image.
    Workgroup* pTop = f.workgroup(QStringLiteral("Top"), {}, QPoint(0, 0));
    Workgroup* pSub = f.workgroup(QStringLiteral("Sub"), {QStringLiteral("Top")}, QPoint(0, 300));
    WorkgroupGraph* pGraph = f.graph();
    pGraph->setBkdBrush(QBrush(QColor(240, 240, 240)));
    const WorkgroupLine aLine(pTop, pSub, f.canvas());
    auto fill = [&aLine]() {
        QImage aImage(400, 400, QImage::Format_RGB32);
        aImage.fill(Qt::white);
        QPainter aPainter(&aImage);
        aLine.draw(&aPainter, false);
        aPainter.end();
        const QPolygon w = aLine.getPolygon();
        // The mean of the three corners is inside any triangle, so this pixel shows the filling
        // and not an edge.
        const QPoint c = (w.point(0) + w.point(1) + w.point(2)) / 3;
        return aImage.pixelColor(c);
    };
    // The factor 120 divides the brightness by 1.2, so 240 becomes 200.
    QCOMPARE(fill(), QColor(240, 240, 240).darker(120));
    pGraph->setBkdBrush(QBrush(QColor(100, 120, 140)));
    // The same line is drawn again, so the brush has to be read at drawing time. Here the
    // brightness is multiplied by 1.2, which takes the largest part from 140 to 168.
    QCOMPARE(fill(), QColor(100, 120, 140).lighter(120));
}
