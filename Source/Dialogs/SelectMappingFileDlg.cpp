/*
 * Builds the list of mapping files, preselects the one that fits the database and turns the chosen
 * entry back into a path. The constructor works in a fixed order: controls, list entries, then the
 * scoring of the files against the opened database, which needs the filled list. The text of an
 * entry is the only link to its file, so entryText and getMappingFile have to agree on its form.
 * The window size is kept in the settings from one use to the next.
 */
#include "Dialogs/SelectMappingFileDlg.h"

#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/NSF/NSFGuard.h"
#include "Functions/Functions.h"
#include "Functions/Placed.h"
#include "Prompt/Prompter.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>

namespace
{
const int MARGIN = 8;
}

SelectMappingFileDlg::SelectMappingFileDlg(QWidget* pParent, const QString& strDatabase)
    : QDialog(pParent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_NSF_GUARD_BEGIN
    setWindowTitle(tr("Select a Database Mapping File"));
    resize(531, 295);
    setMinimumSize(443, 169);
    setSizeGripEnabled(true);

    pLabel = placed(new QLabel(tr("The selected database is not a regular Brisel Organization Database.\nPlease "
                                  "choose a mapping file to open the database: %1")
                                   .arg(strDatabase),
                               this),
                    8, 2, 432, 52);
    pLabel->setWordWrap(true);
    pFileList = placed(new QListWidget(this), 8, 54, 352, 95);
    pFileList->setSortingEnabled(true);
    pFileList->setAlternatingRowColors(true);
    pOKButton = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this), 365, 54,
                       74, 25);
    pOKButton->setEnabled(false);
    pOKButton->setDefault(true);
    pCancelButton = placed(
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this), 365, 95, 74, 25);

    bMappingFilesFound = true;
    if (!getMappingFileTitles())
    {
        bMappingFilesFound = false;
        Prompter::warning(nullptr, tr("Missing Mapping Files"),
                          tr("There are no mapping files. Normally they reside in a sub directory 'FILTERS'. Without "
                             "mapping files you can only load standard Brisel organization databases.\n\nPlease "
                             "contact your administrator."));
    }
    if (bMappingFilesFound)
        highlightMostLikely(strDatabase);

    connect(pOKButton, &QPushButton::clicked, this, &SelectMappingFileDlg::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &SelectMappingFileDlg::reject);
    connect(pFileList, &QListWidget::itemSelectionChanged, this, &SelectMappingFileDlg::fileSelectHdl);
    connect(pFileList, &QListWidget::itemDoubleClicked, this, &SelectMappingFileDlg::fileDoubleClickHdl);
    pFileList->setFocus(Qt::OtherFocusReason);
    // A size stored by the destructor wins over the 531 by 295 set above. With none stored, 300 by
    // 180 is asked for and the minimum size makes it 443 by 180.
    resize(QSettings().value(sizeKey(), QSize(300, 180)).toSize());
    QM_NSF_GUARD_END_VOID(QString())
}

SelectMappingFileDlg::~SelectMappingFileDlg()
{
    // The size is stored however the dialog ended, after Cancel too.
    QM_NSF_GUARD_BEGIN
    QSettings().setValue(sizeKey(), size());
    QM_NSF_GUARD_END_VOID(QString())
}

QString SelectMappingFileDlg::sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/SelectMappingFileDlg/size");
}

QString SelectMappingFileDlg::getMappingFileTitle(const QString& strPath)
{
    QM_NSF_GUARD_BEGIN
    const QSettings aFile(strPath, QSettings::IniFormat);
    // The default stands in only for a missing Title. A Title that is present but empty comes back
    // empty, and entryText then shows the bare file name.
    return aFile.value(QStringLiteral("Title"), QStringLiteral("Untitled")).toString();
    QM_NSF_GUARD_END(QString(), QString())
}

