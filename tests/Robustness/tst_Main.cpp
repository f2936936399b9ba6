/*
 * Runs the listed robustness test classes from one test program, through a single main macro.
 */
#include "TestSupport.h"

#include "tst_HostilePictures.h"
#include "tst_RecentKeyFaults.h"
#include "tst_SaveFaults.h"
#include "tst_VCardImportFaults.h"
#include "tst_XMLLoaderGuards.h"

QM_TEST_MAIN_MULTI(TestVCardImportFaults, TestXMLLoaderGuards, TestSaveFaults, TestRecentKeyFaults, TestHostilePictures)
