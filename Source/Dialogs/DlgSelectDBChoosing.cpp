// The database chooser's decisions: the OK button, showing a given
// database, the paths, the kind check, the final check and the result.

#include "Dialogs/DlgSelectDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/NSF/DBDatabaseNSF.h"
#include "DBInterfaces/NSF/NotesInterface.h"
#include "Dialogs/DlgSelectDBPaths.h"
#include "Dialogs/SelectMappingFileDlg.h"
#include "Notes/NotesC.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace DlgSelectDBPaths;

namespace
{
// The folder and the name of a path of either separator.
QString folderOf(const QString& strPath)
{
    // Both separators count, whichever comes last. "mail\a.nsf" gives "mail"; a bare "a.nsf" gives
    // an empty folder, and so does "/a.nsf", whose root is lost.
    const int iLast = qMax(strPath.lastIndexOf(QLatin1Char('/')), strPath.lastIndexOf(QLatin1Char('\\')));
    return iLast < 0 ? QString() : strPath.left(iLast);
}

QString nameOf(const QString& strPath)
{
    const int iLast = qMax(strPath.lastIndexOf(QLatin1Char('/')), strPath.lastIndexOf(QLatin1Char('\\')));
    // Without a separator iLast is -1 and the whole text is the name. A path that ends in a
    // separator has an empty name.
    return strPath.mid(iLast + 1);
}

bool hasSeparator(const QString& str)
{
    return str.contains(QLatin1Char('/')) || str.contains(QLatin1Char('\\'));
}

QString titleOfInfo(const QString& strInfo)
{
    // From "Orders#x\nmore" this keeps "Orders": first the first line, then the part before '#'.
    // Information that begins with '#' gives an empty title, which okButtonClickHdl treats like no
    // title at all.
    return strInfo.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('#'), 0, 0);
}

QString hintOf(STATUS uStatus)
{
    if (uStatus == 537)
        return DlgSelectDB::tr("\n\n- Maybe this database is not conforming to the current Notes version?");
    if (uStatus == 259)
        return DlgSelectDB::tr("\n\n- Maybe this database is encrypted?");
    return QStringLiteral(".");
}

// Something that is there but is neither a file nor a directory (a named
// pipe, a socket, a device): no database, and opening it could wait for
// ever, so the final check refuses it before anything opens it.
bool isNeitherFileNorDirectory(const QFileInfo& aInfo)
{
    // A path that does not exist gives false, so a missing database still goes on to the Notes
    // open call, whose status can be shown to the user.
    return aInfo.exists() && !aInfo.isFile() && !aInfo.isDir() && !aInfo.isRoot();
}
} // namespace

// Turns a thrown LNSTATUS into a returned one, so that callers test a single value. The handle is
// set to null beforehand, and a caller that gets LNNOERROR has to close it.
std::uint32_t DlgSelectDB::openNotesDatabase(const QString& strPath, std::uint32_t* phDb)
{
    *phDb = NULLHANDLE;
    try
    {
        // The bytes are copied because the converted string is a temporary that is gone after this
        // statement, while the open call below still needs the path.
        const QByteArray aPath =
            QByteArray(NotesInterface::getLNString(strPath).GetPlatformTextPtr());
        return NotesC_OpenDatabase(aPath.constData(), phDb);
    }
    catch (LNSTATUS uStatus)
    {
        return uStatus;
    }
}

// pbRead separates a database whose information could not be read from one whose title is empty;
// both return an empty string. A returned status and a thrown one are treated alike.
QString DlgSelectDB::readDatabaseTitle(std::uint32_t hDb, bool* pbRead)
{
    char szInfo[NOTESC_INFO_SIZE] = {0};
    STATUS uStatus = LNNOERROR;
    try
    {
        uStatus = NotesC_GetDatabaseInfo(hDb, szInfo);
    }
    catch (LNSTATUS uThrown)
    {
        uStatus = uThrown;
    }
    *pbRead = uStatus == LNNOERROR;
    return *pbRead ? titleOfInfo(NotesInterface::getStringFromLMBCS(szInfo)) : QString();
}

void DlgSelectDB::showCouldNotOpen(const QString& strPath, std::uint32_t uStatus)
{
    // The wait display has to end before the modal message opens.
    status(QString());
    Prompter::warning(this, tr("Loading Database..."),
                      tr("The database '%1'\ncould not be opened.").arg(strPath) + QStringLiteral("\n\n") +
                          tr("IBM Notes error number: %1,\nwhich means: '%2'.")
                              .arg(QString::number(uStatus), NotesInterface::getErrorMessage(uStatus)) +
                          hintOf(uStatus));
}

