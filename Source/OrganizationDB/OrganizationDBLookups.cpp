// Finding the items behind names, IDs, sort keys, logins and short names.
// Look-ups by name ignore case; by ID, universal ID, sort key and login they
// compare exactly. Also the lists of all or of the selected items of a kind,
// and the queries over countries and languages.

#include "OrganizationDB/OrganizationDB.h"

#include "DesktopWindow/DesktopWindowItem.h"
#include "Dialogs/DlgObjectExists.h"
#include "Functions/Functions.h"
#include "ItemGroup/SortKeyOrder.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/HighlightedWorkgroups.h"
#include "RecentThings/RecentThing.h"
#include "log4cxx/LogMacros.h"

#include <initializer_list>

namespace
{
// A null and an empty text count as the same here, so callers that must not match nameless items
// have to test for empty themselves.
bool isSameText(const QString& strText1, const QString& strText2)
{
    return QString::compare(strText1, strText2, Qt::CaseInsensitive) == 0;
}

using GroupList = std::initializer_list<const ItemGroup*>;

// Workgroups and material resources are filed under their names, roles
// under name and parameter: the ordered search of the collection finds them.
Item* findByName(const ItemGroup& rGroup, const QString& strName)
{
    // An empty name ends the search before the collection is asked, so callers may pass one
    // without a check and get null without a warning.
    if (strName.isEmpty())
        return nullptr;
    return rGroup.getItemByKeyIgnoringCase(strName);
}

// Passing pExclude lets a caller ask whether some other item holds the key; callers with nothing
// to leave out pass null.
Item* findBySortKey(const ItemGroup& rGroup, const QString& strSortKey, const Item* pExclude)
{
    if (strSortKey.isEmpty())
        return nullptr;
    return rGroup.getItemBySortKey(strSortKey, pExclude);
}

// Collects the pointers from the members' own selection flags at the moment of the call, so a list
// kept by the caller does not follow later changes of the selection.
QList<Item*> selectedOf(const ItemGroup& rGroup)
{
    QList<Item*> aListSelected;
    for (Item* pItem : rGroup.getMembersAsList(false))
        if (pItem->isSelected())
            aListSelected.append(pItem);
    return aListSelected;
}
} // namespace

// ---- single items ----

