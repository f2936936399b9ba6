#pragma once
// One name that no item of a loading database carries, with every item that
// refers to it and how: the first five lists hold groups that name it as
// member, manager or holder; the last five hold persons and material
// resources that name it as their department, workgroup or role. Each list
// stays sorted and holds each referrer once.

#include "DirtyMarker/DirtyMarker.h"

#include <QString>
#include <QStringList>

// Final: lists of these are freed through pointers to this class.
class MissingObject final : public DirtyMarker
{
public:
    explicit MissingObject(const QString& strName);

    QString getName() const { return strName; }
    void setName(const QString& strNewName) { strName = strNewName; }

    void addObjectAsMemberOfWorkgroup(const QString& strWorkgroup);
    void addObjectAsManagerOfWorkgroup(const QString& strWorkgroup);
    void addObjectAsMemberOfDepartment(const QString& strDepartment);
    void addObjectAsManagerOfDepartment(const QString& strDepartment);
    void addObjectAsRoleHolder(const QString& strRole);
    void addObjectHoldsWorkgroupMember(const QString& strMember);
    void addObjectHasWorkgroupManager(const QString& strManager);
    void addObjectHoldsDepartmentMember(const QString& strMember);
    void addObjectHasDepartmentManager(const QString& strManager);
    // Case counts here, unlike the other nine.
    void addObjectHasHolder(const QString& strHolder);

    QStringList getMemberOfWorkgroups() const { return strListMemberOfWorkgroups; }
    QStringList getManagerOfWorkgroups() const { return strListManagerOfWorkgroups; }
    QStringList getMemberOfDepartments() const { return strListMemberOfDepartments; }
    QStringList getManagerOfDepartments() const { return strListManagerOfDepartments; }
    QStringList getHolderOfRoles() const { return strListHolderOfRoles; }
    QStringList getWorkgroupMembers() const { return strListWorkgroupMembers; }
    QStringList getWorkgroupManagers() const { return strListWorkgroupManagers; }
    QStringList getDepartmentMembers() const { return strListDepartmentMembers; }
    QStringList getDepartmentManagers() const { return strListDepartmentManagers; }
    QStringList getRoleHolders() const { return strListRoleHolders; }

private:
    static void addSorted(QStringList* pList, const QString& strEntry, Qt::CaseSensitivity eCase);

    QString strName;
    QStringList strListMemberOfWorkgroups;
    QStringList strListManagerOfWorkgroups;
    QStringList strListMemberOfDepartments;
    QStringList strListManagerOfDepartments;
    QStringList strListHolderOfRoles;
    QStringList strListWorkgroupMembers;
    QStringList strListWorkgroupManagers;
    QStringList strListDepartmentMembers;
    QStringList strListDepartmentManagers;
    QStringList strListRoleHolders;
};
