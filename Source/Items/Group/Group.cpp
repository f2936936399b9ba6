/*
 * Keeps the member list that workgroups, departments and roles have in common, and keeps the rest
 * of the program in step with it. A change goes first into aMembers, then to the item, which holds
 * its own side of the membership, and then to the graph box, the browser row and the changed mark.
 * After loading, members exist just as texts in strListTempMembers; the two extract methods look
 * them up and pass the items found to addMember. Where the kinds of group differ, the code
 * switches on the item type and casts to the matching class, so the type given to the constructor
 * must be the true one.
 */
#include "Items/Group/Group.h"

#include "DepartmentGraph/DepartmentControl.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Missing/MissingObjectsOnStart.h"
#include "OrganizationDB/OrganizationDB.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

Group::Group(const QPixmap& aPhoto, ORGA_ITEM_TYPE eItemType, const QColor& aBkdColor,
             const QString& strPhotoAttachmentName, const QColor& aFontColor, const QString& strName,
             OrganizationDB* pOrgaDB, const QString& strDescription, const QString& strComments,
             bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
             const QStringList& strListStandInGroups, const QString& strURL, const QString& strEMailAddress,
             const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon,
             const QList<Language*>& aListLanguages, Country* pCountry, const QString& strCompany,
             const QStringList& strListLocations, const QStringList& strListShortNames,
             const QStringList& strListTelephoneNumbers)
    : Item(aPhoto, eItemType, aBkdColor, strPhotoAttachmentName, aFontColor, strName, pOrgaDB, strDescription,
           strComments, bCommentsRichText, bStandInsEnabled, strListStandIns, strListStandInGroups, strURL,
           strEMailAddress, aListKeywords, aListCategories, iIcon, aListLanguages, pCountry, strCompany,
           strListLocations, strListShortNames, strListTelephoneNumbers),
      aMembers(pOrgaDB, this)
{
    // Later methods cast this object by its item type, so a type that is no group is marked
    // invalid here.
    switch (eItemType)
    {
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        break;
    default:
        QM_LOG_ERROR(QStringLiteral("Unsupported ORGA_ITEM_xxx: ") + QString::number(int(eItemType)));
        setValid(false);
        break;
    }
}

Group::~Group() = default;

// The basic answer is no manager, matched by the null pointer of getManager. The two must agree in
// a class that has managers, because removeAllMembers asks the first and then uses the second.
bool Group::hasManager() const
{
    return false;
}

Person* Group::getManager() const
{
    return nullptr;
}

// ---------------------------------------------------------------------------
// Members

bool Group::tellItemJoined(Item* pItem, bool bNotify)
{
    // The type decides which class the item is cast to, and the flags of the two addToGroup calls
    // differ in order and number. pItem must not be null; addMember has checked it by then.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return static_cast<Person*>(pItem)->addToGroup(this, false, false, bNotify, bNotify);
    case ORGA_ITEM_MATERIAL:
        return static_cast<Material*>(pItem)->addToGroup(this, false, bNotify, false);
    default:
        // Other kinds keep no membership to update. This is logged but counts as success, so
        // addMember does not fail because of it.
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pItem->getItemType())));
        return true;
    }
}

// Adds one item and updates everything that shows or stores the membership. Pass bUpdateItem as
// false if the item's own side is already taken care of, and bUpdatePropertyBox as false when
// adding many items.
bool Group::addMember(Item* pItem, bool bUpdateItem, bool bUpdatePropertyBox)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // A member added twice is a success without effect: the item is not told again and the group
    // is not marked as changed.
    if (aMembers.hasMember(pItem))
        return true;

    // The item enters the list before it is told, so if it asks the group during that call, it is
    // already found as a member.
    bool bResult = aMembers.insert(pItem, true);
    if (bUpdateItem)
        bResult = tellItemJoined(pItem, bUpdatePropertyBox) && bResult;
    updateBrowserRow();
    refreshControl();
    markModified();
    if (bUpdatePropertyBox)
        bResult = updatePropertyBox() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Adds the items one after the other without touching the property box. A null entry makes the
// result false but does not stop the rest, and items that are already members are passed over.
bool Group::addMembers(const QList<Item*>& aListItems, bool bUpdateItem)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (Item* pItem : aListItems)
        bResult = addMember(pItem, bUpdateItem, false) && bResult;
    refreshControl();
    return bResult;
    QM_GUARD_END(false)
}

