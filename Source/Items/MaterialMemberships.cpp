// Material resource memberships in departments and workgroups: the
// material's side of the relation, kept in step with the groups' member
// lists.

#include "Items/Material.h"

#include "Items/Group/Group.h"
#include "log4cxx/LogMacros.h"

// The department and workgroup fields of the record follow the membership
// collections; until then a material keeps no memberships to write or read.
bool Material::writeMemberships(DataSet*, int, int, int, int)
{
    return true;
}

bool Material::loadMembershipsFromRecord(QStringList, const QStringList&)
{
    return true;
}

bool Material::addToGroup(Group* pGroup, bool /*bUnused1*/, bool /*bNotify*/, bool /*bUnused2*/)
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
        return aWorkgroups.hasMember(pGroup) || aWorkgroups.insert(pGroup, false);
    case ORGA_ITEM_DEPARTMENT:
        return aDepartments.hasMember(pGroup) || aDepartments.insert(pGroup, false);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pGroup->getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

bool Material::removeFromGroup(Group* pGroup, bool bTell)
{
    QM_GUARD_BEGIN
    if (!pGroup)
        return true;
    bool bResult = true;
    switch (pGroup->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        if (aWorkgroups.hasMember(pGroup))
            bResult = aWorkgroups.remove(QString(), pGroup);
        break;
    case ORGA_ITEM_DEPARTMENT:
        if (aDepartments.hasMember(pGroup))
            bResult = aDepartments.remove(QString(), pGroup);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pGroup->getItemType())));
        return false;
    }
    if (bTell)
        bResult = pGroup->removeMember(this, false) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

void Material::workgroupsChanged()
{
    markModified();
}

void Material::departmentsChanged()
{
    markModified();
}
