// Drops onto the keyword and category trees: the drag pool's items, which
// get the tag, and the pool's tags, which are copied or moved below the tag
// dropped on. Also the tag-on-tag and tag-on-items steps they share with
// the navigator.
//
// Items the pool carries from another database are tagged through their
// namesakes here: a tag never points at an item of another database.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragPool.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Items/Item.h"
#include "OrganizationDB/DropSupport.h"
#include "Prompt/Prompter.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The pool's items of every kind, as items of the given database.
QList<Item*> getPoolItemsOf(const DragPool* pDragPool, const OrganizationDB* pOrgaDB)
{
    QList<Item*> aListItems;
    // Results are appended kind by kind in this order, so departments come first and materials
    // last, however the pool was filled.
    for (ORGA_ITEM_TYPE eType :
         {ORGA_ITEM_DEPARTMENT, ORGA_ITEM_WORKGROUP, ORGA_ITEM_PERSON, ORGA_ITEM_ROLE, ORGA_ITEM_MATERIAL})
        aListItems += pDragPool->getItemsOf(pOrgaDB, eType);
    return aListItems;
}
} // namespace

// Common part of the keyword and category drops. The pool's mode decides whether items receive the
// tag or tags are placed below it. A tag of the other sort, such as a category dropped on a
// keyword, is ignored, and the result stays true.
bool OrganizationDB::dropOnTag(bool bKeyword, const QStringList& strListTagPath, Qt::DropAction eAction)
{
    if (strListTagPath.isEmpty())
    {
        QM_LOG_WARN("strListTagPath is empty");
        return false;
    }
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool)
        return false;
    bool bResult = true;
    {
        // The inner block ends this scope before refreshBrowser runs, so the refresh comes after
        // the bulk change and not within it.
        DropSupport::BulkScope aBulk(this);
        const DRAG_POOL_MODE eMode = pDragPool->whatIsIn();
        switch (eMode)
        {
        case DP_DEPARTMENTS:
        case DP_WORKGROUPS:
        case DP_PERSONS:
        case DP_CARD_PERSON:
        case DP_UNUSED_4:
        case DP_UNUSED_5:
        case DP_UNUSED_6:
        case DP_ROLES:
        case DP_ADDRESS_BOOK_PERSONS:
        case DP_TILE_PERSON:
        case DP_MATERIALS:
            // All item modes share this branch. It tags the pool's items of every kind, not just
            // the kind named by the mode, and the drop action has no influence.
            bResult = dropTagOnItems(bKeyword, strListTagPath, getPoolItemsOf(pDragPool, this));
            break;
        case DP_KEYWORDS:
            if (bKeyword)
                bResult = dropKeywordsOnKeyword(eAction, strListTagPath);
            break;
        case DP_CATEGORIES:
            if (!bKeyword)
                bResult = dropCategoriesOnCategory(eAction, strListTagPath);
            break;
        case DP_COUNTRY:
        case DP_LANGUAGES:
            break;
        default:
            QM_LOG_WARN(QStringLiteral("Unhandled pDragPool->whatIsIn(): %1").arg(int(eMode)));
            break;
        }
    }
    refreshBrowser();
    return bResult;
}

bool OrganizationDB::dropOnKeyword(const QStringList& strListTagPath, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    return dropOnTag(true, strListTagPath, eAction);
    QM_GUARD_END(false)
}

bool OrganizationDB::dropOnCategory(const QStringList& strListTagPath, Qt::DropAction eAction)
{
    QM_GUARD_BEGIN
    return dropOnTag(false, strListTagPath, eAction);
    QM_GUARD_END(false)
}

// Takes the dragged paths from the pool; the overload further down gets them from its caller. Both
// end in dropTagsOnTag.
bool OrganizationDB::dropKeywordsOnKeyword(const Qt::DropAction eAction, const QStringList& strListTarget)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool)
        return false;
    return dropTagsOnTag(true, eAction, strListTarget, pDragPool->getKeywords());
    QM_GUARD_END(false)
}

bool OrganizationDB::dropCategoriesOnCategory(const Qt::DropAction eAction, const QStringList& strListTarget)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool)
        return false;
    return dropTagsOnTag(false, eAction, strListTarget, pDragPool->getCategories());
    QM_GUARD_END(false)
}

