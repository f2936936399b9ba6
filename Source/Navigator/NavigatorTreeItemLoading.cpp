// The children of each node kind, loaded when the tree asks for them, and
// the role tree, which turns role paths into levels.

#include "Navigator/NavigatorTreeItem.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "ItemGroup/SortKeyOrder.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Item.h"
#include "Matrix/Perspective.h"
#include "OrganizationDB/HighlightedWorkgroups.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <algorithm>

// Builds the children of a tree node on demand and hands them over in two steps. loadChildrenAside
// has loadChildren pick a loader by eShowsWhat, the loader appends new nodes to childItems, and
// the finished list is swapped out again; adoptChildren then puts it in for good. bFetching is set
// between the two steps, so a non-empty list has to be adopted before the node is free again. The
// kind given to a child decides in turn what that child will load. Roles differ from the rest:
// their paths are cut to one level per node, with placeholder items where a level has no role to
// show.
void NavigatorTreeItem::fetchMore()
{
    QM_GUARD_BEGIN
    adoptChildren(loadChildrenAside());
    QM_GUARD_END_VOID
}

// Returns the new children without leaving them in childItems, so a caller knows their number
// before the node shows them. The list is empty if children are already there, if there is no
// database, if an earlier list still waits for adoptChildren, or if the node has nothing to load.
QList<NavigatorTreeItem*> NavigatorTreeItem::loadChildrenAside()
{
    QM_GUARD_BEGIN
    QList<NavigatorTreeItem*> aListLoaded;
    // bFetching covers the gap in which childItems is empty although the children exist; without
    // it a second call would build the same nodes twice.
    if (!childItems.isEmpty() || !pOrgaDB || bFetching)
        return aListLoaded;
    AppWin::showWait(tr("Loading sub items..."));
    // The loaders fill the list of children and give the event loop no
    // turn; the list is empty again before the wait state ends.
    loadChildren();
    // aListLoaded is still empty here, so the swap hands over the nodes and empties childItems in
    // one go.
    aListLoaded.swap(childItems);
    // With nothing loaded there is nothing to adopt, so the flag stays down and a later call runs
    // the loader again.
    bFetching = !aListLoaded.isEmpty();
    AppWin::endWait();
    return aListLoaded;
    QM_GUARD_END(QList<NavigatorTreeItem*>())
}

// Expects the list that loadChildrenAside returned for this same node: its entries were built with
// this node as their parent, and that is not checked again here.
void NavigatorTreeItem::adoptChildren(const QList<NavigatorTreeItem*>& aListChildren)
{
    childItems.append(aListChildren);
    bFetching = false;
}

