/*
 * Edits when data is checked, whether persons and materials may be in several departments, and the
 * error report switch with its receiver. The constructor fills the controls from MySettings and
 * then connects them; the handlers only report a change, and apply writes the values back if the
 * page is dirty. The receiver is written only if its line edit is marked as modified, which typing
 * does and setText does not.
 */
#include "PropertyBox/PropertyTab/PropertyTabCheckConsistency.h"

#include "MySettings/MySettings.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using PropertyTabControls::placed;

PropertyTabCheckConsistency::PropertyTabCheckConsistency(PropertyBox* pPropertyBox) : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    placed(new QGroupBox(tr("Check data consistency..."), this), QRect(5, 3, 411, 64));
    pCheckBoxOnLoading = placed(new QCheckBox(tr("...when loading"), this), QRect(20, 22, 395, 16));
    pCheckBoxBeforeSaving =
        placed(new QCheckBox(tr("...before saving a database"), this), QRect(20, 44, 395, 16));
    placed(new QGroupBox(tr("Persons and materials can be member of..."), this), QRect(5, 85, 411, 65));
    pRadioOneDepartment = placed(new QRadioButton(tr("...one department"), this), QRect(20, 102, 395, 20));
    pRadioMultipleDepartments =
        placed(new QRadioButton(tr("...multiple departments"), this), QRect(20, 124, 395, 20));
    placed(new QGroupBox(tr("Error Reporting:"), this), QRect(5, 168, 411, 72));
    pCheckBoxErrorReports =
        placed(new QCheckBox(tr("Ask if error reports shall be sent. (By e-mail)"), this), QRect(20, 187, 395, 20));
    PropertyTabControls::label(this, tr("Receiver:"), QRect(20, 212, 60, 20));
    pEditReceiver = PropertyTabControls::lineEdit(this, QRect(85, 212, 327, 20));
    // The frames share their parent with the controls inside them. At the bottom of the stacking
    // order they cannot cover a check box or radio button and take its clicks.
    for (QGroupBox* pBox : findChildren<QGroupBox*>())
        pBox->lower();
    // The radio buttons are not children of one group box: a group of their own.
    auto* pGroup = new QButtonGroup(this);
    pGroup->addButton(pRadioOneDepartment);
    pGroup->addButton(pRadioMultipleDepartments);

    MySettings aSettings;
    // No built-in receiver: what is stored (or nothing) is shown.
    pEditReceiver->setText(aSettings.getErrorReportEMailAddress());
    pCheckBoxOnLoading->setChecked(aSettings.isCheckOrgaDBOnLoading());
    pCheckBoxBeforeSaving->setChecked(aSettings.isCheckOrgaDBOnSaving());
    // One of the two buttons is checked in either case, so the exclusive group starts with a valid
    // choice.
    if (aSettings.canPersonsAndMaterialsBeInMultipleDepartments())
        pRadioMultipleDepartments->setChecked(true);
    else
        pRadioOneDepartment->setChecked(true);
    pCheckBoxErrorReports->setChecked(aSettings.isErrorReportingEnabled());

    // clicked reports user actions only, not setChecked. It also fires for a radio button that is
    // already checked, so such a click counts as a change too.
    connect(pCheckBoxOnLoading, &QCheckBox::clicked, this, &PropertyTabCheckConsistency::changeHdl);
    connect(pCheckBoxBeforeSaving, &QCheckBox::clicked, this, &PropertyTabCheckConsistency::changeHdl);
    connect(pRadioOneDepartment, &QRadioButton::clicked, this, &PropertyTabCheckConsistency::radioClickedHdl);
    connect(pRadioMultipleDepartments, &QRadioButton::clicked, this, &PropertyTabCheckConsistency::radioClickedHdl);
    connect(pCheckBoxErrorReports, &QCheckBox::clicked, this, &PropertyTabCheckConsistency::checkErrorReportingHdl);
    connect(pEditReceiver, &QLineEdit::textEdited, this, &PropertyTabCheckConsistency::changeHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

void PropertyTabCheckConsistency::changeHdl()
{
    showApplyButton(true);
}

void PropertyTabCheckConsistency::radioClickedHdl()
{
    showApplyButton(true);
}

// The receiver line is not enabled or disabled along with this switch, so it can be edited while
// reporting is off.
void PropertyTabCheckConsistency::checkErrorReportingHdl()
{
    showApplyButton(true);
}

// Without a change nothing is written and the result is true. With one, both check options, the
// department rule and the report switch are all written, whichever of them was touched.
bool PropertyTabCheckConsistency::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    MySettings aSettings;
    aSettings.setCheckOrgaDBOnLoading(pCheckBoxOnLoading->isChecked());
    aSettings.setCheckOrgaDBOnSaving(pCheckBoxBeforeSaving->isChecked());
    // The setting is phrased for multiple departments, hence the negation. As the group is
    // exclusive, "one department" being unchecked means the other button is checked.
    aSettings.setPersonsAndMaterialsCanBeInMultipleDepartments(!pRadioOneDepartment->isChecked());
    aSettings.setErrorReportingEnabled(pCheckBoxErrorReports->isChecked());
    // The receiver only once the user typed one, as typed (empty included).
    if (pEditReceiver->isModified())
    {
        aSettings.setErrorReportEMailAddress(pEditReceiver->text());
        // Clears the mark so that a later apply, say after only a check box was clicked, does not
        // write the receiver again.
        pEditReceiver->setModified(false);
    }
    resetDirty();
    return true;
    QM_GUARD_END(false)
}
