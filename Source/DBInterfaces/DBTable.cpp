/*
 * Sets up what the tables have in common: a name, the kind of record they hold and the tie to
 * their database. The constructor settles the name and then derives the record kind from the table
 * type; the destructor tells the database that the table is gone.
 */
#include "DBInterfaces/DBTable.h"

#include "DBInterfaces/DBDatabase.h"
#include "log4cxx/LogMacros.h"

DBTable::DBTable(DBDatabase* pNewDBDatabase, DATABASE_TABLE_TYPE eNewTableType, const QStringList& strListViewNames,
                 DBInterface* pNewDBInterface)
    : QObject(nullptr), pDBDatabase(pNewDBDatabase), pDBInterface(pNewDBInterface), eTableType(eNewTableType)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_WARN_NULL(pDBDatabase);
        bValid = false;
    }
    if (!strListViewNames.isEmpty())
        strTableName = strListViewNames.first();
    else if (pDBDatabase)
        strTableName = pDBDatabase->getFirstTableName(eTableType);
    eDataSetType = computeDataSetType4ThisTable();
    QM_GUARD_END_VOID
}

DBTable::~DBTable()
{
    // The derived part of the table is already destroyed here, so the database may use the pointer
    // to find its entry but must not call the pure virtual methods on it.
    if (pDBDatabase)
        pDBDatabase->tableClosed(this);
}

DATA_SET_TYPE DBTable::computeDataSetType4ThisTable()
{
    QM_GUARD_BEGIN
    // The deletion tables hold records of the kind they list.
    switch (eTableType)
    {
    case DB_TABLE_PERSONS:
    case DB_TABLE_DELETED_PERSONS:
        return DATA_SET_PERSON;
    case DB_TABLE_DEPARTMENTS:
    case DB_TABLE_DELETED_DEPARTMENTS:
        return DATA_SET_DEPARTMENT;
    case DB_TABLE_WORKGROUPS:
    case DB_TABLE_DELETED_WORKGROUPS:
        return DATA_SET_WORKGROUP;
    case DB_TABLE_ROLES:
    case DB_TABLE_DELETED_ROLES:
        return DATA_SET_ROLE;
    case DB_TABLE_MATERIALS:
    case DB_TABLE_DELETED_MATERIALS:
        return DATA_SET_MATERIAL;
    case DB_TABLE_SERVERS:
        return DATA_SET_SERVER;
    case DB_TABLE_PERSPECTIVES:
        return DATA_SET_PERSPECTIVE;
    case DB_TABLE_TEXT_BOXES:
        return DATA_SET_TEXT_BOX;
    case DB_TABLE_KEYWORDS:
        return DATA_SET_KEYWORD_GROUP;
    case DB_TABLE_UNSPECIFIED:
        return DATA_SET_UNSPECIFIED;
    // Address book tables, settings and DB_TABLE_ALL end here: they are logged and count as
    // unspecified.
    default:
        QM_LOG_ERROR(QStringLiteral("Table type not supported: ") + QString::number(static_cast<int>(eTableType)));
        return DATA_SET_UNSPECIFIED;
    }
    QM_GUARD_END(DATA_SET_UNSPECIFIED)
}
