/*
 * Gathers eight Notes test classes into one program; a class runs here only if the macro names it.
 */
#include "TestSupport.h"
#include "tst_DBInterfaceNotes.h"
#include "tst_NotesDatabase.h"
#include "tst_NotesDialogs.h"
#include "tst_NotesRecords.h"
#include "tst_NotesInterface.h"
#include "tst_NotesInterfaceItems.h"
#include "tst_NotesLink.h"
#include "tst_NotesMail.h"

QM_TEST_MAIN_MULTI(TestNotesInterface, TestNotesInterfaceItems, TestNotesMail, TestNotesLink, TestNotesDialogs,
                   TestDBInterfaceNotes, TestNotesDatabase, TestNotesRecords)