Item* OrganizationDB::getItemById(const QString& strId) const
{
    QM_GUARD_BEGIN
    if (strId.isEmpty())
    {
        QM_WARN_EMPTY(strId);
        return nullptr;
    }
    // Walks all five collections one after the other and stops at the first match. If two kinds
    // held the same ID, the order in this list would decide, with persons first.
    for (const ItemGroup* pGroup : GroupList{&aPersons, &aMaterials, &aWorkgroups, &aDepartments, &aRoles})
        for (Item* pItem : pGroup->getMembersAsList(false))
            if (pItem->getId() == strId)
                return pItem;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Works like getItemById, but asks the collections in another order: should two items share a
// universal ID, a role is returned before a material, and a person before either.
Item* OrganizationDB::getItemByUniversalID(const QString& strUNID) const
{
    QM_GUARD_BEGIN
    if (strUNID.isEmpty())
    {
        QM_WARN_EMPTY(strUNID);
        return nullptr;
    }
    for (const ItemGroup* pGroup : GroupList{&aPersons, &aRoles, &aMaterials, &aDepartments, &aWorkgroups})
        for (Item* pItem : pGroup->getMembersAsList(false))
            if (pItem->getUNID() == strUNID)
                return pItem;
    return nullptr;
    QM_GUARD_END(nullptr)
}

Item* OrganizationDB::getItemBySortKey(const QString& strSortKey) const
{
    QM_GUARD_BEGIN
    if (strSortKey.isEmpty())
    {
        QM_WARN_EMPTY(strSortKey);
        return nullptr;
    }
    // Each collection does its own keyed search here instead of being walked. The same key can
    // occur in several kinds, and then the earlier collection in this list wins.
    for (const ItemGroup* pGroup : GroupList{&aRoles, &aMaterials, &aWorkgroups, &aPersons, &aDepartments})
        if (Item* pItem = findBySortKey(*pGroup, strSortKey, nullptr))
            return pItem;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Tries the kinds in a fixed order: role, material, department, workgroup, person. A role and a
// person with the same name therefore give the role. Departments are matched by their sort key,
// not by their plain name, and persons by their first full name only.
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
    // The look-ups above accept an empty name quietly, but getPersonByFullName logs a warning for
    // it, so an empty name has to stop here.
    if (strName.isEmpty())
        return nullptr;
    return getPersonByFullName(strName, true);
    QM_GUARD_END(nullptr)
}

// Files one person in both name indexes. The name at position 0 goes into both, further names only
// into aHashAllFullNames: a person with the names "A" and "B" is found under "a" in both, but
// under "b" only in the second. Callers must pass persons in collection order, because an existing
// entry is not overwritten.
void OrganizationDB::indexPersonNames(Person* pPerson) const
{
    const QStringList strListFullNames = pPerson->getFullNames();
    for (int i = 0; i < strListFullNames.count(); ++i)
    {
        const QString strKey = strListFullNames.at(i).toCaseFolded();
        if (strKey.isEmpty())
            continue;
        // The first person in collection order keeps a name, as a walk
        // through the collection would find it.
        if (i == 0 && !aHashFirstFullNames.contains(strKey))
            aHashFirstFullNames.insert(strKey, pPerson);
        if (!aHashAllFullNames.contains(strKey))
            aHashAllFullNames.insert(strKey, pPerson);
    }
}

// Fills both hashes from nothing in collection order, which is what gives the first of several
// persons with the same name the entry. It is const because look-ups call it when they find the
// index out of date.
void OrganizationDB::rebuildPersonNameIndex() const
{
    aHashFirstFullNames.clear();
    aHashAllFullNames.clear();
    aHashFirstFullNames.reserve(aPersons.count());
    for (int i = 0; i < aPersons.count(); ++i)
        indexPersonNames(static_cast<Person*>(aPersons.at(i)));
    // Set after the loop, so the index is marked as current only once every person is in it. The
    // count doubles as the validity mark that getPersonByFullName compares.
    iIndexedPersons = aPersons.count();
}

// Must be called after the collection has changed, since it compares counts: with 10 persons
// indexed and 11 now in the collection, the new one can be added alone; with 12, something else
// changed too and the index is dropped. Renames have to be reported here as well, because they
// leave the count as it was.
void OrganizationDB::personNamesChanged(Person* pPerson, bool bAdded)
{
    // An added person joins the index as it is; anything else (a removal, a
    // rename) rebuilds it on the next look-up.
    if (bAdded && pPerson && iIndexedPersons >= 0 && iIndexedPersons + 1 == aPersons.count())
    {
        // Added at the end of the collection order or not, a person whose
        // names are new changes no answer; one that shares a name might sort
        // before the indexed one, so the index is rebuilt then.
        bool bShared = false;
        // One test against aHashAllFullNames is enough for both indexes, as it also contains the
        // first names. The key is folded in the same way as in indexPersonNames, or a shared name
        // in other case would be missed.
        for (const QString& strName : pPerson->getFullNames())
            if (!strName.isEmpty() && aHashAllFullNames.contains(strName.toCaseFolded()))
                bShared = true;
        if (!bShared)
        {
            indexPersonNames(pPerson);
            iIndexedPersons = aPersons.count();
            return;
        }
    }
    // A collection count cannot be negative, so -1 never equals it and the next look-up is sure to
    // rebuild.
    iIndexedPersons = -1;
}

// Answers from the hash indexes and checks each hit against the person itself before returning it.
// A hit that no longer fits marks the index as out of date, and the second round of the loop
// repeats the search on a rebuilt one.
Person* OrganizationDB::getPersonByFullName(const QString& strFullName, bool bFirstFullNamesOnly) const
{
    QM_GUARD_BEGIN
    if (strFullName.isEmpty())
    {
        QM_WARN_EMPTY(strFullName);
        return nullptr;
    }
    // Look-ups by name ignore case: the index holds the case-folded names.
    const QString strKey = strFullName.toCaseFolded();
    // Further full names are searched only if the caller allows them and persons can have several
    // in this database.
    const bool bAllNames = !bFirstFullNamesOnly && canAPersonHaveMultipleFullNames();
    // Two rounds suffice: the second one starts with a rebuild, so repeating the search again
    // would give the same result. If the hit still fails the check, the method gives up with null.
    for (int iAttempt = 0; iAttempt < 2; ++iAttempt)
    {
        if (iIndexedPersons != aPersons.count())
            rebuildPersonNameIndex();
        Person* pPerson = aHashFirstFullNames.value(strKey);
        // First full names take precedence: if one person has the name as a second name and a
        // later one has it as the first, the later person is returned.
        if (!pPerson && bAllNames)
            pPerson = aHashAllFullNames.value(strKey);
        // A miss is final and triggers no rebuild. A person's new name is therefore found reliably
        // only if the rename was reported through personNamesChanged.
        if (!pPerson)
            return nullptr;
        // A person renamed behind the index's back is caught here.
        if (aPersons.hasMember(pPerson) && pPerson->getFullNames().contains(strFullName, Qt::CaseInsensitive))
            return pPerson;
        iIndexedPersons = -1;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Compares logins exactly, including case, and returns the first match in the collection. The test
// for an empty login matters, as it would otherwise match the first person who has none.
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

Material* OrganizationDB::getMaterialByName(const QString& strName) const
{
    QM_GUARD_BEGIN
    return static_cast<Material*>(findByName(aMaterials, strName));
    QM_GUARD_END(nullptr)
}

// Remembers the answers of fnLookUp while a database loads, when the same few names are asked for
// again and again. Each collection needs its own pLookups, since the answers are stored under the
// key alone. Keys are stored as written, so "Sales" and "sales" take two entries even where
// fnLookUp gives both the same item.
Item* OrganizationDB::lookUpWhileLoading(LookupsWhileLoading* pLookups, const ItemGroup& rGroup,
                                         const QString& strKey,
                                         Item* (*fnLookUp)(const ItemGroup&, const QString&)) const
{
    QM_GUARD_BEGIN
    if (!bLoading || strKey.isEmpty())
    {
        // Outside loading nothing is remembered, and earlier answers are dropped so that no item
        // pointers remain for a later load. An empty key takes this path too, and so empties the
        // store even during loading.
        pLookups->aHashAnswers.clear();
        pLookups->bFilled = false;
        return fnLookUp(rGroup, strKey);
    }
    // Any change to the collection discards all answers, including remembered misses, because an
    // item added since may now match. bFilled is tested as well, since the change count left from
    // before a clearing could happen to equal the current one.
    if (!pLookups->bFilled || pLookups->iChangeCount != rGroup.getChangeCount())
    {
        pLookups->aHashAnswers.clear();
        pLookups->iChangeCount = rGroup.getChangeCount();
        pLookups->bFilled = true;
    }
    // Searched with constFind rather than value, because null is a valid stored answer meaning
    // that no item was found; value could not tell it from a key not asked for yet.
    const auto it = pLookups->aHashAnswers.constFind(strKey);
    if (it != pLookups->aHashAnswers.constEnd())
        return it.value();
    Item* pItem = fnLookUp(rGroup, strKey);
    pLookups->aHashAnswers.insert(strKey, pItem);
    return pItem;
    QM_GUARD_END(nullptr)
}

// With pExclude the remembered answers are bypassed: they are stored by sort key alone, while the
// result here also depends on the item left out.
Department* OrganizationDB::getDepartmentBySortKey(const QString& strSortKey, const Item* pExclude) const
{
    QM_GUARD_BEGIN
    if (pExclude)
        return static_cast<Department*>(findBySortKey(aDepartments, strSortKey, pExclude));
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // that lookUpWhileLoading takes. It also fixes the excluded item to null.
    return static_cast<Department*>(lookUpWhileLoading(
        &aDepartmentKeysWhileLoading, aDepartments, strSortKey,
        [](const ItemGroup& rGroup, const QString& strKey) { return findBySortKey(rGroup, strKey, nullptr); }));
    QM_GUARD_END(nullptr)
}

Workgroup* OrganizationDB::getWorkgroupByName(const QString& strName) const
{
    QM_GUARD_BEGIN
    return static_cast<Workgroup*>(lookUpWhileLoading(&aWorkgroupNamesWhileLoading, aWorkgroups, strName, &findByName));
    QM_GUARD_END(nullptr)
}

Role* OrganizationDB::getRoleByName(const QString& strName) const
{
    QM_GUARD_BEGIN
    // A role's name here is its name and parameter, the key it is filed under.
    return static_cast<Role*>(findByName(aRoles, strName));
    QM_GUARD_END(nullptr)
}

// The single name takes precedence; the list is tried only if that name finds no workgroup.
Workgroup* OrganizationDB::getWorkgroupByNames(const QString& strName, const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    if (Workgroup* pWorkgroup = getWorkgroupByName(strName))
        return pWorkgroup;
    return getWorkgroupByNames(strListNames);
    QM_GUARD_END(nullptr)
}

Workgroup* OrganizationDB::getWorkgroupByNames(const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    for (const QString& strName : strListNames)
    {
        // Skipping empty names does more than save a search: an empty key would make
        // lookUpWhileLoading throw away its remembered answers in the middle of a load.
        if (strName.isEmpty())
            continue;
        if (Workgroup* pWorkgroup = getWorkgroupByName(strName))
            return pWorkgroup;
    }
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Returns a list because plain names, unlike the look-up by sort key, can fit several departments.
// Both branches compare the plain name without case; they differ only in whether all departments
// are walked or an index built for the load is used.
QList<Item*> OrganizationDB::getDepartmentsByName(const QString& strName) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListFound;
    if (!bLoading)
    {
        // Releases the index once loading is over, so that its item pointers do not outlive the
        // load.
        aDepartmentNamesWhileLoading = DepartmentNamesWhileLoading();
        for (Item* pItem : aDepartments.getMembersAsList(false))
            if (isSameText(pItem->getName(false, false, false), strName))
                aListFound.append(pItem);
        return aListFound;
    }
    // Every person whose department is stored by plain name asks: the
    // departments by name, once for the pass.
    DepartmentNamesWhileLoading& rIndex = aDepartmentNamesWhileLoading;
    // Rebuilt whenever the department collection has changed since the last filling. Between two
    // changes, each call costs one hash look-up instead of a walk through all departments.
    if (!rIndex.bFilled || rIndex.iChangeCount != aDepartments.getChangeCount())
    {
        rIndex.aHashDepartments.clear();
        for (int i = 0; i < aDepartments.count(); ++i)
        {
            Item* pItem = aDepartments.at(i);
            rIndex.aHashDepartments[SortKeyOrder::caseKey(pItem->getName(false, false, false))].append(pItem);
        }
        rIndex.iChangeCount = aDepartments.getChangeCount();
        rIndex.bFilled = true;
    }
    // The key only narrows the candidates; isSameText decides. This gives the same matches as the
    // walk above even if different names fall under one key.
    for (Item* pItem : rIndex.aHashDepartments.value(SortKeyOrder::caseKey(strName)))
        if (isSameText(pItem->getName(false, false, false), strName))
            aListFound.append(pItem);
    return aListFound;
    QM_GUARD_END(QList<Item*>())
}

// ---- lists from several names ----

QList<Item*> OrganizationDB::getPersonsByFullName(const QStringList& strListNames, bool bFirstFullNamesOnly) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListFound;
    // Names that find nobody leave no gap, so positions in the result do not correspond to
    // positions in strListNames. A name given twice adds its person twice.
    for (const QString& strFullName : strListNames)
    {
        if (strFullName.isEmpty())
        {
            QM_WARN_EMPTY(strFullName);
            continue;
        }
        if (Person* pPerson = getPersonByFullName(strFullName, bFirstFullNamesOnly))
            aListFound.append(pPerson);
    }
    return aListFound;
    QM_GUARD_END(QList<Item*>())
}

QList<Item*> OrganizationDB::getMaterialsByName(const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListFound;
    for (const QString& strName : strListNames)
        if (Material* pMaterial = getMaterialByName(strName))
            aListFound.append(pMaterial);
    return aListFound;
    QM_GUARD_END(QList<Item*>())
}

// Each entry must hold name and parameter together, as getRoleByName searches by the key the role
// is filed under. Unknown and empty entries are dropped.
QList<Item*> OrganizationDB::getRolesByNameAndParameterAsList(const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListFound;
    for (const QString& strName : strListNames)
        if (Role* pRole = getRoleByName(strName))
            aListFound.append(pRole);
    return aListFound;
    QM_GUARD_END(QList<Item*>())
}

// The entries are used as sort keys, so a plain department name is not enough where the key holds
// more than that; getDepartmentsByName serves plain names.
QList<Item*> OrganizationDB::getDepartmentsByNameAndPathAsList(const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListFound;
    for (const QString& strName : strListNames)
        if (Department* pDepartment = getDepartmentBySortKey(strName, nullptr))
            aListFound.append(pDepartment);
    return aListFound;
    QM_GUARD_END(QList<Item*>())
}

QList<Item*> OrganizationDB::getWorkgroupsByNameAsList(const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListFound;
    for (const QString& strName : strListNames)
        if (Workgroup* pWorkgroup = getWorkgroupByName(strName))
            aListFound.append(pWorkgroup);
    return aListFound;
    QM_GUARD_END(QList<Item*>())
}

// Gives the same items as getWorkgroupsByNameAsList, but keeps up to 256 pointers inside the array
// object itself and allocates memory only beyond that.
QVarLengthArray<Item*, 256> OrganizationDB::getWorkgroupsByNameAsArray(const QStringList& strListNames) const
{
    // Declared ahead of QM_GUARD_BEGIN because QM_GUARD_END names it as well.
    QVarLengthArray<Item*, 256> aFound;
    QM_GUARD_BEGIN
    for (const QString& strName : strListNames)
        if (Workgroup* pWorkgroup = getWorkgroupByName(strName))
            aFound.append(pWorkgroup);
    return aFound;
    QM_GUARD_END(aFound)
}

// ---- existence checks ----

bool OrganizationDB::doesThisItemExist(const Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    // The item's type picks the one collection that is asked, so a new item type needs its own
    // case here; until then it is logged and reported as not existing.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return aPersons.hasMember(pItem);
    case ORGA_ITEM_MATERIAL:
        return aMaterials.hasMember(pItem);
    case ORGA_ITEM_WORKGROUP:
        return aWorkgroups.hasMember(pItem);
    case ORGA_ITEM_DEPARTMENT:
        return aDepartments.hasMember(pItem);
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return aRoles.hasMember(pItem);
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(pItem->getItemType()));
        return false;
    }
    QM_GUARD_END(false)
}

