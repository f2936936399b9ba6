/*
 * Edits the persons and material resources of a group in two lists on screen and writes the
 * difference on apply. setGroup fills the lists and sets the buttons; the picker and the remove
 * handlers then change list entries only, refresh the counts and offer Apply. apply passes each
 * listed entry to the subclass's add methods and each stored member that is no longer listed to
 * its remove methods. Two flags given to the constructor decide how the overall count and the
 * "Remove selected" buttons behave.
 */
#include "PropertyBox/PropertyTab/PropertyTabGroupMembers.h"

#include "Dialogs/DlgAddSomething.h"
#include "Functions/Functions.h"
#include "Items/Group/GroupWithSubGroups.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace PropertyTabControls;

PropertyTabGroupMembers::PropertyTabGroupMembers(PropertyBox* pPropertyBox, int iListHeight,
                                                 bool bNewOverallFollowsLists, bool bNewPersonNeedsSelection)
    : PropertyTab(pPropertyBox, 248), bOverallFollowsLists(bNewOverallFollowsLists),
      bPersonNeedsSelection(bNewPersonNeedsSelection)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    pLabelPersons = label(this, QString(), QRect(2, 2, 133, 15));
    // Both lists share iListHeight, and 97 is the most that fits: 18 + 97 = 115 is where the
    // materials label starts, and 131 + 97 = 228 is where the overall label starts.
    pListWidgetPersons = list(this, QRect(2, 18, 292, iListHeight), QAbstractItemView::ExtendedSelection);
    pLabelMaterials = label(this, QString(), QRect(7, 115, 133, 16));
    pListWidgetMaterials = list(this, QRect(2, 131, 292, iListHeight), QAbstractItemView::ExtendedSelection);
    pLabelOverall = label(this, QString(), QRect(7, 228, 404, 16));
    pButtonAddPersons = button(this, tr("&Add"), QRect(301, 21, 117, 22));
    pButtonRemoveSelectedPersons = button(this, tr("Remove &selected"), QRect(301, 59, 117, 22));
    pButtonRemoveAllPersons = button(this, tr("&Remove all"), QRect(301, 85, 117, 22));
    pButtonAddMaterials = button(this, tr("&Add"), QRect(301, 133, 117, 22));
    pButtonRemoveSelectedMaterials = button(this, tr("Remove &selected"), QRect(301, 169, 117, 22));
    pButtonRemoveAllMaterials = button(this, tr("&Remove all"), QRect(301, 195, 117, 22));
    // The fillers of the model set their own colours: these are set after.
    Functions::setAlternateBkdBrush(pListWidgetPersons, QBrush(personColor()));
    Functions::setAlternateBkdBrush(pListWidgetMaterials, QBrush(materialColor()));

    using P = PropertyTabGroupMembers;
    connect(pListWidgetPersons, &QListWidget::itemSelectionChanged, this, &P::personSelectHdl);
    connect(pListWidgetPersons, &QListWidget::itemDoubleClicked, this, &P::personDoubleClickHdl);
    connect(pListWidgetMaterials, &QListWidget::itemSelectionChanged, this, &P::materialSelectHdl);
    connect(pListWidgetMaterials, &QListWidget::itemDoubleClicked, this, &P::materialDoubleClickHdl);
    connect(pButtonAddPersons, &QPushButton::clicked, this, &P::addPersonsHdl);
    connect(pButtonRemoveSelectedPersons, &QPushButton::clicked, this, &P::removeSelectedPersonsHdl);
    connect(pButtonRemoveAllPersons, &QPushButton::clicked, this, &P::removeAllPersonsHdl);
    connect(pButtonAddMaterials, &QPushButton::clicked, this, &P::addMaterialsHdl);
    connect(pButtonRemoveSelectedMaterials, &QPushButton::clicked, this, &P::removeSelectedMaterialsHdl);
    connect(pButtonRemoveAllMaterials, &QPushButton::clicked, this, &P::removeAllMaterialsHdl);
    QM_GUARD_END_VOID
}

