#include "BusinessCards/CardCover.h"

#include "BusinessCards/BusinessCardControlItemGraph.h"

#include <QPaintDevice>
#include <QPainter>

#include <cstring>

void CardCover::collectPainted(BusinessCardControlItemGraph* pRoot, const QRect& aRect,
                               std::vector<BusinessCardControlItemGraph*>* pCards)
{
    if (!pRoot || !pCards)
        return;
    pCards->push_back(pRoot);
    collect(pRoot, aRect, pCards);
}

void CardCover::collect(BusinessCardControlItemGraph* pCard, const QRect& aRect,
                        std::vector<BusinessCardControlItemGraph*>* pCards)
{
    // The order and the culling of paintSubControls.
    if (!pCard->isSubTreeShown())
        return;
    for (int i = 0; i < pCard->countSubBusinessCards(); ++i)
    {
        BusinessCardControlItemGraph* pSub = pCard->getSubBusinessCard(i);
        if (!pSub)
            continue;
        const QRect aCard(pSub->pos(false) - QPoint(2, 2), pSub->size(false) + QSize(6, 6));
        if (!aRect.isValid() || aCard.intersects(aRect))
            pCards->push_back(pSub);
        collect(pSub, aRect, pCards);
    }
}

void CardCover::build(QPainter* pPainter, const std::vector<BusinessCardControlItemGraph*>& aListPainted,
                      CardFonts* pFonts)
{
    clear();
    if (!pPainter)
        return;
    const bool bPlain = pPainter->device() && pPainter->transform().type() == QTransform::TxNone &&
                        pPainter->compositionMode() == QPainter::CompositionMode_SourceOver;
    aArea = bPlain ? QRect(0, 0, pPainter->device()->width(), pPainter->device()->height()) : QRect();
    bActive = !aArea.isEmpty();
    if (bActive)
    {
        aMask.assign(static_cast<size_t>(aArea.width()) * static_cast<size_t>(aArea.height()), 0);
        aListCards = aListPainted;
    }
    for (auto it = aListPainted.rbegin(); it != aListPainted.rend(); ++it)
    {
        BusinessCardControlItemGraph* pCard = *it;
        const BusinessCardControl::PaintParts aParts = pCard->beginLook(pPainter, pFonts);
        if (!bActive || !aParts.bPainted)
            continue;
        int iHidden = BusinessCardControl::HP_NONE;
        if (!aParts.aBounds.isEmpty() && covers(aParts.aBounds))
            iHidden = BusinessCardControl::HP_ALL;
        else
        {
            if (!aParts.aPicture.isEmpty() && covers(aParts.aPicture))
                iHidden |= BusinessCardControl::HP_PICTURE;
            if (!aParts.aNameInk.isEmpty() && covers(aParts.aNameInk))
                iHidden |= BusinessCardControl::HP_NAME;
        }
        pCard->setHiddenParts(iHidden);
        if (aParts.bCovering)
        {
            add(aParts.aFrame);
            add(aParts.aShadow);
        }
    }
}

void CardCover::clear()
{
    for (BusinessCardControlItemGraph* pCard : aListCards)
        pCard->setHiddenParts(BusinessCardControl::HP_NONE);
    aListCards.clear();
    aMask.clear();
    bActive = false;
}

void CardCover::add(const QRect& aRect)
{
    const QRect r = aRect & aArea;
    if (r.isEmpty())
        return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memset(&aMask[static_cast<size_t>(y) * static_cast<size_t>(aArea.width()) + static_cast<size_t>(r.left())],
                    1, static_cast<size_t>(r.width()));
}

bool CardCover::covers(const QRect& aRect) const
{
    if (!bActive)
        return false;
    // What lies off the device is never painted.
    const QRect r = aRect.normalized() & aArea;
    if (r.isEmpty())
        return true;
    for (int y = r.top(); y <= r.bottom(); ++y)
        if (std::memchr(&aMask[static_cast<size_t>(y) * static_cast<size_t>(aArea.width()) +
                               static_cast<size_t>(r.left())],
                        0, static_cast<size_t>(r.width())))
            return false;
    return true;
}
