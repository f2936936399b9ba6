/*
 * Paints a graph window's boxes and wedges from the controls held by its workspace, along two
 * paths. paintEvent() serves the shown frame: it scales its own painter and works out the exposed
 * area at 100 %. doPrint() takes a painter the caller has already scaled, and the area with it.
 * Both store that area in aPaintRect before painting, because the wedges are tested against it,
 * and both paint wedges before boxes so that the boxes cover the wedge ends. setWorkgroupGraph()
 * has to come first, since without a graph neither path paints boxes or wedges.
 */
#include "WorkgroupGraph/WorkgroupGraphPreview.h"

#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>

WorkgroupGraphPreview::WorkgroupGraphPreview(QWidget* pParent) : QFrame(pParent)
{
    QM_GUARD_BEGIN
    aFont = QFont(QStringLiteral("Arial"), 8, 25, false);
    setFont(aFont);
    setFrameStyle(QFrame::Plain | QFrame::Box);
    setLineWidth(1);
    Functions::setBorderColor(this, Qt::gray);
    setAutoFillBackground(true);
    // A starting size until a graph supplies its own: with a font height of 14 the box is 130 x
    // 77.
    aControlSize = QSize(130, int(double(QFontMetrics(aFont).height()) * 5.5));
    setLinePens();
    QM_GUARD_END_VOID
}

WorkgroupGraph* WorkgroupGraphPreview::getWorkgroupGraph() const
{
    return pWorkgroupGraph;
}

// Copies the graph's values once, so later changes in the graph's spacing, box size, animation or
// brush need another call. A null graph resets spacing and zoom but leaves box size and animation
// as they were.
void WorkgroupGraphPreview::setWorkgroupGraph(WorkgroupGraph* pGraph)
{
    QM_GUARD_BEGIN
    pWorkgroupGraph = pGraph;
    if (pGraph)
    {
        iDifX = pGraph->iDifX;
        iDifY = pGraph->iDifY;
        aControlSize = pGraph->getWorkspace()->getControlSize();
        bAnimateWorkgroupControls = pGraph->bAnimateWorkgroupControls;
        const int iZoom = pGraph->iZoomFactor == 0 ? 100 : pGraph->iZoomFactor;
        setZoomFactor(iZoom);
        fZoom = float(iZoom) * 0.01f;
        Functions::setBkdBrush(this, pGraph->getBkdBrush());
    }
    else
    {
        iDifX = 15;
        iDifY = 15;
        fZoom = 1.0f;
    }
    // Comes after the background brush is set, because the pen colour is chosen from that brush.
    setLinePens();
    update();
    QM_GUARD_END_VOID
}

void WorkgroupGraphPreview::setDifX(int iValue)
{
    iDifX = iValue;
    update();
}

void WorkgroupGraphPreview::setDifY(int iValue)
{
    iDifY = iValue;
    update();
}

void WorkgroupGraphPreview::setZoomFactor(int iZoom)
{
    fZoom = float(iZoom == 0 ? 100 : iZoom) * 0.01f;
    update();
}

void WorkgroupGraphPreview::changeAnimateWorkgroupControls(bool bAnimate)
{
    if (bAnimate == bAnimateWorkgroupControls)
        return;
    bAnimateWorkgroupControls = bAnimate;
    update();
}

// Gives the graph's own percentage; setZoomFactor() changes only this preview's scale, so the two
// can differ while a value is being edited.
int WorkgroupGraphPreview::getZoomFactor() const
{
    return pWorkgroupGraph ? pWorkgroupGraph->iZoomFactor : 100;
}

// The casts cut off fractions: (15, 25) at a scale of 0.5 becomes (7, 12).
QPoint WorkgroupGraphPreview::getZoomedPoint(const QPoint& aPoint) const
{
    if (!pWorkgroupGraph)
        return aPoint;
    const float z = pWorkgroupGraph->getWorkspace()->getZoomScale();
    return QPoint(int(float(aPoint.x()) * z), int(float(aPoint.y()) * z));
}

bool WorkgroupGraphPreview::isDarkBackground() const
{
    QM_GUARD_BEGIN
    return Functions::isThisADarkColor(Functions::getBkdBrush(const_cast<WorkgroupGraphPreview*>(this)).color());
    QM_GUARD_END(false)
}

void WorkgroupGraphPreview::setLinePens()
{
    aLinePen.setColor(isDarkBackground() ? Qt::white : Qt::black);
}

// Wedges and boxes both take their positions from here, so the offset shifts them together: a box
// at x = 700 with an offset of -600 is painted at 100.
QPoint WorkgroupGraphPreview::boxPosition(const WorkgroupControl* pControl) const
{
    return pControl->getPosition() + aOffset;
}

