// The connector lines of the chart: from each department down (or across)
// to its sub-departments, following the arrangement in force so that they
// meet the boxes where the layout put them. The ordinary connectors are
// collected and drawn together; the short dotted connectors of staff
// positions are drawn at once. The chart, the format preview and the
// picture rendering share the collection and pass their own painter.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ItemGroup/SubDepartments.h"
#include "log4cxx/LogMacros.h"

#include <QLine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>

namespace
{
// The stub that joins a box at the side of its middle line.
constexpr int STUB = 15;

// The halving rounds down: a box at x 100 with width 81 has its centre at 140. The trunk and the
// ordinary connectors halve the width in the same way, so lines meant to meet land on the same
// pixel column. Change the rounding in all of them or in none.
int centreX(const DepartmentControl* pControl, bool bPreview)
{
    return pControl->pos(bPreview).x() + (pControl->size(bPreview).width() >> 1);
}

int middleY(const DepartmentControl* pControl, bool bPreview)
{
    return pControl->pos(bPreview).y() + (pControl->size(bPreview).height() >> 1);
}

// Gives the first row under the box, not its last row: y 50 and height 40 give 90, while
// QRect::bottom() of the same box is 89. A line that starts here touches the box without
// overlapping it.
int bottomY(const DepartmentControl* pControl, bool bPreview)
{
    return pControl->pos(bPreview).y() + pControl->size(bPreview).height();
}

// The rectangle the member cards of a box cover beside it (left or right),
// empty when it shows none there. Cards below the box stand under its
// trunk and are not looked at here.
QRect cardsBeside(DepartmentControl* pControl, const DepartmentGraph* pGraph, bool bPreview)
{
    // A default QRect is null, and united() with a null rectangle returns the other one. The first
    // card therefore sets the area and the point (0, 0) is not drawn into it.
    QRect aRect;
    // Cards are there only if the box and the graph both show members, the box has cards and they
    // are not placed below it. Without a graph the answer is the empty rectangle.
    if (!pControl->isShowMembers(bPreview) || !pGraph || !pGraph->getDepartmentsShowMembers(bPreview) ||
        pControl->getBusinessCards().isEmpty() || pControl->whereToShowMembers(bPreview) == MA_BELOW)
        return aRect;
    // The result is the bounding rectangle of the cards, so gaps between them count as covered
    // too.
    for (const BusinessCardControl* pCard : pControl->getBusinessCards())
        aRect = aRect.united(QRect(pCard->pos(bPreview), pCard->size(bPreview)));
    return aRect;
}

// The height of the bus to the ordinary sub-departments of a side-by-side
// box. Where the member cards beside the box reach down to the bus and
// stand over its run, the bus goes below the cards, half-way into the gap
// above the highest sub-department box, so that the cards do not hide it.
int busBelowTheCards(int iBusY, int iLeft, int iRight, const QRect& aCards, int iTopOfSubs)
{
    // Cards that end directly above the bus count as touching it. For a bus at row 200, a last
    // card row of 199 goes on to the next test, while 198 leaves the bus where it is. Cards that
    // start below the bus do not matter either.
    if (aCards.isEmpty() || aCards.bottom() < iBusY - 1 || aCards.top() > iBusY)
        return iBusY;
    // The ends of the run may come in either order, hence the min and max. Cards wholly to one
    // side of the run cannot hide it.
    if (aCards.right() < std::min(iLeft, iRight) || aCards.left() > std::max(iLeft, iRight))
        return iBusY;
    // QRect::bottom() is the last row covered, so one more is the first free row.
    const int iCardsBottom = aCards.bottom() + 1;
    // With less than two rows between cards and sub-departments there is no room for a separate
    // bus row. The test also catches a negative gap, where the cards reach below the top of the
    // boxes.
    if (iTopOfSubs - iCardsBottom < 2)
        return iBusY;
    // Cards with their last row at 239 and boxes starting at 260 give 240 + (20 >> 1) = 250.
    return iCardsBottom + ((iTopOfSubs - iCardsBottom) >> 1);
}
} // namespace

