#pragma once
// The "&Misc." page of the application settings: the help database, the
// website for searching pictures, the deletion question and the messages
// about picture types that cannot be loaded or saved.

#include "PropertyBox/PropertyTab/PropertyTab.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PropertyTabApplicationMisc : public PropertyTab
{
    Q_OBJECT

public:
    explicit PropertyTabApplicationMisc(PropertyBox* pPropertyBox);

    bool apply() override;

    QLineEdit* getHelpPathEdit() const { return pEditHelpPath; }
    QLineEdit* getHelpTitleEdit() const { return pEditHelpTitle; }
    QPushButton* getBrowseButton() const { return pButtonBrowse; }
    QPushButton* getClearHelpButton() const { return pButtonClearHelp; }
    QLineEdit* getSearchSiteEdit() const { return pEditSearchSite; }
    QLabel* getSearchLogoLabel() const { return pLabelSearchLogo; }
    QPushButton* getGoogleButton() const { return pButtonGoogle; }
    QPushButton* getBingButton() const { return pButtonBing; }
    QCheckBox* getAskBeforeDeletingCheckBox() const { return pCheckBoxAskBeforeDeleting; }
    QCheckBox* getPictureMessagesCheckBox() const { return pCheckBoxPictureMessages; }
    QLabel* getPictureFormatsLabel() const { return pLabelPictureFormats; }

public slots:
    void changeHdl();
    void browseHelpFileClickHdl();
    void clearHelpFileClickHdl();
    void searchSiteEditHdl(const QString& rString);
    void setBingHdl();
    void setGoogleHdl();

private:
    // The database chooser in its help-file mode, started with the current
    // path and title; true with the chosen path and title when accepted
    // (PropertyTabApplicationMiscHelpFile.cpp).
    bool chooseHelpDatabase(QString& rPath, QString& rTitle);
    void setPreset(const QString& strAddress);

    QLineEdit* pEditHelpPath = nullptr;
    QLineEdit* pEditHelpTitle = nullptr;
    QPushButton* pButtonBrowse = nullptr;
    QPushButton* pButtonClearHelp = nullptr;
    QLineEdit* pEditSearchSite = nullptr;
    QLabel* pLabelSearchLogo = nullptr;
    QPushButton* pButtonGoogle = nullptr;
    QPushButton* pButtonBing = nullptr;
    QCheckBox* pCheckBoxAskBeforeDeleting = nullptr;
    QCheckBox* pCheckBoxPictureMessages = nullptr;
    QLabel* pLabelPictureFormats = nullptr;
};
