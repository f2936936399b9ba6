#pragma once
// One open IBM Notes database: its views open as tables (DBTableNSF), its
// documents as records (DataSetNSF). It is reached by server and file path,
// or by server and replica ID, through the session of its back end, and read
// in the standard organisation layout, as a Notes directory with the mapping
// file that fits it best, or with a mapping file given by the caller.
//
// Every record it hands out belongs to the caller. Every view, note and the
// database itself are released by the time the object is gone.

#include "DBInterfaces/DBDatabase.h"
#include "Notes/LNNotes.h"

class NotesInterface;

class DBDatabaseNSF : public DBDatabase
{
    Q_OBJECT

public:
    // bLookForAddressbookMapper: choose the mapping file of a Notes directory
    // when none is given (the best scoring one, else the user's choice).
    DBDatabaseNSF(const QString& strServer, const QString& strFileName, const QString& strReplicaID,
                  DBMapper* pDBMapper, bool bUnused, DBInterface* pDBInterface, bool bLookForAddressbookMapper,
                  bool bShowErrors);
    ~DBDatabaseNSF() override;

    using DBDatabase::doesThisTableExist;

    QString getServer(bool bUseStoredValue) override;
    bool close() override;
    QString getReplicaID() override;
    QString getTitle() override;
    bool setTitle(QString strTitle) override;
    bool setReplicaID(QString strReplicaID) override;
    QString getFileNameAndPath() override;
    bool isRegularBriselOrganizationDB() override;
    // The views whose presence makes a database the standard organisation database.
    static QStringList getRegularLayoutViewNames();
    QPixmap getDatabaseIconAsPixmap() override;
    int getUnreadCount() override;
    qint64 getSizeBytes() override;
    double getPercentageUsed() override;
    INTERFACE_TYPE getInterfaceType() override;
    bool loadDatabaseACL(DatabaseACL* pDatabaseACL) override;
    int getLanguageCode() override;
    bool setLanguage(int iLanguage) override;
    QStringList getTableNames(DATABASE_TABLE_TYPE eTableType) override;
    bool doesThisTableExist(QString strTableName, DATABASE_TABLE_TYPE eTableType) override;
    QStringList getGlobalSetting(QString strField) override;
    DataSet* openNoteByNoteID(int iNoteID, DATA_SET_TYPE eDataSetType) override;
    DataSet* createDataSet(DBTable* pDBTable, DATA_SET_TYPE eDataSetType, QString strForm) override;
    // A note that does not open is logged and left out; the others are returned.
    QVarLengthArray<DataSet*, 256> getDocumentsBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType,
                                                              int iMax) override;
    DataSet* getDocumentBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType) override;
    // A document that does not exist any more counts as deleted (a warning).
    bool deleteDocumentByNoteID(int iNoteID) override;
    bool deleteDocumentsByNoteID(QList<int>* pListNoteIDs, DATABASE_TABLE_TYPE eTableType,
                                 DATA_SET_TYPE eDataSetType) override;
    QString getLastModifiedTimeDateAsString() override;
    QString getCreatedTimeDateAsString() override;

    // Every ID in order, never stopping early; the results ANDed.
    bool deleteDocumentsByNoteID(QList<int>* pListNoteIDs);
    // An open view, or a null one; with bShowMissing a missing view is also shown.
    LNViewFolder openView(const QString& strViewName, bool bShowMissing);
    bool computeAddressbookType();
    // Owned by the caller (the constructor marks it as the database's own).
    DBMapper* getBestAddressbookDBMapper();

    NotesInterface* getNotesInterface() const { return pNotesInterface; }
    static LNString getLNString(const QString& strText);

    // The view names of the standard layout for a table type.
    static QStringList getStandardTableNames(DATABASE_TABLE_TYPE eTableType);

private:
    NotesInterface* pNotesInterface = nullptr;
    LNDatabase aLNDatabase;
};
