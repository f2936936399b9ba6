#pragma once
// The model of what a band of the perspective grid costs: fitted to the
// bands of a frame it tells their costs again, follows another mix of
// cells within a few frames, keeps every weight above nothing; the pixel
// columns are cut into bands whose costliest is as cheap as any cut
// allows, each cell counted in every band it reaches. The pixel columns'
// weights learnt at one place follow the bands' costs there a bounded step
// a frame, and are forgotten at another place.

#include <QObject>

class TestBandCostModel : public QObject
{
    Q_OBJECT

private slots:
    void oneFrameTellsTheBandsCosts_data();
    void oneFrameTellsTheBandsCosts();
    void anotherMixIsFollowedWithinAFewFrames();
    void weightsStayAboveNothing();
    void mismatchedBandsChangeNothing();
    void theCutMakesTheCostliestBandCheapest_data();
    void theCutMakesTheCostliestBandCheapest();
    void columnWeightsFollowTheBandsAtOnePlace();
    void columnWeightsAreForgottenElsewhere();
    void columnWeightsIgnoreMismatchedBands();
};
