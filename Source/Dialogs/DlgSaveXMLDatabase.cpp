/*
 * Builds the dialog that asks for an XML file name, a title, an encoding and how pictures are
 * stored, and keeps those answers in its controls until the caller reads them through the getters.
 * The file name decides whether the dialog can be accepted: typing, browsing and setFileName()
 * each end in isUsableFileName(), which enables or disables the Save button, and accept() tests
 * the name once more. There is no layout; controls get fixed positions in the constructor and
 * resizeEvent() stretches or shifts them with the width. The window size is read from the settings
 * on construction and written back on destruction.
 */
#include "Dialogs/DlgSaveXMLDatabase.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Functions/Placed.h"
#include "MySettings/MySettings.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSettings>
#include <QStyle>

// Constructor and destructor both go through this key, so the size that is stored is the one found
// again next time.
QString DlgSaveXMLDatabase::sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgSaveXMLDatabase/size");
}

DlgSaveXMLDatabase::DlgSaveXMLDatabase(QWidget*, const QString& strFileName, const QStringList& strListDirs,
                                       const QString& strTitle, XML_ENCODING eEncoding, bool bEncodePictures,
                                       bool bCompressPictures)
    : QDialog(pAppWin), strListLastDirs(strListDirs)
{
    try
    {
        setObjectName(QStringLiteral("DlgSaveXMLDatabase"));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(tr("Save XML Database..."));
        setMinimumSize(200, 150);
        // The positions below are drawn for this size. It is also the fallback when no size has
        // been stored, so both places must change together.
        resize(400, 358);
        setSizeGripEnabled(true);

        pLabelIcon = placed(new QLabel(this), 10, 2, 53, 49);
        pLabelIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(53, 49));
        pLabelMessage = placed(new QLabel(QStringLiteral("<font color='darkblue'>") +
                                              tr("Please give an xml filename and a title to save this database:") +
                                              QStringLiteral("</font>"),
                                          this),
                               65, 2, 315, 42);
        pLabelMessage->setWordWrap(true);

        // The group boxes are siblings of the fields drawn inside them, not their parents. Each is
        // created before its fields because Qt stacks later siblings on top; a group box made
        // afterwards would cover them.
        pGroupTitle = placed(new QGroupBox(tr("Database title (optional):"), this), 5, 55, 390, 50);
        pEditTitle = placed(new QLineEdit(strTitle, this), 10, 80, 380, 20);

        pGroupFile = placed(new QGroupBox(tr("File:"), this), 5, 115, 390, 73);
        // A database that has no file yet is proposed one named after it.
        pEditFile = placed(new QLineEdit(strFileName.isEmpty() ? proposalFromTitle(strTitle) : strFileName, this),
                           10, 135, 380, 20);
        pButtonBrowse = placed(new QPushButton(tr("&Browse..."), this), 315, 160, 75, 23);

        pGroupEncoding = placed(new QGroupBox(tr("Encoding:"), this), 5, 195, 390, 125);
        pComboEncoding = placed(new QComboBox(this), 10, 215, 378, 20);
        // In the order of XML_ENCODING: the entry's index is the encoding.
        pComboEncoding->addItem(tr("UTF-8"));
        pComboEncoding->addItem(tr("UTF-16 (file size doubles)"));
        pComboEncoding->addItem(tr("Latin-1 / ISO-8859-1 (Western Europe, € sign may cause problems)"));
        pComboEncoding->addItem(tr("US-ASCII (No euro sign support)"));
        // An unknown encoding quietly selects UTF-8, the first entry. A value outside the
        // enumeration does the same but is logged, so the combo box starts with a valid entry
        // either way.
        switch (eEncoding)
        {
        case XML_ENCODING_UTF8:
        case XML_ENCODING_UTF16:
        case XML_ENCODING_ISO_8859_1:
        case XML_ENCODING_US_ASCII:
            pComboEncoding->setCurrentIndex(static_cast<int>(eEncoding));
            break;
        case XML_ENCODING_UNKNOWN:
            pComboEncoding->setCurrentIndex(0);
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled eDefEncoding: %1").arg(static_cast<int>(eEncoding)));
            pComboEncoding->setCurrentIndex(0);
            break;
        }
        pRadioEncode = placed(new QRadioButton(tr("Encode pictures into the xml file  (slow)"), this), 10, 245, 380, 20);
        pCheckCompress =
            placed(new QCheckBox(tr("Compress picture data (slow, appr. 5% smaller xml file)"), this), 20, 265, 380, 20);
        pRadioSeparate =
            placed(new QRadioButton(tr("Save pictures separately, in a sub directory"), this), 10, 290, 380, 20);
        // The mark is set whatever the picture mode is, and only the enabled state further down
        // depends on the mode. The caller's compression setting thus survives while pictures are
        // saved separately.
        pCheckCompress->setChecked(bCompressPictures);
        // Both radio buttons have the dialog as parent, so Qt makes them exclusive: checking one
        // unchecks the other.
        if (bEncodePictures)
            pRadioEncode->setChecked(true);
        else
            pRadioSeparate->setChecked(true);
        // Has to be set here, because setChecked() does not emit clicked() and
        // radioButtonClickHdl() therefore does not run for the initial choice.
        pCheckCompress->setEnabled(bEncodePictures);

        pButtonSave = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&Save"), this),
                             201, 327, 75, 23);
        pButtonCancel =
            placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this), 315,
                   327, 75, 23);
        // Nothing to save under until a name is typed or chosen.
        pButtonSave->setEnabled(isUsableFileName(pEditFile->text()));

        // A stored value that cannot be read as a size becomes an invalid QSize of -1 x -1. The
        // test then skips it and the size set at the start remains.
        const QSize aSize = QSettings().value(sizeKey(), QSize(400, 358)).toSize();
        if (aSize.width() >= 0 && aSize.height() >= 0)
            resize(aSize);

        connect(pRadioEncode, &QRadioButton::clicked, this, &DlgSaveXMLDatabase::radioButtonClickHdl);
        connect(pRadioSeparate, &QRadioButton::clicked, this, &DlgSaveXMLDatabase::radioButtonClickHdl);
        connect(pButtonBrowse, &QPushButton::clicked, this, &DlgSaveXMLDatabase::browseHdl);
        connect(pButtonSave, &QPushButton::clicked, this, &DlgSaveXMLDatabase::accept);
        connect(pButtonCancel, &QPushButton::clicked, this, &DlgSaveXMLDatabase::reject);
        // textEdited() is emitted for the user's typing but not for setText(). Code that sets the
        // name itself must therefore refresh the Save button too, as setFileName() and browseHdl()
        // do.
        connect(pEditFile, &QLineEdit::textEdited, this, &DlgSaveXMLDatabase::modifiedHdl);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Stores the size however the dialog was closed, including after Cancel. The exception is caught
