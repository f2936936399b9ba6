// The database's change notifications: each goes to the navigator and to
// the view of the current window type. A deleted object also leaves the
// history, so that Back and Forward never lead to it.

#include "ExplorerMDI/ExplorerMDI.h"

#include "Browser/Browser.h"
#include "Databases/DistinctTitle.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ItemGraph/ItemGraph.h"
#include "Items/Item.h"
#include "Matrix/Perspective.h"
#include "Navigator/Navigator.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

#include <QTimer>

namespace
{
QString unhandledShowWhat(EXPLORER_WINDOW_TYPES eType)
{
    return QStringLiteral("Unhandled eShowWhat == %1").arg(eType);
}

// A null tag counts as gone, so callers may test a centre they did not find.
bool isGoneTag(const Tag* pTag)
{
    return !pTag || pTag->isDeleted();
}
} // namespace

// Takes the object out of the history and cancels a pending request to show it; without that the
// timer could still fire for something already deleted. A request for another object is left
// running.
void ExplorerMDI::forgetObject(const void* pObject)
{
    if (!pObject)
        return;
    aHistory.removeEntriesOf(pObject);
    if (aPendingRequest.aObject.refersTo(pObject))
    {
        pShowTimer->stop();
        aPendingRequest.aObject = ShownObject();
    }
}

// ---- items ----

bool ExplorerMDI::itemChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    bool bResult = true;
    switch (eWhat)
    {
    case EWT_NONE:
        break;
    case EWT_DEPARTMENT_GRAPH:
        if (pDepartmentGraph)
            bResult = pDepartmentGraph->getWorkspace()->itemChanged(pItem);
        break;
    case EWT_WORKGROUP_GRAPH:
        if (pWorkgroupGraph)
            bResult = pWorkgroupGraph->itemChanged(pItem);
        break;
    case EWT_DEPARTMENT_TABLE:
    case EWT_WORKGROUP_TABLE:
    case EWT_PERSON_TABLE:
    case EWT_ROLE_TABLE:
    case EWT_MATERIAL_TABLE:
        if (pBrowser)
            bResult = pBrowser->itemChanged(pItem);
        break;
    case EWT_PERSPECTIVE:
        bResult = matrixItemChanged(pItem);
        break;
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        // The item is not passed on: the graph is refreshed as a whole, whether or not it shows
        // this item.
        if (pItemGraph)
            bResult = pItemGraph->refresh();
        break;
    default:
        QM_LOG_ERROR(unhandledShowWhat(eWhat));
        break;
    }
    // The navigator is called first in the expression, so it hears of the change even when the
    // view failed; with the operands swapped, a false bResult would skip it.
    return pNavigator->itemChanged(pItem) && bResult;
    QM_GUARD_END(false)
}

void ExplorerMDI::itemAdded(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    // Relies on the table types being consecutive in the enum. Only a table takes in a new item; a
    // graph is left as it is, and only a value outside the whole range from EWT_NONE to
    // EWT_LANGUAGE_GRAPH is logged.
    if (eWhat >= EWT_DEPARTMENT_TABLE && eWhat <= EWT_MATERIAL_TABLE)
    {
        if (pBrowser)
            pBrowser->addItem(pItem);
    }
    else if (eWhat < EWT_NONE || eWhat > EWT_LANGUAGE_GRAPH)
        QM_LOG_ERROR(unhandledShowWhat(eWhat));
    pNavigator->itemAdded(pItem);
    QM_GUARD_END_VOID
}

void ExplorerMDI::itemDeleted(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    // Done before the views are told and whatever eWhat is, since the item may stand in the
    // history or in a pending request without being on show.
    forgetObject(pItem);
    switch (eWhat)
    {
    case EWT_NONE:
        break;
    case EWT_DEPARTMENT_GRAPH:
        if (pDepartmentGraph)
            pDepartmentGraph->getWorkspace()->itemDeleted(pItem);
        break;
    case EWT_WORKGROUP_GRAPH:
        if (pWorkgroupGraph)
            pWorkgroupGraph->itemDeleted(pItem);
        break;
    case EWT_DEPARTMENT_TABLE:
    case EWT_WORKGROUP_TABLE:
    case EWT_PERSON_TABLE:
    case EWT_ROLE_TABLE:
    case EWT_MATERIAL_TABLE:
        if (pBrowser)
            pBrowser->removeItem(pItem);
        break;
    case EWT_PERSPECTIVE:
        matrixItemDeleted(pItem);
        break;
    case EWT_ITEM_GRAPH:
    case EWT_KEYWORD_GRAPH:
    case EWT_CATEGORY_GRAPH:
    case EWT_COUNTRY_GRAPH:
    case EWT_LANGUAGE_GRAPH:
        if (pItemGraph)
            pItemGraph->refresh();
        break;
    default:
        QM_LOG_ERROR(unhandledShowWhat(eWhat));
        break;
    }
    pNavigator->itemDeleted(pItem);
    QM_GUARD_END_VOID
}

