// The per-box rules of the layout: how a box arranges its sub-departments,
// where its member cards go, and how far the box with its cards and staff
// positions reaches.

#include "DepartmentGraph/DepartmentControl.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "Graph/VisitedSet.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// Sub-department alignment

SUB_DEPARTMENT_ALIGNMENT DepartmentControl::getSubDepartmentAlignment(bool bPreview) const
{
    // The preview value sits in this box, the real one in the represented department, so a preview
    // can be answered even without a department.
    if (bPreview)
        return eSubDepartmentAlignmentPreview;
    if (!pRepresentedDepartment)
    {
        QM_LOG_ERROR("this->pRepresentedDepartment is NULL");
        return SDA_FOLLOW_GRAPH;
    }
    return pRepresentedDepartment->getSubDepartmentAlignment();
}

// The cached result of this box is dropped before either value is stored, and boxes that follow
// this one read the same cache entry, so they see the new setting too. The unnamed second argument
// is ignored. A false result can mean that there is no department to store the real value in.
bool DepartmentControl::setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT eAlignment, bool, bool bPreview)
{
    QM_GUARD_BEGIN
    forgetEffectiveAlignment(bPreview);
    if (bPreview)
    {
        // A preview change stays in this box and leaves the department's data untouched, so it
        // cannot fail for want of a department.
        eSubDepartmentAlignmentPreview = eAlignment;
        layoutValuesChanged();
        return true;
    }
    if (!pRepresentedDepartment)
    {
        QM_LOG_ERROR("this->pRepresentedDepartment is NULL");
        return false;
    }
    return pRepresentedDepartment->setSubDepartmentAlignment(eAlignment, false);
    QM_GUARD_END(false)
}

void DepartmentControl::forgetEffectiveAlignment(bool bPreview)
{
    // Index 1 holds the preview entry and index 0 the real one. A pass of -1 makes the comparison
    // with the current arrangement pass miss, which relies on passes not being numbered -1.
    aEffective[bPreview ? 1 : 0].iPass = -1;
}

// Resolves an alignment in two steps: it walks up to the nearest box that is open and has
// sub-departments, then computes that box's own result. A closed box under a two-column parent
// therefore gets the parent's two columns. The call may write the cache of an ancestor rather than
// of this box.
SUB_DEPARTMENT_ALIGNMENT DepartmentControl::getEffectiveSubDepartmentAlignment(bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
    {
        QM_LOG_NULL(pRepresentedDepartment);
        return SDA_FOLLOW_GRAPH;
    }
    // A box without open sub-departments follows its parent box, so that
    // its member cards stand as its siblings' do.
    DepartmentControl* pControl = this;
    // Guards the upward walk against a parent chain that loops. This box is entered first, so a
    // chain leading back to it ends too; the last box reached then supplies the alignment.
    VisitedSet<DepartmentControl> aVisited;
    aVisited.visit(pControl);
    while (!pControl->isShowSubs(bPreview) || !pControl->hasSubDepartment())
    {
        DepartmentControl* pParent = pControl->getParentControl();
        if (!pParent || !aVisited.visit(pParent))
            break;
        pControl = pParent;
    }

    // What the own alignment gives depends only on this box's and its
    // sub-departments' flags, so an arrangement computes it once per box
    // and pass; a change of a flag forgets it.
    EffectiveAlignment& rCache = pControl->aEffective[bPreview ? 1 : 0];
    // Outside an arrangement the result is computed afresh and not stored, so no caller then
    // depends on a pass number.
    const bool bCache = pDepartmentGraphWorkspace && pDepartmentGraphWorkspace->isArranging();
    // The entry belongs to the box the walk ended at, so closed siblings under one parent share a
    // single computation per pass.
    if (bCache && rCache.iPass == pDepartmentGraphWorkspace->getArrangementPass())
        return rCache.eAlignment;
    const SUB_DEPARTMENT_ALIGNMENT eResult =
        pControl->computeOwnEffectiveAlignment(pControl->getSubDepartmentAlignment(bPreview), bPreview);
    if (bCache)
    {
        rCache.iPass = pDepartmentGraphWorkspace->getArrangementPass();
        rCache.eAlignment = eResult;
    }
    return eResult;
    QM_GUARD_END(SDA_FOLLOW_GRAPH)
}

