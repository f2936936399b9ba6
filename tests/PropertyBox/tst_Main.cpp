#include "tst_PersonPages.h"
#include "tst_PropertyBox.h"
#include "tst_RelationsAndClosing.h"
#include "tst_TextBoxPage.h"

QM_TEST_MAIN_MULTI(TestPropertyBox, TestPersonPages, TestTextBoxPage, TestRelationsAndClosing)
