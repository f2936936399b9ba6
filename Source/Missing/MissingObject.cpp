/*
 * Files each referrer of one unresolved name under the kind of reference it makes. The add methods
 * differ just in the list they pick and in the case rule they hand to addSorted(), which does the
 * filtering and placing for all of them. Because entries enter the lists through that one path,
 * its binary search can rely on the order left by earlier calls.
 */
#include "Missing/MissingObject.h"

#include <algorithm>

MissingObject::MissingObject(const QString& strNewName) : strName(strNewName)
{
}

void MissingObject::addSorted(QStringList* pList, const QString& strEntry, Qt::CaseSensitivity eCase)
{
    // The duplicate test is a separate scan because the search below goes by locale order, not by
    // eCase. With "Sales" held, "SALES" is dropped under Qt::CaseInsensitive and the first
    // spelling stays; under Qt::CaseSensitive both are kept.
    if (strEntry.isEmpty() || pList->contains(strEntry, eCase))
        return;
    // Locale-aware, as the lists are shown to the user.
    const auto itPosition = std::lower_bound(pList->begin(), pList->end(), strEntry,
                                             [](const QString& strA, const QString& strB) {
                                                 return QString::localeAwareCompare(strA, strB) < 0;
                                             });
    // With "A" and "C" held, "B" stops the search at "C" and goes in before it.
    pList->insert(itPosition, strEntry);
}

void MissingObject::addObjectAsMemberOfWorkgroup(const QString& strWorkgroup)
{
    addSorted(&strListMemberOfWorkgroups, strWorkgroup, Qt::CaseInsensitive);
}

void MissingObject::addObjectAsManagerOfWorkgroup(const QString& strWorkgroup)
{
    addSorted(&strListManagerOfWorkgroups, strWorkgroup, Qt::CaseInsensitive);
}

void MissingObject::addObjectAsMemberOfDepartment(const QString& strDepartment)
{
    addSorted(&strListMemberOfDepartments, strDepartment, Qt::CaseInsensitive);
}

void MissingObject::addObjectAsManagerOfDepartment(const QString& strDepartment)
{
    addSorted(&strListManagerOfDepartments, strDepartment, Qt::CaseInsensitive);
}

void MissingObject::addObjectAsRoleHolder(const QString& strRole)
{
    addSorted(&strListHolderOfRoles, strRole, Qt::CaseInsensitive);
}

void MissingObject::addObjectHoldsWorkgroupMember(const QString& strMember)
{
    addSorted(&strListWorkgroupMembers, strMember, Qt::CaseInsensitive);
}

void MissingObject::addObjectHasWorkgroupManager(const QString& strManager)
{
    addSorted(&strListWorkgroupManagers, strManager, Qt::CaseInsensitive);
}

void MissingObject::addObjectHoldsDepartmentMember(const QString& strMember)
{
    addSorted(&strListDepartmentMembers, strMember, Qt::CaseInsensitive);
}

void MissingObject::addObjectHasDepartmentManager(const QString& strManager)
{
    addSorted(&strListDepartmentManagers, strManager, Qt::CaseInsensitive);
}

void MissingObject::addObjectHasHolder(const QString& strHolder)
{
    addSorted(&strListRoleHolders, strHolder, Qt::CaseSensitive);
}
