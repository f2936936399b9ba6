#include "Graph/QuadPaint.h"

#include "Graph/PaintShortcuts.h"
#include "Graph/PlainRaster.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace
{
// Room around a shape on the small image it is drawn on, and on the
// device: a pen's pixels near the device's edges are cut the engine's own
// way, and a shape that sets a pixel at the small image's edge is drawn by
// the engine every time.
constexpr int MARGIN = 4;
// Larger shapes are few and costly to keep.
constexpr int MAX_SIDE = 256;
// A thread keeps at most this many shapes; then it starts anew.
constexpr size_t MAX_SHAPES = size_t(1) << 15;

// A run of pixels of one pixel row, from the corners' least x and y.
struct Span
{
    qint16 y = 0;
    qint16 x = 0;
    qint16 n = 0;
};

struct Shape
{
    // Seen once: drawn by the engine, made only when it comes again. A
    // shape costs about two engine draws to make, and a frame scrolled
    // sideways or zoomed brings many that are never seen again.
    bool bMade = false;
    bool bUsable = false;
    std::vector<Span> aFill;
    std::vector<Span> aOutline;
};

// The corners relative to the first one and what of the pen and brush
// decides which pixels are set (their colours do not).
struct ShapeKey
{
    qint16 d[6] = {};
    quint32 iPenWidth = 0; // the bits of the pen's width
    quint8 iPenKind = 0;   // 0 no pen, else 1 + cosmetic + 2 * cap + 32 * join
    bool bFill = false;
    bool bInOwnRegion = false; // clipped to the region of its own corners
    bool operator==(const ShapeKey& r) const
    {
        return std::memcmp(d, r.d, sizeof(d)) == 0 && iPenWidth == r.iPenWidth && iPenKind == r.iPenKind &&
               bFill == r.bFill && bInOwnRegion == r.bInOwnRegion;
    }
};

struct ShapeKeyHash
{
    size_t operator()(const ShapeKey& k) const
    {
        size_t h = size_t(k.iPenWidth) * 0x9E3779B97F4A7C15ull ^ (size_t(k.iPenKind) << 2) ^
                   (size_t(k.bFill) << 1) ^ size_t(k.bInOwnRegion);
        for (qint16 v : k.d)
            h = (h ^ size_t(quint16(v))) * 0x100000001B3ull;
        return h;
    }
};

using Shapes = std::unordered_map<ShapeKey, Shape, ShapeKeyHash>;

Shapes& shapesOfThisThread()
{
    thread_local Shapes aShapes;
    return aShapes;
}

void boundsOf(const QPoint (&p)[4], QPoint* pLeast, QPoint* pGreatest)
{
    *pLeast = p[0];
    *pGreatest = p[0];
    for (int i = 1; i < 4; ++i)
    {
        pLeast->setX(std::min(pLeast->x(), p[i].x()));
        pLeast->setY(std::min(pLeast->y(), p[i].y()));
        pGreatest->setX(std::max(pGreatest->x(), p[i].x()));
        pGreatest->setY(std::max(pGreatest->y(), p[i].y()));
    }
}

// The image this thread draws new shapes on, kept with its paint engine
// from shape to shape: only its top left w x h pixels are used and cleared.
QImage& scratchOfThisThread()
{
    thread_local QImage aImage(MAX_SIDE + 2 * MARGIN, MAX_SIDE + 2 * MARGIN, QImage::Format_ARGB32_Premultiplied);
    return aImage;
}

void clearTopLeft(QImage* pImage, int w, int h)
{
    for (int y = 0; y < h; ++y)
        std::memset(pImage->scanLine(y), 0, size_t(w) * sizeof(QRgb));
}

// The spans of the pixels set in the top left w x h pixels of the image;
// false when one lies on their edge.
bool readSpans(const QImage& aImage, int w, int h, std::vector<Span>* pSpans)
{
    for (int y = 0; y < h; ++y)
    {
        const QRgb* pLine = reinterpret_cast<const QRgb*>(aImage.constScanLine(y));
        int x = 0;
        while (x < w)
        {
            if (pLine[x] == 0)
            {
                ++x;
                continue;
            }
            const int iStart = x;
            while (x < w && pLine[x] != 0)
                ++x;
            if (y == 0 || y == h - 1 || iStart == 0 || x == w)
                return false;
            pSpans->push_back(Span{qint16(y - MARGIN), qint16(iStart - MARGIN), qint16(x - iStart)});
        }
    }
    return true;
}

// The shape drawn by the engine: the fill alone, then the outline alone,
// each in a colour that shows which pixels it sets.
Shape makeShape(const QPoint (&aCorners)[4], const QPoint& aLeast, const QSize& aSize, const QPen& rPen,
                bool bFill, bool bInOwnRegion)
{
    Shape aShape;
    QImage& rImage = scratchOfThisThread();
    const int w = aSize.width() + 2 * MARGIN;
    const int h = aSize.height() + 2 * MARGIN;
    if (rImage.isNull() || w > rImage.width() || h > rImage.height())
        return aShape;
    QPoint q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = aCorners[i] - aLeast + QPoint(MARGIN, MARGIN);
    const QRegion aOwnRegion = bInOwnRegion ? QRegion(QPolygon({q[0], q[1], q[2], q[3]}), Qt::OddEvenFill) : QRegion();
    bool bUsable = true;
    if (bFill)
    {
        clearTopLeft(&rImage, w, h);
        QPainter aPainter(&rImage);
        if (bInOwnRegion)
            aPainter.setClipRegion(aOwnRegion);
        aPainter.setPen(Qt::NoPen);
        aPainter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        aPainter.drawPolygon(q, 4, Qt::OddEvenFill);
        aPainter.end();
        bUsable = readSpans(rImage, w, h, &aShape.aFill);
    }
    if (bUsable && rPen.style() != Qt::NoPen)
    {
        clearTopLeft(&rImage, w, h);
        QPainter aPainter(&rImage);
        if (bInOwnRegion)
            aPainter.setClipRegion(aOwnRegion);
        QPen aPen = rPen;
        aPen.setColor(Qt::black);
        aPainter.setPen(aPen);
        aPainter.setBrush(Qt::NoBrush);
        aPainter.drawPolygon(q, 4, Qt::OddEvenFill);
        aPainter.end();
        bUsable = readSpans(rImage, w, h, &aShape.aOutline);
    }
    // A shape that reached the edge may have set pixels beyond it.
    if (!bUsable)
        rImage.fill(0);
    aShape.bMade = true;
    aShape.bUsable = bUsable;
    return aShape;
}

void writeSpans(QImage* pImage, const QPoint& aAt, const std::vector<Span>& aSpans, QRgb iPixel)
{
    uchar* pBits = const_cast<uchar*>(pImage->constBits());
    const qsizetype iBytesPerLine = pImage->bytesPerLine();
    for (const Span& s : aSpans)
    {
        quint32* pLine = reinterpret_cast<quint32*>(pBits + (aAt.y() + s.y) * iBytesPerLine) + aAt.x() + s.x;
        std::fill_n(pLine, s.n, quint32(iPixel));
    }
}

// The image to write on and the painter's offset on it, or null.
QImage* imageToWrite(const QPainter* pPainter, const QPoint (&aCorners)[4], bool bInOwnRegion, QPoint* pOffset)
{
    if (!PaintShortcuts::isEnabled() || !pPainter || !pPainter->isActive() || pPainter->hasClipping() != bInOwnRegion)
        return nullptr;
    QImage* pImage = PlainRaster::imageOf(pPainter, pOffset);
    if (!pImage)
        return nullptr;
    const QBrush& aBrush = pPainter->brush();
    if (aBrush.style() != Qt::NoBrush && !PlainRaster::isOpaqueSolid(aBrush))
        return nullptr;
    const QPen& aPen = pPainter->pen();
    if (aPen.style() != Qt::NoPen &&
        (aPen.style() != Qt::SolidLine || (aPen.widthF() != 1.0 && aPen.widthF() != 0.0) ||
         !PlainRaster::isOpaqueSolid(aPen.brush())))
        return nullptr;
    QPoint aLeast;
    QPoint aGreatest;
    boundsOf(aCorners, &aLeast, &aGreatest);
    if (aGreatest.x() - aLeast.x() >= MAX_SIDE || aGreatest.y() - aLeast.y() >= MAX_SIDE)
        return nullptr;
    const QRect aOnDevice(aLeast + *pOffset, aGreatest + *pOffset);
    const bool bInside = QRect(QPoint(MARGIN, MARGIN), pImage->size() - QSize(2 * MARGIN, 2 * MARGIN)).contains(aOnDevice);
    // A pen's pixels reach past the corners by less than the margin.
    return bInside && PlainRaster::isWithinSystemClip(pPainter, aOnDevice.adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN))
               ? pImage
               : nullptr;
}

