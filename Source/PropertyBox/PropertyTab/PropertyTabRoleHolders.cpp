/*
 * Lists the persons who hold a role and lets the user add or remove them. The buttons change just
 * the list widget, the count and the button states; the role itself is untouched until apply.
 * Apply then takes the list as the wanted state, gives the role to listed persons who lack it, and
 * takes it from stored holders who are no longer listed. setRole discards pending changes by
 * refilling the list from the role.
 */
#include "PropertyBox/PropertyTab/PropertyTabRoleHolders.h"

#include "Dialogs/DlgAddSomething.h"
#include "Functions/Functions.h"
#include "Items/Group/Role.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace PropertyTabControls;

PropertyTabRoleHolders::PropertyTabRoleHolders(PropertyBox* pPropertyBox, Role* pNewRole)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    pListWidget = list(this, QRect(2, 2, 299, 221), QAbstractItemView::ExtendedSelection, personColor());
    pLabelCount = label(this, QString(), QRect(7, 228, 404, 16));
    pButtonAdd = button(this, tr("&Add"), QRect(304, 15, 117, 22));
    pButtonRemoveSelected = button(this, tr("Remove &selected"), QRect(304, 44, 117, 22));
    pButtonRemoveAll = button(this, tr("&Remove all"), QRect(304, 75, 117, 22));
    // The signals are connected after this first fill, so it triggers none of the slots.
    setRole(pNewRole);
    using P = PropertyTabRoleHolders;
    connect(pListWidget, &QListWidget::itemSelectionChanged, this, &P::selectHdl);
    connect(pListWidget, &QListWidget::itemDoubleClicked, this, &P::roleHolderDoubleClickHdl);
    connect(pButtonAdd, &QPushButton::clicked, this, &P::addHdl);
    connect(pButtonRemoveSelected, &QPushButton::clicked, this, &P::removeSelectedHdl);
    connect(pButtonRemoveAll, &QPushButton::clicked, this, &P::removeAllHdl);
    QM_GUARD_END_VOID
}

Role* PropertyTabRoleHolders::getRole() const
{
    return pRole;
}

void PropertyTabRoleHolders::setRole(Role* pNewRole)
{
    QM_GUARD_BEGIN
    resetDirty();
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pRole = pNewRole;
    {
        // Clearing a list with a selection would emit itemSelectionChanged and call selectHdl in
        // the middle of the refill. The button states are set by hand below instead.
        const QSignalBlocker aBlocker(pListWidget);
        pListWidget->clear();
    }
    if (pRole)
    {
        setEnabled(true);
        pRole->addMembersToListWidget(pListWidget, false);
        Functions::setAlternateBkdBrush(pListWidget, QBrush(personColor()));
        guardEntries(pListWidget);
        pButtonRemoveAll->setEnabled(pListWidget->count() > 0);
        pButtonRemoveSelected->setEnabled(false);
    }
    else
    {
        setEnabled(false);
    }
    refreshMemberCount();
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabRoleHolders::refreshMemberCount()
{
    // %L1 writes the number with the separators of the default locale. The count is of entries, so
    // a person listed twice counts twice until the page is reloaded.
    pLabelCount->setText(tr("Holders: %L1").arg(pListWidget->count()));
}

void PropertyTabRoleHolders::selectHdl()
{
    if (pRole)
        pButtonRemoveSelected->setEnabled(!pListWidget->selectedItems().isEmpty());
}

void PropertyTabRoleHolders::roleHolderDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem || pItem->text().isEmpty() || !getOrgaDB() || !pPropertyBox)
        return;
    // The entry's own person: a display name with a title is no full name.
    if (auto* pPerson = qobject_cast<Person*>(getEntryItem(pItem)))
        pPropertyBox->setMode(pPerson, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}

void PropertyTabRoleHolders::addHdl()
{
    QM_GUARD_BEGIN
    if (!pRole || !getOrgaDB())
        return;
    DlgAddSomething aDialog(this);
    aDialog.setRoleHolders(pRole);
    // Picked items that are not persons are skipped. Nothing here checks whether a person is
    // listed already, as apply copes with duplicates.
    if (isAccepted(aDialog.exec()))
        for (Item* pChosen : pickedItems(aDialog.getSelectedEntryList()))
            if (auto* pPerson = qobject_cast<Person*>(pChosen))
                appendEntry(pListWidget, pPerson, pPerson->getNameWithLastNameFirst());
    pButtonRemoveAll->setEnabled(pListWidget->count() > 0);
    refreshMemberCount();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabRoleHolders::removeSelectedHdl()
{
    QM_GUARD_BEGIN
    Functions::deleteSelectedEntries(pListWidget);
    // "&Remove all" keeps its state.
    pButtonRemoveSelected->setEnabled(false);
    refreshMemberCount();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabRoleHolders::removeAllHdl()
{
    QM_GUARD_BEGIN
    {
        const QSignalBlocker aBlocker(pListWidget);
        pListWidget->clear();
    }
    // selectHdl was blocked during the clear, so the buttons have to be switched off here.
    pButtonRemoveSelected->setEnabled(false);
    pButtonRemoveAll->setEnabled(false);
    refreshMemberCount();
    showApplyButton(true);
    QM_GUARD_END_VOID
}

bool PropertyTabRoleHolders::apply()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Nothing to write, or no role left to write to: both count as success, and the dirty state is
    // left as it is.
    if (!isDirty() || !pRole || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pRole))
        return true;
    // Starts as all stored holders; those found in the list are struck off, and whoever remains
    // has to lose the role. With A and B stored and B, C, C listed, B is kept, C is added once,
    // and A is left over and removed.
    QList<Item*> listOld = pRole->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false);
    bool bResult = true;
    for (Item* pItem : getEntryItems(pListWidget))
    {
        auto* pPerson = qobject_cast<Person*>(pItem);
        if (!pPerson)
            continue;
        // Taking a role one holds already is refused: a holder, or a
        // person listed twice, keeps it unchanged.
        if (!pPerson->getRoles().hasMember(pRole))
            bResult = pPerson->addToRole(pRole, true) && bResult;
        // Does nothing for a newly added person, who was not among the old holders.
        listOld.removeOne(pPerson);
    }
    for (Item* pItem : listOld)
        if (auto* pPerson = qobject_cast<Person*>(pItem))
            bResult = pPerson->removeRole(pRole, true) && bResult;
    // After a partial failure the page stays dirty, so another apply can retry. Persons already
    // written are then skipped, because the comparison starts afresh from the stored holders.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

void PropertyTabRoleHolders::reload()
{
    // Throws away additions and removals not yet applied and shows the stored holders again.
    setRole(pRole);
}
