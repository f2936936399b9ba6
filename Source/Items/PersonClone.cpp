// Copies of a person's group memberships and the deletion of a person, with
// both sides of every relation kept: a deleted person is no member, manager
// or holder of any group afterwards.

#include "Items/Person.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

Person* Person::clone(OrganizationDB* pTargetOrgaDB, bool bWithMemberships)
{
    QM_GUARD_BEGIN
    // Tags belong to the source's database: a copy for another database (or
    // for none, the clipboard) keeps them as paths instead of pointing into
    // trees it cannot reach.
    const bool bSameDatabase = pTargetOrgaDB && pTargetOrgaDB == getOrgaDB();
    const StandIns& rStandIns = getStandIns();
    Person* pCopy = new Person(
        pTargetOrgaDB, strFirstName, strMiddleInitials, strLastName, strListFullNames, getShortNames(), strLogin,
        getEMailAddress(), getTelephoneNumbers(), getFax(), getMobileNumber(), getComments(), isCommentsRichText(),
        rStandIns.isEnabled(), rStandIns.getPersonsAndMaterials(), rStandIns.getGroups(),
        getPhoto(false, false, false), QString(), getBkdColor(), strSalutation, strTitle, eSex, eStatus,
        getLanguages(), getCountry(), strPosition, getURL(), getLocations(), getCompany(), aBirthday,
        bSameDatabase ? getKeywords() : QList<Tag*>(), bSameDatabase ? getCategories() : QList<Tag*>(), getIcon());
    if (!bSameDatabase)
        pCopy->setClpBdTags(this);
    // Copying changes nothing in the source: its marks stay as they are, so
    // that a copy to the clipboard does not make it look modified.
    if (bWithMemberships)
    {
        copyDepartments(pCopy);
        copyWorkgroups(pCopy);
        copyRoles(pCopy);
    }
    pCopy->setCostRates(&aCostRates);
    return pCopy;
    QM_GUARD_END(nullptr)
}

void Person::copyDepartments(Person* pTarget)
{
    QM_GUARD_BEGIN
    if (!pTarget)
        return;
    pTarget->removeFromAllDepartments(false);
    // In order, asking as a join does: under several departments the user
    // decides for each further one whether the copy leaves the one before.
    for (Item* pItem : aDepartments.getMembersAsArray())
        pTarget->addToDepartment(static_cast<Department*>(pItem), false, false, false, true);
    QM_GUARD_END_VOID
}

void Person::copyWorkgroups(Person* pTarget)
{
    QM_GUARD_BEGIN
    if (!pTarget)
        return;
    pTarget->removeFromAllWorkgroups(false);
    for (Item* pItem : aWorkgroups.getMembersAsArray())
        pTarget->addToWorkgroup(static_cast<Workgroup*>(pItem), false, false, false);
    for (Item* pItem : aManagedWorkgroups.getMembersAsArray())
        pTarget->addToWorkgroup(static_cast<Workgroup*>(pItem), true, false, false);
    QM_GUARD_END_VOID
}

void Person::copyRoles(Person* pTarget)
{
    QM_GUARD_BEGIN
    if (!pTarget)
        return;
    pTarget->removeAllRoles(false);
    for (Item* pItem : aListRoles.getMembersAsArray())
        pTarget->addToRole(static_cast<Role*>(pItem), false);
    QM_GUARD_END_VOID
}

bool Person::doDelete()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    if (!deletePersonEverywhere(pOrgaDB))
        return false;
    setDeleted();
    updateWorkgroupControls();
    pOrgaDB->itemDeleted(this);
    return true;
    QM_GUARD_END(false)
}

bool Person::deletePersonEverywhere(OrganizationDB*)
{
    QM_GUARD_BEGIN
    // The managed groups first: emptying the person's lists alone would
    // leave each group pointing to a deleted manager.
    for (Item* pItem : aManagedDepartments.getMembersAsArray())
    {
        Department* pDepartment = static_cast<Department*>(pItem);
        if (pDepartment->getManager() == this)
            pDepartment->setManager(static_cast<Person*>(nullptr), false, false);
    }
    for (Item* pItem : aManagedWorkgroups.getMembersAsArray())
    {
        Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
        if (pWorkgroup->getManager() == this)
            pWorkgroup->setManager(static_cast<Person*>(nullptr), false, false);
    }
    bool bResult = true;
    for (Item* pItem : aDepartments.getMembersAsArray())
    {
        Department* pDepartment = static_cast<Department*>(pItem);
        if (pDepartment->getMembers().hasMember(this))
            bResult = pDepartment->removeMember(this, false) && bResult;
    }
    aDepartments.clear();
    aManagedDepartments.clear();
    aManagedWorkgroups.clear();
    for (Item* pItem : aWorkgroups.getMembersAsArray())
    {
        Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
        if (pWorkgroup->getMembers().hasMember(this))
            pWorkgroup->removeMember(this, false);
    }
    aWorkgroups.clear();
    aListRoles.removePersonFromRoles(this, false);
    aListRoles.clear();
    bResult = removeFromAllTags() && bResult;
    return bResult;
    QM_GUARD_END(false)
}
