/*
 * Keeps a list of groups for one material resource and writes the changed memberships on apply.
 * The buttons change only the list and show the Apply button; nothing is stored before apply().
 * What depends on the kind of group goes through virtual methods, so a derived constructor has to
 * call setMaterial() itself to fill the page.
 */
#include "PropertyBox/PropertyTab/PropertyTabMaterialGroups.h"

#include "Dialogs/DlgAddSomething.h"
#include "Functions/Functions.h"
#include "Items/Material.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QPushButton>

using namespace PropertyTabControls;

PropertyTabMaterialGroups::PropertyTabMaterialGroups(PropertyBox* pPropertyBox, const QColor& aAlternateColor)
    : PropertyTab(pPropertyBox, 248), aColor(aAlternateColor)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    pListWidget = list(this, QRect(1, 2, 327, 246), QAbstractItemView::ExtendedSelection, aColor);
    pButtonAdd = button(this, tr("&Add"), QRect(331, 25, 89, 22));
    pButtonRemove = button(this, tr("&Remove"), QRect(331, 62, 89, 22));
    pButtonRemoveAll = button(this, tr("Remove a&ll"), QRect(331, 89, 89, 22));
    using P = PropertyTabMaterialGroups;
    connect(pListWidget, &QListWidget::itemSelectionChanged, this, &P::memberSelectHdl);
    connect(pListWidget, &QListWidget::itemDoubleClicked, this, &P::memberDoubleClickHdl);
    connect(pButtonAdd, &QPushButton::clicked, this, &P::addMemberHdl);
    connect(pButtonRemove, &QPushButton::clicked, this, &P::removeSelectedMemberHdl);
    connect(pButtonRemoveAll, &QPushButton::clicked, this, &P::removeAllMemberHdl);
    QM_GUARD_END_VOID
}

Material* PropertyTabMaterialGroups::getMaterial() const
{
    return pMaterial;
}

void PropertyTabMaterialGroups::setMaterial(Material* pNewMaterial)
{
    QM_GUARD_BEGIN
    resetDirty();
    // Saved and restored rather than set to false, so a call made during another fill does not end
    // that fill early.
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pMaterial = pNewMaterial;
    {
        const QSignalBlocker aBlocker(pListWidget);
        pListWidget->clear();
    }
    if (pMaterial)
    {
        setEnabled(true);
        fillList(pMaterial);
        Functions::setAlternateBkdBrush(pListWidget, QBrush(aColor));
        guardEntries(pListWidget);
        // The list was cleared with its signals blocked, so memberSelectHdl() did not run to
        // switch the button off.
        pButtonRemove->setEnabled(false);
    }
    else
    {
        setEnabled(false);
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabMaterialGroups::memberSelectHdl()
{
    pButtonRemove->setEnabled(!pListWidget->selectedItems().isEmpty());
}

void PropertyTabMaterialGroups::memberDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem || !pPropertyBox || (needsDatabaseToOpen() && !getOrgaDB()))
        return;
    // A row that no longer yields an item opens nothing.
    if (Item* pGroup = getEntryItem(pItem))
        pPropertyBox->setMode(pGroup, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}

void PropertyTabMaterialGroups::addMemberHdl()
{
    QM_GUARD_BEGIN
    if (!pMaterial || !getOrgaDB())
        return;
    DlgAddSomething aDialog(this);
    fillPicker(aDialog, pMaterial);
    // The picker preselects the stored groups: confirmed, they are listed
    // a second time, and apply keeps each membership once.
    if (isAccepted(aDialog.exec()))
        for (Item* pGroup : pickedItems(aDialog.getSelectedEntryList()))
            appendEntry(pListWidget, pGroup, pGroup->getName(false, false, false));
    pButtonRemoveAll->setEnabled(pListWidget->count() > 0);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabMaterialGroups::removeSelectedMemberHdl()
{
    QM_GUARD_BEGIN
    Functions::deleteSelectedEntries(pListWidget);
    pButtonRemove->setEnabled(false);
    pButtonRemoveAll->setEnabled(pListWidget->count() > 0);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabMaterialGroups::removeAllMemberHdl()
{
    // With the signals blocked, memberSelectHdl() does not run, so both buttons are set by hand
    // below.
    QM_GUARD_BEGIN
    {
        const QSignalBlocker aBlocker(pListWidget);
        pListWidget->clear();
    }
    pButtonRemove->setEnabled(false);
    pButtonRemoveAll->setEnabled(false);
    showApplyButton(true);
    QM_GUARD_END_VOID
}

// Example: with A and B stored and B and C listed, join() is called for B and C, which leaves only
// A in listOld, and leave() is called for A. Listed groups are joined even if they are stored
// already, so join() has to cope with an existing membership.
bool PropertyTabMaterialGroups::apply()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!isDirty() || !pMaterial || !pOrgaDB || pOrgaDB->hasThisItemBeenDeleted(pMaterial))
        return true;
    // Taken before the first join(), so a group that a join itself makes the material resource
    // leave is still passed to leave() afterwards.
    QList<Item*> listOld = getStoredGroups(pMaterial);
    bool bResult = true;
    for (Item* pGroup : getEntryItems(pListWidget))
    {
        bResult = join(pMaterial, pGroup) && bResult;
        // For a group listed twice the second call finds nothing to remove and does no harm.
        listOld.removeOne(pGroup);
    }
    for (Item* pGroup : listOld)
        bResult = leave(pMaterial, pGroup) && bResult;
    // Runs after a failure too, since other memberships may have been written.
    groupsApplied(pMaterial);
    // Staying dirty after a failure lets the next apply() compare and write again.
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Throws away list changes that were not applied by filling from the stored memberships.
void PropertyTabMaterialGroups::reload()
{
    setMaterial(pMaterial);
}
