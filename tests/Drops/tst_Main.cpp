// Items dropped from one open database onto another, drops on one group,
// drops on keywords and categories, and the notice about an object that
// exists already: one executable.

#include "TestSupport.h"
#include "tst_DlgObjectExists.h"
#include "tst_Drops.h"
#include "tst_GroupDrops.h"
#include "tst_TagDrops.h"

QM_TEST_MAIN_MULTI(TestDlgObjectExists, TestDrops, TestGroupDrops, TestTagDrops)
