/*
 * Paints one raster frame in bands on several threads. bandCount tells whether a painter and area
 * suit splitting; the backing store functions then supply a frame, either laid over the device's
 * pixels or separate and filled by copyFromDevice. run copies each band into a worker's image,
 * draws it there and copies only that band back. run and forEach hand out jobs through an atomic
 * counter under runWorkers and note each job's success in its own element. Work images, kept
 * pixels and threads belong to the object and outlast a call, so calls on one object must not
 * overlap.
 */
#include "Graph/PaintBands.h"

#include "Graph/WorkerCrew.h"
#include "log4cxx/LogMacros.h"

#include <QBackingStore>
#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QThread>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>

namespace
{
bool isBandFormat(QImage::Format eFormat)
{
    return eFormat == QImage::Format_RGB32 || eFormat == QImage::Format_ARGB32_Premultiplied;
}

// Both band formats have four bytes a pixel.
constexpr int PIXEL_BYTES = 4;

// One offset serves both buffers, so they must have the same row length and the rectangle must lie
// within both. With 400 bytes a row, a rectangle starting at x = 10, y = 2 begins at byte 2 * 400
// + 10 * 4 = 840. QRect's bottom() is the last row itself, hence the <= in the loop.
void copyPixels(const uchar* pFrom, uchar* pTo, qsizetype iBytesPerLine, const QRect& aRect)
{
    const size_t iBytes = static_cast<size_t>(aRect.width()) * PIXEL_BYTES;
    for (int y = aRect.top(); y <= aRect.bottom(); ++y)
    {
        const qsizetype iOffset = y * iBytesPerLine + qsizetype(aRect.left()) * PIXEL_BYTES;
        std::memcpy(pTo + iOffset, pFrom + iOffset, iBytes);
    }
}

// Whether the bands lie within aArea, apart, and cover it.
bool isExactCover(const QRect& aArea, const QVector<QRect>& aListBands)
{
    // Bands that lie inside the area and do not overlap cover it exactly when their pixel counts
    // add up to its own: two bands of 100 x 50 fill 100 x 100, as 5000 + 5000 = 10000. The sums
    // are 64-bit because the product of two int sides can overflow an int.
    qint64 iCovered = 0;
    for (int i = 0; i < aListBands.size(); ++i)
    {
        const QRect& rBand = aListBands.at(i);
        if (rBand.isEmpty() || !aArea.contains(rBand))
            return false;
        for (int j = 0; j < i; ++j)
            if (rBand.intersects(aListBands.at(j)))
                return false;
        iCovered += qint64(rBand.width()) * rBand.height();
    }
    return iCovered == qint64(aArea.width()) * aArea.height();
}

// The text that tells fonts apart for the per-thread copies: the font's
// key and what it leaves out, with the properties it takes from others.
QString threadFontKey(const QFont& aFont)
{
    return aFont.key() + QLatin1Char('|') + QString::number(aFont.resolve()) + QLatin1Char('|') +
           QString::number(aFont.letterSpacing()) + QLatin1Char('|') + QString::number(aFont.letterSpacingType()) +
           QLatin1Char('|') + QString::number(aFont.wordSpacing()) + QLatin1Char('|') +
           QString::number(aFont.stretch()) + QLatin1Char('|') + QString::number(aFont.capitalization()) +
           QLatin1Char('|') + QString::number(aFont.styleStrategy()) + QLatin1Char('|') +
           QString::number(aFont.hintingPreference()) + QLatin1Char('|') + QString::number(aFont.kerning()) +
           QLatin1Char('|') + QString::number(aFont.overline());
}

bool isSameFont(const QFont& aOne, const QFont& aOther)
{
    // The resolve mask counts too: a painter fills unset properties from its device's font, so
    // fonts of equal values but different masks can draw differently.
    return aOne == aOther && aOne.resolve() == aOther.resolve();
}

// A copy of aFont with private data of its own and no font engine yet:
// QFont shares its private data between copies, and the copy made by a
// setter on shared data starts without the engine (the second setter,
// on data no longer shared, lets go of the small-caps font as well).
QFont unsharedCopy(const QFont& aFont)
{
    QFont aCopy(aFont);
    const QFont::Style eStyle = aFont.style();
    // The first setter must name another style, because setting the present one may change nothing
    // and leave the data shared. Normal goes to italic and back; italic and oblique go to normal
    // and back.
    aCopy.setStyle(eStyle == QFont::StyleNormal ? QFont::StyleItalic : QFont::StyleNormal);
    aCopy.setStyle(eStyle);
    // The setters mark the style as explicitly set, so the source's mask is put back. Otherwise a
    // font whose style was left open would fail isSameFont at every lookup and be copied each
    // time.
    aCopy.resolve(aFont.resolve());
    return aCopy;
}

struct ThreadFonts
{
    // Never shrinks, so that the references handed out stay valid: a
    // thread draws a few dozen fonts.
    std::deque<QFont> aListFonts;
    // Maps a font's key to its position in aListFonts.
    QHash<QString, size_t> aIndex;
};
} // namespace

