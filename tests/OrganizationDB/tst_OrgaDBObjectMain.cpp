#include "TestSupport.h"

#include "tst_OrgaDBObject.h"

QM_TEST_MAIN(TestOrgaDBObject)
