/*
 * Runs the test classes of the three graph pages in one program.
 */
#include "TestSupport.h"

#include "tst_HighlightPage.h"
#include "tst_RelationGraphPages.h"

QM_TEST_MAIN_MULTI(TestHighlightPage, TestRelationGraphFormatPage, TestRelationGraphShowPage)
