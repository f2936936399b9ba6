/*
 * Joins the seven matrix test classes into one test program and hands them to the macro in the
 * order listed.
 */
#include "TestSupport.h"
#include "tst_MatrixCells.h"
#include "tst_MatrixEditing.h"
#include "tst_MatrixTextBoxes.h"
#include "tst_MatrixTransforms.h"
#include "tst_PerspectiveLoadIndex.h"
#include "tst_PerspectiveStorage.h"
#include "tst_Perspectives.h"

QM_TEST_MAIN_MULTI(TestMatrixCells, TestMatrixTextBoxes, TestPerspectives, TestPerspectiveStorage,
                   TestPerspectiveLoadIndex, TestMatrixEditing, TestMatrixTransforms)
