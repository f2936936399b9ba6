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

// What of a painter decides whether its shapes are written as spans, and
// how: the image and the painter's offset on it, the engine's system clip,
// the colours and what of the pen and brush decides which pixels are set.
struct Target
{
    QImage* pImage = nullptr;
    QPoint aOffset;
    QRegion aSystemClip;
    bool bFill = false;
    bool bPen = false;
    QRgb iFill = 0;
    QRgb iPen = 0;
    ShapeKey aKey;
};

// Whether shapes of pPainter as it is can be written as spans.
bool targetOf(const QPainter* pPainter, bool bInOwnRegion, Target* pTarget)
{
    if (!PaintShortcuts::isEnabled() || !pPainter || !pPainter->isActive() || pPainter->hasClipping() != bInOwnRegion)
        return false;
    pTarget->pImage = PlainRaster::imageOf(pPainter, &pTarget->aOffset);
    if (!pTarget->pImage)
        return false;
    const QBrush& aBrush = pPainter->brush();
    if (aBrush.style() != Qt::NoBrush && !PlainRaster::isOpaqueSolid(aBrush))
        return false;
    const QPen& aPen = pPainter->pen();
    if (aPen.style() != Qt::NoPen &&
        (aPen.style() != Qt::SolidLine || (aPen.widthF() != 1.0 && aPen.widthF() != 0.0) ||
         !PlainRaster::isOpaqueSolid(aPen.brush())))
        return false;
    pTarget->aSystemClip = PlainRaster::systemClipOf(pPainter);
    pTarget->bFill = aBrush.style() != Qt::NoBrush;
    pTarget->bPen = aPen.style() != Qt::NoPen;
    // The engine writes an opaque colour as it is, premultiplied or not.
    pTarget->iFill = pTarget->bFill ? aBrush.color().rgba() : 0;
    pTarget->iPen = pTarget->bPen ? aPen.color().rgba() : 0;
    ShapeKey& rKey = pTarget->aKey;
    rKey = ShapeKey();
    if (pTarget->bPen)
    {
        const float fWidth = float(aPen.widthF());
        std::memcpy(&rKey.iPenWidth, &fWidth, sizeof(fWidth));
        rKey.iPenKind = quint8(1 + (aPen.isCosmetic() ? 1 : 0) + 2 * int(aPen.capStyle() >> 4) +
                               32 * int(aPen.joinStyle() >> 6));
    }
    rKey.bFill = pTarget->bFill;
    rKey.bInOwnRegion = bInOwnRegion;
    return true;
}

// Whether the corners' shape lies on the target's image with room around
// it, within the system clip; *pLeast and *pGreatest its corners' bounds.
bool fitsOn(const Target& rTarget, const QPoint (&aCorners)[4], QPoint* pLeast, QPoint* pGreatest)
{
    boundsOf(aCorners, pLeast, pGreatest);
    if (pGreatest->x() - pLeast->x() >= MAX_SIDE || pGreatest->y() - pLeast->y() >= MAX_SIDE)
        return false;
    const QRect aOnDevice(*pLeast + rTarget.aOffset, *pGreatest + rTarget.aOffset);
    const QSize aImage = rTarget.pImage->size();
    const bool bInside = QRect(QPoint(MARGIN, MARGIN), aImage - QSize(2 * MARGIN, 2 * MARGIN)).contains(aOnDevice);
    // A pen's pixels reach past the corners by less than the margin.
    return bInside && PlainRaster::isWithinRegion(rTarget.aSystemClip,
                                                  aOnDevice.adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN));
}

bool writtenAsSpans(const QPainter* pPainter, const QPoint (&aCorners)[4], bool bInOwnRegion)
{
    Target aTarget;
    QPoint aLeast;
    QPoint aGreatest;
    return targetOf(pPainter, bInOwnRegion, &aTarget) && fitsOn(aTarget, aCorners, &aLeast, &aGreatest);
}

// One shape for a painter whose target is rTarget (null: none).
void drawOn(QPainter* pPainter, const Target* pTarget, const QPoint (&aCorners)[4])
{
    QPoint aLeast;
    QPoint aGreatest;
    if (!pTarget || !fitsOn(*pTarget, aCorners, &aLeast, &aGreatest))
    {
        pPainter->drawPolygon(aCorners, 4, Qt::OddEvenFill);
        return;
    }
    if (!pTarget->bFill && !pTarget->bPen)
        return;
    ShapeKey aKey = pTarget->aKey;
    for (int i = 1; i < 4; ++i)
    {
        aKey.d[2 * (i - 1)] = qint16(aCorners[i].x() - aCorners[0].x());
        aKey.d[2 * (i - 1) + 1] = qint16(aCorners[i].y() - aCorners[0].y());
    }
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
                               pPainter->pen(), pTarget->bFill, aKey.bInOwnRegion);
    const Shape& rShape = it->second;
    if (!rShape.bUsable)
    {
        pPainter->drawPolygon(aCorners, 4, Qt::OddEvenFill);
        return;
    }
    const QPoint aAt = aLeast + pTarget->aOffset;
    if (pTarget->bFill)
        writeSpans(pTarget->pImage, aAt, rShape.aFill, pTarget->iFill);
    if (pTarget->bPen)
        writeSpans(pTarget->pImage, aAt, rShape.aOutline, pTarget->iPen);
}

void draw(QPainter* pPainter, const QPoint (&aCorners)[4], bool bInOwnRegion)
{
    if (!pPainter)
        return;
    Target aTarget;
    drawOn(pPainter, targetOf(pPainter, bInOwnRegion, &aTarget) ? &aTarget : nullptr, aCorners);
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

void QuadPaint::drawQuads(QPainter* pPainter, const QPoint* pCorners, int iCount)
{
    if (!pPainter || !pCorners || iCount <= 0)
        return;
    Target aTarget;
    const Target* pTarget = targetOf(pPainter, false, &aTarget) ? &aTarget : nullptr;
    for (int i = 0; i < iCount; ++i)
        drawOn(pPainter, pTarget, *reinterpret_cast<const QPoint(*)[4]>(pCorners + 4 * i));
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
