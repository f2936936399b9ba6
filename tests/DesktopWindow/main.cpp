/*
 * Names the four desktop test classes that this one program runs.
 */
#include "TestSupport.h"
#include "tst_DesktopItems.h"
#include "tst_DesktopRequests.h"
#include "tst_DesktopRows.h"
#include "tst_DesktopShortcuts.h"

QM_TEST_MAIN_MULTI(TestDesktopItems, TestDesktopRows, TestDesktopRequests, TestDesktopShortcuts)