// Takes from the pool the items of the given kind that belong to this group's organisation
// database. Both sides of the membership are updated.
bool Group::addMembersFromDragPool(DragPool* pDragPool, ORGA_ITEM_TYPE eKind, bool bUpdatePropertyBox)
{
    QM_GUARD_BEGIN
    if (!pDragPool)
        return false;
    bool bResult = true;
    for (Item* pItem : pDragPool->getItemsOf(getOrgaDB(), eKind))
        bResult = addMember(pItem, true, bUpdatePropertyBox) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// The quiet counterpart of addMember for loading: it changes the list alone. The item is not told,
// nothing is redrawn and the group is not marked as changed, so the caller has to see to the
// item's side.
bool Group::startupAddMember(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    if (aMembers.hasMember(pItem))
        return true;
    return aMembers.insert(pItem, false);
    QM_GUARD_END(false)
}

// Null and an item that is no member both return true with a warning, since the wanted state, not
// being a member, already holds.
bool Group::removeMember(Item* pItem, bool bUpdateItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return true;
    }
    if (!aMembers.hasMember(pItem))
    {
        QM_LOG_WARN(QStringLiteral("pItem not found"));
        return true;
    }
    // The item is found by its pointer, so the name is left empty. The group's list is changed
    // before the item is told, the same order as in addMember.
    bool bResult = aMembers.remove(QString(), pItem);
    if (bUpdateItem)
        bResult = pItem->removeFromGroup(this, false) && bResult;
    refreshControl();
    bResult = updateBrowserRow() && bResult;
    setDirty();
    bResult = updatePropertyBox() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// The manager goes through removeManager and the other members through the list, both with the
// same bUpdateItem. The group is marked as changed even if it had no members.
bool Group::removeAllMembers(bool bUpdateItem)
{
    QM_GUARD_BEGIN
    if (hasManager())
        removeManager(getManager(), bUpdateItem);
    aMembers.removeAllMembers(bUpdateItem);
    refreshControl();
    updateBrowserRow();
    setDirty();
    refreshControl();
    return true;
    QM_GUARD_END(false)
}

// For changes to the member list made by another route than the methods above: it leaves the list
// alone, records that it changed and brings the displays up to date.
void Group::membersChanged()
{
    QM_GUARD_BEGIN
    bMembersChanged = true;
    updateBrowserRow();
    setDirty();
    refreshControl();
    QM_GUARD_END_VOID
}

// To be called after a rename, since the member items show the group's name. The manager is told
// separately from the list.
bool Group::updateNameInMemberItems()
{
    QM_GUARD_BEGIN
    const bool bResult = aMembers.groupNameChanged();
    if (hasManager())
    {
        if (Person* pManager = getManager())
            pManager->workgroupsChanged();
    }
    return bResult;
    QM_GUARD_END(false)
}

// Passes a change on to the box in the open graph, if there is one. The casts rely on the item
// type, and a department without a box is skipped just like a workgroup.
void Group::refreshControl(bool /*bUnused*/)
{
    QM_GUARD_BEGIN
    switch (getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        // The workgroup graph's box rebuilds its tiles from the member
        // list; a workgroup that no open graph shows has nothing to refresh.
        if (WorkgroupControl* pControl = static_cast<Workgroup*>(this)->getWorkgroupControl())
            pControl->setMembers(true);
        break;
    case ORGA_ITEM_DEPARTMENT:
        if (DepartmentControl* pControl = static_cast<Department*>(this)->getDepartmentControl())
            pControl->membersChanged();
        break;
    case ORGA_ITEM_ROLE:
        // There is no graph box to refresh for a role, so this is no error.
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        break;
    }
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Load-time resolution

bool Group::extractTempMembersOnStart(MissingObjectsOnStart* pMissingObjects)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Reserves room for one member per name, which is enough because a name adds at most one item.
    aMembers.reserve(strListTempMembers.size());
    bool bResult = true;
    // qAsConst keeps the loop from detaching the shared Qt list, which would copy it. The list is
    // not emptied afterwards; a second run adds no member twice, as addMember skips those already
    // present.
    for (const QString& strName : qAsConst(strListTempMembers))
    {
        if (strName.isEmpty())
            continue;
        // Persons win over material resources of the same name.
        Item* pFound = pOrgaDB->getPersonByFullName(strName, false);
        if (!pFound)
            pFound = pOrgaDB->getMaterialByName(strName);
        if (pFound)
        {
            // The item is told as well, so both sides of the membership are complete after this
            // pass. The property box is left out while many names are being resolved.
            bResult = addMember(pFound, true, false) && bResult;
            continue;
        }
        // An unresolved name does not turn the result to false: it goes to the list of missing
        // objects, or to the log if there is no such list.
        if (!pMissingObjects)
        {
            QM_LOG_WARN(QStringLiteral("Member not found and no list of missing objects: ") + strName);
            continue;
        }
        switch (getItemType())
        {
        case ORGA_ITEM_WORKGROUP:
            pMissingObjects->insertRefByWorkgroup(strName, getName(false, false, false), true, false, false);
            break;
        case ORGA_ITEM_DEPARTMENT:
        case ORGA_ITEM_ROLE:
        case ORGA_ITEM_DUMMY_ROLE:
            // A department's key is its name and path, a role's its name
            // and parameter: the names the missing-objects list records.
            if (getItemType() == ORGA_ITEM_DEPARTMENT)
                pMissingObjects->insertRefByDepartment(strName, getSortKey(), true, false, false);
            else
                pMissingObjects->insertRefByRole(strName, getSortKey());
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
            break;
        }
    }
    refreshControl();
    return bResult;
    QM_GUARD_END(false)
}

// Here the same list holds item ids instead of names, so the caller must know which of the two it
// was filled with.
bool Group::extractTempMembersFromUids(bool /*bUnused*/)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    bool bResult = true;
    for (const QString& strId : qAsConst(strListTempMembers))
    {
        // Unlike the lookup by name, an id that is not found makes the result false, but the
        // remaining ids are still added.
        Item* pItem = pOrgaDB->getItemById(strId);
        if (pItem)
            bResult = addMember(pItem, true, true) && bResult;
        else
            bResult = false;
    }
    return bResult;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Queries and list fillers

bool Group::hasMemberFromOneOfTheseCountries(const QList<Country*>& aListCountries) const
{
    return aMembers.hasMemberFromOneOfTheseCountries(aListCountries);
}

bool Group::hasMemberSpeakingOneOfTheseLanguages(const QList<Language*>& aListLanguages) const
{
    return aMembers.hasMemberSpeakingOneOfTheseLanguages(aListLanguages);
}

bool Group::addPersonsToListWidget(QListWidget* pListWidget, bool bManagerFirst)
{
    // A null manager means that nobody is put first, so a group without a manager gives the same
    // list whatever the flag says.
    return aMembers.addPersonsToListWidget(pListWidget, bManagerFirst ? getManager() : nullptr);
}

bool Group::addMembersToListWidget(QListWidget* pListWidget, bool /*bUnused*/)
{
    return aMembers.addMembersToListWidget(pListWidget, nullptr);
}

bool Group::addPersonsNonMembersToListWidget(QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // The collection of persons has a separate filter for each kind of group, so the type selects
    // both the filter and the cast. Dummy roles are handled as roles.
    switch (getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        pOrgaDB->getPersons().addPersonsNotInThisWorkgroup(pListWidget, static_cast<const Workgroup*>(this));
        return true;
    case ORGA_ITEM_DEPARTMENT:
        pOrgaDB->getPersons().addPersonsNotInThisDepartment(pListWidget, static_cast<const Department*>(this));
        return true;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        pOrgaDB->getPersons().addPersonsNotInThisRole(pListWidget, static_cast<const Role*>(this), true);
        return true;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}

bool Group::addMaterialsNonMembersToListWidget(QListWidget* pListWidget)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Same scheme as for persons, except that roles have no filter here.
    switch (getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
        pOrgaDB->getMaterials().addMaterialsNotInThisWorkgroup(pListWidget, static_cast<const Workgroup*>(this));
        return true;
    case ORGA_ITEM_DEPARTMENT:
        pOrgaDB->getMaterials().addMaterialsNotInThisDepartment(pListWidget, static_cast<const Department*>(this));
        return true;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        // Roles have persons as holders, never material resources.
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        // The widget stays as it is, and the call still counts as success. An unknown type returns
        // false instead.
        return true;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(getItemType())));
        return false;
    }
    QM_GUARD_END(false)
}
