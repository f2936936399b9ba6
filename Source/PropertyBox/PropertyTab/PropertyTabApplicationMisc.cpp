/*
 * Lets the user edit a handful of settings in widgets and writes them to MySettings only on apply.
 * The constructor places the controls at fixed coordinates, fills them from the store and connects
 * the signals last, so that filling them does not run the handlers through signals. The handlers
 * change widgets at most and report the change through showApplyButton; apply then acts only if
 * the page is dirty. The search address has a second condition, the modified flag of its line
 * edit, which setText clears and setPreset therefore sets again.
 */
#include "PropertyBox/PropertyTab/PropertyTabApplicationMisc.h"

#include "Functions/Functions.h"
#include "MySettings/MySettings.h"
#include "PropertyBox/PictureSearch.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

using PropertyTabControls::placed;

namespace
{
// Common resource prefix; what is appended to it must start with a slash.
const QString strImages = QStringLiteral(":/images/win");

// The label belongs to pParent. A picture that cannot be loaded gives a null pixmap, so the label
// just stays empty and nothing is logged.
QLabel* pictureLabel(QWidget* pParent, const QString& strPicture, const QRect& aRect)
{
    QLabel* pLabel = placed(new QLabel(pParent), aRect);
    pLabel->setPixmap(QPixmap(strImages + strPicture));
    return pLabel;
}
} // namespace

