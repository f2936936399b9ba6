/*
 * Gathers seven test classes, each from a header included here, into one test program through a
 * single macro.
 */
#include "tst_ApplicationPages.h"
#include "tst_LoggingPage.h"
#include "tst_PersonPages.h"
#include "tst_PerspectivePage.h"
#include "tst_PropertyBox.h"
#include "tst_RelationsAndClosing.h"
#include "tst_TextBoxPage.h"

QM_TEST_MAIN_MULTI(TestPropertyBox, TestPersonPages, TestTextBoxPage, TestRelationsAndClosing, TestApplicationPages,
                   TestLoggingPage, TestPerspectivePage)