// The result comes out in two ways. Solid connectors are returned for the caller to draw, while
// dotted staff connectors go straight to the painter. The painter keeps the dotted pen on return,
// so the line pen has to be set again before the returned lines are drawn solid.
QVector<QLine> DepartmentGraphWorkspace::getOrPaintRelationLines(QPainter* pPainter, bool bPreview)
{
    QVector<QLine> aLines;
    QM_GUARD_BEGIN
    if (!pPainter)
    {
        QM_LOG_NULL(pPainter);
        return aLines;
    }
    // The staff pen is the caller's line pen, dotted: the canvas and the
    // preview each hold the colour that suits their background.
    QPen aStaffPen(pPainter->pen());
    aStaffPen.setStyle(Qt::DotLine);
    pPainter->setPen(aStaffPen);
    const ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment = getAlignment(bPreview);
    // One set serves the whole walk. The extra place is for the root, which is walked without a
    // box of its own.
    QSet<const Department*> aSetVisited;
    aSetVisited.reserve(aListDepartmentControls.size() + 1);
    // Only a capacity hint of two lines for each box; the vector grows if a chart needs more.
    aLines.reserve(aListDepartmentControls.size() * 2);
    switch (eAlignment)
    {
    // Both arrangements share one walk because it asks each box for its own effective alignment.
    case DGA_SIDE_BY_SIDE:
    case DGA_MIXED:
        collectLinesMixed(pPainter, &aRootDepartment, bPreview, aStaffPen, &aLines, &aSetVisited);
        break;
    case DGA_BELOW_EACH_OTHER:
        collectLinesOneBelowEachOther(&aRootDepartment, bPreview, &aLines, &aSetVisited);
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eAlignment: %1").arg(int(eAlignment)));
        break;
    }
    return aLines;
    QM_GUARD_END(QVector<QLine>())
}

// Collects the connectors of one branch, starting at the given department with a fresh visited
// set. Staff connectors are drawn with pPainter during the walk, so it must be valid whenever the
// branch holds staff positions.
QVector<QLine> DepartmentGraphWorkspace::getOrPaintRelationLinesMixed(QPainter* pPainter,
                                                                      Department* pParentDepartment, bool bPreview,
                                                                      const QPen& rStaffPen)
{
    QVector<QLine> aLines;
    QM_GUARD_BEGIN
    QSet<const Department*> aSetVisited;
    collectLinesMixed(pPainter, pParentDepartment, bPreview, rStaffPen, &aLines, &aSetVisited);
    return aLines;
    QM_GUARD_END(QVector<QLine>())
}

// Painter and pen stay unused because this arrangement has no dotted connectors: staff positions
// are collected like other sub-departments, and nothing is drawn here.
QVector<QLine> DepartmentGraphWorkspace::getOrPaintRelationLinesOneBelowEachOther(QPainter*,
                                                                                  Department* pParentDepartment,
                                                                                  bool bPreview, const QPen&)
{
    QVector<QLine> aLines;
    QM_GUARD_BEGIN
    QSet<const Department*> aSetVisited;
    collectLinesOneBelowEachOther(pParentDepartment, bPreview, &aLines, &aSetVisited);
    return aLines;
    QM_GUARD_END(QVector<QLine>())
}

