/*
 * Implements one node of a tag tree that owns its sub tags, points up to its parent and refers to
 * the items carrying it. Paths are built by walking up to the node named "root", which is part of
 * no path; tags are found or created by walking down, one path level per call. The link between
 * tag and item exists on both sides, so whoever cuts it must tell the other side. Change marks
 * travel upwards in setDirty, while isDirty asks the sub tags and isNew asks the parents.
 */
#include "Tagging/Tag.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tags.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QSet>

namespace
{
// The exact name, case included, makes a tag the root; the constructor and setName both set bRoot
// from it.
const QString ROOT_NAME = QStringLiteral("root");
constexpr int ROLE_TAG_POINTER = Qt::UserRole;
constexpr int ROLE_TAG_PATH = Qt::UserRole + 1;
} // namespace

// The parent is only remembered here: the new tag is not yet in the parent's list, so the caller
// must enter it with addSubTag or another step, or nobody will destroy it.
Tag::Tag(const QString& strNewName, Tags* pNewTags, Tag* pNewParentTag, bool bNewCreationFlag,
         OrganizationDB* pNewOrgaDB, bool bNewHidden)
    : strName(strNewName), strSavedName(strNewName), pParentTag(pNewParentTag), bCreationFlag(bNewCreationFlag),
      pTags(pNewTags), bHidden(bNewHidden), bRoot(strNewName == ROOT_NAME), pOrgaDB(pNewOrgaDB)
{
    if (strNewName.isEmpty())
        logWarn("strName is empty", __FILE__, Q_FUNC_INFO, __LINE__);
}

// Destroys the whole sub tree. The tag does not take itself out of its parent's list, so the
// caller must do that first; otherwise the parent would later delete it a second time.
Tag::~Tag()
{
    QM_GUARD_BEGIN
    if (!(pAppWin && pAppWin->bClosing))
    {
        // The items are told through a copied list, so a change to aTaggedItems meanwhile cannot
        // disturb the loop. While the application is closing they are not told at all.
        const QList<Item*> aListItems = aTaggedItems.toList();
        for (Item* pItem : aListItems)
            pItem->forgetTag(this);
    }
    aTaggedItems.clear();
    // The member list is emptied before the sub tags are destroyed, so nothing can reach a
    // half-destroyed sub tag through it.
    const QList<Tag*> aListToDelete = aListSubTags;
    aListSubTags.clear();
    qDeleteAll(aListToDelete);
    QM_GUARD_END_VOID
}

