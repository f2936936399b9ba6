/*
 * Puts both test classes for item groups into one program.
 */
#include "tst_ItemGroup.h"
#include "tst_ItemGroupQueries.h"

QM_TEST_MAIN_MULTI(TestItemGroup, TestItemGroupQueries)
