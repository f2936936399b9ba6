/*
 * Gathers the eight graph test classes into one test program; a class runs here only once its
 * header is included and its name is listed.
 */
#include "TestSupport.h"
#include "tst_MatrixGraphCommands.h"
#include "tst_MatrixGraphCulling.h"
#include "tst_MatrixGraphDrops.h"
#include "tst_MatrixGraphGeometry.h"
#include "tst_MatrixGraphInput.h"
#include "tst_MatrixGraphPainting.h"
#include "tst_MatrixGraphPictures.h"
#include "tst_MatrixGraphWindow.h"

QM_TEST_MAIN_MULTI(TestMatrixGraphWindow, TestMatrixGraphGeometry, TestMatrixGraphPainting, TestMatrixGraphInput,
                   TestMatrixGraphPictures, TestMatrixGraphCulling, TestMatrixGraphDrops, TestMatrixGraphCommands)
