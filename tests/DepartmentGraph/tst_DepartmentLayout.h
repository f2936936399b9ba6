#pragma once
// The level-by-level layout in the three arrangements: exact positions of
// small charts, the rules for centring, columns, staff positions and
// levels, the cut-offs, expansion, the preview set, the expand/collapse
// fields, and no overlapping boxes in larger random charts.

#include <QObject>

class TestDepartmentLayout : public QObject
{
    Q_OBJECT

private slots:
    void twoTopLevelLeaves_data();
    void twoTopLevelLeaves();
    void centredOverDirectSubDepartments();
    void widerBoxStaysAtTheRunningX();
    void singleSubDepartmentInTwoColumns();
    void staffPositionsInTwoColumns();
    void belowEachOtherIndentsToTheLevelColumn();
    void deepTreeIsCut();
    void desiredLevelBeyondTheTables();
    void loopInTheTreeEnds();
    void expansionOnFirstOpeningAndLater();
    void previewArrangementLeavesTheGraph();
    void emptyChart();
    void fieldPositions();
    void fieldPressCollapses();
    void fieldInThePreviewAndOutsideTheUpdate();
    void randomChartsDoNotOverlap_data();
    void randomChartsDoNotOverlap();
    void levelTablesOutOfRange();
};
