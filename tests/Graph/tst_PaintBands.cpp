/*
 * Checks that work which PaintBands spreads over threads gives the same result as doing it in one
 * piece. makeScene() prepares a fixed scene, background() a frame to paint on, and drawScene()
 * paints the scene once under a plain clip and once through PaintBands::run(), after which the
 * pixels must be equal. Other tests look at which threads do the work, which painters may be
 * split, the fonts each thread gets, what a failed run leaves in the frame, and the frame wrapped
 * around a widget's backing store. forEach() is tested with counted items instead of pixels, and
 * RectsMeet against QRect::intersects().
 */
#include "tst_PaintBands.h"

#include "Graph/PaintBands.h"
#include "Graph/RectsMeet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QRandomGenerator>
#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QThread>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <vector>

// Lets the data tables below carry an orientation as a column value.
Q_DECLARE_METATYPE(Qt::Orientation)

namespace
{
// What a frame shows, made once before the bands draw it: plain values
// only, so that the drawing reads nothing a painter caches in (a shared
// QPainterPath converts itself lazily, for instance).
struct Scene
{
    // Width 0 is the cosmetic pen; makeScene() gives widths from 0 to 3.
    struct Line
    {
        QLineF aLine;
        int iWidth;
        bool bSmooth;
        QColor aColor;
    };
    struct Curve
    {
        QPointF aStart, aControl1, aControl2, aEnd;
        bool bSmooth;
        QColor aColor;
    };
    // The ellipse's rectangle also serves for a rounded rectangle, which drawScene() paints moved
    // by (13, 29).
    struct Shape
    {
        QPolygonF aPolygon;
        QRectF aEllipse;
        bool bSmooth;
        qreal fOpacity;
        QColor aFill;
    };
    // Fonts with an odd index are drawn wrapped inside aBox, those with an even index in one line
    // from aAt.
    struct Text
    {
        QPointF aAt;
        QRect aBox;
        // Index into aListFonts.
        int iFont;
        QString strText;
    };
    QVector<Line> aListLines;
    QVector<Curve> aListCurves;
    QVector<Shape> aListShapes;
    QVector<Text> aListTexts;
    QVector<QFont> aListFonts;
    QImage aPicture;
    QVector<QRectF> aListPictureRects;
};

// The fixed seed gives the same sequence of numbers on each run, so a difference found once can be
// found again.
Scene makeScene(const QSize& aSize)
{
    Scene aScene;
    QRandomGenerator aRandom(4711);
    // Points lie up to 20 pixels beyond the area on each side, in quarter pixel steps. For a width
    // of 640, x runs from -20 to 659.75.
    auto point = [&] {
        return QPointF(aRandom.bounded(aSize.width() + 40) - 20 + aRandom.bounded(4) * 0.25,
                       aRandom.bounded(aSize.height() + 40) - 20 + aRandom.bounded(4) * 0.25);
    };
    // An alpha of 128 to 255 keeps most colours see-through, so that a pixel painted twice at a
    // band's edge looks different from one painted once.
    auto color = [&] {
        return QColor(aRandom.bounded(256), aRandom.bounded(256), aRandom.bounded(256), 128 + aRandom.bounded(128));
    };
    for (int i = 0; i < 160; ++i)
    {
        const QPointF aFrom = point();
        // Long lines, steep and flat ones, some nearly along the rows and
        // columns where band edges fall.
        QPointF aTo = point();
        if (i % 5 == 0)
            aTo.setY(aFrom.y() + aRandom.bounded(5) - 2);
        else if (i % 5 == 1)
            aTo.setX(aFrom.x() + aRandom.bounded(5) - 2);
        // Widths 0 to 3 in turn, and every third line smooth, so that each width comes both smooth
        // and not.
        aScene.aListLines.append({QLineF(aFrom, aTo), i % 4, i % 3 == 0, color()});
    }
    for (int i = 0; i < 120; ++i)
    {
        // Quarter arcs as card corners have them, and long swinging curves.
        const QPointF aStart = point();
        // Odd curves have a radius of 6 to 25 pixels, even ones 100 to 399, which is enough to
        // cross several bands.
        const qreal fRadius = i % 2 ? 6 + aRandom.bounded(20) : 100 + aRandom.bounded(300);
        const QPointF aEnd = aStart + QPointF(fRadius, fRadius * (i % 3 ? 1 : -1));
        aScene.aListCurves.append({aStart, aStart + QPointF(fRadius * 0.55, 0), aEnd - QPointF(0, fRadius * 0.45),
                                   aEnd, i % 4 == 0, i % 5 == 0 ? QColor(Qt::black) : color()});
    }
    for (int i = 0; i < 40; ++i)
    {
        // 3 to 7 random corners: the outline may cross itself, which is where the odd-even fill
        // matters.
        QPolygonF aPolygon;
        for (int j = 0; j < 3 + i % 5; ++j)
            aPolygon << point();
        const QPointF aCorner = point();
        aScene.aListShapes.append({aPolygon, QRectF(aCorner, QSizeF(20 + aRandom.bounded(150), 10 + aRandom.bounded(120))),
                                   i % 2 == 0, i % 3 == 0 ? 0.5 : 1.0, color()});
    }
    QFont aSans(QStringLiteral("DejaVu Sans"), 9);
    QFont aBold(QStringLiteral("DejaVu Sans"), 11, QFont::Bold);
    QFont aSerif(QStringLiteral("Liberation Serif"), 14);
    aSerif.setItalic(true);
    QFont aSmall(QStringLiteral("Liberation Sans"));
    aSmall.setPixelSize(7);
    aSmall.setWeight(QFont::Light);
    QFont aDefault;
    // Leaves no property open to be filled in from the font of the painter's device.
    aDefault.resolve(QFont::AllPropertiesResolved);
    aScene.aListFonts = {aSans, aBold, aSerif, aSmall, aDefault};
    // Fonts and words are both chosen by i, and both lists have five entries, so each font goes
    // with one text. Another entry in only one of the lists would mix them.
    const QStringList aListWords = {QStringLiteral("Board of directors"), QStringLiteral("Finance & Controlling"),
                                    QStringLiteral("Müller-Lüdenscheidt"), QStringLiteral("AV Wa To fi fl ffi"),
                                    QStringLiteral("Research and development, east wing")};
    for (int i = 0; i < 220; ++i)
    {
        const QPointF aAt = point();
        aScene.aListTexts.append({aAt, QRect(aAt.toPoint(), QSize(60 + aRandom.bounded(90), 20 + aRandom.bounded(40))),
                                  i % aScene.aListFonts.size(), aListWords.at(i % aListWords.size())});
    }
    // The formulas stay within a byte: red reaches 22 * 11 = 242, green 16 * 15 = 240, and alpha
    // 40 + 38 * 5 = 230. The picture is see-through throughout, so it blends with what lies below.
    aScene.aPicture = QImage(23, 17, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < aScene.aPicture.height(); ++y)
        for (int x = 0; x < aScene.aPicture.width(); ++x)
            aScene.aPicture.setPixelColor(x, y, QColor(x * 11, y * 15, (x * y) % 256, 40 + (x + y) * 5));
    for (int i = 0; i < 30; ++i)
    {
        const QPointF aAt = point();
        // Odd pictures lie on whole pixels in their own size; even ones start at quarter pixels
        // and are scaled, where a band's edge could change the sampling.
        aScene.aListPictureRects.append(i % 2 ? QRectF(aAt.toPoint(), QSizeF(23, 17))
                                              : QRectF(aAt, QSizeF(15 + aRandom.bounded(80), 9 + aRandom.bounded(60))));
    }
    return aScene;
}

// Draws the whole scene: the painter's clip leaves out what lies beyond
// the area, the band copy what lies beyond the band.
void drawScene(QPainter* pPainter, const Scene& rScene)
{
    for (const Scene::Shape& rShape : rScene.aListShapes)
    {
        pPainter->setRenderHint(QPainter::Antialiasing, rShape.bSmooth);
        pPainter->setOpacity(rShape.fOpacity);
        pPainter->setPen(QPen(rShape.aFill.darker(), 1));
        pPainter->setBrush(rShape.aFill);
        pPainter->drawPolygon(rShape.aPolygon, Qt::OddEvenFill);
        pPainter->drawEllipse(rShape.aEllipse);
        pPainter->drawRoundedRect(rShape.aEllipse.translated(13, 29), 7, 7);
    }
    // The shapes leave their state behind: the last one (i = 39) has opacity 0.5, and its brush
    // would fill the curves' path below.
    pPainter->setOpacity(1.0);
    pPainter->setBrush(Qt::NoBrush);
    for (const Scene::Line& rLine : rScene.aListLines)
    {
        pPainter->setRenderHint(QPainter::Antialiasing, rLine.bSmooth);
        pPainter->setPen(QPen(rLine.aColor, rLine.iWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        pPainter->drawLine(rLine.aLine);
    }
    // Curves in one path, as the graphs stroke their thin arcs.
    for (int iSmooth = 0; iSmooth < 2; ++iSmooth)
    {
        // Built anew in each call, so threads drawing at the same time share no path. The first
        // pass takes the curves that are not smooth, the second the smooth ones, since one path is
        // stroked with one render hint.
        QPainterPath aPath;
        for (const Scene::Curve& rCurve : rScene.aListCurves)
        {
            if (rCurve.bSmooth != (iSmooth == 1))
                continue;
            aPath.moveTo(rCurve.aStart);
            aPath.cubicTo(rCurve.aControl1, rCurve.aControl2, rCurve.aEnd);
        }
        pPainter->setRenderHint(QPainter::Antialiasing, iSmooth == 1);
        pPainter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        pPainter->drawPath(aPath);
    }
    pPainter->setRenderHint(QPainter::Antialiasing, false);
    // Angles are in sixteenths of a degree: the arc starts at 30 degrees and spans 250.
    pPainter->drawArc(QRect(20, 30, 400, 300), 30 * 16, 250 * 16);
    for (const Scene::Text& rText : rScene.aListTexts)
    {
        // Each thread draws with its own copy of the font instead of sharing the scene's.
        pPainter->setFont(PaintBands::fontForThisThread(rScene.aListFonts.at(rText.iFont)));
        pPainter->setPen(QColor(rText.iFont * 40, 0, 80));
        if (rText.iFont % 2)
            pPainter->drawText(rText.aBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, rText.strText);
        else
            pPainter->drawText(rText.aAt, rText.strText);
    }
    pPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const QRectF& rRect : rScene.aListPictureRects)
        pPainter->drawImage(rRect, rScene.aPicture);
}

// A frame that is not the same everywhere, another for every frame
// number, so that rows left from an earlier frame would show.
QImage background(const QSize& aSize, QImage::Format eFormat, int iFrame)
{
    // Filled as RGB32 and converted afterwards, so one frame number gives the same pixels for a
    // given format. From one frame to the next, red moves on by 37 and green by 11, each modulo
    // 256.
    QImage aImage(aSize, QImage::Format_RGB32);
    for (int y = 0; y < aSize.height(); ++y)
    {
        QRgb* pRow = reinterpret_cast<QRgb*>(aImage.scanLine(y));
        for (int x = 0; x < aSize.width(); ++x)
            pRow[x] = qRgb((x + iFrame * 37) % 256, (y * 3 + iFrame * 11) % 256, ((x ^ y) + iFrame) % 256);
    }
    return aImage.convertToFormat(eFormat);
}

// Names the first pixel that differs, row by row from the top, with both colours in hexadecimal.
// Equal images give "no difference", because a check may build its message even when it holds.
QString firstDifference(const QImage& rExpected, const QImage& rActual)
{
    if (rExpected.size() != rActual.size() || rExpected.format() != rActual.format())
        return QStringLiteral("the images differ in size or format");
    for (int y = 0; y < rExpected.height(); ++y)
        for (int x = 0; x < rExpected.width(); ++x)
            if (rExpected.pixel(x, y) != rActual.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(rExpected.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(rActual.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QStringLiteral("no difference");
}

// Selects the painter that bandCountOfPainters() sets up. Only the RGB32, the premultiplied and
// the whole-pixel-moved painter may be split; for the others the answer must be one band.
enum PainterKind
{
    KIND_RGB32,
    KIND_PREMULTIPLIED,
    KIND_UNPREMULTIPLIED,
    KIND_RGB16,
    KIND_WHOLE_PIXELS_MOVED,
    KIND_HALF_PIXEL_MOVED,
    KIND_SCALED,
    KIND_ROTATED,
    KIND_HALF_OPAQUE,
    KIND_SOURCE_COMPOSITION,
    KIND_HIGH_DPI,
    KIND_PICTURE,
    KIND_INACTIVE
};

// What goes wrong in failuresReported(). The two FAIL_BAND kinds show up while the bands are
// drawn, so the other bands are still drawn; the remaining kinds must be refused before any band
// is drawn.
enum Failure
{
    FAIL_GAP,
    FAIL_OVERLAP,
    FAIL_OUTSIDE_AREA,
    FAIL_OUTSIDE_FRAME,
    FAIL_BAND_FALSE,
    FAIL_BAND_THROWS,
    FAIL_WRONG_FORMAT,
    FAIL_NO_FRAME
};
} // namespace

// Qt::Horizontal stacks bands of rows, Qt::Vertical sets bands of columns side by side.
void TestPaintBands::bandsSameAsOnePiece_data()
{
    QTest::addColumn<Qt::Orientation>("eSplit");
    QTest::addColumn<int>("iBands");
    QTest::addColumn<QRect>("aArea");
    QTest::addColumn<int>("eFormat");

    const QRect aAll(0, 0, 640, 480);
    // Neither 333 rows by 8 nor 501 columns by 7 divides evenly, so the bands differ in size. The
    // frame around the area must keep its background.
    const QRect aPart(37, 51, 501, 333);
    const int eRgb = QImage::Format_RGB32;
    const int ePremultiplied = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("rows, 2") << Qt::Horizontal << 2 << aAll << eRgb;
    QTest::newRow("rows, 3, premultiplied") << Qt::Horizontal << 3 << aAll << ePremultiplied;
    QTest::newRow("rows, 8, part of the frame") << Qt::Horizontal << 8 << aPart << eRgb;
    // More bands than threads: the threads take turns.
    QTest::newRow("rows, 21") << Qt::Horizontal << 21 << aAll << eRgb;
    // Bands of a row or two.
    QTest::newRow("rows, 240, premultiplied") << Qt::Horizontal << 240 << aAll << ePremultiplied;
    QTest::newRow("columns, 2") << Qt::Vertical << 2 << aAll << eRgb;
    QTest::newRow("columns, 7, part of the frame, premultiplied") << Qt::Vertical << 7 << aPart << ePremultiplied;
    QTest::newRow("columns, 13") << Qt::Vertical << 13 << aAll << eRgb;
}

// Both images start from the same background, and whole images are compared, so a pixel changed
// outside the area fails the test as well.
void TestPaintBands::bandsSameAsOnePiece()
{
    QFETCH(Qt::Orientation, eSplit);
    QFETCH(int, iBands);
    QFETCH(QRect, aArea);
    QFETCH(int, eFormat);

    const QSize aSize(640, 480);
    const auto eImageFormat = static_cast<QImage::Format>(eFormat);
    const Scene aScene = makeScene(aSize);
    PaintBands aBands;
    std::vector<Qt::HANDLE> aListThreads;
    bool bOtherThreads = false;
    // Frame after frame with the same object, as a drag paints them: the
    // images of the bands keep the rows of the frames before.
    for (int iFrame = 0; iFrame < 6; ++iFrame)
    {
        QImage aPlain = background(aSize, eImageFormat, iFrame);
        {
            QPainter aPainter(&aPlain);
            aPainter.setClipRect(aArea);
            drawScene(&aPainter, aScene);
        }
        QImage aBanded = background(aSize, eImageFormat, iFrame);
        // Cleared for each frame, so that no handle from the frame before stays in a slot.
        aListThreads.assign(size_t(iBands), nullptr);
        const QVector<QRect> aListBands = PaintBands::splitEvenly(aArea, iBands, eSplit);
        QCOMPARE(aListBands.size(), iBands);
        const bool bDrawn = aBands.run(&aBanded, aArea, iBands, eSplit, [&](QPainter* pPainter, const QRect& aBand, int iBand) {
            // Each band writes its own slot only.
            aListThreads[size_t(iBand)] = QThread::currentThreadId();
            // run() must hand out the same rectangles as splitEvenly(). A wrong one returns false
            // and fails the run, because a QVERIFY cannot stand in a callback that returns a
            // value.
            if (aBand != aListBands.at(iBand))
                return false;
            drawScene(pPainter, aScene);
            return true;
        });
        QVERIFY(bDrawn);
        QVERIFY2(aBanded == aPlain, qPrintable(QStringLiteral("frame %1: %2").arg(iFrame).arg(firstDifference(aPlain, aBanded))));
        // The first band belongs to the calling thread.
        QCOMPARE(aListThreads.front(), QThread::currentThreadId());
        for (Qt::HANDLE pThread : aListThreads)
            bOtherThreads = bOtherThreads || pThread != QThread::currentThreadId();
    }
    // Gathered over all six frames: one band on another thread in any of them is enough.
    if (QThread::idealThreadCount() > 1)
        QVERIFY2(bOtherThreads, "every band was drawn on the calling thread");
}

// Shows that threads live on between runs: each counts the bands it has drawn, and the highest
// count of a thread other than the caller must exceed 1.
void TestPaintBands::threadsStay()
{
    if (QThread::idealThreadCount() < 2)
        QSKIP("one core: every band is drawn on the calling thread");
    const Scene aScene = makeScene(QSize(640, 480));
    PaintBands aBands;
    // How many bands the thread drew, counted by each thread itself.
    static thread_local int iDrawnHere = 0;
    std::atomic<int> iMost(0);
    const Qt::HANDLE pCaller = QThread::currentThreadId();
    for (int iFrame = 0; iFrame < 8; ++iFrame)
    {
        QImage aFrame = background(QSize(640, 480), QImage::Format_RGB32, iFrame);
        QVERIFY(aBands.run(&aFrame, aFrame.rect(), 2, Qt::Horizontal, [&](QPainter* pPainter, const QRect&, int) {
            drawScene(pPainter, aScene);
            // The caller draws in each frame anyway, so its count would say nothing about the
            // other threads.
            if (QThread::currentThreadId() != pCaller)
            {
                const int iHere = ++iDrawnHere;
                // Raises iMost to iHere without a lock. A failed exchange loads the current value
                // into iSeen, so the loop ends as soon as another thread has stored a count at
                // least as high.
                int iSeen = iMost.load();
                while (iHere > iSeen && !iMost.compare_exchange_weak(iSeen, iHere))
                {
                }
            }
            return true;
        }));
    }
    // A thread made anew for every frame would have drawn one band at most.
    QVERIFY2(iMost.load() > 1, qPrintable(QStringLiteral("at most %1 band on one thread").arg(iMost.load())));
}

void TestPaintBands::bandsKeepTheirThreads()
{
    // No more bands than cores, as each band is to have a thread of its own.
    const int iBands = std::min(4, QThread::idealThreadCount());
    if (iBands < 2)
        QSKIP("one core: every band is drawn on the calling thread");
    const Scene aScene = makeScene(QSize(640, 480));
    PaintBands aBands(iBands);
    // Each band's thread in the first frame; the frames after it must draw
    // every band on the same thread (and the bands on threads of their
    // own), however the threads happen to wake.
    std::vector<Qt::HANDLE> aListFirst(static_cast<size_t>(iBands), nullptr);
    std::vector<Qt::HANDLE> aListThreads(static_cast<size_t>(iBands), nullptr);
    for (int iFrame = 0; iFrame < 12; ++iFrame)
    {
        QImage aFrame = background(QSize(640, 480), QImage::Format_RGB32, iFrame);
        QVERIFY(aBands.run(&aFrame, aFrame.rect(), iBands, Qt::Vertical, [&](QPainter* pPainter, const QRect&, int iBand) {
            drawScene(pPainter, aScene);
            aListThreads[static_cast<size_t>(iBand)] = QThread::currentThreadId();
            return true;
        }));
        if (iFrame == 0)
        {
            aListFirst = aListThreads;
            // Neighbouring bands are compared: with four bands these are 0 and 1, 1 and 2, 2 and
            // 3.
            for (int i = 1; i < iBands; ++i)
                QVERIFY(aListFirst[static_cast<size_t>(i)] != aListFirst[static_cast<size_t>(i - 1)]);
        }
        // In the first frame this compares the list with its own copy; it begins to tell something
        // from the second frame on.
        for (int i = 0; i < iBands; ++i)
            QVERIFY2(aListThreads[static_cast<size_t>(i)] == aListFirst[static_cast<size_t>(i)],
                     qPrintable(QStringLiteral("frame %1: band %2 on another thread").arg(iFrame).arg(i)));
    }
}

void TestPaintBands::bandCountOfPainters_data()
{
    QTest::addColumn<int>("eKind");
    QTest::addColumn<QRect>("aArea");
    QTest::addColumn<Qt::Orientation>("eSplit");
    QTest::addColumn<int>("iMaxBands");
    // How many bands of at least 64 pixels fit, when the painter may be
    // split; 0 when it may not.
    QTest::addColumn<int>("iFit");

    const QRect aAll(0, 0, 640, 480);
    // 480 rows hold seven bands of 64 (448 rows), an eighth would need 512.
    QTest::newRow("image") << int(KIND_RGB32) << aAll << Qt::Horizontal << 8 << 7;
    QTest::newRow("image, at most 3") << int(KIND_RGB32) << aAll << Qt::Horizontal << 3 << 3;
    // 640 columns hold exactly ten bands of 64, fewer than the 16 allowed.
    QTest::newRow("image, columns") << int(KIND_RGB32) << aAll << Qt::Vertical << 16 << 10;
    // 128 rows are the least that can be split, into two bands of 64. The row with 127 below
    // misses this by one and gives no split.
    QTest::newRow("premultiplied image") << int(KIND_PREMULTIPLIED) << QRect(0, 100, 640, 128) << Qt::Horizontal << 8 << 2;
    QTest::newRow("moved by whole pixels") << int(KIND_WHOLE_PIXELS_MOVED) << aAll << Qt::Horizontal << 8 << 7;
    QTest::newRow("too few rows") << int(KIND_RGB32) << QRect(0, 0, 640, 127) << Qt::Horizontal << 8 << 0;
    QTest::newRow("too few columns") << int(KIND_RGB32) << QRect(0, 0, 100, 480) << Qt::Vertical << 8 << 0;
    QTest::newRow("one band at most") << int(KIND_RGB32) << aAll << Qt::Horizontal << 1 << 0;
    QTest::newRow("empty area") << int(KIND_RGB32) << QRect() << Qt::Horizontal << 8 << 0;
    QTest::newRow("not premultiplied") << int(KIND_UNPREMULTIPLIED) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("16 bits") << int(KIND_RGB16) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("moved by half a pixel") << int(KIND_HALF_PIXEL_MOVED) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("scaled") << int(KIND_SCALED) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("rotated") << int(KIND_ROTATED) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("half opaque") << int(KIND_HALF_OPAQUE) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("source composition") << int(KIND_SOURCE_COMPOSITION) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("device pixel ratio 2") << int(KIND_HIGH_DPI) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("picture") << int(KIND_PICTURE) << aAll << Qt::Horizontal << 8 << 0;
    QTest::newRow("not painting") << int(KIND_INACTIVE) << aAll << Qt::Horizontal << 8 << 0;
}

// The expected count is the smallest of the bands that fit, the cores and the allowed maximum, or
// 1 when the painter may not be split.
void TestPaintBands::bandCountOfPainters()
{
    QFETCH(int, eKind);
    QFETCH(QRect, aArea);
    QFETCH(Qt::Orientation, eSplit);
    QFETCH(int, iMaxBands);
    QFETCH(int, iFit);

    QImage::Format eFormat = QImage::Format_RGB32;
    if (eKind == KIND_PREMULTIPLIED)
        eFormat = QImage::Format_ARGB32_Premultiplied;
    else if (eKind == KIND_UNPREMULTIPLIED)
        eFormat = QImage::Format_ARGB32;
    else if (eKind == KIND_RGB16)
        eFormat = QImage::Format_RGB16;
    // With a pixel ratio of 2 the larger image still measures 640 x 480 in the painter's units, so
    // the area fits and only the ratio can prevent the split.
    QImage aImage(eKind == KIND_HIGH_DPI ? QSize(1280, 960) : QSize(640, 480), eFormat);
    if (eKind == KIND_HIGH_DPI)
        aImage.setDevicePixelRatio(2.0);
    QPicture aPicture;
    // Declared after the image and the picture, so it is destroyed, and stops painting, before
    // they go.
    QPainter aPainter;
    if (eKind == KIND_PICTURE)
        QVERIFY(aPainter.begin(&aPicture));
    else if (eKind != KIND_INACTIVE)
        QVERIFY(aPainter.begin(&aImage));
    if (eKind == KIND_WHOLE_PIXELS_MOVED)
        aPainter.translate(-12, 30);
    else if (eKind == KIND_HALF_PIXEL_MOVED)
        aPainter.translate(0.5, 0);
    else if (eKind == KIND_SCALED)
        aPainter.scale(1.25, 1.25);
    else if (eKind == KIND_ROTATED)
        aPainter.rotate(90);
    else if (eKind == KIND_HALF_OPAQUE)
        aPainter.setOpacity(0.5);
    else if (eKind == KIND_SOURCE_COMPOSITION)
        aPainter.setCompositionMode(QPainter::CompositionMode_Source);

    const int iCores = QThread::idealThreadCount();
    // The "image" row expects min(7, 4, 8) = 4 on four cores and 7 on eight.
    const int iExpected = (iFit == 0 || iCores < 2) ? 1 : std::max(1, std::min({iFit, iCores, iMaxBands}));
    QCOMPARE(PaintBands::bandCount(&aPainter, aArea, eSplit, iMaxBands), iExpected);
}

void TestPaintBands::threadFontsDrawTheSame_data()
{
    QTest::addColumn<QFont>("aFont");

    QTest::newRow("sans") << QFont(QStringLiteral("DejaVu Sans"), 9);
    QTest::newRow("bold") << QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    QFont aItalic(QStringLiteral("Liberation Serif"), 15);
    aItalic.setItalic(true);
    QTest::newRow("serif italic") << aItalic;
    QFont aPixels(QStringLiteral("Liberation Sans"));
    aPixels.setPixelSize(8);
    aPixels.setWeight(QFont::Light);
    QTest::newRow("light, in pixels") << aPixels;
    // Spacing and kerning go beyond family and size: a copy that lost them would place the letters
    // differently.
    QFont aSpaced(QStringLiteral("DejaVu Sans"), 10);
    aSpaced.setLetterSpacing(QFont::PercentageSpacing, 115);
    aSpaced.setWordSpacing(3);
    aSpaced.setKerning(false);
    QTest::newRow("spaced, not kerned") << aSpaced;
    QFont aCaps(QStringLiteral("DejaVu Serif"), 11);
    aCaps.setCapitalization(QFont::SmallCaps);
    QTest::newRow("small capitals") << aCaps;
    // The application's font with every property its own: a font that
    // leaves properties open takes them from the device's font, which the
    // painters of all threads share.
    QFont aDefault;
    aDefault.resolve(QFont::AllPropertiesResolved);
    QTest::newRow("default, resolved") << aDefault;
}

// Draws one text with the original font, then with the copies that the calling thread and two
// others get from fontForThisThread(). Image and text width must agree with the original for all
// three.
void TestPaintBands::threadFontsDrawTheSame()
{
    QFETCH(QFont, aFont);

    const QString strText = QStringLiteral("Finance & Controlling: AV Wa fi ffl Müller");
    struct Drawn
    {
        QImage aImage;
        // True when the copy shares no data with the original font.
        bool bOwnData = false;
        bool bSameFont = false;
        // True when a second request on the same thread returns the very same object.
        bool bKept = false;
        const QFont* pFont = nullptr;
        qreal fAdvance = 0;
    };
    // Draws the text once from a fractional position and once wrapped in a box, so that both glyph
    // placement and line breaking are compared.
    auto draw = [&](const QFont& rFont, Drawn* pDrawn) {
        pDrawn->aImage = QImage(260, 70, QImage::Format_ARGB32_Premultiplied);
        pDrawn->aImage.fill(Qt::white);
        QPainter aPainter(&pDrawn->aImage);
        aPainter.setFont(rFont);
        aPainter.setPen(Qt::darkBlue);
        aPainter.drawText(QPointF(3.25, 20), strText);
        aPainter.drawText(QRect(0, 25, 140, 45), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, strText);
        pDrawn->fAdvance = QFontMetricsF(rFont).horizontalAdvance(strText);
    };
    auto drawForThread = [&](Drawn* pDrawn) {
        const QFont& rFont = PaintBands::fontForThisThread(aFont);
        pDrawn->bOwnData = !rFont.isCopyOf(aFont);
        // The mask of properties set on the font is compared separately, since it decides what is
        // taken over from another font when two are resolved.
        pDrawn->bSameFont = rFont == aFont && rFont.resolve() == aFont.resolve();
        pDrawn->pFont = &rFont;
        pDrawn->bKept = &PaintBands::fontForThisThread(aFont) == &rFont;
        draw(rFont, pDrawn);
    };

    Drawn aOriginal;
    draw(aFont, &aOriginal);
    Drawn aMain;
    drawForThread(&aMain);
    Drawn aFirst;
    Drawn aSecond;
    // Each thread writes only its own Drawn. The results are read after wait() has returned, when
    // that thread has ended.
    std::unique_ptr<QThread> pFirst(QThread::create([&] { drawForThread(&aFirst); }));
    std::unique_ptr<QThread> pSecond(QThread::create([&] { drawForThread(&aSecond); }));
    pFirst->start();
    pSecond->start();
    // The limit is in milliseconds: a thread that hangs fails the test after 30 seconds.
    QVERIFY(pFirst->wait(30000));
    QVERIFY(pSecond->wait(30000));

    for (const Drawn* pDrawn : {&aMain, &aFirst, &aSecond})
    {
        QVERIFY(pDrawn->bOwnData);
        QVERIFY(pDrawn->bSameFont);
        QVERIFY(pDrawn->bKept);
        QCOMPARE(pDrawn->fAdvance, aOriginal.fAdvance);
        QVERIFY2(pDrawn->aImage == aOriginal.aImage, qPrintable(firstDifference(aOriginal.aImage, pDrawn->aImage)));
    }
    // Of the fonts the threads got, only the addresses are used here.
    QVERIFY(aFirst.pFont != aMain.pFont && aSecond.pFont != aMain.pFont);
    // Another font is another copy.
    QFont aOther(aFont);
    // A font sized in pixels reports a point size of -1, as in the "light, in pixels" row, and
    // gets 20 points instead.
    aOther.setPointSize(aFont.pointSize() > 0 ? aFont.pointSize() + 1 : 20);
    QVERIFY(&PaintBands::fontForThisThread(aOther) != aMain.pFont);
    QCOMPARE(PaintBands::fontForThisThread(aOther), aOther);
}

void TestPaintBands::failuresReported_data()
{
    QTest::addColumn<int>("eFailure");
    QTest::addColumn<bool>("bKeepOnFailure");

    QTest::newRow("a row left out") << int(FAIL_GAP) << false;
    QTest::newRow("bands overlapping") << int(FAIL_OVERLAP) << false;
    QTest::newRow("a band outside the area") << int(FAIL_OUTSIDE_AREA) << false;
    QTest::newRow("an area beyond the frame") << int(FAIL_OUTSIDE_FRAME) << false;
    QTest::newRow("a band that fails") << int(FAIL_BAND_FALSE) << false;
    QTest::newRow("a band that throws") << int(FAIL_BAND_THROWS) << false;
    QTest::newRow("a 16-bit frame") << int(FAIL_WRONG_FORMAT) << false;
    QTest::newRow("no frame") << int(FAIL_NO_FRAME) << false;
    // Kept on failure: the bands drawn before and after the failing one
    // give their pixels back.
    QTest::newRow("a band that fails, kept") << int(FAIL_BAND_FALSE) << true;
    QTest::newRow("a band that throws, kept") << int(FAIL_BAND_THROWS) << true;
    QTest::newRow("bands overlapping, kept") << int(FAIL_OVERLAP) << true;
}

// Each kind of failure must make run() return false. What is checked afterwards depends on whether
// bands were drawn and whether the frame's pixels were kept.
void TestPaintBands::failuresReported()
{
    QFETCH(int, eFailure);
    QFETCH(bool, bKeepOnFailure);

    const QRect aArea(0, 0, 300, 200);
    QVector<QRect> aListBands = PaintBands::splitEvenly(aArea, 4, Qt::Horizontal);
    QRect aRunArea = aArea;
    // The 200 rows split into 0-49, 50-99, 100-149 and 150-199. The gap leaves row 99 to no band,
    // the overlap gives it to two, and the band outside the area reaches row 200.
    if (eFailure == FAIL_GAP)
        aListBands[1].setBottom(aListBands[1].bottom() - 1);
    else if (eFailure == FAIL_OVERLAP)
        aListBands[2].setTop(aListBands[2].top() - 1);
    else if (eFailure == FAIL_OUTSIDE_AREA)
        aListBands[3].setBottom(aListBands[3].bottom() + 1);
    else if (eFailure == FAIL_OUTSIDE_FRAME)
    {
        // Here the bands match their area, four of 60 rows, but the area needs 240 rows and the
        // frame has 200.
        aRunArea = QRect(0, 0, 300, 240);
        aListBands = PaintBands::splitEvenly(aRunArea, 4, Qt::Horizontal);
    }
    QImage aFrame = background(QSize(300, 200), eFailure == FAIL_WRONG_FORMAT ? QImage::Format_RGB16 : QImage::Format_RGB32, 1);
    const QImage aBefore = aFrame;
    // Atomic because bands on different threads count at the same time.
    std::atomic<int> iDrawn(0);
    PaintBands aBands;
    const bool bDrawn =
        aBands.run(eFailure == FAIL_NO_FRAME ? nullptr : &aFrame, aRunArea, aListBands, [&](QPainter* pPainter, const QRect&, int iBand) {
            ++iDrawn;
            // The fill covers the whole area, so only the painter's clip holds it within its band.
            // It also comes before the failure below, so a failing band has already painted red
            // when it gives up.
            pPainter->fillRect(aArea, Qt::red);
            if (eFailure == FAIL_BAND_THROWS && iBand == 2)
                throw std::runtime_error("no band 2");
            return !(eFailure == FAIL_BAND_FALSE && iBand == 1);
        }, bKeepOnFailure);
    QVERIFY(!bDrawn);
    if (bKeepOnFailure && (eFailure == FAIL_BAND_FALSE || eFailure == FAIL_BAND_THROWS))
    {
        // A failing band does not stop the others: all four are called, and the frame still ends
        // as it began.
        QCOMPARE(iDrawn.load(), 4);
        QVERIFY2(aFrame == aBefore, qPrintable(firstDifference(aBefore, aFrame)));
        // The object runs on: the next run draws every band.
        QVERIFY(aBands.run(&aFrame, aArea, PaintBands::splitEvenly(aArea, 4, Qt::Horizontal),
                           [&](QPainter* pPainter, const QRect&, int) {
                               pPainter->fillRect(aArea, Qt::red);
                               return true;
                           },
                           true));
        // Four bands that each filled their part make one plain red image.
        QImage aRed(aArea.size(), aFrame.format());
        aRed.fill(Qt::red);
        QCOMPARE(aFrame, aRed);
        // A run found wrong afterwards gives its pixels back, once, within
        // its area only.
        QVERIFY(!aBands.giveBackKeptPixels(&aFrame, aArea.adjusted(0, 0, 1, 0)));
        // Must name the area that was run: the call above, one column wider, is refused and leaves
        // the kept pixels for this one.
        QVERIFY(aBands.giveBackKeptPixels(&aFrame, aArea));
        QVERIFY2(aFrame == aBefore, qPrintable(firstDifference(aBefore, aFrame)));
        // The pixels were handed back above, so a second request finds none.
        QVERIFY(!aBands.giveBackKeptPixels(&aFrame, aArea));
        // A run that kept nothing has nothing to give back.
        QVERIFY(aBands.run(&aFrame, aArea, PaintBands::splitEvenly(aArea, 4, Qt::Horizontal),
                           [&](QPainter* pPainter, const QRect&, int) {
                               pPainter->fillRect(aArea, Qt::red);
                               return true;
                           }));
        // The run above left out the last argument, so nothing was kept, and the red must stay.
        QVERIFY(!aBands.giveBackKeptPixels(&aFrame, aArea));
        QCOMPARE(aFrame, aRed);
        return;
    }
    if (eFailure == FAIL_BAND_FALSE || eFailure == FAIL_BAND_THROWS)
    {
        // The other bands are drawn; the one that failed keeps the frame's
        // pixels.
        QCOMPARE(iDrawn.load(), 4);
        // Band 1 returns false and band 2 throws, as set in the callback above.
        const int iFailed = eFailure == FAIL_BAND_FALSE ? 1 : 2;
        for (int iBand = 0; iBand < 4; ++iBand)
        {
            const QRect& rBand = aListBands.at(iBand);
            // The failed band's red must not reach the frame: its rows equal the old frame, while
            // the other bands are red.
            const QImage aExpected = iBand == iFailed ? aBefore.copy(rBand) : [&] {
                QImage aRed(rBand.size(), aFrame.format());
                aRed.fill(Qt::red);
                return aRed;
            }();
            QCOMPARE(aFrame.copy(rBand), aExpected);
        }
        return;
    }
    // Wrong rectangles, a wrong format or no frame are found before any band is drawn, so the
    // frame is untouched, whether or not it was to be kept.
    QCOMPARE(iDrawn.load(), 0);
    QVERIFY(aFrame == aBefore);
}

namespace
{
// A widget whose paint asks for a frame over its backing store, with its
// own clip when given one, and paints a band of red through it.
class WrappingWidget : public QWidget
{
public:
    // A default QRect is not valid and means that the painter gets no clip of its own.
    QRect aPainterClip;
    // Tells a widget that was not painted at all from one whose frame was refused.
    bool bPainted = false;
    bool bWrapped = false;
    bool bOnTheDevice = false;

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        QPainter aPainter(this);
        if (aPainterClip.isValid())
            aPainter.setClipRect(aPainterClip);
        QImage aFrame;
        QPoint aOffset;
        bPainted = true;
        // The bounding rectangle can hold more than the region. The pieces (0, 0, 50, 50) and
        // (100, 100, 50, 50) are bounded by 150 x 150 pixels, most of which the paint event may
        // not touch.
        const QRect aArea = pEvent->region().boundingRect() & rect();
        bWrapped = PaintBands::wrapBackingStore(this, &aPainter, aArea, &aFrame, &aOffset);
        if (!bWrapped)
            return;
        // The cast holds for a raster backing store, whose paint device is an image.
        const QImage* pDevice = static_cast<const QImage*>(aPainter.paintEngine()->paintDevice());
        // Equal addresses show that the frame uses the device's own memory and is no copy.
        // constBits() is needed for this, as bits() could detach the image and change the address.
        bOnTheDevice = aFrame.constBits() == pDevice->constBits() && aFrame.size() == pDevice->size() &&
                       aOffset == mapTo(window(), QPoint(0, 0)) && aFrame.logicalDpiY() == logicalDpiY();
        QPainter aFramePainter(&aFrame);
        // The frame has the window's coordinates, so the widget's place in the window is added.
        // Ten rows are painted and the rest stays as it was.
        aFramePainter.fillRect(QRect(aOffset, QSize(width(), 10)), Qt::red);
    }
};
} // namespace

// A frame is expected only when the painter may paint each pixel of the area it asks for.
void TestPaintBands::backingStoreWrappedWhereTheClipHoldsTheArea_data()
{
    QTest::addColumn<QString>("strCase");
    QTest::addColumn<bool>("bWrapped");

    QTest::newRow("the whole widget") << QStringLiteral("whole") << true;
    QTest::newRow("a widget inside a window") << QStringLiteral("inside") << true;
    QTest::newRow("a window over part of it") << QStringLiteral("covered") << false;
    QTest::newRow("a painter clipped to part") << QStringLiteral("clipped") << false;
    QTest::newRow("a region of two pieces") << QStringLiteral("pieces") << false;
}

void TestPaintBands::backingStoreWrappedWhereTheClipHoldsTheArea()
{
    QFETCH(QString, strCase);
    QFETCH(bool, bWrapped);

    QWidget aWindow;
    aWindow.resize(400, 300);
    auto* pWidget = new WrappingWidget;
    pWidget->setParent(&aWindow);
    // Away from the window's corner the offset is (30, 20), so a frame that ignored it would be
    // noticed.
    pWidget->setGeometry(strCase == QLatin1String("whole") ? QRect(0, 0, 400, 300) : QRect(30, 20, 300, 200));
    auto* pOver = new QWidget(&aWindow);
    // Makes the upper widget opaque, so the part it covers is taken out of what the widget below
    // paints. It overlaps columns 200 to 329 and rows 100 to 219 of the window.
    pOver->setAutoFillBackground(true);
    pOver->setGeometry(200, 100, 150, 150);
    pOver->setVisible(strCase == QLatin1String("covered"));
    pOver->raise();
    if (strCase == QLatin1String("clipped"))
        pWidget->aPainterClip = QRect(0, 0, 100, 100);
    aWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aWindow));
    // Showing the window may have painted the widget already; only the repaint below is to count.
    pWidget->bPainted = false;
    // repaint() paints before it returns, so the flags can be read right after it.
    if (strCase == QLatin1String("pieces"))
        pWidget->repaint(QRegion(0, 0, 50, 50) + QRegion(100, 100, 50, 50));
    else
        pWidget->repaint();
    QVERIFY(pWidget->bPainted);
    QCOMPARE(pWidget->bWrapped, bWrapped);
    if (!bWrapped)
        return;
    QVERIFY(pWidget->bOnTheDevice);
    // What is painted through the frame is on the backing store.
    const QImage* pDevice = static_cast<const QImage*>(pWidget->backingStore()->paintDevice());
    const QPoint aOffset = pWidget->mapTo(&aWindow, QPoint(0, 0));
    // Row 5 lies within the ten red rows and row 15 below them, so the fill reached the window's
    // pixels in the right place and no further.
    QCOMPARE(pDevice->pixelColor(aOffset + QPoint(5, 5)), QColor(Qt::red));
    QVERIFY(pDevice->pixelColor(aOffset + QPoint(5, 15)) != QColor(Qt::red));
}

void TestPaintBands::piecesDoEveryItemOnce_data()
{
    QTest::addColumn<int>("iCount");
    QTest::addColumn<int>("iPiece");
    QTest::addColumn<int>("iFailingItem"); // -1: none
    QTest::addColumn<bool>("bThrow");

    QTest::newRow("nothing") << 0 << 16 << -1 << false;
    QTest::newRow("one piece") << 5 << 16 << -1 << false;
    QTest::newRow("pieces of one") << 37 << 1 << -1 << false;
    // 10001 items make 156 pieces of 64 and a last one of 17.
    QTest::newRow("a short last piece") << 10001 << 64 << -1 << false;
    // A size of 0 is treated as 1, giving nine pieces.
    QTest::newRow("a piece size below one") << 9 << 0 << -1 << false;
    // Item 250 is in the middle of the work, in the piece from 240 to 255; item 499 in the next
    // row ends the last piece, which has only four items.
    QTest::newRow("a piece that fails") << 500 << 16 << 250 << false;
    QTest::newRow("a piece that throws") << 500 << 16 << 499 << true;
}

// forEach() must pass each item to exactly one call, even when a piece fails or throws, and report
// the failure only through its result.
void TestPaintBands::piecesDoEveryItemOnce()
{
    QFETCH(int, iCount);
    QFETCH(int, iPiece);
    QFETCH(int, iFailingItem);
    QFETCH(bool, bThrow);

    PaintBands aBands;
    bool bOtherThreads = false;
    for (int iRound = 0; iRound < 20; ++iRound)
    {
        // Each item counts itself: a slot of its own.
        std::vector<int> aListTimes(static_cast<size_t>(iCount), 0);
        std::vector<Qt::HANDLE> aListThreads(static_cast<size_t>(iCount), nullptr);
        std::atomic<int> iWrongSize(0);
        const bool bDone = aBands.forEach(iCount, iPiece, [&](int iFrom, int iTo) {
            // A piece may be neither empty nor longer than asked, and must start at a multiple of
            // the piece size. A size below 1 counts as 1, which also avoids dividing by zero.
            if (iTo - iFrom > std::max(1, iPiece) || iTo <= iFrom || iFrom % std::max(1, iPiece) != 0)
                ++iWrongSize;
            for (int i = iFrom; i < iTo; ++i)
            {
                ++aListTimes[static_cast<size_t>(i)];
                aListThreads[static_cast<size_t>(i)] = QThread::currentThreadId();
                // Long enough that the other threads take pieces too.
                volatile double f = 0;
                // The volatile value keeps the compiler from dropping the loop.
                for (int j = 0; j < 2000; ++j)
                    f = f + std::sqrt(double(j + i));
            }
            // The failure comes after the piece's items have been counted, so the check that each
            // was done once holds for failing rows too.
            if (iFailingItem >= iFrom && iFailingItem < iTo)
            {
                if (bThrow)
                    throw std::runtime_error("a failing item");
                return false;
            }
            return true;
        });
        // With no items the callback is not needed, and the result must still be true.
        QCOMPARE(bDone, iFailingItem < 0);
        QCOMPARE(iWrongSize.load(), 0);
        for (int i = 0; i < iCount; ++i)
            QVERIFY2(aListTimes[static_cast<size_t>(i)] == 1,
                     qPrintable(QStringLiteral("item %1 done %2 times").arg(i).arg(aListTimes[size_t(i)])));
        for (Qt::HANDLE pThread : aListThreads)
            bOtherThreads = bOtherThreads || pThread != QThread::currentThreadId();
    }
    // Left to the row with 10001 items: the calling thread could finish the small ones before
    // another wakes.
    if (QThread::idealThreadCount() > 1 && iCount > 1000)
        QVERIFY2(bOtherThreads, "every piece was done on the calling thread");
}

// Runs jobs with fewer and with more items than there are bands through one object, then checks
// that its threads stayed within the limit. Short-lived objects follow, to test how they end.
void TestPaintBands::threadsTakeJobsOfEveryWidth()
{
    constexpr int MAX_BANDS = 6;
    PaintBands aBands(MAX_BANDS);
    QRandomGenerator aRandom(99);
    QSet<Qt::HANDLE> aSetThreads;
    QMutex aMutex;
    for (int iJob = 0; iJob < 300; ++iJob)
    {
        // 1 to 18 items in pieces of one, against at most 6 bands.
        const int iCount = 1 + aRandom.bounded(3 * MAX_BANDS);
        // Atomics cannot be copied, so the list gets its final size at once and the values are set
        // afterwards.
        std::vector<std::atomic<int>> aListTimes(static_cast<size_t>(iCount));
        for (std::atomic<int>& rTimes : aListTimes)
            rTimes = 0;
        QVERIFY(aBands.forEach(iCount, 1, [&](int iFrom, int iTo) {
            for (int i = iFrom; i < iTo; ++i)
                ++aListTimes[static_cast<size_t>(i)];
            // The set is shared by all threads, unlike the counters, and needs the lock.
            QMutexLocker aLock(&aMutex);
            aSetThreads.insert(QThread::currentThreadId());
            return true;
        }));
        for (int i = 0; i < iCount; ++i)
            QVERIFY2(aListTimes[static_cast<size_t>(i)] == 1,
                     qPrintable(QStringLiteral("job %1: item %2 done %3 times").arg(iJob).arg(i).arg(aListTimes[size_t(i)].load())));
    }
    // The calling thread counts too: on four cores the 300 jobs together may show four threads at
    // most, on eight cores six.
    QVERIFY2(aSetThreads.size() <= std::min(MAX_BANDS, std::max(1, QThread::idealThreadCount())),
             qPrintable(QStringLiteral("%1 threads").arg(aSetThreads.size())));
    // Objects ended right after a job, or before their threads ever ran.
    for (int i = 0; i < 20; ++i)
    {
        // Limits from 1 to 6 bands. Every third object, beginning with the first, is destroyed
        // without a job; the others right after theirs.
        PaintBands aShort(1 + i % MAX_BANDS);
        if (i % 3 == 0)
            continue;
        std::atomic<int> iDone(0);
        QVERIFY(aShort.forEach(40, 1, [&](int iFrom, int iTo) {
            iDone += iTo - iFrom;
            return true;
        }));
        QCOMPARE(iDone.load(), 40);
    }
}

// Compares RectsMeet::meet() with QRect::intersects(), in both orders of the arguments.
void TestPaintBands::rectsMeetAsTheyIntersect()
{
    // Every rectangle of up to 4 x 3 pixels at every place around a fixed
    // one of 3 x 2 pixels, and the other way round.
    const QRect aFixed(10, 20, 3, 2);
    // 162 of the 714 pairs meet, by the ranges below.
    int iMet = 0;
    int iPairs = 0;
    for (int w = 1; w <= 4; ++w)
        for (int h = 1; h <= 3; ++h)
            for (int x = aFixed.left() - w - 1; x <= aFixed.right() + 2; ++x)
                for (int y = aFixed.top() - h - 1; y <= aFixed.bottom() + 2; ++y)
                {
                    // The places run from a gap of one pixel on one side to the same gap on the
                    // other. With w = 1, x goes from 8 to 14: 9 and 13 only touch the fixed
                    // columns 10 to 12, which is not meeting.
                    const QRect aOther(x, y, w, h);
                    const QString strPair = QStringLiteral("(%1, %2) %3 x %4").arg(x).arg(y).arg(w).arg(h);
                    QVERIFY2(RectsMeet::meet(aOther, aFixed) == aOther.intersects(aFixed), qPrintable(strPair));
                    QVERIFY2(RectsMeet::meet(aFixed, aOther) == aFixed.intersects(aOther), qPrintable(strPair));
                    iMet += RectsMeet::meet(aOther, aFixed) ? 1 : 0;
                    ++iPairs;
                }
    // Some pairs meet and some do not.
    QVERIFY(iMet > 0);
    // Without both checks, a loop that reached only meeting or only separate pairs would pass
    // unnoticed.
    QVERIFY(iMet < iPairs);
}
