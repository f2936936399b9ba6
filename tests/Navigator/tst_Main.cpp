/*
 * Supplies the entry point of the navigator test program and hands it five test classes.
 */
#include "TestSupport.h"

#include "tst_GroupTypeFilter.h"
#include "tst_NavigatorMenus.h"
#include "tst_NavigatorNotifications.h"
#include "tst_NavigatorTree.h"
#include "tst_TourBar.h"

QM_TEST_MAIN_MULTI(TestNavigatorTree, TestNavigatorNotifications, TestNavigatorMenus, TestTourBar, TestGroupTypeFilter)
