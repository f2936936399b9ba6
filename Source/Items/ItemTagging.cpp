// Item: its keywords and categories. The item lists the tags it carries and
// every tag lists the items tagged with it; each operation says which of
// the two sides it changes.

#include "Items/Item.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>

#include <algorithm>

namespace
{
// Sorts in place, so callers hand over their own copy. The sort is stable: paths that differ only
// in case keep their order, so "beta", "Alpha", "BETA" becomes "Alpha", "beta", "BETA".
void sortCaseInsensitive(QStringList* pStrList)
{
    std::stable_sort(pStrList->begin(), pStrList->end(), [](const QString& strA, const QString& strB) {
        return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
    });
}

// Every entry is dereferenced, so the list must hold no null pointer; addTags and addTagReference
// never store one.
QStringList getPaths(const QList<Tag*>& aListTags)
{
    QStringList strListPaths;
    strListPaths.reserve(aListTags.count());
    for (const Tag* pTag : aListTags)
        strListPaths.append(pTag->getTagPathAsString());
    return strListPaths;
}
} // namespace

// The tag itself decides which of the two lists is meant. It is dereferenced here, so callers
// check for null first.
QList<Tag*>* Item::getTagListOfKind(const Tag* pTag)
{
    return pTag->isKeyword() ? &aListKeywords : &aListCategories;
}

const QList<Tag*>* Item::getTagListOfKind(const Tag* pTag) const
{
    return pTag->isKeyword() ? &aListKeywords : &aListCategories;
}

// ---- adding by paths ----

bool Item::addKeywords(const QStringList& strListPaths, bool bTellTags)
{
    QM_GUARD_BEGIN
    if (strListPaths.isEmpty())
        return true;
    QList<Tag*> aListTags;
    if (pOrgaDB)
        aListTags = pOrgaDB->getKeywordsAsList(strListPaths, true);
    markModified();
    return addKeywords(aListTags, bTellTags);
    QM_GUARD_END(false)
}

// Unlike the keyword variant, a missing database counts as a failure here, and it returns before
// the item is marked modified.
bool Item::addCategories(const QStringList& strListPaths, bool bTellTags)
{
    QM_GUARD_BEGIN
    if (strListPaths.isEmpty())
        return true;
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    markModified();
    return addCategories(pOrgaDB->getCategoriesAsList(strListPaths, true), bTellTags);
    QM_GUARD_END(false)
}

// ---- adding by tags ----

bool Item::addTags(QList<Tag*>* pList, const QList<Tag*>& aListTags, bool bTellTags)
{
    // Nothing to add is a success: no tag is told, the database hears nothing and the item is not
    // marked.
    if (aListTags.isEmpty())
        return true;
    // Room for the worst case, in which none of the tags is in the list yet.
    pList->reserve(pList->count() + aListTags.count());
    // A tag the item has already is not listed twice: the savers would write
    // it twice.
    for (Tag* pTag : aListTags)
        if (pTag && !pList->contains(pTag))
            pList->append(pTag);
    // The tags' side. The call stands left of "&& bResult", so an earlier failure never skips a
    // later tag: with A, null, B the result is false, yet both A and B are told. Tags the item had
    // already are told again.
    bool bResult = true;
    if (bTellTags)
        for (Tag* pTag : aListTags)
            bResult = (pTag && pTag->addItemReference(this, false)) && bResult;
    // The database receives the list as it was passed in, including tags the item already carried,
    // not just those newly appended.
    if (hasOrgaDBNotLoading())
    {
        bResult = pOrgaDB->itemHasBeenTagged(this, aListTags) && bResult;
        setDirty();
    }
    return bResult;
}

// The caller vouches for the kind, as it is not checked here. A category put into the keyword list
// would be missed by hasThisTag, which looks in the list that the tag's own kind selects.
bool Item::addKeywords(const QList<Tag*>& aListTags, bool bTellTags)
{
    QM_GUARD_BEGIN
    return addTags(&aListKeywords, aListTags, bTellTags);
    QM_GUARD_END(false)
}

bool Item::addCategories(const QList<Tag*>& aListTags, bool bTellTags)
{
    QM_GUARD_BEGIN
    return addTags(&aListCategories, aListTags, bTellTags);
    QM_GUARD_END(false)
}

// ---- replacing ----

