#pragma once
// Paints one frame in bands on several threads. The caller prepares
// everything that changes state on its own thread first; the band drawing
// function only reads, and must use only fonts from
// PaintBands::fontForThisThread (a QFont, QFontMetrics or QTextLayout
// shared with another thread keeps its resolved font engine in the
// QFontPrivate and reloads it, racing, when used from a second thread).
//
// Each band is drawn into a frame-sized image of its own, clipped to the
// whole area (the same clip for every band, never the band): the raster
// engine cuts lines and curves at the device and clip edges before it
// steps along them, so a line cut at a band's edge would take other pixels
// than the same line drawn whole. Only the band's pixels go back into the
// frame. The images and the threads stay between frames; the threads keep
// their own font engines and glyph caches.

#include <QImage>
#include <QRect>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPainter;
class QWidget;
class WorkerCrew;

class PaintBands
{
public:
    // Draws the frame's part aBand with pBandPainter (frame coordinates,
    // clipped to the whole area); iBand counts the bands from 0. Must only
    // read shared state. False when it could not draw.
    using DrawBand = std::function<bool(QPainter* pBandPainter, const QRect& aBand, int iBand)>;

    // Fewer rows (or columns) than this make a band not worth a thread.
    static constexpr int MIN_BAND_SIZE = 64;

    // At most iMaxBands bands are drawn at once (the calling thread and
    // iMaxBands - 1 threads of its own).
    explicit PaintBands(int iMaxBands = 8);
    ~PaintBands(); // waits for its threads
    PaintBands(const PaintBands&) = delete;
    PaintBands& operator=(const PaintBands&) = delete;

    // 1 unless there is more than one core (QThread::idealThreadCount()),
    // aArea is big enough for >= 2 bands of >= MIN_BAND_SIZE pixels, and
    // pPainter is an active raster painter on a QImage of format RGB32 or
    // ARGB32_Premultiplied at a whole-pixel translation, device pixel
    // ratio 1, SourceOver, opacity 1. A QPicture, a printer, a scaled or
    // half-pixel painter: 1. Exports and copies that the caller paints
    // into images of its own are its own decision: they can call run too.
    static int bandCount(QPainter* pPainter, const QRect& aArea, Qt::Orientation eSplit, int iMaxBands = 8);

    // Whether pPainter paints pWidget's own backing store (the window's
    // paint event) at device pixel ratio 1, with aArea (pWidget's
    // coordinates, as the painter's) on the device: the one paint whose
    // device holds the whole part to paint. Pictures, copies and printers
    // paint elsewhere.
    static bool isBackingStorePaint(const QWidget* pWidget, QPainter* pPainter, const QRect& aArea);
    // For such a paint: *pFrame made as large as the device, in its format
    // and at pWidget's resolution (texts are measured and drawn for it),
    // and *pOffset where the widget lies on it. The frame is the device's
    // size, not the widget's: the raster engine cuts lines at the device's
    // edges before it steps along them, so a frame ending at the widget's
    // edges would give the lines running out of the widget other pixels
    // than the backing store gets. False when it cannot be had.
    static bool makeBackingStoreFrame(const QWidget* pWidget, QPainter* pPainter, QImage* pFrame, QPoint* pOffset);
    // For such a paint whose clip lets all of aArea (pWidget's
    // coordinates) through: *pFrame made over the device's own pixels (it
    // holds no copy; it must not outlive the paint) at pWidget's
    // resolution, and *pOffset where the widget lies on it, so that run
    // draws the bands straight into the backing store and nothing is
    // copied in or out. Run it with bKeepOnFailure: a failing band must
    // not leave the window half painted. False when the clip cuts aArea
    // (a window lying over part of the widget, a paint of a region) or the
    // paint is not the backing store's: then makeBackingStoreFrame.
    static bool wrapBackingStore(const QWidget* pWidget, QPainter* pPainter, const QRect& aArea, QImage* pFrame,
                                 QPoint* pOffset);
    // The device's pixels of aArea (the widget's coordinates) into the
    // frame, at the same place; and the frame's back into the device.
    static void copyFromDevice(QPainter* pPainter, QImage* pFrame, const QRect& aArea, const QPoint& aOffset);
    static void copyToDevice(QPainter* pPainter, const QImage& rFrame, const QRect& aArea, const QPoint& aOffset);