// Walks the tree depth first. For each open box it adds the trunk and, side by side, the bus, then
// a connector to each sub-department box, and then descends into that sub-department. Solid lines
// are appended to pLines, staff lines are painted at once.
void DepartmentGraphWorkspace::collectLinesMixed(QPainter* pPainter, Department* pParentDepartment, bool bPreview,
                                                 const QPen& rStaffPen, QVector<QLine>* pLines,
                                                 QSet<const Department*>* pVisited)
{
    if (!pParentDepartment)
    {
        QM_LOG_NULL(pParentDepartment);
        return;
    }
    // A department is handled once, even if it can be reached by two ways. Without this a loop in
    // the hierarchy would recurse without end.
    if (pVisited->contains(pParentDepartment))
        return;
    pVisited->insert(pParentDepartment);
    const SubDepartments& rSubs = pParentDepartment->getSubDepartments();
    if (rSubs.isEmpty())
        return;
    // The root is known by its address and is treated as having no box. It gets no trunk, and the
    // departments directly under it get no connector from above.
    const bool bRoot = pParentDepartment == &aRootDepartment;
    DepartmentControl* pControl = bRoot ? nullptr : pParentDepartment->getDepartmentControl();
    // A box the layout did not place (below a closed one, or beyond the
    // levels it arranges) has no connectors.
    if (!bRoot && (!pControl || !pControl->isVisible(bPreview)))
        return;

    // The distances come from the graph for the chart or the preview as asked; 15 and 20 stand in
    // when there is no graph.
    const int iDifX = pDepartmentGraph ? pDepartmentGraph->getDifX(bPreview) : 15;
    const int iDifY = pDepartmentGraph ? pDepartmentGraph->getDifY(bPreview) : 20;
    SUB_DEPARTMENT_ALIGNMENT eAlignment = SDA_SIDE_BY_SIDE;
    // Set only in the side-by-side case below, and read only by the same case in the loop over the
    // sub-departments.
    int iBusY = 0;
    if (pControl)
    {
        eAlignment = pControl->getEffectiveSubDepartmentAlignment(bPreview);
        const bool bShowSubs = pControl->isShowSubs(bPreview);
        const DepartmentControl* pLowestStaff = pControl->getLowestStaffDepartment(bPreview);
        const QPoint aPos = pControl->pos(bPreview);
        const QSize aSize = pControl->size(bPreview);
        const int cx = aPos.x() + (aSize.width() >> 1);
        const int by = aPos.y() + aSize.height();
        switch (eAlignment)
        {
        // With a vertical distance of 20, a closed box or one without staff positions first gets
        // its bus 10 under its lower edge. If the lowest staff box ends at 300, the bus goes to
        // 300 + 10 - 2 = 308.
        case SDA_SIDE_BY_SIDE:
        {
            // The trunk runs past the staff positions and ends where the bus
            // to the ordinary sub-departments runs, whatever the distance.
            int iBelow = bShowSubs && pLowestStaff ? bottomY(pLowestStaff, bPreview) + (iDifY >> 1) - 2
                                                   : by + (iDifY >> 1);
            // Stays null for a closed box. Then the rightmost box is not looked up, both bus ends
            // fall back to the trunk and no bus is added.
            const DepartmentControl* pLeftmost =
                bShowSubs ? getLeftmostSubDepartmentControl(pParentDepartment, bPreview) : nullptr;
            const DepartmentControl* pRightmost =
                pLeftmost ? getRightmostSubDepartmentControl(pParentDepartment, bPreview) : nullptr;
            const int iBusLeft = pLeftmost ? centreX(pLeftmost, bPreview) : cx;
            // When leftmost and rightmost are the same box, the bus runs from that box to the
            // trunk: a trunk at 200 and a lone box centred at 260 give a run from 260 to 200.
            const int iBusRight = pRightmost && pRightmost != pLeftmost ? centreX(pRightmost, bPreview) : cx;
            if (pLeftmost && !pLowestStaff)
            {
                // Below the staff positions the bus is below the cards
                // already; else it may run through the card column.
                int iTopOfSubs = INT_MAX;
                // Finds the highest top edge among the visible ordinary boxes. Staff positions are
                // passed over because they do not hang from the bus.
                for (Department* pSub : rSubs.getDepartments())
                    if (const DepartmentControl* pBox = pSub->getDepartmentControl())
                        if (!pSub->isStaffPosition() && pBox->isVisible(bPreview))
                            iTopOfSubs = std::min(iTopOfSubs, pBox->pos(bPreview).y());
                // INT_MAX still standing means that no ordinary box is visible, so there is no gap
                // to move the bus into. The run handed over is widened to include the trunk, since
                // the bus may start or end there.
                if (iTopOfSubs != INT_MAX)
                    iBelow = busBelowTheCards(iBelow, std::min(iBusLeft, cx), std::max(iBusRight, cx),
                                              cardsBeside(pControl, pDepartmentGraph, bPreview), iTopOfSubs);
            }
            // The trunk is added for a closed box as well, as a short stub that shows there is
            // something below.
            if (rSubs.getDepartments().first()->getDepartmentControl())
                pLines->append(QLine(cx, by, cx, iBelow));
            // The ordinary connectors in the loop start on this row, so it must hold the final
            // height, after any move below the cards.
            iBusY = iBelow;
            if (pLeftmost)
                pLines->append(QLine(iBusLeft, iBusY, iBusRight, iBusY));
            break;
        }
        case SDA_BELOW_EACH_OTHER:
            if (!bShowSubs)
            {
                // A closed box without a parent box gets its stub downwards. Others get it from
                // the right edge at middle height: a box at x 50 with width 100 and a horizontal
                // distance of 30 gets a stub from 150 to 165.
                if (!pControl->getParentControl())
                    pLines->append(QLine(cx, by, cx, by + (iDifY >> 1)));
                else
                    pLines->append(QLine(aPos.x() + aSize.width(), middleY(pControl, bPreview),
                                         aPos.x() + aSize.width() + (iDifX >> 1), middleY(pControl, bPreview)));
            }
            else if (const DepartmentControl* pLowest = pControl->getLowestSubDepartment(bPreview))
            {
                // The trunk stops one row above the middle of the lowest box, whose own stub lies
                // on the middle row. With the middle at 400 the trunk ends at 399.
                pLines->append(QLine(cx, by, cx, middleY(pLowest, bPreview) - 1));
            }
            break;
        case SDA_TWO_COLUMNS:
            // Unlike the case above, a closed box here has its stub downwards whether or not it
            // has a parent box.
            if (!bShowSubs)
                pLines->append(QLine(cx, by, cx, by + (iDifY >> 1)));
            else if (const DepartmentControl* pLowest = pControl->getLowestSubDepartment(bPreview))
                pLines->append(QLine(cx, by, cx, middleY(pLowest, bPreview) - 1));
            break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled eAlignment: %1").arg(int(eAlignment)));
            break;
        }
        // A closed box keeps its stub, but the departments below it are not walked at all.
        if (!bShowSubs)
            return;
    }

    // In two columns a single ordinary sub-department stands in the right
    // column under the trunk and needs no stub, unless it is one of several
    // staff positions.
    const bool bOneOrdinary = pControl && eAlignment == SDA_TWO_COLUMNS && rSubs.countNonStaffSubDepartments() <= 1;
    // With one ordinary and two staff positions, staff on the right still get stubs and the
    // ordinary one does not. With one of each, neither gets a stub on the right.
    const bool bSeveralStaff = bOneOrdinary && rSubs.countStaffSubDepartments() > 1;
    for (Department* pSub : rSubs.getDepartments())
    {
        // Under the root this is null, so the connector is skipped while the descent at the end of
        // the loop still takes place.
        DepartmentControl* pBox = pControl ? pSub->getDepartmentControl() : nullptr;
        if (pBox)
        {
            const QPoint aPos = pBox->pos(bPreview);
            const int w = pBox->size(bPreview).width();
            const int yc = middleY(pBox, bPreview);
            const bool bStaff = pSub->isStaffPosition();
            QLine aLine;
            bool bLine = true;
            switch (eAlignment)
            {
            case SDA_SIDE_BY_SIDE:
                // Staff stubs run from the side facing the trunk. A box on the left at x 100 with
                // width 80 gets a line from 180 to 195, one on the right starts at its left edge
                // and goes left. An ordinary box gets a vertical line from the bus to its top
                // edge.
                if (bStaff)
                    aLine = pBox->isArrangedOnTheLeftOfTheParent(bPreview)
                                ? QLine(aPos.x() + w, yc, aPos.x() + w + STUB, yc)
                                : QLine(aPos.x(), yc, aPos.x() - STUB, yc);
                else
                    aLine = QLine(aPos.x() + (w >> 1), iBusY, aPos.x() + (w >> 1), aPos.y());
                break;
            case SDA_BELOW_EACH_OTHER:
                aLine = QLine(aPos.x(), yc, aPos.x() - STUB, yc);
                break;
            case SDA_TWO_COLUMNS:
                // Boxes in the left column get their stub in any case; the exception for a single
                // ordinary sub-department concerns the right side only.
                if (pBox->isArrangedOnTheLeftOfTheParent(bPreview))
                    aLine = QLine(aPos.x() + w, yc, aPos.x() + w + STUB, yc);
                else if (bOneOrdinary && !(bStaff && bSeveralStaff))
                    bLine = false;
                else
                    aLine = QLine(aPos.x(), yc, aPos.x() - STUB, yc);
                break;
            default:
                bLine = false;
                QM_LOG_ERROR(QStringLiteral("Unhandled eAlignment: %1").arg(int(eAlignment)));
                break;
            }
            if (bLine)
            {
                // A QLine carries no pen, so dotted connectors cannot travel in the same list as
                // the solid ones and are drawn here.
                if (bStaff)
                {
                    pPainter->setPen(rStaffPen);
                    pPainter->drawLine(aLine);
                }
                else
                {
                    pLines->append(aLine);
                }
            }
        }
        // The descent also happens for a sub-department without a box. The call itself checks
        // whether that department is placed and open.
        collectLinesMixed(pPainter, pSub, bPreview, rStaffPen, pLines, pVisited);
    }
}

