// The level-by-level layout of the chart: where every box, every
// expand/collapse field and so every member card stands, in the graph's
// values or in the preview's. Each arrangement visits every box a constant
// number of times; the level tables are fixed arrays.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "DepartmentGraph/DepartmentLayoutPass.h"
#include "DepartmentGraph/OnOffField.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
// Sets a flag for the life of a scope and puts the old value back.
class FlagScope
{
public:
    // The flag has to outlive this object, because only its address is kept. The old value is read
    // in the initialiser list, before the body overwrites the flag.
    FlagScope(bool* pNewFlag, bool bValue) : pFlag(pNewFlag), bOld(*pNewFlag) { *pFlag = bValue; }
    // Runs on every way out of the block, early returns included. Nested scopes on one flag unwind
    // to the outermost old value.
    ~FlagScope() { *pFlag = bOld; }
    // Not copyable: a second object would write the old value back at its own end, while the first
    // scope is still open.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool* pFlag;
    bool bOld;
};

// The sub-departments of a department in the order of a column: the staff
// positions first, then the others unless bStaffOnly.
QList<Department*> staffFirst(Department* pDepartment, bool bStaffOnly)
{
    // Within each of the two groups the stored order is kept. With the sub-departments A, S1, B,
    // S2, where S1 and S2 are staff positions, the result is S1, S2, A, B, or just S1, S2 with
    // bStaffOnly.
    QList<Department*> aList;
    const QList<Department*>& rSubs = pDepartment->getSubDepartments().getDepartments();
    for (Department* pSub : rSubs)
        if (pSub->isStaffPosition())
            aList.append(pSub);
    if (!bStaffOnly)
        for (Department* pSub : rSubs)
            if (!pSub->isStaffPosition())
                aList.append(pSub);
    return aList;
}
} // namespace

// Only whether pPreview is null matters here: null arranges the chart's values, anything else the
// preview's. A preview is never put off, even while the chart is busy.
bool DepartmentGraphWorkspace::arrange(DepartmentGraphPreview* pPreview, bool bResize)
{
    // A busy chart (several departments deleted or moved in one command)
    // arranges once when the command is done.
    if (!pPreview && iBusy > 0)
    {
        // Only the placing is put off. The cards are still resized at once when asked for, and the
        // result tells whether that worked; without bResize it is true.
        bArrangePending = true;
        return !bResize || resizeBusinessCards();
    }
    return arrangeValues(pPreview != nullptr, bResize);
}

// Returns false as long as no compact arrangement has created the layout pass.
bool DepartmentGraphWorkspace::layoutBoxChanged(DepartmentControl* pControl)
{
    return pLayoutPass && pLayoutPass->boxChanged(pControl);
}

