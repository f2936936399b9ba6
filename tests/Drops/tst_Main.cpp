// Items dropped from one open database onto another, and the notice about
// an object that exists already: one executable.

#include "TestSupport.h"
#include "tst_DlgObjectExists.h"
#include "tst_Drops.h"

QM_TEST_MAIN_MULTI(TestDlgObjectExists, TestDrops)
