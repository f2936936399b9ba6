#pragma once
// The names the perspective graph's cells show, laid out once for each
// text and font and kept from frame to frame: a frame of a large grid
// draws a thousand names, and laying each out again (line breaking,
// shaping, elision) cost as much as drawing its glyphs.
//
// What is kept belongs to no thread: glyph numbers and places, sizes and
// elided texts. Each paint (one thread, or one band of a paint in bands)
// draws them with its own painter's font, reads the kept texts without
// changing them, and lays out what it does not find itself; its additions
// are kept once the frame is done, on the windows' thread. A font, its
// resolution, the text direction, the text and (for an elision) the width
// are the key: a renamed item, another font or zoom finds nothing kept and
// is laid out afresh.
//
// A kept text draws only the glyphs whose ink (each glyph's box, with room
// for the engine's rounding) can reach a pixel the painter's clip lets
// through, and is clipped to its rectangle only where that ink lies
// outside it: a name in a small far cell is a glyph or two of it, or none.
//
// Every text is drawn with the pixels of QPainter::drawText: what the
// keeping cannot reproduce (several fonts in one text, decorations, large
// glyphs, a scaled painter, line breaks) is drawn by it.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPair>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

#include <deque>

class QPainter;

class MatrixGraphCellTexts
{
public:
    // A text laid out on one line as the painter lays out a one-line text
    // of its own: the glyphs of its font and their places from the line's
    // top left, the line's advance, natural width and height.
    struct Layout
    {
        bool bGlyphs = false; // false: QPainter::drawText draws it
        QVector<quint32> aGlyphs;
        QVector<QPointF> aPositions;
        // Each glyph's ink from the line's top left, with room for the
        // engine's rounding and smoothing: no pixel of the glyph lies
        // outside it.
        QVector<QRectF> aInk;
        qreal fAdvance = 0;
        qreal fWidth = 0;
        qreal fHeight = 0;
    };
    // The texts of one font at one resolution and text direction, and the
    // face its glyph numbers belong to.
    struct FontTexts
    {
        QFont aFont;
        uint iResolved = 0;
        int iDpi = 0;
        Qt::LayoutDirection eDirection = Qt::LeftToRight;
        QString strFamily;
        QString strStyle;
        qreal fPixelSize = 0;
        QHash<QString, Layout> aLayouts;
        QHash<QString, QSize> aSizes;
        QHash<QPair<QString, int>, QString> aElided;
        int count() const { return aLayouts.size() + aSizes.size() + aElided.size(); }
    };

    // One paint's use of the kept texts, on one thread. It must not
    // outlive the paint, and the kept texts must not change while it
    // reads them.
    class Frame
    {
    public:
        explicit Frame(const MatrixGraphCellTexts* pKept);
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        // As pPainter->drawText(aRect, iFlags, strText).
        void drawText(QPainter* pPainter, const QRect& aRect, int iFlags, const QString& strText);
        // As pPainter->fontMetrics().size(0, strText).
        QSize textSize(QPainter* pPainter, const QString& strText);
        // As pPainter->fontMetrics().elidedText(strText, Qt::ElideRight, iWidth).
        QString elidedText(QPainter* pPainter, const QString& strText, int iWidth);
        // Whether drawText draws the text from kept (or here laid out)
        // glyphs, not by the painter's call.
        bool isDrawnFromGlyphs(QPainter* pPainter, int iFlags, const QString& strText);
        // How many texts were found kept and how many laid out here.
        int found() const { return iFound; }
        int laidOut() const { return iLaidOut; }

    private:
        friend class MatrixGraphCellTexts;
        struct Fonts
        {
            const FontTexts* pKept = nullptr;
            FontTexts* pOwn = nullptr;
        };
        // The kept and the own texts of the painter's font; both null
        // when the frame keeps no more fonts.
        Fonts fontsOf(QPainter* pPainter);
        const Layout* layoutOf(QPainter* pPainter, const QString& strText);
        // The glyphs drawText draws; null when the painter's call draws.
        const Layout* glyphsFor(QPainter* pPainter, int iFlags, const QString& strText);
        const QRawFont& rawFontOf(const QFont& aFont);
        // The run the kept glyphs are drawn with, on the raw font of its
        // last text.
        QGlyphRun& runOf(const QFont& aFont);

        const MatrixGraphCellTexts* pKept = nullptr;
        // Never shrinks, so that the pointers into it stay valid.
        std::deque<FontTexts> aListOwn;
        // The fonts this frame has met, with the kept ones that still fit
        // its own font engines.
        struct Met
        {
            QFont aFont;
            int iDpi = 0;
            Qt::LayoutDirection eDirection = Qt::LeftToRight;
            Fonts aFonts;
        };
        QVector<Met> aListMet;
        int iLastMet = -1;
        QFont aRawFontOf;
        QRawFont aRawFont;
        bool bRawFont = false;
        QGlyphRun aRun;
        QFont aRunFont;
        bool bRun = false;
        int iFound = 0;
        int iLaidOut = 0;
    };

    // The texts a frame laid out, kept for the frames after it. On the
    // windows' thread, while no paint reads them.
    void keep(Frame& rFrame);
    // Lets go of every kept text.
    void clear();
    int count() const { return iCount; }
    // How many texts the frames kept so far found kept, and laid out.
    qint64 found() const { return iFoundTotal; }
    qint64 laidOut() const { return iLaidOutTotal; }

private:
    // Never shrinks: paints point at its fonts.
    std::deque<FontTexts> aListFonts;
    int iCount = 0;
    qint64 iFoundTotal = 0;
    qint64 iLaidOutTotal = 0;
};
