// Painting: the background, the ellipse (flat or shaded), the relation lines
// and the cards, outer rings over inner ones.

#include "ItemGraph/ItemGraph.h"

#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "BusinessCards/CardCover.h"
#include "Functions/Functions.h"
#include "Graph/PaintShortcuts.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{
QPen graphPen(const QColor& aColor)
{
    return QPen(QBrush(aColor, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

bool ItemGraph::isBusyDatabase() const
{
    return pOrgaDB && pOrgaDB->isLoading();
}

void ItemGraph::paintEvent(QPaintEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (isBusyDatabase() || isBusy())
        return;
    if (bShowEllipse && aEllipsoidPixmap.isNull())
        repaintEllipsoidPixmap();
    QPainter aPainter(this);
    aPainter.setBackground(Functions::getBkdBrush(this));
    myPaint(&aPainter, pEvent ? pEvent->rect() : rect());
    QM_GUARD_END_VOID
}

bool ItemGraph::myPaint(QPainter* pPainter, const QRect& aRect)
{
    QM_GUARD_BEGIN
    if (isBusy() || !pPainter)
        return false;
    if (bShowEllipse)
    {
        if (bDrawEllipseIn3D)
        {
            if (!aEllipsoidPixmap.isNull())
                pPainter->drawPixmap(0, 0, aEllipsoidPixmap);
        }
        else
        {
            pPainter->setBrush(QBrush(aColorEllipse, Qt::SolidPattern));
            if (bShowEllipseBorder)
                pPainter->setPen(graphPen(aColorEllipseBorder));
            else
                pPainter->setPen(Qt::NoPen);
            pPainter->drawEllipse(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
        }
    }
    if (!pStartBusinessCardControl)
        return true;
    // What the cards would paint over is left out.
    CardCover aCover;
    if (PaintShortcuts::isEnabled())
        aCover.build(pPainter, pStartBusinessCardControl, aRect);
    pPainter->setPen(graphPen(aColorLines));
    const QVector<QLine> aListLines =
        pStartBusinessCardControl->getOrPaintRelationLines(pPainter, aRect, bStraightRelationLines, &aCover);
    pPainter->setPen(graphPen(aColorLines));
    pPainter->setOpacity(1.0);
    pPainter->drawLines(aListLines);
    pStartBusinessCardControl->doPaint(pPainter, false);
    const bool bResult = pStartBusinessCardControl->paintSubControls(aRect, pPainter);
    aCover.clear();
    return bResult;
    QM_GUARD_END(false)
}

bool ItemGraph::repaintEllipsoidPixmap()
{
    QM_GUARD_BEGIN
    if (width() == 0 || height() == 0 || (!bShowEllipse && !bShowEllipseBorder))
    {
        aEllipsoidPixmap = QPixmap();
        return true;
    }
    QPixmap aPixmap(size());
    aPixmap.fill(Functions::getBkdBrush(this).color());
    QPainter aPainter(&aPixmap);
    aPainter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient aGradient(aMidpoint, std::max(width(), height()) / 2);
    aGradient.setColorAt(0.0, aColorEllipse2);
    aGradient.setColorAt(1.0, aColorEllipse);
    QPainterPath aPath;
    aPath.addEllipse(QRectF(0, 0, width(), height()));
    aPainter.setBrush(aGradient);
    if (bShowEllipseBorder)
        aPainter.setPen(graphPen(aColorEllipseBorder));
    else
        aPainter.setPen(Qt::NoPen);
    aPainter.drawPath(aPath);
    aPainter.end();
    aEllipsoidPixmap = aPixmap;
    return true;
    QM_GUARD_END(false)
}
