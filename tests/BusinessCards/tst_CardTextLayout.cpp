/*
 * Checks CardTextLayout against a reference, in pixels and in line breaks. Two tests paint the
 * same text twice with painted(), once through QPainter::drawText() and once through the layout's
 * draw(), and demand equal pictures. Another compares the lines of a layout moved from one size to
 * a second with those of a new layout. They keep one layout object across several sizes or fonts,
 * since only then can lines left from an earlier call show as a wrong result. The _data slots
 * supply the rows, and Qt Test runs the matching slot once for each.
 */
#include "tst_CardTextLayout.h"

#include "BusinessCards/CardTextLayout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>

namespace
{
// Used for the toolkit's reference drawing only; draw() is given no flags, so these must stay the
// ones the layout reproduces. Without Qt::TextShowMnemonic an ampersand is drawn as it is, which
// the "R&D" row depends on.
constexpr int TEXT_FLAGS = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

QFont cardFont(int iPointSize, int iWeight)
{
    QFont aFont;
    aFont.setPointSize(iPointSize);
    aFont.setWeight(iWeight);
    return aFont;
}

// Gives both sides of a comparison the same start: size, background, font and pen are set here, so
// a difference can come only from rPaint. The pictures have room for the largest rectangle of the
// size test: 4 + 150 = 154 of 160 across, 6 + 60 + 12 = 78 of 80 down.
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
    // Walks the expected picture's size and reads the actual one at the same places, so both must
    // be equally large, as two results of painted() are.
    for (int y = 0; y < rExpected.height(); ++y)
        for (int x = 0; x < rExpected.width(); ++x)
            if (rExpected.pixel(x, y) != rActual.pixel(x, y))
                return QStringLiteral("first difference at (%1, %2)").arg(x).arg(y);
    // Equal pictures give an empty text, since the message may be built for a check that passes
    // too.
    return QString();
}
} // namespace

// Each row holds two rectangles: the layout is first used at aRect, then moved to aNextRect. Many
// pairs differ by little, such as a width of 120 against 119, others by enough to need different
// line breaks.
void TestCardTextLayout::sameAsTheToolkit_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QRect>("aRect");
    QTest::addColumn<QRect>("aNextRect");
    QTest::addColumn<int>("iPointSize");
    QTest::addColumn<int>("iWeight");
    QTest::addColumn<int>("iFormat");

    // The picture format goes through the table as an int and is cast back to the enum in the
    // test.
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
    // Starts with no room at all and then gets 4 pixels, so whatever is kept for an empty
    // rectangle must not stick.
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
    // The other way round: the width stays at 80 while the height goes from 3 to 0, so only the
    // vertical clipping and centring change.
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

    // One layout serves all five steps below; a new one for each step would never have anything
    // kept to go wrong.
    CardTextLayout aLayout;
    // A failed check returns from this lambda only, so the steps after it still run; pszStep tells
    // in the message which one failed.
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
    // Same font, rectangle and text as before: this paint may use what the first one kept and must
    // not differ from it.
    compare(aFont, aRect, "kept layout");
    compare(aFont, aNextRect, "other rectangle");
    // Changes the font alone, for example from 8 to 10 points in the same rectangle, so lines kept
    // for the smaller font no longer hold.
    compare(cardFont(iPointSize + 2, iWeight), aNextRect, "other font");
    // Font and rectangle both return to the first values, which catches a layout that still holds
    // the lines of the larger font.
    compare(aFont, aRect, "back to the first");
}

