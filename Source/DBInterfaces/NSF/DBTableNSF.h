#pragma once
// One open Notes view of a DBDatabaseNSF as a table: the first of the
// candidate view names that exists and opens. Its documents are walked as
// records; category and total rows are passed over wherever they stand, so
// a walk ends only at the end of the view or on an error, and the table
// tells which (hasWalkFailed). Raw entries are handed out for loaders that
// read column values.
//
// getNextDocument takes the record it is handed, moves it onto the next
// document and hands it back; at the end of the view and on every failure
// it deletes that record and answers null, so the caller never deletes a
// record after a null answer.

#include "DBInterfaces/DBTable.h"
#include "Notes/LNNotes.h"

class NotesInterface;

class DBTableNSF : public DBTable
{
    Q_OBJECT

public:
    DBTableNSF(DBDatabase* pDBDatabase, DATABASE_TABLE_TYPE eTableType, const QStringList& strListViewNames,
               DBInterface* pDBInterface);
    ~DBTableNSF() override;

    int countDocuments() override;
    DataSet* findDocumentByKey(DATA_SET_TYPE eDataSetType, const QString& strKey) override;
    // Every document whose entry matches; documents that do not open are left out.
    QList<DataSet*> findDocumentsByKey(DATA_SET_TYPE eDataSetType, const QString& strKey) override;
    bool deleteTheseDataSetsByNoteID(QList<int>* pListNoteIDs) override;
    DataSet* getFirstDocument() override;
    DataSet* getNextDocument(DataSet* pDataSet) override;

    // The first document entry of the view through the navigator; null when none.
    LNVFEntry getFirstEntry();
    // The next document entry; null at the end and on failure (hasWalkFailed).
    LNVFEntry getNextEntry();

    static LNString getLNString(const QString& strText);

private:
    // The view position moved on to the next document entry (categories
    // skipped); LNWARN_NOT_FOUND at the end, another status on failure.
    LNSTATUS gotoNextDocumentEntry(LNVFEntry* pEntry);
    void walkFailed(const QString& strText);

    NotesInterface* pNotesInterface = nullptr;
    LNViewFolder aViewFolder;
    LNVFNavigator aNavigator;
};
