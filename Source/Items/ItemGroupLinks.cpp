// An item's links to the groups it belongs to: told when a group's name
// changes, asked to leave a group, asked whether it (as a group) holds a
// member. Persons and material resources keep their own group lists.

#include "Items/Item.h"

#include "Items/Group/Group.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

// Passes news and requests about groups on to the class that keeps the links: the item is cast to
// a person or a material resource, whose own method does the work. Where neither cast fits,
// nothing is passed on. The membership questions run the other way round: there this item is the
// group, and an item that is no group has no members. A null group is logged and answered with
// true, while a null member is answered with false.
bool Item::groupChanged(Group* pGroup)
{
    QM_GUARD_BEGIN
    if (!pGroup)
    {
        QM_WARN_NULL(pGroup);
        return true;
    }
    switch (pGroup->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
        if (Person* pPerson = qobject_cast<Person*>(this))
            pGroup->getItemType() == ORGA_ITEM_WORKGROUP ? pPerson->workgroupsChanged() : pPerson->departmentsChanged();
        else if (Material* pMaterial = qobject_cast<Material*>(this))
            pGroup->getItemType() == ORGA_ITEM_WORKGROUP ? pMaterial->workgroupsChanged()
                                                         : pMaterial->departmentsChanged();
        else
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        // A role concerns persons only; a material resource is passed over without a warning, yet
        // still marked modified below.
        if (Person* pPerson = qobject_cast<Person*>(this))
            pPerson->roleChanged();
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pGroup->getItemType())));
        return false;
    }
    markModified();
    return true;
    QM_GUARD_END(false)
}

bool Item::hasAnyMembers() const
{
    QM_GUARD_BEGIN
    if (const Group* pGroup = qobject_cast<const Group*>(this))
        return !pGroup->getMembers().isEmpty();
    return false;
    QM_GUARD_END(false)
}

bool Item::hasThisMember(Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // This item is the group and pItem the member looked for, the reverse of removeFromGroup().
    if (const Group* pGroup = qobject_cast<const Group*>(this))
        return pGroup->getMembers().hasMember(pItem);
    return false;
    QM_GUARD_END(false)
}

bool Item::removeFromGroup(Group* pGroup, bool /*bUnused*/)
{
    QM_GUARD_BEGIN
    if (!pGroup)
    {
        QM_WARN_NULL(pGroup);
        return true;
    }
    bool bResult = false;
    // Person and Material must each have a removeFromGroup() of their own: without it the call
    // would come back to this method and never end.
    if (Person* pPerson = qobject_cast<Person*>(this))
        bResult = pPerson->removeFromGroup(pGroup, false);
    else if (Material* pMaterial = qobject_cast<Material*>(this))
        bResult = pMaterial->removeFromGroup(pGroup, false);
    else
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
    markModified();
    return bResult;
    QM_GUARD_END(false)
}
