#include "BusinessCards/CardTextLayout.h"

#include "Graph/PaintShortcuts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
constexpr int TEXT_FLAGS = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

int dpiOf(const QPainter* pPainter)
{
    const QPaintDevice* pDevice = pPainter->device();
    return pDevice ? pDevice->logicalDpiY() : -1;
}

// What the toolkit's text drawing does to a text before laying it out:
// carriage returns become spaces, line feeds line separators and, since
// tabs are not expanded here, tabs spaces.
QString preparedText(const QString& strText)
{
    QString strPrepared = strText;
    for (QChar& rChar : strPrepared)
    {
        if (rChar == QLatin1Char('\r') || rChar == QLatin1Char('\t'))
            rChar = QLatin1Char(' ');
        else if (rChar == QLatin1Char('\n'))
            rChar = QChar::LineSeparator;
    }
    return strPrepared;
}

// Texts the toolkit treats in ways not repeated here: length variants and
// fonts with decorations.
bool needsTheToolkit(const QString& strText, const QFont& aFont)
{
    return strText.contains(QChar(ushort(0x9c))) || aFont.underline() || aFont.overline() || aFont.strikeOut();
}

// The metrics a card asks for, of the few fonts the cards of a graph
// have, once for each font on each thread: thousands of cards change their
// font size during a drag, and measuring takes longer than drawing.
struct FontMetricsEntry
{
    QFont aFont;
    int iDpi = -1;
    int iLineHeight = 0;
    int iOverhang = 0;
};

const FontMetricsEntry& metricsOf(QPainter* pPainter, int iDpi)
{
    thread_local std::vector<FontMetricsEntry> aListEntries;
    thread_local size_t iLast = 0;
    const QFont& aFont = pPainter->font();
    if (iLast < aListEntries.size() && aListEntries[iLast].iDpi == iDpi && aListEntries[iLast].aFont == aFont)
        return aListEntries[iLast];
    for (size_t i = 0; i < aListEntries.size(); ++i)
        if (aListEntries[i].iDpi == iDpi && aListEntries[i].aFont == aFont)
            return aListEntries[iLast = i];
    // A bound for graphs whose cards keep changing their fonts.
    if (aListEntries.size() >= 256)
        aListEntries.clear();
    FontMetricsEntry aEntry;
    aEntry.aFont = aFont;
    aEntry.iDpi = iDpi;
    aEntry.iLineHeight = pPainter->fontMetrics().height();
    const QFontMetricsF aMetrics(aFont);
    aEntry.iOverhang =
        static_cast<int>(std::ceil(std::max({0.0, -aMetrics.minLeftBearing(), -aMetrics.minRightBearing()})));
    aListEntries.push_back(aEntry);
    iLast = aListEntries.size() - 1;
    return aListEntries.back();
}

// A position as the text layout keeps it: in 64ths of a pixel, cut
// towards zero.
qreal onTextGrid(qreal f)
{
    return std::trunc(f * 64.0) / 64.0;
}

using Breaks = CardTextLayout::Breaks;

// A layout of strText in aFont, not broken yet, and the breaks' measures
// of the font; the same for every thread given the same font.
std::unique_ptr<QTextLayout> startLayout(const QString& strText, const QFont& aFont, Qt::LayoutDirection eDirection,
                                         Breaks* pBreaks)
{
    const QFontMetricsF aMetrics(aFont);
    *pBreaks = Breaks();
    pBreaks->fLeading = aMetrics.leading();
    pBreaks->fRightOverhang = std::max(0.0, -aMetrics.minRightBearing());
    // The range of widths with the same lines is told from the lines'
    // widths and the advances of their neighbours, for text that runs
    // left to right (these letters do, unless the painter turns them) in
    // the font's own glyphs and has no soft hyphens.
    pBreaks->bRangeKnowable = eDirection != Qt::RightToLeft &&
                              std::all_of(strText.cbegin(), strText.cend(), [](QChar c) {
                                  return c.unicode() < 0x0180 && c.unicode() != 0x00ad;
                              });
    auto pLayout = std::make_unique<QTextLayout>(preparedText(strText), aFont);
    QTextOption aOption;
    aOption.setTextDirection(eDirection);
    aOption.setAlignment(Qt::AlignLeft);
    pLayout->setTextOption(aOption);
    pLayout->setCacheEnabled(true);
    return pLayout;
}

