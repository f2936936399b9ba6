#pragma once
// The names that no item carried during the second load pass, each with
// the groups that refer to it and how (as member, as manager, as holder).
// The organisation database creates it for the pass and afterwards offers
// the names to the user. So far it only collects.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class MissingObjectsOnStart
{
public:
    enum REFERRER_TYPE
    {
        REFERRER_WORKGROUP = 0,
        REFERRER_DEPARTMENT = 1,
        REFERRER_ROLE = 2
    };

    struct Reference
    {
        REFERRER_TYPE eReferrerType = REFERRER_WORKGROUP;
        QString strReferrer; // the referring group's name (department: name and path)
        bool bAsMember = false;
        bool bAsManager = false;
        bool bHoldsNameAsMember = false;
    };

    bool insertRefByWorkgroup(const QString& strMissingName, const QString& strWorkgroupName, bool bAsMember,
                              bool bAsManager, bool bHoldsNameAsMember);
    bool insertRefByDepartment(const QString& strMissingName, const QString& strDepartmentNameAndPath,
                               bool bAsMember, bool bAsManager, bool bHoldsNameAsMember);
    bool insertRefByRole(const QString& strMissingName, const QString& strRoleNameAndParameter);

    // Group names that a material resource's record names and no group
    // carries; kept apart from the references of the groups.
    bool insertDepartmentsReferencedByMaterial(const QStringList& strListNames, const QString& strMaterialName);
    bool insertWorkgroupsReferencedByMaterial(const QStringList& strListNames, const QString& strMaterialName);
    // Missing name -> the material resources that name it.
    QMap<QString, QStringList> getDepartmentsReferencedByMaterials() const { return aMapMaterialDepartments; }
    QMap<QString, QStringList> getWorkgroupsReferencedByMaterials() const { return aMapMaterialWorkgroups; }

    // Group names that a person's record names and no group carries: missing
    // name -> the first full names of the persons that name it, apart for
    // membership and management.
    bool insertDepartmentsReferencedByPerson(const QStringList& strListMemberNames,
                                             const QStringList& strListManagedNames, const QString& strPersonName);
    bool insertWorkgroupsReferencedByPerson(const QStringList& strListNames, const QString& strPersonName,
                                            bool bAsManager);
    bool insertRolesReferencedByPerson(const QStringList& strListNames, const QString& strPersonName);
    QMap<QString, QStringList> getDepartmentsReferencedByPersons() const { return aMapPersonDepartments; }
    QMap<QString, QStringList> getDepartmentsManagedByPersons() const { return aMapPersonManagedDepartments; }
    QMap<QString, QStringList> getWorkgroupsReferencedByPersons() const { return aMapPersonWorkgroups; }
    QMap<QString, QStringList> getWorkgroupsManagedByPersons() const { return aMapPersonManagedWorkgroups; }
    QMap<QString, QStringList> getRolesReferencedByPersons() const { return aMapPersonRoles; }

    QStringList getMissingNames() const { return aMapReferences.keys(); }
    QList<Reference> getReferences(const QString& strMissingName) const { return aMapReferences.value(strMissingName); }
    bool isEmpty() const
    {
        return aMapReferences.isEmpty() && aMapMaterialDepartments.isEmpty() && aMapMaterialWorkgroups.isEmpty() &&
               aMapPersonDepartments.isEmpty() && aMapPersonManagedDepartments.isEmpty() &&
               aMapPersonWorkgroups.isEmpty() && aMapPersonManagedWorkgroups.isEmpty() && aMapPersonRoles.isEmpty();
    }

private:
    bool insertRef(const QString& strMissingName, const Reference& rReference);

    QMap<QString, QList<Reference>> aMapReferences;
    QMap<QString, QStringList> aMapMaterialDepartments;
    QMap<QString, QStringList> aMapMaterialWorkgroups;
    QMap<QString, QStringList> aMapPersonDepartments;
    QMap<QString, QStringList> aMapPersonManagedDepartments;
    QMap<QString, QStringList> aMapPersonWorkgroups;
    QMap<QString, QStringList> aMapPersonManagedWorkgroups;
    QMap<QString, QStringList> aMapPersonRoles;
};
