#include "BusinessCards/CardTextLayout.h"

#include "Graph/PaintShortcuts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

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
} // namespace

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
        iLineHeight = pPainter->fontMetrics().height();
    }
    return iLineHeight;
}

int CardTextLayout::overhang(QPainter* pPainter)
{
    if (!pPainter)
        return 0;
    const QFont& aFont = pPainter->font();
    const int iDpi = dpiOf(pPainter);
    if (iDpi != iOverhangDpi || aFont != aOverhangFont)
    {
        aOverhangFont = aFont;
        iOverhangDpi = iDpi;
        const QFontMetricsF aMetrics(aFont);
        iOverhang = static_cast<int>(std::ceil(std::max({0.0, -aMetrics.minLeftBearing(), -aMetrics.minRightBearing()})));
    }
    return iOverhang;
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
    fLeading = QFontMetricsF(aFont).leading();
    pLayout = std::make_unique<QTextLayout>(preparedText(strText), aFont);
    QTextOption aOption;
    aOption.setTextDirection(eDirection);
    aOption.setAlignment(Qt::AlignLeft);
    pLayout->setTextOption(aOption);
    pLayout->setCacheEnabled(true);
    fLinesWidth = -1.0;
    fLinesHeight = -1.0;
}

void CardTextLayout::breakLines(const QRectF& aRect)
{
    if (aRect.width() == fLinesWidth && aRect.height() == fLinesHeight)
        return;
    fLinesWidth = aRect.width();
    fLinesHeight = aRect.height();
    const qreal fLineWidth = std::max<qreal>(0, aRect.width());
    qreal fHeight = -fLeading;
    qreal fWidth = 0;
    pLayout->beginLayout();
    for (;;)
    {
        QTextLine aLine = pLayout->createLine();
        if (!aLine.isValid())
            break;
        aLine.setLineWidth(fLineWidth);
        fHeight += fLeading;
        // Lines stand on whole pixels.
        fHeight = std::ceil(fHeight);
        aLine.setPosition(QPointF(0.0, fHeight));
        fHeight += aLine.ascent() + aLine.descent();
        fWidth = std::max(fWidth, aLine.naturalTextWidth());
        // What lies below the rectangle is clipped anyway.
        if (fHeight >= aRect.height())
            break;
    }
    pLayout->endLayout();
    fTextWidth = fWidth;
    fTextHeight = fHeight;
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
    breakLines(aRectF);
    const qreal fOffsetY = (aRectF.height() - fTextHeight) / 2;
    const QRectF aBounds(aRectF.x(), aRectF.y() + fOffsetY, fTextWidth, fTextHeight);
    const bool bClip = !aRectF.contains(aBounds);
    if (bClip)
    {
        pPainter->save();
        pPainter->setClipRect(aRectF, Qt::IntersectClip);
    }
    const QPointF aOrigin(aRectF.x(), aRectF.y() + fOffsetY);
    for (int i = 0; i < pLayout->lineCount(); ++i)
        pLayout->lineAt(i).draw(pPainter, aOrigin);
    if (bClip)
        pPainter->restore();
}
