#pragma once
// Basic types, status codes and constants of our stand-in for the IBM Notes
// class library. The names and numbers the Notes store passes and relies on
// (item type codes, item flags and options, the special status codes) are
// kept exactly; everything else is this layer's own.
//
// Status codes are unsigned 32-bit numbers, 0 for success. The codes below
// 0x10000 are those of the function-level interface (NotesC.h); the class
// library hands them through unchanged where it meets them (opening a
// database). By default a failing call returns its status; after
// LNSetThrowAllErrorsGlobal(1) it throws the status (as an LNSTATUS) instead.

#include <cstdint>

typedef std::uint32_t LNSTATUS;
typedef int LNINT;
typedef int LNBOOL;
typedef std::int32_t NOTEID;
typedef double LNNUMBER;
typedef std::uint32_t LNITEMTYPE;
typedef std::uint16_t LNITEMFLAGS;
typedef std::uint32_t LNITEMOPTION;
typedef std::uint16_t LNUNICODE; // one UTF-16 code unit

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The first interface version this layer serves (the first argument of
// LNNotesSession::Initialize).
const LNINT LNAPI_VERSION = 802;

// --- status codes of the class library ---
const LNSTATUS LNNOERROR = 0;
const LNSTATUS LNWARN_NOT_FOUND = 0xD0000137;           // not found, no further entry
const LNSTATUS LNERR_UNDELETED_OBJECTS = 0xD0000138;    // Term found objects never released
const LNSTATUS LNWARN_MORE_TEXT = 0xD000014F;           // more rich text follows
const LNSTATUS LNERR_OBJECT_NOT_FOUND = 0xC0000003;     // item, attachment or shared field missing
const LNSTATUS LNERR_NO_ENTRY_AT_POSITION = 0xC0000074; // no view entry at this position
const LNSTATUS LNERR_NO_CD_RECORDS = 0xC000001B;        // the object holds no composite data
const LNSTATUS LNERR_NOT_INITIALIZED = 0xC0000101;
const LNSTATUS LNERR_NOTES_INI = 0xC0000102;
const LNSTATUS LNERR_NO_DATA_DIRECTORY = 0xC0000103;
const LNSTATUS LNERR_NULL_OBJECT = 0xC0000104;
const LNSTATUS LNERR_NOT_OPEN = 0xC0000105;
const LNSTATUS LNERR_INVALID_ARGUMENT = 0xC0000106;
const LNSTATUS LNERR_WRONG_ITEM_TYPE = 0xC0000108;
const LNSTATUS LNERR_FORMULA_SYNTAX = 0xC0000109;
const LNSTATUS LNERR_DATABASE_IO = 0xC000010A;
const LNSTATUS LNERR_ATTACHMENT_EXISTS = 0xC000010B;
const LNSTATUS LNERR_FILE_READ = 0xC000010C;
const LNSTATUS LNERR_FILE_WRITE = 0xC000010D;
const LNSTATUS LNERR_UNSUPPORTED_IMPORT = 0xC000010E;
const LNSTATUS LNERR_NO_OUTBOX = 0xC000010F;
const LNSTATUS LNERR_INVALID_PATH = 0xC0000110;
const LNSTATUS LNERR_SESSION_TERMINATED = 0xC0000111;
const LNSTATUS LNERR_DATABASE_EXISTS = 0xC0000112;
const LNSTATUS LNERR_NOT_A_DOCUMENT = 0xC0000113;
const LNSTATUS LNERR_READ_ONLY = 0xC0000114;
const LNSTATUS LNERR_CD_RECORDS_UNREADABLE = 315;
// Writes the session user's entry in the access list does not allow: a
// reader saves nothing, a depositor saves only new documents, an author
// whose entry forbids creating saves no new ones, and deleting needs an
// author or higher whose entry does not forbid it.
const LNSTATUS LNERR_NOT_AUTHORIZED_TO_SAVE = 0xC0000115;
const LNSTATUS LNERR_NOT_AUTHORIZED_TO_EDIT = 0xC0000116;
const LNSTATUS LNERR_NOT_AUTHORIZED_TO_CREATE = 0xC0000117;
const LNSTATUS LNERR_NOT_AUTHORIZED_TO_DELETE = 0xC0000118;
// What opening or reading finds wrong with a file: no database of this kind
// at all (another file, an empty one, one without the database catalogue),
// a damaged one (cut short, broken pages), another program's database (other
// tables or columns), values none of which can be read, and more notes or
// items than any database holds (a read stopped there).
const LNSTATUS LNERR_NOT_A_DATABASE = 0xC0000119;
const LNSTATUS LNERR_DATABASE_DAMAGED = 0xC000011A;
const LNSTATUS LNERR_FOREIGN_DATABASE = 0xC000011B;
const LNSTATUS LNERR_UNREADABLE_VALUES = 0xC000011C;
const LNSTATUS LNERR_TOO_MANY_NOTES = 0xC000011D;

// --- statuses of the function-level interface, also met when opening ---
const LNSTATUS LNERR_FILE_DOES_NOT_EXIST = 259;
const LNSTATUS LNERR_INVALID_NSF_VERSION = 537;
const LNSTATUS LNERR_NOT_AUTHORIZED = 760;
const LNSTATUS LNERR_SERVER_NOT_FOUND = 2051;
const LNSTATUS LNERR_SERVER_NOT_CONNECTED = 2055;
const LNSTATUS LNERR_OPERATION_CANCELLED = 5906;
const LNSTATUS LNERR_DESIGN_NOT_FOUND = 1028;
const LNSTATUS LNERR_INVALID_HANDLE = 1030;
const LNSTATUS LNERR_BITMAP_INVALID = 1031;
const LNSTATUS LNERR_NO_OBJECT = 1032;
const LNSTATUS LNERR_BUFFER_TOO_SMALL = 1033;

// --- access levels and flags of an access-list entry ---
const int LNACCESS_NONE = 0;
const int LNACCESS_DEPOSITOR = 1;
const int LNACCESS_READER = 2;
const int LNACCESS_AUTHOR = 3;
const int LNACCESS_EDITOR = 4;
const int LNACCESS_DESIGNER = 5;
const int LNACCESS_MANAGER = 6;
const int LNACCESSFLAG_NO_CREATE_DOCUMENTS = 0x0001; // read for authors only
const int LNACCESSFLAG_NO_DELETE_DOCUMENTS = 0x0004;

// --- item type codes ---
const LNITEMTYPE LNITEMTYPE_UNSUPPORTED = 0;
const LNITEMTYPE LNITEMTYPE_RICHTEXT = 1;
const LNITEMTYPE LNITEMTYPE_ICON = 6;
const LNITEMTYPE LNITEMTYPE_NUMBERS = 769;
const LNITEMTYPE LNITEMTYPE_DATETIMES = 1025;
const LNITEMTYPE LNITEMTYPE_TEXT = 1281;

// --- item flags ---
const LNITEMFLAGS LNITEMFLAGS_SUMMARY = 0x0008; // the flag every stored field carries by default
const LNITEMFLAGS LNITEMFLAGS_NAMES = 0x0040;   // the values are user or server names

// --- item options of LNNote::CreateItem ---
// 0x10000: create the item; when one of that name exists already it is kept
//          and handed back instead (nothing is overwritten).
// 0x20000: replace every existing item of that name by the new one.
const LNITEMOPTION LNITEMOPTION_KEEP_EXISTING = 0x10000;
const LNITEMOPTION LNITEMOPTION_DELETE_APPEND = 0x20000;

// --- note classes ---
const std::uint16_t LNNOTECLASS_DOCUMENT = 0x0001;
const std::uint16_t LNNOTECLASS_FORM = 0x0004;
const std::uint16_t LNNOTECLASS_VIEW = 0x0008;
const std::uint16_t LNNOTECLASS_ICON = 0x0010;
const std::uint16_t LNNOTECLASS_SHAREDFIELD = 0x0020;

// --- character sets of LNStringTranslate ---
enum LNCHARSET
{
    LNCHARSET_UNICODE = 0, // UTF-16 in native byte order, zero-terminated
    LNCHARSET_UTF8 = 1,
    LNCHARSET_LATIN1 = 2
};

// A Notes time stamp; also the form of a replica ID. Words[0] is the first
// (low) word, Words[1] the second (high) word.
struct TIMEDATE
{
    std::uint32_t Words[2];
};

class LNString;

// Switches the throwing of every failing status on (1) or off (0) for all
// sessions of the process.
void LNSetThrowAllErrorsGlobal(LNBOOL bThrow);
LNBOOL LNGetThrowAllErrorsGlobal();

// This layer's own: a check that long reads of database files call now and
// then; when it answers non-zero the read stops with
// LNERR_OPERATION_CANCELLED. The check must not call into this layer (such
// calls fail while it runs). Null removes it.
void LNSetCancelCheck(LNBOOL (*pfnCheck)());

// The text of a status code, zero-terminated in the buffer (cut to its
// size). Returns the length written, without the terminator. The fourth
// argument is reserved (pass 0).
LNINT LNGetErrorMessageText(LNSTATUS uStatus, char* pszBuffer, LNINT iBufferSize, LNINT iReserved);

// Notes text (LNString) to a character set, zero-terminated into a buffer
// of the given size in bytes; LNERR_BUFFER_TOO_SMALL when it does not fit
// (the buffer then holds as much as fits, terminated).
LNSTATUS LNStringTranslate(const LNString& rSource, LNCHARSET eTarget, LNINT iBufferSize, char* pBuffer);
// Zero-terminated text in a character set (for LNCHARSET_UNICODE, UTF-16
// code units) to Notes text.
LNSTATUS LNStringTranslate(const void* pSource, LNCHARSET eSource, LNString* pResult);

// Handles of the function-level interface (NotesC.h).
typedef std::uint32_t DBHANDLE;
typedef std::uint32_t NOTEHANDLE;
typedef std::uint32_t DHANDLE;
const DBHANDLE NULLHANDLE = 0;
