/*
 * Runs the person table, item table and input tests together.
 */
#include "TestSupport.h"

#include "tst_ItemTables.h"
#include "tst_PersonTable.h"
#include "tst_TableInput.h"

QM_TEST_MAIN_MULTI(TestPersonTable, TestItemTables, TestTableInput)