bool Item::replaceTags(QList<Tag*>* pList, bool bHasNewTags, const std::function<bool()>& fnAdd)
{
    // Without a database the call is refused before anything is removed, so the item keeps its old
    // tags.
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    // The old tags go first, because removal empties the whole list and would take the new ones
    // with it. They are always told; the setters' bTellTags only reaches the adding step.
    bool bResult = removeFromAllTags(pList);
    if (bHasNewTags)
        bResult = fnAdd() && bResult;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// An empty list is a valid call and just clears the keywords. The lambda may capture by reference
// because replaceTags runs it before returning.
bool Item::setKeywords(const QStringList& strListPaths, bool bTellTags)
{
    return replaceTags(&aListKeywords, !strListPaths.isEmpty(),
                       [&] { return addKeywords(strListPaths, bTellTags); });
}

bool Item::setCategories(const QStringList& strListPaths, bool bTellTags)
{
    return replaceTags(&aListCategories, !strListPaths.isEmpty(),
                       [&] { return addCategories(strListPaths, bTellTags); });
}

// Do not pass a reference to the item's own category list: it is emptied before the new tags are
// read from it.
bool Item::setCategories(const QList<Tag*>& aListTags, bool bTellTags)
{
    return replaceTags(&aListCategories, !aListTags.isEmpty(), [&] { return addCategories(aListTags, bTellTags); });
}

// ---- removing ----

bool Item::removeFromAllTags(QList<Tag*>* pListTags)
{
    QM_GUARD_BEGIN
    if (!pListTags)
    {
        QM_WARN_NULL(pListTags);
        return false;
    }
    // The loop walks a copy. The item's list is already empty when the tags are told, and no
    // change to it can disturb the iteration.
    const QList<Tag*> aListTags = *pListTags;
    pListTags->clear();
    for (Tag* pTag : aListTags)
        if (pTag)
            pTag->removeItemReference(this, false);
    if (!aListTags.isEmpty())
        markModified();
    return true;
    QM_GUARD_END(false)
}

// Marks the item modified even if it had no tags, whereas the version for one list does so only if
// there was something to remove.
bool Item::removeFromAllTags()
{
    QM_GUARD_BEGIN
    removeFromAllTags(&aListKeywords);
    removeFromAllTags(&aListCategories);
    markModified();
    return true;
    QM_GUARD_END(false)
}

// Changes the item's side only; the tag is not told. A tag that is not in the list is no error,
// but the item is marked all the same.
bool Item::removeTagReference(Tag* pTag, bool)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return true;
    }
    getTagListOfKind(pTag)->removeAll(pTag);
    markModified();
    return true;
    QM_GUARD_END(false)
}

// The item's side only, the counterpart of addToTheseTags. A null tag is logged but still reported
// as success.
bool Item::addTagReference(Tag* pTag, bool)
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return true;
    }
    // The check keeps a tag from being listed twice; the modified mark is set even if the tag was
    // there already.
    QList<Tag*>* pList = getTagListOfKind(pTag);
    if (!pList->contains(pTag))
        pList->append(pTag);
    markModified();
    return true;
    QM_GUARD_END(false)
}

// Searches both lists instead of asking the tag for its kind: only the pointer value is compared
// and the tag is never dereferenced. The item is not marked modified.
void Item::forgetTag(Tag* pTag)
{
    aListKeywords.removeAll(pTag);
    aListCategories.removeAll(pTag);
}

// The tags' side only: the item's own lists must be filled separately, as addTagReference does for
// a single tag.
bool Item::addToTheseTags(const QList<Tag*>& aListTags)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // As in addTags, a null entry makes the result false but the remaining tags are still told.
    for (Tag* pTag : aListTags)
        bResult = (pTag && pTag->addItemReference(this, false)) && bResult;
    // No tags, no change: every item is built through here, also the helpers
    // a view makes for itself, which must not mark the database as changed.
    if (!aListTags.isEmpty())
        markModified();
    return bResult;
    QM_GUARD_END(false)
}

// ---- queries ----

bool Item::hasThisTag(Tag* pTag) const
{
    QM_GUARD_BEGIN
    if (!pTag)
    {
        QM_WARN_NULL(pTag);
        return false;
    }
    return getTagListOfKind(pTag)->contains(pTag);
    QM_GUARD_END(false)
}

// Wider than hasThisTag, which accepts only the very same Tag object: here one of the item's tags
// has to belong to the tree of the searched tag, and the first match ends the search.
bool Item::hasThisTagPath(Tag* pTagSearch) const
{
    QM_GUARD_BEGIN
    if (!pTagSearch)
    {
        QM_WARN_NULL(pTagSearch);
        return false;
    }
    for (const Tag* pTag : *getTagListOfKind(pTagSearch))
        if (pTag->belongsToThisTagTree(pTagSearch))
            return true;
    return false;
    QM_GUARD_END(false)
}

