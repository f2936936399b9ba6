/*
 * Connects the program with one kind of database, Notes or XML, and makes the database objects for
 * it. The kind is fixed in the constructor, and for Notes a session is started there at once; XML
 * needs no start. A failed start does not throw but leaves bFailed set and pNotesInterface null,
 * and the later methods test these before they use the session. Opened databases go to the caller
 * as raw pointers, with null for failure, and the wait display begun while opening is left for the
 * caller to end.
 */
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/NotesIniFile.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/NSF/DBDatabaseNSF.h"
#include "DBInterfaces/NSF/NotesInterface.h"
#include "DBInterfaces/XML/DBDatabaseXML.h"
#include "Dialogs/DlgGetLotusNotesAppPath.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtGlobal>

// The object comes into being even when the start fails, so that an exception from the Notes
// libraries does not reach the code that creates it. Failure shows in bFailed instead.
DBInterface::DBInterface(INTERFACE_TYPE eNewInterfaceType) : QObject(nullptr), eInterfaceType(eNewInterfaceType)
{
    try
    {
        switch (eInterfaceType)
        {
        case INTF_NOTES:
            startNotesSession();
            break;
        case INTF_XML:
            break;
        default:
            QM_LOG_ERROR(QStringLiteral("Unhandled interface type: %1").arg(static_cast<int>(eInterfaceType)));
            break;
        }
        AppWin::endWait();
    }
    catch (const std::exception& rException)
    {
        // If the constructor of NotesInterface threw, the pointer was never assigned; the delete
        // matters when a later step threw with the session already made. Clearing the pointer
        // keeps the destructor from deleting it a second time.
        bFailed = true;
        delete pNotesInterface;
        pNotesInterface = nullptr;
        // The wait state ends before the exception is handled, because handleStartException() may
        // open a dialog that the user has to answer.
        AppWin::endWait();
        handleStartException(QString::fromLocal8Bit(rException.what()));
    }
    catch (...)
    {
        bFailed = true;
        delete pNotesInterface;
        pNotesInterface = nullptr;
        AppWin::endWait();
        // This text does not match the one handleStartException() looks for, so an exception of
        // unknown type is only logged and no directory is asked for.
        handleStartException(QStringLiteral("unknown exception"));
    }
}

DBInterface::~DBInterface()
{
    // Ends the Notes session; the databases made through it are gone already.
    delete pNotesInterface;
    pNotesInterface = nullptr;
    if (eInterfaceType != INTF_NOTES && eInterfaceType != INTF_XML)
        QM_LOG_ERROR(QStringLiteral("Unhandled interface type: %1").arg(static_cast<int>(eInterfaceType)));
}

// A start can fail in two ways: an exception passes through to the constructor's handlers, while a
// session that reports itself as not initialized is dealt with here. On success the wait display
// stays on until the constructor ends it.
void DBInterface::startNotesSession()
{
    AppWin::showWait(tr("Connecting with IBM Notes..."));
    pNotesInterface = new NotesInterface(sessionNotesIniFile());
    if (pNotesInterface->isInitialized())
        return;
    // The session has told why already; this says what it means.
    delete pNotesInterface;
    pNotesInterface = nullptr;
    // Ended before the message box, which waits for the user.
    AppWin::endWait();
    Prompter::critical(nullptr, tr("Accessing IBM Notes..."),
                       tr("Connecting with IBM Notes failed.\nYou will not be able to access IBM Notes "
                          "databases.\n\nPlease contact your administrator."));
    bFailed = true;
}

// Sorts failures by the exception's text, compared without regard to case. Only a Notes start with
// exactly this text leads to the question for the directory; everything else ends in the log. The
// session is not tried again in this run.
void DBInterface::handleStartException(const QString& strExceptionText)
{
    QM_GUARD_BEGIN
    if (eInterfaceType == INTF_NOTES && strExceptionText.compare(QLatin1String("Win32 exception"), Qt::CaseInsensitive) == 0)
    {
        // The structured-exception translator's answer to a failed delayed
        // load of the Notes libraries: ask where they are for the next start.
        const QString strDir = askForLotusNotesApplicationDir();
        // Empty means that the user cancelled or gave no path, so the stored directory stays as it
        // is.
        if (strDir.isEmpty())
            return;
        // Stored, and added to the program's App Paths entry, so that the
        // libraries are found at the next start.
        storeLotusNotesAppDir(strDir, true);
        return;
    }
    QM_LOG_WARN(QStringLiteral("Database interface could not be started. Exception: %1").arg(strExceptionText));
    QM_GUARD_END_VOID
}

