#pragma once
// The entry to the storage layer for one back end: opens and creates
// databases, tells which back end a file name belongs to, and answers the few
// questions about the back end's environment. Made as a local object for one
// task (loading, saving) and deleted after the databases it made.
//
// A Notes factory owns the IBM Notes session of its back end: every Notes
// database and table it makes uses that session, and it ends with the
// factory. When the session does not start, the factory says so once and
// sets the failed flag.

#include "DBInterfaces/DBTypes.h"

#include <QObject>
#include <QString>

class DBDatabase;
class DBMapper;
class NotesInterface;

class DBInterface : public QObject
{
    Q_OBJECT

public:
    explicit DBInterface(INTERFACE_TYPE eInterfaceType);
    ~DBInterface() override;

    INTERFACE_TYPE getInterfaceType() const { return eInterfaceType; }
    // Set when the back end could not be started; callers test it right after
    // construction and give up quietly.
    bool hasFailed() const { return bFailed; }
    // The Notes session of a Notes back end; null for other back ends and
    // when the session did not start. Not for the caller to delete.
    NotesInterface* getNotesInterface() const { return pNotesInterface; }

    // The caller owns the database and deletes it before this factory.
    DBDatabase* openDatabase(const QString& strServer, const QString& strPath, const QString& strReplicaID,
                             DBMapper* pDBMapper, bool bShowErrors);
    // Only XML databases can be created; the file is written on close().
    DBDatabase* createDatabase(const QString& strServer, const QString& strFileName, DBMapper* pDBMapper);
    DBDatabase* openAddressbook(const QString& strServer, const QString& strPath, const QString& strReplicaID,
                                bool bShowErrors);

    static INTERFACE_TYPE getInterfaceTypeFromFilename(const QString& strFileName);

    QString getDataDirectory();
    QString getLocationName();
    // For XML the environment's "UserName": a label, never an identity.
    QString getUserName(bool bAbbreviated);
    QString askForLotusNotesApplicationDir();
    // Remembers the Notes program directory the user gave, only when it
    // exists, and tells the user when it could not be stored; with
    // bAddToAppPath it also goes into the program's App Paths entry.
    static bool storeLotusNotesAppDir(const QString& strDir, bool bAddToAppPath);

private:
    void startNotesSession();
    void handleStartException(const QString& strExceptionText);

    INTERFACE_TYPE eInterfaceType = INTF_UNKNOWN;
    NotesInterface* pNotesInterface = nullptr; // Owned.
    bool bFailed = false;
};