// Places one tag with its subtree below a new parent, as a copy or by moving it, and then informs
// the explorer window.
bool OrganizationDB::dropTagOnTag(bool bKeyword, Tag* pTagSource, Tag* pNewParentTag, bool bCopy)
{
    Tags& rTags = bKeyword ? aKeywords : aCategories;
    if (!pTagSource)
    {
        QM_WARN_NULL(pTagSource);
        return false;
    }
    // Must be read before the move: afterwards getTagPath gives the new place, while the window
    // needs the old path to remove the entry.
    const QStringList strListOldPath = pTagSource->getTagPath();
    bool bWithItems = false;
    // Only a copy raises the question, and only if items carry the tag. A move leaves bWithItems
    // false and does not use it.
    if (bCopy && pTagSource->areThereTaggedItems())
    {
        // Ends a running wait state before the question waits for the user.
        AppWin::endWait();
        const QString strTitle = bKeyword ? tr("Dropping Keyword(s)") : tr("Dropping Category");
        const QString strText =
            bKeyword ? tr("Shall the currently tagged items additionally get the new keyword path?")
                     : tr("Shall the currently tagged items additionally get the new category path?");
        bWithItems = Prompter::question(nullptr, strTitle, strText, QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::Yes) == QMessageBox::Yes;
    }
    if (!pNewParentTag)
    {
        QM_WARN_NULL(pNewParentTag);
        return false;
    }
    bool bResult = true;
    // After a move the tag object is the same one in a new place; after a copy it is the new tag
    // returned by copyTagTree. The notification below works with whichever applies.
    Tag* pPlaced = pTagSource;
    if (bCopy)
    {
        pPlaced = rTags.copyTagTree(pTagSource, pNewParentTag, bWithItems);
    }
    else
    {
        bResult = rTags.moveTagTree(pTagSource, pNewParentTag);
    }
    if (ExplorerMDI* pWindow = getExplorerMDI())
    {
        // A move is reported as a deletion at the old path followed by a creation at the new one.
        // Moving B from below A to below C announces the joined path of A and B as deleted, then
        // the list C, B as created. A copy reports only the creation.
        if (!bCopy && bResult)
        {
            if (bKeyword)
                pWindow->keywordDeleted(pTagSource, strListOldPath.join(cTagPathDelimiter));
            else
                pWindow->categoryDeleted(pTagSource, strListOldPath.join(cTagPathDelimiter));
        }
        if (pPlaced && bResult)
        {
            if (bKeyword)
                pWindow->keywordCreated(pPlaced, pPlaced->getTagPath());
            else
                pWindow->categoryCreated(pPlaced, pPlaced->getTagPath());
        }
    }
    somethingChanged();
    return bResult;
}

bool OrganizationDB::dropKeywordOnKeyword(Tag* pTagSource, Tag* pNewParentTag, bool bCopy)
{
    QM_GUARD_BEGIN
    return dropTagOnTag(true, pTagSource, pNewParentTag, bCopy);
    QM_GUARD_END(false)
}

bool OrganizationDB::dropCategoryOnCategory(Tag* pTagSource, Tag* pNewParentTag, bool bCopy)
{
    QM_GUARD_BEGIN
    return dropTagOnTag(false, pTagSource, pNewParentTag, bCopy);
    QM_GUARD_END(false)
}