bool Tag::isValid() const
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
    {
        logWarn("strName is empty", __FILE__, Q_FUNC_INFO, __LINE__);
        return false;
    }
    if (!pTags)
    {
        QM_WARN_NULL(pTags);
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

bool Tag::setName(const QString& strNewName)
{
    QM_GUARD_BEGIN
    if (strNewName != strName)
    {
        strName = strNewName;
        // Renaming can make a tag the root or end that. strSavedName keeps the former name until
        // resetDirty or resetNew.
        bRoot = (strName == ROOT_NAME);
        setDirty();
    }
    return true;
    QM_GUARD_END(false)
}

bool Tag::isKeyword() const
{
    QM_GUARD_BEGIN
    if (!pTags)
    {
        QM_WARN_NULL(pTags);
        return true;
    }
    // A hidden tag is no keyword whatever the type of its tree, so deleteSubTags destroys it
    // instead of keeping it for deletion.
    if (bHidden)
        return false;
    switch (pTags->getTagType())
    {
    case TAG_TYPE_CATEGORY:
        return false;
    case TAG_TYPE_KEYWORD:
        return true;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled TAG_TYPE_xxx: %1").arg(pTags->getTagType()));
        return true;
    }
    QM_GUARD_END(true)
}

QChar Tag::getDelimiter() const
{
    return pOrgaDB ? pOrgaDB->getTagPathDelimiter() : QLatin1Char('\\');
}

bool Tag::isOrgaDBLoadingOrClosing() const
{
    return pOrgaDB && (pOrgaDB->isLoading() || pOrgaDB->isClosing());
}

bool Tag::isOrgaDBLoadingKeywords() const
{
    return pOrgaDB && pOrgaDB->isLoadingKeywords();
}

bool Tag::isOrgaDBClosing() const
{
    return pOrgaDB && pOrgaDB->isClosing();
}

// ---- tree navigation ----

Tag* Tag::getParentTag() const
{
    // The root is reported as no parent, which lets loops over getParentTag end at the top-level
    // tag. Code that has to reach the root uses pParentTag directly.
    if (!pParentTag || pParentTag->bRoot)
        return nullptr;
    return pParentTag;
}

Tag* Tag::getGroupTag()
{
    QM_GUARD_BEGIN
    Tag* pGroup = this;
    // For C in A\B\C this climbs to B and then A, whose parent is the root, and returns A. Called
    // on the root, it returns the root.
    while (Tag* pParent = pGroup->getParentTag())
        pGroup = pParent;
    return pGroup;
    QM_GUARD_END(this)
}

bool Tag::belongsToThisTagTree(const Tag* pTreeTag) const
{
    QM_GUARD_BEGIN
    if (!pTreeTag)
    {
        QM_WARN_NULL(pTreeTag);
        return false;
    }
    // The direct parent is compared through the member because getParentTag hides the root; the
    // loop below ends before the root.
    if (pTreeTag == this || pTreeTag == pParentTag)
        return true;
    for (const Tag* pTag = getParentTag(); pTag; pTag = pTag->getParentTag())
        if (pTag == pTreeTag)
            return true;
    return false;
    QM_GUARD_END(false)
}

bool Tag::isSameOrBelow(const Tag* pTag) const
{
    // Follows the member and not getParentTag, so the root counts as an ancestor here at any
    // depth.
    for (const Tag* pWalk = this; pWalk; pWalk = pWalk->pParentTag)
        if (pWalk == pTag)
            return true;
    return false;
}

QStringList Tag::getTagPath() const
{
    QM_GUARD_BEGIN
    QStringList strListPath;
    // Prepending while climbing puts the top-level name first: C below B below A gives A, B, C.
    // The root itself gives an empty list.
    for (const Tag* pTag = this; pTag && !pTag->bRoot; pTag = pTag->pParentTag)
        strListPath.prepend(pTag->strName);
    return strListPath;
    QM_GUARD_END(QStringList(strName))
}

QString Tag::getTagPathAsString() const
{
    QM_GUARD_BEGIN
    return getTagPath().join(getDelimiter());
    QM_GUARD_END(QString())
}

QStringList Tag::getSubTagNames(bool) const
{
    QM_GUARD_BEGIN
    QStringList strListNames;
    strListNames.reserve(aListSubTags.count());
    for (const Tag* pSubTag : aListSubTags)
        strListNames.append(pSubTag->strName);
    return strListNames;
    QM_GUARD_END(QStringList())
}

QList<Tag*> Tag::getSubTagsAsList(bool bAll, bool bRecursive) const
{
    QM_GUARD_BEGIN
    if (bAll && !bRecursive)
        return aListSubTags;
    QList<Tag*> aList;
    for (Tag* pSubTag : aListSubTags)
    {
        // A hidden sub tag is left out, yet its own sub tags are still searched. Each tag comes
        // before those below it.
        if (bAll || !pSubTag->bHidden)
            aList.append(pSubTag);
        if (bRecursive)
            aList.append(pSubTag->getSubTagsAsList(bAll, bRecursive));
    }
    return aList;
    QM_GUARD_END(QList<Tag*>())
}

QStringList Tag::getSubTagsAsStringList(const QString& strPath, bool bAll, bool bRecursive, bool bRelative) const
{
    QM_GUARD_BEGIN
    const QChar cDelimiter = getDelimiter();
    QString strOwnPath;
    // strPath is the path of the parent, so a tag B called with "A" has the path "A\B" if the
    // delimiter is a backslash. The root adds nothing.
    if (!bRelative && !bRoot)
        strOwnPath = strPath.isEmpty() ? strName : strPath + cDelimiter + strName;
    QStringList strListPaths;
    if (!bRecursive)
        return strListPaths;
    for (const Tag* pSubTag : aListSubTags)
    {
        QString strSubTagPath =
            (bRelative || strOwnPath.isEmpty()) ? pSubTag->strName : strOwnPath + cDelimiter + pSubTag->strName;
        if (bAll || !pSubTag->bHidden)
        {
            if (strSubTagPath.isEmpty())
            {
                QM_WARN_EMPTY(strSubTagPath);
            }
            else
            {
                Functions::trim(&strSubTagPath, QLatin1Char(' '));
                strListPaths.append(strSubTagPath);
            }
        }
        // The sub tag adds its own name to the path handed down, so bRelative is false from here
        // on. A relative call on A, with B and C below it, passes an empty path to B, and the
        // result is "B" and "B\C".
        strListPaths.append(pSubTag->getSubTagsAsStringList(strOwnPath, bAll, bRecursive, false));
    }
    return strListPaths;
    QM_GUARD_END(QStringList())
}

Tag* Tag::getDirectSubTag(const QString& strSubTagName) const
{
    QM_GUARD_BEGIN
    // Names equal but for case have the same length (case is compared unit
    // by unit): the length rules most of the others out cheaply.
    const int iLength = strSubTagName.size();
    for (Tag* pSubTag : aListSubTags)
        if (pSubTag->strName.size() == iLength &&
            QString::compare(pSubTag->strName, strSubTagName, Qt::CaseInsensitive) == 0)
            return pSubTag;
    return nullptr;
    QM_GUARD_END(nullptr)
}

Tag* Tag::getTag(const QStringList& strListTagPath, bool bCreate, int iLevel)
{
    QM_GUARD_BEGIN
    if (iLevel < 0)
    {
        QM_LOG_WARN(QStringLiteral("iLevel < 0: %1").arg(iLevel));
        return nullptr;
    }
    if (iLevel < strListTagPath.count())
    {
        // Each call settles one level and passes the rest of the path to the tag it found.
        if (Tag* pFound = getDirectSubTag(strListTagPath.at(iLevel)))
        {
            if (iLevel == strListTagPath.count() - 1)
                return pFound;
            return pFound->getTag(strListTagPath, bCreate, iLevel + 1);
        }
    }
    // Reached at the first missing level, so only the rest is created: for A, B, C with A and B
    // present, B creates just C.
    if (bCreate)
        return createSubTag(strListTagPath, true, -1, iLevel);
    return nullptr;
    QM_GUARD_END(nullptr)
}

// ---- building the tree ----

bool Tag::addSubTag(Tag* pNewTag)
{
    QM_GUARD_BEGIN
    if (!pNewTag)
    {
        QM_WARN_NULL(pNewTag);
        return false;
    }
    // Adding a tag that is already in the list changes nothing. setParentTag relies on this when
    // the caller has entered the tag beforehand.
    if (aListSubTags.contains(pNewTag))
        return true;
    // Inserts before the first name that is greater, ignoring case: "Beta" goes to position 1 of
    // "Alpha", "delta". Only the list is changed; the parent link is the business of the
    // constructor or setParentTag.
    for (int i = 0; i < aListSubTags.count(); ++i)
    {
        const int iCompare = QString::compare(aListSubTags.at(i)->strName, pNewTag->strName, Qt::CaseInsensitive);
        if (iCompare > 0)
        {
            aListSubTags.insert(i, pNewTag);
            return true;
        }
        if (iCompare == 0)
        {
            // Names equal but for case stand next to each other, and getDirectSubTag finds the
            // first of them.
            aListSubTags.insert(i + 1, pNewTag);
            return true;
        }
    }
    aListSubTags.append(pNewTag);
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Tag::addSubTag(const QStringList& strListSubTagPath, Tag* pTag, int iLevel)
{
    QM_GUARD_BEGIN
    if (strListSubTagPath.isEmpty())
    {
        QM_WARN_EMPTY(strListSubTagPath);
        return false;
    }
    if (iLevel < 0 || iLevel >= strListSubTagPath.count())
    {
        QM_LOG_WARN(QStringLiteral("iLevel is out of range. iLevel = %1, strListSubTagPath.count() = %2")
                        .arg(iLevel)
                        .arg(strListSubTagPath.count()));
        return false;
    }
    const QString strTagName = strListSubTagPath.at(iLevel);
    // A tag without a name can be reached by no path.
    if (strTagName.isEmpty())
    {
        QM_WARN_EMPTY(strTagName);
        return false;
    }
    const bool bLastLevel = (iLevel == strListSubTagPath.count() - 1);
    Tag* pFound = getDirectSubTag(strTagName);
    if (!pFound && !bLastLevel)
    {
        // Missing levels are filled with new tags on the way down: with nothing present, the path
        // A, B, C creates A and B, and pTag becomes C.
        Tag* pIntermediate = new Tag(strTagName, pTags, this, true, pOrgaDB, false);
        pIntermediate->setDirty();
        pIntermediate->setNew();
        aListSubTags.append(pIntermediate);
        return pIntermediate->addSubTag(strListSubTagPath, pTag, iLevel + 1);
    }
    if (!pFound)
    {
        if (!pTag)
        {
            QM_WARN_NULL(pTag);
            return false;
        }
        // The list comes first. If pTag already names this tag as its parent, setParentTag returns
        // at once and would not enter it; otherwise its own addSubTag finds the tag present and
        // does not add it twice.
        aListSubTags.append(pTag);
        pTag->setParentTag(this);
        pTag->setName(strTagName);
        pTag->setDirty();
        setDirty();
        return true;
    }
    if (!bLastLevel)
        return pFound->addSubTag(strListSubTagPath, pTag, iLevel + 1);
    // The existing tag is not replaced. After a false result pTag was not taken into the tree and
    // still belongs to the caller.
    QM_LOG_WARN(QStringLiteral("A tag '") + strListSubTagPath.join(getDelimiter()) +
                QStringLiteral("' already exists."));
    return false;
    QM_GUARD_END(false)
}

Tag* Tag::createSubTag(const QStringList& strListTagPath, bool bNewCreationFlag, int iNewNoteID, int iLevel)
{
    QM_GUARD_BEGIN
    if (strListTagPath.isEmpty())
    {
        QM_WARN_EMPTY(strListTagPath);
        return nullptr;
    }
    if (iLevel < 0 || iLevel >= strListTagPath.count())
    {
        QM_LOG_WARN(QStringLiteral("iLevel out of range: iLevel = %1, strListTagPath.count() = %2")
                        .arg(iLevel)
                        .arg(strListTagPath.count()));
        return nullptr;
    }
    const QString strTagName = strListTagPath.at(iLevel);
    // A tag without a name could be reached by no path: refuse it.
    if (strTagName.isEmpty())
    {
        QM_WARN_EMPTY(strTagName);
        return nullptr;
    }
    // An existing level is reused as it is; the creation flag and the note ID apply only to tags
    // made here.
    Tag* pTag = getDirectSubTag(strTagName);
    if (!pTag)
    {
        pTag = new Tag(strTagName, pTags, this, bNewCreationFlag, pOrgaDB, false);
        // The note ID is taken over only for a path of a single name.
        if (strListTagPath.count() <= 1)
            pTag->iNoteID = iNewNoteID;
        // Tags made while the keywords are being loaded are neither new nor changed, so they get
        // no marks.
        if (!isOrgaDBLoadingKeywords())
        {
            pTag->setDirty();
            pTag->setNew();
        }
        addSubTag(pTag);
    }
    if (iLevel == strListTagPath.count() - 1)
        return pTag;
    return pTag->createSubTag(strListTagPath, bNewCreationFlag, iNewNoteID, iLevel + 1);
    QM_GUARD_END(nullptr)
}

Tag* Tag::createSubTag(const QString& strTagPath, bool bNewCreationFlag, int iNewNoteID)
{
    QM_GUARD_BEGIN
    if (strTagPath.isEmpty())
    {
        QM_WARN_EMPTY(strTagPath);
        return nullptr;
    }
    const QChar cDelimiter = getDelimiter();
    QString strPath = strTagPath;
    Functions::eraseLeadingChars(&strPath, cDelimiter);
    // Empty parts are kept here and removed below: "A\\B\" splits into "A", "", "B" and "", which
    // leaves A and B. Trimming comes before the removal so that a part it leaves empty goes too.
    QStringList strListTagPath = strPath.split(cDelimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
    Functions::trim(&strListTagPath, QLatin1Char(' '));
    // Two adjacent delimiters (or a trailing one) name no tag.
    strListTagPath.removeAll(QString());
    if (strListTagPath.isEmpty())
    {
        QM_WARN_EMPTY(strTagPath);
        return nullptr;
    }
    return createSubTag(strListTagPath, bNewCreationFlag, iNewNoteID, 0);
    QM_GUARD_END(nullptr)
}

bool Tag::setParentTag(Tag* pNewParentTag)
{
    QM_GUARD_BEGIN
    if (pNewParentTag == pParentTag)
        return true;
    // A tag lives in one parent's list only; otherwise both parents would
    // destroy it.
    if (pParentTag && pParentTag->aListSubTags.contains(this))
        pParentTag->removeSubTag(this);
    // The link is changed before the tag enters the new list. With a null parent the tag is in no
    // list afterwards and belongs to the caller.
    pParentTag = pNewParentTag;
    if (pParentTag)
        pParentTag->addSubTag(this);
    // Marks the new parents; the former ones were marked by removeSubTag.
    setDirty();
    return true;
    QM_GUARD_END(false)
}

bool Tag::removeSubTag(Tag* pSubTag)
{
    // The sub tag is only taken out of the list, not destroyed, and its parent link stays. The
    // caller has to give it a new place or delete it.
    QM_GUARD_BEGIN
    setDirty();
    if (!pSubTag)
        QM_WARN_NULL(pSubTag);
    else
        aListSubTags.removeOne(pSubTag);
    return true;
    QM_GUARD_END(false)
}

bool Tag::removeFromParentList()
{
    QM_GUARD_BEGIN
    if (!pParentTag)
    {
        QM_WARN_NULL(pParentTag);
        return true;
    }
    setDirty();
    return pParentTag->removeSubTag(this);
    QM_GUARD_END(false)
}

Tag* Tag::clone(bool bWithItems)
{
    // Copies this tag alone, without its sub tags. The copy names the same parent but is not in
    // that parent's list, so the caller must enter it somewhere.
    QM_GUARD_BEGIN
    Tag* pCopy = new Tag(strName, pTags, pParentTag, bCreationFlag, pOrgaDB, bHidden);
    pCopy->setNew();
    pCopy->setDirty();
    // The items are told as well, so that the link exists on both sides.
    if (bWithItems)
        pCopy->addTaggedItems(aTaggedItems.toList(), true);
    return pCopy;
    QM_GUARD_END(nullptr)
}

bool Tag::copySubTagsTo(Tag* pTarget, bool bWithItems)
{
    QM_GUARD_BEGIN
    if (!pTarget)
    {
        QM_WARN_NULL(pTarget);
        return false;
    }
    // Copying into its own sub tree would copy the copies without end.
    if (pTarget->isSameOrBelow(this))
    {
        QM_LOG_WARN(QStringLiteral("A tag tree cannot be copied into itself: ") + getTagPathAsString());
        return false;
    }
    // A failure is remembered but does not stop the other copies. The recursive call stands before
    // the && so that it runs even when the result is already false.
    bool bResult = true;
    const QList<Tag*> aListSources = aListSubTags;
    for (Tag* pSubTag : aListSources)
    {
        Tag* pCopy = pSubTag->clone(bWithItems);
        if (!pCopy)
        {
            bResult = false;
            continue;
        }
        // The clone still names the source's parent, whose list does not hold it. Once it is
        // entered here, setParentTag only has to change the link and set the marks.
        pTarget->addSubTag(pCopy);
        pCopy->setParentTag(pTarget);
        // The caller's choice holds for the whole sub tree.
        bResult = pSubTag->copySubTagsTo(pCopy, bWithItems) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool Tag::deleteSubTags(bool bKeepForDeletion, bool bRemoveItemReferences)
{
    QM_GUARD_BEGIN
    const QList<Tag*> aListToRemove = aListSubTags;
    // From here on only the local list holds the sub tags, so each must end either in the
    // database's deletion list or in the delete below.
    aListSubTags.clear();
    for (Tag* pSubTag : aListToRemove)
    {
        // The references of the whole sub tree, not only of the direct sub
        // tags: the items would otherwise keep tags that are about to go.
        if (bRemoveItemReferences)
            pSubTag->removeItemReferencesRecursively();
        // Only keywords are kept for deletion; a category would be refused
        // and then belong to nobody, so it is destroyed like the others.
        if (bKeepForDeletion && pOrgaDB && pSubTag->isKeyword() && pOrgaDB->insertInDeletionList(pSubTag))
            continue;
        // Also reached when the database does not accept a keyword.
        delete pSubTag;
    }
    return true;
    QM_GUARD_END(false)
}

// ---- tagged items ----

bool Tag::addItemReference(Item* pItem, bool)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    if (!pItem->isValid())
    {
        QM_LOG_WARN("pItem is not valid");
        return false;
    }
    // Keeps one entry per item and changes only the tag's side; the item is not told.
    if (!aTaggedItems.contains(pItem))
        aTaggedItems.append(pItem);
    return true;
    QM_GUARD_END(false)
}

bool Tag::removeItemReference(Item* pItem, bool)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return false;
    }
    aTaggedItems.removeAll(pItem);
    return true;
    QM_GUARD_END(false)
}

bool Tag::addTaggedItems(const QList<Item*>& listItems, bool bTellItems)
{
    // Unlike addItemReference, this does not check whether an item is already there, so a repeated
    // item is entered again. Null and invalid items are skipped without affecting the result.
    QM_GUARD_BEGIN
    aTaggedItems.reserve(aTaggedItems.count() + listItems.count());
    bool bResult = true;
    for (Item* pItem : listItems)
    {
        if (!pItem || !pItem->isValid())
        {
            QM_LOG_WARN("pItem is not valid");
            continue;
        }
        aTaggedItems.append(pItem);
        if (bTellItems)
            bResult = pItem->addTagReference(this, false) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

bool Tag::removeItemReferences(bool)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    const QList<Item*> aListItems = aTaggedItems.toList();
    // The list is emptied before the items are told, so an item that calls back into this tag
    // finds nothing left to remove.
    aTaggedItems.clear();
    for (Item* pItem : aListItems)
        bResult = pItem->removeTagReference(this, false) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool Tag::removeItemReferencesRecursively()
{
    QM_GUARD_BEGIN
    bool bResult = removeItemReferences(false);
    for (Tag* pSubTag : qAsConst(aListSubTags))
        bResult = pSubTag->removeItemReferencesRecursively() && bResult;
    return bResult;
    QM_GUARD_END(false)
}

QList<Item*> Tag::getTaggedItemsAsList(bool) const
{
    return aTaggedItems.toList();
}

QList<Item*> Tag::getTaggedItemsAsList(int iType, const Item* pExcept, bool bAllowDuplicates) const
{
    QM_GUARD_BEGIN
    QList<Item*> aList;
    QSet<const Item*> setTaken;
    for (Item* pItem : aTaggedItems.toList())
    {
        if (pItem == pExcept)
            continue;
        // ORGA_ITEM_UNKNOWN stands for every type here.
        if (iType != ORGA_ITEM_UNKNOWN && pItem->getItemType() != iType)
            continue;
        // Without duplicates the first occurrence counts, so the order of the items is kept.
        if (!bAllowDuplicates && setTaken.contains(pItem))
            continue;
        setTaken.insert(pItem);
        aList.append(pItem);
    }
    return aList;
    QM_GUARD_END(QList<Item*>())
}

bool Tag::areThereTaggedItems(bool) const
{
    QM_GUARD_BEGIN
    if (!aTaggedItems.isEmpty())
        return true;
    for (const Tag* pSubTag : aListSubTags)
        if (pSubTag->areThereTaggedItems(false))
            return true;
    return false;
    QM_GUARD_END(false)
}

// ---- counting ----

int Tag::countTaggedItems(bool bRecursive) const
{
    // Adds up entries, not different items: an item carried by a tag and by its sub tag counts
    // twice in a recursive count.
    QM_GUARD_BEGIN
    int iCount = aTaggedItems.count();
    if (bRecursive)
        for (const Tag* pSubTag : aListSubTags)
            iCount += pSubTag->countTaggedItems(true);
    return iCount;
    QM_GUARD_END(0)
}

int Tag::countAllSubTags() const
{
    // The tag counts itself unless it is the root. With A, its sub tag B, and C below the root, A
    // gives 2 and the root gives 3.
    QM_GUARD_BEGIN
    int iCount = bRoot ? 0 : 1;
    for (const Tag* pSubTag : aListSubTags)
        iCount += pSubTag->countAllSubTags();
    return iCount;
    QM_GUARD_END(0)
}

bool Tag::countNewAndDirtyTags(int* piNew, int* piDirty) const
{
    QM_GUARD_BEGIN
    if (!piNew || !piDirty)
    {
        QM_WARN_NULL(piNew);
        return false;
    }
    if (!bRoot)
    {
        // New is asked first because isDirty is also true for a new tag; each tag is counted once.
        // The counters are only increased, so the caller must set their start values.
        if (isNew())
            ++*piNew;
        else if (isDirty())
            ++*piDirty;
    }
    for (const Tag* pSubTag : aListSubTags)
        pSubTag->countNewAndDirtyTags(piNew, piDirty);
    return true;
    QM_GUARD_END(false)
}

// ---- list widgets ----

bool Tag::fillListBox(QListWidget* pBox, const QString& strPath, bool bRecursive, bool bAll) const
{
    return fillList(pBox, strPath, bRecursive, bAll, false);
}

bool Tag::addDirtyTags(QListWidget* pBox, const QString& strPath, bool bRecursive, bool bAll) const
{
    return fillList(pBox, strPath, bRecursive, bAll, true);
}

bool Tag::fillList(QListWidget* pBox, const QString& strPath, bool bRecursive, bool bAll, bool bDirtyOnly) const
{
    QM_GUARD_BEGIN
    if (!pBox)
    {
        QM_WARN_NULL(pBox);
        return false;
    }
    // The former state is restored at the end instead of simply unblocking: this method calls
    // itself, and an inner call would otherwise switch the signals on for the outer one.
    const bool bSignalsWereBlocked = pBox->blockSignals(true);
    QPixmap aPixmap;
    if (pAppWin)
        aPixmap = isKeyword() ? pAppWin->getPixmapKeyword() : pAppWin->getPixmapCategory(true);
    QString strEntry;
    // strPath is the path of the parent. The root leaves the entry empty, so the paths begin with
    // the top-level tags.
    if (!bRoot)
        strEntry = strPath.isEmpty() ? strName : strPath + getDelimiter() + strName;
    // A hidden tag gets no row unless bAll is set, but its sub tags are still visited with its
    // name in their path.
    if (!bRoot && (bAll || !bHidden))
    {
        if (!bDirtyOnly)
        {
            pBox->addItem(new QListWidgetItem(QIcon(aPixmap), strEntry));
        }
        else if (isDirty() || isDeleted() || isNew())
        {
            // A tag can be in several states at once; deleted goes before new, and new before
            // changed. "(changed)" also appears when only a sub tag was changed, since isDirty
            // looks downwards.
            const QString strState =
                isDeleted() ? QStringLiteral(" (deleted)") : (isNew() ? QStringLiteral(" (new)") : QStringLiteral(" (changed)"));
            QListWidgetItem* pEntry = new QListWidgetItem(QIcon(aPixmap), strEntry + strState);
            // The visible text ends with the state, so the plain path is stored beside it for
            // later use.
            pEntry->setData(ROLE_TAG_PATH, strEntry);
            // The row holds a bare pointer that is valid only as long as the tag exists.
            pEntry->setData(ROLE_TAG_POINTER, QVariant::fromValue(static_cast<void*>(const_cast<Tag*>(this))));
            pBox->addItem(pEntry);
        }
    }
    bool bResult = true;
    if (bRecursive)
        for (const Tag* pSubTag : aListSubTags)
            bResult = pSubTag->fillList(pBox, strEntry, bRecursive, bAll, bDirtyOnly) && bResult;
    pBox->blockSignals(bSignalsWereBlocked);
    return bResult;
    QM_GUARD_END(false)
}

// ---- modification marks ----

void Tag::setDirty()
{
    QM_GUARD_BEGIN
    if (isOrgaDBLoadingOrClosing())
        return;
    // Not reached while the database is loading or closing, when building or taking down the tree
    // is no change by the user.
    DirtyMarker::setDirty();
    // The items carrying the tag are marked too. As the mark then climbs, a change to C in A\B\C
    // also marks the items of B, A and the root.
    const QList<Item*> aListItems = aTaggedItems.toList();
    for (Item* pItem : aListItems)
        pItem->setDirty();
    if (pParentTag)
        pParentTag->setDirty();
    QM_GUARD_END_VOID
}

bool Tag::isDirty() const
{
    QM_GUARD_BEGIN
    if (DirtyMarker::isDirty() || DirtyMarker::isNew())
        return true;
    // A change further down makes this tag dirty as well, even if its own mark is not set.
    for (const Tag* pSubTag : aListSubTags)
        if (pSubTag->isDirty())
            return true;
    return false;
    QM_GUARD_END(false)
}

bool Tag::isNew() const
{
    QM_GUARD_BEGIN
    if (bRoot)
        return false;
    if (DirtyMarker::isNew())
        return true;
    // Everything below a new tag counts as new. The climb ends at the root, which is never new.
    return pParentTag ? pParentTag->isNew() : false;
    QM_GUARD_END(false)
}

void Tag::resetDirty()
{
    QM_GUARD_BEGIN
    DirtyMarker::resetDirty();
    // The current name becomes the saved one. The reset goes down through the sub tree and leaves
    // the parents alone.
    strSavedName = strName;
    strSecondText.clear();
    for (Tag* pSubTag : qAsConst(aListSubTags))
        pSubTag->resetDirty();
    QM_GUARD_END_VOID
}

void Tag::resetNew()
{
    // Clears only the new mark. Because isDirty also asks for that mark, a tag carrying both needs
    // resetDirty and resetNew before it counts as unchanged.
    QM_GUARD_BEGIN
    DirtyMarker::resetNew();
    strSavedName = strName;
    strSecondText.clear();
    for (Tag* pSubTag : qAsConst(aListSubTags))
        pSubTag->resetNew();
    QM_GUARD_END_VOID
}
