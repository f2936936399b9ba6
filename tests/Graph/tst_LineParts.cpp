/*
 * Checks that LineParts::drawLines leaves the same pixels as QPainter::drawLines, both where it
 * cuts the lines and where it must leave them whole. lines() supplies one fixed set of lines for
 * both tests. The first test takes an image format, a pen and an offset from addLooks();
 * firstDifference() then paints the set both ways through drawn() under many narrow clips and
 * compares the images. The second test sets up painters for which areLinesCut() has to answer
 * false, and compares the two images again.
 */
#include "tst_LineParts.h"

#include "Graph/LineParts.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <QtTest>

#include <functional>

namespace
{
// The line ends and clips below are chosen against this size: column 259 and row 47 are the last
// ones on the device.
constexpr int DEVICE_WIDTH = 260;
constexpr int DEVICE_HEIGHT = 48;

// Horizontal lines from left to right starting at every phase of a
// pattern up to 9 pixels long, on the device and left of it (near and far
// off), ending on it, at its edge and past it; the same right to left;
// short ones, points; slanted, steep and vertical lines; and lines on
// rows above, below and on the device's edges.
QVector<QLine> lines()
{
    QVector<QLine> aList;
    int iRow = 0;
    auto addOnNextRow = [&](int x1, int x2) {
        // Rows run from 1 to 42 and then start again at 1, so lines that follow each other in the
        // list lie on different rows.
        iRow = iRow % (DEVICE_HEIGHT - 6) + 1;
        aList.append(QLine(x1, iRow, x2, iRow));
    };
    // 61 successive starts with 8 ends each make 488 lines. The starts differ by one pixel, which
    // moves the dash pattern by one pixel against a fixed clip edge.
    for (int x1 = -30; x1 <= 30; ++x1)
        for (const int x2 : {x1, x1 + 1, x1 + 4, 97, 200, DEVICE_WIDTH - 1, DEVICE_WIDTH, 5000})
            if (x2 >= x1)
                addOnNextRow(x1, x2);
    // An end left of the start is skipped, such as 150 for the start 180: lines from right to left
    // have their own loop below.
    for (const int x1 : {-100000, -2001, -1000, 113, 114, 115, 180, 255, 259, 300})
        for (const int x2 : {x1 + 2, 150, 259, 100000})
            if (x2 >= x1)
                addOnNextRow(x1, x2);
    for (const int x1 : {-20, 0, 7, 130})
        addOnNextRow(x1 + 90, x1);
    // This iRow hides the counter above. An offset of 5 rows brings the line on row -1 to device
    // row 4, which is inside the clip of firstDifference().
    for (const int iRow : {-3, -1, 0, DEVICE_HEIGHT - 1, DEVICE_HEIGHT, DEVICE_HEIGHT + 2})
        aList.append(QLine(-5, iRow, 240, iRow));
    // Starting at -40 and ending past the right edge lets these lines cross the device's side
    // edges as well as its top and bottom.
    for (int x = -40; x < DEVICE_WIDTH + 40; x += 13)
    {
        aList.append(QLine(x, DEVICE_HEIGHT + 5, x + 37, -4));
        aList.append(QLine(x, 2, x + 3, DEVICE_HEIGHT - 3));
        aList.append(QLine(x + 2, 0, x + 2, DEVICE_HEIGHT - 1));
        aList.append(QLine(x + 60, 9, x, 30));
    }
    return aList;
}

// One set-up to compare under: the image's format, the pen and the painter's translation.
struct Look
{
    QImage::Format eFormat = QImage::Format_RGB32;
    QPen aPen;
    QPoint aOffset;
};

// Paints fDraw on a fresh image and returns it. The clip is given in the painter's moved
// coordinates, because it is set after the translation.
QImage drawn(const Look& rLook, const QRect& aClip, const std::function<void(QPainter*)>& fDraw)
{
    QImage aImage(DEVICE_WIDTH, DEVICE_HEIGHT, rLook.eFormat);
    aImage.fill(QColor(200, 210, 255));
    QPainter aPainter(&aImage);
    // As in a band: the whole area clipped, moved, and the band's clip.
    aPainter.setClipRect(QRect(0, 0, DEVICE_WIDTH, DEVICE_HEIGHT));
    aPainter.translate(rLook.aOffset);
    aPainter.setClipRect(aClip, Qt::IntersectClip);
    aPainter.setPen(rLook.aPen);
    fDraw(&aPainter);
    // Drawn twice: the painter's pen is as it was after the first time.
    fDraw(&aPainter);
    return aImage;
}

// The first clip (a band of the device, from every pixel column near its
// left edge and then in steps) in which the parts differ from the whole
// lines; *pCut how many clips had the lines cut.
QString firstDifference(const Look& rLook, int* pCut)
{
    // 29 left edges (0 to 5, then 9 to 251 in steps of 11) with 3 widths each make 87 clips.
    const QVector<QLine> aLines = lines();
    QVector<int> aLefts = {0, 1, 2, 3, 4, 5};
    for (int x = 9; x < DEVICE_WIDTH; x += 11)
        aLefts.append(x);
    for (const int iLeft : aLefts)
        for (const int iWidth : {1, 9, 40})
        {
            // On the device the clip covers rows 3 to 41 whatever the offset is. With an offset of
            // (17, 5) and iLeft 0 its corner is (-17, -2) here, and the painter's translation
            // brings it back to (0, 3).
            const QRect aClip = QRect(iLeft, 3, iWidth, DEVICE_HEIGHT - 9).translated(-rLook.aOffset);
            const QImage aWhole =
                drawn(rLook, aClip, [&](QPainter* pPainter) { pPainter->drawLines(aLines); });
            const QImage aParts = drawn(rLook, aClip, [&](QPainter* pPainter) {
                // drawn() calls this twice for a clip, so a clip whose lines are cut adds 2 to the
                // count.
                if (LineParts::areLinesCut(pPainter))
                    ++*pCut;
                LineParts::drawLines(pPainter, aLines);
                // A pen left changed becomes wide and magenta, so the second pass of drawn()
                // paints visibly different lines and the image comparison fails.
                if (pPainter->pen() != rLook.aPen)
                    pPainter->setPen(QPen(Qt::magenta, 7.0));
            });
            if (aWhole == aParts)
                continue;
            // The first line that differs on its own.
            for (const QLine& rLine : aLines)
            {
                // Only reached after a mismatch: each line is painted alone to name the one at
                // fault. If none differs alone, the message below blames the lines together.
                const QVector<QLine> aOne = {rLine};
                if (drawn(rLook, aClip, [&](QPainter* pPainter) { pPainter->drawLines(aOne); }) !=
                    drawn(rLook, aClip, [&](QPainter* pPainter) { LineParts::drawLines(pPainter, aOne); }))
                    return QStringLiteral("clip from x = %1, %2 wide: line (%3, %4) to (%5, %6)")
                        .arg(iLeft)
                        .arg(iWidth)
                        .arg(rLine.x1())
                        .arg(rLine.y1())
                        .arg(rLine.x2())
                        .arg(rLine.y2());
            }
            return QStringLiteral("clip from x = %1, %2 wide: the lines together").arg(iLeft).arg(iWidth);
        }
    return QString();
}

// Width 0 gives Qt's cosmetic pen, one pixel wide under any scale.
QPen pen(const QColor& aColor, qreal fWidth, Qt::PenStyle eStyle, Qt::PenCapStyle eCap = Qt::SquareCap)
{
    return QPen(QBrush(aColor, Qt::SolidPattern), fWidth, eStyle, eCap, Qt::BevelJoin);
}

// Each row streams its values in the order of these three columns. The see-through colour shows a
// pixel painted twice within one pass, since it blends twice; an opaque one would hide that.
void addLooks()
{
    QTest::addColumn<int>("iFormat");
    QTest::addColumn<QPen>("aPen");
    QTest::addColumn<QPoint>("aOffset");
    const int iRgb = int(QImage::Format_RGB32);
    const int iPremultiplied = int(QImage::Format_ARGB32_Premultiplied);
    const QColor aGrey(192, 192, 192);
    const QColor aSeeThrough(10, 40, 200, 100);
    QTest::newRow("grid pen") << iRgb << pen(aGrey, 1.0, Qt::DotLine) << QPoint(0, 0);
    QTest::newRow("grid pen, premultiplied, moved") << iPremultiplied << pen(aGrey, 1.0, Qt::DotLine) << QPoint(3, 0);
    QTest::newRow("dots, see-through, moved far") << iRgb << pen(aSeeThrough, 1.0, Qt::DotLine) << QPoint(17, 5);
    QTest::newRow("dots, see-through, moved left")
        << iPremultiplied << pen(aSeeThrough, 1.0, Qt::DotLine) << QPoint(-4, -1);
    QTest::newRow("cosmetic dots") << iRgb << pen(aGrey, 0.0, Qt::DotLine) << QPoint(0, 0);
    // A pen of width 1 is cosmetic only when told so, unlike the one of width 0 above.
    QPen aCosmetic = pen(aSeeThrough, 1.0, Qt::DotLine);
    aCosmetic.setCosmetic(true);
    QTest::newRow("cosmetic one pixel dots") << iRgb << aCosmetic << QPoint(2, 0);
    QTest::newRow("dots, round cap") << iRgb << pen(aGrey, 1.0, Qt::DotLine, Qt::RoundCap) << QPoint(1, 0);
    QTest::newRow("dashes") << iRgb << pen(aSeeThrough, 1.0, Qt::DashLine) << QPoint(0, 0);
    QTest::newRow("dash dot") << iPremultiplied << pen(aGrey, 0.0, Qt::DashDotLine) << QPoint(5, 0);
    QTest::newRow("dash dot dot") << iRgb << pen(aSeeThrough, 1.0, Qt::DashDotDotLine) << QPoint(0, 0);
    QPen aCustom = pen(aSeeThrough, 1.0, Qt::CustomDashLine);
    // Dash 3, gap 1, dash 2, gap 5: the pattern repeats after 11 pixels, so the 61 successive
    // starts in lines() meet each of its phases.
    aCustom.setDashPattern({3, 1, 2, 5});
    QTest::newRow("own dashes") << iRgb << aCustom << QPoint(0, 0);
    QPen aMoved = pen(aGrey, 1.0, Qt::DotLine);
    // The pattern begins one pen width further on, so a line does not start at the beginning of a
    // dot.
    aMoved.setDashOffset(1.0);
    QTest::newRow("dots moved on") << iRgb << aMoved << QPoint(0, 0);
    // Solid pens have no pattern to keep, but the test expects their lines to be cut too.
    QTest::newRow("solid") << iRgb << pen(aGrey, 1.0, Qt::SolidLine) << QPoint(0, 0);
    QTest::newRow("solid, see-through, round cap")
        << iPremultiplied << pen(aSeeThrough, 0.0, Qt::SolidLine, Qt::RoundCap) << QPoint(7, 0);
}
} // namespace

