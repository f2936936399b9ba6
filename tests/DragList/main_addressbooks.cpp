/*
 * Builds one test program out of the two address-book test classes.
 */
#include "TestSupport.h"
#include "tst_AddressbookImport.h"
#include "tst_DragListAddressbooks.h"

QM_TEST_MAIN_MULTI(TestDragListAddressbooks, TestAddressbookImport)
