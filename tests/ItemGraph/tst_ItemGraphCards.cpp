/*
 * Checks how the cards of a relation graph are placed, connected, pruned and hidden. A test
 * usually writes its settings, builds a GraphFixture, adds departments, persons or workgroups, and
 * then calls setItem() to make one of them the centre. From the root card it walks to the sub
 * cards and compares angles, plane points, strengths or lines with values worked out by hand. The
 * settings have to be written before the graph is made.
 */
#include "tst_ItemGraphCards.h"

#include "GraphFixture.h"

#include "../support/TestSupport.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSettings>

#include <cmath>

namespace
{
constexpr float PI = 3.14159265358979f;

// Writes every one of the listed switches, true for pKey and false for the others, so no default
// can add further cards. A key missing from the list would switch all of them off.
void showOnly(const char* pKey)
{
    QSettings aSettings;
    aSettings.beginGroup(QStringLiteral("ItemGraph"));
    for (const char* pShow : {"ShowPersons", "ShowMaterials", "ShowRoles", "ShowKeywords", "ShowCategories",
                              "ShowDepartments", "ShowWorkgroups", "ShowCountries", "ShowLanguages"})
        aSettings.setValue(QLatin1String(pShow), qstrcmp(pShow, pKey) == 0);
}

// The direction in which a card lies, in radians: its sector runs from start to end angle and the
// card sits in the middle of it.
float middle(const BusinessCardControlItemGraph* pCard)
{
    return (pCard->getStartAngle() + pCard->getEndAngle()) / 2.0f;
}

// Whether any pixel of the line's colour is in the rectangle.
bool hasColourIn(const QImage& rImage, const QRect& aRect, QRgb rgb)
{
    // The loops are clipped to the picture, so a rectangle reaching beyond it reads no pixel
    // outside, and one wholly outside gives false.
    for (int y = std::max(0, aRect.top()); y <= std::min(rImage.height() - 1, aRect.bottom()); ++y)
        for (int x = std::max(0, aRect.left()); x <= std::min(rImage.width() - 1, aRect.right()); ++x)
            if (rImage.pixel(x, y) == rgb)
                return true;
    return false;
}
} // namespace

// Qt Test calls this before each test function and before each data row, so settings written by
// one row don't reach the next.
void TestItemGraphCards::init()
{
    TestSupport::resetSettings();
}

void TestItemGraphCards::centreAngles_data()
{
    QTest::addColumn<int>("iCount");
    QTest::newRow("one sub card") << 1;
    QTest::newRow("two sub cards") << 2;
    QTest::newRow("five sub cards") << 5;
}

// Sub cards of the centre share the full circle evenly, and the middle of card i lies at i * 2 *
// PI / n. With five cards each gets 72 degrees; card 1 lies at 72 degrees, which on the ring of
// 130 is the point (40, 124).
void TestItemGraphCards::centreAngles()
{
    QFETCH(int, iCount);
    showOnly("ShowDepartments");
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    for (int i = 0; i < iCount; ++i)
        f.department(QStringLiteral("Top\\D%1").arg(i));
    QVERIFY(f.graph()->setItem(pTop));
    BusinessCardControlItemGraph* pRoot = f.root();
    QCOMPARE(pRoot->countSubBusinessCards(), iCount);
    // A single card is a case of its own: it gets the right half circle, not the full one the
    // formula below would give. Its middle is angle 0, hence the point (130, 0).
    if (iCount == 1)
    {
        BusinessCardControlItemGraph* pSub = pRoot->getSubBusinessCard(0);
        QCOMPARE(pSub->getStartAngle(), -PI / 2.0f);
        QCOMPARE(pSub->getEndAngle(), PI / 2.0f);
        QCOMPARE(pSub->getEllipsePoint(), QPoint(130, 0));
        return;
    }
    for (int i = 0; i < iCount; ++i)
    {
        BusinessCardControlItemGraph* pSub = pRoot->getSubBusinessCard(i);
        // Angles are compared with a small tolerance because they are float sums; the plane points
        // are rounded to whole pixels and compared exactly.
        QVERIFY(std::fabs(middle(pSub) - i * 2.0f * PI / iCount) < 1e-5f);
        QVERIFY(std::fabs(pSub->getEndAngle() - pSub->getStartAngle() - 2.0f * PI / iCount) < 1e-5f);
        const float m = i * 2.0f * PI / iCount;
        QCOMPARE(pSub->getEllipsePoint(), QPointF(130 * std::cos(m), 130 * std::sin(m)).toPoint());
    }
}

