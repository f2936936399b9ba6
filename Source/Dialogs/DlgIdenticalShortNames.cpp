/*
 * Asks for replacement short names and returns them as a list. The constructor joins the taken
 * names with ';', shows them in the message and puts the same text into the field as a starting
 * point. The buttons only set the result code: accept and reject do not look at the text. The
 * caller tells the two apart by that code and then calls getShortNames, which turns the field back
 * into a list.
 */
#include "Dialogs/DlgIdenticalShortNames.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

DlgIdenticalShortNames::DlgIdenticalShortNames(QWidget*, const QStringList& strListShortNames,
                                               const QString& strOwner, const QString& strName)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    setObjectName(QStringLiteral("DlgIdenticalShortNames"));
    setWindowTitle(tr("Identical Short Names"));
    setFixedSize(308, 186);

    QLabel* pIconLabel = new QLabel(this);
    pIconLabel->setGeometry(2, 3, 42, 49);
    pIconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(42, 49));

    const QString strJoined = strListShortNames.join(QLatin1Char(';'));
    // The two-argument form of arg fills both places in one pass, so a '%2' inside a short name is
    // not taken for a placeholder.
    pMessageLabel =
        new QLabel(tr("The short name(s) '%1' have already been assigned to '%2'.").arg(strJoined, strOwner), this);
    pMessageLabel->setWordWrap(true);
    pMessageLabel->setGeometry(57, 8, 250, 77);
    pRequestLabel = new QLabel(tr("Please enter a different short name for '%1':").arg(strName), this);
    pRequestLabel->setWordWrap(true);
    pRequestLabel->setGeometry(9, 87, 299, 56);

    pShortNamesEdit = new QLineEdit(strJoined, this);
    pShortNamesEdit->setGeometry(9, 132, 140, 20);

    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pOKButton->setGeometry(234, 131, 71, 23);
    pOKButton->setDefault(true);
    pCancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pCancelButton->setGeometry(234, 160, 71, 23);
    pCancelButton->setAutoDefault(false);

    connect(pShortNamesEdit, &QLineEdit::textEdited, this, &DlgIdenticalShortNames::textEditedHdl);
    connect(pOKButton, &QPushButton::clicked, this, &DlgIdenticalShortNames::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &DlgIdenticalShortNames::reject);
    pShortNamesEdit->setFocus();
    QM_GUARD_END_VOID
}

QStringList DlgIdenticalShortNames::getShortNames() const
{
    QM_GUARD_BEGIN
    // An empty or blank part is no short name: an emptied field means none.
    QStringList strListShortNames = pShortNamesEdit->text().split(QLatin1Char(';'));
    // Trimming has to come before the removal, since a blank part only becomes empty by it: "ab;
    // cd; ;" splits into "ab", " cd", " " and "", and leaves "ab" and "cd".
    Functions::trim(&strListShortNames, QLatin1Char(' '));
    Functions::removeEmptyEntries(&strListShortNames);
    return strListShortNames;
    QM_GUARD_END(QStringList())
}

void DlgIdenticalShortNames::textEditedHdl(const QString&)
{
    QM_GUARD_BEGIN
    pOKButton->setEnabled(true);
    QM_GUARD_END_VOID
}

// Escape and the close button of the window end here too, through QDialog.
void DlgIdenticalShortNames::reject()
{
    QM_GUARD_BEGIN
    done(0);
    QM_GUARD_END_VOID
}

void DlgIdenticalShortNames::accept()
{
    // 65536, not QDialog::Accepted (1): a test for Accepted would miss it, and QDialog emits
    // finished without accepted.
    QM_GUARD_BEGIN
    done(QMessageBox::No);
    QM_GUARD_END_VOID
}
