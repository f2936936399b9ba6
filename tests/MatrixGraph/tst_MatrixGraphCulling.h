#pragma once
// Painting only the rows and columns that can meet the repaint rectangle,
// and leaving out what cannot change a pixel, changes no pixel: the
// sample's perspectives, the benchmark's two shapes and every kind of cell
// in far rows, painted with and without the culling. The window's own
// paint of the cells in bands on several threads gives the pixels of its
// paint on one thread and of the plain paint, through its backing store;
// the names it keeps laid out from frame to frame follow their items, the
// font, the format and the zoom.

#include <QObject>

class TestMatrixGraphCulling : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theSamplePerspectivesPaintAlike();
    void theBenchmarkShapesPaintAlike_data();
    void theBenchmarkShapesPaintAlike();
    void everyKindOfFarCellPaintsAlike_data();
    void everyKindOfFarCellPaintsAlike();
    void farCellsUnderNearerFacesPaintAlike_data();
    void farCellsUnderNearerFacesPaintAlike();
    void farRowsPaintAlikeAfterChanges_data();
    void farRowsPaintAlikeAfterChanges();
    void rowsOfTheSameShapeAreTheRowsOfTheSameCorners();
    void theSamplePerspectivesPaintAlikeInBands();
    void gridsPaintAlikeInBands_data();
    void gridsPaintAlikeInBands();
    void farCellsUnderNearerFacesPaintAlikeInBands_data();
    void farCellsUnderNearerFacesPaintAlikeInBands();
    void groupCellsKeepTheirMemberSlotsInBands();
    void picturesFollowTheirItemsInBands_data();
    void picturesFollowTheirItemsInBands();
    void framesPaintAlikeAsTheBandsFollowTheirCosts();
    void keptNamesFollowWhatTheyShow_data();
    void keptNamesFollowWhatTheyShow();
};
