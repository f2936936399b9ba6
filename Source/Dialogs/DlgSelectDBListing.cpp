// The database chooser's directory listing: one directory of the local data
// directory or of a server, read through the Notes directory search, ordered
// (databases by title, then directories) and shown in the list.

#include "Dialogs/DlgSelectDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/NSF/NotesInterface.h"
#include "Dialogs/DlgSelectDBPaths.h"
#include "Notes/NotesC.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

using namespace DlgSelectDBPaths;

namespace
{
// The buffers of the summary values: "$Info", "$Path" and "$Type", each
// with its terminator.
const int INFO_SIZE = 96 + 1;
const int PATH_SIZE = 255 + 1;
const int TYPE_SIZE = 31 + 1;

// The first line of the database information, before template information.
QString titleOf(const QString& strInfo)
{
    // A missing separator leaves the text whole, since section() then returns all of it. For
    // example "Sales\nNorth#1Std" becomes "Sales", and "Budget#2Std" becomes "Budget".
    return strInfo.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('#'), 0, 0);
}

QString lmbcs(const QString& strText)
{
    return QString::fromUtf8(NotesInterface::getLNString(strText).GetPlatformTextPtr());
}
} // namespace

QString DlgSelectDB::getNTSDataDirectory()
{
    QM_GUARD_BEGIN
    char szValue[255 + 1] = {0};
    if (!NotesC_GetEnvironmentString("Directory", szValue, sizeof(szValue)))
        return QString();
    return NotesInterface::getStringFromLMBCS(szValue);
    QM_GUARD_END(QString())
}