// Where a line's text ends but for the spaces and the line separator it
// ends with, which draw nothing.
int endOfInk(const QTextLine& rLine, const QString& strText)
{
    const int iStart = rLine.textStart();
    int iEnd = iStart + rLine.textLength();
    while (iEnd > iStart &&
           (strText.at(iEnd - 1) == QLatin1Char(' ') || strText.at(iEnd - 1) == QChar::LineSeparator))
        --iEnd;
    return iEnd;
}

// The narrowest line width that keeps every piece of text on this line:
// the last piece fits while the line's text up to its last character and
// as far as that glyph reaches past its advance do, and the pieces before
// it end a character earlier at least, reaching at most the font's
// farthest. After an "f" the last glyph may be a ligature of its own
// reach: the font's farthest is taken for it.
qreal widthToKeepLine(const QTextLine& rLine, const QString& strText, const QFontMetricsF& rMetrics,
                      const Breaks& rBreaks)
{
    const int iStart = rLine.textStart();
    const int iEnd = endOfInk(rLine, strText);
    if (iEnd == iStart)
        return 0.0;
    const bool bAfterAnF = iEnd - 2 >= iStart && strText.at(iEnd - 2) == QLatin1Char('f');
    const qreal fReach =
        bAfterAnF ? rBreaks.fRightOverhang : std::max<qreal>(0.0, -rMetrics.rightBearing(strText.at(iEnd - 1)));
    qreal fWidth = rLine.cursorToX(iEnd) + fReach;
    if (iEnd - 1 > iStart)
        fWidth = std::max(fWidth, rLine.cursorToX(iEnd - 1) + rBreaks.fRightOverhang);
    return fWidth;
}

