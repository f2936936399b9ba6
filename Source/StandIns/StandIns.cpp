#include "StandIns/StandIns.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "StandIns/StandInName.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>

QString StandInName::of(const Item* pItem)
{
    // Departments and roles give their sort key, the others their plain name; computeStandIns
    // looks departments up by that same key. The item must not be null, and appendOnce keeps null
    // out of the list.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        return pItem->getSortKey();
    default:
        return pItem->getName(false, false, false);
    }
}

StandIns::~StandIns()
{
    clear();
}

void StandIns::clear()
{
    strListNames.clear();
    strListGroupNames.clear();
    aListStandIns.clear();
}

void StandIns::setTempStandIns(const QStringList& strListNewNames, const QStringList& strListNewGroupNames)
{
    QM_GUARD_BEGIN
    clear();
    strListNames = strListNewNames;
    strListGroupNames = strListNewGroupNames;
    QM_GUARD_END_VOID
}

void StandIns::appendOnce(Item* pItem)
{
    // A name given twice, or two names leading to one item, yields one entry. Null is ignored, so
    // setStandIns can pass on a failed look-up unchecked.
    if (pItem && !aListStandIns.contains(pItem))
        aListStandIns.append(pItem);
}

void StandIns::setStandIns(OrganizationDB* pNewOrgaDB, const QStringList& strListNewNames)
{
    QM_GUARD_BEGIN
    pOrgaDB = pNewOrgaDB;
    clear();
    if (!pOrgaDB)
        return;
    for (const QString& strName : strListNewNames)
    {
        Item* pItem = pOrgaDB->getItemByName(strName);
        if (!pItem)
            pItem = pOrgaDB->getDepartmentBySortKey(strName);
        appendOnce(pItem);
    }
    QM_GUARD_END_VOID
}

bool StandIns::computeStandIns(OrganizationDB* pNewOrgaDB)
{
    QM_GUARD_BEGIN
    pOrgaDB = pNewOrgaDB;
    // A second resolution replaces the first one: appending again would make
    // the savers write every stand-in twice.
    aListStandIns.clear();
    // Without a database the result is true only if there was nothing to resolve.
    if (!pOrgaDB)
        return strListNames.isEmpty() && strListGroupNames.isEmpty();
    bool bAllFound = true;
    for (const QString& strName : qAsConst(strListNames))
    {
        // An empty name is skipped and does not count as missing.
        if (strName.isEmpty())
            continue;
        // The order of the look-ups decides between equal names: a person wins over a material
        // resource, and below a department over a workgroup and that over a role. A name that is
        // not found makes the result false, but the rest are still resolved.
        Item* pItem = pOrgaDB->getPersonByFullName(strName, false);
        if (!pItem)
            pItem = pOrgaDB->getMaterialByName(strName);
        if (pItem)
            appendOnce(pItem);
        else
            bAllFound = false;
    }
    for (const QString& strGroupName : qAsConst(strListGroupNames))
    {
        Item* pItem = pOrgaDB->getDepartmentBySortKey(strGroupName);
        if (!pItem)
            pItem = pOrgaDB->getWorkgroupByName(strGroupName);
        if (!pItem)
            pItem = pOrgaDB->getRoleByName(strGroupName);
        if (pItem)
            appendOnce(pItem);
        else
            bAllFound = false;
    }
    return bAllFound;
    QM_GUARD_END(false)
}

bool StandIns::removeItems(const QSet<const Item*>& aSetItems)
{
    const int iBefore = aListStandIns.size();
    // remove_if moves the pointers to keep to the front and erase cuts off the rest. Only
    // addresses are compared and no item is accessed, so this also works for items already
    // destroyed.
    aListStandIns.erase(std::remove_if(aListStandIns.begin(), aListStandIns.end(),
                                       [&aSetItems](const Item* pItem) { return aSetItems.contains(pItem); }),
                        aListStandIns.end());
    return aListStandIns.size() != iBefore;
}

QList<Item*> StandIns::getItemsOfThisType(int iItemType) const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    for (Item* pItem : aListStandIns)
        if (!pItem->isDeleted() && pItem->getItemType() == iItemType)
            aList.append(pItem);
    return aList;
    QM_GUARD_END(QList<Item*>())
}

QList<Item*> StandIns::getPersons() const
{
    return getItemsOfThisType(ORGA_ITEM_PERSON);
}

QList<Item*> StandIns::getMaterials() const
{
    return getItemsOfThisType(ORGA_ITEM_MATERIAL);
}

QStringList StandIns::getNames(bool bGroups) const
{
    QM_GUARD_BEGIN
    QStringList strList;
    for (Item* pItem : aListStandIns)
    {
        if (pItem->isDeleted())
            continue;
        bool bGroup = false;
        switch (pItem->getItemType())
        {
        case ORGA_ITEM_PERSON:
        case ORGA_ITEM_MATERIAL:
            break;
        case ORGA_ITEM_WORKGROUP:
        case ORGA_ITEM_DEPARTMENT:
        case ORGA_ITEM_ROLE:
            bGroup = true;
            break;
        case ORGA_ITEM_DUMMY_ROLE:
            // No group behind it: only the list of groups reports it.
            if (bGroups)
                QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
            continue;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
            continue;
        }
        // One pass serves both lists: the type sets bGroup, and only the kind asked for is taken.
        if (bGroup == bGroups)
            strList.append(StandInName::of(pItem));
    }
    return strList;
    QM_GUARD_END(QStringList())
}

QStringList StandIns::getPersonsAndMaterials() const
{
    return getNames(false);
}

QStringList StandIns::getGroups() const
{
    return getNames(true);
}

QStringList StandIns::getAllStandIns() const
{
    QM_GUARD_BEGIN
    QStringList strList;
    // Unlike getNames, this does not look at the type, so persons and groups come mixed in list
    // order.
    for (Item* pItem : aListStandIns)
        if (!pItem->isDeleted())
            strList.append(StandInName::of(pItem));
    return strList;
    QM_GUARD_END(QStringList())
}

bool StandIns::operator==(const StandIns& rOther) const
{
    // The resolved items are compared as pointers and in order, so the same items in another order
    // are unequal. The database is not compared.
    return strListNames == rOther.strListNames && strListGroupNames == rOther.strListGroupNames &&
           bEnabled == rOther.bEnabled && aListStandIns == rOther.aListStandIns;
}
