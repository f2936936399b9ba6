#include "Notes/NotesStoreSql.h"

#include <QFileInfo>

#include <atomic>
#include <initializer_list>

using namespace NotesCore;
using namespace NotesStoreSql;

namespace
{
// Called by SQLite every PROGRESS_STEPS steps of a statement: a non-zero
// answer interrupts it (the statement then fails with SQLITE_INTERRUPT).
const int PROGRESS_STEPS = 1000;
int progressHandler(void*)
{
    if (!pfnCancelCheck || iInsideProgressHandler > 0)
        return 0;
    ++iInsideProgressHandler;
    const LNBOOL bCancel = pfnCancelCheck();
    --iInsideProgressHandler;
    return bCancel ? 1 : 0;
}

const char* const SCHEMA = "CREATE TABLE dbinfo(key TEXT PRIMARY KEY, value TEXT);"
                           "CREATE TABLE notes(note_id INTEGER PRIMARY KEY AUTOINCREMENT, unid TEXT NOT NULL UNIQUE,"
                           " class INTEGER NOT NULL, parent_unid TEXT, created TEXT NOT NULL, modified TEXT NOT NULL,"
                           " deleted INTEGER NOT NULL DEFAULT 0);"
                           "CREATE TABLE items(note_id INTEGER NOT NULL, seq INTEGER NOT NULL, name TEXT NOT NULL,"
                           " lname TEXT NOT NULL, type INTEGER NOT NULL, flags INTEGER NOT NULL, value BLOB,"
                           " PRIMARY KEY(note_id, seq));"
                           // No index of the items by name: a save that gives a
                           // document new items would write one page of it for
                           // every new name, two thirds of what the save writes.
                           // The views read the items they need in one pass over
                           // the table instead. Design notes are found by class.
                           "CREATE INDEX design_notes ON notes(class, note_id) WHERE class <> 1;"
                           "CREATE TABLE attachments(note_id INTEGER NOT NULL, name TEXT NOT NULL, size INTEGER NOT NULL,"
                           " data BLOB, created TEXT, PRIMARY KEY(note_id, name));"
                           "CREATE TABLE acl(name TEXT PRIMARY KEY COLLATE NOCASE, level INTEGER NOT NULL,"
                           " flags INTEGER NOT NULL DEFAULT 0);";

std::atomic<int> iOpenConnections{0};

// A connection belongs to the session that opened it and is used by one
// thread at a time (as a Notes session is), so SQLite need not lock it
// around every call: a load reads each column of each row through a call.
const int CONNECTION_FLAGS = SQLITE_OPEN_NOMUTEX;

// Closes a connection this layer opened; every statement on it must be
// finalised by then, or the close fails and the descriptor stays open.
bool closeConnection(sqlite3* pSqlite)
{
    if (!pSqlite)
        return true;
    StatementPool::finalizeAll(pSqlite);
    forgetDocumentScan(pSqlite);
    if (sqlite3_close(pSqlite) != SQLITE_OK)
        return false;
    --iOpenConnections;
    return true;
}

// The tables and columns of this layer's files. A file with other ones is
// another program's database (or one changed by hand): none of its
// statements could be trusted to prepare, so it is refused on opening.
struct TableColumns
{
    const char* pszTable;
    std::initializer_list<const char*> listColumns;
};
const TableColumns SCHEMA_COLUMNS[] = {
    {"dbinfo", {"key", "value"}},
    {"notes", {"note_id", "unid", "class", "parent_unid", "created", "modified", "deleted"}},
    {"items", {"note_id", "seq", "name", "lname", "type", "flags", "value"}},
    {"attachments", {"note_id", "name", "size", "data", "created"}},
    {"acl", {"name", "level", "flags"}}};

LNSTATUS checkSchema(sqlite3* pSqlite)
{
    for (const TableColumns& rTable : SCHEMA_COLUMNS)
    {
        Statement aKind(pSqlite, "SELECT type FROM sqlite_master WHERE name = ?");
        if (!aKind.ok())
            return aKind.status();
        aKind.bind(1, QString::fromLatin1(rTable.pszTable));
        if (!aKind.step())
            return aKind.failed() ? aKind.status() : LNERR_FOREIGN_DATABASE;
        // A view in a table's place can compute rows without end.
        if (aKind.text(0) != QLatin1String("table"))
            return LNERR_FOREIGN_DATABASE;
        Statement aColumns(pSqlite, "SELECT name FROM pragma_table_info(?)");
        if (!aColumns.ok())
            return aColumns.status();
        aColumns.bind(1, QString::fromLatin1(rTable.pszTable));
        QStringList listFound;
        while (aColumns.step())
            listFound.append(aColumns.text(0).toLower());
        if (aColumns.failed())
            return aColumns.status();
        QStringList listWanted;
        for (const char* pszColumn : rTable.listColumns)
            listWanted.append(QString::fromLatin1(pszColumn));
        listFound.sort();
        listWanted.sort();
        if (listFound != listWanted)
            return LNERR_FOREIGN_DATABASE;
    }
    return LNNOERROR;
}

// A file cut short: its header counts more pages than it holds (pages not
// yet checkpointed from a write-ahead log beside it are not missing).
bool isTruncated(sqlite3* pSqlite, const QString& strFile)
{
    if (QFileInfo::exists(strFile + QStringLiteral("-wal")))
        return false;
    Statement aPages(pSqlite, "PRAGMA page_count");
    Statement aPageSize(pSqlite, "PRAGMA page_size");
    if (!aPages.step() || !aPageSize.step())
        return false;
    return aPages.integer(0) * aPageSize.integer(0) > QFileInfo(strFile).size();
}

// Items there are, but none of a type this layer writes (rich text, icon,
// numbers, dates, text) or none whose value can be read: the file would open
// as an empty database that a save fills.
LNSTATUS checkItems(sqlite3* pSqlite)
{
    Statement aAny(pSqlite, "SELECT 1 FROM items LIMIT 1");
    if (!aAny.step())
        return aAny.failed() ? aAny.status() : LNNOERROR;
    // A literal: the statement pool knows statements by their text's address.
    Statement aKnown(pSqlite, "SELECT value FROM items WHERE type IN (1, 6, 769, 1025, 1281) LIMIT 50");
    bool bReadable = false;
    while (!bReadable && aKnown.step())
    {
        ItemData aItem;
        bReadable = ItemData::deserialize(aKnown.blob(0), &aItem);
    }
    if (aKnown.failed() && !bReadable)
        return aKnown.status();
    return bReadable ? LNNOERROR : LNERR_UNREADABLE_VALUES;
}

// What opening may find wrong with a file, before anything is read from it.
LNSTATUS checkFile(sqlite3* pSqlite, const QString& strFile)
{
    Statement aFormat(pSqlite, "SELECT value FROM dbinfo WHERE key = 'format'");
    if (!aFormat.ok())
    {
        // Not SQLite at all, or SQLite without this layer's catalogue.
        return (aFormat.code() & 0xFF) == SQLITE_CORRUPT ? LNERR_DATABASE_DAMAGED : LNERR_NOT_A_DATABASE;
    }
    if (!aFormat.step())
        return aFormat.failed() ? aFormat.status() : LNERR_NOT_A_DATABASE;
    bool bNumber = false;
    const int iVersion = aFormat.text(0).toInt(&bNumber);
    if (!bNumber || iVersion < 1)
        return LNERR_NOT_A_DATABASE;
    if (iVersion > NotesStore::FORMAT_VERSION)
        return LNERR_INVALID_NSF_VERSION;
    if (LNSTATUS uStatus = checkSchema(pSqlite))
        return uStatus;
    if (isTruncated(pSqlite, strFile))
        return LNERR_DATABASE_DAMAGED;
    return checkItems(pSqlite);
}

QString replicaText(const TIMEDATE& rReplica)
{
    return QStringLiteral("%1%2")
        .arg(rReplica.Words[1], 8, 16, QLatin1Char('0'))
        .arg(rReplica.Words[0], 8, 16, QLatin1Char('0'))
        .toUpper();
}
} // namespace

