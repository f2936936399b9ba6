#include "tst_PropertyBox.h"

QM_TEST_MAIN_MULTI(TestPropertyBox)
