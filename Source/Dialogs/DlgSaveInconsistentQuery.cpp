#include "Dialogs/DlgSaveInconsistentQuery.h"

#include "AppWin/AppWin.h"
#include "Functions/Placed.h"
#include "log4cxx/LogMacros.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

DlgSaveInconsistentQuery::DlgSaveInconsistentQuery(QWidget*, const QString& strTitle) : QDialog(pAppWin)
{
    try
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(tr("Saving Database"));
        setFixedSize(409, 215);

        pLabelIcon = placed(new QLabel(this), 7, 11, 46, 43);
        pLabelIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(46, 43));
        pLabelMessage = placed(
            new QLabel(tr("The consistency check found errors in database '%1'.\nDo you want to save it anyway?")
                           .arg(strTitle),
                       this),
            62, 10, 331, 75);
        pLabelMessage->setWordWrap(true);
        // The radio buttons lie on the dialog, the box only frames them.
        pGroupBox = placed(new QGroupBox(tr("Actions"), this), 11, 82, 296, 98);
        pRadioDoNotSave = placed(new QRadioButton(tr("Do &not save"), this), 27, 108, 273, 20);
        pRadioSave = placed(new QRadioButton(tr("&Save"), this), 27, 131, 273, 20);
        pRadioDetails = placed(new QRadioButton(tr("Show &details and save later"), this), 27, 154, 273, 20);
        pButtonOK = placed(new QPushButton(tr("&OK"), this), 27, 184, 73, 22);
        pButtonOK->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        pButtonOK->setDefault(true);
        pButtonOK->setEnabled(false);

        for (QRadioButton* pRadio : {pRadioDoNotSave, pRadioSave, pRadioDetails})
            connect(pRadio, &QRadioButton::toggled, this, &DlgSaveInconsistentQuery::radioClickedHdl);
        connect(pButtonOK, &QPushButton::clicked, this, &DlgSaveInconsistentQuery::accept);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

void DlgSaveInconsistentQuery::radioClickedHdl()
{
    QM_GUARD_BEGIN
    pButtonOK->setEnabled(true);
    QM_GUARD_END_VOID
}

void DlgSaveInconsistentQuery::accept()
{
    QM_GUARD_BEGIN
    if (pRadioDoNotSave->isChecked())
        done(QMessageBox::No);
    else if (pRadioSave->isChecked())
        done(QMessageBox::Yes);
    else if (pRadioDetails->isChecked())
        done(QMessageBox::Ok);
    QM_GUARD_END_VOID
}

void DlgSaveInconsistentQuery::reject()
{
    QM_GUARD_BEGIN
    done(QMessageBox::No);
    QM_GUARD_END_VOID
}
