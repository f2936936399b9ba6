/*
 * Runs the three chart test classes from one test program.
 */
#include "../support/TestSupport.h"

#include "tst_ChartDrops.h"
#include "tst_ChartMenus.h"
#include "tst_ChartMouse.h"

QM_TEST_MAIN_MULTI(TestChartMouse, TestChartMenus, TestChartDrops)
