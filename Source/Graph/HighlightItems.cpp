/*
 * Stores one set of filter criteria and tests single objects against it. setHighlights() replaces
 * the whole set, turning keyword and category paths into Tag pointers through the database;
 * reset() empties it. Each of the four tests first asks isAnyHighlightActive() and passes
 * everything when no criterion is set. The item test then goes from the tag, language and country
 * lists to the item's kind and last to the person criteria, while tags, countries and languages
 * are looked up in the stored lists by pointer.
 */
#include "Graph/HighlightItems.h"

#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

// Created without a QObject parent, so its lifetime is left to whoever holds it.
HighlightItems::HighlightItems(OrganizationDB* pNewOrgaDB) : QObject(nullptr), pOrgaDB(pNewOrgaDB)
{
    reset();
}

HighlightItems::~HighlightItems() = default;

// Clears the criteria but keeps pOrgaDB, so the object can be filled again by setHighlights(). The
// result is true in every case.
bool HighlightItems::reset()
{
    iPersonStatus = -1;
    bWorkgroupManagers = false;
    bDepartmentManagers = false;
    bWomen = false;
    bMen = false;
    bGenderUnknown = false;
    bMaterialResources = false;
    bPeople = false;
    bRoles = false;
    bDepartments = false;
    bWorkgroups = false;
    aListKeywords.clear();
    aListCategories.clear();
    aListLanguages.clear();
    aListCountries.clear();
    return true;
}

// Has to name every criterion: one left out here would have no effect when set alone, because the
// tests return true before they look at it. Status is compared with -1, so a status of 0 is a
// criterion like any other.
bool HighlightItems::isAnyHighlightActive() const
{
    return iPersonStatus != -1 || bWorkgroupManagers || bDepartmentManagers || bWomen || bMen || bGenderUnknown ||
           bMaterialResources || bPeople || bRoles || bDepartments || bWorkgroups || !aListKeywords.isEmpty() ||
           !aListCategories.isEmpty() || !aListLanguages.isEmpty() || !aListCountries.isEmpty();
}

// The subset of criteria that isPersonHighlighted() checks; a new person criterion belongs here
// and in isAnyHighlightActive() as well.
bool HighlightItems::isPersonSpecificHighlightRequested() const
{
    return iPersonStatus != -1 || bWorkgroupManagers || bDepartmentManagers || bWomen || bMen || bGenderUnknown;
}

void HighlightItems::setHighlights(bool bNewWorkgroupManagers, bool bNewDepartmentManagers, int iNewPersonStatus,
                                   bool bNewWomen, bool bNewMen, bool bNewGenderUnknown, bool bNewPeople,
                                   bool bNewMaterialResources, bool bNewDepartments, bool bNewWorkgroups,
                                   bool bNewRoles, const QStringList& strListKeywordPaths,
                                   const QStringList& strListCategoryPaths, const QList<Language*>& aListNewLanguages,
                                   const QList<Country*>& aListNewCountries)
{
    QM_GUARD_BEGIN
    bWorkgroupManagers = bNewWorkgroupManagers;
    bDepartmentManagers = bNewDepartmentManagers;
    iPersonStatus = iNewPersonStatus;
    bWomen = bNewWomen;
    bMen = bNewMen;
    bGenderUnknown = bNewGenderUnknown;
    bPeople = bNewPeople;
    bMaterialResources = bNewMaterialResources;
    bDepartments = bNewDepartments;
    bWorkgroups = bNewWorkgroups;
    bRoles = bNewRoles;
    aListLanguages = aListNewLanguages;
    aListCountries = aListNewCountries;
    // Paths can be resolved only by the database. pOrgaDB is set just once, in the constructor, so
    // without it the tag lists were never filled and are still empty here.
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return;
    }
    aListKeywords = strListKeywordPaths.isEmpty() ? QList<Tag*>() : pOrgaDB->getKeywordsAsList(strListKeywordPaths, true);
    aListCategories =
        strListCategoryPaths.isEmpty() ? QList<Tag*>() : pOrgaDB->getCategoriesAsList(strListCategoryPaths, true);
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Description

