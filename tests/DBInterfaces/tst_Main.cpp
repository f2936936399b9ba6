/*
 * Hands five test classes to one macro, so they share a single test program.
 */
#include "TestSupport.h"

#include "tst_DBMapper.h"
#include "tst_FieldCatalogues.h"
#include "tst_FieldDef.h"
#include "tst_XMLDocumentWriter.h"
#include "tst_XMLInterface.h"

QM_TEST_MAIN_MULTI(TestFieldDef, TestXMLInterface, TestDBMapper, TestFieldCatalogues, TestXMLDocumentWriter)
