// Painting: the background, the ellipse (flat or shaded), the relation lines
// and the cards, outer rings over inner ones.

#include "ItemGraph/ItemGraph.h"

#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "BusinessCards/CardCover.h"
#include "Functions/Functions.h"
#include "Graph/PaintShortcuts.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstring>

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
    const QRect aRect = pEvent ? pEvent->rect() : rect();
    const int iBands = getPaintBandCount(&aPainter, aRect);
    if (iBands > 1)
    {
        // The frame starts with what the window holds below the graph and
        // goes back within the painter's clip.
        const QRect aArea = aRect & rect();
        const QImage* pDevice = static_cast<const QImage*>(aPainter.paintEngine()->paintDevice());
        const QTransform aTransform = aPainter.deviceTransform();
        const QPoint aOffset(int(aTransform.dx()), int(aTransform.dy()));
        if (aFrameImage.size() != size() || aFrameImage.format() != pDevice->format())
            aFrameImage = QImage(size(), pDevice->format());
        // Texts are measured and drawn for the widget's resolution.
        aFrameImage.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        aFrameImage.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        const int iBytes = aArea.width() * 4;
        for (int y = aArea.top(); y <= aArea.bottom(); ++y)
            std::memcpy(aFrameImage.scanLine(y) + aArea.left() * 4,
                        pDevice->constScanLine(y + aOffset.y()) + (aArea.left() + aOffset.x()) * 4,
                        static_cast<size_t>(iBytes));
        if (aFrameImage.logicalDpiX() == logicalDpiX() && aFrameImage.logicalDpiY() == logicalDpiY() &&
            paintInBands(&aPainter, &aFrameImage, aArea, iBands))
        {
            aPainter.setCompositionMode(QPainter::CompositionMode_Source);
            aPainter.drawImage(aArea.topLeft(), aFrameImage, aArea);
            ++iBandPaints;
            return;
        }
        QM_LOG_WARN("the paint in bands failed; painting on one thread");
    }
    myPaint(&aPainter, aRect);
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