// Zero or a negative limit becomes 1, which leaves the calling thread to do all the work.
PaintBands::PaintBands(int iMaxBandsAtOnce) : iMaxBands(std::max(1, iMaxBandsAtOnce))
{
}

// Defined here, where WorkerCrew is a complete type: the unique_ptr in the header cannot delete a
// class that is only declared.
PaintBands::~PaintBands() = default;

int PaintBands::bandCount(QPainter* pPainter, const QRect& aArea, Qt::Orientation eSplit, int iMaxBandCount)
{
    QM_GUARD_BEGIN
    if (!pPainter || !pPainter->isActive() || aArea.isEmpty())
        return 1;
    // A horizontal split makes rows, so the height is what gets divided. A height of 200 allows
    // 200 / 64 = 3 bands at most, while 127 allows only 1 and is painted whole.
    const int iLength = eSplit == Qt::Horizontal ? aArea.height() : aArea.width();
    const int iBands = std::min({QThread::idealThreadCount(), iMaxBandCount, iLength / MIN_BAND_SIZE});
    if (iBands < 2)
        return 1;
    QPaintEngine* pEngine = pPainter->paintEngine();
    // The device type must be checked before the cast below, which is right only for a QImage.
    if (!pEngine || pEngine->type() != QPaintEngine::Raster || !pEngine->paintDevice() ||
        pEngine->paintDevice()->devType() != QInternal::Image)
        return 1;
    const QImage* pDevice = static_cast<const QImage*>(pEngine->paintDevice());
    const QTransform aTransform = pPainter->deviceTransform();
    // Transform types are ordered by complexity, so anything above TxTranslate scales, rotates,
    // shears or projects. Bands move as whole pixels by memcpy, so a shift of 10.5 is refused
    // where 10.0 passes.
    if (!isBandFormat(pDevice->format()) || pDevice->devicePixelRatioF() != 1.0 ||
        aTransform.type() > QTransform::TxTranslate || aTransform.dx() != std::floor(aTransform.dx()) ||
        aTransform.dy() != std::floor(aTransform.dy()) ||
        pPainter->compositionMode() != QPainter::CompositionMode_SourceOver || pPainter->opacity() != 1.0)
        return 1;
    return iBands;
    QM_GUARD_END(1)
}

bool PaintBands::isBackingStorePaint(const QWidget* pWidget, QPainter* pPainter, const QRect& aArea)
{
    QM_GUARD_BEGIN
    if (!pWidget || !pPainter || !pPainter->isActive())
        return false;
    QPaintEngine* pEngine = pPainter->paintEngine();
    QBackingStore* pStore = pWidget->backingStore();
    // Comparing the device pointers tells a paint into the window's store from one into some other
    // image.
    if (!pEngine || !pStore || !pEngine->paintDevice() || pStore->paintDevice() != pEngine->paintDevice() ||
        pEngine->paintDevice()->devType() != QInternal::Image || pWidget->devicePixelRatioF() != 1.0)
        return false;
    const QImage* pDevice = static_cast<const QImage*>(pEngine->paintDevice());
    const QTransform aTransform = pPainter->deviceTransform();
    // The area is moved to device coordinates before the test. A widget at (30, 50) on an 800 x
    // 600 device may have an area of up to 770 x 550 from its origin; one more column would fall
    // off the device.
    return pDevice->rect().contains(aArea.translated(int(aTransform.dx()), int(aTransform.dy())));
    QM_GUARD_END(false)
}