// here because one leaving a destructor would end the program.
DlgSaveXMLDatabase::~DlgSaveXMLDatabase()
{
    try
    {
        QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

QString DlgSaveXMLDatabase::proposalFromTitle(const QString& strTitle)
{
    QM_GUARD_BEGIN
    // A title is set by others (a Notes title): it never names a path.
    // Directory separators, ':' and control characters become '_', and
    // leading dots go (no hidden file, no "." or "..").
    static const QString strSeparators = QStringLiteral("/\\:");
    // Characters are replaced one for one, so "Sales/North: 2" becomes "Sales_North_ 2" and the
    // proposal is "Sales_North_ 2.xml". A tab counts as a control character and becomes '_' before
    // trimming could remove it.
    QString strPlain;
    strPlain.reserve(strTitle.length());
    for (const QChar cChar : strTitle)
        strPlain.append(cChar.unicode() < 32 || cChar.unicode() == 127 || strSeparators.contains(cChar)
                            ? QLatin1Char('_')
                            : cChar);
    // Trimming comes first so that a dot behind leading blanks reaches the front, where the next
    // step removes it.
    strPlain = strPlain.trimmed();
    Functions::eraseLeadingChars(&strPlain, QLatin1Char('.'), QLatin1Char(' '));
    // Removing the dots can bring white space to the front, hence the second trim.
    strPlain = strPlain.trimmed();
    // A title such as "..." leaves nothing. The empty result is not given an extension, so the
    // file field stays empty and the Save button starts disabled.
    if (strPlain.isEmpty())
        return QString();
    return strPlain + QStringLiteral(".xml");
    QM_GUARD_END(QString())
}

// Looks at the text alone and does not touch the disk. Only the part behind the last separator
// counts: "data/" has none and "data/.xml" has just the extension, so both are refused, while
// "data/a.xml" passes.
bool DlgSaveXMLDatabase::isUsableFileName(const QString& strFileName)
{
    QM_GUARD_BEGIN
    QString strName = strFileName.trimmed();
    // Makes both kinds of separator equal, so that one section() call finds the last part of
    // "C:\data\a.xml" as well as of "data/a.xml".
    strName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString strFilePart = strName.section(QLatin1Char('/'), -1);
    return !strFilePart.isEmpty() && strFilePart.compare(QLatin1String(".xml"), Qt::CaseInsensitive) != 0;
    QM_GUARD_END(false)
}

// Returns the text as it stands in the field; no extension is added to a typed name.
QString DlgSaveXMLDatabase::getFileName() const
{
    QM_GUARD_BEGIN
    return pEditFile->text();
    QM_GUARD_END(QString())
}

QString DlgSaveXMLDatabase::getTitle() const
{
    QM_GUARD_BEGIN
    return pEditTitle->text();
    QM_GUARD_END(QString())
}

// Reverses the constructor's mapping from encoding to entry. With no entry selected the index is
// -1, which is logged and answered with UTF-8.
XML_ENCODING DlgSaveXMLDatabase::getXMLEncoding() const
{
    QM_GUARD_BEGIN
    const int iIndex = pComboEncoding->currentIndex();
    switch (iIndex)
    {
    case XML_ENCODING_UTF8:
    case XML_ENCODING_UTF16:
    case XML_ENCODING_ISO_8859_1:
    case XML_ENCODING_US_ASCII:
        return static_cast<XML_ENCODING>(iIndex);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled combo box entry: %1").arg(iIndex));
        return XML_ENCODING_UTF8;
    }
    QM_GUARD_END(XML_ENCODING_UTF8)
}

bool DlgSaveXMLDatabase::isEncodePicturesIntoXMLFile() const
{
    QM_GUARD_BEGIN
    return pRadioEncode->isChecked();
    QM_GUARD_END(false)
}

bool DlgSaveXMLDatabase::isCompressPictureData() const
{
    QM_GUARD_BEGIN
    return pCheckCompress->isChecked();
    QM_GUARD_END(false)
}

void DlgSaveXMLDatabase::setFileName(const QString& strFileName)
{
    QM_GUARD_BEGIN
    pEditFile->setText(strFileName);
    // setText() does not emit textEdited(), so the handler is called directly to bring the Save
    // button in line with the new name.
    modifiedHdl(strFileName);
    QM_GUARD_END_VOID
}

void DlgSaveXMLDatabase::accept()
{
    // Return must not pass the disabled "&Save" button.
    if (!isUsableFileName(getFileName()))
        return;
    QDialog::accept();
}

void DlgSaveXMLDatabase::reject()
{
    QDialog::reject();
}

void DlgSaveXMLDatabase::browseHdl()
{
    QM_GUARD_BEGIN
    QString strName = pEditFile->text();
    // Proposes the current name with the extension added if it is missing, in any letter case:
    // "Staff" is offered as "Staff.xml", "Staff.XML" stays as it is.
    if (!strName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        strName += QStringLiteral(".xml");
    QFileDialog aFileDialog(this, tr("Save As:"), QString(), tr("XML files (*.xml)"));
    aFileDialog.setViewMode(QFileDialog::Detail);
    // The file dialog asks before an existing file is replaced.
    aFileDialog.setAcceptMode(QFileDialog::AcceptSave);
    aFileDialog.selectFile(strName);
    // A shorter list is not passed on, and the file dialog then keeps the history it has by
    // itself.
    if (strListLastDirs.count() >= 2)
        aFileDialog.setHistory(strListLastDirs);
    // Cancelling the file dialog leaves the name, the button and the remembered directories
    // untouched.
    if (aFileDialog.exec() != QDialog::Accepted || aFileDialog.selectedFiles().isEmpty())
        return;
    const QString strChosen = aFileDialog.selectedFiles().first();
    // The directory is remembered as soon as a file is chosen, even if this dialog is cancelled
    // afterwards.
    if (!strChosen.isEmpty())
        MySettings().addXMLExportDir(QFileInfo(strChosen).absolutePath());
    pEditFile->setText(strChosen);
    // Needed after setText(), which does not trigger modifiedHdl().
    pButtonSave->setEnabled(isUsableFileName(strChosen));
    if (!strChosen.isEmpty())
        pButtonSave->setFocus();
    setFocus();
    QM_GUARD_END_VOID
}

// Judges the text it is handed instead of reading the field, so the caller must pass what the
// field now holds.
void DlgSaveXMLDatabase::modifiedHdl(const QString& rString)
{
    QM_GUARD_BEGIN
    pButtonSave->setEnabled(isUsableFileName(rString));
    QM_GUARD_END_VOID
}

void DlgSaveXMLDatabase::radioButtonClickHdl()
{
    QM_GUARD_BEGIN
    // The check mark stays while the box is disabled: the caller still reads it.
    if (pRadioEncode->isChecked())
        pCheckCompress->setEnabled(true);
    else if (pRadioSeparate->isChecked())
        pCheckCompress->setEnabled(false);
    else
        QM_LOG_WARN("Unsupported radio button.");
    QM_GUARD_END_VOID
}

// Follows the width only; heights and vertical positions stay. At a width of 500 the group boxes
// become 490 wide, the fields 480, Browse and Cancel move to x = 500 - 75 - 12 = 413, and Save to
// 413 - 10 - 75 = 328. Exceptions are caught here because Qt does not support them passing through
// its event handling.
void DlgSaveXMLDatabase::resizeEvent(QResizeEvent* pEvent)
{
    try
    {
        if (pEvent && pButtonBrowse)
        {
            const int iWidth = pEvent->size().width();
            for (QWidget* pBox : std::initializer_list<QWidget*>{pGroupTitle, pGroupFile, pGroupEncoding})
                pBox->resize(iWidth - 10, pBox->height());
            for (QWidget* pField : std::initializer_list<QWidget*>{pEditTitle, pEditFile, pComboEncoding})
                pField->resize(iWidth - 20, pField->height());
            const int iRightX = iWidth - pButtonBrowse->width() - 12;
            pButtonBrowse->move(iRightX, pButtonBrowse->y());
            // Cancel must move before Save, whose position is derived from Cancel's new one.
            pButtonCancel->move(iRightX, pButtonCancel->y());
            pButtonSave->move(pButtonCancel->x() - 10 - pButtonSave->width(), pButtonCancel->y());
        }
        QDialog::resizeEvent(pEvent);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}