void TestLineParts::partsPaintLikeWholeLines_data()
{
    addLooks();
}

// Fails on the first clip whose images differ, and also when no clip had its lines cut, as equal
// images would then prove nothing about the parts.
void TestLineParts::partsPaintLikeWholeLines()
{
    QFETCH(int, iFormat);
    QFETCH(QPen, aPen);
    QFETCH(QPoint, aOffset);
    Look aLook;
    aLook.eFormat = QImage::Format(iFormat);
    aLook.aPen = aPen;
    aLook.aOffset = aOffset;
    int iCut = 0;
    const QString strDifference = firstDifference(aLook, &iCut);
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
    // Every clip (each draws twice).
    QVERIFY2(iCut > 0 && iCut % 2 == 0, qPrintable(QString::number(iCut)));
}

// The strings must match those compared in the test. An unknown one would leave a plain dotted pen
// under a rectangular clip, much like the set-ups whose lines the other test expects to be cut.
void TestLineParts::otherPaintersDrawWholeLines_data()
{
    QTest::addColumn<QString>("strWhat");
    QTest::newRow("antialiased") << QStringLiteral("antialiased");
    QTest::newRow("scaled") << QStringLiteral("scaled");
    QTest::newRow("half a pixel moved") << QStringLiteral("half");
    QTest::newRow("two pixels wide") << QStringLiteral("wide");
    QTest::newRow("flat cap") << QStringLiteral("flat");
    QTest::newRow("half pixel dashes") << QStringLiteral("half dashes");
    QTest::newRow("patterned pen") << QStringLiteral("pattern");
    QTest::newRow("clipped to two rectangles") << QStringLiteral("two rectangles");
    QTest::newRow("clipped to a path") << QStringLiteral("path");
    QTest::newRow("not clipped") << QStringLiteral("no clip");
    QTest::newRow("half opaque") << QStringLiteral("opacity");
}

