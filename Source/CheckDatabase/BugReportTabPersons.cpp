/*
 * Shows figures about the persons of a database and lists the persons behind the chosen radio
 * button. setValues writes the numbers into the button texts, disables buttons that have nothing
 * to show and fills the list for the first view; later clicks go through radioClickedHdl. Some
 * views are filled by the database's person group, others from the name lists the check delivered,
 * which are kept as members. Selecting or double-clicking a line leads to the property box if the
 * line carries a person.
 */
#include "CheckDatabase/BugReportTabPersons.h"

#include "Functions/Functions.h"
#include "Functions/Placed.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

// The widgets come first, then setValues, then the connections. setValues writes to the total
// label, the list and all six radio buttons, so they must exist by then, and with the connections
// made last its changes to the buttons reach no handler.
BugReportTabPersons::BugReportTabPersons(QWidget* pParent, OrganizationDB* pNewOrgaDB,
                                         const QStringList& strListNewIdentical,
                                         const QStringList& strListNewWithoutDepartment,
                                         const QStringList& strListNewInMultipleDepartments)
    : BugReportTab(pParent, pNewOrgaDB), strListIdentical(strListNewIdentical),
      strListWithoutDepartment(strListNewWithoutDepartment),
      strListInMultipleDepartments(strListNewInMultipleDepartments)
{
    try
    {
        makeTotalLabel(5, 3, 62, 43);
        pRadioDepartmentManagers = placed(new QRadioButton(this), 296, 7, 209, 20);
        pRadioWorkgroupManagers = placed(new QRadioButton(this), 296, 28, 209, 20);
        pRadioWithoutDepartment = placed(new QRadioButton(this), 78, 7, 211, 20);
        pRadioIdentical = placed(new QRadioButton(tr("&Identical persons"), this), 78, 49, 212, 20);
        pRadioWithDepartment = placed(new QRadioButton(this), 78, 28, 212, 20);
        pRadioInMultipleDepartments = placed(new QRadioButton(this), 296, 49, 209, 20);
        makeList(0, 74, 515, 153, false);
        Functions::setAlternateBkdBrush(pList, QBrush(QColor(216, 255, 217)));
        // A preset that setValues takes back if there is nobody without a department.
        pRadioWithoutDepartment->setChecked(true);
        setValues();
        connectCommon({pRadioDepartmentManagers, pRadioWorkgroupManagers, pRadioWithoutDepartment, pRadioIdentical,
                       pRadioWithDepartment, pRadioInMultipleDepartments});
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

void BugReportTabPersons::setValues()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    // The group belongs to the database and is just borrowed here.
    PersonGroup& rPersons = pOrgaDB->getPersons();
    const int iCount = rPersons.count();
    pList->clear();
    pLabelTotal->setText(tr("Total = %L1").arg(iCount));
    // The two buttons left out are handled below by their own conditions, for persons with a
    // department and for those in more than one.
    if (iCount == 0)
        for (QRadioButton* pRadio :
             {pRadioDepartmentManagers, pRadioWorkgroupManagers, pRadioWithoutDepartment, pRadioIdentical})
            pRadio->setEnabled(false);
    const int iDepartmentManagers = rPersons.countDepartmentManagers(false);
    const int iWorkgroupManagers = rPersons.countWorkgroupManagers(false);
    // Without departments every person is outside one.
    const int iWithout = pOrgaDB->getDepartments().isEmpty() ? iCount : strListWithoutDepartment.count();
    pRadioDepartmentManagers->setText(tr("Department managers: %L1").arg(iDepartmentManagers));
    if (iDepartmentManagers == 0)
        pRadioDepartmentManagers->setEnabled(false);
    pRadioWorkgroupManagers->setText(tr("Workgroup managers: %L1").arg(iWorkgroupManagers));
    if (iWorkgroupManagers == 0)
        pRadioWorkgroupManagers->setEnabled(false);
    pRadioWithoutDepartment->setText(tr("Persons not in a department: %L1").arg(iWithout));
    if (iWithout == 0)
    {
        pRadioWithoutDepartment->setEnabled(false);
        // The constructor has checked this button, so the check has to go as well. In Qt,
        // setChecked(false) does not clear the checked button of an exclusive group.
        uncheck(pRadioWithoutDepartment);
    }
    // With 10 persons of whom 3 are in no department this reads 7. If there are no departments at
    // all, iWithout equals iCount, the result is 0 and the button is disabled.
    pRadioWithDepartment->setText(tr("Persons with department: %L1").arg(iCount - iWithout));
    if (iWithout == iCount)
        pRadioWithDepartment->setEnabled(false);
    pRadioIdentical->setText(tr("Identical persons: %L1").arg(strListIdentical.count()));
    if (strListIdentical.isEmpty())
        pRadioIdentical->setEnabled(false);
    pRadioInMultipleDepartments->setText(tr("In more than one department: %L1").arg(strListInMultipleDepartments.count()));
    if (strListInMultipleDepartments.isEmpty())
        pRadioInMultipleDepartments->setEnabled(false);

    // Picks the first view: persons without a department if there are any, else those with one.
    // Without persons the list stays empty.
    if (pRadioWithoutDepartment->isEnabled())
    {
        showPersonsWithoutDepartment();
    }
    else if (iCount > 0)
    {
        // setChecked emits no clicked signal, so the list has to be filled explicitly.
        pRadioWithDepartment->setChecked(true);
        showPersonsWithDepartment();
    }
    QM_GUARD_END_VOID
}

// Despite its name it lists the identical persons. radioClickedHdl empties the list before it
// calls this.
void BugReportTabPersons::showIdenticalDepartments()
{
    addPlainLines(strListIdentical, true);
}

// Without departments nothing is added, which agrees with setValues counting all persons as being
// outside one.
void BugReportTabPersons::showPersonsWithDepartment()
{
    QM_GUARD_BEGIN
    if (pOrgaDB && !pOrgaDB->getDepartments().isEmpty())
        pOrgaDB->getPersons().addPersonsInDepartments(pList);
    QM_GUARD_END_VOID
}

// The names from the check are preferred. If there are none, the person group fills the list,
// which covers a database without departments, where setValues counts all persons although the
// check's list may be empty.
void BugReportTabPersons::showPersonsWithoutDepartment()
{
    QM_GUARD_BEGIN
    if (!strListWithoutDepartment.isEmpty())
        addPlainLines(strListWithoutDepartment, true);
    else if (pOrgaDB)
        pOrgaDB->getPersons().addPersonsToListWidget(pList, false, nullptr);
    QM_GUARD_END_VOID
}

void BugReportTabPersons::showPersonsInMultipleDepartments()
{
    addPlainLines(strListInMultipleDepartments, true);
}

// Looks at which button is checked and not at the sender, so one handler serves all six buttons.
void BugReportTabPersons::radioClickedHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    // The functions below add lines, so without this the previous view would remain above the new
    // one.
    pList->clear();
    if (pRadioDepartmentManagers->isChecked())
        pOrgaDB->getPersons().addDepartmentManagers(pList);
    else if (pRadioWorkgroupManagers->isChecked())
        pOrgaDB->getPersons().addWorkgroupManagers(pList);
    else if (pRadioWithoutDepartment->isChecked())
        showPersonsWithoutDepartment();
    else if (pRadioWithDepartment->isChecked())
        showPersonsWithDepartment();
    else if (pRadioIdentical->isChecked())
        showIdenticalDepartments();
    else if (pRadioInMultipleDepartments->isChecked())
        showPersonsInMultipleDepartments();
    QM_GUARD_END_VOID
}

