// The database's changes, passed on by the document window: each reloads or
// removes the nodes it touches and then restores the expansion that the
// reloads reset.

#include "Navigator/Navigator.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Navigator/NavigatorTreeModel.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QTreeView>

namespace
{
// Reloads the header of the kind (the first one found).
QList<QModelIndex> refreshHeader(NavigatorTreeModel* pModel, QTreeView* pTreeView, SHOWS_WHAT eKind, int iDepth)
{
    // With no object and an empty label, the kind alone picks the node. Callers pass 2 as the
    // depth for countries, 4 for a single perspective and 3 for the other headers.
    return pModel->refreshNodesShowingThis(nullptr, nullptr, QString(), eKind, iDepth, true, pTreeView);
}

// Reloads every node showing the object.
QList<QModelIndex> refreshShowing(NavigatorTreeModel* pModel, QTreeView* pTreeView, void* pObject,
                                  SHOWS_WHAT eKind = SW_ITEM, const QString& strLabel = QString())
{
    // -1 and false stand where refreshHeader passes a depth and true: an object can have nodes in
    // several places, and the search must not end at the first.
    return pModel->refreshNodesShowingThis(nullptr, pObject, strLabel, eKind, -1, false, pTreeView);
}

// Joins the indexes from one refreshShowing call per item, in list order. A later reload may free
// a node whose index is already in the result; expandNode revalidates each index, so such
// leftovers are skipped. An empty list reloads nothing.
QList<QModelIndex> refreshAllShowing(NavigatorTreeModel* pModel, QTreeView* pTreeView, const QList<Item*>& aList)
{
    QList<QModelIndex> aListExpanded;
    for (Item* pItem : aList)
        aListExpanded += refreshShowing(pModel, pTreeView, pItem);
    return aListExpanded;
}
} // namespace

// ---- items ----

bool Navigator::itemAdded(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        // Null is refused before a node is touched or the timer started, so a pending expansion
        // runs on undisturbed.
        QM_LOG_NULL(pItem);
        return false;
    }
    // Each case gathers its indexes here, so that one expandNodes call at the end covers all the
    // reloads.
    QList<QModelIndex> aList;
    // The static_casts below rely on the item type matching the object's real class; a new type
    // needs its own case.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
    {
        Person* pPerson = static_cast<Person*>(pItem);
        // The new person belongs under the persons header and under every group that already holds
        // it. With one role and two departments, this makes four reloads: the header and three
        // groups.
        aList = refreshHeader(pModel, pTreeView, SW_PERSONS, 3);
        aList += refreshAllShowing(pModel, pTreeView, pPerson->getRoles().getMembersAsList());
        aList += refreshAllShowing(pModel, pTreeView, pPerson->getDepartments().getMembersAsList());
        aList += refreshAllShowing(pModel, pTreeView, pPerson->getWorkgroups().getMembersAsList());
        break;
    }
    case ORGA_ITEM_MATERIAL:
    {
        Material* pMaterial = static_cast<Material*>(pItem);
        aList = refreshHeader(pModel, pTreeView, SW_MATERIALS, 3);
        aList += refreshAllShowing(pModel, pTreeView, pMaterial->getDepartments().getMembersAsList());
        aList += refreshAllShowing(pModel, pTreeView, pMaterial->getWorkgroups().getMembersAsList());
        break;
    }
    case ORGA_ITEM_WORKGROUP:
    {
        Workgroup* pWorkgroup = static_cast<Workgroup*>(pItem);
        const QList<Item*> aListParents = pWorkgroup->getParentWorkgroups();
        // A workgroup with neither members nor parents touches no other item's node, so the
        // structure header is reloaded. With two members and one parent, those three items are
        // reloaded instead.
        if (pWorkgroup->getMembers().count() == 0 && aListParents.isEmpty())
            aList = refreshHeader(pModel, pTreeView, SW_WORKGROUP_STRUCTURE, 3);
        else
        {
            aList = refreshAllShowing(pModel, pTreeView, pWorkgroup->getMembers().getMembersAsList());
            aList += refreshAllShowing(pModel, pTreeView, aListParents);
        }
        // The workgroups header is reloaded whichever branch ran.
        aList += refreshHeader(pModel, pTreeView, SW_WORKGROUPS, 3);
        break;
    }
    case ORGA_ITEM_DEPARTMENT:
    {
        // A department announced again after it was placed (a paste takes a
        // cut one back at the top level, then puts it under its parent)
        // leaves the node of its former place first.
        aList = pModel->deleteNodesShowingThis(nullptr, pItem, QString(), SW_ITEM, pTreeView);
        // Counts are refreshed once the old nodes are gone, before the new place is reloaded.
        refreshSubNodeCounts();
        // A null parent means the top level, where the structure header takes the place of a
        // parent department.
        Department* pParent = static_cast<Department*>(pItem)->getParentDepartment();
        aList += pParent ? refreshShowing(pModel, pTreeView, pParent)
                        : refreshHeader(pModel, pTreeView, SW_DEPARTMENT_STRUCTURE, 3);
        aList += refreshHeader(pModel, pTreeView, SW_DEPARTMENTS, 3);
        break;
    }
    case ORGA_ITEM_ROLE:
        aList = refreshHeader(pModel, pTreeView, SW_ROLES, 3);
        aList += refreshAllShowing(pModel, pTreeView, static_cast<Role*>(pItem)->getMembers().getMembersAsList());
        break;
    // An unknown type leaves aList empty but still returns true; the timer then just reopens the
    // database node and drops the snapshot.
    default: QM_LOG_ERROR(QStringLiteral("Unhandled ItemType: %1").arg(pItem->getItemType())); break;
    }
    expandNodes(aList);
    // The other nodes wait for the timer, but the database node opens now, so the tree does not
    // stay shut for those 10 ms.
    expandDatabaseNode();
    update();
    return true;
    QM_GUARD_END(false)
}

