/*
 * Gathers the loading, mapping-file and picture tests into one program.
 */
#include "TestSupport.h"
#include "tst_NotesLoading.h"
#include "tst_NotesPictures.h"
#include "tst_SelectMappingFileDlg.h"

QM_TEST_MAIN_MULTI(TestNotesLoading, TestSelectMappingFileDlg, TestNotesPictures)
