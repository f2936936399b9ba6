#include "../support/TestSupport.h"

#include "tst_MemberCards.h"

QM_TEST_MAIN_MULTI(TestMemberCards)
