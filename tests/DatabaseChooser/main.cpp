/*
 * Runs the four test classes for choosers and settings pages in one program.
 */
#include "TestSupport.h"
#include "tst_DatabasePages.h"
#include "tst_DlgSelectDB.h"
#include "tst_DlgSelectDBModes.h"
#include "tst_NotesSettingsPages.h"

QM_TEST_MAIN_MULTI(TestDlgSelectDB, TestDlgSelectDBModes, TestNotesSettingsPages, TestDatabasePages)