// Returns an empty string on failure, after logging it, whether the call reports an error status
// or something throws.
QString DlgSelectDB::getNTSServerPath(const QString& strPort, const QString& strForServer, const QString& strFile)
{
    try
    {
        // The byte arrays are named locals because constData() points into them and must stay
        // valid until the call below has returned.
        const QByteArray aPort = lmbcs(strPort).toUtf8();
        const QByteArray aServer = lmbcs(strForServer).toUtf8();
        const QByteArray aFile = lmbcs(strFile).toUtf8();
        // Two path lengths, 512 bytes, leave room for the port and server in front of the file.
        char szPath[PATH_SIZE * 2] = {0};
        // An empty port, server or file is passed as null, not as an empty string. readDir always
        // leaves the port empty.
        const STATUS uStatus =
            NotesC_ConstructNetPath(strPort.isEmpty() ? nullptr : aPort.constData(),
                                    strForServer.isEmpty() ? nullptr : aServer.constData(),
                                    strFile.isEmpty() ? nullptr : aFile.constData(), szPath, sizeof(szPath));
        if (uStatus != LNNOERROR)
        {
            QM_LOG_WARN(QStringLiteral("The network path could not be built. ") +
                        NotesInterface::getErrorCodeText(uStatus));
            return QString();
        }
        return NotesInterface::getStringFromLMBCS(szPath);
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_WARN(QStringLiteral("The network path could not be built. ") + NotesInterface::getErrorCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return QString();
}

// Opens the directory like a database and lets directory_action gather its entries. Returns 0 or a
// Notes status. listListing is replaced only after a search that succeeded, so a caller that must
// not see old entries has to clear it first, as readDir does.
int DlgSelectDB::getNTSDirectory(const QString& strPath)
{
    try
    {
        const QByteArray aPath = lmbcs(strPath).toUtf8();
        DBHANDLE hDirectory = NULLHANDLE;
        STATUS uStatus = NotesC_OpenDatabase(aPath.constData(), &hDirectory);
        if (uStatus != LNNOERROR)
            return static_cast<int>(uStatus);
        // The callback has no dialog object to work on, so the entries pass through this shared
        // list. It has to be emptied before each search, and two searches must not overlap.
        listSearchResult.clear();
        // The file type flag makes the mask select kinds of files instead of note classes:
        // databases and subdirectories here. The summary flag supplies the item table that
        // directory_action reads.
        uStatus = NotesC_SearchDirectory(hDirectory, nullptr, nullptr, NOTESC_SEARCH_SUMMARY | NOTESC_SEARCH_FILETYPE,
                                         NOTESC_FILE_ANYNOTEFILE | NOTESC_FILE_DIRS, nullptr,
                                         &DlgSelectDB::directory_action, nullptr, nullptr);
        if (uStatus != LNNOERROR)
        {
            // The result of closing is dropped here so that the caller gets the status of the
            // search, which is the real cause.
            NotesC_CloseDatabase(hDirectory);
            return static_cast<int>(uStatus);
        }
        // The listing is taken over even if closing fails, so a nonzero status can come with a
        // filled listListing.
        uStatus = NotesC_CloseDatabase(hDirectory);
        listListing = listSearchResult;
        return static_cast<int>(uStatus);
    }
    catch (LNSTATUS uStatus)
    {
        return static_cast<int>(uStatus);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        return static_cast<int>(LNERR_INVALID_ARGUMENT);
    }
}

// Runs once per entry found and appends to listSearchResult. It returns 0 in every case, which
// lets the search go on: an entry of another type is skipped, and one that throws is logged and
// left out. The exceptions are caught here because the caller is the C interface.
std::uint16_t DlgSelectDB::directory_action(void*, SEARCH_MATCH*, ITEM_TABLE* pSummary)
{
    try
    {
        char szInfo[INFO_SIZE] = {0};
        char szPath[PATH_SIZE] = {0};
        char szType[TYPE_SIZE] = {0};
        NotesC_GetSummaryValue(pSummary, "$Info", szInfo, sizeof(szInfo));
        NotesC_GetSummaryValue(pSummary, "$Path", szPath, sizeof(szPath));
        NotesC_GetSummaryValue(pSummary, "$Type", szType, sizeof(szType));
        // Both separators are brought to one form so that the last section is the bare name:
        // "mail/archive.nsf" becomes "mail\archive.nsf" and then "archive.nsf". A path without a
        // separator stays whole.
        QString strName = NotesInterface::getStringFromLMBCS(szPath);
        strName.replace(QLatin1Char('/'), QLatin1Char('\\'));
        strName = strName.section(QLatin1Char('\\'), -1);
        const QString strType = QString::fromLatin1(szType);
        ListingEntry aEntry;
        aEntry.strFileName = strName;
        // The test is on the start of the type, so "$OLDNOTEFILE" does not match "$NOTEFILE" and
        // reaches its own branch. A directory uses its name as title, which sortInNotesOrder
        // relies on to recognize "..".
        if (strType.startsWith(QLatin1String("$DIR"), Qt::CaseInsensitive))
        {
            aEntry.strTitle = strName;
            aEntry.bDirectory = true;
        }
        else if (strType.startsWith(QLatin1String("$NOTEFILE"), Qt::CaseInsensitive) ||
                 strType.startsWith(QLatin1String("$DBLINK"), Qt::CaseInsensitive))
            aEntry.strTitle = NotesInterface::getStringFromLMBCS(szInfo);
        else if (strType.startsWith(QLatin1String("$OLDNOTEFILE"), Qt::CaseInsensitive))
            aEntry.strTitle = QString::fromLatin1(szInfo); // older databases store 8-bit text
        else
            return 0;
        // For a database the title is still the raw information text; sortInNotesOrder cuts it
        // down later.
        listSearchResult.append(aEntry);
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("A directory entry could not be read. ") + NotesInterface::getErrorCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return 0;
}

// Builds two sorted lists by insertion and joins them. The databases "Orders" and "Addresses" with
// the directory "Archive" come out as "Addresses", "Orders", "Archive".
QList<DlgSelectDB::ListingEntry> DlgSelectDB::sortInNotesOrder(const QList<ListingEntry>& listRaw)
{
    QM_GUARD_BEGIN
    QList<ListingEntry> listDatabases;
    QList<ListingEntry> listDirectories;
    for (ListingEntry aEntry : listRaw)
    {
        if (aEntry.bDirectory)
        {
            if (aEntry.strTitle == QLatin1String(".."))
                continue;
            insertThisFilenameAndTitleSorted(&listDirectories, aEntry);
            continue;
        }
        // The title must be cut before the insertion, because it is the sort key. If nothing is
        // left of it, the insertion falls back to the file name.
        aEntry.strTitle = titleOf(aEntry.strTitle);
        insertThisFilenameAndTitleSorted(&listDatabases, aEntry);
    }
    return listDatabases + listDirectories;
    QM_GUARD_END(QList<ListingEntry>())
}

// Expects a list already in order and keeps it so, ignoring case: "mail" goes between "Addresses"
// and "Orders" no, before "Orders".
bool DlgSelectDB::insertThisFilenameAndTitleSorted(QList<ListingEntry>* pList, const ListingEntry& rEntry)
{
    QM_GUARD_BEGIN
    if (!pList)
    {
        QM_LOG_NULL(pList);
        return false;
    }
    ListingEntry aEntry = rEntry;
    if (aEntry.strTitle.isEmpty())
        aEntry.strTitle = aEntry.strFileName;
    // With "Addresses" and "Orders" listed, "mail" is greater than the first and less than the
    // second, so it is inserted at index 1.
    for (int i = 0; i < pList->size(); ++i)
    {
        const ListingEntry& rListed = pList->at(i);
        const QString& strListed = rListed.strTitle.isEmpty() ? rListed.strFileName : rListed.strTitle;
        // Only a strictly greater title stops the search, so entries with equal titles keep the
        // order in which they arrived.
        if (strListed.compare(aEntry.strTitle, Qt::CaseInsensitive) > 0)
        {
            // The insertion can invalidate rListed and strListed, which refer into the list, so
            // the loop must end here.
            pList->insert(i, aEntry);
            return true;
        }
    }
    pList->append(aEntry);
    return true;
    QM_GUARD_END(false)
}

// Reads strDir into listListing and then rebuilds the visible list from it. A return of false
// comes before the widgets are touched, so the rows shown earlier stay. An empty strDir stands for
// the data directory when local.
bool DlgSelectDB::readDir(QString strDir)
{
    QM_GUARD_BEGIN
    if (strDir.isEmpty() && bLocal)
        strDir = getNTSDataDirectory();
    // Only a local path names a file of this machine.
    if (bLocal && !strDir.contains(QLatin1String("!!")) && !strDir.isEmpty() && QFileInfo(strDir).isFile())
        return false;
    // This tests the directory held so far, not strDir. The prefix is cut before strOldDirectory
    // is taken, so a later restore does not bring it back.
    if (strDirectory.contains(QLatin1String("!!")))
    {
        strDirectory = cutServerPrefix(strDirectory);
        bLocal = false;
    }
    const QString strOldDirectory = strDirectory;
    status(tr("Loading directory information... (one time only)"));
    strDirectory = strDir;
    // Without a file name, a local listing starts on its first row. For a server the name is kept,
    // and its row is selected again further down.
    if (bLocal)
        strFileName.clear();
    if (bLocal)
    {
        listListing.clear();
        const int iStatus = getNTSDirectory(strDirectory);
        if (iStatus != 0)
        {
            status(QString());
            const QString strText =
                tr("Error while opening the directory:\n'%1'.").arg(strDirectory) +
                tr("\n\nIBM Notes error number: %1,\nwhich means: '%2'.")
                    .arg(iStatus)
                    .arg(NotesInterface::getErrorMessage(static_cast<unsigned long>(iStatus))) +
                tr("\n\nWould you like to load the IBM Notes standard\ndatabase-directory?");
            if (Prompter::warning(this, tr("Searching Servers..."), strText, QMessageBox::Yes | QMessageBox::No) ==
                QMessageBox::Yes)
            {
                strDirectory = getNTSDataDirectory();
                // The second status is not reported: if opening or searching fails here too, the
                // list is simply empty.
                listListing.clear();
                getNTSDirectory(strDirectory);
            }
            else
            {
                strDirectory = strOldDirectory;
                listListing.clear();
            }
        }
    }
    else
    {
        status(tr("Accessing server..."));
        strDirectory = trimSeparators(strDirectory, true, true);
        listListing.clear();
        // A path containing "!!" already names its server and is opened as it is. Otherwise the
        // path is built from strServer and the directory.
        const int iStatus = strDirectory.contains(QLatin1String("!!"))
                                ? getNTSDirectory(strDirectory)
                                : getNTSDirectory(getNTSServerPath(QString(), strServer, strDirectory));
        // The status counts only when nothing was listed. Entries that were read are shown even if
        // closing the directory then failed.
        if (listListing.isEmpty())
        {
            status(QString());
            const QString strTitleSelecting = tr("Selecting Database...");
            const QString strCode = QString::number(iStatus);
            const QString strMeaning = NotesInterface::getErrorMessage(static_cast<unsigned long>(iStatus));
            switch (iStatus)
            {
            case 0:
                Prompter::information(this, strTitleSelecting,
                                      strDirectory.isEmpty()
                                          ? QString()
                                          : tr("The server directory '%1'\nis empty.").arg(strDirectory));
                return false;
            case 2051:
            case 2055:
                Prompter::information(this, strTitleSelecting,
                                      tr("The server '%1'\nis currently not connected.").arg(strServer));
                return false;
            // Anything but Yes ends the call. After Yes the code goes on with an empty listing.
            case 6033:
                if (Prompter::critical(this, tr("Invalid Signature"),
                                       tr("IBM Notes error number: %1,\nwhich means: '%2'.").arg(strCode, strMeaning) +
                                           tr("\n\nDo you want to access the database nevertheless?"),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                    return false;
                break;
            // These codes raise no message, and the dialog continues with an empty list.
            case 559:
            case 5928:
            case 6022:
            case 38696:
                break;
            default:
            {
                QString strText = tr("IBM Notes error number: %1,\nwhich means: '%2'.").arg(strCode, strMeaning);
                // Two codes add a hint to the general text; the call ends with false for them as
                // for any other code not handled above.
                if (iStatus == 537)
                    strText += tr("\n\n- Maybe this database is not conforming to the current IBM Notes version?");
                else if (iStatus == 259)
                    strText += tr("\n\n- Maybe this database is encrypted?");
                Prompter::warning(this, strTitleSelecting, strText);
                return false;
            }
            }
        }
    }
    pFileNameEdit->clear();
    pFileNameEdit->setModified(false);
    {
        // The blocker lives only inside these braces. It keeps handlers of the list's signals from
        // running while the rows are being removed.
        const QSignalBlocker aBlocker(pFileList);
        pFileList->clear();
    }
    // Delivers only update requests already posted to the list, so no user input is handled
    // between clearing and filling.
    QCoreApplication::sendPostedEvents(pFileList, QEvent::UpdateRequest);
    const QList<ListingEntry> listOrdered = sortInNotesOrder(listListing);
    for (const ListingEntry& rEntry : listOrdered)
    {
        const QString strText = rEntry.strTitle.isEmpty() ? rEntry.strFileName : rEntry.strTitle;
        auto* pRow = new QListWidgetItem(rEntry.bDirectory ? aFolderIcon : aDatabaseIcon, strText);
        // The row shows a title, so the file name and the kind travel as item data.
        // selectTitleBelongingToThisName and isThisADirectory read them from there.
        pRow->setData(ROLE_FILE_NAME, rEntry.strFileName);
        pRow->setData(ROLE_IS_DIRECTORY, rEntry.bDirectory);
        const QSignalBlocker aBlocker(pFileList);
        pFileList->addItem(pRow);
    }
    // Falls back to the first row if the file name is empty or not listed.
    if (!selectTitleBelongingToThisName(strFileName) && pFileList->count() > 0)
    {
        const QSignalBlocker aBlocker(pFileList);
        pFileList->setCurrentRow(0);
        pFileList->item(0)->setSelected(true);
    }
    // Called directly because the selection above was made with signals blocked.
    filesSelectHdl();
    // A local listing without a server name leaves the last shown server in place.
    if (!strServer.isEmpty())
        strShownServer = strServer;
    status(QString());
    return true;
    QM_GUARD_END(false)
}

// Compares the stored file name, not the visible title, and ignores case. Returns false with the
// selection unchanged if the name is empty or not found.
bool DlgSelectDB::selectTitleBelongingToThisName(const QString& strName)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return false;
    for (int i = 0; i < pFileList->count(); ++i)
    {
        QListWidgetItem* pRow = pFileList->item(i);
        if (pRow->data(ROLE_FILE_NAME).toString().compare(strName, Qt::CaseInsensitive) == 0)
        {
            const QSignalBlocker aBlocker(pFileList);
            // The old selection is cleared first so that the found row ends up as the only one
            // selected.
            pFileList->clearSelection();
            pFileList->setCurrentItem(pRow);
            pRow->setSelected(true);
            return true;
        }
    }
    return false;
    QM_GUARD_END(false)
}

// A null row gives false, and so does a row without the stored kind, because an empty QVariant
// converts to false.
bool DlgSelectDB::isThisADirectory(const QListWidgetItem* pRow)
{
    // The kind comes from the entry's type; a database listed without a
    // title shows its file name and is still a database.
    return pRow && pRow->data(ROLE_IS_DIRECTORY).toBool();
}
