#pragma once
// The SQL plumbing the Notes store's files share: pooled prepared
// statements, transactions, the cancel check and row limit of long reads,
// and the reading of stored times and item rows.

#include "Notes/NotesStore.h"

#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

namespace NotesStoreSql
{
using namespace NotesCore;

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

// Set while the progress handler runs: the connection is not to be used
// then (the events it lets run could ask for a read).
extern thread_local int iInsideProgressHandler;
extern LNBOOL (*pfnCancelCheck)();
// Rows one read hands out at most: no real database has that many notes
// or items, a foreign file (a view that recurses for ever) can.
extern long long iRowLimit;

LNSTATUS statusOf(int iSqlite);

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
    // The UTF-8 bytes of a text column without a copy: valid until the next
    // step or reset of the statement.
    std::string_view textView(int iColumn) const
    {
        const unsigned char* p = sqlite3_column_text(m_pStatement, iColumn);
        return p ? std::string_view(reinterpret_cast<const char*>(p),
                                    static_cast<size_t>(sqlite3_column_bytes(m_pStatement, iColumn)))
                 : std::string_view();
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

bool exec(sqlite3* pSqlite, const char* pszSql);
// A statement without rows (BEGIN, COMMIT, ROLLBACK) from the pool: every
// read of a note begins and ends a transaction, and sqlite3_exec would
// compile the text each time.
bool execPooled(sqlite3* pSqlite, const char* pszSql);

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

QString timeText(const QDateTime& rTime);
StoredTime timeFrom(const QString& strText);
// The item of a row whose columns from the first on are name, type, flags
// and value; false for a value that cannot be read. *pLower, when asked
// for, is the name in lower case.
bool itemFromRow(const Statement& rRow, int iFirst, ItemData* pItem, QString* pLower = nullptr);

// The views' shared read of a connection's documents: forgotten when the
// connection closes; told of each note written or deleted through it after
// the write was committed.
void forgetDocumentScan(sqlite3* pSqlite);
void noteWritten(sqlite3* pSqlite, NOTEID iNoteID);
} // namespace NotesStoreSql
