/*
 * Seven test classes share one program; a new one needs both its header here and its name in the
 * macro's list.
 */
#include "../support/TestSupport.h"

#include "tst_BusinessCardControl.h"
#include "tst_CardInteraction.h"
#include "tst_CardTextLayout.h"
#include "tst_HighlightItems.h"
#include "tst_MemberCards.h"
#include "tst_RectPaint.h"
#include "tst_RelationLinePieces.h"

QM_TEST_MAIN_MULTI(TestMemberCards, TestBusinessCardControl, TestCardInteraction, TestHighlightItems, TestCardTextLayout,
                   TestRectPaint, TestRelationLinePieces)