// The return value speaks for the settings only: false when the directory does not exist or could
// not be written. Whether the App Paths entry was added is not reported.
bool DBInterface::storeLotusNotesAppDir(const QString& strDir, bool bAddToAppPath)
{
    QM_GUARD_BEGIN
    // Only a directory that is there is remembered.
    if (!QFileInfo(strDir).isDir())
    {
        QM_LOG_WARN(QStringLiteral("The IBM Notes application directory '%1' does not exist.").arg(strDir));
        Prompter::information(pAppWin, tr("Setting IBM Notes Application Directory"),
                              tr("The directory '%1' does not exist.\n\nThe IBM Notes application path has not "
                                 "been changed.")
                                  .arg(strDir));
        return false;
    }
    // There may be no main window yet when the interface is started, so a temporary MySettings
    // does the writing in that case.
    const bool bStored =
        pAppWin ? pAppWin->aSettings.setLotusNotesAppDir(strDir) : MySettings().setLotusNotesAppDir(strDir);
    if (!bStored)
    {
        Prompter::information(pAppWin, tr("Setting IBM Notes Application Directory"),
                              tr("The IBM Notes application path could not be written to the system "
                                 "settings.\n\nPlease start this application with administrator privileges "
                                 "(right click + 'Run as Administrator') and try again."));
    }
    // Depends on the flag and the main window, not on bStored. Without a main window the entry is
    // not made.
    if (bAddToAppPath && pAppWin)
        pAppWin->addLotusNotesAppDirToAppPath(strDir);
    return bStored;
    QM_GUARD_END(false)
}

// Either path or replica ID is enough; only when both are empty is the call refused. The caller
// owns the returned database and has to delete it before this interface, whose session it works
// through.
DBDatabase* DBInterface::openDatabase(const QString& strServer, const QString& strPath, const QString& strReplicaID,
                                      DBMapper* pDBMapper, bool bShowErrors)
{
    QM_GUARD_BEGIN
    if (strPath.isEmpty() && strReplicaID.isEmpty())
    {
        QM_LOG_ERROR(QStringLiteral("strPath and strReplicaID are empty"));
        return nullptr;
    }
    // The caller clears the wait state.
    AppWin::showWait(tr("Establishing database connection..."));
    // From here on the wait display is on, and it stays on for the null returns below as well, so
    // the caller has to end it after a failure too.
    DBDatabase* pDBDatabase = nullptr;
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        // After a failed start the interface object still exists, so each Notes opening has to
        // check for the session itself.
        if (bFailed || !pNotesInterface)
        {
            QM_LOG_ERROR(QStringLiteral("The IBM Notes session is not available."));
            return nullptr;
        }
        // The two fixed flags tell the three ways of making a database apart: the fifth argument
        // is true only in createDatabase(), the seventh only in openAddressbook().
        pDBDatabase = new DBDatabaseNSF(strServer, strPath, strReplicaID, pDBMapper, false, this, false, bShowErrors);
        break;
    case INTF_XML:
        pDBDatabase = new DBDatabaseXML(strServer, strPath, strReplicaID, pDBMapper, false, this, false, bShowErrors);
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eInterfaceType: ") + QString::number(static_cast<int>(eInterfaceType)));
        return nullptr;
    }
    // An object that did not open is deleted here, so the caller gets either a valid database or
    // null and never has to clean up after a failure.
    if (!pDBDatabase->isValid())
    {
        delete pDBDatabase;
        return nullptr;
    }
    return pDBDatabase;
    QM_GUARD_END(nullptr)
}

// Works for XML only; Notes gives a warning and null. A new file has no replica ID yet, so an
// empty one is passed, and the file name is required. No wait display is started here.
DBDatabase* DBInterface::createDatabase(const QString& strServer, const QString& strFileName, DBMapper* pDBMapper)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
        return nullptr;
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        QM_LOG_WARN(QStringLiteral("Creating databases currently is not supported for IBM Notes."));
        return nullptr;
    case INTF_XML:
        return new DBDatabaseXML(strServer, strFileName, QString(), pDBMapper, true, this, false, true);
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eInterfaceType: ") + QString::number(static_cast<int>(eInterfaceType)));
        return nullptr;
    }
    QM_GUARD_END(nullptr)
}

