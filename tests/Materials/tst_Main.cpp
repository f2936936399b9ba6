/*
 * Combines the four material test classes in one test program.
 */
#include "TestSupport.h"

#include "tst_MaterialRecord.h"
#include "tst_MaterialMemberships.h"
#include "tst_MaterialStorage.h"
#include "tst_MaterialGroup.h"

QM_TEST_MAIN_MULTI(TestMaterialRecord, TestMaterialStorage, TestMaterialMemberships, TestMaterialGroup)
