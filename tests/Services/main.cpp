/*
 * Builds one test program that runs the test classes of this directory.
 */
#include "TestSupport.h"
#include "tst_CommandLine.h"
#include "tst_DebugReport.h"
#include "tst_NotesClient.h"
#include "tst_NotesClientTargets.h"
#include "tst_StartupServices.h"

QM_TEST_MAIN_MULTI(TestCommandLine, TestStartupServices, TestDebugReport, TestNotesClient, TestNotesClientTargets)
