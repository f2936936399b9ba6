/*
 * Keeps the chosen objects in one list per kind, next to a type set separately, and answers two
 * questions about them: which texts describe the chosen objects, and whether a given item is among
 * them. Each setter replaces its whole list and marks the filter dirty, even when the new value
 * equals the old. The text getters share namesOf and differ only in the function that names one
 * object. The membership test picks the list by the item's own kind.
 */
#include "Matrix/MatrixFilter.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Item.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

namespace
{
// Null entries are skipped, so fnName can use its argument unchecked. The result can then be
// shorter than the list, and its positions need not match those of the items.
QStringList namesOf(const QList<Item*>& aListItems, QString (*fnName)(const Item*))
{
    QStringList strListNames;
    strListNames.reserve(aListItems.count());
    for (const Item* pItem : aListItems)
        if (pItem)
            strListNames.append(fnName(pItem));
    return strListNames;
}
} // namespace

void MatrixFilter::setType(MATRIX_FILTER_TYPE eNewType)
{
    // The lists are left as they are: changing the type neither empties nor fills any of them.
    eType = eNewType;
    setDirty();
}

void MatrixFilter::clearLists()
{
    // Only the pointers are dropped here; the listed objects themselves live on.
    aListPersons.clear();
    aListMaterials.clear();
    aListDepartments.clear();
    aListWorkgroups.clear();
    aListRoles.clear();
    setDirty();
}

void MatrixFilter::setPersons(const QList<Item*>& aListItems)
{
    aListPersons = aListItems;
    setDirty();
}

void MatrixFilter::setMaterials(const QList<Item*>& aListItems)
{
    aListMaterials = aListItems;
    setDirty();
}

void MatrixFilter::setDepartments(const QList<Item*>& aListItems)
{
    aListDepartments = aListItems;
    setDirty();
}

void MatrixFilter::setWorkgroups(const QList<Item*>& aListItems)
{
    aListWorkgroups = aListItems;
    setDirty();
}

void MatrixFilter::setRoles(const QList<Item*>& aListItems)
{
    aListRoles = aListItems;
    setDirty();
}

void MatrixFilter::setKeywords(const QStringList& strListPaths)
{
    // The tags are held as path texts and not as pointers, unlike the items, languages and
    // countries.
    strListKeywords = strListPaths;
    setDirty();
}

void MatrixFilter::setCategories(const QStringList& strListPaths)
{
    strListCategories = strListPaths;
    setDirty();
}

bool MatrixFilter::setLanguages(const QList<Language*>& aListNewLanguages)
{
    aListLanguages = aListNewLanguages;
    setDirty();
    // Nothing is checked, so the result is true even for an empty list.
    return true;
}

bool MatrixFilter::setCountries(const QList<Country*>& aListNewCountries)
{
    aListCountries = aListNewCountries;
    setDirty();
    return true;
}

void MatrixFilter::setAlsoHighlightMembers(bool bAlso)
{
    bAlsoHighlightMembers = bAlso;
    setDirty();
}

QStringList MatrixFilter::getPersonsAsStringList() const
{
    QM_GUARD_BEGIN
    return namesOf(aListPersons, [](const Item* pItem) {
        const Person* pPerson = qobject_cast<const Person*>(pItem);
        // An entry that is not a Person falls back to its plain item name, so it still gets a
        // text.
        return pPerson ? pPerson->getFirstFullName() : pItem->getName(false, false, false);
    });
    QM_GUARD_END(QStringList())
}

QStringList MatrixFilter::getMaterialsAsStringList() const
{
    QM_GUARD_BEGIN
    return namesOf(aListMaterials, [](const Item* pItem) { return pItem->getName(false, false, false); });
    QM_GUARD_END(QStringList())
}

QStringList MatrixFilter::getWorkgroupsAsStringList() const
{
    QM_GUARD_BEGIN
    return namesOf(aListWorkgroups, [](const Item* pItem) { return pItem->getName(false, false, false); });
    QM_GUARD_END(QStringList())
}

QStringList MatrixFilter::getDepartmentsAsStringList() const
{
    QM_GUARD_BEGIN
    return namesOf(aListDepartments, [](const Item* pItem) {
        const Department* pDepartment = qobject_cast<const Department*>(pItem);
        // Departments are shown with their path, and anything else in this list by its plain name.
        return pDepartment ? pDepartment->getNameAndPath() : pItem->getName(false, false, false);
    });
    QM_GUARD_END(QStringList())
}

QStringList MatrixFilter::getRolesAsStringList() const
{
    QM_GUARD_BEGIN
    return namesOf(aListRoles, [](const Item* pItem) {
        const Role* pRole = qobject_cast<const Role*>(pItem);
        return pRole ? pRole->getNameAndParameter() : pItem->getName(false, false, false);
    });
    QM_GUARD_END(QStringList())
}

bool MatrixFilter::isThisItemInFilter(const Item* pItem) const
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    // The lists hold non-const pointers, so contains needs one too. The cast serves the comparison
    // alone: it matches by address, and the item is not changed.
    Item* pSearch = const_cast<Item*>(pItem);
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return aListPersons.contains(pSearch);
    case ORGA_ITEM_MATERIAL:
        return aListMaterials.contains(pSearch);
    case ORGA_ITEM_WORKGROUP:
        return aListWorkgroups.contains(pSearch);
    case ORGA_ITEM_DEPARTMENT:
        return aListDepartments.contains(pSearch);
    case ORGA_ITEM_ROLE:
        return aListRoles.contains(pSearch);
    default:
        // Item kinds without a list of their own are logged and count as not in the filter.
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(pItem->getItemType()));
        return false;
    }
    QM_GUARD_END(false)
}
