// The database chooser: construction, the mode, the layout, the keys and
// the slots of the list, the edit, Up and Browse.

#include "Dialogs/DlgSelectDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/NotesIniFile.h"
#include "DBInterfaces/NSF/NotesInterface.h"
#include "Dialogs/DlgGetLotusNotesAppPath.h"
#include "Dialogs/DlgSelectDBPaths.h"
#include "Functions/Placed.h"
#include "MySettings/MySettings.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>

using namespace DlgSelectDBPaths;

// Builds the database chooser around a Notes session of its own and turns clicks, typing and keys
// into changes of the shared strServer, strDirectory, strFileName and strTitle. The constructor
// makes the controls, starts the session, sets the mode, fills the list and connects the signals
// last, so that filling fires no slot. The slots keep the edit, the selected row and the OK button
// in step, and the "modified" flags of the edit and the server box tell okButtonClickHdl whether
// the user typed something or picked a row. chooseDatabase wraps construction, the bReady test,
// the run and the reading of the result. The static server and directory outlive one dialog and
// give the next one its start.
QString DlgSelectDB::strLastServer;
QString DlgSelectDB::strLastDirectory;
QList<DlgSelectDB::ListingEntry> DlgSelectDB::listSearchResult;

namespace
{
// The constructor reads and the destructor writes under this one key, "Windows/DlgSelectDB/size",
// so the two cannot drift apart.
QString sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgSelectDB/size");
}
} // namespace