// Fills childItems directly instead of returning a list. The role loader depends on this, as it
// searches childItems for the nodes it has made so far.
void NavigatorTreeItem::loadChildren()
{
    switch (eShowsWhat)
    {
    case SW_DEPARTMENT_STRUCTURE:
        loadTheseSubItems(pOrgaDB->getTopLevelDepartmentsAsList(), SW_STRUCTURE_DEPARTMENT);
        break;
    case SW_WORKGROUP_STRUCTURE:
        // Only the groups of the highlighted types (all while none is chosen).
        loadTheseSubItems(
            HighlightedWorkgroups::only(pOrgaDB, pOrgaDB->getWorkgroups().getTopLevelWorkgroupsAsList(false)),
            SW_STRUCTURE_WORKGROUP);
        break;
    case SW_PERSONS: loadAllPersons(); break;
    case SW_WORKGROUPS: loadAllWorkgroups(false); break;
    case SW_DEPARTMENTS: loadAllDepartments(); break;
    // The empty path asks for the first level, where a node stands for one path part.
    case SW_ROLES: addObjectsOrCreateDummyRoleNodes(pOrgaDB->getRoles().getMembersAsList(true), QStringList()); break;
    case SW_MATERIALS: loadAllMaterials(); break;
    case SW_PERSPECTIVES: loadThesePerspectives(pOrgaDB->getPerspectives().getPerspectivesAsList()); break;
    // A members node carries the group itself as pObject, the same pointer as the node above it.
    case SW_MEMBERS: loadMembersForThisItem(static_cast<Item*>(pObject)); break;
    case SW_KEYWORDS: loadTheseSubTags(pOrgaDB->getKeywords().getTopLevelTagsAsList(true, false), SW_KEYWORD); break;
    case SW_CATEGORIES:
        loadTheseSubTags(pOrgaDB->getCategories().getTopLevelTagsAsList(true, false), SW_CATEGORY);
        break;
    case SW_KEYWORD:
    case SW_CATEGORY: loadChildsForThisTag(getTag()); break;
    case SW_COUNTRIES: loadTheseCountries(pOrgaDB->getCountriesAsList(false)); break;
    case SW_COUNTRY: loadChildsForThisCountry(getCountry()); break;
    case SW_LANGUAGES: loadTheseLanguages(pOrgaDB->getLanguagesAsList(false)); break;
    case SW_LANGUAGE: loadChildsForThisLanguage(getLanguage()); break;
    // Plain and structure kinds share this call; loadChildsForThisItem looks at eShowsWhat again
    // to keep them apart further down.
    case SW_ITEM:
    case SW_DEPARTMENT:
    case SW_WORKGROUP:
    case SW_ROLE:
    case SW_DUMMY_ROLE:
    case SW_STRUCTURE_DEPARTMENT:
    case SW_STRUCTURE_WORKGROUP: loadChildsForThisItem(getItem()); break;
    // Leaves of the tree. They are listed so that they do not end in the error of the default
    // branch.
    case SW_PERSON:
    case SW_MANAGER:
    case SW_MATERIAL:
    case SW_PERSPECTIVE:
    case SW_DATABASE: break;
    default: QM_LOG_ERROR(QStringLiteral("Unhandled TreeNodeObject type: %1").arg(eShowsWhat)); break;
    }
}

