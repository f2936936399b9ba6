#pragma once
// Asks where and how a database is written as an XML file: the file, the
// (optional) database title, the encoding, and whether pictures go inside
// the file (optionally compressed) or into the directory beside it. It
// saves nothing itself; the caller reads the answers back.

#include "DBInterfaces/XML/XMLInterface.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;

class DlgSaveXMLDatabase : public QDialog
{
    Q_OBJECT

public:
    // The parent is always the main window; the argument is not used.
    DlgSaveXMLDatabase(QWidget* pParent, const QString& strFileName, const QStringList& strListLastDirs,
                       const QString& strTitle, XML_ENCODING eEncoding, bool bEncodePictures,
                       bool bCompressPictures);
    ~DlgSaveXMLDatabase() override;

    QString getFileName() const;
    QString getTitle() const;
    XML_ENCODING getXMLEncoding() const;
    bool isEncodePicturesIntoXMLFile() const;
    // The check box's own state, also while pictures go beside the file.
    bool isCompressPictureData() const;

    // For callers that fill the dialog before showing it (and for tests).
    void setFileName(const QString& strFileName);

    // The controls, for tests that drive the dialog.
    QLineEdit* getFileEdit() const { return pEditFile; }
    QLineEdit* getTitleEdit() const { return pEditTitle; }
    QComboBox* getEncodingCombo() const { return pComboEncoding; }
    QRadioButton* getEncodeRadio() const { return pRadioEncode; }
    QRadioButton* getSeparateRadio() const { return pRadioSeparate; }
    QCheckBox* getCompressCheck() const { return pCheckCompress; }
    QPushButton* getBrowseButton() const { return pButtonBrowse; }
    QPushButton* getSaveButton() const { return pButtonSave; }
    QPushButton* getCancelButton() const { return pButtonCancel; }

    static QString sizeKey();
    // The name proposed for a database without a file: its title made a
    // plain file name, with ".xml"; empty when nothing of the title is left.
    static QString proposalFromTitle(const QString& strTitle);
    // Whether a name can be saved under: not empty, and more than ".xml".
    static bool isUsableFileName(const QString& strFileName);

public slots:
    void accept() override;
    void reject() override;

private slots:
    void browseHdl();
    void modifiedHdl(const QString& rString);
    void radioButtonClickHdl();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    QStringList strListLastDirs;
    QLabel* pLabelMessage = nullptr;        // The controls are children of the dialog.
    QLabel* pLabelIcon = nullptr;
    QGroupBox* pGroupTitle = nullptr;
    QLineEdit* pEditTitle = nullptr;
    QGroupBox* pGroupFile = nullptr;
    QLineEdit* pEditFile = nullptr;
    QPushButton* pButtonBrowse = nullptr;
    QGroupBox* pGroupEncoding = nullptr;
    QComboBox* pComboEncoding = nullptr;
    QRadioButton* pRadioEncode = nullptr;
    QCheckBox* pCheckCompress = nullptr;
    QRadioButton* pRadioSeparate = nullptr;
    QPushButton* pButtonSave = nullptr;
    QPushButton* pButtonCancel = nullptr;
};
