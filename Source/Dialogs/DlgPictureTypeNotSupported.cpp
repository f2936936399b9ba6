#include "Dialogs/DlgPictureTypeNotSupported.h"

#include "Functions/Functions.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

DlgPictureTypeNotSupported::DlgPictureTypeNotSupported(QWidget* pParent, const QString& strFile,
                                                       const QPixmap& aPixmap, bool bSave)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    setFixedSize(450, 343);
    setWindowTitle(tr("Picture Type not Supported"));

    QLabel* pIconLabel = new QLabel(this);
    pIconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(46, 43));
    pIconLabel->setGeometry(5, 5, 46, 43);

    QString strMessage;
    if (bSave)
        strMessage = tr("The picture file\n'%1'\ncannot be saved because the file type is not supported.").arg(strFile) +
                     tr("\n\nCurrently these file types can be saved to disk:\n%1.")
                         .arg(Functions::getAvailablePictureFileFilter(true)) +
                     tr("\n\n(By default, at least bmp, gif, jpg, tif, mng, png, svg and tga should be listed.");
    else
        strMessage = tr("The picture file\n'%1'\ncannot be loaded because the file type is not supported.").arg(strFile) +
                     tr("\n\nCurrently these file types can be loaded:\n%1.")
                         .arg(Functions::getAvailablePictureFileFilter(false)) +
                     tr("\n\n(By default, at least bmp, gif, jpg, mng, svg, tga and tif should be listed.");
    strMessage += tr(" If not, please check your installation (the sub directory plugins -> imageformats) or "
                     "contact your administrator.)");
    if (!aPixmap.isNull())
        strMessage += tr("\n\nThis is the picture:");

    pMessageLabel = new QLabel(strMessage, this);
    pMessageLabel->setWordWrap(true);
    // Without a picture the text may use the picture's place too: the list
    // of types and the installation hint do not fit into 150 pixels.
    pMessageLabel->setGeometry(55, 5, 390, aPixmap.isNull() ? 303 : 150);
    pMessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    if (!aPixmap.isNull())
    {
        pPictureLabel = new QLabel(this);
        pPictureLabel->setPixmap(aPixmap.scaled(298, 150, Qt::KeepAspectRatio, Qt::FastTransformation));
        pPictureLabel->setGeometry(55, 160, 298, 150);
    }

    pDontShowAgainBox = new QCheckBox(tr("Do not show this warning again."), this);
    pDontShowAgainBox->setGeometry(15, 318, 380, 20);
    pDontShowAgainBox->setChecked(false);

    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pOKButton->setGeometry(375, 313, 70, 25);
    pOKButton->setDefault(true);
    connect(pOKButton, &QPushButton::clicked, this, &QDialog::accept);
    QM_GUARD_END_VOID
}

bool DlgPictureTypeNotSupported::isDontShowThisAgain() const
{
    QM_GUARD_BEGIN
    return pDontShowAgainBox && pDontShowAgainBox->isChecked();
    QM_GUARD_END(false)
}
