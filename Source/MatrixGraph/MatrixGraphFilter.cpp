// The highlight filter of the perspective graph: the cells of the chosen
// items, tags, countries or languages are marked selected (and stand
// higher); the others fade while a filter is in use.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixFilter.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

// Carries the filter stored in the perspective over to the selection of the matrix. Call it after
// the filter has been altered; setting a new type alone changes no cell.
void MatrixGraphWorkspace::filterChanged()
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pMatrix)
        return;
    const MatrixFilter* pFilter = pPerspective->getFilter();
    const MATRIX_FILTER_TYPE eType = pFilter->getType();
    switch (eType)
    {
    case MFT_PERSONS:
        selectThesePersons(pFilter->getPersons());
        break;
    case MFT_MATERIALS:
        selectTheseMaterials(pFilter->getMaterials());
        break;
    case MFT_WORKGROUPS:
        // For groups, roles and tags the filter also says whether their members are to be
        // highlighted; persons, materials, languages and countries have no such option.
        selectTheseWorkgroups(pFilter->getWorkgroups(), pFilter->isAlsoHighlightMembers());
        break;
    case MFT_DEPARTMENTS:
        selectTheseDepartments(pFilter->getDepartments(), pFilter->isAlsoHighlightMembers());
        break;
    case MFT_ROLES:
        selectTheseRoles(pFilter->getRoles(), pFilter->isAlsoHighlightMembers());
        break;
    case MFT_KEYWORDS:
        selectTheseKeywords(pFilter->getKeywords(), pFilter->isAlsoHighlightMembers());
        break;
    case MFT_CATEGORIES:
        selectTheseCategories(pFilter->getCategories(), pFilter->isAlsoHighlightMembers());
        break;
    case MFT_LANGUAGES:
        selectTheseLanguages(pFilter->getLanguages());
        break;
    case MFT_COUNTRIES:
        selectTheseCountries(pFilter->getCountries());
        break;
    case MFT_Y_AXIS:
        // The axis kinds hand over the filter itself instead of a list taken from it.
        loadMatrixItemsYAxis(pPerspective->getFilter(), pFilter->isAlsoHighlightMembers());
        break;
    case MFT_X_AXIS:
        loadMatrixItemsXAxis(pPerspective->getFilter(), pFilter->isAlsoHighlightMembers());
        break;
    // MFT_NONE has no case of its own and ends here, which is how resetHighlights removes the
    // marks.
    default:
        pMatrix->clearSelection();
        break;
    }
    // The focus is given up for types whose number lies in this range. A new type that should do
    // the same needs a value between the two constants or a test of its own.
    if (eType >= MFT_PERSONS && eType <= MFT_COUNTRIES)
        setFocus(Cell(), true);
    update();
    QM_GUARD_END_VOID
}

// Clears by way of filterChanged, which also repaints. Without a perspective there is nothing to
// reset, and that counts as success.
bool MatrixGraphWorkspace::resetHighlights()
{
    QM_GUARD_BEGIN
    if (!pPerspective)
        return true;
    pPerspective->getFilter()->setType(MFT_NONE);
    filterChanged();
    return true;
    QM_GUARD_END(false)
}

// Clears the selection directly instead of going through filterChanged, and reports no result.
void MatrixGraphWorkspace::resetFilter()
{
    QM_GUARD_BEGIN
    if (!pPerspective || !pMatrix)
        return;
    pPerspective->getFilter()->setType(MFT_NONE);
    pMatrix->clearSelection();
    update();
    QM_GUARD_END_VOID
}

// The old selection goes first, so an empty list leaves nothing highlighted. Null entries and
// items of another type are skipped without affecting the result; the type test is also what makes
// the cast valid.
bool MatrixGraphWorkspace::selectThesePersons(const QList<Item*>& aListItems)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    pMatrix->clearSelection();
    for (Item* pItem : aListItems)
        if (pItem && pItem->getItemType() == ORGA_ITEM_PERSON)
            pMatrix->selectThisPerson(static_cast<Person*>(pItem), false);
    return true;
    QM_GUARD_END(false)
}

// Follows the same steps as selectThesePersons, including true for a list in which nothing fitted.
bool MatrixGraphWorkspace::selectTheseMaterials(const QList<Item*>& aListItems)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    pMatrix->clearSelection();
    for (Item* pItem : aListItems)
        if (pItem && pItem->getItemType() == ORGA_ITEM_MATERIAL)
            pMatrix->selectThisMaterial(static_cast<Material*>(pItem), false);
    return true;
    QM_GUARD_END(false)
}

