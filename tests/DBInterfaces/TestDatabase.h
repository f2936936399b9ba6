/*
 * Lets tests create a DBDatabase without any storage behind it and choose its behaviour through
 * the two constructor arguments. The mapper and the interface are passed on to the base class,
 * while the overrides give fixed answers and keep no state of their own. What a test observes in
 * names, delimiters and field definitions therefore comes from the base class.
 */
#pragma once
// A database of no back end at all: DBDatabase with every back-end
// operation answering its empty value, so that the frame (construction,
// catalogues, look-up) can be tested on its own.

#include "DBInterfaces/DBDatabase.h"

class TestDatabase : public DBDatabase
{
    Q_OBJECT

public:
    // Either pointer may be null: a test without a mapping file passes no mapper, and the test of
    // the unknown back end passes neither. The tests declare both objects before the database, so
    // they outlive it.
    TestDatabase(DBMapper* pDBMapper, DBInterface* pDBInterface)
        : DBDatabase(QString(), QStringLiteral("test.db"), QString(), pDBMapper, false, pDBInterface, false)
    {
    }

    QString getServer(bool) override { return QString(); }
    // Of the overrides that return bool, this is the one answering true.
    bool close() override { return true; }
    QString getReplicaID() override { return QString(); }
    QString getTitle() override { return QString(); }
    bool setTitle(QString) override { return false; }
    bool setReplicaID(QString) override { return false; }
    // Forwards to the base class, so there is no separate path.
    QString getFileNameAndPath() override { return getFileName(); }
    bool isRegularBriselOrganizationDB() override { return false; }
    QPixmap getDatabaseIconAsPixmap() override { return QPixmap(); }
    int getUnreadCount() override { return 0; }
    qint64 getSizeBytes() override { return 0; }
    double getPercentageUsed() override { return 0.0; }
    bool loadDatabaseACL(DatabaseACL*) override { return false; }
    int getLanguageCode() override { return 0; }
    bool setLanguage(int) override { return false; }
    bool doesThisTableExist(QString, DATABASE_TABLE_TYPE) override { return false; }
    QStringList getGlobalSetting(QString) override { return QStringList(); }
    DataSet* openNoteByNoteID(int, DATA_SET_TYPE) override { return nullptr; }
    DataSet* createDataSet(DBTable*, DATA_SET_TYPE, QString) override { return nullptr; }
    QVarLengthArray<DataSet*, 256> getDocumentsBySearchFormula(QString, DATA_SET_TYPE, int) override
    {
        return QVarLengthArray<DataSet*, 256>();
    }
    DataSet* getDocumentBySearchFormula(QString, DATA_SET_TYPE) override { return nullptr; }
    bool deleteDocumentByNoteID(int) override { return false; }
    bool deleteDocumentsByNoteID(QList<int>*, DATABASE_TABLE_TYPE, DATA_SET_TYPE) override { return false; }
    QString getLastModifiedTimeDateAsString() override { return QString(); }
    QString getCreatedTimeDateAsString() override { return QString(); }
};
