// The canvas as a widget: zoomed and unzoomed coordinates, the extent of
// what the layout covers, scrolling back into view, background, and the
// painting of the boxes and their cards.

#include "DepartmentGraph/DepartmentGraphWorkspace.h"

#include "BusinessCards/BusinessCardControl.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVector>

#include <algorithm>

// ---------------------------------------------------------------------------
// Zoom

void DepartmentGraphWorkspace::scale(float fNewZoom)
{
    QM_GUARD_BEGIN
    fZoom = fNewZoom;
    // Needs the new fZoom, because the covered area is converted with it. The scroll bars follow
    // last, once the canvas has its new size.
    recalculateWidgetSize();
    if (pDepartmentGraph)
        pDepartmentGraph->setScrollBarRanges();
    QM_GUARD_END_VOID
}

// The fraction is cut off toward zero: at a zoom of 0.5, 15 becomes 7 and -15 becomes -7.
int DepartmentGraphWorkspace::getZoomedInt(int i) const
{
    return int(float(i) * fZoom);
}

QPoint DepartmentGraphWorkspace::getZoomedPoint(const QPoint& aPoint) const
{
    return QPoint(getZoomedInt(aPoint.x()), getZoomedInt(aPoint.y()));
}

// Position and size are converted separately, each with its own truncation. At 0.5, a left edge of
// 15 and a width of 15 become 7 and 7, so the converted rectangle can end a pixel short of the
// converted end point.
QRect DepartmentGraphWorkspace::getZoomedRect(const QRect& aRect) const
{
    return QRect(getZoomedPoint(aRect.topLeft()), QSize(getZoomedInt(aRect.width()), getZoomedInt(aRect.height())));
}

// A zoom of 0 returns the value unchanged instead of dividing by zero. The way back is not exact:
// at 0.5, 15 is zoomed to 7 and returns as 14.
int DepartmentGraphWorkspace::getUnzoomedInt(int i) const
{
    return fZoom == 0.0f ? i : int(float(i) / fZoom);
}

QPoint DepartmentGraphWorkspace::getUnzoomedPoint(const QPoint& aPoint) const
{
    return QPoint(getUnzoomedInt(aPoint.x()), getUnzoomedInt(aPoint.y()));
}

QRect DepartmentGraphWorkspace::getUnzoomedRect(const QRect& aRect) const
{
    return QRect(getUnzoomedPoint(aRect.topLeft()),
                 QSize(getUnzoomedInt(aRect.width()), getUnzoomedInt(aRect.height())));
}

// Null while there is no graph window, so callers need a substitute size or an early exit.
QWidget* DepartmentGraphWorkspace::getViewport() const
{
    return pDepartmentGraph ? pDepartmentGraph->viewport() : nullptr;
}

// ---------------------------------------------------------------------------
// Extent

QRect DepartmentGraphWorkspace::computeSizeCoveredByObjects(bool, bool)
{
    QM_GUARD_BEGIN
    int iMinX = 5000;
    // The minima start high and the maxima low so that the first visible box replaces them.
    // Without a visible box they survive, the rectangle ends at negative coordinates, and
    // resizeToCover() falls back to the viewport's size.
    int iMinY = 5000;
    int iMaxX = -5000;
    int iMaxY = -5000;
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        if (!pControl->isVisible(false))
            continue;
        const QPoint aPos = pControl->pos(false);
        const QSize aSize = pControl->size(false);
        iMinX = std::min(iMinX, aPos.x());
        // The 10 is a margin right of the box; cards may reach further and then decide the extent.
        // The lower margin is added in coveredRectFrom().
        iMaxX = std::max({iMaxX, aPos.x() + aSize.width() + 10, pControl->getMaxBusinessCardX(false)});
        iMinY = std::min(iMinY, aPos.y());
        iMaxY = std::max({iMaxY, aPos.y() + aSize.height(), pControl->getMaxBusinessCardY(false)});
    }
    return coveredRectFrom(iMinX, iMinY, iMaxX, iMaxY);
    QM_GUARD_END(QRect())
}

// Extends the area to the canvas's origin on the side the alignment calls for; a minimum at or
// below 0 is left as it is.
QRect DepartmentGraphWorkspace::coveredRectFrom(int iMinX, int iMinY, int iMaxX, int iMaxY) const
{
    const ENUM_DEPARTMENT_GRAPH_ALIGNMENT eAlignment = getAlignment(false);
    if (iMinX > 0 && eAlignment != DGA_SIDE_BY_SIDE)
        iMinX = 0;
    else if (iMinY > 0 && (eAlignment == DGA_SIDE_BY_SIDE || eAlignment == DGA_MIXED))
        iMinY = 0;
    // The margin is added before the conversion and so scales with the zoom. A single 120 x 44 box
    // at (10, 10), with no cards beyond it, gives a right edge of 140 and a bottom of 64 at zoom
    // 1.
    return getZoomedRect(QRect(QPoint(iMinX, iMinY), QPoint(iMaxX, iMaxY + 10)));
}

