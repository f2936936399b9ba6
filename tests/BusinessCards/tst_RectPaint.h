#pragma once

#include <QObject>

// Card rectangles filled as spans give the pixels of the painter's own
// rectangle drawing, and the painter draws those it would draw otherwise.
class TestRectPaint : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void sameAsThePainter_data();
    void sameAsThePainter();
    // Rectangles written straight into the image within a band of it give
    // the painter's pixels there and leave every other pixel as it was; a
    // painter whose clip cuts the band, or a translucent colour, or a
    // faded painter, is left to the painter.
    void writtenInABandAsThePainter_data();
    void writtenInABandAsThePainter();
};
