#include "MatrixGraph/MatrixGraphCellTexts.h"

#include "Graph/PaintBands.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace
{
// A frame meets a few fonts (names shrunk to fit small cells among them);
// beyond this many it draws plainly.
constexpr int MAX_FONTS_A_FRAME = 32;
// Kept texts beyond this many (items renamed, scrolled far) start again.
constexpr int MAX_KEPT_TEXTS = 200000;
// Larger glyphs are drawn as outlines, not from the glyph cache: those
// texts are left to QPainter::drawText.
constexpr qreal MAX_GLYPH_PIXELS = 48.0;
// The line width the painter gives a one-line text of its own.
constexpr qreal UNLIMITED_LINE_WIDTH = 0x01000000;
// How far a glyph's pixels may reach past its outline's box: the place
// within a pixel it is drawn at, the font's hinting and the smoothing of
// its edges each move them by less than a pixel.
constexpr qreal INK_MARGIN = 2.0;

// Characters the painter's text drawing treats as more than a glyph
// (line and paragraph breaks, tabs, mnemonics, length variants, other
// controls).
bool isPlainLine(const QString& strText)
{
    for (const QChar c : strText)
    {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == '&' || u == 0x2028 || u == 0x2029 || u == 0xfffc)
            return false;
    }
    return true;
}

bool isSameFont(const QFont& aOne, const QFont& aOther)
{
    return aOne == aOther && aOne.resolve() == aOther.resolve();
}

int dpiOf(const QPainter* pPainter)
{
    return pPainter->device() ? pPainter->device()->logicalDpiY() : 0;
}

// Whether glyphs placed by the kept layout land where the painter's own
// text drawing puts them: a raster painter moved by whole pixels only,
// whose alignments are not mirrored.
bool drawsKeptGlyphs(const QPainter* pPainter)
{
    const QPaintEngine* pEngine = pPainter->paintEngine();
    if (!pEngine || pEngine->type() != QPaintEngine::Raster || pPainter->layoutDirection() == Qt::RightToLeft)
        return false;
    const QTransform& rTransform = pPainter->deviceTransform();
    return rTransform.type() <= QTransform::TxTranslate && rTransform.dx() == std::floor(rTransform.dx()) &&
           rTransform.dy() == std::floor(rTransform.dy());
}

// A place as the text layout takes it: in 64ths of a pixel, cut towards
// zero.
qreal onTextGrid(qreal f)
{
    return qreal(int(f * 64.0)) / 64.0;
}
} // namespace

MatrixGraphCellTexts::Frame::Frame(const MatrixGraphCellTexts* pKeptTexts) : pKept(pKeptTexts)
{
}

const QRawFont& MatrixGraphCellTexts::Frame::rawFontOf(const QFont& aFont)
{
    if (!bRawFont || !isSameFont(aRawFontOf, aFont))
    {
        aRawFontOf = aFont;
        aRawFont = QRawFont::fromFont(aFont);
        bRawFont = true;
    }
    return aRawFont;
}

MatrixGraphCellTexts::Frame::Fonts MatrixGraphCellTexts::Frame::fontsOf(QPainter* pPainter)
{
    const QFont& rFont = pPainter->font();
    const int iDpi = dpiOf(pPainter);
    const Qt::LayoutDirection eDirection = pPainter->layoutDirection();
    auto isThis = [&](const Met& rMet) {
        return rMet.iDpi == iDpi && rMet.eDirection == eDirection && isSameFont(rMet.aFont, rFont);
    };
    if (iLastMet >= 0 && isThis(aListMet.at(iLastMet)))
        return aListMet.at(iLastMet).aFonts;
    for (int i = 0; i < aListMet.size(); ++i)
        if (isThis(aListMet.at(i)))
        {
            iLastMet = i;
            return aListMet.at(i).aFonts;
        }
    if (aListMet.size() >= MAX_FONTS_A_FRAME)
        return Fonts();
    const QRawFont& rRaw = rawFontOf(rFont);
    Met aMet;
    aMet.aFont = rFont;
    aMet.iDpi = iDpi;
    aMet.eDirection = eDirection;
    // Kept texts of the same font whose glyphs are this thread's face's.
    if (pKept)
        for (const FontTexts& rKept : pKept->aListFonts)
            if (rKept.iDpi == iDpi && rKept.eDirection == eDirection && isSameFont(rKept.aFont, rFont))
            {
                if (rKept.strFamily == rRaw.familyName() && rKept.strStyle == rRaw.styleName() &&
                    rKept.fPixelSize == rRaw.pixelSize())
                    aMet.aFonts.pKept = &rKept;
                break;
            }
    aListOwn.emplace_back();
    FontTexts& rOwn = aListOwn.back();
    rOwn.aFont = rFont;
    rOwn.iResolved = rFont.resolve();
    rOwn.iDpi = iDpi;
    rOwn.eDirection = eDirection;
    rOwn.strFamily = rRaw.familyName();
    rOwn.strStyle = rRaw.styleName();
    rOwn.fPixelSize = rRaw.pixelSize();
    aMet.aFonts.pOwn = &rOwn;
    aListMet.append(aMet);
    iLastMet = aListMet.size() - 1;
    return aMet.aFonts;
}