// Gathers the inputs for effectiveAlignmentFor from the department and the workspace. The
// represented department must be set here.
SUB_DEPARTMENT_ALIGNMENT DepartmentControl::computeOwnEffectiveAlignment(SUB_DEPARTMENT_ALIGNMENT eOwn,
                                                                         bool bPreview)
{
    // The workspace matters just for a box that follows the graph. For the other settings
    // DGA_MIXED is passed below as a filler that the decision does not read.
    if (eOwn == SDA_FOLLOW_GRAPH && !pDepartmentGraphWorkspace)
    {
        QM_LOG_ERROR("this->pDepartmentGraphWorkspace is NULL");
        return SDA_FOLLOW_GRAPH;
    }
    const SubDepartments& rSubs = pRepresentedDepartment->getSubDepartments();
    const ENUM_DEPARTMENT_GRAPH_ALIGNMENT eGraph =
        pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getAlignment(bPreview) : DGA_MIXED;
    return effectiveAlignmentFor(eOwn, eGraph, !rSubs.isEmpty(), areAllSubDepartmentsCollapsed(bPreview),
                                 rSubs.countNonStaffSubDepartments(), rSubs.isThereADepartmentWithASubDepartment());
}

// Decides from its arguments alone. SDA_FOLLOW_GRAPH as a result means an unhandled value; the
// handled cases resolve to a concrete arrangement.
SUB_DEPARTMENT_ALIGNMENT DepartmentControl::effectiveAlignmentFor(SUB_DEPARTMENT_ALIGNMENT eOwn,
                                                                  ENUM_DEPARTMENT_GRAPH_ALIGNMENT eGraph,
                                                                  bool bHasSubs, bool bAllCollapsed,
                                                                  int iNonStaffSubs, bool bAnySubHasSubs)
{
    switch (eOwn)
    {
    case SDA_FOLLOW_GRAPH:
        switch (eGraph)
        {
        case DGA_SIDE_BY_SIDE:
            return SDA_SIDE_BY_SIDE;
        // The graph-wide setting applies even when sub-departments are open, unlike a box's own
        // SDA_BELOW_EACH_OTHER, which needs them collapsed.
        case DGA_BELOW_EACH_OTHER:
            return SDA_BELOW_EACH_OTHER;
        // Three collapsed non-staff sub-departments without sub-departments of their own give two
        // columns. Just one of them, or one that has sub-departments itself, gives a row.
        case DGA_MIXED:
            // Without sub-departments a box counts as one whose
            // sub-departments have some.
            if (bAllCollapsed && iNonStaffSubs != 1 && bHasSubs && !bAnySubHasSubs)
                return SDA_TWO_COLUMNS;
            return SDA_SIDE_BY_SIDE;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled alignment: %1").arg(int(eGraph)));
            return SDA_FOLLOW_GRAPH;
        }
    case SDA_SIDE_BY_SIDE:
        return SDA_SIDE_BY_SIDE;
    case SDA_BELOW_EACH_OTHER:
        // One open sub-department is enough to turn the column into a row.
        return bAllCollapsed ? SDA_BELOW_EACH_OTHER : SDA_SIDE_BY_SIDE;
    case SDA_TWO_COLUMNS:
        // This test comes before the count, so a single sub-department that has its own
        // sub-departments gives a row and not a column.
        if (bAnySubHasSubs)
            return SDA_SIDE_BY_SIDE;
        // A single non-staff sub-department would leave one of the two columns without a partner,
        // so it is set as one column. Staff positions do not count here.
        if (iNonStaffSubs == 1)
            return SDA_BELOW_EACH_OTHER;
        return SDA_TWO_COLUMNS;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eSubDepartmentAlignment: %1").arg(int(eOwn)));
        return SDA_FOLLOW_GRAPH;
    }
}

// A closed box, or one without sub-departments, counts as collapsed, because it shows no
// sub-department that could be open.
bool DepartmentControl::areAllSubDepartmentsCollapsed(bool bPreview) const
{
    QM_GUARD_BEGIN
    if (!isShowSubs(bPreview) || !hasSubDepartment())
        return true;
    return pRepresentedDepartment->getSubDepartments().areAllDepartmentsCollapsed(bPreview);
    QM_GUARD_END(true)
}

bool DepartmentControl::doSubDepartmentsHaveSubDepartments() const
{
    // True for a box without sub-departments matches the mixed rule in effectiveAlignmentFor,
    // where such a box does not get two columns.
    if (!hasSubDepartment())
        return true;
    return pRepresentedDepartment->getSubDepartments().isThereADepartmentWithASubDepartment();
}

