/*
 * Runs the card tests and the record tests from one program.
 */
#include "TestSupport.h"
#include "tst_VCFObject.h"
#include "tst_VCFRecords.h"

QM_TEST_MAIN_MULTI(TestVCFObject, TestVCFRecords)
