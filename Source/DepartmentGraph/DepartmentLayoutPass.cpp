// The arrangement of a whole chart on a compact copy of its boxes. The
// arrangers here follow those of the canvas (DepartmentGraphLayout.cpp)
// step by step and must place every box exactly where they do; the tests
// arrange random charts both ways and compare.

#include "DepartmentGraph/DepartmentLayoutPass.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>

// Must run before the level tables are built and before an arranger starts, since both read what
// it leaves in aiLevelHeight, aiLevelWidth and eEffective.
void DepartmentLayoutPass::computeEffectiveAlignments()
{
    // One walk over the copy for the alignments and for what the level
    // tables of both arrangements need: a large chart's copy is read once.
    std::fill(aiLevelHeight, aiLevelHeight + MAX_DEPT_LEVEL, iMinHeight);
    // The widths have one entry more than the heights, because computeXPosPerLevel goes up to and
    // including MAX_DEPT_LEVEL.
    std::fill(aiLevelWidth, aiLevelWidth + MAX_DEPT_LEVEL + 1, iMinWidth);
    // Parents come before their sub-departments, so a box that follows its
    // parent box finds the parent's answer ready.
    for (size_t i = 0; i < aNodes.size(); ++i)
    {
        Node& rNode = aNodes[i];
        // What a pass decides starts afresh.
        rNode.bMoved = false;
        rNode.eField = Node::FIELD_KEEP;
        const int iWidth = rNode.iChildCount > 0 && rNode.bShowMembers ? rNode.w + 8 : rNode.w;
        aiLevelWidth[rNode.iDepth] = std::max(aiLevelWidth[rNode.iDepth], iWidth);
        // A box's height is filed one level further down, because computeYPosPerLevel adds entry i
        // to the top of row i - 1 to get the top of row i. Boxes that are not visible add nothing
        // to the heights, though they did count for the widths above.
        const int iNext = rNode.iLevel + 1;
        if (rNode.bVisible && iNext >= 0 && iNext < MAX_DEPT_LEVEL)
        {
            const int iHeight = rNode.bShowSubs ? heightWithStaff(int(i)) : rNode.h;
            aiLevelHeight[iNext] = std::max(aiLevelHeight[iNext], iHeight);
        }
        const bool bHasSubs = rNode.iChildCount > 0;
        // A box that shows no sub-departments takes over its parent's answer. A top box has no
        // parent node and goes on to the full rule even when it is closed or has no subs.
        if ((!rNode.bShowSubs || !bHasSubs) && rNode.iParent >= 0)
        {
            rNode.eEffective = node(rNode.iParent).eEffective;
            continue;
        }
        bool bAllCollapsed = true;
        bool bAnySubHasSubs = false;
        for (int c = rNode.iFirstChild; c < rNode.iFirstChild + rNode.iChildCount; ++c)
        {
            if (node(c).iChildCount > 0)
            {
                bAnySubHasSubs = true;
                if (node(c).bShowSubs)
                    bAllCollapsed = false;
            }
        }
        // Only a top box gets here closed or without subs. The loop may have found an open
        // sub-department below a closed one, which must not count as open.
        if (!rNode.bShowSubs || !bHasSubs)
            bAllCollapsed = true;
        // The staff positions are taken off the number of sub-departments, so they do not
        // influence the choice by count.
        rNode.eEffective = DepartmentControl::effectiveAlignmentFor(SUB_DEPARTMENT_ALIGNMENT(rNode.eOwn), eGraph, bHasSubs, bAllCollapsed,
                                                                    rNode.iChildCount - rNode.iStaffChildren,
                                                                    bAnySubHasSubs);
    }
}

// ---------------------------------------------------------------------------
// Level tables

void DepartmentLayoutPass::computeYPosPerLevel()
{
    int* piY = pWorkspace->levelTops(bPreview);
    piY[0] = 8;
    // With a lowest height of 44 and iDifY at 20, the rows start at 8, 76 and 144. A single box 60
    // high in the first row moves the second row to 92 and those after it by the same 16.
    for (int i = 1; i < MAX_DEPT_LEVEL; ++i)
        piY[i] = piY[i - 1] + aiLevelHeight[i] + iDifY + 4;
}

void DepartmentLayoutPass::computeXPosPerLevel()
{
    int* piX = pWorkspace->levelLefts(bPreview);
    piX[0] = 8;
    // A column starts behind the widest box of the column before it. With widths of 120 and iDifX
    // at 15 the columns start at 8, 143 and 278.
    for (int i = 1; i <= MAX_DEPT_LEVEL; ++i)
        piX[i] = aiLevelWidth[i] < 1 ? piX[i - 1] + iMinWidth + iDifX
                                     : piX[i - 1] + aiLevelWidth[i - 1] + iDifX;
}