void DepartmentGraphWorkspace::recalculateWidgetSize()
{
    QM_GUARD_BEGIN
    resizeToCover(computeSizeCoveredByObjects(false, false));
    QM_GUARD_END_VOID
}

void DepartmentGraphWorkspace::resizeToCover(const QRect& aCovered)
{
    QM_GUARD_BEGIN
    const QWidget* pViewport = getViewport();
    const QSize aViewport = pViewport ? pViewport->size() : QSize(0, 0);
    // The right and bottom edges count, not the width and height, because the canvas starts at its
    // own origin even when the covered area does not. The canvas never gets smaller than the
    // viewport.
    const QSize aNewSize(std::max(aCovered.right(), aViewport.width()),
                         std::max(aCovered.bottom(), aViewport.height()));
    // A changed size leads to resizeEvent(), which can arrange the chart again.
    if (aNewSize != size())
        resize(aNewSize);
    QM_GUARD_END_VOID
}

// Unzoomed, and measured over the visible boxes only, without their cards. Boxes of width 120 at
// 10 and 145 span 265 - 10 = 255. With no visible box the result is -10000.
int DepartmentGraphWorkspace::getSpannedWidth(bool)
{
    QM_GUARD_BEGIN
    int iRight = -5000;
    int iLeft = 5000;
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        if (!pControl->isVisible(false))
            continue;
        iLeft = std::min(iLeft, pControl->pos(false).x());
        iRight = std::max(iRight, pControl->pos(false).x() + pControl->size(false).width());
    }
    return iRight - iLeft;
    QM_GUARD_END(0)
}

// ---------------------------------------------------------------------------
// Scrolling back into view

bool DepartmentGraphWorkspace::isAnythingVisible(bool)
{
    // At the origin, or without a viewport, the answer is true without looking at the boxes: there
    // is nowhere to scroll back to.
    QM_GUARD_BEGIN
    if (pos() == QPoint(0, 0))
        return true;
    const QWidget* pViewport = getViewport();
    if (!pViewport)
        return true;
    // The part of the canvas that the viewport shows, unzoomed.
    const QRect aShown = getUnzoomedRect(QRect(-pos(), pViewport->size()));
    // Only boxes count; a view that shows nothing but member cards is taken as empty.
    for (DepartmentControl* pControl : aListDepartmentControls)
        if (pControl->isVisible(false) && pControl->rect(false).intersects(aShown))
            return true;
    return false;
    QM_GUARD_END(true)
}

// Moves the canvas to the right, since a scrolled canvas has a negative position. With a viewport
// 800 wide, x goes from -500 to -100 and then to 0. False means that nothing moved, which
// scrollToMakeVisible() uses to turn to the other direction.
bool DepartmentGraphWorkspace::scrollHalfScreenLeft()
{
    QM_GUARD_BEGIN
    const QWidget* pViewport = getViewport();
    if (x() == 0 || !pDepartmentGraph || !pViewport)
        return false;
    // Half a viewport toward the origin, never past it.
    move(std::min(0, x() + pViewport->width() / 2), y());
    pDepartmentGraph->updateScrollbarThumbs();
    return true;
    QM_GUARD_END(false)
}

// The vertical counterpart, with the same meaning of the result.
bool DepartmentGraphWorkspace::scrollHalfScreenUp()
{
    QM_GUARD_BEGIN
    const QWidget* pViewport = getViewport();
    if (y() == 0 || !pDepartmentGraph || !pViewport)
        return false;
    move(x(), std::min(0, y() + pViewport->height() / 2));
    pDepartmentGraph->updateScrollbarThumbs();
    return true;
    QM_GUARD_END(false)
}

bool DepartmentGraphWorkspace::scrollToMakeVisible()
{
    QM_GUARD_BEGIN
    for (int iRound = 0; iRound < 6 && pos() != QPoint(0, 0); ++iRound)
    {
        // Upward steps begin only once x has reached 0. From (-500, -200) in an 800 x 600
        // viewport, two rounds bring x to 0 and a third brings y to 0, unless a box comes into
        // view earlier.
        if (!scrollHalfScreenLeft())
            scrollHalfScreenUp();
        if (isAnythingVisible())
            break;
    }
    // Also returned when the rounds ran out without a box in view.
    return true;
    QM_GUARD_END(false)
}

void DepartmentGraphWorkspace::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pDepartmentGraph || bArranging)
        return;
    // A chart in a minimised or invalid window is not arranged; bArranging above keeps an
    // arrangement's own resizing from starting another.
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI || !pExplorerMDI->isValid() || pExplorerMDI->isMinimized())
        return;
    // The span is zoomed first because width() is in widget pixels. At zoom 1, a span of 255 leads
    // to a new arrangement once the canvas is wider than 313.
    if (getAlignment(false) == DGA_SIDE_BY_SIDE && getZoomedInt(getSpannedWidth(false)) < width() - 58)
        arrange(nullptr, false);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Background and lines

