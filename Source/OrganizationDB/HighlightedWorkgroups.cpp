/*
 * Filters a list of items down to the workgroups whose type the database highlights, comparing the
 * types by their display strings.
 */
#include "OrganizationDB/HighlightedWorkgroups.h"

#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

namespace HighlightedWorkgroups
{
QList<Item*> only(const OrganizationDB* pOrgaDB, const QList<Item*>& aListWorkgroups)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        // Without a database nothing can be filtered, so the whole list comes back.
        return aListWorkgroups;
    }
    const QStringList strListTypes = pOrgaDB->getHighlightedGroupTypes();
    if (strListTypes.isEmpty())
        return aListWorkgroups;
    QList<Item*> aListHighlighted;
    // Null entries and items of other kinds drop out here, though not on the early returns above.
    for (Item* pItem : aListWorkgroups)
        if (pItem && pItem->getItemType() == ORGA_ITEM_WORKGROUP &&
            strListTypes.contains(
                pOrgaDB->getWorkgroupTypeDisplayString(static_cast<Workgroup*>(pItem)->getWorkgroupType())))
            aListHighlighted.append(pItem);
    return aListHighlighted;
    QM_GUARD_END(aListWorkgroups)
}
} // namespace HighlightedWorkgroups
