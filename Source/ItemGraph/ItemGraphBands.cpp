// Painting in horizontal bands on several threads. A frame of ten
// thousand cards takes longer than a screen refresh on one core; its
// bands are drawn at once, each by its own painter into its own rows of
// one picture, which then goes to the window in one piece.
//
// Everything that changes a card or the graph while painting (names and
// their broken lines, fonts, pictures, what the covering cards hide) is
// done first, on this thread; the band painters only read. Text goes
// through CardTextLayout::textLock(), since fonts and glyph caches are
// shared between threads. The picture is the one myPaint paints.

#include "ItemGraph/ItemGraph.h"

#include "BusinessCards/BusinessCardControlItemGraph.h"
#include "BusinessCards/CardCover.h"
#include "BusinessCards/CardTextLayout.h"
#include "Graph/PaintShortcuts.h"
#include "log4cxx/LogMacros.h"

#include <QBackingStore>
#include <QMutexLocker>
#include <QPaintEngine>
#include <QPainter>
#include <QRunnable>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

namespace
{
// Fewer rows than this make a band not worth a thread.
constexpr int MIN_BAND_ROWS = 64;
constexpr int MAX_BANDS = 8;

QPen bandPen(const QColor& aColor)
{
    return QPen(QBrush(aColor, Qt::SolidPattern), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

bool isBandFormat(QImage::Format eFormat)
{
    return eFormat == QImage::Format_RGB32 || eFormat == QImage::Format_ARGB32_Premultiplied;
}
} // namespace

int ItemGraph::getPaintBandCount(QPainter* pPainter, const QRect& aRect) const
{
    QM_GUARD_BEGIN
    if (!pPainter || !pPainter->isActive() || bOffscreenCopy || !PaintShortcuts::isEnabled())
        return 1;
    const int iCores = QThread::idealThreadCount();
    const QRect aArea = aRect & rect();
    const int iBands = std::min({iCores, MAX_BANDS, aArea.height() / MIN_BAND_ROWS});
    if (iBands < 2 || aArea.width() < MIN_BAND_ROWS)
        return 1;
    // Only the window's own paint into its backing store, a plain image
    // that the widget lies on at whole pixels; exports, copies and printers
    // paint on one thread.
    QPaintEngine* pEngine = pPainter->paintEngine();
    QBackingStore* pStore = backingStore();
    if (!pEngine || pEngine->type() != QPaintEngine::Raster || !pStore || pStore->paintDevice() != pEngine->paintDevice() ||
        pEngine->paintDevice()->devType() != QInternal::Image)
        return 1;
    const QImage* pDevice = static_cast<const QImage*>(pEngine->paintDevice());
    const QTransform aTransform = pPainter->deviceTransform();
    if (!isBandFormat(pDevice->format()) || pDevice->devicePixelRatioF() != 1.0 || devicePixelRatioF() != 1.0 ||
        aTransform.type() > QTransform::TxTranslate || aTransform.dx() != std::floor(aTransform.dx()) ||
        aTransform.dy() != std::floor(aTransform.dy()) ||
        pPainter->compositionMode() != QPainter::CompositionMode_SourceOver || pPainter->opacity() != 1.0)
        return 1;
    const QRect aOnDevice = aArea.translated(int(aTransform.dx()), int(aTransform.dy()));
    if (!pDevice->rect().contains(aOnDevice))
        return 1;
    return iBands;
    QM_GUARD_END(1)
}

bool ItemGraph::paintInBands(QPainter* pPrepare, QImage* pFrame, const QRect& aRect, int iBands)
{
    QM_GUARD_BEGIN
    if (isBusy() || !pPrepare || !pPrepare->isActive() || !pFrame || pFrame->size() != size() ||
        !isBandFormat(pFrame->format()))
        return false;
    const QRect aArea = (aRect.isValid() ? aRect : rect()) & pFrame->rect();
    if (aArea.isEmpty())
        return true;
    iBands = std::max(1, std::min(iBands, aArea.height()));

    // The preparation, on this thread: everything that changes anything.
    const QImage aEllipsoid = (bShowEllipse && bDrawEllipseIn3D && !aEllipsoidPixmap.isNull())
                                  ? aEllipsoidPixmap.toImage()
                                  : QImage();
    CardCover aCover;
    if (pStartBusinessCardControl)
    {
        pPrepare->save();
        if (PaintShortcuts::isEnabled())
            aCover.build(pPrepare, pStartBusinessCardControl, aArea);
        pStartBusinessCardControl->prepareForDraw(pPrepare, false);
        pStartBusinessCardControl->prepareSubControls(aArea, pPrepare);
        pPrepare->restore();
    }
    // Each band is drawn into a picture of its own of the whole frame's
    // size, without a clip of its own, and only its rows are taken: the
    // toolkit cuts lines at the edges of the device and of the clip before
    // it steps along them, so a line cut at a band's edge would take other
    // pixels than the line drawn whole.
    if (aListBandImages.size() < static_cast<size_t>(iBands))
        aListBandImages.resize(static_cast<size_t>(iBands));
    for (int iBand = 0; iBand < iBands; ++iBand)
    {
        QImage& rImage = aListBandImages[static_cast<size_t>(iBand)];
        if (rImage.size() != pFrame->size() || rImage.format() != pFrame->format())
            rImage = QImage(pFrame->size(), pFrame->format());
        rImage.setDotsPerMeterX(pFrame->dotsPerMeterX());
        rImage.setDotsPerMeterY(pFrame->dotsPerMeterY());
    }
    // Rows are reached through these, taken here: a band must not detach
    // a picture that others share.
    std::vector<uchar*> aListBandBits;
    for (int iBand = 0; iBand < iBands; ++iBand)
        aListBandBits.push_back(aListBandImages[static_cast<size_t>(iBand)].bits());
    uchar* const pFrameBits = pFrame->bits();
    const qsizetype iBytesPerLine = pFrame->bytesPerLine();
    const int iPixelBytes = pFrame->depth() / 8;

    // The drawing: reads the graph and its cards only.
    const BusinessCardControlItemGraph* pStart = pStartBusinessCardControl;
    std::vector<char> aListDone(static_cast<size_t>(iBands), 0);
    auto drawBand = [&, pStart](int iBand) {
        try
        {
            const int iTop = aArea.top() + aArea.height() * iBand / iBands;
            const int iBottom = aArea.top() + aArea.height() * (iBand + 1) / iBands;
            const QRect aBand(aArea.left(), iTop, aArea.width(), iBottom - iTop);
            QImage& rBandImage = aListBandImages[static_cast<size_t>(iBand)];
            // The band's rows start with what lies below the graph.
            uchar* const pBandBits = aListBandBits[static_cast<size_t>(iBand)];
            auto copyRows = [&](const uchar* pFrom, uchar* pTo) {
                for (int y = aBand.top(); y <= aBand.bottom(); ++y)
                {
                    const qsizetype iOffset = y * iBytesPerLine + aBand.left() * iPixelBytes;
                    std::memcpy(pTo + iOffset, pFrom + iOffset, static_cast<size_t>(aBand.width() * iPixelBytes));
                }
            };
            copyRows(pFrameBits, pBandBits);
            QPainter aPainter;
            {
                QMutexLocker aTextLocker(&CardTextLayout::textLock());
                aPainter.begin(&rBandImage);
            }
            // The clip of the paint event, the same for every band.
            aPainter.setClipRect(aArea);
            bool bDone = true;
            if (bShowEllipse)
            {
                if (bDrawEllipseIn3D)
                {
                    if (!aEllipsoid.isNull())
                        aPainter.drawImage(0, 0, aEllipsoid);
                }
                else
                {
                    aPainter.setBrush(QBrush(aColorEllipse, Qt::SolidPattern));
                    if (bShowEllipseBorder)
                        aPainter.setPen(bandPen(aColorEllipseBorder));
                    else
                        aPainter.setPen(Qt::NoPen);
                    aPainter.drawEllipse(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
                }
            }
            if (pStart)
            {
                aPainter.setPen(bandPen(aColorLines));
                const QVector<QLine> aListLines = const_cast<BusinessCardControlItemGraph*>(pStart)
                                                      ->getOrPaintRelationLines(&aPainter, aBand,
                                                                                bStraightRelationLines, &aCover);
                aPainter.setPen(bandPen(aColorLines));
                aPainter.setOpacity(1.0);
                aPainter.drawLines(aListLines);
                pStart->drawPrepared(&aPainter, false);
                bDone = pStart->drawSubControls(aBand, &aPainter);
            }
            {
                QMutexLocker aTextLocker(&CardTextLayout::textLock());
                aPainter.end();
            }
            copyRows(pBandBits, pFrameBits);
            aListDone[static_cast<size_t>(iBand)] = bDone ? 1 : 0;
        }
        catch (const std::exception&)
        {
            aListDone[static_cast<size_t>(iBand)] = 0;
        }
    };
    if (iBands > 1 && !pPaintPool)
    {
        pPaintPool = std::make_unique<QThreadPool>();
        // The threads stay, and with them the fonts they have resolved.
        pPaintPool->setExpiryTimeout(-1);
        pPaintPool->setMaxThreadCount(MAX_BANDS);
    }
    for (int iBand = 1; iBand < iBands; ++iBand)
        pPaintPool->start(QRunnable::create([&drawBand, iBand] { drawBand(iBand); }));
    drawBand(0);
    if (pPaintPool)
        pPaintPool->waitForDone();
    aCover.clear();
    return std::all_of(aListDone.cbegin(), aListDone.cend(), [](char c) { return c != 0; });
    QM_GUARD_END(false)
}
