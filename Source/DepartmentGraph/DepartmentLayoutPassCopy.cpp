// The copy of the boxes that the compact arrangement places: read from
// the boxes and departments, kept between passes, written back. Large
// charts do not fit in the caches, so every read here asks for its lines
// a few boxes ahead.

#include "DepartmentGraph/DepartmentLayoutPass.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "DepartmentGraph/OnOffField.h"
#include "Functions/LargeHeap.h"
#include "Functions/Prefetch.h"
#include "Graph/VisitedSet.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>


namespace
{
// The block that holds a list's elements, without reading it.
template <typename T>
inline const void* listBlock(const QList<T>& rList)
{
    static_assert(sizeof(QList<T>) == sizeof(void*), "a QList is one pointer to its block");
    const void* p = nullptr;
    std::memcpy(&p, &rList, sizeof(p));
    return p;
}

inline void prefetchListBlock(const void* pBlock)
{
    // The header and the first elements: most lists here are short.
    Prefetch::line(pBlock);
    Prefetch::line(static_cast<const char*>(pBlock) + 64);
}

// What a department adds to its bases stands at the end of the object:
// the box, the levels, the alignment, the parent, the staff flag and the
// sub-department list.
constexpr size_t DEPARTMENT_OWN_BYTES = 192;

// How many departments ahead each stage asks for its lines.
constexpr size_t PREFETCH_STEP = 3;
constexpr size_t READ_STEP = 6;
constexpr size_t WRITE_STEP = 6;

inline void prefetchDepartment(const Department* pDepartment)
{
    const size_t nFrom = sizeof(Department) > DEPARTMENT_OWN_BYTES ? sizeof(Department) - DEPARTMENT_OWN_BYTES : 0;
    Prefetch::range(pDepartment, nFrom, sizeof(Department));
}
} // namespace

// ---------------------------------------------------------------------------
// The copy

bool DepartmentLayoutPass::gather(bool bNewPreview, int iPass)
{
    DepartmentGraph* pGraph = pWorkspace->getDepartmentGraph();
    // The expand level of a first opening changes flags in the middle of
    // an arrangement: that pass walks the boxes.
    if (!pGraph || pWorkspace->getExpandLevel() >= 0)
    {
        forgetTree();
        return false;
    }
    bPreview = bNewPreview;
    eGraph = pWorkspace->getAlignment(bPreview);
    iDifX = pGraph->getDifX(bPreview);
    iDifY = pGraph->getDifY(bPreview);
    const QSize aMinSize = pGraph->getMinDepartmentControlSize(bPreview);
    iMinWidth = aMinSize.width();
    iMinHeight = aMinSize.height();
    iGraphMinWidth = pGraph->getMinDepartmentControlSize(false).width();
    iCardHeight = pGraph->getBusinessCardHeight();
    bGraphShowsMembers = pGraph->getDepartmentsShowMembers(bPreview);
    iRootActLevel = pWorkspace->getRootDepartment()->getActLevel(bPreview);

    const size_t nBoxes = size_t(pWorkspace->getDepartmentControls().size());
    const bool bTreeStillHolds =
        bTreeKept && uTreeStamp == Department::getLayoutStamp() && aNodes.size() == nBoxes;
    if (!bTreeStillHolds && !gatherTree(iPass, nBoxes))
    {
        forgetTree();
        return false;
    }
    // After a pass of the same value set and format, the copy still holds
    // what every box held then, except for the boxes that told of a change
    // since; many of those, and the boxes are read in their order instead.
    const bool bCopyHolds = bTreeStillHolds && bCopyOfBoxes && bCopyPreview == bPreview &&
                            iCopyMinWidth == iMinWidth && iCopyCardHeight == iCardHeight &&
                            aChangedBoxes.size() <= aNodes.size() / 8;
    if (bCopyHolds)
        readChangedBoxes();
    else
        readBoxes();
    computeEffectiveAlignments();
    return true;
}

bool DepartmentLayoutPass::boxChanged(DepartmentControl* pControl)
{
    // While the pass writes back, its copy takes what it writes.
    if (bWritingBack || !bCopyOfBoxes)
        return false;
    aChangedBoxes.push_back(pControl);
    return true;
}

void DepartmentLayoutPass::forgetTree()
{
    bTreeKept = false;
    bCopyOfBoxes = false;
    aChangedBoxes.clear();
    aNodes.clear();
    aLinks.clear();
}