// The ways out that set bReady to false leave a dialog that must not be run: its list is not
// filled and its signals are not connected. A caller therefore tests bReady before exec(), as
// chooseDatabase does.
DlgSelectDB::DlgSelectDB(QWidget* pParent, DB_PREDEFINED_TYPE eNewType, const QString& strFile,
                         const QString& strNewTitle)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), eType(eNewType)
{
    try
    {
        buildControls();
        // A failed start told earlier in this run is not told again: the
        // caller goes straight on without Notes. The session the program
        // runs with: a notes.ini of the command line holds for the chooser too.
        const bool bToldBefore = NotesInterface::isStartFailureReported();
        // The flag was read before this line, so that a failure of this very start cannot count as
        // one told earlier.
        pNotesInterface = new NotesInterface(sessionNotesIniFile());
        if (!pNotesInterface->isInitialized())
        {
            if (bToldBefore)
            {
                // The pointer is nulled because the destructor deletes it again, and deleting null
                // does nothing. bNotesUnavailable then lets chooseDatabase tell its caller that
                // Notes is missing, as opposed to a user who cancelled.
                delete pNotesInterface;
                pNotesInterface = nullptr;
                bNotesUnavailable = true;
                bReady = false;
                return;
            }
            startWithoutNotes();
            return;
        }
        applyMode();
        bFilling = true;
        pOKButton->setEnabled(false);
        // bLocal is derived from strServer, so the name must be set first. With nothing remembered
        // the name becomes "local" and bLocal true; a remembered "Srv1" gives false.
        strServer = strLastServer.isEmpty() ? QStringLiteral("local") : strLastServer;
        bLocal = isServerLocal();
        fillServerBox(false);
        if (!strFile.isEmpty())
        {
            // A file on a server gets the server put in front, because showThisFileSelected tells
            // the two cases apart by the "!!". With strServer "Srv1" and strFile "mail\a.nsf" it
            // receives "Srv1!!mail\a.nsf". When it cannot show the file, the plain server listing
            // takes its place.
            const QString strPath = bLocal ? strFile : strServer + QStringLiteral("!!") + strFile;
            if (!showThisFileSelected(strPath, strNewTitle))
                openServer();
        }
        else if (eType == DBP_HELPFILE)
        {
            // Without a given file the search for the help file starts in the program's own
            // directory, whatever server was used before. The static is overwritten as well, so
            // the next chooser of this run starts locally too.
            strLastServer = QStringLiteral("local");
            strServer = strLastServer;
            bLocal = true;
            setCurrentServerEntry(strServer);
            readDir(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
        }
        else
            openServer();
        bFilling = false;
        // The stored size replaces the one set by buildControls and applyMode. When nothing is
        // stored yet, size() is the default and the window stays as it is.
        resize(QSettings().value(sizeKey(), size()).toSize());
        pFileList->setFocus();
        // Connecting has to wait until the box and the list are filled: editTextChanged also fires
        // for text set by the program, and serverModifiedHdl would then empty strServer in the
        // middle of construction.
        connectSignals();
        status(QString());
    }
    catch (const std::exception& rException)
    {
        // bFilling is reset here too, since the exception may have skipped the reset above. bReady
        // false also keeps the destructor from storing the size of a half-built window.
        bFilling = false;
        bReady = false;
        status(QString());
        logFatalException(rException, "The database chooser could not be built.", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// The exception is caught inside, because one that leaves a destructor ends the program. The size
// is stored just for a dialog that was ready, so a failed start does not overwrite the size the
// user chose.
DlgSelectDB::~DlgSelectDB()
{
    try
    {
        delete pNotesInterface;
        pNotesInterface = nullptr;
        if (bReady)
            QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

bool DlgSelectDB::chooseDatabase(QWidget* pParent, DB_PREDEFINED_TYPE eType, QString* pstrPath, QString* pstrTitle,
                                 QString* pstrMappingFile, bool* pbNotesUnavailable, const QString& strFile,
                                 const QString& strTitle)
{
    QM_GUARD_BEGIN
    if (pbNotesUnavailable)
        *pbNotesUnavailable = false;
    // The dialog lives on the stack, so its Notes session ends when this method returns. The
    // result is copied out of it before that.
    DlgSelectDB aDlg(pParent, eType, strFile, strTitle);
    if (!aDlg.bReady)
    {
        if (pbNotesUnavailable)
            *pbNotesUnavailable = aDlg.bNotesUnavailable;
        return false;
    }
    const int iResult = aDlg.exec();
    // okButtonClickHdl ends with QMessageBox::Ok, while 1 is QDialog::Accepted, the result of a
    // plain accept(). Other values leave the caller's path, title and mapping file untouched.
    if (iResult != QMessageBox::Ok && iResult != 1)
        return false;
    if (pstrPath)
        *pstrPath = aDlg.getDatabaseFullFilePath();
    // The title may come from a row's text or from the database information. A title "Sales\nmore"
    // is handed back as "Sales".
    if (pstrTitle)
        *pstrTitle = aDlg.getTitle().section(QLatin1Char('\n'), 0, 0);
    if (pstrMappingFile)
        *pstrMappingFile = aDlg.getMappingFile();
    return true;
    QM_GUARD_END(false)
}

void DlgSelectDB::resetProcessValues()
{
    strLastServer.clear();
    strLastDirectory.clear();
    listSearchResult.clear();
}

void DlgSelectDB::buildControls()
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(400, 250);
    setSizeGripEnabled(true);
    aDatabaseIcon = QIcon(QStringLiteral(":/images/win") + QStringLiteral("/dialogs/Resources/Database23x14.png"));
    aFolderIcon = QFileIconProvider().icon(QFileIconProvider::Folder);

    // The numbers are the layout at the start. resizeEvent later takes the x of this label as its
    // margin and works out the other places from the window size.
    pLookInLabel = placed(new QLabel(tr("Look in:"), this), 14, 15, 57, 16);
    pServerBox = placed(new QComboBox(this), 65, 13, 189, 20);
    pServerBox->setEditable(true);
    pServerBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    pUpButton = placed(new QPushButton(this), 260, 13, 23, 21);
    pUpButton->setIcon(QIcon(QStringLiteral(":/images/win") + QStringLiteral("/dialogs/Resources/UpDir.png")));
    pFileList = placed(new QListWidget(this), 14, 44, 313, 159);
    pFileList->setAlternatingRowColors(true);
    pFileNameLabel = placed(new QLabel(tr("File name:"), this), 14, 200, 64, 16);
    pFileNameEdit = placed(new QLineEdit(this), 73, 197, 168, 20);
    pFileNameLabel->setBuddy(pFileNameEdit);
    pMappingSwitch = placed(new QCheckBox(tr("Use mapping &file"), this), 5, 226, 100, 20);
    pBrowseButton = placed(new QPushButton(tr("&Browse..."), this), 248, 195, 71, 25);
    pOKButton = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this), 331, 44,
                       74, 25);
    pOKButton->setDefault(true);
    // OK starts disabled, and the slots enable it once there is a server name, a file name or a
    // row to act on.
    pOKButton->setEnabled(false);
    pCancelButton = placed(
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this), 331, 77, 74, 25);
    resize(420, 255);
}

// strKindViewName is what switches the kind check on: isDBOfKind looks for this view, and
// dbFileSelected skips the check while the name is empty, as it is for the help file.
void DlgSelectDB::applyMode()
{
    switch (eType)
    {
    case DBP_ORGANIZATION_DB:
        setWindowTitle(tr("Open Database (nsf or xml)"));
        strKindViewName = QStringLiteral("(OrgaUnitsAll)");
        break;
    case DBP_ADDRESSBOOK:
        setWindowTitle(tr("Choose an IBM Notes Address Book"));
        strKindViewName = QStringLiteral("($People)");
        // The text is needed in this mode alone, because dbFileSelected refuses a database that is
        // no address book, while for the other checked kinds it offers a mapping file.
        strNotOfKindMessage = tr("The selected database is not an address book.");
        pMappingSwitch->hide();
        break;
    case DBP_HELPFILE:
        setWindowTitle(tr("Locating Helpfile"));
        pMappingSwitch->hide();
        break;
    case DBP_ORGANIZATION_DB_NO_MAPPING:
        setWindowTitle(tr("Open Database"));
        strKindViewName = QStringLiteral("(OrgaUnitsAll)");
        pMappingSwitch->hide();
        break;
    default:
        setWindowTitle(tr("Open Database (nsf or xml)"));
        resize(width(), height() - 25);
        break;
    }
}

void DlgSelectDB::connectSignals()
{
    // serverSelectHdl has two overloads, so the one for the index is named here. The one for a
    // string is called by okButtonClickHdl with a typed server name.
    connect(pServerBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            QOverload<int>::of(&DlgSelectDB::serverSelectHdl));
    connect(pServerBox, &QComboBox::editTextChanged, this, &DlgSelectDB::serverModifiedHdl);
    connect(pFileList, &QListWidget::itemSelectionChanged, this, &DlgSelectDB::filesSelectHdl);
    connect(pFileList, &QListWidget::itemDoubleClicked, this, &DlgSelectDB::filesDoubleClickHdl);
    connect(pCancelButton, &QPushButton::clicked, this, &DlgSelectDB::reject);
    connect(pOKButton, &QPushButton::clicked, this, &DlgSelectDB::okButtonClickHdl);
    connect(pUpButton, &QPushButton::clicked, this, &DlgSelectDB::upButtonHdl);
    connect(pBrowseButton, &QPushButton::clicked, this, &DlgSelectDB::browseButtonHdl);
    // textEdited fires for the user's typing but not for setText. With textChanged, the name that
    // filesSelectHdl writes would run fileNameModifiedHdl, which clears the selection just made.
    connect(pFileNameEdit, &QLineEdit::textEdited, this, &DlgSelectDB::fileNameModifiedHdl);
}

// Ends with a dialog that cannot be run even when the user names a directory: the directory is
// stored, and a new chooser has to be constructed to use it. bNotesUnavailable is set just when no
// directory was given, so a caller can tell the two outcomes apart.
void DlgSelectDB::startWithoutNotes()
{
    delete pNotesInterface;
    pNotesInterface = nullptr;
    status(QString());
    const QString strDir = askForLotusNotesApplicationDir();
    if (!strDir.isEmpty())
        DBInterface::storeLotusNotesAppDir(strDir, true);
    else
        bNotesUnavailable = true;
    bReady = false;
}

QString DlgSelectDB::askForLotusNotesApplicationDir()
{
    QM_GUARD_BEGIN
    AppWin::endWait();
    // The wait display is ended before this modal question. An empty result stands for a cancelled
    // question, and startWithoutNotes reads it that way.
    DlgGetLotusNotesAppPath aDlg(pAppWin, MySettings().getLotusNotesAppDir());
    const int iResult = aDlg.exec();
    if (iResult == QMessageBox::Ok || iResult == 1)
        return aDlg.getPath();
    return QString();
    QM_GUARD_END(QString())
}

void DlgSelectDB::status(const QString& strText)
{
    // An empty text ends the wait display, so a method that shows a text has to call
    // status(QString()) on its ways out, and before it opens a message box.
    if (strText.isEmpty())
        AppWin::endWait();
    else
        AppWin::showWait(strText);
}

bool DlgSelectDB::isServerLocal() const
{
    // Upper and lower case do not matter, so "Local" is local too. An empty name is not: after
    // serverModifiedHdl has emptied strServer this would give false, which is why dbFileSelected
    // tests for an empty server separately.
    return strServer.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0;
}

void DlgSelectDB::showSelectFailure()
{
    AppWin::endWait();
    Prompter::critical(this, tr("Select an IBM Notes Database"),
                       tr("An error happened while opening the selected database of directory.\n\nPlease verify that "
                          "you have sufficient access rights for this database or directory.\n\nIf you do have and "
                          "this error shows up again, please inform your system administrator."));
}

// ------------------------------------------------------------------ slots

void DlgSelectDB::serverModifiedHdl(const QString& rString)
{
    QM_GUARD_BEGIN
    strServer.clear();
    // The name belonged to the server shown before. Without the modified flag okButtonClickHdl
    // does not take the emptied edit for something typed.
    pFileNameEdit->clear();
    pFileNameEdit->setModified(false);
    {
        // The row's file name must not come back into the emptied edit.
        const QSignalBlocker aBlocker(pFileList);
        pFileList->clearSelection();
    }
    // The flag on the box notes that its text has not been opened yet. Nothing is read from the
    // server while the user types; okButtonClickHdl sees the flag, hands the text to
    // serverSelectHdl and clears it.
    pServerBox->setWindowModified(true);
    pOKButton->setEnabled(!rString.isEmpty());
    QM_GUARD_END_VOID
}

void DlgSelectDB::filesSelectHdl()
{
    try
    {
        pOKButton->setEnabled(true);
        const QList<QListWidgetItem*> listSelected = pFileList->selectedItems();
        // The row's text counts as a known title, and with one dbFileSelected accepts a database
        // that Notes cannot open at that moment.
        if (!listSelected.isEmpty())
            strTitle = listSelected.first()->text();
        // The current row is not the same as the selected row: clearSelection leaves it in place.
        // A slot run after clearing would therefore write the old name back, which is why the
        // typing slots block the list's signals while they clear.
        if (QListWidgetItem* pCurrent = pFileList->currentItem())
        {
            strFileName = pCurrent->data(ROLE_FILE_NAME).toString();
            pFileNameEdit->setText(strFileName);
        }
        // An unmodified edit sends okButtonClickHdl to the selected row instead of to the parsing
        // of typed text.
        pFileNameEdit->setModified(false);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        showSelectFailure();
    }
}

void DlgSelectDB::filesDoubleClickHdl(QListWidgetItem* pItem)
{
    try
    {
        if (!pItem)
        {
            QM_LOG_NULL(pItem);
            return;
        }
        // Title, name and edit are taken from the row first, so that OK acts on the row that was
        // clicked. For a directory OK lists it; for a database it runs the final check.
        filesSelectHdl();
        pFileNameEdit->setModified(false);
        okButtonClickHdl();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        showSelectFailure();
    }
}

void DlgSelectDB::checkBoxHdl()
{
    QM_GUARD_BEGIN
    if (!strServer.isEmpty())
        readDir(strDirectory);
    QM_GUARD_END_VOID
}

void DlgSelectDB::reject()
{
    QM_GUARD_BEGIN
    if (pAppWin)
        pAppWin->setFocus();
    // Cancel is neither Ok nor 1, so chooseDatabase returns false. Closing the window takes this
    // way too, since QDialog calls reject() for it.
    done(QMessageBox::Cancel);
    QM_GUARD_END_VOID
}

void DlgSelectDB::fileNameModifiedHdl(const QString& rString)
{
    QM_GUARD_BEGIN
    {
        // What the user types stays; the row of the current file must not
        // write its name over it.
        const QSignalBlocker aBlocker(pFileList);
        pFileList->clearSelection();
    }
    if (rString.isEmpty())
    {
        pOKButton->setEnabled(false);
        return;
    }
    // The current row is used below without a null test, so selectTitleBelongingToThisName has to
    // leave one set whenever it returns true.
    pOKButton->setEnabled(true);
    // The title follows the row the typed name selects: a name no row
    // lists has no title yet, and the row chosen before must not lend it
    // one (the final check takes a known title for a database it cannot
    // open).
    if (selectTitleBelongingToThisName(rString))
        strTitle = pFileList->currentItem()->text();
    else
        strTitle.clear();
    QM_GUARD_END_VOID
}

void DlgSelectDB::upButtonHdl()
{
    QM_GUARD_BEGIN
    const bool bHasSeparator = strDirectory.contains(QLatin1Char('/')) || strDirectory.contains(QLatin1Char('\\'));
    if (bHasSeparator)
    {
        // The work is done on a cleaned path with '/', so that doubled or trailing separators do
        // not count as a level of their own.
        const QString strClean = QDir::cleanPath(QDir::fromNativeSeparators(strDirectory));
        const bool bRoot = QDir(strClean).isRoot() || (hasDriveLetter(strClean) && strClean.size() <= 3);
        const QString strData = QDir::cleanPath(QDir::fromNativeSeparators(getNTSDataDirectory()));
        // Up ends at the root of a drive or file system, where "C:/" has 3 characters, and locally
        // also at the Notes data directory. A local directory outside the data directory can be
        // left upwards as far as the root.
        if (bRoot || (bLocal && strClean == strData))
            return;
        // Dropping the last part turns "C:/Notes/Data/mail" into "C:/Notes/Data". For "/home"
        // nothing would be left, so the root "/" is put in its place.
        const QString strParent = strClean.section(QLatin1Char('/'), 0, -2);
        strDirectory = QDir::toNativeSeparators(strParent.isEmpty() && strClean.startsWith(QLatin1Char('/'))
                                                    ? QStringLiteral("/")
                                                    : strParent);
    }
    else
        strDirectory.clear();
    // Paths on a server are relative to its data directory, which is the empty path. Going up from
    // "/mail" gives a lone separator, which is emptied here.
    if (!bLocal && strDirectory.size() == 1 && isSeparator(strDirectory.at(0)))
        strDirectory.clear();
    readDir(strDirectory);
    QM_GUARD_END_VOID
}

void DlgSelectDB::browseButtonHdl()
{
    QM_GUARD_BEGIN
    const QString strFilter = tr("IBM Notes / XML (*.ns? *.xml)") + QStringLiteral(";;") + tr("IBM Notes (*.ns?)") +
                              QStringLiteral(";;") + tr("XML files (*.xml)") + QStringLiteral(";;") +
                              tr("All files (*.*)");
    MySettings aSettings;
    QString strStart = aSettings.getLastXMLImportDir();
    if (strStart.isEmpty())
        strStart = strDirectory;
    const QString strFile = QDir::toNativeSeparators(
        Prompter::getOpenFileName(this, tr("Select Database or XML File"), strStart, strFilter));
    if (strFile.isEmpty())
        return;
    pFileNameEdit->setText(strFile);
    // setText resets the modified flag, so it is set afterwards. okButtonClickHdl then treats the
    // chosen path like a typed one.
    pFileNameEdit->setModified(true);
    strDirectory = QDir::toNativeSeparators(QFileInfo(strFile).absolutePath());
    // The directory is remembered for XML files alone; choosing a Notes database leaves the start
    // directory of the next browsing as it was.
    if (strFile.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        aSettings.addXMLImportDir(QFileInfo(strFile).absolutePath());
    pOKButton->setEnabled(true);
    QM_GUARD_END_VOID
}

// ------------------------------------------------------------------ keys and layout

void DlgSelectDB::selectRow(int iRow)
{
    QListWidgetItem* pRow = pFileList->item(iRow);
    if (!pRow)
        return;
    pFileList->clearSelection();
    pFileList->setCurrentItem(pRow);
    pRow->setSelected(true);
    // clearSelection can already have run the slot while the old row was still the current one.
    // The call is repeated once the current and the selected row agree, so that name and title
    // belong to the same row.
    filesSelectHdl();
    pOKButton->setEnabled(true);
}

void DlgSelectDB::keyPressEvent(QKeyEvent* pEvent)
{
    QM_GUARD_BEGIN
    const int iCount = pFileList->count();
    // Without a selection row 0 is the starting point, so Down selects row 1 and Up does nothing.
    int iRow = 0;
    const QList<QListWidgetItem*> listSelected = pFileList->selectedItems();
    if (!listSelected.isEmpty())
        iRow = pFileList->row(listSelected.first());
    const int iKey = pEvent->key();
    const bool bControl = pEvent->modifiers() & Qt::ControlModifier;
    int iNewRow = -1;
    switch (iKey)
    {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: okButtonClickHdl(); return;
    case Qt::Key_Up:
        if (iRow > 0)
            iNewRow = iRow - 1;
        break;
    case Qt::Key_Down:
        if (iRow < iCount - 1)
            iNewRow = iRow + 1;
        break;
    // A page is 7 rows: from row 10 PageUp goes to 3, from row 6 to 0. PageDown stops at the last
    // row, so row 5 of 9 rows leads to 8. In an empty list the new row is 0 or -1, and the range
    // test after the switch refuses both.
    case Qt::Key_PageUp: iNewRow = iRow > 6 ? iRow - 7 : 0; break;
    case Qt::Key_PageDown: iNewRow = qMin(iRow + 7, iCount - 1); break;
    case Qt::Key_Home:
        // Home and End move through the list together with Control alone; without it they go on to
        // QDialog.
        if (!bControl)
        {
            QDialog::keyPressEvent(pEvent);
            return;
        }
        iNewRow = 0;
        break;
    case Qt::Key_End:
        if (!bControl)
        {
            QDialog::keyPressEvent(pEvent);
            return;
        }
        iNewRow = iCount - 1;
        break;
    default: QDialog::keyPressEvent(pEvent); return;
    }
    if (iNewRow >= 0 && iNewRow < iCount)
        selectRow(iNewRow);
    QM_GUARD_END_VOID
}

void DlgSelectDB::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    const int m = pLookInLabel->x();
    const int iWidth = width();
    const int iHeight = height();
    // The order of these steps matters, as later places are read from controls already moved:
    // Cancel from OK, the label from the mapping switch, the list from OK and the label, Browse
    // from the list, the edit from Browse, the server box from Up.
    pOKButton->move(iWidth - pOKButton->width() - m, pOKButton->y());
    pCancelButton->move(pOKButton->x(), pOKButton->y() + pOKButton->height() + m);
    // The switch is placed even in the modes that hide it, because the file name row is measured
    // from its top edge.
    pMappingSwitch->setGeometry(m, iHeight - pMappingSwitch->height() - m, iWidth - m, pMappingSwitch->height());
    pFileNameLabel->move(m, pMappingSwitch->y() - pFileNameEdit->height() - m);
    // The list ends one margin left of OK. With m 14, a width of 420 and an OK button 74 wide, OK
    // stands at 332 and the list gets 332 - 28 = 304, from 14 to 318.
    pFileList->resize(pOKButton->x() - 2 * m, pFileNameLabel->y() - pFileList->y() - m);
    pBrowseButton->move(pFileList->x() + pFileList->width() - pBrowseButton->width(), pFileNameLabel->y() - 1);
    const int iEditX = pFileNameLabel->x() + pFileNameLabel->width() + m + 1;
    pFileNameEdit->setGeometry(iEditX, pFileNameLabel->y() - 1, pBrowseButton->x() - iEditX - m,
                               pFileNameEdit->height());
    pUpButton->move(pFileList->width() - 2 * m - pUpButton->width(), pUpButton->y());
    const int iBoxX = pLookInLabel->width() + m + 1;
    // Starting at the label's width + m + 1 with this width, the box ends m - 1 before the Up
    // button.
    pServerBox->setGeometry(iBoxX, pServerBox->y(), pUpButton->x() - 2 * m - pLookInLabel->width(),
                            pServerBox->height());
    QDialog::resizeEvent(pEvent);
    QM_GUARD_END_VOID
}
