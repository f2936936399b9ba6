// The database chooser's server box: its names (the cache in the settings,
// or the servers the session knows), the server chooser, and opening a
// server.

#include "Dialogs/DlgSelectDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/NSF/NotesInterface.h"
#include "Dialogs/DlgSelectDBPaths.h"
#include "Dialogs/SelectServerDlg.h"
#include "Functions/Functions.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

using namespace DlgSelectDBPaths;

namespace
{
const char* const SERVER_NAMES_KEY = "Server/ServerNames";

QStringList sortedUnique(QStringList strList)
{
    // Sorting ignores case, but only exact repeats are removed: b, A, a, b becomes A, a, b, b and
    // ends as A, a, b, so spellings that differ only in case both stay.
    std::stable_sort(strList.begin(), strList.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    strList.removeDuplicates();
    return strList;
}
} // namespace

void DlgSelectDB::serverSelectHdl(int iIndex)
{
    QM_GUARD_BEGIN
    if (iIndex == -1)
    {
        QM_LOG_WARN(QStringLiteral("rString is empty"));
        return;
    }
    const QString aString = pServerBox->itemText(iIndex);
    if (aString.isEmpty())
        QM_WARN_EMPTY(aString);
    openServer(aString);
    QM_GUARD_END_VOID
}

void DlgSelectDB::serverSelectHdl(const QString& rString)
{
    QM_GUARD_BEGIN
    if (rString.isEmpty())
        QM_WARN_EMPTY(rString);
    openServer(rString);
    QM_GUARD_END_VOID
}

// Shows a name without opening its server: the box's signals are blocked, so no handler connected
// to it runs. A name that is not in the list gives index -1, which empties the edit field, so the
// text can be set only after that.
void DlgSelectDB::setCurrentServerEntry(const QString& strName)
{
    const QSignalBlocker aBlocker(pServerBox);
    const int iIndex = pServerBox->findText(strName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    pServerBox->setCurrentIndex(iIndex);
    if (iIndex < 0)
        pServerBox->setEditText(strName);
}

QStringList DlgSelectDB::getConnectedServers()
{
    QM_GUARD_BEGIN
    return pNotesInterface ? pNotesInterface->getServerNames() : QStringList();
    QM_GUARD_END(QStringList())
}

// A key that was never stored yields a list with one empty entry, not an empty list; fillServerBox
// leaves such entries out.
QStringList DlgSelectDB::getServerNamesFromIniFile()
{
    QM_GUARD_BEGIN
    // Kept as ordinary text, so that names beyond Latin-1 come back as written.
    return QSettings().value(QString::fromLatin1(SERVER_NAMES_KEY), QString()).toString().split(QLatin1Char(';'));
    QM_GUARD_END(QStringList())
}

// Joins with the same ';' at which getServerNamesFromIniFile splits, so the two must change
// together.
void DlgSelectDB::storeServerNames(QStringList strListNames)
{
    QSettings().setValue(QString::fromLatin1(SERVER_NAMES_KEY), sortedUnique(strListNames).join(QLatin1Char(';')));
}

QStringList DlgSelectDB::getServerNamesFromAddressbooks()
{
    QM_GUARD_BEGIN
    QStringList strListNames = getConnectedServers();
    // Abbreviated before sorting, so that long forms which shrink to the same short name are
    // dropped as repeats. The result then replaces the whole cache.
    Functions::abbreviateHierNames(&strListNames);
    strListNames = sortedUnique(strListNames);
    storeServerNames(strListNames);
    return strListNames;
    QM_GUARD_END(QStringList())
}

// With bSearch the session's servers are offered and the server chooser follows; without it the
// box is rebuilt from the cache and strServer is shown again, with nothing opened.
void DlgSelectDB::fillServerBox(bool bSearch)
{
    QM_GUARD_BEGIN
    status(tr("Searching for available servers..."));
    const QSignalBlocker aBlocker(pServerBox);
    if (bSearch)
    {
        status(QString());
        const QMessageBox::StandardButton eAnswer =
            Prompter::warning(this, tr("Searching Servers..."),
                              tr("Searching for available servers may take some minutes.\nWould you like to continue?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        // Declining the search turns the call into a plain refill from the cache, which also skips
        // the server chooser below.
        if (eAnswer != QMessageBox::Ok)
            bSearch = false;
        status(tr("Searching for available servers..."));
    }
    QStringList strListNames = bSearch ? getServerNamesFromAddressbooks() : getServerNamesFromIniFile();
    // Removed before it is put in front, so that "local" heads the list even if the cache held it
    // further down.
    strListNames.removeAll(QStringLiteral("local"));
    strListNames.prepend(QStringLiteral("local"));
    pServerBox->clear();
    for (const QString& strName : qAsConst(strListNames))
    {
        const QString strEntry = trimLeadingBlanks(strName);
        if (!strEntry.isEmpty())
            pServerBox->addItem(strEntry);
    }
    pServerBox->addItem(tr("Other..."));
    pServerBox->setWindowModified(false);
    if (bSearch)
    {
        SelectServerDlg aDlg(this, strListNames);
        const int iResult = aDlg.exec();
        if (iResult == QDialog::Accepted || iResult == QMessageBox::Ok)
        {
            const QString strChosen = aDlg.getSelectedServer();
            setCurrentServerEntry(strChosen);
            strServer = strChosen;
            openServer();
        }
    }
    else
        setCurrentServerEntry(strServer);
    status(QString());
    QM_GUARD_END_VOID
}

bool DlgSelectDB::openServer(const QString& strNewServer)
{
    QM_GUARD_BEGIN
    pOKButton->setEnabled(true);
    pOKButton->setFocus();
    strFileName.clear();
    pFileNameEdit->clear();
    pFileNameEdit->setModified(false);
    {
        const QSignalBlocker aBlocker(pFileList);
        pFileList->clearSelection();
    }
    // The entry is recognised by its translated text, so this must stay the same string that
    // fillServerBox adds.
    if (strNewServer == tr("Other..."))
    {
        // Picking the entry cleared the name; the list still shows this server.
        if (strServer.isEmpty())
            strServer = strShownServer;
        fillServerBox(true);
        return true;
    }
    pOKButton->setEnabled(false);
    pServerBox->setFocus();
    // Saved before anything changes, as openServer() overwrites strDirectory and bLocal even when
    // the server cannot be read.
    const QString strOldDirectory = strDirectory;
    const QString strOldServer = strServer;
    const bool bOldLocal = bLocal;
    strServer = strNewServer;
    strDirectory.clear();
    if (!openServer())
    {
        strDirectory = strOldDirectory;
        // A typed server cleared the name: the list still shows the one before.
        strServer = strOldServer.isEmpty() ? strShownServer : strOldServer;
        bLocal = bOldLocal;
        setCurrentServerEntry(strServer);
        pServerBox->setFocus();
        pOKButton->setEnabled(false);
        return false;
    }
    // The name is stored before the refill, since fillServerBox reads the cache back; its false
    // argument keeps it from asking and opening a server again.
    QStringList strListNames = getServerNamesFromIniFile();
    if (!strListNames.contains(strServer))
        strListNames.append(strServer);
    storeServerNames(strListNames);
    strFileName.clear();
    pFileNameEdit->clear();
    pFileNameEdit->setModified(false);
    fillServerBox(false);
    pOKButton->setEnabled(false);
    pFileList->setFocus();
    pServerBox->setWindowModified(false);
    return true;
    QM_GUARD_END(false)
}

// Opens the server named by strServer, or by the box's text when that is empty; the result is that
// of reading its directory.
bool DlgSelectDB::openServer()
{
    QM_GUARD_BEGIN
    if (strServer.isEmpty())
        strServer = pServerBox->currentText();
    status(tr("Accessing server..."));
    if (!isServerLocal())
    {
        // The remembered directory counts only while bFilling is set: with "mail" remembered,
        // readDir gets "mail" then, but an empty path for a server picked later.
        strDirectory = bFilling ? strLastDirectory : QString();
        bLocal = false;
    }
    else
    {
        bLocal = true;
        const QString strLast = trimLeadingBlanks(strLastDirectory);
        strDirectory = bFilling && !strLast.isEmpty() ? strLast : getNTSDataDirectory();
    }
    status(QString());
    return readDir(strDirectory);
    QM_GUARD_END(false)
}
