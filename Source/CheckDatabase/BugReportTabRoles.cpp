/*
 * Shows how many roles there are and lists those with exactly, or at least, the number of holders
 * set in the spin box, or the identical roles found by the check. setValues prepares the texts and
 * the range of the spin box and shows the unreferenced roles first. After that a click on a radio
 * button or a new number clears the list and fills it again from the database's role group. Lines
 * are traced back to roles by their text, since they are looked up by name.
 */
#include "CheckDatabase/BugReportTabRoles.h"

#include "Functions/Placed.h"
#include "Items/Group/Role.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

// The order matters: widgets, then their final positions, then setValues, then the signals.
BugReportTabRoles::BugReportTabRoles(QWidget* pParent, OrganizationDB* pNewOrgaDB,
                                     const QStringList& strListNewIdentical,
                                     const QStringList& strListNewUnreferenced)
    : BugReportTab(pParent, pNewOrgaDB), strListIdentical(strListNewIdentical),
      strListUnreferenced(strListNewUnreferenced)
{
    try
    {
        makeTotalLabel(5, 3, 101, 44);
        pRadioRolesWith = placed(new QRadioButton(tr("Roles with"), this), 124, 7, 87, 16);
        pRadioRolesWithAtLeast = placed(new QRadioButton(tr("Roles with at least"), this), 124, 30, 87, 16);
        pSpinBox = makeSpinBox(211, 19, 50, 18);
        pLabelHolders = placed(new QLabel(this), 266, 18, 241, 16);
        pRadioIdentical = placed(new QRadioButton(tr("Identical roles"), this), 124, 53, 315, 20);
        makeList(0, 74, 515, 153, false);
        // Both radio buttons as wide as the longer text; the spin box and
        // its label follow between them.
        const int iWidth = QFontMetrics(pRadioRolesWithAtLeast->font()).horizontalAdvance(pRadioRolesWithAtLeast->text()) + 20;
        pRadioRolesWith->resize(iWidth, pRadioRolesWith->height());
        pRadioRolesWithAtLeast->resize(iWidth, pRadioRolesWithAtLeast->height());
        // If the longer text measures 100 pixels, iWidth is 120: the spin box, 50 wide, goes to x
        // = 124 + 120 + 20 = 264 and the label to 264 + 50 + 5 = 319. The label depends on the new
        // place of the spin box, so it is moved last.
        pSpinBox->move(pRadioRolesWithAtLeast->x() + iWidth + 20, pSpinBox->y() - 1);
        pLabelHolders->move(pSpinBox->x() + pSpinBox->width() + 5, pLabelHolders->y());
        setValues();
        connectCommon({pRadioRolesWith, pRadioRolesWithAtLeast, pRadioIdentical});
        // Connected after setValues, whose changes to the spin box would otherwise run the handler
        // while the page is still being set up.
        connect(pSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &BugReportTabRoles::numericFieldXHoldersHdl);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

void BugReportTabRoles::setValues()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    RoleGroup& rRoles = pOrgaDB->getRoles();
    const int iCount = rRoles.count();
    pList->clear();
    pLabelTotal->setText(tr("Total = %L1").arg(iCount));
    // The controls are disabled but the function goes on, so the texts below are still set; the
    // message stays the single line because nothing is added later when iCount is 0.
    if (iCount == 0)
    {
        for (QWidget* pWidget : std::initializer_list<QWidget*>{pRadioRolesWith, pLabelHolders, pSpinBox,
                                                                pRadioRolesWithAtLeast, pRadioIdentical})
            pWidget->setEnabled(false);
        pList->addItem(tr("No roles defined."));
    }
    pRadioIdentical->setText(tr("Identical roles: %L1").arg(strListIdentical.count()));
    // Hidden and not just disabled when the check found no identical roles.
    pRadioIdentical->setVisible(!strListIdentical.isEmpty());
    pLabelHolders->setText(tr("holders (unreferenced): %L1").arg(strListUnreferenced.count()));
    pSpinBox->setMinimum(0);
    // The value is set before the maximum, so lowering the maximum to the size of the biggest role
    // finds nothing to cut back.
    pSpinBox->setValue(0);
    pSpinBox->setMaximum(rRoles.getSizeOfBiggestRole(false));
    // Makes the controls match the list: "Roles with" and 0 holders are the unreferenced roles,
    // which are taken from the check's result here without a new search.
    pRadioRolesWith->setChecked(true);
    if (iCount > 0)
        addPlainLines(strListUnreferenced, true);
    QM_GUARD_END_VOID
}

void BugReportTabRoles::showIdenticalRoles()
{
    addPlainLines(strListIdentical, false);
}

// Both ways of counting holders use the number now in the spin box; the identical roles ignore it.
void BugReportTabRoles::radioClickedHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    pList->clear();
    if (pRadioRolesWith->isChecked())
        pOrgaDB->getRoles().addRolesWithXMembers(pList, pSpinBox->value());
    else if (pRadioRolesWithAtLeast->isChecked())
        pOrgaDB->getRoles().addRolesWithAtLeastXMembers(pList, pSpinBox->value());
    else if (pRadioIdentical->isChecked())
        showIdenticalRoles();
    QM_GUARD_END_VOID
}

void BugReportTabRoles::numericFieldXHoldersHdl(int iValue)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    // A number means nothing for the identical roles, so changing it switches to "Roles with". If
    // "Roles with at least" is checked, it stays so.
    if (pRadioIdentical->isChecked())
        pRadioRolesWith->setChecked(true);
    pList->clear();
    if (pRadioRolesWith->isChecked())
        pOrgaDB->getRoles().addRolesWithXMembers(pList, iValue);
    else if (pRadioRolesWithAtLeast->isChecked())
        pOrgaDB->getRoles().addRolesWithAtLeastXMembers(pList, iValue);
    else
        QM_LOG_ERROR("RadioButton not handled");
    // Must follow the filling, because the number shown is the count of lines: value 2 with three
    // roles found gives "holder(s): 3".
    pLabelHolders->setText(iValue == 0 ? tr("holders (unreferenced): %L1").arg(pList->count())
                                       : tr("holder(s): %L1").arg(pList->count()));
    QM_GUARD_END_VOID
}

void BugReportTabRoles::listBoxSelectHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    // The first function turns a line's text into an item, with null for an empty line; the second
    // selects what was found. Its cast to Role holds because the first one returns roles and
    // nothing else.
    selectNamedItems(
        [this](const QString& strLine) -> Item* {
            return strLine.isEmpty() ? nullptr : pOrgaDB->getRoleByName(strLine);
        },
        [](Item* pItem) { static_cast<Role*>(pItem)->setSelected(true, true, true); });
    QM_GUARD_END_VOID
}

void BugReportTabRoles::listBoxDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    Role* pRole = pOrgaDB ? pOrgaDB->getRoleByName(pItem->text()) : nullptr;
    // Reached without a database and for a line that names no role, such as the message shown when
    // there are none.
    if (!pRole)
    {
        QM_WARN_NULL(pRole);
        return;
    }
    showInPropertyBox(pRole, true);
    QM_GUARD_END_VOID
}