// Asks for a reload of the item's own nodes, not of a header or the counts.
bool Navigator::itemChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    expandNodes(refreshShowing(pModel, pTreeView, pItem));
    expandDatabaseNode();
    update();
    return true;
    QM_GUARD_END(false)
}

// pItem serves here to find the nodes and is not dereferenced in this method.
bool Navigator::itemDeleted(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    const QList<QModelIndex> aList = pModel->deleteNodesShowingThis(nullptr, pItem, QString(), SW_ITEM, pTreeView);
    refreshSubNodeCounts();
    // An item that had no node may yield an empty list; then no timer starts, and the snapshot is
    // dropped unless an expansion is pending.
    expandNodesIfAny(aList);
    return true;
    QM_GUARD_END(false)
}

bool Navigator::itemsHaveBeenTagged(const QList<Item*>& aListItems, const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    QList<QModelIndex> aList;
    // Either list may be empty and is then skipped; the indexes of both go into one expansion.
    if (!aListItems.isEmpty())
        aList = pModel->refreshNodesShowingThese(aListItems, pTreeView);
    if (!aListTags.isEmpty())
        aList += pModel->refreshNodesShowingThese(aListTags, pTreeView);
    expandNodes(aList);
    return true;
    QM_GUARD_END(false)
}

// The tag must still be alive, since isKeyword is called on it. Whatever is not a keyword is
// searched for as a category.
bool Navigator::tagRemovedFromItems(Tag* pTag)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    expandNodes(refreshShowing(pModel, pTreeView, pTag, pTag->isKeyword() ? SW_KEYWORD : SW_CATEGORY));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::itemAddedToCountry(Item*, Country* pCountry)
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_LOG_NULL(pCountry);
        return false;
    }
    // The whole countries header is reloaded; pCountry is checked for null but does not narrow the
    // search.
    const QList<QModelIndex> aList = refreshHeader(pModel, pTreeView, SW_COUNTRIES, 2);
    refreshSubNodeCounts();
    expandNodesIfAny(aList);
    return true;
    QM_GUARD_END(false)
}

bool Navigator::itemAddedToLanguages(Item* pItem, const QList<Language*>& aListLanguages)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    QList<QModelIndex> aList = refreshHeader(pModel, pTreeView, SW_LANGUAGES, 3);
    // The language nodes are looked up after the header's reload, so the search meets the tree as
    // that reload left it.
    aList += pModel->refreshNodesShowingThese(aListLanguages, pTreeView);
    refreshSubNodeCounts();
    expandNodesIfAny(aList);
    update();
    return true;
    QM_GUARD_END(false)
}

// ---- keywords and categories ----