void BugReportTabPersons::listBoxSelectHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    // The persons' lines carry the person; the check's names carry nothing
    // and select nothing.
    const QList<QListWidgetItem*> aListSelected = selectedLines();
    // Just the first selected line counts. The item type is tested before the cast, since itemOf
    // gives a general Item; in any other case pFirst stays null.
    Person* pFirst = nullptr;
    if (!aListSelected.isEmpty())
        if (Item* pItem = itemOf(aListSelected.first()))
            if (pItem->getItemType() == ORGA_ITEM_PERSON)
                pFirst = static_cast<Person*>(pItem);
    showInPropertyBox(pFirst, false);
    // Must come before setSelected, or it would undo the new selection at once. It also runs when
    // pFirst is null, so choosing a plain name line clears what was selected before.
    pOrgaDB->unselectEverything();
    if (pFirst)
        pFirst->setSelected(true, true, false, true);
    aFocusTimer.start();
    QM_GUARD_END_VOID
}

// Leaves the selection in the database as it is and ignores lines that carry no person.
void BugReportTabPersons::listBoxDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    Item* pPerson = itemOf(pItem);
    if (pPerson && pPerson->getItemType() == ORGA_ITEM_PERSON)
        showInPropertyBox(pPerson, true);
    QM_GUARD_END_VOID
}
