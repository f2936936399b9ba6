// Painting the canvas: the wedges first, then the boxes with their tiles,
// each only where it meets the exposed rectangle. An index over the boxes'
// and wedges' rectangles finds them; it is rebuilt when a box moved.

#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"

#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "WorkgroupGraph/WorkgroupLine.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

// Rebuilds both indexes only when they are marked outdated, so each painting method can call it
// first. A query answers with positions in listWorkgroupControls or listWorkgroupLines, so the
// rectangles go in by list order; a changed list or a moved box has to set bIndexOutdated before
// the next query.
void WorkgroupGraphWorkspace::ensureIndex() const
{
    if (!bIndexOutdated)
        return;
    QVector<QRect> aRects;
    aRects.reserve(listWorkgroupControls.size());
    for (const WorkgroupControl* pControl : listWorkgroupControls)
        aRects.append(pControl->getRect());
    aBoxIndex.build(aRects);
    aRects.clear();
    aRects.reserve(listWorkgroupLines.size());
    for (const WorkgroupLine* pLine : listWorkgroupLines)
        aRects.append(pLine->getBoundingRect());
    aLineIndex.build(aRects);
    bIndexOutdated = false;
}

void WorkgroupGraphWorkspace::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (!pEvent)
        return;
    if ((pOrgaDB && pOrgaDB->isLoading()) || (pWorkgroupGraph && pWorkgroupGraph->bPaintLocked))
        return;
    QPainter aPainter(this);
    // The hint is drawn before the painter is scaled, so it keeps its size at any zoom. It is
    // centred in widget pixels: in a width of 400, a text 200 wide starts at x = 100.
    if (listWorkgroupControls.isEmpty())
    {
        aPainter.setPen(QPen(Qt::darkBlue));
        aPainter.setFont(QFont(QStringLiteral("MS Sans Serif"), 18));
        const QString strText = tr("No workgroups defined");
        const QFontMetrics aMetrics = aPainter.fontMetrics();
        const int x = (width() - aMetrics.horizontalAdvance(strText)) >> 1;
        const int y = (height() - aMetrics.height()) >> 1;
        aPainter.drawText(QRect(x, y, aMetrics.horizontalAdvance(strText) + 1, aMetrics.height()),
                          Qt::AlignLeft | Qt::AlignTop, strText);
        return;
    }
    if (fZoom != 1.0f)
        aPainter.scale(double(fZoom), double(fZoom));
    // Boxes and wedges are tested at 100 %, so the exposed rectangle is converted once here. It
    // grows by one pixel at the left and top and two at the right and bottom, so that rounding to
    // whole pixels loses no edge: 50 x 50 at (10, 10) becomes 53 x 53 at (9, 9).
    const QRect aUnzoomed = pWorkgroupGraph ? pWorkgroupGraph->getUnzoomedRect(pEvent->rect()).adjusted(-1, -1, 2, 2)
                                            : pEvent->rect();
    // The order is the stacking: boxes cover the wedge ends that run beneath them, and the goal
    // rectangle lies on top.
    paintRelations(&aPainter, aUnzoomed);
    paintWorkgroupControls(&aPainter, aUnzoomed);
    paintGoalRect(&aPainter, pEvent);
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::paintRelations(QPainter* pPainter, const QRect& aUnzoomedRect)
{
    QM_GUARD_BEGIN
    ensureIndex();
    // Saved and restored so that the line pen and composition mode do not reach the boxes painted
    // next.
    pPainter->save();
    pPainter->setPen(aLinePen);
    pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (int i : aLineIndex.query(aUnzoomedRect))
    {
        const WorkgroupLine* pLine = listWorkgroupLines.at(i);
        if (pLine->getBoundingRect().intersects(aUnzoomedRect))
            pLine->draw(pPainter, pLine == pHighlightedLine);
    }
    pPainter->restore();
    QM_GUARD_END_VOID
}

void WorkgroupGraphWorkspace::paintWorkgroupControls(QPainter* pPainter, const QRect& aUnzoomedRect)
{
    QM_GUARD_BEGIN
    ensureIndex();
    pPainter->setFont(aFont);
    for (int i : aBoxIndex.query(aUnzoomedRect))
    {
        WorkgroupControl* pControl = listWorkgroupControls.at(i);
        // The dotted frame of a selected box reaches a pixel beyond it.
        if (pControl->getRect().adjusted(0, 0, 2, 2).intersects(aUnzoomedRect))
            pControl->paint(pPainter, aUnzoomedRect);
    }
    QM_GUARD_END_VOID
}