// The result reports how the resizing of the cards went; it stays true when no resizing was asked
// for. An alignment that is not handled gives false before any box is placed.
bool DepartmentGraphWorkspace::arrangeValues(bool bPreview, bool bResize)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // Filled only for the chart. A preview leaves it empty and never reads it.
    QRect aCovered;
    // Sizes come before positions: the level tables and the arrangers all work from the current
    // box sizes.
    if (bResize)
    {
        AppWin::showWait(tr("Resizing department symbols..."));
        bResult = resizeBusinessCards();
    }
    AppWin::showWait(tr("Arranging department symbols..."));
    {
        // The flag is up only for this block, so it already has its old value again when the
        // canvas is updated and resized further down.
        const FlagScope aArranging(&bArranging, true);
        ++iArrangementPass;
        // The expand level holds for the boxes below a closed one too, so
        // that opening such a box later shows one more level, not its whole
        // sub-tree.
        if (iExpandLevel >= 0)
            for (DepartmentControl* pControl : aListDepartmentControls)
                pControl->presetShowSubDepartments(getLevel(pControl, false) < iExpandLevel, bPreview);
        const ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment = getAlignment(bPreview);
        if (eAlignment != DGA_SIDE_BY_SIDE && eAlignment != DGA_MIXED && eAlignment != DGA_BELOW_EACH_OTHER)
        {
            // This way out skips the common end of the method, so it has to end the wait display
            // itself.
            QM_LOG_ERROR(QStringLiteral("Unhandled eAlignment: %1").arg(int(eAlignment)));
            AppWin::endWait();
            return false;
        }
        // Created at the first compact arrangement and then kept for later ones.
        if (bCompactLayout && !pLayoutPass)
            pLayoutPass = std::make_unique<DepartmentLayoutPass>(this);
        // The && keeps pLayoutPass from being used when the compact layout is off and the pass may
        // not exist. If gather() declines, the level-by-level arrangers below take over, and the
        // member records which of the two ways was taken.
        bLastArrangementCompact = bCompactLayout && pLayoutPass->gather(bPreview, iArrangementPass);
        if (bLastArrangementCompact)
        {
            pLayoutPass->arrange();
            pLayoutPass->writeBack();
            if (!bPreview)
                aCovered = pLayoutPass->coveredRect();
        }
        else
        {
            // Side by side and mixed share one arranger, since arrangeSubsMixed chooses the
            // arrangement again for each department. In both branches the level table must be
            // computed first, because the arrangers read it while they place the boxes.
            if (eAlignment == DGA_BELOW_EACH_OTHER)
            {
                computeXPosPerLevel(bPreview);
                arrangeSubsOneBelowEachOther(&aRootDepartment, 8, 8, 0, bPreview);
            }
            else
            {
                computeYPosPerLevel(bPreview);
                arrangeSubsMixed(&aRootDepartment, 8, 8, 0, bPreview);
            }
            // Measured while the pass still holds what the boxes computed
            // about their sub-departments: the extent asks every box where
            // its cards stand.
            if (!bPreview)
                aCovered = computeSizeCoveredByObjects(false, false);
        }
    }
    // A preview arrangement must never change the chart on screen: the
    // canvas keeps its place and size.
    if (!bPreview)
    {
        update();
        if (!isAnythingVisible())
            scrollToMakeVisible();
        resizeToCover(aCovered);
        if (pDepartmentGraph)
            pDepartmentGraph->setScrollBarRanges();
    }
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Level tables

void DepartmentGraphWorkspace::computeYPosPerLevel(bool bPreview)
{
    // Computes the top of each row. Heights are stored one index further down: aiHeight[i] is the
    // tallest visible box of level i - 1, so that the top of row i can be built from the height of
    // the row above it.
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        return;
    }
    const int iMinHeight = pDepartmentGraph->getMinDepartmentControlSize(bPreview).height();
    const int iDifY = pDepartmentGraph->getDifY(bPreview);
    int aiHeight[MAX_DEPT_LEVEL];
    std::fill(aiHeight, aiHeight + MAX_DEPT_LEVEL, iMinHeight);
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        if (!pControl->isVisible(bPreview))
            continue;
        const int iNext = pControl->getLevel() + 1;
        // A box on the last level has no row below it in the table, so its height moves nothing.
        if (iNext < 0 || iNext >= MAX_DEPT_LEVEL)
            continue;
        // An open box counts with its staff sub-departments, as they stand between it and the next
        // row. A closed one counts with its own height only.
        const int iHeight = pControl->isShowSubs(bPreview) ? pControl->getHeightWithStaffSubDepartments(bPreview)
                                                           : pControl->size(bPreview).height();
        aiHeight[iNext] = std::max(aiHeight[iNext], iHeight);
    }
    int* piY = levelTops(bPreview);
    piY[0] = 8;
    // Example with a minimum height of 40, iDifY 20 and a tallest box of 60 on level 0:
    // aiHeight[1] is 60, so piY[1] = 8 + 60 + 20 + 4 = 92. If level 1 has only minimum boxes,
    // piY[2] = 92 + 40 + 20 + 4 = 156.
    for (int i = 1; i < MAX_DEPT_LEVEL; ++i)
        piY[i] = piY[i - 1] + aiHeight[i] + iDifY + 4;
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::computeXPosPerLevel(bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pDepartmentGraph)
    {
        QM_LOG_NULL(pDepartmentGraph);
        return;
    }
    const int iMinWidth = pDepartmentGraph->getMinDepartmentControlSize(bPreview).width();
    const int iDifX = pDepartmentGraph->getDifX(bPreview);
    // One entry more than in the table of heights, because levels up to and including
    // MAX_DEPT_LEVEL get a column. Starting from the minimum width keeps levels without boxes from
    // collapsing.
    int aiWidth[MAX_DEPT_LEVEL + 1];
    std::fill(aiWidth, aiWidth + MAX_DEPT_LEVEL + 1, iMinWidth);
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        const int iLevel = getLevel(pControl, false);
        // Here the level is the plain depth of the box. The desired level is left out, as the
        // arranger that uses these columns goes by depth as well.
        if (iLevel < 0 || iLevel > MAX_DEPT_LEVEL)
            continue;
        int iWidth = pControl->size(bPreview).width();
        if (pControl->hasSubDepartment() && pControl->isShowMembers(bPreview))
            iWidth += 8;
        aiWidth[iLevel] = std::max(aiWidth[iLevel], iWidth);
    }
    int* piX = levelLefts(bPreview);
    piX[0] = 8;
    // A column starts where the one before it ends. With a minimum width of 100, iDifX 15 and a
    // widest box of 140 on level 0, piX[1] = 8 + 140 + 15 = 163, and after a level of minimum
    // boxes piX[2] = 163 + 100 + 15 = 278.
    for (int i = 1; i <= MAX_DEPT_LEVEL; ++i)
        piX[i] = aiWidth[i] < 1 ? piX[i - 1] + iMinWidth + iDifX : piX[i - 1] + aiWidth[i - 1] + iDifX;
    QM_GUARD_END_VOID
}

