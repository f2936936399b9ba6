#pragma once
// One table of a database (a Notes view or an XML table element), of one
// DATABASE_TABLE_TYPE, handing out its records one after the other. The
// database owns its open table; a table tells its database when it goes.

#include "DBInterfaces/DBTypes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class DataSet;
class DBDatabase;
class DBInterface;

class DBTable : public QObject
{
    Q_OBJECT

public:
    // The name is the first given name, or the database's first name for the
    // type when none is given. pDBDatabase and pDBInterface are not owned.
    DBTable(DBDatabase* pDBDatabase, DATABASE_TABLE_TYPE eTableType, const QStringList& strListViewNames,
            DBInterface* pDBInterface);
    ~DBTable() override;

    virtual int countDocuments() = 0;
    virtual DataSet* findDocumentByKey(DATA_SET_TYPE eDataSetType, const QString& strKey) = 0;
    virtual QList<DataSet*> findDocumentsByKey(DATA_SET_TYPE eDataSetType, const QString& strKey) = 0;
    virtual bool deleteTheseDataSetsByNoteID(QList<int>* pListNoteIDs) = 0;
    // The walk: the first call makes a record that belongs to the caller,
    // each next call moves that same record on, and the call past the last
    // record deletes it and answers null.
    virtual DataSet* getFirstDocument() = 0;
    virtual DataSet* getNextDocument(DataSet* pDataSet) = 0;

    bool isValid() const { return bValid; }
    // Whether the last walk (records or entries) ended on a failure rather
    // than at the end of the table: the records read are then not all.
    bool hasWalkFailed() const { return bWalkFailed; }
    QString getTableName() const { return strTableName; }
    DATABASE_TABLE_TYPE getTableType() const { return eTableType; }
    DATA_SET_TYPE getDataSetType() const { return eDataSetType; }
    DBDatabase* getDBDatabase() const { return pDBDatabase; }
    DBInterface* getDBInterface() const { return pDBInterface; }

    DATA_SET_TYPE computeDataSetType4ThisTable();

protected:
    DBDatabase* pDBDatabase = nullptr;
    DBInterface* pDBInterface = nullptr;
    DATABASE_TABLE_TYPE eTableType = DB_TABLE_UNSPECIFIED;
    QString strTableName;
    DATA_SET_TYPE eDataSetType = DATA_SET_UNSPECIFIED;
    bool bValid = true;
    bool bWalkFailed = false;
};
