#pragma once
// Which parts of a relation graph's cards and lines end up under opaque
// cards painted after them. The graph paints lines first and then the
// cards, parent before children; in the outer rings the small cards stack
// like shingles, and most of a card's name and picture lies under the
// cards that follow. A mask of the paint device records, from the last
// painted card to the first, where opaque card rectangles lie; a part that
// lies wholly under that mask is left out, since its pixels would be
// painted over anyway. The picture stays the same. The mask holds a bit
// for each pixel: ten thousand cards mark and test it three times each.

#include "BusinessCards/BusinessCardControl.h"

#include <QRect>
#include <QtGlobal>

#include <vector>

class BusinessCardControlItemGraph;
class CardFonts;
class PaintBands;
class QPainter;

class CardCover
{
public:
    CardCover() = default;
    ~CardCover() { clear(); }
    CardCover(const CardCover&) = delete;
    CardCover& operator=(const CardCover&) = delete;

    // Walks the cards the graph paints (aListCards, in collectPainted's
    // order) from the last to the first, begins each card's look
    // (BusinessCardControl::beginLook, fonts into pFonts), marks what the
    // card may leave out and records its opaque rectangles. Nothing is left
    // out when the painter transforms or composes other than plainly; the
    // looks are begun all the same.
    void build(QPainter* pPainter, const std::vector<BusinessCardControlItemGraph*>& aListCards, CardFonts* pFonts);
    // The same for the cards collectPainted(pRoot, aRect) gives, which it
    // puts into *pCards: pBands' threads share out the sub trees, collect
    // their cards and take the first step of their looks
    // (startLookApart), and place those whose pictures they kept
    // (placeLookApart); the walk from the last card to the first then
    // fetches only the other pictures and marks the mask. A card whose
    // fonts the frame lacks yet begins its look in the walk. Same cards,
    // marks and looks as collectPainted and build.
    void buildOnThreads(QPainter* pPainter, BusinessCardControlItemGraph* pRoot, const QRect& aRect,
                        std::vector<BusinessCardControlItemGraph*>* pCards, CardFonts* pFonts, PaintBands* pBands);
    // Takes the marks back from the cards.
    void clear();
    // Whether every pixel of aRect that the device has lies under a card
    // painted later than all lines.
    bool covers(const QRect& aRect) const;
    bool isActive() const { return bActive; }
    // How many looks the last buildOnThreads began on the threads, and how
    // many of those it placed there too (with the pictures they kept).
    int getStartedApartCount() const { return iStartedApart; }
    int getPlacedApartCount() const { return iPlacedApart; }
    // A piece of a row of the mask, a bit for each pixel.
    using Word = quint64;
    // The cards the graph paints, in its order: the centre, then
    // paintSubControls' walk with its culling by aRect.
    static void collectPainted(BusinessCardControlItemGraph* pRoot, const QRect& aRect,
                               std::vector<BusinessCardControlItemGraph*>* pCards);

private:
    static void collect(BusinessCardControlItemGraph* pCard, const QRect& aRect,
                        std::vector<BusinessCardControlItemGraph*>* pCards);
    // Whether the graph paints pCard, a sub card, within aRect.
    static bool isPainted(const BusinessCardControlItemGraph* pCard, const QRect& aRect);
    // A part of collectPainted's list: the card (when painted, or always)
    // and, for a sub tree, the cards collect finds below it.
    struct Part
    {
        BusinessCardControlItemGraph* pCard = nullptr;
        bool bSubTree = false;
        bool bAlways = false;
    };
    // pCard's sub cards in collect's order, those iLevels below it as sub
    // trees.
    static void split(BusinessCardControlItemGraph* pCard, int iLevels, std::vector<Part>* pParts);
    // The parts and, for each, its cards and their first steps, kept
    // between frames.
    std::vector<Part> aListParts;
    std::vector<std::vector<BusinessCardControlItemGraph*>> aListPartCards;
    std::vector<std::vector<unsigned char>> aListPartStarted;
    std::vector<std::vector<BusinessCardControl::PaintParts>> aListPartPlaced;
    // How far the threads took a card's look: not at all, begun (placeLook
    // is left), or placed with its parts.
    enum LOOK_STEP : unsigned char
    {
        LOOK_BEGIN = 0,
        LOOK_PLACE = 1,
        LOOK_PLACED = 2
    };
    void add(const QRect& aRect);
    // The mask and the list of marked cards made ready for a pass over
    // aListPainted with pPainter.
    void start(QPainter* pPainter, const std::vector<BusinessCardControlItemGraph*>& aListPainted);
    // The walk from the last card to the first: fLook(iCard) begins a
    // card's look and gives its parts; what the card may leave out is
    // marked on it, and its opaque rectangles go into the mask.
    // fReads(iCard): whether fLook reads the card's and its item's fields,
    // which the walk then asks for some cards ahead.
    template <typename LookOf, typename Reads>
    void walk(const std::vector<BusinessCardControlItemGraph*>& aListPainted, const LookOf& fLook,
              const Reads& fReads);
    // The steps the threads took (LOOK_STEP), a byte per card, and the
    // parts of the looks they placed, kept between frames.
    std::vector<unsigned char> aListStarted;
    std::vector<BusinessCardControl::PaintParts> aListPlaced;
    int iStartedApart = 0;
    int iPlacedApart = 0;

    bool bActive = false;
    QRect aArea;
    // A bit for each pixel of aArea, row by row, each row in whole words.
    std::vector<Word> aMask;
    int iRowWords = 0;
    std::vector<BusinessCardControlItemGraph*> aListCards;
};