// Sub cards of an outer card share only the sector handed to computeAngles(). The sector is cut
// into one part more than there are cards, which leaves half a part free at either end and keeps
// neighbouring branches apart.
void TestItemGraphCards::outerCardAngles()
{
    showOnly("ShowDepartments");
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    for (const char* pName : {"Top\\A", "Top\\A\\X", "Top\\A\\Y", "Top\\A\\Z"})
        f.department(QLatin1String(pName));
    QVERIFY(f.graph()->setItem(pTop));
    BusinessCardControlItemGraph* pA = f.root()->getSubBusinessCard(0);
    QCOMPARE(f.subNames(pA), QStringList({"X", "Y", "Z"}));
    const float a = 0.25f;
    const float b = 1.25f;
    QVERIFY(pA->computeAngles(a, b));
    for (int i = 0; i < 3; ++i)
    {
        BusinessCardControlItemGraph* pSub = pA->getSubBusinessCard(i);
        // From 0.25 to 1.25 with three cards a part is 0.25: the middles are 0.5, 0.75 and 1.0.
        // The first card starts at 0.375 and the last one ends at 1.125.
        QVERIFY(std::fabs(middle(pSub) - (a + (i + 1) * (b - a) / 4)) < 1e-5f);
        QVERIFY(std::fabs(pSub->getEndAngle() - pSub->getStartAngle() - (b - a) / 4) < 1e-5f);
    }
    // The ring of level 2 has twice the radius.
    QVERIFY(pA->arrangeSubBusinessCards(true));
    // m is 0.5, the middle of the first sub card, so the expected point is (228, 125) after
    // rounding.
    const float m = a + (b - a) / 4;
    QCOMPARE(pA->getSubBusinessCard(0)->getEllipsePoint(), QPointF(260 * std::cos(m), 260 * std::sin(m)).toPoint());
}

// Each row starts at aPoint and walks iDistance: back towards aStart, or sideways if
// bPerpendicular is set. In the rows here aPoint is the same as aEnd.
void TestItemGraphCards::pixelOnLine_data()
{
    QTest::addColumn<QPoint>("aPoint");
    QTest::addColumn<QPoint>("aStart");
    QTest::addColumn<QPoint>("aEnd");
    QTest::addColumn<bool>("bPerpendicular");
    QTest::addColumn<int>("iDistance");
    QTest::addColumn<QPoint>("aExpected");

    // 100 - 27 = 73, and y stays as it is.
    QTest::newRow("horizontal, back along") << QPoint(100, 0) << QPoint(0, 0) << QPoint(100, 0) << false << 27
                                            << QPoint(73, 0);
    // Sideways means to the left hand of someone moving along the line on the screen, where y
    // grows downwards: moving right it goes up, moving down it goes right, and moving up it goes
    // left.
    QTest::newRow("horizontal, across") << QPoint(100, 0) << QPoint(0, 0) << QPoint(100, 0) << true << 4
                                        << QPoint(100, -4);
    QTest::newRow("horizontal leftwards, back along")
        << QPoint(0, 0) << QPoint(100, 0) << QPoint(0, 0) << false << 10 << QPoint(10, 0);
    QTest::newRow("vertical down, back along") << QPoint(0, 50) << QPoint(0, 0) << QPoint(0, 50) << false << 20
                                               << QPoint(0, 30);
    QTest::newRow("vertical down, across") << QPoint(0, 50) << QPoint(0, 0) << QPoint(0, 50) << true << 3
                                           << QPoint(3, 50);
    QTest::newRow("vertical up, across") << QPoint(0, 0) << QPoint(0, 50) << QPoint(0, 0) << true << 3
                                         << QPoint(-3, 0);
    // A diagonal step counts 1.41: ten units take eight steps.
    QTest::newRow("diagonal, back along") << QPoint(100, 100) << QPoint(0, 0) << QPoint(100, 100) << false << 10
                                          << QPoint(92, 92);
    // Without a length the line has no direction; the walk then goes left, 5 - 3 = 2, and has to
    // come to an end.
    QTest::newRow("same points") << QPoint(5, 5) << QPoint(5, 5) << QPoint(5, 5) << false << 3 << QPoint(2, 5);
}