// Changes the open state and drops the cached alignments that depend on it: this box's own, since
// a closed box counts as fully collapsed, and the parent's.
void DepartmentControl::setShowSubDepartments(bool bShow, bool bPreview)
{
    QM_GUARD_BEGIN
    bool& rFlag = bPreview ? bShowSubsPreview : bShowSubs;
    if (rFlag != bShow)
    {
        rFlag = bShow;
        layoutValuesChanged();
        // The parent's arrangement looks at whether its sub-departments are
        // open.
        forgetEffectiveAlignment(bPreview);
        if (DepartmentControl* pParent = getParentControl())
            pParent->forgetEffectiveAlignment(bPreview);
    }
    // Runs even if the flag was already false, so a repeated close still hides the
    // sub-departments. A preview changes the flag without hiding anything.
    if (!bShow && !bPreview)
        hideSubDepartments(false);
    QM_GUARD_END_VOID
}

// Keeps the flag and the caches in step just as setShowSubDepartments does, but does not hide
// sub-departments on closing. Both methods must forget the same cache entries.
void DepartmentControl::presetShowSubDepartments(bool bShow, bool bPreview)
{
    bool& rFlag = bPreview ? bShowSubsPreview : bShowSubs;
    if (rFlag == bShow)
        return;
    rFlag = bShow;
    layoutValuesChanged();
    forgetEffectiveAlignment(bPreview);
    if (DepartmentControl* pParent = getParentControl())
        pParent->forgetEffectiveAlignment(bPreview);
}

// Leaves this box's own open flag alone; setShowSubDepartments sets that before it calls here.
void DepartmentControl::hideSubDepartments(bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
    {
        QM_LOG_ERROR("this->pRepresentedDepartment");
        return;
    }
    pRepresentedDepartment->getSubDepartments().hideAll(bPreview);
    QM_GUARD_END_VOID
}

// Callers must expect null, which is the answer for a box without a department. The same holds for
// getLowestSubDepartment.
DepartmentControl* DepartmentControl::getLowestStaffDepartment(bool bPreview) const
{
    if (!pRepresentedDepartment)
    {
        QM_LOG_ERROR("this->pRepresentedDepartment is NULL");
        return nullptr;
    }
    return pRepresentedDepartment->getSubDepartments().getLowestStaffDepartmentControl(bPreview);
}

DepartmentControl* DepartmentControl::getLowestSubDepartment(bool bPreview) const
{
    if (!pRepresentedDepartment)
    {
        QM_LOG_ERROR("this->pRepresentedDepartment is NULL");
        return nullptr;
    }
    return pRepresentedDepartment->getSubDepartments().getLowestDepartmentControl(bPreview);
}

// ---------------------------------------------------------------------------
// Member cards

MEMBER_ALIGNMENT DepartmentControl::whereToShowMembers(bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
    {
        QM_LOG_NULL(pRepresentedDepartment);
        return MA_RIGHT;
    }
    // Without a workspace the cards follow the rules of a mixed graph.
    const ENUM_DEPARTMENT_GRAPH_ALIGNMENT eGraph =
        pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getAlignment(bPreview) : DGA_MIXED;
    DepartmentControl* pParent = getParentControl();
    // A box without a parent is treated as standing in a row. In a mixed graph a top box that is
    // no staff position thus has its cards on the right if it has sub-departments, otherwise
    // below.
    const SUB_DEPARTMENT_ALIGNMENT eParent =
        pParent ? pParent->getEffectiveSubDepartmentAlignment(bPreview) : SDA_SIDE_BY_SIDE;
    return memberAlignmentFor(eGraph, eParent, hasSubDepartment(), isStaffPosition(),
                              isArrangedOnTheLeftOfTheParent(bPreview));
    QM_GUARD_END(MA_RIGHT)
}

