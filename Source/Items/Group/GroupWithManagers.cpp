/*
 * Ties one person to a workgroup or department as its manager and keeps the group, the person and
 * the display in agreement. During load the name waits in strTempManager until extractTempManager
 * resolves it or reports it as missing. A new manager given as a name, a drag pool or a person
 * ends in the setManager overload that takes a Person, which settles the persons' own lists, then
 * swaps pManager, then adds the member and refreshes the views. The item type picks the person
 * call and the graph box, so the casts to Workgroup and Department rely on it naming the real
 * class.
 */
#include "Items/Group/GroupWithManagers.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "Missing/MissingObjectsOnStart.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

GroupWithManagers::GroupWithManagers(
    const QPixmap& aPhoto, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor, const QString& strPhotoAttachmentName,
    const QColor& aFontColor, const QString& strName, OrganizationDB* pOrgaDB, const QString& strDescription,
    const QString& strComments, bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
    const QStringList& strListStandInGroups, const QString& strURL, const QString& strEMailAddress,
    const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon,
    const QList<Language*>& aListLanguages, Country* pCountry, const QString& strCompany,
    const QStringList& strListLocations, const QStringList& strListShortNames,
    const QStringList& strListTelephoneNumbers, const QString& strManagerName)
    : Group(aPhoto, eItemType, aBkdColor, strPhotoAttachmentName, aFontColor, strName, pOrgaDB, strDescription,
            strComments, bCommentsRichText, bStandInsEnabled, strListStandIns, strListStandInGroups, strURL,
            strEMailAddress, aListKeywords, aListCategories, iIcon, aListLanguages, pCountry, strCompany,
            strListLocations, strListShortNames, strListTelephoneNumbers),
      strTempManager(strManagerName)
{
    // A wrong kind does not stop construction: the object exists afterwards but is marked invalid,
    // so its creator has to check validity.
    checkKind();
}

GroupWithManagers::~GroupWithManagers() = default;

void GroupWithManagers::checkKind()
{
    const ORGA_ITEM_TYPE eType = getItemType();
    // Narrower than the check in Group: a role is a valid Group but is refused here.
    if (eType != ORGA_ITEM_WORKGROUP && eType != ORGA_ITEM_DEPARTMENT)
    {
        QM_LOG_ERROR(QStringLiteral("Unsupported ORGA_ITEM_xxx: ") + QString::number(int(eType)));
        setValid(false);
    }
}

// Call this after pManager has its new value: the boxes are told that something changed, not who
// the manager is.
void GroupWithManagers::refreshManagerInControl()
{
    switch (getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        // The workgroup graph's box shows the manager; a workgroup that no
        // open graph shows has nothing to refresh.
        if (WorkgroupControl* pControl = static_cast<Workgroup*>(this)->getWorkgroupControl())
            pControl->setMembers(true);
        break;
    // As with workgroups, a department without a box has nothing to refresh and is skipped.
    case ORGA_ITEM_DEPARTMENT:
        if (DepartmentControl* pControl = static_cast<Department*>(this)->getDepartmentControl())
            pControl->managerChanged();
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        break;
    }
}

// Clears the manager if pPerson is the current one, compared by identity and not by name. The
// person stays in aMembers and is not told, so the caller has to update the person's own lists.
// Any other person, or null, changes nothing and still gives true.
bool GroupWithManagers::removeManager(Person* pPerson, bool /*bUnused*/)
{
    QM_GUARD_BEGIN
    if (pPerson && pPerson == pManager)
    {
        bMembersChanged = true;
        pManager = nullptr;
        setDirty();
        refreshControl();
    }
    return true;
    QM_GUARD_END(false)
}

