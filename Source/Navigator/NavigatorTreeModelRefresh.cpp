// How the navigator follows the database: reloading every node that shows
// an object or a kind, removing the nodes of a deleted object, resetting
// the cached counts. Every reload and removal resets the model; the indexes
// returned are those of the nodes that were expanded, for the panel to
// expand again once they are checked to be still there.

#include "Navigator/NavigatorTreeModel.h"

#include "Items/Item.h"
#include "Navigator/NavigatorTreeItem.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QSet>
#include <QTreeView>

// Kind, object and label together identify a node after its address may have been reused. The
// object's address is only ever compared, never followed.
NavigatorTreeModel::NodeSignature NavigatorTreeModel::signatureOf(const NavigatorTreeItem* pNode)
{
    NodeSignature aSignature;
    aSignature.eKind = pNode->showsWhat();
    aSignature.pObject = pNode->getObject();
    aSignature.strLabel = pNode->getLabel(false);
    return aSignature;
}

void NavigatorTreeModel::appendExpanded(NavigatorTreeItem* pNode, const QModelIndex& rIndex,
                                        QList<QModelIndex>* pList) const
{
    // Keyed by the node's address, so a later entry for the same address replaces the older
    // signature.
    aHashSignatures.insert(pNode, signatureOf(pNode));
    pList->append(rIndex);
}

NavigatorTreeItem* NavigatorTreeModel::findNode(NavigatorTreeItem* pFrom, const void* pAddress,
                                                const NodeSignature& rSignature) const
{
    // pAddress may belong to a node that is long gone, so it is only compared with nodes reached
    // from the live tree.
    if (pFrom == pAddress)
    {
        const NodeSignature aNow = signatureOf(pFrom);
        if (aNow.eKind == rSignature.eKind && aNow.pObject == rSignature.pObject &&
            aNow.strLabel == rSignature.strLabel)
            return pFrom;
        // The address is in use again by a different node. No second node can have it, so looking
        // further down would be pointless.
        return nullptr;
    }
    for (int i = 0; i < pFrom->childCount(); ++i)
        if (NavigatorTreeItem* pFound = findNode(pFrom->child(i), pAddress, rSignature))
            return pFound;
    return nullptr;
}

// Records the expanded nodes below pNode, but not pNode itself. It also descends into collapsed
// nodes, so an expanded node under a collapsed parent is kept too.
void NavigatorTreeModel::takeSnapshot(const NavigatorTreeItem* pNode, QTreeView* pTreeView) const
{
    for (int i = 0; i < pNode->childCount(); ++i)
    {
        NavigatorTreeItem* pChild = pNode->child(i);
        if (pTreeView->isExpanded(createIndex(pChild)))
            aSetExpandedSnapshot.insert(pChild);
        takeSnapshot(pChild, pTreeView);
    }
}

bool NavigatorTreeModel::wasExpanded(const NavigatorTreeItem* pNode, const QModelIndex& rIndex,
                                     QTreeView* pTreeView) const
{
    // Without a view nothing is reported and no snapshot is taken; the root, whose index is
    // invalid, is never reported.
    if (!pTreeView || !rIndex.isValid())
        return false;
    // The snapshot is taken at the first question, so this must be asked before the first
    // removeRows(), whose reset collapses the view. With two items to refresh, the second pass
    // still sees what was open before the first.
    if (!bSnapshotTaken)
    {
        aSetExpandedSnapshot.clear();
        takeSnapshot(pRootItem, pTreeView);
        bSnapshotTaken = true;
    }
    return aSetExpandedSnapshot.contains(pNode);
}

void NavigatorTreeModel::forgetExpansionSnapshot()
{
    // The next refresh with a view takes a new snapshot. Calling this before the expansion is
    // restored would make that snapshot record the collapsed view.
    aSetExpandedSnapshot.clear();
    bSnapshotTaken = false;
}

