/*
 * Builds one test program that runs the five item test classes.
 */
#include "TestSupport.h"

#include "tst_Item.h"
#include "tst_ItemSetters.h"
#include "tst_ItemTagging.h"
#include "tst_ItemPhoto.h"
#include "tst_StandIns.h"

QM_TEST_MAIN_MULTI(TestItem, TestItemSetters, TestItemTagging, TestItemPhoto, TestStandIns)