int DepartmentGraphWorkspace::getYPosForThisLevel(int iLevel, bool bPreview) const
{
    if (iLevel < 0)
    {
        QM_LOG_ERROR(QStringLiteral("iLevel < 0. (iLevel == %L1)").arg(iLevel));
        return 0;
    }
    // Boxes may lie deeper than the table reaches. The 0 returned then loses against the running y
    // in the std::max of arrangeSubsSideBySide, so such a box is placed by what stands above it.
    if (iLevel >= MAX_DEPT_LEVEL)
    {
        QM_LOG_DEBUG(QStringLiteral("iLevel >= MAX_DEPT_LEVEL. (iLevel == %L1)").arg(iLevel));
        return 0;
    }
    return levelTops(bPreview)[iLevel];
}

int DepartmentGraphWorkspace::getXPosForThisLevel(int iLevel, bool bPreview) const
{
    if (iLevel < 0)
    {
        QM_LOG_ERROR(QStringLiteral("iLevel < 0. (iLevel == %L1)").arg(iLevel) + QStringLiteral(")"));
        return 0;
    }
    if (iLevel > MAX_DEPT_LEVEL + 1)
    {
        QM_LOG_DEBUG(QStringLiteral("iLevel > MAX_DEPT_LEVEL + 1. (iLevel == %L1)").arg(iLevel));
        return 0;
    }
    return levelLefts(bPreview)[iLevel];
}

int DepartmentGraphWorkspace::getLevel(DepartmentControl* pDepartmentControl, bool bWithDesiredLevel) const
{
    QM_GUARD_BEGIN
    if (!pDepartmentControl)
        return 0;
    int iCount = pDepartmentControl->getBoxDepth();
    // The desired level can push a box further down but never lift it above its depth: depth 2
    // with desired level 4 gives 4, with desired level 1 it stays 2.
    if (bWithDesiredLevel)
        iCount = std::max(iCount, pDepartmentControl->getDesiredHierarchicalLevel());
    return iCount;
    QM_GUARD_END(0)
}

// ---------------------------------------------------------------------------
// The arrangers

void DepartmentGraphWorkspace::applyExpandLevel(DepartmentControl* pControl, int iLevel, bool bPreview)
{
    // A negative expand level leaves each box open or closed as it is. With an expand level of 2,
    // boxes on levels 0 and 1 are opened and those from level 2 on are closed.
    if (iExpandLevel >= 0)
        pControl->setShowSubDepartments(iLevel < iExpandLevel, bPreview);
}

