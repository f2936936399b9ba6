// Which node shows what, the tag and role paths of nodes, and opening a
// node's object in the document window.

#include "Navigator/NavigatorTreeItem.h"

#include "ExplorerMDI/ExplorerMDI.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

// Compares nodes with wanted objects, kinds and labels, derives role and tag paths, and opens what
// a node stands for. A given pointer alone decides here; only without one do kind and label count.
// Searches walk childItems and thus see only nodes that have been loaded. Paths are not stored but
// collected by climbing pParentItem until the kind changes, so they depend on the node's place in
// the tree. Opening maps the kind to a window type and passes pObject to the explorer window.
bool NavigatorTreeItem::showsThis(void* pWanted, const QString& strLabel, SHOWS_WHAT eKind) const
{
    if (pWanted)
        return pWanted == pObject;
    return showsThis(strLabel, eKind);
}

// An empty label stands for any label, so the kind alone can be asked for.
bool NavigatorTreeItem::showsThis(const QString& strLabel, SHOWS_WHAT eKind) const
{
    return eShowsWhat == eKind && (strLabel.isEmpty() || strLabel == getPlainLabel());
}

// Tells whether a node kind can stand for a wanted kind, since the same object appears under
// several kinds. A person shown as SW_MANAGER is found when SW_PERSON is wanted, and SW_ITEM as
// the wanted kind accepts every kind that stands for an item.
bool NavigatorTreeItem::doTheseMatch(SHOWS_WHAT eNodeKind, SHOWS_WHAT eWantedKind)
{
    switch (eNodeKind)
    {
    // Relies on the order of the enum: a kind placed between SW_DEPARTMENT and SW_MATERIAL is
    // accepted here without further change.
    case SW_ITEM: return eWantedKind == SW_ITEM || (eWantedKind >= SW_DEPARTMENT && eWantedKind <= SW_MATERIAL);
    case SW_DEPARTMENT:
    case SW_STRUCTURE_DEPARTMENT:
        return eWantedKind == SW_ITEM || eWantedKind == SW_DEPARTMENT || eWantedKind == SW_STRUCTURE_DEPARTMENT;
    case SW_WORKGROUP:
    case SW_STRUCTURE_WORKGROUP:
        return eWantedKind == SW_ITEM || eWantedKind == SW_WORKGROUP || eWantedKind == SW_STRUCTURE_WORKGROUP;
    case SW_PERSON:
    case SW_MANAGER: return eWantedKind == SW_ITEM || eWantedKind == SW_PERSON || eWantedKind == SW_MANAGER;
    case SW_ROLE:
    case SW_DUMMY_ROLE: return eWantedKind == SW_ITEM || eWantedKind == SW_ROLE || eWantedKind == SW_DUMMY_ROLE;
    case SW_MATERIAL: return eWantedKind == SW_ITEM || eWantedKind == SW_MATERIAL;
    default:
        // Kinds within the known range match only themselves; a value outside it is logged and
        // matches nothing.
        if (eNodeKind < SW_ROOT || eNodeKind > SW_LANGUAGE)
        {
            QM_LOG_WARN(QStringLiteral("Unhandled eShowsWhat1: %1").arg(eNodeKind));
            return false;
        }
        return eNodeKind == eWantedKind;
    }
}