// ---------------------------------------------------------------------------
// The per-box rules

MEMBER_ALIGNMENT DepartmentLayoutPass::memberAlignment(int i) const
{
    const Node& rNode = node(i);
    // A top box is treated as if its parent arranged side by side. The answer also depends on
    // bLeft, so a box's side has to be settled before the extent of its cards is asked for.
    return DepartmentControl::memberAlignmentFor(
        eGraph, rNode.iParent >= 0 ? node(rNode.iParent).eEffective : SDA_SIDE_BY_SIDE, rNode.iChildCount > 0,
        rNode.bStaff, rNode.bLeft);
}

int DepartmentLayoutPass::cardsRight(int i) const
{
    const Node& rNode = node(i);
    return DepartmentControl::cardsRightFor(rNode.x, rNode.w, rNode.iCards, iGraphMinWidth,
                                            rNode.iCards > 0 ? memberAlignment(i) : MA_RIGHT);
}

int DepartmentLayoutPass::cardsBottom(int i) const
{
    const Node& rNode = node(i);
    // The callers take the maximum of this and a position of their own, so 0 means that the cards
    // claim no room.
    if (!rNode.bShowMembers)
        return 0;
    return DepartmentControl::cardsBottomFor(rNode.y, rNode.h, rNode.iCards, iCardHeight, memberAlignment(i));
}

int DepartmentLayoutPass::cardsWidth(int i) const
{
    return node(i).iCards > 0 ? iMinWidth - 8 : 0;
}

int DepartmentLayoutPass::heightWithStaff(int i) const
{
    const Node& rNode = node(i);
    // A staff position does not raise its own row. Its height is counted in the columns of its
    // parent instead.
    if (rNode.bStaff)
        return 0;
    // The staff positions fill two columns in turn and the taller column counts. Heights of 44, 44
    // and 60 give 58 + 74 = 132 and 58, so a box 44 high needs 176.
    int aiColumns[2] = {0, 0};
    int iTurn = 0;
    for (int c = rNode.iFirstChild; c < rNode.iFirstChild + rNode.iChildCount; ++c)
    {
        if (!node(c).bStaff)
            continue;
        aiColumns[iTurn] += node(c).h + 14;
        iTurn = 1 - iTurn;
    }
    return rNode.h + std::max(aiColumns[0], aiColumns[1]);
}

int DepartmentLayoutPass::heightWithCardsAndStaff(int i, int iDepth) const
{
    const Node& rNode = node(i);
    int iHeight = rNode.h;
    if (rNode.iCards > 0)
    {
        // Three cards at iCardHeight 36 take 99. Below a box 44 high that makes 143, beside it 91.
        // A single card beside the box gives 25, so the box's own 44 decides.
        const int iCards = rNode.iCards * (iCardHeight - 3);
        iHeight = memberAlignment(i) == MA_BELOW ? rNode.h + iCards : iCards - 8;
        iHeight = std::max(iHeight, rNode.h);
    }
    // Unlike heightWithStaff this goes down through staff of staff and counts their cards too;
    // iDepth starts at 0 in the caller and bounds the recursion.
    if (rNode.bShowSubs && iDepth < MAX_DEPT_LEVEL)
    {
        int aiColumns[2] = {0, 0};
        int iTurn = 0;
        for (int c = rNode.iFirstChild; c < rNode.iFirstChild + rNode.iChildCount; ++c)
        {
            if (!node(c).bStaff)
                continue;
            aiColumns[iTurn] += heightWithCardsAndStaff(c, iDepth + 1) + 10;
            iTurn = 1 - iTurn;
        }
        iHeight += std::max(aiColumns[0], aiColumns[1]);
    }
    return iHeight;
}

