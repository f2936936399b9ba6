// Pasting: the counterpart of a clipboard item in this database, the
// relations a pasted item takes from the names its clipboard copy carries,
// and taking a failed copy out again.
//
// The counterpart is the clipboard item's source while that is alive here;
// a source cut here is taken back (with the relations the user checked);
// otherwise a new item is built. A source of another database is never
// taken into this one, so that no relation crosses databases.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "Dialogs/DlgAskWhatToPaste.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MyClipboard/MyClipboard.h"
#include "PropertyBox/PropertyBoxNotices.h"
#include "log4cxx/LogMacros.h"

namespace
{
// A workgroup entry of a clipboard list: one name, or several names of one
// workgroup joined by ';'.
Workgroup* findWorkgroup(const OrganizationDB* pOrgaDB, const QString& strEntry)
{
    // The whole entry is tried first, so a workgroup whose single name contains a ';' is still
    // found. Only then is "Alpha;Beta" searched as the two names "Alpha" and "Beta".
    if (Workgroup* pWorkgroup = pOrgaDB->getWorkgroupByName(strEntry))
        return pWorkgroup;
    return pOrgaDB->getWorkgroupByNames(QString(), strEntry.split(QLatin1Char(';')));
}

// Each workgroup of the names that stays after the resolution.
void forEachWorkgroup(OrganizationDB* pOrgaDB, const QStringList& strListNames, bool* pbGenerateMissing,
                      const std::function<void(Workgroup*)>& fnDo)
{
    // The list that comes back from the resolution is walked, not the one passed in. A name that
    // still leads to no workgroup is passed over silently.
    for (const QString& strName : pOrgaDB->buildOrRemoveUnknownWorkgroups(nullptr, strListNames, pbGenerateMissing))
        if (Workgroup* pWorkgroup = findWorkgroup(pOrgaDB, strName))
            fnDo(pWorkgroup);
}

// Two lookups in a fixed order: a hit of the first one wins, and the second runs only when the
// first finds nobody.
Person* findPerson(const OrganizationDB* pOrgaDB, const QString& strName)
{
    if (Person* pPerson = pOrgaDB->getPersonByFullName(strName, true))
        return pPerson;
    return pOrgaDB->getPersonByFullName(strName, false);
}

// The item of this database that carries the name of a cut source which
// could not be taken back (one of its name was made meanwhile).
Item* findNamesake(const OrganizationDB* pOrgaDB, Item* pSource)
{
    // Each kind is searched by the key its own lookup expects. The casts rely on getItemType
    // matching the class, and the default branch relies on findOrBuildCounterpart having let
    // through no kinds but these and the two role kinds.
    switch (pSource->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return pOrgaDB->getPersonByFullName(static_cast<Person*>(pSource)->getFirstFullName(), true);
    case ORGA_ITEM_MATERIAL:
        return pOrgaDB->getMaterialByName(pSource->getName(false, false, false));
    case ORGA_ITEM_WORKGROUP:
        return pOrgaDB->getWorkgroupByNames(pSource->getName(false, false, false),
                                            static_cast<Workgroup*>(pSource)->getAdditionalNames());
    // The sort key is the department's path, so a department of the same name below another parent
    // is no namesake.
    case ORGA_ITEM_DEPARTMENT:
        return pOrgaDB->getDepartmentBySortKey(pSource->getSortKey());
    default:
        return pOrgaDB->getRoleByName(pSource->getSortKey());
    }
}
} // namespace

// ---- counterparts ----

Item* OrganizationDB::createItemIfItDoesNotExistHere(Item* pClipboardItem, DlgAskWhatToPaste* pDialog)
{
    // For callers to whom it makes no difference whether the item was found, taken back or built.
    return findOrBuildCounterpart(pClipboardItem, pDialog, nullptr);
}