// Tells whether a different person already has this person's first full name. It is false for a
// person without a name and also when the look-up returns pPerson itself, so it can be used for
// persons inside and outside the collection. pbAskAgain is passed on only when a message is shown.
bool OrganizationDB::doesThisPersonExist(const Person* pPerson, bool bShowMessage, bool* pbAskAgain) const
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_WARN_NULL(pPerson);
        return false;
    }
    const QString strFullName = pPerson->getFirstFullName();
    if (strFullName.isEmpty())
        return false;
    // Restricted to first full names, so a name that someone else has only as a further name does
    // not count as a conflict.
    Person* pFound = getPersonByFullName(strFullName, true);
    if (!pFound || pFound == pPerson)
        return false;
    if (bShowMessage)
        DlgObjectExists::report(tr("A person '%1' already exists in database\n'%2'.").arg(strFullName, strTitle),
                                pbAskAgain);
    return true;
    QM_GUARD_END(false)
}

bool OrganizationDB::doesThisMaterialExist(const Material* pMaterial, bool bShowMessage, bool* pbAskAgain) const
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_WARN_NULL(pMaterial);
        return false;
    }
    const QString strName = pMaterial->getName(false, false, false);
    // No test for an empty name is needed before this call: findByName returns null for it, which
    // reads as no conflict below.
    Material* pFound = getMaterialByName(strName);
    if (!pFound || pFound == pMaterial)
        return false;
    if (bShowMessage)
        DlgObjectExists::report(
            tr("A material resource '%1' already exists in database\n'%2'.").arg(strName, strTitle), pbAskAgain);
    return true;
    QM_GUARD_END(false)
}

