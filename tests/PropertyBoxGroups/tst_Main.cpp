#include "tst_DepartmentPages.h"

QM_TEST_MAIN_MULTI(TestDepartmentPages)