// Tries the cheapest way first: the living source, then the cut source, then a new copy. The
// result belongs to this database and is not handed over for deletion. peOrigin may be null; if
// given, it tells the caller whether relations still have to be applied and whether a failed item
// may be discarded.
Item* OrganizationDB::findOrBuildCounterpart(Item* pClipboardItem, DlgAskWhatToPaste* pDialog,
                                             COUNTERPART_ORIGIN* peOrigin)
{
    // Set before the first return, so every way out with null leaves CO_NONE.
    QM_GUARD_BEGIN
    if (peOrigin)
        *peOrigin = CO_NONE;
    if (!pClipboardItem)
    {
        QM_WARN_NULL(pClipboardItem);
        return nullptr;
    }
    Item* pSource = pClipboardItem->getClipboardSource();
    // A living source is returned untouched, without any relations from the clipboard; the caller
    // applies those itself when it sees CO_EXISTING.
    if (pSource && !pSource->isDeleted() && pSource->getOrgaDB() == this)
    {
        if (peOrigin)
            *peOrigin = CO_EXISTING;
        return pSource;
    }
    const ORGA_ITEM_TYPE eKind = pClipboardItem->getItemType();
    // Kinds that cannot be pasted end here. The default branches of the switches below and in
    // takeBackCutItem can therefore treat whatever is left as a role.
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(eKind)));
        return nullptr;
    }
    // The kinds must agree because the source is integrated by its own kind and then takes
    // relations from the clipboard item. If taking it back gives null, the code goes on and builds
    // a new item.
    if (pSource && pSource->isDeleted() && pSource->getOrgaDB() == this &&
        pSource->getItemType() == eKind)
    {
        if (Item* pTakenBack = takeBackCutItem(pSource, pClipboardItem, pDialog, peOrigin))
            return pTakenBack;
    }

    Item* pNew = nullptr;
    switch (eKind)
    {
    // The empty lists mean no additional target groups, and the answer flags start at false for
    // this one item.
    case ORGA_ITEM_PERSON:
    {
        bool bDepartments = false;
        bool bWorkgroups = false;
        bool bRoles = false;
        pNew = pastePersonAsCopy(qobject_cast<Person*>(pClipboardItem), {}, {}, {}, pDialog, &bDepartments,
                                 &bWorkgroups, &bRoles);
        break;
    }
    case ORGA_ITEM_MATERIAL:
    {
        bool bWorkgroups = false;
        bool bDepartments = false;
        pNew = pasteMaterialAsCopy(qobject_cast<Material*>(pClipboardItem), {}, {}, pDialog, &bWorkgroups,
                                   &bDepartments);
        break;
    }
    case ORGA_ITEM_WORKGROUP:
        pNew = pasteWorkgroupAsCopy(qobject_cast<Workgroup*>(pClipboardItem), {}, {}, {}, pDialog);
        break;
    case ORGA_ITEM_DEPARTMENT:
        pNew = pasteDepartmentAsCopy(qobject_cast<Department*>(pClipboardItem), nullptr, {}, {}, pDialog);
        break;
    default:
    {
        // Unlike the flags of the other kinds this one follows the dialog: with the holders box
        // checked it starts at true.
        bool bHolders = pDialog && pDialog->isHoldersChecked();
        pNew = pasteRoleAsCopy(qobject_cast<Role*>(pClipboardItem), {}, pDialog, &bHolders);
        break;
    }
    }
    // A null result, such as after a cancelled name dialog, keeps CO_NONE.
    if (pNew && peOrigin)
        *peOrigin = CO_BUILT;
    return pNew;
    QM_GUARD_END(nullptr)
}