int DepartmentLayoutPass::subDepartmentsCenter(int i, bool bStaffOnly) const
{
    const Node& rNode = node(i);
    SUB_DEPARTMENT_ALIGNMENT eAlignment = rNode.eEffective;
    // Staff below a side by side box still stand in two columns, so their middle has to be found
    // by the two column rule.
    if (bStaffOnly && eAlignment == SDA_SIDE_BY_SIDE)
        eAlignment = SDA_TWO_COLUMNS;
    const int iMiddle = rNode.x + (rNode.w >> 1);
    switch (eAlignment)
    {
    case SDA_SIDE_BY_SIDE:
        return iMiddle;
    case SDA_BELOW_EACH_OTHER:
        return 0;
    case SDA_TWO_COLUMNS:
        for (int c = rNode.iFirstChild; c < rNode.iFirstChild + rNode.iChildCount; ++c)
        {
            const Node& rSub = node(c);
            if (bStaffOnly && !rSub.bStaff)
                continue;
            // Any one box of the columns is enough to find the middle. With the column line at 300
            // a left box ends at 270 and a right box starts at 300, and both give 285. The 15 is
            // half of the gap of 30 that arrangeSubDepartmentsInTwoColumns leaves, so the two must
            // change together.
            return rSub.bLeft ? rSub.x + rSub.w + 15 : rSub.x - 15;
        }
        return iMiddle;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled alignment: %1").arg(int(eAlignment)));
        return 0;
    }
}

int DepartmentLayoutPass::maxSubDepartmentX(int i) const
{
    const Node& rNode = node(i);
    int iMax = 0;
    for (int c = rNode.iFirstChild; c < rNode.iFirstChild + rNode.iChildCount; ++c)
        iMax = std::max({iMax, node(c).x + node(c).w, cardsRight(c)});
    return iMax;
}

LRange DepartmentLayoutPass::directSubsRange(int i) const
{
    const Node& rNode = node(i);
    // The bounds start the wrong way round. If no sub-department counts, the range stays inverted,
    // and arrangeSubsSideBySide then sets R anew in whichever branch it takes.
    int iLeft = 32000000;
    int iRight = -32000000;
    for (int c = rNode.iFirstChild; c < rNode.iFirstChild + rNode.iChildCount; ++c)
    {
        const Node& rSub = node(c);
        if (rSub.bStaff || !rSub.bVisible)
            continue;
        iLeft = std::min(iLeft, rSub.x);
        iRight = std::max(iRight, rSub.x + rSub.w);
    }
    return LRange(iLeft, iRight);
}

// Hides everything below box i but not the box itself; the arrangers set the visibility of the box
// on their own.
void DepartmentLayoutPass::hideSubDepartments(int i)
{
    if (node(i).iChildCount == 0)
        return;
    // The stack is a member shared by all calls, so it is emptied first. It replaces recursion and
    // keeps its memory from call to call.
    aStack.clear();
    aStack.push_back(i);
    while (!aStack.empty())
    {
        const Node& rNode = node(aStack.back());
        aStack.pop_back();
        for (int c = rNode.iFirstChild; c < rNode.iFirstChild + rNode.iChildCount; ++c)
        {
            node(c).bVisible = false;
            if (node(c).iChildCount > 0)
                aStack.push_back(c);
        }
    }
}

// Moves the box alone. Its sub-departments and its field stay where they are, so whoever moves a
// box late has to place the field afterwards.
void DepartmentLayoutPass::move(int i, int x, int y)
{
    Node& rNode = node(i);
    rNode.x = x;
    rNode.y = y;
    rNode.bMoved = true;
}

void DepartmentLayoutPass::placeFieldBelow(int i)
{
    Node& rNode = node(i);
    if (rNode.iChildCount == 0)
    {
        rNode.eField = Node::FIELD_DELETE;
        return;
    }
    rNode.eField = Node::FIELD_PLACE;
    // Worked out from the box's present place, so this has to follow its last move. A box at 100,
    // 76 of size 120 by 44 gets its field at 154, 125 when iDifY is 20.
    rNode.iFieldX = rNode.x + (rNode.w >> 1) - 6;
    rNode.iFieldY = rNode.y + rNode.h + (iDifY >> 1) - 5;
}

// ---------------------------------------------------------------------------
// The arrangers

void DepartmentLayoutPass::arrange()
{
    // The level table has to be filled before the arranger runs, because the arranger asks the
    // workspace for row tops or column lefts while it places boxes. A parent of -1 stands for the
    // root, which has no node.
    switch (eGraph)
    {
    case DGA_SIDE_BY_SIDE:
    case DGA_MIXED:
        computeYPosPerLevel();
        arrangeSubsMixed(-1, 8, 8, 0);
        break;
    case DGA_BELOW_EACH_OTHER:
        computeXPosPerLevel();
        arrangeSubsOneBelowEachOther(-1, 8, 8, 0);
        break;
    default:
        break;
    }
}