// Searches depth first and returns the first hit, a node before its children, although the object
// may occur again further on. The pointer alone is not enough: a members node holds the same group
// as its parent, and only doTheseMatch keeps it from being returned for SW_WORKGROUP.
NavigatorTreeItem* NavigatorTreeItem::getMatchingTreeItem(void* pWanted, SHOWS_WHAT eKind)
{
    QM_GUARD_BEGIN
    if (!isRoot() && pObject == pWanted && doTheseMatch(eShowsWhat, eKind))
        return this;
    for (NavigatorTreeItem* pChild : qAsConst(childItems))
        if (NavigatorTreeItem* pFound = pChild->getMatchingTreeItem(pWanted, eKind))
            return pFound;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Looks at direct children only, and among them at real and placeholder roles alike, so either
// kind occupies a label on its level.
NavigatorTreeItem* NavigatorTreeItem::getSubNode(SHOWS_WHAT, SHOWS_WHAT, const QString& strLabel) const
{
    for (NavigatorTreeItem* pChild : childItems)
        if ((pChild->eShowsWhat == SW_ROLE || pChild->eShowsWhat == SW_DUMMY_ROLE) &&
            pChild->getPlainLabel() == strLabel)
            return pChild;
    return nullptr;
}

bool NavigatorTreeItem::doesThisSubNodeExist(SHOWS_WHAT eKind1, SHOWS_WHAT eKind2, const QString& strLabel) const
{
    return getSubNode(eKind1, eKind2, strLabel) != nullptr;
}

// Counts the node itself as contained. pNode is only compared by address and never dereferenced;
// null gives false.
bool NavigatorTreeItem::containsNode(const NavigatorTreeItem* pNode) const
{
    if (pNode == this)
        return true;
    for (NavigatorTreeItem* pChild : childItems)
        if (pChild->containsNode(pNode))
            return true;
    return false;
}

// ---- paths ----

QStringList NavigatorTreeItem::getRolePath() const
{
    // The number of parts equals the number of role nodes from here upwards, and the role loader
    // derives the depth of the next level from it.
    QM_GUARD_BEGIN
    if (eShowsWhat != SW_ROLE && eShowsWhat != SW_DUMMY_ROLE)
    {
        QM_LOG_ERROR(QStringLiteral("Unexpected eShowsWhat (= %1)").arg(eShowsWhat));
        return QStringList();
    }
    const QChar cDelimiter = pOrgaDB ? pOrgaDB->getRolePathDelimiter() : QLatin1Char('/');
    QStringList strListPath;
    // Only the last part of each label is taken, because a label may hold a whole path: nodes
    // "Support" and "Support/Desk" give {"Support", "Desk"}, not "Support" twice. A label without
    // delimiter is used as it is.
    for (const NavigatorTreeItem* pNode = this;
         pNode && (pNode->eShowsWhat == SW_ROLE || pNode->eShowsWhat == SW_DUMMY_ROLE); pNode = pNode->pParentItem)
        strListPath.prepend(pNode->getPlainLabel().section(cDelimiter, -1));
    return strListPath;
    QM_GUARD_END(QStringList())
}

// The node must be of the kind asked for, and only keywords and categories are accepted; otherwise
// an error is logged and the path is empty.
QStringList NavigatorTreeItem::getTagPath(SHOWS_WHAT eTagKind) const
{
    QM_GUARD_BEGIN
    if (eShowsWhat != eTagKind || (eTagKind != SW_KEYWORD && eTagKind != SW_CATEGORY))
    {
        QM_LOG_ERROR(QStringLiteral("Unexpected eShowsWhat (= %1)").arg(eShowsWhat));
        return QStringList();
    }
    QStringList strListPath;
    for (const NavigatorTreeItem* pNode = this; pNode && pNode->eShowsWhat == eTagKind; pNode = pNode->pParentItem)
        strListPath.prepend(pNode->getPlainLabel());
    return strListPath;
    QM_GUARD_END(QStringList())
}

// The collection node is the top of the keyword tree, so its path is empty by right and must not
// run into the error in getTagPath.
QStringList NavigatorTreeItem::getKeywordPath() const
{
    return eShowsWhat == SW_KEYWORDS ? QStringList() : getTagPath(SW_KEYWORD);
}

QStringList NavigatorTreeItem::getCategoryPath() const
{
    return eShowsWhat == SW_CATEGORIES ? QStringList() : getTagPath(SW_CATEGORY);
}

// Other kinds give an empty string without a log entry, so this can be asked of any node.
QString NavigatorTreeItem::getTagPathAsString() const
{
    if ((eShowsWhat != SW_KEYWORD && eShowsWhat != SW_CATEGORY) || !pOrgaDB)
        return QString();
    return getTagPath(eShowsWhat).join(pOrgaDB->getTagPathDelimiter());
}

// ---- opening ----

bool NavigatorTreeItem::showObject(int iWindowType)
{
    ExplorerMDI* pExplorerMDI = pOrgaDB ? pOrgaDB->getExplorerMDI() : nullptr;
    if (!pExplorerMDI)
    {
        QM_LOG_ERROR("pExplorerMDI is NULL.");
        return false;
    }
    return pExplorerMDI->showThis(pObject, static_cast<EXPLORER_WINDOW_TYPES>(iWindowType), true, true,
                                  HGT_RECENTLY_VIEWED_ITEMS, true);
}

// The same object can open differently: a department from the plain list shows its item graph, one
// from the structure tree the department graph.
bool NavigatorTreeItem::open()
{
    QM_GUARD_BEGIN
    switch (eShowsWhat)
    {
    case SW_ITEM:
    case SW_DEPARTMENT:
    case SW_WORKGROUP:
    case SW_PERSON:
    case SW_MANAGER:
    case SW_ROLE:
    case SW_MATERIAL: return showObject(EWT_ITEM_GRAPH);
    case SW_DEPARTMENT_STRUCTURE:
    case SW_STRUCTURE_DEPARTMENT: return showObject(EWT_DEPARTMENT_GRAPH);
    case SW_WORKGROUP_STRUCTURE:
    case SW_STRUCTURE_WORKGROUP: return showObject(EWT_WORKGROUP_GRAPH);
    case SW_PERSONS: return showObject(EWT_PERSON_TABLE);
    case SW_WORKGROUPS: return showObject(EWT_WORKGROUP_TABLE);
    case SW_DEPARTMENTS: return showObject(EWT_DEPARTMENT_TABLE);
    case SW_ROLES: return showObject(EWT_ROLE_TABLE);
    case SW_MATERIALS: return showObject(EWT_MATERIAL_TABLE);
    case SW_PERSPECTIVE: return showObject(EWT_PERSPECTIVE);
    case SW_KEYWORD: return showObject(EWT_KEYWORD_GRAPH);
    case SW_CATEGORY: return showObject(EWT_CATEGORY_GRAPH);
    case SW_COUNTRY: return showObject(EWT_COUNTRY_GRAPH);
    case SW_LANGUAGE: return showObject(EWT_LANGUAGE_GRAPH);
    // Nothing opens for these kinds, yet the result is true: false is kept for failures and
    // unknown kinds.
    case SW_DUMMY_ROLE:
    case SW_PERSPECTIVES:
    case SW_DATABASE:
    case SW_MEMBERS:
    case SW_KEYWORDS:
    case SW_CATEGORIES:
    case SW_COUNTRIES:
    case SW_LANGUAGES: return true;
    default: QM_LOG_ERROR(QStringLiteral("Unhandled TreeNodeObject type: %1").arg(eShowsWhat)); return false;
    }
    QM_GUARD_END(false)
}