// All search tags must match, so an empty list gives true, while a null entry gives false through
// hasThisTagPath.
bool Item::hasAllTheseKeywordPaths(const QList<Tag*>& aListTags) const
{
    QM_GUARD_BEGIN
    for (Tag* pTag : aListTags)
        if (!hasThisTagPath(pTag))
            return false;
    return true;
    QM_GUARD_END(false)
}

// Each search tag is looked for in the list of its own kind.
bool Item::hasAllTheseCategoryPaths(const QList<Tag*>& aListTags) const
{
    return hasAllTheseKeywordPaths(aListTags);
}

QStringList Item::getKeywordsAsStringList(bool bSort) const
{
    QM_GUARD_BEGIN
    QStringList strListPaths = getPaths(aListKeywords);
    if (bSort)
        sortCaseInsensitive(&strListPaths);
    return strListPaths;
    QM_GUARD_END(QStringList())
}

// Returns the keywords below the group as paths relative to it, always sorted.
QStringList Item::getKeywordsAsStringList(const QString& strGroup) const
{
    QM_GUARD_BEGIN
    if (strGroup.isEmpty())
    {
        QM_WARN_EMPTY(strGroup);
        return QStringList();
    }
    const QChar cDelimiter = pOrgaDB ? pOrgaDB->getTagPathDelimiter() : QLatin1Char('\\');
    // The delimiter is added to both the group and the path so that only whole path parts match.
    // With a backslash, group "Color" becomes "Color\", which "Colors\Red\" does not start with;
    // "Color\Red\" does and leaves "Red\".
    const QString strPrefix = strGroup + cDelimiter;
    QStringList strListKeywords;
    for (const Tag* pTag : aListKeywords)
    {
        const QString strPath = pTag->getTagPathAsString() + cDelimiter;
        if (!strPath.startsWith(strPrefix, Qt::CaseSensitive))
            continue;
        QString strRest = strPath.mid(strPrefix.length());
        // Takes off the delimiter added above, so "Red\" becomes "Red". A keyword that is the
        // group itself leaves nothing and is not listed.
        Functions::eraseTrailingChars(&strRest, cDelimiter);
        if (!strRest.isEmpty())
            strListKeywords.append(strRest);
    }
    sortCaseInsensitive(&strListKeywords);
    return strListKeywords;
    QM_GUARD_END(QStringList())
}

QStringList Item::getCategoriesAsStringList(bool bSort) const
{
    QM_GUARD_BEGIN
    QStringList strListPaths = getPaths(aListCategories);
    if (bSort)
        sortCaseInsensitive(&strListPaths);
    return strListPaths;
    QM_GUARD_END(QStringList())
}

// The lists of the single tags are simply joined, so an item returned for two of the tags appears
// twice in the result.
QList<Item*> Item::getItemsWithCommonTags(ORGA_ITEM_TYPE eType, const QList<Tag*>& aListTags) const
{
    QM_GUARD_BEGIN
    QList<Item*> aListItems;
    for (const Tag* pTag : aListTags)
        if (pTag)
            aListItems.append(pTag->getTaggedItemsAsList(eType, this, false));
    return aListItems;
    QM_GUARD_END(QList<Item*>())
}

// ---- list widget and clipboard ----

bool Item::addCategories(QListWidget* pListBox) const
{
    QM_GUARD_BEGIN
    if (!pListBox)
    {
        QM_WARN_NULL(pListBox);
        return false;
    }
    AppWin::showWait(tr("Loading categories..."));
    // The previous state is kept and restored, so a caller that had blocked the signals itself
    // still has them blocked afterwards. Rows already in the list stay, as the paths are appended.
    const bool bSignalsWereBlocked = pListBox->blockSignals(true);
    for (const Tag* pTag : aListCategories)
        pListBox->addItem(pTag->getTagPathAsString());
    AppWin::endWait();
    pListBox->blockSignals(bSignalsWereBlocked);
    return true;
    QM_GUARD_END(false)
}

// Stores the source's tags as path texts in list order, so nothing here points to its Tag objects.
// Both lists are emptied first, and a null source therefore leaves no paths from an earlier copy.
void Item::setClpBdTags(const Item* pSourceItem)
{
    QM_GUARD_BEGIN
    strListClpBdCategories.clear();
    strListClpBdKeywords.clear();
    if (!pSourceItem)
    {
        QM_WARN_NULL(pSourceItem);
        return;
    }
    strListClpBdCategories = pSourceItem->getCategoriesAsStringList(false);
    strListClpBdKeywords = pSourceItem->getKeywordsAsStringList(false);
    QM_GUARD_END_VOID
}
