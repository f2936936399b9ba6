#pragma once

#include <QObject>

// The fast paint of a relation graph gives the same picture, pixel for
// pixel, as the plain paint that draws everything: on the sample database
// and on a wide department tree whose outer rings stack their cards, with
// curved and straight lines, faded, selected and unframed cards, photos,
// and after shifts of the plane.
class TestItemGraphPaintShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sameAsThePlainPaint_data();
    void sameAsThePlainPaint();
    // A window exposed piece by piece, each piece painted with only the
    // cards and lines that reach it, ends with the picture of one whole
    // paint: direction marks that stand beside a line's rectangle too.
    void piecesSameAsTheWhole_data();
    void piecesSameAsTheWhole();
};
