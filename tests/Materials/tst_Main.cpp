#include "TestSupport.h"

#include "tst_MaterialRecord.h"

QM_TEST_MAIN_MULTI(TestMaterialRecord)