// Drops several tags, given by their paths, on one target. An empty list is only logged and counts
// as success. A refused tag makes the result false, but the ones after it are still tried.
bool OrganizationDB::dropTagsOnTag(bool bKeyword, const Qt::DropAction eAction, const QStringList& strListTarget,
                                   const QStringList& strListDraggedPaths)
{
    if (strListDraggedPaths.isEmpty())
    {
        QM_LOG_WARN(bKeyword ? QStringLiteral("iKeywords is 0") : QStringLiteral("iCategories == 0"));
        return true;
    }
    // Everything except an explicit move copies, so a link action also leaves the source where it
    // is.
    const bool bCopy = eAction != Qt::MoveAction;
    const QString strTarget = strListTarget.join(cTagPathDelimiter);
    Tag* pTarget = bKeyword ? getKeyword(strListTarget, true) : getCategory(strListTarget, true);
    bool bResult = true;
    for (const QString& strPath : strListDraggedPaths)
    {
        // A tag dropped on itself is skipped without counting as a failure. Case is ignored, so
        // "Sport" dragged onto "sport" is left alone.
        if (strPath.isEmpty() || strPath.compare(strTarget, Qt::CaseInsensitive) == 0)
            continue;
        // Looked up inside the loop, so each path is resolved in the tree as the earlier drops
        // have left it. A path that yields no tag is refused by dropTagOnTag.
        Tag* pSource = bKeyword ? getKeyword(strPath, true) : getCategory(strPath, true);
        // Every drop counts: a refused one is not hidden by a later success.
        bResult = (bKeyword ? dropKeywordOnKeyword(pSource, pTarget, bCopy)
                            : dropCategoryOnCategory(pSource, pTarget, bCopy)) &&
                  bResult;
    }
    somethingChanged();
    return bResult;
}

// For callers that already hold the dragged paths; the drag pool is not consulted.
bool OrganizationDB::dropKeywordsOnKeyword(const Qt::DropAction eAction, const QStringList& strListTarget,
                                           const QStringList& strListDraggedPaths)
{
    QM_GUARD_BEGIN
    return dropTagsOnTag(true, eAction, strListTarget, strListDraggedPaths);
    QM_GUARD_END(false)
}

bool OrganizationDB::dropCategoriesOnCategory(const Qt::DropAction eAction, const QStringList& strListTarget,
                                              const QStringList& strListDraggedPaths)
{
    QM_GUARD_BEGIN
    return dropTagsOnTag(false, eAction, strListTarget, strListDraggedPaths);
    QM_GUARD_END(false)
}

// Adds one existing tag to every given item. Nothing is tagged unless the path leads to a tag.
bool OrganizationDB::dropTagOnItems(bool bKeyword, const QStringList& strListPath, const QList<Item*>& aListItems)
{
    if (!bKeyword && strListPath.isEmpty())
    {
        QM_LOG_WARN("strListTagPath is empty");
        return false;
    }
    // An empty keyword path becomes a null tag here and is refused by the next check; an empty
    // category path was already turned away above.
    Tag* pTag = strListPath.isEmpty() ? nullptr
                                      : (bKeyword ? getKeyword(strListPath, false) : getCategory(strListPath, false));
    if (!pTag)
    {
        QM_LOG_WARN(QStringLiteral("pTag is NULL, strListTagPath = ") + strListPath.join(QLatin1Char('/')));
        return false;
    }
    // addKeywords and addCategories take lists, so the single tag is wrapped once and the same
    // list also serves the notification.
    const QList<Tag*> aListTags{pTag};
    for (Item* pItem : aListItems)
    {
        if (!pItem)
            continue;
        if (bKeyword)
            pItem->addKeywords(aListTags, true);
        else
            pItem->addCategories(aListTags, true);
    }
    if (ExplorerMDI* pWindow = getExplorerMDI())
        for (Item* pItem : aListItems)
            pWindow->itemsHaveBeenTagged(pItem, aListTags);
    // With no items nothing has changed, so no change is signalled, yet the call still succeeds.
    if (!aListItems.isEmpty())
        somethingChanged();
    return true;
}

// The action parameter is unnamed because it makes no difference: items gain the tag whether the
// drop was a copy or a move, and no other tag is taken from them.
bool OrganizationDB::dropKeywordOnItems(const QStringList& strListPath, const QList<Item*>& aListItems, Qt::DropAction)
{
    QM_GUARD_BEGIN
    return dropTagOnItems(true, strListPath, aListItems);
    QM_GUARD_END(false)
}

// Ignores the action just as the keyword form does. An empty path is refused with a warning of its
// own.
bool OrganizationDB::dropCategoryOnItems(const QStringList& strListPath, const QList<Item*>& aListItems,
                                         Qt::DropAction)
{
    QM_GUARD_BEGIN
    return dropTagOnItems(false, strListPath, aListItems);
    QM_GUARD_END(false)
}
