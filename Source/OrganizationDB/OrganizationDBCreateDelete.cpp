// The deletion lists: items deleted since the last save wait there, still
// owned by the database, until a save writes their deletion or the
// database closes.

#include "OrganizationDB/OrganizationDB.h"

#include "log4cxx/LogMacros.h"

// The item's kind picks the list and the changed flag belonging to it, so both are handled
// together. The item itself is neither freed nor filed again; only its entry goes.
// takeBackFromDeletionList calls this for an item that returns to the database.
bool OrganizationDB::removeFromDeletionList(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    QList<Item*>* pList = nullptr;
    bool* pbChanged = nullptr;
    switch (pItem->getItemType())
    {
    // These two kinds have no deletion list, so there is nothing to take out and the call counts
    // as done.
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_DUMMY_ROLE:
        return true;
    case ORGA_ITEM_PERSON:
        pList = &aListDeletedPersons;
        pbChanged = &bDeletedPersonsChanged;
        break;
    case ORGA_ITEM_MATERIAL:
        pList = &aListDeletedMaterials;
        pbChanged = &bDeletedMaterialsChanged;
        break;
    case ORGA_ITEM_WORKGROUP:
        pList = &aListDeletedWorkgroups;
        pbChanged = &bDeletedWorkgroupsChanged;
        break;
    case ORGA_ITEM_DEPARTMENT:
        pList = &aListDeletedDepartments;
        pbChanged = &bDeletedDepartmentsChanged;
        break;
    case ORGA_ITEM_ROLE:
        pList = &aListDeletedRoles;
        pbChanged = &bDeletedRolesChanged;
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
        return false;
    }
    pList->removeOne(pItem);
    // The flag stays set while another item waits: with two listed, the first removal leaves it
    // true and the second clears it.
    if (pList->isEmpty())
        *pbChanged = false;
    return true;
    QM_GUARD_END(false)
}

// Judged by membership in the collection alone, so an item never filed there counts as deleted
// too, and so does null.
bool OrganizationDB::hasThisItemBeenDeleted(const Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return true;
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_UNKNOWN:
        return true;
    case ORGA_ITEM_PERSON:
        return !aPersons.hasMember(pItem);
    case ORGA_ITEM_MATERIAL:
        return !aMaterials.hasMember(pItem);
    case ORGA_ITEM_WORKGROUP:
        return !aWorkgroups.hasMember(pItem);
    case ORGA_ITEM_DEPARTMENT:
        return !aDepartments.hasMember(pItem);
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return !aRoles.hasMember(pItem);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(pItem->getItemType()));
        return true;
    }
    QM_GUARD_END(true)
}
