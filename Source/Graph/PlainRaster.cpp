/*
 * Decides whether pixels may be written past QPainter, straight into its image. imageOf turns down
 * painter states that need blending or resampling and yields the image with its offset; the clip
 * functions then take a rectangle already moved by that offset. The painter's own clip is not
 * looked at here, so callers must check it themselves.
 */
#include "Graph/PlainRaster.h"

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cmath>

QImage* PlainRaster::imageOf(const QPainter* pPainter, QPoint* pOffset)
{
    if (!pPainter || !pPainter->isActive())
        return nullptr;
    const QTransform aTransform = pPainter->deviceTransform();
    // An offset of 3.0 passes and 2.5 does not, which also makes the casts to int below exact.
    if (pPainter->opacity() != 1.0 || pPainter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        aTransform.type() > QTransform::TxTranslate || aTransform.dx() != std::floor(aTransform.dx()) ||
        aTransform.dy() != std::floor(aTransform.dy()) || pPainter->testRenderHint(QPainter::Antialiasing))
        return nullptr;
    QPaintEngine* pEngine = pPainter->paintEngine();
    if (!pEngine || pEngine->type() != QPaintEngine::Raster || !pEngine->paintDevice() ||
        pEngine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    QImage* pImage = static_cast<QImage*>(pEngine->paintDevice());
    if (pImage->format() != QImage::Format_RGB32 && pImage->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (pOffset)
        *pOffset = QPoint(static_cast<int>(aTransform.dx()), static_cast<int>(aTransform.dy()));
    return pImage;
}

bool PlainRaster::isWithinSystemClip(const QPainter* pPainter, const QRect& aOnDevice)
{
    // The engine is tested first because systemClipOf gives an empty region without one, and
    // isWithinRegion takes that as no clip.
    return pPainter && pPainter->paintEngine() && isWithinRegion(systemClipOf(pPainter), aOnDevice);
}

QRegion PlainRaster::systemClipOf(const QPainter* pPainter)
{
    QPaintEngine* pEngine = pPainter ? pPainter->paintEngine() : nullptr;
    return pEngine ? pEngine->systemClip() : QRegion();
}

bool PlainRaster::isWithinRegion(const QRegion& aSystemClip, const QRect& aOnDevice)
{
    if (aSystemClip.isEmpty())
        return true;
    // Errs towards false: in an L-shaped clip, a rectangle reaching across two parts is refused
    // even where they cover it together.
    for (const QRect& rPart : aSystemClip)
        if (rPart.contains(aOnDevice))
            return true;
    return false;
}

bool PlainRaster::isOpaqueSolid(const QBrush& aBrush)
{
    return aBrush.style() == Qt::SolidPattern && aBrush.color().alpha() == 255;
}
