#include "tst_CostRatesPage.h"
#include "tst_KeywordPages.h"

QM_TEST_MAIN_MULTI(TestKeywordPages, TestCostRatesPage)
