#pragma once
// The SQLite file behind one Notes database: schema, database information,
// notes with their items and attachments, access entries. Every write runs
// in one transaction, so a failed or interrupted save leaves the note as it
// was. All SQL uses bound parameters.

#include "Notes/NotesCore.h"

#include <map>

namespace NotesStore
{
const int FORMAT_VERSION = 1;
// Rows (notes, items) one read hands out at most.
const long long DEFAULT_ROW_LIMIT = 100000000;

LNSTATUS createFile(const QString& strFile, const QString& strTitle, const TIMEDATE& aReplica);
// Opens an existing file: LNERR_FILE_DOES_NOT_EXIST; LNERR_NOT_A_DATABASE
// for a file that is no database of this layer, LNERR_INVALID_NSF_VERSION
// for one of a newer format, LNERR_FOREIGN_DATABASE for one whose tables are
// not this layer's, LNERR_DATABASE_DAMAGED for one cut short or broken,
// LNERR_UNREADABLE_VALUES when it has items but none that can be read.
LNSTATUS openFile(const QString& strFile, sqlite3** ppSqlite);
// A file of the older layout, whose items have an index by name: it opens
// and answers like one of the current layout, but its saves write more.
bool hasOlderLayout(const QString& strFile);
// The check of LNSetCancelCheck; the row limit (tests lower it).
void setCancelCheck(LNBOOL (*pfnCheck)());
void setRowLimit(long long iLimit);
// False when the connection could not be closed (a statement still open):
// it then stays counted below.
bool closeFile(sqlite3* pSqlite);
// The connections this layer opened and has not closed: a session's leak
// check (LNNotesSession::Term) counts them with its objects.
int openConnections();

QString info(sqlite3* pSqlite, const QString& strKey);
LNSTATUS setInfo(sqlite3* pSqlite, const QString& strKey, const QString& strValue);
TIMEDATE replicaId(sqlite3* pSqlite);
void touchModified(sqlite3* pSqlite);

struct NoteHeader
{
    NOTEID iNoteID = 0;
    QString strUnid;
    int iClass = 0;
    QString strParentUnid;
    NotesCore::StoredTime aCreated, aModified;
    bool bDeleted = false;
};
// LNWARN_NOT_FOUND when there is no such note.
LNSTATUS loadHeader(sqlite3* pSqlite, NOTEID iNoteID, NoteHeader* pHeader);
LNSTATUS loadNote(sqlite3* pSqlite, NotesCore::NoteImpl* pNote);
LNSTATUS saveNote(NotesCore::DbImpl* pDb, NotesCore::NoteImpl* pNote);
LNSTATUS deleteNote(NotesCore::DbImpl* pDb, NOTEID iNoteID);
LNSTATUS loadAttachment(sqlite3* pSqlite, NOTEID iNoteID, const QString& strName, QByteArray* pData);

// Notes of a class, in note ID order.
std::vector<NOTEID> notesOfClass(sqlite3* pSqlite, int iClass);
// The design note of a class whose title (name or one of its aliases,
// case ignored) is the name; 0 when there is none.
NOTEID findDesignNote(sqlite3* pSqlite, int iClass, const QString& strName);

// Documents with just the named items (lower-case names), for views and
// searches. An empty name list loads no items.
struct DocSnapshot
{
    NOTEID iNoteID = 0;
    QString strUnid;
    bool bResponse = false;
    NotesCore::StoredTime aCreated, aModified;
    std::map<QString, NotesCore::ItemData> mapItems; // by lower-case name
};
LNSTATUS loadDocuments(sqlite3* pSqlite, const QStringList& listLowerNames, bool bAllItems,
                       std::vector<DocSnapshot>* pDocuments);
// The same for the views of one connection: the documents are read once
// and kept with every named item asked for so far, while the stamp (the
// handle's write count and the file's data version) stays the same; a view
// asks only for the names no view asked for before. The documents may hold
// more items than asked for. Valid until the next call on the connection.
LNSTATUS sharedDocuments(sqlite3* pSqlite, quint64 uWrites, long long iDataVersion, const QStringList& listLowerNames,
                         const std::vector<DocSnapshot>** ppDocuments);

struct AclEntry
{
    QString strName;
    int iLevel = 0;
    int iFlags = 0;
};
std::vector<AclEntry> aclEntries(sqlite3* pSqlite);
LNSTATUS setAclEntry(sqlite3* pSqlite, const AclEntry& rEntry);

qint64 fileSize(sqlite3* pSqlite, const QString& strFile);
double percentageUsed(sqlite3* pSqlite);
} // namespace NotesStore
