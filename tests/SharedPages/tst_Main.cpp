/*
 * Gathers the five test classes of the shared pages into one program.
 */
#include "tst_CostRatesPage.h"
#include "tst_KeywordPages.h"
#include "tst_PhotoPage.h"
#include "tst_SharedTabs.h"
#include "tst_StandInsPage.h"

QM_TEST_MAIN_MULTI(TestKeywordPages, TestCostRatesPage, TestStandInsPage, TestPhotoPage, TestSharedTabs)