void DepartmentGraphWorkspace::placeFieldBelow(DepartmentControl* pControl, Department* pDepartment, bool bPreview)
{
    // The box must already stand at its final place, because the field is positioned from it and
    // does not follow later moves made here.
    if (pDepartment->getSubDepartments().isEmpty())
    {
        pControl->deleteOnOffField();
        return;
    }
    const QPoint aPos = pControl->pos(bPreview);
    const QSize aSize = pControl->size(bPreview);
    const int iDifY = pDepartmentGraph ? pDepartmentGraph->getDifY(bPreview) : 20;
    // The field sits under the middle of the box, about halfway down the gap. For a box at (100,
    // 50) of 120 x 40 with iDifY 20 it goes to (100 + 60 - 6, 50 + 40 + 10 - 5) = (154, 95).
    pControl->createOnOffField()->move(
        QPoint(aPos.x() + (aSize.width() >> 1) - 6, aPos.y() + aSize.height() + (iDifY >> 1) - 5), bPreview);
}

LRange DepartmentGraphWorkspace::arrangeSubsMixed(Department* pParentDepartment, int x, int y, int iLevel,
                                                  bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pParentDepartment)
    {
        QM_LOG_NULL(pParentDepartment);
        return LRange();
    }
    // The root department is only the holder of the top boxes and is treated as having no box of
    // its own. It is therefore never closed and always lays out its departments side by side.
    const bool bRoot = pParentDepartment == &aRootDepartment;
    DepartmentControl* pControl = bRoot ? nullptr : pParentDepartment->getDepartmentControl();
    // Nothing below a closed box gets a position; its sub-tree is hidden and takes up no range.
    if (pControl && !pControl->isShowSubs(bPreview))
    {
        pControl->hideSubDepartments(bPreview);
        return LRange();
    }
    if (iLevel > MAX_DEPT_LEVEL)
    {
        QM_LOG_WARN(QStringLiteral("iLevel == %L1. Set to 0.").arg(iLevel));
        return LRange(x, x);
    }
    const SUB_DEPARTMENT_ALIGNMENT eAlignment =
        pControl ? pControl->getEffectiveSubDepartmentAlignment(bPreview) : SDA_SIDE_BY_SIDE;
    // Without a control the alignment is always SDA_SIDE_BY_SIDE, which is why the two other
    // arrangements can use pControl unchecked.
    switch (eAlignment)
    {
    case SDA_SIDE_BY_SIDE:
        return arrangeSubsSideBySide(pParentDepartment, pControl, x, y, iLevel, bPreview);
    case SDA_BELOW_EACH_OTHER:
    {
        const int iDifX = pDepartmentGraph ? pDepartmentGraph->getDifX(bPreview) : 15;
        const int iDifY = pDepartmentGraph ? pDepartmentGraph->getDifY(bPreview) : 20;
        const QPoint aPos = pControl->pos(bPreview);
        const QSize aSize = pControl->size(bPreview);
        // The column starts below whatever reaches lowest: the y handed in, the box measured from
        // its row, the box where it really stands, or its member cards.
        const int y0 = std::max({y, aSize.height() + getYPosForThisLevel(iLevel - 1, bPreview) + iDifY,
                                 aPos.y() + aSize.height() + iDifY, pControl->getMaxBusinessCardY(bPreview) + iDifY});
        // The column is indented to 15 right of the middle of the parent box: with x 100 and a
        // width of 120 it starts at 175.
        arrangeSubsOneBelowEachOther(pParentDepartment, x + (aSize.width() >> 1) + 15, y0, iLevel, bPreview);
        // The gap iDifX is already part of the right end, so the caller can start the next sibling
        // exactly there.
        const int iRight = std::max({pControl->getMaxSubDepartmentX(bPreview) + iDifX,
                                     pControl->getMaxBusinessCardX(bPreview) + iDifX, x + aSize.width() + iDifX});
        return LRange(x, iRight);
    }
    case SDA_TWO_COLUMNS:
    {
        const int iDifY = pDepartmentGraph ? pDepartmentGraph->getDifY(bPreview) : 20;
        const int y0 = std::max(y, getYPosForThisLevel(iLevel - 1, bPreview) + 4 +
                                       pControl->size(bPreview).height() + iDifY);
        // Both column arguments are x, so the columns open to the right of it. Staff positions and
        // other departments are placed together here, staff first.
        const LRange aRange = arrangeSubDepartmentsInTwoColumns(x, x, y0, pParentDepartment, false, bPreview);
        return LRange(aRange.iFirst, std::max(x, aRange.iLast));
    }
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled alignment: %1").arg(int(eAlignment)));
        return LRange();
    }
    QM_GUARD_END(LRange())
}