void TestItemGraphCards::pixelOnLine()
{
    QFETCH(QPoint, aPoint);
    QFETCH(QPoint, aStart);
    QFETCH(QPoint, aEnd);
    QFETCH(bool, bPerpendicular);
    QFETCH(int, iDistance);
    QFETCH(QPoint, aExpected);
    QCOMPARE(BusinessCardControlItemGraph::getPixelOnLine(aPoint, aStart, aEnd, bPerpendicular, iDistance), aExpected);
}

void TestItemGraphCards::departmentDirections()
{
    showOnly("ShowDepartments");
    GraphFixture f;
    Department* pParent = f.department(QStringLiteral("Parent"));
    Department* pMiddle = f.department(QStringLiteral("Parent\\Middle"));
    f.department(QStringLiteral("Parent\\Middle\\Child"));
    QVERIFY(f.graph()->setItem(pMiddle));
    BusinessCardControlItemGraph* pParentCard = GraphFixture::find(f.root(), QStringLiteral("Parent"));
    BusinessCardControlItemGraph* pChildCard = GraphFixture::find(f.root(), QStringLiteral("Child"));
    QVERIFY(pParentCard && pChildCard);
    // The type is told from the card's own side: the centre, Middle, is a child of the item on the
    // Parent card, and the parent of the item on the Child card.
    QCOMPARE(pParentCard->getConnectionType(), CT_CHILD_OF_THIS);
    QCOMPARE(pChildCard->getConnectionType(), CT_PARENT_OF_THIS);
    // The order of the arguments matters: the first item is the parent of the second one.
    QCOMPARE(BusinessCardControlItemGraph::computeParentConnectionType(pParent, pMiddle), CT_PARENT_OF_THIS);

    // The chevron's tip is 27 pixels before the end point, near the card
    // the line points to.
    const QPoint aFrom(100, 100);
    const QPoint aTo(300, 100);
    // The first line is the shaft, the other two are the strokes of the chevron. Both start at x =
    // 300 - 27 = 273 and run 15 pixels back to 258, while their distance from the shaft grows from
    // 1 to 4 pixels. So the chevron opens towards aFrom and points at aTo.
    const QVector<QLine> aListLines = BusinessCardControlItemGraph::getDirectedConnectionLines(aFrom, aTo);
    QCOMPARE(aListLines.size(), 3);
    QCOMPARE(aListLines[0], QLine(aFrom, aTo));
    QCOMPARE(aListLines[1].p1(), QPoint(273, 99));
    QCOMPARE(aListLines[1].p2(), QPoint(258, 96));
    QCOMPARE(aListLines[2].p1(), QPoint(273, 101));
    QCOMPARE(aListLines[2].p2(), QPoint(258, 104));
}

void TestItemGraphCards::sharedGroupsMakeOneStrongerCard_data()
{
    QTest::addColumn<int>("iThickerThan");
    // A strength of 0 stands for no card at all.
    QTest::addColumn<int>("iStrength");
    QTest::newRow("every relation") << 0 << 3;
    // Bob's strength of 3 is not more than 3, so the limit itself is already left out.
    QTest::newRow("only more than three") << 3 << 0;
}

