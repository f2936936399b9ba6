#include "TestSupport.h"
#include "tst_DragListAddressbooks.h"

QM_TEST_MAIN(TestDragListAddressbooks)
