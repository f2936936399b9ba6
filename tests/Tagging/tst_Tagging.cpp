/*
 * Runs the test classes TestTag and TestTags in one program.
 */
#include "TestSupport.h"

#include "tst_Tag.h"
#include "tst_Tags.h"

QM_TEST_MAIN_MULTI(TestTag, TestTags)