// Whether a line, but for the spaces it ends with, is one word of
// letters and digits: no line may break within it, and a narrower width
// leaves it whole on its line, overflowing if need be.
bool isOneWord(const QTextLine& rLine, const QString& strText)
{
    const int iStart = rLine.textStart();
    const int iEnd = endOfInk(rLine, strText);
    if (iEnd == iStart)
        return false;
    for (int i = iStart; i < iEnd; ++i)
    {
        const QChar c = strText.at(i);
        if (!c.isLetter() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return true;
}

void computeSameBreakWidths(const QTextLayout& rLayout, Breaks* pBreaks)
{
    pBreaks->fSameBreakLow = 0.0;
    pBreaks->fSameBreakHigh = -1.0;
    // The lines shown; a line past them tells only where the last of them
    // ends.
    const int iLines = std::min<int>(rLayout.lineCount(), pBreaks->aListLineBottoms.size());
    if (!pBreaks->bRangeKnowable || iLines == 0)
        return;
    const qreal fLineWidth = std::max<qreal>(0, pBreaks->fLinesWidth);
    const QString& strText = rLayout.text();
    // The lines break before the first piece of text (up to a place where
    // a line may break) that no longer fits. A narrower width keeps them
    // while every line still fits: it fits this width, and narrower ones
    // down to its text and how far its last glyph reaches past its advance
    // on the right (widthToKeepLine). A wider width keeps them while the
    // piece that starts the next line, of at least its first character and
    // the letters and digits after it, does not fit behind the line and its
    // trailing spaces.
    qreal fLow = 0.0;
    qreal fHigh = std::numeric_limits<qreal>::max();
    const QFontMetricsF aMetrics(rLayout.font());
    for (int i = 0; i < iLines; ++i)
    {
        const QTextLine aLine = rLayout.lineAt(i);
        // A line wider than the width holds only the piece that starts it,
        // which every narrower width leaves alone on its line as well; so
        // does a line of one word that fits.
        if (aLine.naturalTextWidth() <= fLineWidth && !isOneWord(aLine, strText))
            fLow = std::max(fLow, std::min(fLineWidth, widthToKeepLine(aLine, strText, aMetrics, *pBreaks)));
        const int iEnd = aLine.textStart() + aLine.textLength();
        if (iEnd >= strText.size())
            break;
        if (iEnd > 0 && strText.at(iEnd - 1) == QChar::LineSeparator)
            continue;
        if (i + 1 == rLayout.lineCount())
        {
            // Without the line after it, only narrower widths are known
            // to keep the last one.
            fHigh = std::min(fHigh, fLineWidth + 0.5);
            break;
        }
        const QTextLine aNext = rLayout.lineAt(i + 1);
        const int iStart = aNext.textStart();
        const int iNextEnd = iStart + aNext.textLength();
        int iPiece = iStart + 1;
        while (iPiece < iNextEnd && strText.at(iPiece).isLetterOrNumber() && strText.at(iPiece - 1).isLetterOrNumber())
            ++iPiece;
        const qreal fPiece = aNext.cursorToX(iPiece) - aNext.cursorToX(iStart);
        // The width broken for keeps the line anyway, and so do the
        // narrower ones down to fLow: a piece that seems to fit behind the
        // line (the toolkit also weighs how far its last glyph reaches, and
        // may see a longer piece) does not leave the range empty.
        fHigh = std::min(fHigh, std::max(fLineWidth + 0.5, aLine.cursorToX(iEnd) + std::max<qreal>(0, fPiece)));
    }
    if (fLow <= fLineWidth && fLineWidth < fHigh)
    {
        pBreaks->fSameBreakLow = fLow;
        pBreaks->fSameBreakHigh = fHigh;
    }
}

// Breaks the text into lines for a rectangle of this size.
void breakLines(QTextLayout* pLayout, const QRectF& aRect, Breaks* pBreaks)
{
    const qreal fLineWidth = std::max<qreal>(0, aRect.width());
    pBreaks->fLinesWidth = aRect.width();
    pBreaks->aListLineBottoms.clear();
    pBreaks->aListLineWidths.clear();
    qreal fHeight = -pBreaks->fLeading;
    qreal fHeightAbove = -std::numeric_limits<qreal>::max();
    qreal fWidth = 0;
    bool bEnded = true;
    pLayout->beginLayout();
    for (;;)
    {
        QTextLine aLine = pLayout->createLine();
        if (!aLine.isValid())
            break;
        aLine.setLineWidth(fLineWidth);
        fHeightAbove = pLayout->lineCount() > 1 ? fHeight : fHeightAbove;
        fHeight += pBreaks->fLeading;
        // Lines stand on whole pixels.
        fHeight = std::ceil(fHeight);
        aLine.setPosition(QPointF(0.0, fHeight));
        fHeight += aLine.ascent() + aLine.descent();
        fWidth = std::max(fWidth, aLine.naturalTextWidth());
        pBreaks->aListLineBottoms.append(fHeight);
        pBreaks->aListLineWidths.append(aLine.naturalTextWidth());
        // What lies below the rectangle is clipped anyway.
        if (fHeight >= aRect.height())
        {
            bEnded = aLine.textStart() + aLine.textLength() >= pLayout->text().size();
            break;
        }
    }
    // The line after the last one shown is made too, but neither placed
    // nor shown: where it starts tells how much wider the rectangle may
    // grow and keep the lines shown. A card cut by its height would
    // otherwise break its name anew at every step of a drag.
    if (!bEnded)
    {
        QTextLine aNext = pLayout->createLine();
        if (aNext.isValid())
            aNext.setLineWidth(fLineWidth);
    }
    pLayout->endLayout();
    pBreaks->fTextWidth = fWidth;
    pBreaks->fTextHeight = fHeight;
    // A line is made while the lines above it end higher than the
    // rectangle's bottom.
    pBreaks->fSameLinesHeightLow = fHeightAbove;
    pBreaks->fSameLinesHeightHigh = bEnded ? std::numeric_limits<qreal>::max() : fHeight;
    computeSameBreakWidths(*pLayout, pBreaks);
}
} // namespace

bool CardTextLayout::Breaks::holds(const QRectF& aRect) const
{
    // Left-aligned lines draw the same whatever width they were broken
    // for, and a rectangle of another height that makes the same lines
    // keeps them too.
    return aRect.height() > fSameLinesHeightLow && aRect.height() <= fSameLinesHeightHigh && breaksAlike(aRect);
}

bool CardTextLayout::Breaks::holdsSome(const QRectF& aRect) const
{
    // A lower rectangle makes the lines that end above its bottom and the
    // one that reaches it, the same as before.
    return !aListLineBottoms.isEmpty() && aRect.height() <= fSameLinesHeightHigh && breaksAlike(aRect);
}

bool CardTextLayout::Breaks::breaksAlike(const QRectF& aRect) const
{
    const qreal fLineWidth = std::max<qreal>(0, aRect.width());
    return aRect.width() == fLinesWidth || (fLineWidth >= fSameBreakLow && fLineWidth < fSameBreakHigh);
}

int CardTextLayout::Breaks::linesFor(qreal fHeight) const
{
    for (int i = 0; i < aListLineBottoms.size(); ++i)
        if (aListLineBottoms.at(i) >= fHeight)
            return i + 1;
    return aListLineBottoms.size();
}

qreal CardTextLayout::Breaks::heightOfLines(int iLines) const
{
    return iLines > 0 && iLines <= aListLineBottoms.size() ? aListLineBottoms.at(iLines - 1) : fTextHeight;
}

qreal CardTextLayout::Breaks::widthOfLines(int iLines) const
{
    qreal fWidth = 0.0;
    for (int i = 0; i < std::min<int>(iLines, aListLineWidths.size()); ++i)
        fWidth = std::max(fWidth, aListLineWidths.at(i));
    return fWidth;
}

namespace
{
bool bKeptLinesUsed = true;
} // namespace

void CardTextLayout::setKeptLinesUsedForTests(bool bUsed)
{
    bKeptLinesUsed = bUsed;
}

CardTextLayout::CardTextLayout() = default;

CardTextLayout::~CardTextLayout() = default;

int CardTextLayout::lineHeight(QPainter* pPainter)
{
    if (!pPainter)
        return 0;
    const QFont& aFont = pPainter->font();
    const int iDpi = dpiOf(pPainter);
    if (iDpi != iMetricsDpi || aFont != aMetricsFont)
    {
        aMetricsFont = aFont;
        iMetricsDpi = iDpi;
        iLineHeight = metricsOf(pPainter, iDpi).iLineHeight;
    }
    return iLineHeight;
}

int CardTextLayout::measureLineHeight(QPainter* pPainter)
{
    return pPainter ? metricsOf(pPainter, dpiOf(pPainter)).iLineHeight : 0;
}

int CardTextLayout::measureOverhang(QPainter* pPainter)
{
    return pPainter ? metricsOf(pPainter, dpiOf(pPainter)).iOverhang : 0;
}

void CardTextLayout::shape(QPainter* pPainter, const QString& strText)
{
    const QFont& aFont = pPainter->font();
    const int iDpi = dpiOf(pPainter);
    const Qt::LayoutDirection eDirection = pPainter->layoutDirection();
    if (pLayout && strText == strShapedText && iDpi == iShapedDpi && eDirection == eShapedDirection &&
        aFont == aShapedFont)
        return;
    strShapedText = strText;
    aShapedFont = aFont;
    iShapedDpi = iDpi;
    eShapedDirection = eDirection;
    pLayout = startLayout(strText, aFont, eDirection, &aDrawBreaks);
}

void CardTextLayout::draw(QPainter* pPainter, const QRect& aRect, const QString& strText)
{
    if (!pPainter || !pPainter->isActive() || strText.isEmpty() || pPainter->pen().style() == Qt::NoPen)
        return;
    if (!PaintShortcuts::isEnabled() || needsTheToolkit(strText, pPainter->font()))
    {
        pPainter->drawText(aRect, TEXT_FLAGS, strText);
        return;
    }
    shape(pPainter, strText);
    const QRectF aRectF(aRect);
    if (!aDrawBreaks.holds(aRectF))
        breakLines(pLayout.get(), aRectF, &aDrawBreaks);
    const qreal fOffsetY = (aRectF.height() - aDrawBreaks.fTextHeight) / 2;
    const QRectF aBounds(aRectF.x(), aRectF.y() + fOffsetY, aDrawBreaks.fTextWidth, aDrawBreaks.fTextHeight);
    const bool bClip = !aRectF.contains(aBounds);
    if (bClip)
    {
        pPainter->save();
        pPainter->setClipRect(aRectF, Qt::IntersectClip);
    }
    const QPointF aOrigin(aRectF.x(), aRectF.y() + fOffsetY);
    // The line made past the shown ones draws nothing.
    const int iShown = std::min<int>(pLayout->lineCount(), aDrawBreaks.aListLineBottoms.size());
    for (int i = 0; i < iShown; ++i)
        pLayout->lineAt(i).draw(pPainter, aOrigin);
    if (bClip)
        pPainter->restore();
}

bool CardTextLayout::linesStandAlone(const QString& strText, Qt::LayoutDirection eDirection)
{
    // Pieces of these letters shape alike alone and within their text:
    // a line breaks after a space or a hyphen, and nothing joins across.
    return eDirection != Qt::RightToLeft &&
           std::all_of(strText.cbegin(), strText.cend(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x0180 && c.unicode() != 0x00ad; });
}

void CardTextLayout::takeLines(const QTextLayout& rLayout, int iLines, const QRawFont& aOwnFont)
{
    iLines = std::min(iLines, rLayout.lineCount());
    aListLineTexts.clear();
    aListLineBases.clear();
    aListLineGlyphs.clear();
    aListLinePositions.clear();
    const QString& strText = rLayout.text();
    for (int i = 0; i < iLines; ++i)
    {
        const QTextLine aLine = rLayout.lineAt(i);
        const int iEnd = endOfInk(aLine, strText);
        aListLineTexts.append(strText.mid(aLine.textStart(), iEnd - aLine.textStart()));
        aListLineBases.append(QPointF(aLine.x(), aLine.y() + aLine.ascent()));
        const QList<QGlyphRun> aListRuns = aLine.glyphRuns();
        if (aListRuns.size() == 1 && aListRuns.front().rawFont() == aOwnFont)
        {
            aListLineGlyphs.append(aListRuns.front().glyphIndexes());
            aListLinePositions.append(aListRuns.front().positions());
        }
        else
        {
            aListLineGlyphs.append(QVector<quint32>());
            aListLinePositions.append(QVector<QPointF>());
        }
    }
}

void CardTextLayout::placePrepared()
{
    const QRectF aRectF(aPreparedRect);
    const Breaks& rBreaks = aBroken.aBreaks;
    iPreparedLines = std::min<int>(rBreaks.linesFor(aRectF.height()), aListLineTexts.size());
    const qreal fTextHeight = rBreaks.heightOfLines(iPreparedLines);
    const qreal fOffsetY = (aRectF.height() - fTextHeight) / 2;
    const QRectF aBounds(aRectF.x(), aRectF.y() + fOffsetY, rBreaks.widthOfLines(iPreparedLines), fTextHeight);
    bPreparedClip = !aRectF.contains(aBounds);
    // Where the layout would draw from, on its grid.
    aPreparedOrigin = QPointF(onTextGrid(aRectF.x()), onTextGrid(aRectF.y() + fOffsetY));
    bPreparedLines = true;
}

void CardTextLayout::prepare(const QFont& aFont, int iDpi, Qt::LayoutDirection eDirection, const QRect& aRect,
                             const QString& strText, bool bBreakLater)
{
    bPreparedByToolkit = false;
    bPreparedLines = false;
    bBreakPending = false;
    if (strText.isEmpty())
        return;
    aPreparedRect = aRect;
    if (!PaintShortcuts::isEnabled() || needsTheToolkit(strText, aFont) || !linesStandAlone(strText, eDirection))
    {
        bPreparedByToolkit = true;
        strPreparedText = strText;
        return;
    }
    if (aBroken.holds(strText, aFont, iDpi, eDirection, QRectF(aRect)))
    {
        placePrepared();
        return;
    }
    // The lines kept from before may be those of this text and size; the
    // prepared ones are kept in their place either way.
    if (bKeptLinesUsed)
    {
        const bool bKeptHold = aKept.aFor.holds(strText, aFont, iDpi, eDirection, QRectF(aRect));
        if (aBroken.bValid || bKeptHold)
            swapKept();
        if (bKeptHold)
        {
            placePrepared();
            return;
        }
    }
    // The lines are broken anew, now or by breakPrepared.
    aBroken.bValid = false;
    aBroken.strText = strText;
    aBroken.aFont = aFont;
    aBroken.iDpi = iDpi;
    aBroken.eDirection = eDirection;
    bBreakPending = true;
    if (!bBreakLater)
        breakPrepared(aFont, QRawFont::fromFont(aFont));
}

void CardTextLayout::swapKept()
{
    std::swap(aBroken, aKept.aFor);
    aListLineTexts.swap(aKept.aListTexts);
    aListLineBases.swap(aKept.aListBases);
    aListLineGlyphs.swap(aKept.aListGlyphs);
    aListLinePositions.swap(aKept.aListPositions);
}

void CardTextLayout::breakPrepared(const QFont& aFont, const QRawFont& aRawFont)
{
    // Reads and writes this object only, and logs nothing: threads break
    // the lines of their own cards at once.
    if (!bBreakPending)
        return;
    Breaks aBreaks;
    const std::unique_ptr<QTextLayout> pBroken = startLayout(aBroken.strText, aFont, aBroken.eDirection, &aBreaks);
    breakLines(pBroken.get(), QRectF(aPreparedRect), &aBreaks);
    takeLines(*pBroken, aBreaks.aListLineBottoms.size(), aRawFont);
    aBroken.aBreaks = aBreaks;
    aBroken.bValid = true;
    bBreakPending = false;
    placePrepared();
}

QVector<CardTextLayout::PreparedLine> CardTextLayout::preparedLines() const
{
    QVector<PreparedLine> aListLines;
    if (!bPreparedLines)
        return aListLines;
    for (int i = 0; i < iPreparedLines; ++i)
        aListLines.append(PreparedLine{aListLineTexts.at(i), aPreparedOrigin + aListLineBases.at(i) - QPointF(aPreparedRect.topLeft()),
                                       aListLineGlyphs.at(i), aListLinePositions.at(i)});
    return aListLines;
}

void CardTextLayout::drawPrepared(QPainter* pPainter, const QFont& aFont, const QRawFont& aRawFont,
                                  QGlyphRun* pRun) const
{
    if (!pPainter || !pPainter->isActive() || pPainter->pen().style() == Qt::NoPen)
        return;
    if (bPreparedByToolkit)
    {
        pPainter->setFont(aFont);
        pPainter->drawText(aPreparedRect, TEXT_FLAGS, strPreparedText);
        return;
    }
    if (!bPreparedLines || iPreparedLines <= 0)
        return;
    if (bPreparedClip)
    {
        pPainter->save();
        pPainter->setClipRect(QRectF(aPreparedRect), Qt::IntersectClip);
    }
    bool bFontSet = false;
    // The glyphs are drawn from the kept arrays as they are: a run made
    // for each line costs an allocation and copies.
    QGlyphRun aOwnRun;
    QGlyphRun& rRun = pRun ? *pRun : aOwnRun;
    bool bRunFont = false;
    for (int i = 0; i < iPreparedLines; ++i)
    {
        if (aListLineTexts.at(i).isEmpty())
            continue;
        const QVector<quint32>& rGlyphs = aListLineGlyphs.at(i);
        if (aRawFont.isValid() && !rGlyphs.isEmpty())
        {
            if (!bRunFont)
            {
                rRun.setRawFont(aRawFont);
                bRunFont = true;
            }
            const QVector<QPointF>& rPositions = aListLinePositions.at(i);
            rRun.setRawData(rGlyphs.constData(), rPositions.constData(), std::min(rGlyphs.size(), rPositions.size()));
            pPainter->drawGlyphRun(aPreparedOrigin, rRun);
            continue;
        }
        if (!bFontSet)
        {
            pPainter->setFont(aFont);
            bFontSet = true;
        }
        pPainter->drawText(aPreparedOrigin + aListLineBases.at(i), aListLineTexts.at(i));
    }
    if (bPreparedClip)
        pPainter->restore();
}
