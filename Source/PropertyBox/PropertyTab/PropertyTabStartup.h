#pragma once
// The "&Appearance" page of the application settings: what a database
// window shows first, how several database windows are arranged, and the
// splash screen.

#include "PropertyBox/PropertyTab/PropertyTab.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

class PropertyTabStartup : public PropertyTab
{
    Q_OBJECT

public:
    explicit PropertyTabStartup(PropertyBox* pPropertyBox);

    bool apply() override;
    // Checks the window-type button of the stored settings.
    void checkRadioButtons();
    // The arrangement whose button is checked: 0 tiled, 1 cascaded,
    // 2 minimized, 3 remember positions, 4 maximized, 5 tabbed; 0 when none.
    int getWindowAppearance() const;

public slots:
    void changeHdl();

private:
    QRadioButton* radio(const QString& strText, const QRect& aRect, QButtonGroup* pGroup, const char* pszName);
    // The window type of the first checked button; 1 when none is.
    int getWindowToShow() const;

    QButtonGroup* pGroupWindowType = nullptr;
    QButtonGroup* pGroupArrangement = nullptr;
    QRadioButton* pRadioGraphicsWorkgroups = nullptr;
    QRadioButton* pRadioGraphicsDepartments = nullptr;
    QRadioButton* pRadioRestoreLastUsed = nullptr;
    QRadioButton* pRadioBrowserPeople = nullptr;
    QRadioButton* pRadioBrowserWorkgroups = nullptr;
    QRadioButton* pRadioBrowserDepartments = nullptr;
    QRadioButton* pRadioBrowserRoles = nullptr;
    QRadioButton* pRadioBrowserMaterials = nullptr;
    QRadioButton* pRadioTiled = nullptr;
    QRadioButton* pRadioCascaded = nullptr;
    QRadioButton* pRadioMinimized = nullptr;
    QRadioButton* pRadioMaximized = nullptr;
    QRadioButton* pRadioRememberPositions = nullptr;
    QRadioButton* pRadioTabbed = nullptr;
    QCheckBox* pCheckBoxSplash = nullptr;
};
