#pragma once
// Painting only the rows and columns that can meet the repaint rectangle
// changes no pixel: the sample's perspectives and the benchmark's two
// shapes, painted with and without the culling.

#include <QObject>

class TestMatrixGraphCulling : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void theSamplePerspectivesPaintAlike();
    void theBenchmarkShapesPaintAlike_data();
    void theBenchmarkShapesPaintAlike();
};
