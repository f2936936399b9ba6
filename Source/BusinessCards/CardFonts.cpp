#include "BusinessCards/CardFonts.h"

#include "Graph/PaintBands.h"

#include <QHash>
#include <QPainter>

int CardFonts::addPainterFont(const QPainter* pPainter)
{
    if (!pPainter)
        return -1;
    QFont aFont = pPainter->font();
    aFont.resolve(QFont::AllPropertiesResolved);
    // Cards in a row mostly share their fonts.
    if (iLast >= 0 && aListFonts.at(iLast) == aFont)
        return iLast;
    for (int i = 0; i < aListFonts.size(); ++i)
        if (aListFonts.at(i) == aFont)
            return iLast = i;
    aListFonts.append(aFont);
    return iLast = aListFonts.size() - 1;
}

QVector<CardFonts::ThreadFont> CardFonts::forThisThread() const
{
    // The thread's copies of the fonts live as long as the thread: their
    // engines are looked up once.
    thread_local QHash<const QFont*, QRawFont> aRawFonts;
    QVector<ThreadFont> aListOwn;
    aListOwn.reserve(aListFonts.size());
    for (const QFont& rFont : aListFonts)
    {
        ThreadFont aOwn;
        aOwn.pFont = &PaintBands::fontForThisThread(rFont);
        auto it = aRawFonts.find(aOwn.pFont);
        if (it == aRawFonts.end())
            it = aRawFonts.insert(aOwn.pFont, QRawFont::fromFont(*aOwn.pFont));
        aOwn.aRawFont = it.value();
        aListOwn.append(aOwn);
    }
    return aListOwn;
}

void CardFonts::clear()
{
    aListFonts.clear();
    iLast = -1;
}
