// What the workgroups and roles ask of their database: role paths,
// placeholders for missing parents, the detaching of a workgroup before it
// is deleted and the names of unknown roles.

#include "OrganizationDB/OrganizationDB.h"

#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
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

Workgroup* OrganizationDB::createAWorkgroup(const QString& strName, const QStringList& strListMemberNames,
                                            int iWorkgroupType, const QString& strDescription,
                                            Workgroup* pParentWorkgroup, bool, bool bPresentationOnly)
{
    QM_GUARD_BEGIN
    if (Workgroup* pExisting = aWorkgroups.getWorkgroupByNames(strName, QStringList{strName}))
    {
        pExisting->setPresentationOnly(bPresentationOnly);
        return pExisting;
    }
    Workgroup* pWorkgroup = new Workgroup(this, strName, QStringList(), pParentWorkgroup, strDescription, QString(),
                                          false, true, QStringList(), QStringList(), QColor(Qt::white),
                                          QColor(Qt::black), true, QPixmap(), QString(), QString(), QString(),
                                          iWorkgroupType, QList<Tag*>(), QList<Tag*>(), -1);
    pWorkgroup->setTempMembers(strListMemberNames);
    pWorkgroup->setPresentationOnly(bPresentationOnly);
    insertWorkgroupSorted(pWorkgroup, false, true);
    return pWorkgroup;
    QM_GUARD_END(nullptr)
}

bool OrganizationDB::deleteWorkgroupEverywhere(Workgroup* pWorkgroup, Workgroup*)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return false;
    }
    // The sub-workgroups stay; they only lose this parent.
    for (Item* pItem : aWorkgroups.getSubWorkgroupsAsList(pWorkgroup, false, false))
        static_cast<Workgroup*>(pItem)->removeParentWorkgroup(pWorkgroup);
    pWorkgroup->clearParentList();
    bool bResult = pWorkgroup->removeAllMembers(true);
    bResult = pWorkgroup->removeFromAllTags() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

QStringList OrganizationDB::buildOrRemoveUnknownRoles(QWidget*, const QStringList& strListNames)
{
    QStringList strListKept;
    QM_GUARD_BEGIN
    for (const QString& strName : strListNames)
    {
        if (getRoleByName(strName.trimmed()))
            strListKept.append(strName);
        else
            QM_LOG_WARN(QStringLiteral("Unknown role left out: ") + strName);
    }
    return strListKept;
    QM_GUARD_END(strListKept)
}
