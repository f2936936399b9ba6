/*
 * Builds one test program that runs the four listed test classes.
 */
#include "../support/TestSupport.h"

#include "tst_ChartPainting.h"
#include "tst_GraphPictures.h"
#include "tst_GraphPreview.h"
#include "tst_GraphWindow.h"

QM_TEST_MAIN_MULTI(TestGraphWindow, TestChartPainting, TestGraphPreview, TestGraphPictures)
