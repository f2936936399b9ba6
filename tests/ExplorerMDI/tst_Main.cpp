/*
 * Builds one test program from five test classes, passed to QM_TEST_MAIN_MULTI with the history
 * tests first.
 */
#include "tst_ExplorerMDI.h"
#include "tst_ExplorerMDIChart.h"
#include "tst_ExplorerMDICommands.h"
#include "tst_ExplorerMDIHistory.h"
#include "tst_ExplorerMDIPerspective.h"

QM_TEST_MAIN_MULTI(TestExplorerMDIHistory, TestExplorerMDI, TestExplorerMDICommands,
                   TestExplorerMDIPerspective, TestChartFollowsDatabase)