// Shows pNewGroup and drops edits not yet applied, since the dirty state is reset and both lists
// are cleared first. With null the page is emptied and disabled.
void PropertyTabGroupMembers::setGroup(GroupWithSubGroups* pNewGroup)
{
    QM_GUARD_BEGIN
    resetDirty();
    // The earlier value is put back at each exit instead of false, so a caller that is itself
    // filling the page keeps its flag raised.
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pGroup = pNewGroup;
    pListWidgetPersons->clear();
    pListWidgetMaterials->clear();
    if (!pGroup)
    {
        setEnabled(false);
        bIgnoreChanges = bWasFilling;
        return;
    }
    setEnabled(true);
    pGroup->addPersonsToListWidget(pListWidgetPersons, true);
    pGroup->getMembers().addMaterialsToListWidget(pListWidgetMaterials);
    Functions::setAlternateBkdBrush(pListWidgetPersons, QBrush(personColor()));
    Functions::setAlternateBkdBrush(pListWidgetMaterials, QBrush(materialColor()));
    guardEntries(pListWidgetPersons);
    guardEntries(pListWidgetMaterials);
    pButtonRemoveAllPersons->setEnabled(pListWidgetPersons->count() > 0);
    // Freshly filled lists have no selection, so both "Remove selected" buttons start disabled
    // until a selection handler enables them.
    pButtonRemoveSelectedPersons->setEnabled(false);
    pButtonRemoveAllMaterials->setEnabled(pListWidgetMaterials->count() > 0);
    pButtonRemoveSelectedMaterials->setEnabled(false);
    // This count is taken once per fill and does not move while the lists are edited. In the other
    // case refreshMemberCount writes the label.
    if (!bOverallFollowsLists)
        pLabelOverall->setText(tr("Overall members, also in sub departments: %L1").arg(countOverallMembers()));
    refreshMemberCount();
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Counts entries, not distinct members, so a person picked twice counts as two until the lists are
// filled again. With 3 persons and 2 materials the overall label reads 5. %L1 formats the number
// with the separators of the default locale.
void PropertyTabGroupMembers::refreshMemberCount()
{
    pLabelPersons->setText(tr("Persons: %L1").arg(pListWidgetPersons->count()));
    pLabelMaterials->setText(tr("Material resources: %L1").arg(pListWidgetMaterials->count()));
    if (bOverallFollowsLists)
        pLabelOverall->setText(tr("Members: %L1").arg(pListWidgetPersons->count() + pListWidgetMaterials->count()));
}

// ---- selection and double clicks ----

void PropertyTabGroupMembers::personSelectHdl()
{
    // In an extended selection the current entry need not be selected: Ctrl+click on a selected
    // entry deselects it but makes it current. Without bPersonNeedsSelection such an entry still
    // enables the button.
    QListWidgetItem* pCurrent = pListWidgetPersons->currentItem();
    // A selection change never disables the button.
    if (pGroup && pCurrent && (pCurrent->isSelected() || !bPersonNeedsSelection))
        pButtonRemoveSelectedPersons->setEnabled(true);
}

// Unlike the persons button, this one is also disabled again once the selection is empty. With
// bPersonNeedsSelection the current entry must be among the selected ones as well.
void PropertyTabGroupMembers::materialSelectHdl()
{
    if (!pGroup)
        return;
    bool bEnable = !pListWidgetMaterials->selectedItems().isEmpty();
    if (bPersonNeedsSelection)
    {
        const QListWidgetItem* pCurrent = pListWidgetMaterials->currentItem();
        bEnable = bEnable && pCurrent && pCurrent->isSelected();
    }
    pButtonRemoveSelectedMaterials->setEnabled(bEnable);
}

void PropertyTabGroupMembers::showEntry(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return;
    }
    if (!pPropertyBox)
        return;
    Item* pShown = getEntryItem(pItem);
    if (!pShown)
    {
        QM_LOG_ERROR(QStringLiteral("pItem has no item"));
        return;
    }
    pPropertyBox->setMode(pShown, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}

void PropertyTabGroupMembers::personDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!getOrgaDB())
        return;
    // A null pItem passes this test and is logged by showEntry; an entry whose item is not a
    // person ends here.
    if (pItem && !qobject_cast<Person*>(getEntryItem(pItem)))
    {
        QM_LOG_ERROR(QStringLiteral("pPerson is NULL"));
        return;
    }
    showEntry(pItem);
    QM_GUARD_END_VOID
}

void PropertyTabGroupMembers::materialDoubleClickHdl(QListWidgetItem* pItem)
{
    showEntry(pItem);
}

// ---- adding and removing ----

