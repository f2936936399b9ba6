/*
 * Checks the boxes of the workgroup graph: their size, the places of photo and person tiles, the
 * status text and the painted pixels. Most tests build their own WorkgroupFixture, fill it with
 * workgroups and members, call graph() and only then ask for boxes and tiles. The size, photo and
 * painting checks also call static functions directly, which needs no open graph. Expected places
 * are worked out from the box size, because the base height depends on the font of the machine.
 */
#include "tst_WorkgroupBoxes.h"

#include "WorkgroupFixture.h"

#include "../support/LogCapture.h"
#include "../support/TestSupport.h"

#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/PersonControl.h"
#include "WorkgroupGraph/WorkgroupEllipse.h"
#include "WorkgroupGraph/WorkgroupGraphPreview.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace
{
// The base box size as the canvas computes it from its font.
QSize baseSize()
{
    // The height follows the font metrics, so tests compare with this result and not with a fixed
    // number: a font height of 14 would give int(77.0) = 77.
    return QSize(130, int(double(QFontMetrics(QFont(QStringLiteral("Arial"), 8, 25, false)).height()) * 5.5));
}

// The centre of the ellipse of a box, relative to the box.
QPoint ellipseCentre(const QSize& aSize, int* pA, int* pB)
{
    // A box of 170 x 80 gives e = 64 and iTop = 6, the half axes 85 and 31, and the centre (85, 6
    // + 31 - 22) = (85, 15).
    const int e = int(0.8 * aSize.height());
    const int iTop = aSize.height() - e - 10;
    *pA = aSize.width() >> 1;
    *pB = (e >> 1) - 1;
    return QPoint(*pA, iTop + *pB - 22);
}
} // namespace

void TestWorkgroupBoxes::sizeGrowsWithMembers()
{
    const QSize aBase(130, 70);
    // Four members add 40 to the width and 10 to the height, but only with the last argument true;
    // with false the base size comes back unchanged.
    QCOMPARE(WorkgroupGraphPreview::computeWorkgroupSize(4, QString(), nullptr, aBase, true), QSize(170, 80));
    QCOMPARE(WorkgroupGraphPreview::computeWorkgroupSize(4, QString(), nullptr, aBase, false), aBase);

    WorkgroupFixture f;
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"));
    f.members(pTeam, 4);
    f.graph();
    // The opened graph must apply the same growth to the box, while the canvas keeps the base size
    // for itself.
    QCOMPARE(f.box(pTeam)->getSize(), baseSize() + QSize(40, 10));
    QCOMPARE(f.canvas()->getControlSize(), baseSize());
}

void TestWorkgroupBoxes::middlePoint_data()
{
    QTest::addColumn<int>("iMode");
    QTest::addColumn<int>("iY");
    QTest::addColumn<bool>("bWarning");
    // A box of 130 x 71 at (100, 200).
    QTest::newRow("upper") << 0 << int(0.4 * 71 + 200) << false;
    // 0.75 * 71 is 53.25, and the sum is truncated to 253; the upper row gives 228 in the same
    // way.
    QTest::newRow("lower") << 1 << int(0.75 * 71 + 200) << false;
    QTest::newRow("centre") << 2 << 200 + 35 << false;
    // A mode outside the known ones falls back to the centre and logs a warning; the other rows
    // require that this warning is absent.
    QTest::newRow("unknown mode") << 7 << 200 + 35 << true;
}

void TestWorkgroupBoxes::middlePoint()
{
    QFETCH(int, iMode);
    QFETCH(int, iY);
    QFETCH(bool, bWarning);
    WorkgroupFixture f;
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"), {}, QPoint(100, 200));
    f.graph();
    // Sets the height to 71 whatever the font gives. The odd number also pins the rounding: half
    // of it must count as 35, not 36. The x is 100 + 130 / 2 = 165 in each row.
    f.box(pTeam)->resize(QSize(130, 71));
    LogCapture aLog;
    QCOMPARE(f.box(pTeam)->getMiddlePoint(MIDDlE_POINT_MODE(iMode), false), QPoint(165, iY));
    QCOMPARE(aLog.contains(QStringLiteral("WARN"), QStringLiteral("Unhandled eMode: 7")), bWarning);
}

