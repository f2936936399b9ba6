/*
 * Runs the four person test classes from a single test program.
 */
#include "TestSupport.h"

#include "tst_PersonColleagues.h"
#include "tst_PersonNames.h"
#include "tst_PersonRecord.h"
#include "tst_PersonStorage.h"

QM_TEST_MAIN_MULTI(TestPersonRecord, TestPersonNames, TestPersonStorage, TestPersonColleagues)