// Has no item to leave out, so it is also true for a role that is itself in the database under
// this name. strName must include the parameter.
bool OrganizationDB::doesThisRoleExist(const QString& strName) const
{
    return getRoleByName(strName) != nullptr;
}

// Compares plain names, so departments with the same name in different places count as equal.
// pExclude keeps a department from being reported as its own double.
bool OrganizationDB::doesADeptWithThisNameExist(const QString& strName, const Department* pExclude) const
{
    QM_GUARD_BEGIN
    for (Item* pItem : aDepartments.getMembersAsList(false))
        if (pItem != pExclude && isSameText(pItem->getName(false, false, false), strName))
            return true;
    return false;
    QM_GUARD_END(false)
}

// ---- short names and full names ----

void OrganizationDB::indexShortNames(Item* pItem) const
{
    // An item is filed once under each of its short names, with the case kept as written. Several
    // items may share a short name, so each entry is a list.
    for (const QString& strShortName : pItem->getShortNames())
        if (!strShortName.isEmpty())
            aHashShortNames[strShortName].append(pItem);
}

// Call this after the item is in its collection. With 4 persons and 3 materials indexed, the mark
// is 7; adding one item makes the collections 8, which equals 7 + 1, so the item alone is added.
// Any other difference, or a call outside loading, sets the mark to -1 and drops the index.
void OrganizationDB::shortNamesAdded(Item* pItem)
{
    if (bLoading && iIndexedShortNameItems >= 0 &&
        iIndexedShortNameItems + 1 == aPersons.count() + aMaterials.count())
    {
        indexShortNames(pItem);
        ++iIndexedShortNameItems;
    }
    else
        iIndexedShortNameItems = -1;
}