// ------------------------------------------------------------------ paths

QString DlgSelectDB::computeFullDBAccessPath(const QString& strForServer, QString strDir, const QString& strFile)
{
    // Builds the path the Notes calls take. A directory may come in with its "server!!" prefix,
    // which is cut first, since the server is given separately.
    QM_GUARD_BEGIN
    strDir = cutServerPrefix(strDir);
    if (bLocal)
    {
        QString strPath = strDir.isEmpty() ? strFile : strDir + separator() + strFile;
        const QString strDouble = QString(separator()) + separator();
        // A single replace does not finish longer runs: four separators become two, and another
        // pass makes them one. A leading double separator shrinks as well, so a network path does
        // not survive here; okButtonClickHdl asks for a drive letter instead.
        while (strPath.contains(strDouble))
            strPath.replace(strDouble, QString(separator()));
        return strPath;
    }
    // A server path must be relative, so leading separators go. "\mail\" with "a.nsf" becomes
    // "mail\a.nsf"; with an empty file the last trimming leaves "mail", which is how a directory
    // is asked for when listing.
    strDir = trimSeparators(strDir, true, false);
    QString strFilePart = trimSeparators(strDir, false, true);
    if (!strDir.isEmpty())
        strFilePart += separator();
    strFilePart = trimSeparators(strFilePart + strFile, false, true);
    return getNTSServerPath(QString(), strForServer, strFilePart);
    QM_GUARD_END(QString())
}

QString DlgSelectDB::getDatabaseFullFilePath()
{
    QM_GUARD_BEGIN
    const QString strText = pFileNameEdit->text();
    // An XML file does not belong to a Notes server, so its text is handed back as it stands,
    // without directory or server.
    if (strText.contains(QLatin1String(".xml"), Qt::CaseInsensitive))
        return strText;
    if (bLocal)
    {
        // An empty local directory means the data directory. It is stored in the member, so asking
        // for the path can change the state of the dialog.
        if (strDirectory.isEmpty())
            strDirectory = getNTSDataDirectory();
        // A full path in the edit is already the answer. Otherwise the local result is built from
        // strFileName, while the server result below uses the text of the edit.
        if (isAbsoluteLocal(strText))
            return strText;
        // An absolute directory keeps its root.
        return trimSeparators(strDirectory, false, true) + separator() + trimLeadingBlanks(strFileName);
    }
    QString strDir = cutServerPrefix(strDirectory);
    strDir = trimSeparators(strDir, true, false);
    while (strDir.endsWith(QLatin1Char('/')))
        strDir.chop(1);
    // Server "Srv1", directory "mail" and text "a.nsf" give "Srv1!!mail\a.nsf". Without a
    // directory no separator is added and the result is "Srv1!!a.nsf".
    QString strResult = trimSeparators(withoutTrailingMarks(strServer) + QStringLiteral("!!") + strDir, false, true);
    if (!strDir.isEmpty())
        strResult += separator();
    // A text that names its own server replaces the path built so far.
    if (strText.contains(QLatin1String("!!")))
        return strText;
    return strResult + strText;
    QM_GUARD_END(QString())
}

// ------------------------------------------------------------------ showing a given database

