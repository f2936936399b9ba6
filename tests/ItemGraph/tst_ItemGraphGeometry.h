#pragma once
// The screen ellipse, the dome and the projection of the plane, the card
// sizes by position, and the operations that recompute them.

#include <QObject>

class TestItemGraphGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void midpointAndCardSizes_data();
    void midpointAndCardSizes();
    void projection_data();
    void projection();
    void unsetPointIsLoggedAndReturned();
    void tabulatedWalkMatchesTheWalk_data();
    void tabulatedWalkMatchesTheWalk();
    void domeKeysStayAtOrAboveZero();
    void sameDistanceChangesNothing();
    void resizeDuringArrangeStopsAndRearranges();
};
