/*
 * Bundles the three test classes of this directory into one executable.
 */
#include "TestSupport.h"

#include "tst_BugReport.h"
#include "tst_CheckHooks.h"
#include "tst_DlgCheckDatabase.h"

QM_TEST_MAIN_MULTI(TestDlgCheckDatabase, TestBugReport, TestCheckHooks)
