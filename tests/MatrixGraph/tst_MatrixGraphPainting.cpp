#include "tst_MatrixGraphPainting.h"

#include "GraphFixture.h"
#include "TestSupport.h"

#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/MatrixTextBox.h"
#include "Graph/PainterClip.h"
#include "Graph/QuadRegion.h"
#include "MatrixGraph/MatrixGraphCellPens.h"
#include "MatrixGraph/MatrixGraphCellTexts.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace
{
QPolygon cellOf(int iHeight, int iWidth)
{
    return QPolygon({QPoint(0, 0), QPoint(0, iHeight), QPoint(iWidth, iHeight), QPoint(iWidth, 0)});
}

QPoint centreOf(const QPolygon& p)
{
    return (p.point(0) + p.point(1) + p.point(2) + p.point(3)) / 4;
}

// Paints with the culling on or off.
QImage paintWith(GraphFixture* pFixture, bool bCulling)
{
    pFixture->canvas()->setCulling(bCulling);
    const QImage aImage = pFixture->paint();
    pFixture->canvas()->setCulling(true);
    return aImage;
}
} // namespace

void TestMatrixGraphPainting::init()
{
    TestSupport::resetSettings();
}

void TestMatrixGraphPainting::memberGridLines_data()
{
    QTest::addColumn<int>("iCount");
    QTest::addColumn<bool>("bReserve");
    QTest::addColumn<int>("iLines");
    QTest::addColumn<int>("iPerLine");
    QTest::newRow("none") << 0 << false << 0 << 0;
    QTest::newRow("one") << 1 << false << 1 << 1;
    QTest::newRow("three") << 3 << false << 1 << 3;
    QTest::newRow("four") << 4 << false << 2 << 2;
    QTest::newRow("a manager and four more") << 5 << true << 3 << 2;
}

void TestMatrixGraphPainting::memberGridLines()
{
    QFETCH(int, iCount);
    QFETCH(bool, bReserve);
    QFETCH(int, iLines);
    QFETCH(int, iPerLine);
    GraphFixture f;
    const QPair<int, int> aGrid =
        f.canvas()->computeLinesNeededForMemberBitmaps(iCount, cellOf(48, 75), QSize(0, 0), bReserve);
    QCOMPARE(aGrid.first, iLines);
    QCOMPARE(aGrid.second, iPerLine);
}

void TestMatrixGraphPainting::aCrossingWithOneCommonMemberLooksLikeItsCell()
{
    GraphFixture f;
    f.fillAxes();
    Person* pAnn = MatrixFixture::ann(f.db());
    pAnn->setBkdColor(QColor(200, 0, 0));
    // Ann (row 1) is a member of Sales (column 1): one common member.
    MatrixGraphWorkspace* pCanvas = f.canvas();
    // Left of the photo, which the cell's person shows in the middle.
    const QPolygon aCell = pCanvas->getFieldPolygon(1, 1, 1, 1);
    const QPoint aBeside(std::max(aCell.point(0).x(), aCell.point(1).x()) + 3, aCell.point(0).y() + 6);
    QVERIFY(f.paint().pixelColor(aBeside) != QColor(200, 0, 0));
    f.perspective()->setShowMembersAtCrosspoints(true);
    QCOMPARE(f.paint().pixelColor(aBeside), QColor(200, 0, 0));
    // Bob (row 2) shares nothing with Sales.
    const QPoint aBob = pCanvas->getZoomedPoint(centreOf(pCanvas->getFieldPolygon(2, 1, 1, 1)));
    QCOMPARE(f.paint().pixelColor(aBob), paintWith(&f, true).pixelColor(aBob));
    QVERIFY(f.paint().pixelColor(aBob) != QColor(200, 0, 0));
}

