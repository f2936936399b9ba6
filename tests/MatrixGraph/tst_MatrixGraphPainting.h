#pragma once
// Painting the perspective graph: the member grid, crossings, the front
// band, the focus frame, empty text boxes, the rebuild pause, far rows
// without content, a cell's clip whatever was drawn before it, the culled
// painting against the full one, the cells' names kept laid out against
// the painter's own text calls, the cells' outline regions kept per
// shape against the regions of their polygons, and the cells' kept
// brushes and pens against fresh ones.

#include <QObject>

class TestMatrixGraphPainting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void memberGridLines_data();
    void memberGridLines();
    void aCrossingWithOneCommonMemberLooksLikeItsCell();
    void aFittingFlatGridGetsTheFrontBand();
    void theFocusFrameOfAnEmptyCellLiesFlat();
    void anEmptyTextBoxAsksForAText();
    void nothingIsPaintedWhileTheChartRebuilds();
    void farCellsShowNothingAboveTheGrid();
    void aCellsContentStaysInItsOutlineWhateverCameBefore();
    void aRegionClipHoldsAfterTheClipWasSwitchedOff();
    void culledPaintingEqualsFullPainting_data();
    void culledPaintingEqualsFullPainting();
    void keptNamesDrawLikeThePainter_data();
    void keptNamesDrawLikeThePainter();
    void keptOutlineRegionsAreTheirPolygonsRegions();
    void keptCellPensAreFreshOnes();
};
