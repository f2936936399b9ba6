#pragma once
// One XML database file: the document read completely when the database is
// opened, or a new document for a database being saved, written to the file
// by close(). Owns its XMLInterface; its tables and records point into it.

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/XML/XMLInterface.h"

#include <memory>

class DBDatabaseXML : public DBDatabase
{
    Q_OBJECT

public:
    // bCreate: a new document with the empty root "OrganizationDB", the file
    // untouched until close(); otherwise the file is read.
    DBDatabaseXML(const QString& strServer, const QString& strFileName, const QString& strReplicaID,
                  DBMapper* pDBMapper, bool bCreate, DBInterface* pDBInterface, bool bUnused, bool bShowErrors);
    ~DBDatabaseXML() override;

    using DBDatabase::doesThisTableExist;

    XMLInterface* getXMLInterface() const { return pXMLInterface.get(); }

    // Read from the file's declaration; set by the saving code before close().
    XML_ENCODING getXMLEncoding() const { return eEncoding; }
    void setXMLEncoding(XML_ENCODING eNewEncoding) { eEncoding = eNewEncoding; }
    // How pictures are written; reading a picture sets them from what it found.
    bool isEncodePicturesInXML() const { return bEncodePictures; }
    void setEncodePicturesInXML(bool bEncode) { bEncodePictures = bEncode; }
    bool isCompressPicturesInXML() const { return bCompressPictures; }
    void setCompressPicturesInXML(bool bCompress) { bCompressPictures = bCompress; }

    QString getServer(bool bAbbreviated) override;
    // Closes the open table and writes the file; false (old file kept) on failure.
    bool close() override;
    QString getReplicaID() override;
    QString getTitle() override;
    bool setTitle(QString strTitle) override;
    bool setReplicaID(QString strReplicaID) override;
    QString getFileNameAndPath() override;
    bool isRegularBriselOrganizationDB() override;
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
    QStringList getGlobalSetting(QString strKey) override;
    DataSet* openNoteByNoteID(int iNoteID, DATA_SET_TYPE eDataSetType) override;
    DataSet* createDataSet(DBTable* pDBTable, DATA_SET_TYPE eDataSetType, QString strForm) override;
    QVarLengthArray<DataSet*, 256> getDocumentsBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType,
                                             int iMaxCount) override;
    DataSet* getDocumentBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType) override;
    bool deleteDocumentByNoteID(int iNoteID) override;
    bool deleteDocumentsByNoteID(QList<int>* pListNoteIDs, DATABASE_TABLE_TYPE eTableType,
                                 DATA_SET_TYPE eDataSetType) override;
    QString getLastModifiedTimeDateAsString() override;
    QString getCreatedTimeDateAsString() override;

private:
    std::unique_ptr<XMLInterface> pXMLInterface;
    XML_ENCODING eEncoding = XML_ENCODING_UTF8;
    bool bEncodePictures = false;
    bool bCompressPictures = false;
};
