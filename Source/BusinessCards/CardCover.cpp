/*
 * Finds which parts of each card later cards will hide, with a bit mask of the device filled from
 * the last card back to the first. build and buildOnThreads both clear the former marks, ready the
 * mask in start and run walk, which tests a card with covers before add records its rectangles.
 * The threaded way cuts the tree in split, lets threads collect cards and begin looks, and joins
 * their lists in part order; mask and marks stay on the calling thread. Marked cards are kept as
 * bare pointers, so they must live until the next clear, which the destructor also calls.
 */
#include "BusinessCards/CardCover.h"

#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "Graph/PaintBands.h"

#include "Items/Item.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>


// Appends to *pCards without emptying it, so a caller that reuses its list clears it first. A null
// root adds nothing.
void CardCover::collectPainted(BusinessCardControlItemGraph* pRoot, const QRect& aRect,
                               std::vector<BusinessCardControlItemGraph*>* pCards)
{
    if (!pRoot || !pCards)
        return;
    // The root goes in without the test against aRect; only the cards below it are culled.
    pCards->push_back(pRoot);
    collect(pRoot, aRect, pCards);
}

namespace
{
// fSub(pSub) for each of pCard's sub cards in their order, while its sub
// tree is shown: the walk of paintSubControls.
template <typename SubCard>
void forEachShownSub(BusinessCardControlItemGraph* pCard, const SubCard& fSub)
{
    // A folded sub tree contributes nothing at any depth, since collect and split both descend
    // only through here.
    if (!pCard->isSubTreeShown())
        return;
    for (int i = 0; i < pCard->countSubBusinessCards(); ++i)
        if (BusinessCardControlItemGraph* pSub = pCard->getSubBusinessCard(i))
            fSub(pSub);
}
} // namespace

void CardCover::collect(BusinessCardControlItemGraph* pCard, const QRect& aRect,
                        std::vector<BusinessCardControlItemGraph*>* pCards)
{
    // The order and the culling of paintSubControls.
    forEachShownSub(pCard, [&](BusinessCardControlItemGraph* pSub) {
        if (isPainted(pSub, aRect))
            pCards->push_back(pSub);
        // The descent goes on even when pSub itself was culled, because its own sub cards may
        // still lie within aRect.
        collect(pSub, aRect, pCards);
    });
}

bool CardCover::isPainted(const BusinessCardControlItemGraph* pCard, const QRect& aRect)
{
    // An invalid aRect means no culling. The card's rectangle is widened by 2 pixels at the left
    // and top and by 4 at the right and bottom: a card at x 10 and 100 wide spans 10 to 109 and is
    // tested as 8 to 113.
    return !aRect.isValid() || QRect(pCard->pos(false) - QPoint(2, 2), pCard->size(false) + QSize(6, 6)).intersects(aRect);
}

// With iLevels 1 each direct sub card becomes a sub tree. With 2 the direct ones become single
// cards, each followed at once by its own sub cards as sub trees, which keeps the parent before
// its children as in collect.
void CardCover::split(BusinessCardControlItemGraph* pCard, int iLevels, std::vector<Part>* pParts)
{
    forEachShownSub(pCard, [&](BusinessCardControlItemGraph* pSub) {
        Part aPart;
        aPart.pCard = pSub;
        aPart.bSubTree = iLevels <= 1;
        pParts->push_back(aPart);
        if (!aPart.bSubTree)
            split(pSub, iLevels - 1, pParts);
    });
}

namespace
{
// How many cards ahead the walk asks for a card's and its item's fields,
// and for the item's name's text (found through those fields): the cards
// and their items lie all over the heap, and each card waited for them.
constexpr int PREFETCH_FIELDS = 16;
// Smaller than PREFETCH_FIELDS because the text is reached through the item's fields: at card 40
// the walk asks for the fields of card 24 and the text of card 32, whose fields it asked for at
// card 48.
constexpr int PREFETCH_TEXT = 8;
// Sub trees enough for the threads to share out the collecting and the
// first steps of the looks evenly, and how deep the tree is cut for them
// at most.
constexpr int SUB_TREES = 128;
// Bounds the repeated cutting in buildOnThreads when a narrow, deep tree never yields SUB_TREES
// sub trees.
constexpr int MAX_SPLIT_LEVELS = 8;
} // namespace

