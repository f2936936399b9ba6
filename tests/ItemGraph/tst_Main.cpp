/*
 * Puts the seven test classes of the relation graph into one test program, run one after another
 * by a single macro call.
 */
#include "../support/TestSupport.h"

#include "tst_ItemGraphCards.h"
#include "tst_ItemGraphGeometry.h"
#include "tst_ItemGraphInteraction.h"
#include "tst_ItemGraphLoading.h"
#include "tst_ItemGraphPaintShortcuts.h"
#include "tst_ItemGraphPictures.h"
#include "tst_ItemGraphSettings.h"

QM_TEST_MAIN_MULTI(TestItemGraphGeometry, TestItemGraphCards, TestItemGraphLoading, TestItemGraphSettings,
                   TestItemGraphInteraction, TestItemGraphPictures, TestItemGraphPaintShortcuts)
