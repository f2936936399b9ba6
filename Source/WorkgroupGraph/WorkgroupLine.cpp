/*
 * Works out the wedge between two workgroup boxes, paints it, repaints its area and tests points
 * against it. Drawing, repainting and hit testing start from getPolygon, which takes its base from
 * the edge-point getters; these read the sub-workgroup's box through subRect. The geometry is at
 * 100 %; only highlight converts it to the zoomed widget.
 */
#include "WorkgroupGraph/WorkgroupLine.h"

#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>
#include <QRegion>

#include <cstdlib>

WorkgroupLine::WorkgroupLine(Workgroup* pNewParentWorkgroup, Workgroup* pNewSubWorkgroup, QWidget* pNewWidget)
    : pParentWorkgroup(pNewParentWorkgroup), pSubWorkgroup(pNewSubWorkgroup), pWidget(pNewWidget)
{
    if (!pSubWorkgroup)
        QM_LOG_ERROR("pSubWorkgroup is NULL");
    if (!pParentWorkgroup)
        QM_LOG_ERROR("pParentWorkgroup is NULL");
}

WorkgroupGraphWorkspace* WorkgroupLine::workspace() const
{
    // Null when the widget is missing or of another class; callers then go without the workspace's
    // pens and zoom.
    return qobject_cast<WorkgroupGraphWorkspace*>(pWidget);
}

bool WorkgroupLine::subRect(QRect* pRect) const
{
    if (!pSubWorkgroup)
    {
        QM_LOG_WARN("pSubWorkgroup is NULL");
        return false;
    }
    const WorkgroupControl* pControl = pSubWorkgroup->getWorkgroupControl();
    if (!pControl)
    {
        QM_LOG_WARN("pWorkgroupControl is NULL");
        return false;
    }
    *pRect = pControl->getRect();
    return true;
}

// The point lies a fifth of the height below the top edge, less ten pixels. With top 100 and
// bottom 200 the division gives -20, so y is 100 + 20 - 10 = 110. When bottom minus top is under
// 50 it rises above the box, which getBoundingRect allows for.
QPoint WorkgroupLine::getSubWorkgroupTopPoint() const
{
    QM_GUARD_BEGIN
    QRect r;
    if (!subRect(&r))
        return QPoint(0, 0);
    return QPoint((r.left() + r.right()) >> 1, r.top() - (r.top() - r.bottom()) / 5 - 10);
    QM_GUARD_END(QPoint(0, 0))
}

QPoint WorkgroupLine::getSubWorkgroupBottomPoint() const
{
    QM_GUARD_BEGIN
    QRect r;
    if (!subRect(&r))
        return QPoint(0, 0);
    return QPoint((r.left() + r.right()) >> 1, r.bottom() - 10);
    QM_GUARD_END(QPoint(0, 0))
}

QPoint WorkgroupLine::getSubWorkgroupLeftPoint() const
{
    QM_GUARD_BEGIN
    QRect r;
    if (!subRect(&r))
        return QPoint(0, 0);
    return QPoint(r.left(), (r.top() + r.bottom()) >> 1);
    QM_GUARD_END(QPoint(0, 0))
}

QPoint WorkgroupLine::getSubWorkgroupRightPoint() const
{
    QM_GUARD_BEGIN
    QRect r;
    if (!subRect(&r))
        return QPoint(0, 0);
    return QPoint(r.right(), (r.top() + r.bottom()) >> 1);
    QM_GUARD_END(QPoint(0, 0))
}

QPolygon WorkgroupLine::getPolygon() const
{
    QM_GUARD_BEGIN
    if (!pParentWorkgroup || !pSubWorkgroup)
        return QPolygon();
    const WorkgroupControl* pSub = pSubWorkgroup->getWorkgroupControl();
    const WorkgroupControl* pParent = pParentWorkgroup->getWorkgroupControl();
    if (!pSub || !pParent)
        return QPolygon();
    const QPoint s = pSub->getMiddlePoint(MPM_CENTRE, false);
    const QPoint p = pParent->getMiddlePoint(MPM_CENTRE, false);
    QPolygon aPolygon(3);
    // The base runs across the main direction, so that the wedge does not shrink to a sliver. With
    // the sub's centre at (100, 300) and the parent's at (120, 50), 20 < 250 picks the left and
    // right points; equal distances take the top and bottom points.
    if (std::abs(s.x() - p.x()) < std::abs(s.y() - p.y()))
    {
        aPolygon.setPoint(0, getSubWorkgroupLeftPoint());
        aPolygon.setPoint(1, getSubWorkgroupRightPoint());
    }
    else
    {
        aPolygon.setPoint(0, getSubWorkgroupTopPoint());
        aPolygon.setPoint(1, getSubWorkgroupBottomPoint());
    }
    aPolygon.setPoint(2, p);
    return aPolygon;
    QM_GUARD_END(QPolygon())
}

