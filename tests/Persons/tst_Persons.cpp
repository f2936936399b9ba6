#include "TestSupport.h"

#include "tst_PersonNames.h"
#include "tst_PersonRecord.h"

QM_TEST_MAIN_MULTI(TestPersonRecord, TestPersonNames)