void TestWorkgroupBoxes::photoPlace_data()
{
    QTest::addColumn<int>("iPersons");
    QTest::addColumn<int>("iMaterials");
    QTest::addColumn<bool>("bManager");
    QTest::addColumn<QPoint>("aTopLeft");
    // The manager area of a box of 130 x 80 at (0,0) is at (55, 12).
    QTest::newRow("26 or more") << 20 << 6 << false << QPoint(30, 24);
    // Persons and materials count together, so 10 + 0 is the lower end of this range, as 20 + 6 =
    // 26 is the start of the row above. The centre (65, 40) less 35 each way gives (30, 5).
    QTest::newRow("10 to 25") << 10 << 0 << true << QPoint(65 - 35, 40 - 35);
    QTest::newRow("few, with manager") << 3 << 0 << true << QPoint(5, 12);
    // 3 + 1 = 4 is still few; without a manager the photo no longer keeps to the height of the
    // manager area.
    QTest::newRow("few, no manager") << 3 << 1 << false << QPoint(30, 4);
}

void TestWorkgroupBoxes::photoPlace()
{
    QFETCH(int, iPersons);
    QFETCH(int, iMaterials);
    QFETCH(bool, bManager);
    QFETCH(QPoint, aTopLeft);
    const QRect aRect =
        WorkgroupControl::getWhereToPaintPhoto(QPoint(0, 0), QSize(130, 80), iPersons, iMaterials, bManager);
    QCOMPARE(aRect, QRect(aTopLeft, QSize(25, 25)));
}

void TestWorkgroupBoxes::tilesOnTheEllipse_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("twenty-six") << 26;
}

void TestWorkgroupBoxes::tilesOnTheEllipse()
{
    QFETCH(int, n);
    WorkgroupFixture f;
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"));
    f.members(pTeam, n);
    f.graph();
    WorkgroupControl* pBox = f.box(pTeam);
    const SortedPersonCtrlList& rTiles = pBox->getMemberControls();
    QCOMPARE(rTiles.count(), n);
    int a = 0;
    int b = 0;
    const QPoint c = ellipseCentre(pBox->getSize(), &a, &b);
    // A tile's position is its top left corner, so -10 centres a tile 20 wide. The y is taken from
    // the ellipse at that left edge, not at the middle of the tile.
    if (n == 1)
        QCOMPARE(rTiles.at(0)->getPosition(), c + QPoint(-10, WorkgroupEllipse::getYOnEllipse(-10, a, b)));
    if (n == 2)
    {
        // The two tiles span -24 to -4 and 4 to 24 around the centre, which leaves a gap of 8
        // between them.
        QCOMPARE(rTiles.at(0)->getPosition(), c + QPoint(-24, WorkgroupEllipse::getYOnEllipse(-24, a, b)));
        QCOMPARE(rTiles.at(1)->getPosition(), c + QPoint(4, WorkgroupEllipse::getYOnEllipse(4, a, b)));
    }
    // Every tile placed, each 20 x 20 at 100 %, none on top of another.
    QSet<QPair<int, int>> aSeen;
    for (PersonControl* pTile : rTiles)
    {
        QVERIFY(pTile->getPosition() != QPoint(-100, -100));
        QCOMPARE(pTile->getSize(), QSize(20, 20));
        aSeen.insert({pTile->getPosition().x(), pTile->getPosition().y()});
    }
    // The set holds each corner once, so two tiles at the same position would make it smaller than
    // n.
    QCOMPARE(aSeen.size(), n);
}

void TestWorkgroupBoxes::manyMembersInTwoRows()
{
    WorkgroupFixture f;
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"));
    f.members(pTeam, 27);
    f.graph();
    const SortedPersonCtrlList& rTiles = f.box(pTeam)->getMemberControls();
    QCOMPARE(rTiles.count(), 27);
    const int y1 = rTiles.at(0)->getPosition().y();
    int iFirstRow = 0;
    for (PersonControl* pTile : rTiles)
        iFirstRow += pTile->getPosition().y() == y1 ? 1 : 0;
    // 27 is one more than the largest ellipse case above. Half of it, rounded down, shares the y
    // of the first tile; the remaining 14 are not in that row, and the last one lies below it.
    QCOMPARE(iFirstRow, 13);
    QVERIFY(rTiles.at(26)->getPosition().y() > y1);
    // The step equals the tile width of 20, so neighbours touch without overlapping.
    QCOMPARE(rTiles.at(1)->getPosition().x() - rTiles.at(0)->getPosition().x(), 20);
}