// Returns the name of an item other than pExcept that uses the short name, or an empty text if
// there is none. Only persons and materials are searched, persons first.
QString OrganizationDB::getFullNameForThisShortName(const QString& strShortName, const Item* pExcept) const
{
    QM_GUARD_BEGIN
    if (strShortName.isEmpty())
        return QString();
    // While a database loads, short names change only as records are read,
    // before their items are filed: an index of them keeps the uniqueness
    // test of every record from walking all items read so far.
    if (bLoading)
    {
        // The mark holds the number of persons and materials together, so both collections must be
        // counted here in the same way as in shortNamesAdded.
        if (iIndexedShortNameItems != aPersons.count() + aMaterials.count())
        {
            aHashShortNames.clear();
            for (const ItemGroup* pGroup : GroupList{&aPersons, &aMaterials})
                for (int i = 0; i < pGroup->count(); ++i)
                    indexShortNames(pGroup->at(i));
            iIndexedShortNameItems = aPersons.count() + aMaterials.count();
        }
        // The index gives candidates only. Each one is asked again for the short name and must
        // still be a member, since it may have changed after it was indexed.
        for (Item* pItem : aHashShortNames.value(strShortName))
            if (pItem != pExcept && pItem->hasThisShortName(strShortName) &&
                (aPersons.hasMember(pItem) || aMaterials.hasMember(pItem)))
                return pItem->getName(false, false, false);
        return QString();
    }
    // Short names can change freely once loading is over, so the index is marked invalid and the
    // next load starts by building a new one.
    iIndexedShortNameItems = -1;
    for (const ItemGroup* pGroup : GroupList{&aPersons, &aMaterials})
    {
        for (int i = 0; i < pGroup->count(); ++i)
        {
            Item* pItem = pGroup->at(i);
            if (pItem != pExcept && pItem->hasThisShortName(strShortName))
                return pItem->getName(false, false, false);
        }
    }
    return QString();
    QM_GUARD_END(QString())
}

