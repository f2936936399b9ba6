/*
 * Checks which cards a department box shows, where they stand, which one a point hits and which
 * one is painted on top. Each test builds its own CardFixture, fills the department Sales and goes
 * through its box, a DepartmentControl, to the BusinessCardControls. Tests on positions or pixels
 * first call placeBox, which fixes the geometry that the expected numbers are worked out from. The
 * paint tests put two cards on one place and read a single pixel, whose colour tells which card
 * was painted last.
 */
#include "tst_MemberCards.h"

#include "CardFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "Tagging/Tag.h"

#include <QImage>
#include <QPainter>

namespace
{
// Paints the chart's boxes and cards of the graph values into an image.
QImage paintChart(DepartmentGraphWorkspace* pCanvas, const QSize& aSize = QSize(900, 700))
{
    // A new QImage holds undefined pixels, so it is filled first. White is also what the hidden
    // box check expects to read where no card was painted.
    QImage aImage(aSize, QImage::Format_ARGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    pCanvas->paintDepartmentControls(QRect(QPoint(0, 0), aSize), &aPainter, false);
    return aImage;
}

// Places a box without sub-departments; its cards go below it.
void placeBox(DepartmentControl* pBox, const QPoint& aPos, int iHeight)
{
    pBox->setVisible(true, false);
    // Only the height is replaced. The width stays the box's own, so a test that needs it has to
    // ask the box.
    pBox->resize(QSize(pBox->size(false).width(), iHeight), false);
    pBox->move(aPos, false);
}
// Places a box with two cards, the first red, the second blue, both on one
// place; answers a point inside both, clear of picture, name and frames.
QPoint twoCardsOnOnePlace(DepartmentControl* pBox)
{
    // The box is placed first, so that the second card is moved onto the place the first one
    // finally has.
    placeBox(pBox, QPoint(100, 50), 44);
    const QList<BusinessCardControl*> aListCards = pBox->getBusinessCards();
    aListCards.at(0)->getItem()->setBkdColor(Qt::red);
    aListCards.at(1)->getItem()->setBkdColor(Qt::blue);
    aListCards.at(1)->move(aListCards.at(0)->pos(false), false);
    // The cards are of one size, so once they share a position the first one's rectangle holds for
    // both.
    const QRect aCard = aListCards.at(0)->rect(false);
    return QPoint(aCard.right() - 8, aCard.bottom() - 4);
}
} // namespace

void TestMemberCards::cardsOfABox_data()
{
    QTest::addColumn<QString>("strManager");
    QTest::addColumn<bool>("bManagerIsMember");
    QTest::addColumn<bool>("bManagerCardsOnly");
    QTest::addColumn<QStringList>("strListExpected");

    const QStringList strListMembers{QStringLiteral("Cid Carter"), QStringLiteral("Bob Baker")};
    // The test adds Cid before Bob, so Bob in front here shows that the persons are sorted and not
    // kept in the order they were added.
    QTest::newRow("manager, then persons, then materials")
        << "Ann Archer" << false << false
        << QStringList{"Ann Archer (manager)", "Bob Baker", "Cid Carter", "Beamer"};
    QTest::newRow("manager who is a member too shows once, first")
        << "Ann Archer" << true << false
        << QStringList{"Ann Archer (manager)", "Bob Baker", "Cid Carter", "Beamer"};
    QTest::newRow("no manager") << "" << false << false << QStringList{"Bob Baker", "Cid Carter", "Beamer"};
    QTest::newRow("manager cards only") << "Ann Archer" << true << true << QStringList{"Ann Archer (manager)"};
    // Without a manager nothing is left to show; the members do not step in.
    QTest::newRow("manager cards only without manager") << "" << false << true << QStringList();
}

void TestMemberCards::cardsOfABox()
{
    QFETCH(QString, strManager);
    QFETCH(bool, bManagerIsMember);
    QFETCH(bool, bManagerCardsOnly);
    QFETCH(QStringList, strListExpected);

    CardFixture f;
    // An empty manager name gives a department without a manager.
    Department* pSales = f.staffed(QStringLiteral("Sales"), strManager,
                                   {QStringLiteral("Cid Carter"), QStringLiteral("Bob Baker")}, bManagerIsMember);
    pSales->addMember(f.material(QStringLiteral("Beamer")), true, false);
    if (bManagerCardsOnly)
    {
        // The setting goes to the chart and to the canvas before the cards are read, and both
        // calls must answer true.
        QVERIFY(f.chart()->setDepartmentsShowManagerBusinessCardsOnly(true, false));
        QVERIFY(f.canvas()->setShowManagerBCardsOnlyInAllDepts(true, false));
    }
    QCOMPARE(f.cardNames(pSales), strListExpected);
    // Where no card is expected this loop does not run, and the comparison of names is the whole
    // check.
    for (BusinessCardControl* pCard : f.cards(pSales))
    {
        QCOMPARE(pCard->getDepartmentControl(), f.box(pSales));
        QCOMPARE(pCard->getDepartmentGraph(), f.chart());
        // The width of the graph's smallest box less 8, the graph's card height.
        QCOMPARE(pCard->size(false),
                 QSize(f.chart()->getMinDepartmentControlSize(false).width() - 8, f.chart()->getBusinessCardHeight()));
    }
}

void TestMemberCards::cardsFollowMemberChanges()
{
    CardFixture f;
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(), {QStringLiteral("Bob Baker")});
    QCOMPARE(f.cardNames(pSales), QStringList{"Bob Baker"});
    Person* pAnn = f.person(QStringLiteral("Ann Archer"));
    // The manager is set on the department, not through its box, so the test calls membersChanged
    // itself before it reads the cards again.
    pSales->setManager(pAnn, true, true);
    f.box(pSales)->membersChanged();
    QCOMPARE(f.cardNames(pSales), (QStringList{"Ann Archer (manager)", "Bob Baker"}));

