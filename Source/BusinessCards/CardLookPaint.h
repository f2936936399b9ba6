#pragma once
// What the cards of one frame's painter draw with, made once for all of
// them instead of for each card: the pens and the shadow's brush, the
// drawing thread's copies of the frame's fonts, the glyph run the names
// are drawn through, and where the cards' rectangles may be written as
// spans (only the band's pixels count when a band is drawn).

#include "BusinessCards/CardFonts.h"
#include "Graph/RectPaint.h"

#include <QBrush>
#include <QGlyphRun>
#include <QPen>
#include <QRect>
#include <QVector>

class QPainter;

struct CardLookPaint
{
    // aKept: where the pixels count (a band), null for all of the
    // painter's device; then the rectangles go through the painter. Made
    // while the painter paints at full opacity.
    CardLookPaint(QPainter* pPainter, const QRect& aKept, const QVector<CardFonts::ThreadFont>& aListFonts);

    // Whether something drawn within aRect can give a pixel that counts.
    bool reaches(const QRect& aRect) const
    {
        return !aKept.isValid() || (aRect.top() <= aKept.bottom() && aRect.bottom() >= aKept.top());
    }

    QPainter* pPainter;
    // The painter's coordinates; only the rows count.
    QRect aKept;
    QVector<CardFonts::ThreadFont> aListFonts;
    RectPaint::Target aSpans;
    QPen aFramePen;
    QPen aManagerPen;
    QPen aSelectedPen;
    QPen aTextPen;
    QPen aMoreLinePen;
    QPen aLabelPen;
    QBrush aShadowBrush;
    QColor aShadowColor;
    // Drawn through by the names, one after the other.
    QGlyphRun aRun;
};
