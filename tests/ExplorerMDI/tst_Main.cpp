#include "tst_ExplorerMDI.h"
#include "tst_ExplorerMDICommands.h"
#include "tst_ExplorerMDIHistory.h"

QM_TEST_MAIN_MULTI(TestExplorerMDIHistory, TestExplorerMDI, TestExplorerMDICommands)
