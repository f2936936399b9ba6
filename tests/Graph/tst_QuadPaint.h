/*
 * Declares three data-driven Qt tests; each test slot runs once for every row its _data twin adds.
 */
#pragma once

#include <QObject>

class TestQuadPaint : public QObject
{
    Q_OBJECT

private slots:
    void facesWrittenAsSpansPaintLikeTheEngine_data();
    void facesWrittenAsSpansPaintLikeTheEngine();
    void quadsDrawnTogetherPaintLikeTheEngine_data();
    void quadsDrawnTogetherPaintLikeTheEngine();
    void otherPaintersGoToTheEngine_data();
    void otherPaintersGoToTheEngine();
};