void CardCover::start(QPainter* pPainter, const std::vector<BusinessCardControlItemGraph*>& aListPainted)
{
    // The mask counts device pixels while the cards' rectangles are in painter coordinates, so
    // even a plain shift would make them disagree. In another composition mode an opaque card need
    // not replace what lies under it.
    const bool bPlain = pPainter->device() && pPainter->transform().type() == QTransform::TxNone &&
                        pPainter->compositionMode() == QPainter::CompositionMode_SourceOver;
    aArea = bPlain ? QRect(0, 0, pPainter->device()->width(), pPainter->device()->height()) : QRect();
    bActive = !aArea.isEmpty();
    if (bActive)
    {
        // Rounded up to whole words: a width of 100 gives 163 / 64 = 2 words a row. The spare bits
        // past the width stay 0 and are never tested, since add and covers clip to aArea first.
        iRowWords = (aArea.width() + 63) / 64;
        aMask.assign(static_cast<size_t>(iRowWords) * static_cast<size_t>(aArea.height()), 0);
        // Remembered so that clear can take the marks back; an inactive pass marks no card and
        // needs no list.
        aListCards = aListPainted;
    }
}

template <typename LookOf, typename Reads>
void CardCover::walk(const std::vector<BusinessCardControlItemGraph*>& aListPainted, const LookOf& fLook,
                     const Reads& fReads)
{
    const int iCards = static_cast<int>(aListPainted.size());
    for (int iCard = iCards - 1; iCard >= 0; --iCard)
    {
        // The walk runs downwards, so the cards ahead have smaller indices, and the lower bound
        // keeps the index from going negative.
        if (iCard >= PREFETCH_FIELDS && fReads(iCard - PREFETCH_FIELDS))
        {
            const BusinessCardControlItemGraph* pAheadCard = aListPainted[static_cast<size_t>(iCard - PREFETCH_FIELDS)];
            pAheadCard->prefetchLook();
            if (const Item* pAheadItem = pAheadCard->getItem())
                pAheadItem->prefetchShownFields();
        }
        if (iCard >= PREFETCH_TEXT && fReads(iCard - PREFETCH_TEXT))
            if (const Item* pAheadItem = aListPainted[static_cast<size_t>(iCard - PREFETCH_TEXT)]->getItem())
                pAheadItem->prefetchNameText();
        // Called before the test of bActive, since painting needs the look begun even when nothing
        // can be left out.
        const BusinessCardControl::PaintParts aParts = fLook(iCard);
        if (!bActive || !aParts.bPainted)
            continue;
        int iHidden = BusinessCardControl::HP_NONE;
        // Empty rectangles are kept from covers, which answers true for whatever has no pixel on
        // the device. A card wholly hidden needs no test of its picture or name.
        if (!aParts.aBounds.isEmpty() && covers(aParts.aBounds))
            iHidden = BusinessCardControl::HP_ALL;
        else
        {
            if (!aParts.aPicture.isEmpty() && covers(aParts.aPicture))
                iHidden |= BusinessCardControl::HP_PICTURE;
            if (!aParts.aNameInk.isEmpty() && covers(aParts.aNameInk))
                iHidden |= BusinessCardControl::HP_NAME;
        }
        // Set before the card's own rectangles enter the mask, or the card would count as hidden
        // by itself. At this point the mask holds only cards painted later.
        aListPainted[static_cast<size_t>(iCard)]->setHiddenParts(iHidden);
        if (aParts.bCovering)
        {
            add(aParts.aFrame);
            add(aParts.aShadow);
        }
    }
}

void CardCover::build(QPainter* pPainter, const std::vector<BusinessCardControlItemGraph*>& aListPainted,
                      CardFonts* pFonts)
{
    clear();
    if (!pPainter)
        return;
    start(pPainter, aListPainted);
    walk(
        aListPainted, [&](int iCard) { return aListPainted[static_cast<size_t>(iCard)]->beginLook(pPainter, pFonts); },
        [](int) { return true; });
}

