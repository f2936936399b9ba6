/*
 * Shows figures about the departments and lists the subset chosen by radio button or spin box. The
 * constructor builds the controls, lets setValues fill them from the database and the check's
 * three name lists, and connects the signals last. After that, a click on a radio button or a new
 * number clears the list and fills it again. The text of a line doubles as the sort key by which
 * the selection and double click handlers find the department, so what the list shows must remain
 * a valid key.
 */
#include "CheckDatabase/BugReportTabDepartments.h"

#include "Functions/Placed.h"
#include "Items/Group/Department.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

BugReportTabDepartments::BugReportTabDepartments(QWidget* pParent, OrganizationDB* pNewOrgaDB,
                                                 const QStringList& strListNewIdentical,
                                                 const QStringList& strListNewWithoutManager,
                                                 const QStringList& strListNewEmpty)
    : BugReportTab(pParent, pNewOrgaDB), strListIdentical(strListNewIdentical),
      strListWithoutManager(strListNewWithoutManager), strListEmpty(strListNewEmpty)
{
    try
    {
        makeTotalLabel(5, 3, 135, 49);
        pRadioInstruction = placed(new QRadioButton(this), 209, 3, 212, 20);
        pRadioExecutive = placed(new QRadioButton(this), 230, 21, 198, 20);
        pRadioStaff = placed(new QRadioButton(this), 251, 39, 175, 20);
        pRadioWithoutManager = placed(new QRadioButton(this), 16, 85, 345, 20);
        pRadioIdentical = placed(new QRadioButton(tr("&Identical departments"), this), 16, 107, 333, 20);
        pLabelPicture = makePicture("/dialogs/Resources/Example.png", 425, 0, 101, 62);
        pRadioWithMembers = placed(new QRadioButton(tr("Departments with"), this), 16, 64, 92, 21);
        pSpinBox = makeSpinBox(112, 63, 44, 20);
        pLabelMembers = placed(new QLabel(this), 165, 66, 212, 16);
        makeList(0, 131, 512, 93, true);
        // Runs before the signals are connected, so the values it sets start no handler of this
        // page.
        setValues();
        connectCommon({pRadioInstruction, pRadioExecutive, pRadioStaff, pRadioWithMembers, pRadioWithoutManager,
                       pRadioIdentical});
        connect(pSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &BugReportTabDepartments::numericFieldHdl);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Sets the page to its opening state: the choice by number of members, at 0, with the check's
// empty departments in the list. Here these come from strListEmpty, while later choices of a
// number ask the database.
void BugReportTabDepartments::setValues()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    DepartmentGroup& rDepartments = pOrgaDB->getDepartments();
    const int iCount = rDepartments.count();
    const int iLevels = rDepartments.countDepartmentLevels(false);
    pList->clear();
    pLabelTotal->setText(iLevels == 1 ? tr("Total = %L1 on one level:").arg(iCount)
                                      : tr("Total = %L1 on %L2 levels:").arg(iCount).arg(iLevels));
    // The method goes on after this notice. The empty departments are skipped further down when
    // the count is 0, so the notice remains the only line.
    if (iCount == 0)
    {
        for (QWidget* pWidget : std::initializer_list<QWidget*>{pRadioInstruction, pRadioExecutive, pRadioStaff,
                                                                pRadioWithMembers, pRadioWithoutManager,
                                                                pRadioIdentical, pLabelMembers, pSpinBox})
            pWidget->setEnabled(false);
        pList->addItem(tr("No departments defined."));
    }
    const int iExecutive = rDepartments.countExecutiveDepartments(false);
    const int iInstruction = rDepartments.countInstructionDepartments(false);
    // Staff positions are what the other two kinds leave over: 12 departments with 7 executive and
    // 3 instruction ones give 2. This holds only while no department counts as both of those
    // kinds.
    const int iStaff = iCount - iExecutive - iInstruction;
    pRadioExecutive->setText(tr("%L1 executive department(s)").arg(iExecutive));
    pRadioInstruction->setText(tr("%L1 instruction / responsible department(s)").arg(iInstruction));
    pRadioStaff->setText(tr("%L1 staff position(s)").arg(iStaff));
    pRadioExecutive->setEnabled(iExecutive > 0);
    pRadioInstruction->setEnabled(iInstruction > 0);
    pRadioStaff->setEnabled(iStaff > 0);
    pLabelMembers->setText(membersText(0, strListEmpty.count()));
    pRadioWithMembers->setChecked(true);
    pSpinBox->setMinimum(0);
    pSpinBox->setValue(0);
    // Narrows the range makeSpinBox set to sizes that can occur: with 25 members in the biggest
    // department it runs from 0 to 25. The value is already 0, so the new maximum does not have to
    // cut it.
    pSpinBox->setMaximum(rDepartments.getSizeOfBiggestDepartment(false));
    pSpinBox->setSingleStep(1);
    pRadioWithoutManager->setText(tr("Departments without manager: %L1").arg(strListWithoutManager.count()));
    if (strListWithoutManager.isEmpty())
        pRadioWithoutManager->setEnabled(false);
    pRadioIdentical->setText(tr("Identical departments: %L1").arg(strListIdentical.count()));
    // Without identical departments this button is hidden, whereas the others are disabled when
    // they have nothing to show.
    pRadioIdentical->setVisible(!strListIdentical.isEmpty());
    if (iCount > 0)
        addPlainLines(strListEmpty, true);
    // Replaces the places given in the constructor by ones that fit the width of the text in the
    // current font.
    layoutSentence(pRadioWithMembers, pSpinBox, pLabelMembers);
    QM_GUARD_END_VOID
}

// Appends to the list like its sibling below, so the caller clears the list first, as
// radioClickedHdl does.
void BugReportTabDepartments::showIdenticalDepartments()
{
    addPlainLines(strListIdentical, true);
}

void BugReportTabDepartments::showDepartmentsWithoutManager()
{
    addPlainLines(strListWithoutManager, true);
}

// The buttons share a parent and are auto-exclusive, so at most one branch applies. The label
// beside the spin box needs no update, since the number in the box has not changed.
void BugReportTabDepartments::radioClickedHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    pList->clear();
    DepartmentGroup& rDepartments = pOrgaDB->getDepartments();
    if (pRadioInstruction->isChecked())
        rDepartments.addInstructionDepartments(pList);
    else if (pRadioExecutive->isChecked())
        rDepartments.addExecutiveDepartments(pList);
    else if (pRadioStaff->isChecked())
        rDepartments.addStaffPositions(pList);
    else if (pRadioWithMembers->isChecked())
        rDepartments.addDepartmentsWithXMembers(pList, pSpinBox->value());
    else if (pRadioWithoutManager->isChecked())
        showDepartmentsWithoutManager();
    else if (pRadioIdentical->isChecked())
        showIdenticalDepartments();
    QM_GUARD_END_VOID
}