    // A removed member's card goes; the box's name list is sorted without
    // regard to case.
    Person* pBob = static_cast<Person*>(f.cards(pSales).at(1)->getItem());
    // Bob was taken from index 1, which holds him only while the cards are Ann, then Bob, as just
    // compared. A new member can shift the order, so abe Zed joins afterwards.
    pSales->addMember(f.person(QStringLiteral("abe Zed")), true, false);
    f.box(pSales)->membersChanged();
    // By character code the small a would come after both capitals, so abe Zed in front proves
    // that case is ignored. The manager has no first place in this list, unlike among the cards.
    QCOMPARE(f.box(pSales)->getMembersAsStringList(false),
             (QStringList{"abe Zed", "Ann Archer", "Bob Baker"}));
    // No membersChanged follows here, unlike after the two changes above: removing through the box
    // has to update the cards by itself.
    QVERIFY(f.box(pSales)->removeMemberItem(pBob));
    QVERIFY(!f.cardNames(pSales).contains(QStringLiteral("Bob Baker")));
    QVERIFY(f.box(pSales)->isThisTheManager(pAnn));
    QVERIFY(!f.box(pSales)->isThisTheManager(pBob));
}

void TestMemberCards::cardsBelowTheBox()
{
    CardFixture f;
    Department* pSales =
        f.staffed(QStringLiteral("Sales"), QString(),
                  {QStringLiteral("A One"), QStringLiteral("B Two"), QStringLiteral("C Three"),
                   QStringLiteral("D Four"), QStringLiteral("E Five")});
    // The positions below are worked out from this height, so a different height fails here first,
    // with a clear reason.
    QCOMPARE(f.chart()->getBusinessCardHeight(), 36);
    DepartmentControl* pBox = f.box(pSales);
    QCOMPARE(int(pBox->whereToShowMembers(false)), int(MA_BELOW));
    placeBox(pBox, QPoint(100, 50), 44);
    QList<QPoint> aListPositions;
    for (BusinessCardControl* pCard : pBox->getBusinessCards())
        aListPositions.append(pCard->pos(false));
    // The box ends at 50 + 44 = 94; the first card starts 8 below that and 5 in from the left
    // edge, at (105, 102). Each further card goes down by 33, the height 36 less an overlap of 3,
    // and every second one stands 12 further right.
    QCOMPARE(aListPositions, (QList<QPoint>{{105, 102}, {117, 135}, {105, 168}, {117, 201}, {105, 234}}));
}

void TestMemberCards::singleCardBesideTheBox_data()
{
    QTest::addColumn<int>("iBoxHeight");
    QTest::addColumn<int>("iMembers");
    QTest::addColumn<int>("iOffset");

    // The offset is (box height - card height) / 2, card height 36.
    QTest::newRow("one card, box 50 high") << 50 << 1 << 7;
    QTest::newRow("one card, box 44 high") << 44 << 1 << 4;
    QTest::newRow("one card as high as the box") << 36 << 1 << 0;
    // With a second card nothing is centred: the first card starts level with the top of the box.
    QTest::newRow("two cards") << 50 << 2 << 0;
}

