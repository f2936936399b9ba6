/*
 * Presents the workgroups of a database as counts and as lists: main groups, sub groups, groups
 * with a given number of members, identical groups and group types. setValues computes the counts
 * and opens with the empty groups from the check, which fits the spin box value 0. Clicks and new
 * numbers then replace the list with lines from the database's workgroup group. For all views but
 * the group types, a selected or double-clicked line is looked up as a workgroup by its text.
 */
#include "CheckDatabase/BugReportTabWorkgroups.h"

#include "Functions/Placed.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

// setValues uses all the controls and therefore comes after they are made. The signals are
// connected last, so its own changes to the radio buttons and the spin box trigger no handler.
BugReportTabWorkgroups::BugReportTabWorkgroups(QWidget* pParent, OrganizationDB* pNewOrgaDB,
                                               const QStringList& strListNewIdentical,
                                               const QStringList& strListNewEmpty)
    : BugReportTab(pParent, pNewOrgaDB), strListIdentical(strListNewIdentical), strListEmpty(strListNewEmpty)
{
    try
    {
        makeTotalLabel(5, 3, 138, 44);
        pRadioMainGroups = placed(new QRadioButton(this), 205, 5, 205, 20);
        pRadioSubGroups = placed(new QRadioButton(this), 228, 26, 188, 20);
        pRadioIdentical = placed(new QRadioButton(this), 4, 107, 204, 20);
        pRadioGroupTypes = placed(new QRadioButton(tr("Group types"), this), 276, 107, 253, 20);
        pLabelPicture = makePicture("/dialogs/Resources/Example2.png", 421, 2, 103, 54);
        pRadioGroupsOf = placed(new QRadioButton(tr("Groups of"), this), 4, 46, 103, 20);
        pSpinBox = makeSpinBox(110, 45, 39, 20);
        pLabelMembers = placed(new QLabel(this), 150, 48, 196, 16);
        makeList(0, 133, 527, 100, false);
        setValues();
        connectCommon({pRadioMainGroups, pRadioSubGroups, pRadioGroupsOf, pRadioIdentical, pRadioGroupTypes});
        connect(pSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &BugReportTabWorkgroups::numericFieldHdl);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

void BugReportTabWorkgroups::setValues()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    WorkgroupGroup& rWorkgroups = pOrgaDB->getWorkgroups();
    const int iCount = rWorkgroups.count();
    const int iLevels = rWorkgroups.countWorkgroupLevels(false);
    pList->clear();
    // Any number of levels other than 1, also 0, takes the second text. The first arg fills %L1
    // with the groups, the second %L2 with the levels.
    pLabelTotal->setText(iLevels == 1 ? tr("Total = %L1 on one level").arg(iCount)
                                      : tr("Total = %L1 on %L2 levels").arg(iCount).arg(iLevels));
    // The button for the group types is left out on purpose: types are counted separately from
    // groups and decide about it further down.
    if (iCount == 0)
    {
        for (QWidget* pWidget : std::initializer_list<QWidget*>{pRadioMainGroups, pRadioSubGroups, pRadioGroupsOf,
                                                                pRadioIdentical, pLabelMembers, pSpinBox})
            pWidget->setEnabled(false);
        pList->addItem(tr("No groups defined."));
    }
    const int iMain = rWorkgroups.countMainWorkgroups(false);
    // A group is either a main group or a sub group, so 12 groups with 5 main groups leave 7 sub
    // groups.
    const int iSub = iCount - iMain;
    pRadioMainGroups->setText(iMain == 1 ? tr("One main group") : tr("%L1 main groups").arg(iMain));
    pRadioSubGroups->setText(iSub == 1 ? tr("One sub group") : tr("%L1 sub groups").arg(iSub));
    pRadioIdentical->setText(tr("Identical groups: %L1").arg(strListIdentical.count()));
    pRadioIdentical->setVisible(!strListIdentical.isEmpty());
    const int iTypes = pOrgaDB->countGroupTypes();
    // Adds the count to the text given in the constructor, so 4 types read "Group types (4)".
    pRadioGroupTypes->setText(pRadioGroupTypes->text() + QStringLiteral(" (") + QString::number(iTypes) +
                              QLatin1Char(')'));
    if (iTypes == 0)
        pRadioGroupTypes->setEnabled(false);
    // The same helper as in numericFieldHdl, so the first text and later ones are worded alike.
    pLabelMembers->setText(membersText(0, strListEmpty.count()));
    pRadioGroupsOf->setChecked(true);
    pSpinBox->setMinimum(0);
    // Goes to 0 before the maximum is set; a new maximum then has no larger value to cut down.
    pSpinBox->setValue(0);
    pSpinBox->setMaximum(rWorkgroups.getSizeOfBiggestWorkgroup(false));
    pSpinBox->setSingleStep(1);
    // These are the groups with 0 members, so the list agrees with the checked button and the spin
    // box although no search is made here. With no groups at all the message above remains alone.
    if (iCount > 0)
        addPlainLines(strListEmpty, true);
    // Radio button, spin box and label read as one sentence; the label has its text by now.
    layoutSentence(pRadioGroupsOf, pSpinBox, pLabelMembers);
    QM_GUARD_END_VOID
}

// radioClickedHdl has emptied the list before this adds its names.
void BugReportTabWorkgroups::showIdentical()
{
    addPlainLines(strListIdentical, false);
}

// The views exclude one another, so one branch at most fills the list. "Groups of" depends on the
// spin box as well and reads its present value.
void BugReportTabWorkgroups::radioClickedHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    pList->clear();
    WorkgroupGroup& rWorkgroups = pOrgaDB->getWorkgroups();
    if (pRadioMainGroups->isChecked())
        rWorkgroups.addMainWorkgroups(pList);
    else if (pRadioSubGroups->isChecked())
        rWorkgroups.addWorkgroupsWithAParent(pList);
    else if (pRadioGroupsOf->isChecked())
        rWorkgroups.addWorkgroupsWithXMembers(pList, pSpinBox->value());
    else if (pRadioIdentical->isChecked())
        showIdentical();
    else if (pRadioGroupTypes->isChecked())
        pOrgaDB->addWorkgroupTypes(pList, true);
    QM_GUARD_END_VOID
}