void CardCover::buildOnThreads(QPainter* pPainter, BusinessCardControlItemGraph* pRoot, const QRect& aRect,
                               std::vector<BusinessCardControlItemGraph*>* pCards, CardFonts* pFonts,
                               PaintBands* pBands)
{
    clear();
    // Reset before the early returns, so a pass that falls back to build reports no looks taken on
    // the threads.
    iStartedApart = 0;
    iPlacedApart = 0;
    if (!pPainter || !pFonts || !pCards)
        return;
    pCards->clear();
    if (!pBands || !pRoot)
    {
        collectPainted(pRoot, aRect, pCards);
        build(pPainter, *pCards, pFonts);
        return;
    }
    // The tree cut a level deeper each time until there are sub trees
    // enough for the threads to share them out evenly, or no more.
    int iLastSubTrees = -1;
    for (int iLevels = 1;; ++iLevels)
    {
        aListParts.clear();
        Part aRootPart;
        aRootPart.pCard = pRoot;
        aRootPart.bAlways = true;
        aListParts.push_back(aRootPart);
        split(pRoot, iLevels, &aListParts);
        const int iSubTrees = static_cast<int>(
            std::count_if(aListParts.begin(), aListParts.end(), [](const Part& r) { return r.bSubTree; }));
        // With 5 sub cards of 30 each, one level gives 5 sub trees and two give 150, which is
        // enough: the parts are then the root, 5 single cards and 150 sub trees, 156 in all. An
        // unchanged count ends the cutting early.
        if (iSubTrees >= SUB_TREES || iSubTrees == iLastSubTrees || iLevels >= MAX_SPLIT_LEVELS)
            break;
        iLastSubTrees = iSubTrees;
    }
    const int iParts = static_cast<int>(aListParts.size());
    // Sized before the threads start, so no outer list moves while they write to their own
    // entries.
    aListPartCards.resize(static_cast<size_t>(iParts));
    aListPartStarted.resize(static_cast<size_t>(iParts));
    aListPartPlaced.resize(static_cast<size_t>(iParts));
    // The threads see the fonts as const; new ones can be added only later, by beginLook in the
    // walk on this thread.
    const CardFonts& rFonts = *pFonts;
    // A part writes its own lists, and its cards' first steps only those
    // cards.
    const bool bStarted = pBands->forEach(iParts, 1, [&](int iFrom, int iTo) {
        for (int j = iFrom; j < iTo; ++j)
        {
            const Part& rPart = aListParts[static_cast<size_t>(j)];
            std::vector<BusinessCardControlItemGraph*>& rCards = aListPartCards[static_cast<size_t>(j)];
            std::vector<unsigned char>& rStarted = aListPartStarted[static_cast<size_t>(j)];
            std::vector<BusinessCardControl::PaintParts>& rPlaced = aListPartPlaced[static_cast<size_t>(j)];
            rCards.clear();
            if (rPart.bAlways || isPainted(rPart.pCard, aRect))
                rCards.push_back(rPart.pCard);
            if (rPart.bSubTree)
                collect(rPart.pCard, aRect, &rCards);
            rStarted.resize(rCards.size());
            // Kept parallel to rCards even for looks not placed. Such an entry may hold leftovers
            // of an earlier frame, so it is read only where the step is LOOK_PLACED.
            rPlaced.resize(rCards.size());
            for (size_t i = 0; i < rCards.size(); ++i)
            {
                rStarted[i] = LOOK_BEGIN;
                if (rCards[i]->startLookApart(rFonts))
                    rStarted[i] = rCards[i]->placeLookApart(&rPlaced[i]) ? LOOK_PLACED : LOOK_PLACE;
            }
        }
        return true;
    });
    aListStarted.clear();
    aListPlaced.clear();
    if (bStarted)
        for (int j = 0; j < iParts; ++j)
        {
            // Joined by part index, not by which thread finished first, so the order equals
            // collectPainted's and the three lists share one index.
            pCards->insert(pCards->end(), aListPartCards[static_cast<size_t>(j)].begin(),
                           aListPartCards[static_cast<size_t>(j)].end());
            aListStarted.insert(aListStarted.end(), aListPartStarted[static_cast<size_t>(j)].begin(),
                                aListPartStarted[static_cast<size_t>(j)].end());
            aListPlaced.insert(aListPlaced.end(), aListPartPlaced[static_cast<size_t>(j)].begin(),
                               aListPartPlaced[static_cast<size_t>(j)].end());
        }
    else
    {
        // A part that failed left the cards to this thread.
        pCards->clear();
        collectPainted(pRoot, aRect, pCards);
        // Every look is begun anew in the walk, whatever the threads had done. aListPlaced may
        // stay empty, as no step says LOOK_PLACED.
        aListStarted.assign(pCards->size(), LOOK_BEGIN);
    }
    iStartedApart = static_cast<int>(std::count_if(aListStarted.begin(), aListStarted.end(),
                                                   [](unsigned char c) { return c != LOOK_BEGIN; }));
    iPlacedApart = static_cast<int>(std::count(aListStarted.begin(), aListStarted.end(), LOOK_PLACED));
    start(pPainter, *pCards);
    const std::vector<BusinessCardControlItemGraph*>& rListPainted = *pCards;
    // A look placed on the threads is read from its list, and the walk
    // goes without the card's fields.
    walk(
        rListPainted,
        [&](int iCard) {
            BusinessCardControlItemGraph* pCard = rListPainted[static_cast<size_t>(iCard)];
            switch (aListStarted[static_cast<size_t>(iCard)])
            {
            case LOOK_PLACED:
                return aListPlaced[static_cast<size_t>(iCard)];
            case LOOK_PLACE:
                return pCard->placeLook();
            default:
                return pCard->beginLook(pPainter, pFonts);
            }
        },
        [&](int iCard) { return aListStarted[static_cast<size_t>(iCard)] != LOOK_PLACED; });
}

