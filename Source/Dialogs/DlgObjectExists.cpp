#include "Dialogs/DlgObjectExists.h"

#include "AppWin/AppWin.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

DlgObjectExists::DlgObjectExists(QWidget*, const QString& strMessage)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    setFixedSize(349, 151);
    setWindowTitle(tr("Pasting an Object"));

    pMessageLabel = new QLabel(strMessage, this);
    pMessageLabel->setWordWrap(true);
    pMessageLabel->setGeometry(12, 11, 322, 71);

    pConfirmAllBox = new QCheckBox(tr("&Confirm all messages for this insertion process"), this);
    pConfirmAllBox->setGeometry(14, 125, 322, 20);
    pConfirmAllBox->setChecked(false);

    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pOKButton->setGeometry(216, 85, 108, 23);
    pOKButton->setDefault(true);

    connect(pOKButton, &QPushButton::clicked, this, &DlgObjectExists::accept);
    QM_GUARD_END_VOID
}

bool DlgObjectExists::isConfirmAllChecked() const
{
    return pConfirmAllBox && pConfirmAllBox->isChecked();
}

void DlgObjectExists::report(const QString& strMessage, bool* pbAskAgain)
{
    QM_GUARD_BEGIN
    if (pbAskAgain && !*pbAskAgain)
        return;
    AppWin::endWait();
    DlgObjectExists aDialog(pAppWin, strMessage);
    aDialog.exec();
    if (pbAskAgain && aDialog.isConfirmAllChecked())
        *pbAskAgain = false;
    QM_GUARD_END_VOID
}

void DlgObjectExists::accept()
{
    QM_GUARD_BEGIN
    QDialog::accept();
    QM_GUARD_END_VOID
}
