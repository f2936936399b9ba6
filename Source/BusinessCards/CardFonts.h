#pragma once
// The fonts of the frames of cards, each once, for painters of several
// threads: the cards are prepared on one thread and name their fonts by
// number; each drawing thread takes its own copies of them once a frame
// (PaintBands::fontForThisThread), since a font shared between threads
// reloads and races for its font engine.
//
// A card's font differs from the others only in its point size and weight
// (the rest comes from the painter's device), so the cards of one size
// share one resolved font and its measures: a frame of ten thousand cards
// asks for a font twenty thousand times, and setting each on the painter
// and comparing it with the known ones took longer than drawing them. The
// fonts stay from frame to frame while the painter's device font and
// resolution stay, so that what the cards keep of a font (their name's
// lines) is the same font again.

#include <QFont>
#include <QRawFont>
#include <QVector>

class QPainter;

class CardFonts
{
public:
    // Starts a frame painted with pPainter: the fonts of the last frame
    // stay when its painter resolves the cards' fonts to them too (which
    // it tells by setting them: the painter's font is changed).
    void beginFrame(QPainter* pPainter);
    // The number of the font that pPainter->setFont(rCardFont) would set,
    // with every property set from what the painter resolved it to, so
    // that another device's painter draws it alike. A card's font that
    // sets only its point size and weight is found by those two; another
    // font is set on the painter and compared with the known ones (the
    // painter's font is then changed). -1 without a painter.
    int cardFont(QPainter* pPainter, const QFont& rCardFont);
    // The number cardFont gives a card's font that sets only its point
    // size and weight, when the frame has that font already; -1 when it
    // has not, or the font must be set on a painter to be known. Reads
    // the list only: threads may look fonts up at once while nothing adds
    // to it.
    int findCardFont(const QFont& rCardFont) const;
    int count() const { return aListFonts.size(); }
    const QFont& font(int i) const { return aListFonts.at(i).aFont; }
    // QFontMetrics::height and CardTextLayout::overhang of font i on the
    // frame's device, measured once.
    int lineHeight(int i) const { return aListFonts.at(i).iLineHeight; }
    int overhang(int i) const { return aListFonts.at(i).iOverhang; }
    // The device's logical resolution the fonts are for.
    int dpi() const { return iDpi; }
    // The fonts as copies of the calling thread's own, with their font
    // engines as this thread loads them.
    struct ThreadFont
    {
        const QFont* pFont = nullptr;
        QRawFont aRawFont;
    };
    QVector<ThreadFont> forThisThread() const;
    void clear();

    // Tests: every font set on the painter and compared, as without the
    // keys.
    static void setKeysUsedForTests(bool bUsed);

private:
    struct Entry
    {
        QFont aFont;
        // Point size and weight of the cards' fonts found by them; -1 for
        // fonts found by comparison.
        int iPointSize = -1;
        int iWeight = -1;
        int iLineHeight = 0;
        int iOverhang = 0;
    };
    int add(QPainter* pPainter, int iPointSize, int iWeight);
    // Whether a card's font is found by its point size and weight.
    bool isKeyed(const QFont& rCardFont) const;
    int findKeyed(int iPointSize, int iWeight) const;
    // A number no other list of fonts had, for a list just changed.
    static quint64 newGeneration();

    QVector<Entry> aListFonts;
    // Changes with aListFonts, so that each thread makes its copies of the
    // fonts once for each list instead of at every call of forThisThread
    // (a thread breaks names in hundreds of pieces a frame, and finding its
    // copies took about as long as breaking a piece of kept names).
    quint64 iGeneration = newGeneration();
    int iDpi = -1;
    bool bStarted = false;
    int iLast = -1;
};
