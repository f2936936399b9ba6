#pragma once
// The name of a card, drawn exactly as QPainter::drawText(rect,
// Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text) draws it, but
// with the shaped text kept between paints: a graph of thousands of cards
// would otherwise shape every name anew in every frame. Only the line
// breaking is redone (which shapes the text again), and only when the
// rectangle's width or height leaves the range in which the text breaks
// into the same lines: a card of a relation graph changes its size at
// every step of a drag. Owned by its card.

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

class CardTextLayout
{
public:
    CardTextLayout();
    ~CardTextLayout();
    CardTextLayout(const CardTextLayout&) = delete;
    CardTextLayout& operator=(const CardTextLayout&) = delete;

    // Draws strText with the painter's font and pen into aRect.
    void draw(QPainter* pPainter, const QRect& aRect, const QString& strText);

    // The line height of the painter's font (QFontMetrics::height), kept
    // with the font.
    int lineHeight(QPainter* pPainter);
    // How far a glyph of the painter's font may reach past its advance
    // (the font's most negative bearing), whole pixels, kept with the font.
    int overhang(QPainter* pPainter);

private:
    // Makes the layout for this text in this font, when either changed.
    void shape(QPainter* pPainter, const QString& strText);
    // Breaks the text into lines for a rectangle of this size.
    void breakLines(const QRectF& aRect);
    // The widths that break the text into the lines it has now.
    void computeSameBreakWidths();

    std::unique_ptr<QTextLayout> pLayout;
    QString strShapedText;
    QFont aShapedFont;
    int iShapedDpi = -1;
    Qt::LayoutDirection eShapedDirection = Qt::LeftToRight;
    qreal fLeading = 0.0;
    // The rectangle width the lines were broken for, the heights above
    // fSameLinesHeightLow up to fSameLinesHeightHigh that make the same
    // lines, and what came out.
    qreal fLinesWidth = -1.0;
    qreal fSameLinesHeightLow = 0.0;
    qreal fSameLinesHeightHigh = -1.0;
    qreal fTextWidth = 0.0;
    qreal fTextHeight = 0.0;
    // Line widths from fSameBreakLow up to, not including, fSameBreakHigh
    // give the same lines; an empty range when that cannot be told.
    bool bRangeKnowable = false;
    qreal fRightOverhang = 0.0;
    qreal fSameBreakLow = 0.0;
    qreal fSameBreakHigh = -1.0;

    QFont aMetricsFont;
    int iMetricsDpi = -1;
    int iLineHeight = 0;
    QFont aOverhangFont;
    int iOverhangDpi = -1;
    int iOverhang = 0;
};
