/*
 * Runs the five test classes of the format pages from one program, one after another.
 */
#include "tst_BackgroundPages.h"
#include "tst_ColorPages.h"
#include "tst_DepartmentFormatPage.h"
#include "tst_SymbolsPage.h"
#include "tst_WorkgroupFormatPage.h"

QM_TEST_MAIN_MULTI(TestDepartmentFormatPage, TestWorkgroupFormatPage, TestBackgroundPages, TestSymbolsPage,
                   TestColorPages)