LRange DepartmentLayoutPass::arrangeSubsMixed(int iParent, int x, int y, int iLevel)
{
    if (iParent >= 0 && !node(iParent).bShowSubs)
    {
        hideSubDepartments(iParent);
        return LRange();
    }
    if (iLevel > MAX_DEPT_LEVEL)
    {
        QM_LOG_WARN(QStringLiteral("iLevel == %L1. Set to 0.").arg(iLevel));
        return LRange(x, x);
    }
    const SUB_DEPARTMENT_ALIGNMENT eAlignment = iParent >= 0 ? node(iParent).eEffective : SDA_SIDE_BY_SIDE;
    switch (eAlignment)
    {
    case SDA_SIDE_BY_SIDE:
        return arrangeSubsSideBySide(iParent, x, y, iLevel);
    case SDA_BELOW_EACH_OTHER:
    {
        const Node& rParent = node(iParent);
        // The first sub-department has to clear several things at once: the y asked for, the row
        // above, the real bottom of the parent, which may stand lower than its row, and the
        // parent's cards.
        const int y0 =
            std::max({y, rParent.h + pWorkspace->getYPosForThisLevel(iLevel - 1, bPreview) + iDifY,
                      rParent.y + rParent.h + iDifY, cardsBottom(iParent) + iDifY});
        // The column is indented to 15 right of the parent's middle: for a parent 120 wide at x
        // 100 it starts at 175.
        arrangeSubsOneBelowEachOther(iParent, x + (rParent.w >> 1) + 15, y0, iLevel);
        const int iRight = std::max({maxSubDepartmentX(iParent) + iDifX, cardsRight(iParent) + iDifX,
                                     x + node(iParent).w + iDifX});
        return LRange(x, iRight);
    }
    case SDA_TWO_COLUMNS:
    {
        const int y0 =
            std::max(y, pWorkspace->getYPosForThisLevel(iLevel - 1, bPreview) + 4 + node(iParent).h + iDifY);
        const LRange aRange = arrangeSubDepartmentsInTwoColumns(x, x, y0, iParent, false);
        return LRange(aRange.iFirst, std::max(x, aRange.iLast));
    }
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled alignment: %1").arg(int(eAlignment)));
        return LRange();
    }
}

