/*
 * Applies a clip region in two ordered steps, ignoring a null painter.
 */
#include "Graph/PainterClip.h"

#include <QPainter>
#include <QRegion>

void PainterClip::setRegion(QPainter* pPainter, const QRegion& aRegion)
{
    if (!pPainter)
        return;
    pPainter->setClipping(true);
    pPainter->setClipRegion(aRegion);
}
