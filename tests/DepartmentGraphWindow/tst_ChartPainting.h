#pragma once
// The canvas's painting: the notice of an empty chart and the connector
// lines of each arrangement, read from the collected lines and from pixels
// of the painted canvas.

#include <QObject>

class TestChartPainting : public QObject
{
    Q_OBJECT

private slots:
    void emptyChartShowsTheNoticeCentred_data();
    void emptyChartShowsTheNoticeCentred();
    void collapsedDepartmentShowsItsStub_data();
    void collapsedDepartmentShowsItsStub();
    void singleSubDepartmentBus();
    void staffTrunkMeetsTheBus_data();
    void staffTrunkMeetsTheBus();
    void staffConnectorsAreDotted();
    void darkBackgroundGivesWhiteLines();
    void belowEachOtherColumnLines();
    void busRunsBelowTheCardsBesideTheBox();
};
