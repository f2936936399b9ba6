/*
 * Runs the address book tests as a program of their own.
 */
#include "../support/TestSupport.h"

#include "tst_WorkgroupAddressbooks.h"

QM_TEST_MAIN(TestWorkgroupAddressbooks)