QString HighlightItems::toString() const
{
    QM_GUARD_BEGIN
    QStringList strListParts;
    // The label comes from the database, so without one the status is missing from the text
    // although it still filters.
    if (iPersonStatus != -1 && pOrgaDB)
    {
        const QString strStatus = pOrgaDB->getPersonStatusLabel(iPersonStatus, SEX_NOT_SPECIFIED, false);
        if (!strStatus.isEmpty())
            strListParts.append(strStatus);
    }
    const QString strAnd = tr(" AND ");
    QStringList strListManagers;
    if (bWorkgroupManagers)
        strListManagers.append(tr("workgroup managers"));
    if (bDepartmentManagers)
        strListManagers.append(tr("department managers"));
    if (!strListManagers.isEmpty())
        strListParts.append(QLatin1Char('(') + strListManagers.join(strAnd) + QLatin1Char(')'));
    QStringList strListGenders;
    if (bWomen)
        strListGenders.append(tr("women"));
    if (bMen)
        strListGenders.append(tr("men"));
    if (bGenderUnknown)
        strListGenders.append(tr("gender unknown"));
    // The brackets keep the OR group together within the AND-joined text: women and men together
    // with people read "(women OR men) AND people".
    if (!strListGenders.isEmpty())
        strListParts.append(QLatin1Char('(') + strListGenders.join(tr(" OR ")) + QLatin1Char(')'));
    if (bPeople)
        strListParts.append(tr("people"));
    if (bMaterialResources)
        strListParts.append(tr("material ressources"));
    if (bRoles)
        strListParts.append(tr("roles"));
    if (bDepartments)
        strListParts.append(tr("departments"));
    if (bWorkgroups)
        strListParts.append(tr("workgroups"));
    if (!aListKeywords.isEmpty())
        strListParts.append(tr("keywords"));
    if (!aListCategories.isEmpty())
        strListParts.append(tr("categories"));
    if (!aListLanguages.isEmpty())
        strListParts.append(tr("languages"));
    if (!aListCountries.isEmpty())
        strListParts.append(tr("countries"));
    return strListParts.join(strAnd);
    QM_GUARD_END(QString())
}

// ---------------------------------------------------------------------------
// Tests

bool HighlightItems::shallThisItemBeHighlighted(Item* pItem) const
{
    // The check for an active filter comes before the one for null, so a null item gives true
    // without a filter and false with one.
    QM_GUARD_BEGIN
    if (!isAnyHighlightActive())
        return true;
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    // From here on each criterion can only reject; an empty list is skipped and rejects nothing.
    if (!aListKeywords.isEmpty() && !pItem->hasAllTheseKeywordPaths(aListKeywords))
        return false;
    if (!aListCategories.isEmpty() && !pItem->hasAllTheseCategoryPaths(aListCategories))
        return false;
    if (!aListLanguages.isEmpty() && !pItem->speaksOneOfTheseLanguages(aListLanguages, true))
        return false;
    if (!aListCountries.isEmpty() && !pItem->belongsToOneOfTheseCountries(aListCountries, true))
        return false;
    if (!isKindHighlighted(pItem))
        return false;
    // Only persons go on to the person criteria. With people, departments and women set, a
    // department passes at once, while a man passes the kind check and is then rejected by his
    // gender. The item type checked here is what makes the static_cast valid.
    if (bPeople && pItem->getItemType() == ORGA_ITEM_PERSON && isPersonSpecificHighlightRequested())
        return isPersonHighlighted(static_cast<const Person*>(pItem));
    return true;
    QM_GUARD_END(false)
}

