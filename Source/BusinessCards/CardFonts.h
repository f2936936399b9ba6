#pragma once
// The fonts of one frame of cards, each once, for painters of several
// threads: the cards are prepared on one thread and name their fonts by
// number; each drawing thread takes its own copies of them once a frame
// (PaintBands::fontForThisThread), since a font shared between threads
// reloads and races for its font engine.

#include <QFont>
#include <QRawFont>
#include <QVector>

class QPainter;

class CardFonts
{
public:
    // The number of the painter's font, with every property set from what
    // the painter resolved it to, so that another device's painter draws
    // it alike.
    int addPainterFont(const QPainter* pPainter);
    int count() const { return aListFonts.size(); }
    const QFont& font(int i) const { return aListFonts.at(i); }
    // The fonts as copies of the calling thread's own, with their font
    // engines as this thread loads them.
    struct ThreadFont
    {
        const QFont* pFont = nullptr;
        QRawFont aRawFont;
    };
    QVector<ThreadFont> forThisThread() const;
    void clear();

private:
    QVector<QFont> aListFonts;
    int iLast = -1;
};