// The order of the list decides: the first short name that another item uses gives the result, and
// later ones are not looked at.
QString OrganizationDB::getFullNameForTheseShortNames(const QStringList& strListShortNames, const Item* pExcept) const
{
    QM_GUARD_BEGIN
    for (const QString& strShortName : strListShortNames)
    {
        const QString strFullName = getFullNameForThisShortName(strShortName, pExcept);
        if (!strFullName.isEmpty())
            return strFullName;
    }
    return QString();
    QM_GUARD_END(QString())
}

bool OrganizationDB::doesThisShortNameExist(const QString& strShortName, const Item* pExcept) const
{
    return !getFullNameForThisShortName(strShortName, pExcept).isEmpty();
}

// Cuts at the first slash, then at the first opening bracket, and tidies the spaces: "Night  Shift
// (B)/East" becomes "Night  Shift (B)", then "Night  Shift ", then "Night Shift". A text that
// starts with either character gives an empty result.
QString OrganizationDB::getNameWithoutTeam(const QString& strName)
{
    return strName.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('('), 0, 0).simplified();
}

// ---- lists of a kind ----

QList<Item*> OrganizationDB::getDepartmentsAsList() const
{
    return aDepartments.getMembersAsList(false);
}

QList<Item*> OrganizationDB::getRolesAsList(bool) const
{
    return aRoles.getMembersAsList(false);
}