bool HighlightItems::isKindHighlighted(const Item* pItem) const
{
    // No kind chosen means no restriction by kind, not that every item is rejected.
    if (!(bPeople || bMaterialResources || bRoles || bDepartments || bWorkgroups))
        return true;
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return bPeople;
    case ORGA_ITEM_MATERIAL:
        return bMaterialResources;
    case ORGA_ITEM_WORKGROUP:
        return bWorkgroups;
    case ORGA_ITEM_DEPARTMENT:
        return bDepartments;
    case ORGA_ITEM_ROLE:
    // Dummy roles follow the same switch as real ones.
    case ORGA_ITEM_DUMMY_ROLE:
        return bRoles;
    default:
        // A kind the filter does not know is not faded.
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(pItem->getItemType())));
        return true;
    }
}

// Expects a non-null person; its caller has checked the item before the cast. Criteria that are
// not set are passed over.
bool HighlightItems::isPersonHighlighted(const Person* pPerson) const
{
    if (iPersonStatus != -1 && pPerson->getStatus() != iPersonStatus)
        return false;
    const bool bManagesDepartment = !pPerson->getManagedDepartments().isEmpty();
    const bool bManagesWorkgroup = !pPerson->getManagedWorkgroups().isEmpty();
    if (bDepartmentManagers && bWorkgroupManagers)
    {
        if (!bManagesDepartment && !bManagesWorkgroup)
            return false;
    }
    else if (bDepartmentManagers && !bManagesDepartment)
        return false;
    else if (bWorkgroupManagers && !bManagesWorkgroup)
        return false;
    // With none of the three set, gender does not matter. Unknown covers every value other than
    // male and female, so setting all three lets everybody through, just as setting none does.
    if (bWomen || bMen || bGenderUnknown)
    {
        const ENUM_SEX eSex = pPerson->getSex();
        const bool bGender = (bWomen && eSex == SEX_FEMALE) || (bMen && eSex == SEX_MALE) ||
                             (bGenderUnknown && eSex != SEX_MALE && eSex != SEX_FEMALE);
        if (!bGender)
            return false;
    }
    return true;
}

// Only the keyword and category lists can reject a tag. With just women set, for instance, the
// filter is active but both lists are empty, so every non-null tag passes.
bool HighlightItems::shallThisTagBeHighlighted(Tag* pTag) const
{
    QM_GUARD_BEGIN
    if (!isAnyHighlightActive())
        return true;
    if (!pTag)
    {
        QM_LOG_NULL(pTag);
        return false;
    }
    // With both lists set no tag passes: a tag is either kind, never both.
    if (!aListKeywords.isEmpty() && (!pTag->isKeyword() || !aListKeywords.contains(pTag)))
        return false;
    // A tag that is not a keyword is taken as a category. contains() compares pointers, so the tag
    // must be the very object the database returned in setHighlights(), not an equal copy.
    if (!aListCategories.isEmpty() && (pTag->isKeyword() || !aListCategories.contains(pTag)))
        return false;
    return true;
    QM_GUARD_END(false)
}

// Other criteria do not fade a country: while the country list is empty, any non-null country
// passes even though the filter is active.
bool HighlightItems::shallThisCountryBeHighlighted(Country* pCountry) const
{
    QM_GUARD_BEGIN
    if (!isAnyHighlightActive())
        return true;
    if (!pCountry)
    {
        QM_LOG_NULL(pCountry);
        return false;
    }
    return aListCountries.isEmpty() || aListCountries.contains(pCountry);
    QM_GUARD_END(false)
}

// Works as the country test does, against the language list; here too the match is by pointer.
bool HighlightItems::shallThisLanguageBeHighlighted(Language* pLanguage) const
{
    QM_GUARD_BEGIN
    if (!isAnyHighlightActive())
        return true;
    if (!pLanguage)
    {
        QM_LOG_NULL(pLanguage);
        return false;
    }
    return aListLanguages.isEmpty() || aListLanguages.contains(pLanguage);
    QM_GUARD_END(false)
}