bool DepartmentLayoutPass::gatherTree(int iPass, size_t nBoxes)
{
    bCopyOfBoxes = false;
    aNodes.clear();
    aLinks.clear();
    Department* pRoot = pWorkspace->getRootDepartment();
    // Walked again and again in tree order and out of it: on huge pages a
    // large chart's copy costs no address-translation miss per node.
    aNodes.reserve(nBoxes);
    aLinks.reserve(nBoxes);
    LargeHeapScope::adviseBlock(aNodes.data(), nBoxes * sizeof(Node));
    LargeHeapScope::adviseBlock(aLinks.data(), nBoxes * sizeof(Link));
    const QList<Department*>& rTop = pRoot->getSubDepartments().getDepartments();
    iTopCount = rTop.size();
    if (size_t(iTopCount) > nBoxes)
        return false;
    for (Department* pDepartment : rTop)
        if (!addNode(pDepartment, -1, iPass))
            return false;
    // Breadth first: the sub-departments of a box lie side by side.
    for (size_t i = 0; i < aNodes.size(); ++i)
    {
        prefetchAhead(i);
        const QList<Department*>& rSubs = aLinks[i].pDepartment->getSubDepartments().getDepartments();
        aNodes[i].iFirstChild = int(aNodes.size());
        aNodes[i].iChildCount = rSubs.size();
        if (aNodes.size() + size_t(rSubs.size()) > nBoxes)
            return false;
        for (Department* pSub : rSubs)
        {
            if (!addNode(pSub, int(i), iPass))
                return false;
            if (pSub->isStaffPosition())
                ++aNodes[i].iStaffChildren;
        }
    }
    // A box that the tree does not reach is left to the arrangers of the
    // canvas too: they measure it in the level tables.
    if (aNodes.size() != nBoxes)
        return false;
    bTreeKept = true;
    uTreeStamp = Department::getLayoutStamp();
    return true;
}

void DepartmentLayoutPass::readBoxes()
{
    // The boxes are known from the kept tree: their lines are asked for a
    // few boxes ahead, with nothing to wait for in between.
    aChangedBoxes.clear();
    const size_t n = aNodes.size();
    for (size_t i = 0; i < n; ++i)
    {
        if (i + 2 * READ_STEP < n)
            prefetchBox(aLinks[i + 2 * READ_STEP].pControl);
        if (i + READ_STEP < n)
        {
            // The card list is read only when the cards changed since their
            // last placement; that placement knows their number otherwise.
            const DepartmentControl* pAhead = aLinks[i + READ_STEP].pControl;
            if (!pAhead->aCardPlacement[bPreview ? 1 : 0].bValid)
                prefetchListBlock(listBlock(pAhead->aListBusinessCards));
            if (pAhead->pOnOffField)
                Prefetch::line(pAhead->pOnOffField);
        }
        readBox(int(i));
    }
}

void DepartmentLayoutPass::readChangedBoxes()
{
    for (DepartmentControl* pControl : aChangedBoxes)
    {
        const int i = pControl->iLayoutNode;
        if (i >= 0 && size_t(i) < aLinks.size() && aLinks[size_t(i)].pControl == pControl)
            readBox(i);
        else
            pControl->bLayoutChanged = false;
    }
    aChangedBoxes.clear();
}

