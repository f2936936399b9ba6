/*
 * Turns SQLite results into the store's statuses and item rows into ItemData, and runs statements
 * that return no rows. Readers step a Statement and hand its current row to itemFromRow, which
 * takes the name from a table kept per thread. The cancel hook and row limit are plain globals,
 * while the progress-handler marker is separate for each thread.
 */
#include "Notes/NotesStoreSql.h"

#include <string>

namespace NotesStoreSql
{
thread_local int iInsideProgressHandler = 0;
LNBOOL (*pfnCancelCheck)() = nullptr;
long long iRowLimit = NotesStore::DEFAULT_ROW_LIMIT;

LNSTATUS statusOf(int iSqlite)
{
    // Extended codes keep the primary one in the low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xFF is
    // 11, SQLITE_CORRUPT. Even SQLITE_OK ends as LNERR_DATABASE_IO, so ask only after a failure.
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

bool exec(sqlite3* pSqlite, const char* pszSql)
{
    return sqlite3_exec(pSqlite, pszSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool execPooled(sqlite3* pSqlite, const char* pszSql)
{
    Statement aStatement(pSqlite, pszSql);
    // step() is false both at the end and on an error; only the code tells them apart. A returned
    // row counts as failure.
    return aStatement.ok() && !aStatement.step() && aStatement.code() == SQLITE_DONE;
}

QString timeText(const QDateTime& rTime)
{
    return rTime.toString(Qt::ISODateWithMs);
}
StoredTime timeFrom(const QString& strText)
{
    return StoredTime::fromText(strText);
}

namespace
{
struct ItemName
{
    QString strName;
    QString strLower;
};

// Every note of a database names its items alike: each spelling is decoded
// (and lower-cased) once per thread, and the items share the text. A file
// with names without end only empties the table now and then.
const ItemName& sharedName(std::string_view aBytes)
{
    thread_local std::unordered_map<std::string, ItemName> mapNames;
    std::string strKey(aBytes);
    auto it = mapNames.find(strKey);
    if (it != mapNames.end())
        return it->second;
    // Clearing invalidates references returned earlier, so a caller must copy the strings before
    // the next call.
    if (mapNames.size() >= 4096)
        mapNames.clear();
    ItemName aName;
    aName.strName = QString::fromUtf8(aBytes.data(), static_cast<int>(aBytes.size()));
    aName.strLower = aName.strName.toLower();
    return mapNames.emplace(std::move(strKey), std::move(aName)).first->second;
}
} // namespace

bool itemFromRow(const Statement& rRow, int iFirst, ItemData* pItem, QString* pLower)
{
    if (!ItemData::deserialize(rRow.blobView(iFirst + 3), pItem))
        return false;
    const ItemName& rName = sharedName(rRow.textView(iFirst));
    pItem->strName = rName.strName;
    if (pLower)
        *pLower = rName.strLower;
    pItem->uType = static_cast<LNITEMTYPE>(rRow.integer(iFirst + 1));
    pItem->uFlags = static_cast<LNITEMFLAGS>(rRow.integer(iFirst + 2));
    return true;
}
} // namespace NotesStoreSql
