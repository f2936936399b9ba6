/*
 * Bundles six test classes of the Notes layer into a single program through a shared main macro.
 */
#include "TestSupport.h"
#include "tst_NotesDamagedFiles.h"
#include "tst_NotesDirectory.h"
#include "tst_NotesDocuments.h"
#include "tst_NotesRichText.h"
#include "tst_NotesSession.h"
#include "tst_NotesViews.h"

QM_TEST_MAIN_MULTI(TestNotesSession, TestNotesDocuments, TestNotesViews, TestNotesRichText, TestNotesDirectory, TestNotesDamagedFiles)
