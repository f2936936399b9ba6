/*
 * Keeps one region per shape and thread and answers later calls with a translated copy. shapeOf
 * packs the corners' offsets from the first corner into a key; regionOf looks it up, makes the
 * region at the origin when it is missing, and moves it to the first corner. The map is
 * thread-local, so it needs no lock.
 */
#include "Graph/QuadRegion.h"

#include <QPoint>
#include <QPolygon>
#include <QRegion>

#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace
{
// A thread keeps at most this many shapes; then it starts anew.
constexpr size_t MAX_REGIONS = size_t(1) << 14;
// Larger shapes are few: made each time.
constexpr int MAX_EXTENT = 1024;

// The corners relative to the first one, 16 bits each.
struct Shape
{
    std::uint64_t iLow = 0;
    std::uint32_t iHigh = 0;
    bool operator==(const Shape& r) const { return iLow == r.iLow && iHigh == r.iHigh; }
};

struct ShapeHash
{
    size_t operator()(const Shape& s) const
    {
        return size_t((s.iLow ^ (std::uint64_t(s.iHigh) << 21)) * 0x9E3779B97F4A7C15ull);
    }
};

using Regions = std::unordered_map<Shape, QRegion, ShapeHash>;

Regions& regionsOfThisThread()
{
    thread_local Regions aRegions;
    return aRegions;
}

QRegion madeRegion(const QPoint (&aCorners)[4])
{
    return QRegion(QPolygon({aCorners[0], aCorners[1], aCorners[2], aCorners[3]}), Qt::OddEvenFill);
}

// False when a corner lies too far from the first for the key.
bool shapeOf(const QPoint (&aCorners)[4], Shape* pShape)
{
    std::uint16_t d[6];
    for (int i = 1; i < 4; ++i)
    {
        const QPoint aDelta = aCorners[i] - aCorners[0];
        // The limit keeps each offset within 16 bits, so two different shapes cannot share a key.
        if (std::abs(aDelta.x()) > MAX_EXTENT || std::abs(aDelta.y()) > MAX_EXTENT)
            return false;
        // The cast to unsigned stops a negative offset from spreading sign bits over its
        // neighbours in the key: -2 is packed as 0xFFFE.
        d[2 * (i - 1)] = std::uint16_t(std::int16_t(aDelta.x()));
        d[2 * (i - 1) + 1] = std::uint16_t(std::int16_t(aDelta.y()));
    }
    pShape->iLow = std::uint64_t(d[0]) | std::uint64_t(d[1]) << 16 | std::uint64_t(d[2]) << 32 |
                   std::uint64_t(d[3]) << 48;
    pShape->iHigh = std::uint32_t(d[4]) | std::uint32_t(d[5]) << 16;
    return true;
}
} // namespace

QRegion QuadRegion::regionOf(const QPoint (&aCorners)[4])
{
    Shape aShape;
    if (!shapeOf(aCorners, &aShape))
        return madeRegion(aCorners);
    Regions& rRegions = regionsOfThisThread();
    auto it = rRegions.find(aShape);
    if (it == rRegions.end())
    {
        if (rRegions.size() >= MAX_REGIONS)
            rRegions.clear();
        // Kept relative to the first corner, as the key is, so that translating by aCorners[0] is
        // right for every later caller. The same outline listed from another corner generally gets
        // its own entry.
        const QPoint aAtOrigin[4] = {QPoint(0, 0), aCorners[1] - aCorners[0], aCorners[2] - aCorners[0],
                                     aCorners[3] - aCorners[0]};
        it = rRegions.emplace(aShape, madeRegion(aAtOrigin)).first;
    }
    return it->second.translated(aCorners[0]);
}

int QuadRegion::keptShapesOnThisThread()
{
    return int(regionsOfThisThread().size());
}

void QuadRegion::forgetShapesOnThisThread()
{
    regionsOfThisThread().clear();
}
