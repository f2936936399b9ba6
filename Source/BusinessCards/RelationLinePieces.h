#pragma once
// The relation lines of a graph's frame as a list of what to draw, in the
// order of drawing, so that the walk over the cards runs once and several
// painters may each draw the pieces that reach their part of the frame.

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QVector>

class QPainter;

struct RelationLinePiece
{
    enum Kind : unsigned char
    {
        // The thin opaque arcs so far go down before what follows.
        FLUSH_ARCS,
        // A thin opaque quarter arc from c, through b round to a, stroked
        // with the others of its kind.
        ARC_BATCHED,
        // A quarter arc stroked at once.
        ARC,
        // A line from a to b drawn at once, with its direction mark.
        LINE,
        DIRECTED_LINE,
        // A thin opaque line drawn with the others at the end.
        THIN_LINE,
        THIN_DIRECTED_LINE
    };
    Kind eKind = FLUSH_ARCS;
    int iWidth = 1;
    qreal fOpacity = 1.0;
    QPoint a;
    QPoint b;
    QPoint c;
    // Every pixel the piece may paint.
    QRect aBounds;
};

namespace RelationLinePieces
{
// Draws the pieces that reach aBand (all with an invalid rectangle) in
// lines of aColor, and returns the thin lines among them for the caller
// to draw together last (drawThin). Only reads the pieces.
//
// With a band, the pieces whose pixels do not depend on where a clip cuts
// them (arcs of every width, lines one pixel wide) are clipped to the band
// as well, so that a band steps only along its own part of them; lines
// wider than a pixel keep the painter's clip as it came (the raster engine
// cuts them at the clip's edges before it strokes them, and a cut at the
// band's edge changes their pixels). The painter's clip comes back as it
// came.
QVector<QLine> draw(QPainter* pPainter, const QVector<RelationLinePiece>& aListPieces, const QRect& aBand,
                    const QColor& aColor);
// Draws the thin lines draw returned with the painter's pen, clipped to
// aBand when it is valid (lines of one pixel and less are cut exactly).
void drawThin(QPainter* pPainter, const QVector<QLine>& aListLines, const QRect& aBand);
// Whether a piece drawn within a clip at a band's edges gets exactly the
// pixels it gets without that clip.
bool isClipExact(const RelationLinePiece& rPiece);
} // namespace RelationLinePieces