// The rows vary where a line may break: at spaces, after hyphens and slashes, at a forced line
// feed, or nowhere, as in a long word. Their heights are at most 60, which keeps the tallest
// rectangle tried inside the picture.
void TestCardTextLayout::sameWhileTheSizeChanges_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("iHeight");
    QTest::addColumn<int>("iPointSize");
    QTest::addColumn<int>("iWeight");

    QTest::newRow("words") << "Unit 4711 abc def ghijk lmnop" << 40 << 6 << int(QFont::Light);
    QTest::newRow("short words, small font") << "a b c d e f g h ij kl mn op" << 30 << 3 << int(QFont::Light);
    QTest::newRow("hyphens, slashes and brackets")
        << "R&D-Research/Development (North) 12.5%" << 60 << 5 << int(QFont::Bold);
    QTest::newRow("breaks after hyphens") << "Sales-North-East-Region-Team-Alpha-2" << 60 << 6 << int(QFont::Light);
    QTest::newRow("a long word first") << "Departmentofverylongnames and more" << 33 << 8 << int(QFont::Light);
    QTest::newRow("more lines than fit") << "Unit 12 aa bb cc dd ee ff gg hh ii jj" << 11 << 3 << int(QFont::Light);
    QTest::newRow("a rectangle lower than the first line")
        << "Unit 4711 abc def ghijk lmnop" << 7 << 8 << int(QFont::Light);
    QTest::newRow("line feed") << "First line\nsecond line with words" << 50 << 6 << int(QFont::Normal);
    QTest::newRow("trailing spaces") << "trailing   spaces   here   " << 40 << 8 << int(QFont::Bold);
    QTest::newRow("accents") << QStringLiteral("Z\u00fcrich \u00c6r\u00f8 \u00d1and\u00fa \u00e7a va") << 45 << 6
                             << int(QFont::Light);
    // A soft hyphen marks a place where a word may break, so changing the width can change the
    // text's look at that place.
    QTest::newRow("soft hyphen") << QStringLiteral("Ab\u00adcdef ghi\u00adjkl mno") << 40 << 8 << int(QFont::Light);
    // Arabic runs from right to left, so with Latin letters between the words the drawing order
    // differs from the order of the characters.
    QTest::newRow("another script") << QStringLiteral("\u0645\u0631\u062D\u0628\u0627 abc \u0645\u0631\u062D")
                                    << 40 << 8 << int(QFont::Light);
}

// A card's size grows and shrinks by a pixel or a few at each step of a
// drag: the kept lines draw what the toolkit draws at every size.
void TestCardTextLayout::sameWhileTheSizeChanges()
{
    QFETCH(QString, strText);
    QFETCH(int, iHeight);
    QFETCH(int, iPointSize);
    QFETCH(int, iWeight);

    // The order of the sizes matters as much as the sizes: each is painted with what the one
    // before it left in the layout.
    QVector<QSize> aSizes;
    for (int w = 2; w <= 150; ++w)
        aSizes.append(QSize(w, iHeight));
    // The same widths downwards, because a line kept while the rectangle shrinks can become too
    // long, while one kept as it grows can be too short.
    for (int w = 150; w >= 2; --w)
        aSizes.append(QSize(w, iHeight));
    // Small jumps both ways instead of single pixels: 20 gives the widths 20, 17, 22 and 19, then
    // 25 gives 25, 22, 27 and 24.
    for (int w = 20; w <= 140; w += 5)
        aSizes << QSize(w, iHeight) << QSize(w - 3, iHeight) << QSize(w + 2, iHeight) << QSize(w - 1, iHeight);
    // Lower and higher rectangles, down to none.
    for (int w : {25, 60, 95})
    {
        // At a fixed width only the height changes, from 12 pixels above the row's height down to
        // an empty rectangle.
        for (int h = iHeight + 12; h >= 0; --h)
            aSizes.append(QSize(w, h));
        // Growing again, with width and height changing at once: 1 gives w x 1 and then w + 1 x 0,
        // 3 gives w x 3 and then w + 1 x 2. Starting at 1 keeps h - 1 from going negative.
        for (int h = 1; h <= iHeight + 12; h += 2)
            aSizes << QSize(w, h) << QSize(w + 1, h - 1);
    }
    // Declared outside the loop so that it carries its lines from size to size; the reference
    // picture is painted anew each time.
    CardTextLayout aLayout;
    const QFont aFont = cardFont(iPointSize, iWeight);
    for (const QSize& rSize : aSizes)
    {
        const QRect aRect(QPoint(4, 6), rSize);
        const QImage aExpected = painted(QImage::Format_RGB32, aFont, [&](QPainter* pPainter) {
            pPainter->drawText(aRect, TEXT_FLAGS, strText);
        });
        const QImage aActual = painted(QImage::Format_RGB32, aFont,
                                       [&](QPainter* pPainter) { aLayout.draw(pPainter, aRect, strText); });
        QVERIFY2(aExpected == aActual, qPrintable(QStringLiteral("%1 x %2: ").arg(rSize.width()).arg(rSize.height()) +
                                                  firstDifference(aExpected, aActual)));
    }
}