bool DlgSelectDB::showThisFileSelected(const QString& strPath, const QString& strGivenTitle, bool)
{
    QM_GUARD_BEGIN
    QString strOnServer;
    // The "!!" decides between server and local computer, and strServer, bLocal and the server box
    // are changed to match. The dialog can therefore switch servers here, whatever was shown
    // before.
    if (strPath.contains(QLatin1String("!!")))
    {
        strOnServer = serverOf(strPath);
        // "Srv1!!\mail\a.nsf" becomes "mail\a.nsf", which is then split into the directory "mail"
        // and the name "a.nsf".
        const QString strFilePath = trimSeparators(cutServerPrefix(strPath), true, true);
        // A server's paths are relative to its data directory.
        strDirectory = folderOf(strFilePath);
        strFileName = nameOf(strFilePath);
        strServer = strOnServer;
        bLocal = isServerLocal();
        setCurrentServerEntry(strOnServer);
    }
    else
    {
        bLocal = true;
        strServer = QStringLiteral("local");
        setCurrentServerEntry(strServer);
        const QFileInfo aInfo(strPath);
        // A directory is listed without a name to select. A path that does not exist takes the
        // other way: its parent is listed and its last part is kept as the name.
        if (aInfo.isDir())
        {
            strDirectory = QDir::toNativeSeparators(strPath);
            strFileName.clear();
        }
        else
        {
            strDirectory = QDir::toNativeSeparators(aInfo.absolutePath());
            strFileName = aInfo.fileName();
        }
    }
    if (!bLocal)
    {
        status(tr("Accessing server..."));
        listListing.clear();
        // The directory is searched once before readDir, to find out whether the server gives
        // anything. With an empty listing the edit and the list are emptied and false is returned,
        // so that the constructor can fall back on openServer.
        getNTSDirectory(computeFullDBAccessPath(strOnServer, strDirectory, QString()));
        status(QString());
        if (listListing.isEmpty())
        {
            strFileName.clear();
            pFileNameEdit->clear();
            pFileList->clear();
            return false;
        }
        if (!readDir(withoutTrailingMarks(strOnServer) + QStringLiteral("!!") + strDirectory))
            return false;
    }
    else
    {
        // The name is kept across readDir and put back, because it is still needed below to find
        // the row and to fill the edit.
        const QString strKept = strFileName;
        const bool bRead = readDir(strDirectory);
        strFileName = strKept;
        if (!bRead)
            return false;
    }
    pOKButton->setEnabled(true);
    pOKButton->setFocus();
    strTitle = strGivenTitle;
    selectTitleBelongingToThisName(strFileName);
    // The name is written into the edit even when no row matches it. It stays unmodified, so that
    // OK acts on the selected row.
    pFileNameEdit->setText(strFileName);
    pFileNameEdit->setModified(false);
    return true;
    QM_GUARD_END(false)
}

// ------------------------------------------------------------------ kind and final check

bool DlgSelectDB::isDBOfKind(const QString& strDir, const QString& strFile, bool* pbChecked)
{
    // The result has to be read together with *pbChecked. Checked true means the views were really
    // looked at. Checked false with true means the database could not be opened and the caller
    // should go on; checked false with false means there was no path to open.
    QM_GUARD_BEGIN
    if (pbChecked)
        *pbChecked = false;
    status(tr("Determining type of database..."));
    const QString strPath = computeFullDBAccessPath(strServer, strDir, strFile);
    if (strPath.isEmpty())
    {
        status(QString());
        return false;
    }
    DBHANDLE hDb = NULLHANDLE;
    if (openNotesDatabase(strPath, &hDb) != LNNOERROR)
    {
        // The file alone may already be a full path or name its own server, which the path built
        // with strDir would spoil. If it opens this way, the server and directory of the dialog
        // are changed to fit it.
        if (openNotesDatabase(strFile, &hDb) != LNNOERROR)
        {
            // The later open tells the user why.
            status(QString());
            return true;
        }
        if (strFile.contains(QLatin1String("!!")))
        {
            strServer = serverOf(strFile);
            bLocal = isServerLocal();
        }
        strDirectory = strDir;
    }
    auto hasView = [hDb](const QString& strView) {
        NOTEID iNoteID = 0;
        try
        {
            const QByteArray aView = QByteArray(NotesInterface::getLNString(strView).GetPlatformTextPtr());
            // A view that is not found and a lookup that throws both count as missing, so a
            // failure here cannot pass as a match.
            return NotesC_FindDesignNote(hDb, aView.constData(), NOTESC_DESIGN_VIEW, "-G40n^", &iNoteID, 0) ==
                   LNNOERROR;
        }
        catch (LNSTATUS)
        {
            return false;
        }
    };
    bool bFound = hasView(strKindViewName);
    // An address book is judged by its one view alone. For the other kinds a second test follows,
    // in which the views of the regular layout must be there without exception; after the first
    // miss the && skips the remaining lookups.
    if (!bFound && eType != DBP_ADDRESSBOOK)
    {
        // The standard organisation database is of the kind by its layout,
        // with or without the view.
        bFound = true;
        for (const QString& strView : DBDatabaseNSF::getRegularLayoutViewNames())
            bFound = bFound && hasView(strView);
    }
    try
    {
        // A failed close is just logged, because the answer about the kind is already known.
        NotesC_CloseDatabase(hDb);
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_WARN(QStringLiteral("The database could not be closed. ") + NotesInterface::getErrorCodeText(uStatus));
    }
    status(QString());
    if (pbChecked)
        *pbChecked = true;
    return bFound;
    QM_GUARD_END(false)
}

