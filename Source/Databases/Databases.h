#pragma once
// The databases open in the program, one OrganizationDB each, in the order
// they were opened. Every way of opening, creating, finding and closing a
// database goes through here, so that a database is open at most once:
// asking for an open one brings its window to the front.
//
// The list does not own the databases: each adds itself when its
// construction succeeded and leaves through its own close().

#include "DBInterfaces/InterfaceType.h"

#include <QList>
#include <QObject>
#include <QString>

class DBMapper;
class OrganizationDB;

class Databases : public QObject
{
    Q_OBJECT

public:
    Databases();
    ~Databases() override;

    // A new mapping file object for the name (owned by the caller), not yet
    // tested; null for an empty name.
    DBMapper* getDBMapper(const QString& strMappingFile);
    OrganizationDB* openXMLDatabase();
    OrganizationDB* loadXMLDatabase(const QString& strXMLFile);
    // pDBMapper is taken over: the new database keeps it, on every other way
    // out it is deleted here.
    OrganizationDB* loadDatabase(const QString& strReplicaID, const QString& strServer, const QString& strDBPath,
                                 const QString& strTitle, DBMapper* pDBMapper, INTERFACE_TYPE eInterfaceType,
                                 bool bOpenDefaultView);
    OrganizationDB* loadDatabase(const QString& strReplicaID, const QString& strServer, const QString& strDBPath,
                                 const QString& strTitle, const QString& strMappingFile,
                                 INTERFACE_TYPE eInterfaceType, bool bOpenDefaultView);
    OrganizationDB* openDatabase();
    OrganizationDB* createNewDatabase(INTERFACE_TYPE eUnused);

    bool addDatabase(OrganizationDB* pOrgaDB);
    bool removeDatabase(OrganizationDB* pOrgaDB);
    bool isADatabaseWithThisTitleLoaded(const QString& strTitle) const;
    // The open database of that back end and location. Empty criteria are
    // not compared. The mapping file is not compared at all: one file opened
    // through two mapping files would be two copies saving over each other.
    OrganizationDB* getDatabaseObject(const QString& strServer, const QString& strDBPath,
                                      const QString& strReplicaID, const QString& strMappingFilePath,
                                      INTERFACE_TYPE eInterfaceType) const;
    // Closes every database, each asking about its unsaved changes; false
    // (the rest stays open) when the user cancelled one.
    bool closeAll();
    bool setAutoSaveInterval(int iMinutes);
    bool changeToColorCursor(bool bColorCursor);

    QList<OrganizationDB*> getDatabases() const { return aListOrgaDBs; }
    int count() const { return aListOrgaDBs.count(); }
    // True while a database loads: the event processing inside loading must
    // not start a second load or close the databases under it.
    bool isLoading() const { return iLoading > 0; }

    // Not owned; set by the OrganizationDB constructors and cleared by close.
    OrganizationDB* pCurrentOrgaDB = nullptr;

    // "srv!!apps\org.nsf" into server and path; split once, at the first
    // "!!", so that a '!' inside the path stays in it.
    static void splitServerAndPath(const QString& strFullPath, QString* pstrServer, QString* pstrPath);

private:
    bool closeAllDatabases(bool bSilently);
    static bool isSamePath(const QString& strAsked, const QString& strOpen);

    QList<OrganizationDB*> aListOrgaDBs; // Not owning.
    int iLoading = 0;
};
