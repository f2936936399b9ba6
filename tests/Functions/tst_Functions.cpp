// The utility class Functions: one executable, one test class per group of operations.

#include "TestSupport.h"
#include "tst_FunctionsColors.h"
#include "tst_FunctionsDropPayloads.h"
#include "tst_FunctionsHierNames.h"
#include "tst_FunctionsPictures.h"
#include "tst_FunctionsStrings.h"

QM_TEST_MAIN_MULTI(TestFunctionsStrings, TestFunctionsHierNames, TestFunctionsColors, TestFunctionsPictures,
                   TestFunctionsDropPayloads)