QList<Item*> OrganizationDB::getSelectedPersonsAsList() const
{
    return selectedOf(aPersons);
}

QList<Item*> OrganizationDB::getSelectedMaterialsAsList() const
{
    return selectedOf(aMaterials);
}

QList<Item*> OrganizationDB::getSelectedRolesAsList() const
{
    return selectedOf(aRoles);
}

QList<Item*> OrganizationDB::getSelectedDepartmentsAsList(bool) const
{
    return selectedOf(aDepartments);
}

QList<Item*> OrganizationDB::getSelectedWorkgroupsAsList(bool, bool) const
{
    return selectedOf(aWorkgroups);
}

QList<Item*> OrganizationDB::getWorkgroupsAsList(bool bHighlightedOnly, bool bSorted) const
{
    QM_GUARD_BEGIN
    const QList<Item*> aListAll = aWorkgroups.getMembersAsList(bSorted);
    // The filter works on the list already fetched, so bSorted is applied before the highlighted
    // workgroups are picked out.
    return bHighlightedOnly ? HighlightedWorkgroups::only(this, aListAll) : aListAll;
    QM_GUARD_END(QList<Item*>())
}

QStringList OrganizationDB::getAllKeywordPaths() const
{
    return aKeywords.getTagsAsStringList();
}

// Accepts a null list and null entries, which count as nothing. The type must match exactly:
// asking for ORGA_ITEM_ROLE does not count items of type ORGA_ITEM_DUMMY_ROLE.
int OrganizationDB::countItemsOfThisType(const QList<Item*>* pListItems, ORGA_ITEM_TYPE eItemType)
{
    QM_GUARD_BEGIN
    if (!pListItems)
        return 0;
    int iCount = 0;
    for (const Item* pItem : *pListItems)
        if (pItem && pItem->getItemType() == eItemType)
            ++iCount;
    return iCount;
    QM_GUARD_END(0)
}

// ---- countries and languages ----

bool OrganizationDB::hasMemberFromThisCountry(Country* pCountry) const
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return false;
    }
    return countItemsFromThisCountry(pCountry) > 0;
    QM_GUARD_END(false)
}

int OrganizationDB::countItemsFromThisCountry(Country* pCountry) const
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return 0;
    }
    // Countries are compared by pointer, so pCountry must be the very object the items refer to;
    // another object with equal contents counts 0.
    int iCount = 0;
    for (const ItemGroup* pGroup : GroupList{&aPersons, &aMaterials, &aRoles, &aWorkgroups, &aDepartments})
        for (Item* pItem : pGroup->getMembersAsList(false))
            if (pItem->getCountry() == pCountry)
                ++iCount;
    return iCount;
    QM_GUARD_END(0)
}

bool OrganizationDB::hasMemberSpeakingThisLanguage(Language* pLanguage) const
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_LOG_WARN(QStringLiteral("pLanguage has not been set"));
        return false;
    }
    return countItemsSpeakingThisLanguage(pLanguage) > 0;
    QM_GUARD_END(false)
}