// Places a row from left to right. An open box is first put at the next free place, then
// everything below it is arranged, and only then is the box moved to suit the width its
// sub-departments took.
LRange DepartmentLayoutPass::arrangeSubsSideBySide(int iParent, int x, int y, int iLevel)
{
    // X is where the next box may start, R the right end that is reported to the caller.
    int X = x;
    int R = x;
    int iThisLevel = iLevel;
    if (iThisLevel > MAX_DEPT_LEVEL)
    {
        QM_LOG_WARN(QStringLiteral("iLevel == %L1. Set to 0.").arg(iThisLevel));
        iThisLevel = 0;
    }
    const int iParentActLevel = iParent >= 0 ? node(iParent).iActLevel : iRootActLevel;
    const int iFirst = iParent >= 0 ? node(iParent).iFirstChild : 0;
    const int iEnd = iFirst + (iParent >= 0 ? node(iParent).iChildCount : iTopCount);
    for (int s = iFirst; s < iEnd; ++s)
    {
        if (node(s).bStaff)
            continue;
        // A desired level can push a box further down but never up to its parent's level or above.
        // With the parent at 4, a box of depth 2 without a desired level gets 5. It is stored
        // before the sub-departments are arranged, as they compare with it.
        int iActLevel = std::max(node(s).iDepth, node(s).iDesired);
        if (iActLevel <= iParentActLevel)
            iActLevel = iParentActLevel + 1;
        node(s).iActLevel = iActLevel;
        const int yPos = std::max(pWorkspace->getYPosForThisLevel(iActLevel, bPreview), y);
        const int w = node(s).w;

        if (node(s).iChildCount == 0 || !node(s).bShowSubs)
        {
            hideSubDepartments(s);
            move(s, X, yPos);
            X += w + iDifX;
            node(s).bVisible = true;
            R = std::max(R, X);
        }
        else
        {
            // A provisional place, needed because the arrangers below read this box's position and
            // cards to find room for the sub-departments.
            move(s, X, yPos);
            // The box's cards and staff columns are counted in, so that the sub-departments start
            // below them. A plain box 44 high at 76 gives 76 + 5 + 44 + 20 = 145.
            const int ySub = std::max(y, yPos + 5 + heightWithCardsAndStaff(s, 0) + iDifY);
            const LRange aSubRange = arrangeSubsMixed(s, X, ySub, iThisLevel + 1);
            LRange aDirect = directSubsRange(s);
            // Shifts the range as a whole, keeping its width; no box moves here.
            if (aDirect.iFirst < x)
            {
                aDirect.iLast += x - aDirect.iFirst;
                aDirect.iFirst = x;
            }
            R = aDirect.iLast;
            const SUB_DEPARTMENT_ALIGNMENT eAlignment = node(s).eEffective;
            switch (eAlignment)
            {
            case SDA_SIDE_BY_SIDE:
            {
                if (w < std::abs(aSubRange.iLast - aSubRange.iFirst))
                {
                    // Centres the box over its direct sub-departments. For subs from 100 to 500
                    // and a width of 120 this is 500 - 60 - 200 = 240, which puts the box's middle
                    // at 300. The box only ever moves to the right, so it cannot run into its left
                    // neighbour.
                    const int nx = R - (w >> 1) - (std::abs(R - aDirect.iFirst) >> 1);
                    if (nx > X)
                    {
                        move(s, nx, yPos);
                        X = std::max(nx + w, aSubRange.iLast);
                    }
                }
                X = std::max(X, aSubRange.iLast);
                const int ys = std::max(pWorkspace->getYPosForThisLevel(iActLevel, bPreview) + 10 + node(s).h,
                                        cardsBottom(s));
                const LRange aStaff =
                    arrangeSubDepartmentsInTwoColumns(node(s).x + (w >> 1) + 15, aSubRange.iFirst, ys, s, true);
                if (aStaff.isEmpty())
                {
                    R = X;
                }
                else
                {
                    // If a wide left column pushed the line further right, the box follows it;
                    // otherwise this leaves the box where it stands.
                    move(s, subDepartmentsCenter(s, true) - (w >> 1), node(s).y);
                    X = std::max(X, aStaff.iLast);
                    R = X;
                }
                break;
            }
            case SDA_BELOW_EACH_OTHER:
            {
                move(s, X, yPos);
                int iRight = std::max(X + w, aSubRange.iLast);
                if (iParent >= 0)
                    iRight = std::max(iRight, cardsRight(iParent) + iDifX);
                if (iRight > X)
                    X = iRight;
                R = X;
                break;
            }
            case SDA_TWO_COLUMNS:
            {
                // The columns are already placed, so the box goes above the gap between them, but
                // not left of the next free place.
                const int nx = std::max(X, subDepartmentsCenter(s, false) - (w >> 1));
                move(s, nx, yPos);
                X = std::max(nx + w, aSubRange.iLast);
                if (iParent >= 0)
                    X = std::max(X, cardsRight(iParent) + iDifX);
                R = X;
                break;
            }
            default:
                QM_LOG_WARN(QStringLiteral("Unhandled alignment: %1").arg(int(eAlignment)));
                R = X;
                break;
            }
            node(s).bVisible = true;
        }

        // Needs the final x of the box, so it comes after the switch. Cards that reach further
        // right than the box and its subs push the next box along.
        const int iCardsRight = cardsRight(s) + iDifX;
        if (R < iCardsRight)
        {
            X = iCardsRight;
            R = iCardsRight;
        }
        placeFieldBelow(s);
    }
    return LRange(x, R);
}

