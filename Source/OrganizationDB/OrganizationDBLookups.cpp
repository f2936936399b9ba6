// Finding the items behind names, IDs, sort keys, logins and short names.
// Look-ups by name ignore case; by ID, universal ID, sort key and login they
// compare exactly. The search inside one collection is the collection's.

#include "OrganizationDB/OrganizationDB.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

namespace
{
bool isSameText(const QString& strText1, const QString& strText2)
{
    return QString::compare(strText1, strText2, Qt::CaseInsensitive) == 0;
}
} // namespace

// ---- look-ups ----

Item* OrganizationDB::getItemByName(const QString& strName) const
{
    QM_GUARD_BEGIN
    if (Role* pRole = getRoleByName(strName))
        return pRole;
    if (Material* pMaterial = getMaterialByName(strName))
        return pMaterial;
    if (Department* pDepartment = getDepartmentBySortKey(strName))
        return pDepartment;
    if (Workgroup* pWorkgroup = getWorkgroupByName(strName))
        return pWorkgroup;
    if (strName.isEmpty())
        return nullptr;
    return getPersonByFullName(strName, false);
    QM_GUARD_END(nullptr)
}

Person* OrganizationDB::getPersonByFullName(const QString& strFullName, bool bOnlyName) const
{
    QM_GUARD_BEGIN
    if (strFullName.isEmpty())
    {
        QM_WARN_EMPTY(strFullName);
        return nullptr;
    }
    const QList<Item*> aListPersons = aPersons.getMembersAsList();
    for (Item* pItem : aListPersons)
        if (isSameText(pItem->getName(false, false, false), strFullName))
            return static_cast<Person*>(pItem);
    if (!bOnlyName)
    {
        for (Item* pItem : aListPersons)
        {
            Person* pPerson = static_cast<Person*>(pItem);
            if (pPerson->hasThisFullName(strFullName))
                return pPerson;
        }
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

Material* OrganizationDB::getMaterialByName(const QString& strName) const
{
    QM_GUARD_BEGIN
    for (Item* pItem : aMaterials.getMembersAsList())
        if (isSameText(pItem->getName(false, false, false), strName))
            return static_cast<Material*>(pItem);
    return nullptr;
    QM_GUARD_END(nullptr)
}

Department* OrganizationDB::getDepartmentBySortKey(const QString& strSortKey) const
{
    QM_GUARD_BEGIN
    for (Item* pItem : aDepartments.getMembersAsList())
        if (isSameText(pItem->getSortKey(), strSortKey))
            return static_cast<Department*>(pItem);
    return nullptr;
    QM_GUARD_END(nullptr)
}

Workgroup* OrganizationDB::getWorkgroupByName(const QString& strName) const
{
    QM_GUARD_BEGIN
    for (Item* pItem : aWorkgroups.getMembersAsList())
        if (isSameText(pItem->getName(false, false, false), strName))
            return static_cast<Workgroup*>(pItem);
    return nullptr;
    QM_GUARD_END(nullptr)
}

Role* OrganizationDB::getRoleByName(const QString& strName) const
{
    QM_GUARD_BEGIN
    for (Item* pItem : aRoles.getMembersAsList())
    {
        Role* pRole = static_cast<Role*>(pItem);
        if (isSameText(pRole->getNameAndParameter(), strName))
            return pRole;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

QString OrganizationDB::getFullNameForThisShortName(const QString& strShortName, const Item* pExcept) const
{
    QM_GUARD_BEGIN
    if (strShortName.isEmpty())
        return QString();
    for (const ItemGroup* pGroup : {&aPersons, &aMaterials})
    {
        for (Item* pItem : pGroup->getMembersAsList())
            if (pItem != pExcept && pItem->hasThisShortName(strShortName))
                return pItem->getName(false, false, false);
    }
    return QString();
    QM_GUARD_END(QString())
}

bool OrganizationDB::doesThisShortNameExist(const QString& strShortName, const Item* pExcept) const
{
    return !getFullNameForThisShortName(strShortName, pExcept).isEmpty();
}

Person* OrganizationDB::getPersonByLogin(const QString& strLogin) const
{
    QM_GUARD_BEGIN
    if (strLogin.isEmpty())
        return nullptr;
    for (Item* pItem : aPersons.getMembersAsList(false))
    {
        Person* pPerson = static_cast<Person*>(pItem);
        if (pPerson->getLogin() == strLogin)
            return pPerson;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}