int OrganizationDB::countItemsSpeakingThisLanguage(Language* pLanguage) const
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_WARN_NULL(pLanguage);
        return 0;
    }
    // Counts items, not languages: an item that speaks several languages still adds 1 for the one
    // asked about.
    int iCount = 0;
    for (const ItemGroup* pGroup : GroupList{&aPersons, &aMaterials, &aRoles, &aWorkgroups, &aDepartments})
        for (Item* pItem : pGroup->getMembersAsList(false))
            if (pItem->speaksThisLanguage(pLanguage))
                ++iCount;
    return iCount;
    QM_GUARD_END(0)
}

// Stops at the first item with a country set, unlike the counting methods, which walk all five
// collections to the end.
bool OrganizationDB::hasReferencedCountry() const
{
    QM_GUARD_BEGIN
    for (const ItemGroup* pGroup : GroupList{&aPersons, &aMaterials, &aRoles, &aWorkgroups, &aDepartments})
        for (Item* pItem : pGroup->getMembersAsList(false))
            if (pItem->getCountry())
                return true;
    return false;
    QM_GUARD_END(false)
}

bool OrganizationDB::hasReferencedLanguage() const
{
    QM_GUARD_BEGIN
    for (const ItemGroup* pGroup : GroupList{&aPersons, &aMaterials, &aRoles, &aWorkgroups, &aDepartments})
        for (Item* pItem : pGroup->getMembersAsList(false))
            if (!pItem->getLanguages().isEmpty())
                return true;
    return false;
    QM_GUARD_END(false)
}

// Resolves an entry in three steps: by universal ID, by name within the entry's kind, and last by
// comparing the name the recent lists would give each item of that kind. An ID that finds nothing
// is no failure; the name is then tried.
Item* OrganizationDB::getItem(DesktopWindowItem* pDesktopWindowItem) const
{
    QM_GUARD_BEGIN
    if (!pDesktopWindowItem)
    {
        QM_WARN_NULL(pDesktopWindowItem);
        return nullptr;
    }
    const QString strUNID = pDesktopWindowItem->getDocumentUNID();
    if (!strUNID.isEmpty())
        if (Item* pItem = getItemByUniversalID(strUNID))
            return pItem;
    // The name as the entry was written for the item's kind.
    const QString strName = pDesktopWindowItem->getName();
    // Every case that does not return sets pGroup, and the last loop relies on this. A new case
    // has to set it too.
    const ItemGroup* pGroup = nullptr;
    Item* pFound = nullptr;
    switch (pDesktopWindowItem->getItemType())
    {
    case ORGA_ITEM_UNKNOWN:
        // An entry of no kind stands for no item; nothing to warn about.
        return nullptr;
    case ORGA_ITEM_PERSON:
        pGroup = &aPersons;
        // The empty test avoids the warning getPersonByFullName logs for empty names. False allows
        // any of the person's full names to match, not just the first.
        pFound = strName.isEmpty() ? nullptr : getPersonByFullName(strName, false);
        break;
    case ORGA_ITEM_MATERIAL:
        pGroup = &aMaterials;
        pFound = strName.isEmpty() ? nullptr : getMaterialByName(strName);
        break;
    case ORGA_ITEM_WORKGROUP:
        pGroup = &aWorkgroups;
        pFound = strName.isEmpty() ? nullptr : getWorkgroupByName(strName);
        break;
    case ORGA_ITEM_DEPARTMENT:
        pGroup = &aDepartments;
        pFound = strName.isEmpty() ? nullptr : getDepartmentBySortKey(strName, nullptr);
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        pGroup = &aRoles;
        pFound = strName.isEmpty() ? nullptr : getRoleByName(strName);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unsupported ORGA_ITEM_xxx: %1").arg(pDesktopWindowItem->getItemType()));
        return nullptr;
    }
    // An empty name ends here as well, so the loop below cannot match an item whose entry name is
    // empty.
    if (pFound || strName.isEmpty())
        return pFound;
    // Entries written with the name the recent lists give an item (a role
    // with its parameter, a department with its path) are found as written.
    for (Item* pItem : pGroup->getMembersAsList(false))
        if (RecentThing::getEntryName(pItem) == strName)
            return pItem;
    return nullptr;
    QM_GUARD_END(nullptr)
}