void TestMatrixGraphPainting::aFittingFlatGridGetsTheFrontBand()
{
    GraphFixture f;
    MatrixGraph* pGraph = f.graph();
    // A small grid that fits into the widget, cells of height 0.
    f.matrix()->resize(3, 3);
    f.perspective()->setZGridSize(0);
    f.perspective()->setBrush(QBrush(QColor(250, 250, 150)));
    pGraph->gridChanged();
    f.canvas()->arrange();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    const QPoint aNear = pCanvas->get2DPoint(1.5f, 0.0f, 0.0f);
    const QImage aImage = f.paint();
    const QColor aBand = QColor(250, 250, 150).lighter(115);
    QCOMPARE(aImage.pixelColor(aNear + QPoint(0, 8)).rgb(), aBand.rgb());
    QVERIFY(aImage.pixelColor(aNear + QPoint(0, 20)).rgb() != aBand.rgb());
    // With room to scroll (a grid wider than the widget) there is no band.
    f.matrix()->resize(3, 40);
    pGraph->gridChanged();
    pCanvas->arrange();
    const QPoint aNearWide = pCanvas->get2DPoint(1.5f, 0.0f, 0.0f);
    QVERIFY(f.paint().pixelColor(aNearWide + QPoint(0, 8)).rgb() != aBand.rgb());
}

void TestMatrixGraphPainting::theFocusFrameOfAnEmptyCellLiesFlat()
{
    GraphFixture f;
    MatrixGraphWorkspace* pCanvas = f.canvas();
    pCanvas->setFocus(Cell(1, 2), false);
    const QPolygon aFlat = pCanvas->getFieldPolygon(1, 2, 0, 2);
    const QPoint aOnNearEdge((aFlat.point(1).x() + aFlat.point(2).x()) / 2, aFlat.point(1).y());
    QCOMPARE(f.paint().pixelColor(aOnNearEdge), QColor(Qt::darkRed));
}

void TestMatrixGraphPainting::anEmptyTextBoxAsksForAText()
{
    GraphFixture f;
    auto* pBox = new MatrixTextBox(f.db(), f.matrix(), QPoint(40, 40));
    pBox->setSize(QSize(200, 40));
    f.matrix()->insertTextBox(pBox);
    const QImage aEmpty = f.paint();
    pBox->setText(QStringLiteral("- Please enter a text -"));
    QCOMPARE(f.paint(), aEmpty);
    pBox->setText(QStringLiteral("Budget"));
    QVERIFY(f.paint() != aEmpty);
    // The placeholder counts as no text.
    pBox->setText(MatrixTextBox::getPlaceholderText());
    QCOMPARE(f.paint(), aEmpty);
}