// Ann and Bob share a department and two workgroups. The three relations have to end up in one
// card for Bob with a strength of 3, not in three cards.
void TestItemGraphCards::sharedGroupsMakeOneStrongerCard()
{
    QFETCH(int, iThickerThan);
    QFETCH(int, iStrength);
    showOnly("ShowPersons");
    {
        QSettings aSettings;
        aSettings.setValue(QStringLiteral("ItemGraph/OnlyLinesThickerThan"), iThickerThan);
        aSettings.setValue(QStringLiteral("ItemGraph/CountRoles"), true);
    }
    GraphFixture f;
    Person* pAnn = f.person(QStringLiteral("Ann Lee"));
    Person* pBob = f.person(QStringLiteral("Bob Day"));
    Department* pSales = f.department(QStringLiteral("Sales"));
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"));
    Workgroup* pBoard = f.workgroup(QStringLiteral("Board"));
    for (Person* pPerson : {pAnn, pBob})
    {
        pSales->addMember(pPerson, true, false);
        pTeam->addMember(pPerson, true, false);
        pBoard->addMember(pPerson, true, false);
    }
    QVERIFY(f.graph()->setItem(pAnn));
    BusinessCardControlItemGraph* pBobCard = GraphFixture::find(f.root(), QStringLiteral("Bob Day"));
    if (iStrength == 0)
    {
        QVERIFY(!pBobCard);
        return;
    }
    QVERIFY(pBobCard);
    // Just one name: a card per shared group would show "Bob Day" three times.
    QCOMPARE(f.subNames(f.root()), QStringList{QStringLiteral("Bob Day")});
    QCOMPARE(pBobCard->getStrength(), iStrength);
    // Sharing a group puts neither person above the other, so the relation has no direction.
    QCOMPARE(pBobCard->getConnectionType(), CT_NO_DIRECTION);
}

// Ann is a member of Sales and Sales is the centre. Loading her card must leave out the item she
// was reached from, or the graph would go back and forth between the two without end.
void TestItemGraphCards::pathToTheCentreIsNotShownAgain()
{
    GraphFixture f;
    Department* pSales = f.department(QStringLiteral("Sales"));
    Person* pAnn = f.person(QStringLiteral("Ann Lee"));
    pSales->addMember(pAnn, true, false);
    QVERIFY(f.graph()->setItem(pSales));
    BusinessCardControlItemGraph* pAnnCard = GraphFixture::find(f.root(), QStringLiteral("Ann Lee"));
    QVERIFY(pAnnCard);
    // Ann's department is the centre: her card shows nothing below.
    QVERIFY(pAnnCard->areSubsLoaded());
    QCOMPARE(pAnnCard->countSubBusinessCards(), 0);
    QVERIFY(pAnnCard->isItemInPathToTheCenter(pSales));
}

void TestItemGraphCards::lineRules_data()
{
    QTest::addColumn<QSize>("aSize");
    QTest::addColumn<bool>("bStraight");
    QTest::addColumn<bool>("bFaded");
    QTest::addColumn<int>("iLines");

    // The centre and one sub card: the line from the centre card, plus the
    // chevron's two lines of a directed relation in straight mode.
    QTest::newRow("straight lines, directed") << QSize(800, 600) << true << false << 3;
    // Straight mode is off in this row, yet the three lines of the straight form are expected,
    // because width and height are equal.
    QTest::newRow("square graph draws straight") << QSize(600, 600) << false << false << 3;
    // Curved: the sub card lies on the centre's axis, so its line is straight.
    QTest::newRow("curved mode, a line along the axis") << QSize(800, 600) << false << false << 1;
    // Faded lines go straight to the painter and are missing from the returned list, which is why
    // the test looks at the pixels for them.
    QTest::newRow("faded lines are drawn at once") << QSize(800, 600) << true << true << 0;
}

