/*
 * Builds one test program from the test classes of four headers.
 */
#include "tst_DepartmentPages.h"
#include "tst_MaterialPages.h"
#include "tst_RolePages.h"
#include "tst_WorkgroupPages.h"

QM_TEST_MAIN_MULTI(TestDepartmentPages, TestWorkgroupPages, TestMaterialPages, TestRolePages)
