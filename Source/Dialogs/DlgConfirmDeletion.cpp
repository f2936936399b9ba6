/*
 * Builds a small modal-style question with an icon, the caller's text and two buttons, and leaves
 * the answer to the standard accept and reject of QDialog. The constructor restores the last size
 * from the settings and the destructor stores it, both under the same key.
 */
#include "Dialogs/DlgConfirmDeletion.h"

#include "AppWin/AppWin.h"
#include "log4cxx/LogMacros.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

namespace
{
// Shared by constructor and destructor, so that the size is read from where it was written.
QString sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgConfirmDeletion/size");
}
} // namespace

DlgConfirmDeletion::DlgConfirmDeletion(QWidget*, const QString& strTitle, const QString& strText)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    setObjectName(QStringLiteral("DlgConfirmDeletion"));
    setWindowTitle(strTitle.isEmpty() ? tr("Confirm Deletion") : strTitle);
    pIconLabel = new QLabel(this);
    pIconLabel->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(20, 20));
    pTextLabel = new QLabel(strText, this);
    pTextLabel->setWordWrap(true);
    pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QHBoxLayout* pHorizontal = new QHBoxLayout;
    pHorizontal->addWidget(pIconLabel, 0, Qt::AlignTop);
    pHorizontal->addWidget(pTextLabel, 1, Qt::AlignLeft | Qt::AlignTop);
    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pCancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    QDialogButtonBox* pButtonBox = new QDialogButtonBox(Qt::Horizontal, this);
    pButtonBox->addButton(pOKButton, QDialogButtonBox::AcceptRole);
    pButtonBox->addButton(pCancelButton, QDialogButtonBox::RejectRole);
    // Without auto-default, the OK button does not become the default when it gets the focus, so
    // Return still means Cancel. The explicit default below also keeps the button box from
    // choosing its first accept button.
    pOKButton->setAutoDefault(false);
    pCancelButton->setDefault(true);
    connect(pButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QVBoxLayout* pVertical = new QVBoxLayout(this);
    pVertical->addLayout(pHorizontal);
    pVertical->addWidget(pButtonBox);
    setMinimumSize(200, 150);
    setSizeGripEnabled(true);
    // The stored size is raised to the minimum in each direction: the fallback of 250 x 120
    // becomes 250 x 150.
    resize(QSettings().value(sizeKey(), QSize(250, 120)).toSize().expandedTo(minimumSize()));
    QM_GUARD_END_VOID
}

// Saves the size however the dialog ended, cancelled or confirmed.
DlgConfirmDeletion::~DlgConfirmDeletion()
{
    QM_GUARD_BEGIN
    QSettings().setValue(sizeKey(), size());
    QM_GUARD_END_VOID
}
