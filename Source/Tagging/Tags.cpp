/*
 * Keeps one tree of tags below a hidden root and carries out lookups, creation, renaming, moving,
 * copying and deletion on it. Paths are split at the delimiter and resolved from the root, whose
 * Tag methods do the work on the nodes. Successful changes mark the root dirty, and that mark also
 * makes the random pick rebuild its cached list. The cache holds plain pointers, so it is emptied
 * where tags are destroyed.
 */
#include "Tagging/Tags.h"

#include "Functions/Functions.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QRandomGenerator>

Tags::Tags(OrganizationDB* pNewOrgaDB, bool, TAG_TYPE eNewTagType)
    : pOrgaDB(pNewOrgaDB), eTagType(eNewTagType),
      aRoot(QStringLiteral("root"), this, nullptr, false, pNewOrgaDB, true)
{
}

Tags::~Tags()
{
    aListRandomPick.clear();
}

QChar Tags::getDelimiter() const
{
    // Without a database the backslash separates names, so a path such as A\B still splits into
    // two.
    return pOrgaDB ? pOrgaDB->getTagPathDelimiter() : QLatin1Char('\\');
}

void Tags::markTreeChanged()
{
    // Tags built while the database loads its keywords are not user changes, so the root stays
    // unmarked then. Copying, moving and deleting call aRoot.setDirty directly and do not pass
    // this check.
    if (!(pOrgaDB && pOrgaDB->isLoadingKeywords()))
        aRoot.setDirty();
}

// Both tags must be non-null. The callers run this before they touch the tree, so a refusal leaves
// it as it was.
bool Tags::canPlaceBelow(const Tag* pTagSource, const Tag* pNewParentTag, bool bCopy) const
{
    if (pTagSource == &aRoot)
    {
        QM_LOG_WARN("The root tag cannot be moved or copied.");
        return false;
    }
    // Moving A below A\B would make A its own ancestor and cut the whole branch off from the root.
    if (pNewParentTag->isSameOrBelow(pTagSource))
    {
        QM_LOG_WARN(QStringLiteral("A tag cannot be placed below itself: ") + pTagSource->getTagPathAsString());
        return false;
    }
    // In a move the tag found may be the source itself: moving A\B to A passes, while a different
    // tag B below A refuses it.
    const Tag* pSameName = pNewParentTag->getDirectSubTag(pTagSource->getName());
    // A copy beside its own source would be a second tag of that name too.
    if (pSameName && (bCopy || pSameName != pTagSource))
    {
        QStringList strListPath = pNewParentTag->getTagPath();
        strListPath.append(pTagSource->getName());
        QM_LOG_WARN(QStringLiteral("A tag '") + strListPath.join(getDelimiter()) + QStringLiteral("' already exists."));
        return false;
    }
    return true;
}

Tag* Tags::createNewTag(const QStringList& strListNewTag, const bool bCreationFlag, const int iNoteID)
{
    QM_GUARD_BEGIN
    if (strListNewTag.isEmpty())
    {
        QM_WARN_EMPTY(strListNewTag);
        return nullptr;
    }
    Tag* pTag = aRoot.createSubTag(strListNewTag, bCreationFlag, iNoteID, 0);
    if (pTag && pOrgaDB)
        markTreeChanged();
    return pTag;
    QM_GUARD_END(nullptr)
}

Tag* Tags::createNewTag(const QString& strNewTag, const bool bCreationFlag, const int iNoteID)
{
    QM_GUARD_BEGIN
    if (strNewTag.isEmpty())
    {
        QM_WARN_EMPTY(strNewTag);
        return nullptr;
    }
    Tag* pTag = aRoot.createSubTag(strNewTag, bCreationFlag, iNoteID);
    if (pTag && pOrgaDB)
        markTreeChanged();
    return pTag;
    QM_GUARD_END(nullptr)
}