QString DlgSelectDB::queryMappingFile(const QString& strFile)
{
    QM_GUARD_BEGIN
    const QString strDir = cutServerPrefix(strDirectory);
    // The mapping dialog gets the path in the form the chooser hands back, such as
    // "Srv1!!mail\a.nsf" on a server or "C:\Data\a.nsf" locally.
    QString strPath = strDir.isEmpty() ? strFile : strDir + separator() + strFile;
    if (!bLocal && !strServer.isEmpty())
        strPath = withoutTrailingMarks(strServer) + QStringLiteral("!!") + strPath;
    SelectMappingFileDlg aDlg(this, strPath);
    // Without mapping files the dialog is not run. The empty result is the same as after a cancel,
    // and dbFileSelected then refuses the database.
    if (!aDlg.bMappingFilesFound)
        return QString();
    const int iResult = aDlg.exec();
    if (iResult == QMessageBox::Ok || iResult == 1)
        return aDlg.getMappingFile();
    return QString();
    QM_GUARD_END(QString())
}

bool DlgSelectDB::dbFileSelected(const QString& strFile, const QString& strDir)
{
    // The last gate before the dialog closes. It settles directory and name, builds the full path,
    // checks the kind, opens the database for its title and then remembers server and directory.
    // Callers end the dialog just when it returns true; after false the dialog stays open, though
    // the directory and name may have changed.
    QM_GUARD_BEGIN
    if (strFile.isEmpty())
        return false;
    // An empty server counts as local, since bLocal can still hold the value of the server shown
    // before the user typed a new name.
    if (strServer.isEmpty() || bLocal)
    {
        // An empty strDir means that strFile carries the whole path. "C:\Data\a.nsf" is split into
        // "C:\Data" and "a.nsf"; a relative name would be completed from the working directory of
        // the process.
        if (strDir.isEmpty())
        {
            const QFileInfo aInfo(strFile);
            strDirectory = QDir::toNativeSeparators(aInfo.absolutePath());
            strFileName = aInfo.fileName();
        }
        else
        {
            strFileName = strFile;
            strDirectory = QDir::toNativeSeparators(strDir);
        }
    }
    else
    {
        // On a server the path stays relative to the server's data directory.
        const QString strPathPart = cutServerPrefix(strFile);
        // A given directory comes first, then the folder contained in strFile. If there is
        // neither, strDirectory keeps its value and the name is taken in the directory shown.
        if (!strDir.isEmpty())
            strDirectory = strDir;
        else if (strFile.contains(QLatin1String("!!")) || hasSeparator(strPathPart))
            strDirectory = folderOf(trimSeparators(strPathPart, true, true));
        strFileName = nameOf(strPathPart);
    }
    QString strPath;
    // Marks already at the end of the server name are cut first, so that "!!" does not appear
    // twice.
    if (!strServer.isEmpty() && !bLocal)
        strPath = withoutTrailingMarks(strServer) + QStringLiteral("!!");
    if (!strDirectory.isEmpty())
    {
        strDirectory = cutServerPrefix(strDirectory);
        QString strDirPart = strDirectory;
        // Leading dots are dropped, so a directory of "." leaves nothing and adds no separator.
        // With server "Srv1", directory "mail\" and name "a.nsf" the path becomes
        // "Srv1!!mail\a.nsf".
        while (strDirPart.startsWith(QLatin1Char('.')))
            strDirPart.remove(0, 1);
        if (!strDirPart.isEmpty())
            strPath += trimSeparators(strDirPart, false, true) + separator();
    }
    strPath += strFileName;

    // The test asks the local file system, so it is limited to local paths; a server path means
    // nothing to QFileInfo.
    if ((strServer.isEmpty() || bLocal) && isNeitherFileNorDirectory(QFileInfo(strPath)))
    {
        QM_LOG_WARN(QStringLiteral("Not a regular file: ") + strPath);
        status(QString());
        Prompter::warning(this, tr("Loading Database..."),
                          tr("The database '%1'\ncould not be opened.").arg(strPath) + QStringLiteral("\n\n") +
                              tr("It is not a regular file."));
        // Name and title are cleared so that a refused choice does not linger in the dialog's
        // state.
        strFileName.clear();
        strTitle.clear();
        return false;
    }

    if (!strKindViewName.isEmpty())
    {
        // A checked mapping switch counts as examined and not of the kind.
        bool bChecked = pMappingSwitch->isChecked() && !pMappingSwitch->isHidden();
        bool bOfKind = false;
        // With the switch off the database itself is examined. An organisation database that
        // passes goes on without a mapping file; one that was examined and failed needs one.
        if (!bChecked)
            bOfKind = isDBOfKind(strDirectory, strFileName, &bChecked);
        if (!bOfKind)
        {
            // Neither of the kind nor examined: there was no path to open, so the choice ends here
            // without a question about a mapping file.
            if (!bChecked)
                return false;
            status(QString());
            if (eType == DBP_ADDRESSBOOK)
            {
                Prompter::warning(this, tr("Opening Database..."), strNotOfKindMessage);
                return false;
            }
            // The mapping file is what makes a database of another layout acceptable. It stays in
            // strMappingFile for getMappingFile; without one the choice is given up and the dialog
            // stays open.
            strMappingFile = queryMappingFile(strFileName);
            if (strMappingFile.isEmpty())
                return false;
        }
    }

    DBHANDLE hDb = NULLHANDLE;
    // This open also speaks for the kind check, which lets a database through when it could not
    // open it. Here the user gets the Notes error, provided no title is known.
    const STATUS uStatus = openNotesDatabase(strPath, &hDb);
    // A database whose title is known from its row passes without opening:
    // the help-file and address-book callers store only its path, and the
    // database's own open reports what fails later.
    if (uStatus != LNNOERROR && strTitle.isEmpty())
    {
        showCouldNotOpen(strPath, uStatus);
        strFileName.clear();
        strTitle.clear();
        return false;
    }
    if (uStatus == LNNOERROR)
    {
        bool bRead = false;
        const QString strInfoTitle = readDatabaseTitle(hDb, &bRead);
        // A title that was read replaces the one of the row, even when it is empty. If reading
        // fails, the known title stays.
        if (bRead)
            strTitle = strInfoTitle;
        try
        {
            NotesC_CloseDatabase(hDb);
        }
        catch (LNSTATUS uClose)
        {
            QM_LOG_WARN(QStringLiteral("The database could not be closed. ") +
                        NotesInterface::getErrorCodeText(uClose));
        }
    }
    if (pAppWin)
    {
        // Pending repaints of the main window are delivered now, before the caller goes on with
        // the chosen database.
        QCoreApplication::sendPostedEvents(pAppWin, QEvent::UpdateRequest);
        pAppWin->setFocus();
    }
    if (!bLocal)
        strDirectory = cutServerPrefix(strDirectory);
    // Reached after the checks above have passed, so a refused choice does not become the start of
    // the next chooser.
    strLastDirectory = strDirectory;
    strLastServer = strServer;
    return true;
    QM_GUARD_END(false)
}

