#include "BusinessCards/CardFonts.h"

#include "BusinessCards/CardTextLayout.h"
#include "Graph/PaintBands.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <atomic>

namespace
{
bool bKeysUsed = true;

// The properties a card sets on its own font; the painter takes all others
// from its device's font.
constexpr uint CARD_FONT_PROPERTIES = QFont::SizeResolved | QFont::WeightResolved;

int dpiOf(const QPainter* pPainter)
{
    const QPaintDevice* pDevice = pPainter->device();
    return pDevice ? pDevice->logicalDpiY() : -1;
}
} // namespace

void CardFonts::setKeysUsedForTests(bool bUsed)
{
    bKeysUsed = bUsed;
}

void CardFonts::beginFrame(QPainter* pPainter)
{
    if (!pPainter)
    {
        clear();
        return;
    }
    // The fonts of the last frame stay when this painter resolves the
    // cards' fonts to them as well: a few fonts set once a frame.
    bool bSame = bStarted && dpiOf(pPainter) == iDpi;
    for (int i = 0; bSame && i < aListFonts.size(); ++i)
    {
        // A font found by comparison is not known by its key: it goes.
        const Entry& rEntry = aListFonts.at(i);
        if (rEntry.iPointSize < 0)
        {
            bSame = false;
            break;
        }
        QFont aCardFont;
        aCardFont.setPointSize(rEntry.iPointSize);
        aCardFont.setWeight(rEntry.iWeight);
        pPainter->setFont(aCardFont);
        QFont aFont = pPainter->font();
        aFont.resolve(QFont::AllPropertiesResolved);
        bSame = aFont == rEntry.aFont;
    }
    if (!bSame)
        clear();
    iDpi = dpiOf(pPainter);
    bStarted = true;
    iLast = -1;
}

int CardFonts::cardFont(QPainter* pPainter, const QFont& rCardFont)
{
    if (!pPainter)
        return -1;
    if (isKeyed(rCardFont))
    {
        const int iPointSize = rCardFont.pointSize();
        const int iWeight = rCardFont.weight();
        // Cards in a row mostly share their fonts.
        if (iLast >= 0 && aListFonts.at(iLast).iPointSize == iPointSize && aListFonts.at(iLast).iWeight == iWeight)
            return iLast;
        const int iFound = findKeyed(iPointSize, iWeight);
        if (iFound >= 0)
            return iLast = iFound;
        pPainter->setFont(rCardFont);
        return iLast = add(pPainter, iPointSize, iWeight);
    }
    pPainter->setFont(rCardFont);
    QFont aFont = pPainter->font();
    aFont.resolve(QFont::AllPropertiesResolved);
    for (int i = 0; i < aListFonts.size(); ++i)
        if (aListFonts.at(i).iPointSize < 0 && aListFonts.at(i).aFont == aFont)
            return iLast = i;
    return iLast = add(pPainter, -1, -1);
}

int CardFonts::findCardFont(const QFont& rCardFont) const
{
    return isKeyed(rCardFont) ? findKeyed(rCardFont.pointSize(), rCardFont.weight()) : -1;
}

bool CardFonts::isKeyed(const QFont& rCardFont) const
{
    return bKeysUsed && bStarted && rCardFont.resolve() == CARD_FONT_PROPERTIES;
}

int CardFonts::findKeyed(int iPointSize, int iWeight) const
{
    for (int i = 0; i < aListFonts.size(); ++i)
        if (aListFonts.at(i).iPointSize == iPointSize && aListFonts.at(i).iWeight == iWeight)
            return i;
    return -1;
}

int CardFonts::add(QPainter* pPainter, int iPointSize, int iWeight)
{
    Entry aEntry;
    aEntry.aFont = pPainter->font();
    aEntry.aFont.resolve(QFont::AllPropertiesResolved);
    aEntry.iPointSize = iPointSize;
    aEntry.iWeight = iWeight;
    aEntry.iLineHeight = CardTextLayout::measureLineHeight(pPainter);
    aEntry.iOverhang = CardTextLayout::measureOverhang(pPainter);
    aListFonts.append(aEntry);
    iGeneration = newGeneration();
    return aListFonts.size() - 1;
}

quint64 CardFonts::newGeneration()
{
    static std::atomic<quint64> iLastGeneration(0);
    return ++iLastGeneration;
}

QVector<CardFonts::ThreadFont> CardFonts::forThisThread() const
{
    // The thread's copies of the fonts live as long as the thread: their
    // engines are looked up once.
    thread_local QHash<const QFont*, QRawFont> aRawFonts;
    // The copies made last on this thread, for the list they were made
    // for: the list's generation is never that of another list.
    thread_local quint64 iOwnGeneration = 0;
    thread_local QVector<ThreadFont> aListLastOwn;
    if (iOwnGeneration == iGeneration)
        return aListLastOwn;
    QVector<ThreadFont> aListOwn;
    aListOwn.reserve(aListFonts.size());
    for (const Entry& rEntry : aListFonts)
    {
        ThreadFont aOwn;
        aOwn.pFont = &PaintBands::fontForThisThread(rEntry.aFont);
        auto it = aRawFonts.find(aOwn.pFont);
        if (it == aRawFonts.end())
            it = aRawFonts.insert(aOwn.pFont, QRawFont::fromFont(*aOwn.pFont));
        aOwn.aRawFont = it.value();
        aListOwn.append(aOwn);
    }
    iOwnGeneration = iGeneration;
    aListLastOwn = aListOwn;
    return aListOwn;
}

void CardFonts::clear()
{
    aListFonts.clear();
    iGeneration = newGeneration();
    iDpi = -1;
    bStarted = false;
    iLast = -1;
}