void WorkgroupGraphPreview::paintEvent(QPaintEvent* pEvent)
{
    // The base class draws the frame before this method opens its own painter, since a widget can
    // have only one active painter at a time. The frame is therefore not zoomed.
    QFrame::paintEvent(pEvent);
    QM_GUARD_BEGIN
    if (!pEvent || !pWorkgroupGraph)
        return;
    // The exposed rectangle is unzoomed once; every test below is at 100 %.
    const float f = fZoom == 0.0f ? 1.0f : 1.0f / fZoom;
    const QRect r = pEvent->rect();
    // Two extra units make up for the fractions cut off: at a zoom of 50 %, left 30 and width 100
    // become left 60 and width 202.
    aPaintRect = QRect(QPoint(int(float(r.left()) * f), int(float(r.top()) * f)),
                       QSize(int(float(r.width()) * f) + 2, int(float(r.height()) * f) + 2));
    QPainter aPainter(this);
    aPainter.scale(double(fZoom), double(fZoom));
    aPainter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    aPainter.setFont(aFont);
    paintRelations(&aPainter, aPaintRect);
    paintWorkgroupControls(&aPainter, aPaintRect);
    QM_GUARD_END_VOID
}

bool WorkgroupGraphPreview::doPrint(bool bBlackPen, QPainter* pPainter, const QRect& aRect)
{
    QM_GUARD_BEGIN
    if (!pPainter || !pWorkgroupGraph)
        return false;
    aPaintRect = aRect;
    // paintRelations() uses its own grey pen and puts this one back, so the black pen is the one
    // in place when the boxes are painted.
    if (bBlackPen)
        pPainter->setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    pPainter->setFont(aFont);
    paintRelations(pPainter, aRect);
    paintWorkgroupControls(pPainter, aRect);
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Relations

void WorkgroupGraphPreview::paintRelations(QPainter* pPainter, const QRect&)
{
    QM_GUARD_BEGIN
    if (!pWorkgroupGraph || !pPainter)
        return;
    const QPen aKept = pPainter->pen();
    pPainter->setPen(QPen(Qt::gray, 1));
    const QColor c = Functions::getBkdBrush(this).color();
    // Sets the wedges off from the background in either direction: a very light one with a
    // brightness of 240 gives 200, a darker one with 150 gives 180.
    pPainter->setBrush(QBrush(Functions::isThisAVeryLightColor(c) ? c.darker(120) : c.lighter(120), Qt::SolidPattern));
    for (WorkgroupControl* pControl : pWorkgroupGraph->getWorkspace()->getWorkgroupControls())
        if (pControl->getWorkgroup() && pControl->isArranged())
            paintChildConnections(pPainter, pControl);
    pPainter->setPen(aKept);
    QM_GUARD_END_VOID
}

// Draws the wedges from the parent's side, one for each sub-workgroup that has a box. Both ends
// are box centres: a box of 130 x 77 at (100, 50) has its centre at (165, 88).
void WorkgroupGraphPreview::paintChildConnections(QPainter* pPainter, WorkgroupControl* pControl)
{
    QM_GUARD_BEGIN
    Workgroup* pWorkgroup = pControl ? pControl->getWorkgroup() : nullptr;
    if (!pWorkgroup)
        return;
    const QSize s = computeWorkgroupSize(pControl->countMembers(), QString(), pPainter, aControlSize,
                                         bAnimateWorkgroupControls);
    const QPoint aOwn = boxPosition(pControl);
    const QPoint aParent(aOwn.x() + (s.width() >> 1), aOwn.y() + (s.height() >> 1));
    // The cast below relies on this list holding nothing but workgroups.
    for (Item* pItem : pWorkgroup->getSubWorkgroupsAsList(false))
    {
        WorkgroupControl* pChild = static_cast<Workgroup*>(pItem)->getWorkgroupControl();
        if (!pChild)
            continue;
        const QSize sc = computeWorkgroupSize(pChild->countMembers(), QString(), pPainter, aControlSize,
                                              bAnimateWorkgroupControls);
        const QPoint aChildOwn = boxPosition(pChild);
        paintRelation(aParent, QPoint(aChildOwn.x() + (sc.width() >> 1), aChildOwn.y() + (sc.height() >> 1)),
                      pChild, nullptr, pPainter);
    }
    QM_GUARD_END_VOID
}

// The wedge is a triangle with its tip at the parent's centre and its base across the child's box.
// aChild serves only for the visibility test and the choice of base; the base corners come from
// the child's control.
void WorkgroupGraphPreview::paintRelation(const QPoint& aParent, const QPoint& aChild, WorkgroupControl* pChild,
                                          WorkgroupControl*, QPainter* pPainter)
{
    QM_GUARD_BEGIN
    if (!pChild || !pPainter || arePointsOutsideVisibleWindow(aParent, aChild))
        return;
    QPolygon aPolygon(3);
    // The base runs across the main direction, so the wedge does not shrink to a sliver. From
    // (100, 0) to (140, 200) the distance is 40 against 200, so the left and right points are
    // used; equal distances take top and bottom.
    if (std::abs(aParent.x() - aChild.x()) < std::abs(aParent.y() - aChild.y()))
    {
        aPolygon.setPoint(0, getSubWorkgroupLeftPoint(pChild));
        aPolygon.setPoint(1, getSubWorkgroupRightPoint(pChild));
    }
    else
    {
        aPolygon.setPoint(0, getSubWorkgroupTopPoint(pChild));
        aPolygon.setPoint(1, getSubWorkgroupBottomPoint(pChild));
    }
    aPolygon.setPoint(2, aParent);
    pPainter->drawPolygon(aPolygon, Qt::OddEvenFill);
    QM_GUARD_END_VOID
}

// True only if both points lie beyond the same side. For an area from 0 to 99, points at x = -10
// and x = 150 are kept, because the wedge between them may cross it.
bool WorkgroupGraphPreview::arePointsOutsideVisibleWindow(const QPoint& aFirst, const QPoint& aSecond) const
{
    QM_GUARD_BEGIN
    // Both points and the painted area at 100 %.
    const QRect& r = aPaintRect;
    return (aFirst.x() < r.left() && aSecond.x() < r.left()) || (aFirst.y() < r.top() && aSecond.y() < r.top()) ||
           (aFirst.x() > r.right() && aSecond.x() > r.right()) ||
           (aFirst.y() > r.bottom() && aSecond.y() > r.bottom());
    QM_GUARD_END(false)
}

QPoint WorkgroupGraphPreview::getSubWorkgroupBottomPoint(WorkgroupControl* pControl) const
{
    QM_GUARD_BEGIN
    const QRect r(boxPosition(pControl), pControl->getSize());
    // QRect::bottom() is top + height - 1, so a box at 50 with height 77 ends at 126 and the point
    // lies at 125.
    return QPoint((r.left() + r.right()) >> 1, r.bottom() - 1);
    QM_GUARD_END(QPoint(0, 0))
}

QPoint WorkgroupGraphPreview::getSubWorkgroupTopPoint(WorkgroupControl* pControl) const
{
    QM_GUARD_BEGIN
    const QRect r(boxPosition(pControl), pControl->getSize());
    // The difference is negative, so the point moves down into the box by a tenth of its height:
    // top 50 and bottom 126 give 57.
    return QPoint((r.left() + r.right()) >> 1, r.top() - int(double(r.top() - r.bottom()) * 0.1));
    QM_GUARD_END(QPoint(0, 0))
}

QPoint WorkgroupGraphPreview::getSubWorkgroupRightPoint(WorkgroupControl* pControl) const
{
    QM_GUARD_BEGIN
    const QRect r(boxPosition(pControl), pControl->getSize());
    return QPoint(r.right(), (r.top() + r.bottom()) >> 1);
    QM_GUARD_END(QPoint(0, 0))
}

QPoint WorkgroupGraphPreview::getSubWorkgroupLeftPoint(WorkgroupControl* pControl) const
{
    QM_GUARD_BEGIN
    const QRect r(boxPosition(pControl), pControl->getSize());
    return QPoint(r.left(), (r.top() + r.bottom()) >> 1);
    QM_GUARD_END(QPoint(0, 0))
}

// ---------------------------------------------------------------------------
// Boxes

void WorkgroupGraphPreview::paintWorkgroupControls(QPainter* pPainter, const QRect& aClip)
{
    QM_GUARD_BEGIN
    if (!pWorkgroupGraph || !pPainter)
        return;
    for (WorkgroupControl* pControl : pWorkgroupGraph->getWorkspace()->getWorkgroupControls())
    {
        Workgroup* pWorkgroup = pControl->getWorkgroup();
        // Boxes not yet arranged have no place to paint, and paintRelations() skips them as
        // parents by the same test.
        if (!pWorkgroup || !pControl->isArranged())
            continue;
        // Hands over the base size and the clip unchanged; no box is tested against the clip in
        // this loop.
        paintWorkgroup(boxPosition(pControl), aControlSize, pWorkgroup->getName(false, false, false),
                       pWorkgroup->hasManager(), pWorkgroup->getMembers().countPersons(),
                       pWorkgroup->getMembers().countMaterials(), countStandIns(pWorkgroup),
                       pWorkgroup, QBrush(pWorkgroup->getBkdColor(), Qt::SolidPattern), pWorkgroup->getFontColor(),
                       pPainter, aClip, bAnimateWorkgroupControls, QPixmap());
    }
    QM_GUARD_END_VOID
}