void TestMemberCards::singleCardBesideTheBox()
{
    QFETCH(int, iBoxHeight);
    QFETCH(int, iMembers);
    QFETCH(int, iOffset);

    CardFixture f;
    QStringList strListMembers{QStringLiteral("A One"), QStringLiteral("B Two")};
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(), strListMembers.mid(0, iMembers));
    f.department(QStringLiteral("Sales\\North"));
    DepartmentControl* pBox = f.box(pSales);
    // A box with sub-departments shows its cards on its right.
    QCOMPARE(int(pBox->whereToShowMembers(false)), int(MA_RIGHT));
    placeBox(pBox, QPoint(100, 50), iBoxHeight);
    const BusinessCardControl* pFirst = pBox->getBusinessCards().first();
    // A box 50 high with one card gives y = 50 + 7 = 57; x is the box's right edge plus a gap of
    // 5.
    QCOMPARE(pFirst->pos(false), QPoint(100 + pBox->size(false).width() + 5, 50 + iOffset));
}

void TestMemberCards::stretchingTheCards_data()
{
    QTest::addColumn<int>("iStep");
    QTest::addColumn<bool>("bFan");

    // Five cards below a box at (100, 50), 44 high: the start is (105, 102);
    // the last card is dragged straight down to 4 steps of iStep.
    QTest::newRow("spread: steps of more than two card heights") << 80 << false;
    // The limit is 2 * 36 = 72. Steps of 80 are above it and leave the cards in a straight column;
    // steps of 50 are below it and fan them out.
    QTest::newRow("fan: steps of less than two card heights") << 50 << true;
}

void TestMemberCards::stretchingTheCards()
{
    QFETCH(int, iStep);
    QFETCH(bool, bFan);

    CardFixture f;
    Department* pSales =
        f.staffed(QStringLiteral("Sales"), QString(),
                  {QStringLiteral("A One"), QStringLiteral("B Two"), QStringLiteral("C Three"),
                   QStringLiteral("D Four"), QStringLiteral("E Five")});
    DepartmentControl* pBox = f.box(pSales);
    placeBox(pBox, QPoint(100, 50), 44);
    const QList<BusinessCardControl*> aListCards = pBox->getBusinessCards();
    BusinessCardControl* pLast = aListCards.last();
    // Four steps lie between five cards: steps of 80 end at 102 + 320 = 422, steps of 50 at 302.
    const QPoint aEnd(105, 102 + 4 * iStep);
    // The move stands for the user's drag. It has to come first, because the arranging starts from
    // the dragged card and takes its place as the far end.
    pLast->moveTo(aEnd);
    pLast->arrangeBusinessCardControlsStretched();

    QCOMPARE(pLast->pos(false), aEnd);
    // The fan bows out and comes back by a sixth of the card width per step. With s for that
    // sixth, the five x values are 105, 105 + s, 105 + 2s, 105 + s and 105 again.
    const double fFan = pLast->size(false).width() / 6.0;
    // The sum stays a double and is rounded only for each comparison, so that rounding errors do
    // not add up along the row.
    double fX = 105;
    for (int k = 0; k < 4; ++k)
    {
        const QPoint aExpected(int(std::lround(fX)), 102 + k * iStep);
        QCOMPARE(aListCards.at(k)->pos(false), aExpected);
        if (bFan)
            fX += k < 2 ? fFan : -fFan;
    }
}

void TestMemberCards::laterCardWinsTheHitTest()
{
    CardFixture f;
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(), {QStringLiteral("A One"), QStringLiteral("B Two")});
    DepartmentControl* pBox = f.box(pSales);
    placeBox(pBox, QPoint(100, 50), 44);
    const QList<BusinessCardControl*> aListCards = pBox->getBusinessCards();
    // The second card overlaps the first by 3 pixels.
    const QPoint aOverlap(aListCards.at(1)->pos(false) + QPoint(5, 1));
    // If the point were not in both cards, the next check would say nothing about their order. It
    // is (122, 136): the second card starts at (117, 135) and the first covers rows 102 to 137.
    QVERIFY(aListCards.at(0)->rect(false).contains(aOverlap));
    QCOMPARE(pBox->getBusinessCardControl(aOverlap, false), aListCards.at(1));
    QCOMPARE(pBox->getBusinessCardControl(aListCards.at(0)->pos(false) + QPoint(5, 5), false), aListCards.at(0));
    QCOMPARE(pBox->getBusinessCardControl(QPoint(5, 5), false), nullptr);
    // A card the user moved far away is hit where it lies now.
    aListCards.at(0)->moveTo(QPoint(600, 400));
    QCOMPARE(pBox->getBusinessCardControl(QPoint(610, 410), false), aListCards.at(0));
    QCOMPARE(f.canvas()->getBusinessCardControl(QPoint(610, 410)), aListCards.at(0));
    // A box that does not show its members has no card anywhere.
    pBox->setShowMembers(false, false, false);
    // The second card has not been moved, so this point would still hit it if the members were
    // shown.
    QCOMPARE(pBox->getBusinessCardControl(aOverlap, false), nullptr);
}