bool PaintBands::makeBackingStoreFrame(const QWidget* pWidget, QPainter* pPainter, QImage* pFrame, QPoint* pOffset)
{
    QM_GUARD_BEGIN
    if (!pWidget || !pPainter || !pFrame || !pOffset || !pPainter->isActive() || !pPainter->paintEngine() ||
        !pPainter->paintEngine()->paintDevice() ||
        pPainter->paintEngine()->paintDevice()->devType() != QInternal::Image)
        return false;
    const QImage* pDevice = static_cast<const QImage*>(pPainter->paintEngine()->paintDevice());
    const QTransform aTransform = pPainter->deviceTransform();
    *pOffset = QPoint(int(aTransform.dx()), int(aTransform.dy()));
    // A frame that already fits is reused with its old pixels, and a new one is uninitialised.
    // Either way the caller has to fill it, as copyFromDevice does, before drawing that blends
    // with the background.
    if (pFrame->size() != pDevice->size() || pFrame->format() != pDevice->format())
        *pFrame = QImage(pDevice->size(), pDevice->format());
    // An inch is 0.0254 m, so 96 dpi becomes 3779.5, rounded to 3780 dots per metre. That reads
    // back as 96.01, hence 96; the check below refuses a resolution that does not survive the
    // rounding.
    pFrame->setDotsPerMeterX(qRound(pWidget->logicalDpiX() / 0.0254));
    pFrame->setDotsPerMeterY(qRound(pWidget->logicalDpiY() / 0.0254));
    return !pFrame->isNull() && pFrame->logicalDpiX() == pWidget->logicalDpiX() &&
           pFrame->logicalDpiY() == pWidget->logicalDpiY();
    QM_GUARD_END(false)
}