// ------------------------------------------------------------------ OK

void DlgSelectDB::okButtonClickHdl()
{
    try
    {
        QString strText = pFileNameEdit->text();
        // An XML file ends the dialog at once, without the Notes checks. getDatabaseFullFilePath
        // then returns the text of the edit unchanged.
        if (QFileInfo(strText).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        {
            done(QMessageBox::Ok);
            return;
        }
        // A mapping file chosen in an earlier attempt must not be handed back with another
        // database.
        strMappingFile.clear();
        // A server name typed in the box comes first: this OK just opens the server, and the next
        // one acts on its list.
        if (pServerBox->isWindowModified())
        {
            serverSelectHdl(pServerBox->currentText());
            pServerBox->setWindowModified(false);
            return;
        }
        // Used when the text led to no choice. With the flag cleared, the next OK does not parse
        // the same text again but acts on the selected row or the server.
        auto unmodifiedFocus = [this]() {
            pFileNameEdit->setModified(false);
            pFileNameEdit->setFocus();
        };
        // Typed text is resolved here when there is a place to resolve it in: a known server
        // together with a directory, or a text that names its server itself. Other typed text goes
        // to the Notes open call further down.
        if (pFileNameEdit->isModified() && !strServer.isEmpty() &&
            (!strDirectory.isEmpty() || strText.contains(QLatin1String("!!"))))
        {
            // A trailing separator is dropped, so "mail\" is looked up as "mail". A text made of
            // separators alone becomes empty and has no effect.
            strText = trimSeparators(strText, false, true);
            if (strText.isEmpty())
            {
                unmodifiedFocus();
                return;
            }
            if (strText.contains(QLatin1String("!!")))
            {
                // A typed server: the path after "!!" is below its data directory.
                strServer = serverOf(strText);
                strText = trimSeparators(cutServerPrefix(strText), true, true);
                bLocal = isServerLocal();
                if (!bLocal)
                {
                    setCurrentServerEntry(strServer);
                    strDirectory = folderOf(strText);
                    strFileName = nameOf(strText);
                    listListing.clear();
                    // The whole text is first tried as a directory, because its form does not show
                    // what it is. "Srv1!!mail" gives entries and is listed. "Srv1!!mail\a.nsf"
                    // gives none, so the parts split off above, "mail" and "a.nsf", go to the
                    // final check.
                    if (getNTSDirectory(computeFullDBAccessPath(strServer, strText, QString())) == 0 &&
                        !listListing.isEmpty())
                    {
                        strDirectory.clear();
                        strFileName.clear();
                        readDir(withoutTrailingMarks(strServer) + QStringLiteral("!!") + strText);
                    }
                    else if (dbFileSelected(strFileName, strDirectory))
                    {
                        done(QMessageBox::Ok);
                        return;
                    }
                    unmodifiedFocus();
                    return;
                }
                // Reached for a text such as "local!!names.nsf": the prefix is gone, and the rest
                // is handled below like a local name, in the data directory when none is shown.
                if (strDirectory.isEmpty())
                    strDirectory = getNTSDataDirectory();
            }
            // The literal stands for two backslashes, as at the start of a network path like
            // \\host\share. Such a path would not survive computeFullDBAccessPath, which reduces
            // double separators.
            if (strText.contains(QLatin1String("\\\\")))
            {
                Prompter::information(this, tr("Selecting Database..."),
                                      tr("The specified filename or path '%1'\nis not suported.\nPlease assign a drive "
                                         "letter to the network path.")
                                          .arg(strText));
                unmodifiedFocus();
                return;
            }
            // A relative name is taken in the directory shown, never in the
            // working directory of the process.
            const QFileInfo aTyped = bLocal && !isAbsoluteLocal(strText) ? QFileInfo(QDir(strDirectory), strText)
                                                                         : QFileInfo(strText);
            if (bLocal && isNeitherFileNorDirectory(aTyped))
            {
                // Neither a database nor a directory to list: the final
                // check says why it is refused.
                dbFileSelected(aTyped.absoluteFilePath(), QString());
                pFileNameEdit->setFocus();
                return;
            }
            // A path with a separator that is no local file is shown rather than chosen: the list
            // moves to its directory, the last part is selected where possible, and the dialog
            // stays open for another OK.
            if (hasSeparator(strText) && !aTyped.isFile())
            {
                if (isAbsoluteLocal(strText))
                {
                    if (!showThisFileSelected(strText, QString()))
                    {
                        Prompter::information(this, tr("Selecting Database..."),
                                              tr("The specified filename or path '%1'\nis not valid on this computer.")
                                                  .arg(strText));
                        unmodifiedFocus();
                    }
                }
                else
                {
                    // A relative path is appended to the directory shown: "C:\Data" and "mail\x"
                    // give "C:\Data\mail\x". showThisFileSelected then splits it again and sets
                    // strDirectory anew.
                    strDirectory = trimSeparators(strDirectory, false, true) + separator() + trimLeadingBlanks(strText);
                    showThisFileSelected(bLocal ? strDirectory
                                                : withoutTrailingMarks(strServer) + QStringLiteral("!!") +
                                                      cutServerPrefix(strDirectory),
                                         QString());
                }
                return;
            }
            if (strText == QLatin1String("."))
            {
                unmodifiedFocus();
                return;
            }
            strFileName = strText;
            const bool bDirectory = strDirectory.contains(QLatin1String("\\\\")) || (bLocal && aTyped.isDir());
            if (bDirectory)
            {
                QString strShown = bLocal ? aTyped.absoluteFilePath() : strText;
                // "D:" alone would mean the current directory of that drive, so a separator is
                // added to reach its root.
                if (hasDriveLetter(strShown) && strShown.size() == 2)
                    strShown += separator();
                strFileName.clear();
                if (!bLocal)
                    strShown = withoutTrailingMarks(strServer) + QStringLiteral("!!") + strShown;
                showThisFileSelected(strShown, strTitle);
                pFileNameEdit->setFocus();
                return;
            }
            if (bLocal)
            {
                // Directory and name are taken from the resolved path. With "C:\Data" shown,
                // "a.nsf" stays there, while a typed "D:\x\b.nsf" moves the directory to "D:\x".
                strDirectory = QDir::toNativeSeparators(aTyped.absolutePath());
                strText = aTyped.fileName();
            }
            if (dbFileSelected(strText, strDirectory))
                done(QMessageBox::Ok);
            return;
        }

        strText = trimSeparators(strText, false, true);
        if (!strText.isEmpty() && pFileNameEdit->isModified())
        {
            QString strPath;
            // Without a directory the local text is passed on as it is. Otherwise "C:\Data" and
            // "a.nsf" give "C:\Data\a.nsf"; on a server the "Srv1!!" form is built instead.
            if (bLocal)
                strPath = isAbsoluteLocal(strText) || strDirectory.isEmpty()
                              ? strText
                              : trimSeparators(strDirectory, false, true) + separator() + trimLeadingBlanks(strText);
            else
            {
                const QString strDir = cutServerPrefix(strDirectory);
                strPath = withoutTrailingMarks(strServer) + QStringLiteral("!!") + strDir +
                          (strDir.isEmpty() ? QString() : QString(separator())) + strText;
            }
            if (bLocal && isNeitherFileNorDirectory(QFileInfo(strPath)))
            {
                dbFileSelected(strPath, QString());
                return;
            }
            DBHANDLE hDb = NULLHANDLE;
            // Here Notes itself decides what the text is. If it cannot open the path, its error is
            // shown and the state of the dialog stays as it was.
            const STATUS uStatus = openNotesDatabase(strPath, &hDb);
            if (uStatus != LNNOERROR)
            {
                showCouldNotOpen(strPath, uStatus);
                return;
            }
            bool bRead = false;
            const QString strInfoTitle = readDatabaseTitle(hDb, &bRead);
            // The handle is closed before the final check, which opens the database again for
            // itself.
            NotesC_CloseDatabase(hDb);
            if (bRead && !strInfoTitle.isEmpty())
            {
                // A database with a title; one without is no choice the
                // callers could name, and is treated as an entry below.
                strTitle = strInfoTitle;
                // The directory is left empty on purpose of splitting: dbFileSelected then takes
                // directory and name from the full path.
                if (dbFileSelected(strPath, QString()))
                    done(QMessageBox::Ok);
                return;
            }
            // A path that opened but gave no title may be a directory; a local one is listed
            // instead of being reported as invalid.
            if (bLocal && QFileInfo(strPath).isDir())
            {
                readDir(strPath);
                return;
            }
            strDirectory = folderOf(strPath);
            Prompter::information(this, tr("Selecting Database..."),
                                  tr("The filename or directory entry\n'%1'\nis invalid or can not be accessed.")
                                      .arg(strPath));
            return;
        }
        const QList<QListWidgetItem*> listSelected = pFileList->selectedItems();
        // Nothing typed and nothing selected: OK then opens the server named in the box.
        if (listSelected.isEmpty())
        {
            openServer(pServerBox->currentText());
            return;
        }
        strDirectory = cutServerPrefix(strDirectory);
        QListWidgetItem* pRow = listSelected.first();
        const QString strRowFile = pRow->data(ROLE_FILE_NAME).toString();
        if (isThisADirectory(pRow))
        {
            // The old directory is kept so that a failed listing can put it back; otherwise the
            // next step would start from a directory the list does not show.
            const QString strParent = strDirectory;
            strDirectory = trimSeparators(strDirectory, false, true);
            // A row "mail" in "C:\Data" leads to "C:\Data\mail". A row without a name lists the
            // same directory again.
            if (!strRowFile.isEmpty())
                strDirectory += separator() + trimLeadingBlanks(strRowFile);
            if (!readDir(strDirectory))
                strDirectory = strParent;
            return;
        }
        // The row's stored file name is used, not its text, which is the title. If the final check
        // refuses the database, the dialog stays open with its list.
        if (dbFileSelected(strRowFile, strDirectory))
            done(QMessageBox::Ok);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}