// The overload in which the others end. A null pNewManager removes the manager. The two flags say
// whether the old and the new person's own lists are updated here; pass false for a person whose
// side is already done, as extractTempManager does.
bool GroupWithManagers::setManager(Person* pNewManager, bool bUpdateOldManager, bool bUpdateNewManager)
{
    QM_GUARD_BEGIN
    if (pNewManager == pManager)
        return true;

    bMembersChanged = true;
    bool bResult = true;
    const ORGA_ITEM_TYPE eType = getItemType();

    // The new manager is asked first: when the person refuses, the old
    // manager must still list this group, since it stays the manager.
    if (bUpdateNewManager && pNewManager)
    {
        switch (eType)
        {
        case ORGA_ITEM_WORKGROUP:
            bResult = pNewManager->addToWorkgroup(static_cast<Workgroup*>(this), true, false, true) && bResult;
            break;
        case ORGA_ITEM_DEPARTMENT:
            bResult = pNewManager->addToDepartment(static_cast<Department*>(this), true, false, true, true) && bResult;
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(eType)));
            break;
        }
        // At this point pManager still holds the old person, who has not been told anything, so a
        // refusal can simply return.
        if (!bResult)
            return false;
    }

    // Also reached with a null new manager, so removing a manager updates the old person's list in
    // the same way as replacing one.
    if (bUpdateOldManager && pManager)
    {
        pManager->setDirty();
        switch (eType)
        {
        case ORGA_ITEM_WORKGROUP:
            pManager->removeAsWorkgroupManager(static_cast<Workgroup*>(this), false);
            break;
        case ORGA_ITEM_DEPARTMENT:
            bResult = pManager->removeAsDepartmentManager(static_cast<Department*>(this), false) && bResult;
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(eType)));
            break;
        }
    }

    // Assigned after the old manager has let go. removeManager acts only on the person held in
    // pManager, so a call for the old person before this line cannot clear the new one.
    pManager = pNewManager;
    // The person's own call above may already have led to the membership, so the list is asked
    // first. The test goes by identity, which lets a namesake of an existing member become
    // manager.
    if (pNewManager && !aMembers.hasMember(pNewManager))
        bResult = addMember(pNewManager, bUpdateNewManager, true) && bResult;

    // The views follow last, when both pManager and the member list are final.
    refreshManagerInControl();
    bResult = updateBrowserRow() && bResult;
    markModified();
    bResult = updatePropertyBox() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool GroupWithManagers::setManager(const QString& strFullName, bool bUpdateOldManager, bool bUpdateNewManager)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    // getManagerName gives the display name for a workgroup and the first full name for a
    // department, so this shortcut compares with a different form for each kind. An empty name
    // skips it and goes on to the removal.
    if (!strFullName.isEmpty() && strFullName == getManagerName())
        return true;

    // A name that the user neither creates nor corrects comes back empty and
    // removes the manager.
    const QString strName = pOrgaDB->buildOrRemoveUnknownPerson(pAppWin, strFullName, nullptr);
    // A name that finds no person gives null here, which removes the current manager just as an
    // empty name does.
    Person* pPerson = strName.isEmpty() ? nullptr : pOrgaDB->getPersonByFullName(strName, true);
    return setManager(pPerson, bUpdateOldManager, bUpdateNewManager);
    QM_GUARD_END(false)
}

bool GroupWithManagers::setManagerFromDragPool(DragPool* pDragPool)
{
    QM_GUARD_BEGIN
    if (!pDragPool)
        return false;
    const QList<Item*> aListPersons = pDragPool->getItemsOf(getOrgaDB(), ORGA_ITEM_PERSON);
    if (aListPersons.isEmpty())
        return false;
    // Further persons in the pool are ignored. Both flags are true because neither person's list
    // has been touched yet.
    return setManager(static_cast<Person*>(aListPersons.first()), true, true);
    QM_GUARD_END(false)
}

// Stores the pointer and nothing else: no member is added, the person is not told, and neither
// dirty mark nor view changes. Null and items other than persons are refused, which makes the cast
// below valid.
bool GroupWithManagers::startupSetManager(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    if (pItem->getItemType() != ORGA_ITEM_PERSON)
    {
        QM_LOG_WARN(QStringLiteral("Unsupported ORGA_ITEM_xxx: ") + QString::number(int(pItem->getItemType())));
        return false;
    }
    pManager = static_cast<Person*>(pItem);
    return true;
    QM_GUARD_END(false)
}

