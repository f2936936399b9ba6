/*
 * Collects names from four kinds of database entries into one list. The checked radio button
 * decides what fills the upper list, and the add button copies the selected rows to the lower one,
 * which survives a change of kind. Only the texts are handed to the caller, so the kind an entry
 * came from is not part of the result.
 */
#include "Dialogs/DlgSelectStandIns.h"

#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

DlgSelectStandIns::DlgSelectStandIns(QWidget* pParent, OrganizationDB* pNewOrgaDB)
    : QDialog(pParent), pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Add Stand-Ins"));
    setFixedSize(368, 384);
    // Created before the radio buttons and the candidate list, which are its siblings and so lie
    // above it; their coordinates are those of the dialog. Sharing one parent also makes the radio
    // buttons exclude each other.
    pGroupBoxShow = new QGroupBox(tr("Show:"), this);
    pGroupBoxShow->setGeometry(7, 5, 350, 230);
    pRadioPersons = new QRadioButton(tr("Persons"), this);
    pRadioPersons->setGeometry(23, 25, 106, 20);
    pRadioWorkgroups = new QRadioButton(tr("Workgroups"), this);
    pRadioWorkgroups->setGeometry(23, 49, 106, 20);
    pRadioDepartments = new QRadioButton(tr("Departments"), this);
    pRadioDepartments->setGeometry(138, 25, 106, 20);
    pRadioRoles = new QRadioButton(tr("Roles"), this);
    pRadioRoles->setGeometry(138, 49, 106, 20);
    pListWidgetCandidates = new QListWidget(this);
    pListWidgetCandidates->setGeometry(18, 79, 333, 146);
    pListWidgetCandidates->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pListWidgetCandidates->setAlternatingRowColors(true);
    pButtonAdd = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this);
    pButtonAdd->setGeometry(219, 239, 71, 20);
    pLabelSelected = new QLabel(tr("Selected stand-ins:"), this);
    pLabelSelected->setGeometry(9, 246, 205, 18);
    pListWidgetChosen = new QListWidget(this);
    pListWidgetChosen->setGeometry(7, 266, 350, 79);
    pListWidgetChosen->setAlternatingRowColors(true);
    pButtonOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pButtonOK->setGeometry(165, 356, 80, 22);
    pButtonOK->setDefault(true);
    pButtonCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pButtonCancel->setGeometry(269, 356, 80, 22);

    for (QRadioButton* pRadio : {pRadioPersons, pRadioWorkgroups, pRadioDepartments, pRadioRoles})
        connect(pRadio, &QRadioButton::clicked, this, &DlgSelectStandIns::radioClickedHdl);
    connect(pButtonAdd, &QPushButton::clicked, this, &DlgSelectStandIns::addHdl);
    connect(pButtonOK, &QPushButton::clicked, this, &DlgSelectStandIns::accept);
    connect(pButtonCancel, &QPushButton::clicked, this, &DlgSelectStandIns::reject);
    // Checking a button from code does not emit clicked, so the first fill is called by hand,
    // after the check because radioClickedHdl asks which button is checked.
    pRadioPersons->setChecked(true);
    radioClickedHdl();
    pListWidgetCandidates->setFocus();
    QM_GUARD_END_VOID
}

void DlgSelectStandIns::radioClickedHdl()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    // Emptied first, or the entries of the new kind would be added to those of the last one.
    pListWidgetCandidates->clear();
    if (pRadioPersons->isChecked())
        pOrgaDB->getPersons().addPersonsToListWidget(pListWidgetCandidates, false, nullptr);
    else if (pRadioWorkgroups->isChecked())
        pOrgaDB->getWorkgroups().addWorkgroups(pListWidgetCandidates);
    else if (pRadioDepartments->isChecked())
        pOrgaDB->getDepartments().addDepartments(pListWidgetCandidates, true, false, nullptr);
    else if (pRadioRoles->isChecked())
        pOrgaDB->getRoles().addRoles(pListWidgetCandidates);
    QM_GUARD_END_VOID
}

void DlgSelectStandIns::addHdl()
{
    QM_GUARD_BEGIN
    for (const QListWidgetItem* pCandidate : pListWidgetCandidates->selectedItems())
    {
        // Entries are compared by text and case alone, whatever their kind: with the department
        // "Sales" already chosen, a workgroup "Sales" is skipped, while "sales" would be added.
        if (!pListWidgetChosen->findItems(pCandidate->text(), Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            continue;
        // Passing the list as parent appends the item and makes the list its owner.
        new QListWidgetItem(pCandidate->icon(), pCandidate->text(), pListWidgetChosen);
    }
    pListWidgetCandidates->clearSelection();
    QM_GUARD_END_VOID
}

// Reads every row of the lower list, whether selected there or not.
QStringList DlgSelectStandIns::getSelectedStandIns() const
{
    QM_GUARD_BEGIN
    QStringList strList;
    for (int i = 0; i < pListWidgetChosen->count(); ++i)
        strList << pListWidgetChosen->item(i)->text();
    return strList;
    QM_GUARD_END(QStringList())
}

void DlgSelectStandIns::accept()
{
    QDialog::accept();
}

// The chosen rows stay in place, so getSelectedStandIns still returns them after Cancel; the
// result of exec tells the two endings apart.
void DlgSelectStandIns::reject()
{
    QDialog::reject();
}