void TestItemGraphCards::lineRules()
{
    QFETCH(QSize, aSize);
    QFETCH(bool, bStraight);
    QFETCH(bool, bFaded);
    QFETCH(int, iLines);

    showOnly("ShowDepartments");
    {
        QSettings aSettings;
        aSettings.setValue(QStringLiteral("ItemGraph/StraightRelationLines"), bStraight);
        // A height of 0 gives the flat view, in which a card within the graph keeps its full size.
        aSettings.setValue(QStringLiteral("ItemGraph/ZHeightEllipsoid"), 0);
    }
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("Top\\Sub"));
    ItemGraph* pGraph = f.graph();
    pGraph->resize(aSize);
    // The new size may arrive only through the event loop, and computeCenter() must not run before
    // it, or the midpoint would belong to the old size.
    QTRY_COMPARE(pGraph->size(), aSize);
    pGraph->computeCenter();
    QVERIFY(pGraph->setItem(pTop));
    BusinessCardControlItemGraph* pSub = f.root()->getSubBusinessCard(0);
    QVERIFY(pSub && pSub->hasBeenArranged());
    if (bFaded)
        pSub->setItemDisplayState(IDS_FADED, false, false);
    QImage aImage(aSize, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    const QVector<QLine> aListLines = f.root()->getOrPaintRelationLines(&aPainter, aImage.rect(), bStraight);
    aPainter.end();
    QCOMPARE(aListLines.size(), iLines);
    const QPoint p = f.root()->getAnchor();
    const QPoint q = pSub->getAnchor();
    // Leaves a flat strip around the middle part of the line. 70 pixels are cut off at both ends,
    // so the anchors must be more than 140 pixels apart for the loop below to see a column.
    const QRect aBetween = QRect(p, q).normalized().adjusted(70, -2, -70, 2);
    if (bFaded)
    {
        // At opacity 0.3 on white: lighter than the line colour itself.
        QVERIFY(!hasColourIn(aImage, aBetween, qRgb(162, 162, 162)));
        bool bLight = false;
        // Blending gives 0.3 * 162 + 0.7 * 255, about 227. The range from 200 to 255 therefore
        // takes the faded line but neither the full colour nor the white ground.
        for (int x = aBetween.left(); x <= aBetween.right(); ++x)
            bLight = bLight || (qRed(aImage.pixel(x, p.y())) > 200 && qRed(aImage.pixel(x, p.y())) < 255);
        QVERIFY(bLight);
    }

    // Anchors within 5 pixels of each other: no line.
    pSub->move(QPointF(3, 2), false);
    // The card still counts as arranged after the move, so the empty list below comes from the
    // short distance.
    QVERIFY(pSub->hasBeenArranged());
    QImage aSecond(aSize, QImage::Format_RGB32);
    QPainter aSecondPainter(&aSecond);
    QVERIFY(f.root()->getOrPaintRelationLines(&aSecondPainter, aSecond.rect(), true).isEmpty());
}