void DepartmentGraphWorkspace::setBkdBrush(const QBrush& aBrush)
{
    QM_GUARD_BEGIN
    aBkdBrush = aBrush;
    // Has to come before setLinePens(), which judges the colour by the brush read back from the
    // widget, not by aBkdBrush.
    Functions::setBkdBrush(this, aBrush);
    setLinePens();
    update();
    QM_GUARD_END_VOID
}

// Only the colour changes, to contrast with the background; the pen's width and style stay.
void DepartmentGraphWorkspace::setLinePens()
{
    aLinePen.setColor(isDarkBackground() ? Qt::white : Qt::black);
}

bool DepartmentGraphWorkspace::isDarkBackground() const
{
    return Functions::isThisADarkColor(Functions::getBkdBrush(const_cast<DepartmentGraphWorkspace*>(this)).color());
}

// ---------------------------------------------------------------------------
// Painting

void DepartmentGraphWorkspace::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    // A half-built chart is never shown.
    if (pOrgaDB && pOrgaDB->bCreatingDepartmentControls)
        return;
    // After the scaling, drawing takes unzoomed coordinates, while the event's rectangle remains
    // in widget pixels and has to be converted for comparisons.
    QPainter aPainter(this);
    if (fZoom != 1.0f)
        aPainter.scale(fZoom, fZoom);
    aPainter.setBackground(aBkdBrush);
    if (aListDepartmentControls.isEmpty())
    {
        // Centred in the canvas's own (unzoomed) coordinates, so that the
        // notice stays in the middle of the window at every zoom.
        const QFont aOldFont = aPainter.font();
        const QPen aOldPen = aPainter.pen();
        const QString strText = tr("No departments defined");
        aPainter.setFont(QFont(QStringLiteral("MS Sans Serif"), 18));
        aPainter.setPen(Qt::darkBlue);
        const QSize aText = aPainter.fontMetrics().size(0, strText);
        aPainter.drawText((getUnzoomedInt(width()) - aText.width()) / 2,
                          (getUnzoomedInt(height()) - aText.height()) / 2, strText);
        aPainter.setFont(aOldFont);
        aPainter.setPen(aOldPen);
        return;
    }
    const QPen aOldPen = aPainter.pen();
    aPainter.setPen(aLinePen);
    QVector<QLine> aLines = getOrPaintRelationLines(&aPainter, false);
    // Only the connectors that meet the region are handed to the painter:
    // the picture is the same, and a large chart keeps its frame rate.
    const QRect aArea = getUnzoomedRect(pEvent->rect()).adjusted(-2, -2, 2, 2);
    aLines.erase(std::remove_if(aLines.begin(), aLines.end(),
                                [&aArea](const QLine& rLine) {
                                    // A connector may run leftward or upward, which makes a
                                    // rectangle of negative size; normalizing puts its corners in
                                    // order before the test.
                                    return !QRect(rLine.p1(), rLine.p2()).normalized().intersects(aArea);
                                }),
                 aLines.end());
    if (!aLines.isEmpty())
    {
        // The painter was handed to getOrPaintRelationLines() in between, so the pen is set again.
        // The lines come before the boxes, which then cover them where they overlap.
        aPainter.setPen(aLinePen);
        aPainter.drawLines(aLines);
    }
    aPainter.setPen(aOldPen);
    paintDepartmentControls(pEvent->rect(), &aPainter, false);
    // The card the user holds stays above its overlapping neighbours.
    if (pBusinessCardControlUnderMouse)
        pBusinessCardControlUnderMouse->doPaint(&aPainter, false);
    QM_GUARD_END_VOID
}

// The update rectangle is in zoomed widget pixels, but the drawing itself is unzoomed and relies
// on the caller having scaled the painter. The result tells whether a box was drawn; fields and
// cards do not count.
bool DepartmentGraphWorkspace::paintDepartmentControls(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview,
                                                       bool bWithFields)
{
    QM_GUARD_BEGIN
    if (!pPainter)
        return false;
    if (pDepartmentGraph)
        pPainter->setFont(pDepartmentGraph->getFontDepartmentControl(false));
    pPainter->setPen(Qt::black);
    bool bPainted = false;
    for (DepartmentControl* pControl : aListDepartmentControls)
    {
        // The margin holds the box's shadow.
        if (pControl->isVisible(false) &&
            getZoomedRect(QRect(pControl->pos(bPreview), pControl->size(bPreview) + QSize(5, 5)))
                .intersects(aUpdateRect))
        {
            pControl->paintEvent(nullptr, pPainter, bPreview);
            bPainted = true;
        }
        if (bWithFields)
            pControl->paintPlusMinusSymbol(aUpdateRect, pPainter, bPreview);
        // Called for hidden boxes and those outside the region as well, because cards can reach
        // beyond their box; they get the update rectangle for their own test.
        pControl->paintBusinessCardControls(aUpdateRect, pPainter, bPreview);
    }
    return bPainted;
    QM_GUARD_END(false)
}