namespace NotesStore
{
LNSTATUS createFile(const QString& strFile, const QString& strTitle, const TIMEDATE& aReplica)
{
    if (QFileInfo::exists(strFile))
        return LNERR_DATABASE_EXISTS;
    sqlite3* pSqlite = nullptr;
    const QByteArray aName = strFile.toUtf8();
    if (sqlite3_open_v2(aName.constData(), &pSqlite, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | CONNECTION_FLAGS,
                        nullptr) != SQLITE_OK)
    {
        sqlite3_close(pSqlite);
        return LNERR_FILE_WRITE;
    }
    ++iOpenConnections;
    bool bOk = exec(pSqlite, "BEGIN") && exec(pSqlite, SCHEMA);
    {
        // Finalised at the end of this block, before the connection closes.
        const QString strNow = timeText(QDateTime::currentDateTime());
        Statement aInsert(pSqlite, "INSERT INTO dbinfo(key, value) VALUES(?, ?)");
        const QStringList listPairs = {QStringLiteral("format"), QString::number(FORMAT_VERSION),
                                       QStringLiteral("title"),  strTitle,
                                       QStringLiteral("replica"), replicaText(aReplica),
                                       QStringLiteral("created"), strNow,
                                       QStringLiteral("modified"), strNow};
        for (int i = 0; bOk && i + 1 < listPairs.size(); i += 2)
        {
            aInsert.reset();
            bOk = aInsert.bind(1, listPairs[i]).bind(2, listPairs[i + 1]).run();
        }
    }
    bOk = bOk && exec(pSqlite, "COMMIT");
    bOk = closeConnection(pSqlite) && bOk;
    if (!bOk)
    {
        QFile::remove(strFile);
        return LNERR_DATABASE_IO;
    }
    return LNNOERROR;
}

LNSTATUS openFile(const QString& strFile, sqlite3** ppSqlite)
{
    *ppSqlite = nullptr;
    const QFileInfo aInfo(strFile);
    if (!aInfo.exists() || aInfo.isDir())
        return LNERR_FILE_DOES_NOT_EXIST;
    // SQLite takes an empty file for an empty database.
    if (aInfo.size() == 0)
        return LNERR_NOT_A_DATABASE;
    sqlite3* pSqlite = nullptr;
    const QByteArray aName = strFile.toUtf8();
    const int iFlags = aInfo.isWritable() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(aName.constData(), &pSqlite, iFlags | CONNECTION_FLAGS, nullptr) != SQLITE_OK)
    {
        sqlite3_close(pSqlite);
        return LNERR_FILE_READ;
    }
    ++iOpenConnections;
    sqlite3_busy_timeout(pSqlite, control().iBusyTimeout);
    sqlite3_progress_handler(pSqlite, PROGRESS_STEPS, progressHandler, nullptr);
    const LNSTATUS uStatus = checkFile(pSqlite, strFile);
    if (uStatus)
    {
        closeConnection(pSqlite);
        return uStatus;
    }
    // Write-ahead logging keeps every save atomic (a crash leaves the last
    // complete transaction) without waiting for the disk after each note:
    // saving a large database note by note stays fast.
    if (iFlags & SQLITE_OPEN_READWRITE)
    {
        exec(pSqlite, "PRAGMA journal_mode = WAL");
        exec(pSqlite, "PRAGMA synchronous = NORMAL");
        exec(pSqlite, "PRAGMA wal_autocheckpoint = 10000");
    }
    {
        exec(pSqlite, "PRAGMA cache_size = -32768");
        exec(pSqlite, "PRAGMA mmap_size = 268435456");
    }
    *ppSqlite = pSqlite;
    return LNNOERROR;
}

