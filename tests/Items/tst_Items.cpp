#include "TestSupport.h"

#include "tst_Item.h"

QM_TEST_MAIN_MULTI(TestItem)