// Expects a source of this database that is marked deleted; findOrBuildCounterpart checks both.
// Ends in one of three ways: the source itself with its relations restored, a living item of the
// same name, or null, after which the caller builds a copy.
Item* OrganizationDB::takeBackCutItem(Item* pSource, Item* pClipboardItem, DlgAskWhatToPaste* pDialog,
                                      COUNTERPART_ORIGIN* peOrigin)
{
    QM_GUARD_BEGIN
    bool bIntegrated = false;
    switch (pSource->getItemType())
    {
    case ORGA_ITEM_PERSON:
        bIntegrated = integratePerson(qobject_cast<Person*>(pSource), false, false);
        break;
    case ORGA_ITEM_MATERIAL:
        bIntegrated = integrateMaterial(qobject_cast<Material*>(pSource), false, false);
        break;
    case ORGA_ITEM_WORKGROUP:
        bIntegrated = integrateWorkgroup(qobject_cast<Workgroup*>(pSource), false, false, false);
        break;
    case ORGA_ITEM_DEPARTMENT:
        bIntegrated = integrateDepartment(qobject_cast<Department*>(pSource), false, false, false);
        break;
    default:
        bIntegrated = integrateRole(qobject_cast<Role*>(pSource), false, false);
        break;
    }
    if (!bIntegrated)
        return nullptr;
    // A true from the integration is not enough, because it can leave the source marked deleted
    // when its name is in use. Both checks must be clear before anything is linked to it.
    if (!pSource->isDeleted() && !hasThisItemBeenDeleted(pSource))
    {
        // The result is not looked at: an item that is back stays back even if one of its
        // relations could not be restored.
        restoreRelations(pSource, pClipboardItem, pDialog);
        if (peOrigin)
            *peOrigin = CO_TAKEN_BACK;
        return pSource;
    }
    // An item of its name was made here meanwhile: that one stands for it,
    // so that the paste never links an item that is marked deleted.
    Item* pNamesake = findNamesake(this, pSource);
    // The namesake is held to the same two checks. It is reported as CO_EXISTING because it got no
    // relations here, so pasteDepartmentsAsCopies still applies the checked ones to it.
    if (pNamesake && !pNamesake->isDeleted() && !hasThisItemBeenDeleted(pNamesake))
    {
        if (peOrigin)
            *peOrigin = CO_EXISTING;
        return pNamesake;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// ---- relations from the clipboard item ----

bool OrganizationDB::restoreRelations(Item* pRecreatedItem, Item* pClipboardItem, DlgAskWhatToPaste* pDialog)
{
    // Sorts the item to the relation method of its kind, with answer flags that live for this item
    // only. False comes from a missing or foreign item or from a step that reports failure. An
    // unhandled kind is logged, yet the result stays true.
    QM_GUARD_BEGIN
    if (!pRecreatedItem)
    {
        QM_LOG_ERROR("pRecreatedItem is NULL");
        return false;
    }
    if (!pClipboardItem)
    {
        QM_LOG_ERROR("pClipboardItem is NULL");
        return false;
    }
    if (pRecreatedItem->getOrgaDB() != this)
    {
        QM_LOG_ERROR("pRecreatedItem->getOrgaDB() != this");
        return false;
    }
    const ORGA_ITEM_TYPE eKind = pRecreatedItem->getItemType();
    bool bResult = true;
    switch (eKind)
    {
    case ORGA_ITEM_PERSON:
    {
        Person* pPerson = qobject_cast<Person*>(pRecreatedItem);
        Person* pCopy = qobject_cast<Person*>(pClipboardItem);
        // If the two items are not both persons, nothing is changed and the result stays true. The
        // other cases handle a mismatch the same way.
        if (!pPerson || !pCopy)
            break;
        bool bDepartments = false;
        bool bWorkgroups = false;
        bool bRoles = false;
        bResult = pastePersonRelations(pPerson, pCopy, pDialog, &bDepartments, &bWorkgroups, &bRoles);
        break;
    }
    case ORGA_ITEM_MATERIAL:
    {
        Material* pMaterial = qobject_cast<Material*>(pRecreatedItem);
        Material* pCopy = qobject_cast<Material*>(pClipboardItem);
        if (!pMaterial || !pCopy)
            break;
        bool bWorkgroups = false;
        bool bDepartments = false;
        // The last argument lets the departments box count. The method reports nothing, so a
        // material does not change the result.
        pasteMaterialRelations(pMaterial, pCopy, pDialog, &bWorkgroups, &bDepartments, true);
        break;
    }
    case ORGA_ITEM_WORKGROUP:
    {
        Workgroup* pWorkgroup = qobject_cast<Workgroup*>(pRecreatedItem);
        Workgroup* pCopy = qobject_cast<Workgroup*>(pClipboardItem);
        if (!pWorkgroup || !pCopy)
            break;
        bool bMembers = false;
        bResult = pasteWorkgroupRelations(pWorkgroup, pCopy, pDialog, &bMembers);
        break;
    }
    case ORGA_ITEM_DEPARTMENT:
    {
        Department* pDepartment = qobject_cast<Department*>(pRecreatedItem);
        Department* pCopy = qobject_cast<Department*>(pClipboardItem);
        if (!pDepartment || !pCopy)
            break;
        bool bMembers = false;
        // No target members are passed here: pasteDepartmentsAsCopies adds them afterwards to
        // every counterpart, whatever its origin.
        bResult = pasteDepartmentRelations(pDepartment, pCopy, pDialog, &bMembers, true, {}, {});
        break;
    }
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
    {
        Role* pRole = qobject_cast<Role*>(pRecreatedItem);
        Role* pCopy = qobject_cast<Role*>(pClipboardItem);
        if (!pRole || !pCopy)
            break;
        // Holder names without a person here become persons unasked.
        bool bHolders = true;
        bResult = pasteRoleRelations(pRole, pCopy, pDialog, &bHolders);
        break;
    }
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(eKind)));
        break;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool OrganizationDB::pastePersonRelations(Person* pPerson, Person* pClipboardPerson, DlgAskWhatToPaste* pDialog,
                                          bool* pbDepartmentsAnswer, bool* pbWorkgroupsAnswer, bool* pbRolesAnswer)
{
    if (pDialog && pDialog->isRolesChecked())
        clpBdPasteSetRoles(pPerson, pClipboardPerson->getClpBdRoles(), pbRolesAnswer);
    if (pDialog && pDialog->isWorkgroupsChecked())
    {
        // Plain membership comes first, the managed workgroups second. Both use the same answer
        // flag, so they count as one question.
        clpBdPasteSetWorkgroups(pPerson, pClipboardPerson->getClpBdWorkgroups(), pbWorkgroupsAnswer);
        clpBdPasteSetManagerOfWorkgroups(pPerson, pClipboardPerson->getClpBdManagerOfWorkgroups(),
                                         pbWorkgroupsAnswer);
    }
    if (pDialog && pDialog->isDepartmentsChecked())
        clpBdPasteSetDepartments(pPerson, pClipboardPerson->getClpBdDepartments(),
                                 pClipboardPerson->getClpBdManagerOfDepartments(), pbDepartmentsAnswer);
    pasteTags(pPerson, pClipboardPerson, pDialog);
    if (pDialog && pDialog->isStandInsChecked())
        return pPerson->setStandIns(getClipboardStandIns(pClipboardPerson));
    return true;
}

// bDepartmentsBox lets a caller keep the departments out even though the box is checked;
// workgroups and tags do not depend on it.
void OrganizationDB::pasteMaterialRelations(Material* pMaterial, Material* pClipboardMaterial,
                                            DlgAskWhatToPaste* pDialog, bool* pbWorkgroupsAnswer,
                                            bool* pbDepartmentsAnswer, bool bDepartmentsBox)
{
    if (pDialog && pDialog->isWorkgroupsChecked())
        clpBdPasteSetWorkgroups(pMaterial, pClipboardMaterial->getClpBdWorkgroups(), pbWorkgroupsAnswer);
    if (bDepartmentsBox && pDialog && pDialog->isDepartmentsChecked())
        clpBdPasteSetDepartments(pMaterial, pClipboardMaterial->getClpBdDepartments(), pbDepartmentsAnswer);
    pasteTags(pMaterial, pClipboardMaterial, pDialog);
}

bool OrganizationDB::pasteRoleRelations(Role* pRole, Role* pClipboardRole, DlgAskWhatToPaste* pDialog,
                                        bool* pbHoldersAnswer)
{
    if (pDialog && pDialog->isHoldersChecked())
        clpBdPasteSetHolders(pRole, pClipboardRole->getClpBdHolders(), pbHoldersAnswer);
    pasteTags(pRole, pClipboardRole, pDialog);
    if (pDialog && pDialog->isStandInsChecked())
        return pRole->setStandIns(getClipboardStandIns(pClipboardRole));
    return true;
}

// Members are set before the manager, both with the same answer flag. Names that could not be
// resolved do not show in the result.
bool OrganizationDB::pasteWorkgroupRelations(Workgroup* pWorkgroup, Workgroup* pClipboardWorkgroup,
                                             DlgAskWhatToPaste* pDialog, bool* pbMembersAnswer)
{
    if (pDialog && pDialog->isMembersChecked())
    {
        pWorkgroup->clpBdPasteSetMembers(this, pClipboardWorkgroup->getClpBdMembers(), pbMembersAnswer, false);
        pWorkgroup->clpBdPasteSetManager(this, pClipboardWorkgroup->getClpBdManager(), pbMembersAnswer);
    }
    pasteTags(pWorkgroup, pClipboardWorkgroup, pDialog);
    if (pDialog && pDialog->isStandInsChecked())
        return pWorkgroup->setStandIns(getClipboardStandIns(pClipboardWorkgroup));
    return true;
}

// Tags are passed on as names, each kind under its own box, so no Tag object of the clipboard's
// side is linked. This differs from getStartingTags, which hands ready Tag objects to a
// constructor and ignores the boxes.
void OrganizationDB::pasteTags(Item* pItem, const Item* pClipboardItem, const DlgAskWhatToPaste* pDialog)
{
    if (!pDialog)
        return;
    if (pDialog->isKeywordsChecked())
        pItem->setKeywords(pClipboardItem->getClpBdKeywords(), true);
    if (pDialog->isCategoriesChecked())
        pItem->setCategories(pClipboardItem->getClpBdCategories(), true);
}

void OrganizationDB::getStartingTags(const Item* pClipboardItem, QList<Tag*>* pListKeywords,
                                     QList<Tag*>* pListCategories)
{
    // Tags are the source database's: a copy elsewhere starts without any.
    pListKeywords->clear();
    // Both lists are emptied before the origin is checked, so the early return leaves the caller
    // with empty lists and not with old content.
    pListCategories->clear();
    if (!isClipboardFromHere(getClipboardForPaste()))
        return;
    *pListKeywords = getKeywordsAsList(pClipboardItem->getClpBdKeywords(), false);
    *pListCategories = getCategoriesAsList(pClipboardItem->getClpBdCategories(), false);
}

// Joins names still waiting to be resolved with those already resolved. With the waiting person
// "A", the waiting group "G" and the resolved "G" and "B", the result is A, G, B: the second "G"
// is dropped and the order is kept.
QStringList OrganizationDB::getClipboardStandIns(const Item* pClipboardItem)
{
    // A copy keeps its stand-ins as names until something resolves them.
    const StandIns& rStandIns = pClipboardItem->getStandIns();
    QStringList strListNames = rStandIns.getTempNames() + rStandIns.getTempGroupNames();
    for (const QString& strName : rStandIns.getAllStandIns())
        if (!strListNames.contains(strName))
            strListNames.append(strName);
    return strListNames;
}

// ---- relations from names ----

bool OrganizationDB::clpBdPasteSetHolders(Role* pRole, const QStringList& strListNames, bool* pbGenerateMissing)
{
    // The resolution decides by the flag what becomes of unknown names and returns those to be
    // used. The link is made from the person's side. The result says only that there was a role to
    // work on, not that every name found its person; the setters below keep to the same rule.
    QM_GUARD_BEGIN
    if (!pRole)
    {
        QM_LOG_NULL(pRole);
        return false;
    }
    for (const QString& strName : buildOrRemoveUnknownPersons(nullptr, strListNames, pbGenerateMissing))
        if (Person* pPerson = findPerson(this, strName))
            pPerson->addToRole(pRole, true);
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::clpBdPasteSetRoles(Person* pPerson, const QStringList& strListNames, bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_NULL(pPerson);
        return false;
    }
    // The roles are resolved before the search, so one that was just generated is found like any
    // other.
    for (const QString& strName : buildOrRemoveUnknownRoles(nullptr, strListNames, pbGenerateMissing))
        if (Role* pRole = getRoleByName(strName))
            pPerson->addToRole(pRole, true);
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::clpBdPasteSetWorkgroups(Person* pPerson, const QStringList& strListNames,
                                             bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_NULL(pPerson);
        return false;
    }
    // The link is made from the workgroup's side, for persons here and for materials in the
    // overload below.
    forEachWorkgroup(this, strListNames, pbGenerateMissing,
                     [pPerson](Workgroup* pWorkgroup) { pWorkgroup->addMember(pPerson, true, true); });
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::clpBdPasteSetWorkgroups(Material* pMaterial, const QStringList& strListNames,
                                             bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_LOG_NULL(pMaterial);
        return false;
    }
    forEachWorkgroup(this, strListNames, pbGenerateMissing,
                     [pMaterial](Workgroup* pWorkgroup) { pWorkgroup->addMember(pMaterial, true, true); });
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::clpBdPasteSetManagerOfWorkgroups(Person* pPerson, const QStringList& strListNames,
                                                      bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_NULL(pPerson);
        return false;
    }
    // Here the person is the one that acts, not the workgroup as for plain membership, because
    // this call also carries the manager role.
    forEachWorkgroup(this, strListNames, pbGenerateMissing,
                     [pPerson](Workgroup* pWorkgroup) { pPerson->addToWorkgroup(pWorkgroup, true, true, true); });
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::clpBdPasteSetDepartments(Material* pMaterial, const QStringList& strListNames,
                                              bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_LOG_NULL(pMaterial);
        return false;
    }
    // The entries are looked up as sort keys, that is as full paths; a bare name finds only a
    // department at the top level.
    for (const QString& strName : buildOrRemoveUnknownDepartments(nullptr, strListNames, pbGenerateMissing))
        if (Department* pDepartment = getDepartmentBySortKey(strName))
            pMaterial->addToDepartment(pDepartment, true, false, true);
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::clpBdPasteSetDepartments(Person* pPerson, const QStringList& strListDepartments,
                                              const QStringList& strListManagedDepartments, bool* pbGenerateMissing)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_LOG_NULL(pPerson);
        return false;
    }
    // The first list gives plain members, the second the departments the person manages; they
    // differ in the second argument of addToDepartment. A department named in both lists goes
    // through both calls, the managing one last.
    for (const QString& strName : buildOrRemoveUnknownDepartments(nullptr, strListDepartments, pbGenerateMissing))
        if (Department* pDepartment = getDepartmentBySortKey(strName))
            pPerson->addToDepartment(pDepartment, false, true, false, true);
    for (const QString& strName :
         buildOrRemoveUnknownDepartments(nullptr, strListManagedDepartments, pbGenerateMissing))
        if (Department* pDepartment = getDepartmentBySortKey(strName))
            pPerson->addToDepartment(pDepartment, true, true, false, true);
    return true;
    QM_GUARD_END(false)
}

// ---- a failed copy ----

void OrganizationDB::discardPastedCopy(Item* pCopy)
{
    // Deletes the copy, so the caller must hold no pointer to it afterwards, not even in a list.
    // Null is accepted. A kind not handled below is logged and left alive, because its links would
    // not have been undone.
    QM_GUARD_BEGIN
    if (!pCopy)
        return;
    // Everything the paste gave the copy is taken back before it goes, so
    // that no group, tag, view or collection keeps pointing at it.
    switch (pCopy->getItemType())
    {
    case ORGA_ITEM_PERSON:
    {
        Person* pPerson = static_cast<Person*>(pCopy);
        pPerson->deletePersonEverywhere(this);
        // A paste can fail before the copy was filed, so membership is checked before removing.
        // The other kinds do the same.
        if (aPersons.hasMember(pPerson))
            aPersons.remove(QString(), pPerson);
        personNamesChanged(nullptr, false);
        break;
    }
    case ORGA_ITEM_MATERIAL:
    {
        Material* pMaterial = static_cast<Material*>(pCopy);
        pMaterial->deleteMaterialEverywhere(pMaterial, this);
        if (aMaterials.hasMember(pMaterial))
            aMaterials.remove(QString(), pMaterial);
        break;
    }
    case ORGA_ITEM_WORKGROUP:
    {
        Workgroup* pWorkgroup = static_cast<Workgroup*>(pCopy);
        // Manager and members are released first, then the links to workgroups below and above,
        // then the tags. The collection comes last, while the object is still whole.
        pWorkgroup->setManager(static_cast<Person*>(nullptr), true, false);
        pWorkgroup->removeAllMembers(true);
        // Only the link to this copy is cut; the sub-workgroups themselves stay.
        for (Item* pItem : pWorkgroup->getSubWorkgroupsAsList(false))
            static_cast<Workgroup*>(pItem)->removeParentWorkgroup(pWorkgroup);
        pWorkgroup->clearParentList();
        pWorkgroup->removeFromAllTags();
        if (aWorkgroups.hasMember(pWorkgroup))
            aWorkgroups.remove(QString(), pWorkgroup);
        break;
    }
    case ORGA_ITEM_DEPARTMENT:
    {
        Department* pDepartment = static_cast<Department*>(pCopy);
        pDepartment->setManager(static_cast<Person*>(nullptr), true, false);
        pDepartment->removeAllMembers(true);
        // The children are held in a list of their own, because detaching a child can change the
        // parent's list during the loop. They go to the top level and are not deleted with the
        // copy.
        const QList<Department*> aListChildren = pDepartment->getSubDepartments().getDepartments();
        for (Department* pChild : aListChildren)
            pChild->setParentDepartment(nullptr, -1);
        // Without this the parent would keep a deleted department among its sub-departments.
        if (Department* pParent = pDepartment->getParentDepartment())
            pParent->removeSubDepartment(pDepartment);
        pDepartment->removeFromAllTags();
        if (aDepartments.hasMember(pDepartment))
            aDepartments.remove(QString(), pDepartment);
        break;
    }
    // Both role kinds share one class and one way out; the holders are released before the tags
    // and the collection.
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
    {
        Role* pRole = static_cast<Role*>(pCopy);
        Role::deleteRoleEverywhere(pRole, this);
        pRole->removeFromAllTags();
        if (aRoles.hasMember(pRole))
            aRoles.remove(QString(), pRole);
        break;
    }
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pCopy->getItemType())));
        return;
    }
    // The property boxes, the clipboard and the explorer are told while the object still exists,
    // so they can compare or read it. This must stay ahead of the delete.
    PropertyBoxNotices::itemDeleted(pCopy);
    if (pAppWin)
    {
        // The clipboard could otherwise keep the copy as a source, and a later paste would ask a
        // deleted object for its state.
        if (MyClipboard* pMyClipboard = pAppWin->getMyClipboard())
            pMyClipboard->forgetItem(pCopy);
    }
    if (ExplorerMDI* pWindow = getExplorerMDI())
        pWindow->itemDeleted(pCopy);
    // The name is read from the copy, so the log entry too has to come before the delete.
    QM_LOG_WARN(QStringLiteral("The pasted copy '%1' is not kept: a step of the paste failed")
                    .arg(pCopy->getName(false, false, false)));
    delete pCopy;
    QM_GUARD_END_VOID
}