    // aArea cut into iBands rows (Qt::Horizontal) or columns
    // (Qt::Vertical) of (nearly) equal size, in order; fewer when aArea is
    // thinner than iBands pixels.
    static QVector<QRect> splitEvenly(const QRect& aArea, int iBands, Qt::Orientation eSplit);

    // Paints aArea (frame coordinates) of pFrame in iBands bands of equal
    // size (see splitEvenly). For each band, fDraw gets a painter on a
    // frame-sized image of its own whose band pixels start as pFrame's,
    // clipped to aArea; afterwards only the band's pixels are copied back
    // into pFrame. The first band runs on the calling thread, the others
    // on threads the object owns; run returns when all are done. True only
    // when every fDraw returned true; an exception in a band is caught and
    // counts as false. pFrame must be RGB32 or ARGB32_Premultiplied. One
    // run at a time per object.
    bool run(QImage* pFrame, const QRect& aArea, int iBands, Qt::Orientation eSplit, const DrawBand& fDraw);
    // The same with bands of the caller's choice (e.g. of equal cost):
    // they must lie within aArea, not overlap and together cover it. There
    // may be more bands than iMaxBands; the threads take them in order.
    // With bKeepOnFailure, a run that returns false leaves pFrame as it
    // was: each band keeps the pixels it replaces in a frame of the
    // object's own, and they go back when any band failed.
    bool run(QImage* pFrame, const QRect& aArea, const QVector<QRect>& aListBands, const DrawBand& fDraw,
             bool bKeepOnFailure = false);
    // After a run with bKeepOnFailure that returned true: the pixels of
    // aArea (within that run's area) as they were before it, back into
    // pFrame (the caller found the run's pixels wrong afterwards). False
    // when there are none to give back.
    bool giveBackKeptPixels(QImage* pFrame, const QRect& aArea);

    // Does fWork for the items 0 .. iCount - 1 in pieces of up to iPiece
    // items (fWork(iFrom, iTo) takes iFrom .. iTo - 1), on the calling
    // thread and the same threads that draw the bands, so that work with
    // fonts (e.g. breaking texts into lines) loads them on the threads
    // that draw with them. The work of an item must write only that
    // item's own state. Returns when all pieces are done; true only when
    // every fWork returned true (an exception counts as false). One call
    // (or run) at a time per object.
    using DoPiece = std::function<bool(int iFrom, int iTo)>;
    bool forEach(int iCount, int iPiece, const DoPiece& fWork);

    // A copy of aFont whose private data belongs to the calling thread
    // (a cache of the thread's own, never sharing QFontPrivate with
    // aFont), so that its engine and glyph cache are this thread's own.
    // Same pixels as aFont. The reference stays valid while the thread
    // lives. Pass fonts with every property set (QFont::resolve(
    // QFont::AllPropertiesResolved) on the font a painter of the device
    // resolved): a painter fills in what a font leaves open from its
    // device's font, and that one all threads' painters share.
    static const QFont& fontForThisThread(const QFont& aFont);

private:
    // The image a drawing thread paints into (one per thread at once, kept
    // between frames), made fit for rFrame; aListWorkImages must hold it.
    QImage& workImage(int iWorker, const QImage& rFrame);
    // How many threads take part in iJobs jobs, the calling one counted.
    int workersFor(int iJobs) const;
    // Calls fJob(iWorker) on the calling thread (worker 0) and on
    // iWorkers - 1 threads of the crew, and waits for all of them.
    void runWorkers(int iWorkers, const std::function<void(int iWorker)>& fJob);

    int iMaxBands = 8;
    // The threads, made when first needed.
    std::unique_ptr<WorkerCrew> pCrew;
    std::vector<QImage> aListWorkImages;
    // The pixels the bands of a run with bKeepOnFailure replaced, and the
    // area of the last such run whose every band was drawn (null when
    // none, or when a run since changed the frame).
    QImage aKeptPixels;
    QRect aKeptArea;
};