// A new row must leave some other width and some lower height at which the lines are kept, or the
// two counts checked at the end of the test stay at zero and the row fails.
void TestCardTextLayout::keptLinesAsBrokenAnew_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("iHeight");
    QTest::addColumn<int>("iPointSize");
    QTest::addColumn<int>("iWeight");

    QTest::newRow("department names") << "Unit 2122 hiw xnwnpaon pv zlgbcff" << 60 << 3 << int(QFont::Light);
    QTest::newRow("short words") << "Unit 17 a b c d e f g h ij kl" << 60 << 5 << int(QFont::Normal);
    QTest::newRow("letters that reach past their advance")
        << "Wolf yf rf ff f. f, f) T. V, W" << 60 << 4 << int(QFont::Light);
    QTest::newRow("ligatures at line ends") << "fi fl ffi office affluent fjord" << 60 << 6 << int(QFont::Bold);
    QTest::newRow("hyphens and slashes") << "R&D-Research/Development (North) 12.5%" << 60 << 5 << int(QFont::Bold);
    QTest::newRow("a long word first") << "Departmentofverylongnames and more" << 60 << 8 << int(QFont::Light);
    QTest::newRow("trailing spaces") << "trailing   spaces   here   " << 60 << 8 << int(QFont::Bold);
    QTest::newRow("lines below the rectangle")
        << "Unit 12 aa bb cc dd ee ff gg hh ii jj" << 11 << 3 << int(QFont::Light);
    QTest::newRow("a name cut to its first line") << "Unit 2122 hiw xnwnpaon pv zlgbcff" << 5 << 3 << int(QFont::Light);
    QTest::newRow("a name cut to two lines") << "Unit 1864 h twnrwr ijwgxfh gasr j" << 10 << 4 << int(QFont::Light);
    QTest::newRow("words of accented letters and digits")
        << QStringLiteral("Z\u00fcrichsee \u00c6r\u00f8sk\u00f8bing 4711\u00d1and\u00fa \u00e7ava x") << 60 << 4
        << int(QFont::Light);
    QTest::newRow("apostrophes and dots within words") << "O'Neil St.Gallen e.V. A.B 3.14 x" << 60 << 4
                                                       << int(QFont::Normal);
    QTest::newRow("long words cut by the height") << "Unit 4711 Departmentofnames Abteilung Nord" << 9 << 5
                                                  << int(QFont::Light);
}

