#include "Dialogs/DlgSaveXMLDatabase.h"

#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DlgSaveXMLDatabase::DlgSaveXMLDatabase(QWidget* pParent, const QString& strFileName, const QStringList& strListDirs,
                                       const QString& strTitle, XML_ENCODING eEncoding, bool bEncodePictures,
                                       bool bCompressPictures)
    : QDialog(pParent), strListLastDirs(strListDirs)
{
    setWindowTitle(tr("Saving Database..."));
    setObjectName(QStringLiteral("DlgSaveXMLDatabase"));

    pEditFileName = new QLineEdit(strFileName, this);
    QPushButton* pBrowse = new QPushButton(tr("&Browse..."), this);
    connect(pBrowse, &QPushButton::clicked, this, &DlgSaveXMLDatabase::browse);
    QHBoxLayout* pFileRow = new QHBoxLayout;
    pFileRow->addWidget(pEditFileName);
    pFileRow->addWidget(pBrowse);

    pEditTitle = new QLineEdit(strTitle, this);
    pComboEncoding = new QComboBox(this);
    // The names stand in the file's declaration.
    pComboEncoding->addItem(QStringLiteral("UTF-8"), XML_ENCODING_UTF8);
    pComboEncoding->addItem(QStringLiteral("UTF-16"), XML_ENCODING_UTF16);
    pComboEncoding->addItem(QStringLiteral("iso-8859-1"), XML_ENCODING_ISO_8859_1);
    pComboEncoding->addItem(QStringLiteral("US-ASCII"), XML_ENCODING_US_ASCII);
    setEncoding(eEncoding);
    pCheckEncode = new QCheckBox(tr("Keep &pictures inside the file"), this);
    pCheckCompress = new QCheckBox(tr("&Compress the pictures"), this);
    connect(pCheckEncode, &QCheckBox::toggled, this, &DlgSaveXMLDatabase::encodeToggled);
    pCheckEncode->setChecked(bEncodePictures);
    pCheckCompress->setChecked(bCompressPictures);
    encodeToggled(bEncodePictures);

    QFormLayout* pForm = new QFormLayout;
    pForm->addRow(tr("&File:"), pFileRow);
    pForm->addRow(tr("&Title:"), pEditTitle);
    pForm->addRow(tr("&Encoding:"), pComboEncoding);
    pForm->addRow(QString(), pCheckEncode);
    pForm->addRow(QString(), pCheckCompress);
    QDialogButtonBox* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QVBoxLayout* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pButtons);
}

QString DlgSaveXMLDatabase::getFileName() const
{
    return pEditFileName->text().trimmed();
}

QString DlgSaveXMLDatabase::getTitle() const
{
    return pEditTitle->text();
}

XML_ENCODING DlgSaveXMLDatabase::getEncoding() const
{
    return static_cast<XML_ENCODING>(pComboEncoding->currentData().toInt());
}

bool DlgSaveXMLDatabase::isEncodePictures() const
{
    return pCheckEncode->isChecked();
}

bool DlgSaveXMLDatabase::isCompressPictures() const
{
    return pCheckEncode->isChecked() && pCheckCompress->isChecked();
}

void DlgSaveXMLDatabase::setFileName(const QString& strFileName)
{
    pEditFileName->setText(strFileName);
}

void DlgSaveXMLDatabase::setTitle(const QString& strTitle)
{
    pEditTitle->setText(strTitle);
}

void DlgSaveXMLDatabase::setEncoding(XML_ENCODING eEncoding)
{
    const int iIndex = pComboEncoding->findData(static_cast<int>(eEncoding));
    if (iIndex < 0)
        QM_LOG_WARN(QStringLiteral("Unhandled eEncoding: %1").arg(static_cast<int>(eEncoding)));
    pComboEncoding->setCurrentIndex(iIndex < 0 ? 0 : iIndex);
}

void DlgSaveXMLDatabase::setEncodePictures(bool bEncode)
{
    pCheckEncode->setChecked(bEncode);
}

void DlgSaveXMLDatabase::setCompressPictures(bool bCompress)
{
    pCheckCompress->setChecked(bCompress);
}

void DlgSaveXMLDatabase::browse()
{
    QString strStart = getFileName();
    if (strStart.isEmpty() && !strListLastDirs.isEmpty())
        strStart = strListLastDirs.first();
    const QString strChosen =
        QFileDialog::getSaveFileName(this, tr("Saving Database..."), strStart, tr("XML files (*.xml)"), nullptr,
                                     QFileDialog::DontConfirmOverwrite);
    if (!strChosen.isEmpty())
        pEditFileName->setText(strChosen);
}

void DlgSaveXMLDatabase::encodeToggled(bool bEncode)
{
    pCheckCompress->setEnabled(bEncode);
}
