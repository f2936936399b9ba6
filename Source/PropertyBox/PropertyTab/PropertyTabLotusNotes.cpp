/*
 * Lets the user pick or clear three IBM Notes paths and stores them with QSettings on apply. Each
 * path is held twice: the label shows the pending choice, the string member what was last read or
 * written. The buttons change only the labels and light Apply; apply then writes the paths whose
 * label differs from its string. The application directory gets extra steps: it must exist unless
 * it is empty, and it is handed to pAppWin once stored.
 */
#include "PropertyBox/PropertyTab/PropertyTabLotusNotes.h"

#include "AppWin/AppWin.h"
#include "Functions/Placed.h"
#include "MySettings/SettingsKeys.h"
#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

using namespace SettingsKeys;

namespace
{
// The slash separates group and key in QSettings, so a group "G" and a key "K" give the entry
// "G/K".
QString key(const char* strKey)
{
    return QString::fromLatin1(GROUP_LOTUS_NOTES) + QLatin1Char('/') + QString::fromLatin1(strKey);
}

// The Notes client's own proposal for its program directory. Only the
// Windows registry has one; elsewhere there is no proposal.
QString registryProposal()
{
#if defined(Q_OS_WIN)
    // A missing key or value reads as an empty string, the same result as on platforms without a
    // registry.
    const QSettings aAppPaths(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\notes.exe"),
        QSettings::NativeFormat);
    return aAppPaths.value(QStringLiteral("Path")).toString();
#else
    return QString();
#endif
}
} // namespace