void DepartmentLayoutPass::readBox(int i)
{
    Node& rNode = aNodes[size_t(i)];
    Link& rLink = aLinks[size_t(i)];
    DepartmentControl* pControl = rLink.pControl;
    // Only written when set: a write would cost the line of every box.
    if (pControl->bLayoutChanged)
        pControl->bLayoutChanged = false;
    const QPoint aPos = pControl->pos(bPreview);
    const QSize aSize = pControl->size(bPreview);
    rNode.x = rLink.iOldX = aPos.x();
    rNode.y = rLink.iOldY = aPos.y();
    rNode.w = aSize.width();
    rNode.h = aSize.height();
    rNode.bShowSubs = pControl->isShowSubs(bPreview);
    rNode.bShowMembers = pControl->isShowMembers(bPreview);
    const DepartmentControl::CardPlacement& rPlacement = pControl->aCardPlacement[bPreview ? 1 : 0];
    const int iCardCount = rPlacement.bValid ? rPlacement.iCount : pControl->aListBusinessCards.size();
    rNode.iCards = rNode.bShowMembers ? iCardCount : 0;
    rNode.bVisible = rLink.bWasVisible = pControl->isVisible(bPreview);
    rNode.bLeft = rLink.bWasLeft = pControl->isArrangedOnTheLeftOfTheParent(bPreview);
    rLink.bHadField = pControl->pOnOffField != nullptr;
    if (rLink.bHadField)
    {
        const QPoint aField = pControl->pOnOffField->pos(bPreview);
        rLink.iOldFieldX = aField.x();
        rLink.iOldFieldY = aField.y();
    }
    rLink.bCardsInPlace = rPlacement.bValid && rPlacement.aBoxPos == aPos && rPlacement.aBoxSize == aSize &&
                          rPlacement.iCardWidth == iMinWidth - 8 && rPlacement.iCardHeight == iCardHeight;
    rLink.eCardsAlignment = rPlacement.eAlignment;
    rNode.iActLevel = rLink.iOldActLevel = rLink.aiKeptActLevel[bPreview ? 1 : 0];
    rNode.eOwn = qint8(bPreview ? pControl->getSubDepartmentAlignment(true) : rLink.eOwnAlignment);
}

void DepartmentLayoutPass::prefetchAhead(size_t i) const
{
    // Each stage reads what the stage before asked for: the sub-department
    // list of a department, its block, the sub-departments, their boxes
    // and the boxes' card lists.
    const size_t n = aNodes.size();
    auto subsOf = [this](size_t j) -> const QList<Department*>& {
        return aLinks[j].pDepartment->getSubDepartments().getDepartments();
    };
    if (i + 4 * PREFETCH_STEP < n)
        Prefetch::line(&subsOf(i + 4 * PREFETCH_STEP));
    if (i + 3 * PREFETCH_STEP < n)
        prefetchListBlock(listBlock(subsOf(i + 3 * PREFETCH_STEP)));
    if (i + 2 * PREFETCH_STEP < n)
        for (const Department* pSub : subsOf(i + 2 * PREFETCH_STEP))
            prefetchDepartment(pSub);
    if (i + PREFETCH_STEP < n)
        for (const Department* pSub : subsOf(i + PREFETCH_STEP))
            if (const DepartmentControl* pControl = pSub->getDepartmentControl())
                prefetchBox(pControl);
    if (i + 1 < n)
        for (const Department* pSub : subsOf(i + 1))
            if (const DepartmentControl* pControl = pSub->getDepartmentControl())
                prefetchListBlock(listBlock(pControl->aListBusinessCards));
}

void DepartmentLayoutPass::prefetchBox(const DepartmentControl* pControl)
{
    // The fields of a box that the pass reads and writes stand together
    // from pRepresentedDepartment to bLayoutChanged.
    const char* pFirst = reinterpret_cast<const char*>(&pControl->pRepresentedDepartment);
    const char* pLast = reinterpret_cast<const char*>(&pControl->bLayoutChanged);
    for (const char* p = pFirst; p < pLast; p += 64)
        Prefetch::line(p);
    Prefetch::line(pLast);
}

