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
#include <QVector>
#include <QPointF>

#include <memory>

class QGlyphRun;
class QPainter;
class QRawFont;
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
    // draw in two steps, for painters of several threads: prepare breaks
    // the text for the painter's font and device and places its lines;
    // drawPrepared changes nothing and draws each line's glyphs, as the
    // layout placed them, in aRawFont (the font engine of aFont, the
    // prepared painter's font or the drawing thread's copy of it) with the
    // painter's pen: no font is resolved and nothing is shaped again. A
    // line whose glyphs come from other fonts too is drawn as a text of its
    // own at its place in aFont; a text the lines cannot stand for is drawn
    // by the toolkit as a whole.
    //
    // With bBreakLater, prepare leaves a text whose lines must be broken
    // anew (needsBreak) to breakPrepared, which any thread may call before
    // the drawing, with its own copy of the painter's font (aRawFont: that
    // copy's engine): the same font shapes and breaks alike on every
    // thread. breakPrepared writes only this object. Without bBreakLater,
    // prepare breaks the lines itself, in the painter's font.
    //
    // aFont is the font as the painter resolved it, iDpi its device's
    // logical resolution and eDirection the painter's layout direction.
    void prepare(const QFont& aFont, int iDpi, Qt::LayoutDirection eDirection, const QRect& aRect,
                 const QString& strText, bool bBreakLater = false);
    bool needsBreak() const { return bBreakPending; }
    // Tests: every change of the lines broken anew, as without the lines
    // kept from before.
    static void setKeptLinesUsedForTests(bool bUsed);
    void breakPrepared(const QFont& aFont, const QRawFont& aRawFont);
    // pRun: a glyph run the caller keeps for many draws (none: one of
    // its own); it is left pointing into this layout's glyphs.
    void drawPrepared(QPainter* pPainter, const QFont& aFont, const QRawFont& aRawFont,
                      QGlyphRun* pRun = nullptr) const;

    // What prepare and breakPrepared made of the text: the lines' texts,
    // where their base lines start from the rectangle's top left and their
    // glyphs (none for a line drawn as a text).
    struct PreparedLine
    {
        QString strText;
        QPointF aBase;
        QVector<quint32> aListGlyphs;
        QVector<QPointF> aListPositions;
    };
    QVector<PreparedLine> preparedLines() const;

    // The line height of the painter's font (QFontMetrics::height), kept
    // with the font.
    int lineHeight(QPainter* pPainter);
    // The same for whatever font the painter has, measured once per font
    // and thread; and how far a glyph of that font may reach past its
    // advance (the font's most negative bearing), whole pixels.
    static int measureLineHeight(QPainter* pPainter);
    static int measureOverhang(QPainter* pPainter);

    // The lines a text breaks into for a rectangle, and the rectangles
    // that make the same lines.
    struct Breaks
    {
        qreal fLeading = 0.0;
        qreal fRightOverhang = 0.0;
        // Whether the range of widths with the same lines can be told.
        bool bRangeKnowable = false;
        // The rectangle width the lines were broken for, the heights above
        // fSameLinesHeightLow up to fSameLinesHeightHigh that make the
        // same lines, and what came out.
        qreal fLinesWidth = -1.0;
        qreal fSameLinesHeightLow = 0.0;
        qreal fSameLinesHeightHigh = -1.0;
        qreal fTextWidth = 0.0;
        qreal fTextHeight = 0.0;
        // Line widths from fSameBreakLow up to, not including,
        // fSameBreakHigh give the same lines; an empty range when that
        // cannot be told.
        qreal fSameBreakLow = 0.0;
        qreal fSameBreakHigh = -1.0;
        // Where each line made ends at the bottom and how wide its text
        // is: a lower rectangle makes the first of these lines alone.
        QVector<qreal> aListLineBottoms;
        QVector<qreal> aListLineWidths;

        // Whether a rectangle of this size makes the same lines.
        bool holds(const QRectF& aRect) const;
        // Whether it makes these lines or the first of them.
        bool holdsSome(const QRectF& aRect) const;
        // Whether its width breaks the text into these lines.
        bool breaksAlike(const QRectF& aRect) const;
        // How many of the lines a rectangle of this height makes, and how
        // high and wide they are together.
        int linesFor(qreal fHeight) const;
        qreal heightOfLines(int iLines) const;
        qreal widthOfLines(int iLines) const;
    };
    // Tests: the breaks of the prepared lines.
    const Breaks& preparedBreaks() const { return aBroken.aBreaks; }

