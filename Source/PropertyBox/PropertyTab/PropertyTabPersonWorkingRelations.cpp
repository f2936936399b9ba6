/*
 * Lists the people related to one person, selected by two sets of radio buttons and a checkbox. A
 * click on one of these controls ends in fillListBox, which picks one of six fillers; the filler
 * empties the list and lets the person add the entries. A double click on an entry passes its item
 * on to the property box. The page collects no edits, so bIgnoreChanges is set only while the page
 * is built or switched to another person.
 */
#include "PropertyBox/PropertyTab/PropertyTabPersonWorkingRelations.h"

#include "Functions/Functions.h"
#include "Items/Person.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

PropertyTabPersonWorkingRelations::PropertyTabPersonWorkingRelations(PropertyBox* pPropertyBox, Person* pNewPerson)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pGroupBoxRelation = new QGroupBox(tr("Kind of relation?"), this);
    pGroupBoxRelation->setGeometry(9, 13, 161, 123);
    pRadioManagerOf = new QRadioButton(tr("Is &manager of:"), this);
    pRadioManagerOf->setGeometry(16, 41, 149, 20);
    pRadioWorksFor = new QRadioButton(tr("Works for these &people:"), this);
    pRadioWorksFor->setGeometry(16, 72, 149, 20);
    pRadioCoWorker = new QRadioButton(tr("Is &co-worker of:"), this);
    pRadioCoWorker->setGeometry(16, 103, 149, 20);
    pButtonGroupRelation = new QButtonGroup(this);
    // All five radio buttons have the page as parent, and Qt lets auto-exclusive buttons with one
    // parent exclude each other. The two button groups separate them, so that a relation and a
    // kind of unit can be checked at the same time.
    for (QRadioButton* pRadio : {pRadioManagerOf, pRadioWorksFor, pRadioCoWorker})
        pButtonGroupRelation->addButton(pRadio);

    pGroupBoxShow = new QGroupBox(tr("Show:"), this);
    pGroupBoxShow->setGeometry(9, 148, 161, 71);
    pRadioDepartments = new QRadioButton(tr("&Departments"), this);
    pRadioDepartments->setGeometry(16, 166, 150, 20);
    // One button of this pair is checked from the start, while no relation is, so the list stays
    // empty until a relation is checked.
    pRadioDepartments->setChecked(true);
    pRadioWorkgroups = new QRadioButton(tr("&Workgroups"), this);
    pRadioWorkgroups->setGeometry(16, 194, 149, 20);
    pButtonGroupShow = new QButtonGroup(this);
    pButtonGroupShow->addButton(pRadioDepartments);
    pButtonGroupShow->addButton(pRadioWorkgroups);
    // The group boxes are siblings of the radio buttons, not their parents, so they have to lie
    // beneath them to leave them visible and clickable.
    pGroupBoxRelation->lower();
    pGroupBoxShow->lower();

    pList = new QListWidget(this);
    pList->setGeometry(188, 16, 228, 202);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pList->setAlternatingRowColors(true);
    Functions::setAlternateBkdBrush(pList, QBrush(QColor(216, 255, 217)));
    pCheckBoxInclude = new QCheckBox(tr("Include members of associated teams"), this);
    pCheckBoxInclude->setGeometry(188, 223, 234, 20);

    // Needs the list, the radio buttons and the checkbox to exist, because it clears the list or
    // fills it from their state.
    setPerson(pNewPerson);
    connect(pCheckBoxInclude, &QCheckBox::clicked, this, &PropertyTabPersonWorkingRelations::fillListBox);
    for (QRadioButton* pRadio : {pRadioManagerOf, pRadioWorksFor, pRadioCoWorker, pRadioDepartments, pRadioWorkgroups})
        connect(pRadio, &QRadioButton::clicked, this, &PropertyTabPersonWorkingRelations::radioClickedHdl);
    connect(pList, &QListWidget::itemDoubleClicked, this, &PropertyTabPersonWorkingRelations::personDoubleClickHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Person* PropertyTabPersonWorkingRelations::getPerson() const
{
    return pPerson;
}

void PropertyTabPersonWorkingRelations::setPerson(Person* pNewPerson)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    // The old value is put back at the end instead of false: when the constructor calls this, the
    // flag has to stay true until the constructor itself clears it.
    bIgnoreChanges = true;
    pPerson = pNewPerson;
    if (!pPerson)
    {
        pList->clear();
        setEnabled(false);
    }
    else
    {
        setEnabled(true);
        // A hidden page does not query the person; its list waits for a later fillListBox.
        if (isVisible())
            fillListBox();
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabPersonWorkingRelations::fillListBox()
{
    QM_GUARD_BEGIN
    const bool bDepartments = pRadioDepartments->isChecked();
    // Example: "Works for these people" with "Workgroups" leads to setWorksForWorkgroupManagers.
    // With no relation checked no filler runs and the list keeps its content.
    if (pRadioManagerOf->isChecked())
        bDepartments ? setLeaderOfDepartments() : setLeaderOfWorkgroups();
    else if (pRadioWorksFor->isChecked())
        bDepartments ? setWorksForDepartmentManagers() : setWorksForWorkgroupManagers();
    else if (pRadioCoWorker->isChecked())
        bDepartments ? setCoWorkersDepartments() : setCoWorkersWorkgroups();
    // Follows whichever filler ran; a filler that is called directly does not include this step.
    guardEntries(pList);
    QM_GUARD_END_VOID
}

void PropertyTabPersonWorkingRelations::radioClickedHdl()
{
    fillListBox();
}

void PropertyTabPersonWorkingRelations::setLeaderOfDepartments()
{
    // The pointer turns null by itself when the person is deleted, and the list is then left as it
    // is. The other five fillers work the same way and differ only in the Person method they call.
    if (!pPerson)
        return;
    pList->clear();
    pPerson->addSubWorkersDepartments(pList, pCheckBoxInclude->isChecked());
}

void PropertyTabPersonWorkingRelations::setLeaderOfWorkgroups()
{
    if (!pPerson)
        return;
    pList->clear();
    pPerson->addSubWorkersWorkgroups(pList, pCheckBoxInclude->isChecked());
}

void PropertyTabPersonWorkingRelations::setWorksForDepartmentManagers()
{
    if (!pPerson)
        return;
    pList->clear();
    pPerson->addBossesDepartments(pList, pCheckBoxInclude->isChecked());
}

void PropertyTabPersonWorkingRelations::setWorksForWorkgroupManagers()
{
    if (!pPerson)
        return;
    pList->clear();
    pPerson->addBossesWorkgroups(pList, pCheckBoxInclude->isChecked());
}

void PropertyTabPersonWorkingRelations::setCoWorkersDepartments()
{
    if (!pPerson)
        return;
    pList->clear();
    pPerson->addCoWorkersDepartments(pList, pCheckBoxInclude->isChecked());
}

void PropertyTabPersonWorkingRelations::setCoWorkersWorkgroups()
{
    if (!pPerson)
        return;
    pList->clear();
    pPerson->addCoWorkersWorkgroups(pList, pCheckBoxInclude->isChecked());
}

void PropertyTabPersonWorkingRelations::personDoubleClickHdl(QListWidgetItem* pEntry)
{
    QM_GUARD_BEGIN
    Item* pItem = getEntryItem(pEntry);
    // An entry that yields no item is logged and the property box keeps its mode.
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    if (pPropertyBox)
        pPropertyBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}