bool hasOlderLayout(const QString& strFile)
{
    sqlite3* pSqlite = nullptr;
    sqlite3_stmt* pSelect = nullptr;
    bool bOlder = false;
    if (sqlite3_open_v2(strFile.toUtf8().constData(), &pSqlite, SQLITE_OPEN_READONLY | CONNECTION_FLAGS, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(pSqlite, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'items_by_name'", -1,
                           &pSelect, nullptr) == SQLITE_OK)
        bOlder = sqlite3_step(pSelect) == SQLITE_ROW;
    sqlite3_finalize(pSelect);
    sqlite3_close(pSqlite);
    return bOlder;
}

void setCancelCheck(LNBOOL (*pfnCheck)())
{
    pfnCancelCheck = pfnCheck;
}

void setRowLimit(long long iLimit)
{
    iRowLimit = iLimit > 0 ? iLimit : DEFAULT_ROW_LIMIT;
}

bool closeFile(sqlite3* pSqlite)
{
    return closeConnection(pSqlite);
}

int openConnections()
{
    return iOpenConnections;
}

QString info(sqlite3* pSqlite, const QString& strKey)
{
    Statement aSelect(pSqlite, "SELECT value FROM dbinfo WHERE key = ?");
    aSelect.bind(1, strKey);
    return aSelect.step() ? aSelect.text(0) : QString();
}

LNSTATUS setInfo(sqlite3* pSqlite, const QString& strKey, const QString& strValue)
{
    Statement aUpsert(pSqlite, "INSERT INTO dbinfo(key, value) VALUES(?, ?) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    return aUpsert.bind(1, strKey).bind(2, strValue).run() ? LNNOERROR : LNERR_DATABASE_IO;
}

TIMEDATE replicaId(sqlite3* pSqlite)
{
    const QString strText = info(pSqlite, QStringLiteral("replica"));
    TIMEDATE aReplica{{0, 0}};
    aReplica.Words[1] = strText.left(8).toUInt(nullptr, 16);
    aReplica.Words[0] = strText.mid(8, 8).toUInt(nullptr, 16);
    return aReplica;
}

void touchModified(sqlite3* pSqlite)
{
    setInfo(pSqlite, QStringLiteral("modified"), timeText(QDateTime::currentDateTime()));
}

std::vector<AclEntry> aclEntries(sqlite3* pSqlite)
{
    std::vector<AclEntry> listEntries;
    Statement aSelect(pSqlite, "SELECT name, level, flags FROM acl ORDER BY name");
    while (aSelect.step())
        listEntries.push_back({aSelect.text(0), static_cast<int>(aSelect.integer(1)), static_cast<int>(aSelect.integer(2))});
    return listEntries;
}

LNSTATUS setAclEntry(sqlite3* pSqlite, const AclEntry& rEntry)
{
    Statement aUpsert(pSqlite, "INSERT INTO acl(name, level, flags) VALUES(?, ?, ?) "
                               "ON CONFLICT(name) DO UPDATE SET level = excluded.level, flags = excluded.flags");
    aUpsert.bind(1, rEntry.strName).bind(2, static_cast<long long>(rEntry.iLevel)).bind(3, static_cast<long long>(rEntry.iFlags));
    return aUpsert.run() ? LNNOERROR : LNERR_DATABASE_IO;
}

qint64 fileSize(sqlite3*, const QString& strFile)
{
    return QFileInfo(strFile).size();
}

double percentageUsed(sqlite3* pSqlite)
{
    Statement aPages(pSqlite, "PRAGMA page_count");
    Statement aFree(pSqlite, "PRAGMA freelist_count");
    if (!aPages.step() || !aFree.step() || aPages.integer(0) <= 0)
        return 100.0;
    return 100.0 * static_cast<double>(aPages.integer(0) - aFree.integer(0)) / static_cast<double>(aPages.integer(0));
}
} // namespace NotesStore
