/*
 * Checks that four-cornered shapes painted through QuadPaint leave exactly the pixels that
 * QPainter::drawPolygon leaves with the odd-even fill. Two tests take their shapes from one list
 * and their painter settings from one table: the first compares each shape on a small picture of
 * its own, the second all of them on one large picture. A third test sets up painters that
 * QuadPaint must not write as spans and expects the engine's picture from them too. QuadPaint
 * keeps shapes per thread between calls, so that store is emptied before the comparisons that
 * depend on it, and each shape is drawn three times.
 */
#include "tst_QuadPaint.h"

#include "Graph/PaintShortcuts.h"
#include "Graph/QuadPaint.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QtTest>

#include <functional>
#include <vector>

namespace
{
using Quad = std::vector<QPoint>;

// The shapes a perspective grid draws (its cells' tops and side faces,
// leaning either way, low and flat ones) and some it does not: turned
// over, crossed, and all corners on one point or one line.
std::vector<Quad> shapes()
{
    std::vector<Quad> aList;
    // Five leans, five heights and five widths with three shapes each give 375 quads, and the four
    // below make 379. The combinations also yield the turned-over shapes: with lean -6 and width 1
    // the top's far left lies at x = -3 and its far right at x = -5, while the near corners run
    // from 0 to 1, so the sides cross.
    for (int iLean = -6; iLean <= 6; iLean += 3)
        for (int iHeight : {0, 1, 2, 5, 11})
            for (int iWidth : {0, 1, 3, 9, 17})
            {
                // A cell's top: far left, near left, near right, far right.
                aList.push_back({QPoint(iLean / 2, 0), QPoint(0, iHeight), QPoint(iWidth, iHeight),
                                 QPoint(iWidth + iLean, 0)});
                // A front face drawn in by one pixel at the top.
                aList.push_back({QPoint(0, iHeight + 4), QPoint(iWidth, iHeight + 4), QPoint(iWidth, 0),
                                 QPoint(1, 0)});
                // A side face.
                aList.push_back({QPoint(0, iHeight + 3), QPoint(iLean, iHeight), QPoint(iLean, 0),
                                 QPoint(0, 3)});
            }
    // A bow tie: the sides (0, 0)-(10, 10) and (0, 10)-(10, 0) cross at (5, 5).
    aList.push_back({QPoint(0, 0), QPoint(10, 10), QPoint(0, 10), QPoint(10, 0)});
    aList.push_back({QPoint(3, 3), QPoint(3, 3), QPoint(3, 3), QPoint(3, 3)});
    // No height at all, and the outline runs back and forth along y = 4: 0, 7, 2, 5 and back to 0.
    aList.push_back({QPoint(0, 4), QPoint(7, 4), QPoint(2, 4), QPoint(5, 4)});
    // Crosses itself off any corner: the side from (9, 3) to (-4, 8) cuts the upright side x = 0
    // between y = 6 and y = 7.
    aList.push_back({QPoint(0, 0), QPoint(0, 12), QPoint(9, 3), QPoint(-4, 8)});
    return aList;
}

// One painter setup, applied alike to each way of drawing, so that any difference between the
// pictures comes from the way of drawing alone.
struct Look
{
    QImage::Format eFormat = QImage::Format_RGB32;
    QPen aPen;
    QBrush aBrush;
    // Moves the painter, not the corners: a shape lands at its corners plus this offset.
    QPoint aOffset;
    // Clipped to the region of the shape's own corners, as a cell's top.
    bool bInOwnRegion = false;
};

// Every shape at several places of a picture, once by the engine, once
// through QuadPaint one by one and (unless clipped to its own region) once
// through QuadPaint three at a time; each place a shape is drawn three
// times: the first by the engine, the second made and the third written
// from what was kept. The first difference, and how many were written as
// spans.
QString firstDifference(const Look& rLook, int* pSpans)
{
    const QColor aBackground(200, 210, 255);
    QuadPaint::forgetShapesOnThisThread();
    // The places (2, 2) and (90, 88) push shapes over the edges of the 110 by 100 picture: a
    // corner at x = -6 lands at -4, and one at y = 15 lands at 103.
    for (const Quad& rQuad : shapes())
        for (const QPoint& rAt : {QPoint(20, 20), QPoint(57, 31), QPoint(33, 70), QPoint(2, 2), QPoint(90, 88)})
        {
            QPoint aCorners[4];
            for (int i = 0; i < 4; ++i)
                aCorners[i] = rQuad[size_t(i)] + rAt;
            QImage aImages[3];
            // The same quad back to back, four corners each, which is the layout drawQuads takes
            // along with the number of quads.
            const QPoint aThreeTimes[12] = {aCorners[0], aCorners[1], aCorners[2], aCorners[3],
                                            aCorners[0], aCorners[1], aCorners[2], aCorners[3],
                                            aCorners[0], aCorners[1], aCorners[2], aCorners[3]};
            // Way 0 is the engine, way 1 one quad per call, way 2 all three in one call. Way 2 is
            // left out for shapes in their own region; its image then stays null and the
            // comparison below passes over it.
            for (int iWay = 0; iWay < (rLook.bInOwnRegion ? 2 : 3); ++iWay)
            {
                QImage& rImage = aImages[iWay];
                // Way 1 has just kept this very shape; without emptying the store, way 2 would not
                // go through its first sighting again.
                if (iWay == 2)
                    QuadPaint::forgetShapesOnThisThread();
                rImage = QImage(110, 100, rLook.eFormat);
                rImage.fill(aBackground);
                QPainter aPainter(&rImage);
                aPainter.translate(rLook.aOffset);
                aPainter.setPen(rLook.aPen);
                aPainter.setBrush(rLook.aBrush);
                // Set after the translation, so the region is in the painter's moved coordinates
                // and shifts together with the corners.
                if (rLook.bInOwnRegion)
                    aPainter.setClipRegion(
                        QRegion(QPolygon({aCorners[0], aCorners[1], aCorners[2], aCorners[3]}), Qt::OddEvenFill));
                if (iWay == 2)
                {
                    // Seen, made and written within the one call.
                    QuadPaint::drawQuads(&aPainter, aThreeTimes, 3);
                    continue;
                }
                for (int iTimes = 0; iTimes < 3; ++iTimes)
                {
                    if (iWay == 0)
                        aPainter.drawPolygon(aCorners, 4, Qt::OddEvenFill);
                    else if (rLook.bInOwnRegion)
                    {
                        // Asked before each drawing, with the painter in the state the drawing
                        // will find. The query and the drawing call must be the pair for the same
                        // kind of clip.
                        if (QuadPaint::isWrittenAsSpansInItsRegion(&aPainter, aCorners))
                            ++*pSpans;
                        QuadPaint::drawQuadInItsRegion(&aPainter, aCorners);
                    }
                    else
                    {
                        if (QuadPaint::isWrittenAsSpans(&aPainter, aCorners))
                            ++*pSpans;
                        QuadPaint::drawQuad(&aPainter, aCorners);
                    }
                }
            }
            // The painters are closed by now, as each lived only inside its turn of the loop.
            if (aImages[0] != aImages[1] || (!rLook.bInOwnRegion && aImages[0] != aImages[2]))
            {
                // The corners include the place, so a failure names the exact quad to draw again.
                // "drawn together" is added only if the one-by-one picture matched, so a shape
                // wrong in both ways is reported as the plain case.
                QString strCorners;
                for (const QPoint& p : aCorners)
                    strCorners += QStringLiteral(" (%1, %2)").arg(p.x()).arg(p.y());
                return QStringLiteral("corners%1 differ%2")
                    .arg(strCorners, aImages[0] != aImages[1] ? QString() : QStringLiteral(" drawn together"));
            }
        }
    return QString();
}
} // namespace

