#pragma once
// The projection and the hit tests of the perspective graph: flat cells,
// points outside the grid, the focus at the edges, the resize margins of a
// box, bringing a cell into view at a large zoom and choosing boxes.

#include <QObject>

class TestMatrixGraphGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void withoutInclinationCellsAreRectangles();
    void pointsOutsideTheGridHitNoCell();
    void aPointBelowTheNearEdgeCountsInTheFirstRow();
    void hitTestsFindEveryCell();
    void theFocusStaysInsideTheGrid();
    void resizeMarginsOfABox();
    void aPressOnAnAnchoredBoxChangesNothing();
    void aCellWiderThanTheWidgetIsBroughtIntoView();
    void choosingAnotherBoxClearsTheFocus();
};