// A card whose size changes within the range its lines were broken for
// keeps them, or the first of them for a lower rectangle: they are those a
// fresh break gives at the new size, at the range's edges and a pixel
// beyond them, and at the bottom of each line and a pixel below it.
void TestCardTextLayout::keptLinesAsBrokenAnew()
{
    QFETCH(QString, strText);
    QFETCH(int, iHeight);
    QFETCH(int, iPointSize);
    QFETCH(int, iWeight);

    const QFont aFont = cardFont(iPointSize, iWeight);
    // Nothing is painted on it; it only supplies the logical resolution that prepare() takes as a
    // number.
    QImage aDevice(4, 4, QImage::Format_RGB32);
    const int iDpi = aDevice.logicalDpiY();
    // Prepares the layout and describes its lines as text, so two layouts can be compared as
    // string lists and shown in the failure message. Calling it again on the same layout gives
    // that layout the chance to keep its lines.
    auto linesAt = [&](CardTextLayout* pLayout, const QSize& rSize) {
        pLayout->prepare(aFont, iDpi, Qt::LeftToRight, QRect(QPoint(3, 5), rSize), strText);
        // The texts and places of the lines (a line's glyphs may or may not
        // take in the spaces it ends with, which draw nothing).
        QStringList aListLines;
        for (const CardTextLayout::PreparedLine& rLine : pLayout->preparedLines())
            aListLines.append(
                QStringLiteral("\"%1\" at %2,%3").arg(rLine.strText).arg(rLine.aBase.x()).arg(rLine.aBase.y()));
        return aListLines;
    };
    // Count the sizes at which lines were really kept, since the comparison alone would also pass
    // for a layout that breaks anew each time.
    int iKeptWidths = 0;
    int iKeptHeights = 0;
    for (int iWidth = 2; iWidth <= 150; ++iWidth)
    {
        const QSize aSize(iWidth, iHeight);
        // A new layout for each width, so the range read from it belongs to a break made at
        // exactly this width.
        CardTextLayout aFirst;
        linesAt(&aFirst, aSize);
        const CardTextLayout::Breaks aBreaks = aFirst.preparedBreaks();
        // The widest width below the range, the range's narrowest and
        // widest and the narrowest above it.
        QVector<int> aListWidths{iWidth};
        // Without a range wider than nothing, only the width itself is tried, at the other
        // heights.
        if (aBreaks.fSameBreakHigh > aBreaks.fSameBreakLow)
        {
            // The range includes its low end but not its high end. From 41.3 to 57.0, the whole
            // widths inside are 42 to 56: ceil(41.3) = 42 and ceil(57.0) - 1 = 56. The widths
            // tried are then 41, 42, 56 and 57.
            const int iLow = static_cast<int>(std::ceil(aBreaks.fSameBreakLow));
            const int iHigh = static_cast<int>(std::ceil(aBreaks.fSameBreakHigh)) - 1;
            // Leaves out negative widths, those above 400 and the starting width, which is in the
            // list already.
            for (int iOther : {iLow - 1, iLow, iHigh, iHigh + 1})
                if (iOther >= 0 && iOther <= 400 && iOther != iWidth)
                    aListWidths.append(iOther);
        }
        QVector<int> aListHeights{iHeight, 0};
        // Two heights around each bottom: 9.6 gives 9, where the line does not quite fit, and 10,
        // where it does; 9.0 gives 9, an exact fit, and 10.
        for (qreal fBottom : aBreaks.aListLineBottoms)
            aListHeights << static_cast<int>(std::floor(fBottom)) << static_cast<int>(std::floor(fBottom)) + 1;
        for (int iOtherWidth : aListWidths)
            for (int iOtherHeight : aListHeights)
            {
                const QSize aOther(iOtherWidth, iOtherHeight);
                if (aOther == aSize)
                    continue;
                // Prepared at the first size and then at the other one; only the second list is
                // compared. Each pair of sizes gets its own layout, so an earlier pair cannot
                // affect the result.
                CardTextLayout aKept;
                linesAt(&aKept, aSize);
                const QStringList aListKept = linesAt(&aKept, aOther);
                // Lines count as kept when no new break is due, the width they were broken for is
                // still the old one and their bottoms are unchanged. This only feeds the counts;
                // the comparison below holds for lines broken anew as well.
                const bool bKept = !aKept.needsBreak() && aKept.preparedBreaks().fLinesWidth == iWidth &&
                                   aKept.preparedBreaks().aListLineBottoms == aBreaks.aListLineBottoms;
                CardTextLayout aFresh;
                const QStringList aListFresh = linesAt(&aFresh, aOther);
                const QString strSeparator = QStringLiteral(" / ");
                QVERIFY2(aListKept == aListFresh,
                         qPrintable(QStringLiteral("broken at %1 x %2, widths [%3, %4), at %5 x %6: %7 instead of %8")
                                        .arg(iWidth)
                                        .arg(iHeight)
                                        .arg(aBreaks.fSameBreakLow)
                                        .arg(aBreaks.fSameBreakHigh)
                                        .arg(iOtherWidth)
                                        .arg(iOtherHeight)
                                        .arg(aListKept.join(strSeparator), aListFresh.join(strSeparator))));
                if (bKept && iOtherWidth != iWidth)
                    ++iKeptWidths;
                // Only lower rectangles count here; a greater height that keeps the lines is
                // compared but not counted.
                if (bKept && iOtherHeight < iHeight)
                    ++iKeptHeights;
            }
    }
    QVERIFY2(iKeptWidths > 0, "no other width kept the lines");
    QVERIFY2(iKeptHeights > 0, "no lower rectangle kept the lines");
}

// Asks one layout for the line height under changing fonts. The sizes go up and then down, 3, 8,
// 5, so a height kept from an earlier font shows in either direction.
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