// Rows for both comparing tests, which fetch the columns by these names; the values of a row must
// follow the order of the columns. The colours are opaque and the offsets whole pixels; what
// departs from that belongs in the rows for other painters.
void TestQuadPaint::facesWrittenAsSpansPaintLikeTheEngine_data()
{
    QTest::addColumn<int>("iFormat");
    QTest::addColumn<QPen>("aPen");
    QTest::addColumn<QBrush>("aBrush");
    QTest::addColumn<QPoint>("aOffset");
    QTest::addColumn<bool>("bInOwnRegion");
    const QPen aLabelPen(QColor(20, 20, 20));
    const QBrush aShadow(QColor(90, 90, 90), Qt::SolidPattern);
    QTest::newRow("label pen, shadow") << int(QImage::Format_RGB32) << aLabelPen << aShadow << QPoint(0, 0) << false;
    QTest::newRow("premultiplied image") << int(QImage::Format_ARGB32_Premultiplied) << QPen(QColor(250, 250, 250))
                                         << QBrush(QColor(30, 120, 60)) << QPoint(0, 0) << false;
    QTest::newRow("moved by whole pixels") << int(QImage::Format_RGB32) << aLabelPen << aShadow << QPoint(3, -2) << false;
    // Width 0 makes a pen cosmetic in Qt: one pixel wide whatever the transformation.
    QTest::newRow("cosmetic pen") << int(QImage::Format_RGB32) << QPen(QBrush(Qt::white), 0.0) << aShadow
                                  << QPoint(0, 0) << false;
    // Cap and join both differ from QPen's defaults, which are square and bevel.
    QTest::newRow("flat cap, miter join")
        << int(QImage::Format_RGB32) << QPen(QBrush(Qt::darkRed), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
        << aShadow << QPoint(0, 0) << false;
    QTest::newRow("no pen") << int(QImage::Format_RGB32) << QPen(Qt::NoPen) << aShadow << QPoint(0, 0) << false;
    QTest::newRow("a cell's top in its region") << int(QImage::Format_RGB32) << aLabelPen
                                                << QBrush(QColor(250, 240, 120)) << QPoint(0, 0) << true;
    QTest::newRow("in its region, premultiplied, moved")
        << int(QImage::Format_ARGB32_Premultiplied) << QPen(QColor(250, 250, 250)) << QBrush(QColor(20, 20, 90))
        << QPoint(-1, 4) << true;
    QTest::newRow("in its region, no pen") << int(QImage::Format_RGB32) << QPen(Qt::NoPen) << aShadow << QPoint(0, 0)
                                           << true;
    QTest::newRow("no brush") << int(QImage::Format_RGB32) << aLabelPen << QBrush(Qt::NoBrush) << QPoint(0, 0) << false;
}

void TestQuadPaint::facesWrittenAsSpansPaintLikeTheEngine()
{
    QFETCH(int, iFormat);
    QFETCH(QPen, aPen);
    QFETCH(QBrush, aBrush);
    QFETCH(QPoint, aOffset);
    QFETCH(bool, bInOwnRegion);
    Look aLook;
    aLook.eFormat = QImage::Format(iFormat);
    aLook.aPen = aPen;
    aLook.aBrush = aBrush;
    aLook.aOffset = aOffset;
    aLook.bInOwnRegion = bInOwnRegion;
    // Equal pictures alone would prove little, as they would also come out if QuadPaint handed
    // everything to the engine. Each shape is asked about 15 times, at five places three times
    // each, and the bound is an average of 6: more than 2274 for the 379 shapes.
    int iSpans = 0;
    const QString strDifference = firstDifference(aLook, &iSpans);
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
    // Most of them (all but those too near the picture's edges).
    QVERIFY2(iSpans > int(shapes().size()) * 2 * 3, qPrintable(QString::number(iSpans)));
}

void TestQuadPaint::quadsDrawnTogetherPaintLikeTheEngine_data()
{
    facesWrittenAsSpansPaintLikeTheEngine_data();
}

void TestQuadPaint::quadsDrawnTogetherPaintLikeTheEngine()
{
    QFETCH(int, iFormat);
    QFETCH(QPen, aPen);
    QFETCH(QBrush, aBrush);
    QFETCH(QPoint, aOffset);
    QFETCH(bool, bInOwnRegion);
    // One call has one painter and so one clip, while these rows need a separate region for each
    // shape.
    if (bInOwnRegion)
        QSKIP("drawn together only unclipped");
    // Every shape beside the others on one picture, in one call three
    // times (seen, made, written), and by the engine.
    std::vector<QPoint> aListCorners;
    int iAt = 0;
    for (const Quad& rQuad : shapes())
    {
        // Sixteen shapes to a row, in cells of 28 by 30 pixels: shape 17 starts at (36, 38). The
        // margin of 8 leaves room for corners left of the origin.
        const QPoint aAt(8 + (iAt % 16) * 28, 8 + (iAt / 16) * 30);
        ++iAt;
        for (const QPoint& rCorner : rQuad)
            aListCorners.push_back(rCorner + aAt);
    }
    const int iQuads = int(aListCorners.size() / 4);
    QuadPaint::forgetShapesOnThisThread();
    QImage aImages[2];
    for (int iWay = 0; iWay < 2; ++iWay)
    {
        // For 379 quads this is 464 by 736 pixels: 379 / 16 + 1 gives 24 rows, the last one partly
        // filled.
        aImages[iWay] = QImage(16 * 28 + 16, (iQuads / 16 + 1) * 30 + 16, QImage::Format(iFormat));
        aImages[iWay].fill(QColor(200, 210, 255));
        QPainter aPainter(&aImages[iWay]);
        aPainter.translate(aOffset);
        aPainter.setPen(aPen);
        aPainter.setBrush(aBrush);
        for (int iTimes = 0; iTimes < 3; ++iTimes)
        {
            if (iWay == 1)
            {
                QuadPaint::drawQuads(&aPainter, aListCorners.data(), iQuads);
                continue;
            }
            for (int i = 0; i < iQuads; ++i)
                aPainter.drawPolygon(aListCorners.data() + 4 * i, 4, Qt::OddEvenFill);
        }
    }
    QVERIFY(aImages[0] == aImages[1]);
    // The store was emptied at the start, so anything in it was kept by this run; with none kept,
    // the match would say nothing about kept shapes.
    QVERIFY(QuadPaint::keptShapesOnThisThread() > 0);
}

// The numbers only select the setup in the test below. Cases 10 and 12 are handled there before
// the switch, since they concern the paint device rather than the painter.
void TestQuadPaint::otherPaintersGoToTheEngine_data()
{
    QTest::addColumn<int>("iCase");
    QTest::newRow("shortcuts off") << 0;
    QTest::newRow("clipped") << 1;
    QTest::newRow("half opaque") << 2;
    QTest::newRow("see-through brush") << 3;
    QTest::newRow("pattern brush") << 4;
    QTest::newRow("two pixels wide pen") << 5;
    QTest::newRow("antialiased") << 6;
    QTest::newRow("moved by half a pixel") << 7;
    QTest::newRow("scaled") << 8;
    QTest::newRow("dashed pen") << 9;
    QTest::newRow("half a pixel wide pen") << 11;
    QTest::newRow("a pixmap") << 10;
    // A widget's paint event paints only its region.
    QTest::newRow("a system clip across the face") << 12;
}

void TestQuadPaint::otherPaintersGoToTheEngine()
{
    QFETCH(int, iCase);
    const QPoint aCorners[4] = {QPoint(20, 10), QPoint(18, 30), QPoint(40, 30), QPoint(44, 10)};
    QImage aImages[2];
    QPixmap aPixmaps[2];
    for (int iWay = 0; iWay < 2; ++iWay)
    {
        aImages[iWay] = QImage(80, 60, QImage::Format_RGB32);
        aImages[iWay].fill(QColor(200, 210, 255));
        aPixmaps[iWay] = QPixmap(80, 60);
        aPixmaps[iWay].fill(QColor(200, 210, 255));
        QPainter aPainter;
        // This clip sits on the image's paint engine, not on the painter, so the painter's own
        // clip settings do not show it. It lets through columns 25 to 34 of a face that spans 18
        // to 44.
        if (iCase == 12)
            aImages[iWay].paintEngine()->setSystemClip(QRegion(25, 0, 10, 60));
        if (iCase == 10)
            aPainter.begin(&aPixmaps[iWay]);
        else
            aPainter.begin(&aImages[iWay]);
        aPainter.setPen(QPen(QColor(10, 10, 10)));
        aPainter.setBrush(QBrush(QColor(90, 90, 90)));
        switch (iCase)
        {
        case 0:
            PaintShortcuts::setEnabledForTests(false);
            break;
        case 1:
            aPainter.setClipRect(QRect(25, 0, 10, 60));
            break;
        case 2:
            aPainter.setOpacity(0.5);
            break;
        case 3:
            aPainter.setBrush(QBrush(QColor(90, 90, 90, 100)));
            break;
        case 4:
            aPainter.setBrush(QBrush(QColor(90, 90, 90), Qt::Dense3Pattern));
            break;
        case 5:
            aPainter.setPen(QPen(QBrush(QColor(10, 10, 10)), 2.0));
            break;
        case 6:
            aPainter.setRenderHint(QPainter::Antialiasing);
            break;
        case 7:
            aPainter.translate(0.5, 0.0);
            break;
        case 8:
            // The face still fits the picture when enlarged: its corner at x = 44 goes to 66 of
            // 80, and y = 30 to 45 of 60.
            aPainter.scale(1.5, 1.5);
            break;
        case 9:
            aPainter.setPen(QPen(QBrush(QColor(10, 10, 10)), 1.0, Qt::DashLine));
            break;
        case 11:
            aPainter.setPen(QPen(QBrush(QColor(10, 10, 10)), 0.5));
            break;
        default:
            break;
        }
        if (iWay == 0)
        {
            // The number of drawings must equal the other way's, one alone and two together,
            // because see-through paint adds up: at half opacity the red of the fill goes from 200
            // to 145, then to about 117 and 104.
            for (int iTimes = 0; iTimes < 3; ++iTimes)
                aPainter.drawPolygon(aCorners, 4, Qt::OddEvenFill);
        }
        else
        {
            // A pixmap of the raster platform is an image inside: only its
            // pixels are compared.
            QVERIFY(iCase == 10 || !QuadPaint::isWrittenAsSpans(&aPainter, aCorners));
            QuadPaint::drawQuad(&aPainter, aCorners);
            // Drawn again, together with itself: still the engine's.
            const QPoint aTwice[8] = {aCorners[0], aCorners[1], aCorners[2], aCorners[3],
                                      aCorners[0], aCorners[1], aCorners[2], aCorners[3]};
            QuadPaint::drawQuads(&aPainter, aTwice, 2);
        }
        aPainter.end();
        // Case 0 switched the shortcuts off, and the setting does not belong to the painter: left
        // off, it would carry over into the rows that follow.
        PaintShortcuts::setEnabledForTests(true);
    }
    if (iCase == 10)
        QVERIFY(aPixmaps[0].toImage() == aPixmaps[1].toImage());
    else
        QVERIFY(aImages[0] == aImages[1]);
}
