#pragma once
// Asks where and how a database is written as an XML file: the file, the
// database title, the encoding, and whether pictures go inside the file
// (optionally compressed) or into the directory beside it.

#include "DBInterfaces/XML/XMLInterface.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;

class DlgSaveXMLDatabase : public QDialog
{
    Q_OBJECT

public:
    DlgSaveXMLDatabase(QWidget* pParent, const QString& strFileName, const QStringList& strListLastDirs,
                       const QString& strTitle, XML_ENCODING eEncoding, bool bEncodePictures,
                       bool bCompressPictures);

    QString getFileName() const;
    QString getTitle() const;
    XML_ENCODING getEncoding() const;
    bool isEncodePictures() const;
    bool isCompressPictures() const;

    void setFileName(const QString& strFileName);
    void setTitle(const QString& strTitle);
    void setEncoding(XML_ENCODING eEncoding);
    void setEncodePictures(bool bEncode);
    void setCompressPictures(bool bCompress);

private slots:
    void browse();
    void encodeToggled(bool bEncode);

private:
    QStringList strListLastDirs;
    QLineEdit* pEditFileName = nullptr;  // A child of the dialog.
    QLineEdit* pEditTitle = nullptr;     // A child of the dialog.
    QComboBox* pComboEncoding = nullptr; // A child of the dialog.
    QCheckBox* pCheckEncode = nullptr;   // A child of the dialog.
    QCheckBox* pCheckCompress = nullptr; // A child of the dialog.
};