const MatrixGraphCellTexts::Layout* MatrixGraphCellTexts::Frame::layoutOf(QPainter* pPainter, const QString& strText)
{
    const Fonts aFonts = fontsOf(pPainter);
    if (!aFonts.pOwn)
        return nullptr;
    if (aFonts.pKept)
    {
        const auto it = aFonts.pKept->aLayouts.constFind(strText);
        if (it != aFonts.pKept->aLayouts.constEnd())
        {
            ++iFound;
            return &it.value();
        }
    }
    const auto itOwn = aFonts.pOwn->aLayouts.constFind(strText);
    if (itOwn != aFonts.pOwn->aLayouts.constEnd())
        return &itOwn.value();
    ++iLaidOut;
    // One line as the painter lays out a text it draws into a rectangle
    // without breaking it: trailing spaces counted, a line as wide as it
    // gets, at the top left.
    Layout aLayout;
    const QFont& rFont = pPainter->font();
    if (isPlainLine(strText) && !rFont.underline() && !rFont.overline() && !rFont.strikeOut())
    {
        QTextLayout aText(strText, rFont);
        QTextOption aOption;
        aOption.setTextDirection(pPainter->layoutDirection());
        aOption.setAlignment(Qt::AlignLeft);
        aOption.setFlags(QTextOption::IncludeTrailingSpaces);
        aText.setTextOption(aOption);
        aText.beginLayout();
        QTextLine aLine = aText.createLine();
        bool bOneLine = aLine.isValid();
        if (bOneLine)
        {
            aLine.setLineWidth(UNLIMITED_LINE_WIDTH);
            aLine.setPosition(QPointF(0.0, 0.0));
            bOneLine = !aText.createLine().isValid();
        }
        aText.endLayout();
        const QList<QGlyphRun> aListRuns = bOneLine ? aText.glyphRuns() : QList<QGlyphRun>();
        // Only glyphs of the font's own face, without decorations.
        if (aListRuns.size() == 1)
        {
            const QGlyphRun& rRun = aListRuns.first();
            if (!rRun.overline() && !rRun.underline() && !rRun.strikeOut() && rRun.rawFont() == rawFontOf(rFont) &&
                rRun.rawFont().pixelSize() <= MAX_GLYPH_PIXELS &&
                rRun.glyphIndexes().size() == rRun.positions().size())
            {
                aLayout.bGlyphs = true;
                aLayout.aGlyphs = rRun.glyphIndexes();
                aLayout.aPositions = rRun.positions();
                const QRawFont& rRaw = rRun.rawFont();
                aLayout.aInk.reserve(aLayout.aGlyphs.size());
                for (int i = 0; i < aLayout.aGlyphs.size(); ++i)
                    aLayout.aInk.append(rRaw.boundingRect(aLayout.aGlyphs.at(i))
                                            .translated(aLayout.aPositions.at(i))
                                            .adjusted(-INK_MARGIN, -INK_MARGIN, INK_MARGIN, INK_MARGIN));
                aLayout.fAdvance = aLine.horizontalAdvance();
                aLayout.fWidth = aLine.naturalTextWidth();
                // The line's height unrounded, as the painter adds it up.
                aLayout.fHeight = aLine.ascent() + aLine.descent();
            }
        }
    }
    return &aFonts.pOwn->aLayouts.insert(strText, aLayout).value();
}

const MatrixGraphCellTexts::Layout* MatrixGraphCellTexts::Frame::glyphsFor(QPainter* pPainter, int iFlags, const QString& strText)
{
    if (iFlags != int(Qt::AlignHCenter | Qt::AlignTop) && iFlags != int(Qt::AlignLeft | Qt::AlignTop))
        return nullptr;
    if (strText.isEmpty() || !drawsKeptGlyphs(pPainter))
        return nullptr;
    const Layout* pLayout = layoutOf(pPainter, strText);
    return pLayout && pLayout->bGlyphs ? pLayout : nullptr;
}