// Picks the side from the graph setting first, then from how the parent arranges this box. It uses
// its arguments alone, so whereToShowMembers has to resolve the parent's alignment beforehand.
MEMBER_ALIGNMENT DepartmentControl::memberAlignmentFor(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eGraph,
                                                       SUB_DEPARTMENT_ALIGNMENT eParent, bool bHasSubs, bool bStaff,
                                                       bool bLeft)
{
    switch (eGraph)
    {
    case DGA_SIDE_BY_SIDE:
    case DGA_MIXED:
        switch (eParent)
        {
        case SDA_SIDE_BY_SIDE:
            if (!bStaff)
                return bHasSubs ? MA_RIGHT : MA_BELOW;
            // A staff position in a row stands left or right of its parent's middle; the left one
            // takes its cards below, the right one beside it.
            return bLeft ? MA_BELOW : MA_RIGHT;
        case SDA_BELOW_EACH_OTHER:
            // In a column the choice is the reverse of that in a row: a box without
            // sub-departments has its cards on the right, one with sub-departments below.
            return bHasSubs ? MA_BELOW : MA_RIGHT;
        case SDA_TWO_COLUMNS:
            // Cards go to the outer side of the two columns, which keeps them away from the middle
            // line that getSubDepartmentsCenter finds between the boxes.
            return bLeft ? MA_LEFT : MA_RIGHT;
        default:
            return MA_RIGHT;
        }
    case DGA_BELOW_EACH_OTHER:
        // Here the parent's own arrangement and the staff flag play no part.
        return bHasSubs ? MA_BELOW : MA_RIGHT;
    default:
        QM_LOG_ERROR("Unhandled sub department alignment");
        return MA_RIGHT;
    }
}

// Card widths derive from this value. Without a graph the box's current real width stands in, for
// a preview as well.
int DepartmentControl::getMinimumWidth(bool bPreview) const
{
    DepartmentGraph* pGraph = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getDepartmentGraph() : nullptr;
    return pGraph ? pGraph->getMinDepartmentControlSize(bPreview).width() : aSize.width();
}

void DepartmentControl::arrangeBusinessCardControls(bool bPreview)
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getDepartmentGraph() : nullptr;
    // Cards are placed when the box and the graph both show members and there are cards. Otherwise
    // earlier card positions and the stored placement stay as they are.
    if (!isShowMembers(bPreview) || !pGraph || !pGraph->getDepartmentsShowMembers(bPreview) ||
        aListBusinessCards.isEmpty())
        return;
    placeBusinessCardControls(whereToShowMembers(bPreview), bPreview);
    QM_GUARD_END_VOID
}

// Cards are set relative to the box's present position and size, so the box must have its final
// place before this is called.
void DepartmentControl::placeBusinessCardControls(MEMBER_ALIGNMENT eAlignment, bool bPreview)
{
    QM_GUARD_BEGIN
    const int iCardWidth = getMinimumWidth(bPreview) - 8;
    const int iCardHeight = getBusinessCardHeight();
    const QPoint aBoxPos = pos(bPreview);
    const QSize aBoxSize = size(bPreview);
    int x = aBoxPos.x();
    int y = aBoxPos.y();
    switch (eAlignment)
    {
    case MA_LEFT:
        // The 17 pixels are the 12 of the zig-zag plus a gap of 5. With the box at 300 and cards
        // 152 wide, the first card starts at 131 and the second at 143, ending at 295.
        x = aBoxPos.x() - iCardWidth - 17;
        break;
    case MA_RIGHT:
        x = aBoxPos.x() + aBoxSize.width() + 5;
        // A lone card lower than the box is centred on its height: a 40 pixel card beside an 80
        // pixel box starts 20 pixels down. More cards start at the top edge.
        if (aListBusinessCards.size() == 1 && iCardHeight < aBoxSize.height())
            y += (aBoxSize.height() - iCardHeight) >> 1;
        break;
    case MA_BELOW:
        x = aBoxPos.x() + 5;
        y = aBoxPos.y() + aBoxSize.height() + 8;
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eMemberAlignment = %1").arg(int(eAlignment)));
        break;
    }
    // Preview placements leave the real card bounds alone.
    if (!bPreview)
        aCardBounds = QRect();
    // A zig-zag column, overlapping by 3 pixels, every second card 12 pixels
    // to the right.
    for (int i = 0; i < aListBusinessCards.size(); ++i)
    {
        aListBusinessCards.at(i)->move(QPoint(x, y), bPreview);
        // cardsBottomFor and cardHeightSum count with the same step of card height less 3, so a
        // change here must be made there too.
        y += iCardHeight - 3;
        x += (i % 2 == 0) ? 12 : -12;
    }
    // Records the box geometry, card size, count and side that the positions above follow from,
    // separately for preview and real layout.
    CardPlacement& rPlacement = aCardPlacement[bPreview ? 1 : 0];
    rPlacement.aBoxPos = aBoxPos;
    rPlacement.aBoxSize = aBoxSize;
    rPlacement.iCardWidth = iCardWidth;
    rPlacement.iCardHeight = iCardHeight;
    rPlacement.iCount = aListBusinessCards.size();
    rPlacement.eAlignment = eAlignment;
    rPlacement.bValid = true;
    layoutValuesChanged();
    QM_GUARD_END_VOID
}