bool DepartmentLayoutPass::addNode(Department* pDepartment, int iParent, int iPass)
{
    if (!pDepartment)
        return false;
    DepartmentControl* pControl = pDepartment->getDepartmentControl();
    if (!pControl || pControl->iCopiedInPass == iPass)
        return false;
    const Department* pLink = pDepartment->getParentLink();
    const bool bLinkIsDepartment = pLink && !pLink->isDummyDepartment();
    if (iParent < 0 ? bLinkIsDepartment && pLink->getDepartmentControl() : pLink != link(iParent).pDepartment)
        return false;
    Node aNode;
    Link aLink;
    aNode.iDepth = qint16(iParent < 0 ? 0 : node(iParent).iDepth + 1);
    // The level cut-offs and the ends of the tables stay with the canvas.
    if (aNode.iDepth > MAX_DEPT_LEVEL - 3)
        return false;
    pControl->iCopiedInPass = iPass;
    pControl->iLayoutNode = int(aNodes.size());
    aLink.pControl = pControl;
    aLink.pDepartment = pDepartment;
    aNode.iParent = iParent;
    aNode.bStaff = pDepartment->isStaffPosition();
    aLink.aiKeptActLevel[0] = pDepartment->getActLevel(false);
    aLink.aiKeptActLevel[1] = pDepartment->getActLevel(true);
    aLink.iDesiredRaw = pDepartment->getDesiredLevel();
    // Only compared with levels of 0 and more: anything below -1 counts as -1.
    aNode.iDesired = qint16(std::clamp(aLink.iDesiredRaw, -1, MAX_DEPT_LEVEL - 1));
    // Counted as DepartmentControl::getLevel counts: the ancestors by their
    // parent links, also above a start department that has no box.
    if (!bLinkIsDepartment)
    {
        aLink.iAncestors = 0;
    }
    else if (iParent >= 0)
    {
        aLink.iAncestors = link(iParent).iAncestors + 1;
    }
    else
    {
        VisitedSet<Department> aVisited;
        aVisited.visit(pDepartment);
        for (const Department* pUp = pLink; pUp && !pUp->isDummyDepartment() && aVisited.visit(pUp);
             pUp = pUp->getParentLink())
            ++aLink.iAncestors;
    }
    const int iLinkDesired = !bLinkIsDepartment ? -1
                             : iParent >= 0     ? link(iParent).iDesiredRaw
                                                : pLink->getDesiredLevel();
    aNode.iLevel = iLinkDesired > 1 ? std::min(iLinkDesired + 1, MAX_DEPT_LEVEL - 1)
                                    : std::max(aLink.iAncestors, int(aNode.iDesired));
    aLink.eOwnAlignment = pDepartment->getSubDepartmentAlignment();
    aNodes.push_back(aNode);
    aLinks.push_back(aLink);
    return true;
}


// ---------------------------------------------------------------------------
// Back into the boxes

void DepartmentLayoutPass::classify(int i, bool bPlaceCards)
{
    Node& rNode = node(i);
    Link& rLink = link(i);
    rLink.eMembers = rNode.iCards > 0 || rNode.bShowMembers ? memberAlignment(i) : MA_RIGHT;
    const bool bMovedTo = rNode.bMoved && (rNode.x != rLink.iOldX || rNode.y != rLink.iOldY);
    // Cards that stand where this place of the box puts them stay.
    rLink.bPlaceCards = rNode.bMoved && bPlaceCards && rNode.iCards > 0 &&
                        (!rLink.bCardsInPlace || bMovedTo || rLink.eMembers != rLink.eCardsAlignment);
    rLink.bWrite = bMovedTo || rLink.bPlaceCards || rNode.bVisible != rLink.bWasVisible ||
                   rNode.bLeft != rLink.bWasLeft || rNode.iActLevel != rLink.iOldActLevel ||
                   (rNode.eField == Node::FIELD_PLACE &&
                    (!rLink.bHadField || rNode.iFieldX != rLink.iOldFieldX || rNode.iFieldY != rLink.iOldFieldY)) ||
                   (rNode.eField == Node::FIELD_DELETE && rLink.bHadField);
}

