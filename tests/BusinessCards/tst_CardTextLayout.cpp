#include "tst_CardTextLayout.h"

#include "BusinessCards/CardTextLayout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace
{
constexpr int TEXT_FLAGS = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

QFont cardFont(int iPointSize, int iWeight)
{
    QFont aFont;
    aFont.setPointSize(iPointSize);
    aFont.setWeight(iWeight);
    return aFont;
}

QImage painted(QImage::Format eFormat, const QFont& aFont, const std::function<void(QPainter*)>& rPaint)
{
    QImage aImage(160, 80, eFormat);
    aImage.fill(QColor(250, 240, 200));
    QPainter aPainter(&aImage);
    aPainter.setFont(aFont);
    aPainter.setPen(Qt::black);
    rPaint(&aPainter);
    return aImage;
}

// The first pixel where two pictures differ, for the failure message.
QString firstDifference(const QImage& rExpected, const QImage& rActual)
{
    for (int y = 0; y < rExpected.height(); ++y)
        for (int x = 0; x < rExpected.width(); ++x)
            if (rExpected.pixel(x, y) != rActual.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2)").arg(x).arg(y);
    return QString();
}
} // namespace

void TestCardTextLayout::sameAsTheToolkit_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QRect>("aRect");
    QTest::addColumn<QRect>("aNextRect");
    QTest::addColumn<int>("iPointSize");
    QTest::addColumn<int>("iWeight");
    QTest::addColumn<int>("iFormat");

    const int iRGB = QImage::Format_RGB32;
    const int iARGB = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("one word that fits") << "Finance" << QRect(10, 10, 120, 30) << QRect(10, 10, 119, 30) << 8
                                        << int(QFont::Light) << iRGB;
    QTest::newRow("words wrapped into the height")
        << "Unit 4711 abc def ghijk lmnop" << QRect(5, 5, 60, 40) << QRect(5, 5, 40, 40) << 6 << int(QFont::Bold)
        << iRGB;
    QTest::newRow("more lines than fit are clipped")
        << "Unit 12 aa bb cc dd ee ff gg hh ii" << QRect(3, 2, 28, 10) << QRect(3, 2, 29, 11) << 3
        << int(QFont::Light) << iARGB;
    QTest::newRow("a word wider than the rectangle")
        << "Departmentofverylongnames" << QRect(20, 20, 30, 20) << QRect(20, 20, 50, 20) << 5 << int(QFont::Light)
        << iRGB;
    QTest::newRow("no width") << "Board" << QRect(10, 10, 0, 20) << QRect(10, 10, 4, 20) << 8 << int(QFont::Light)
                              << iRGB;
    QTest::newRow("negative width") << "Board of things" << QRect(40, 10, -6, 20) << QRect(40, 10, 10, 20) << 5
                                    << int(QFont::Light) << iARGB;
    QTest::newRow("line feed, tab and carriage return")
        << "First line\nsecond\tline\rthird" << QRect(0, 0, 150, 60) << QRect(0, 0, 70, 60) << 6
        << int(QFont::Normal) << iRGB;
    QTest::newRow("ampersand and trailing spaces") << "R&D   " << QRect(8, 8, 90, 20) << QRect(8, 8, 20, 20) << 8
                                                   << int(QFont::Bold) << iRGB;
    QTest::newRow("accents and another script")
        << QStringLiteral("Zürich Ærø \u0645\u0631\u062D\u0628\u0627") << QRect(4, 4, 100, 36)
        << QRect(4, 4, 45, 36) << 6 << int(QFont::Light) << iARGB;
    QTest::newRow("rectangle lower than a line") << "Sales" << QRect(10, 30, 80, 3) << QRect(10, 30, 80, 0) << 8
                                                 << int(QFont::Light) << iRGB;
}

void TestCardTextLayout::sameAsTheToolkit()
{
    QFETCH(QString, strText);
    QFETCH(QRect, aRect);
    QFETCH(QRect, aNextRect);
    QFETCH(int, iPointSize);
    QFETCH(int, iWeight);
    QFETCH(int, iFormat);
    const QImage::Format eFormat = static_cast<QImage::Format>(iFormat);

    CardTextLayout aLayout;
    auto compare = [&](const QFont& aFont, const QRect& rRect, const char* pszStep) {
        const QImage aExpected =
            painted(eFormat, aFont, [&](QPainter* pPainter) { pPainter->drawText(rRect, TEXT_FLAGS, strText); });
        const QImage aActual =
            painted(eFormat, aFont, [&](QPainter* pPainter) { aLayout.draw(pPainter, rRect, strText); });
        QVERIFY2(aExpected == aActual, qPrintable(QString::fromLatin1(pszStep) + QStringLiteral(": ") +
                                                  firstDifference(aExpected, aActual)));
    };
    const QFont aFont = cardFont(iPointSize, iWeight);
    compare(aFont, aRect, "first paint");
    compare(aFont, aRect, "kept layout");
    compare(aFont, aNextRect, "other rectangle");
    compare(cardFont(iPointSize + 2, iWeight), aNextRect, "other font");
    compare(aFont, aRect, "back to the first");
}

void TestCardTextLayout::lineHeightFollowsTheFont()
{
    QImage aImage(20, 20, QImage::Format_RGB32);
    QPainter aPainter(&aImage);
    CardTextLayout aLayout;
    for (int iPointSize : {3, 8, 5})
    {
        aPainter.setFont(cardFont(iPointSize, QFont::Normal));
        QCOMPARE(aLayout.lineHeight(&aPainter), aPainter.fontMetrics().height());
    }
}