// Must run while the marked cards still exist. The area and row width keep their old values, but
// covers answers false once bActive is off.
void CardCover::clear()
{
    for (BusinessCardControlItemGraph* pCard : aListCards)
        pCard->setHiddenParts(BusinessCardControl::HP_NONE);
    aListCards.clear();
    aMask.clear();
    bActive = false;
}

namespace
{
using Word = CardCover::Word;
constexpr int WORD_BITS = 64;

// aRect & aArea into *pMet, for a valid aRect and aArea, as
// QRect::operator& finds it but without the call (the pass asks for it
// five times a card); false when they do not meet.
inline bool meet(const QRect& aRect, const QRect& aArea, QRect* pMet)
{
    // QRect's edges are inclusive: 10 to 50 against an area of 0 to 39 meets in 10 to 39, and
    // sharing a single column is enough.
    const int iLeft = std::max(aRect.left(), aArea.left());
    const int iRight = std::min(aRect.right(), aArea.right());
    const int iTop = std::max(aRect.top(), aArea.top());
    const int iBottom = std::min(aRect.bottom(), aArea.bottom());
    if (iLeft > iRight || iTop > iBottom)
        return false;
    pMet->setCoords(iLeft, iTop, iRight, iBottom);
    return true;
}

// The bits of one word from bit iFirst to bit iLast (0 .. 63).
Word bitsFromTo(int iFirst, int iLast)
{
    // Bit 63 is a case of its own because shifting a 64 bit word by 64 is undefined. For bits 4 to
    // 7, 255 without the low 15 leaves 240.
    const Word aUpTo = iLast == WORD_BITS - 1 ? ~Word(0) : (Word(1) << (iLast + 1)) - 1;
    return aUpTo & ~((Word(1) << iFirst) - 1);
}
} // namespace

void CardCover::add(const QRect& aRect)
{
    QRect r;
    if (aRect.isValid())
    {
        if (!meet(aRect, aArea, &r))
            return;
    }
    else
    {
        r = aRect & aArea;
        if (r.isEmpty())
            return;
    }
    const int iFirstWord = r.left() / WORD_BITS;
    const int iLastWord = r.right() / WORD_BITS;
    // For columns 60 to 130 the first word gets bits 60 to 63, the second is filled whole and the
    // third gets bits 0 to 2. When both ends fall in one word, this mask bounds both and aLast
    // goes unused.
    const Word aFirst = bitsFromTo(r.left() % WORD_BITS, iFirstWord == iLastWord ? r.right() % WORD_BITS : WORD_BITS - 1);
    const Word aLast = bitsFromTo(0, r.right() % WORD_BITS);
    for (int y = r.top(); y <= r.bottom(); ++y)
    {
        Word* pRow = &aMask[static_cast<size_t>(y) * static_cast<size_t>(iRowWords)];
        pRow[iFirstWord] |= aFirst;
        if (iLastWord == iFirstWord)
            continue;
        for (int i = iFirstWord + 1; i < iLastWord; ++i)
            pRow[i] = ~Word(0);
        pRow[iLastWord] |= aLast;
    }
}

// Without an active mask the answer is false, so nothing is left out on a guess.
bool CardCover::covers(const QRect& aRect) const
{
    if (!bActive)
        return false;
    // What lies off the device is never painted.
    QRect r;
    if (aRect.isValid())
    {
        if (!meet(aRect, aArea, &r))
            return true;
    }
    else
    {
        r = aRect.normalized() & aArea;
        if (r.isEmpty())
            return true;
    }
    const int iFirstWord = r.left() / WORD_BITS;
    const int iLastWord = r.right() / WORD_BITS;
    const Word aFirst = bitsFromTo(r.left() % WORD_BITS, iFirstWord == iLastWord ? r.right() % WORD_BITS : WORD_BITS - 1);
    const Word aLast = bitsFromTo(0, r.right() % WORD_BITS);
    for (int y = r.top(); y <= r.bottom(); ++y)
    {
        const Word* pRow = &aMask[static_cast<size_t>(y) * static_cast<size_t>(iRowWords)];
        // Every asked bit must be set; one uncovered pixel in any row makes the whole rectangle
        // count as visible.
        if ((pRow[iFirstWord] & aFirst) != aFirst)
            return false;
        if (iLastWord == iFirstWord)
            continue;
        for (int i = iFirstWord + 1; i < iLastWord; ++i)
            if (pRow[i] != ~Word(0))
                return false;
        if ((pRow[iLastWord] & aLast) != aLast)
            return false;
    }
    return true;
}