bool PaintBands::wrapBackingStore(const QWidget* pWidget, QPainter* pPainter, const QRect& aArea, QImage* pFrame,
                                  QPoint* pOffset)
{
    QM_GUARD_BEGIN
    if (!pFrame || !pOffset || aArea.isEmpty() || !isBackingStorePaint(pWidget, pPainter, aArea))
        return false;
    const QImage* pDevice = static_cast<const QImage*>(pPainter->paintEngine()->paintDevice());
    // The bands' own images have rows of the width's pixels, no more.
    if (!isBandFormat(pDevice->format()) || pDevice->bytesPerLine() != qsizetype(pDevice->width()) * PIXEL_BYTES)
        return false;
    const QTransform aTransform = pPainter->deviceTransform();
    const QPoint aOffset(int(aTransform.dx()), int(aTransform.dy()));
    // The device's pixels outside the paint's clip are not the widget's to
    // paint: every pixel of the area must pass both the painter's clip and
    // the system clip (the part of the window that is the widget's).
    const QRegion aOnDevice(aArea.translated(aOffset));
    // The painter's clip region is in the painter's coordinates and is compared with aArea; the
    // system clip below is in device coordinates and is compared with aOnDevice.
    if (aTransform.type() > QTransform::TxTranslate ||
        (pPainter->hasClipping() && !QRegion(aArea).subtracted(pPainter->clipRegion()).isEmpty()))
        return false;
    const QRegion aSystemClip = pPainter->paintEngine()->systemClip();
    // An empty system clip is taken as no restriction, not as one that hides everything.
    if (!aSystemClip.isEmpty() && !aOnDevice.subtracted(aSystemClip).isEmpty())
        return false;
    // constBits: the painter holds the device detached; bits() would copy
    // it if it were shared, away from the painter's pixels.
    *pFrame = QImage(const_cast<uchar*>(pDevice->constBits()), pDevice->width(), pDevice->height(),
                     pDevice->bytesPerLine(), pDevice->format());
    pFrame->setDotsPerMeterX(qRound(pWidget->logicalDpiX() / 0.0254));
    pFrame->setDotsPerMeterY(qRound(pWidget->logicalDpiY() / 0.0254));
    *pOffset = aOffset;
    // Setting the resolution can detach an image. Were the frame no longer on the device's own
    // pixels, the bands would be drawn into a copy and not reach the window, so the pointers are
    // compared.
    if (pFrame->isNull() || pFrame->constBits() != pDevice->constBits() ||
        pFrame->logicalDpiX() != pWidget->logicalDpiX() || pFrame->logicalDpiY() != pWidget->logicalDpiY())
    {
        *pFrame = QImage();
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

void PaintBands::copyFromDevice(QPainter* pPainter, QImage* pFrame, const QRect& aArea, const QPoint& aOffset)
{
    const QImage* pDevice = static_cast<const QImage*>(pPainter->paintEngine()->paintDevice());
    // Cutting to both images keeps each row copy in bounds; with nothing left, the loop does not
    // run. The painter must already be known to paint on a QImage, and the frame must have the
    // device's depth, since one pixel size serves both.
    const QRect aOnFrame = aArea.translated(aOffset) & pDevice->rect() & pFrame->rect();
    const int iPixel = pDevice->depth() / 8;
    const size_t iBytes = static_cast<size_t>(aOnFrame.width() * iPixel);
    for (int y = aOnFrame.top(); y <= aOnFrame.bottom(); ++y)
        std::memcpy(pFrame->scanLine(y) + aOnFrame.left() * iPixel, pDevice->constScanLine(y) + aOnFrame.left() * iPixel,
                    iBytes);
}

void PaintBands::copyToDevice(QPainter* pPainter, const QImage& rFrame, const QRect& aArea, const QPoint& aOffset)
{
    pPainter->save();
    // The frame holds finished pixels, background included, so they replace the device's;
    // SourceOver would blend translucent ones a second time. The restore below gives the caller
    // its own mode back.
    pPainter->setCompositionMode(QPainter::CompositionMode_Source);
    pPainter->drawImage(aArea.topLeft(), rFrame, aArea.translated(aOffset));
    pPainter->restore();
}

QVector<QRect> PaintBands::splitEvenly(const QRect& aArea, int iBands, Qt::Orientation eSplit)
{
    QVector<QRect> aListBands;
    if (aArea.isEmpty())
        return aListBands;
    const bool bRows = eSplit == Qt::Horizontal;
    const int iLength = bRows ? aArea.height() : aArea.width();
    // No more bands than pixels, so that no band is empty: 8 bands asked of 3 rows give 3.
    iBands = std::max(1, std::min(iBands, iLength));
    const int iStart = bRows ? aArea.top() : aArea.left();
    for (int iBand = 0; iBand < iBands; ++iBand)
    {
        // Each band ends where the next begins, and the last ends at the full length, so rounding
        // leaves no gap. A length of 10 in 3 bands is cut at 0, 3, 6 and 10, giving 3, 3 and 4.
        const int iFrom = iStart + int(qint64(iLength) * iBand / iBands);
        const int iTo = iStart + int(qint64(iLength) * (iBand + 1) / iBands);
        aListBands.append(bRows ? QRect(aArea.left(), iFrom, aArea.width(), iTo - iFrom)
                                : QRect(iFrom, aArea.top(), iTo - iFrom, aArea.height()));
    }
    return aListBands;
}

QImage& PaintBands::workImage(int iWorker, const QImage& rFrame)
{
    QImage& rImage = aListWorkImages.at(static_cast<size_t>(iWorker));
    // Leftover pixels in a reused image do no harm, as run copies the band's pixels in before
    // drawing and takes only those out again.
    if (rImage.size() != rFrame.size() || rImage.format() != rFrame.format())
        rImage = QImage(rFrame.size(), rFrame.format());
    // Text is measured for the device's resolution.
    rImage.setDotsPerMeterX(rFrame.dotsPerMeterX());
    rImage.setDotsPerMeterY(rFrame.dotsPerMeterY());
    return rImage;
}

bool PaintBands::run(QImage* pFrame, const QRect& aArea, int iBands, Qt::Orientation eSplit, const DrawBand& fDraw)
{
    if (!pFrame)
    {
        QM_LOG_NULL(pFrame);
        return false;
    }
    const QRect aOnFrame = aArea & pFrame->rect();
    if (aOnFrame.isEmpty())
        return true;
    // Runs without keeping pixels: after a failure, the bands that did succeed stay painted in the
    // frame.
    return run(pFrame, aOnFrame, splitEvenly(aOnFrame, iBands, eSplit), fDraw);
}

bool PaintBands::run(QImage* pFrame, const QRect& aArea, const QVector<QRect>& aListBands, const DrawBand& fDraw,
                     bool bKeepOnFailure)
{
    // The kept area is dropped before any check, so even a call that is refused ends the chance to
    // give back an earlier run's pixels.
    QM_GUARD_BEGIN
    aKeptArea = QRect();
    if (!pFrame)
    {
        QM_LOG_NULL(pFrame);
        return false;
    }
    if (!fDraw)
    {
        QM_LOG_NULL(fDraw);
        return false;
    }
    if (!isBandFormat(pFrame->format()) || pFrame->devicePixelRatioF() != 1.0)
    {
        QM_LOG_ERROR("the frame is not a plain 32-bit image");
        return false;
    }
    if (aArea.isEmpty())
        return true;
    // Bands that do not overlap let the threads write to the frame without locks, and full cover
    // leaves no part of the area unpainted.
    if (!pFrame->rect().contains(aArea) || !isExactCover(aArea, aListBands))
    {
        QM_LOG_ERROR("the bands do not cover the area on the frame exactly");
        return false;
    }
    const int iBandCount = aListBands.size();
    const int iWorkers = workersFor(iBandCount);
    // Everything that may detach or allocate an image happens here, on
    // this thread: the drawing threads only write the rows they own.
    std::vector<QImage*> aListImages;
    std::vector<uchar*> aListBits;
    // The list grows before pointers to its images are taken, since a later resize could move
    // them.
    if (aListWorkImages.size() < static_cast<size_t>(iWorkers))
        aListWorkImages.resize(static_cast<size_t>(iWorkers));
    for (int iWorker = 0; iWorker < iWorkers; ++iWorker)
    {
        QImage& rImage = workImage(iWorker, *pFrame);
        // copyPixels uses one row length for all the buffers, so an image with other padding
        // cannot be used. A null image means the allocation failed.
        if (rImage.isNull() || rImage.bytesPerLine() != pFrame->bytesPerLine())
        {
            QM_LOG_ERROR("the bands' images do not fit the frame");
            return false;
        }
        aListImages.push_back(&rImage);
        aListBits.push_back(rImage.bits());
    }
    uchar* const pFrameBits = pFrame->bits();
    const qsizetype iBytesPerLine = pFrame->bytesPerLine();
    uchar* pKeptBits = nullptr;
    if (bKeepOnFailure)
    {
        if (aKeptPixels.size() != pFrame->size() || aKeptPixels.format() != pFrame->format())
            aKeptPixels = QImage(pFrame->size(), pFrame->format());
        if (aKeptPixels.isNull() || aKeptPixels.bytesPerLine() != iBytesPerLine)
        {
            QM_LOG_ERROR("no room to keep the frame's pixels");
            return false;
        }
        pKeptBits = aKeptPixels.bits();
    }

    // One char per band, not vector<bool>, whose packed bits would make threads finishing
    // neighbouring bands write to the same byte.
    std::vector<char> aListDone(static_cast<size_t>(iBandCount), 0);
    auto drawBand = [&](int iWorker, int iBand) {
        const QRect& rBand = aListBands.at(iBand);
        uchar* const pBits = aListBits[static_cast<size_t>(iWorker)];
        try
        {
            copyPixels(pFrameBits, pBits, iBytesPerLine, rBand);
            bool bDrawn = false;
            {
                // The clip is the whole area, so drawing may spill past the band in the work
                // image; those pixels are not copied back. The inner scope ends the painter before
                // the image's pixels are read.
                QPainter aPainter(aListImages[static_cast<size_t>(iWorker)]);
                aPainter.setClipRect(aArea);
                bDrawn = fDraw(&aPainter, rBand, iBand);
            }
            if (bDrawn)
            {
                // The frame still holds its old pixels here because the drawing went to the work
                // image. They must be saved before the next copy overwrites them.
                if (pKeptBits)
                    copyPixels(pFrameBits, pKeptBits, iBytesPerLine, rBand);
                copyPixels(pBits, pFrameBits, iBytesPerLine, rBand);
            }
            aListDone[static_cast<size_t>(iBand)] = bDrawn ? 1 : 0;
        }
        catch (...)
        {
            // The exception is stopped here so that the worker goes on to the next band and the
            // failure shows only in the result.
            aListDone[static_cast<size_t>(iBand)] = 0;
        }
    };
    // Each thread draws the band of its own number first (the calling
    // thread the first band), then takes the next band not taken yet. A
    // frame's bands lie about where the last frame's did: each thread
    // paints about the same stretch from frame to frame, and what it keeps
    // of the shapes and glyphs it drew there serves it again.
    std::atomic<int> iNext(iWorkers);
    runWorkers(iWorkers, [&](int iWorker) {
        // With 10 bands and 4 workers, the workers start on bands 0 to 3 and the counter hands out
        // 4 to 9. workersFor allows no more workers than bands, so every first band exists.
        for (int iBand = iWorker; iBand < iBandCount; iBand = iNext.fetch_add(1))
            drawBand(iWorker, iBand);
    });
    const bool bAllDrawn = std::all_of(aListDone.cbegin(), aListDone.cend(), [](char c) { return c != 0; });
    // Only finished bands go back. A failed band did not reach the frame, and its place in the
    // kept image may hold pixels of an earlier run.
    if (!bAllDrawn && pKeptBits)
        for (int iBand = 0; iBand < iBandCount; ++iBand)
            if (aListDone[static_cast<size_t>(iBand)])
                copyPixels(pKeptBits, pFrameBits, iBytesPerLine, aListBands.at(iBand));
    if (bAllDrawn && pKeptBits)
        aKeptArea = aArea;
    return bAllDrawn;
    QM_GUARD_END(false)
}

bool PaintBands::giveBackKeptPixels(QImage* pFrame, const QRect& aArea)
{
    QM_GUARD_BEGIN
    if (!pFrame)
    {
        QM_LOG_NULL(pFrame);
        return false;
    }
    // The kept area is null unless the last run kept its pixels and drew every band. The frame
    // must also match the kept image in size, format and row length, as copyPixels needs.
    if (aKeptArea.isNull() || !aKeptArea.contains(aArea) || pFrame->size() != aKeptPixels.size() ||
        pFrame->format() != aKeptPixels.format() || pFrame->bytesPerLine() != aKeptPixels.bytesPerLine())
        return false;
    if (!aArea.isEmpty())
        copyPixels(aKeptPixels.constBits(), pFrame->bits(), pFrame->bytesPerLine(), aArea);
    // The pixels can be given back once: even after a call for only part of the area, the next one
    // returns false.
    aKeptArea = QRect();
    return true;
    QM_GUARD_END(false)
}

int PaintBands::workersFor(int iJobs) const
{
    // The smallest limit wins: 10 jobs, 8 bands at once and 4 cores give 4 workers. The outer max
    // keeps the calling thread in when there are no jobs.
    return std::max(1, std::min({iJobs, iMaxBands, QThread::idealThreadCount()}));
}

void PaintBands::runWorkers(int iWorkers, const std::function<void(int iWorker)>& fJob)
{
    // A single worker is the calling thread itself, so no crew is created for it.
    if (iWorkers <= 1)
    {
        fJob(0);
        return;
    }
    // The threads stay from frame to frame, and with them the fonts and
    // glyphs they have loaded.
    if (!pCrew)
        pCrew = std::make_unique<WorkerCrew>();
    pCrew->run(iWorkers, fJob);
}

bool PaintBands::forEach(int iCount, int iPiece, const DoPiece& fWork)
{
    QM_GUARD_BEGIN
    if (!fWork)
    {
        QM_LOG_NULL(fWork);
        return false;
    }
    if (iCount <= 0)
        return true;
    iPiece = std::max(1, iPiece);
    // Rounds up so that a remainder gets its own piece: 10 items in pieces of 4 make 3 pieces, 0
    // to 3, 4 to 7 and 8 to 9. The sum is 64-bit because it could pass the int range for a large
    // count.
    const int iPieces = int((qint64(iCount) + iPiece - 1) / iPiece);
    std::vector<char> aListDone(static_cast<size_t>(iPieces), 0);
    std::atomic<int> iNext(0);
    runWorkers(workersFor(iPieces), [&](int) {
        // Pieces are taken purely in order, with none reserved for a worker. A failed piece does
        // not stop the rest; it only turns the result false.
        for (int i = iNext.fetch_add(1); i < iPieces; i = iNext.fetch_add(1))
        {
            const int iFrom = int(qint64(i) * iPiece);
            try
            {
                aListDone[static_cast<size_t>(i)] = fWork(iFrom, std::min(iCount, iFrom + iPiece)) ? 1 : 0;
            }
            catch (...)
            {
                aListDone[static_cast<size_t>(i)] = 0;
            }
        }
    });
    return std::all_of(aListDone.cbegin(), aListDone.cend(), [](char c) { return c != 0; });
    QM_GUARD_END(false)
}

const QFont& PaintBands::fontForThisThread(const QFont& aFont)
{
    // Each thread has its own cache, so lookups need no lock, and the fonts go when the thread
    // ends.
    thread_local ThreadFonts aFonts;
    const QString strKey = threadFontKey(aFont);
    const auto it = aFonts.aIndex.constFind(strKey);
    // A matching key alone is not trusted. If the fonts differ, a new copy is added and the key
    // points to it from then on, while the older copy stays in the deque for references already
    // handed out.
    if (it != aFonts.aIndex.constEnd() && isSameFont(aFonts.aListFonts[it.value()], aFont))
        return aFonts.aListFonts[it.value()];
    aFonts.aListFonts.push_back(unsharedCopy(aFont));
    aFonts.aIndex.insert(strKey, aFonts.aListFonts.size() - 1);
    return aFonts.aListFonts.back();
}
