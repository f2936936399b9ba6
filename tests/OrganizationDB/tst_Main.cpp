/*
 * Builds the test program for the database tests by handing eight test classes to one multi-class
 * main macro, whose test classes come from the included headers.
 */
#include "TestSupport.h"

#include "tst_OrgaDBAccessRights.h"
#include "tst_OrgaDBCapabilities.h"
#include "tst_OrgaDBChoiceLists.h"
#include "tst_OrgaDBCreateDelete.h"
#include "tst_OrgaDBLookups.h"
#include "tst_OrgaDBPaths.h"
#include "tst_OrgaDBImport.h"
#include "tst_OrgaDBUnknownNames.h"

QM_TEST_MAIN_MULTI(TestOrgaDBCapabilities, TestOrgaDBAccessRights, TestOrgaDBChoiceLists, TestOrgaDBPaths, TestOrgaDBLookups,
                   TestOrgaDBCreateDelete, TestOrgaDBUnknownNames, TestOrgaDBImport)
