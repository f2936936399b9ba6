// Handing databases, documents and dropped links to the IBM Notes client,
// and the client's directory in the program's "App Paths" entry.
//
// The client is started as the program "notes.exe" with the Notes URL as its
// one argument; when it cannot be started, only a URL of the scheme "notes"
// goes to the system's URL opener, so that a link or a path can never open a
// local or network file through its association.

#include "AppWin/AppWin.h"

#include "Databases/Databases.h"
#include "DesktopWindow/DesktopWindow.h"
#include "DesktopWindow/DesktopWindowItem.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Item.h"
#include "Launcher/ExternalLauncher.h"
#include "NotesLink/NotesLink.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "Prompt/Prompter.h"
#include "RecentThings/RecentThings.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace
{
const QLatin1String NOTES_PROGRAM("notes.exe");

// Hands a Notes URL to the system's URL opener; anything else is refused.
bool openNotesUrl(const QString& strURL)
{
    if (!NotesLink::isNotesURL(strURL))
    {
        logWarn(QStringLiteral("Not a Notes URL; not handed to the URL opener: ") + strURL, __FILE__, Q_FUNC_INFO,
                __LINE__);
        return false;
    }
    return ExternalLauncher::instance()->openUrl(QUrl(strURL, QUrl::TolerantMode));
}

void showNotShownInNotes(QWidget* pParent, const QString& strReason)
{
    Prompter::information(pParent, AppWin::tr("Showing Item in IBM Notes Failed..."),
                          AppWin::tr("The selected item cannot be shown in IBM Notes. - ") + strReason,
                          QMessageBox::Ok);
}
} // namespace

bool AppWin::launchNotesURL(const QString& strURL)
{
    QM_GUARD_BEGIN
    // A link read from a dropped shortcut carries whatever the shortcut said.
    if (!NotesLink::isNotesURL(strURL))
    {
        QM_LOG_WARN(QStringLiteral("Not a Notes URL; the IBM Notes client is not started: ") + strURL);
        return false;
    }
    // The link's own text: parsing it as a URL would change the case of its
    // scheme and server, which the client reads as written.
    if (ExternalLauncher::instance()->startDetached(NOTES_PROGRAM, {strURL}))
        return true;
    return openNotesUrl(strURL);
    QM_GUARD_END(false)
}

bool AppWin::openInLotusNotes(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    OrganizationDB* pOrgaDB = pItem->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    if (pOrgaDB->getInterfaceType() != INTF_NOTES)
    {
        const QString strReason = tr("There is no matching Notes database.");
        QM_LOG_WARN(QStringLiteral("The selected item cannot be shown in IBM Notes. - ") + strReason);
        showNotShownInNotes(this, strReason);
        return false;
    }
    delete pTempNotesLink;
    pTempNotesLink = nullptr;
    if (!pItem->existsInIBMNotes())
    {
        showNotShownInNotes(this,
                            tr("It has not been saved yet and therefore does not exist in a Notes database."));
        return false;
    }
    QString strServer;
    QString strPath;
    Databases::splitServerAndPath(pOrgaDB->getPath(true, false), &strServer, &strPath);
    pTempNotesLink = new NotesLink(strServer, strPath, pOrgaDB->getReplicaID(), pOrgaDB->getTitle(),
                                   QStringLiteral("0"), QString(), pItem->getUNID(), QString());
    if (!pTempNotesLink->isValid())
    {
        delete pTempNotesLink;
        pTempNotesLink = nullptr;
        return false;
    }
    return launchNotesURL(pTempNotesLink->getURL());
    QM_GUARD_END(false)
}

bool AppWin::openInLotusNotes(const QString& strServer, const QString& strPath, const QString& strUNID)
{
    QM_GUARD_BEGIN
    const NotesLink aNotesLink(strServer, strPath, QString(), QString(), QStringLiteral("0"), QString(), strUNID,
                               QString());
    return launchNotesURL(aNotesLink.getURL());
    QM_GUARD_END(false)
}

bool AppWin::openInLotusNotes(const NotesLink* pNotesLink)
{
    QM_GUARD_BEGIN
    if (!pNotesLink)
    {
        openLotusNotes();
        return true;
    }
    return launchNotesURL(pNotesLink->getURL());
    QM_GUARD_END(false)
}

QString AppWin::getDesktopNotesTarget() const
{
    QM_GUARD_BEGIN
    DesktopWindowItem* pItem = pDesktopWindow ? pDesktopWindow->getCurrentDesktopWindowItem() : nullptr;
    if (!pItem)
        return QString();
    const NotesLink aNotesLink = pItem->getNotesLink();
    return aNotesLink.isValid() ? aNotesLink.getURL() : QString();
    QM_GUARD_END(QString())
}

bool AppWin::isDesktopActive() const
{
    if (!pDesktopWindow)
        return false;
    const QWidget* pFocus = QApplication::focusWidget();
    if (pFocus && (pFocus == pDesktopWindow || pDesktopWindow->isAncestorOf(pFocus)))
        return true;
    const QMdiSubWindow* pActive = aMdiArea.activeSubWindow();
    return pActive && pActive->widget() == pDesktopWindow;
}

