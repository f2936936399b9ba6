/*
 * Compares, pixel by pixel, the quick ways RectPaint has of drawing a rectangle with what QPainter
 * draws itself. One test paints each rectangle with the shortcuts on and then off; the other
 * writes it straight into a band of rows and also checks that the rows outside stay untouched.
 * Both run through many sizes and places, report the first difference as text, and count how often
 * the quick way was taken, since a shortcut that is never used would pass unnoticed.
 * PaintShortcuts is a switch shared by the whole program, so whoever turns it off turns it on
 * again.
 */
#include "tst_RectPaint.h"

#include "Graph/PaintShortcuts.h"
#include "Graph/RectPaint.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstring>
#include <QtTest>

namespace
{
enum Clip
{
    CLIP_NONE,
    CLIP_RECT,
    CLIP_REGION
};

QPen cardPen(const QColor& aColor, int iWidth)
{
    return QPen(QBrush(aColor), iWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// All that paintOne sets on its painter, so that the two images it is asked for differ only in the
// shortcut switch.
struct Look
{
    QImage::Format eFormat;
    Clip eClip;
    QPen aPen;
    QBrush aBrush;
    qreal fOpacity;
    QPointF aOffset;
};

// Starts from a fresh image each time, so nothing of an earlier rectangle can hide a difference.
// Where pSpans is null the painter is not asked about spans.
QImage paintOne(const Look& rLook, const QRect& aRect, bool bShortcut, bool* pSpans)
{
    PaintShortcuts::setEnabledForTests(bShortcut);
    QImage aImage(30, 20, rLook.eFormat);
    aImage.fill(QColor(200, 210, 255));
    QPainter aPainter(&aImage);
    if (rLook.eClip == CLIP_RECT)
        aPainter.setClipRect(QRect(3, 2, 20, 13));
    else if (rLook.eClip == CLIP_REGION)
        aPainter.setClipRegion(QRegion(3, 2, 20, 13) + QRegion(12, 9, 17, 10));
    // The clip was set before this move and so stays in image coordinates; only the rectangle is
    // shifted.
    aPainter.translate(rLook.aOffset);
    aPainter.setOpacity(rLook.fOpacity);
    aPainter.setPen(rLook.aPen);
    aPainter.setBrush(rLook.aBrush);
    // Asked once pen, brush, clip and opacity are all set, so the answer is for the very state
    // that drawRect meets on the next line.
    if (pSpans)
        *pSpans = RectPaint::isFilledAsSpans(&aPainter, aRect);
    RectPaint::drawRect(&aPainter, aRect);
    aPainter.end();
    PaintShortcuts::setEnabledForTests(true);
    return aImage;
}

// Every rectangle of up to 20 x 12 pixels at every other place of a 30 x 20
// image, also across its edges: the first one the two ways paint
// differently, and how many were filled as spans.
QString firstDifference(const Look& rLook, int* pSpans)
{
    // Sizes of 0 are included, where there is no area to fill. The places start 2 pixels outside
    // the image and end beyond its far edge: a width of 5 gives x = -7, -5 and so on up to 31.
    for (int w = 0; w <= 20; ++w)
        for (int h = 0; h <= 12; ++h)
            for (int x = -w - 2; x < 32; x += 2)
                for (int y = -h - 2; y < 22; y += 2)
                {
                    // Takes the painter's offset off beforehand, so that the rectangle lands at
                    // (x, y) again: with (-7, 5), the place (10, 4) is passed as (17, -1). An
                    // offset of half a pixel is rounded here, and the rectangle stays half a pixel
                    // off the grid as that row wants.
                    const QRect aRect = QRect(x, y, w, h).translated(-rLook.aOffset.toPoint());
                    bool bSpans = false;
                    const QImage aFast = paintOne(rLook, aRect, true, &bSpans);
                    if (aFast != paintOne(rLook, aRect, false, nullptr))
                        return QStringLiteral("(%1, %2) %3 x %4").arg(x).arg(y).arg(w).arg(h);
                    *pSpans += bSpans ? 1 : 0;
                }
    // Empty means no difference. Only then has every rectangle been counted, so the caller looks
    // at the text before the count.
    return QString();
}
// What a band's painter draws a rectangle with: an opaque fill or none, a
// one-pixel pen or none.
struct BandLook
{
    QImage::Format eFormat;
    QPoint aOffset;
    // In image coordinates, before aOffset is applied, and as wide as the image.
    QRect aBand;
    bool bClipCutsTheBand;
    // Null means no fill, and for pPen no outline. The colours belong to the test function, which
    // outlives this struct.
    const QColor* pFill;
    const QColor* pPen;
    qreal fOpacity;
};

// A background of other colours in every pixel, made once per format.
const QImage& startImage(QImage::Format eFormat)
{
    // The first slot is for RGB32, the second for whatever other format is asked for; two other
    // formats in turn would keep replacing each other there.
    static QImage aImages[2];
    QImage& rImage = aImages[eFormat == QImage::Format_RGB32 ? 0 : 1];
    if (rImage.format() != eFormat)
    {
        rImage = QImage(30, 20, eFormat);
        // Red tells the row and blue the column, so a pixel copied from a wrong place shows. The
        // values stay in range: at (29, 19) red is 200 - 95 = 105 and blue 100 + 145 = 245.
        for (int y = 0; y < rImage.height(); ++y)
            for (int x = 0; x < rImage.width(); ++x)
                rImage.setPixelColor(x, y, QColor(200 - 5 * y, 210, 100 + 5 * x));
    }
    return rImage;
}

void setUp(QPainter* pPainter, const BandLook& rLook)
{
    // A QRect's bottom is its last row, so used as a height it leaves that row out: the band of
    // rows 6 to 10 gets a clip of rows 0 to 9. The clip comes before the move and so is in image
    // coordinates.
    pPainter->setClipRect(rLook.bClipCutsTheBand ? QRect(0, 0, 30, rLook.aBand.bottom()) : QRect(0, 0, 30, 20));
    pPainter->translate(rLook.aOffset);
}

// The painter's own rectangle, or the one written into the band (*pWritten
// whether it was); the band's rows of the one, the rest of the image
// anywhere.
QImage paintInBand(const BandLook& rLook, const QRect& aRect, bool bWrite, bool* pWritten)
{
    // A deep copy, so that bytes written straight into this image cannot reach the shared
    // background.
    QImage aImage = startImage(rLook.eFormat).copy();
    QPainter aPainter(&aImage);
    setUp(&aPainter, rLook);
    // The band is handed over in the painter's moved coordinates, like the rectangle. The target
    // is taken before the opacity is set, so the faded row demands that writeRect refuse for an
    // opacity that came later.
    const RectPaint::Target aTarget = RectPaint::targetOf(&aPainter, rLook.aBand.translated(-rLook.aOffset));
    aPainter.setOpacity(rLook.fOpacity);
    // Without bWrite the target is not written to at all. If writeRect refuses, the painter draws
    // the rectangle instead, and *pWritten keeps the value the caller gave it.
    if (!bWrite || !RectPaint::writeRect(aTarget, aRect, rLook.pFill, rLook.pPen))
    {
        aPainter.setBrush(rLook.pFill ? QBrush(*rLook.pFill) : QBrush(Qt::NoBrush));
        aPainter.setPen(rLook.pPen ? cardPen(*rLook.pPen, 1) : QPen(Qt::NoPen));
        // Off only around this one call, so that the picture to compare with is the painter's own.
        PaintShortcuts::setEnabledForTests(false);
        aPainter.drawRect(aRect);
        PaintShortcuts::setEnabledForTests(true);
    }
    else if (pWritten)
        *pWritten = true;
    return aImage;
}

// Every rectangle of up to 14 x 9 pixels at every place of the image, also
// across its edges: the first one whose pixels in the band differ from the
// painter's or that changed a pixel outside it, and how many were written.
QString firstBandDifference(const BandLook& rLook, int* pWritten)
{
    const QImage& aStart = startImage(rLook.eFormat);
    for (int w = 0; w <= 14; ++w)
        for (int h = 0; h <= 9; ++h)
            for (int x = -w - 2; x < 32; ++x)
                for (int y = -h - 2; y < 22; ++y)
                {
                    const QRect aRect = QRect(x, y, w, h).translated(-rLook.aOffset);
                    bool bWritten = false;
                    const QImage aWritten = paintInBand(rLook, aRect, true, &bWritten);
                    // A refused rectangle was drawn by the painter already. Painting it again
                    // would only compare the painter with itself, so the same image serves and the
                    // time is saved.
                    const QImage aPainted = bWritten ? paintInBand(rLook, aRect, false, nullptr) : aWritten;
                    for (int iRow = 0; iRow < aStart.height(); ++iRow)
                    {
                        // Three cases: a row in the band must match the painter, a row outside it
                        // the untouched background, and after a refusal every row the painter.
                        // Column 0 is enough to ask for, as the bands start there.
                        const QImage& rExpected = rLook.aBand.contains(0, iRow) || !bWritten ? aPainted : aStart;
                        // Compares the raw bytes of the row, so the fourth byte of an RGB32 pixel
                        // counts too, though it carries no colour.
                        if (std::memcmp(aWritten.constScanLine(iRow), rExpected.constScanLine(iRow),
                                        static_cast<size_t>(aStart.bytesPerLine())) != 0)
                            return QStringLiteral("(%1, %2) %3 x %4, row %5").arg(x).arg(y).arg(w).arg(h).arg(iRow);
                    }
                    *pWritten += bWritten ? 1 : 0;
                }
    return QString();
}
} // namespace

// Qt Test calls this after every data row, also a failed one, so that later tests do not run with
// the shortcuts off.
void TestRectPaint::cleanup()
{
    PaintShortcuts::setEnabledForTests(true);
}

void TestRectPaint::sameAsThePainter_data()
{
    QTest::addColumn<int>("eFormat");
    QTest::addColumn<int>("eClip");
    QTest::addColumn<QPen>("aPen");
    QTest::addColumn<QBrush>("aBrush");
    QTest::addColumn<qreal>("fOpacity");
    QTest::addColumn<QPointF>("aOffset");
    // True asks that at least one of the rectangles was filled as spans, false that not a single
    // one was.
    QTest::addColumn<bool>("bSpans");

    const QBrush aFill(QColor(250, 240, 200), Qt::SolidPattern);
    const int eRgb = QImage::Format_RGB32;
    const int ePremultiplied = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("grey outline") << eRgb << int(CLIP_NONE) << cardPen(Qt::lightGray, 1)
                                  << aFill << 1.0 << QPointF() << true;
    QTest::newRow("premultiplied") << ePremultiplied << int(CLIP_NONE) << cardPen(Qt::black, 1)
                                   << aFill << 1.0 << QPointF() << true;
    QTest::newRow("clip rectangle") << eRgb << int(CLIP_RECT) << cardPen(Qt::lightGray, 1)
                                    << aFill << 1.0 << QPointF() << true;
    QTest::newRow("clip region") << ePremultiplied << int(CLIP_REGION) << cardPen(Qt::black, 1)
                                 << aFill << 1.0 << QPointF() << true;
    QTest::newRow("no pen") << eRgb << int(CLIP_REGION) << QPen(Qt::NoPen)
                            << QBrush(Qt::gray) << 1.0 << QPointF() << true;
    QTest::newRow("no brush") << eRgb << int(CLIP_NONE) << cardPen(Qt::darkBlue, 1)
                              << QBrush(Qt::NoBrush) << 1.0 << QPointF() << true;
    // A widget inside a window.
    QTest::newRow("moved by whole pixels") << ePremultiplied << int(CLIP_REGION) << cardPen(Qt::black, 1) << aFill
                                           << 1.0 << QPointF(-7, 5) << true;
    // Left to the painter.
    QTest::newRow("moved by half a pixel") << eRgb << int(CLIP_NONE) << cardPen(Qt::black, 1) << aFill << 1.0
                                           << QPointF(0.5, 2) << false;
    QTest::newRow("wide pen") << eRgb << int(CLIP_NONE) << cardPen(Qt::darkBlue, 3)
                              << aFill << 1.0 << QPointF() << false;
    QTest::newRow("faded") << eRgb << int(CLIP_NONE) << cardPen(Qt::lightGray, 1) << aFill << 0.3 << QPointF() << false;
    QTest::newRow("translucent fill") << eRgb << int(CLIP_NONE) << cardPen(Qt::lightGray, 1)
                                      << QBrush(QColor(250, 240, 200, 128)) << 1.0 << QPointF() << false;
    QTest::newRow("16 bits") << int(QImage::Format_RGB16) << int(CLIP_NONE) << cardPen(Qt::lightGray, 1) << aFill
                             << 1.0 << QPointF() << false;
}

void TestRectPaint::sameAsThePainter()
{
    QFETCH(int, eFormat);
    QFETCH(int, eClip);
    QFETCH(QPen, aPen);
    QFETCH(QBrush, aBrush);
    QFETCH(qreal, fOpacity);
    QFETCH(QPointF, aOffset);
    QFETCH(bool, bSpans);

    const Look aLook{static_cast<QImage::Format>(eFormat), Clip(eClip), aPen, aBrush, fOpacity, aOffset};
    int iSpans = 0;
    const QString strDifference = firstDifference(aLook, &iSpans);
    // Leaves the test on a difference, so the count below is compared only when it is complete.
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
    // The shortcut is taken where it is meant to be, and only there.
    QCOMPARE(iSpans > 0, bSpans);
}

void TestRectPaint::writtenInABandAsThePainter_data()
{
    QTest::addColumn<int>("eFormat");
    QTest::addColumn<QPoint>("aOffset");
    QTest::addColumn<QRect>("aBand");
    QTest::addColumn<bool>("bClipCutsTheBand");
    QTest::addColumn<int>("iColours");
    QTest::addColumn<qreal>("fOpacity");
    QTest::addColumn<bool>("bWritten");

    // Colours: 0 fill and pen, 1 fill only, 2 pen only, 3 a translucent
    // fill, 4 a translucent pen.
    const int eRgb = QImage::Format_RGB32;
    const int ePremultiplied = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("fill and outline") << eRgb << QPoint() << QRect(0, 6, 30, 5) << false << 0 << 1.0 << true;
    QTest::newRow("premultiplied") << ePremultiplied << QPoint() << QRect(0, 6, 30, 5) << false << 0 << 1.0 << true;
    QTest::newRow("fill only") << eRgb << QPoint() << QRect(0, 3, 30, 9) << false << 1 << 1.0 << true;
    QTest::newRow("outline only") << eRgb << QPoint() << QRect(0, 0, 30, 4) << false << 2 << 1.0 << true;
    // The narrowest band: its first row is also its last, so an outline's top or bottom edge may
    // be all that falls into it.
    QTest::newRow("one row") << ePremultiplied << QPoint() << QRect(0, 9, 30, 1) << false << 0 << 1.0 << true;
    // Rows 15 to 19 are the end of the image, where a row too many would run past its memory.
    QTest::newRow("the last rows") << eRgb << QPoint() << QRect(0, 15, 30, 5) << false << 0 << 1.0 << true;
    QTest::newRow("whole image") << eRgb << QPoint() << QRect(0, 0, 30, 20) << false << 0 << 1.0 << true;
    // A widget inside a window.
    QTest::newRow("moved by whole pixels") << eRgb << QPoint(-4, 3) << QRect(0, 5, 30, 6) << false << 0 << 1.0
                                           << true;
    QTest::newRow("clip cuts the band") << eRgb << QPoint() << QRect(0, 6, 30, 5) << true << 0 << 1.0 << false;
    QTest::newRow("translucent fill") << eRgb << QPoint() << QRect(0, 6, 30, 5) << false << 3 << 1.0 << false;
    QTest::newRow("translucent pen") << eRgb << QPoint() << QRect(0, 6, 30, 5) << false << 4 << 1.0 << false;
    QTest::newRow("faded") << eRgb << QPoint() << QRect(0, 6, 30, 5) << false << 0 << 0.3 << false;
}

void TestRectPaint::writtenInABandAsThePainter()
{
    QFETCH(int, eFormat);
    QFETCH(QPoint, aOffset);
    QFETCH(QRect, aBand);
    QFETCH(bool, bClipCutsTheBand);
    QFETCH(int, iColours);
    QFETCH(qreal, fOpacity);
    QFETCH(bool, bWritten);

    const QColor aFill(250, 240, 200);
    const QColor aPen(Qt::darkBlue);
    const QColor aTranslucent(250, 240, 200, 128);
    // Number 0 gives both colours, 1 the fill alone, 2 the pen alone. A translucent colour comes
    // without the other one, 3 as fill and 4 as pen, so a refusal can be due to that colour only.
    const QColor* pFill = iColours == 3 ? &aTranslucent : (iColours == 2 || iColours == 4 ? nullptr : &aFill);
    const QColor* pPen = iColours == 4 ? &aTranslucent : (iColours == 1 || iColours == 3 ? nullptr : &aPen);
    const BandLook aLook{static_cast<QImage::Format>(eFormat), aOffset, aBand, bClipCutsTheBand, pFill, pPen,
                         fOpacity};
    int iWritten = 0;
    const QString strDifference = firstBandDifference(aLook, &iWritten);
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
    // As with the spans, one written rectangle is enough for true, while false allows none.
    QCOMPARE(iWritten > 0, bWritten);
}
