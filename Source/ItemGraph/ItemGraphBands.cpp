// The window's own paint in bands of rows on several threads: a frame of
// ten thousand cards takes longer than a screen refresh on one core. The
// frame is prepared on this thread (ItemGraph::prepareFrame), and each
// band drawn by ItemGraph::drawFrame as the paint on one thread draws it.

#include "ItemGraph/ItemGraph.h"

#include "AppWin/AppWin.h"
#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "BusinessCards/CardCover.h"
#include "Graph/PaintBands.h"
#include "Graph/PaintShortcuts.h"
#include "log4cxx/LogMacros.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>

int ItemGraph::getPaintBandCount(QPainter* pPainter, const QRect& aRect) const
{
    QM_GUARD_BEGIN
    if (!pPainter || !pPainter->isActive() || bOffscreenCopy || !PaintShortcuts::isEnabled())
        return 1;
    const QRect aArea = aRect & rect();
    const int iBands = PaintBands::bandCount(pPainter, aArea, Qt::Horizontal, MAX_PAINT_BANDS);
    if (iBands < 2)
        return 1;
    // Only the window's own paint into its backing store, which holds the
    // whole part to paint; exports, copies and printers paint on one thread.
    QPaintEngine* pEngine = pPainter->paintEngine();
    QBackingStore* pStore = backingStore();
    if (!pStore || pStore->paintDevice() != pEngine->paintDevice() || devicePixelRatioF() != 1.0)
        return 1;
    const QImage* pDevice = static_cast<const QImage*>(pEngine->paintDevice());
    const QTransform aTransform = pPainter->deviceTransform();
    if (!pDevice->rect().contains(aArea.translated(int(aTransform.dx()), int(aTransform.dy()))))
        return 1;
    return iBands;
    QM_GUARD_END(1)
}

bool ItemGraph::drawFrameInBands(QImage* pFrame, const QRect& aRect, int iBands)
{
    QM_GUARD_BEGIN
    if (!pFrame || pFrame->size() != size())
        return false;
    return paintBands()->run(pFrame, aRect & rect(), iBands, Qt::Horizontal,
                            [this](QPainter* pBandPainter, const QRect& aBand, int) {
                                return drawFrame(pBandPainter, aBand);
                            });
    QM_GUARD_END(false)
}

bool ItemGraph::paintInBands(QPainter* pPainter, const QRect& aArea, int iBands)
{
    QM_GUARD_BEGIN
    // The frame starts with what the window holds below the graph, and
    // goes back into it within the painter's clip.
    const QImage* pDevice = static_cast<const QImage*>(pPainter->paintEngine()->paintDevice());
    const QTransform aTransform = pPainter->deviceTransform();
    const QPoint aOffset(int(aTransform.dx()), int(aTransform.dy()));
    if (aFrameImage.size() != size() || aFrameImage.format() != pDevice->format())
        aFrameImage = QImage(size(), pDevice->format());
    // Texts are measured and drawn for the widget's resolution.
    aFrameImage.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    aFrameImage.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    if (aFrameImage.logicalDpiX() != logicalDpiX() || aFrameImage.logicalDpiY() != logicalDpiY())
        return false;
    const int iBytes = aArea.width() * 4;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        std::memcpy(aFrameImage.scanLine(y) + aArea.left() * 4,
                    pDevice->constScanLine(y + aOffset.y()) + (aArea.left() + aOffset.x()) * 4,
                    static_cast<size_t>(iBytes));
    const bool bDrawn = prepareFrame(pPainter, aArea, iBands) && drawFrameInBands(&aFrameImage, aArea, iBands);
    aListFrameCards.clear();
    if (!bDrawn)
        return false;
    pPainter->save();
    pPainter->setCompositionMode(QPainter::CompositionMode_Source);
    pPainter->drawImage(aArea.topLeft(), aFrameImage, aArea);
    pPainter->restore();
    ++iBandPaints;
    return true;
    QM_GUARD_END(false)
}
