#pragma once
// The "IBM Notes" page of the application settings: the program directory,
// the data directory and the notes.ini file of the Notes client, stored in
// the settings group "Lotus Notes". The program directory also goes into
// this program's App Paths entry.

#include "PropertyBox/PropertyTab/PropertyTab.h"

class QGroupBox;
class QLabel;
class QPushButton;

class PropertyTabLotusNotes : public PropertyTab
{
    Q_OBJECT

public:
    explicit PropertyTabLotusNotes(PropertyBox* pPropertyBox);
    ~PropertyTabLotusNotes() override = default;

    bool apply() override;

    QLabel* getAppDirLabel() const { return pAppDirLabel; }
    QLabel* getDataDirLabel() const { return pDataDirLabel; }
    QLabel* getIniFileLabel() const { return pIniFileLabel; }
    QPushButton* getAppDirButton() const { return pAppDirButton; }
    QPushButton* getDataDirButton() const { return pDataDirButton; }
    QPushButton* getIniFileButton() const { return pIniFileButton; }
    QPushButton* getAppDirDeleteButton() const { return pAppDirDelete; }
    QPushButton* getDataDirDeleteButton() const { return pDataDirDelete; }
    QPushButton* getIniFileDeleteButton() const { return pIniFileDelete; }

public slots:
    void browseNotesAppDirClickHdl();
    void browseNotesDataDirClickHdl();
    void browseNotesIniFileClickHdl();
    void clearNotesAppDirClickHdl();
    void clearNotesDataDirClickHdl();
    void clearNotesIniFileClickHdl();
    void changeHdl();

private:
    QPushButton* makeDeleteButton(const QString& strTip, int iY);
    // The directory chosen goes into the label and shows the Apply button.
    void chooseDirectory(QLabel* pLabel, const QString& strCaption, const QString& strStart);

    QString strAppDir;
    QString strDataDir;
    QString strIniFile;
    QGroupBox* pGroupBox = nullptr;
    QPushButton* pAppDirButton = nullptr;
    QLabel* pAppDirLabel = nullptr;
    QPushButton* pAppDirDelete = nullptr;
    QPushButton* pDataDirButton = nullptr;
    QLabel* pDataDirLabel = nullptr;
    QPushButton* pDataDirDelete = nullptr;
    QPushButton* pIniFileButton = nullptr;
    QLabel* pIniFileLabel = nullptr;
    QPushButton* pIniFileDelete = nullptr;
};
