/*
 * Hands the five graph test classes to one main macro.
 */
#include "../support/TestSupport.h"

#include "tst_LineParts.h"
#include "tst_PaintBands.h"
#include "tst_QuadPaint.h"
#include "tst_QuarterArcs.h"
#include "tst_WorkerCrew.h"

QM_TEST_MAIN_MULTI(TestLineParts, TestPaintBands, TestQuadPaint, TestQuarterArcs, TestWorkerCrew)