// Each visible sub-department gets a line from its left edge towards its parent, a line from its
// right edge towards its own sub-departments, and a vertical line joining those. Staff positions
// are not set apart in this arrangement.
void DepartmentGraphWorkspace::collectLinesOneBelowEachOther(Department* pParentDepartment, bool bPreview,
                                                             QVector<QLine>* pLines,
                                                             QSet<const Department*>* pVisited)
{
    if (!pParentDepartment)
    {
        QM_LOG_NULL(pParentDepartment);
        return;
    }
    if (pVisited->contains(pParentDepartment))
        return;
    pVisited->insert(pParentDepartment);
    // Half the distance between columns, 7 when the fallback of 15 is used. Both the left stubs
    // and the verticals depend on it, which is why they meet.
    const int iHalfDifX = (pDepartmentGraph ? pDepartmentGraph->getDifX(bPreview) : 15) >> 1;
    for (Department* pSub : pParentDepartment->getSubDepartments().getDepartments())
    {
        DepartmentControl* pBox = pSub->getDepartmentControl();
        if (pBox && pBox->isVisible(bPreview))
        {
            const QPoint aPos = pBox->pos(bPreview);
            const int yc = middleY(pBox, bPreview);
            // Boxes deeper than the limit use the column of the deepest level allowed.
            const int iLevel = std::min(getLevel(pBox, true), MAX_DEPT_LEVEL);
            // The vertical stands half a distance left of the next column. With that column at 400
            // and a distance of 30 it is at 385, just where the left stub of a sub-department at x
            // 400 ends.
            const int xc = getXPosForThisLevel(iLevel + 1, bPreview) - iHalfDifX;
            // A box without a parent box has nothing on its left to join.
            if (pBox->getParentControl())
                pLines->append(QLine(aPos.x(), yc, aPos.x() - iHalfDifX, yc));
            const SubDepartments& rSubs = pSub->getSubDepartments();
            // Added for a closed box too, where it shows that there are sub-departments.
            if (!rSubs.isEmpty())
                pLines->append(QLine(aPos.x() + pBox->size(bPreview).width(), yc, xc, yc));
            // The vertical needs two different boxes as its ends, and the box must be open.
            if (rSubs.getDepartments().size() > 1 && pBox->isShowSubs(bPreview))
            {
                const DepartmentControl* pHighest = getHighestSubDepartmentControl(pSub, bPreview);
                const DepartmentControl* pLowest = getLowestSubDepartmentControl(pSub, bPreview);
                if (pHighest && pLowest && pHighest != pLowest)
                    pLines->append(QLine(xc, middleY(pHighest, bPreview), xc, middleY(pLowest, bPreview)));
            }
        }
        // The walk ends at a box that is missing or not visible, and nothing below it is looked
        // at.
        if (pBox && pBox->isVisible(bPreview))
            collectLinesOneBelowEachOther(pSub, bPreview, pLines, pVisited);
    }
}