QRect WorkgroupLine::getBoundingRect() const
{
    QM_GUARD_BEGIN
    if (!pParentWorkgroup || !pSubWorkgroup)
        return QRect();
    const WorkgroupControl* pSub = pSubWorkgroup->getWorkgroupControl();
    const WorkgroupControl* pParent = pParentWorkgroup->getWorkgroupControl();
    if (!pSub || !pParent)
        return QRect();
    // The sub's box holds the whole base (its top point lies at most ten
    // pixels above the box); the parent's centre is the tip.
    const QPoint p = pParent->getMiddlePoint(MPM_CENTRE, false);
    // The tip needs a size of its own, since united passes over a null rectangle.
    return pSub->getRect().adjusted(0, -12, 0, 0).united(QRect(p, QSize(1, 1)));
    QM_GUARD_END(QRect())
}

void WorkgroupLine::draw(QPainter* pPainter, bool bHighlighted) const
{
    QM_GUARD_BEGIN
    if (!pWidget || !pPainter)
        return;
    const QColor c = Functions::getBkdBrush(pWidget).color();
    const bool bLight = Functions::isThisAVeryLightColor(c);
    const WorkgroupGraphWorkspace* pWorkspace = workspace();
    QColor aFill;
    if (bHighlighted)
    {
        if (pWorkspace)
            pPainter->setPen(pWorkspace->getHighlightedLinePen());
        // A light background is darkened and a dark one lightened, so the wedge stands out on
        // both; 140 against 120 sets the highlighted wedge off from the plain one.
        aFill = bLight ? c.darker(140) : c.lighter(140);
    }
    else
    {
        if (pWorkspace)
            pPainter->setPen(pWorkspace->getLinePen());
        aFill = bLight ? c.darker(120) : c.lighter(120);
    }
    pPainter->setBrush(QBrush(aFill, Qt::SolidPattern));
    const QPolygon aPolygon = getPolygon();
    if (!aPolygon.isEmpty())
        pPainter->drawPolygon(aPolygon, Qt::OddEvenFill);
    // Puts the ordinary pen back, so that what this painter draws next is not outlined as
    // highlighted. The brush stays changed.
    if (bHighlighted && pWorkspace)
        pPainter->setPen(pWorkspace->getLinePen());
    QM_GUARD_END_VOID
}

void WorkgroupLine::highlight(bool) const
{
    QM_GUARD_BEGIN
    if (!pWidget)
        return;
    const QPolygon aPolygon = getPolygon();
    if (aPolygon.isEmpty())
        return;
    // The wedge is at 100 %: on the widget at the canvas's zoom, with a
    // pixel around it for the pen.
    QRect aRect = aPolygon.boundingRect().adjusted(-2, -2, 2, 2);
    if (const WorkgroupGraphWorkspace* pWorkspace = workspace())
        if (const WorkgroupGraph* pGraph = pWorkspace->getWorkgroupGraph())
            aRect = pGraph->getZoomedRect(aRect.left(), aRect.top(), aRect.right(), aRect.bottom());
    // This pixel is added after zooming, so it stays a full pixel however small the zoom makes the
    // margin above.
    pWidget->repaint(aRect.adjusted(-1, -1, 1, 1));
    QM_GUARD_END_VOID
}

// aPoint must be at 100 % like the wedge, so a position on a zoomed widget has to be converted
// first. Only the inside of the wedge counts, without a margin.
bool WorkgroupLine::isPointNearby(const QPoint& aPoint) const
{
    QM_GUARD_BEGIN
    const QPolygon aPolygon = getPolygon();
    return !aPolygon.isEmpty() && aPolygon.containsPoint(aPoint, Qt::OddEvenFill);
    QM_GUARD_END(false)
}
