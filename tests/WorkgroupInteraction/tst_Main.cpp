/*
 * Runs the mouse, menu and drop tests in one program.
 */
#include "../support/TestSupport.h"

#include "tst_WorkgroupDrops.h"
#include "tst_WorkgroupMenus.h"
#include "tst_WorkgroupMouse.h"

QM_TEST_MAIN_MULTI(TestWorkgroupMouse, TestWorkgroupMenus, TestWorkgroupDrops)
