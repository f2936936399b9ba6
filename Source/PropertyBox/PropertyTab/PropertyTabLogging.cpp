/*
 * Builds the settings page for logging, fills its controls from MySettings and writes them back on
 * apply. The constructor loads the stored values before it connects the signals, so loading does
 * not count as a change. After that the controls' change signals and the browse and default
 * buttons lead to changeHdl, which lights Apply and turns off the log button. A log level is
 * matched to its list entry by position in levelValues, and the file limit is shown one higher
 * than it is stored.
 */
#include "PropertyBox/PropertyTab/PropertyTabLogging.h"

#include "AppWin/AppWin.h"
#include "MySettings/MySettings.h"
#include "MySettings/SettingsKeys.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

#include <limits>

using PropertyTabControls::placed;

namespace
{
// Must stay the position of iInfoLevel in levelValues: counted from 0, 20000 comes after the
// maximum, 50000, 40000 and 30000, so it is entry 4.
const int iInfoEntry = 4;
const int iInfoLevel = 20000;
} // namespace

// The position in this list is the entry number in the level box, so the order must match the
// texts added in the constructor: entry 3, "3 Warnings", stands for 30000. The two ends are the
// integer limits, the highest threshold letting nothing through and the lowest everything.
const QList<int>& PropertyTabLogging::levelValues()
{
    static const QList<int> listLevels{std::numeric_limits<int>::max(), 50000, 40000, 30000, iInfoLevel, 10000, 5000,
                                       std::numeric_limits<int>::min()};
    return listLevels;
}

// Works on a copy and replaces every occurrence. With a temporary directory of /tmp,
// "%temp%/a.log" becomes "/tmp/a.log"; a path without a placeholder comes back unchanged.
QString PropertyTabLogging::resolveTempPlaceholders(const QString& strFile)
{
    const QString strTemp = AppWin::getOSTempDir();
    QString strResolved = strFile;
    strResolved.replace(QStringLiteral("${TEMP}"), strTemp, Qt::CaseInsensitive);
    strResolved.replace(QStringLiteral("%TEMP%"), strTemp, Qt::CaseInsensitive);
    return strResolved;
}

QString PropertyTabLogging::getDefaultTargetFile()
{
    // The placeholder stays: logging resolves it when it starts.
    return QString::fromLatin1(SettingsKeys::DEFAULT_TARGET_FILE);
}