void TestWorkgroupBoxes::everyoneShownOnce()
{
    WorkgroupFixture f;
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"));
    Person* pAnna = f.person(QStringLiteral("Anna"), QStringLiteral("Berg"));
    Person* pBo = f.person(QStringLiteral("Bo"), QStringLiteral("Dahl"));
    Person* pCid = f.person(QStringLiteral("Cid"), QStringLiteral("Ek"));
    Material* pBeamer = f.material(QStringLiteral("Beamer"));
    for (Item* pItem : QList<Item*>{pAnna, pBo, pCid, pBeamer})
        QVERIFY(pTeam->addMember(pItem, true, false));
    QVERIFY(pTeam->setManager(pAnna, false, false));
    QVERIFY(pTeam->setStandIns({QStringLiteral("Bo Dahl"), QStringLiteral("Beamer")}));
    f.graph();
    WorkgroupControl* pBox = f.box(pTeam);
    QVERIFY(pBox->getManagerTile());
    QVERIFY(pBox->getManagerTile()->showsThis(pAnna));
    QVERIFY(pBox->getManagerTile()->getName().startsWith(QStringLiteral("Manager: ")));
    QCOMPARE(pBox->getStandInControls().count(), 2);
    QCOMPARE(pBox->getMemberControls().count(), 1);
    QVERIFY(pBox->getMemberControls().at(0)->showsThis(pCid));
    for (PersonControl* pTile : pBox->getStandInControls())
        QVERIFY(!pTile->getName().startsWith(QStringLiteral("Manager: ")));
}

void TestWorkgroupBoxes::tilesFromZoomForty()
{
    WorkgroupFixture f;
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"), {}, QPoint(10, 10));
    f.members(pTeam, 3);
    WorkgroupGraph* pGraph = f.graph();
    QVERIFY(pGraph->setZoomFactor(39));
    QCOMPARE(f.box(pTeam)->countPersonControls(), 0);
    const QPoint aInside = f.box(pTeam)->getRect().center();
    // Below the limit there is no tile to hit, so even a point inside the box finds nobody.
    QVERIFY(!f.box(pTeam)->getPersonControl(aInside));
    QVERIFY(pGraph->setZoomFactor(40));
    QCOMPARE(f.box(pTeam)->countPersonControls(), 3);
    // Every geometry at 100 %: the painter zooms them all once.
    for (PersonControl* pTile : f.box(pTeam)->getMemberControls())
        QCOMPARE(pTile->getSize(), QSize(20, 20));
    PersonControl* pTile = f.box(pTeam)->getMemberControls().at(0);
    // Tile positions are relative to the box, so the box position is added first; 5 further each
    // way lands inside the 20 x 20 tile. The point stays in unzoomed coordinates although the zoom
    // is 40.
    const QPoint aTile = f.box(pTeam)->getPosition() + pTile->getPosition() + QPoint(5, 5);
    QCOMPARE(f.box(pTeam)->getPersonControl(aTile), pTile);
}

void TestWorkgroupBoxes::statusTexts()
{
    WorkgroupFixture f;
    Workgroup* pSales = f.workgroup(QStringLiteral("Sales"));
    Person* pAnna = f.person(QStringLiteral("Anna"), QStringLiteral("Berg"));
    pSales->addMember(pAnna, true, false);
    pSales->setManager(pAnna, false, false);
    // The manager is a member too and is counted with these two, which makes the 3 in the text.
    f.members(pSales, 2);
    Workgroup* pX = f.workgroup(QStringLiteral("X"));
    f.members(pX, 1);
    f.graph();
    QCOMPARE(f.box(pSales)->getStatusText(), QStringLiteral("Workgroup 'Sales'\nManager: 'Anna Berg', 3 members"));
    QCOMPARE(f.box(pX)->getStatusText(), QStringLiteral("Workgroup 'X'\nno manager, 1 member"));
}