QString AppWin::getLotusNotesTarget() const
{
    QM_GUARD_BEGIN
    // 1. The item last asked for.
    if (pTempNotesLink && pTempNotesLink->isValid())
        return pTempNotesLink->getURL();
    // 2. The selected icon of the desktop while the desktop is in use.
    if (isDesktopActive())
    {
        const QString strTarget = getDesktopNotesTarget();
        if (!strTarget.isEmpty())
            return strTarget;
    }
    // 3. The active database, at the item the property box shows, else at
    // the database's current item.
    OrganizationDB* pOrgaDB = pDatabases ? pDatabases->pCurrentOrgaDB : nullptr;
    if (!pOrgaDB)
        // 4.
        return getDesktopNotesTarget();
    if (pOrgaDB->getInterfaceType() != INTF_NOTES)
        return QString();
    Item* pItem = pPropertyBox ? pPropertyBox->getCurrentItem() : nullptr;
    // An item of another database has no document in this one.
    if (pItem && pItem->getOrgaDB() != pOrgaDB)
        pItem = nullptr;
    if (!pItem)
        pItem = pOrgaDB->getCurrentItem();
    QString strServer;
    QString strPath;
    Databases::splitServerAndPath(pOrgaDB->getPath(true, false), &strServer, &strPath);
    if (!pItem && strServer.isEmpty())
        return QDir::toNativeSeparators(QFileInfo(strPath).absoluteFilePath());
    const NotesLink aNotesLink(strServer, strPath, pOrgaDB->getReplicaID(), pOrgaDB->getTitle(), QString(),
                               QString(), pItem ? pItem->getUNID() : QString(), QString());
    return aNotesLink.isValid() ? aNotesLink.getURL() : QString();
    QM_GUARD_END(QString())
}

void AppWin::openLotusNotes()
{
    QM_GUARD_BEGIN
    const QString strTarget = getLotusNotesTarget();
    // 5.
    delete pTempNotesLink;
    pTempNotesLink = nullptr;
    ExternalLauncher* pLauncher = ExternalLauncher::instance();
    if (strTarget.isEmpty())
    {
        if (!pLauncher->startDetached(NOTES_PROGRAM, {}))
            openNotesUrl(QStringLiteral("notes:///"));
        return;
    }
    if (pLauncher->startDetached(NOTES_PROGRAM, {strTarget}))
        return;
    if (NotesLink::isNotesURL(strTarget))
    {
        openNotesUrl(strTarget);
        return;
    }
    // A local database file goes as a Notes URL of its path, never as a
    // file URL; the slashes of an absolute path are not doubled.
    const QString strPath = QDir::fromNativeSeparators(strTarget);
    if (QFileInfo(strTarget).isAbsolute())
    {
        int iSlashes = 0;
        while (iSlashes < strPath.size() && strPath.at(iSlashes) == QLatin1Char('/'))
            ++iSlashes;
        openNotesUrl(QStringLiteral("notes:///") + strPath.mid(iSlashes));
        return;
    }
    QM_LOG_WARN(QStringLiteral("Neither a Notes URL nor a database path; not opened: ") + strTarget);
    QM_GUARD_END_VOID
}

