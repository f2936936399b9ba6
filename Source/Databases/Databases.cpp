/*
 * Opens, finds, creates and closes organization databases, and passes settings on to the open
 * ones. The ways to open an existing database end in the loadDatabase overload that takes a mapper
 * object; it returns an open match or builds a new OrganizationDB from the records it reads. The
 * list of open databases, kept through addDatabase and removeDatabase, serves the searches and the
 * closing. A counter of loads under way holds off a second load and the closing of the databases,
 * because loading processes events.
 */
#include "Databases/Databases.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Dialogs/DlgSelectDB.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/LargeHeap.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace
{
// Counts a load under way for as long as it lives.
class LoadingCounter
{
public:
    explicit LoadingCounter(int* piCounter) : piCounter(piCounter) { ++*piCounter; }
    // Runs on every way out of the load, early returns and exceptions included, so the count
    // cannot stay raised.
    ~LoadingCounter() { --*piCounter; }
    // A copy would count down twice for one count up.
    LoadingCounter(const LoadingCounter&) = delete;
    LoadingCounter& operator=(const LoadingCounter&) = delete;

private:
    int* piCounter;
};
} // namespace

Databases::Databases() : QObject(nullptr)
{
}

Databases::~Databases()
{
    // An exception leaving a destructor would end the program, so a standard one is logged here.
    try
    {
        // The user was asked when the program closed; what is left goes
        // without a question.
        closeAllDatabases(true);
        // The closing gives up while a load is under way and can leave entries behind. This drops
        // the pointers without deleting the objects.
        aListOrgaDBs.clear();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// The caller owns the result. Null means that no mapping file was named; a file that was named but
// is unusable gives an object whose isValid is false, so callers have to test both.
DBMapper* Databases::getDBMapper(const QString& strMappingFile)
{
    QM_GUARD_BEGIN
    if (strMappingFile.isEmpty())
        return nullptr;
    return new DBMapper(strMappingFile);
    QM_GUARD_END(nullptr)
}

// Cuts at the first "!!": "SRV!!dir/a.nsf" gives "SRV" and "dir/a.nsf", and "A!!B!!C" gives "A"
// and "B!!C". Without a separator the server is empty and the whole text is the path.
void Databases::splitServerAndPath(const QString& strFullPath, QString* pstrServer, QString* pstrPath)
{
    const int iSeparator = strFullPath.indexOf(QStringLiteral("!!"));
    if (iSeparator < 0)
    {
        *pstrServer = QString();
        *pstrPath = strFullPath;
        return;
    }
    *pstrServer = strFullPath.left(iSeparator);
    *pstrPath = strFullPath.mid(iSeparator + 2);
}

// Takes ownership of pNewDBMapper on every path, also when it returns null or a database that was
// open before; the caller must not use or delete it afterwards. Either a path or a replica ID is
// enough to name the database.
OrganizationDB* Databases::loadDatabase(const QString& strReplicaID, const QString& strServer,
                                        const QString& strDBPath, const QString& strTitle, DBMapper* pNewDBMapper,
                                        INTERFACE_TYPE eInterfaceType, bool bOpenDefaultView)
{
    // Owns the mapping file until a new database takes it over.
    std::unique_ptr<DBMapper> pDBMapper(pNewDBMapper);
    QM_GUARD_BEGIN
    if (strDBPath.isEmpty() && strReplicaID.isEmpty())
    {
        QM_LOG_ERROR("!strDBPath");
        return nullptr;
    }
    if (pDBMapper && !pDBMapper->isValid())
        return nullptr;
    AppWin::showWait(tr("Loading database '%1'...").arg(strTitle.isEmpty() ? strDBPath : strTitle));

    // Searched before the check for a running load, so a database that is already open can be
    // brought to the front even while another one loads.
    if (OrganizationDB* pFound = getDatabaseObject(strServer, strDBPath, strReplicaID,
                                                   pDBMapper ? pDBMapper->getFileName() : QString(), eInterfaceType))
    {
        AppWin::endWait();
        if (ExplorerMDI* pWindow = pFound->getExplorerMDI())
        {
            pWindow->showNormal();
            pWindow->setFocus(Qt::OtherFocusReason);
            pWindow->raise();
        }
        return pFound;
    }
    // Loading processes events: a second load started from them, or one of
    // the same file, would run inside this one.
    if (isLoading())
    {
        AppWin::endWait();
        QM_LOG_WARN(QStringLiteral("A database is loading already; not loading: ") + strDBPath);
        return nullptr;
    }
    // Raised only after the check above, which would otherwise refuse this very load.
    LoadingCounter aCounter(&iLoading);

    DBInterface aDBInterface(eInterfaceType);
    if (aDBInterface.hasFailed())
    {
        AppWin::setCancelRequested(true);
        return nullptr;
    }
    // The document and then the items built from it: a large heap for the while.
    const LargeHeapScope aLargeHeap;
    // The mapper is only lent here; it stays with this function until the release below, so a
    // failed open still frees it.
    std::unique_ptr<DBDatabase> pDBDatabase(
        aDBInterface.openDatabase(strServer, strDBPath, strReplicaID, pDBMapper.get(), true));
    if (!pDBDatabase)
    {
        AppWin::endWait();
        return nullptr;
    }
    // Nothing reads the records once the items stand: each is freed as soon
    // as it is read, and the items of the next take its memory instead of
    // new memory. A mapping file may give two kinds one table.
    pDBDatabase->setReadOnce(!pDBMapper);
    // Joins what splitServerAndPath separates: "SRV" and "dir/a.nsf" become "SRV!!dir/a.nsf",
    // while a path without a server stays as it is.
    const QString strKey = strServer.isEmpty() ? strDBPath : strServer + QStringLiteral("!!") + strDBPath;
    // Clears a request left from earlier, which the check after a failed load would otherwise take
    // for a cancel of this one.
    AppWin::setCancelRequested(false);
    AppWin::showWait(tr("Loading database..."));

    // The new database takes the mapping file over whatever becomes of it.
    OrganizationDB* pOrgaDB = new OrganizationDB(this, &aDBInterface, pDBDatabase.get(), strKey, strTitle, false,
                                                 pDBMapper.release(), false, bOpenDefaultView);
    OrganizationDB* pResult = nullptr;
    if (pOrgaDB->isValid())
    {
        AppWin::setCancelRequested(false);
        // The items are built by now, so the records are given up here and not first at the
        // return.
        pDBDatabase.reset();
        pResult = pOrgaDB;
    }
    else
    {
        // Only a cancel is reported to the user here; after any other failure the caller just gets
        // null.
        if (AppWin::isCancelRequested())
        {
            AppWin::endWait();
            Prompter::information(nullptr, tr("Loading Canceled..."), tr("Loading database has been canceled."));
        }
        pDBDatabase.reset();
        // Closed silently: a database that did not finish loading has nothing to ask the user
        // about.
        pOrgaDB->close(true);
    }
    AppWin::endWait();
    return pResult;
    QM_GUARD_END(nullptr)
}

// Builds the mapper from its file name and leaves the rest to the other overload. An empty name is
// no error; the database is then loaded without a mapping. The path check comes before the mapper
// exists, so that return has nothing to free.
OrganizationDB* Databases::loadDatabase(const QString& strReplicaID, const QString& strServer,
                                        const QString& strDBPath, const QString& strTitle,
                                        const QString& strMappingFile, INTERFACE_TYPE eInterfaceType,
                                        bool bOpenDefaultView)
{
    QM_GUARD_BEGIN
    if (strDBPath.isEmpty() && strReplicaID.isEmpty())
    {
        QM_LOG_ERROR("!strDBPath");
        return nullptr;
    }
    DBMapper* pDBMapper = getDBMapper(strMappingFile);
    if (pDBMapper && !pDBMapper->isValid())
    {
        QM_LOG_WARN("pDBMapper is invalid");
        // Still owned here, since ownership passes only with the call below.
        delete pDBMapper;
        return nullptr;
    }
    return loadDatabase(strReplicaID, strServer, strDBPath, strTitle, pDBMapper, eInterfaceType, bOpenDefaultView);
    QM_GUARD_END(nullptr)
}

OrganizationDB* Databases::openXMLDatabase()
{
    QM_GUARD_BEGIN
    MySettings aSettings;
    QString strFile = Prompter::getOpenFileName(pAppWin, tr("Select an XML File"), aSettings.getLastXMLImportDir(),
                                                tr("XML files (*.xml)") + QStringLiteral(";;") +
                                                    tr("All files (*.*)"));
    strFile = QDir::toNativeSeparators(strFile);
    // A canceled file dialog gives an empty name, which is a normal end and is not logged.
    if (strFile.isEmpty())
        return nullptr;
    // The directory is remembered only for a file with the .xml suffix; a file of another name is
    // still loaded as XML.
    if (strFile.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        aSettings.addXMLImportDir(QFileInfo(strFile).absolutePath());
    return loadXMLDatabase(strFile);
    QM_GUARD_END(nullptr)
}

OrganizationDB* Databases::loadXMLDatabase(const QString& strXMLFile)
{
    QM_GUARD_BEGIN
    if (strXMLFile.isEmpty())
    {
        QM_LOG_EMPTY(strXMLFile);
        return nullptr;
    }
    // The typed null selects the overload that takes a mapper object. The path is passed on whole
    // with an empty server, so a "!!" in a file name does not split it.
    return loadDatabase(QString(), QString(), strXMLFile, QString(), static_cast<DBMapper*>(nullptr), INTF_XML,
                        true);
    QM_GUARD_END(nullptr)
}

OrganizationDB* Databases::openDatabase()
{
    QM_GUARD_BEGIN
    QString strPath;
    QString strMappingFile;
    {
        DlgSelectDB aDlg(pAppWin, DBP_ORGANIZATION_DB, QString(), QString());
        // When the chooser cannot start because Notes is unavailable, the user gets the plain XML
        // file dialog instead; any other reason ends the call.
        if (!aDlg.bReady)
            return aDlg.bNotesUnavailable ? openXMLDatabase() : nullptr;
        const int iResult = aDlg.exec();
        // QDialog::Accepted is 1, so the dialog may confirm with either value.
        if (iResult != QMessageBox::Ok && iResult != 1)
            return nullptr;
        // Copied out because the dialog is gone at the end of this block.
        strPath = aDlg.getDatabaseFullFilePath();
        strMappingFile = aDlg.getMappingFile();
        // The chooser's Notes session ends here, before the database's own starts.
    }
    // Decided by the suffix in any letter case, so ORG.XML counts too. This comes before the
    // mapper is built; a mapping file chosen along with an XML file is not used.
    if (QFileInfo(strPath).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return loadXMLDatabase(strPath);
    std::unique_ptr<DBMapper> pDBMapper(getDBMapper(strMappingFile));
    QString strServer;
    QString strDBPath;
    // Split only at "!!": a '!' inside the path belongs to the path.
    splitServerAndPath(strPath, &strServer, &strDBPath);
    // An invalid mapper needs no check here: loadDatabase refuses it and frees it.
    return loadDatabase(QString(), strServer, strDBPath, QString(), pDBMapper.release(), INTF_NOTES, true);
    QM_GUARD_END(nullptr)
}

// The requested interface type is ignored; a new database is an XML one whatever the caller
// passes. Null is returned when the interface fails to start.
OrganizationDB* Databases::createNewDatabase(INTERFACE_TYPE)
{
    QM_GUARD_BEGIN
    DBInterface aDBInterface(INTF_XML);
    OrganizationDB* pOrgaDB = nullptr;
    if (!aDBInterface.hasFailed())
    {
        AppWin::setCancelRequested(false);
        pOrgaDB = new OrganizationDB(this, &aDBInterface, true, true);
        pOrgaDB->setNew();
        AppWin::setCancelRequested(false);
    }
    AppWin::endWait();
    return pOrgaDB;
    QM_GUARD_END(nullptr)
}

bool Databases::addDatabase(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Duplicates are not checked for; removeDatabase takes out every entry of the pointer.
    aListOrgaDBs.append(pOrgaDB);
    return true;
    QM_GUARD_END(false)
}

// Only takes the pointer off the list; the object is not deleted. Null and a database that is not
// listed both return true.
bool Databases::removeDatabase(OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return true;
    }
    aListOrgaDBs.removeAll(pOrgaDB);
    return true;
    QM_GUARD_END(false)
}

// Letter case is ignored: "Sales" is found when "SALES" is open.
bool Databases::isADatabaseWithThisTitleLoaded(const QString& strTitle) const
{
    QM_GUARD_BEGIN
    for (const OrganizationDB* pOrgaDB : aListOrgaDBs)
        if (pOrgaDB->getTitle().compare(strTitle, Qt::CaseInsensitive) == 0)
            return true;
    return false;
    QM_GUARD_END(false)
}

bool Databases::isSamePath(const QString& strAsked, const QString& strOpen)
{
    // The same file, whatever separators or "." parts the two names carry;
    // letter case counts where the file system's does.
    const QString strA = QDir::cleanPath(QDir::fromNativeSeparators(strAsked));
    // Both names are cleaned as text, without asking the file system: C:/data/./org.xml and
    // C:/data/org.xml are equal, but a symbolic link and its target are not.
    const QString strB = QDir::cleanPath(QDir::fromNativeSeparators(strOpen));
#ifdef Q_OS_WIN
    return strA.compare(strB, Qt::CaseInsensitive) == 0;
#else
    return strA == strB;
#endif
}

// Returns the first open database of the interface type that meets each criterion given. An empty
// criterion is skipped, so an empty server matches a database on any server. The mapping file name
// takes no part in the search.
OrganizationDB* Databases::getDatabaseObject(const QString& strServer, const QString& strDBPath,
                                             const QString& strReplicaID, const QString&,
                                             INTERFACE_TYPE eInterfaceType) const
{
    QM_GUARD_BEGIN
    const bool bAbsolute = QDir::isAbsolutePath(QDir::fromNativeSeparators(strDBPath));
    for (OrganizationDB* pOrgaDB : aListOrgaDBs)
    {
        if (pOrgaDB->getInterfaceType() != eInterfaceType)
            continue;
        if (!strReplicaID.isEmpty() && strReplicaID != pOrgaDB->getReplicaID())
            continue;
        if (!strServer.isEmpty() && strServer.compare(pOrgaDB->getServer(), Qt::CaseInsensitive) != 0)
            continue;
        // The flag given to getPath follows the form of the path asked for, absolute or not.
        if (!strDBPath.isEmpty() && !isSamePath(strDBPath, pOrgaDB->getPath(false, bAbsolute)))
            continue;
        return pOrgaDB;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// The variant that lets each database ask; false means that one refused or that a load is under
// way.
bool Databases::closeAll()
{
    return closeAllDatabases(false);
}

bool Databases::closeAllDatabases(bool bSilently)
{
    QM_GUARD_BEGIN
    // A database that is loading is not in the list yet, but the windows
    // and services it will use must stay.
    if (isLoading())
    {
        QM_LOG_WARN("A database is loading; the open databases are not closed now");
        return false;
    }
    AppWin::showWait(tr("Closing databases..."));
    // Takes the first entry each time instead of iterating, since closing a database may change
    // the list through removeDatabase.
    while (!aListOrgaDBs.isEmpty())
    {
        OrganizationDB* pOrgaDB = aListOrgaDBs.first();
        // Each database asks about its unsaved changes itself; a refusal
        // keeps it and every database after it open.
        if (!pOrgaDB->close(bSilently) && !bSilently)
        {
            AppWin::endWait();
            return false;
        }
        // Does nothing if the entry is already gone. Otherwise it moves the loop on, also after a
        // silent close that returned false; without it the same entry would come up forever.
        aListOrgaDBs.removeOne(pOrgaDB);
    }
    AppWin::endWait();
    return true;
    QM_GUARD_END(false)
}

// Reaches only the databases open now; one opened later does not get the interval from here.
bool Databases::setAutoSaveInterval(int iMinutes)
{
    QM_GUARD_BEGIN
    for (OrganizationDB* pOrgaDB : qAsConst(aListOrgaDBs))
        if (pOrgaDB)
            pOrgaDB->setAutoSaveInterval(iMinutes);
    return true;
    QM_GUARD_END(false)
}

bool Databases::changeToColorCursor(bool bColorCursor)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (OrganizationDB* pOrgaDB : qAsConst(aListOrgaDBs))
        if (pOrgaDB)
            bResult = pOrgaDB->changeToColorCursor(bColorCursor) && bResult;
    return bResult;
    QM_GUARD_END(false)
}
