/*
 * Gathers the three dialog and closing test classes into one program.
 */
#include "TestSupport.h"

#include "tst_Closing.h"
#include "tst_SaveSelectivelyDialog.h"
#include "tst_SaveXMLDatabaseDialog.h"

QM_TEST_MAIN_MULTI(TestClosing, TestSaveSelectivelyDialog, TestSaveXMLDatabaseDialog)
