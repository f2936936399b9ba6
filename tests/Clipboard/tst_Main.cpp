// The item clipboard, the drag pool and drops onto items: one executable.

#include "TestSupport.h"
#include "tst_DragPool.h"
#include "tst_ItemDrops.h"
#include "tst_MyClipboard.h"

QM_TEST_MAIN_MULTI(TestMyClipboard, TestDragPool, TestItemDrops)