void BugReportTabWorkgroups::numericFieldHdl(int iValue)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    // A new number is a request for the groups of that size, whichever view was open. setChecked
    // emits no clicked signal, so the list is filled right here.
    pRadioGroupsOf->setChecked(true);
    pList->clear();
    pOrgaDB->getWorkgroups().addWorkgroupsWithXMembers(pList, iValue);
    // The count of lines is the number of groups found, so the label can be set only after the
    // list is filled.
    pLabelMembers->setText(membersText(iValue, pList->count()));
    QM_GUARD_END_VOID
}

void BugReportTabWorkgroups::listBoxSelectHdl()
{
    QM_GUARD_BEGIN
    // The lines of the types name no workgroup.
    if (!pOrgaDB || pRadioGroupTypes->isChecked())
        return;
    // The first function finds the workgroup by the text of the line, the second marks it as
    // selected. The cast relies on the lookup returning workgroups.
    selectNamedItems([this](const QString& strLine) -> Item* { return pOrgaDB->getWorkgroupByName(strLine); },
                     [](Item* pItem) { static_cast<Workgroup*>(pItem)->setSelected(true, true, true, true); });
    QM_GUARD_END_VOID
}

void BugReportTabWorkgroups::listBoxDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    // The group types are left out here as in listBoxSelectHdl, since their lines must not be
    // looked up as workgroup names.
    if (pOrgaDB && !pRadioGroupTypes->isChecked())
        showInPropertyBox(pOrgaDB->getWorkgroupByName(pItem->text()), true);
    QM_GUARD_END_VOID
}
