/*
 * Shows the name of a database and asks for a title, with OK enabled only while the title has
 * text. Both ways out set a QMessageBox code as the result, so callers compare with Ok or Cancel
 * and not with QDialog::Accepted.
 */
#include "Dialogs/DlgEditDatabaseTitle.h"

#include "Functions/Placed.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

DlgEditDatabaseTitle::DlgEditDatabaseTitle(QWidget* pParent, const QString& strDatabase)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Database Title"));
    setFixedSize(299, 166);
    // The label reaches from 8 down to 56, behind the edit at 28. Siblings created later lie on
    // top, so the edit must come after it.
    pDatabaseLabel = placed(new QLabel(tr("The database:"), this), 9, 8, 280, 48);
    pDatabaseLabel->setWordWrap(true);
    pDatabaseLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pDatabaseEdit = placed(new QLineEdit(strDatabase, this), 7, 28, 280, 20);
    pExplanationLabel = placed(
        new QLabel(tr("could not be accessed.\n\nDo you want to insert a title manually?"), this), 9, 54, 280, 44);
    pExplanationLabel->setWordWrap(true);
    pTitleEdit = placed(new QLineEdit(this), 7, 103, 280, 20);
    pTitleEdit->setMaxLength(32);
    pCancelButton = placed(
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this), 127, 134, 71, 23);
    pOKButton = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this), 216, 134,
                       71, 23);
    pOKButton->setEnabled(false);
    pOKButton->setDefault(true);
    pTitleEdit->setFocus();
    // textEdited reports typing only; a title set by code would leave OK disabled.
    connect(pTitleEdit, &QLineEdit::textEdited, this, &DlgEditDatabaseTitle::editModifiedHdl);
    connect(pOKButton, &QPushButton::clicked, this, &DlgEditDatabaseTitle::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &DlgEditDatabaseTitle::reject);
    QM_GUARD_END_VOID
}

QString DlgEditDatabaseTitle::getTitle() const
{
    return pTitleEdit->text();
}

void DlgEditDatabaseTitle::editModifiedHdl(const QString& strText)
{
    pOKButton->setEnabled(!strText.isEmpty());
}

void DlgEditDatabaseTitle::accept()
{
    // Return with an empty title must not pass the disabled OK button.
    if (pTitleEdit->text().isEmpty())
        return;
    // As 1024 is not QDialog::Accepted, finished is emitted but accepted is not.
    done(QMessageBox::Ok);
}

// Escape and the close box end here too, so getTitle is empty after each of these ways out.
void DlgEditDatabaseTitle::reject()
{
    pTitleEdit->clear();
    done(QMessageBox::Cancel);
}