PropertyTabLogging::PropertyTabLogging(PropertyBox* pPropertyBox) : PropertyTab(pPropertyBox, 280)
{
    QM_GUARD_BEGIN
    resize(427, 280);
    // Makes changeHdl return at once while the page is built. It must be cleared at the end, or no
    // later change would light Apply.
    bIgnoreChanges = true;
    pRadioUsePropertiesFile = placed(new QRadioButton(tr("Use properties file:"), this), QRect(10, 3, 415, 20));
    pRadioCustomize = placed(new QRadioButton(tr("Customize:"), this), QRect(10, 78, 415, 20));
    auto* pGroup = new QButtonGroup(this);
    pGroup->addButton(pRadioUsePropertiesFile);
    pGroup->addButton(pRadioCustomize);
    pEditPropertiesFile = PropertyTabControls::lineEdit(this, QRect(30, 28, 313, 20));
    pButtonBrowsePropertiesFile = PropertyTabControls::button(this, tr("&Browse..."), QRect(348, 27, 70, 22));
    pButtonDefaultPropertiesFile = PropertyTabControls::button(this, tr("&Default"), QRect(348, 52, 70, 22));
    fitTextToWidth(PropertyTabControls::label(this, tr("Log level:"), QRect(30, 103, 50, 20)));
    pComboBoxLevel = placed(new QComboBox(this), QRect(84, 103, 262, 20));
    // The entries must exist before selectLevel runs below, since it picks one by number.
    pComboBoxLevel->addItems({tr("0 Nothing"), tr("1 Fatal errors only"), tr("2 Errors"), tr("3 Warnings"),
                              tr("4 Infos (recommended)"), tr("5 Debug"), tr("6 Trace"), tr("7 All messages")});
    fitTextToWidth(PropertyTabControls::label(this, tr("Target file:"), QRect(30, 129, 50, 20)));
    pEditTargetFile = PropertyTabControls::lineEdit(this, QRect(84, 129, 262, 20));
    pButtonBrowseTargetFile = PropertyTabControls::button(this, tr("&Browse..."), QRect(352, 128, 70, 22));
    pButtonDefaultTargetFile = PropertyTabControls::button(this, tr("&Default"), QRect(352, 153, 70, 22));
    PropertyTabControls::label(this, tr("Max file size:"), QRect(30, 179, 75, 20));
    pSpinBoxMaxSize = placed(new QSpinBox(this), QRect(110, 179, 65, 20));
    // The range has to be set before the value: a spin box ends at 99 by default and would cut a
    // larger stored size down to that.
    pSpinBoxMaxSize->setRange(0, std::numeric_limits<int>::max());
    PropertyTabControls::label(this, tr("KB"), QRect(179, 179, 20, 20));
    PropertyTabControls::label(this, tr("Max files:"), QRect(30, 204, 75, 20));
    pSpinBoxMaxFiles = placed(new QSpinBox(this), QRect(110, 204, 65, 20));
    // The lowest count is the log file alone. A stored index above 1999 shows as 2000 and is
    // written back as 1999 when the page is next applied with changes.
    pSpinBoxMaxFiles->setRange(1, 2000);
    pCheckBoxClearAtStart =
        placed(new QCheckBox(tr("Clear log file on application start"), this), QRect(30, 229, 397, 20));
    pButtonDefaultValues = PropertyTabControls::button(this, tr("- Default &values -"), QRect(30, 256, 160, 22));
    pButtonShowLog = PropertyTabControls::button(this, tr("Show current &log..."), QRect(220, 256, 160, 22));

    MySettings aSettings;
    if (aSettings.isLoggingUsePropertiesFile())
        pRadioUsePropertiesFile->setChecked(true);
    else
        pRadioCustomize->setChecked(true);
    pEditPropertiesFile->setText(aSettings.getLoggingPropertiesFile());
    selectLevel(aSettings.getLoggingLogLevel());
    pEditTargetFile->setText(aSettings.getLoggingTargetFile());
    pSpinBoxMaxSize->setValue(aSettings.getLoggingMaxTargetFileSize());
    // The log file itself counts as one of the files.
    pSpinBoxMaxFiles->setValue(aSettings.getLoggingMaxLogFileIndex() + 1);
    pCheckBoxClearAtStart->setChecked(aSettings.getLoggingIsClearLogFileOnApplicationStart());

    // setChecked does not emit clicked, so code that checks these buttons itself must call
    // changeHdl as well.
    connect(pRadioUsePropertiesFile, &QRadioButton::clicked, this, &PropertyTabLogging::changeHdl);
    connect(pRadioCustomize, &QRadioButton::clicked, this, &PropertyTabLogging::changeHdl);
    connect(pCheckBoxClearAtStart, &QCheckBox::clicked, this, &PropertyTabLogging::changeHdl);
    connect(pComboBoxLevel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PropertyTabLogging::changeHdl);
    connect(pEditTargetFile, &QLineEdit::textChanged, this, &PropertyTabLogging::changeHdl);
    // A properties file typed by hand is a change like any other.
    connect(pEditPropertiesFile, &QLineEdit::textEdited, this, &PropertyTabLogging::changeHdl);
    connect(pSpinBoxMaxSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &PropertyTabLogging::changeHdl);
    connect(pSpinBoxMaxFiles, QOverload<int>::of(&QSpinBox::valueChanged), this, &PropertyTabLogging::changeHdl);
    connect(pButtonBrowsePropertiesFile, &QPushButton::clicked, this,
            &PropertyTabLogging::browsePropertiesFileClickHdl);
    connect(pButtonDefaultPropertiesFile, &QPushButton::clicked, this,
            &PropertyTabLogging::defaultPropertiesFileClickHdl);
    connect(pButtonBrowseTargetFile, &QPushButton::clicked, this, &PropertyTabLogging::browseTargetFileClickHdl);
    connect(pButtonDefaultTargetFile, &QPushButton::clicked, this, &PropertyTabLogging::defaultTargetFileClickHdl);
    connect(pButtonShowLog, &QPushButton::clicked, this, &PropertyTabLogging::showCurrentLogHdl);
    connect(pButtonDefaultValues, &QPushButton::clicked, this, &PropertyTabLogging::defaultValuesClickHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

// Turns a stored level into its entry: 10000 is found at 5 and selects "5 Debug". A number that is
// not in the list, such as 12345, gives -1 and falls back to entry 4 with a warning in the log.
void PropertyTabLogging::selectLevel(int iLevel)
{
    int iEntry = levelValues().indexOf(iLevel);
    if (iEntry < 0)
    {
        QM_LOG_WARN(QStringLiteral("Unsupported log level: %1. Assuming LOG_LEVEL_INFO.").arg(iLevel));
        iEntry = iInfoEntry;
    }
    pComboBoxLevel->setCurrentIndex(iEntry);
}

// The reverse of selectLevel. A box without a selection has index -1, and the range check keeps
// that from reaching at(), which requires a valid position.
int PropertyTabLogging::getLogLevel() const
{
    const int iEntry = pComboBoxLevel->currentIndex();
    return iEntry >= 0 && iEntry < levelValues().count() ? levelValues().at(iEntry) : iInfoLevel;
}

// The log button stays off after apply too, as no method here turns it on again: the new settings
// count only from the next start.
void PropertyTabLogging::changeHdl()
{
    if (bIgnoreChanges)
        return;
    // The log on disk no longer matches what the page shows.
    pButtonShowLog->setEnabled(false);
    showApplyButton(true);
}

// Writes the fields of both choices, whichever radio button is checked, so the unused ones keep
// their contents too. A page without changes writes nothing and shows no restart message.
bool PropertyTabLogging::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    MySettings aSettings;
    aSettings.setLoggingUsePropertiesFile(pRadioUsePropertiesFile->isChecked());
    aSettings.setLoggingPropertiesFile(pEditPropertiesFile->text());
    aSettings.setLoggingLogLevel(getLogLevel());
    aSettings.setLoggingTargetFile(pEditTargetFile->text());
    aSettings.setLoggingMaxTargetFileSize(pSpinBoxMaxSize->value());
    // Back from a count of files to an index: 11 files shown are stored as 10, a single file as 0.
    aSettings.setLoggingMaxLogFileIndex(qMax(0, pSpinBoxMaxFiles->value() - 1));
    aSettings.setLoggingIsClearLogFileOnApplicationStart(pCheckBoxClearAtStart->isChecked());
    Prompter::information(this, tr("Restart Needed"),
                          tr("The new settings will take effect from the next time the application is started.\n- "
                             "To use them now, please restart the application."),
                          QMessageBox::Ok);
    resetDirty();
    return true;
    QM_GUARD_END(false)
}

void PropertyTabLogging::browsePropertiesFileClickHdl()
{
    QM_GUARD_BEGIN
    const QString strFile = Prompter::getOpenFileName(
        this, tr("Select Logging Properties File"), QCoreApplication::applicationDirPath(),
        tr("Log4cxx / log4j properties file (*.properties);;All files (*.*)"));
    if (strFile.isEmpty())
        return;
    // setText does not emit textEdited, the only signal connected for this field, so changeHdl has
    // to be called by hand.
    pEditPropertiesFile->setText(strFile);
    changeHdl();
    QM_GUARD_END_VOID
}

void PropertyTabLogging::defaultPropertiesFileClickHdl()
{
    QM_GUARD_BEGIN
    const QString strDefault = QString::fromLatin1(SettingsKeys::DEFAULT_PROPERTIES_FILE);
    // With the default already in place, leaving here keeps Apply and the log button as they are.
    if (pEditPropertiesFile->text() == strDefault)
        return;
    pEditPropertiesFile->setText(strDefault);
    changeHdl();
    QM_GUARD_END_VOID
}

void PropertyTabLogging::browseTargetFileClickHdl()
{
    QM_GUARD_BEGIN
    QString strStart = pEditTargetFile->text();
    // An empty field starts the dialog at the default file. Placeholders are resolved for the
    // dialog only, which needs a real path; the field itself changes only when a file is picked.
    if (strStart.isEmpty())
        strStart = getDefaultTargetFile();
    const QString strFile = Prompter::getSaveFileName(this, tr("Set Logging File"), resolveTempPlaceholders(strStart),
                                                      tr("Log file (*.log);;All files (*.*)"));
    if (strFile.isEmpty())
        return;
    pEditTargetFile->setText(strFile);
    changeHdl();
    QM_GUARD_END_VOID
}

void PropertyTabLogging::defaultTargetFileClickHdl()
{
    QM_GUARD_BEGIN
    if (pEditTargetFile->text() == getDefaultTargetFile())
        return;
    pEditTargetFile->setText(getDefaultTargetFile());
    changeHdl();
    QM_GUARD_END_VOID
}

// Resets the fields of both choices. The radio button, the properties file and the check box raise
// no connected signal when set from code, so changeHdl is called at the end; it lights Apply even
// if all values were already the defaults.
void PropertyTabLogging::defaultValuesClickHdl()
{
    QM_GUARD_BEGIN
    pRadioUsePropertiesFile->setChecked(true);
    pEditPropertiesFile->setText(QString::fromLatin1(SettingsKeys::DEFAULT_PROPERTIES_FILE));
    pComboBoxLevel->setCurrentIndex(iInfoEntry);
    pEditTargetFile->setText(getDefaultTargetFile());
    pSpinBoxMaxSize->setValue(SettingsKeys::DEFAULT_MAX_TARGET_FILE_SIZE);
    pSpinBoxMaxFiles->setValue(SettingsKeys::DEFAULT_MAX_LOG_FILE_INDEX + 1);
    pCheckBoxClearAtStart->setChecked(SettingsKeys::DEFAULT_CLEAR_LOG_FILE_ON_STARTUP);
    changeHdl();
    QM_GUARD_END_VOID
}

void PropertyTabLogging::showCurrentLogHdl()
{
    QM_GUARD_BEGIN
    QString strFile;
    if (pRadioUsePropertiesFile->isChecked())
    {
        // The file the running logging writes to; the user may pick one.
        if (pAppWin)
            strFile = pAppWin->getErrorLogFile(true);
        if (strFile.isEmpty())
            return;
    }
    else
    {
        // The field may hold a placeholder, which the file system does not know, so it is resolved
        // before the file is looked up.
        strFile = resolveTempPlaceholders(pEditTargetFile->text());
        if (strFile.isEmpty())
        {
            Prompter::information(this, tr("Showing Log File"), tr("There is no log file specified."),
                                  QMessageBox::Ok);
            return;
        }
    }
    const QFileInfo aFileInfo(strFile);
    // isFile is false for a missing file and for a directory, so both end in the message.
    if (!aFileInfo.isFile())
    {
        Prompter::information(this, tr("Log File Not Found"),
                              tr("The log file\n'%1'\ncannot be found.").arg(strFile), QMessageBox::Ok);
        return;
    }
    // A URL made from the local file: "file:///" before an absolute path
    // would give one slash too many where paths begin with one.
    Prompter::openUrl(QUrl::fromLocalFile(aFileInfo.absoluteFilePath()));
    QM_GUARD_END_VOID
}