LRange DepartmentGraphWorkspace::arrangeSubsSideBySide(Department* pParentDepartment,
                                                       DepartmentControl* pParentControl, int x, int y, int iLevel,
                                                       bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pParentDepartment)
    {
        QM_LOG_NULL(pParentDepartment);
        return LRange();
    }
    const int iDifX = pDepartmentGraph ? pDepartmentGraph->getDifX(bPreview) : 15;
    const int iDifY = pDepartmentGraph ? pDepartmentGraph->getDifY(bPreview) : 20;
    // X is where the next sibling starts, R the right end reported to the caller. Both include the
    // gap behind the last box.
    int X = x;
    int R = x;
    int iThisLevel = iLevel;
    if (iThisLevel > MAX_DEPT_LEVEL)
    {
        QM_LOG_WARN(QStringLiteral("iLevel == %L1. Set to 0.").arg(iThisLevel));
        iThisLevel = 0;
    }
    const int iParentActLevel = pParentDepartment->getActLevel(bPreview);
    // Copied: the arrangement changes no list, but a department must not be
    // able to pull the list from under the loop.
    const QList<Department*> aListSubs = pParentDepartment->getSubDepartments().getDepartments();
    for (Department* pSub : aListSubs)
    {
        // Staff positions do not stand in the row. Those of an open side-by-side department are
        // placed further down, in two columns under its box.
        DepartmentControl* pControl = pSub->isStaffPosition() ? nullptr : pSub->getDepartmentControl();
        if (!pControl)
            continue;

        int iActLevel = getLevel(pControl, true);
        // A box must stand at least one row below its parent, which may itself have been pushed
        // down by a desired level: with the parent on level 3, a box of depth 2 goes to level 4.
        // The level is stored before the recursion, which reads it as the parent level of the next
        // row.
        if (iActLevel <= iParentActLevel)
            iActLevel = iParentActLevel + 1;
        pSub->setActLevel(iActLevel, bPreview);
        // Must come before isShowSubs() is asked below, as it may open or close the box.
        applyExpandLevel(pControl, iThisLevel, bPreview);
        const int yPos = std::max(getYPosForThisLevel(iActLevel, bPreview), y);

        if (pSub->getSubDepartments().isEmpty() || !pControl->isShowSubs(bPreview))
        {
            pControl->hideSubDepartments(bPreview);
            pControl->move(QPoint(X, yPos), bPreview);
            X += pControl->size(bPreview).width() + iDifX;
            pControl->setVisible(true, bPreview);
            R = std::max(R, X);
        }
        else
        {
            // A provisional place. The sub-departments are arranged from the position of this box,
            // so it has to be set before the recursion; most cases below move the box again once
            // the sub-tree's extent is known.
            pControl->move(QPoint(X, yPos), bPreview);
            const int ySub = std::max(
                y, yPos + 5 + pControl->calculateHeightWithBusinessCardsAndStaffDepartments(bPreview) + iDifY);
            const LRange aSubRange = arrangeSubsMixed(pSub, X, ySub, iThisLevel + 1, bPreview);
            // aSubRange spans the whole sub-tree and decides where the next sibling may start;
            // aDirect spans only the boxes directly below and decides where this box is centred.
            LRange aDirect = getDirectSubsRangeMixed(pSub, bPreview);
            if (aDirect.iFirst < x)
            {
                aDirect.iLast += x - aDirect.iFirst;
                aDirect.iFirst = x;
            }
            R = aDirect.iLast;
            const int w = pControl->size(bPreview).width();
            const SUB_DEPARTMENT_ALIGNMENT eAlignment = pControl->getEffectiveSubDepartmentAlignment(bPreview);
            switch (eAlignment)
            {
            case SDA_SIDE_BY_SIDE:
            {
                // A box at least as wide as its sub-tree stays at the running x. Otherwise, with
                // direct sub-departments from 100 to 500 and a width of 120, nx = 500 - 60 - 200 =
                // 240, which puts the middle of the box at 300.
                if (w < std::abs(aSubRange.iLast - aSubRange.iFirst))
                {
                    // Centred over its direct sub-departments, not over the
                    // whole sub-tree.
                    const int nx = R - (w >> 1) - (std::abs(R - aDirect.iFirst) >> 1);
                    // The box only ever moves right. Going left of X would push it over the
                    // sibling placed before it.
                    if (nx > X)
                    {
                        pControl->move(QPoint(nx, yPos), bPreview);
                        X = std::max(nx + w, aSubRange.iLast);
                    }
                }
                // The next sibling starts right of this sub-tree also when
                // the box stays at the running x; otherwise a sub-tree that
                // reaches right of its direct sub-departments (a column of
                // sub-departments, cards, staff positions) would run under
                // its neighbour.
                X = std::max(X, aSubRange.iLast);
                const int ys = std::max(getYPosForThisLevel(iActLevel, bPreview) + 10 +
                                            pControl->size(bPreview).height(),
                                        pControl->getMaxBusinessCardY(bPreview));
                const QPoint aBoxPos = pControl->pos(bPreview);
                // Done after the centring, because the column line starts from the final middle of
                // the box. The start of the sub-tree is the left limit for the left column.
                const LRange aStaff = arrangeSubDepartmentsInTwoColumns(aBoxPos.x() + (w >> 1) + 15,
                                                                        aSubRange.iFirst, ys, pSub, true, bPreview);
                if (aStaff.isEmpty())
                {
                    R = X;
                }
                else
                {
                    // The staff columns may have ended up off the middle of the box, so the box is
                    // centred once more, now over them.
                    pControl->move(QPoint(pControl->getSubDepartmentsCenter(bPreview, true) - (w >> 1),
                                          pControl->pos(bPreview).y()),
                                   bPreview);
                    X = std::max(X, aStaff.iLast);
                    R = X;
                }
                break;
            }
            case SDA_BELOW_EACH_OTHER:
            {
                pControl->move(QPoint(X, yPos), bPreview);
                // The box keeps its place at the left, above its indented column. The next sibling
                // has to clear the box, the column and the cards of the parent.
                int iEnd = std::max(X + w, aSubRange.iLast);
                if (pParentControl)
                    iEnd = std::max(iEnd, pParentControl->getMaxBusinessCardX(bPreview) + iDifX);
                if (iEnd > X)
                    X = iEnd;
                R = X;
                break;
            }
            case SDA_TWO_COLUMNS:
            {
                // Centred over the two columns, but not further left than X, where the previous
                // sibling ends.
                const int nx = std::max(X, pControl->getSubDepartmentsCenter(bPreview, false) - (w >> 1));
                pControl->move(QPoint(nx, yPos), bPreview);
                X = std::max(nx + w, aSubRange.iLast);
                if (pParentControl)
                    X = std::max(X, pParentControl->getMaxBusinessCardX(bPreview) + iDifX);
                R = X;
                break;
            }
            default:
                QM_LOG_WARN(QStringLiteral("Unhandled alignment: %1").arg(int(eAlignment)));
                R = X;
                break;
            }
            pControl->setVisible(true, bPreview);
        }

        // Member cards can reach further right than the box and its sub-tree; the next sibling
        // then starts behind them.
        const int iCardsRight = pControl->getMaxBusinessCardX(bPreview) + iDifX;
        if (R < iCardsRight)
        {
            X = iCardsRight;
            R = iCardsRight;
        }
        // Last step for this box, after each possible move of it.
        placeFieldBelow(pControl, pSub, bPreview);
    }
    return LRange(x, R);
    QM_GUARD_END(LRange())
}

