#include "Missing/MissingObjectsOnStart.h"

#include "log4cxx/LogMacros.h"

bool MissingObjectsOnStart::insertRef(const QString& strMissingName, const Reference& rReference)
{
    QM_GUARD_BEGIN
    if (strMissingName.isEmpty())
    {
        QM_WARN_EMPTY(strMissingName);
        return false;
    }
    aMapReferences[strMissingName].append(rReference);
    return true;
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertRefByWorkgroup(const QString& strMissingName, const QString& strWorkgroupName,
                                                 bool bAsMember, bool bAsManager, bool bHoldsNameAsMember)
{
    return insertRef(strMissingName,
                     Reference{REFERRER_WORKGROUP, strWorkgroupName, bAsMember, bAsManager, bHoldsNameAsMember});
}

bool MissingObjectsOnStart::insertRefByDepartment(const QString& strMissingName,
                                                  const QString& strDepartmentNameAndPath, bool bAsMember,
                                                  bool bAsManager, bool bHoldsNameAsMember)
{
    return insertRef(strMissingName, Reference{REFERRER_DEPARTMENT, strDepartmentNameAndPath, bAsMember, bAsManager,
                                               bHoldsNameAsMember});
}

bool MissingObjectsOnStart::insertRefByRole(const QString& strMissingName, const QString& strRoleNameAndParameter)
{
    return insertRef(strMissingName, Reference{REFERRER_ROLE, strRoleNameAndParameter, true, false, false});
}

namespace
{
// Missing name -> the referring items' names, each once per name.
bool insertNameRefs(QMap<QString, QStringList>* pMap, const QStringList& strListNames,
                        const QString& strMaterialName)
{
    for (const QString& strName : strListNames)
        if (!strName.isEmpty() && !(*pMap)[strName].contains(strMaterialName))
            (*pMap)[strName].append(strMaterialName);
    return true;
}
} // namespace

bool MissingObjectsOnStart::insertDepartmentsReferencedByMaterial(const QStringList& strListNames,
                                                                  const QString& strMaterialName)
{
    QM_GUARD_BEGIN
    return insertNameRefs(&aMapMaterialDepartments, strListNames, strMaterialName);
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertWorkgroupsReferencedByMaterial(const QStringList& strListNames,
                                                                 const QString& strMaterialName)
{
    QM_GUARD_BEGIN
    return insertNameRefs(&aMapMaterialWorkgroups, strListNames, strMaterialName);
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertDepartmentsReferencedByPerson(const QStringList& strListMemberNames,
                                                                const QStringList& strListManagedNames,
                                                                const QString& strPersonName)
{
    QM_GUARD_BEGIN
    return insertNameRefs(&aMapPersonDepartments, strListMemberNames, strPersonName) &&
           insertNameRefs(&aMapPersonManagedDepartments, strListManagedNames, strPersonName);
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertWorkgroupsReferencedByPerson(const QStringList& strListNames,
                                                               const QString& strPersonName, bool bAsManager)
{
    QM_GUARD_BEGIN
    return insertNameRefs(bAsManager ? &aMapPersonManagedWorkgroups : &aMapPersonWorkgroups, strListNames,
                              strPersonName);
    QM_GUARD_END(false)
}

bool MissingObjectsOnStart::insertRolesReferencedByPerson(const QStringList& strListNames,
                                                          const QString& strPersonName)
{
    QM_GUARD_BEGIN
    return insertNameRefs(&aMapPersonRoles, strListNames, strPersonName);
    QM_GUARD_END(false)
}