namespace
{
// The red pixels of "(empty)" in a box painted at a zoom factor.
int redPixels(Workgroup* pWorkgroup, int iZoom)
{
    // The box covers 130 x 80 from (5, 5), so it fits into the image with a white margin around
    // it.
    QImage aImage(160, 100, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    QPainter aPainter(&aImage);
    aPainter.setFont(QFont(QStringLiteral("Arial"), 8, 25, false));
    WorkgroupControl::myPaint(&aPainter, QPoint(5, 5), QSize(130, 80), false, false, IDS_NORMAL, pWorkgroup, iZoom,
                              QBrush(Qt::white));
    // Painting must have ended before the pixels are read from the image.
    aPainter.end();
    int iRed = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
        {
            const QColor c = aImage.pixelColor(x, y);
            // White fails on green and blue, while darker shades of red still count.
            iRed += c.red() > 100 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
        }
    return iRed;
}
} // namespace

void TestWorkgroupBoxes::emptyMarkAboveZoomNinety()
{
    WorkgroupFixture f;
    Workgroup* pEmpty = f.workgroup(QStringLiteral("Empty"));
    Workgroup* pFull = f.workgroup(QStringLiteral("Full"));
    f.members(pFull, 1);
    QVERIFY(redPixels(pEmpty, 91) > 0);
    // The limit itself is excluded: the mark shows at 91 and is gone at 90. The filled workgroup
    // at 100 then shows that a member alone removes it too.
    QCOMPARE(redPixels(pEmpty, 90), 0);
    QCOMPARE(redPixels(pFull, 100), 0);
}

void TestWorkgroupBoxes::fadedBoxIsPaintedFaint()
{
    WorkgroupFixture f;
    Workgroup* pTeam = f.workgroup(QStringLiteral("Team"));
    pTeam->setBkdColor(Qt::black);
    auto darkest = [pTeam](ITEM_DISPLAY_STATE eState) {
        QImage aImage(160, 100, QImage::Format_RGB32);
        aImage.fill(Qt::white);
        QPainter aPainter(&aImage);
        WorkgroupControl::myPaint(&aPainter, QPoint(5, 5), QSize(130, 80), false, false, eState, pTeam, 100,
                                  QBrush(Qt::black));
        aPainter.end();
        // One pixel well inside the box stands for its fill, away from the border.
        return qGray(aImage.pixel(70, 40));
    };
    // Full black has a grey value of 0. The faded box lets 0.7 of the white through, 0.7 * 255 =
    // 178.5, so both checks allow a little for rounding.
    QVERIFY(darkest(IDS_NORMAL) < 16);
    // Black at opacity 0.3 over white.
    QVERIFY(qAbs(darkest(IDS_FADED) - 178) <= 2);
}

void TestWorkgroupBoxes::deletedPersonLeavesNoTile()
{
    WorkgroupFixture f;
    Workgroup* pA = f.workgroup(QStringLiteral("A"), {}, QPoint(10, 10));
    Workgroup* pB = f.workgroup(QStringLiteral("B"), {}, QPoint(300, 10));
    Person* pAnna = f.person(QStringLiteral("Anna"), QStringLiteral("Berg"));
    f.members(pA, 2);
    f.members(pB, 2);
    pA->addMember(pAnna, true, false);
    pA->setManager(pAnna, false, false);
    pB->addMember(pAnna, true, false);
    pB->setStandIns({QStringLiteral("Anna Berg")});
    f.graph();
    QVERIFY(f.box(pA)->getManagerTile());
    QCOMPARE(f.box(pB)->getStandInControls().count(), 1);
    // The test tells the canvas of the deletion but does not delete the person itself, since the
    // loops below still compare tiles with this pointer.
    QVERIFY(f.canvas()->itemDeleted(pAnna));
    for (Workgroup* pWorkgroup : {pA, pB})
    {
        WorkgroupControl* pBox = f.box(pWorkgroup);
        // Either no manager tile is left or it shows something other than Anna; both are accepted.
        QVERIFY(!pBox->getManagerTile() || !pBox->getManagerTile()->showsThis(pAnna));
        for (const SortedPersonCtrlList* pList : {&pBox->getStandInControls(), &pBox->getMemberControls()})
            for (PersonControl* pTile : *pList)
                QVERIFY(!pTile->showsThis(pAnna));
    }
    // The two ordinary members must survive; Anna had the manager tile and was never one of them.
    QCOMPARE(f.box(pA)->getMemberControls().count(), 2);
}
