/*
 * Shows the parents and the sub-workgroups of a workgroup in two lists and lets a double click
 * move the property box on to one of them. setWorkgroup() does all the filling, for the
 * constructor as well as for reload(), and the workgroup is held by a QPointer that turns null
 * when it is deleted.
 */
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupRelations.h"

#include "Items/Group/Workgroup.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

using namespace PropertyTabControls;

PropertyTabWorkgroupRelations::PropertyTabWorkgroupRelations(PropertyBox* pPropertyBox, Workgroup* pNewWorkgroup)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    label(this, tr("Sub of:"), QRect(11, 11, 99, 16));
    pListWidgetParents = list(this, QRect(113, 8, 308, 115), QAbstractItemView::SingleSelection);
    label(this, tr("Sub workgroups:"), QRect(11, 129, 99, 16));
    pListWidgetSubWorkgroups = list(this, QRect(113, 126, 308, 122), QAbstractItemView::SingleSelection);
    setWorkgroup(pNewWorkgroup);
    for (QListWidget* pList : {pListWidgetParents, pListWidgetSubWorkgroups})
        connect(pList, &QListWidget::itemDoubleClicked, this, &PropertyTabWorkgroupRelations::workgroupDoubleClickHdl);
    QM_GUARD_END_VOID
}

Workgroup* PropertyTabWorkgroupRelations::getWorkgroup() const
{
    return pWorkgroup;
}

void PropertyTabWorkgroupRelations::setWorkgroup(Workgroup* pNewWorkgroup)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pWorkgroup = pNewWorkgroup;
    // Cleared before the null check, so a missing workgroup leaves two empty lists instead of old
    // entries.
    pListWidgetParents->clear();
    pListWidgetSubWorkgroups->clear();
    if (pWorkgroup)
    {
        pWorkgroup->addParentWorkgroups(pListWidgetParents);
        pWorkgroup->addSubWorkgroups(pListWidgetSubWorkgroups);
        guardEntries(pListWidgetParents);
        guardEntries(pListWidgetSubWorkgroups);
    }
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

// Entries without text are ignored. qobject_cast gives null for an entry that has no workgroup
// behind it, and the box then stays as it is.
void PropertyTabWorkgroupRelations::workgroupDoubleClickHdl(QListWidgetItem* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem || pItem->text().isEmpty() || !getOrgaDB() || !pPropertyBox)
        return;
    // The entry's own workgroup: names need not be unique in what it shows.
    if (auto* pShown = qobject_cast<Workgroup*>(getEntryItem(pItem)))
        pPropertyBox->setMode(pShown, nullptr, nullptr, nullptr, nullptr, false, false, 0);
    QM_GUARD_END_VOID
}

// Reports success because there is nothing to store.
bool PropertyTabWorkgroupRelations::apply()
{
    return true;
}

void PropertyTabWorkgroupRelations::reload()
{
    // Reads the same workgroup again; if it was deleted meanwhile, the lists become empty.
    setWorkgroup(pWorkgroup);
}
