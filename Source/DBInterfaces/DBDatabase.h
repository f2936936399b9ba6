#pragma once
// One open database of either back end. It knows its factory, its server
// and file, an optional mapping file, and the field catalogues that turn the
// program's numeric field ids into stored item or element names. It opens
// at most one table at a time.
//
// The catalogues are filled once, by the constructor, in the setting of the
// database: IBM Notes without a mapping file, XML file, or mapping file.

#include "DBInterfaces/DBTypes.h"
#include "DBInterfaces/FieldDef.h"

#include <QChar>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

class DataSet;
class DatabaseACL;
class DBInterface;
class DBMapper;
class DBTable;

class DBDatabase : public QObject
{
    Q_OBJECT

public:
    // The catalogue sizes.
    enum
    {
        FIELDS_ALL_DOCS = 1,
        FIELDS_PERSON = 72,
        FIELDS_WORKGROUP = 33,
        FIELDS_DEPARTMENT = 35,
        FIELDS_ROLE = 24,
        FIELDS_MATERIAL = 48,
        FIELDS_SERVER = 16,
        FIELDS_ITEM = 9,
        FIELDS_PERSPECTIVE = 48,
        FIELDS_KEYWORD = 6
    };
    // Ids that address the common item fields and the source-database field
    // from every record kind.
    enum
    {
        FIELD_ID_ITEM_FIRST = 9000,
        FIELD_ID_ITEM_LAST = 9008,
        FIELD_ID_SOURCE_DB = 10000
    };

    // strReplicaID and the two flags are for the back ends (XML: create the
    // file; Notes: address-book mode; both: show errors). pDBMapper and
    // pDBInterface are not owned (see setOwnsDBMapper).
    DBDatabase(const QString& strServer, const QString& strFileNameAndPath, const QString& strReplicaID,
               DBMapper* pDBMapper, bool bCreateOrAddressbook, DBInterface* pDBInterface, bool bShowErrors);
    ~DBDatabase() override;

    virtual QString getServer(bool bAbbreviated) = 0;
    virtual bool close() = 0;
    virtual QString getReplicaID() = 0;
    virtual QString getTitle() = 0;
    virtual bool setTitle(QString strTitle) = 0;
    virtual bool setReplicaID(QString strReplicaID) = 0;
    virtual QString getFileNameAndPath() = 0;
    virtual bool isRegularBriselOrganizationDB() = 0;
    virtual QPixmap getDatabaseIconAsPixmap() = 0;
    virtual int getUnreadCount() = 0;
    virtual qint64 getSizeBytes() = 0;
    virtual double getPercentageUsed() = 0;
    // The factory's type; INTF_UNKNOWN without a factory.
    virtual INTERFACE_TYPE getInterfaceType();
    virtual bool loadDatabaseACL(DatabaseACL* pDatabaseACL) = 0;
    virtual int getLanguageCode() = 0;
    virtual bool setLanguage(int iLanguage) = 0;
    // With a mapping file its view lists; without one the back end answers.
    virtual QStringList getTableNames(DATABASE_TABLE_TYPE eTableType);
    virtual bool doesThisTableExist(QString strTableName, DATABASE_TABLE_TYPE eTableType) = 0;
    virtual QStringList getGlobalSetting(QString strKey) = 0;
    virtual DataSet* openNoteByNoteID(int iNoteID, DATA_SET_TYPE eDataSetType) = 0;
    virtual DataSet* createDataSet(DBTable* pDBTable, DATA_SET_TYPE eDataSetType, QString strForm) = 0;
    virtual QVarLengthArray<DataSet*, 256> getDocumentsBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType,
                                                                      int iMax) = 0;
    virtual DataSet* getDocumentBySearchFormula(QString strFormula, DATA_SET_TYPE eDataSetType) = 0;
    virtual bool deleteDocumentByNoteID(int iNoteID) = 0;
    virtual bool deleteDocumentsByNoteID(QList<int>* pListNoteIDs, DATABASE_TABLE_TYPE eTableType,
                                         DATA_SET_TYPE eDataSetType) = 0;
    virtual QString getLastModifiedTimeDateAsString() = 0;
    virtual QString getCreatedTimeDateAsString() = 0;

    // Field catalogues. Null for an id without a definition.
    FieldDef* getFieldDef(int iFieldID, DATA_SET_TYPE eDataSetType);
    // The first stored name (the index is not consulted); empty without a
    // definition.
    QString getFieldName(int iFieldID, DATA_SET_TYPE eDataSetType, int iIndex = 0);
    QString getDefaultValueString(int iFieldID, DATA_SET_TYPE eDataSetType);
    QString getFirstTableName(DATABASE_TABLE_TYPE eTableType);

    bool isXMLDatabase();
    bool isLotusNotesDatabase();
    bool isValid() const { return bValid; }

    QString getFormItemName() const { return strFormItemName; }
    QString getTypeItemName() const { return strTypeItemName; }
    QChar getDepartmentPathDelimiter() const { return cDepartmentPathDelimiter; }
    QChar getWorkgroupPathDelimiter() const { return cWorkgroupPathDelimiter; }
    QChar getRolePathDelimiter() const { return cRolePathDelimiter; }
    QChar getTagPathDelimiter() const { return cTagPathDelimiter; }
    DBMapper* getDBMapper() const { return pDBMapper; }
    DBInterface* getDBInterface() const { return pDBInterface; }
    QString getServerName() const { return strServer; }
    QString getFileName() const { return strFileName; }
    int getAddressbookType() const { return iAddressbookType; }
    // Set by the Notes back end for a mapping file it made itself; the
    // destructor then deletes it.
    void setOwnsDBMapper(bool bOwns) { bOwnsDBMapper = bOwns; }
    // A database read once into the items and then let go: the tables'
    // walks free each record they have read (DataSet::releaseContents).
    // Only for tables each read by one walk, as the standard layout has
    // them; a mapping file may let two walks share one.
    void setReadOnce(bool bOnce) { bReadOnce = bOnce; }
    bool isReadOnce() const { return bReadOnce; }

    DBTable* getOpenTable() const { return pDBTableOpen; }
    // Called by every table's destructor.
    void tableClosed(DBTable* pDBTable);

    // --- Tables (DBDatabaseTables.cpp) ---------------------------------------------
    // A database keeps at most one open table: opening one closes the one
    // before, so a DBTable pointer is good only until the next openTable, or
    // doesThisTableExist, which opens and closes a table in XML. The database
    // owns the table; null on failure. Loaders pass bCreate false, savers true.
    DBTable* openTable(DATABASE_TABLE_TYPE eTableType, const QStringList& strListViewNames, bool bCreate);
    DBTable* openTable(DATABASE_TABLE_TYPE eTableType, const QString& strViewName, bool bCreate);
    bool closeTable(DBTable* pDBTable);

    DBTable* loadPersonsTable(bool bCreate);
    DBTable* loadDepartmentsTable(bool bCreate);
    DBTable* loadWorkgroupsTable(bool bCreate);
    DBTable* loadRolesTable(bool bCreate);
    DBTable* loadMaterialsTable(bool bCreate);
    DBTable* loadServersTable(bool bCreate);
    DBTable* loadPerspectivesTable(bool bCreate);
    DBTable* loadAddressbookPersonsTable(bool bCreate);
    DBTable* loadAddressbookWorkgroupsTable(bool bCreate);
    DBTable* loadUnspecifiedTable(const QStringList& strListViewNames, bool bCreate);

    // True when one non-empty name of the list exists as a table of the type.
    bool doesThisTableExist(const QStringList& strListTableNames, DATABASE_TABLE_TYPE eTableType);
    // Whether the type has table names at all (not whether such a table exists).
    bool isAPersonsTableSpecified();
    bool isADepartmentsTableSpecified();
    bool isAWorkgroupsTableSpecified();
    bool isARolesTableSpecified();
    bool isAMaterialsTableSpecified();
    bool isAServersTableSpecified();

    // The server, "!!" and the file; the file alone for a local database.
    QString getServerAndFileName();
    bool isDBMapperUsed() const { return pDBMapper != nullptr; }

    bool loadFieldDefinitionsAllDocs();
    bool loadFieldDefinitionsItem();
    bool loadFieldDefinitionsPerson();
    bool loadFieldDefinitionsWorkgroup();
    bool loadFieldDefinitionsDepartment();
    bool loadFieldDefinitionsRole();
    bool loadFieldDefinitionsMaterial();
    bool loadFieldDefinitionsPerspective();
    bool loadFieldDefinitionsKeyword();
    bool loadFieldDefinitionsServer();

