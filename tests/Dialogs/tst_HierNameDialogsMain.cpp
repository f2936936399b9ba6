/*
 * Runs TestHierNameDialogs as a test program of its own.
 */
#include "TestSupport.h"

#include "tst_HierNameDialogs.h"

QM_TEST_MAIN(TestHierNameDialogs)