void TestItemGraphCards::smallFarCardsArePrunedAndComeBack()
{
    showOnly("ShowDepartments");
    {
        QSettings aSettings;
        // The chain ends with E on level 5, so a limit of 7 never cuts it and missing sub cards
        // are due to pruning alone.
        aSettings.setValue(QStringLiteral("ItemGraph/MaxLevel"), 7);
        aSettings.setValue(QStringLiteral("ItemGraph/DistanceBetweenLevels"), 200);
    }
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("Top\\A\\B\\C\\D\\E"));
    ItemGraph* pGraph = f.graph();
    pGraph->resize(400, 300);
    QTRY_COMPARE(pGraph->size(), QSize(400, 300));
    pGraph->computeCenter();
    QVERIFY(pGraph->setItem(pTop));
    // Outwards the cards shrink; the first one of at most 5 pixels that
    // lies farther out than its parent has lost its sub cards.
    BusinessCardControlItemGraph* pTiny = f.root();
    // Every department here has at most one child, so following sub card 0 walks the whole chain
    // from the centre outwards.
    while (pTiny && pTiny->size(false).height() > 5)
        pTiny = pTiny->getSubBusinessCard(0);
    QVERIFY(pTiny);
    QVERIFY(pTiny->getParentCard());
    // Level 1 is A, so the level of a card is the index of its child's letter: for B on level 2 it
    // is "C".
    const QString strBelow = QStringLiteral("ABCDE").mid(pTiny->getLevel(), 1);
    // E has no child, and its empty list would say nothing about pruning.
    QVERIFY2(pTiny->getName() != QStringLiteral("E"), qPrintable(pTiny->getName()));
    QCOMPARE(pTiny->countSubBusinessCards(), 0);
    // A pruned card is marked as not loaded, unlike a card that is loaded and has nothing to show;
    // the mark lets a later pass fetch the sub cards again.
    QVERIFY(!pTiny->areSubsLoaded());
    // Shifting it into the middle makes it grow; the idle pass brings its
    // sub card back.
    const QPoint aPlane = pTiny->getEllipsePoint();
    // Shifting by the negative of the card's own plane point brings it to the midpoint, where a
    // card has its full size of 130 x 36.
    pGraph->shiftControls(-aPlane.x(), -aPlane.y(), QPoint());
    QCOMPARE(pTiny->size(false), QSize(130, 36));
    // The size is right at once, but the sub card comes only when the event loop is idle, so the
    // test keeps events running for up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(pTiny->countSubBusinessCards() == 1, 15000);
    QCOMPARE(pTiny->getSubBusinessCard(0)->getName(), strBelow);
    QVERIFY(pTiny->getSubBusinessCard(0)->hasBeenArranged());
}

void TestItemGraphCards::hiddenSubTreeIsNeitherPaintedNorLoaded()
{
    showOnly("ShowDepartments");
    GraphFixture f;
    Department* pTop = f.department(QStringLiteral("Top"));
    f.department(QStringLiteral("Top\\A\\B"));
    ItemGraph* pGraph = f.graph();
    QVERIFY(pGraph->setItem(pTop));
    BusinessCardControlItemGraph* pA = GraphFixture::find(f.root(), QStringLiteral("A"));
    // B has to be there before hiding; otherwise the checks below would hold without any hiding.
    QVERIFY(pA && pA->countSubBusinessCards() == 1);
    // The guarded pointer turns null if the menu deletes itself after the action, and the delete
    // below then does nothing.
    QPointer<QMenu> pMenu(pA->createPopupMenu());
    QAction* pHide = nullptr;
    for (QAction* pAction : pMenu->actions())
        if (pAction->text() == QStringLiteral("Hide Sub Tree"))
            pHide = pAction;
    QVERIFY(pHide);
    // Runs the action directly, without opening the menu.
    pHide->trigger();
    delete pMenu.data();
    QVERIFY(!pA->isSubTreeShown());
    // Hiding keeps the card object: B can still be reached through its parent, and its position is
    // used for the hit test.
    BusinessCardControlItemGraph* pB = pA->getSubBusinessCard(0);
    // Not hit, not connected, not lazily loaded.
    QVERIFY(pA->getBusinessCardControl(pB->pos(false) + QPoint(2, 2)) != pB);
    QPainter aPainter;
    QImage aImage(pGraph->size(), QImage::Format_RGB32);
    aPainter.begin(&aImage);
    QVERIFY(pA->getOrPaintRelationLines(&aPainter, aImage.rect(), true).isEmpty());
    aPainter.end();
    int iLoaded = 0;
    // The call answers true although it loads nothing; the counter shows that the hidden branch
    // was left alone.
    QVERIFY(pA->lazyLoadSubBusinessCards(&iLoaded, pGraph->getMidpoint(), 0.0f, 1));
    QCOMPARE(iLoaded, 0);
}