bool AppWin::showDroppedNotesDocumentOrDatabase(NotesLink* pNotesLink)
{
    QM_GUARD_BEGIN
    if (!pNotesLink)
    {
        QM_LOG_NULL(pNotesLink);
        return false;
    }
    if (!pNotesLink->isValid())
    {
        QM_LOG_ERROR("pNotesLink is not valid");
        return false;
    }
    const QString strReplicaID = pNotesLink->getReplicaID();
    if (strReplicaID.isEmpty())
    {
        QM_LOG_EMPTY(strReplicaID);
        return false;
    }
    if (!pDatabases)
    {
        QM_WARN_NULL(pDatabases);
        return false;
    }
    const QString strServer = pNotesLink->getServer();
    const QString strPath = pNotesLink->getFilePath();
    const QString strTitle = pNotesLink->getTitle();
    OrganizationDB* pOrgaDB = pDatabases->getDatabaseObject(strServer, strPath, strReplicaID, QString(), INTF_NOTES);
    if (!pOrgaDB)
    {
        myWait(false, QString());
        // The link comes from outside: the question says where the
        // database would be loaded from, not only what it calls itself.
        QString strText = strTitle.isEmpty() ? tr("Shall the database be loaded?")
                                             : tr("Shall the database '%1' be loaded?").arg(strTitle);
        strText += tr("\n\nServer: %1").arg(strServer.isEmpty() ? tr("(local)") : strServer);
        strText += strPath.isEmpty() ? tr("\nReplica ID: %1").arg(strReplicaID) : tr("\nPath: %1").arg(strPath);
        if (Prompter::question(this, tr("Dragging from IBM Notes"), strText, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) != QMessageBox::Ok)
            return false;
        pOrgaDB = pDatabases->loadDatabase(strReplicaID, strServer, strPath, strTitle,
                                           static_cast<DBMapper*>(nullptr), INTF_NOTES, false);
        if (!pOrgaDB)
            return false;
    }
    ExplorerMDI* pExplorerMDI = pOrgaDB->getExplorerMDI();
    if (!pExplorerMDI)
    {
        QM_WARN_NULL(pExplorerMDI);
        return false;
    }
    pExplorerMDI->setFocus(Qt::OtherFocusReason);
    const QString strUNID = pNotesLink->getDocumentUNID();
    if (strUNID.isEmpty())
        return true;
    Item* pItem = pOrgaDB->getItemByUniversalID(strUNID);
    if (!pItem)
    {
        Prompter::information(this, tr("Item Not Loaded"),
                              tr("The dropped item could not be loaded. Please check if it has been deleted or is "
                                 "defect."),
                              QMessageBox::Ok);
        QM_LOG_ERROR(QStringLiteral("pItem with this UNID not found / not loaded: ") + strUNID);
        return false;
    }
    const bool bResult =
        showThisInExplorerMDI(pExplorerMDI, pItem, EWT_ITEM_GRAPH, true, true, HGT_RECENTLY_DROPPED_ITEMS, false);
    RecentThings(HGT_RECENTLY_DROPPED_ITEMS).addItem(pItem);
    if (pDesktopWindow)
        pDesktopWindow->updateRow(DESKTOP_ROW_RECENTLY_DROPPED_ITEMS);
    return bResult;
    QM_GUARD_END(false)
}

QString AppWin::getAppPathsKey()
{
    return QStringLiteral("SOFTWARE/Microsoft/Windows/CurrentVersion/App Paths/") +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

bool AppWin::addLotusNotesAppDirToAppPath(const QString& strDirectory)
{
    QM_GUARD_BEGIN
    // The directory becomes part of the library search path of every later
    // start, and plugins load from it at once: only a directory that is
    // there, given in full, is taken.
    const QFileInfo aDirectory(strDirectory);
    if (strDirectory.isEmpty() || !aDirectory.isAbsolute() || !aDirectory.isDir())
    {
        QM_LOG_WARN(QStringLiteral("Not an existing absolute directory; not added to the application path: ") +
                    strDirectory);
        return false;
    }
    const QString strDir = QDir::toNativeSeparators(QDir::cleanPath(aDirectory.absoluteFilePath()));
#if defined(Q_OS_WIN)
    QSettings aAppPaths(QStringLiteral("HKEY_CURRENT_USER\\") + QDir::toNativeSeparators(getAppPathsKey()),
                        QSettings::NativeFormat);
#else
    // Without a registry the native format is a file of the program's own:
    // the key's parts become its groups.
    QSettings aAppPaths(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                        QCoreApplication::applicationName());
    aAppPaths.beginGroup(getAppPathsKey());
#endif
    const QString strProgram = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    bool bChanged = false;
    if (aAppPaths.value(QStringLiteral("Default")).toString() != strProgram)
    {
        aAppPaths.setValue(QStringLiteral("Default"), strProgram);
        bChanged = true;
    }
    const QString strOldPath = aAppPaths.value(QStringLiteral("Path")).toString();
    // Case and separators do not tell two directories apart here.
    const auto fnNormalised = [](const QString& strPart) {
        return QDir::cleanPath(QDir::fromNativeSeparators(strPart.trimmed())).toLower();
    };
    const QString strWanted = fnNormalised(strDir);
    bool bListed = false;
    for (const QString& strPart : strOldPath.split(QLatin1Char(';')))
        if (!strPart.trimmed().isEmpty() && fnNormalised(strPart) == strWanted)
            bListed = true;
    if (!bListed)
    {
        aAppPaths.setValue(QStringLiteral("Path"),
                           strOldPath.isEmpty() ? strDir : strOldPath + QLatin1Char(';') + strDir);
        bChanged = true;
    }
    bool bResult = true;
    if (bChanged)
    {
        aAppPaths.sync();
        bResult = aAppPaths.status() == QSettings::NoError;
    }
    if (bListed)
    {
        if (!bResult)
            QM_LOG_WARN(QStringLiteral("The program's path could not be written to the application path entry."));
        return true;
    }
    QCoreApplication::addLibraryPath(strDir);
    if (!bResult)
    {
        QM_LOG_ERROR(QStringLiteral("The application path entry could not be written: ") + strDir);
        Prompter::warning(this, tr("Error While Setting IBM Notes Path"),
                          tr("An Microsoft Windows registry value could not be set.\nPlease restart the %1 as "
                             "administrator (rightclick + 'Run as administrator') and specify the IBM Notes "
                             "application path again.")
                              .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME)),
                          QMessageBox::Ok);
    }
    return bResult;
    QM_GUARD_END(false)
}
