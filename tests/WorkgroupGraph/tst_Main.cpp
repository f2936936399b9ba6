/*
 * Runs the five test classes of the workgroup graph, one after the other, from one program.
 */
#include "../support/TestSupport.h"

#include "tst_WorkgroupArrange.h"
#include "tst_WorkgroupBoxes.h"
#include "tst_WorkgroupCompact.h"
#include "tst_WorkgroupPictures.h"
#include "tst_WorkgroupWindow.h"

QM_TEST_MAIN_MULTI(TestWorkgroupBoxes, TestWorkgroupArrange, TestWorkgroupCompact, TestWorkgroupWindow, TestWorkgroupPictures)