void PropertyTabGroupMembers::addByPicker(bool bPersons)
{
    QM_GUARD_BEGIN
    if (!pGroup || !getOrgaDB())
        return;
    // The list chosen here is the target for the whole run. The group itself is not touched until
    // apply.
    QListWidget* pList = bPersons ? pListWidgetPersons : pListWidgetMaterials;
    DlgAddSomething aDialog(this);
    if (bPersons)
        fillPersonsPicker(aDialog);
    else
        fillMaterialsPicker(aDialog);
    // The picker leaves out the stored members, not the entries: an entry
    // added twice becomes a member once on apply.
    if (isAccepted(aDialog.exec()))
    {
        for (Item* pChosen : pickedItems(aDialog.getSelectedEntryList()))
        {
            // The name form follows the type of the chosen item, not bPersons: persons are listed
            // with the last name first, other items by getName.
            if (auto* pPerson = qobject_cast<Person*>(pChosen))
                appendEntry(pList, pPerson, pPerson->getNameWithLastNameFirst());
            else
                appendEntry(pList, pChosen, pChosen->getName(false, false, false));
        }
    }
    (bPersons ? pButtonRemoveAllPersons : pButtonRemoveAllMaterials)->setEnabled(pList->count() > 0);
    refreshMemberCount();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabGroupMembers::addPersonsHdl()
{
    addByPicker(true);
}

void PropertyTabGroupMembers::addMaterialsHdl()
{
    addByPicker(false);
}

// Takes the selected entries off the screen list only; the group keeps these members until apply
// compares the list with them.
void PropertyTabGroupMembers::removeSelected(QListWidget* pList, QPushButton* pRemoveSelected,
                                             QPushButton* pRemoveAll)
{
    QM_GUARD_BEGIN
    if (!pGroup)
        return;
    Functions::deleteSelectedEntries(pList);
    // This has to follow the deletion: removing entries can change the selection, and
    // personSelectHdl may then enable the button for the entry that became current.
    pRemoveSelected->setEnabled(false);
    pRemoveAll->setEnabled(pList->count() > 0);
    refreshMemberCount();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabGroupMembers::removeAll(QListWidget* pList, QPushButton* pRemoveSelected, QPushButton* pRemoveAll)
{
    // The blocker keeps the selection handlers from running while the list is being emptied. It
    // silences the list widget alone; its model still tells the view to redraw. The inner block
    // ends the blocking before the buttons and counts are updated.
    QM_GUARD_BEGIN
    {
        const QSignalBlocker aBlocker(pList);
        pList->clear();
    }
    pRemoveSelected->setEnabled(false);
    pRemoveAll->setEnabled(false);
    refreshMemberCount();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabGroupMembers::removeSelectedPersonsHdl()
{
    removeSelected(pListWidgetPersons, pButtonRemoveSelectedPersons, pButtonRemoveAllPersons);
}

void PropertyTabGroupMembers::removeAllPersonsHdl()
{
    removeAll(pListWidgetPersons, pButtonRemoveSelectedPersons, pButtonRemoveAllPersons);
}

void PropertyTabGroupMembers::removeSelectedMaterialsHdl()
{
    removeSelected(pListWidgetMaterials, pButtonRemoveSelectedMaterials, pButtonRemoveAllMaterials);
}

void PropertyTabGroupMembers::removeAllMaterialsHdl()
{
    removeAll(pListWidgetMaterials, pButtonRemoveSelectedMaterials, pButtonRemoveAllMaterials);
}

// ---- applying ----

bool PropertyTabGroupMembers::apply()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Having nothing to write counts as success: an unchanged page, no group, no database or a
    // group deleted in the meantime all return true.
    if (!isDirty() || !pGroup || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pGroup))
        return true;
    bool bResult = applyPersons();
    // The call stands before && so that the materials are written even when a person failed; the
    // other way round, the short circuit would skip them.
    bResult = applyMaterials() && bResult;
    membersApplied();
    // After a failure the page stays dirty, so the next apply tries again instead of returning
    // early.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

bool PropertyTabGroupMembers::applyPersons()
{
    QM_GUARD_BEGIN
    // Both sides are taken before any write: a write changes the members.
    Person* pManager = pGroup->getManager();
    // Entries found in the list are struck from listOld, and what is left was removed by the user.
    // With A, B and C stored and B, C and D listed, addPerson gets B, C and D, and removePerson
    // gets A.
    QList<Item*> listOld = pGroup->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false);
    bool bResult = true;
    for (Item* pItem : getEntryItems(pListWidgetPersons))
    {
        auto* pPerson = qobject_cast<Person*>(pItem);
        if (!pPerson)
            continue;
        listOld.removeOne(pPerson);
        // Persons who are members already come through here too, so addPerson must cope with them.
        // The second argument tells it who was manager before the writes, so that the role can be
        // kept.
        bResult = addPerson(pPerson, pPerson == pManager) && bResult;
    }
    // Removals come after the additions, so a group whose members are all exchanged is not emptied
    // in between.
    for (Item* pItem : listOld)
        if (auto* pPerson = qobject_cast<Person*>(pItem))
            bResult = removePerson(pPerson) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool PropertyTabGroupMembers::applyMaterials()
{
    QM_GUARD_BEGIN
    QList<Item*> listOld = pGroup->getMembers().getMembersAsList(ORGA_ITEM_MATERIAL, false);
    bool bResult = true;
    for (Item* pItem : getEntryItems(pListWidgetMaterials))
    {
        auto* pMaterial = qobject_cast<Material*>(pItem);
        if (!pMaterial)
            continue;
        // Works like applyPersons but without a manager: unchanged materials are passed to
        // addMaterial again, and the call stands first so that one failure does not stop the rest.
        bResult = addMaterial(pMaterial) && bResult;
        listOld.removeOne(pMaterial);
    }
    for (Item* pItem : listOld)
        if (auto* pMaterial = qobject_cast<Material*>(pItem))
            bResult = removeMaterial(pMaterial) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

void PropertyTabGroupMembers::reload()
{
    // Filling again from the same group discards edits not yet applied. If the group object has
    // been destroyed, the QPointer is null and the page ends up empty and disabled.
    setGroup(pGroup);
}