protected:
    // The item names and path separators of the setting, then every
    // catalogue; again when a back end settles its mapping file later.
    bool loadAllFieldDefinitions();

    QString strTypeItemName;
    QString strFormItemName;
    QChar cDepartmentPathDelimiter = QLatin1Char('\\');
    QChar cWorkgroupPathDelimiter = QLatin1Char('\\');
    QChar cRolePathDelimiter = QLatin1Char('/');
    QChar cTagPathDelimiter = QLatin1Char('\\');

    FieldDef aFieldDefsAllDocs[FIELDS_ALL_DOCS];
    FieldDef aFieldDefsPerson[FIELDS_PERSON];
    FieldDef aFieldDefsWorkgroup[FIELDS_WORKGROUP];
    FieldDef aFieldDefsDepartment[FIELDS_DEPARTMENT];
    FieldDef aFieldDefsRole[FIELDS_ROLE];
    FieldDef aFieldDefsMaterial[FIELDS_MATERIAL];
    FieldDef aFieldDefsServer[FIELDS_SERVER];
    FieldDef aFieldDefsItem[FIELDS_ITEM];
    FieldDef aFieldDefsPerspective[FIELDS_PERSPECTIVE];
    FieldDef aFieldDefsKeyword[FIELDS_KEYWORD];

    DBInterface* pDBInterface = nullptr;
    QString strServer;
    QString strFileName;
    // Not owned by this pointer: the table is deleted through closeTable.
    DBTable* pDBTableOpen = nullptr;
    int iAddressbookType = 3;
    bool bValid = true;
    DBMapper* pDBMapper = nullptr;
    bool bOwnsDBMapper = false;
    bool bReadOnce = false;

private:
    DBTable* loadTableOfType(DATABASE_TABLE_TYPE eNamesType, DATABASE_TABLE_TYPE eOpenType, bool bCreate,
                             bool bNullWithoutNames);
    bool isATableSpecified(DATABASE_TABLE_TYPE eTableType);
};
