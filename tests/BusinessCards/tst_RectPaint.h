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
};
