#include "Notes/NotesStoreSql.h"

namespace NotesStoreSql
{
thread_local int iInsideProgressHandler = 0;
LNBOOL (*pfnCancelCheck)() = nullptr;
long long iRowLimit = NotesStore::DEFAULT_ROW_LIMIT;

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

bool exec(sqlite3* pSqlite, const char* pszSql)
{
    return sqlite3_exec(pSqlite, pszSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool execPooled(sqlite3* pSqlite, const char* pszSql)
{
    Statement aStatement(pSqlite, pszSql);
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

bool itemFromRow(const Statement& rRow, int iFirst, ItemData* pItem)
{
    if (!ItemData::deserialize(rRow.blobView(iFirst + 3), pItem))
        return false;
    pItem->strName = rRow.text(iFirst);
    pItem->uType = static_cast<LNITEMTYPE>(rRow.integer(iFirst + 1));
    pItem->uFlags = static_cast<LNITEMFLAGS>(rRow.integer(iFirst + 2));
    return true;
}
} // namespace NotesStoreSql