// The list must be filled before the label is set, because the label's figure is the number of
// lines: 6 lines for the value 4 give "members: 6". Checking the button emits no clicked signal,
// so radioClickedHdl does not fill the list a second time.
void BugReportTabDepartments::numericFieldHdl(int iValue)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    pList->clear();
    pOrgaDB->getDepartments().addDepartmentsWithXMembers(pList, iValue);
    pLabelMembers->setText(membersText(iValue, pList->count()));
    pRadioWithMembers->setChecked(true);
    QM_GUARD_END_VOID
}

// The cast to Department holds because the finder returns nothing but departments or null, and
// selectNamedItems leaves out null.
void BugReportTabDepartments::listBoxSelectHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    selectNamedItems(
        [this](const QString& strLine) -> Item* {
            return strLine.isEmpty() ? nullptr : pOrgaDB->getDepartmentBySortKey(strLine);
        },
        [](Item* pItem) { static_cast<Department*>(pItem)->setSelected(true, true, true, true); });
    QM_GUARD_END_VOID
}

// Unlike a selection, this creates the property box if there is none. A text that gives no
// department has no effect, as showInPropertyBox ignores null.
void BugReportTabDepartments::listBoxDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    const QString strDepartment = pItem->text();
    if (strDepartment.isEmpty())
    {
        QM_WARN_EMPTY(strDepartment);
        return;
    }
    if (pOrgaDB)
        showInPropertyBox(pOrgaDB->getDepartmentBySortKey(strDepartment), true);
    QM_GUARD_END_VOID
}