// For a manager who stays the same person under a new name: pManager is kept, and the places that
// show the name are brought up to date.
void GroupWithManagers::managerNameChanged()
{
    QM_GUARD_BEGIN
    updateBrowserRow();
    markModified();
    switch (getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        // For workgroups the members flag is raised as well, since the workgroup graph uses it to
        // decide whether tiles need a refresh.
        bMembersChanged = true;
        refreshManagerInControl();
        break;
    case ORGA_ITEM_DEPARTMENT:
        refreshManagerInControl();
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        break;
    }
    QM_GUARD_END_VOID
}

// Part of the second load pass, when the persons can be looked up by name. True means the name has
// been dealt with, not that a manager was found: a missing person is noted in pMissingObjects and
// still gives true.
bool GroupWithManagers::extractTempManager(MissingObjectsOnStart* pMissingObjects)
{
    QM_GUARD_BEGIN
    if (strTempManager.isEmpty())
        return true;
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Separators left at the end of the stored name would spoil the lookup below.
    Functions::eraseTrailingChars(&strTempManager, QLatin1Char(' '), QLatin1Char(','), QLatin1Char(';'));
    const QString strName = Functions::abbreviateHierName(strTempManager);
    if (strName.isEmpty())
        return false;

    Person* pPerson = pOrgaDB->getPersonByFullName(strName, false);
    switch (getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        if (pPerson)
        {
            // The person records the group first. setManager then gets false for both flags, so
            // that it sets pManager and the membership without asking the person a second time.
            pPerson->addToWorkgroup(static_cast<Workgroup*>(this), true, false, true);
            setManager(pPerson, false, false);
        }
        else if (!pOrgaDB->getWorkgroupByName(strName))
        {
            // Reached when the name belongs to neither a person nor a workgroup. It is handed on
            // together with this group's name, so that the reference can be found again.
            if (pMissingObjects)
                pMissingObjects->insertRefByWorkgroup(strName, getName(false, false, false), false, true, false);
        }
        else
        {
            QM_LOG_WARN(QStringLiteral("Manager name is a workgroup's name, no manager set: ") + strName);
        }
        break;
    case ORGA_ITEM_DEPARTMENT:
        if (pPerson)
        {
            // Same order as for workgroups: the person's side first, then setManager without
            // telling the person again.
            pPerson->addToDepartment(static_cast<Department*>(this), true, false, true, false);
            setManager(pPerson, false, false);
        }
        else if (!pOrgaDB->getDepartmentBySortKey(strName))
        {
            if (pMissingObjects)
                pMissingObjects->insertRefByDepartment(strName, getName(false, false, false), false, true, false);
        }
        else
        {
            QM_LOG_WARN(QStringLiteral("Manager name is a department's name and path, no manager set: ") + strName);
        }
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        break;
    }
    // Emptied whether or not a person was found, so a second call returns at the first check and
    // reports nothing twice.
    strTempManager.clear();
    return true;
    QM_GUARD_END(false)
}

// The form depends on the kind, and setManager by name compares its argument with exactly this
// text. Changing the form here also changes when that method sees the manager as unchanged.
QString GroupWithManagers::getManagerName() const
{
    QM_GUARD_BEGIN
    if (!pManager)
        return QString();
    switch (getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        return pManager->getDisplayName();
    case ORGA_ITEM_DEPARTMENT:
        return pManager->getFirstFullName();
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        return QString();
    }
    QM_GUARD_END(QString())
}

// Falls back to the first short name when the person has no login, so a non-empty result need not
// be a login.
QString GroupWithManagers::getManagerLogin() const
{
    QM_GUARD_BEGIN
    if (!pManager)
        return QString();
    const QString strLogin = pManager->getLogin();
    return strLogin.isEmpty() ? pManager->getFirstShortName() : strLogin;
    QM_GUARD_END(QString())
}
