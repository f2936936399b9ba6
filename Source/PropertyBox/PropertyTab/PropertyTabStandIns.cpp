#include "PropertyBox/PropertyTab/PropertyTabStandIns.h"

#include "Dialogs/DlgSelectStandIns.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "StandIns/StandInName.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

PropertyTabStandIns::PropertyTabStandIns(PropertyBox* pPropertyBox, Item* pNewItem, bool bMapped)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pRadioEnabled = new QRadioButton(tr("Stand-ins enabled"), this);
    pRadioEnabled->setGeometry(301, 25, 124, 20);
    pRadioDisabled = new QRadioButton(tr("Stand-ins disabled"), this);
    pRadioDisabled->setGeometry(301, 48, 124, 20);
    pListWidget = new QListWidget(this);
    pListWidget->setGeometry(2, 2, 295, 244);
    pListWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pListWidget->setAlternatingRowColors(true);
    pButtonAdd = new QPushButton(tr("&Add"), this);
    pButtonAdd->setGeometry(301, 112, 117, 22);
    pButtonRemoveSelected = new QPushButton(tr("Remove &selected"), this);
    pButtonRemoveSelected->setGeometry(301, 138, 117, 22);
    pButtonRemoveAll = new QPushButton(tr("&Remove all"), this);
    pButtonRemoveAll->setGeometry(301, 164, 117, 22);
    if (!bMapped)
    {
        // Only a mapping file can store the switch: stand-ins are on.
        pRadioEnabled->setChecked(true);
        pRadioEnabled->setEnabled(false);
        pRadioDisabled->setEnabled(false);
    }
    connect(pButtonAdd, &QPushButton::clicked, this, &PropertyTabStandIns::addHdl);
    connect(pButtonRemoveSelected, &QPushButton::clicked, this, &PropertyTabStandIns::removeSelectedHdl);
    connect(pButtonRemoveAll, &QPushButton::clicked, this, &PropertyTabStandIns::removeAllHdl);
    // clicked is emitted for the user's clicks and not for setChecked, so setItem can set the
    // radio buttons without marking the page as changed.
    connect(pRadioEnabled, &QRadioButton::clicked, this, &PropertyTabStandIns::changeHdl);
    connect(pRadioDisabled, &QRadioButton::clicked, this, &PropertyTabStandIns::changeHdl);
    setItem(pNewItem);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

void PropertyTabStandIns::setItem(Item* pNewItem)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pItem = pNewItem;
    if (!pItem)
    {
        pListWidget->clear();
        setEnabled(false);
    }
    else
    {
        // Has to come before the test of pRadioEnabled below: a child of a disabled page reports
        // itself as disabled too. Buttons that the constructor disabled explicitly stay disabled,
        // which is how the test recognises a database without a mapping file.
        setEnabled(true);
        showStandIns(pItem->getStandIns().getAllStandIns());
        if (pRadioEnabled->isEnabled())
        {
            const bool bOn = pItem->getStandIns().isEnabled();
            pRadioEnabled->setChecked(bOn);
            pRadioDisabled->setChecked(!bOn);
        }
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

Item* PropertyTabStandIns::findStandIn(const QString& strName) const
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB || strName.isEmpty())
        return nullptr;
    // A match by item name wins; the department sort key is tried just for names that this lookup
    // does not find.
    if (Item* pFound = pOrgaDB->getItemByName(strName))
        return pFound;
    return pOrgaDB->getDepartmentBySortKey(strName);
}

bool PropertyTabStandIns::isListed(const Item* pStandIn) const
{
    // Compares items, not texts, so two different names that lead to the same item still give one
    // entry.
    for (int i = 0; i < pListWidget->count(); ++i)
        if (getEntryItem(pListWidget->item(i)) == pStandIn)
            return true;
    return false;
}

void PropertyTabStandIns::addEntry(Item* pStandIn)
{
    // Passing the list to the constructor appends the entry and makes the list its owner.
    auto* pEntry = new QListWidgetItem(QIcon(pStandIn->getPhoto(true, false, false)), StandInName::of(pStandIn),
                                       pListWidget);
    setEntryItem(pEntry, pStandIn);
}

void PropertyTabStandIns::showStandIns(const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    pListWidget->clear();
    // Names that no longer resolve are left out, and repeated ones are shown once. With "A", an
    // unknown "X" and "A" again, the list ends up with a single entry.
    for (const QString& strName : strListNames)
        if (Item* pStandIn = findStandIn(strName))
            if (!isListed(pStandIn))
                addEntry(pStandIn);
    QM_GUARD_END_VOID
}

void PropertyTabStandIns::addStandIns(const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    for (const QString& strName : strListNames)
    {
        // A cheap test on the shown text spares the lookup. isListed below still catches an item
        // that is listed under another text.
        if (!pListWidget->findItems(strName, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            continue;
        Item* pStandIn = findStandIn(strName);
        if (pStandIn && !isListed(pStandIn))
            addEntry(pStandIn);
    }
    QM_GUARD_END_VOID
}

QStringList PropertyTabStandIns::getListedNames() const
{
    QStringList strList;
    // Deleted items are passed over, so apply neither stores their names nor shows them again.
    for (const Item* pStandIn : getEntryItems(pListWidget))
        if (!pStandIn->isDeleted())
            strList << StandInName::of(pStandIn);
    return strList;
}

void PropertyTabStandIns::addHdl()
{
    QM_GUARD_BEGIN
    DlgSelectStandIns aDialog(this, getOrgaDB());
    const int iResult = aDialog.exec();
    // Both codes count as consent, since QDialog::Accepted and QMessageBox::Ok are different
    // numbers.
    if (iResult == QDialog::Accepted || iResult == QMessageBox::Ok)
        addStandIns(aDialog.getSelectedStandIns());
    // Also after a cancel, as the user expects of every action here.
    showApplyButton(true);
    QM_GUARD_END_VOID
}

void PropertyTabStandIns::removeSelectedHdl()
{
    Functions::deleteSelectedEntries(pListWidget);
    showApplyButton(true);
}

void PropertyTabStandIns::removeAllHdl()
{
    pListWidget->clear();
    showApplyButton(true);
}

void PropertyTabStandIns::changeHdl()
{
    showApplyButton(true);
}

bool PropertyTabStandIns::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    // Taken before anything is written, because the names are needed twice: for storing, and for
    // rebuilding the list, which clears the entries they come from.
    const QStringList strListNames = getListedNames();
    bool bResult = true;
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pItem && pOrgaDB && !pOrgaDB->hasThisItemBeenDeleted(pItem))
    {
        bResult = pItem->setStandIns(strListNames);
        // Set whether or not the names were accepted. Without a mapping file the enabled button is
        // checked and cannot be changed, so this sets the switch to on.
        pItem->getStandIns().setEnabled(pRadioEnabled->isChecked());
    }
    // Rebuilding from the names shows what they resolve to now, and drops entries whose item was
    // deleted meanwhile.
    showStandIns(strListNames);
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}

void PropertyTabStandIns::reload()
{
    // If the item has been destroyed, the list is left as it stands.
    if (pItem)
        showStandIns(pItem->getStandIns().getAllStandIns());
}
