#pragma once
// A painter's clip set to a region whatever clipping was before. The raster
// engine keeps the clip it owns after setClipping(false) and, for a region
// of more than one rectangle, fills that clip again without switching it on:
// the region set right after switching the clip off clips nothing. Graphs
// that draw some shapes unclipped between clipped ones (side faces between
// cell contents) set their regions through here.

class QPainter;
class QRegion;

namespace PainterClip
{
// pPainter->setClipRegion(aRegion), with the clip switched on first.
void setRegion(QPainter* pPainter, const QRegion& aRegion);
} // namespace PainterClip
