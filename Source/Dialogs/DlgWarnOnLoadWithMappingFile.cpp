/*
 * Builds a question of fixed size with two exclusive choices and two buttons, and ends with the
 * result of QDialog's own accept or reject. The choice is not copied anywhere. The caller reads it
 * through isOpenReadonlyChecked after the dialog has ended and while the dialog still exists.
 */
#include "Dialogs/DlgWarnOnLoadWithMappingFile.h"

#include "AppWin/AppWin.h"
#include "Functions/FitToTexts.h"
#include "Functions/Placed.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

DlgWarnOnLoadWithMappingFile::DlgWarnOnLoadWithMappingFile(QWidget*)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    // No busy cursor over a question.
    AppWin::endWait();
    setWindowTitle(tr("Loading Database..."));
    setFixedSize(372, 225);

    auto* pPicture = placed(new QLabel(this), 5, 7, 35, 36);
    pPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(35, 36));

    auto* pText = placed(
        new QLabel(tr("Shall the database be loaded in readonly mode?\n\nYou are loading with a mapping file. Saving "
                      "changes can change the functionality of the database. For example: An address book can "
                      "contain people mentioned in deny-access-groups. It may be critical to redefine these "
                      "people.\n\nIf you want to edit critical databases, please think about consistency and make a "
                      "backup copy first."),
                   this),
        51, 3, 313, 144);
    pText->setWordWrap(true);

    pReadonlyButton = placed(new QRadioButton(tr("Open readonly"), this), 51, 140, 315, 20);
    // Both radio buttons have the dialog as their parent, so Qt makes them exclusive: checking one
    // clears the other, and one of them stays checked.
    pReadonlyButton->setChecked(true);
    pRegularButton = placed(new QRadioButton(tr("Open in regular mode"), this), 51, 163, 315, 20);

    pOKButton = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this), 190, 192,
                       80, 25);
    // Enter must not confirm a question about data safety by accident.
    pOKButton->setDefault(false);
    // Push buttons in a QDialog are auto-default from the start, and Qt makes such a button the
    // default one when it gets the focus. Both buttons therefore have to give this up.
    pOKButton->setAutoDefault(false);
    pCancelButton = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this),
                           280, 192, 80, 25);
    pCancelButton->setAutoDefault(false);

    fitToTexts(this);

    connect(pOKButton, &QPushButton::clicked, this, &DlgWarnOnLoadWithMappingFile::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &DlgWarnOnLoadWithMappingFile::reject);
    QM_GUARD_END_VOID
}

bool DlgWarnOnLoadWithMappingFile::isOpenReadonlyChecked() const
{
    // Without the button the answer is false, the same as for regular mode.
    return pReadonlyButton && pReadonlyButton->isChecked();
}

void DlgWarnOnLoadWithMappingFile::accept()
{
    QDialog::accept();
}

void DlgWarnOnLoadWithMappingFile::reject()
{
    QDialog::reject();
}
