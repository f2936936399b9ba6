#pragma once
// Loading a centre: levels, the persons-only question, failing and
// cancelled loads, a second centre during a load, a deleted centre, and the
// questions the document window asks.

#include <QObject>

class TestItemGraphLoading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void levels_data();
    void levels();
    void personsOnlyAsksToReduceLevels_data();
    void personsOnlyAsksToReduceLevels();
    void stoppedLoad_data();
    void stoppedLoad();
    void cancelledLoadStaysUnarranged();
    void secondCentreDuringALoadFollowsIt();
    void graphDestroyedDuringALoad();
    void deletedCentreEmptiesTheGraph();
    void keywordQuestionsIgnoreCase();
    void centreKinds();
    void burstOfRefreshesReloadsOnce();
    void dummyRoleOutlivesTheGraph();
};