bool ExplorerMDI::itemsHaveBeenTagged(const QList<Item*>& aListItems, const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    bool bResult = pNavigator->itemsHaveBeenTagged(aListItems, aListTags);
    // Depends on the graph existing, not on eWhat. The call stands before bResult so that a
    // failure in the navigator does not keep the graph from being told.
    if (pItemGraph)
        bResult = pItemGraph->itemsHaveBeenTagged(aListItems, aListTags) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Wraps the single item for the list version. A null item gives an empty list, which is still
// passed on.
bool ExplorerMDI::itemsHaveBeenTagged(Item* pItem, const QList<Tag*>& aListTags)
{
    QList<Item*> aListItems;
    if (pItem)
        aListItems.append(pItem);
    return itemsHaveBeenTagged(aListItems, aListTags);
}

void ExplorerMDI::itemAddedToLanguages(Item* pItem, const QList<Language*>& aListLanguages)
{
    QM_GUARD_BEGIN
    pNavigator->itemAddedToLanguages(pItem, aListLanguages);
    QM_GUARD_END_VOID
}

void ExplorerMDI::itemAddedToCountry(Item* pItem, Country* pCountry)
{
    QM_GUARD_BEGIN
    pNavigator->itemAddedToCountry(pItem, pCountry);
    QM_GUARD_END_VOID
}

bool ExplorerMDI::tagRemovedFromItems(Tag* pTag)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    return pNavigator->tagRemovedFromItems(pTag);
    QM_GUARD_END(false)
}

// ---- keywords ----

void ExplorerMDI::keywordCreated(Tag* pTag, const QString& strPath)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    // Empty parts are dropped: with the delimiter "/", the path "/Skills//Languages" becomes
    // "Skills", "Languages". The list overload then does the work.
    keywordCreated(pTag, strPath.split(pOrgaDB->getTagPathDelimiter(), Qt::SkipEmptyParts));
    QM_GUARD_END_VOID
}

void ExplorerMDI::keywordCreated(Tag* pTag, const QStringList& strListPath)
{
    QM_GUARD_BEGIN
    pNavigator->keywordAdded(pTag, strListPath);
    // The graph is refreshed only where a new keyword can appear: around an item while keywords
    // are switched on, or in the keyword graph itself.
    if (pItemGraph &&
        ((eWhat == EWT_ITEM_GRAPH && pItemGraph->isShowKeywords()) || eWhat == EWT_KEYWORD_GRAPH))
        pItemGraph->refresh();
    QM_GUARD_END_VOID
}

void ExplorerMDI::keywordsCreated(const QList<Tag*>& aListTags)
{
    // Each tag goes on with an empty path, and a graph that shows keywords is refreshed once per
    // tag.
    QM_GUARD_BEGIN
    for (Tag* pTag : aListTags)
        keywordCreated(pTag, QStringList());
    QM_GUARD_END_VOID
}

void ExplorerMDI::keywordRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath)
{
    QM_GUARD_BEGIN
    pNavigator->keywordRenamed(pTag, strOldPath, strNewPath);
    if (pItemGraph)
        pItemGraph->keywordRenamed(pTag, strOldPath, strNewPath);
    QM_GUARD_END_VOID
}

// Also copes with a keyword that only left its old path, so pTag may still be alive. The tag's own
// state, not the call, decides whether the view steps back and the history forgets it.
void ExplorerMDI::keywordDeleted(Tag* pTag, const QString& strPath)
{
    QM_GUARD_BEGIN
    pNavigator->keywordDeleted(pTag, strPath);
    if (eWhat == EWT_KEYWORD_GRAPH && pItemGraph)
    {
        // The graph steps back from a centre that is gone: the keyword
        // itself or one of its sub-keywords, deleted with it. A keyword only
        // moved elsewhere in the tree stays, and the graph shows it anew.
        const Tag* pCentre = pItemGraph->getCurrentTag();
        if (isGoneTag(pCentre) || (pItemGraph->showsThisKeyword(pTag, strPath) && isGoneTag(pTag)))
            navigateBack();
        else
            pItemGraph->refresh();
    }
    // Runs whatever eWhat is, since the keyword may be in the history without being on show. A
    // moved keyword keeps its entries, and a null one ends inside forgetObject.
    if (isGoneTag(pTag))
        forgetObject(pTag);
    QM_GUARD_END_VOID
}

