/*
 * Lets the user choose what a database window shows first, how several windows are arranged and
 * whether the splash screen appears. The constructor loads the stored settings into two
 * independent radio groups and a check box; checkRadioButtons does this for the window type and
 * can be called again later. A click marks the page as changed, and apply turns the checked
 * buttons back into numbers through getWindowAppearance and getWindowToShow. The numbers used for
 * loading and for saving have to agree, or a choice would come back as a different one.
 */
#include "PropertyBox/PropertyTab/PropertyTabStartup.h"

#include "AppWin/AppWin.h"
#include "ExplorerMDI/ExplorerWindowTypes.h"
#include "MySettings/MySettings.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

PropertyTabStartup::PropertyTabStartup(PropertyBox* pPropertyBox) : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    (new QGroupBox(tr("Display a database's..."), this))->setGeometry(2, 6, 411, 100);
    // All the radio buttons are children of the page, so without groups Qt would treat them as one
    // exclusive set. The two groups allow one choice for the window type and another for the
    // arrangement.
    pGroupWindowType = new QButtonGroup(this);
    PropertyTabControls::label(this, tr("Graphics:"), QRect(20, 24, 132, 16));
    pRadioGraphicsWorkgroups =
        radio(tr("...workgroups"), QRect(20, 39, 132, 20), pGroupWindowType, "radioGraphicsWorkgroups");
    pRadioGraphicsDepartments =
        radio(tr("...departments"), QRect(20, 60, 132, 20), pGroupWindowType, "radioGraphicsDepartments");
    pRadioRestoreLastUsed =
        radio(tr("Restore as last used"), QRect(20, 82, 258, 20), pGroupWindowType, "radioRestoreLastUsed");
    PropertyTabControls::label(this, tr("Browser:"), QRect(153, 24, 124, 16));
    pRadioBrowserPeople = radio(tr("...people"), QRect(153, 39, 126, 20), pGroupWindowType, "radioBrowserPeople");
    pRadioBrowserWorkgroups =
        radio(tr("...workgroups"), QRect(153, 60, 126, 20), pGroupWindowType, "radioBrowserWorkgroups");
    pRadioBrowserDepartments =
        radio(tr("...departments"), QRect(280, 39, 130, 20), pGroupWindowType, "radioBrowserDepartments");
    pRadioBrowserRoles = radio(tr("...roles"), QRect(280, 60, 130, 20), pGroupWindowType, "radioBrowserRoles");
    pRadioBrowserMaterials =
        radio(tr("...material resources"), QRect(280, 82, 130, 20), pGroupWindowType, "radioBrowserMaterials");

    (new QGroupBox(tr("Show multiple databases:"), this))->setGeometry(5, 113, 411, 63);
    pGroupArrangement = new QButtonGroup(this);
    pRadioTiled = radio(tr("&Tiled"), QRect(20, 128, 132, 23), pGroupArrangement, "radioTiled");
    pRadioCascaded = radio(tr("&Cascaded"), QRect(20, 150, 132, 23), pGroupArrangement, "radioCascaded");
    pRadioMinimized = radio(tr("&Minimized"), QRect(153, 129, 126, 23), pGroupArrangement, "radioMinimized");
    pRadioMaximized = radio(tr("M&aximized"), QRect(280, 129, 130, 23), pGroupArrangement, "radioMaximized");
    // Just a starting state: the switch on the stored mode below checks a button in every case and
    // so replaces it.
    pRadioMaximized->setChecked(true);
    pRadioRememberPositions =
        radio(tr("Remember positions"), QRect(153, 150, 126, 23), pGroupArrangement, "radioRememberPositions");
    pRadioTabbed = radio(tr("In a tabbed view"), QRect(280, 150, 130, 23), pGroupArrangement, "radioTabbed");

    pCheckBoxSplash = new QCheckBox(tr("Show splash screen on startup"), this);
    pCheckBoxSplash->setGeometry(7, 207, 390, 20);

    // The group boxes are drawn behind the controls, which are not their children.
    for (QGroupBox* pBox : findChildren<QGroupBox*>())
        pBox->lower();

    MySettings aSettings;
    pCheckBoxSplash->setChecked(aSettings.isShowSplashScreen());
    // The case numbers are the list positions in getWindowAppearance. Mode 0 and any unknown
    // number end up as tiled.
    switch (aSettings.getDefaultWindowArrangementMode())
    {
    case 1: pRadioCascaded->setChecked(true); break;
    case 2: pRadioMinimized->setChecked(true); break;
    case 3: pRadioRememberPositions->setChecked(true); break;
    case 4: pRadioMaximized->setChecked(true); break;
    case 5: pRadioTabbed->setChecked(true); break;
    default: pRadioTiled->setChecked(true); break;
    }
    checkRadioButtons();

    // Connected after the stored values are shown. As clicked is not emitted by setChecked, a
    // later call of checkRadioButtons does not mark the page as changed either.
    for (QAbstractButton* pButton : pGroupWindowType->buttons() + pGroupArrangement->buttons())
        connect(pButton, &QAbstractButton::clicked, this, &PropertyTabStartup::changeHdl);
    connect(pCheckBoxSplash, &QCheckBox::clicked, this, &PropertyTabStartup::changeHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

QRadioButton* PropertyTabStartup::radio(const QString& strText, const QRect& aRect, QButtonGroup* pGroup,
                                        const char* pszName)
{
    // The page owns the button; the group merely refers to it and keeps its choice exclusive. The
    // object name lets the button be found with findChild.
    auto* pRadio = new QRadioButton(strText, this);
    pRadio->setGeometry(aRect);
    pRadio->setObjectName(QLatin1String(pszName));
    pGroup->addButton(pRadio);
    return pRadio;
}

void PropertyTabStartup::checkRadioButtons()
{
    QM_GUARD_BEGIN
    // An exclusive group keeps one button checked: it lets go while all are cleared.
    pGroupWindowType->setExclusive(false);
    for (QAbstractButton* pButton : pGroupWindowType->buttons())
        pButton->setChecked(false);
    // Exclusive again before a button is checked below, so that from here on one choice replaces
    // another.
    pGroupWindowType->setExclusive(true);
    MySettings aSettings;
    // The remember flag takes precedence: when it is set, the stored window type is not even read.
    if (aSettings.isRememberLastWindowType())
    {
        pRadioRestoreLastUsed->setChecked(true);
        return;
    }
    const int iWindowType = aSettings.getDefaultWindowToShow();
    switch (iWindowType)
    {
    case EWT_DEPARTMENT_GRAPH: pRadioGraphicsDepartments->setChecked(true); break;
    case EWT_WORKGROUP_GRAPH: pRadioGraphicsWorkgroups->setChecked(true); break;
    case EWT_WORKGROUP_TABLE: pRadioBrowserWorkgroups->setChecked(true); break;
    case EWT_PERSON_TABLE: pRadioBrowserPeople->setChecked(true); break;
    case EWT_ROLE_TABLE: pRadioBrowserRoles->setChecked(true); break;
    case EWT_MATERIAL_TABLE: pRadioBrowserMaterials->setChecked(true); break;
    // No stored type shares the department browser with EWT_DEPARTMENT_TABLE, so the page does not
    // open without a choice.
    case EWT_NONE:
    case EWT_DEPARTMENT_TABLE: pRadioBrowserDepartments->setChecked(true); break;
    default:
        // An unknown number, for instance from damaged settings, is logged and shown as the
        // department browser. The stored value changes only when the user applies the page.
        QM_LOG_WARN(QStringLiteral("Unhandled pAppWin->getDefaultWindowToShow(): %1").arg(iWindowType));
        pRadioBrowserDepartments->setChecked(true);
        break;
    }
    QM_GUARD_END_VOID
}

int PropertyTabStartup::getWindowAppearance() const
{
    // The position in this list is the stored number, so reordering it would change the meaning of
    // saved settings. Maximized stands at index 4 and is loaded by case 4 in the constructor,
    // although the page shows the buttons in another order.
    const QList<QRadioButton*> listButtons{pRadioTiled,     pRadioCascaded, pRadioMinimized,
                                           pRadioRememberPositions, pRadioMaximized, pRadioTabbed};
    for (int i = 0; i < listButtons.count(); ++i)
        if (listButtons.at(i)->isChecked())
            return i;
    return 0;
}

int PropertyTabStartup::getWindowToShow() const
{
    // "Restore as last used" is missing here because it is no window type; apply stores it as a
    // separate flag. While it is checked, no button in this list is, and the fallback below is
    // returned.
    const QList<QPair<QRadioButton*, int>> listButtons{
        {pRadioGraphicsWorkgroups, EWT_WORKGROUP_GRAPH}, {pRadioGraphicsDepartments, EWT_DEPARTMENT_GRAPH},
        {pRadioBrowserDepartments, EWT_DEPARTMENT_TABLE}, {pRadioBrowserMaterials, EWT_MATERIAL_TABLE},
        {pRadioBrowserPeople, EWT_PERSON_TABLE},         {pRadioBrowserRoles, EWT_ROLE_TABLE},
        {pRadioBrowserWorkgroups, EWT_WORKGROUP_TABLE}};
    for (const auto& rButton : listButtons)
        if (rButton.first->isChecked())
            return rButton.second;
    return EWT_DEPARTMENT_GRAPH;
}

void PropertyTabStartup::changeHdl()
{
    showApplyButton(true);
}

bool PropertyTabStartup::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    MySettings aSettings;
    aSettings.setShowSplashScreen(pCheckBoxSplash->isChecked());
    // The flag and the window type are both written each time. With "Restore as last used"
    // checked, the type becomes EWT_DEPARTMENT_GRAPH and the previously stored type is lost. That
    // does not show on this page, since checkRadioButtons looks at the flag first.
    aSettings.setRememberLastWindowType(pRadioRestoreLastUsed->isChecked());
    aSettings.setDefaultWindowToShow(getWindowToShow());
    // The main window switches its document area between tabs and sub-windows.
    if (pAppWin)
        pAppWin->setDefaultWindowArrangementMode(getWindowAppearance());
    else
        aSettings.setDefaultWindowArrangementMode(getWindowAppearance());
    // None of the writes above reports a result here, so the page counts as saved once they have
    // run.
    resetDirty();
    return true;
    QM_GUARD_END(false)
}