LRange DepartmentGraphWorkspace::getDirectSubsRangeMixed(Department* pDepartment, bool bPreview) const
{
    QM_GUARD_BEGIN
    int iLeft = 32000000;
    // The start values are inverted on purpose: without a visible direct sub-department the range
    // stays 32000000 to -32000000. In arrangeSubsSideBySide the centred x then comes out far
    // negative, and the box stays at the running x.
    int iRight = -32000000;
    if (!pDepartment)
        return LRange(iLeft, iRight);
    for (Department* pSub : pDepartment->getSubDepartments().getDepartments())
    {
        DepartmentControl* pControl = pSub->getDepartmentControl();
        if (!pControl || pSub->isStaffPosition() || !pControl->isVisible(bPreview))
            continue;
        iLeft = std::min(iLeft, pControl->pos(bPreview).x());
        iRight = std::max(iRight, pControl->pos(bPreview).x() + pControl->size(bPreview).width());
    }
    return LRange(iLeft, iRight);
    QM_GUARD_END(LRange())
}

void DepartmentGraphWorkspace::shiftSubDepartments(Department* pDepartment, int dx, bool bPreview)
{
    QM_GUARD_BEGIN
    QSet<const Department*> aSetVisited;
    // The department's own box is not moved, only the boxes below it. The set starts empty for
    // each shift, so repeated shifts add up.
    shiftSubDepartments(pDepartment, dx, bPreview, &aSetVisited);
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::shiftSubDepartments(Department* pDepartment, int dx, bool bPreview,
                                                   QSet<const Department*>* pVisited)
{
    // The set ends the recursion when the sub-departments lead back to a department already
    // handled.
    if (!pDepartment || pVisited->contains(pDepartment))
        return;
    pVisited->insert(pDepartment);
    for (Department* pSub : pDepartment->getSubDepartments().getDepartments())
    {
        if (DepartmentControl* pControl = pSub->getDepartmentControl())
        {
            pControl->move(pControl->pos(bPreview) + QPoint(dx, 0), bPreview);
            // The field has a position of its own and must move by the same dx to stay with its
            // box.
            if (OnOffField* pField = pControl->getOnOffField())
                pField->move(pField->pos(bPreview) + QPoint(dx, 0), bPreview);
        }
        shiftSubDepartments(pSub, dx, bPreview, pVisited);
    }
}

// Returns the y at which the next box below this whole sub-tree can start.
int DepartmentGraphWorkspace::arrangeSubsOneBelowEachOther(Department* pParentDepartment, int x, int y, int iLevel,
                                                           bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pParentDepartment)
    {
        QM_LOG_NULL(pParentDepartment);
        return y;
    }
    // The same cut as in the mixed arrangement: the level tables end there,
    // and stored data with a loop would otherwise never end.
    if (iLevel > MAX_DEPT_LEVEL)
    {
        QM_LOG_WARN(QStringLiteral("iLevel == %L1. Set to 0.").arg(iLevel));
        return y;
    }
    const int iDifX = pDepartmentGraph ? pDepartmentGraph->getDifX(bPreview) : 15;
    const int iDifY = pDepartmentGraph ? pDepartmentGraph->getDifY(bPreview) : 20;
    int xBox = x;
    // When the whole chart uses this alignment, the boxes of one level line up at a common column.
    // As a single column inside the mixed arrangement, the x handed in is kept.
    if (getAlignment(bPreview) == DGA_BELOW_EACH_OTHER)
        xBox = std::max(xBox, getXPosForThisLevel(iLevel, bPreview));
    const int iFieldColumn = getXPosForThisLevel(iLevel + 1, bPreview) - 5 - (iDifX >> 1);
    int yRun = y;
    for (Department* pSub : staffFirst(pParentDepartment, false))
    {
        DepartmentControl* pControl = pSub->getDepartmentControl();
        if (!pControl)
            continue;
        pControl->move(QPoint(xBox, yRun), bPreview);
        pControl->setVisible(true, bPreview);
        pSub->setActLevel(iLevel, bPreview);
        applyExpandLevel(pControl, iLevel, bPreview);
        const bool bHasSubs = !pSub->getSubDepartments().isEmpty();
        const QSize aSize = pControl->size(bPreview);
        if (pControl->isShowSubs(bPreview) && bHasSubs)
        {
            // The children start level with their parent, one column right.
            yRun = arrangeSubsOneBelowEachOther(pSub, xBox + aSize.width() + iDifX, yRun, iLevel + 1, bPreview);
        }
        else
        {
            pControl->hideSubDepartments(bPreview);
            yRun += aSize.height() + iDifY;
        }
        // Cards reaching below the box or its sub-tree push the next box down. Asked after the
        // move, since the cards stand where the box does.
        yRun = std::max(yRun, pControl->getMaxBusinessCardY(bPreview));
        if (bHasSubs)
        {
            const QPoint aPos = pControl->pos(bPreview);
            // In this arrangement the children stand to the right, so the field goes beside the
            // box at half its height. It lines up in the gap before the next column unless a wide
            // box pushes it further right.
            pControl->createOnOffField()->move(
                QPoint(std::max(iFieldColumn, aPos.x() + aSize.width() + (iDifX >> 1) - 5),
                       aPos.y() + (aSize.height() >> 1) - 6),
                bPreview);
        }
        else if (!bPreview)
        {
            pControl->deleteOnOffField();
        }
    }
    return yRun;
    QM_GUARD_END(12)
}

