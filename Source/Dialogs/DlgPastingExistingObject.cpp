#include "Dialogs/DlgPastingExistingObject.h"

#include "AppWin/AppWin.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

DlgPastingExistingObject::DlgPastingExistingObject(QWidget*, const QString& strName, PASTING_OBJECT_TYPE eType)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), strProposedName(strName)
{
    QM_GUARD_BEGIN
    setObjectName(QStringLiteral("DlgPastingExistingObject"));
    setWindowTitle(tr("Pasting Objects"));
    setFixedSize(301, 131);

    QString strSentence;
    switch (eType)
    {
    case POT_DEPARTMENT:
        strSentence = tr("The following department already exists.");
        break;
    case POT_PERSON:
        strSentence = tr("This person already exists.");
        break;
    case POT_WORKGROUP:
        strSentence = tr("This workgroup already exists.");
        break;
    case POT_ROLE:
        strSentence = tr("This role already exists.");
        break;
    case POT_MATERIAL:
        strSentence = tr("This material resource already exists.");
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eMode: %1").arg(int(eType)));
        break;
    }

    pMessageLabel = new QLabel(this);
    pMessageLabel->setWordWrap(true);
    pMessageLabel->setGeometry(9, 7, 281, 59);
    if (!strSentence.isEmpty())
        pMessageLabel->setText(strSentence + QLatin1Char('\n') + tr("Please change the name or skip insertion:"));

    pNameEdit = new QLineEdit(strName, this);
    pNameEdit->setGeometry(9, 69, 280, 23);

    pDoNotInsertButton = new QPushButton(tr("Do &not insert"), this);
    pDoNotInsertButton->setGeometry(30, 102, 103, 23);
    pDoNotInsertButton->setAutoDefault(false);
    pInsertButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&Insert"), this);
    pInsertButton->setGeometry(168, 102, 103, 23);
    pInsertButton->setDefault(true);
    pInsertButton->setEnabled(false);

    connect(pNameEdit, &QLineEdit::textEdited, this, &DlgPastingExistingObject::modifiedHdl);
    connect(pInsertButton, &QPushButton::clicked, this, &DlgPastingExistingObject::accept);
    connect(pDoNotInsertButton, &QPushButton::clicked, this, &DlgPastingExistingObject::reject);
    pNameEdit->setFocus();
    QM_GUARD_END_VOID
}

QString DlgPastingExistingObject::getName() const
{
    return pNameEdit->text();
}

void DlgPastingExistingObject::modifiedHdl(const QString& rString)
{
    QM_GUARD_BEGIN
    pInsertButton->setEnabled(rString != strProposedName);
    QM_GUARD_END_VOID
}

void DlgPastingExistingObject::accept()
{
    QM_GUARD_BEGIN
    done(pNameEdit->text() != strProposedName ? QMessageBox::Ok : QMessageBox::Cancel);
    QM_GUARD_END_VOID
}

void DlgPastingExistingObject::reject()
{
    QM_GUARD_BEGIN
    done(QMessageBox::Cancel);
    QM_GUARD_END_VOID
}
