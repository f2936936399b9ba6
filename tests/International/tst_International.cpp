// Countries and languages registries.

#include "TestSupport.h"
#include "tst_AppWinInternational.h"
#include "tst_Countries.h"
#include "tst_Languages.h"

// Makes one test program of the three registry test classes.
QM_TEST_MAIN_MULTI(TestCountries, TestLanguages, TestAppWinInternational)
