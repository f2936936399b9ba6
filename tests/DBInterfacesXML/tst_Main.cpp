/*
 * Runs the four XML back-end test classes in one executable.
 */
#include "TestSupport.h"

#include "tst_DataSetRules.h"
#include "tst_XMLDatabase.h"
#include "tst_XMLPictures.h"
#include "tst_XMLRecords.h"

QM_TEST_MAIN_MULTI(TestXMLRecords, TestXMLPictures, TestXMLDatabase, TestDataSetRules)
