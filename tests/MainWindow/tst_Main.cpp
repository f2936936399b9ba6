/*
 * Combines the main window test classes in one program; a class must be included and also named in
 * the macro to take part.
 */
#include "tst_AboutBox.h"
#include "tst_AppWinActions.h"
#include "tst_AppWinCommands.h"
#include "tst_AppWinPictures.h"
#include "tst_AppWinShutDown.h"
#include "tst_AppWinStatusBar.h"
#include "tst_AppWinTwoDatabases.h"
#include "tst_AppWinWindows.h"

QM_TEST_MAIN_MULTI(TestAppWinActions, TestAppWinWindows, TestAppWinStatusBar, TestAppWinPictures, TestAppWinCommands,
                   TestAppWinShutDown, TestAboutBox, TestAppWinTwoDatabases)
