/*
 * Runs the tests of four perspective pages from one program.
 */
#include "tst_MatrixFilterPage.h"
#include "tst_MatrixFormatPage.h"
#include "tst_MatrixImportPage.h"
#include "tst_MatrixPhotoPage.h"

QM_TEST_MAIN_MULTI(TestMatrixFilterPage, TestMatrixFormatPage, TestMatrixImportPage, TestMatrixPhotoPage)
