#include "TestSupport.h"

#include "tst_VCardImportFaults.h"

QM_TEST_MAIN_MULTI(TestVCardImportFaults)
