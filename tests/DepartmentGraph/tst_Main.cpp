/*
 * Hands the five test classes for the chart's format, controls, arrangement rules and layouts to
 * one test main.
 */
#include "../support/TestSupport.h"

#include "tst_ArrangementRules.h"
#include "tst_CompactLayout.h"
#include "tst_DepartmentControl.h"
#include "tst_DepartmentGraphFormat.h"
#include "tst_DepartmentLayout.h"

QM_TEST_MAIN_MULTI(TestDepartmentGraphFormat, TestDepartmentControl, TestArrangementRules, TestDepartmentLayout,
                   TestCompactLayout)