QModelIndex NavigatorTreeModel::revalidate(const QModelIndex& rIndex) const
{
    QM_GUARD_BEGIN
    const void* pAddress = rIndex.internalPointer();
    // The address is read from the index without following it. An index of another model is
    // refused, as its pointer means nothing here.
    if (!pAddress || !pRootItem || rIndex.model() != this)
        return QModelIndex();
    // Only indexes that a refresh or removal returned have a signature; any other index comes back
    // invalid, even if its node still exists.
    const auto it = aHashSignatures.constFind(pAddress);
    if (it == aHashSignatures.constEnd())
        return QModelIndex();
    NavigatorTreeItem* pNode = findNode(pRootItem, pAddress, it.value());
    // Made afresh because the node's row may have changed since.
    return pNode ? createIndex(pNode) : QModelIndex();
    QM_GUARD_END(QModelIndex())
}

// Signatures pile up with each refresh, and this trims them. Indexes not in the list can no longer
// be revalidated, and an empty list drops all signatures.
void NavigatorTreeModel::keepSignaturesOf(const QList<QModelIndex>& aListIndexes)
{
    QSet<const void*> aSetKept;
    for (const QModelIndex& rIndex : aListIndexes)
        aSetKept.insert(rIndex.internalPointer());
    // erase() already returns the next entry, so the iterator is advanced only when an entry
    // stays.
    for (auto it = aHashSignatures.begin(); it != aHashSignatures.end();)
    {
        if (aSetKept.contains(it.key()))
            ++it;
        else
            it = aHashSignatures.erase(it);
    }
}

// Walks down from pStart, or from the root if it is null, and reloads the matching nodes. iDepth
// counts the levels below the start: 0 looks at the start node only, 1 adds its children, and a
// negative value means no limit.
QList<QModelIndex> NavigatorTreeModel::refreshNodesShowingThis(NavigatorTreeItem* pStart, void* pObject,
                                                               const QString& strLabel, SHOWS_WHAT eKind, int iDepth,
                                                               bool bStopAtFirst, QTreeView* pTreeView)
{
    QList<QModelIndex> aListExpanded;
    QM_GUARD_BEGIN
    // 1.
    NavigatorTreeItem* pNode = pStart ? pStart : pRootItem;
    if (!pNode)
        return aListExpanded;
    // An invalid index is normal for the root and a reason to warn for any other node; the
    // children are visited in both cases.
    const QModelIndex aIndex = createIndex(pNode);
    if (!aIndex.isValid() && pNode != pRootItem)
        QM_LOG_WARN("aIndex is invalid");
    else
    {
        // 2.
        if (wasExpanded(pNode, aIndex, pTreeView))
            appendExpanded(pNode, aIndex, &aListExpanded);
        // 3.
        if (pNode != pRootItem && pNode->showsThis(pObject, strLabel, eKind))
        {
            // The old rows must go first, because loadChildrenOf() announces the new ones from row
            // 0. The removal resets the model, so a new index is made for the loading.
            removeRows(0, -1, aIndex);
            loadChildrenOf(pNode, createIndex(pNode));
            // 4.
            if (bStopAtFirst)
                return aListExpanded;
        }
    }
    // 5.
    if (iDepth == 0)
        return aListExpanded;
    // A reload below may reset the model but keeps these nodes.
    const int iChildren = pNode->childCount();
    // The count is taken after a reload of this node, so its newly loaded children are visited
    // too.
    for (int i = 0; i < iChildren && i < pNode->childCount(); ++i)
        aListExpanded += refreshNodesShowingThis(pNode->child(i), pObject, strLabel, eKind,
                                                 iDepth < 0 ? -1 : iDepth - 1, bStopAtFirst, pTreeView);
    return aListExpanded;
    QM_GUARD_END(aListExpanded)
}

QList<QModelIndex> NavigatorTreeModel::refreshNodesShowingThese(const QList<Item*>& aListItems,
                                                                QTreeView* pTreeView)
{
    // Each item gets its own pass over the whole tree. An expanded node that survives three passes
    // is therefore listed three times, and a later pass can make earlier indexes stale, which is
    // why they need revalidate().
    QList<QModelIndex> aList;
    for (Item* pItem : aListItems)
        aList += refreshNodesShowingThis(nullptr, pItem, QString(), SW_ITEM, -1, false, pTreeView);
    return aList;
}

QList<QModelIndex> NavigatorTreeModel::refreshNodesShowingThese(const QList<Language*>& aListLanguages,
                                                                QTreeView* pTreeView)
{
    QList<QModelIndex> aList;
    for (Language* pLanguage : aListLanguages)
        aList += refreshNodesShowingThis(nullptr, pLanguage, QString(), SW_LANGUAGE, -1, false, pTreeView);
    return aList;
}

