#include "Notes/NotesStore.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

using namespace NotesCore;

namespace
{
// Statements are prepared once per connection and handed out again: a load
// runs the same few look-ups for every note, and preparing one costs more
// than running it. A statement in use is not in the pool; one asked for
// while its twin runs is prepared anew and pooled beside it. The SQL texts
// are literals, so their addresses name them.
class StatementPool
{
public:
    // *piResult is the result of preparing (SQLITE_OK for a pooled one).
    static sqlite3_stmt* take(sqlite3* pSqlite, const char* pszSql, int* piResult)
    {
        *piResult = SQLITE_OK;
        {
            std::lock_guard<std::mutex> aLock(mutex());
            auto itConnection = pools().find(pSqlite);
            if (itConnection != pools().end())
            {
                auto it = itConnection->second.find(pszSql);
                if (it != itConnection->second.end() && !it->second.empty())
                {
                    sqlite3_stmt* pStatement = it->second.back();
                    it->second.pop_back();
                    return pStatement;
                }
            }
        }
        sqlite3_stmt* pStatement = nullptr;
        *piResult = sqlite3_prepare_v2(pSqlite, pszSql, -1, &pStatement, nullptr);
        if (*piResult != SQLITE_OK)
        {
            sqlite3_finalize(pStatement);
            return nullptr;
        }
        return pStatement;
    }
    // The statement comes back reset, without its bindings.
    static void give(sqlite3* pSqlite, const char* pszSql, sqlite3_stmt* pStatement)
    {
        if (!pStatement)
            return;
        sqlite3_reset(pStatement);
        sqlite3_clear_bindings(pStatement);
        std::lock_guard<std::mutex> aLock(mutex());
        pools()[pSqlite][pszSql].push_back(pStatement);
    }
    // Before the connection closes: a pooled statement would keep it open.
    static void finalizeAll(sqlite3* pSqlite)
    {
        std::lock_guard<std::mutex> aLock(mutex());
        auto itConnection = pools().find(pSqlite);
        if (itConnection == pools().end())
            return;
        for (auto& rPair : itConnection->second)
            for (sqlite3_stmt* pStatement : rPair.second)
                sqlite3_finalize(pStatement);
        pools().erase(itConnection);
    }

private:
    using Pool = std::unordered_map<const char*, std::vector<sqlite3_stmt*>>;
    static std::unordered_map<sqlite3*, Pool>& pools()
    {
        static std::unordered_map<sqlite3*, Pool> mapPools;
        return mapPools;
    }
    static std::mutex& mutex()
    {
        static std::mutex aMutex;
        return aMutex;
    }
};

// The documents the views of a connection read, with the names read so far.
struct DocumentScan
{
    quint64 uWrites = 0;
    long long iDataVersion = -1;
    bool bRead = false;
    QStringList listNames;
    std::vector<NotesStore::DocSnapshot> listDocuments;
    // The notes this connection wrote or deleted since the documents were
    // read: a view opened after them reads only those again.
    std::set<NOTEID> setWritten;
};

std::unordered_map<sqlite3*, DocumentScan>& documentScans()
{
    static std::unordered_map<sqlite3*, DocumentScan> mapScans;
    return mapScans;
}

std::mutex& documentScanMutex()
{
    static std::mutex aMutex;
    return aMutex;
}

void forgetDocumentScan(sqlite3* pSqlite)
{
    std::lock_guard<std::mutex> aLock(documentScanMutex());
    documentScans().erase(pSqlite);
}

// After a write of the note through the connection has been committed.
void noteWritten(sqlite3* pSqlite, NOTEID iNoteID)
{
    std::lock_guard<std::mutex> aLock(documentScanMutex());
    const auto it = documentScans().find(pSqlite);
    if (it != documentScans().end() && it->second.bRead)
        it->second.setWritten.insert(iNoteID);
}

// Set while the progress handler runs: the connection is not to be used
// then (the events it lets run could ask for a read).
thread_local int iInsideProgressHandler = 0;
LNBOOL (*pfnCancelCheck)() = nullptr;
// Rows one read hands out at most: no real database has that many notes
// or items, a foreign file (a view that recurses for ever) can.
long long iRowLimit = NotesStore::DEFAULT_ROW_LIMIT;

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

LNSTATUS statusOf(int iSqlite)
{
    switch (iSqlite & 0xFF)
    {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return LNERR_DATABASE_DAMAGED;
    case SQLITE_INTERRUPT:
        return LNERR_OPERATION_CANCELLED;
    default:
        return LNERR_DATABASE_IO;
    }
}

// One prepared statement; parameters are bound, never spliced into SQL.
class Statement
{
public:
    Statement(sqlite3* pSqlite, const char* pszSql) : m_pSqlite(pSqlite), m_pszSql(pszSql)
    {
        // Inside the progress handler the connection must not be used: a
        // statement asked for there is refused like one that cannot be
        // prepared.
        if (iInsideProgressHandler > 0)
        {
            m_iLast = SQLITE_MISUSE;
            return;
        }
        m_pStatement = StatementPool::take(pSqlite, pszSql, &m_iLast);
    }
    ~Statement() { StatementPool::give(m_pSqlite, m_pszSql, m_pStatement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_pStatement != nullptr; }
    int code() const { return m_iLast; }
    Statement& bind(int iIndex, const QString& strValue)
    {
        const QByteArray aUtf8 = strValue.toUtf8();
        sqlite3_bind_text(m_pStatement, iIndex, aUtf8.constData(), aUtf8.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int iIndex, long long iValue)
    {
        sqlite3_bind_int64(m_pStatement, iIndex, iValue);
        return *this;
    }
    Statement& bindBlob(int iIndex, const QByteArray& aValue)
    {
        sqlite3_bind_blob(m_pStatement, iIndex, aValue.constData(), aValue.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindNull(int iIndex)
    {
        sqlite3_bind_null(m_pStatement, iIndex);
        return *this;
    }
    // true while a row is there
    bool step()
    {
        if (!m_pStatement)
            return false;
        m_iLast = sqlite3_step(m_pStatement);
        return m_iLast == SQLITE_ROW;
    }
    bool run()
    {
        step();
        return m_pStatement && (m_iLast == SQLITE_DONE || m_iLast == SQLITE_ROW);
    }
    void reset()
    {
        if (!m_pStatement)
            return;
        sqlite3_reset(m_pStatement);
        sqlite3_clear_bindings(m_pStatement);
    }
    // After the last step: the rows ended with an error (a damaged page, a
    // cancelled read, a statement that could not be prepared).
    bool failed() const { return !m_pStatement || (m_iLast != SQLITE_DONE && m_iLast != SQLITE_ROW); }
    // The status for a statement that could not be prepared or failed.
    LNSTATUS status() const { return statusOf(m_iLast); }
    long long integer(int iColumn) const { return sqlite3_column_int64(m_pStatement, iColumn); }
    QString text(int iColumn) const
    {
        const unsigned char* p = sqlite3_column_text(m_pStatement, iColumn);
        return p ? QString::fromUtf8(reinterpret_cast<const char*>(p), sqlite3_column_bytes(m_pStatement, iColumn))
                 : QString();
    }
    // The bytes of the column without a copy: valid until the next step or
    // reset of the statement.
    QByteArray blobView(int iColumn) const
    {
        const void* p = sqlite3_column_blob(m_pStatement, iColumn);
        return p ? QByteArray::fromRawData(static_cast<const char*>(p), sqlite3_column_bytes(m_pStatement, iColumn))
                 : QByteArray();
    }
    QByteArray blob(int iColumn) const
    {
        const void* p = sqlite3_column_blob(m_pStatement, iColumn);
        return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(m_pStatement, iColumn)) : QByteArray();
    }
    bool isNull(int iColumn) const { return sqlite3_column_type(m_pStatement, iColumn) == SQLITE_NULL; }

private:
    sqlite3* m_pSqlite;
    const char* m_pszSql;
    sqlite3_stmt* m_pStatement = nullptr;
    int m_iLast = SQLITE_OK;
};

bool exec(sqlite3* pSqlite, const char* pszSql)
{
    return sqlite3_exec(pSqlite, pszSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A statement without rows (BEGIN, COMMIT, ROLLBACK) from the pool: every
// read of a note begins and ends a transaction, and sqlite3_exec would
// compile the text each time.
bool execPooled(sqlite3* pSqlite, const char* pszSql)
{
    Statement aStatement(pSqlite, pszSql);
    return aStatement.ok() && !aStatement.step() && aStatement.code() == SQLITE_DONE;
}

// Rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(sqlite3* pSqlite) : m_pSqlite(pSqlite) { m_bActive = execPooled(pSqlite, "BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        if (m_bActive)
            execPooled(m_pSqlite, "ROLLBACK");
    }
    bool active() const { return m_bActive; }
    bool commit()
    {
        if (!m_bActive)
            return false;
        m_bActive = false;
        if (execPooled(m_pSqlite, "COMMIT"))
            return true;
        execPooled(m_pSqlite, "ROLLBACK");
        return false;
    }

private:
    sqlite3* m_pSqlite;
    bool m_bActive = false;
};

// One read transaction around several statements, so that they see one
// state of the file and take its lock once; nothing when one is open.
class ReadTransaction
{
public:
    explicit ReadTransaction(sqlite3* pSqlite) : m_pSqlite(pSqlite)
    {
        m_bActive = sqlite3_get_autocommit(pSqlite) != 0 && execPooled(pSqlite, "BEGIN");
    }
    ~ReadTransaction()
    {
        if (m_bActive)
            execPooled(m_pSqlite, "COMMIT");
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* m_pSqlite;
    bool m_bActive = false;
};

QString timeText(const QDateTime& rTime)
{
    return rTime.toString(Qt::ISODateWithMs);
}
StoredTime timeFrom(const QString& strText)
{
    return StoredTime::fromText(strText);
}

// The item of a row whose columns from the first on are name, type, flags
// and value; false for a value that cannot be read.
bool itemFromRow(const Statement& rRow, int iFirst, ItemData* pItem)
{
    if (!ItemData::deserialize(rRow.blobView(iFirst + 3), pItem))
        return false;
    pItem->strName = rRow.text(iFirst);
    pItem->uType = static_cast<LNITEMTYPE>(rRow.integer(iFirst + 1));
    pItem->uFlags = static_cast<LNITEMFLAGS>(rRow.integer(iFirst + 2));
    return true;
}

const char* const SCHEMA = "CREATE TABLE dbinfo(key TEXT PRIMARY KEY, value TEXT);"
                           "CREATE TABLE notes(note_id INTEGER PRIMARY KEY AUTOINCREMENT, unid TEXT NOT NULL UNIQUE,"
                           " class INTEGER NOT NULL, parent_unid TEXT, created TEXT NOT NULL, modified TEXT NOT NULL,"
                           " deleted INTEGER NOT NULL DEFAULT 0);"
                           "CREATE TABLE items(note_id INTEGER NOT NULL, seq INTEGER NOT NULL, name TEXT NOT NULL,"
                           " lname TEXT NOT NULL, type INTEGER NOT NULL, flags INTEGER NOT NULL, value BLOB,"
                           " PRIMARY KEY(note_id, seq));"
                           "CREATE INDEX items_by_name ON items(lname, note_id);"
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

LNSTATUS loadHeader(sqlite3* pSqlite, NOTEID iNoteID, NoteHeader* pHeader)
{
    Statement aSelect(pSqlite, "SELECT unid, class, parent_unid, created, modified, deleted FROM notes WHERE note_id = ?");
    if (!aSelect.ok())
        return LNERR_DATABASE_IO;
    aSelect.bind(1, static_cast<long long>(iNoteID));
    if (!aSelect.step())
        return LNWARN_NOT_FOUND;
    pHeader->iNoteID = iNoteID;
    pHeader->strUnid = aSelect.text(0);
    pHeader->iClass = static_cast<int>(aSelect.integer(1));
    pHeader->strParentUnid = aSelect.text(2);
    pHeader->aCreated = timeFrom(aSelect.text(3));
    pHeader->aModified = timeFrom(aSelect.text(4));
    pHeader->bDeleted = aSelect.integer(5) != 0;
    return LNNOERROR;
}

LNSTATUS loadNote(sqlite3* pSqlite, NoteImpl* pNote)
{
    const ReadTransaction aRead(pSqlite);
    NoteHeader aHeader;
    LNSTATUS uStatus = loadHeader(pSqlite, pNote->iNoteID, &aHeader);
    if (uStatus)
        return uStatus;
    if (aHeader.bDeleted)
        return LNWARN_NOT_FOUND;
    pNote->strUnid = aHeader.strUnid;
    pNote->iClass = aHeader.iClass;
    pNote->strParentUnid = aHeader.strParentUnid;
    pNote->aCreated = aHeader.aCreated;
    pNote->aModified = aHeader.aModified;
    pNote->listItems.clear();
    pNote->listAttachments.clear();
    pNote->listRemovedAttachments.clear();

    Statement aItems(pSqlite, "SELECT name, type, flags, value FROM items WHERE note_id = ? ORDER BY seq");
    if (!aItems.ok())
        return aItems.status();
    aItems.bind(1, static_cast<long long>(pNote->iNoteID));
    while (aItems.step())
    {
        auto pItem = std::make_shared<ItemData>();
        if (!itemFromRow(aItems, 0, pItem.get()))
            return LNERR_DATABASE_DAMAGED;
        pNote->listItems.push_back(pItem);
    }
    if (aItems.failed())
        return aItems.status();
    Statement aAttachments(pSqlite, "SELECT name, size, created FROM attachments WHERE note_id = ? ORDER BY rowid");
    if (!aAttachments.ok())
        return aAttachments.status();
    aAttachments.bind(1, static_cast<long long>(pNote->iNoteID));
    while (aAttachments.step())
    {
        auto pAttachment = std::make_shared<AttachmentData>();
        pAttachment->strName = aAttachments.text(0);
        pAttachment->iSize = aAttachments.integer(1);
        pAttachment->aCreated = timeFrom(aAttachments.text(2));
        pNote->listAttachments.push_back(pAttachment);
    }
    return aAttachments.failed() ? aAttachments.status() : LNNOERROR;
}

namespace
{
// One stored item as a save writes it.
struct StoredItem
{
    QString strName;
    long long iType = 0;
    long long iFlags = 0;
    QByteArray aValue;
    bool operator==(const StoredItem& r) const
    {
        return iType == r.iType && iFlags == r.iFlags && strName == r.strName && aValue == r.aValue;
    }
};

std::vector<StoredItem> storedForm(const std::vector<std::shared_ptr<ItemData>>& rItems)
{
    std::vector<StoredItem> listStored;
    listStored.reserve(rItems.size());
    for (const auto& pItem : rItems)
        if (!pItem->bDeleted)
            listStored.push_back({pItem->strName, static_cast<long long>(pItem->uType),
                                  static_cast<long long>(pItem->uFlags), pItem->serialize()});
    return listStored;
}

// Two items of one name (case ignored): readers by name take the first one
// the name index gives, which is the first one written.
bool hasRepeatedName(const std::vector<StoredItem>& rItems)
{
    QSet<QString> setNames;
    for (const StoredItem& rItem : rItems)
    {
        const QString strLower = rItem.strName.toLower();
        if (setNames.contains(strLower))
            return true;
        setNames.insert(strLower);
    }
    return false;
}

LNSTATUS insertStored(sqlite3* pSqlite, NOTEID iNoteID, const std::vector<StoredItem>& rItems, size_t iFrom)
{
    Statement aItem(pSqlite, "INSERT INTO items(note_id, seq, name, lname, type, flags, value) VALUES(?, ?, ?, ?, ?, ?, ?)");
    if (!aItem.ok())
        return aItem.status();
    for (size_t i = iFrom; i < rItems.size(); ++i)
    {
        aItem.reset();
        aItem.bind(1, static_cast<long long>(iNoteID))
            .bind(2, static_cast<long long>(i))
            .bind(3, rItems[i].strName)
            .bind(4, rItems[i].strName.toLower())
            .bind(5, rItems[i].iType)
            .bind(6, rItems[i].iFlags)
            .bindBlob(7, rItems[i].aValue);
        if (!aItem.run())
            return LNERR_DATABASE_IO;
    }
    return LNNOERROR;
}

LNSTATUS insertItems(sqlite3* pSqlite, NOTEID iNoteID, const std::vector<std::shared_ptr<ItemData>>& rItems, size_t iFrom)
{
    return insertStored(pSqlite, iNoteID, storedForm(rItems), iFrom);
}

// The items of a note saved before, written over the stored ones. A save
// writes most items of a document again, each moved to the end of the
// document, and a row written anew takes a new place in the table and in
// both indexes: some fifty pages of the file for one document. So stored
// rows are matched with the items by name and keep their place; only
// their position and changed values are written, which touches a few
// pages. The result is the rows writing all items anew gives. Where a name
// is repeated (the name index then decides which one a reader finds), the
// rows are written anew in their order.
LNSTATUS rewriteItems(sqlite3* pSqlite, NOTEID iNoteID, const std::vector<std::shared_ptr<ItemData>>& rItems)
{
    struct StoredRow
    {
        long long iRowid = 0;
        long long iSeq = 0;
        StoredItem aItem;
        bool bNameIndexed = false; // its name index key is the lower-case name
        bool bMatched = false;
    };
    const std::vector<StoredItem> listNew = storedForm(rItems);
    std::vector<StoredRow> listOld;
    bool bOrdinarySeq = true;
    {
        Statement aOld(pSqlite,
                       "SELECT rowid, seq, name, type, flags, value, lname FROM items WHERE note_id = ? ORDER BY seq");
        if (!aOld.ok())
            return aOld.status();
        aOld.bind(1, static_cast<long long>(iNoteID));
        while (aOld.step())
        {
            StoredRow aRow{aOld.integer(0), aOld.integer(1),
                           {aOld.text(2), aOld.integer(3), aOld.integer(4), aOld.blob(5)}, false, false};
            aRow.bNameIndexed = aOld.text(6) == aRow.aItem.strName.toLower();
            bOrdinarySeq = bOrdinarySeq && aRow.iSeq >= 0;
            listOld.push_back(std::move(aRow));
        }
        if (aOld.failed())
            return LNERR_DATABASE_IO;
    }
    std::vector<StoredItem> listOldItems;
    listOldItems.reserve(listOld.size());
    for (const StoredRow& rRow : listOld)
        listOldItems.push_back(rRow.aItem);
    if (!bOrdinarySeq || hasRepeatedName(listOldItems) || hasRepeatedName(listNew))
    {
        Statement aDelete(pSqlite, "DELETE FROM items WHERE note_id = ?");
        if (!aDelete.bind(1, static_cast<long long>(iNoteID)).run())
            return LNERR_DATABASE_IO;
        return insertStored(pSqlite, iNoteID, listNew, 0);
    }
    QHash<QString, size_t> mapOld;
    for (size_t i = 0; i < listOld.size(); ++i)
        if (listOld[i].bNameIndexed)
            mapOld.insert(listOld[i].aItem.strName.toLower(), i);
    // The stored row of each item, or none.
    std::vector<StoredRow*> listMatch(listNew.size(), nullptr);
    bool bMoves = false;
    for (size_t i = 0; i < listNew.size(); ++i)
    {
        const auto it = mapOld.constFind(listNew[i].strName.toLower());
        if (it == mapOld.constEnd())
            continue;
        listMatch[i] = &listOld[it.value()];
        listMatch[i]->bMatched = true;
        bMoves = bMoves || listMatch[i]->iSeq != static_cast<long long>(i);
    }
    // Rows of items gone first, so that their positions are free.
    Statement aDelete(pSqlite, "DELETE FROM items WHERE rowid = ?");
    for (const StoredRow& rRow : listOld)
    {
        if (rRow.bMatched)
            continue;
        aDelete.reset();
        if (!aDelete.bind(1, rRow.iRowid).run())
            return LNERR_DATABASE_IO;
    }
    // Positions are unique within a note: the kept rows step aside first.
    if (bMoves)
    {
        Statement aAside(pSqlite, "UPDATE items SET seq = -1 - seq WHERE note_id = ?");
        if (!aAside.bind(1, static_cast<long long>(iNoteID)).run())
            return LNERR_DATABASE_IO;
    }
    Statement aPlace(pSqlite, "UPDATE items SET seq = ? WHERE rowid = ?");
    Statement aUpdate(pSqlite, "UPDATE items SET seq = ?, name = ?, type = ?, flags = ?, value = ? WHERE rowid = ?");
    Statement aInsert(pSqlite, "INSERT INTO items(note_id, seq, name, lname, type, flags, value) VALUES(?, ?, ?, ?, ?, ?, ?)");
    if (!aPlace.ok() || !aUpdate.ok() || !aInsert.ok())
        return LNERR_DATABASE_IO;
    for (size_t i = 0; i < listNew.size(); ++i)
    {
        const StoredItem& rItem = listNew[i];
        const long long iSeq = static_cast<long long>(i);
        if (StoredRow* pRow = listMatch[i])
        {
            if (pRow->aItem == rItem)
            {
                if (!bMoves)
                    continue;
                aPlace.reset();
                if (!aPlace.bind(1, iSeq).bind(2, pRow->iRowid).run())
                    return LNERR_DATABASE_IO;
                continue;
            }
            aUpdate.reset();
            aUpdate.bind(1, iSeq)
                .bind(2, rItem.strName)
                .bind(3, rItem.iType)
                .bind(4, rItem.iFlags)
                .bindBlob(5, rItem.aValue)
                .bind(6, pRow->iRowid);
            if (!aUpdate.run())
                return LNERR_DATABASE_IO;
            continue;
        }
        aInsert.reset();
        aInsert.bind(1, static_cast<long long>(iNoteID))
            .bind(2, iSeq)
            .bind(3, rItem.strName)
            .bind(4, rItem.strName.toLower())
            .bind(5, rItem.iType)
            .bind(6, rItem.iFlags)
            .bindBlob(7, rItem.aValue);
        if (!aInsert.run())
            return LNERR_DATABASE_IO;
    }
    return LNNOERROR;
}
} // namespace

LNSTATUS saveNote(DbImpl* pDb, NoteImpl* pNote)
{
    sqlite3* pSqlite = pDb->pSqlite;
    if (sqlite3_db_readonly(pSqlite, "main") == 1)
        return LNERR_READ_ONLY;
    Transaction aTransaction(pSqlite);
    if (!aTransaction.active())
        return LNERR_DATABASE_IO;
    const QDateTime aNow = QDateTime::currentDateTime();
    if (!pNote->aCreated.isValid())
        pNote->aCreated = aNow;
    NOTEID iNoteID = pNote->iNoteID;
    if (iNoteID <= 0)
    {
        Statement aInsert(pSqlite, "INSERT INTO notes(unid, class, parent_unid, created, modified) VALUES(?, ?, ?, ?, ?)");
        aInsert.bind(1, pNote->strUnid).bind(2, static_cast<long long>(pNote->iClass));
        if (pNote->strParentUnid.isEmpty())
            aInsert.bindNull(3);
        else
            aInsert.bind(3, pNote->strParentUnid);
        aInsert.bind(4, timeText(pNote->aCreated)).bind(5, timeText(aNow));
        if (!aInsert.run())
            return LNERR_DATABASE_IO;
        iNoteID = static_cast<NOTEID>(sqlite3_last_insert_rowid(pSqlite));
        if (LNSTATUS uStatus = insertItems(pSqlite, iNoteID, pNote->listItems, 0))
            return uStatus;
    }
    else
    {
        Statement aUpdate(pSqlite, "UPDATE notes SET modified = ?, parent_unid = ? WHERE note_id = ? AND deleted = 0");
        aUpdate.bind(1, timeText(aNow));
        if (pNote->strParentUnid.isEmpty())
            aUpdate.bindNull(2);
        else
            aUpdate.bind(2, pNote->strParentUnid);
        aUpdate.bind(3, static_cast<long long>(iNoteID));
        if (!aUpdate.run())
            return LNERR_DATABASE_IO;
        if (sqlite3_changes(pSqlite) != 1)
            return LNWARN_NOT_FOUND; // deleted meanwhile
        if (LNSTATUS uStatus = rewriteItems(pSqlite, iNoteID, pNote->listItems))
            return uStatus;
    }
    Statement aRemove(pSqlite, "DELETE FROM attachments WHERE note_id = ? AND name = ?");
    if (!aRemove.ok())
        return aRemove.status();
    for (const QString& strName : pNote->listRemovedAttachments)
    {
        aRemove.reset();
        if (!aRemove.bind(1, static_cast<long long>(iNoteID)).bind(2, strName).run())
            return LNERR_DATABASE_IO;
    }
    Statement aAttach(pSqlite, "INSERT OR REPLACE INTO attachments(note_id, name, size, data, created) VALUES(?, ?, ?, ?, ?)");
    if (!aAttach.ok())
        return aAttach.status();
    for (const auto& pAttachment : pNote->listAttachments)
    {
        if (!pAttachment->bNew)
            continue;
        aAttach.reset();
        aAttach.bind(1, static_cast<long long>(iNoteID))
            .bind(2, pAttachment->strName)
            .bind(3, static_cast<long long>(pAttachment->aData.size()))
            .bindBlob(4, pAttachment->aData)
            .bind(5, timeText(pAttachment->aCreated.isValid() ? pAttachment->aCreated.value() : aNow));
        if (!aAttach.run())
            return LNERR_DATABASE_IO;
    }
    touchModified(pSqlite);
    if (!aTransaction.commit())
        return LNERR_DATABASE_IO;
    // Only now, with everything on disk, does the note take its new state.
    pNote->iNoteID = iNoteID;
    pNote->aModified = aNow;
    pNote->listRemovedAttachments.clear();
    for (const auto& pAttachment : pNote->listAttachments)
        pAttachment->bNew = false;
    noteWritten(pSqlite, iNoteID);
    ++pDb->uGeneration;
    return LNNOERROR;
}

LNSTATUS deleteNote(DbImpl* pDb, NOTEID iNoteID)
{
    sqlite3* pSqlite = pDb->pSqlite;
    if (sqlite3_db_readonly(pSqlite, "main") == 1)
        return LNERR_READ_ONLY;
    Transaction aTransaction(pSqlite);
    if (!aTransaction.active())
        return LNERR_DATABASE_IO;
    // A deletion stub stays behind: the note ID is never given out again.
    Statement aMark(pSqlite, "UPDATE notes SET deleted = 1, modified = ? WHERE note_id = ? AND deleted = 0");
    aMark.bind(1, timeText(QDateTime::currentDateTime())).bind(2, static_cast<long long>(iNoteID));
    if (!aMark.run())
        return LNERR_DATABASE_IO;
    if (sqlite3_changes(pSqlite) != 1)
        return LNWARN_NOT_FOUND;
    Statement aItems(pSqlite, "DELETE FROM items WHERE note_id = ?");
    Statement aAttachments(pSqlite, "DELETE FROM attachments WHERE note_id = ?");
    if (!aItems.bind(1, static_cast<long long>(iNoteID)).run() ||
        !aAttachments.bind(1, static_cast<long long>(iNoteID)).run())
        return LNERR_DATABASE_IO;
    touchModified(pSqlite);
    if (!aTransaction.commit())
        return LNERR_DATABASE_IO;
    noteWritten(pSqlite, iNoteID);
    ++pDb->uGeneration;
    return LNNOERROR;
}

LNSTATUS loadAttachment(sqlite3* pSqlite, NOTEID iNoteID, const QString& strName, QByteArray* pData)
{
    Statement aSelect(pSqlite, "SELECT data FROM attachments WHERE note_id = ? AND name = ?");
    if (!aSelect.ok())
        return aSelect.status();
    aSelect.bind(1, static_cast<long long>(iNoteID)).bind(2, strName);
    if (!aSelect.step())
        return aSelect.failed() ? aSelect.status() : LNERR_OBJECT_NOT_FOUND;
    *pData = aSelect.blob(0);
    return LNNOERROR;
}

std::vector<NOTEID> notesOfClass(sqlite3* pSqlite, int iClass)
{
    std::vector<NOTEID> listIds;
    Statement aSelect(pSqlite, "SELECT note_id FROM notes WHERE class = ? AND deleted = 0 ORDER BY note_id");
    aSelect.bind(1, static_cast<long long>(iClass));
    while (aSelect.step() && static_cast<long long>(listIds.size()) < iRowLimit)
        listIds.push_back(static_cast<NOTEID>(aSelect.integer(0)));
    return listIds;
}

NOTEID findDesignNote(sqlite3* pSqlite, int iClass, const QString& strName)
{
    const QString strWanted = strName.trimmed();
    if (strWanted.isEmpty())
        return 0;
    Statement aSelect(pSqlite, "SELECT n.note_id, i.value FROM notes n JOIN items i ON i.note_id = n.note_id "
                               "WHERE n.class = ? AND n.deleted = 0 AND i.lname = '$title' ORDER BY n.note_id");
    aSelect.bind(1, static_cast<long long>(iClass));
    while (aSelect.step())
    {
        ItemData aTitle;
        if (!ItemData::deserialize(aSelect.blobView(1), &aTitle))
            continue;
        for (const QString& strTitle : aTitle.listText)
            if (strTitle.trimmed().compare(strWanted, Qt::CaseInsensitive) == 0)
                return static_cast<NOTEID>(aSelect.integer(0));
    }
    return 0;
}

namespace
{
LNSTATUS readDocumentItems(sqlite3* pSqlite, const QStringList& listLowerNames, bool bAllItems,
                           std::vector<DocSnapshot>* pDocuments);
}

namespace
{
// A document's header from a row whose columns from the first on are unid,
// parent, created and modified.
void snapshotFromRow(const Statement& rRow, int iFirst, DocSnapshot* pDoc)
{
    pDoc->strUnid = rRow.text(iFirst);
    pDoc->bResponse = !rRow.isNull(iFirst + 1) && !rRow.text(iFirst + 1).isEmpty();
    pDoc->aCreated = timeFrom(rRow.text(iFirst + 2));
    pDoc->aModified = timeFrom(rRow.text(iFirst + 3));
}

// The documents the connection wrote since the scan, read again with the
// items the scan holds; deleted ones and notes that are no documents (any
// more) leave it. The scan stays in note ID order, as a full read gives it.
LNSTATUS rereadWritten(sqlite3* pSqlite, DocumentScan* pScan)
{
    const ReadTransaction aRead(pSqlite);
    const QSet<QString> setNames(pScan->listNames.cbegin(), pScan->listNames.cend());
    Statement aHeader(pSqlite, "SELECT unid, parent_unid, created, modified FROM notes "
                               "WHERE note_id = ? AND class = 1 AND deleted = 0");
    // In the order of the rows, as the read by item name finds them.
    Statement aItems(pSqlite, "SELECT name, type, flags, value FROM items WHERE note_id = ? ORDER BY rowid");
    if (!aHeader.ok() || !aItems.ok())
        return aHeader.ok() ? aItems.status() : aHeader.status();
    // In note ID order, as the set gives them.
    std::vector<DocSnapshot> listRead;
    for (const NOTEID iNoteID : pScan->setWritten)
    {
        aHeader.reset();
        aHeader.bind(1, static_cast<long long>(iNoteID));
        if (!aHeader.step())
        {
            if (aHeader.failed())
                return aHeader.status();
            continue;
        }
        DocSnapshot aDoc;
        aDoc.iNoteID = iNoteID;
        snapshotFromRow(aHeader, 0, &aDoc);
        aItems.reset();
        aItems.bind(1, static_cast<long long>(iNoteID));
        while (aItems.step())
        {
            const QString strLower = aItems.text(0).toLower();
            if (!setNames.contains(strLower) || aDoc.mapItems.count(strLower))
                continue;
            ItemData aItem;
            if (itemFromRow(aItems, 0, &aItem))
                aDoc.mapItems.emplace(strLower, std::move(aItem));
        }
        if (aItems.failed())
            return aItems.status();
        listRead.push_back(std::move(aDoc));
    }
    // The kept documents without the written ones, merged with those read.
    std::vector<DocSnapshot>& rDocuments = pScan->listDocuments;
    std::vector<DocSnapshot> listMerged;
    listMerged.reserve(rDocuments.size() + listRead.size());
    auto itRead = listRead.begin();
    for (DocSnapshot& rDoc : rDocuments)
    {
        if (pScan->setWritten.count(rDoc.iNoteID))
            continue;
        for (; itRead != listRead.end() && itRead->iNoteID < rDoc.iNoteID; ++itRead)
            listMerged.push_back(std::move(*itRead));
        listMerged.push_back(std::move(rDoc));
    }
    for (; itRead != listRead.end(); ++itRead)
        listMerged.push_back(std::move(*itRead));
    rDocuments = std::move(listMerged);
    pScan->setWritten.clear();
    return LNNOERROR;
}
} // namespace

LNSTATUS sharedDocuments(sqlite3* pSqlite, quint64 uWrites, long long iDataVersion, const QStringList& listLowerNames,
                         const std::vector<DocSnapshot>** ppDocuments)
{
    std::lock_guard<std::mutex> aLock(documentScanMutex());
    DocumentScan& rScan = documentScans()[pSqlite];
    // Only this connection wrote since the read: the notes it wrote are read
    // again. A lowered row limit (tests of endless files) counts every row
    // of a full read, so it always reads everything.
    if (rScan.bRead && rScan.uWrites != uWrites && rScan.iDataVersion == iDataVersion &&
        iRowLimit == DEFAULT_ROW_LIMIT)
    {
        if (rereadWritten(pSqlite, &rScan) == LNNOERROR)
            rScan.uWrites = uWrites;
        else
            rScan.bRead = false;
    }
    if (!rScan.bRead || rScan.uWrites != uWrites || rScan.iDataVersion != iDataVersion)
    {
        rScan = DocumentScan();
        if (LNSTATUS uStatus = loadDocuments(pSqlite, listLowerNames, false, &rScan.listDocuments))
        {
            documentScans().erase(pSqlite);
            return uStatus;
        }
        rScan.bRead = true;
        rScan.uWrites = uWrites;
        rScan.iDataVersion = iDataVersion;
        rScan.listNames = listLowerNames;
        *ppDocuments = &rScan.listDocuments;
        return LNNOERROR;
    }
    QStringList listMissing;
    for (const QString& strName : listLowerNames)
        if (!rScan.listNames.contains(strName))
            listMissing << strName;
    if (!listMissing.isEmpty())
    {
        if (LNSTATUS uStatus = readDocumentItems(pSqlite, listMissing, false, &rScan.listDocuments))
        {
            documentScans().erase(pSqlite);
            return uStatus;
        }
        rScan.listNames += listMissing;
    }
    *ppDocuments = &rScan.listDocuments;
    return LNNOERROR;
}

LNSTATUS loadDocuments(sqlite3* pSqlite, const QStringList& listLowerNames, bool bAllItems,
                       std::vector<DocSnapshot>* pDocuments)
{
    pDocuments->clear();
    const ReadTransaction aRead(pSqlite);
    {
        Statement aNotes(pSqlite, "SELECT note_id, unid, parent_unid, created, modified FROM notes "
                                  "WHERE class = 1 AND deleted = 0 ORDER BY note_id");
        if (!aNotes.ok())
            return aNotes.status();
        while (aNotes.step())
        {
            if (static_cast<long long>(pDocuments->size()) >= iRowLimit)
                return LNERR_TOO_MANY_NOTES;
            DocSnapshot aDoc;
            aDoc.iNoteID = static_cast<NOTEID>(aNotes.integer(0));
            snapshotFromRow(aNotes, 1, &aDoc);
            pDocuments->push_back(std::move(aDoc));
        }
        if (aNotes.failed())
            return aNotes.status();
    }
    return readDocumentItems(pSqlite, listLowerNames, bAllItems, pDocuments);
}

namespace
{

// The named items (or all) of the documents, into their snapshots.
LNSTATUS readDocumentItems(sqlite3* pSqlite, const QStringList& listLowerNames, bool bAllItems,
                           std::vector<DocSnapshot>* pDocuments)
{
    const ReadTransaction aRead(pSqlite);
    std::unordered_map<NOTEID, size_t> mapIndex;
    mapIndex.reserve(pDocuments->size());
    for (size_t i = 0; i < pDocuments->size(); ++i)
        mapIndex[(*pDocuments)[i].iNoteID] = i;
    long long iRows = 0;
    auto readRows = [&](Statement& rItems) -> LNSTATUS {
        if (!rItems.ok())
            return rItems.status();
        while (rItems.step())
        {
            if (++iRows > iRowLimit)
                return LNERR_TOO_MANY_NOTES;
            const auto it = mapIndex.find(static_cast<NOTEID>(rItems.integer(0)));
            if (it == mapIndex.end())
                continue;
            ItemData aItem;
            if (itemFromRow(rItems, 1, &aItem))
                (*pDocuments)[it->second].mapItems.emplace(aItem.strName.toLower(), std::move(aItem));
        }
        return rItems.failed() ? rItems.status() : LNNOERROR;
    };
    if (bAllItems)
    {
        Statement aItems(pSqlite, "SELECT note_id, name, type, flags, value FROM items ORDER BY note_id, seq");
        return readRows(aItems);
    }
    Statement aItems(pSqlite, "SELECT note_id, name, type, flags, value FROM items WHERE lname = ?");
    for (const QString& strName : listLowerNames)
    {
        aItems.reset();
        aItems.bind(1, strName);
        if (LNSTATUS uStatus = readRows(aItems))
            return uStatus;
    }
    return LNNOERROR;
}
} // namespace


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