// Spreads the cards along a line from their starting point to pCard, which keeps its place; null
// stands for the last card. It works on real positions, and the unnamed flag is ignored. With
// fewer than two cards there is nothing to spread.
void DepartmentControl::arrangeBusinessCardControlsStretched(bool, BusinessCardControl* pCard)
{
    QM_GUARD_BEGIN
    DepartmentGraph* pGraph = getDepartmentGraph();
    const int iCount = aListBusinessCards.size();
    if (!bShowMembers || !pGraph || !pGraph->getDepartmentsShowMembers(false) || iCount < 2)
        return;
    const MEMBER_ALIGNMENT eAlignment = whereToShowMembers(false);
    const double fCardWidth = getMinimumWidth(false) - 8;
    const double fCardHeight = getBusinessCardHeight();
    double fX = aPos.x();
    double fY = aPos.y();
    switch (eAlignment)
    {
    case MA_LEFT:
        fX = aPos.x() - (fCardWidth + 17);
        break;
    case MA_RIGHT:
        // The start is the first card's present position, not one derived from the box, so the
        // first card stays where it is.
        fX = aListBusinessCards.first()->pos(false).x();
        fY = aListBusinessCards.first()->pos(false).y();
        break;
    case MA_BELOW:
        fX = aPos.x() + 5;
        fY = aPos.y() + aSize.height() + 8;
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eMemberAlignment = %1").arg(int(eAlignment)));
        break;
    }
    if (!pCard)
        pCard = aListBusinessCards.last();
    const int iIndex = aListBusinessCards.indexOf(pCard);
    // A card that does not belong to this box moves nothing.
    if (iIndex < 0)
        return;
    const QPoint aEnd = pCard->pos(false);
    double fDX = aEnd.x() - fX;
    double fDY = aEnd.y() - fY;
    // Splits the distance into equal steps and keeps in fDY just the gap beyond a card's height.
    // If card 3 lies 300 right of and 240 below the start and cards are 40 high, fDX is 100 and
    // fDY is 40, a step of 80 down. For index 0 the whole offset is kept, which also avoids a
    // division by zero.
    if (iIndex != 0)
    {
        fDX /= iIndex;
        fDY = fDY / iIndex - fCardHeight;
    }
    // Positions are summed as doubles and rounded just for the move, so rounding errors do not add
    // up along the row.
    auto moveCard = [](BusinessCardControl* pMoved, double x, double y) {
        pMoved->moveTo(QPoint(int(std::lround(x)), int(std::lround(y))));
    };
    // Applies while the vertical step is below two card heights and the last card is the one held.
    if (fDY < fCardHeight && pCard == aListBusinessCards.last())
    {
        // A fan: the others bend out sideways toward the dragged last card.
        const double fFan = (fDX >= 0 ? 1 : -1) * pCard->size(false).width() / 6.0;
        for (int k = 0; k < iCount - 1; ++k)
        {
            moveCard(aListBusinessCards.at(k), fX, fY);
            // The first half of the steps leans out by a sixth of the card width and the rest
            // leans back. With five cards two steps go out and two come back, so the bend ends at
            // the last card, which the loop leaves out.
            fX += (k < iCount / 2) ? fDX + fFan : fDX - fFan;
            fY += fDY + fCardHeight;
        }
    }
    else
    {
        for (int k = 0; k < iCount; ++k)
        {
            BusinessCardControl* pCurrent = aListBusinessCards.at(k);
            if (pCurrent == pCard)
            {
                // For the first card the start is shifted onto it, and the later cards repeat its
                // offset. Pulled 10 right and 5 down with cards 40 high, it puts the second card
                // 20 right and 50 down from the old start.
                if (k == 0)
                {
                    fX += fDX;
                    fY += fDY;
                }
            }
            else
            {
                moveCard(pCurrent, fX, fY);
            }
            fX += fDX;
            fY += fDY + fCardHeight;
        }
    }
    // Follows the moves, since the cards may now reach further than before.
    pGraph->recalculateWorkspaceSize();
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Layout measures

int DepartmentControl::getMaxSubDepartmentX(bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment)
        return pos(bPreview).x() + size(bPreview).width();
    // Just direct sub-departments and their cards are measured, whether or not this box is open.
    // If none has a control, the result is 0.
    int iMax = 0;
    for (Department* pSub : pRepresentedDepartment->getSubDepartments().getDepartments())
    {
        DepartmentControl* pControl = pSub->getDepartmentControl();
        if (!pControl)
            continue;
        iMax = std::max({iMax, pControl->pos(bPreview).x() + pControl->size(bPreview).width(),
                         pControl->getMaxBusinessCardX(bPreview)});
    }
    return iMax;
    QM_GUARD_END(0)
}

