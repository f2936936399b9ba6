/*
 * Runs the three saving test classes in one test program.
 */
#include "TestSupport.h"
#include "tst_NotesSaveFaults.h"
#include "tst_NotesSaving.h"
#include "tst_NotesWriters.h"

QM_TEST_MAIN_MULTI(TestNotesSaveFaults, TestNotesSaving, TestNotesWriters)