// Returns just the tags created here; paths that already exist are skipped without a message.
QList<Tag*> Tags::createUnknownTags(const QStringList& strListNewTags, bool bCreationFlag)
{
    QM_GUARD_BEGIN
    QList<Tag*> aListCreated;
    if (strListNewTags.isEmpty())
    {
        QM_WARN_EMPTY(strListNewTags);
        return aListCreated;
    }
    const QChar cDelimiter = getDelimiter();
    for (QString strTag : strListNewTags)
    {
        // Lookup splits with KeepEmptyParts, so a leading delimiter would yield an empty first
        // name: \G\K would become three parts, the first one empty. The loop variable is a copy,
        // so the caller's list is unchanged.
        Functions::eraseLeadingChars(&strTag, cDelimiter);
        if (strTag.isEmpty())
        {
            QM_WARN_EMPTY(strTag);
            continue;
        }
        // The lookup runs for each entry after the earlier ones were created, so a path listed
        // twice is created once.
        if (!getTag(strTag, false))
            aListCreated.append(createNewTag(strTag, bCreationFlag, -1));
    }
    if (!aListCreated.isEmpty())
        markTreeChanged();
    return aListCreated;
    QM_GUARD_END(QList<Tag*>())
}

// The result follows the input order, but blank paths and, without bCreate, unknown ones are left
// out, so its indexes need not match the input. A path listed twice gives the same tag twice.
QList<Tag*> Tags::getTagsAsList(const QStringList& strListTagPaths, bool bCreate, bool bCreationFlag)
{
    QM_GUARD_BEGIN
    QList<Tag*> aListTags;
    if (strListTagPaths.isEmpty())
    {
        QM_WARN_EMPTY(strListTagPaths);
        return aListTags;
    }
    const QChar cDelimiter = getDelimiter();
    bool bCreated = false;
    for (QString strTag : strListTagPaths)
    {
        Functions::eraseLeadingChars(&strTag, cDelimiter);
        if (strTag.isEmpty())
        {
            QM_WARN_EMPTY(strTag);
            continue;
        }
        Tag* pTag = getTag(strTag, false);
        if (!pTag && bCreate)
        {
            pTag = createNewTag(strTag, bCreationFlag, -1);
            bCreated = true;
        }
        if (pTag)
            aListTags.append(pTag);
    }
    if (bCreated)
        markTreeChanged();
    return aListTags;
    QM_GUARD_END(QList<Tag*>())
}

Tag* Tags::getTag(const QString& strTagPath, bool bCreate)
{
    QM_GUARD_BEGIN
    const QStringList strListPath = strTagPath.split(getDelimiter(), Qt::KeepEmptyParts, Qt::CaseSensitive);
    return aRoot.getTag(strListPath, bCreate, 0);
    QM_GUARD_END(nullptr)
}

Tag* Tags::getTag(const QStringList& strListTagPath, bool bCreate)
{
    QM_GUARD_BEGIN
    if (strListTagPath.isEmpty())
    {
        QM_WARN_EMPTY(strListTagPath);
        return nullptr;
    }
    return aRoot.getTag(strListTagPath, bCreate, 0);
    QM_GUARD_END(nullptr)
}

