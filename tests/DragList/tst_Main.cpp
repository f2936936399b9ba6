/*
 * Runs both test classes of the drag list in one executable.
 */
#include "../support/TestSupport.h"

#include "tst_DragListDlg.h"
#include "tst_DragListDrags.h"

QM_TEST_MAIN_MULTI(TestDragListDlg, TestDragListDrags)