QString SelectMappingFileDlg::entryText(const QString& strDirectory, const QString& strFileName)
{
    QString strTitle = getMappingFileTitle(strDirectory + QLatin1Char('/') + strFileName);
    if (strTitle.isEmpty())
        return strFileName;
    // getMappingFile finds the file name by the first opening bracket, so the title must not hold
    // one. The title "Address [Book]" of names.fil becomes "Address 'Book'    -    [names.fil]".
    strTitle.replace(QLatin1Char('['), QLatin1Char('\''));
    strTitle.replace(QLatin1Char(']'), QLatin1Char('\''));
    return strTitle + QStringLiteral("    -    [") + strFileName + QLatin1Char(']');
}

bool SelectMappingFileDlg::getMappingFileTitles()
{
    QM_NSF_GUARD_BEGIN
    const QString strDirectory = DBMapper::getMappingFileDirectory();
    const QDir aDir(strDirectory);
    const QString strSecondSentence =
        tr("\n\nPlease check your installation or contact your local administrator.");
    // QDir takes an empty path for the current directory, which exists, so the empty path needs a
    // test of its own.
    if (strDirectory.isEmpty() || !aDir.exists())
    {
        Prompter::warning(nullptr, tr("Chosing a Mapping File..."),
                          tr("There are no mapping files installed. (The sub directory 'Filters' is missing.)\n\nMapping "
                             "files are needed to load special databases like Notes addressbooks.") +
                              strSecondSentence);
        done(0x400000);
        return false;
    }
    const QStringList strListFiles =
        aDir.entryList({QStringLiteral("*.fil")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    if (strListFiles.isEmpty())
    {
        Prompter::warning(nullptr, tr("Chosing a Mapping File..."),
                          tr("There are no mapping files installed. (The sub directory 'Filters' is empty.)\n\nMapping "
                             "files are needed to load special databases like Notes addressbooks.") +
                              strSecondSentence);
        done(0x400000);
        return false;
    }
    for (const QString& strFile : strListFiles)
    {
        const QString strEntry = entryText(strDirectory, strFile);
        // The file name is part of the text, so files with equal titles both stay in the list. The
        // test keeps a repeated call from adding the same entries again.
        if (pFileList->findItems(strEntry, Qt::MatchExactly).isEmpty())
            pFileList->addItem(strEntry);
    }
    return true;
    QM_NSF_GUARD_END(false, QString())
}

void SelectMappingFileDlg::highlightMostLikely(const QString& strDatabase)
{
    QM_NSF_GUARD_BEGIN
    // The database's name in the Notes character set, as every call of the
    // function-level interface takes it.
    const LNString aDatabase = NotesInterface::getLNString(strDatabase);
    DBHANDLE hDb = NULLHANDLE;
    // If the database cannot be opened there is no preselection, and no handle to close.
    if (strDatabase.isEmpty() || NotesC_OpenDatabase(aDatabase.GetPlatformTextPtr(), &hDb) != LNNOERROR)
        return;
    static const char* const aKeys[] = {"KeyView", "ViewPersons", "ViewUnits", "ViewWorkgroups",
                                        "ViewRoles", "ViewAll", "ViewMaterials"};
    const QString strDirectory = DBMapper::getMappingFileDirectory();
    const QStringList strListFiles =
        QDir(strDirectory)
            .entryList({QStringLiteral("*.fil")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    int iBestScore = 0;
    QString strBestFile;
    // An exception during the scoring must not leave the database open: the handle is closed
    // first, then the exception is passed on.
    try
    {
        for (const QString& strEntry : strListFiles)
        {
            const QString strFile = strEntry.simplified();
            const QSettings aFile(strDirectory + QLatin1Char('/') + strFile, QSettings::IniFormat);
            int iScore = 0;
            for (const char* strKey : aKeys)
            {
                // A key may list several view names, separated by commas in the file. The first
                // one found in the database counts for the key and ends its search.
                const QStringList strListNames = aFile.value(QString::fromLatin1(strKey)).toStringList();
                for (const QString& strName : strListNames)
                {
                    if (strName.trimmed().isEmpty())
                        continue;
                    NOTEID iNoteID = 0;
                    const LNString aName = NotesInterface::getLNString(strName.trimmed());
                    if (NotesC_FindDesignNote(hDb, aName.GetPlatformTextPtr(), NOTESC_DESIGN_VIEW, "-G40n^", &iNoteID,
                                              0) == LNNOERROR)
                    {
                        // The persons view outweighs four other views: ViewPersons and KeyView
                        // alone give 6, while ViewUnits, ViewRoles and ViewAll give 3. With seven
                        // keys the highest score is 5 + 6 = 11.
                        iScore += qstrcmp(strKey, "ViewPersons") == 0 ? 5 : 1;
                        break;
                    }
                }
            }
            // Only a higher score replaces the best one, so among equal files the first in the
            // unsorted directory listing stays.
            if (iScore > iBestScore)
            {
                iBestScore = iScore;
                strBestFile = strFile;
            }
        }
    }
    catch (...)
    {
        NotesC_CloseDatabase(hDb);
        throw;
    }
    NotesC_CloseDatabase(hDb);
    if (iBestScore <= 0)
        return;
    {
        // With the list's signals blocked fileSelectHdl is not called, so OK is enabled by hand
        // below.
        const QSignalBlocker aBlocker(pFileList);
        Functions::selectListWidgetEntry(pFileList, entryText(strDirectory, strBestFile), true, false);
    }
    pOKButton->setEnabled(true);
    pOKButton->setFocus(Qt::OtherFocusReason);
    QM_NSF_GUARD_END_VOID(QString())
}

QString SelectMappingFileDlg::getMappingFile()
{
    QM_NSF_GUARD_BEGIN
    QString strEntry = Functions::getFirstSelectedEntryAsString(pFileList);
    if (strEntry.isEmpty())
        return QString();
    // Undoes entryText: "Address 'Book'    -    [names.fil]" is cut after the first bracket to
    // "names.fil]" and then to "names.fil". An entry without a bracket is the file name already.
    const int iBracket = strEntry.indexOf(QLatin1Char('['));
    if (iBracket >= 0)
    {
        strEntry = strEntry.mid(iBracket + 1);
        Functions::eraseTrailingChars(&strEntry, QLatin1Char(']'));
    }
    return DBMapper::getMappingFileDirectory() + QLatin1Char('/') + strEntry;
    QM_NSF_GUARD_END(QString(), QString())
}

void SelectMappingFileDlg::fileSelectHdl()
{
    QM_NSF_GUARD_BEGIN
    pOKButton->setEnabled(!pFileList->selectedItems().isEmpty());
    QM_NSF_GUARD_END_VOID(QString())
}

void SelectMappingFileDlg::fileDoubleClickHdl(QListWidgetItem* pItem)
{
    // A double click ends with 1024, not with the 1 of accept, so callers have to take both as a
    // choice.
    Q_UNUSED(pItem)
    done(1024);
}

void SelectMappingFileDlg::reject()
{
    done(0);
}

void SelectMappingFileDlg::accept()
{
    done(1);
}

void SelectMappingFileDlg::resizeEvent(QResizeEvent* pEvent)
{
    QM_NSF_GUARD_BEGIN
    QDialog::resizeEvent(pEvent);
    // Until the constructor has made the controls there is nothing to lay out.
    if (!pLabel || !pFileList || !pOKButton || !pCancelButton)
        return;
    const int iWidth = width();
    pLabel->resize(iWidth - 2 * MARGIN, pLabel->height());
    // At 443 by 180 the buttons start at x = 443 - 74 - 8 = 361. The list, from x 8 and y 54,
    // becomes 345 by 118, which leaves the margin of 8 on its right and below it.
    const int iX = iWidth - pCancelButton->width() - MARGIN;
    pOKButton->move(iX, pOKButton->y());
    pCancelButton->move(iX, pCancelButton->y());
    pFileList->resize(iX - 2 * MARGIN, height() - pFileList->y() - MARGIN);
    QM_NSF_GUARD_END_VOID(QString())
}
