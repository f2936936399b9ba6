/*
 * Lets the user type or browse to a program directory and hands it back as plain text. The
 * constructor lays out two picture and text pairs, the path field and the buttons with the small
 * helpers above it, then connects them. Typing goes through modifiedHdl and choosing through
 * browseHdl; both keep the OK button in step with the path field. Nothing here tests whether the
 * directory exists or stores it, so the caller reads getPath after the dialog closes.
 */
#include "Dialogs/DlgGetLotusNotesAppPath.h"

#include "AppWin/AppWin.h"
#include "Functions/FitToTexts.h"
#include "Functions/Placed.h"
#include "log4cxx/LogMacros.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace
{
QLabel* pictureLabel(QWidget* pParent, QStyle::StandardPixmap ePixmap, int iX, int iY)
{
    auto* pLabel = placed(new QLabel(pParent), iX, iY, 32, 32);
    pLabel->setPixmap(pParent->style()->standardIcon(ePixmap).pixmap(32, 32));
    return pLabel;
}

QLabel* textLabel(QWidget* pParent, const QString& strText, int iX, int iY, int iWidth, int iHeight)
{
    auto* pLabel = placed(new QLabel(strText, pParent), iX, iY, iWidth, iHeight);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pLabel->setWordWrap(true);
    return pLabel;
}

// The shield marks a change of system settings; styles without one get
// the OK picture.
QIcon okIcon(const QStyle* pStyle)
{
    const QIcon aShield = pStyle->standardIcon(QStyle::SP_VistaShield);
    // A style can return an icon that is not null and still holds no picture, so the list of sizes
    // is tested as well.
    return aShield.isNull() || aShield.availableSizes().isEmpty() ? pStyle->standardIcon(QStyle::SP_DialogOkButton)
                                                                  : aShield;
}
} // namespace

DlgGetLotusNotesAppPath::DlgGetLotusNotesAppPath(QWidget*, const QString& strProposedDir)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Calling IBM Notes"));
    setFixedSize(350, 228);

    pictureLabel(this, QStyle::SP_MessageBoxWarning, 7, 5);
    textLabel(this,
              tr("IBM Notes cannot be found.\n\nIf IBM Notes or IBM Domino is installed on your computer, please "
                 "enter the path and restart this application:"),
              50, 15, 295, 65);
    pPathEdit = placed(new QLineEdit(strProposedDir, this), 50, 88, 295, 20);
    pBrowseButton = placed(new QPushButton(tr("&Browse..."), this), 274, 113, 71, 23);
    // Push buttons in a dialog are auto-default unless told otherwise and then take Enter while
    // they have the focus. Switching this off leaves Enter to OK.
    pBrowseButton->setAutoDefault(false);

    pictureLabel(this, QStyle::SP_MessageBoxInformation, 7, 153);
    textLabel(this, tr("IBM Notes paths can be set and changed in\nEdit -> Properties -> Application."), 50, 155, 295,
              36);

    pOKButton = placed(new QPushButton(okIcon(style()), tr("&OK"), this), 180, 200, 80, 23);
    pOKButton->setDefault(true);
    // Without a proposed directory OK starts disabled. It stays the default button, so Enter does
    // nothing until a path is there.
    pOKButton->setEnabled(!strProposedDir.isEmpty());
    pCancelButton = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this),
                           265, 200, 80, 23);
    pCancelButton->setAutoDefault(false);

    fitToTexts(this);

    connect(pBrowseButton, &QPushButton::clicked, this, &DlgGetLotusNotesAppPath::browseHdl);
    connect(pOKButton, &QPushButton::clicked, this, &DlgGetLotusNotesAppPath::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &DlgGetLotusNotesAppPath::reject);
    connect(pPathEdit, &QLineEdit::textEdited, this, &DlgGetLotusNotesAppPath::modifiedHdl);
    raise();
    setFocus();
    QM_GUARD_END_VOID
}

// Returns the field as it stands, also after a cancel, so the caller has to look at the result of
// exec first.
QString DlgGetLotusNotesAppPath::getPath() const
{
    return pPathEdit ? pPathEdit->text() : QString();
}

void DlgGetLotusNotesAppPath::accept()
{
    QDialog::accept();
}

void DlgGetLotusNotesAppPath::reject()
{
    QDialog::reject();
}

// The chooser opens one level above the typed path, because absolutePath drops the last component:
// for C:/Notes/Program it starts in C:/Notes. Cancelling leaves the field and the OK button as
// they were.
void DlgGetLotusNotesAppPath::browseHdl()
{
    QM_GUARD_BEGIN
    QFileDialog aChooser(this, tr("Select IBM Notes Application Directory:"),
                         QFileInfo(pPathEdit->text()).absolutePath());
    aChooser.setFileMode(QFileDialog::Directory);
    aChooser.setOption(QFileDialog::ShowDirsOnly, true);
    if (aChooser.exec() != QDialog::Accepted || aChooser.selectedFiles().isEmpty())
        return;
    // Qt reports paths with forward slashes; on Windows this turns C:/Notes into C:\Notes before
    // the user sees it.
    const QString strDir = QDir::toNativeSeparators(aChooser.selectedFiles().first());
    if (strDir.isEmpty())
        return;
    // setText does not emit textEdited, so modifiedHdl does not run and OK has to be enabled by
    // hand in the next step.
    pPathEdit->setText(strDir);
    pOKButton->setEnabled(true);
    pOKButton->setFocus();
    setFocus();
    QM_GUARD_END_VOID
}

void DlgGetLotusNotesAppPath::modifiedHdl(const QString& strText)
{
    QM_GUARD_BEGIN
    pOKButton->setEnabled(!strText.isEmpty());
    QM_GUARD_END_VOID
}