// Returns the y at which the next box below may start, which is how a whole subtree pushes its
// followers down.
int DepartmentLayoutPass::arrangeSubsOneBelowEachOther(int iParent, int x, int y, int iLevel)
{
    if (iLevel > MAX_DEPT_LEVEL)
    {
        QM_LOG_WARN(QStringLiteral("iLevel == %L1. Set to 0.").arg(iLevel));
        return y;
    }
    // In a chart that is arranged below each other throughout, boxes of one level line up in the
    // level's column; in a mixed chart the indent given by the caller is used alone.
    int xBox = x;
    if (eGraph == DGA_BELOW_EACH_OTHER)
        xBox = std::max(xBox, pWorkspace->getXPosForThisLevel(iLevel, bPreview));
    const int iFieldColumn = pWorkspace->getXPosForThisLevel(iLevel + 1, bPreview) - 5 - (iDifX >> 1);
    const int iFirst = iParent >= 0 ? node(iParent).iFirstChild : 0;
    const int iEnd = iFirst + (iParent >= 0 ? node(iParent).iChildCount : iTopCount);
    int yRun = y;
    // The staff positions first, then the others.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        for (int s = iFirst; s < iEnd; ++s)
        {
            if (node(s).bStaff != (iRound == 0))
                continue;
            move(s, xBox, yRun);
            node(s).bVisible = true;
            // The level here is the plain nesting depth; a desired level plays no part in this
            // arrangement.
            node(s).iActLevel = iLevel;
            const bool bHasSubs = node(s).iChildCount > 0;
            const int w = node(s).w;
            const int h = node(s).h;
            if (node(s).bShowSubs && bHasSubs)
            {
                // The first sub-department starts at the same height as its parent, one column to
                // the right, so yRun is handed on unchanged.
                yRun = arrangeSubsOneBelowEachOther(s, xBox + w + iDifX, yRun, iLevel + 1);
            }
            else
            {
                hideSubDepartments(s);
                yRun += h + iDifY;
            }
            yRun = std::max(yRun, cardsBottom(s));
            Node& rNode = node(s);
            if (bHasSubs)
            {
                rNode.eField = Node::FIELD_PLACE;
                // The field stands right of the box at half its height, lined up for the whole
                // level. With the next column at 143 and a box 120 wide at 8, the column gives 131
                // and the box 130, so 131 is taken.
                rNode.iFieldX = std::max(iFieldColumn, rNode.x + w + (iDifX >> 1) - 5);
                rNode.iFieldY = rNode.y + (h >> 1) - 6;
            }
            else if (!bPreview)
            {
                // In the preview a box without subs keeps FIELD_KEEP, unlike in placeFieldBelow,
                // which asks for the deletion in both value sets.
                rNode.eField = Node::FIELD_DELETE;
            }
        }
    }
    return yRun;
}

LRange DepartmentLayoutPass::arrangeSubDepartmentsInTwoColumns(int x1, int x2, int y, int iParent, bool bStaffOnly)
{
    const Node& rParent = node(iParent);
    if (bStaffOnly && rParent.iStaffChildren == 0)
        return LRange();
    const int iFirst = rParent.iFirstChild;
    const int iEnd = iFirst + rParent.iChildCount;
    const int iCount = bStaffOnly ? rParent.iStaffChildren : rParent.iChildCount;
    // A single department stands in the right column, at the column line.
    const bool bFirstLeft = iCount != 1;
    // Visits the departments of the columns in their order: the staff
    // positions first, then the others unless bStaffOnly.
    auto forEachInColumns = [&](auto aVisit) {
        // The count runs on from the staff to the others, so the sides keep alternating: three
        // staff positions stand left, right, left, and the first of the others then goes to the
        // right.
        int k = 0;
        for (int iRound = 0; iRound < (bStaffOnly ? 1 : 2); ++iRound)
            for (int s = iFirst; s < iEnd; ++s)
                if (node(s).bStaff == (iRound == 0))
                    aVisit(s, (k++ % 2 == 0) == bFirstLeft);
    };

    int iColumnLine = std::max(x1, x2);
    // A first round only settles the sides and the column line. The line depends on the widest
    // left box, so no box can be placed until all of them have been seen.
    forEachInColumns([&](int s, bool bLeft) {
        node(s).bLeft = bLeft;
        // Leaves room for a left box with its cards. With x2 at 8, a width of 120 and cards of 112
        // the line is at 285 and the box at 135, which keeps 127 free on its left for the cards
        // and iDifX.
        if (bLeft)
            iColumnLine = std::max(iColumnLine, node(s).w + cardsWidth(s) + iDifX + x2 + 30);
    });

    // Each column grows on its own, so a tall box or a long list of cards on one side does not
    // push the other side down.
    int iLeftHeight = y;
    int iRightHeight = y;
    int iMinX = 5000;
    int iMaxX = -5000;
    forEachInColumns([&](int s, bool bLeft) {
        const int w = node(s).w;
        const int h = node(s).h;
        if (bLeft)
        {
            move(s, iColumnLine - w - 30, iLeftHeight);
            node(s).bLeft = true;
            node(s).bVisible = true;
            iLeftHeight = std::max(iLeftHeight + h + 10, cardsBottom(s) + 10);
            iMinX = std::min(iMinX, node(s).x);
        }
        else
        {
            move(s, iColumnLine, iRightHeight);
            node(s).bLeft = false;
            node(s).bVisible = true;
            iRightHeight = std::max(iRightHeight + h + 10, cardsBottom(s) + 10);
            iMaxX = std::max({iMaxX, cardsRight(s), iColumnLine + w});
        }
        placeFieldBelow(s);
    });
    if (iCount == 0)
        return LRange();
    return LRange(iMinX, iMaxX + iDifX);
}
