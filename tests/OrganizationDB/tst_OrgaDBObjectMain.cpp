/*
 * Builds one test program that runs two test classes.
 */
#include "TestSupport.h"

#include "tst_OrgaDBObject.h"
#include "tst_OrgaDBVCardExporters.h"

QM_TEST_MAIN_MULTI(TestOrgaDBObject, TestOrgaDBVCardExporters)