bool MatrixGraphCellTexts::Frame::isDrawnFromGlyphs(QPainter* pPainter, int iFlags, const QString& strText)
{
    return glyphsFor(pPainter, iFlags, strText) != nullptr;
}

QGlyphRun& MatrixGraphCellTexts::Frame::runOf(const QFont& aFont)
{
    if (!bRun || !isSameFont(aRunFont, aFont))
    {
        aRunFont = aFont;
        aRun.setRawFont(rawFontOf(aFont));
        bRun = true;
    }
    return aRun;
}

void MatrixGraphCellTexts::Frame::drawText(QPainter* pPainter, const QRect& aRect, int iFlags, const QString& strText)
{
    // What the painter's text drawing leaves undrawn.
    if (strText.isEmpty() || pPainter->pen().style() == Qt::NoPen)
        return;
    const Layout* pLayout = glyphsFor(pPainter, iFlags, strText);
    if (!pLayout)
    {
        pPainter->drawText(aRect, iFlags, strText);
        return;
    }
    const bool bCentred = iFlags == int(Qt::AlignHCenter | Qt::AlignTop);
    // Placed and clipped as the painter places a one-line text in a
    // rectangle: centred by its advance, clipped to the rectangle when its
    // natural extent does not fit.
    const QRectF aFrame(aRect);
    const qreal fBoundsLeft = bCentred ? (aFrame.width() - pLayout->fWidth) / 2 : 0.0;
    const QRectF aBounds(aFrame.x() + fBoundsLeft, aFrame.y(), pLayout->fWidth, pLayout->fHeight);
    const bool bOverflows = !aFrame.contains(aBounds);
    const qreal fLeft = bCentred ? (aFrame.width() - pLayout->fAdvance) / 2 : 0.0;
    const QPointF aOrigin(onTextGrid(aFrame.x() + fLeft), onTextGrid(aFrame.y()));
    // Only the glyphs whose ink can reach a pixel the painter may change
    // (its clip's bounds, and the rectangle where the text is clipped to
    // it) are drawn: a name in a small far cell shows a glyph or two. A
    // glyph's pixels are blended on their own, so the others are left
    // out without changing a pixel.
    const bool bClipped = pPainter->hasClipping();
    const QRectF aClip = bClipped ? pPainter->clipBoundingRect() : QRectF();
    auto inkOf = [&](int i, QRectF* pInk) {
        *pInk = pLayout->aInk.at(i).translated(aOrigin);
        if (!bClipped)
            return true;
        if (!pInk->intersects(aClip))
            return false;
        *pInk = pInk->intersected(aClip);
        return true;
    };
    int iFirst = 0;
    int iLast = pLayout->aGlyphs.size() - 1;
    QRectF aInk;
    if (bClipped || bOverflows)
    {
        iFirst = pLayout->aGlyphs.size();
        iLast = -1;
        for (int i = 0; i < pLayout->aInk.size(); ++i)
            if (inkOf(i, &aInk) && (!bOverflows || aInk.intersects(aFrame)))
            {
                iFirst = std::min(iFirst, i);
                iLast = i;
            }
        if (iLast < 0)
            return;
    }
    // The box of the drawn glyphs' ink that the clip lets through.
    qreal x0 = 0;
    qreal y0 = 0;
    qreal x1 = 0;
    qreal y1 = 0;
    bool bInk = false;
    if (bOverflows)
        for (int i = iFirst; i <= iLast; ++i)
            if (inkOf(i, &aInk))
            {
                x0 = bInk ? std::min(x0, aInk.left()) : aInk.left();
                y0 = bInk ? std::min(y0, aInk.top()) : aInk.top();
                x1 = bInk ? std::max(x1, aInk.right()) : aInk.right();
                y1 = bInk ? std::max(y1, aInk.bottom()) : aInk.bottom();
                bInk = true;
            }
    // Clipped to the rectangle only where ink the clip lets through lies
    // outside it.
    const bool bClip = bOverflows && bInk && !aFrame.contains(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    if (bClip)
    {
        pPainter->save();
        pPainter->setClipRect(aFrame, Qt::IntersectClip);
    }
    QGlyphRun& rRun = runOf(pPainter->font());
    rRun.setRawData(pLayout->aGlyphs.constData() + iFirst, pLayout->aPositions.constData() + iFirst,
                    iLast - iFirst + 1);
    pPainter->drawGlyphRun(aOrigin, rRun);
    if (bClip)
        pPainter->restore();
}

QSize MatrixGraphCellTexts::Frame::textSize(QPainter* pPainter, const QString& strText)
{
    const Fonts aFonts = fontsOf(pPainter);
    if (!aFonts.pOwn)
        return pPainter->fontMetrics().size(0, strText);
    if (aFonts.pKept)
    {
        const auto it = aFonts.pKept->aSizes.constFind(strText);
        if (it != aFonts.pKept->aSizes.constEnd())
        {
            ++iFound;
            return it.value();
        }
    }
    const auto itOwn = aFonts.pOwn->aSizes.constFind(strText);
    if (itOwn != aFonts.pOwn->aSizes.constEnd())
        return itOwn.value();
    ++iLaidOut;
    const QSize aSize = pPainter->fontMetrics().size(0, strText);
    aFonts.pOwn->aSizes.insert(strText, aSize);
    return aSize;
}

QString MatrixGraphCellTexts::Frame::elidedText(QPainter* pPainter, const QString& strText, int iWidth)
{
    const Fonts aFonts = fontsOf(pPainter);
    if (!aFonts.pOwn)
        return pPainter->fontMetrics().elidedText(strText, Qt::ElideRight, iWidth);
    const QPair<QString, int> aKey(strText, iWidth);
    if (aFonts.pKept)
    {
        const auto it = aFonts.pKept->aElided.constFind(aKey);
        if (it != aFonts.pKept->aElided.constEnd())
        {
            ++iFound;
            return it.value();
        }
    }
    const auto itOwn = aFonts.pOwn->aElided.constFind(aKey);
    if (itOwn != aFonts.pOwn->aElided.constEnd())
        return itOwn.value();
    ++iLaidOut;
    const QString strElided = pPainter->fontMetrics().elidedText(strText, Qt::ElideRight, iWidth);
    aFonts.pOwn->aElided.insert(aKey, strElided);
    return strElided;
}

void MatrixGraphCellTexts::keep(Frame& rFrame)
{
    iFoundTotal += rFrame.found();
    iLaidOutTotal += rFrame.laidOut();
    int iNew = 0;
    for (const FontTexts& rOwn : rFrame.aListOwn)
        iNew += rOwn.count();
    if (iNew == 0)
        return;
    if (iCount + iNew > MAX_KEPT_TEXTS)
        clear();
    for (FontTexts& rOwn : rFrame.aListOwn)
    {
        if (rOwn.count() == 0)
            continue;
        FontTexts* pKept = nullptr;
        for (FontTexts& rKept : aListFonts)
            if (rKept.iDpi == rOwn.iDpi && rKept.eDirection == rOwn.eDirection && isSameFont(rKept.aFont, rOwn.aFont))
            {
                pKept = &rKept;
                break;
            }
        if (!pKept)
        {
            aListFonts.emplace_back();
            pKept = &aListFonts.back();
            // Compared only, but never sharing a drawing thread's font data.
            pKept->aFont = PaintBands::fontForThisThread(rOwn.aFont);
            pKept->iResolved = rOwn.iResolved;
            pKept->iDpi = rOwn.iDpi;
            pKept->eDirection = rOwn.eDirection;
        }
        // Glyphs of another face (fonts installed since) replace the old.
        if (pKept->strFamily != rOwn.strFamily || pKept->strStyle != rOwn.strStyle ||
            pKept->fPixelSize != rOwn.fPixelSize)
        {
            iCount -= pKept->count();
            pKept->aLayouts.clear();
            pKept->aSizes.clear();
            pKept->aElided.clear();
            pKept->strFamily = rOwn.strFamily;
            pKept->strStyle = rOwn.strStyle;
            pKept->fPixelSize = rOwn.fPixelSize;
        }
        const int iBefore = pKept->count();
        for (auto it = rOwn.aLayouts.cbegin(); it != rOwn.aLayouts.cend(); ++it)
            if (!pKept->aLayouts.contains(it.key()))
                pKept->aLayouts.insert(it.key(), it.value());
        for (auto it = rOwn.aSizes.cbegin(); it != rOwn.aSizes.cend(); ++it)
            if (!pKept->aSizes.contains(it.key()))
                pKept->aSizes.insert(it.key(), it.value());
        for (auto it = rOwn.aElided.cbegin(); it != rOwn.aElided.cend(); ++it)
            if (!pKept->aElided.contains(it.key()))
                pKept->aElided.insert(it.key(), it.value());
        iCount += pKept->count() - iBefore;
    }
}

void MatrixGraphCellTexts::clear()
{
    // The fonts stay, emptied: a paint that began before (a paint within a
    // paint) may still point at them.
    for (FontTexts& rFont : aListFonts)
    {
        rFont.aLayouts.clear();
        rFont.aSizes.clear();
        rFont.aElided.clear();
    }
    iCount = 0;
}