void TestLineParts::otherPaintersDrawWholeLines()
{
    QFETCH(QString, strWhat);
    const QVector<QLine> aLines = lines();
    // Paints the set-up of this row once with LineParts and once with the painter alone, so the
    // two images differ only in who drew the lines.
    auto paint = [&](bool bParts) {
        QImage aImage(DEVICE_WIDTH, DEVICE_HEIGHT, QImage::Format_RGB32);
        aImage.fill(Qt::white);
        QPainter aPainter(&aImage);
        QPen aPen = pen(QColor(192, 192, 192), 1.0, Qt::DotLine);
        if (strWhat == QLatin1String("antialiased"))
            aPainter.setRenderHint(QPainter::Antialiasing);
        else if (strWhat == QLatin1String("scaled"))
            aPainter.scale(2.0, 1.0);
        else if (strWhat == QLatin1String("half"))
            aPainter.translate(0.5, 0.0);
        else if (strWhat == QLatin1String("wide"))
            aPen.setWidth(2);
        else if (strWhat == QLatin1String("flat"))
            aPen = pen(QColor(10, 40, 200, 100), 1.0, Qt::DotLine, Qt::FlatCap);
        else if (strWhat == QLatin1String("half dashes"))
            aPen.setDashPattern({1.5, 2.5});
        else if (strWhat == QLatin1String("pattern"))
            aPen.setBrush(QBrush(Qt::black, Qt::Dense4Pattern));
        else if (strWhat == QLatin1String("opacity"))
            aPainter.setOpacity(0.5);
        // The clip is set after the transformation and follows it: when scaled by 2, the columns
        // 50 to 79 cover 100 to 159 on the device.
        if (strWhat == QLatin1String("two rectangles"))
            aPainter.setClipRegion(QRegion(40, 0, 20, 30) + QRegion(100, 10, 30, 20));
        else if (strWhat == QLatin1String("path"))
        {
            QPainterPath aPath;
            aPath.addEllipse(QRectF(30, 0, 60, 40));
            aPainter.setClipPath(aPath);
        }
        else if (strWhat != QLatin1String("no clip"))
            aPainter.setClipRect(QRect(50, 0, 30, 40));
        // Set last, because several branches above change aPen.
        aPainter.setPen(aPen);
        if (bParts)
        {
            // A null image stands for lines that were cut. QVERIFY cannot be used here, as it
            // returns without a value and this lambda returns an image.
            if (LineParts::areLinesCut(&aPainter))
                return QImage();
            LineParts::drawLines(&aPainter, aLines);
        }
        else
        {
            aPainter.drawLines(aLines);
        }
        return aImage;
    };
    const QImage aParts = paint(true);
    QVERIFY2(!aParts.isNull(), "lines cut");
    QVERIFY(aParts == paint(false));
}