void TestMemberCards::selectedCardsArePaintedOnTop()
{
    CardFixture f;
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(), {QStringLiteral("A One"), QStringLiteral("B Two")});
    DepartmentControl* pBox = f.box(pSales);
    const QList<BusinessCardControl*> aListCards = pBox->getBusinessCards();
    const QPoint aProbe = twoCardsOnOnePlace(pBox);

    QCOMPARE(QColor(paintChart(f.canvas()).pixel(aProbe)), QColor(Qt::blue));
    // Selecting the first card must lift it over the later one, although the order in the list
    // stays as it is.
    aListCards.at(0)->setSelected(true);
    QCOMPARE(QColor(paintChart(f.canvas()).pixel(aProbe)), QColor(Qt::red));
    QCOMPARE(pBox->countSelectedBusinessCards(), 1);
    QVERIFY(aListCards.at(0)->getItem()->isSelected());

    // A hidden box shows no cards.
    pBox->setVisible(false, false);
    QCOMPARE(QColor(paintChart(f.canvas()).pixel(aProbe)), QColor(Qt::white));
}

void TestMemberCards::heldCardIsPaintedOnTop()
{
    CardFixture f;
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(), {QStringLiteral("A One"), QStringLiteral("B Two")});
    DepartmentControl* pBox = f.box(pSales);
    const QList<BusinessCardControl*> aListCards = pBox->getBusinessCards();
    const QPoint aProbe = twoCardsOnOnePlace(pBox);

    // The canvas's own paint: the later card on top, unless the first is held.
    QImage aImage(900, 700, QImage::Format_ARGB32);
    // The widget takes the image's size, so that the probe point lies inside what render paints.
    f.canvas()->resize(aImage.size());
    f.canvas()->render(&aImage);
    QCOMPARE(QColor(aImage.pixel(aProbe)), QColor(Qt::blue));
    // Neither card is selected, so a change of colour can come only from the held card.
    f.canvas()->setBusinessCardControlUnderMouse(aListCards.at(0));
    f.canvas()->render(&aImage);
    QCOMPARE(QColor(aImage.pixel(aProbe)), QColor(Qt::red));
    // Reloading the cards forgets the held one.
    pBox->loadMembers();
    QCOMPARE(f.canvas()->getBusinessCardControlUnderMouse(), nullptr);
}

void TestMemberCards::taggingSelectedCards()
{
    CardFixture f;
    Department* pSales = f.staffed(QStringLiteral("Sales"), QString(), {QStringLiteral("A One"), QStringLiteral("B Two")});
    DepartmentControl* pBox = f.box(pSales);
    const QList<BusinessCardControl*> aListCards = pBox->getBusinessCards();
    const QList<Tag*> aListTags = f.db()->getKeywordsAsList({QStringLiteral("Skills/Welding")}, true);
    // An empty tag list would let the comparisons below pass without any tagging, so its size is
    // checked first.
    QCOMPARE(aListTags.size(), 1);

    // None selected: nothing changes, and that is no failure.
    QVERIFY(pBox->addKeywordsToSelectedBusinessCards(aListTags));
    QVERIFY(aListCards.at(0)->getItem()->getKeywords().isEmpty());
    QVERIFY(aListCards.at(1)->getItem()->getKeywords().isEmpty());

    // Only the second card is selected; the first one's empty list then shows that the tag does
    // not go to every card of the box.
    aListCards.at(1)->setSelected(true);
    QVERIFY(pBox->addKeywordsToSelectedBusinessCards(aListTags));
    QVERIFY(aListCards.at(0)->getItem()->getKeywords().isEmpty());
    QCOMPARE(aListCards.at(1)->getItem()->getKeywords(), aListTags);

    LogCapture aLog;
    // A null country is a failure even with a card selected, while an empty selection above counts
    // as success.
    QVERIFY(!pBox->addCountryToSelectedBusinessCards(nullptr));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("pCountry is NULL")));
}
