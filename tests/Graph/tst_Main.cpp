#include "../support/TestSupport.h"

#include "tst_PaintBands.h"

QM_TEST_MAIN(TestPaintBands)