// Appends one node per entry in the order of the list. Null or repeated entries are not filtered,
// so order and selection are up to the caller.
bool NavigatorTreeItem::loadTheseSubItems(const QList<Item*>& aListItems, SHOWS_WHAT eKind)
{
    QM_GUARD_BEGIN
    for (Item* pItem : aListItems)
        appendChild(new NavigatorTreeItem(pItem, eKind, this, pOrgaDB));
    return true;
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::loadTheseSubTags(const QList<Tag*>& aListTags, SHOWS_WHAT eKind)
{
    QM_GUARD_BEGIN
    for (Tag* pTag : aListTags)
        appendChild(new NavigatorTreeItem(pTag, eKind, this, pOrgaDB));
    return true;
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::loadThesePerspectives(const QList<Perspective*>& aListPerspectives)
{
    QM_GUARD_BEGIN
    for (Perspective* pPerspective : aListPerspectives)
        appendChild(new NavigatorTreeItem(pPerspective, SW_PERSPECTIVE, this, pOrgaDB));
    return true;
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::loadTheseCountries(const QList<Country*>& aListCountries)
{
    QM_GUARD_BEGIN
    for (Country* pCountry : aListCountries)
        appendChild(new NavigatorTreeItem(pCountry, SW_COUNTRY, this, pOrgaDB));
    return true;
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::loadTheseLanguages(const QList<Language*>& aListLanguages)
{
    QM_GUARD_BEGIN
    for (Language* pLanguage : aListLanguages)
        appendChild(new NavigatorTreeItem(pLanguage, SW_LANGUAGE, this, pOrgaDB));
    return true;
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::loadAllPersons()
{
    return loadTheseSubItems(pOrgaDB->getPersons().getMembersAsList(true), SW_PERSON);
}

bool NavigatorTreeItem::loadAllWorkgroups(bool)
{
    return loadTheseSubItems(pOrgaDB->getWorkgroupsAsList(false, true), SW_WORKGROUP);
}

bool NavigatorTreeItem::loadAllMaterials()
{
    return loadTheseSubItems(pOrgaDB->getMaterials().getMembersAsList(true), SW_MATERIAL);
}

bool NavigatorTreeItem::loadAllDepartments()
{
    QM_GUARD_BEGIN
    // By plain name with case ignored, in the program's own order; a stable
    // sort keeps equal names in collection order.
    struct Entry
    {
        QString strName;
        Item* pItem;
    };
    QList<Entry> aListEntries;
    // The lowered name is stored once per department, so the sort does not have to fetch and
    // convert names at each comparison.
    for (Item* pItem : pOrgaDB->getDepartmentsAsList())
        aListEntries.append({pItem->getName(false, false, false).toLower(), pItem});
    // Equal names must give false in both directions, as std::stable_sort needs a strict order;
    // hence "< 0" and not "<= 0".
    std::stable_sort(aListEntries.begin(), aListEntries.end(), [](const Entry& rA, const Entry& rB) {
        return SortKeyOrder::compare(rA.strName, rB.strName) < 0;
    });
    QList<Item*> aListSorted;
    for (const Entry& rEntry : aListEntries)
        aListSorted.append(rEntry.pItem);
    return loadTheseSubItems(aListSorted, SW_DEPARTMENT);
    QM_GUARD_END(false)
}

// Members get the kind SW_ITEM whatever they are. What such a node loads later follows from the
// type of its item, not from its kind.
bool NavigatorTreeItem::loadMembersForThisItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
        return loadTheseSubItems(static_cast<Group*>(pItem)->getMembers().getMembersAsList(true), SW_ITEM);
    // These types have no member list to show, which counts as success and not as a failed load.
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_DUMMY_ROLE: return true;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
        return false;
    }
    QM_GUARD_END(false)
}

// For a group the order of the children is manager, members node, subgroups. A workgroup with a
// manager, three members and two subgroups gets 1 + 1 + 2 = 4 nodes, as the members sit one level
// deeper. Roles go by the path of the node instead of by the item.
bool NavigatorTreeItem::loadChildsForThisItem(Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_NULL(pItem);
        return false;
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_UNKNOWN: return true;
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    {
        GroupWithSubGroups* pGroup = static_cast<GroupWithSubGroups*>(pItem);
        if (Person* pManager = pGroup->getManager())
            appendChild(new NavigatorTreeItem(pManager, SW_MANAGER, this, pOrgaDB));
        // The same group is passed on under another kind; an empty group gets no members node.
        if (pGroup->getMembers().count() > 0)
            appendChild(new NavigatorTreeItem(pItem, SW_MEMBERS, this, pOrgaDB));
        if (pItem->getItemType() == ORGA_ITEM_WORKGROUP)
        {
            const QList<Item*> aListSubs = static_cast<Workgroup*>(pItem)->getSubWorkgroupsAsList(false);
            // Only the structure tree is limited to highlighted types, and it hands its own kind
            // down so that deeper levels are filtered as well. Below any other node the subgroups
            // are complete.
            if (eShowsWhat == SW_STRUCTURE_WORKGROUP)
                return loadTheseSubItems(HighlightedWorkgroups::only(pOrgaDB, aListSubs), SW_STRUCTURE_WORKGROUP);
            return loadTheseSubItems(aListSubs, SW_WORKGROUP);
        }
        // A list of Department pointers does not convert to a list of Item pointers, so it is
        // copied entry by entry.
        QList<Item*> aListSubDepartments;
        for (Department* pSub : static_cast<Department*>(pItem)->getSubDepartments().getDepartments())
            aListSubDepartments.append(pSub);
        return loadTheseSubItems(aListSubDepartments,
                                 eShowsWhat == SW_STRUCTURE_DEPARTMENT ? SW_STRUCTURE_DEPARTMENT : SW_DEPARTMENT);
    }
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
    {
        const QStringList strListPath = getRolePath();
        // getRolePath gives an empty path for a node that is not of a role kind. Going on with it
        // would set the limit to one part and build first-level role nodes at this place.
        if (strListPath.isEmpty())
            return true;
        return addObjectsOrCreateDummyRoleNodes(
            pOrgaDB->getItemsCarryingThisRolePathAsList(strListPath, true, true, false), strListPath);
    }
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled TreeNodeObject Item type: %1").arg(pItem->getItemType()));
        return false;
    }
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::loadChildsForThisTag(Tag* pTag)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_LOG_NULL(pTag);
        return false;
    }
    // Sub tags come before items and inherit the kind of this node, so keywords stay keywords. The
    // result is kept aside so that the items are loaded even if this step returns false.
    const bool bSubTags = loadTheseSubTags(pTag->getSubTagsAsList(true, false), eShowsWhat);
    return loadTheseSubItems(pTag->getTaggedItemsAsList(), SW_ITEM) && bSubTags;
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::loadChildsForThisCountry(Country* pCountry)
{
    QM_GUARD_BEGIN
    if (!pCountry)
    {
        QM_WARN_NULL(pCountry);
        return false;
    }
    return loadTheseSubItems(pOrgaDB->getItemsFromThisCountry(pCountry, false), SW_ITEM);
    QM_GUARD_END(false)
}

bool NavigatorTreeItem::loadChildsForThisLanguage(Language* pLanguage)
{
    QM_GUARD_BEGIN
    if (!pLanguage)
    {
        QM_WARN_NULL(pLanguage);
        return false;
    }
    return loadTheseSubItems(pOrgaDB->getItemsSpeakingThisLanguage(pLanguage, false, false), SW_ITEM);
    QM_GUARD_END(false)
}

// Makes one level of the role tree out of full role paths. With '/' as delimiter and an empty
// strListRolePath, "Sales" becomes a role node, while "Support/Desk" is cut to "Support" and gets
// a placeholder. Below that placeholder the path is {"Support"}, two parts are allowed, and
// "Support/Desk" becomes a role node itself.
bool NavigatorTreeItem::addObjectsOrCreateDummyRoleNodes(const QList<Item*>& aListItems,
                                                         const QStringList& strListRolePath)
{
    QM_GUARD_BEGIN
    const QChar cDelimiter = pOrgaDB->getRolePathDelimiter();
    // Parts of the parent path plus one for the level being built.
    const int iMaxParts = strListRolePath.count() + 1;
    for (Item* pItem : aListItems)
    {
        if (!pItem)
            continue;
        // 1.
        if (pItem->getItemType() == ORGA_ITEM_PERSON)
        {
            appendChild(new NavigatorTreeItem(pItem, SW_PERSON, this, pOrgaDB));
            continue;
        }
        // 2.
        if (pItem->getItemType() != ORGA_ITEM_ROLE)
        {
            QM_LOG_DEBUG(QStringLiteral("pItem is neither a person nor a role. Type: %1").arg(pItem->getItemType()));
            continue;
        }
        // 3.
        const QString strNameAndPath = static_cast<Role*>(pItem)->getNameAndParameter();
        if (strNameAndPath.isEmpty())
        {
            QM_WARN_EMPTY(strNameAndPath);
            continue;
        }
        // Empty parts are kept so that positions and depth still agree with strListRolePath in the
        // comparison below.
        QStringList strListParts = strNameAndPath.split(cDelimiter, Qt::KeepEmptyParts);
        // 4.
        bool bPrefixMatches = true;
        // Compares only the parts both lists have. On the first level there are none, so the
        // prefix matches by default.
        for (int i = 0; i < qMin(strListParts.count(), strListRolePath.count()); ++i)
            bPrefixMatches = bPrefixMatches && strListParts.at(i) == strListRolePath.at(i);
        if (strListParts.count() <= iMaxParts && bPrefixMatches)
        {
            appendChild(new NavigatorTreeItem(pItem, SW_ROLE, this, pOrgaDB));
            continue;
        }
        // 5.
        while (strListParts.count() > iMaxParts)
            strListParts.removeLast();
        // Empty parts must not name a node. On the first level "/Desk" is cut to a single empty
        // part, and nothing remains to show.
        Functions::removeEmptyEntries(&strListParts);
        if (strListParts.isEmpty())
            continue;
        const QString strLast = strListParts.last();
        // Several deep roles can share one level: after "Support/Desk" has made "Support",
        // "Support/Phone" finds it here and adds nothing.
        if (doesThisSubNodeExist(SW_ROLE, SW_DUMMY_ROLE, strLast))
            continue;
        // The placeholder is made here and not taken from the database, so it is entered in
        // aSetOwnedDummyRoles as well as in the node. It receives the cut path, not the full path
        // of the role that led to it.
        Item* pDummy = new Item(QPixmap(), ORGA_ITEM_DUMMY_ROLE, QColor(), QColor(), strLast, strListParts, pOrgaDB, -1);
        aSetOwnedDummyRoles.insert(pDummy);
        appendChild(new NavigatorTreeItem(pDummy, SW_DUMMY_ROLE, this, pOrgaDB));
    }
    return true;
    QM_GUARD_END(false)
}
