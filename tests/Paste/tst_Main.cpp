// Cut, copy and paste of the organisation database and its paste questions.

#include "TestSupport.h"
#include "tst_PasteCopies.h"
#include "tst_PasteDepartments.h"
#include "tst_PasteDialogs.h"
#include "tst_PasteSameDatabase.h"
#include "tst_PasteTable.h"

QM_TEST_MAIN_MULTI(TestPasteDialogs, TestPasteTable, TestPasteCopies, TestPasteDepartments, TestPasteSameDatabase)
