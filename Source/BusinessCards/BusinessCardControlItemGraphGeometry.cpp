// The angles of the rings, the places of the sub cards on them, the screen
// position and size through the graph's dome, pruning and the hit test.

#include "BusinessCards/BusinessCardControlItemGraph.h"

#include "ItemGraph/ItemGraph.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
constexpr float PI = 3.14159265358979f;
// Marks a card that has no place yet; the code compares against it exactly, so both constants must
// name the same far point.
const QPoint UNSET_POINT(-32000000, -32000000);
const QPointF UNSET_POINTF(-3.2e7, -3.2e7);
} // namespace

// Hands each sub card its share of the sector and recurses. It only sets angles:
// arrangeSubBusinessCards turns them into places and has to run afterwards.
bool BusinessCardControlItemGraph::computeAngles(const float fStart, const float fEnd)
{
    QM_GUARD_BEGIN
    if (fStart != fStartAngle || fEnd != fEndAngle)
        bSubsArranged = false;
    fStartAngle = fStart;
    fEndAngle = fEnd;
    // A load that stopped half way leaves cards not marked loaded: what
    // they have is placed all the same.
    const int n = aListSubBusinessCards.size();
    if (n == 0 || !bShowSubTree)
        return true;
    bool bResult = true;
    if (iLevel == 0)
    {
        // On the innermost ring the sectors are centred on multiples of fSector. With four cards
        // over 0 to 2 PI, card 0 gets -PI/4 to PI/4 and card 1 gets PI/4 to 3 PI/4.
        const float fSector = (fEnd - fStart) / n;
        // A lone card gets the half circle around angle 0, which puts it at (r, 0).
        if (n == 1)
            return aListSubBusinessCards[0]->computeAngles(-PI / 2.0f, PI / 2.0f);
        for (int i = 0; i < n; ++i)
        {
            const float fMiddle = i * fSector;
            if (aListSubBusinessCards[i])
                bResult = aListSubBusinessCards[i]->computeAngles(fMiddle - fSector / 2.0f, fMiddle + fSector / 2.0f) &&
                          bResult;
        }
        return bResult;
    }
    // Dividing by n + 1 leaves half a sector free at both edges, a gap to the neighbouring branch.
    // Three cards over 0 to PI have their middles at PI/4, PI/2 and 3 PI/4, and use only PI/8 to 7
    // PI/8.
    const float fSector = (fEnd - fStart) / (n + 1);
    for (int i = 0; i < n; ++i)
    {
        const float fMiddle = fStart + (i + 1) * fSector;
        if (aListSubBusinessCards[i])
            bResult =
                aListSubBusinessCards[i]->computeAngles(fMiddle - fSector / 2.0f, fMiddle + fSector / 2.0f) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool BusinessCardControlItemGraph::arrangeSubBusinessCards(bool)
{
    // The flag is cleared first, so each early return leaves the ring marked as not arranged, even
    // those that return true.
    QM_GUARD_BEGIN
    bSubsArranged = false;
    if (QCoreApplication::closingDown() || (!bSubsLoaded && aListSubBusinessCards.isEmpty()))
        return false;
    if (aListSubBusinessCards.isEmpty() || !bShowSubTree)
        return true;
    if (!pItemGraph)
    {
        QM_WARN_NULL(pItemGraph);
        return false;
    }
    // Rings share the graph's origin as centre, not the parent card. With a level distance of 100,
    // cards below level 0 lie at radius 100 and those below level 1 at 200.
    const float r = static_cast<float>((iLevel + 1) * pItemGraph->getDistanceBetweenLevels());
    for (int i = 0; i < aListSubBusinessCards.size(); ++i)
    {
        BusinessCardControlItemGraph* pSub = aListSubBusinessCards[i];
        if (!pSub || !pSub->isValid())
        {
            QM_LOG_WARN("pSubControl is invalid");
            continue;
        }
        const float m = (pSub->fStartAngle + pSub->fEndAngle) / 2.0f;
        pSub->move(QPointF(r * std::cos(m), r * std::sin(m)), false);
        if (!pSub->aListSubBusinessCards.isEmpty())
        {
            if (!pSub->arrangeSubBusinessCards(true))
                return false;
        }
    }
    bSubsArranged = true;
    // The flag is already set here, so a false from yieldArranging can come with a fully placed
    // ring.
    return yieldArranging();
    QM_GUARD_END(false)
}

void BusinessCardControlItemGraph::move(const QPoint& aNewPos, bool bPreview)
{
    move(QPointF(aNewPos), bPreview);
}

void BusinessCardControlItemGraph::move(const QPointF& aNewPoint, bool)
{
    QM_GUARD_BEGIN
    const QPoint aRounded = aNewPoint.toPoint();
    // Places are whole numbers, so a step that rounds away is lost: from 10, a delta of 0.4 gives
    // 10 again and nothing is recomputed.
    if (aRounded == aEllipsePoint)
        return;
    aEllipsePoint = aRounded;
    computeScreenSizeAndPosition();
    QM_GUARD_END_VOID
}

// Shifts this card alone; its sub cards keep their places.
void BusinessCardControlItemGraph::moveBy(QPointF aDelta)
{
    QM_GUARD_BEGIN
    if (aEllipsePoint == UNSET_POINT)
        return;
    move(QPointF(aEllipsePoint) + aDelta, false);
    if (pItemGraph)
        pItemGraph->update();
    QM_GUARD_END_VOID
}

QPointF BusinessCardControlItemGraph::computeScreenSizeAndPosition()
{
    QM_GUARD_BEGIN
    if (aEllipsePoint == UNSET_POINT || !pItemGraph)
    {
        // The empty size keeps an unplaced card out of the hit test and makes the line code skip
        // it.
        aSize = QSize(0, 0);
        aScreenPoint = UNSET_POINTF;
        aPos = UNSET_POINT;
        return aScreenPoint;
    }
    const QPointF aCentre = pItemGraph->point2DToScreen(QPointF(aEllipsePoint));
    // The size depends on the centre on screen, so the centre must come first; the top left corner
    // then follows from both.
    aSize = pItemGraph->computeBusinessCardSizeForThisPosition(aCentre);
    aScreenPoint = aCentre - QPointF(aSize.width() / 2, aSize.height() / 2);
    aPos = aScreenPoint.toPoint();
    return aScreenPoint;
    QM_GUARD_END(aScreenPoint)
}

QPoint BusinessCardControlItemGraph::pos(bool) const
{
    return aPos;
}

// A tiny card counts as gone only if it also lies further from the reference point than its
// parent. With height 4 and a parent at 120, a card at 150 is gone and one at 100 stays. A parent
// distance of 0 switches the test off. The distance is written in both cases, for the caller to
// pass on.
bool BusinessCardControlItemGraph::isShrunkAway(QPointF ptReference, float fParentDistance, float* pfDistance) const
{
    const float d = static_cast<float>((aScreenPoint - ptReference).manhattanLength());
    if (pfDistance)
        *pfDistance = d;
    return aSize.height() <= 5 && fParentDistance > 0.0f && fParentDistance < d;
}

bool BusinessCardControlItemGraph::computeEllipseCoordinatesAndSizes(bool bForce, int* piCount, QPointF ptReference,
                                                                      float fParentDistance)
{
    QM_GUARD_BEGIN
    if (bForce || aScreenPoint == UNSET_POINTF)
        computeScreenSizeAndPosition();
    // A shrunk card is still counted, but the cards below it are not.
    if (piCount)
        ++*piCount;
    float d = 0.0f;
    if (isShrunkAway(ptReference, fParentDistance, &d))
    {
        if (aListSubBusinessCards.isEmpty())
            return true;
        const bool bResult = deleteSubBusinessCards();
        if (pItemGraph)
            pItemGraph->setDirty();
        return bResult;
    }
    bool bResult = true;
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            bResult = pSub->computeEllipseCoordinatesAndSizes(bForce, piCount, ptReference, d) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// The same walk as computeEllipseCoordinatesAndSizes, but it always recomputes and deletes
// nothing: shrunk cards that have sub cards are gathered in pShrunk, which must not be null.
void BusinessCardControlItemGraph::placeSubTree(QPointF ptReference, float fParentDistance,
                                                std::vector<BusinessCardControlItemGraph*>* pShrunk)
{
    computeScreenSizeAndPosition();
    float d = 0.0f;
    if (isShrunkAway(ptReference, fParentDistance, &d))
    {
        if (!aListSubBusinessCards.isEmpty())
            pShrunk->push_back(this);
        return;
    }
    for (BusinessCardControlItemGraph* pSub : aListSubBusinessCards)
        if (pSub)
            pSub->placeSubTree(ptReference, d, pShrunk);
}

BusinessCardControlItemGraph* BusinessCardControlItemGraph::getBusinessCardControl(const QPoint& aPoint)
{
    QM_GUARD_BEGIN
    if (QRect(aPos, aSize).contains(aPoint))
        return this;
    if (!bShowSubTree)
        return nullptr;
    // Backwards, because paintSubControls paints the list forwards: where siblings overlap, the
    // one painted last is found first.
    for (int i = aListSubBusinessCards.size() - 1; i >= 0; --i)
        if (BusinessCardControlItemGraph* pSub = aListSubBusinessCards[i])
            if (BusinessCardControlItemGraph* pFound = pSub->getBusinessCardControl(aPoint))
                return pFound;
    return nullptr;
    QM_GUARD_END(nullptr)
}
