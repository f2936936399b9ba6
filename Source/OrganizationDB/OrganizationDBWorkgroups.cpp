// What the workgroups and roles ask of their database: role paths and
// placeholders for missing parents.

#include "OrganizationDB/OrganizationDB.h"

#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

int OrganizationDB::countRolesCarryingThisRolePath(const QString& strRolePath) const
{
    return aRoles.countRolesCarryingThisRolePath(strRolePath);
}

QList<Item*> OrganizationDB::getRolesCarryingThisRolePathAsList(const QString& strRolePath,
                                                                bool bLeaveOutExactRole) const
{
    return aRoles.getRolesCarryingThisRolePathAsList(strRolePath, bLeaveOutExactRole, false);
}

// The name decides whether anything is created. When a workgroup of that name is found, it is
// returned and the members, type, description and parent passed in are ignored, so calling twice
// with one name gives the same object back. Outside loading, callers must be ready for null.
Workgroup* OrganizationDB::createAWorkgroup(const QString& strName, const QStringList& strListMemberNames,
                                            int iWorkgroupType, const QString& strDescription,
                                            Workgroup* pParentWorkgroup, bool bShowInGraph, bool bPresentationOnly)
{
    QM_GUARD_BEGIN
    if (Workgroup* pExisting = aWorkgroups.getWorkgroupByNames(strName, QStringList{strName}))
    {
        // The flag is passed on whatever its value, so a later call with false also reaches a
        // workgroup first made with true.
        pExisting->setPresentationOnly(bPresentationOnly);
        return pExisting;
    }
    // While loading, the refusal check is skipped, so a record can still get its placeholder
    // parent.
    if (!bLoading && isCreatingRefused(nullptr, false))
        return nullptr;
    Workgroup* pWorkgroup = new Workgroup(this, strName, QStringList(), pParentWorkgroup, strDescription, QString(),
                                          false, true, QStringList(), QStringList(), QColor(Qt::white),
                                          QColor(Qt::black), true, QPixmap(), QString(), QString(), QString(),
                                          iWorkgroupType, QList<Tag*>(), QList<Tag*>(), -1);
    pWorkgroup->setTempMembers(strListMemberNames);
    pWorkgroup->setPresentationOnly(bPresentationOnly);
    // The members and the presentation flag are set before the insert, so they are in place when
    // the database and then the graph get the workgroup.
    insertWorkgroupSorted(pWorkgroup, false, true);
    // An open workgroup graph shows it at once.
    if (!bLoading)
        if (WorkgroupGraph* pGraph = getWorkgroupGraph())
            pGraph->insertNewWorkgroup(pWorkgroup, bShowInGraph);
    // A workgroup made while editing is saved with the next save.
    if (!bLoading && !bPresentationOnly)
        pWorkgroup->setDirty();
    return pWorkgroup;
    QM_GUARD_END(nullptr)
}
