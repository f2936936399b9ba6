// OrganizationDB: what a drop onto one of its items asks of the database.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin.h"
#include "Items/Group/Role.h"
#include "log4cxx/LogMacros.h"

bool OrganizationDB::dropRolesOnRole(const QList<Item*>& aListRoles, Role* pTargetRole, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    if (!pTargetRole)
    {
        QM_LOG_NULL(pTargetRole);
        return false;
    }
    const QString strTargetName = pTargetRole->getName(false, false, false);
    bool bResult = true;
    for (Item* pItem : aListRoles)
    {
        Role* pDropped = qobject_cast<Role*>(pItem);
        if (!pDropped)
            continue;
        const QString strSubParameter =
            pDropped->getParameter().isEmpty() ? pDropped->getName(false, false, false) : pDropped->getParameter();
        bool bSubRoleThere = doesThisRoleExist(strTargetName + cRolePathDelimiter + strSubParameter);
        if (!bSubRoleThere)
        {
            if (createARole(strTargetName, strSubParameter, pDropped->getDescription(), pAppWin))
                bSubRoleThere = true;
            else
                bResult = false;
        }
        // A move takes the dropped role away only once the sub-role stands,
        // and never the role it was dropped on.
        if (eAction == Qt::MoveAction && bSubRoleThere && pDropped != pTargetRole &&
            pDropped->getOrgaDB() == this)
            bResult = pDropped->doDelete() && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::dropAddressbookPersonsFromDragPool(Qt::DropAction /*eAction*/, Item* /*pTarget*/)
{
    QM_GUARD_BEGIN
    // Address books are Notes directories; without the Notes store nothing
    // can be imported from them.
    QM_LOG_ERROR(QStringLiteral("IBM Notes databases are not available."));
    return false;
    QM_GUARD_END(false)
}

bool OrganizationDB::dropAddressbookWorkgroupsFromDragPool(Qt::DropAction /*eAction*/)
{
    QM_GUARD_BEGIN
    QM_LOG_ERROR(QStringLiteral("IBM Notes databases are not available."));
    return false;
    QM_GUARD_END(false)
}