bool ExplorerMDI::allKeywordsDeleted()
{
    QM_GUARD_BEGIN
    pNavigator->allKeywordsDeleted();
    if (eWhat == EWT_KEYWORD_GRAPH && pItemGraph)
    {
        // Steps back when a keyword is on show or the centre is gone, which includes no tag at
        // all; the result of the step is then the method's result. Other views return true
        // untouched.
        if (pItemGraph->showsAKeyword() || isGoneTag(pItemGraph->getCurrentTag()))
            return navigateBack();
        pItemGraph->refresh();
    }
    return true;
    QM_GUARD_END(false)
}

// ---- categories ----

void ExplorerMDI::categoryCreated(Tag* pTag, const QString& strPath)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    categoryCreated(pTag, strPath.split(pOrgaDB->getTagPathDelimiter(), Qt::SkipEmptyParts));
    QM_GUARD_END_VOID
}

void ExplorerMDI::categoryCreated(Tag* pTag, const QStringList& strListPath)
{
    QM_GUARD_BEGIN
    pNavigator->categoryAdded(pTag, strListPath);
    // The same rule as for keywords, with the category switch and the category graph.
    if (pItemGraph &&
        ((eWhat == EWT_ITEM_GRAPH && pItemGraph->isShowCategories()) || eWhat == EWT_CATEGORY_GRAPH))
        pItemGraph->refresh();
    QM_GUARD_END_VOID
}

void ExplorerMDI::categoriesCreated(const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    for (Tag* pTag : aListTags)
        categoryCreated(pTag, QStringList());
    QM_GUARD_END_VOID
}

void ExplorerMDI::categoryRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath)
{
    QM_GUARD_BEGIN
    pNavigator->categoryRenamed(pTag, strOldPath, strNewPath);
    if (pItemGraph)
        pItemGraph->categoryRenamed(pTag, strOldPath, strNewPath);
    QM_GUARD_END_VOID
}

void ExplorerMDI::categoryDeleted(Tag* pTag, const QString& strPath)
{
    QM_GUARD_BEGIN
    pNavigator->categoryDeleted(pTag, strPath);
    if (eWhat == EWT_CATEGORY_GRAPH && pItemGraph)
    {
        const Tag* pCentre = pItemGraph->getCurrentTag();
        // As for keywords: a centre gone with its parent is caught by the first test, the deleted
        // category itself by its path and state in the second. A category that only moved fails
        // both, and the graph is refreshed.
        if (isGoneTag(pCentre) || (pItemGraph->showsThisCategory(pTag, strPath) && isGoneTag(pTag)))
            navigateBack();
        else
            pItemGraph->refresh();
    }
    if (isGoneTag(pTag))
        forgetObject(pTag);
    QM_GUARD_END_VOID
}

bool ExplorerMDI::allCategoriesDeleted()
{
    QM_GUARD_BEGIN
    pNavigator->allCategoriesDeleted();
    if (eWhat == EWT_CATEGORY_GRAPH && pItemGraph)
    {
        if (pItemGraph->showsACategory() || isGoneTag(pItemGraph->getCurrentTag()))
            return navigateBack();
        pItemGraph->refresh();
    }
    return true;
    QM_GUARD_END(false)
}

// ---- perspectives and the database ----

bool ExplorerMDI::perspectiveRenamed(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    return pNavigator->perspectiveRenamed(pPerspective);
    QM_GUARD_END(false)
}

bool ExplorerMDI::perspectiveDeleted(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // Leaves the history before the navigator drops it, so that Back and Forward cannot lead to
    // it. The view is not switched here.
    forgetObject(pPerspective);
    return pNavigator->perspectiveDeleted(pPerspective);
    QM_GUARD_END(false)
}

bool ExplorerMDI::allPerspectivesDeleted()
{
    QM_GUARD_BEGIN
    pNavigator->allPerspectivesDeleted();
    // Only a window showing a perspective has to leave its view; the result is then that of the
    // step back.
    if (eWhat == EWT_PERSPECTIVE)
        return navigateBack();
    return true;
    QM_GUARD_END(false)
}

void ExplorerMDI::databaseTitleChanged()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    // The toolkit shows the mark in place of "[*]" while the window is
    // modified, and takes it away after a save.
    setWindowTitle(distinctDatabaseTitle(pOrgaDB) + QStringLiteral("[*]"));
    // Set after the title, because Qt warns when a window is marked modified while its title has
    // no "[*]".
    setWindowModified(pOrgaDB->isDirty());
    QM_GUARD_END_VOID
}