// Staff positions alternate between two columns, and the taller one is added to the box. With a
// box of 60 and staff boxes of 40, 50 and 30, the columns are 98 and 64, giving 158. Their cards
// are not counted. A staff position itself yields 0.
int DepartmentControl::getHeightWithStaffSubDepartments(bool bPreview) const
{
    QM_GUARD_BEGIN
    if (!pRepresentedDepartment || pRepresentedDepartment->isStaffPosition())
        return 0;
    int aiColumns[2] = {0, 0};
    int iTurn = 0;
    for (Department* pSub : pRepresentedDepartment->getSubDepartments().getDepartments())
    {
        if (!pSub->isStaffPosition())
            continue;
        DepartmentControl* pControl = pSub->getDepartmentControl();
        if (pControl)
            aiColumns[iTurn] += pControl->size(bPreview).height() + 14;
        else
            QM_LOG_ERROR("pDepartment->getDepartmentControl() is NULL");
        // The side changes even when a control is missing, so the later staff positions keep their
        // columns.
        iTurn = 1 - iTurn;
    }
    return size(bPreview).height() + std::max(aiColumns[0], aiColumns[1]);
    QM_GUARD_END(22)
}

int DepartmentControl::getMaxBusinessCardX(bool bPreview)
{
    QM_GUARD_BEGIN
    const bool bCards = isShowMembers(bPreview) && !aListBusinessCards.isEmpty();
    // Without visible cards the count of 0 yields the box's own right edge; the MA_RIGHT passed
    // then is not read, which spares resolving the alignment.
    return cardsRightFor(pos(bPreview).x(), size(bPreview).width(), bCards ? aListBusinessCards.size() : 0,
                         getMinimumWidth(false), bCards ? whereToShowMembers(bPreview) : MA_RIGHT);
    QM_GUARD_END(0)
}

// For a box at 100, 160 wide, with a minimum width of 160 and three cards, the result is 432 with
// cards on the right and 272 with cards below. The 12 pixels are the zig-zag, which needs a second
// card.
int DepartmentControl::cardsRightFor(int x, int w, int iCards, int iGraphMinWidth, MEMBER_ALIGNMENT eAlignment)
{
    if (iCards <= 0)
        return x + w;
    int iRight = x + iGraphMinWidth;
    if (iCards > 1)
        iRight += 12;
    if (eAlignment == MA_RIGHT)
        iRight += w;
    return iRight;
}

int DepartmentControl::getMaxBusinessCardY(bool bPreview)
{
    // Hidden cards give 0, which drops out when the caller takes a maximum. Visible members
    // without a card give the box's bottom edge plus 8, whatever the alignment.
    QM_GUARD_BEGIN
    if (!isShowMembers(bPreview))
        return 0;
    return cardsBottomFor(pos(bPreview).y(), size(bPreview).height(), aListBusinessCards.size(),
                          getBusinessCardHeight(), whereToShowMembers(bPreview));
    QM_GUARD_END(0)
}

// For a box at 50, 60 high, with three cards of 40, the cards add 111: the result is 229 with
// cards below and 161 with cards beside the box.
int DepartmentControl::cardsBottomFor(int y, int h, int iCards, int iCardHeight, MEMBER_ALIGNMENT eAlignment)
{
    const int iBottom = y + iCards * (iCardHeight - 3);
    if (eAlignment == MA_BELOW)
        return iBottom + h + 8;
    // Beside the box the cards end at least below the box's bottom edge.
    return std::max(iBottom, y + h + 8);
}