LRange DepartmentGraphWorkspace::arrangeSubDepartmentsInTwoColumns(int x1, int x2, int y,
                                                                   Department* pParentDepartment, bool bStaffOnly,
                                                                   bool bPreview)
{
    QM_GUARD_BEGIN
    if (!pParentDepartment)
    {
        QM_LOG_NULL(pParentDepartment);
        return LRange();
    }
    // The empty range tells arrangeSubsSideBySide that there are no staff positions, so it leaves
    // the box where it is.
    if (bStaffOnly && pParentDepartment->getSubDepartments().countStaffSubDepartments() == 0)
        return LRange();
    const int iDifX = pDepartmentGraph ? pDepartmentGraph->getDifX(bPreview) : 15;

    // The two lists run in parallel. Departments without a control are left out of both, so that
    // the change between left and right counts only real boxes.
    QList<DepartmentControl*> aListControls;
    QList<Department*> aListDepartments;
    for (Department* pSub : staffFirst(pParentDepartment, bStaffOnly))
    {
        if (DepartmentControl* pControl = pSub->getDepartmentControl())
        {
            aListControls.append(pControl);
            aListDepartments.append(pSub);
        }
    }
    // A single department stands in the right column, at the column line.
    const bool bFirstLeft = aListControls.size() != 1;

    // The line is pushed right until each left box fits with its cards. With x1 and x2 at 100,
    // iDifX 15 and a left box of 120 without cards, it is 120 + 0 + 15 + 100 + 30 = 265, and the
    // box later stands at 265 - 120 - 30 = 115.
    int iColumnLine = std::max(x1, x2);
    for (int i = 0; i < aListControls.size(); ++i)
    {
        DepartmentControl* pControl = aListControls.at(i);
        // Three boxes go left, right, left. A single one has bFirstLeft false and so goes right.
        const bool bLeft = (i % 2 == 0) == bFirstLeft;
        pControl->setArrangedOnTheLeft(bLeft, bPreview);
        if (bLeft)
            iColumnLine = std::max(iColumnLine, pControl->size(bPreview).width() +
                                                    pControl->getBusinessCardsWidth(bPreview) + iDifX + x2 + 30);
    }

    // Each column keeps its own running y, so a tall box on one side leaves no hole on the other.
    int iLeftHeight = y;
    int iRightHeight = y;
    int iMinX = 5000;
    int iMaxX = -5000;
    for (int i = 0; i < aListControls.size(); ++i)
    {
        DepartmentControl* pControl = aListControls.at(i);
        const bool bLeft = (i % 2 == 0) == bFirstLeft;
        const QSize aSize = pControl->size(bPreview);
        if (bLeft)
        {
            pControl->move(QPoint(iColumnLine - aSize.width() - 30, iLeftHeight), bPreview);
            pControl->setArrangedOnTheLeft(true, bPreview);
            pControl->setVisible(true, bPreview);
            // The next box in this column clears both the box and its cards by 10.
            iLeftHeight = std::max(iLeftHeight + aSize.height() + 10, pControl->getMaxBusinessCardY(bPreview) + 10);
            iMinX = std::min(iMinX, pControl->pos(bPreview).x());
        }
        else
        {
            pControl->move(QPoint(iColumnLine, iRightHeight), bPreview);
            pControl->setArrangedOnTheLeft(false, bPreview);
            pControl->setVisible(true, bPreview);
            iRightHeight =
                std::max(iRightHeight + aSize.height() + 10, pControl->getMaxBusinessCardY(bPreview) + 10);
            iMaxX = std::max({iMaxX, pControl->getMaxBusinessCardX(bPreview), iColumnLine + aSize.width()});
        }
        placeFieldBelow(pControl, aListDepartments.at(i), bPreview);
    }
    // An explicit empty range, as the start values of iMinX and iMaxX would otherwise be returned
    // as if they were positions.
    if (aListControls.isEmpty())
        return LRange();
    return LRange(iMinX, iMaxX + iDifX);
    QM_GUARD_END(LRange())
}