// ---------------------------------------------------------------------------
// The extreme sub-department boxes

DepartmentControl* DepartmentGraphWorkspace::getLeftmostSubDepartmentControl(Department* pDepartment,
                                                                             bool bPreview) const
{
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return nullptr;
    }
    // The callers in the line collection test the result for null and then leave out the bus or
    // the vertical. All four of these lookups must keep null as the answer for no box.
    return pDepartment->getSubDepartments().getLeftmostDepartmentControl(bPreview);
}

DepartmentControl* DepartmentGraphWorkspace::getRightmostSubDepartmentControl(Department* pDepartment,
                                                                              bool bPreview) const
{
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return nullptr;
    }
    return pDepartment->getSubDepartments().getRightmostDepartmentControl(bPreview);
}

DepartmentControl* DepartmentGraphWorkspace::getHighestSubDepartmentControl(Department* pDepartment,
                                                                            bool bPreview) const
{
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return nullptr;
    }
    return pDepartment->getSubDepartments().getHighestDepartmentControl(bPreview);
}

DepartmentControl* DepartmentGraphWorkspace::getLowestSubDepartmentControl(Department* pDepartment,
                                                                           bool bPreview) const
{
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return nullptr;
    }
    return pDepartment->getSubDepartments().getLowestDepartmentControl(bPreview);
}