PropertyTabApplicationMisc::PropertyTabApplicationMisc(PropertyBox* pPropertyBox) : PropertyTab(pPropertyBox, 350)
{
    QM_GUARD_BEGIN
    resize(427, 350);
    // Stays set until the controls are filled and connected, because the call of searchSiteEditHdl
    // below ends in changeHdl although the user has changed nothing.
    bIgnoreChanges = true;
    placed(new QGroupBox(tr("Help file:"), this), QRect(35, 5, 382, 64));
    pEditHelpPath = PropertyTabControls::lineEdit(this, QRect(42, 17, 370, 20));
    pEditHelpTitle = PropertyTabControls::lineEdit(this, QRect(42, 40, 266, 20));
    pButtonBrowse = PropertyTabControls::button(this, tr("&Browse..."), QRect(312, 39, 80, 22));
    pButtonClearHelp = PropertyTabControls::button(this, QString(), QRect(395, 40, 18, 20));
    pButtonClearHelp->setIcon(QIcon(strImages + QStringLiteral("/Menu-Edit/Resources/EditDelete.png")));
    pButtonClearHelp->setStatusTip(tr("Delete help file entry"));
    pButtonClearHelp->setToolTip(tr("Delete help file entry"));
    pictureLabel(this, QStringLiteral("/dialogs/Resources/Help21x21.png"), QRect(6, 4, 34, 34));

    placed(new QGroupBox(tr("Website for searching pictures:"), this), QRect(35, 80, 382, 64));
    pEditSearchSite = PropertyTabControls::lineEdit(this, QRect(42, 95, 370, 20));
    pEditSearchSite->setStatusTip(tr("Use %NAME% as a placeholder for the item to be searched"));
    pEditSearchSite->setToolTip(tr("Use %NAME% as a placeholder for the item to be searched"));
    // Created empty; searchSiteEditHdl sets or clears the picture to suit the address.
    pLabelSearchLogo = placed(new QLabel(this), QRect(0, 101, 34, 20));
    pButtonGoogle = PropertyTabControls::button(this, tr("Set &google"), QRect(42, 117, 100, 22));
    pButtonBing = PropertyTabControls::button(this, tr("Set &bing"), QRect(148, 117, 100, 22));

    placed(new QGroupBox(tr("Deleting"), this), QRect(35, 158, 382, 41));
    pCheckBoxAskBeforeDeleting =
        placed(new QCheckBox(tr("Ask before deleting something"), this), QRect(42, 176, 366, 16));
    pictureLabel(this, QStringLiteral("/dialogs/Resources/Trashcan23x23.png"), QRect(6, 158, 34, 38));

    // The doubled ampersand shows as a single one; a lone one would mark a shortcut letter.
    placed(new QGroupBox(tr("Loading && saving pictures"), this), QRect(35, 213, 382, 135));
    pCheckBoxPictureMessages = placed(new QCheckBox(tr("Show a message if a picture type is not supported."), this),
                                      QRect(42, 231, 366, 16));
    pLabelPictureFormats = placed(new QLabel(this), QRect(42, 251, 371, 95));
    pLabelPictureFormats->setWordWrap(true);
    pLabelPictureFormats->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The group boxes are siblings of the controls they frame, not their parents. Lowering them
    // keeps a frame from lying over a control and taking its mouse clicks.
    for (QGroupBox* pBox : findChildren<QGroupBox*>())
        pBox->lower();

    MySettings aSettings;
    pCheckBoxPictureMessages->setChecked(aSettings.isShowPictureImportExportErrors());
    // The flag picks the direction: false lists the types for loading, true those for saving.
    // Passing both texts to one arg call fills %1 and %2 in a single pass, so a percent sign
    // inside the first list cannot be taken for a placeholder.
    pLabelPictureFormats->setText(
        tr("On your computer, these picture types can be loaded:\n%1.\n\nThese can be saved:\n%2")
            .arg(Functions::getAvailablePictureFileFilter(false), Functions::getAvailablePictureFileFilter(true)));
    pEditHelpTitle->setText(aSettings.getHelpFileTitle());
    pEditHelpPath->setText(aSettings.getHelpFilePath());
    pCheckBoxAskBeforeDeleting->setChecked(aSettings.isAskBeforeDeletion());
    const QString strSearchSite = aSettings.getPictureWebsiteSearchString();
    // Nothing stored: the search uses the first preset, shown greyed.
    if (strSearchSite.isEmpty())
        pEditSearchSite->setPlaceholderText(PictureSearch::getGooglePreset());
    pEditSearchSite->setText(strSearchSite);
    // The textChanged signal is not connected yet, so the logo has to be set by hand. With nothing
    // stored the text is empty and no logo appears, even though the placeholder shows a preset.
    searchSiteEditHdl(strSearchSite);

    connect(pButtonBrowse, &QPushButton::clicked, this, &PropertyTabApplicationMisc::browseHelpFileClickHdl);
    connect(pButtonClearHelp, &QPushButton::clicked, this, &PropertyTabApplicationMisc::clearHelpFileClickHdl);
    connect(pCheckBoxAskBeforeDeleting, &QCheckBox::clicked, this, &PropertyTabApplicationMisc::changeHdl);
    connect(pCheckBoxPictureMessages, &QCheckBox::clicked, this, &PropertyTabApplicationMisc::changeHdl);
    // Uses textChanged, not textEdited, because the logo must also follow a text set by setPreset.
    connect(pEditSearchSite, &QLineEdit::textChanged, this, &PropertyTabApplicationMisc::searchSiteEditHdl);
    connect(pButtonGoogle, &QPushButton::clicked, this, &PropertyTabApplicationMisc::setGoogleHdl);
    connect(pButtonBing, &QPushButton::clicked, this, &PropertyTabApplicationMisc::setBingHdl);
    // A help database typed by hand is a change like any other.
    connect(pEditHelpPath, &QLineEdit::textEdited, this, &PropertyTabApplicationMisc::changeHdl);
    connect(pEditHelpTitle, &QLineEdit::textEdited, this, &PropertyTabApplicationMisc::changeHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

void PropertyTabApplicationMisc::changeHdl()
{
    showApplyButton(true);
}

// The two strings go in as the current values and come back as the chosen ones. When the chooser
// is cancelled, the fields keep their text and the page is not marked as changed.
void PropertyTabApplicationMisc::browseHelpFileClickHdl()
{
    QM_GUARD_BEGIN
    QString strPath = pEditHelpPath->text();
    QString strTitle = pEditHelpTitle->text();
    if (!chooseHelpDatabase(strPath, strTitle))
        return;
    pEditHelpPath->setText(strPath);
    // A Notes title may run over several lines; the first one names it.
    QString strFirstLine = strTitle.section(QLatin1Char('\n'), 0, 0);
    // Cutting at the line feed leaves the carriage return of a CR LF pair: "Help\r\nMore" gives
    // "Help\r" first and "Help" after the chop.
    if (strFirstLine.endsWith(QLatin1Char('\r')))
        strFirstLine.chop(1);
    pEditHelpTitle->setText(strFirstLine);
    // The edits are connected through textEdited, which setText does not emit, so the change has
    // to be reported here.
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabApplicationMisc::clearHelpFileClickHdl()
{
    QM_GUARD_BEGIN
    pEditHelpPath->clear();
    pEditHelpTitle->clear();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Picks the logo by a case-insensitive search in the whole address. "google" is tested first, so
// an address containing both words gets that logo.
void PropertyTabApplicationMisc::searchSiteEditHdl(const QString& rString)
{
    QM_GUARD_BEGIN
    QString strLogo;
    if (rString.contains(QLatin1String("google"), Qt::CaseInsensitive))
        strLogo = strImages + QStringLiteral("/Resources/google_logo.png");
    else if (rString.contains(QLatin1String("bing"), Qt::CaseInsensitive))
        strLogo = strImages + QStringLiteral("/Resources/bing_logo.png");
    QPixmap aLogo;
    // An address that matches neither word skips the load and logs nothing. It leaves the pixmap
    // null, just as a failed load does, and both cases clear the label below.
    if (!strLogo.isEmpty() && !aLogo.load(strLogo))
        QM_LOG_ERROR(QStringLiteral("Pixmap not loaded: ") + strLogo);
    if (aLogo.isNull())
        pLabelSearchLogo->clear();
    else
        pLabelSearchLogo->setPixmap(aLogo);
    changeHdl();
    QM_GUARD_END_VOID
}

// The order matters: setText clears the modified flag, so setModified has to follow it, or apply
// would not store the preset. The direct changeHdl call covers a text that already equals the
// preset, where setText emits no textChanged.
void PropertyTabApplicationMisc::setPreset(const QString& strAddress)
{
    pEditSearchSite->setText(strAddress);
    pEditSearchSite->setModified(true);
    changeHdl();
}

void PropertyTabApplicationMisc::setBingHdl()
{
    QM_GUARD_BEGIN
    setPreset(PictureSearch::getBingPreset());
    QM_GUARD_END_VOID
}

void PropertyTabApplicationMisc::setGoogleHdl()
{
    QM_GUARD_BEGIN
    setPreset(PictureSearch::getGooglePreset());
    QM_GUARD_END_VOID
}

// A page without changes counts as applied and writes nothing. Otherwise the values are written
// whether or not they differ from the stored ones, except for the search address.
bool PropertyTabApplicationMisc::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    MySettings aSettings;
    aSettings.setHelpFileTitle(pEditHelpTitle->text());
    aSettings.setHelpFilePath(pEditHelpPath->text());
    aSettings.setAskBeforeDeletion(pCheckBoxAskBeforeDeleting->isChecked());
    // Holds after typing or a preset button. If only a check box was changed, an address that is
    // merely displayed, or the greyed preset, is not written to the store.
    if (pEditSearchSite->isModified())
    {
        aSettings.setPictureSearchWebsite(pEditSearchSite->text());
        // Without this, later applies would write the address again although it had not been
        // edited since.
        pEditSearchSite->setModified(false);
    }
    aSettings.setShowPictureImportExportErrors(pCheckBoxPictureMessages->isChecked());
    resetDirty();
    return true;
    QM_GUARD_END(false)
}