bool Navigator::keywordAdded(Tag* pTag, const QStringList&)
{
    QM_GUARD_BEGIN
    Tag* pParent = pTag ? pTag->getParentTag() : nullptr;
    // A tag without a parent, or a null tag, reloads the keywords header. Adding "Red" below
    // "Colour" reloads the nodes of "Colour"; adding "Colour" itself reloads the header.
    expandNodes(pParent ? refreshShowing(pModel, pTreeView, pParent, SW_KEYWORD)
                        : refreshHeader(pModel, pTreeView, SW_KEYWORDS, 3));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::keywordDeleted(Tag* pTag, const QString& strPath)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    // The path goes along as the label, beside the tag pointer, which is not dereferenced here.
    expandNodes(pModel->deleteNodesShowingThis(nullptr, pTag, strPath, SW_KEYWORD, pTreeView));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::keywordRenamed(Tag* pTag, const QString& strOldPath, const QString&)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    // The search gets the old path because the nodes it must find date from before the renaming.
    expandNodes(refreshShowing(pModel, pTreeView, pTag, SW_KEYWORD, strOldPath));
    return true;
    QM_GUARD_END(false)
}

// One reload of the header replaces a removal for each keyword.
bool Navigator::allKeywordsDeleted()
{
    QM_GUARD_BEGIN
    expandNodes(refreshHeader(pModel, pTreeView, SW_KEYWORDS, 3));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::categoryAdded(Tag* pTag, const QStringList&)
{
    QM_GUARD_BEGIN
    Tag* pParent = pTag ? pTag->getParentTag() : nullptr;
    expandNodes(pParent ? pModel->refreshNodesShowingThis(nullptr, pParent, QString(), SW_CATEGORY, -1, true, pTreeView)
                        : refreshHeader(pModel, pTreeView, SW_CATEGORIES, 3));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::categoryDeleted(Tag* pTag, const QString& strPath)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    // Works as keywordDeleted does, with the category kind keeping keyword nodes out of the
    // search.
    expandNodes(pModel->deleteNodesShowingThis(nullptr, pTag, strPath, SW_CATEGORY, pTreeView));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::categoryRenamed(Tag* pTag, const QString& strOldPath, const QString&)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    expandNodes(refreshShowing(pModel, pTreeView, pTag, SW_CATEGORY, strOldPath));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::allCategoriesDeleted()
{
    QM_GUARD_BEGIN
    expandNodes(refreshHeader(pModel, pTreeView, SW_CATEGORIES, 3));
    return true;
    QM_GUARD_END(false)
}

// ---- perspectives ----

bool Navigator::perspectiveAdded(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
    {
        QM_LOG_NULL(pPerspective);
        return false;
    }
    const QList<QModelIndex> aList = refreshHeader(pModel, pTreeView, SW_PERSPECTIVES, 3);
    // The counts follow the reload, so that they are taken from the new set of nodes.
    refreshSubNodeCounts();
    expandNodesIfAny(aList);
    return true;
    QM_GUARD_END(false)
}

bool Navigator::perspectiveRenamed(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
    {
        QM_LOG_NULL(pPerspective);
        return false;
    }
    const QList<QModelIndex> aList = refreshHeader(pModel, pTreeView, SW_PERSPECTIVE, 4);
    refreshSubNodeCounts();
    expandNodesIfAny(aList);
    return true;
    QM_GUARD_END(false)
}

bool Navigator::perspectiveDeleted(Perspective* pPerspective)
{
    QM_GUARD_BEGIN
    if (!pPerspective)
    {
        QM_LOG_NULL(pPerspective);
        return false;
    }
    // The nodes are removed directly, without a reload of the perspectives header; the counts are
    // then brought up to date.
    const QList<QModelIndex> aList =
        pModel->deleteNodesShowingThis(nullptr, pPerspective, QString(), SW_PERSPECTIVE, pTreeView);
    refreshSubNodeCounts();
    expandNodesIfAny(aList);
    return true;
    QM_GUARD_END(false)
}

bool Navigator::allPerspectivesDeleted()
{
    QM_GUARD_BEGIN
    expandNodes(refreshHeader(pModel, pTreeView, SW_PERSPECTIVES, 3));
    return true;
    QM_GUARD_END(false)
}

void Navigator::workgroupFilterChanged()
{
    QM_GUARD_BEGIN
    QList<QModelIndex> aList =
        pModel->refreshNodesShowingThis(nullptr, nullptr, QString(), SW_STRUCTURE_WORKGROUP, -1, false, pTreeView);
    // The filter can affect workgroups at any level, so their nodes are reloaded first and the
    // structure header after them. Indexes from the first step that the header's reload makes
    // stale are dropped by expandNode.
    aList += refreshHeader(pModel, pTreeView, SW_WORKGROUP_STRUCTURE, 3);
    expandNodes(aList);
    QM_GUARD_END_VOID
}
