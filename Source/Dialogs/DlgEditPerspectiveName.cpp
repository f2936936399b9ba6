/*
 * Asks for one perspective name and closes with OK only when no other perspective in the
 * collection has it. The constructor builds the controls and calls editModifiedHdl once itself;
 * after that each edit by the user calls it, and it decides which button answers Enter. accept
 * reads the text through getName and checks it against pPerspectives, with pRenamed as the one
 * exception. The caller reads getName once the dialog has closed.
 */
#include "Dialogs/DlgEditPerspectiveName.h"

#include "AppWin/AppWin.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

DlgEditPerspectiveName::DlgEditPerspectiveName(QWidget*, const QString& strName, Perspectives* pNewPerspectives,
                                               Perspective* pNewRenamed)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pPerspectives(pNewPerspectives), pRenamed(pNewRenamed)
{
    QM_GUARD_BEGIN
    setFixedSize(304, 123);
    setWindowTitle(strName.isEmpty() ? tr("Create a Perspective") : tr("Rename Perspective"));
    // A caller that passes only the old name gets its perspective looked up here, so that
    // confirming the unchanged name is not refused as a duplicate.
    if (!pRenamed && pPerspectives && !strName.isEmpty())
        pRenamed = pPerspectives->getPerspectiveByDisplayName(strName);

    pPromptLabel = new QLabel(tr("Please enter a name under which the perspective shall be displayed:"), this);
    pPromptLabel->setGeometry(9, 7, 283, 59);
    pPromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pPromptLabel->setWordWrap(true);

    pNameEdit = new QLineEdit(strName, this);
    pNameEdit->setGeometry(9, 62, 283, 20);

    pCancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pCancelButton->setGeometry(115, 93, 80, 23);

    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pOKButton->setGeometry(212, 93, 80, 23);

    // Sets the start state by hand, because textEdited reports only what the user types. Both
    // buttons must exist by now, as the handler uses them unchecked.
    editModifiedHdl(strName);
    pNameEdit->setFocus();

    connect(pNameEdit, &QLineEdit::textEdited, this, &DlgEditPerspectiveName::editModifiedHdl);
    connect(pOKButton, &QPushButton::clicked, this, &DlgEditPerspectiveName::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &DlgEditPerspectiveName::reject);
    QM_GUARD_END_VOID
}

QString DlgEditPerspectiveName::getName() const
{
    return pNameEdit ? pNameEdit->text() : QString();
}

void DlgEditPerspectiveName::editModifiedHdl(const QString& rString)
{
    QM_GUARD_BEGIN
    const bool bHasName = !rString.isEmpty();
    pOKButton->setEnabled(bHasName);
    // Enter must never confirm an empty name: it cancels then.
    pOKButton->setDefault(bHasName);
    pCancelButton->setDefault(!bHasName);
    QM_GUARD_END_VOID
}

void DlgEditPerspectiveName::accept()
{
    QM_GUARD_BEGIN
    if (!pPerspectives)
    {
        done(QMessageBox::Ok);
        return;
    }
    // The name as typed, not trimmed.
    const QString strName = getName();
    if (pPerspectives->doesThisNameExist(strName, pRenamed))
    {
        Prompter::information(nullptr, QStringLiteral("Quillmont"), tr("There is already a perspective '%1'.").arg(strName),
                              QMessageBox::Ok);
        return;
    }
    // 1024 is neither QDialog::Accepted (1) nor Rejected (0), so QDialog emits finished but not
    // accepted or rejected; callers must compare with QMessageBox::Ok.
    done(QMessageBox::Ok);
    QM_GUARD_END_VOID
}
