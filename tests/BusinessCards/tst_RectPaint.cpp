#include "tst_RectPaint.h"

#include "Graph/PaintShortcuts.h"
#include "Graph/RectPaint.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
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

struct Look
{
    QImage::Format eFormat;
    Clip eClip;
    QPen aPen;
    QBrush aBrush;
    qreal fOpacity;
    QPointF aOffset;
};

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
    aPainter.translate(rLook.aOffset);
    aPainter.setOpacity(rLook.fOpacity);
    aPainter.setPen(rLook.aPen);
    aPainter.setBrush(rLook.aBrush);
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
    for (int w = 0; w <= 20; ++w)
        for (int h = 0; h <= 12; ++h)
            for (int x = -w - 2; x < 32; x += 2)
                for (int y = -h - 2; y < 22; y += 2)
                {
                    const QRect aRect = QRect(x, y, w, h).translated(-rLook.aOffset.toPoint());
                    bool bSpans = false;
                    const QImage aFast = paintOne(rLook, aRect, true, &bSpans);
                    if (aFast != paintOne(rLook, aRect, false, nullptr))
                        return QStringLiteral("(%1, %2) %3 x %4").arg(x).arg(y).arg(w).arg(h);
                    *pSpans += bSpans ? 1 : 0;
                }
    return QString();
}
} // namespace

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
    QVERIFY2(strDifference.isEmpty(), qPrintable(strDifference));
    // The shortcut is taken where it is meant to be, and only there.
    QCOMPARE(iSpans > 0, bSpans);
}
