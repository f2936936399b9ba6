/*
 * Runs the tool bar and dialog tests from one program.
 */
#include "../support/TestSupport.h"

#include "tst_ColorToolBar.h"
#include "tst_ColorToolBarDialog.h"

QM_TEST_MAIN_MULTI(TestColorToolBar, TestColorToolBarDialog)