// bMembers is passed on to the matrix for each workgroup, which does the marking of the members.
bool MatrixGraphWorkspace::selectTheseWorkgroups(const QList<Item*>& aListItems, bool bMembers)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    pMatrix->clearSelection();
    for (Item* pItem : aListItems)
        if (pItem && pItem->getItemType() == ORGA_ITEM_WORKGROUP)
            pMatrix->selectThisWorkgroup(static_cast<Workgroup*>(pItem), false, bMembers);
    return true;
    QM_GUARD_END(false)
}

// Entries that are not departments are left out, so a mixed list does no harm to the cast.
bool MatrixGraphWorkspace::selectTheseDepartments(const QList<Item*>& aListItems, bool bMembers)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    pMatrix->clearSelection();
    for (Item* pItem : aListItems)
        if (pItem && pItem->getItemType() == ORGA_ITEM_DEPARTMENT)
            pMatrix->selectThisDepartment(static_cast<Department*>(pItem), false, bMembers);
    return true;
    QM_GUARD_END(false)
}

// Roles are handled like the other groups, with the members as an option.
bool MatrixGraphWorkspace::selectTheseRoles(const QList<Item*>& aListItems, bool bMembers)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    pMatrix->clearSelection();
    for (Item* pItem : aListItems)
        if (pItem && pItem->getItemType() == ORGA_ITEM_ROLE)
            pMatrix->selectThisRole(static_cast<Role*>(pItem), false, bMembers);
    return true;
    QM_GUARD_END(false)
}

namespace
{
// Shared by keywords and categories; bKeywords only chooses where the path is looked up. pMatrix
// must not be null, which both callers ensure. The selection is cleared before the database is
// tested, so even a failed call leaves no old highlights.
bool selectTags(Matrix* pMatrix, OrganizationDB* pOrgaDB, const QStringList& strListPaths, bool bMembers,
                bool bKeywords)
{
    pMatrix->clearSelection();
    if (!pOrgaDB)
    {
        QM_LOG_ERROR("pOrgaDB is NULL");
        return false;
    }
    bool bResult = true;
    for (const QString& strPath : strListPaths)
    {
        Tag* pTag = bKeywords ? pOrgaDB->getKeyword(strPath, false) : pOrgaDB->getCategory(strPath, false);
        if (!pTag)
        {
            // An unknown path costs only itself. If the second of three paths is not found, the
            // first and third are still highlighted, but the result is false.
            QM_LOG_WARN(QStringLiteral("Tag not found: ") + strPath);
            bResult = false;
            continue;
        }
        pMatrix->selectThisTag(pTag, false, bMembers);
    }
    return bResult;
}
} // namespace

bool MatrixGraphWorkspace::selectTheseKeywords(const QStringList& strListPaths, bool bMembers)
{
    // The test of pMatrix has to stand first: selectTags uses the pointer at once.
    QM_GUARD_BEGIN
    return pMatrix && selectTags(pMatrix, pOrgaDB, strListPaths, bMembers, true);
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::selectTheseCategories(const QStringList& strListPaths, bool bMembers)
{
    // Differs from the keywords only in the last argument, which sends the lookup to the
    // categories.
    QM_GUARD_BEGIN
    return pMatrix && selectTags(pMatrix, pOrgaDB, strListPaths, bMembers, false);
    QM_GUARD_END(false)
}

// Countries and languages mark every row, whatever the scroll position, as
// the other kinds do.
bool MatrixGraphWorkspace::selectTheseCountries(const QList<Country*>& aListCountries)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    pMatrix->clearSelection();
    // The list is captured by reference and not copied, so the condition may be used only during
    // this call. It also expects an existing item for each cell it is asked about.
    pMatrix->selectWhere([&aListCountries](const MatrixItem* p) { return p->belongsToOneOfTheseCountries(aListCountries); });
    selectionChanged();
    return true;
    QM_GUARD_END(false)
}

bool MatrixGraphWorkspace::selectTheseLanguages(const QList<Language*>& aListLanguages)
{
    QM_GUARD_BEGIN
    if (!pMatrix)
        return false;
    pMatrix->clearSelection();
    pMatrix->selectWhere([&aListLanguages](const MatrixItem* p) { return p->speaksOneOfTheseLanguages(aListLanguages); });
    // Reported once after the whole grid has been gone through, not for each marked cell.
    selectionChanged();
    return true;
    QM_GUARD_END(false)
}
