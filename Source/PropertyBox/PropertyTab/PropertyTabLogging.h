#pragma once
// The "&Logging" page of the application settings: how the log is set up
// at the next start, from a log4cxx properties file or from the settings of
// group "Logging" (level, target file, size, backups, clearing at start);
// and the current log file opened in the system's viewer.

#include "PropertyBox/PropertyTab/PropertyTab.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class PropertyTabLogging : public PropertyTab
{
    Q_OBJECT

public:
    explicit PropertyTabLogging(PropertyBox* pPropertyBox);

    bool apply() override;
    // The log4cxx level of the selected entry; info when none is selected.
    int getLogLevel() const;

    // The level entries' log4cxx levels, entry 0 ("0 Nothing") first.
    static const QList<int>& levelValues();
    // "${TEMP}" and "%TEMP%" (any case) replaced by the temporary directory.
    static QString resolveTempPlaceholders(const QString& strFile);
    static QString getDefaultTargetFile();

    QRadioButton* getUsePropertiesFileRadio() const { return pRadioUsePropertiesFile; }
    QRadioButton* getCustomizeRadio() const { return pRadioCustomize; }
    QLineEdit* getPropertiesFileEdit() const { return pEditPropertiesFile; }
    QPushButton* getBrowsePropertiesFileButton() const { return pButtonBrowsePropertiesFile; }
    QPushButton* getDefaultPropertiesFileButton() const { return pButtonDefaultPropertiesFile; }
    QComboBox* getLevelComboBox() const { return pComboBoxLevel; }
    QLineEdit* getTargetFileEdit() const { return pEditTargetFile; }
    QPushButton* getBrowseTargetFileButton() const { return pButtonBrowseTargetFile; }
    QPushButton* getDefaultTargetFileButton() const { return pButtonDefaultTargetFile; }
    QSpinBox* getMaxSizeSpinBox() const { return pSpinBoxMaxSize; }
    QSpinBox* getMaxFilesSpinBox() const { return pSpinBoxMaxFiles; }
    QCheckBox* getClearAtStartCheckBox() const { return pCheckBoxClearAtStart; }
    QPushButton* getDefaultValuesButton() const { return pButtonDefaultValues; }
    QPushButton* getShowLogButton() const { return pButtonShowLog; }

public slots:
    void changeHdl();
    void browsePropertiesFileClickHdl();
    void defaultPropertiesFileClickHdl();
    void browseTargetFileClickHdl();
    void defaultTargetFileClickHdl();
    void showCurrentLogHdl();
    void defaultValuesClickHdl();

private:
    void selectLevel(int iLevel);

    QRadioButton* pRadioUsePropertiesFile = nullptr;
    QRadioButton* pRadioCustomize = nullptr;
    QLineEdit* pEditPropertiesFile = nullptr;
    QPushButton* pButtonBrowsePropertiesFile = nullptr;
    QPushButton* pButtonDefaultPropertiesFile = nullptr;
    QComboBox* pComboBoxLevel = nullptr;
    QLineEdit* pEditTargetFile = nullptr;
    QPushButton* pButtonBrowseTargetFile = nullptr;
    QPushButton* pButtonDefaultTargetFile = nullptr;
    QSpinBox* pSpinBoxMaxSize = nullptr;
    QSpinBox* pSpinBoxMaxFiles = nullptr;
    QCheckBox* pCheckBoxClearAtStart = nullptr;
    QPushButton* pButtonDefaultValues = nullptr;
    QPushButton* pButtonShowLog = nullptr;
};
