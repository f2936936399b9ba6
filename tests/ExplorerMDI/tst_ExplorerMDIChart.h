#pragma once

#include "TestSupport.h"

#include <QObject>

// The department chart of a document window follows what the database does
// outside it: departments made or moved elsewhere, colours for all, and the
// deletion of several selected departments.
class TestChartFollowsDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void departmentMadeOutsideGetsItsBox();
    void subTreeChartTakesOnlyItsOwn();
    void pastedDepartmentsGetTheirBoxes();
    void movedDepartmentStandsUnderItsNewParent();
    void colourForAllDepartmentsIsTheChartDefault();
    void deletingSeveralArrangesOnce();
    void pastedCutDepartmentGetsItsBoxAgain();
    void propertiesShowTheSelectedCardsItem();
};