bool writtenAsSpans(const QPainter* pPainter, const QPoint (&aCorners)[4], bool bInOwnRegion)
{
    QPoint aOffset;
    return imageToWrite(pPainter, aCorners, bInOwnRegion, &aOffset) != nullptr;
}

void draw(QPainter* pPainter, const QPoint (&aCorners)[4], bool bInOwnRegion)
{
    if (!pPainter)
        return;
    QPoint aOffset;
    QImage* pImage = imageToWrite(pPainter, aCorners, bInOwnRegion, &aOffset);
    if (!pImage)
    {
        pPainter->drawPolygon(aCorners, 4, Qt::OddEvenFill);
        return;
    }
    const QBrush& aBrush = pPainter->brush();
    const QPen& aPen = pPainter->pen();
    const bool bFill = aBrush.style() != Qt::NoBrush;
    const bool bPen = aPen.style() != Qt::NoPen;
    if (!bFill && !bPen)
        return;
    QPoint aLeast;
    QPoint aGreatest;
    boundsOf(aCorners, &aLeast, &aGreatest);
    ShapeKey aKey;
    for (int i = 1; i < 4; ++i)
    {
        aKey.d[2 * (i - 1)] = qint16(aCorners[i].x() - aCorners[0].x());
        aKey.d[2 * (i - 1) + 1] = qint16(aCorners[i].y() - aCorners[0].y());
    }
    if (bPen)
    {
        const float fWidth = float(aPen.widthF());
        std::memcpy(&aKey.iPenWidth, &fWidth, sizeof(fWidth));
        aKey.iPenKind = quint8(1 + (aPen.isCosmetic() ? 1 : 0) + 2 * int(aPen.capStyle() >> 4) +
                               32 * int(aPen.joinStyle() >> 6));
    }
    aKey.bFill = bFill;
    aKey.bInOwnRegion = bInOwnRegion;
    Shapes& rShapes = shapesOfThisThread();
    auto it = rShapes.find(aKey);
    if (it == rShapes.end())
    {
        if (rShapes.size() >= MAX_SHAPES)
            rShapes.clear();
        rShapes.emplace(aKey, Shape());
        pPainter->drawPolygon(aCorners, 4, Qt::OddEvenFill);
        return;
    }
    if (!it->second.bMade)
        it->second = makeShape(aCorners, aLeast, QSize(aGreatest.x() - aLeast.x() + 1, aGreatest.y() - aLeast.y() + 1),
                               aPen, bFill, bInOwnRegion);
    const Shape& rShape = it->second;
    if (!rShape.bUsable)
    {
        pPainter->drawPolygon(aCorners, 4, Qt::OddEvenFill);
        return;
    }
    const QPoint aAt = aLeast + aOffset;
    // The engine writes an opaque colour as it is, premultiplied or not.
    if (bFill)
        writeSpans(pImage, aAt, rShape.aFill, aBrush.color().rgba());
    if (bPen)
        writeSpans(pImage, aAt, rShape.aOutline, aPen.color().rgba());
}

} // namespace

bool QuadPaint::isWrittenAsSpans(const QPainter* pPainter, const QPoint (&aCorners)[4])
{
    return writtenAsSpans(pPainter, aCorners, false);
}

void QuadPaint::drawQuad(QPainter* pPainter, const QPoint (&aCorners)[4])
{
    draw(pPainter, aCorners, false);
}

bool QuadPaint::isWrittenAsSpansInItsRegion(const QPainter* pPainter, const QPoint (&aCorners)[4])
{
    return writtenAsSpans(pPainter, aCorners, true);
}

void QuadPaint::drawQuadInItsRegion(QPainter* pPainter, const QPoint (&aCorners)[4])
{
    draw(pPainter, aCorners, true);
}

int QuadPaint::keptShapesOnThisThread()
{
    return int(shapesOfThisThread().size());
}

void QuadPaint::forgetShapesOnThisThread()
{
    shapesOfThisThread().clear();
}