// The counterpart of createDatabase(): only Notes has address books here, and XML is refused with
// an error. No mapper is passed on.
DBDatabase* DBInterface::openAddressbook(const QString& strServer, const QString& strPath,
                                         const QString& strReplicaID, bool bShowErrors)
{
    QM_GUARD_BEGIN
    if (strPath.isEmpty() && strReplicaID.isEmpty())
    {
        QM_LOG_ERROR(QStringLiteral("strFileName and strReplicaID are empty"));
        return nullptr;
    }
    switch (eInterfaceType)
    {
    case INTF_XML:
        QM_LOG_ERROR(QStringLiteral("Currently this method is only suitable for IBM Notes databases."));
        return nullptr;
    case INTF_NOTES:
    {
        if (bFailed || !pNotesInterface)
        {
            QM_LOG_ERROR(QStringLiteral("The IBM Notes session is not available."));
            return nullptr;
        }
        // Shown only after the session check, so a refused call does not leave a wait display
        // behind. Once shown, it is not ended here, even if the database turns out invalid.
        AppWin::showWait(tr("Establishing database connection..."));
        DBDatabase* pDBDatabase =
            new DBDatabaseNSF(strServer, strPath, strReplicaID, nullptr, false, this, true, bShowErrors);
        if (!pDBDatabase->isValid())
        {
            delete pDBDatabase;
            return nullptr;
        }
        return pDBDatabase;
    }
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled eInterfaceType: ") + QString::number(static_cast<int>(eInterfaceType)));
        return nullptr;
    }
    QM_GUARD_END(nullptr)
}

// Judges by the name alone and does not look at the file, so it also works for files that do not
// exist yet. Case does not matter: "NAMES.NSF" gives INTF_NOTES.
INTERFACE_TYPE DBInterface::getInterfaceTypeFromFilename(const QString& strFileName)
{
    QM_GUARD_BEGIN
    if (strFileName.isEmpty())
        return INTF_UNKNOWN;
    if (strFileName.endsWith(QLatin1String(".nsf"), Qt::CaseInsensitive))
        return INTF_NOTES;
    if (strFileName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return INTF_XML;
    if (strFileName.endsWith(QLatin1String(".ntf"), Qt::CaseInsensitive))
        return INTF_NOTES;
    // Notes files of other kinds (".ns7", ...). The pattern is deliberately
    // loose, as it always was: any character, "n", an optional "s" within the
    // last four characters.
    static const QRegularExpression aNotesPattern(QStringLiteral(".ns?"), QRegularExpression::CaseInsensitiveOption);
    // Limits the search to the tail: "mail.ns7" has 8 characters, so it starts at 4 and sees
    // ".ns7", which matches. For names shorter than four characters the difference is negative,
    // and qMax makes it 0.
    const int iStart = qMax(0, strFileName.length() - 4);
    if (aNotesPattern.match(strFileName, iStart).hasMatch())
        return INTF_NOTES;
    return INTF_UNKNOWN;
    QM_GUARD_END(INTF_UNKNOWN)
}

QString DBInterface::getDataDirectory()
{
    QM_GUARD_BEGIN
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        // Testing the pointer is enough here, without bFailed, because each failed start in this
        // class also sets it to null.
        if (!pNotesInterface)
        {
            QM_WARN_NULL(pNotesInterface);
            return QString();
        }
        return pNotesInterface->getDataDirectory();
    case INTF_XML:
        return QString();
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled interface type: %1").arg(static_cast<int>(eInterfaceType)));
        return QString();
    }
    QM_GUARD_END(QString())
}

// Like the data directory, the location is something only a Notes session knows. XML gives an
// empty string without logging, so callers must accept an empty result as normal.
QString DBInterface::getLocationName()
{
    QM_GUARD_BEGIN
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        if (!pNotesInterface)
        {
            QM_WARN_NULL(pNotesInterface);
            return QString();
        }
        return pNotesInterface->getLocationName();
    case INTF_XML:
        return QString();
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled interface type: %1").arg(static_cast<int>(eInterfaceType)));
        return QString();
    }
    QM_GUARD_END(QString())
}

QString DBInterface::getUserName(bool bAbbreviated)
{
    QM_GUARD_BEGIN
    switch (eInterfaceType)
    {
    case INTF_NOTES:
        if (!pNotesInterface)
        {
            QM_WARN_NULL(pNotesInterface);
            return QString();
        }
        return pNotesInterface->getUserName(bAbbreviated);
    case INTF_XML:
        // Without a session the name comes from the environment. bAbbreviated has no effect here,
        // and an unset variable gives an empty string.
        return qEnvironmentVariable("UserName");
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled interface type: %1").arg(static_cast<int>(eInterfaceType)));
        return QString();
    }
    QM_GUARD_END(QString())
}

// Only asks and stores nothing; whether the directory exists is checked later by
// storeLotusNotesAppDir(). A wait display is ended first, since the dialog needs the user.
QString DBInterface::askForLotusNotesApplicationDir()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    const QString strPreset = pAppWin ? pAppWin->aSettings.getLotusNotesAppDir() : MySettings().getLotusNotesAppDir();
    DlgGetLotusNotesAppPath aDlg(pAppWin, strPreset);
    const int iResult = aDlg.exec();
    // The two constants have different values, and either counts as consent. Any other result,
    // such as closing the dialog, gives the empty string that handleStartException() takes as
    // "change nothing".
    if (iResult == QDialog::Accepted || iResult == QMessageBox::Ok)
        return aDlg.getPath();
    return QString();
    QM_GUARD_END(QString())
}