int DepartmentControl::getBusinessCardsWidth(bool bPreview) const
{
    QM_GUARD_BEGIN
    if (!isShowMembers(bPreview) || aListBusinessCards.isEmpty())
        return 0;
    DepartmentGraph* pGraph = pDepartmentGraphWorkspace ? pDepartmentGraphWorkspace->getDepartmentGraph() : nullptr;
    // The same width that placeBusinessCardControls gives a card, without the zig-zag offset.
    return (pGraph ? pGraph->getMinDepartmentControlSize(bPreview).width() : aSize.width()) - 8;
    QM_GUARD_END(100)
}

int DepartmentControl::calculateHeightWithBusinessCardsAndStaffDepartments(bool bPreview)
{
    QM_GUARD_BEGIN
    return cardHeightSum(bPreview, 0);
    QM_GUARD_END(100)
}

// Adds up a height, not a position: the box with its cards, plus the taller of two staff columns,
// each staff box measured by the same method.
int DepartmentControl::cardHeightSum(bool bPreview, int iDepth)
{
    const int h = size(bPreview).height();
    int iHeight = h;
    if (isShowMembers(bPreview) && !aListBusinessCards.isEmpty())
    {
        const int iCards = aListBusinessCards.size() * (getBusinessCardHeight() - 3);
        // Cards below add to the box's height, while cards beside it count just where they are
        // taller. A box of 60 with three cards of 40 gives 171 or 103; with one card beside it,
        // the next line keeps it at 60.
        iHeight = whereToShowMembers(bPreview) == MA_BELOW ? h + iCards : iCards - 8;
        iHeight = std::max(iHeight, h);
    }
    // Staff positions hold no sub-departments; the depth bound only guards
    // against stored data that says otherwise.
    if (isShowSubs(bPreview) && pRepresentedDepartment && iDepth < MAX_DEPT_LEVEL)
    {
        int aiColumns[2] = {0, 0};
        int iTurn = 0;
        for (Department* pSub : pRepresentedDepartment->getSubDepartments().getDepartments())
        {
            DepartmentControl* pControl = pSub->isStaffPosition() ? pSub->getDepartmentControl() : nullptr;
            // Skipping this box keeps data that lists it as its own staff position from counting
            // it again.
            if (!pControl || pControl == this)
                continue;
            aiColumns[iTurn] += pControl->cardHeightSum(bPreview, iDepth + 1) + 10;
            iTurn = 1 - iTurn;
        }
        // The two columns stand next to each other, so the taller one sets the height.
        iHeight += std::max(aiColumns[0], aiColumns[1]);
    }
    return iHeight;
}

// Finds the x of the line between the sub-departments from positions already set, so the boxes
// must be arranged first.
int DepartmentControl::getSubDepartmentsCenter(bool bPreview, bool bStaffOnly)
{
    QM_GUARD_BEGIN
    SUB_DEPARTMENT_ALIGNMENT eAlignment = getEffectiveSubDepartmentAlignment(bPreview);
    // Staff positions stand on both sides of the middle even when the other sub-departments form a
    // row, so their line is found as for two columns.
    if (bStaffOnly && eAlignment == SDA_SIDE_BY_SIDE)
        eAlignment = SDA_TWO_COLUMNS;
    const int iMiddle = pos(bPreview).x() + (size(bPreview).width() >> 1);
    switch (eAlignment)
    {
    case SDA_SIDE_BY_SIDE:
        return iMiddle;
    case SDA_BELOW_EACH_OTHER:
        // A single column has no line between boxes; callers get 0 and not a usable x.
        return 0;
    case SDA_TWO_COLUMNS:
        if (!pRepresentedDepartment)
            return iMiddle;
        for (Department* pSub : pRepresentedDepartment->getSubDepartments().getDepartments())
        {
            DepartmentControl* pControl = pSub->getDepartmentControl();
            if (!pControl || (bStaffOnly && !pSub->isStaffPosition()))
                continue;
            // The first matching box decides, and the line lies 15 pixels from its inner edge. A
            // left box at 100, 160 wide, gives 275, as does a right box at 290.
            if (pControl->isArrangedOnTheLeftOfTheParent(bPreview))
                return pControl->pos(bPreview).x() + pControl->size(bPreview).width() + 15;
            return pControl->pos(bPreview).x() - 15;
        }
        return iMiddle;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled alignment: %1").arg(int(eAlignment)));
        return 0;
    }
    QM_GUARD_END(0)
}