// strNewPath is the full path from the group down, so a rename can also move the tag to another
// parent. The unnamed old path is ignored, and a null tag counts as success.
bool Tags::renameTag(Tag* pTag, const QString&, const QString& strNewPath)
{
    QM_GUARD_BEGIN
    if (!pTag)
        return true;
    if (pTag == &aRoot)
    {
        QM_LOG_WARN("The root tag cannot be renamed.");
        return false;
    }
    // Parent and name are saved first, because the steps below overwrite both and a failed rename
    // needs them to put the tag back.
    Tag* pOldParent = pTag->getParentPointer();
    const QString strOldName = pTag->getName();
    // The tag leaves its parent's list while it still knows that parent; clearing the pointer
    // first would lose the way to the list. Once detached, its own old entry can't collide with
    // the new path.
    pTag->removeFromParentList();
    pTag->setParentTag(nullptr);
    QString strPath = strNewPath;
    Functions::trim(&strPath, QLatin1Char(' '));
    const QStringList strListPath = strPath.split(getDelimiter(), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (!aRoot.addSubTag(strListPath, pTag, 0))
    {
        // The new path is taken (or names no tag): the tag goes back where
        // it was, so that it is neither lost from the tree nor left dangling
        // in its items.
        pTag->setName(strOldName);
        if (pOldParent)
            pTag->setParentTag(pOldParent);
        return false;
    }
    markTreeChanged();
    return true;
    QM_GUARD_END(false)
}

Tag* Tags::copyTagTree(Tag* pTagSource, Tag* pNewParentTag, bool bWithItems)
{
    QM_GUARD_BEGIN
    if (!pTagSource)
    {
        QM_WARN_NULL(pTagSource);
        return nullptr;
    }
    if (!pNewParentTag)
    {
        QM_WARN_NULL(pNewParentTag);
        return nullptr;
    }
    if (!canPlaceBelow(pTagSource, pNewParentTag, true))
        return nullptr;
    Tag* pCopy = pTagSource->clone(bWithItems);
    if (!pCopy)
        return nullptr;
    // clone yields the single tag, and the tags below it are copied here in a second step.
    const bool bSubTreeCopied = pTagSource->copySubTagsTo(pCopy, bWithItems);
    // The copy starts with the source's parent pointer; it is inserted below
    // the new parent explicitly, so that it can never end up in no list.
    pNewParentTag->addSubTag(pCopy);
    const bool bParentSet = pCopy->setParentTag(pNewParentTag);
    // A non-null result can therefore be an incomplete copy; it is then returned without the new
    // and dirty marks.
    if (!bSubTreeCopied || !bParentSet)
        return pCopy;
    pCopy->setNew();
    // The root is marked below anyway, so just a parent other than the root needs its own mark.
    if (!pNewParentTag->isRoot())
        pNewParentTag->setDirty();
    aRoot.setDirty();
    return pCopy;
    QM_GUARD_END(nullptr)
}

bool Tags::moveTagTree(Tag* pTagSource, Tag* pNewParentTag)
{
    QM_GUARD_BEGIN
    if (!pTagSource)
    {
        QM_WARN_NULL(pTagSource);
        return false;
    }
    if (!pNewParentTag)
    {
        QM_WARN_NULL(pNewParentTag);
        return false;
    }
    if (!canPlaceBelow(pTagSource, pNewParentTag, false))
        return false;
    const bool bRemoved = pTagSource->removeFromParentList();
    // Must be read before setParentTag replaces the pointer, since the old parent has to be marked
    // as well.
    Tag* pOldParent = pTagSource->getParentTag();
    const bool bInserted = pNewParentTag->addSubTag(pTagSource);
    pTagSource->setParentTag(pNewParentTag);
    // Unlike the refusals above, a false from here comes after the tree was touched.
    if (!bRemoved || !bInserted)
        return false;
    pTagSource->setDirty();
    if (pOldParent)
        pOldParent->setDirty();
    aRoot.setDirty();
    return true;
    QM_GUARD_END(false)
}

// A given pTag takes precedence and the path is then ignored. A path that leads to no tag returns
// true, as there is nothing left to delete.
bool Tags::deleteTagTree(Tag* pTag, const QString& strTagTree, bool bKeepForDeletion, bool bRemoveItemReferences)
{
    QM_GUARD_BEGIN
    if (!pTag && strTagTree.isEmpty())
    {
        QM_WARN_EMPTY(strTagTree);
        return false;
    }
    if (!pTag)
    {
        pTag = getTag(strTagTree, false);
        if (!pTag)
        {
            QM_LOG_WARN(QStringLiteral("The tag tree does not exist: ") + strTagTree);
            return true;
        }
    }
    // The root is a member of this object and must not reach the delete below, so just its sub
    // tags are removed.
    if (pTag == &aRoot)
        return clear(bKeepForDeletion, bRemoveItemReferences);
    // This covers the tag itself; deleteSubTags receives the same flag for the tags below it.
    if (bRemoveItemReferences)
        pTag->removeItemReferences(false);
    const bool bResult = pTag->deleteSubTags(bKeepForDeletion, bRemoveItemReferences);
    if (Tag* pParent = pTag->getParentTag())
        pParent->removeSubTag(pTag);
    // Only keywords go to the deletion list; a refused tag would belong to
    // nobody, so it is destroyed instead.
    if (bKeepForDeletion && pOrgaDB && pTag->isKeyword() && pOrgaDB->insertInDeletionList(pTag))
    {
        pTag->setDeleted();
    }
    else
    {
        // For a group this pointer is the root, so the group also leaves the root's list before it
        // is destroyed, and no list keeps a dangling pointer.
        if (Tag* pParent = pTag->getParentPointer())
            pParent->removeSubTag(pTag);
        // The pick list may contain this tag, so it is emptied before the delete and refilled on
        // the next pick.
        aListRandomPick.clear();
        delete pTag;
    }
    if (bResult)
        aRoot.setDirty();
    // Reports how deleting the sub tags went; the tag itself has left the tree in either case.
    return bResult;
    QM_GUARD_END(false)
}

bool Tags::clear(bool bKeepForDeletion, bool bRemoveItemReferences)
{
    QM_GUARD_BEGIN
    aListRandomPick.clear();
    // The root itself survives, so the tree can be filled again afterwards.
    const bool bResult = aRoot.deleteSubTags(bKeepForDeletion, bRemoveItemReferences);
    if (pOrgaDB)
        markTreeChanged();
    return bResult;
    QM_GUARD_END(false)
}

QStringList Tags::getTagsAsStringList(bool, bool) const
{
    QM_GUARD_BEGIN
    return aRoot.getSubTagsAsStringList(QString(), false, true, false);
    QM_GUARD_END(QStringList())
}

QList<Tag*> Tags::getTopLevelTagsAsList(bool bAll, bool bRecursive) const
{
    QM_GUARD_BEGIN
    return aRoot.getSubTagsAsList(bAll, bRecursive);
    QM_GUARD_END(QList<Tag*>())
}

bool Tags::addTags(QListWidget* pListBox, bool, bool) const
{
    QM_GUARD_BEGIN
    const bool bResult = aRoot.fillListBox(pListBox, QString(), true, false);
    if (pListBox)
        pListBox->show();
    return bResult;
    QM_GUARD_END(false)
}

bool Tags::addDirtyTags(QListWidget* pListBox, bool, bool) const
{
    QM_GUARD_BEGIN
    const bool bResult = aRoot.addDirtyTags(pListBox, QString(), true, false);
    if (pListBox)
        pListBox->show();
    return bResult;
    QM_GUARD_END(false)
}

// While the root is dirty, each call rebuilds the list, so new or moved tags are included;
// otherwise the cached one is reused.
Tag* Tags::getARandomTag()
{
    QM_GUARD_BEGIN
    if (aRoot.isDirty() || aListRandomPick.isEmpty())
        aListRandomPick = aRoot.getSubTagsAsList(false, true);
    const int iCount = aListRandomPick.count();
    // r in 0..32767 scaled to 0..n-1: with two or more tags the last one is
    // never picked, a behaviour the tour bar has always had.
    const int iRandom = QRandomGenerator::global()->bounded(32768);
    // With 5 tags the largest value is 32767 / 32768 * 4, about 3.9999, which is cut to index 3. A
    // single tag always gives index 0.
    const double dIndex = iRandom * (1.0 / 32768.0) * (iCount - 1);
    // With no tags the factor is -1, so the index is negative or zero; zero is caught by the
    // second test, as it is not below a count of 0.
    if (dIndex < 0 || dIndex >= iCount)
        return nullptr;
    return aListRandomPick.at(static_cast<int>(dIndex));
    QM_GUARD_END(nullptr)
}