QList<QModelIndex> NavigatorTreeModel::refreshNodesShowingThese(const QList<Tag*>& aListTags, QTreeView* pTreeView)
{
    // A list can mix keywords and categories, so the kind is chosen for each tag; null entries are
    // skipped.
    QList<QModelIndex> aList;
    for (Tag* pTag : aListTags)
        if (pTag)
            aList += refreshNodesShowingThis(nullptr, pTag, QString(), pTag->isKeyword() ? SW_KEYWORD : SW_CATEGORY,
                                             -1, false, pTreeView);
    return aList;
}

QList<QModelIndex> NavigatorTreeModel::deleteNodesShowingThis(NavigatorTreeItem* pStart, void* pObject,
                                                              const QString& strLabel, SHOWS_WHAT eKind,
                                                              QTreeView* pTreeView)
{
    QList<QModelIndex> aListExpanded;
    QM_GUARD_BEGIN
    NavigatorTreeItem* pNode = pStart ? pStart : pRootItem;
    if (!pNode)
        return aListExpanded;
    const QModelIndex aIndex = createIndex(pNode);
    if (pNode != pRootItem)
    {
        if (!aIndex.isValid())
        {
            QM_LOG_WARN("aIndex is invalid");
            return aListExpanded;
        }
        // Noted before the removal, so the list can also name a node that is about to go;
        // revalidate() weeds it out later.
        if (wasExpanded(pNode, aIndex, pTreeView))
            appendExpanded(pNode, aIndex, &aListExpanded);
        if (pNode->showsThis(pObject, strLabel, eKind))
        {
            // The row is looked up now, since earlier removals may have shifted it.
            removeRows(pNode->row(), 1, createIndex(pNode->parent()));
            // pNode has been removed together with everything below it, so it must not be touched
            // again.
            return aListExpanded;
        }
    }
    // Every child once, also when siblings before it go.
    const QList<NavigatorTreeItem*> aListChildren = [pNode] {
        // With children A, B and C, removing B moves C to row 1; a loop counting on to row 2 would
        // miss C, while this copy still holds it.
        QList<NavigatorTreeItem*> aList;
        for (int i = 0; i < pNode->childCount(); ++i)
            aList.append(pNode->child(i));
        return aList;
    }();
    // The copied pointers stay usable because each call removes at most its own child from this
    // level, not its siblings.
    for (NavigatorTreeItem* pChild : aListChildren)
        aListExpanded += deleteNodesShowingThis(pChild, pObject, strLabel, eKind, pTreeView);
    return aListExpanded;
    QM_GUARD_END(aListExpanded)
}

// Rows directly below the root cannot be removed here, because their parent index is invalid. The
// count goes to the node as it is, including the -1 that a reload passes.
bool NavigatorTreeModel::removeRows(int iRow, int iCount, const QModelIndex& rParent)
{
    QM_GUARD_BEGIN
    if (!rParent.isValid())
    {
        QM_LOG_WARN("rParent is not valid");
        return false;
    }
    NavigatorTreeItem* pTreeItem = getNodeFromIndex(rParent);
    if (!pTreeItem)
    {
        QM_LOG_WARN("pTreeItem not found");
        return false;
    }
    // A full reset rather than a row removal: views drop their indexes and expansion, also when
    // deleteChilds() reports failure. Both calls must enclose the change.
    beginResetModel();
    const bool bResult = pTreeItem->deleteChilds(iRow, iCount);
    endResetModel();
    return bResult;
    QM_GUARD_END(false)
}

bool NavigatorTreeModel::refreshSubNodeCounts(NavigatorTreeItem* pStart)
{
    QM_GUARD_BEGIN
    NavigatorTreeItem* pNode = pStart ? pStart : pRootItem;
    if (!pNode)
        return false;
    // Resets cached counts only; no rows change and no signal is sent from here, so the expansion
    // stays as it is.
    pNode->resetCount();
    bool bResult = true;
    // The recursive call stands left of the && so that it runs for every child, even after one has
    // returned false.
    for (int i = 0; i < pNode->childCount(); ++i)
        bResult = refreshSubNodeCounts(pNode->child(i)) && bResult;
    return bResult;
    QM_GUARD_END(false)
}