private:
    // Makes the layout for this text in this font, when either changed.
    void shape(QPainter* pPainter, const QString& strText);

    // The texts of the first iLines lines after a break, for drawPrepared;
    // aOwnFont is the layout's font engine.
    void takeLines(const QTextLayout& rLayout, int iLines, const QRawFont& aOwnFont);
    // Where the prepared lines start and whether they are clipped, from
    // the rectangle and the breaks.
    void placePrepared();
    // Whether each line drawn alone gives the pixels of the laid out text:
    // left to right in the font's own glyphs, with no soft hyphens.
    static bool linesStandAlone(const QString& strText, Qt::LayoutDirection eDirection);

    // For draw: the shaped text, kept while text and font stay.
    std::unique_ptr<QTextLayout> pLayout;
    QString strShapedText;
    QFont aShapedFont;
    int iShapedDpi = -1;
    Qt::LayoutDirection eShapedDirection = Qt::LeftToRight;
    Breaks aDrawBreaks;

    // The text, font, resolution and direction lines were broken for, and
    // their breaks.
    struct BrokenFor
    {
        bool bValid = false;
        QString strText;
        QFont aFont;
        int iDpi = -1;
        Qt::LayoutDirection eDirection = Qt::LeftToRight;
        Breaks aBreaks;

        // Whether these lines, or the first of them, are those of the text
        // in aRect.
        bool holds(const QString& strOtherText, const QFont& aOtherFont, int iOtherDpi,
                   Qt::LayoutDirection eOtherDirection, const QRectF& aRect) const
        {
            return bValid && strOtherText == strText && iOtherDpi == iDpi && eOtherDirection == eDirection &&
                   aOtherFont == aFont && aBreaks.holdsSome(aRect);
        }
    };
    // For prepare: what the prepared lines were broken for.
    BrokenFor aBroken;
    bool bBreakPending = false;

    // The lines broken before the prepared ones, with what they were
    // broken for: a card that goes back to the size it had, as in a drag
    // back and forth, takes them again instead of breaking its name anew.
    struct KeptLines
    {
        BrokenFor aFor;
        QVector<QString> aListTexts;
        QVector<QPointF> aListBases;
        QVector<QVector<quint32>> aListGlyphs;
        QVector<QVector<QPointF>> aListPositions;
    };
    // Exchanges the prepared lines with the kept ones.
    void swapKept();
    KeptLines aKept;

    // What prepare left for drawPrepared: the text and rectangle for the
    // toolkit, or the lines (the first iPreparedLines of them), where their
    // base lines start, and whether they are clipped to the rectangle.
    bool bPreparedByToolkit = false;
    bool bPreparedClip = false;
    QString strPreparedText;
    QRect aPreparedRect;
    QVector<QString> aListLineTexts;
    QVector<QPointF> aListLineBases; // from the layout's origin
    // The glyphs of a line in the font's own engine, and where they stand
    // from the layout's origin; none when other fonts give some of them.
    QVector<QVector<quint32>> aListLineGlyphs;
    QVector<QVector<QPointF>> aListLinePositions;
    QPointF aPreparedOrigin;
    bool bPreparedLines = false;
    int iPreparedLines = 0;

    QFont aMetricsFont;
    int iMetricsDpi = -1;
    int iLineHeight = 0;
};