PropertyTabLotusNotes::PropertyTabLotusNotes(PropertyBox* pPropertyBox) : PropertyTab(pPropertyBox, 280)
{
    QM_GUARD_BEGIN
    bIgnoreChanges = true;
    resize(427, 280);
    // The buttons and labels are children of the page, not of this box, so their positions count
    // from the page's corner. The box is made first to lie beneath them; made later, it would lie
    // on top and take their clicks.
    pGroupBox = placed(new QGroupBox(tr("IBM Notes (or Domino) paths:"), this), 5, 10, 417, 120);
    pAppDirButton = placed(new QPushButton(tr("&Application dir.:"), this), 10, 33, 85, 22);
    pAppDirLabel = placed(new QLabel(this), 100, 35, 298, 20);
    pAppDirDelete = makeDeleteButton(tr("Delete application directory entry"), 34);
    pDataDirButton = placed(new QPushButton(tr("&Data directory:"), this), 10, 63, 85, 22);
    pDataDirLabel = placed(new QLabel(this), 100, 65, 297, 20);
    pDataDirDelete = makeDeleteButton(tr("Delete data directory entry"), 64);
    pIniFileButton = placed(new QPushButton(tr("&notes.ini file:"), this), 10, 93, 85, 22);
    pIniFileLabel = placed(new QLabel(this), 100, 95, 297, 20);
    pIniFileDelete = makeDeleteButton(tr("Delete notes.ini file entry"), 94);

    const QSettings aSettings;
    // A missing entry and an empty one both read as empty, so an empty string means "not set"
    // throughout the page.
    strAppDir = aSettings.value(key(LOTUS_NOTES_APP_DIR), QString()).toString();
    strDataDir = aSettings.value(key(LOTUS_NOTES_DATA_DIR), QString()).toString();
    strIniFile = aSettings.value(key(LOTUS_NOTES_INI_FILE), QString()).toString();
    pAppDirLabel->setText(strAppDir);
    pDataDirLabel->setText(strDataDir);
    pIniFileLabel->setText(strIniFile);

    connect(pAppDirButton, &QPushButton::clicked, this, &PropertyTabLotusNotes::browseNotesAppDirClickHdl);
    connect(pDataDirButton, &QPushButton::clicked, this, &PropertyTabLotusNotes::browseNotesDataDirClickHdl);
    connect(pIniFileButton, &QPushButton::clicked, this, &PropertyTabLotusNotes::browseNotesIniFileClickHdl);
    connect(pAppDirDelete, &QPushButton::clicked, this, &PropertyTabLotusNotes::clearNotesAppDirClickHdl);
    connect(pDataDirDelete, &QPushButton::clicked, this, &PropertyTabLotusNotes::clearNotesDataDirClickHdl);
    connect(pIniFileDelete, &QPushButton::clicked, this, &PropertyTabLotusNotes::clearNotesIniFileClickHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

QPushButton* PropertyTabLotusNotes::makeDeleteButton(const QString& strTip, int iY)
{
    QPushButton* pButton = placed(new QPushButton(this), 400, iY, 18, 20);
    pButton->setIcon(QIcon(QStringLiteral(":/images/win") + QStringLiteral("/Menu-Edit/Resources/EditDelete.png")));
    pButton->setStatusTip(strTip);
    pButton->setToolTip(strTip);
    return pButton;
}

void PropertyTabLotusNotes::changeHdl()
{
    if (!bIgnoreChanges)
        showApplyButton(true);
}

// An empty result, as after cancelling, leaves the label and Apply untouched. Otherwise the
// slashes become the platform's own: on Windows "C:/Notes" is shown, and later stored, as
// "C:\Notes".
void PropertyTabLotusNotes::chooseDirectory(QLabel* pLabel, const QString& strCaption, const QString& strStart)
{
    const QString strDir = Prompter::getExistingDirectory(this, strCaption, strStart);
    if (strDir.isEmpty())
        return;
    pLabel->setText(QDir::toNativeSeparators(strDir));
    showApplyButton(true);
}

void PropertyTabLotusNotes::browseNotesAppDirClickHdl()
{
    QM_GUARD_BEGIN
    const QString strStart = pAppDirLabel->text();
    // The registry is asked only when the label is empty; otherwise the dialog starts at the path
    // shown.
    chooseDirectory(pAppDirLabel, tr("Select IBM Notes Application Directory"),
                    strStart.isEmpty() ? registryProposal() : strStart);
    QM_GUARD_END_VOID
}

void PropertyTabLotusNotes::browseNotesDataDirClickHdl()
{
    QM_GUARD_BEGIN
    chooseDirectory(pDataDirLabel, tr("Select IBM Notes Data Directory"), pDataDirLabel->text());
    QM_GUARD_END_VOID
}

void PropertyTabLotusNotes::browseNotesIniFileClickHdl()
{
    // The dialog starts in the stored application directory, not the one shown: a directory picked
    // but not yet applied does not count here.
    QM_GUARD_BEGIN
    const QString strFile = Prompter::getOpenFileName(this, tr("Select IBM Notes ini File"), strAppDir,
                                                      tr("IBM Notes ini (*.ini)"));
    if (strFile.isEmpty())
        return;
    pIniFileLabel->setText(QDir::toNativeSeparators(strFile));
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Empties only the label. The stored entry keeps its value until apply, which then writes an empty
// string rather than removing the key.
void PropertyTabLotusNotes::clearNotesAppDirClickHdl()
{
    pAppDirLabel->clear();
    showApplyButton(true);
}

void PropertyTabLotusNotes::clearNotesDataDirClickHdl()
{
    pDataDirLabel->clear();
    showApplyButton(true);
}

void PropertyTabLotusNotes::clearNotesIniFileClickHdl()
{
    pIniFileLabel->clear();
    showApplyButton(true);
}

bool PropertyTabLotusNotes::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    QSettings aSettings;
    bool bRestart = false;
    // sync writes at once, so that status can tell whether it worked; setValue alone may leave the
    // writing for later.
    auto write = [&aSettings](const char* strKey, const QString& strValue) {
        aSettings.setValue(key(strKey), strValue);
        aSettings.sync();
        return aSettings.status() == QSettings::NoError;
    };
    // A path changed and then changed back equals the stored one, so it is not written and asks
    // for no restart, although Apply was lit.
    if (pAppDirLabel->text() != strAppDir)
    {
        const QString strNew = pAppDirLabel->text();
        // The directory is where the Notes libraries are looked for: only
        // one that is there is stored.
        if (!strNew.isEmpty() && !QFileInfo(strNew).isDir())
        {
            AppWin::endWait();
            Prompter::warning(this, tr("Applying Changes..."),
                              tr("The directory '%1' does not exist.\n\nThe IBM Notes application path has not been "
                                 "changed.")
                                  .arg(strNew));
            // Back to the stored path, so that the label does not go on showing a refused
            // directory. The other two entries are still handled below.
            pAppDirLabel->setText(strAppDir);
        }
        else if (write(LOTUS_NOTES_APP_DIR, strNew))
        {
            strAppDir = strNew;
            bRestart = true;
            // An empty entry has nothing to add; a directory that is not
            // there is refused by the App Paths writer.
            if (!strNew.isEmpty() && !(pAppWin && pAppWin->addLotusNotesAppDirToAppPath(strNew)))
            {
                // Reached also when pAppWin is null. The directory is already stored by now and
                // stays so, and the restart message still follows.
                AppWin::endWait();
                Prompter::warning(this, tr("Applying Changes..."),
                                  tr("The directory '%1'\ncould not be added to the application path of %2.")
                                      .arg(strNew, QString::fromLatin1(ApplicationInfo::APPLICATION_NAME)));
            }
        }
        else
            QM_LOG_ERROR(QStringLiteral("The IBM Notes application directory could not be written: ") + strNew);
    }
    // Unlike the application directory, this path is stored without a check that it exists.
    if (pDataDirLabel->text() != strDataDir)
    {
        if (write(LOTUS_NOTES_DATA_DIR, pDataDirLabel->text()))
        {
            strDataDir = pDataDirLabel->text();
            bRestart = true;
        }
        else
            QM_LOG_ERROR(QStringLiteral("The IBM Notes data directory could not be written."));
    }
    if (pIniFileLabel->text() != strIniFile)
    {
        if (write(LOTUS_NOTES_INI_FILE, pIniFileLabel->text()))
            strIniFile = pIniFileLabel->text();
        else
            QM_LOG_ERROR(QStringLiteral("The notes.ini entry could not be written."));
    }
    // One message serves both directories and comes after the writes, so changing two paths does
    // not prompt twice.
    if (bRestart)
    {
        AppWin::endWait();
        Prompter::information(this, tr("Applying Changes..."),
                              tr("Please restart the %1 so that the new settings will take effect.")
                                  .arg(QStringLiteral("Quillmont")));
    }
    resetDirty();
    return true;
    QM_GUARD_END(true)
}