void TestMatrixGraphPainting::nothingIsPaintedWhileTheChartRebuilds()
{
    GraphFixture f;
    f.fillAxes();
    f.canvas();
    f.db()->bCreatingDepartmentControls = true;
    QImage aImage(f.canvas()->size(), QImage::Format_RGB32);
    aImage.fill(Qt::magenta);
    {
        QPainter aPainter(&aImage);
        f.canvas()->render(&aPainter, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    f.db()->bCreatingDepartmentControls = false;
    QCOMPARE(aImage.pixelColor(aImage.width() / 2, aImage.height() - 10), QColor(Qt::magenta));
}

void TestMatrixGraphPainting::farCellsShowNothingAboveTheGrid()
{
    GraphFixture f;
    // A material resource's name fits its own rectangle, which an empty
    // clip does not hold back.
    const int iRows = 700;
    f.matrix()->resize(iRows, 8);
    for (int iRow = 0; iRow < iRows; ++iRow)
        for (int iColumn = 0; iColumn < 8; ++iColumn)
            f.matrix()->put(new MatrixItem(MatrixFixture::beamer(f.db())), Cell(iRow, iColumn));
    f.graph()->gridChanged();
    MatrixGraphWorkspace* pCanvas = f.canvas();
    const QImage aImage = f.paint();
    // Far rows lie in a few pixel rows under the horizon; above the far
    // edge of the last row (and its raised cells) only the background shows.
    const int iFarEdge = pCanvas->getFieldPolygon(iRows - 1, 0, f.perspective()->getZGridSize(), 0).point(0).y();
    const QColor aBackground = aImage.pixelColor(2, 2);
    for (int y = 0; y < iFarEdge - 2; ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixelColor(x, y) != aBackground)
                QFAIL(qPrintable(
                    QStringLiteral("painted at (%1, %2), above the far edge at %3").arg(x).arg(y).arg(iFarEdge)));
}

void TestMatrixGraphPainting::culledPaintingEqualsFullPainting_data()
{
    QTest::addColumn<int>("iRows");
    QTest::addColumn<int>("iColumns");
    QTest::addColumn<bool>("bCommon");
    QTest::addColumn<int>("iScrollX");
    QTest::addColumn<int>("iScrollY");
    QTest::newRow("small, crossings") << 30 << 15 << true << 0 << 0;
    QTest::newRow("400 rows by 40, scrolled") << 400 << 40 << false << 500 << 20;
    QTest::newRow("2,000 rows by 3, crossings") << 2000 << 3 << true << 0 << 0;
}

void TestMatrixGraphPainting::culledPaintingEqualsFullPainting()
{
    QFETCH(int, iRows);
    QFETCH(int, iColumns);
    QFETCH(bool, bCommon);
    QFETCH(int, iScrollX);
    QFETCH(int, iScrollY);
    GraphFixture f;
    f.matrix()->resize(iRows, iColumns);
    const QList<Item*> aPersons = {MatrixFixture::ann(f.db()), MatrixFixture::bob(f.db())};
    for (int iRow = 1; iRow < iRows; ++iRow)
        f.matrix()->put(new MatrixItem(aPersons.at(iRow % 2)), Cell(iRow, 0));
    for (int iColumn = 1; iColumn < iColumns; ++iColumn)
        f.matrix()->put(new MatrixItem(iColumn % 2 ? static_cast<Item*>(MatrixFixture::sales(f.db()))
                                                   : static_cast<Item*>(MatrixFixture::team(f.db()))),
                        Cell(0, iColumn));
    for (int iRow = 3; iRow < iRows; iRow += 7)
        for (int iColumn = 2; iColumn < iColumns; iColumn += 3)
            f.matrix()->put(new MatrixItem(aPersons.at((iRow + iColumn) % 2)), Cell(iRow, iColumn));
    f.perspective()->setShowMembersAtCrosspoints(bCommon);
    f.graph()->gridChanged();
    f.graph()->scroll(iScrollX, iScrollY);
    const QImage aCulled = paintWith(&f, true);
    const QImage aFull = paintWith(&f, false);
    QCOMPARE(aCulled, aFull);
}

void TestMatrixGraphPainting::aCellsContentStaysInItsOutlineWhateverCameBefore()
{
    // Bob's cell, farther away, is painted before Ann's and draws its side
    // faces unclipped; Ann's name, far too long for her cell, is still cut
    // at her cell's outline.
    GraphFixture f;
    f.fillAxes();
    Person* pAnn = MatrixFixture::ann(f.db());
    const QImage aShort = f.paint();
    QVERIFY(pAnn->setFullNames({QStringLiteral("Ann Smithwithadoublebarrelledsurnamewhichnevercomestoanend")}, false));
    const QImage aLong = f.paint();
    QVERIFY(aLong != aShort);
    MatrixGraphWorkspace* pCanvas = f.canvas();
    const QPolygon aTop = pCanvas->getFieldPolygon(1, 0, f.perspective()->getZGridSize(), 0);
    QPolygon aZoomed;
    for (const QPoint& rPoint : aTop)
        aZoomed << pCanvas->getZoomedPoint(rPoint);
    // The outline grown by a pixel, for the smoothed edges.
    const QRegion aCell = QRegion(aZoomed, Qt::OddEvenFill) + QRegion(aZoomed.translated(1, 0), Qt::OddEvenFill) +
                          QRegion(aZoomed.translated(-1, 0), Qt::OddEvenFill) +
                          QRegion(aZoomed.translated(0, 1), Qt::OddEvenFill) +
                          QRegion(aZoomed.translated(0, -1), Qt::OddEvenFill);
    for (int y = 0; y < aLong.height(); ++y)
        for (int x = 0; x < aLong.width(); ++x)
            if (aLong.pixel(x, y) != aShort.pixel(x, y))
                QVERIFY2(aCell.contains(QPoint(x, y)), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
}

void TestMatrixGraphPainting::aRegionClipHoldsAfterTheClipWasSwitchedOff()
{
    // A region of more than one rectangle, set right after the clip was
    // switched off.
    const QRegion aTriangle(QPolygon({QPoint(0, 0), QPoint(50, 0), QPoint(0, 50)}), Qt::OddEvenFill);
    const QRegion aOther(QPolygon({QPoint(60, 60), QPoint(90, 60), QPoint(60, 90)}), Qt::OddEvenFill);
    QImage aImage(100, 100, QImage::Format_RGB32);
    aImage.fill(Qt::white);
    {
        QPainter aPainter(&aImage);
        aPainter.setClipRegion(aOther);
        aPainter.setClipping(false);
        PainterClip::setRegion(&aPainter, aTriangle);
        aPainter.fillRect(aImage.rect(), Qt::black);
    }
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            QCOMPARE(aImage.pixel(x, y) == QColor(Qt::black).rgb(), aTriangle.contains(QPoint(x, y)));
}

void TestMatrixGraphPainting::keptNamesDrawLikeThePainter_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QFont>("aFont");
    QTest::addColumn<int>("iFlags");
    QTest::addColumn<bool>("bKept");
    const QFont aPlain;
    QFont aBold(aPlain);
    aBold.setBold(true);
    aBold.setPixelSize(9);
    QFont aItalic(aPlain);
    aItalic.setItalic(true);
    aItalic.setPointSizeF(10.5);
    aItalic.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    QFont aLarge(aPlain);
    aLarge.setPixelSize(40);
    QFont aHuge(aPlain);
    aHuge.setPixelSize(70);
    QFont aUnderlined(aPlain);
    aUnderlined.setUnderline(true);
    const int iCentred = Qt::AlignHCenter | Qt::AlignTop;
    const int iLeft = Qt::AlignLeft | Qt::AlignTop;
    // Kept: drawn from the kept glyphs. Not kept: the painter draws them.
    QTest::newRow("a name, centred") << QStringLiteral("Ann Smith") << aPlain << iCentred << true;
    QTest::newRow("a name, left") << QStringLiteral("Ann Smith") << aPlain << iLeft << true;
    QTest::newRow("kerned pairs, bold, small") << QStringLiteral("AVAWAY To Ty") << aBold << iCentred << true;
    QTest::newRow("letter spacing, italic") << QStringLiteral("Zoë Ångström-Łukasz") << aItalic << iCentred << true;
    QTest::newRow("spaces around") << QStringLiteral("  spaced  ") << aPlain << iCentred << true;
    QTest::newRow("wider than every rectangle")
        << QStringLiteral("A name far wider than any of the rectangles it is drawn into") << aPlain << iCentred << true;
    QTest::newRow("large glyphs") << QStringLiteral("Bob") << aLarge << iCentred << true;
    QTest::newRow("glyphs drawn as outlines") << QStringLiteral("Bob") << aHuge << iCentred << false;
    QTest::newRow("underlined") << QStringLiteral("Ann Smith") << aUnderlined << iCentred << false;
    QTest::newRow("a mnemonic sign") << QStringLiteral("Smith & Sons") << aPlain << iCentred << false;
    QTest::newRow("a tab") << QStringLiteral("Ann\tSmith") << aPlain << iLeft << false;
    QTest::newRow("two lines") << QStringLiteral("Ann\nSmith") << aPlain << iCentred << false;
    QTest::newRow("left and right to left") << QStringLiteral("שלום Ann") << aPlain << iCentred << false;
    QTest::newRow("right to left") << QStringLiteral("שלום עולם") << aPlain << iLeft << true;
    QTest::newRow("bottom aligned") << QStringLiteral("Ann Smith") << aPlain << int(Qt::AlignHCenter | Qt::AlignBottom)
                                    << false;
    QTest::newRow("empty") << QString() << aPlain << iCentred << false;
}

void TestMatrixGraphPainting::keptNamesDrawLikeThePainter()
{
    QFETCH(QString, strText);
    QFETCH(QFont, aFont);
    QFETCH(int, iFlags);
    QFETCH(bool, bKept);
    // Rectangles of odd and even widths, left of the device's origin and
    // right of it (the text's place is cut to 64ths of a pixel towards
    // zero), in a painter moved by whole pixels, half transparent, clipped
    // to a cell's outline around the rectangle, to small cells across the
    // text (only the glyphs their pixels reach are drawn, and the
    // rectangle's clip only where the ink they show overflows it), or not
    // clipped: a frame that lays the text out, then one that finds it kept.
    const QList<QRect> aListRects = {QRect(10, 5, 171, 17), QRect(10, 5, 170, 17), QRect(-47, 30, 63, 17),
                                     QRect(-40, 30, 8, 17),  QRect(3, 55, 1, 40),   QRect(25, 60, 120, 9)};
    auto clipsAround = [](const QRect& rRect) {
        QList<QPolygon> aList;
        aList.append(QPolygon({rRect.topLeft() + QPoint(4, -2), rRect.bottomLeft() + QPoint(-6, 6),
                               rRect.bottomRight() + QPoint(9, 6), rRect.topRight() + QPoint(-2, -2)}));
        // Cells narrower than a glyph and a few glyphs wide, their outlines
        // slanted both ways, from left of the rectangle to right of it.
        for (const int iWidth : {3, 11})
            for (int x = rRect.left() - 13; x <= rRect.right() + 13; x += 7)
            {
                const int iBottom = rRect.bottom() + (x % 2 == 0 ? 1 : -2);
                const int iSlant = x % 3 - 1;
                aList.append(QPolygon({QPoint(x + iSlant, iBottom - 12), QPoint(x, iBottom),
                                       QPoint(x + iWidth, iBottom), QPoint(x + iWidth - iSlant, iBottom - 12)}));
            }
        aList.append(QPolygon());
        return aList;
    };
    MatrixGraphCellTexts aKept;
    for (int iFrame = 0; iFrame < 2; ++iFrame)
    {
        MatrixGraphCellTexts::Frame aFrame(&aKept);
        for (const QRect& rRect : aListRects)
            for (const QPolygon& rClip : clipsAround(rRect))
                for (const qreal fOpacity : {1.0, 0.3})
                {
                    auto paint = [&](bool bKeptTexts) {
                        QImage aImage(260, 120, QImage::Format_RGB32);
                        aImage.fill(QColor(250, 240, 120));
                        QPainter aPainter(&aImage);
                        aPainter.translate(60, 3);
                        aPainter.setFont(aFont);
                        aPainter.setPen(QColor(20, 20, 90));
                        aPainter.setOpacity(fOpacity);
                        if (!rClip.isEmpty())
                            PainterClip::setRegion(&aPainter, QRegion(rClip, Qt::OddEvenFill));
                        if (bKeptTexts)
                            aFrame.drawText(&aPainter, rRect, iFlags, strText);
                        else
                            aPainter.drawText(rRect, iFlags, strText);
                        // What the painter is left with.
                        aPainter.setOpacity(1.0);
                        aPainter.drawRect(QRect(-50, 100, 150, 10));
                        return aImage;
                    };
                    QVERIFY2(paint(true) == paint(false),
                             qPrintable(QStringLiteral("frame %1, (%2, %3) %4 wide, opacity %5, clip at %6, %7 wide")
                                            .arg(iFrame)
                                            .arg(rRect.x())
                                            .arg(rRect.y())
                                            .arg(rRect.width())
                                            .arg(fOpacity)
                                            .arg(rClip.boundingRect().x())
                                            .arg(rClip.boundingRect().width())));
                }
        // The sizes and elisions the painter's font metrics give.
        QImage aDevice(10, 10, QImage::Format_RGB32);
        QPainter aPainter(&aDevice);
        aPainter.setFont(aFont);
        QCOMPARE(aFrame.textSize(&aPainter, strText), aPainter.fontMetrics().size(0, strText));
        for (const int iWidth : {0, 5, 40, 500})
            QCOMPARE(aFrame.elidedText(&aPainter, strText, iWidth),
                     aPainter.fontMetrics().elidedText(strText, Qt::ElideRight, iWidth));
        aPainter.end();
        // The first frame lays out, the second finds all of it kept (a
        // text the painter draws is not laid out at all when empty or
        // aligned otherwise).
        if (iFrame == 1 && !strText.isEmpty())
            QCOMPARE(aFrame.laidOut(), 0);
        aKept.keep(aFrame);
    }
    // Whether the glyphs were kept: a text that is, shows the same when
    // drawn from them.
    MatrixGraphCellTexts::Frame aFrame(&aKept);
    QImage aDevice(10, 10, QImage::Format_RGB32);
    QPainter aPainter(&aDevice);
    aPainter.setFont(aFont);
    QCOMPARE(aFrame.isDrawnFromGlyphs(&aPainter, iFlags, strText), bKept);
}

void TestMatrixGraphPainting::keptOutlineRegionsAreTheirPolygonsRegions()
{
    // Cells' trapezoids slanted both ways, flat ones, crossed ones and
    // outlines wider than a kept shape, each asked for three times (made,
    // kept, kept) at places left of and above the origin and far right of
    // it, and at the place it was made.
    QuadRegion::forgetShapesOnThisThread();
    QList<QPolygon> aListShapes;
    quint32 iSeed = 12345;
    auto next = [&iSeed](int iFrom, int iTo) {
        iSeed = iSeed * 1103515245u + 12345u;
        return iFrom + int((iSeed >> 8) % quint32(iTo - iFrom + 1));
    };
    for (int i = 0; i < 300; ++i)
    {
        const int iTop = next(-3, 3);
        const int iBottom = iTop + next(0, 40);
        const int iLeft = next(-20, 20);
        const int iRight = iLeft + next(0, 60);
        aListShapes.append(QPolygon({QPoint(iLeft + next(-8, 8), iTop), QPoint(iLeft, iBottom),
                                     QPoint(iRight, iBottom), QPoint(iRight + next(-8, 8), iTop + next(-1, 1))}));
    }
    // Shapes that differ from one another in one corner's x or y by a pixel,
    // as neighbouring cells do.
    for (int i = 0; i < 40; ++i)
        for (int iCorner = 1; iCorner < 4; ++iCorner)
            for (const QPoint& rStep : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            {
                QPolygon aMoved = aListShapes.at(i);
                aMoved.setPoint(iCorner, aMoved.point(iCorner) + rStep);
                aListShapes.append(aMoved);
            }
    aListShapes.append(QPolygon({QPoint(0, 5), QPoint(-3, 5), QPoint(12, 5), QPoint(9, 5)}));
    aListShapes.append(QPolygon({QPoint(0, 0), QPoint(20, 20), QPoint(20, 0), QPoint(0, 20)}));
    aListShapes.append(QPolygon({QPoint(0, 0), QPoint(-1500, 900), QPoint(2500, 900), QPoint(30, 0)}));
    const QList<QPoint> aListPlaces = {QPoint(0, 0), QPoint(-37, -5), QPoint(1500, 20), QPoint(3, 900)};
    for (int iRound = 0; iRound < 3; ++iRound)
        for (const QPolygon& rShape : qAsConst(aListShapes))
            for (const QPoint& rPlace : aListPlaces)
            {
                const QPolygon aPoly = rShape.translated(rPlace);
                const QPoint aCorners[4] = {aPoly.point(0), aPoly.point(1), aPoly.point(2), aPoly.point(3)};
                QVERIFY2(QuadRegion::regionOf(aCorners) == QRegion(aPoly, Qt::OddEvenFill),
                         qPrintable(QStringLiteral("round %1, corners (%2, %3) (%4, %5) (%6, %7) (%8, %9)")
                                        .arg(iRound)
                                        .arg(aPoly.point(0).x())
                                        .arg(aPoly.point(0).y())
                                        .arg(aPoly.point(1).x())
                                        .arg(aPoly.point(1).y())
                                        .arg(aPoly.point(2).x())
                                        .arg(aPoly.point(2).y())
                                        .arg(aPoly.point(3).x())
                                        .arg(aPoly.point(3).y())));
            }
    // Every shape but the one too wide was kept once.
    QVERIFY(QuadRegion::keptShapesOnThisThread() > 0);
    QVERIFY(QuadRegion::keptShapesOnThisThread() <= aListShapes.size() - 1);
    QuadRegion::forgetShapesOnThisThread();
    QCOMPARE(QuadRegion::keptShapesOnThisThread(), 0);
}

void TestMatrixGraphPainting::keptCellPensAreFreshOnes()
{
    // More colours than are kept, asked for in turn and back again, so
    // that kept ones give way and are made anew: colours that differ only
    // in their alpha or in one channel by one, one colour of another kind
    // (HSV) beside its RGB twin, and a colour that is not valid.
    QList<QColor> aListColours = {QColor(Qt::black), QColor(Qt::white), QColor(20, 20, 90), QColor(20, 20, 90, 128),
                                  QColor(20, 20, 91), QColor(21, 20, 90), QColor(250, 240, 120),
                                  QColor(250, 240, 120).toHsv(), QColor(), QColor(Qt::gray), QColor(Qt::lightGray)};
    for (int i = 0; i < 12; ++i)
        aListColours.append(QColor::fromRgb(i * 20, 255 - i * 20, (i * 37) % 256, 255 - i));
    QList<QColor> aListAsked = aListColours;
    for (int i = aListColours.size() - 1; i >= 0; --i)
        aListAsked.append(aListColours.at(i));
    for (int i = 0; i < aListColours.size(); ++i)
        aListAsked << aListColours.at(i) << aListColours.at(i) << aListColours.at((i * 5) % aListColours.size());
    // What the painter does with a colour for a pen.
    QImage aImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter aPainter(&aImage);
    for (const QColor& rColour : qAsConst(aListAsked))
    {
        const QString strColour = rColour.isValid() ? rColour.name(QColor::HexArgb) + QLatin1Char(' ') +
                                                          QString::number(int(rColour.spec()))
                                                    : QStringLiteral("not valid");
        const QBrush aBrush = MatrixGraphCellPens::solidBrush(rColour);
        QVERIFY2(aBrush == QBrush(rColour, Qt::SolidPattern), qPrintable(strColour));
        QVERIFY2(aBrush.color() == rColour && aBrush.color().spec() == rColour.spec(), qPrintable(strColour));
        aPainter.setPen(rColour);
        const QPen aPen = MatrixGraphCellPens::plainPen(rColour);
        QVERIFY2(aPen == aPainter.pen(), qPrintable(strColour));
        QVERIFY2(aPen.color() == aPainter.pen().color() && aPen.color().spec() == aPainter.pen().color().spec(),
                 qPrintable(strColour));
    }
}
