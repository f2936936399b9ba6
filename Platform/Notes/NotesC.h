#pragma once
// The function-level interface of the Notes stand-in: directory listing,
// opening and describing database files, access level, design notes,
// notes.ini values, network paths, text translation, object extraction and
// the bitmap conversion context. The functions the Notes store imports by
// ordinal are also handed out by NotesC_GetProcByOrdinal.
//
// These calls work with the latest session that was initialised and not
// yet terminated. Paths are "server!!path" or a local path (relative ones
// below the data directory).

#include "Notes/LNTypes.h"

typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef int BOOL;
typedef LNSTATUS STATUS;

struct BLOCKID
{
    DWORD pool;
    WORD block;
};

// One match of a directory search.
struct SEARCH_MATCH
{
    NOTEID NoteID;
    WORD NoteClass;
};

// The summary values of a match (read with NotesC_GetSummaryValue).
struct ITEM_TABLE;

typedef WORD (*NOTESC_SEARCH_CALLBACK)(void* pParam, SEARCH_MATCH* pMatch, ITEM_TABLE* pSummary);
typedef WORD (*NOTESC_EXTRACT_CALLBACK)(const unsigned char* pData, DWORD dwLength, void* pParam);
typedef WORD (*NOTESC_BITMAP_WRITER)(void* pParam, const unsigned char* pData, DWORD dwLength, DWORD dwReserved);

// Ordinals of the imported functions.
const int NOTESC_ORDINAL_TRANSLATE = 391;
const int NOTESC_ORDINAL_ITEM_INFO = 2062;
const int NOTESC_ORDINAL_OBJECT_QUERY = 2053;
const int NOTESC_ORDINAL_EXTRACT = 1382;
const int NOTESC_ORDINAL_BITMAP_FEED = 8640;
const int NOTESC_ORDINAL_BITMAP_CONVERT = 8641;
const int NOTESC_ORDINAL_BITMAP_FREE = 8642;
void* NotesC_GetProcByOrdinal(int iOrdinal);

// Translation modes.
const WORD NOTESC_TRANSLATE_LMBCS_TO_UTF8 = 22;
const WORD NOTESC_TRANSLATE_UTF8_TO_LMBCS = 23;
// Search flags and class mask of a directory search.
const WORD NOTESC_SEARCH_SUMMARY = 2;
const WORD NOTESC_SEARCH_FILETYPE = 4;
const WORD NOTESC_FILE_ANYNOTEFILE = 4;
const WORD NOTESC_FILE_DIRS = 0x8000;
// Design class of a view.
const WORD NOTESC_DESIGN_VIEW = 8;

// 391: translates a text (cut at a character boundary so that it fits, always
// terminated); returns the bytes written without the terminator.
WORD NotesC_TranslateText(WORD wMode, const char* pIn, WORD wInLength, char* pOut, WORD wOutLength);

// Opens a database file, or a directory for NotesC_SearchDirectory.
STATUS NotesC_OpenDatabase(const char* pszPath, DBHANDLE* phDb);
STATUS NotesC_CloseDatabase(DBHANDLE hDb);
// The database information ("$Info": the title, then '#' and template
// information when there is some), terminated, in a buffer of 128 bytes.
STATUS NotesC_GetDatabaseInfo(DBHANDLE hDb, char* pszInfo);
const int NOTESC_INFO_SIZE = 128;
// The current user's access level (0 no access ... 6 manager) and flags.
void NotesC_GetUserAccess(DBHANDLE hDb, WORD* pwLevel, WORD* pwFlags);
// A design note (class 8: a view or folder) by name or alias; the flags
// pattern is accepted as given. LNERR_DESIGN_NOT_FOUND when none.
STATUS NotesC_FindDesignNote(DBHANDLE hDb, const char* pszName, WORD wClass, const char* pszFlagsPattern,
                             NOTEID* pNoteID, DWORD dwOptions);
// A value of notes.ini; "Directory" is the data directory as an absolute path.
BOOL NotesC_GetEnvironmentString(const char* pszName, char* pszValue, WORD wLength);
STATUS NotesC_ConstructNetPath(const char* pszPort, const char* pszServer, const char* pszFile, char* pszResult,
                               WORD wLength);
// Searches a directory handle: databases ("$NOTEFILE") and, with
// NOTESC_FILE_DIRS, sub-directories ("$DIR", ".." among them below the top).
// The summary holds "$Type", "$Path" (relative to the server's or data
// directory, '/' separated) and "$Info".
STATUS NotesC_SearchDirectory(DBHANDLE hDirectory, const char* pszFormula, const char* pszViewTitle, WORD wFlags,
                              WORD wClassMask, const TIMEDATE* pSince, NOTESC_SEARCH_CALLBACK pCallback,
                              void* pParam, TIMEDATE* pUntil);
BOOL NotesC_GetSummaryValue(const ITEM_TABLE* pSummary, const char* pszName, char* pszBuffer, WORD wLength);

// 2062: the block of a note's item.
STATUS NotesC_GetItemInfo(NOTEHANDLE hNote, const char* pName, WORD wNameLength, BLOCKID* pItemBlock, WORD* pwType,
                          BLOCKID* pValueBlock, DWORD* pdwValueLength);
// 2053: whether the item's value is an attached object; moves the block
// onto the object (the first attachment the rich text shows).
BOOL NotesC_QueryObject(NOTEHANDLE hNote, BLOCKID* pBlock);
// 1382: hands the object's bytes to the callback in chunks.
STATUS NotesC_ExtractWithCallback(NOTEHANDLE hNote, BLOCKID aBlock, const void* pKey, WORD wFlags,
                                  NOTESC_EXTRACT_CALLBACK pCallback, void* pParam);
// 8640: feeds one bitmap record (the context is made by the first, a
// bitmap header); LNERR_BITMAP_INVALID for a record that does not fit.
STATUS NotesC_BitmapFeed(DHANDLE* phContext, WORD wSignature, const void* pRecord, DWORD dwLength);
// 8641: the complete picture (a file the toolkit's reader recognises) to the writer, in one call.
STATUS NotesC_BitmapConvert(DHANDLE hContext, DWORD dwReserved1, DWORD dwReserved2, NOTESC_BITMAP_WRITER pWriter,
                            void* pParam);
// 8642
STATUS NotesC_BitmapFree(DHANDLE* phContext);