void DepartmentLayoutPass::writeBack()
{
    // Only this pass has run since gather: what it writes of the
    // departments (their placed levels) is in its copy as well, so the
    // kept tree still holds afterwards.
    const bool bTreeStillHolds = bTreeKept && uTreeStamp == Department::getLayoutStamp();
    const bool bPlaceCards = bGraphShowsMembers;
    const size_t n = aNodes.size();
    bWritingBack = true;
    // The rectangle the boxes and their cards cover, on the way.
    iCoveredMinX = 5000;
    iCoveredMinY = 5000;
    iCoveredMaxX = -5000;
    iCoveredMaxY = -5000;
    for (size_t i = 0; i < std::min(n, 3 * WRITE_STEP); ++i)
        classify(int(i), bPlaceCards);
    for (size_t i = 0; i < n; ++i)
    {
        // Each box is classified a few boxes ahead; the boxes that get
        // something are asked for with their card lists and cards. A box
        // that keeps its place is not read at all.
        if (i + 3 * WRITE_STEP < n)
        {
            classify(int(i + 3 * WRITE_STEP), bPlaceCards);
            if (aLinks[i + 3 * WRITE_STEP].bWrite)
                prefetchBox(aLinks[i + 3 * WRITE_STEP].pControl);
        }
        if (i + 2 * WRITE_STEP < n && aLinks[i + 2 * WRITE_STEP].bPlaceCards)
            prefetchListBlock(listBlock(aLinks[i + 2 * WRITE_STEP].pControl->aListBusinessCards));
        if (i + WRITE_STEP < n && aLinks[i + WRITE_STEP].bPlaceCards)
            for (const BusinessCardControl* pCard : aLinks[i + WRITE_STEP].pControl->aListBusinessCards)
                Prefetch::range(pCard, 0, sizeof(BusinessCardControl));
        Node& rNode = aNodes[i];
        Link& rLink = aLinks[i];
        if (rNode.bVisible)
        {
            const MEMBER_ALIGNMENT eRight = rNode.iCards > 0 ? MEMBER_ALIGNMENT(rLink.eMembers) : MA_RIGHT;
            const int iCardsBottom =
                rNode.bShowMembers ? DepartmentControl::cardsBottomFor(rNode.y, rNode.h, rNode.iCards, iCardHeight,
                                                                       MEMBER_ALIGNMENT(rLink.eMembers))
                                   : 0;
            iCoveredMinX = std::min(iCoveredMinX, rNode.x);
            iCoveredMaxX = std::max({iCoveredMaxX, rNode.x + rNode.w + 10,
                                     DepartmentControl::cardsRightFor(rNode.x, rNode.w, rNode.iCards, iGraphMinWidth,
                                                                      eRight)});
            iCoveredMinY = std::min(iCoveredMinY, rNode.y);
            iCoveredMaxY = std::max({iCoveredMaxY, rNode.y + rNode.h, iCardsBottom});
        }
        if (!rLink.bWrite)
            continue;
        DepartmentControl* pControl = rLink.pControl;
        if (rNode.bMoved)
        {
            pControl->setPosition(QPoint(rNode.x, rNode.y), bPreview);
            if (rLink.bPlaceCards)
                pControl->placeBusinessCardControls(MEMBER_ALIGNMENT(rLink.eMembers), bPreview);
        }
        if (rNode.bVisible != rLink.bWasVisible)
            pControl->setVisible(rNode.bVisible, bPreview);
        if (rNode.bLeft != rLink.bWasLeft)
            pControl->setArrangedOnTheLeft(rNode.bLeft, bPreview);
        if (rNode.iActLevel != rLink.iOldActLevel)
        {
            rLink.pDepartment->setActLevel(rNode.iActLevel, bPreview);
            rLink.aiKeptActLevel[bPreview ? 1 : 0] = rNode.iActLevel;
        }
        if (rNode.eField == Node::FIELD_PLACE)
            pControl->createOnOffField()->move(QPoint(rNode.iFieldX, rNode.iFieldY), bPreview);
        else if (rNode.eField == Node::FIELD_DELETE && pControl->getOnOffField())
            pControl->deleteOnOffField();
        // The copy now holds what the box holds, as a fresh read would.
        if (rLink.bPlaceCards)
        {
            rLink.bCardsInPlace = true;
            rLink.eCardsAlignment = MEMBER_ALIGNMENT(rLink.eMembers);
        }
        else if (rNode.x != rLink.iOldX || rNode.y != rLink.iOldY)
        {
            rLink.bCardsInPlace = false;
        }
        rLink.iOldX = rNode.x;
        rLink.iOldY = rNode.y;
        rLink.bWasVisible = rNode.bVisible;
        rLink.bWasLeft = rNode.bLeft;
        rLink.iOldActLevel = rNode.iActLevel;
        if (rNode.eField == Node::FIELD_PLACE)
        {
            rLink.bHadField = true;
            rLink.iOldFieldX = rNode.iFieldX;
            rLink.iOldFieldY = rNode.iFieldY;
        }
        else if (rNode.eField == Node::FIELD_DELETE)
        {
            rLink.bHadField = false;
        }
    }
    bWritingBack = false;
    bCopyOfBoxes = bTreeStillHolds;
    if (bTreeStillHolds)
    {
        uTreeStamp = Department::getLayoutStamp();
        bCopyPreview = bPreview;
        iCopyMinWidth = iMinWidth;
        iCopyCardHeight = iCardHeight;
    }
}

QRect DepartmentLayoutPass::coveredRect() const
{
    return pWorkspace->coveredRectFrom(iCoveredMinX, iCoveredMinY, iCoveredMaxX, iCoveredMaxY);
}
